// path.h -- the operating-system boundary for files: separators, letter case, regular files
#pragma once

#include <cstdio>

// The system keeps paths with "\"; these calls turn it into "/" in their own copy.
// When a path does not exist as written, each component is looked up ignoring
// ASCII case (one directory read per component, only on that miss).

// Writes the host form of a system path into out (size bytes): "\" becomes "/",
// and a missing component is replaced by an existing one that differs only in case.
// 1 on success; 0 for null arguments or when the result would not fit.
int platHostPath(const char *path, char *out, int size);

// fopen of a system path. Refuses anything that is not a regular file before it can
// block or be changed (a folder, a FIFO, a device): null, errno EISDIR for a folder,
// EINVAL otherwise; a mode fopen does not know gives EINVAL too. Modes that create a
// file ("w", "a") create it as written (only the folders on the way get the
// case-insensitive lookup), with 0666 less the umask; "w" empties a file only once it
// is known to be a regular one. The descriptor is closed on exec.
FILE *platFopen(const char *path, const char *mode);

// Size in bytes of a regular file; -1 when it cannot be stat'ed or is not a file.
long platFileSize(const char *path);

// Size, modification time (nanoseconds) and identity (device and inode folded) of a
// regular file, for telling one version of it from another. 1; 0 when it cannot be
// stat'ed or is not a file (the outputs are then 0).
int platFileStamp(const char *path, long long *size, long long *modified,
                  unsigned long long *identity);

// 1 when the path names a folder.
int platIsFolder(const char *path);

// Identity of a folder, folded as platFileStamp folds a file's ("" is the working
// folder). 1; 0 when it cannot be stat'ed or is not a folder (the identity is then 0).
int platFolderIdentity(const char *path, unsigned long long *identity);

// rename(2) of two system paths (the target is replaced atomically); 1 or 0.
// The save hook of platform/sync.h sees it first.
int platRename(const char *from, const char *to);

// unlink of a system path; 1 or 0.
int platRemove(const char *path);

// Makes a fresh name for a temporary file in the folder of path, written into out
// in the system's form ("\" separators), e.g. "tavo\saved_state.dat.tmp12345.1".
// 1 on success, 0 when it does not fit.
int platTempNameBeside(const char *path, char *out, int size);

// Length of <base> when name (a bare file name) has the form platTempNameBeside gives,
// "<base>.tmp<pid>.<n>" with decimal numbers, and no process <pid> runs any more: the
// leftover of a save that never reached its rename. 0 for any other name.
int platStaleTempBaseLength(const char *name);
