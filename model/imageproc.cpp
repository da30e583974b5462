// imageproc.cpp -- pixel work on model images: colour key, alpha image, normal map, turns
#include "model/image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Pixel count of a usable image, or 0.
static size_t modelImagePixels(int width, int height)
{
    // A zero or negative side gives 0, which the makers below take as no image: they skip the
    // allocation and return null.
    if (width <= 0 || height <= 0)
        return 0;
    // Widened before multiplying, since the product of two large int sides can overflow int: 50000
    // x 50000 is 2,500,000,000.
    return (size_t)width * (size_t)height;
}

// Matches exactly, with no tolerance: a pixel one step off the key in one channel stays opaque.
// RGB is copied even where alpha becomes 0.
unsigned char *modelImageColorKey(const ModelTexture *texture, float keyRed, float keyGreen, float keyBlue)
{
    if (!texture || !texture->pixels)
        return nullptr;
    size_t count = modelImagePixels(texture->width, texture->height);
    unsigned char *rgba = count ? (unsigned char *)malloc(count * 4) : nullptr;
    if (!rgba)
        return nullptr;
    // The cast truncates, so 0.5 gives 127 (from 127.5) and 1.0 gives 255. modelImageShareKeyed
    // tells shared copies apart by bytes made with this same expression, so change both together.
    // Kept as int: a key of 2.0 becomes 510, which no pixel byte equals.
    const int key[3] = { (int)(keyRed * 255.0f), (int)(keyGreen * 255.0f), (int)(keyBlue * 255.0f) };
    const unsigned char *rgb = texture->pixels;
    for (size_t i = 0; i < count; i++) {
        const unsigned char *in = rgb + i * 3;
        unsigned char *out = rgba + i * 4;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = (in[0] == key[0] && in[1] == key[1] && in[2] == key[2]) ? 0 : 255;
    }
    return rgba;
}

unsigned char *modelImageAlphaCombine(const ModelTexture *color, const ModelTexture *alpha)
{
    if (!color || !alpha || !color->pixels || !alpha->pixels)
        return nullptr;
    // One index walks both pictures in the loop below, so a smaller alpha picture would be read
    // past its end.
    if (color->width != alpha->width || color->height != alpha->height)
        return nullptr;
    size_t count = modelImagePixels(color->width, color->height);
    unsigned char *rgba = count ? (unsigned char *)malloc(count * 4) : nullptr;
    if (!rgba)
        return nullptr;
    for (size_t i = 0; i < count; i++) {
        const unsigned char *in = color->pixels + i * 3;
        const unsigned char *a = alpha->pixels + i * 3;
        unsigned char *out = rgba + i * 4;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        // The sum is taken as int, up to 765, so it cannot wrap before the division. The mean
        // rounds down: 255, 255, 254 gives 764 / 3 = 254.
        out[3] = (unsigned char)((a[0] + a[1] + a[2]) / 3);
    }
    return rgba;
}

// Normal map from the red heights; neighbours past the last row or column are
// clamped to the edge, so nothing outside the image is read.
static void modelImageFillNormalMap(const unsigned char *rgb, int width, int height, unsigned char *rgba)
{
    for (int i = 0; i < height; i++) {
        int nextRow = i + 1 < height ? i + 1 : i;
        for (int j = 0; j < width; j++) {
            int nextColumn = j + 1 < width ? j + 1 : j;
            int a = rgb[((size_t)i * width + j) * 3];
            int b = rgb[((size_t)i * width + nextColumn) * 3];
            int c = rgb[((size_t)nextRow * width + nextColumn) * 3];
            // The factor is 1/255, which brings height differences into -1..1.
            float dx = (float)(a - b) * 0.003921569f;
            float dy = (float)(a - c) * 0.003921569f;
            // Scales the vector (dy, -dx, 1) to unit length. The added 1 keeps the root at 1 or
            // more, so level ground never divides by zero.
            float l = 1.0f / sqrtf(dx * dx + dy * dy + 1.0f);
            unsigned char *out = rgba + ((size_t)i * width + j) * 4;
            // Components in -1..1 land in 1..255. Level ground gives 128, 128, 255; a drop from
            // 255 to 0 at the right neighbour only gives dx = 1, l = 0.707 and so 128, 39, 217.
            out[0] = (unsigned char)((int)(dy * l * 127.0f) + 128);
            out[1] = (unsigned char)((int)(-dx * l * 127.0f) + 128);
            out[2] = (unsigned char)((int)(l * 127.0f) + 128);
            out[3] = 255;
        }
    }
}

// The map belongs to the cache entry and goes when the entry is freed, so callers must not free
// it. Later calls return the same buffer.
unsigned char *modelImageNormalMap(const char *path)
{
    ModelImage *image = modelImageFind(path);
    if (!image)
        return nullptr;
    if (image->normalMap)
        return image->normalMap;
    size_t count = modelImagePixels(image->width, image->height);
    if (!count || !image->pixels)
        return nullptr;
    // Stored straight in the entry: a failed allocation leaves null there, and the next request
    // tries again.
    image->normalMap = (unsigned char *)malloc(count * 4);
    if (!image->normalMap)
        return nullptr;
    modelImageFillNormalMap(image->pixels, image->width, image->height, image->normalMap);
    // Taken once, after the map is filled, so the serial stays 0 as long as there is no map.
    image->normalMapKey = modelImageNewSerial();
    return image->normalMap;
}

// Turns of the supported axis pairs; 0 for any other pair.
enum {
    MODEL_TURN_NONE,
    MODEL_TURN_FLIP_ROWS,     // top to bottom
    MODEL_TURN_DIAGONAL,      // about the main diagonal
    MODEL_TURN_CLOCKWISE,
    MODEL_TURN_FLIP_COLUMNS,  // left to right
    MODEL_TURN_HALF,
    MODEL_TURN_COUNTER,       // counter-clockwise
    MODEL_TURN_ANTIDIAGONAL,  // about the other diagonal
};

// The order of the pair matters: Y then X is the diagonal turn, while X then Y is not listed and
// leaves the picture as it is.
static int modelImageTurnKind(int firstAxis, int secondAxis)
{
    static const int pairs[][3] = {
        { MODEL_AXIS_X, MODEL_AXIS_NEG_Y, MODEL_TURN_FLIP_ROWS },
        { MODEL_AXIS_Y, MODEL_AXIS_X, MODEL_TURN_DIAGONAL },
        { MODEL_AXIS_Y, MODEL_AXIS_NEG_X, MODEL_TURN_CLOCKWISE },
        { MODEL_AXIS_NEG_X, MODEL_AXIS_Y, MODEL_TURN_FLIP_COLUMNS },
        { MODEL_AXIS_NEG_X, MODEL_AXIS_NEG_Y, MODEL_TURN_HALF },
        { MODEL_AXIS_NEG_Y, MODEL_AXIS_X, MODEL_TURN_COUNTER },
        { MODEL_AXIS_NEG_Y, MODEL_AXIS_NEG_X, MODEL_TURN_ANTIDIAGONAL },
    };
    for (const auto &pair : pairs)
        if (pair[0] == firstAxis && pair[1] == secondAxis)
            return pair[2];
    return MODEL_TURN_NONE;
}

// The new row and column of the pixel at row r, column c.
static void modelImageTurnPlace(int kind, int r, int c, int w, int h, int *row, int *column)
{
    // For example, clockwise on an 8 x 8 picture sends row 0, column 2 to row 2, column 7: the top
    // row becomes the right column.
    switch (kind) {
    case MODEL_TURN_FLIP_ROWS:    *row = h - 1 - r; *column = c;         break;
    case MODEL_TURN_DIAGONAL:     *row = c;         *column = r;         break;
    case MODEL_TURN_CLOCKWISE:    *row = c;         *column = w - 1 - r; break;
    case MODEL_TURN_FLIP_COLUMNS: *row = r;         *column = w - 1 - c; break;
    case MODEL_TURN_HALF:         *row = h - 1 - r; *column = w - 1 - c; break;
    case MODEL_TURN_COUNTER:      *row = h - 1 - c; *column = r;         break;
    // Takes the antidiagonal turn. MODEL_TURN_NONE would land here too, so the caller must return
    // before asking for a place.
    default:                      *row = h - 1 - c; *column = w - 1 - r; break;
    }
}

// Each call turns the buffer again, so two clockwise calls make a half turn; a buffer shared
// through the cache must be turned once only.
unsigned char *modelImageReorient(unsigned char *pixels, int width, int height, int firstAxis, int secondAxis)
{
    if (!pixels)
        return nullptr;
    int kind = modelImageTurnKind(firstAxis, secondAxis);
    if (kind == MODEL_TURN_NONE || width < 8 || height < 8)
        return pixels;
    int swapsAxes = kind == MODEL_TURN_DIAGONAL || kind == MODEL_TURN_CLOCKWISE ||
                    kind == MODEL_TURN_COUNTER || kind == MODEL_TURN_ANTIDIAGONAL;
    // exchanging rows and columns of a non-square image would write past its rows
    if (swapsAxes && width != height)
        return pixels;
    size_t bytes = (size_t)width * (size_t)height * 3;
    // A second buffer is needed because writing in place would overwrite pixels not yet moved.
    // Without memory for it the picture stays unturned.
    unsigned char *turned = (unsigned char *)malloc(bytes);
    if (!turned)
        return pixels;
    for (int r = 0; r < height; r++) {
        for (int c = 0; c < width; c++) {
            int row, column;
            modelImageTurnPlace(kind, r, c, width, height, &row, &column);
            // Each turn sends every pixel to a place of its own, so the new buffer is completely
            // filled before it is copied back.
            memcpy(turned + ((size_t)row * width + column) * 3, pixels + ((size_t)r * width + c) * 3, 3);
        }
    }
    // Copied back rather than swapped in, so pointers already held to these pixels stay valid.
    memcpy(pixels, turned, bytes);
    free(turned);
    return pixels;
}
