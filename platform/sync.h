// sync.h -- the steps of a safe replace that make it last: the new file and its folder synced
#pragma once

#include <cstdio>

// The steps a whole-file save takes at the operating system after its writes, in order.
enum PlatSaveStep { PLAT_STEP_SYNC_FILE = 1, PLAT_STEP_RENAME = 2, PLAT_STEP_SYNC_FOLDER = 3 };

// A test seam: called just before each step with the path it acts on (host form for
// the folder, the system form otherwise) and, for the rename, the target. A hook that
// gives 0 makes the step fail as the system would (errno EIO), without the system call.
typedef int (*PlatSaveHook)(PlatSaveStep step, const char *path, const char *target);

// Installs the hook (null removes it).
void platSetSaveHook(PlatSaveHook hook);
// Runs the hook for a step; 1 when there is none or it lets the step go on.
int  platSaveHookAllows(PlatSaveStep step, const char *path, const char *target);

// Flushes the stream's buffer, then fsync(2)s its file: the bytes are on the disk.
// 1, or 0 with errno set; path (only named to the hook) is the file's system path.
int platSyncFile(FILE *stream, const char *path);
// fsync(2) of the folder that holds path, so that a rename into it is on the disk too.
// A file system that cannot sync folders (EINVAL) counts as done. 1, or 0 with errno.
int platSyncFolderOf(const char *path);
