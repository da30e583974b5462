// flags_test.cpp -- display-flag setters, their null context, the level clamp and the reset defaults
#include "scene_support.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks the display flags of a scene context through a table with one row per flag, giving its
// setter, its index and its default. The defaults are compared after sceneInit and again after a
// full reset, with each setter tried in between. A second test covers the one flag whose value is
// clamped.
typedef SceneContext *(*SceneSetter)(SceneContext *, int);

struct FlagRow {
    const char *name;
    SceneSetter setter;   // null for the flags without a setter
    int flag;
    int reset;
};

static const FlagRow kFlags[] = {
    { "wireframe", sceneSetWireframe, SCENE_WIREFRAME, 0 },
    { "points", sceneSetPoints, SCENE_POINTS, 0 },
    { "triangles", sceneSetTriangles, SCENE_TRIANGLES, 1 },
    { "mirror", sceneSetMirror, SCENE_MIRROR, 1 },
    { "textures", sceneSetTextures, SCENE_TEXTURES, 1 },
    { "normals", sceneSetNormals, SCENE_NORMALS, 0 },
    { "transparency", sceneSetTransparency, SCENE_TRANSPARENCY, 1 },
    { "nocull", sceneSetNoCull, SCENE_NO_CULL, 1 },
    { "lighting", sceneSetLighting, SCENE_LIGHTING, 1 },
    { "reserved1", sceneSetReserved1, SCENE_RESERVED_1, 1 },
    { "reserved2", sceneSetReserved2, SCENE_RESERVED_2, 0 },
    { "reserved3", sceneSetReserved3, SCENE_RESERVED_3, 1 },
    { "vertexcolors", sceneSetVertexColors, SCENE_VERTEX_COLORS, 0 },
    { "pointnumbers", sceneSetPointNumbers, SCENE_POINT_NUMBERS, 0 },
    { "reserved4", sceneSetReserved4, SCENE_RESERVED_4, 0 },
    { "children", nullptr, SCENE_CHILDREN, 1 },
    { "level", sceneSetReservedLevel, SCENE_RESERVED_LEVEL, 1 },
    { "reflect", sceneSetReflect, SCENE_REFLECT, 1 },
    { "lines", sceneSetLines, SCENE_LINES, 1 },
    { "grid", nullptr, SCENE_GRID, 0 },
    { "messages", nullptr, SCENE_MESSAGES, 1 },
    { "immediate", sceneSetImmediate, SCENE_IMMEDIATE, 0 },
    { "cubemapmissing", nullptr, SCENE_CUBE_MAP_MISSING, 1 },   // no GL context: the probe fails
    { "linesinfront", nullptr, SCENE_LINES_IN_FRONT, 0 },
    { "normalize", nullptr, SCENE_NORMALIZE, 0 },
};
// Stops the build when a flag is added without a row here. It compares counts only, so each row
// must name a different flag.
static_assert(sizeof kFlags / sizeof kFlags[0] == SCENE_FLAG_COUNT, "one row per flag");

class SceneFlags : public testing::Test {
protected:
    SceneContext ctx;
    void SetUp() override
    {
        memset(&ctx, 0, sizeof ctx);
        sceneTestStdout([&] { sceneInit(&ctx); });
    }
    void TearDown() override { sceneTestRelease(&ctx); }
};

TEST_F(SceneFlags, SettersStoreAnyValueAndResetRestoresDefaults)
{
    for (const FlagRow &r : kFlags) {
        SCOPED_TRACE(r.name);
        // Checked before this row's setter runs but after those of earlier rows, so a setter that
        // changed a later flag would show up here.
        EXPECT_EQ(r.reset, ctx.flags[r.flag]);
        if (!r.setter)
            continue;
        // 2 differs from both defaults, 0 and 1, and would be caught if a setter reduced it to 1.
        // The level takes 5, which lies inside its range of 0 to 6.
        int value = r.flag == SCENE_RESERVED_LEVEL ? 5 : 2;   // 2 is stored as it is: on
        EXPECT_EQ(&ctx, r.setter(&ctx, value));
        EXPECT_EQ(value, ctx.flags[r.flag]);
        EXPECT_EQ(nullptr, r.setter(nullptr, value));
    }
    // With 0 the reset leaves the flags alone, so wireframe still holds 2; with 1 it puts the
    // defaults back.
    sceneReset(&ctx, 0);
    EXPECT_EQ(2, ctx.flags[SCENE_WIREFRAME]);
    sceneReset(&ctx, 1);
    for (const FlagRow &r : kFlags) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.reset, ctx.flags[r.flag]);
    }
}

TEST_F(SceneFlags, ReservedLevelIsClamped)
{
    // Pairs of value passed and value stored: 7 drops to 6, -3 rises to 0, and both ends of the
    // range stay as they are.
    const int rows[][2] = { { 7, 6 }, { -3, 0 }, { -1, 0 }, { 4, 4 }, { 6, 6 }, { 0, 0 } };
    for (const auto &r : rows) {
        SCOPED_TRACE(r[0]);
        sceneSetReservedLevel(&ctx, r[0]);
        EXPECT_EQ(r[1], ctx.flags[SCENE_RESERVED_LEVEL]);
    }
}
