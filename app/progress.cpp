// progress.cpp -- placed flags in post-order, and the progress file written whole or read whole
#include "app/progress.h"

#include <cstdlib>

#include "app/kitdata.h"
#include "core/file.h"

// Post-order from index next on; gives the index after the list's last node.
static int appWriteFlagsFrom(const AppPart *list, unsigned char *buffer, int capacity, int next)
{
    // Children come before their node and siblings follow in list order: a node A with children B
    // and C, followed by sibling D, gives B=0, C=1, A=2, D=3. The reader walks the same way, so
    // the two loops must change together or saved flags land on other nodes.
    for (const AppPart *node = list; node; node = node->nextSibling) {
        next = appWriteFlagsFrom(node->firstChild, buffer, capacity, next);
        if (next < capacity)
            buffer[next] = node->placed ? 1 : 0;
        next++;
    }
    return next;
}

int appWritePlacedFlags(const AppPart *list, unsigned char *buffer, int capacity)
{
    // Capacity 0 turns the walk into a pure node count; appSaveState uses this to tell an
    // oversized tree from a failed write.
    if (!buffer)
        capacity = 0;
    return appWriteFlagsFrom(list, buffer, capacity, 0);
}

static int appReadFlagsFrom(AppPart *list, const unsigned char *data, int available, int next)
{
    for (AppPart *node = list; node; node = node->nextSibling) {
        next = appReadFlagsFrom(node->firstChild, data, available, next);
        if (next < available)
            node->placed = data[next] != 0;
        next++;
    }
    return next;
}

int appReadPlacedFlags(AppPart *list, const unsigned char *data, int available)
{
    if (!data)
        available = 0;
    return appReadFlagsFrom(list, data, available, 0);
}

void appClearPlacedFlags(AppPart *list)
{
    for (AppPart *node = list; node; node = node->nextSibling) {
        appClearPlacedFlags(node->firstChild);
        node->placed = 0;
    }
}

static unsigned char appProgressChecksum(const unsigned char *bytes, int size)
{
    unsigned sum = 0;
    // Starts at 2 because byte 1 holds the result itself. Difficulty 2 with flags 1, 0, 1 gives 4;
    // a total of 257 wraps to 1.
    for (int i = 2; i < size; i++)
        sum += bytes[i];
    return (unsigned char)(sum & 0xFF);
}

int appSaveStateFile(const char *path, const AppPart *root, int difficulty)
{
    unsigned char buffer[APP_PROGRESS_SIZE];
    int flags = appWritePlacedFlags(root, buffer + 3, APP_PROGRESS_FLAGS);
    if (!path || flags > APP_PROGRESS_FLAGS)
        return 0;   // the tree does not fit the file: keep the old one rather than a cut one
    buffer[0] = APP_PROGRESS_VERSION;
    buffer[2] = (unsigned char)(difficulty & 0xFF);
    // Must follow the difficulty and flag writes, since it sums them. Stopping at 3 + flags keeps
    // the unset tail of the buffer out of both sum and file.
    buffer[1] = appProgressChecksum(buffer, 3 + flags);
    return fileSaveAll(path, buffer, 3 + flags);
}

int appLoadStateFile(const char *path, AppPart *root, int *difficulty)
{
    int size = 0;
    unsigned char *bytes = path ? fileLoadAll(path, &size) : nullptr;
    if (!bytes)
        return 0;
    // The size test comes first so that the header bytes are read only when they exist.
    int valid = size >= 3 && bytes[0] == APP_PROGRESS_VERSION &&
                bytes[1] == appProgressChecksum(bytes, size);
    if (valid) {
        if (difficulty)
            *difficulty = bytes[2];
        // A file of 10 bytes carries 7 flags; in a tree of 9 nodes the last two in post-order stay
        // as they were.
        appReadPlacedFlags(root, bytes + 3, size - 3);
    }
    free(bytes);
    return valid;
}
