// texture.h -- the registry of UI textures made from TGA files, keyed by GL texture name
#pragma once

// One registered texture; the registry owns the record and its pixels.
struct GluiTexture {
    unsigned int   name;       // GL texture name, > 0: the key
    int            width;
    int            height;
    int            hasAlpha;   // 0: 3 bytes per pixel (R, G, B); 1: 4 bytes (R, G, B, A)
    unsigned char *pixels;     // width x height pixels; the first row is texture row t = 0
};

// Every failure leaves its message in the error log (errorlog.h).
// New texture from the file, uploaded; its name, 0 on failure.
int gluiOpenTGA(const char *path);
// Deletes the texture and its pixels; 1, or 0 on failure.
int gluiCloseTGA(int name);
// New texture whose pixels matching the colour (0..1 each) exactly are transparent;
// the source stays as it is. The new name, 0 on failure.
int gluiSetInvisibleColorTGA(int name, float r, float g, float b);
// The record of a registered name; null for 0, before the first open, or unknown.
// Good until the next texture is added.
GluiTexture *gluiFindTexture(int name);
// Uploads the record's pixels to its GL texture; 1, or 0 on failure.
int gluiInitTexture(int name);
// Binds for drawing with the matching blend state (0: texturing off); 1, or 0 on failure.
int gluiBindTexture(int name);

// The keying step on its own: a new RGBA buffer of width x height pixels read from
// pixels with 3 (hasAlpha 0) or 4 (hasAlpha 1) bytes each; pixels whose R, G, B equal
// the key bytes get alpha 0, the others keep their alpha (255 for RGB sources).
// Null when out of memory or for negative sizes; release with free.
unsigned char *gluiKeyPixels(const unsigned char *pixels, int width, int height, int hasAlpha,
                             int keyR, int keyG, int keyB);
// A key colour component (0..1) as its byte: times 255, truncated, low 8 bits (0.5 gives 127).
int gluiKeyByte(float component);
