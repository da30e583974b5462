// file.h -- open-file table of five slots, whole-file operations, folder listing
#pragma once

#include <cstdio>

enum { FILE_SLOTS = 5, FILE_PATH_SIZE = 1024 };

// One entry of the open-file table; a file handle is its index 0..4.
struct FileSlot {
    int   inUse;     // 1 while the entry holds an open file
    FILE *stream;    // the open stream, null when free
};

// First call clears the table; later calls do nothing. Always 1.
int fileInitTable();
// The entry of an open handle; null for any other value.
FileSlot *fileGetSlot(int handle);
// Handle 0..4, or -1 (null argument, five files open, path too long, open failed).
// Ends the process with exit code 1 when no entry is free although fewer than five are open.
int fileOpen(const char *path, const char *mode);
// fread / fwrite of count items; the number of whole items, 0 for a bad handle.
int fileRead(int handle, void *buffer, int size, int count);
int fileWrite(int handle, const void *buffer, int size, int count);
// Non-zero at end of file; 0 when not, or for a bad handle.
int fileAtEnd(int handle);
// One line (at most length - 1 bytes) with trailing bytes below 0x20 removed;
// null at end of file, on a read error or for a bad handle.
char *fileGets(char *buffer, int length, int handle);
// 1, or 0 for a bad handle.
int fileClose(int handle);
// Number of entries in use (0..5).
int fileOpenCount();

// Size in bytes; 0 for null or when the file cannot be stat'ed.
int fileSize(const char *path);
// What tells one version of a file from another.
struct FileStamp {
    long long          size;       // bytes, however many
    long long          modified;   // modification time, nanoseconds
    unsigned long long identity;   // the file itself (device and inode)
};
// The stamp of a regular file; 1, or 0 (stamp all 0) when it cannot be stat'ed.
int fileStamp(const char *path, FileStamp *out);
// 1 when two stamps name the same version of a file.
int fileStampSame(const FileStamp *a, const FileStamp *b);
// The identity of a folder ("" is the working folder), as a stamp holds a file's; 1, or
// 0 (identity 0) when it is no folder or cannot be stat'ed.
int fileFolderIdentity(const char *path, unsigned long long *out);
// 1 when the file can be opened for reading (needs a free table entry), else 0.
int fileExists(const char *path);
// Whole file in a new heap buffer (no terminator), size through sizeOut; null on failure.
unsigned char *fileLoadAll(const char *path, int *sizeOut);
// Writes the whole content to a temporary file "<path>.tmp<pid>.<n>" beside the target,
// syncs it, renames it over the target and syncs the folder. 1 when every byte is on
// the disk; 0 otherwise: the old file then stays as it was, unless only the folder's
// sync failed (the new content stands, but may not survive a power loss).
int fileSaveAll(const char *path, const void *buffer, int size);
// The source's whole content over the target; 1 on success, 0 otherwise.
int fileCopy(const char *sourcePath, const char *targetPath);
// "<path>: <reason>" of the last failed fileSaveAll or fileCopy (the file it failed
// on: the target, or a source that could not be read); "" before any failure.
const char *fileLastFailure();
// Removes the temporary files of saves that never reached their rename (their process
// is gone) from folder and its subfolders down to depth levels, where isSaved accepts
// the target's path relative to folder ("saved_state.dat", "textures\wood.tga").
// Any other file stays. Gives how many were removed.
int fileRemoveStaleSaves(const char *folder, int (*isSaved)(const char *relative), int depth);

// Names of every entry of the folder ("." and ".." included), null-terminated array
// of heap strings; null for a null or over-long (over 260) name, a missing or empty folder.
char **fileListDir(const char *folder);
// Releases a list from fileListDir; null does nothing.
void fileFreeList(char **list);

// Every "/" becomes "\" in place; gives text (null gives null).
char *fileToBackslashes(char *text);
