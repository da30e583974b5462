// failed.h -- child files whose parse failed, remembered for the rest of one load
#pragma once

#include "core/file.h"

// A kit can place one broken file thousands of times, and each parse runs to the
// broken line, so within one load a failure is remembered with the file's stamp and its
// message: a later placement of the same unchanged file is dropped as the parse would
// drop it, without reading it. The file is the one on the disk however its path is
// spelled, in the folder its images are looked for in. Nothing is forgotten during the
// load, and everything once it ends: what the parse read beside the file (its images)
// may be put right before the next load.

// 1 when the file at path failed before in this same version, seen from the same
// folder; its message (null when it left none) through messageOut. 0 otherwise.
int  modelFailedRecall(const char *path, const FileStamp *stamp, const char **messageOut);
// Remembers that the file failed with the message (null for none); a failure already
// kept for the file is replaced.
void modelFailedRemember(const char *path, const FileStamp *stamp, const char *message);
// Forgets every failure; the end of each load calls it.
void modelFailedForget();
