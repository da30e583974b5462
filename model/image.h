// image.h -- the reference-counted cache of model images and the pixel work on them
#pragma once

#include "core/file.h"
#include "model/model.h"

// One cache entry, shared by every user of one file, however its path is written.
struct ModelImage {
    char          *path;        // owned; "\"-separated; the spelling it was first read by
    int            width, height;
    unsigned char *pixels;      // owned RGB, width x height x 3
    unsigned char *normalMap;   // owned RGBA, made on the first request; null until then
    int            refCount;    // the entry is freed when it reaches 0
    int            key;         // serial number in the cache table
    int            normalMapKey;// serial of the normal map; 0 until it is made
    FileStamp      stamp;       // the file read (device, inode, size, time); all 0 when
                                // it could not be told
};

// An entry is found by the file a path names now: every spelling of one file ("/" or
// "\", "./", letter case) names one entry, and a file changed since it was read is
// read anew. A path whose file cannot be told finds the entry of that very text.

// The entry's RGB pixels (reference + 1, read on a miss), size through the outs
// (0, 0 on failure). Null for a missing argument or an unreadable file (reader's message kept).
unsigned char *modelImageLoad(const char *path, int *widthOut, int *heightOut);
// Drops one reference (freeing the entry at 0). 1 when cached; 0 otherwise.
int            modelImageRelease(const char *path);
// The same for the entry whose pixels or normal map the buffer is: what a texture holds
// is given back whatever became of its file since. 1, or 0 for another buffer.
int            modelImageReleasePixels(const unsigned char *pixels);
// The entry, or null; valid until the next load.
ModelImage    *modelImageFind(const char *path);
// Number of entries in the cache (0 before the first load).
int            modelImageCount();
// The entry's RGBA normal map from its red heights (made once); null when not cached.
unsigned char *modelImageNormalMap(const char *path);
// New RGBA copy, alpha 0 where RGB equals the key bytes; caller frees. Null without pixels.
unsigned char *modelImageColorKey(const ModelTexture *texture, float keyRed, float keyGreen, float keyBlue);
// New RGBA copy, alpha from the alpha texture's mean; caller frees. Null without
// pixels or for different sizes.
unsigned char *modelImageAlphaCombine(const ModelTexture *color, const ModelTexture *alpha);
// Turns RGB pixels in place by a pair of axis codes; unchanged for other pairs, images
// under 8 x 8, and non-square images for the turns that swap rows and columns. Null for null pixels.
unsigned char *modelImageReorient(unsigned char *pixels, int width, int height, int firstAxis, int secondAxis);

// Cube maps: six files "%s_right.tga" ... "%s_bottom.tga" from a base path.
// The face's path into out (size bytes); 1, or 0 when it does not fit or for a bad face.
int modelImageCubeFacePath(const char *basePath, int face, char *out, int size);
// Loads the six faces into texture->faces and the face size into width and height;
// turns the faces this load read. 1; 0 when a face is unreadable or the six are not
// square and of one size (nothing stays referenced, message kept, faces null, size 0).
int modelImageLoadCube(const char *basePath, ModelTexture *texture);
// Releases the faces that texture holds; faces become null. 1; 0 for null.
int modelImageReleaseCube(const char *basePath, ModelTexture *texture);

// What is uploaded is told apart by serial: every entry, normal map and shared
// transparent copy takes one from one counter, and none is given twice, so a picture
// made again after its last user went is never taken for the old one.
int            modelImageNewSerial();
// The serial of a buffer that the caches hold (an entry's pixels or normal map, a
// shared transparent copy); 0 for any other buffer.
int            modelImagePictureSerial(const unsigned char *buffer);

// Shared transparent copies: one RGBA copy for each picture and colour key, and for
// each colour and alpha picture, held by every texture that shows it. A copy of pixels
// the caches do not hold is the caller's own, as the two makers above give it.
// The copy for the texture's pixels with the key (reference + 1); null without pixels
// or memory, and when the budget has no room for it: then *refused is 1 and the
// message kept.
unsigned char *modelImageShareKeyed(const ModelTexture *texture, float keyRed, float keyGreen,
                                    float keyBlue, int *refused);
// The alpha-image copy for the two textures (reference + 1); null as the maker gives
// none, and without room, as above.
unsigned char *modelImageShareCombined(const ModelTexture *color, const ModelTexture *alpha, int *refused);
// Gives back the texture's derived pixels (a shared copy's reference, or frees its
// own); they become null.
void           modelImageDropDerived(ModelTexture *texture);
// Shared transparent copies alive.
int            modelImageDerivedCount();
// The serial of a shared transparent copy, 0 for any other buffer.
int            modelImageDerivedSerial(const unsigned char *buffer);

// Gives back what an image slot of a model holds (cache references, derived pixels, uvs). 1; 0 for null.
int modelImageFreeSlot(Model *model, ModelImageSlot *slot);
