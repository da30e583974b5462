// image_derived.cpp -- transparent copies of cached pictures, one for each picture and
// colour key or pair of colour and alpha picture, shared by every texture showing it
#include "model/image.h"

#include "model/budget.h"
#include "model/message.h"

#include <cstdio>
#include <cstdlib>

enum { MODEL_DERIVED_KEYED = 1, MODEL_DERIVED_COMBINED = 2 };

// One shared copy.
struct ModelDerived {
    unsigned char *pixels;    // owned RGBA, width x height x 4
    int            width, height;
    int            kind;      // MODEL_DERIVED_*
    int            source;    // serial of the colour picture
    int            other;     // the key's bytes (0xRRGGBB), or the alpha picture's serial
    int            refCount;  // freed at 0
    int            key;       // its serial, also its key in the table
    size_t         counted;   // what the budget counts for it: 0 for a picture's first copy
};

static GluiTable modelDerivedCache;   // ModelDerived by serial; set up on first use

static ModelDerived *modelDerivedAt(int i)
{
    return (ModelDerived *)gluiTableGet(&modelDerivedCache, i, 0);
}

static ModelDerived *modelDerivedFind(int kind, int source, int other)
{
    for (int i = 0; i < modelDerivedCache.capacity; i++) {
        ModelDerived *d = modelDerivedAt(i);
        if (d && d->kind == kind && d->source == source && d->other == other)
            return d;
    }
    return nullptr;
}

static ModelDerived *modelDerivedByPixels(const unsigned char *pixels)
{
    for (int i = 0; pixels && i < modelDerivedCache.capacity; i++) {
        ModelDerived *d = modelDerivedAt(i);
        if (d && d->pixels == pixels)
            return d;
    }
    return nullptr;
}

int modelImageDerivedSerial(const unsigned char *buffer)
{
    ModelDerived *d = modelDerivedByPixels(buffer);
    return d ? d->key : 0;
}

int modelImageDerivedCount()
{
    return gluiTableCount(&modelDerivedCache);
}

// One copy of each picture follows the kit's image files, which the kit really holds;
// further copies of it (other keys, other alpha images) multiply a file at a line
// each, so they are counted, with the texture the renderer makes of them.
static size_t modelDerivedCost(int source, int width, int height)
{
    for (int i = 0; i < modelDerivedCache.capacity; i++) {
        ModelDerived *d = modelDerivedAt(i);
        if (d && d->source == source)
            return 2 * (size_t)width * (size_t)height * 4;
    }
    return 0;
}

static void modelDerivedRoomMessage(const ModelTexture *texture)
{
    char message[MODEL_ERROR_SIZE];
    snprintf(message, sizeof message, "more than %d MB in transparent copies of images: %s",
             MODEL_CHILD_MEMORY_BUDGET_MB, texture->name);
    modelSetError(message);
}

// The shared copy of that kind, made by make() when there is none; null when make()
// gives none or the budget has no room for a repeated copy (message kept).
static unsigned char *modelDerivedShare(const ModelTexture *texture, int kind, int source, int other,
                                        unsigned char *(*make)(const void *), const void *data,
                                        int *refused)
{
    ModelDerived *found = modelDerivedFind(kind, source, other);
    if (found) {
        found->refCount++;
        return found->pixels;
    }
    size_t counted = modelDerivedCost(source, texture->width, texture->height);
    if (counted && !modelPictureCharge(counted)) {
        modelDerivedRoomMessage(texture);
        if (refused)
            *refused = 1;
        return nullptr;
    }
    unsigned char *pixels = make(data);
    if (modelDerivedCache.elementSize == 0)
        gluiTableInit(&modelDerivedCache, sizeof(ModelDerived), GLUI_TABLE_INTKEY);
    int key = pixels ? modelImageNewSerial() : 0;
    ModelDerived *d = pixels ? (ModelDerived *)gluiTableAdd(&modelDerivedCache, key) : nullptr;
    if (!d) {
        free(pixels);
        modelPictureRelease(counted);
        return nullptr;
    }
    *d = ModelDerived{ pixels, texture->width, texture->height, kind, source, other, 1, key, counted };
    return pixels;
}

struct ModelDerivedKey {
    const ModelTexture *texture;
    float               red, green, blue;
};

static unsigned char *modelDerivedMakeKeyed(const void *data)
{
    const ModelDerivedKey *k = (const ModelDerivedKey *)data;
    return modelImageColorKey(k->texture, k->red, k->green, k->blue);
}

unsigned char *modelImageShareKeyed(const ModelTexture *texture, float keyRed, float keyGreen,
                                    float keyBlue, int *refused)
{
    if (!texture || !texture->pixels)
        return nullptr;
    int source = modelImagePictureSerial(texture->pixels);
    if (!source)
        return modelImageColorKey(texture, keyRed, keyGreen, keyBlue);
    // the copy depends on the key only through these bytes
    int bytes = ((int)(keyRed * 255.0f) << 16) | ((int)(keyGreen * 255.0f) << 8) | (int)(keyBlue * 255.0f);
    ModelDerivedKey k = { texture, keyRed, keyGreen, keyBlue };
    return modelDerivedShare(texture, MODEL_DERIVED_KEYED, source, bytes, modelDerivedMakeKeyed, &k, refused);
}

struct ModelDerivedPair {
    const ModelTexture *color, *alpha;
};

static unsigned char *modelDerivedMakeCombined(const void *data)
{
    const ModelDerivedPair *p = (const ModelDerivedPair *)data;
    return modelImageAlphaCombine(p->color, p->alpha);
}

unsigned char *modelImageShareCombined(const ModelTexture *color, const ModelTexture *alpha, int *refused)
{
    if (!color || !alpha || !color->pixels || !alpha->pixels ||
        color->width != alpha->width || color->height != alpha->height)
        return nullptr;
    int source = modelImagePictureSerial(color->pixels);
    int other = modelImagePictureSerial(alpha->pixels);
    if (!source || !other)
        return modelImageAlphaCombine(color, alpha);
    ModelDerivedPair p = { color, alpha };
    return modelDerivedShare(color, MODEL_DERIVED_COMBINED, source, other, modelDerivedMakeCombined, &p,
                             refused);
}

void modelImageDropDerived(ModelTexture *texture)
{
    if (!texture || !texture->derivedPixels)
        return;
    unsigned char *pixels = texture->derivedPixels;
    texture->derivedPixels = nullptr;
    ModelDerived *d = modelDerivedByPixels(pixels);
    if (!d) {
        free(pixels);   // the texture's own copy
        return;
    }
    if (--d->refCount > 0)
        return;
    free(d->pixels);
    modelPictureRelease(d->counted);
    gluiTableRemove(&modelDerivedCache, d->key);
}
