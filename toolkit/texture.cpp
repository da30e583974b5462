// texture.cpp -- UI textures: TGA load, GL upload, colour-keyed copies, binding
#include "toolkit/texture.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "core/table.h"
#include "core/tga.h"
#include "toolkit/errorlog.h"

// Turns TGA files, and colour-keyed copies of them, into GL textures, and keeps each one's pixels
// in a table under its GL name. Opening and keying both go through gluiTextureRegister, which
// makes the name and the record, and then gluiInitTexture, which uploads the record's pixels.
// Later calls pass that name and look the record up again, so until an open with a path has set up
// the table they find nothing. Making, uploading and binding need a current GL context.
static GluiTable gluiTextures;         // GluiTexture records keyed by GL name
static int       gluiTexturesMade = 0; // 1 once the first open with a path set the table up

// The record of name, or null after logging the operation's own message.
static GluiTexture *gluiTextureOrLog(int name, const char *operation)
{
    char message[128];
    // Testing the flag first keeps the lookup away from a table that has not been set up.
    if (name < 1 || !gluiTexturesMade) {
        snprintf(message, sizeof message, "Error in %s (bad input)", operation);
        gluiLogError(message);
        return nullptr;
    }
    GluiTexture *texture = (GluiTexture *)gluiTableFind(&gluiTextures, name);
    if (!texture) {
        snprintf(message, sizeof message, "Error in %s (cannot find image)", operation);
        gluiLogError(message);
    }
    return texture;
}

// A fresh GL name registered with the pixels (taken over); 0 when GL gives no name
// (no context) or the table cannot take it, the pixels then released.
static int gluiTextureRegister(unsigned char *pixels, int width, int height, int hasAlpha,
                               const char *operation)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    GluiTexture *texture = nullptr;
    // Table keys are int and 0 means failure, so a name that would turn negative in the cast is
    // refused.
    if (name > 0 && name <= 0x7FFFFFFFu && !gluiTableFind(&gluiTextures, (int)name))
        texture = (GluiTexture *)gluiTableAdd(&gluiTextures, (int)name);
    if (!texture) {
        if (name > 0)
            glDeleteTextures(1, &name);
        // The pixels are released here on failure too, so no caller may free them after this call,
        // whatever it returns.
        free(pixels);
        char message[128];
        snprintf(message, sizeof message, "Error in %s (cannot make texture)", operation);
        gluiLogError(message);
        return 0;
    }
    texture->name = name;
    texture->width = width;
    texture->height = height;
    texture->hasAlpha = hasAlpha;
    texture->pixels = pixels;
    return (int)name;
}

int gluiOpenTGA(const char *path)
{
    if (!path) {
        gluiLogError("Error in gluiOpenTGA (no name) ");
        return 0;
    }
    if (!gluiTexturesMade)
        gluiTexturesMade = gluiTableInit(&gluiTextures, sizeof(GluiTexture), GLUI_TABLE_INTKEY);
    // the reader rewrites separators in place: give it our own copy
    char *copy = gluiStrDup(path);
    // This text is logged when the path could not be copied, since the reader is then not called.
    const char *message = "TGA read failed";
    GluiImage *image = copy ? gluiReadTGA(copy, &message) : nullptr;
    free(copy);
    if (!image) {
        gluiLogError(message);
        return 0;
    }
    int name = gluiTextureRegister(image->pixels, image->width, image->height, 0, "gluiOpenTGA");
    // Only the image header is freed: its pixels now belong to the record, or were already
    // released when registering failed.
    free(image);
    if (name)
        gluiInitTexture(name);
    return name;
}

int gluiCloseTGA(int name)
{
    GluiTexture *texture = gluiTextureOrLog(name, "gluiCloseTGA");
    if (!texture)
        return 0;
    GLuint glName = texture->name;
    glDeleteTextures(1, &glName);
    // The pixels are freed while the record can still be reached; after the removal, texture must
    // not be used.
    free(texture->pixels);
    texture->pixels = nullptr;
    gluiTableRemove(&gluiTextures, name);
    return 1;
}

int gluiKeyByte(float component)
{
    float scaled = component * 255.0f;
    // outside the int range (or NaN) C++ gives the truncation no value; x86 gives
    // 0x80000000 there, whose low byte is 0
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    return (int)scaled & 0xFF;
}

unsigned char *gluiKeyPixels(const unsigned char *pixels, int width, int height, int hasAlpha,
                             int keyR, int keyG, int keyB)
{
    if (width < 0 || height < 0 || (!pixels && width > 0 && height > 0))
        return nullptr;
    // Both sides are widened before multiplying, so the product is not computed in int.
    size_t count = (size_t)width * (size_t)height;
    size_t stride = hasAlpha ? 4 : 3;
    // An empty image still asks for one byte, because malloc(0) may return null and null here
    // means failure.
    unsigned char *keyed = (unsigned char *)malloc(count > 0 ? count * 4 : 1);
    if (!keyed)
        return nullptr;
    for (size_t i = 0; i < count; i++) {
        const unsigned char *in = pixels + i * stride;
        unsigned char *out = keyed + i * 4;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        // The match is exact: with key 255, 0, 255 a pixel 254, 0, 255 stays opaque in an RGB
        // source. A key outside 0..255 matches nothing.
        int isKey = in[0] == keyR && in[1] == keyG && in[2] == keyB;
        out[3] = isKey ? 0 : (hasAlpha ? in[3] : 255);
    }
    return keyed;
}

// Keying a copy again with another colour adds to the first, since pixels that don't match keep
// the alpha they already had.
int gluiSetInvisibleColorTGA(int name, float r, float g, float b)
{
    GluiTexture *source = gluiTextureOrLog(name, "gluiSetInvisibleColorTGA");
    if (!source)
        return 0;
    int width = source->width, height = source->height;
    unsigned char *keyed = gluiKeyPixels(source->pixels, width, height, source->hasAlpha,
                                         gluiKeyByte(r), gluiKeyByte(g), gluiKeyByte(b));
    if (!keyed) {
        gluiLogError("Error in gluiSetInvisibleColorTGA (out of memory)");
        return 0;
    }
    // source is not used past this point: the add below may move the records
    int copy = gluiTextureRegister(keyed, width, height, 1, "gluiSetInvisibleColorTGA");
    if (copy)
        gluiInitTexture(copy);
    return copy;
}

// Unlike gluiTextureOrLog, a miss here logs nothing, so it suits a plain test for existence.
GluiTexture *gluiFindTexture(int name)
{
    if (name < 1 || !gluiTexturesMade)
        return nullptr;
    return (GluiTexture *)gluiTableFind(&gluiTextures, name);
}

int gluiInitTexture(int name)
{
    GluiTexture *texture = gluiTextureOrLog(name, "gluiInitTexture");
    if (!texture)
        return 0;
    GLenum format = texture->hasAlpha ? GL_RGBA : GL_RGB;
    glBindTexture(GL_TEXTURE_2D, texture->name);
    // Rows are packed without padding. At GL's default alignment of 4, an RGB row 5 pixels wide
    // (15 bytes) would be read as 16 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // line the texture would be incomplete.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Texels are multiplied by the current or lit colour, so they show unchanged only under white.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format, texture->width, texture->height, 0, format,
                 GL_UNSIGNED_BYTE, texture->pixels);
    return 1;
}

int gluiBindTexture(int name)
{
    if (name == 0) {
        // Turning texturing off leaves GL_BLEND as it was; only the blend function is set.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_TEXTURE_2D);
        return 1;
    }
    GluiTexture *texture = gluiTextureOrLog(name, "gluiBindTexture");
    if (!texture)
        return 0;
    if (texture->hasAlpha) {
        glEnable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return 1;
}
