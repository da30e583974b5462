// image.cpp -- the cache of model images by path, cube-map faces, freeing an image slot
#include "model/image.h"

#include "core/file.h"
#include "core/strings.h"
#include "core/tga.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static GluiTable modelImageCache;         // ModelImage by key; set up by the first load
static int       modelImageNextKey = 1;   // the next serial of an entry, normal map or copy

static const char modelCubeSizeMessage[] = "cube map faces must be square and of one size";

static const char *const modelCubeSuffixes[MODEL_CUBE_FACES] = {
    "_right.tga", "_left.tga", "_back.tga", "_front.tga", "_top.tga", "_bottom.tga",
};

// Entries are stored under the "\" form of their path; "/" in the asked path matches it.
static int modelImagePathEquals(const char *stored, const char *path)
{
    for (;; stored++, path++) {
        char c = *path == '/' ? '\\' : *path;
        if (*stored != c)
            return 0;
        if (c == '\0')
            return 1;
    }
}

static ModelImage *modelImageAt(int i)
{
    return (ModelImage *)gluiTableGet(&modelImageCache, i, 0);
}

// The entry of the file that stamp tells, or (without a stamp) of the path's text.
static ModelImage *modelImageFindAs(const char *path, const FileStamp *stamp, int stamped)
{
    for (int i = 0; i < modelImageCache.capacity; i++) {
        ModelImage *image = modelImageAt(i);
        if (!image)
            continue;
        if (stamped ? fileStampSame(&image->stamp, stamp) : modelImagePathEquals(image->path, path))
            return image;
    }
    return nullptr;
}

ModelImage *modelImageFind(const char *path)
{
    if (!path)
        return nullptr;
    FileStamp stamp;
    int stamped = fileStamp(path, &stamp);
    return modelImageFindAs(path, &stamp, stamped);
}

int modelImageCount()
{
    return gluiTableCount(&modelImageCache);
}

int modelImageNewSerial()
{
    return modelImageNextKey++;
}

int modelImagePictureSerial(const unsigned char *buffer)
{
    if (!buffer)
        return 0;
    int derived = modelImageDerivedSerial(buffer);
    if (derived)
        return derived;
    for (int i = 0; i < modelImageCache.capacity; i++) {
        const ModelImage *image = modelImageAt(i);
        if (image && image->pixels == buffer)
            return image->key;
        if (image && image->normalMap == buffer)
            return image->normalMapKey;
    }
    return 0;
}

// Reads the file into a new entry under the stamp taken before; null (reader's message
// kept) when it cannot.
static ModelImage *modelImageRead(const char *path, const FileStamp *stamp)
{
    char *copy = gluiStrDup(path);   // the reader turns "/" into "\" in it: the stored key
    if (!copy)
        return nullptr;
    const char *message = nullptr;
    GluiImage *read = gluiReadTGA(copy, &message);
    if (!read) {
        modelSetError(message);
        free(copy);
        return nullptr;
    }
    int key = modelImageNewSerial();
    ModelImage *image = (ModelImage *)gluiTableAdd(&modelImageCache, key);
    if (!image) {
        free(read->pixels);
        free(read);
        free(copy);
        return nullptr;
    }
    image->path = copy;
    image->width = read->width;
    image->height = read->height;
    image->pixels = read->pixels;
    image->normalMap = nullptr;
    image->refCount = 1;
    image->key = key;
    image->normalMapKey = 0;
    image->stamp = *stamp;
    free(read);
    return image;
}

unsigned char *modelImageLoad(const char *path, int *widthOut, int *heightOut)
{
    if (!path || !widthOut || !heightOut)
        return nullptr;
    *widthOut = 0;
    *heightOut = 0;
    if (modelImageCache.elementSize == 0)
        gluiTableInit(&modelImageCache, sizeof(ModelImage), GLUI_TABLE_INTKEY);
    FileStamp stamp;
    int stamped = fileStamp(path, &stamp);
    ModelImage *image = modelImageFindAs(path, &stamp, stamped);
    if (image)
        image->refCount++;
    else
        image = modelImageRead(path, &stamp);
    if (!image)
        return nullptr;
    *widthOut = image->width;
    *heightOut = image->height;
    return image->pixels;
}

// Drops one reference of the entry.
static int modelImageDrop(ModelImage *image)
{
    if (!image)
        return 0;
    if (--image->refCount > 0)
        return 1;
    int key = image->key;
    free(image->path);
    free(image->pixels);
    free(image->normalMap);
    image->path = nullptr;
    image->pixels = nullptr;
    image->normalMap = nullptr;
    gluiTableRemove(&modelImageCache, key);
    return 1;
}

int modelImageRelease(const char *path)
{
    return modelImageDrop(modelImageFind(path));
}

int modelImageReleasePixels(const unsigned char *pixels)
{
    for (int i = 0; pixels && i < modelImageCache.capacity; i++) {
        ModelImage *image = modelImageAt(i);
        if (image && (image->pixels == pixels || image->normalMap == pixels))
            return modelImageDrop(image);
    }
    return 0;
}

int modelImageCubeFacePath(const char *basePath, int face, char *out, int size)
{
    if (!basePath || !out || size < 1 || face < 0 || face >= MODEL_CUBE_FACES)
        return 0;
    int written = snprintf(out, size, "%s%s", basePath, modelCubeSuffixes[face]);
    return written >= 0 && written < size;
}

// Releases the faces the texture holds; they become null.
static void modelImageReleaseFaces(ModelTexture *texture)
{
    for (int face = 0; face < MODEL_CUBE_FACES; face++) {
        modelImageReleasePixels(texture->faces[face]);
        texture->faces[face] = nullptr;
    }
}

int modelImageReleaseCube(const char *basePath, ModelTexture *texture)
{
    if (!basePath || !texture)
        return 0;
    modelImageReleaseFaces(texture);
    return 1;
}

// Loads the six faces; which of them this load read. 0 (all released) when one fails.
static int modelImageLoadFaces(const char *base, ModelTexture *texture, int readNow[MODEL_CUBE_FACES],
                               int widths[MODEL_CUBE_FACES], int heights[MODEL_CUBE_FACES])
{
    char facePath[MODEL_PATH_SIZE];
    int failed = 0;
    for (int face = 0; face < MODEL_CUBE_FACES; face++) {
        texture->faces[face] = nullptr;
        widths[face] = heights[face] = 0;
        readNow[face] = 0;
        if (!modelImageCubeFacePath(base, face, facePath, sizeof facePath)) {
            modelSetError("cube map path too long");
            failed = 1;
            continue;
        }
        int entries = modelImageCount();
        texture->faces[face] = modelImageLoad(facePath, &widths[face], &heights[face]);
        readNow[face] = modelImageCount() > entries;   // a new entry: this load read it
        if (!texture->faces[face])
            failed = 1;
    }
    if (failed)
        modelImageReleaseFaces(texture);
    return !failed;
}

// Quarter and half turns that make every face meet the others at the cube's edges.
static void modelImageTurnFaces(ModelTexture *texture, const int readNow[MODEL_CUBE_FACES])
{
    static const int turns[MODEL_CUBE_FACES][2] = {
        { MODEL_AXIS_NEG_Y, MODEL_AXIS_X },       // right: counter-clockwise
        { MODEL_AXIS_Y, MODEL_AXIS_NEG_X },       // left: clockwise
        { MODEL_AXIS_NEG_X, MODEL_AXIS_NEG_Y },   // back: half turn
        { MODEL_AXIS_NONE, MODEL_AXIS_NONE },     // front: as read
        { MODEL_AXIS_NONE, MODEL_AXIS_NONE },     // top: as read
        { MODEL_AXIS_NEG_X, MODEL_AXIS_NEG_Y },   // bottom: half turn
    };
    for (int face = 0; face < MODEL_CUBE_FACES; face++)
        if (readNow[face])
            modelImageReorient(texture->faces[face], texture->width, texture->height,
                               turns[face][0], turns[face][1]);
}

int modelImageLoadCube(const char *basePath, ModelTexture *texture)
{
    if (!basePath || !texture)
        return 0;
    char base[MODEL_PATH_SIZE];   // copy it: it may be modelPathJoin's buffer
    gluiStrCopyN(basePath, base, sizeof base);
    int readNow[MODEL_CUBE_FACES], widths[MODEL_CUBE_FACES], heights[MODEL_CUBE_FACES];
    texture->width = texture->height = 0;
    if (!modelImageLoadFaces(base, texture, readNow, widths, heights))
        return 0;
    // the turns exchange rows and columns and the faces share one size on upload
    for (int face = 0; face < MODEL_CUBE_FACES; face++) {
        if (widths[face] != heights[face] || widths[face] != widths[0]) {
            char message[MODEL_ERROR_SIZE];   // a long path is cut, as every kept message is
            int length = snprintf(message, sizeof message, "%s: %s", modelCubeSizeMessage, base);
            modelSetError(length >= 0 ? message : modelCubeSizeMessage);
            modelImageReleaseFaces(texture);
            return 0;
        }
    }
    texture->width = widths[0];
    texture->height = heights[0];
    modelImageTurnFaces(texture, readNow);
    return 1;
}

// Releases a texture's pixels; gives back its derived pixels.
static void modelImageFreeTexture(ModelTexture *texture, int hasDerived)
{
    modelImageReleasePixels(texture->pixels);
    if (hasDerived)
        modelImageDropDerived(texture);
}

int modelImageFreeSlot(Model *model, ModelImageSlot *slot)
{
    if (!model || !slot)
        return 0;
    modelImageFreeTexture(&slot->mainTexture, 1);
    modelImageFreeTexture(&slot->mirrorTexture, 1);
    modelImageFreeTexture(&slot->alphaTexture, 0);
    // only the faces the slot still holds: after a failed cube load they are not its own
    modelImageReleaseFaces(&slot->mainTexture);
    gluiTableClear(&slot->uvs);
    return 1;
}
