// textures.cpp -- GL textures by the picture they show, counted by their users
#include "scene/textures.h"

#include <GL/gl.h>

// Keeps one GL texture for each distinct picture and counts its users in a table in the scene
// context, keyed by GL name. A hold keeps the texture the caller already has if it still matches;
// otherwise it gives that one back, then looks for a match to share, and makes and uploads a new
// texture only when there is none. Each successful hold that changes the caller's name needs a
// release later.
static SceneTexture *sceneTextureAt(SceneContext *ctx, int i)
{
    return (SceneTexture *)gluiTableGet(&ctx->textures, i, 0);
}

static int sceneTextureSame(const SceneTexture *a, const SceneTexture *b)
{
    // Cube and format count too: the same picture in another form needs a texture of its own.
    if (a->cube != b->cube || a->format != b->format || a->width != b->width || a->height != b->height)
        return 0;
    int faces = a->cube ? MODEL_CUBE_FACES : 1;
    // A serial of 0 on a compared face matches nothing, itself included, so such a picture gets a
    // new texture at each hold.
    for (int i = 0; i < faces; i++)
        if (a->serials[i] != b->serials[i] || a->serials[i] == 0)
            return 0;
    return 1;
}

// The texture showing that picture, or null. A picture without a serial is nobody's to share.
static SceneTexture *sceneTextureFind(SceneContext *ctx, const SceneTexture *wanted)
{
    for (int i = 0; i < ctx->textures.capacity; i++) {
        SceneTexture *t = sceneTextureAt(ctx, i);
        if (t && sceneTextureSame(t, wanted))
            return t;
    }
    return nullptr;
}

static GLenum sceneTextureTarget(const SceneTexture *t)
{
    return t->cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

void sceneTextureRelease(SceneContext *ctx, unsigned int name)
{
    if (!ctx || name == 0)
        return;
    // Without a table the name counts as unknown and goes straight to deletion.
    SceneTexture *t = ctx->textures.elementSize ? (SceneTexture *)gluiTableFind(&ctx->textures, (int)name)
                                                : nullptr;
    // With two users the count falls to 1 and the texture stays; the next release brings it to 0
    // and goes on.
    if (t && --t->users > 0)
        return;
    glDeleteTextures(1, &name);
    if (!t)
        return;
    gluiTableRemove(&ctx->textures, (int)name);
    if (gluiTableCount(&ctx->textures) == 0)
        gluiTableClear(&ctx->textures);   // nothing left: the table's arrays go too
}

int sceneTextureHold(SceneContext *ctx, unsigned int *name, const SceneTexture *wanted,
                     SceneUpload upload, const void *data, int reupload)
{
    if (!ctx || !name || !wanted)
        return 0;
    if (ctx->textures.elementSize == 0)
        gluiTableInit(&ctx->textures, sizeof(SceneTexture), GLUI_TABLE_INTKEY);
    GLenum target = sceneTextureTarget(wanted);
    SceneTexture *held = *name ? (SceneTexture *)gluiTableFind(&ctx->textures, (int)*name) : nullptr;
    if (held && sceneTextureSame(held, wanted)) {
        glBindTexture(target, *name);
        if (reupload)
            upload(data);
        return 1;
    }
    sceneTextureRelease(ctx, *name);
    *name = 0;
    SceneTexture *shared = sceneTextureFind(ctx, wanted);
    // A shared texture has its pixels already, so reupload is not looked at here.
    if (shared) {
        shared->users++;
        *name = shared->name;
        glBindTexture(target, *name);
        return 1;
    }
    GLuint made = 0;
    glGenTextures(1, &made);
    if (made == 0)
        return 0;
    SceneTexture *t = (SceneTexture *)gluiTableAdd(&ctx->textures, (int)made);
    if (!t) {
        glDeleteTextures(1, &made);
        return 0;
    }
    *t = *wanted;
    // The copy above brought the caller's name and users along, so both are set after it.
    t->name = made;
    t->users = 1;
    *name = made;
    // Bound first, because upload writes to whatever texture is bound to the target.
    glBindTexture(target, made);
    upload(data);
    return 1;
}

int sceneTextureCount(const SceneContext *ctx)
{
    return ctx ? gluiTableCount(&ctx->textures) : 0;
}
