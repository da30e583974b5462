// actions_test.cpp -- action slots from "actions.tcl": headers, keywords and counts, delays, normalising
#include "app/actions.h"

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"

// Checks how action text turns into one linked list per slot, and how the delays of those actions
// are normalised. Each test passes small texts to appReadActionsText, which starts from a fresh
// reader state, then compares the slot count and the lists and releases them with appFreeActions.
// Most checks run over tables of cases, with SCOPED_TRACE naming the case that failed. The heads
// start as null, so a slot that receives nothing reads as an empty list.
struct Slots {
    int        count = 0;
    AppAction *heads[APP_ACTION_SLOTS] = {};
};

// A null head, meaning an empty slot, counts 0.
static int actionsIn(const AppAction *a)
{
    int n = 0;
    for (; a; a = a->next)
        n++;
    return n;
}

struct KeywordCase {
    const char *line;
    int         made;        // 1 when the line makes an action
    int         type;
    // The numbers after the object name, in order. Places the keyword does not fill are expected
    // to be 0.
    float       p[8];
};

// The braces count as tokens. Two braces, keyword, name and six numbers make the 10 of xyz and
// move; txyz needs 11, axis 12, also and noreverse 4.
TEST(KitActions, KeywordsNeedTheirExactTokenCount)
{
    const KeywordCase cases[] = {
        { "{ xyz a 1 2 3 4 5 6 }", 1, APP_ACTION_XYZ, { 1, 2, 3, 4, 5, 6, 0, 0 } },
        { "{ txyz a 1 2 3 4 5 6 7 }", 1, APP_ACTION_TXYZ, { 1, 2, 3, 4, 5, 6, 7, 0 } },
        { "{ axis a 1 2 3 4 5 6 7 8 }", 1, APP_ACTION_AXIS, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "{ also a }", 1, APP_ACTION_ALSO, {} },
        { "{ noreverse a }", 1, APP_ACTION_NOREVERSE, {} },
        { "{ move a -1.5 2 0.25 4 5 6 }", 1, APP_ACTION_MOVE, { -1.5f, 2, 0.25f, 4, 5, 6, 0, 0 } },
        { "x xyz a 1 2 3 4 5 6 y", 1, APP_ACTION_XYZ, { 1, 2, 3, 4, 5, 6, 0, 0 } },   // ends unread
        { "{ xyz a x 2 3 4 5 6 }", 1, APP_ACTION_XYZ, { 0, 2, 3, 4, 5, 6, 0, 0 } },   // a word reads 0
        { "{ move a 1 2 3 4 5 }", 0, 0, {} },          // 9 tokens
        { "{ xyz a 1 2 3 4 5 6 7 }", 0, 0, {} },       // 11 tokens
        { "{ also a b }", 0, 0, {} },
        { "{ XYZ a 1 2 3 4 5 6 }", 0, 0, {} },         // keywords are case-sensitive
        { "{ rotate a 1 2 3 4 5 6 }", 0, 0, {} },
    };
    for (const KeywordCase &c : cases) {
        SCOPED_TRACE(c.line);
        Slots s;
        // The slot header comes first because an action before any header makes nothing. With this
        // single slot the count equals made: 1 with an action, 0 when the slot stays empty.
        appReadActionsText(std::string("{ slot s 1\n") + c.line + "\n", &s.count, s.heads);
        EXPECT_EQ(c.made, s.count);
        // The null check keeps a case that already failed on the count from crashing the whole
        // run.
        if (c.made && s.heads[0]) {
            const AppAction *a = s.heads[0];
            EXPECT_EQ(c.type, a->type);
            EXPECT_EQ(APP_ACTION_REST, a->state);
            EXPECT_STREQ("a", a->objectName);
            // Exact comparison works because the values, such as -1.5 and 0.25, have exact binary
            // forms.
            for (int i = 0; i < 8; i++)
                EXPECT_EQ(c.p[i], a->p[i]) << "p" << i;
            EXPECT_EQ(0.0f, a->progress);
            EXPECT_EQ(0.0f, a->delayCounter);
            EXPECT_EQ(nullptr, a->next);
        }
        appFreeActions(&s.count, s.heads);
    }
}

struct DelayCase {
    const char *what;
    const char *text;
    int         actions;     // actions made in slot 0
    // The first and third numbers of the delay line: { delay 30 1 40 2 } gives 30 forward and 40
    // backward.
    float       forward, backward;   // of the last one
};

// Comments, set lines and slot headers leave waiting delays alone, even when the delay line stands
// before the first header. An action, an action line with a wrong count or a closing brace uses
// them up, and later actions get 0.
TEST(KitActions, DelayLineServesTheNextLineOnly)
{
    const DelayCase cases[] = {
        { "a comment between keeps the delays",
          "{ slot s 1\n{ delay 30 1 40 2 }\n# note\n{ xyz a 9 0 0 0 0 0 }\n", 1, 30, 40 },
        { "a set line and a slot header between keep them",
          "{ delay 30 1 40 2 }\nset x 1\n{ slot s 1\n{ xyz a 9 0 0 0 0 0 }\n", 1, 30, 40 },
        { "a wrong-count action makes nothing and clears them",
          "{ slot s 1\n{ delay 30 1 40 2 }\n{ move a 1 2 3 4 5 }\n{ xyz a 9 0 0 0 0 0 }\n", 1, 0, 0 },
        { "an action takes them once",
          "{ slot s 1\n{ delay 30 1 40 2 }\n{ xyz a 9 0 0 0 0 0 }\n{ xyz b 9 0 0 0 0 0 }\n", 2, 0, 0 },
        { "a closing brace clears them",
          "{ slot s 1\n{ delay 30 1 40 2 }\n}\n{ xyz a 9 0 0 0 0 0 }\n", 1, 0, 0 },
        { "a delay line of another length is no delay line",
          "{ slot s 1\n{ delay 30 1 40 }\n{ xyz a 9 0 0 0 0 0 }\n", 1, 0, 0 },
    };
    for (const DelayCase &c : cases) {
        SCOPED_TRACE(c.what);
        Slots s;
        appReadActionsText(c.text, &s.count, s.heads);
        // Has to stop the test on a mismatch: the loop below reads the head without a null check,
        // and each case expects at least one action.
        ASSERT_EQ(c.actions, actionsIn(s.heads[0]));
        // Actions are listed in reading order, so in the case with two of them this ends at b,
        // which must have no delays left.
        const AppAction *last = s.heads[0];
        while (last->next)
            last = last->next;
        EXPECT_EQ(c.forward, last->forwardDelay);
        EXPECT_EQ(c.backward, last->backwardDelay);
        appFreeActions(&s.count, s.heads);
    }
}

// A refused header opens no slot, so the actions after it join the slot already open. That is why
// those cases expect 2 actions in slot 0.
TEST(KitActions, SlotHeadersAndCounts)
{
    // The count is one past the last slot that holds actions, not the number of filled slots: an
    // empty slot followed by one with two actions gives 2.
    struct Row { const char *what; const char *text; int count; int perSlot[3]; };
    const Row rows[] = {
        { "actions before the first header make nothing",
          "{ xyz a 1 0 0 0 0 0 }\n{ slot s 1\n{ xyz b 1 0 0 0 0 0 }\n", 1, { 1, 0, 0 } },
        { "an empty slot still takes an index, and the count reaches the last slot with actions",
          "{ slot s 1\n}\n{ slot t 1\n{ xyz a 1 0 0 0 0 0 }\n{ also b }\n", 2, { 0, 2, 0 } },
        { "an empty slot after the last one with actions is not counted",
          "{ slot s 1\n{ xyz a 1 0 0 0 0 0 }\n}\n{ slot t 1\n}\n", 1, { 1, 0, 0 } },
        { "a header whose token 3 is not positive is no header",
          "{ slot s 1\n{ xyz a 1 0 0 0 0 0 }\n{ slot t 0\n{ slot u x\n{ xyz b 1 0 0 0 0 0 }\n", 1, { 2, 0, 0 } },
        { "a header whose token 3 is a fraction is no header",
          "{ slot s 1\n{ xyz a 1 0 0 0 0 0 }\n{ slot t 1.5\n{ xyz b 1 0 0 0 0 0 }\n", 1, { 2, 0, 0 } },
        { "a header needs exactly four tokens",
          "{ slot s 1\n{ slot t 1 x\n{ xyz a 1 0 0 0 0 0 }\n", 1, { 1, 0, 0 } },
        { "three slots in order",
          "{ slot s 1\n{ xyz a 1 0 0 0 0 0 }\n{ slot t 2\n{ xyz b 1 0 0 0 0 0 }\n"
          "{ slot u 1\n{ noreverse c }\n{ xyz c 1 0 0 0 0 0 }\n",
          3, { 1, 1, 2 } },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        Slots s;
        appReadActionsText(r.text, &s.count, s.heads);
        EXPECT_EQ(r.count, s.count);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(r.perSlot[i], actionsIn(s.heads[i])) << "slot " << i;
        appFreeActions(&s.count, s.heads);
    }
}

TEST(KitActions, HeadersPastTheSixteenthAreRefused)
{
    std::string text;
    // Three blocks more than there are slots, each with its own object name, so that a misplaced
    // action can be told by its name.
    for (int i = 0; i < APP_ACTION_SLOTS + 3; i++)
        text += "{ slot s 1\n  { xyz o" + std::to_string(i) + " 1 0 0 0 0 0 }\n}\n";
    Slots s;
    appReadActionsText(text, &s.count, s.heads);
    EXPECT_EQ(APP_ACTION_SLOTS, s.count);
    for (int i = 0; i < APP_ACTION_SLOTS; i++) {
        SCOPED_TRACE(i);
        // Exactly one action each: those under the refused headers must not end up in the last
        // slot.
        ASSERT_EQ(1, actionsIn(s.heads[i]));
        EXPECT_EQ("o" + std::to_string(i), s.heads[i]->objectName);
    }
    appFreeActions(&s.count, s.heads);
}

// A delay is divided by the size of the motion, taken from the first three numbers: 90 / 90 = 1
// and 45 / 90 = 0.5 for a, 210 / 420 = 0.5 for b, where the sign of -420 is dropped. Without such
// an amount the delays stay as read, as for c and for d, whose 50 is the fourth number.
TEST(KitActions, NormalisedDelaysAreInUnitsOfTheMotion)
{
    Slots s;
    appReadActionsText("{ slot s 1\n"
                       "{ delay 90 0 45 0 }\n{ xyz a 90 0 0 0 0 0 }\n"
                       "{ delay 210 0 0 0 }\n{ move b 0 -420 100 0 0 0 }\n"
                       "{ delay 5 0 7 0 }\n{ also c }\n"
                       "{ delay 5 0 7 0 }\n{ xyz d 0 0 0 50 0 0 }\n",
                       &s.count, s.heads);
    appNormaliseDelaysIn(s.count, s.heads);
    struct Row { float forward, backward; };
    const Row rows[] = { { 1.0f, 0.5f }, { 0.5f, 0.0f }, { 5, 7 }, { 5, 7 } };
    const AppAction *a = s.heads[0];
    for (const Row &r : rows) {
        ASSERT_NE(nullptr, a);
        SCOPED_TRACE(a->objectName);
        EXPECT_FLOAT_EQ(r.forward, a->forwardDelay);
        EXPECT_FLOAT_EQ(r.backward, a->backwardDelay);
        a = a->next;
    }
    appFreeActions(&s.count, s.heads);
}

// Numbers past the float range read as infinite, and 1 / a of a tiny amount is past it too:
// every delay comes out finite, held at the range, and 0 where a zero meets the infinite.
TEST(KitActions, NormalisedDelaysStayFinite)
{
    const std::string huge = "1" + std::string(39, '0') + ".0";   // reads as infinite
    const std::string tiny = "0." + std::string(39, '0') + "1";   // 1 / it is infinite
    // The largest finite float, the limit at which delays are held.
    const float most = 3.40282347e38f;
    struct Case {
        const char *what;
        std::string delays, amount;
        float       forward, backward;
    };
    // With 5 and the tiny amount, 5 / 1e-40 is far past the range and is held at most, and -5 at
    // -most. With the huge amount, 90 times 1 / infinity is 0. An amount of 0 means no division,
    // yet infinite delays are still held.
    const Case cases[] = {
        { "an infinite amount, finite delays", "90 0 45 0", huge, 0.0f, 0.0f },
        { "an infinite amount, infinite delays", huge + " 0 -" + huge + " 0", huge, 0.0f, 0.0f },
        { "a tiny amount, no delay", "0 0 0 0", tiny, 0.0f, 0.0f },
        { "a tiny amount, a delay", "5 0 -5 0", tiny, most, -most },
        { "infinite delays", huge + " 0 -" + huge + " 0", "90", most, -most },
        { "infinite delays without amounts", huge + " 0 -" + huge + " 0", "0", most, -most },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Slots s;
        appReadActionsText("{ slot s 1\n{ delay " + c.delays + " }\n{ xyz a " + c.amount +
                               " 0 0 0 0 0 }\n",
                           &s.count, s.heads);
        ASSERT_NE(nullptr, s.heads[0]);
        appNormaliseDelaysIn(s.count, s.heads);
        // Exact comparison also catches a NaN, which equals nothing.
        EXPECT_EQ(c.forward, s.heads[0]->forwardDelay);
        EXPECT_EQ(c.backward, s.heads[0]->backwardDelay);
        appFreeActions(&s.count, s.heads);
    }
}
