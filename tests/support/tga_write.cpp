// tga_write.cpp -- the tests' TGA writer
#include "tests/support/tga_write.h"

#include <cstddef>
#include <cstdio>

bool testWriteTga(const char *path, int width, int height, int bits,
                  const unsigned char *pixels, int channels)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return false;
    unsigned char header[18] = {};
    header[2] = 2;
    // Sizes go in low byte first: a width of 300 becomes 44, then 1.
    header[12] = (unsigned char)(width & 0xFF);
    header[13] = (unsigned char)(width >> 8);
    header[14] = (unsigned char)(height & 0xFF);
    header[15] = (unsigned char)(height >> 8);
    header[16] = (unsigned char)bits;
    bool ok = fwrite(header, 1, sizeof header, f) == sizeof header;
    int stored = bits == 32 ? 4 : 3;
    for (int row = height - 1; ok && row >= 0; row--) {
        for (int col = 0; ok && col < width; col++) {
            // The cast makes the whole index size_t before it is multiplied, so a large image
            // can't overflow int.
            const unsigned char *p = pixels + ((size_t)row * width + col) * channels;
            unsigned char out[4] = { p[2], p[1], p[0], channels == 4 ? p[3] : (unsigned char)255 };
            ok = fwrite(out, 1, (size_t)stored, f) == (size_t)stored;
        }
    }
    // fclose comes first so that the file is closed even after a failed write; it also reports
    // buffered bytes that could not be flushed.
    return fclose(f) == 0 && ok;
}
