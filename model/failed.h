// failed.h -- child files whose parse failed, remembered until they change
#pragma once

#include "core/file.h"

// A kit can place one broken file thousands of times, and each parse runs to the
// broken line, so a failure is remembered with the file's stamp and its message: a
// later placement of the same unchanged file is dropped as the parse would drop it,
// without reading it. The newest MODEL_FAILED_FILES failures are kept.
enum { MODEL_FAILED_FILES = 1024 };

// 1 when the file failed before in this same version; its message (null when it left
// none) through messageOut. 0 otherwise.
int  modelFailedRecall(const char *path, const FileStamp *stamp, const char **messageOut);
// Remembers that the file failed with the message (null for none); a failure already
// kept for the path is replaced.
void modelFailedRemember(const char *path, const FileStamp *stamp, const char *message);
