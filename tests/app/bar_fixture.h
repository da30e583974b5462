// bar_fixture.h -- bar tests without a window: defaults, a 1024 x 768 view, a one-node tree
#pragma once

#include <gtest/gtest.h>

#include "app/kitdata.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "toolkit/glui.h"

// Gives each bar test default state, a fixed view size and a tree of a single childless node, and
// afterwards deletes the panels before it frees the tree and restores the defaults.
class AppBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        AppState *state = appGetState();
        appSetDefaults();
        state->splash = nullptr;
        gluiGetView()->windowWidth = 1024;
        gluiGetView()->windowHeight = 768;
        state->root = appReadTreeText("{ {R} mill 0 0 0 0 0 0 0 0 0 0 0 0 0 }\n");
    }
    void TearDown() override
    {
        gluiDeleteAllPanels();
        appFreePartTree(appGetState()->root);
        appSetDefaults();
    }
};
