// flags.cpp -- the display-flag setters and the values a reset gives every flag
#include "scene/flags.h"

// Reset defaults, by flag index.
static const int sceneFlagDefaults[SCENE_FLAG_COUNT] = {
    0,   // SCENE_WIREFRAME
    0,   // SCENE_POINTS
    1,   // SCENE_TRIANGLES
    1,   // SCENE_MIRROR
    1,   // SCENE_TEXTURES
    0,   // SCENE_NORMALS
    1,   // SCENE_TRANSPARENCY
    1,   // SCENE_NO_CULL
    1,   // SCENE_LIGHTING
    1,   // SCENE_RESERVED_1
    0,   // SCENE_RESERVED_2
    1,   // SCENE_RESERVED_3
    0,   // SCENE_VERTEX_COLORS
    0,   // SCENE_POINT_NUMBERS
    0,   // SCENE_RESERVED_4
    1,   // SCENE_CHILDREN
    1,   // SCENE_RESERVED_LEVEL
    1,   // SCENE_REFLECT
    1,   // SCENE_LINES
    0,   // SCENE_GRID
    1,   // SCENE_MESSAGES
    0,   // SCENE_IMMEDIATE
    1,   // SCENE_CUBE_MAP_MISSING
    0,   // SCENE_LINES_IN_FRONT
    0,   // SCENE_NORMALIZE
};

// Copies the default table into the flags by position: row n goes to flag n, whatever the comment
// beside it says, so a new flag index needs its row at the same place. A row left out still
// compiles, shifts the rows after it and leaves the last flag at 0.
void sceneResetFlags(SceneContext *ctx)
{
    if (!ctx)
        return;
    for (int i = 0; i < SCENE_FLAG_COUNT; i++)
        ctx->flags[i] = sceneFlagDefaults[i];
}

// Shared body of the setters. The index is not range-checked, so callers must pass a flag constant
// below SCENE_FLAG_COUNT. The value is stored as given, not reduced to 0 or 1: a 5 stays 5 and
// counts as on where a flag is tested for non-zero. Handing the context back lets calls nest, as
// in sceneSetLines(sceneSetPoints(ctx, 1), 0), and a null passes through the chain.
static SceneContext *sceneSetFlag(SceneContext *ctx, int flag, int value)
{
    if (ctx)
        ctx->flags[flag] = value;
    return ctx;
}

SceneContext *sceneSetWireframe(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_WIREFRAME, value); }
SceneContext *sceneSetPoints(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_POINTS, value); }
SceneContext *sceneSetTriangles(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_TRIANGLES, value); }
SceneContext *sceneSetMirror(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_MIRROR, value); }
SceneContext *sceneSetTextures(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_TEXTURES, value); }
SceneContext *sceneSetNormals(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_NORMALS, value); }
SceneContext *sceneSetTransparency(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_TRANSPARENCY, value); }
SceneContext *sceneSetNoCull(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_NO_CULL, value); }
SceneContext *sceneSetLighting(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_LIGHTING, value); }
SceneContext *sceneSetReserved1(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_RESERVED_1, value); }
SceneContext *sceneSetReserved2(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_RESERVED_2, value); }
SceneContext *sceneSetReserved3(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_RESERVED_3, value); }
SceneContext *sceneSetVertexColors(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_VERTEX_COLORS, value); }
SceneContext *sceneSetPointNumbers(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_POINT_NUMBERS, value); }
SceneContext *sceneSetReserved4(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_RESERVED_4, value); }
SceneContext *sceneSetReflect(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_REFLECT, value); }
SceneContext *sceneSetLines(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_LINES, value); }
SceneContext *sceneSetImmediate(SceneContext *ctx, int value) { return sceneSetFlag(ctx, SCENE_IMMEDIATE, value); }

// Holds a level rather than a switch, so the value is forced into range before it is stored: -3
// becomes 0, 9 becomes 6 and 4 is kept. sceneResetFlags bypasses this clamp, so the default in the
// table must itself lie in that range, as its 1 does.
SceneContext *sceneSetReservedLevel(SceneContext *ctx, int level)
{
    if (level < 0)
        level = 0;
    if (level > 6)
        level = 6;
    return sceneSetFlag(ctx, SCENE_RESERVED_LEVEL, level);
}
