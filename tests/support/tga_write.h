// tga_write.h -- writes small uncompressed TGA files for the tests' fixtures
#pragma once

// pixels: width * height pixels of `channels` bytes (R, G, B[, A]), top row first.
// Stored the usual way (bottom row first, B G R[ A]), so the reader gives the rows
// back in the order given here. bits is 24 or 32. True when the whole file was written.
bool testWriteTga(const char *path, int width, int height, int bits,
                  const unsigned char *pixels, int channels);
