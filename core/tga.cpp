// tga.cpp -- reader of uncompressed true-colour TGA files into packed RGB rows
#include "core/tga.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/file.h"
#include "platform/path.h"

enum { TGA_HEADER_SIZE = 18, TGA_MESSAGE_SIZE = 1024 };

static char gluiTgaMessage[TGA_MESSAGE_SIZE];   // text of the last failing read

// Formats the message (cut to the buffer), closes the file; always null.
static GluiImage *gluiTgaFail(FILE *file, const char *format, const char *path,
                              const char **messageOut)
{
    if (file)
        fclose(file);
    snprintf(gluiTgaMessage, sizeof gluiTgaMessage, format, path ? path : "");
    if (messageOut)
        *messageOut = gluiTgaMessage;
    return nullptr;
}

// Bytes of the file from its start to its end; -1 when the stream cannot tell.
static long gluiTgaStreamSize(FILE *file)
{
    long here = ftell(file);
    if (here < 0 || fseek(file, 0, SEEK_END) != 0)
        return -1;
    long size = ftell(file);
    if (fseek(file, here, SEEK_SET) != 0)
        return -1;
    return size;
}

// Rows from the last stored to the first, each pixel B, G, R(, A) turned into R, G, B.
static void gluiTgaConvert(const unsigned char *raw, unsigned char *rgb, size_t width,
                           size_t height, size_t bytesPerPixel)
{
    size_t rowBytes = width * bytesPerPixel;
    for (size_t row = height; row-- > 0;) {
        const unsigned char *pixel = raw + row * rowBytes;
        for (size_t x = 0; x < width; x++, pixel += bytesPerPixel) {
            *rgb++ = pixel[2];
            *rgb++ = pixel[1];
            *rgb++ = pixel[0];
        }
    }
}

// What the header says about the pixel data that follows it.
struct GluiTgaLayout {
    int      width;
    int      height;
    size_t   bytesPerPixel;
    uint64_t rawSize;   // width x height x bytes per pixel, without overflow
};

// Reads and checks the header and the ID field; the message format of the first
// failing check, or null with layout filled in.
static const char *gluiTgaReadHeader(FILE *file, GluiTgaLayout *layout)
{
    unsigned char header[TGA_HEADER_SIZE];
    if (fread(header, 1, sizeof header, file) != sizeof header)
        return "TGA read failed: %s";
    if (header[2] != 2)
        return "TGA file is not type 2 (true color, uncompressed): %s";
    int idLength = header[0];
    unsigned char id[255];
    size_t idRead = idLength > 0 ? fread(id, 1, (size_t)idLength, file) : 0;
    layout->width = (int16_t)(header[12] | (header[13] << 8));
    layout->height = (int16_t)(header[14] | (header[15] << 8));
    int bits = header[16];
    if (bits != 24 && bits != 32)
        return "TGA image is not 24 or 32 bits per pixel: %s";
    if (layout->width < 0 || layout->height < 0)
        return "TGA image has a negative size: %s";
    layout->bytesPerPixel = (size_t)bits / 8;
    layout->rawSize = (uint64_t)layout->width * (uint64_t)layout->height * layout->bytesPerPixel;
    // Checked against what the file holds before anything is allocated, so a lying
    // header cannot make us reserve gigabytes. The pixels start right after the ID
    // field: a file that ends inside it holds none, which an image without pixels allows.
    long fileBytes = gluiTgaStreamSize(file);
    long available = idRead == (size_t)idLength ? fileBytes - TGA_HEADER_SIZE - idLength : 0;
    if (fileBytes < 0 || available < 0 || layout->rawSize > (uint64_t)available)
        return "TGA read failed: %s";
    return nullptr;
}

// Reads the raw pixels and gives them as RGB rows in reverse order; null with the
// message format on failure. Closes the file.
static unsigned char *gluiTgaReadPixels(FILE *file, const GluiTgaLayout *layout,
                                        const char **format)
{
    size_t rgbSize = (size_t)layout->width * (size_t)layout->height * 3;
    unsigned char *raw = (unsigned char *)malloc(layout->rawSize > 0 ? (size_t)layout->rawSize : 1);
    unsigned char *rgb = (unsigned char *)malloc(rgbSize > 0 ? rgbSize : 1);
    size_t got = raw && rgb && layout->rawSize > 0 ? fread(raw, 1, (size_t)layout->rawSize, file) : 0;
    fclose(file);
    if (!raw || !rgb || got < layout->rawSize) {
        *format = raw && rgb ? "TGA read failed: %s" : "out of memory reading TGA file: %s";
        free(raw);
        free(rgb);
        return nullptr;
    }
    gluiTgaConvert(raw, rgb, (size_t)layout->width, (size_t)layout->height, layout->bytesPerPixel);
    free(raw);
    return rgb;
}

GluiImage *gluiReadTGA(char *path, const char **messageOut)
{
    if (!path)
        return gluiTgaFail(nullptr, "cannot open TGA file: %s", path, messageOut);
    fileToBackslashes(path);
    FILE *file = platFopen(path, "rb");
    if (!file)
        return gluiTgaFail(nullptr, "cannot open TGA file: %s", path, messageOut);
    GluiTgaLayout layout;
    const char *format = gluiTgaReadHeader(file, &layout);
    if (format)
        return gluiTgaFail(file, format, path, messageOut);
    unsigned char *rgb = gluiTgaReadPixels(file, &layout, &format);
    if (!rgb)
        return gluiTgaFail(nullptr, format, path, messageOut);
    GluiImage *image = (GluiImage *)malloc(sizeof(GluiImage));
    if (!image) {
        free(rgb);
        return gluiTgaFail(nullptr, "out of memory reading TGA file: %s", path, messageOut);
    }
    image->width = layout.width;
    image->height = layout.height;
    image->pixels = rgb;
    return image;
}
