// progress_fuzz.cpp -- libFuzzer harness of the progress file: any input as "saved_state.dat" for a fixed tree
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/kitdata.h"
#include "app/progress.h"
#include "core/file.h"
#include "fuzz_support.h"
#include "platform/path.h"

namespace {

char fuzzPath[FILE_PATH_SIZE];   // this process's input file
char savePath[FILE_PATH_SIZE];   // where the harness writes the tree back

enum { FUZZ_NODES = 7 };

// R(A, B(B1, B2), C(C1)) by hand, and its nodes in flag order.
AppPart fuzzNodes[FUZZ_NODES];
AppPart *flagOrder[FUZZ_NODES];

void buildTree()
{
    static const char *ids[FUZZ_NODES] = { "A", "B1", "B2", "B", "C1", "C", "R" };
    for (int i = 0; i < FUZZ_NODES; i++) {
        fuzzNodes[i] = AppPart();
        fuzzNodes[i].id = (char *)ids[i];
        flagOrder[i] = &fuzzNodes[i];
    }
    AppPart *a = &fuzzNodes[0], *b1 = &fuzzNodes[1], *b2 = &fuzzNodes[2], *b = &fuzzNodes[3];
    AppPart *c1 = &fuzzNodes[4], *c = &fuzzNodes[5], *r = &fuzzNodes[6];
    r->firstChild = a;
    a->nextSibling = b;
    b->firstChild = b1;
    b1->nextSibling = b2;
    b->nextSibling = c;
    c->firstChild = c1;
}

void removeFuzzFiles()
{
    remove(fuzzPath);
    remove(savePath);
}

void writeInput(const uint8_t *data, size_t size)
{
    FILE *out = fopen(fuzzPath, "wb");
    if (!out)
        abort();
    fwrite(data, 1, size, out);
    fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzzPath[0]) {
        if (!platTempNameBeside("/tmp/plindar-progress-fuzz", fuzzPath, sizeof fuzzPath) ||
            !platTempNameBeside("/tmp/plindar-progress-save", savePath, sizeof savePath))
            abort();
        atexit(removeFuzzFiles);
    }
    writeInput(data, size);
    buildTree();
    AppPart *root = &fuzzNodes[FUZZ_NODES - 1];
    // Start from a pattern, so that a flag the file does not reach shows as kept.
    for (int i = 0; i < FUZZ_NODES; i++)
        flagOrder[i]->placed = i % 2;
    int difficulty = 2;
    int taken = appLoadStateFile(fuzzPath, root, &difficulty);

    unsigned sum = 0;
    for (size_t i = 2; i < size; i++)
        sum += data[i];
    int valid = size >= 3 && data[0] == 1 && data[1] == (sum & 0xFF);
    FUZZ_CHECK(taken == valid);
    FUZZ_CHECK(difficulty == (valid ? data[2] : 2));
    for (int i = 0; i < FUZZ_NODES; i++) {
        int fromFile = valid && (size_t)(3 + i) < size;
        int expected = fromFile ? data[3 + i] != 0 : i % 2;
        FUZZ_CHECK(flagOrder[i]->placed == expected);
    }
    FUZZ_CHECK(fileOpenCount() == 0);

    // What was taken goes back out whole and reads the same.
    FUZZ_CHECK(appSaveStateFile(savePath, root, difficulty) == 1);
    FUZZ_CHECK(fileSize(savePath) == 3 + FUZZ_NODES);
    int saved[FUZZ_NODES];
    for (int i = 0; i < FUZZ_NODES; i++)
        saved[i] = flagOrder[i]->placed;
    appClearPlacedFlags(root);
    int again = -1;
    FUZZ_CHECK(appLoadStateFile(savePath, root, &again) == 1);
    FUZZ_CHECK(again == (difficulty & 0xFF));
    for (int i = 0; i < FUZZ_NODES; i++)
        FUZZ_CHECK(flagOrder[i]->placed == saved[i]);
    return 0;
}
