// context.cpp -- the scene context's set-up and reset, status texts, the GL extension probe
#include "scene/registry.h"

#include "core/file.h"
#include "scene/edit.h"
#include "scene/flags.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

// Brings a scene context to its empty starting state and tests for GL extensions. sceneInit zeroes
// the context and prepares its tables, then hands over to sceneReset, which can also run later to
// close the models and empty the tables. A reset with defaults probes cube map support through
// sceneHasGLExtension, so a GL context should be current by then.
SceneContext *sceneInit(SceneContext *ctx)
{
    if (!ctx)
        return nullptr;
    fileInitTable();
    // Overwrites any table bookkeeping without releasing it, so the context must hold nothing yet;
    // the table set-up has to follow.
    memset(ctx, 0, sizeof *ctx);
    gluiTableInit(&ctx->models, sizeof(SceneModelEntry), GLUI_TABLE_INTKEY);
    gluiTableInit(&ctx->deferredLayers, sizeof(SceneDeferred), GLUI_TABLE_NOKEY);
    gluiTableInit(&ctx->transforms, sizeof(SceneTransform), GLUI_TABLE_INTKEY);
    gluiTableInit(&ctx->childTransforms, sizeof(SceneChildTransform), GLUI_TABLE_INTKEY);
    gluiTableInit(&ctx->textures, sizeof(SceneTexture), GLUI_TABLE_INTKEY);
    sceneClearMarks(ctx);
    ctx->boxColor[0] = 1.0f;
    ctx->boxColor[1] = 1.0f;
    ctx->boxColor[2] = 0.0f;
    ctx->boxColor[3] = 1.0f;
    printf("Rendering with OpenGL (direct mode)\n");
    return sceneReset(ctx, 1);
}

// The pivot, the axis, boxColor and the vertex arrays are left as they are.
SceneContext *sceneReset(SceneContext *ctx, int withDefaults)
{
    if (!ctx)
        return nullptr;
    // Comes before the clears, while the models table still has its entries.
    sceneCloseAll(ctx);
    gluiTableClear(&ctx->models);
    gluiTableClear(&ctx->transforms);
    gluiTableClear(&ctx->childTransforms);
    gluiTableClear(&ctx->deferredLayers);
    ctx->currentId = 0;
    if (withDefaults) {
        sceneResetFlags(ctx);
        // Probed after sceneResetFlags, which sets every flag and would overwrite the result;
        // without the extension the reset default stays.
        if (sceneHasGLExtension("GL_EXT_texture_cube_map"))
            ctx->flags[SCENE_CUBE_MAP_MISSING] = 0;
    }
    return sceneResetExtent(ctx, 100.0f);
}

void sceneSetStatus(SceneContext *ctx, const char *text)
{
    if (!ctx || !text)
        return;
    ctx->statusText = text;
}

void sceneShowStatus(SceneContext *ctx, const char *text)
{
    (void)ctx;
    (void)text;
}

int sceneHasGLExtension(const char *name)
{
    if (!name)
        return 0;
    // Null when no GL context is current, which counts as not supported.
    const char *list = (const char *)glGetString(GL_EXTENSIONS);
    if (!list)
        return 0;
    char word[SCENE_EXTENSION_WORD_SIZE];
    const char *p = list;
    while (*p) {
        int length = 0;
        while (p[length] && p[length] != ' ' && length < SCENE_EXTENSION_WORD_SIZE - 1) {
            word[length] = p[length];
            length++;
        }
        word[length] = '\0';
        // Whole words are compared: GL_EXT_texture does not match GL_EXT_texture_cube_map.
        if (strcmp(word, name) == 0)
            return 1;
        p += length;
        if (*p)
            p++;   // the blank, or the character after a cut word
    }
    return 0;
}
