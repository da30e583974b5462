// tga_fuzz.cpp -- libFuzzer harness of the TGA reader: an image never claims more than the file held
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file.h"
#include "fuzz_support.h"
#include "core/tga.h"
#include "platform/path.h"

namespace {

const char *const fuzzPath = fuzzInputPath;   // this process's input file

const char *const kMessages[] = {
    "cannot open TGA file: ",
    "TGA read failed: ",
    "TGA file is not type 2 (true color, uncompressed): ",
    "TGA image is not 24 or 32 bits per pixel: ",
    "TGA image has a negative size: ",
    "out of memory reading TGA file: ",
};

void checkMessage(const char *message, const char *path)
{
    FUZZ_CHECK(message != nullptr);
    FUZZ_CHECK(strlen(message) < 1024);
    for (const char *prefix : kMessages) {
        size_t n = strlen(prefix);
        if (strncmp(message, prefix, n) == 0) {
            FUZZ_CHECK(strcmp(message + n, path) == 0);   // the path as turned to "\"
            return;
        }
    }
    fprintf(stderr, "unknown message: %s\n", message);
    abort();
}

void checkImage(const GluiImage *image, const uint8_t *data, size_t size)
{
    FUZZ_CHECK(size >= 18 && data[2] == 2 && (data[16] == 24 || data[16] == 32));
    FUZZ_CHECK(image->width >= 0 && image->height >= 0 && image->pixels != nullptr);
    size_t bytesPerPixel = data[16] / 8;
    size_t idLength = data[0];
    uint64_t pixelCount = (uint64_t)image->width * (uint64_t)image->height;
    size_t available = size >= 18 + idLength ? size - 18 - idLength : 0;   // none when the ID field is cut
    FUZZ_CHECK(pixelCount * bytesPerPixel <= available);
    FUZZ_CHECK(image->width == (int16_t)(data[12] | (data[13] << 8)));
    FUZZ_CHECK(image->height == (int16_t)(data[14] | (data[15] << 8)));
    if (pixelCount == 0)
        return;
    // The first result pixel is the first pixel of the last stored row, B, G, R turned.
    const uint8_t *raw = data + 18 + idLength +
                         (size_t)(image->height - 1) * (size_t)image->width * bytesPerPixel;
    FUZZ_CHECK(image->pixels[0] == raw[2] && image->pixels[1] == raw[1] &&
               image->pixels[2] == raw[0]);
    unsigned sum = 0;   // touches every byte: the sanitizer checks the buffer's size
    for (uint64_t i = 0; i < pixelCount * 3; i++)
        sum += image->pixels[i];
    (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzWriteInput("/tmp/plindar-tga-fuzz", data, size);

    char path[FILE_PATH_SIZE];
    memcpy(path, fuzzPath, sizeof path);
    const char *message = nullptr;
    GluiImage *image = gluiReadTGA(path, &message);
    if (image) {
        FUZZ_CHECK(message == nullptr);
        checkImage(image, data, size);
        free(image->pixels);
        free(image);
    } else {
        checkMessage(message, path);
    }
    FUZZ_CHECK(fileOpenCount() == 0);
    return 0;
}
