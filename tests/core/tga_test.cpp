// tga_test.cpp -- TGA decoding, the refusal messages, and headers that lie about their size
#include "core/tga.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/file.h"
#include "core_fixture.h"

namespace {

// Builds small TGA files in memory, writes them to disk and has the reader decode them, then
// compares pixels or the refusal message. A picture is a header, an optional ID field and the
// pixel bytes joined as strings, so a case can cut, swap or misstate one part. Each read goes
// through one helper that copies the message, and release then frees the image, or does nothing
// after a refusal.
std::string header(int type, int width, int height, int bits, int idLength = 0, int descriptor = 0)
{
    unsigned char h[18] = { 0 };
    h[0] = (unsigned char)idLength;
    h[2] = (unsigned char)type;
    // Width and height are stored low byte first in 16 bits. A width of -2 becomes FE FF, which
    // the reader takes as negative again.
    h[12] = (unsigned char)(width & 0xFF);
    h[13] = (unsigned char)((width >> 8) & 0xFF);
    h[14] = (unsigned char)(height & 0xFF);
    h[15] = (unsigned char)((height >> 8) & 0xFF);
    h[16] = (unsigned char)bits;
    h[17] = (unsigned char)descriptor;
    return std::string((const char *)h, sizeof h);
}

// Stored rows of the 2 x 2 picture, (B,G,R) pixels [1,2,3] [4,5,6], then [7,8,9] [10,11,12].
std::string pixels(int bits)
{
    // Pixel p holds p * 3 + 1 to p * 3 + 3, so each colour byte differs and a swapped channel or
    // row shows. The alpha value 255 occurs nowhere else and would stand out if it were kept.
    std::string out;
    for (int p = 0; p < 4; p++) {
        out += (char)(p * 3 + 1);
        out += (char)(p * 3 + 2);
        out += (char)(p * 3 + 3);
        if (bits == 32)
            out += (char)255;
    }
    return out;
}

// The second stored row comes first and each pixel is turned from BGR to RGB: stored 7, 8, 9
// becomes 9, 8, 7 at the start.
const std::vector<unsigned char> kExpectedRGB = { 9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4 };

// The image belongs to the caller, who passes it to release; it is null after a refusal.
struct Read {
    GluiImage *image;
    std::string message;
};

Read readTGA(const std::string &name, const std::string &bytes)
{
    std::string path = coreWriteFile(name, bytes);
    // The reader changes slashes inside the path it is given, so it gets a writable copy with its
    // own terminator.
    std::vector<char> modifiable(path.begin(), path.end());
    modifiable.push_back('\0');
    const char *message = nullptr;
    Read read;
    read.image = gluiReadTGA(modifiable.data(), &message);
    // The pointer stays null when the read succeeds, which gives an empty message here.
    read.message = message ? message : "";
    return read;
}

void release(GluiImage *image)
{
    if (image) {
        // The pixels are a block of their own and go first, since their address is read from the
        // image.
        free(image->pixels);
        free(image);
    }
}

}  // namespace

struct DecodeCase {
    const char *name;
    std::string bytes;
};

TEST(Tga, DecodesRowsReversedAsRGB)
{
    // All cases hold the same picture, so one expected array serves them. The ID field contains
    // line ends and a zero byte; the explicit length 10 keeps that zero in the string.
    const DecodeCase cases[] = {
        { "24 bits", header(2, 2, 2, 24) + pixels(24) },
        { "32 bits, alpha dropped", header(2, 2, 2, 32) + pixels(32) },
        { "ID field skipped", header(2, 2, 2, 24, 10) + std::string("\n\n\r\n12345\0\x01", 10) + pixels(24) },
        { "top-left origin ignored", header(2, 2, 2, 24, 0, 0x20) + pixels(24) },
        { "footer ignored", header(2, 2, 2, 24) + pixels(24) + "TRUEVISION-XFILE.\0" },
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        Read read = readTGA("decode.tga", c.bytes);
        ASSERT_NE(nullptr, read.image) << read.message;
        EXPECT_EQ(2, read.image->width);
        EXPECT_EQ(2, read.image->height);
        // 2 x 2 pixels of 3 bytes make 12, also for the 32-bit file.
        EXPECT_EQ(kExpectedRGB, std::vector<unsigned char>(read.image->pixels,
                                                           read.image->pixels + 12));
        release(read.image);
    }
}

TEST(Tga, ZeroSidesGiveAnEmptyImage)
{
    // The last one ends inside its ID field: there are no pixels to miss.
    for (const std::string &bytes :
         { header(2, 0, 5, 24), header(2, 7, 0, 32), header(2, 0, 0, 24, 200) + "abc" }) {
        Read read = readTGA("empty.tga", bytes);
        ASSERT_NE(nullptr, read.image) << read.message;
        // The product is 0 as soon as one side is, whichever side the case sets to 0.
        EXPECT_EQ(0, read.image->width * read.image->height);
        release(read.image);
    }
}

struct RefusalCase {
    const char *name;
    std::string bytes;
    const char *message;   // before the path
};

TEST(Tga, RefusalsNameTheirCause)
{
    // Each case spoils one thing. The short file has 15 of the 2 * 2 * 4 = 16 pixel bytes it
    // needs, and height 0x8000 is -32768 as a signed 16-bit number.
    const RefusalCase cases[] = {
        { "cut in the header", header(2, 2, 2, 24).substr(0, 17), "TGA read failed: " },
        { "empty file", "", "TGA read failed: " },
        { "pixels one byte short", header(2, 2, 2, 32) + pixels(32).substr(0, 15), "TGA read failed: " },
        { "run-length encoded", header(10, 2, 2, 24) + pixels(24),
          "TGA file is not type 2 (true color, uncompressed): " },
        { "colour-mapped", header(1, 2, 2, 24) + pixels(24),
          "TGA file is not type 2 (true color, uncompressed): " },
        { "16 bits", header(2, 2, 2, 16) + pixels(24), "TGA image is not 24 or 32 bits per pixel: " },
        { "8 bits", header(2, 2, 2, 8) + pixels(24), "TGA image is not 24 or 32 bits per pixel: " },
        { "negative width", header(2, -2, 2, 24) + pixels(24), "TGA image has a negative size: " },
        { "negative height", header(2, 2, 0x8000, 24) + pixels(24), "TGA image has a negative size: " },
        // A header claiming 32767 x 32767 x 4 bytes (over 4 GB, past 32-bit sizes) in a
        // tiny file is refused before anything is reserved.
        { "huge claim, tiny file", header(2, 32767, 32767, 32) + pixels(32), "TGA read failed: " },
        { "ID field missing", header(2, 1, 1, 24, 200) + "abc", "TGA read failed: " },
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        Read read = readTGA("refused.tga", c.bytes);
        EXPECT_EQ(nullptr, read.image);
        // The message ends with the path as the reader rewrote it, so the expected path is turned
        // to backslashes too.
        EXPECT_EQ(c.message + coreBackslashes(coreFixturePath("refused.tga")), read.message);
        release(read.image);
    }
}

TEST(Tga, PathTurnsToBackslashesInTheCallersString)
{
    std::string missing = coreFixturePath("no/such.tga");
    std::vector<char> path(missing.begin(), missing.end());
    path.push_back('\0');
    const char *message = nullptr;
    EXPECT_EQ(nullptr, gluiReadTGA(path.data(), &message));
    std::string back = coreBackslashes(missing);
    // The caller's string is changed even though the file could not be opened.
    EXPECT_EQ(back, std::string(path.data()));
    ASSERT_NE(nullptr, message);
    EXPECT_EQ("cannot open TGA file: " + back, std::string(message));

    std::string good = coreWriteFile("sub/good.tga", header(2, 2, 2, 24) + pixels(24));
    std::vector<char> goodPath(good.begin(), good.end());
    goodPath.push_back('\0');
    // A non-null start value tells a pointer left alone from one reset to null.
    message = "untouched";
    GluiImage *image = gluiReadTGA(goodPath.data(), &message);
    EXPECT_NE(nullptr, image) << "a path turned to backslashes still opens";
    EXPECT_STREQ("untouched", message) << "success leaves the message pointer alone";
    release(image);
    EXPECT_EQ(0, fileOpenCount()) << "the reader does not use the file table";
}

TEST(Tga, MessageIsCutToItsBuffer)
{
    std::string longPath(3000, 'q');
    const char *message = nullptr;
    EXPECT_EQ(nullptr, gluiReadTGA(&longPath[0], &message));
    ASSERT_NE(nullptr, message);
    // The prefix has 22 characters, so the full text would be 3022 long; 1023 are kept, plus the
    // terminator. The comparison below covers the prefix and the first three path characters,
    // which shows that the end is what gets cut.
    EXPECT_EQ(1023u, strlen(message));
    EXPECT_EQ(0, strncmp("cannot open TGA file: qqq", message, 25));
}
