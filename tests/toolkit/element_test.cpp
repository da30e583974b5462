// element_test.cpp -- element creation, setters, lookups, hit tests and activation
#include "toolkit_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

// The tests compare whole call lists and look elements up by name, so each needs a toolkit without
// panels or calls from the test before.
class Elements : public testing::Test {
protected:
    void SetUp() override { toolkitResetState(); }
    void TearDown() override { toolkitResetState(); }
};

// Pins what an element looks like right after creation, including creation with a missing image, a
// null name, a null text and a null panel.
TEST_F(Elements, CreationDefaults)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiElement *e = gluiAddToggle(p, "t", 1, 2, 5000, 30, 40, "missing.tga", nullptr,
                                   toolkitRecordCall, 1);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(GLUI_TOGGLE, e->kind);
    EXPECT_EQ(1000, e->z);   // clamped at creation
    EXPECT_EQ(1, e->visible);
    EXPECT_EQ(1, e->inLayout);
    EXPECT_EQ(0, e->actOnPress);
    EXPECT_EQ(1.0f, e->alpha);
    EXPECT_EQ(1, e->state);
    EXPECT_EQ(0, e->texture);   // the image failed to open: created all the same
    // No on-image was given, so onTexture has the same value as texture.
    EXPECT_EQ(e->texture, e->onTexture);
    EXPECT_STREQ("cannot open TGA file: missing.tga", gluiErrorMessage(0));
    // A name is required: without one no element is made.
    EXPECT_EQ(nullptr, gluiAddButton(p, nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr));

    GluiElement *text = gluiAddText(p, "label", 0, 0, 0, 10, 10, nullptr, GLUI_ALIGN_CENTER);
    EXPECT_EQ(nullptr, gluiGetElementText(text));
    EXPECT_EQ(0, text->caret);
    // The value is 1 although the text has three characters: caret doesn't count them, it only
    // sets an input apart from the plain text element above.
    EXPECT_EQ(1, gluiAddTextInput(p, "input", 0, 0, 0, 10, 10, "abc", 1)->caret);

    // Without a panel the element is created but is in no list, so lookups miss it and deleting a
    // panel won't free it; the caller has to.
    GluiElement *orphan = gluiAddImage(nullptr, "orphan", 0, 0, 0, 1, 1, nullptr);
    ASSERT_NE(nullptr, orphan);
    EXPECT_EQ(nullptr, gluiFindElement("orphan"));
    EXPECT_EQ(1, gluiFreeElement(orphan));
    EXPECT_EQ(0, gluiFreeElement(nullptr));
}

// Checks who owns the text, what the position calls accept, and that null elements are tolerated.
TEST_F(Elements, TextAndPositionSetters)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiElement *e = gluiAddText(p, "label", 0, 0, 0, 10, 10, "one", GLUI_ALIGN_LEFT);
    char buffer[8] = "two";
    gluiSetElementText(e, buffer);
    // Changing the caller's buffer must not show through: the element holds a copy.
    strcpy(buffer, "xxx");
    EXPECT_STREQ("two", gluiGetElementText(e));
    // The new text is the very string the element holds, so it must be copied before the old one
    // is freed.
    gluiSetElementText(e, gluiGetElementText(e));   // its own text
    EXPECT_STREQ("two", gluiGetElementText(e));
    gluiSetElementText(e, nullptr);
    EXPECT_EQ(nullptr, gluiGetElementText(e));

    // The limit of 1000 applies at creation only; 2000 is stored and read back as given.
    gluiSetElementPosition(e, 7, 8, 2000);   // not clamped here
    int x = 0, y = 0, z = 0;
    EXPECT_EQ(1, gluiGetElementPosition(e, &x, &y, &z));
    EXPECT_EQ(7, x);
    EXPECT_EQ(2000, z);
    // One null output is enough for the call to return 0.
    EXPECT_EQ(0, gluiGetElementPosition(e, &x, nullptr, &z));
    EXPECT_EQ(0, gluiGetElementPosition(nullptr, &x, &y, &z));
    // For null elements the setters do nothing; the test passes by not crashing.
    gluiSetElementAlpha(nullptr, 0.5f);
    gluiSetElementText(nullptr, "x");
    EXPECT_EQ(nullptr, gluiGetElementText(nullptr));

    // Cleared so that the message read below can only come from deleting the panel.
    gluiClearErrorLog();
    gluiDeletePanel("p");   // a text element has no textures to close
    EXPECT_STREQ("Error in gluiCloseTGA (bad input)", gluiErrorMessage(0));
}

// The visible element with the lowest z under the point wins. Boxes include their far edge: a
// covers 100 to 150 and b 120 to 170, both ways.
TEST_F(Elements, HitTest)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiElement *a = gluiAddImage(p, "a", 100, 100, 5, 50, 50, nullptr);
    GluiElement *b = gluiAddImage(p, "b", 120, 120, 5, 50, 50, nullptr);   // ties: later wins
    GluiElement *top = gluiAddImage(p, "top", 140, 140, 1, 10, 10, nullptr);
    GluiPanel *q = gluiCreatePanel("q", 0, 0, 900, 0, 0);   // panel depth plays no part
    GluiElement *far = gluiAddImage(q, "far", 600, 600, 0, 20, 20, nullptr);
    GluiElement *last = gluiAddImage(q, "last", 700, 600, 5000, 20, 20, nullptr);   // z 1000
    struct Case { int x, y; GluiElement *expected; };
    // At 150,150 all three boxes overlap and top wins with z 1 against 5. At 130,130 a and b tie,
    // and b was added later. 170 still hits b and 171 doesn't. The last case shows that z 1000,
    // where 5000 was clamped to, can still be hit.
    const Case cases[] = {
        {100, 100, a}, {150, 150, top}, {130, 130, b}, {170, 170, b}, {171, 170, nullptr},
        {600, 620, far}, {710, 610, last},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(c.expected, gluiElementAt(gluiFirstPanel(), c.x, c.y));
    }
    // Only the setter can store such a value. With top out of reach, the tie between b and a
    // decides, and hiding b leaves a.
    gluiSetElementPosition(top, 140, 140, 1001);   // beyond the limit: never hit
    EXPECT_EQ(b, gluiElementAt(gluiFirstPanel(), 145, 145));
    gluiSetElementVisible(b, 0);
    EXPECT_EQ(a, gluiElementAt(gluiFirstPanel(), 145, 145));
    // A hidden panel takes its elements out of the search although they are still marked visible.
    gluiSetPanelVisible(q, 0);
    EXPECT_EQ(nullptr, gluiElementAt(gluiFirstPanel(), 605, 605));
    // The last argument carries the best depth so far; without it, or without an element, the
    // result is 0.
    int best = 1000;
    EXPECT_EQ(0, gluiElementHitTest(nullptr, 0, 0, &best));
    EXPECT_EQ(0, gluiElementHitTest(a, 100, 100, nullptr));
}

// Clicks have to follow the drawing: a positive scrollX moves elements left, a positive scrollY
// moves them down.
TEST_F(Elements, ScrolledPanelHitsWhereDrawn)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiElement *in = gluiAddImage(p, "in", 100, 100, 0, 20, 20, nullptr);
    GluiElement *out = gluiAddImage(p, "out", 300, 100, 0, 20, 20, nullptr);
    gluiSetElementInLayout(out, 0);
    p->scrollX = 40;
    p->scrollY = 25;
    // The box is now 60..80 by 125..145, and this is its exact corner, so an error of one pixel up
    // or left would show.
    EXPECT_EQ(in, gluiElementAt(gluiFirstPanel(), 60, 125));    // 40 left, 25 down
    EXPECT_EQ(nullptr, gluiElementAt(gluiFirstPanel(), 105, 105));
    EXPECT_EQ(out, gluiElementAt(gluiFirstPanel(), 305, 105));  // unscrolled
}

// A radio group is matched by its name, not by its panel: r1 and r2 sit in different panels but
// share "touchmode".
TEST_F(Elements, RadioGroupsAndToggles)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiPanel *q = gluiCreatePanel("q", 0, 0, 0, 0, 0);
    char group[16] = "touchmode";
    GluiElement *r1 = gluiAddRadio(p, group, "rotate", 0, 0, 0, 10, 10, nullptr, nullptr,
                                   toolkitRecordCall, 1);
    GluiElement *r2 = gluiAddRadio(q, group, "pan", 0, 0, 0, 10, 10, nullptr, nullptr,
                                   toolkitRecordCall, 0);
    // Starts on, so that clearing the wrong group would be noticed.
    GluiElement *other = gluiAddRadio(p, "playmode", "build", 0, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, 1);
    // A radio with a null group has no partners to switch off.
    GluiElement *loner = gluiAddRadio(p, nullptr, "loner", 0, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, 0);
    GluiElement *t = gluiAddToggle(p, "t", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
    // the caller's buffer is reused: the group must be a copy
    snprintf(group, sizeof group, "%s", "garbage");

    EXPECT_EQ(1, gluiActivateElement("pan"));
    EXPECT_EQ(0, r1->state);
    EXPECT_EQ(1, r2->state);
    EXPECT_EQ(1, other->state);     // another group is untouched
    EXPECT_EQ(1, gluiActivateElement("pan"));   // selected again: stays on, calls again
    EXPECT_EQ(1, r2->state);
    // Only the activated element's callback runs; "rotate" was switched off without a call.
    EXPECT_EQ((std::vector<std::string>{"pan", "pan"}), toolkitCalls);

    gluiActivateElement("loner");   // no group: flips like a toggle
    EXPECT_EQ(1, loner->state);
    gluiActivateElement("loner");
    EXPECT_EQ(0, loner->state);
    gluiActivateElement("t");
    EXPECT_EQ(1, gluiGetElementState("t"));
    gluiActivateElement("t");
    EXPECT_EQ(0, gluiGetElementState("t"));
    EXPECT_EQ(0, t->state);

    // Clearing leaves no member on, unlike activation, which keeps one.
    gluiClearRadioGroup("touchmode");
    EXPECT_EQ(0, r2->state);
    gluiClearRadioGroup(nullptr);
    // An unknown or null name activates nothing and returns 0.
    EXPECT_EQ(0, gluiActivateElement("nothing"));
    EXPECT_EQ(0, gluiActivateElement(nullptr));
    EXPECT_EQ(0, gluiGetElementState(nullptr));
}

// The callback sees the radio already switched and its group cleared.
static int elementSeeState(const char *name)
{
    // The state is looked up by name while the callback runs, and the shared call list keeps the
    // answers in order.
    toolkitRecordCall(gluiGetElementState(name) ? "on" : "off");
    toolkitRecordCall(gluiGetElementState("first") ? "first on" : "first off");
    return 0;
}

// A callback may read the group's state, so both changes, second on and first off, must be
// complete before it is called.
TEST_F(Elements, CallbackRunsAfterTheStateChange)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    gluiAddRadio(p, "g", "first", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, 1);
    gluiAddRadio(p, "g", "second", 0, 0, 0, 10, 10, nullptr, nullptr, elementSeeState, 0);
    gluiActivateElement("second");
    EXPECT_EQ((std::vector<std::string>{"on", "first off"}), toolkitCalls);
}

// A click finds the element under the pointer but activates it by name, so with a shared name
// another element can react.
TEST_F(Elements, SharedNamesActOnTheFirstInListOrder)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiPanel *q = gluiCreatePanel("q", 0, 0, 0, 0, 0);
    GluiElement *first = gluiAddToggle(p, "same", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0);
    GluiElement *second = gluiAddToggle(q, "same", 500, 500, 0, 10, 10, nullptr, nullptr,
                                        toolkitRecordCall, 0);
    // a click on the second: the first changes, and the first has no callback
    toolkitPress(1, 505, 505);
    // Elements act on release unless actOnPress is set, so the press alone would change nothing.
    toolkitRelease(1, 505, 505);
    EXPECT_EQ(1, first->state);
    EXPECT_EQ(0, second->state);
    // The second has a callback, and an empty list proves it wasn't called.
    EXPECT_TRUE(toolkitCalls.empty());
    EXPECT_EQ(first, gluiFindElement("same"));
    // Naming the panel as well is the way to reach the second element.
    EXPECT_EQ(second, gluiFindPanelElement("same", "q"));
    EXPECT_EQ(nullptr, gluiFindPanelElement("same", "nope"));
    EXPECT_EQ(nullptr, gluiFindPanelElement(nullptr, "q"));
    EXPECT_EQ(nullptr, gluiFindPanelElement("same", nullptr));
}

// With no texture to key, both fields stay 0 and the failure is only logged.
TEST_F(Elements, KeyingWithoutTexturesKeepsThem)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiElement *e = gluiAddButton(p, "b", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr);
    gluiSetElementInvisibleColor(e, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(0, e->texture);
    EXPECT_EQ(0, e->onTexture);
    EXPECT_STREQ("Error in gluiSetInvisibleColorTGA (bad input)", gluiErrorMessage(0));
    gluiSetElementInvisibleColor(nullptr, 0.0f, 0.0f, 0.0f);
}
