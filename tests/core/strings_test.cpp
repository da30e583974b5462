// strings_test.cpp -- heap copies, lower-casing, bounded and unbounded copies
#include "core/strings.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

// Runs the string helpers on small fixed inputs and checks both the returned value and the bytes
// left in memory. Null input is tried on each helper: the duplicate and lower-casing calls hand
// null back, while the copies write an empty string.
TEST(Strings, DupGivesAnOwnCopy)
{
    const char source[] = "Tavomir";
    char *copy = gluiStrDup(source);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(source, copy);
    EXPECT_STREQ("Tavomir", copy);
    free(copy);
    EXPECT_EQ(nullptr, gluiStrDup(nullptr));
}

TEST(Strings, LowerChangesOnlyAsciiCapitals)
{
    // The byte 0xC4 is a capital letter in Latin-1, so it would change if lower-casing followed a
    // locale instead of the ASCII range.
    char text[] = "MiXeD_09-Name.TGA \xC4";
    EXPECT_EQ(text, gluiStrLower(text));
    EXPECT_STREQ("mixed_09-name.tga \xC4", text);
    EXPECT_EQ(nullptr, gluiStrLower(nullptr));
}

TEST(Strings, CopyOfNullIsEmpty)
{
    char destination[8] = "xxxxxxx";
    gluiStrCopy(nullptr, destination);
    EXPECT_STREQ("", destination);
    gluiStrCopy("abc", destination);
    EXPECT_STREQ("abc", destination);
}

struct CopyNCase {
    const char *source;
    int size;
    int result;
    const char *expected;
};

static const CopyNCase kCopyN[] = {
    { "abc", 4, 1, "abc" },     // exactly fits with its terminator
    { "abcd", 4, 0, "abc" },    // one too long: cut, reported
    { "", 1, 1, "" },
    { "a", 1, 0, "" },          // room for the terminator only
    { nullptr, 4, 1, "" },
};

TEST(Strings, CopyNIsBoundedAndReportsCuts)
{
    for (const CopyNCase &c : kCopyN) {
        SCOPED_TRACE(c.source ? c.source : "(null)");
        char destination[8];
        // The fill makes a write past the bound visible: with size 4, bytes 4 to 7 must still be
        // '#' afterwards.
        memset(destination, '#', sizeof destination);
        EXPECT_EQ(c.result, gluiStrCopyN(c.source, destination, c.size));
        EXPECT_STREQ(c.expected, destination);
        for (int i = c.size; i < (int)sizeof destination; i++)
            EXPECT_EQ('#', destination[i]) << "byte " << i << " past the bound was written";
    }
    char destination[4] = "abc";
    // Size 0 leaves no room even for a terminator, so the old text has to stay.
    EXPECT_EQ(0, gluiStrCopyN("x", destination, 0));
    EXPECT_STREQ("abc", destination);
    EXPECT_EQ(0, gluiStrCopyN("x", nullptr, 4));
}
