// errorlog_test.cpp -- the ring of nine messages: order, repeats, cutting
#include "toolkit/errorlog.h"

#include <gtest/gtest.h>

#include <string>

// The log is shared by the whole process, so it is emptied before each test.
class ErrorLog : public testing::Test {
protected:
    void SetUp() override { gluiClearErrorLog(); }
};

// Index 0 is the newest. The second "A" repeats the newest and is dropped; the last one follows
// "B" and is kept.
TEST_F(ErrorLog, OnlyARepeatOfTheNewestIsDropped)
{
    for (const char *m : {"A", "A", "B", "A"})
        gluiLogError(m);
    EXPECT_STREQ("A", gluiErrorMessage(0));
    EXPECT_STREQ("B", gluiErrorMessage(1));
    EXPECT_STREQ("A", gluiErrorMessage(2));
    EXPECT_STREQ("", gluiErrorMessage(3));
    // A null message adds no entry.
    gluiLogError(nullptr);
    EXPECT_STREQ("A", gluiErrorMessage(0));
}

// Nine entries fit, so after ten "m1" is gone. Indexes outside the log give an empty string, not
// null.
TEST_F(ErrorLog, TheTenthMessagePushesTheFirstOut)
{
    for (int i = 1; i <= 10; i++)
        gluiLogError(("m" + std::to_string(i)).c_str());
    EXPECT_STREQ("m10", gluiErrorMessage(0));
    EXPECT_STREQ("m2", gluiErrorMessage(8));
    EXPECT_STREQ("", gluiErrorMessage(9));
    EXPECT_STREQ("", gluiErrorMessage(-1));
}

TEST_F(ErrorLog, LongMessagesKeepTheirFirst255Characters)
{
    std::string longText(300, 'x');
    // Marks the last character that is kept, so a cut one short would show.
    longText[254] = 'E';
    gluiLogError(longText.c_str());
    EXPECT_EQ(longText.substr(0, 255), gluiErrorMessage(0));
    // The stored text is cut to 255 characters, so the repeat has to be recognised against the cut
    // form.
    gluiLogError(longText.c_str());   // the same message again is no new entry
    EXPECT_STREQ("", gluiErrorMessage(1));
}
