// tga.h -- reader of uncompressed true-colour TGA images (24 or 32 bits per pixel)
#pragma once

// The caller owns the record and the pixels (both released with free).
struct GluiImage {
    int            width;
    int            height;
    unsigned char *pixels;   // width * height * 3 bytes RGB, rows in reverse file order
};

// Turns "/" into "\" in path (in place), reads the file. Null on failure with
// *messageOut set to a static message valid until the next failing call.
GluiImage *gluiReadTGA(char *path, const char **messageOut);
