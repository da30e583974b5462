// panel_test.cpp -- the panel list, fitting, scrolling and the panel hit test
#include "toolkit_fixture.h"

#include <gtest/gtest.h>

// Builds panels from fixed rectangles and checks the fields the toolkit works out for them. The
// panels live in one shared list, so the fixture resets the toolkit around each test. Tests fill a
// panel through panelBox, then read its position, size and scroll offsets directly, and hand
// gluiFirstPanel to the hit test as the start of its search. The expected numbers rest on a 1024 x
// 768 window and a default margin of 10.
class Panels : public testing::Test {
protected:
    void SetUp() override { toolkitResetState(); }
    void TearDown() override { toolkitResetState(); }
};

// An image serves as a bare rectangle here. Adding it also fits the panel, which is why some tests
// read sizes without calling gluiFitPanel.
static GluiElement *panelBox(GluiPanel *panel, const char *name, int x, int y, int w, int h)
{
    return gluiAddImage(panel, name, x, y, 0, w, h, nullptr);
}

TEST_F(Panels, CreateFindDeleteKeepListOrder)
{
    GluiPanel *a = gluiCreatePanel("a", 1, 2, 3, 4, 5);
    GluiPanel *b = gluiCreatePanel("b", 0, 0, 0, 0, 0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, gluiCreatePanel("a", 9, 9, 9, 9, 9));   // unchanged
    // Had the second create overwritten the panel, x and depth would both be 9.
    EXPECT_EQ(1, a->x);
    EXPECT_EQ(3, a->depth);
    EXPECT_EQ(GLUI_PANEL_MARGIN, a->margin);
    EXPECT_EQ(nullptr, gluiCreatePanel(nullptr, 0, 0, 0, 0, 0));
    EXPECT_EQ(nullptr, gluiFindPanel("A"));   // case matters
    EXPECT_EQ(b, gluiFindPanel("b"));

    EXPECT_EQ(1, gluiDeletePanel("a"));   // the head
    EXPECT_EQ(b, gluiFirstPanel());
    EXPECT_EQ(0, gluiDeletePanel("a"));
    EXPECT_EQ(0, gluiDeletePanel(nullptr));
    GluiPanel *again = gluiCreatePanel("a", 0, 0, 0, 0, 0);
    EXPECT_EQ(b, gluiFirstPanel());        // a re-created panel goes to the end
    EXPECT_EQ(again, b->next);
}

TEST_F(Panels, FitAroundVisibleInLayoutElements)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    panelBox(p, "a", 100, 200, 50, 40);
    GluiElement *b = panelBox(p, "b", 300, 150, 20, 20);
    GluiElement *loose = panelBox(p, "loose", 0, 0, 5, 5);
    // added with the fit already counting it; taken out of the layout after
    gluiSetElementInLayout(loose, 0);
    // Counts a (100..150 by 200..240) and b (300..320 by 150..170). Had loose still counted, its
    // corner at 0,0 would pull the panel's origin there.
    gluiFitPanel(p);
    EXPECT_EQ(100, p->x);
    EXPECT_EQ(150, p->y);
    EXPECT_EQ(320 + 10 - 100, p->width);   // the margin widens the right side only
    EXPECT_EQ(240 - 150, p->height);
    EXPECT_EQ(330, p->contentRight);
    EXPECT_EQ(240, p->contentBottom);

    gluiSetElementVisible(b, 0);   // still shapes the panel until the next fit
    EXPECT_EQ(230, p->width);
    // Only a is left to count: 150 + 10 - 100 = 60 wide, and the top moves from b's 150 to a's
    // 200.
    gluiFitPanel(p);
    EXPECT_EQ(60, p->width);
    EXPECT_EQ(200, p->y);
}

TEST_F(Panels, EmptyPanelContainsNoPoint)
{
    GluiPanel *p = gluiCreatePanel("p", 5, 5, 0, 500, 500);
    EXPECT_EQ(p, gluiPanelAt(gluiFirstPanel(), 10, 10));   // the creation rectangle holds
    // With nothing to count, left and top end at the window's far corner while right and bottom
    // stay 0, so the width is 0 + 10 - 1024 = -1014. The negative size keeps even the panel's own
    // corner from matching.
    gluiFitPanel(p);
    EXPECT_EQ(1024, p->x);
    EXPECT_EQ(768, p->y);
    EXPECT_EQ(10 - 1024, p->width);
    EXPECT_EQ(-768, p->height);
    EXPECT_EQ(0, p->contentRight);
    EXPECT_EQ(nullptr, gluiPanelAt(gluiFirstPanel(), 1024, 768));
}

TEST_F(Panels, WidePanelIsCutToWindowAndScrollsToItsEnd)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    panelBox(p, "a", 0, 700, 50, 50);
    panelBox(p, "b", 1900, 700, 50, 50);
    EXPECT_EQ(1024, p->width);
    EXPECT_EQ(1960, p->contentRight);
    struct Case { int dx, dy, scrollX, scrollY; };
    // The steps share one panel, so each starts where the last ended. The horizontal range is 0 to
    // 1960 - 1024 = 936: 5000 stops at 936, and -36 then gives 900. The content ends at 750,
    // within the window's height, so scrollY stays 0.
    const Case steps[] = {
        {100, 0, 100, 0}, {-300, 0, 0, 0}, {5000, 40, 1960 - 1024, 0}, {-36, -9, 900, 0},
    };
    for (const Case &c : steps) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(1, gluiScrollPanel(p, c.dx, c.dy));
        EXPECT_EQ(c.scrollX, p->scrollX);
        EXPECT_EQ(c.scrollY, p->scrollY);
    }
    gluiFitAllPanels();
    EXPECT_EQ(0, p->scrollX);
}

TEST_F(Panels, ScrollOfFittingOrMissingPanel)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    panelBox(p, "a", 10, 10, 50, 50);
    EXPECT_EQ(0, gluiScrollPanel(p, 30, 30));
    EXPECT_EQ(0, p->scrollX);
    EXPECT_EQ(0, p->scrollY);
    EXPECT_EQ(0, gluiScrollPanel(nullptr, 1, 1));
}

TEST_F(Panels, PanelHitTest)
{
    // These panels get no elements, so no fit replaces their creation rectangles: low spans 100 to
    // 200 and tie 150 to 250 on both axes.
    GluiPanel *low = gluiCreatePanel("low", 100, 100, 5, 100, 100);
    GluiPanel *tie = gluiCreatePanel("tie", 150, 150, 5, 100, 100);
    GluiPanel *deep = gluiCreatePanel("deep", 0, 0, 1001, 1000, 700);
    GluiPanel *limit = gluiCreatePanel("limit", 500, 500, 1000, 10, 10);   // still found
    GluiPanel *hidden = gluiCreatePanel("hidden", 0, 0, 0, 1000, 700);
    // At depth 0 this panel would win nearly every case below, so it stays hidden until the end.
    gluiSetPanelVisible(hidden, 0);
    struct Case { int x, y; GluiPanel *expected; };
    const Case cases[] = {
        {100, 100, low},     // edges included
        {200, 200, tie},     // equal depth: the later panel
        {250, 250, tie},
        {251, 250, nullptr}, // just outside; the deep panel is never found
        {99, 120, nullptr},
        {505, 505, limit},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(c.expected, gluiPanelAt(gluiFirstPanel(), c.x, c.y));
    }
    gluiSetPanelVisible(hidden, 1);   // depth 0 wins over 5
    EXPECT_EQ(hidden, gluiPanelAt(gluiFirstPanel(), 200, 200));
    // Shows that deep was really created, so the misses above come from its depth of 1001.
    EXPECT_NE(nullptr, deep);
}

TEST_F(Panels, MarginAndNullSetters)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    // A negative margin is refused and the old 10 stays, while 0 is accepted: the width below is
    // then exactly the box's 50.
    gluiSetPanelMargin(p, -1);
    EXPECT_EQ(10, p->margin);
    gluiSetPanelMargin(p, 0);
    panelBox(p, "a", 10, 10, 50, 50);
    EXPECT_EQ(50, p->width);
    gluiSetPanelMargin(nullptr, 3);
    gluiSetPanelVisible(nullptr, 0);
    gluiFitPanel(nullptr);
}
