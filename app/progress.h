// progress.h -- the progress file "saved_state.dat": difficulty and placed flags across runs
#pragma once

struct AppPart;

// Layout: version byte 1, checksum (sum of every byte from offset 2, mod 256),
// difficulty, then one placed flag per node of the tree in post-order.
enum {
    APP_PROGRESS_VERSION = 1,
    APP_PROGRESS_SIZE = 1024,                      // the save buffer
    APP_PROGRESS_FLAGS = APP_PROGRESS_SIZE - 3,    // at most this many nodes are saved
};

// Writes the file of the application's tree and difficulty (after a glue). A failed
// write leaves the old file as it was and prints one line
// "could not save progress: <file>: <reason>".
void appSaveState();
// Reads the file into the application's difficulty and placed flags when it is
// present and valid; otherwise nothing changes.
void appLoadState();

// Writes the flags of a sibling list and its subtrees into buffer in post-order, at
// most capacity of them, each 0 or 1. Gives the number of nodes (also those that did
// not fit): a result above capacity means the buffer was too small.
int appWritePlacedFlags(const AppPart *list, unsigned char *buffer, int capacity);
// Sets the flags of a sibling list and its subtrees from data in the same order; a
// node whose byte lies past the available bytes keeps its flag, and any non-zero
// byte counts as placed. Gives the number of nodes.
int appReadPlacedFlags(AppPart *list, const unsigned char *data, int available);
// placed := 0 for every node of a sibling list and its subtrees.
void appClearPlacedFlags(AppPart *list);

// The file operations on an explicit path and tree (appSaveState and appLoadState
// pass the kit's). Save: 1 when the whole file was written; 0 for a tree of more than
// APP_PROGRESS_FLAGS nodes or a failed write (the old file then stays). Load: 1 when
// the file was taken; 0 when missing, shorter than 3 bytes, of another version or
// with a wrong checksum (difficulty and flags then unchanged).
int appSaveStateFile(const char *path, const AppPart *root, int difficulty);
int appLoadStateFile(const char *path, AppPart *root, int *difficulty);
