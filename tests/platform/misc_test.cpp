// misc_test.cpp -- rand sequence, clamping atoi, clock and sleep
#include "platform/clock.h"
#include "platform/number.h"
#include "platform/rand.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Holds the small platform helpers to fixed results: the random sequence for a given seed, the
// limits of text-to-number conversion, and loose bounds on clock and sleep. The last test compares
// platAtof with strtod, first on chosen texts and then on texts drawn from platRand.
TEST(PlatRand, WindowsSequenceFromStateOne)
{
    platSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected)
        EXPECT_EQ(value, platRand());
    platSrand(1);
    EXPECT_EQ(41, platRand());
}

TEST(PlatNumber, AtoiClampsLikeWindows)
{
    struct Case { const char *text; int value; };
    const Case cases[] = {
        {"12", 12}, {"-7", -7}, {"007", 7}, {"1-2", 1}, {"-", 0}, {"x", 0}, {"  42", 42},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN}, {"-99999999999999999999999", INT_MIN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, platAtoi(c.text));
    }
    EXPECT_EQ(0, platAtoi(nullptr));
    EXPECT_DOUBLE_EQ(-0.5, platAtof("-.5"));
    EXPECT_DOUBLE_EQ(3.2, platAtof("3.2-1"));
}

TEST(PlatClock, CountsFromStartAndSleeps)
{
    unsigned int before = platMilliseconds();
    EXPECT_LT(before, 60u * 1000u);  // counted from process start, not boot
    platSleep(30);
    unsigned int after = platMilliseconds();
    // Leaves 1 ms of slack under the 30 ms asked for.
    EXPECT_GE(after - before, 29u);
    platSleep(0);
    platSleep(-5);
}

// The short paths for plain decimals must give the very bits the C library gives.
TEST(PlatNumber, AtofMatchesTheLibraryBitForBit)
{
    const char *cases[] = {
        "0", "-0", "1", "-1.5", "0.1", "0.3", "123456789012345", "1234567890123456",
        "0.000000000000000000001", "0.00000000000000000000001", "3.2-1", "1.2.3", ".", "-.5",
        "1e5", "0x10", " 2.5", "inf", "99999999999999999999.5", "0.1234567890123456789",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        double expected = strtod(text, nullptr), got = platAtof(text);
        // Comparing bytes tells -0 from 0, which == would call equal.
        EXPECT_EQ(0, memcmp(&expected, &got, sizeof got));
    }
    platSrand(7);
    char text[64];
    for (int i = 0; i < 20000; i++) {
        // The whole part gets at least 1 to 8 digits and the fraction 1 to 12 places: digits = 10
        // gives 1 + 10 % 8 = 3. The draws inside the call run in an unspecified order, so the
        // texts may differ between compilers.
        int digits = platRand() % 16, frac = platRand() % 12;
        snprintf(text, sizeof text, "%s%.*d.%0*d", (i & 1) ? "-" : "", 1 + digits % 8,
                 platRand() * (platRand() % 1000), frac + 1, platRand() % 30000);
        double expected = strtod(text, nullptr), got = platAtof(text);
        // ASSERT ends the test at the first mismatch and prints its text, instead of reporting up
        // to 20000 failures.
        ASSERT_EQ(0, memcmp(&expected, &got, sizeof got)) << text;
    }
}
