// texture.cpp -- a pass's texture and blending: GL textures made from the image cache's pixels
#include "scene/render.h"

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

// Faces right, left, back, front, top, bottom become +X, -X, +Y, -Y, +Z, -Z.
static void sceneBindCube(ModelImageSlot *slot)
{
    unsigned int *name = &slot->glTextures[0];
    ModelTexture *texture = &slot->mainTexture;
    if (*name == 0 || slot->needsUpload) {
        if (*name == 0)
            glGenTextures(1, name);
        glBindTexture(GL_TEXTURE_CUBE_MAP, *name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        for (int i = 0; i < MODEL_CUBE_FACES; i++) {
            glTexParameterf(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameterf(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, 4, texture->width, texture->height,
                         0, GL_RGB, GL_UNSIGNED_BYTE, texture->faces[i]);
        }
        slot->needsUpload = 0;
    } else {
        glBindTexture(GL_TEXTURE_CUBE_MAP, *name);
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_CUBE_MAP);
}

// A normal-map slot's pixels are the cache's RGBA normal map, so they go up as RGBA;
// read as RGB they would come out skewed.
static void sceneUpload2D(const ModelImageSlot *slot, const ModelTexture *texture)
{
    const unsigned char *pixels = texture->derivedPixels ? texture->derivedPixels : texture->pixels;
    int rgba = (slot->alphaSource != MODEL_ALPHA_NONE && texture->derivedPixels) ||
               (slot->mode == MODEL_IMAGE_NORMAL && !texture->derivedPixels);
    GLenum format = rgba ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format, texture->width, texture->height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
}

// Makes (when missing) and uploads the texture of one side into its entry, left bound.
static void sceneMake2D(ModelImageSlot *slot, int side, GLfloat filter)
{
    unsigned int *name = &slot->glTextures[side];
    if (*name == 0)
        glGenTextures(1, name);
    glBindTexture(GL_TEXTURE_2D, *name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    sceneUpload2D(slot, side ? &slot->mirrorTexture : &slot->mainTexture);
}

// The upload flag belongs to the slot while its names stay set across a new image, so
// a change uploads every side made so far: the side drawn second would keep its old
// pixels otherwise.
static void sceneBind2D(ModelImageSlot *slot, int side)
{
    unsigned int *name = &slot->glTextures[side];
    GLfloat filter = slot->mode == MODEL_IMAGE_DECAL ? GL_NEAREST : GL_LINEAR;
    if (*name == 0 || slot->needsUpload) {
        int other = 1 - side;
        if (slot->needsUpload && slot->glTextures[other] != 0 &&
            (other == 0 || slot->mirrorTexture.pixels))
            sceneMake2D(slot, other, filter);
        sceneMake2D(slot, side, filter);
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
        sceneBindCube(slot);
        return;
    }
    int useSide = side == 1 && slot->mirrorTexture.pixels ? 1 : 0;
    sceneBind2D(slot, useSide);
}
