// texture.cpp -- a pass's texture and blending: the slot's GL textures, shared by picture
#include "scene/render.h"

#include "model/image.h"
#include "scene/textures.h"

#include <GL/gl.h>

#include <cstdlib>

static int sceneSlotUntextured(const SceneContext *ctx, const ModelImageSlot *slot)
{
    if (!slot)
        return 1;
    int mode = slot->mode;
    if ((mode == MODEL_IMAGE_DECAL || mode == MODEL_IMAGE_SMOOTH) && !ctx->flags[SCENE_TEXTURES])
        return 1;
    if (mode == MODEL_IMAGE_REFLECT && !ctx->flags[SCENE_REFLECT])
        return 1;
    return mode == MODEL_IMAGE_DISPLACE;
}

static void sceneSetBlending(const SceneContext *ctx, const ModelImageSlot *slot, float a)
{
    int blendable = ctx->flags[SCENE_TRANSPARENCY] || slot->mode == MODEL_IMAGE_REFLECT ||
                    slot->mode == MODEL_IMAGE_ADDITIVE;
    glDepthMask(GL_TRUE);
    if (blendable && (slot->alphaSource != MODEL_ALPHA_NONE || a < 1.0f)) {
        glEnable(GL_BLEND);
        if (slot->mode == MODEL_IMAGE_ADDITIVE)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// What one upload sends: the pixels of a side, or the six faces of a cube.
struct SceneUploadData {
    const ModelTexture *texture;
    const unsigned char *pixels;   // 2D: the pixels sent
    GLenum              format;    // 2D: GL_RGB or GL_RGBA
    GLfloat             filter;    // 2D: GL_NEAREST or GL_LINEAR
};

// Faces right, left, back, front, top, bottom become +X, -X, +Y, -Y, +Z, -Z.
static void sceneUploadCube(const void *data)
{
    const ModelTexture *texture = ((const SceneUploadData *)data)->texture;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (int i = 0; i < MODEL_CUBE_FACES; i++) {
        glTexParameterf(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameterf(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, 4, texture->width, texture->height,
                     0, GL_RGB, GL_UNSIGNED_BYTE, texture->faces[i]);
    }
}

// Every slot whose cube shows the same six faces binds one texture.
static void sceneBindCube(SceneContext *ctx, ModelImageSlot *slot)
{
    unsigned int *name = &slot->glTextures[0];
    ModelTexture *texture = &slot->mainTexture;
    if (*name == 0 || slot->needsUpload) {
        SceneTexture wanted = {};
        wanted.cube = 1;
        wanted.format = GL_RGB;
        wanted.width = texture->width;
        wanted.height = texture->height;
        for (int i = 0; i < MODEL_CUBE_FACES; i++)
            wanted.serials[i] = modelImagePictureSerial(texture->faces[i]);
        SceneUploadData data = { texture, nullptr, GL_RGB, GL_LINEAR };
        sceneTextureHold(ctx, name, &wanted, sceneUploadCube, &data, slot->needsUpload);
        slot->needsUpload = 0;
    } else {
        glBindTexture(GL_TEXTURE_CUBE_MAP, *name);
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_CUBE_MAP);
}

static void sceneUpload2D(const void *data)
{
    const SceneUploadData *d = (const SceneUploadData *)data;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, d->filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, d->filter);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)d->format, d->texture->width, d->texture->height, 0,
                 d->format, GL_UNSIGNED_BYTE, d->pixels);
}

// Makes or shares the texture of one side into its entry, left bound. A normal-map
// slot's main pixels are the cache's RGBA normal map, so they go up as RGBA (read as
// RGB they would come out skewed); its mirror image is read plain, so it stays RGB:
// as RGBA the upload would read past its pixels.
static void sceneMake2D(SceneContext *ctx, ModelImageSlot *slot, int side, GLfloat filter)
{
    const ModelTexture *texture = side ? &slot->mirrorTexture : &slot->mainTexture;
    SceneUploadData data = { texture, texture->derivedPixels ? texture->derivedPixels : texture->pixels,
                             GL_RGB, filter };
    int rgba = (slot->alphaSource != MODEL_ALPHA_NONE && texture->derivedPixels) ||
               (slot->mode == MODEL_IMAGE_NORMAL && !texture->derivedPixels && side == 0);
    data.format = rgba ? GL_RGBA : GL_RGB;
    SceneTexture wanted = {};
    wanted.format = (int)data.format;
    wanted.width = texture->width;
    wanted.height = texture->height;
    wanted.serials[0] = modelImagePictureSerial(data.pixels);
    sceneTextureHold(ctx, &slot->glTextures[side], &wanted, sceneUpload2D, &data, slot->needsUpload);
}

// The upload flag belongs to the slot while its names stay set across a new image, so
// a change uploads every side made so far: the side drawn second would keep its old
// pixels otherwise.
static void sceneBind2D(SceneContext *ctx, ModelImageSlot *slot, int side)
{
    unsigned int *name = &slot->glTextures[side];
    GLfloat filter = slot->mode == MODEL_IMAGE_DECAL ? GL_NEAREST : GL_LINEAR;
    if (*name == 0 || slot->needsUpload) {
        int other = 1 - side;
        if (slot->needsUpload && slot->glTextures[other] != 0 &&
            (other == 0 || slot->mirrorTexture.pixels))
            sceneMake2D(ctx, slot, other, filter);
        sceneMake2D(ctx, slot, side, filter);
        slot->needsUpload = 0;
    } else {
        glBindTexture(GL_TEXTURE_2D, *name);
    }
    glDisable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_TEXTURE_2D);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void sceneBindTexture(SceneContext *ctx, ModelImageSlot *slot, int side, float alpha)
{
    if (!ctx)
        return;
    if (sceneSlotUntextured(ctx, slot)) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_CUBE_MAP);
        return;
    }
    float a = alpha - alpha * slot->strength;
    if (!slot->glTextures) {
        slot->glTextures = (unsigned int *)calloc(MODEL_GL_TEXTURES, sizeof(unsigned int));
        if (!slot->glTextures) {
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_CUBE_MAP);
            return;
        }
    }
    sceneSetBlending(ctx, slot, a);
    if (slot->mode == MODEL_IMAGE_CUBEMAP) {
        sceneBindCube(ctx, slot);
        return;
    }
    int useSide = side == 1 && slot->mirrorTexture.pixels ? 1 : 0;
    sceneBind2D(ctx, slot, useSide);
}
