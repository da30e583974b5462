// fuzz_support.h -- what every harness shares: the invariant check and the input file
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/file.h"
#include "platform/path.h"

// An invariant that fails aborts the run, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                   \
    do {                                                                        \
        if (!(condition)) {                                                     \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            abort();                                                            \
        }                                                                       \
    } while (0)

inline char fuzzInputPath[FILE_PATH_SIZE];   // this process's input file, chosen once

static inline void fuzzRemoveInput()
{
    remove(fuzzInputPath);
}

// Writes one input to this process's own file (named from stem once, removed at exit)
// and gives its path.
static inline const char *fuzzWriteInput(const char *stem, const uint8_t *data, size_t size)
{
    if (!fuzzInputPath[0]) {
        if (!platTempNameBeside(stem, fuzzInputPath, sizeof fuzzInputPath))
            abort();
        atexit(fuzzRemoveInput);
    }
    FILE *out = fopen(fuzzInputPath, "wb");
    if (!out)
        abort();
    fwrite(data, 1, size, out);
    fclose(out);
    return fuzzInputPath;
}
