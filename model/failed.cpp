// failed.cpp -- a ring of the newest child files whose parse failed
#include "model/failed.h"

#include "core/strings.h"

#include <cstdlib>
#include <cstring>

struct ModelFailedFile {
    char     *path;      // heap copy; null while the entry is free
    char     *message;   // heap copy; null when the parse left none
    FileStamp stamp;     // the version that failed
};

static ModelFailedFile modelFailedFiles[MODEL_FAILED_FILES];   // a ring, oldest overwritten
static int             modelFailedNext = 0;                    // the entry written next

static void modelFailedClear(ModelFailedFile *entry)
{
    free(entry->path);
    free(entry->message);
    *entry = ModelFailedFile{};
}

// The entry of the path, or null. The stamp is asked first: it is integers, and it
// tells most files apart.
static ModelFailedFile *modelFailedFind(const char *path, const FileStamp *stamp)
{
    for (ModelFailedFile &entry : modelFailedFiles) {
        if (entry.path && entry.stamp.identity == stamp->identity && strcmp(entry.path, path) == 0)
            return &entry;
    }
    return nullptr;
}

int modelFailedRecall(const char *path, const FileStamp *stamp, const char **messageOut)
{
    if (!path || !stamp)
        return 0;
    ModelFailedFile *entry = modelFailedFind(path, stamp);
    if (!entry || !fileStampSame(&entry->stamp, stamp))
        return 0;
    if (messageOut)
        *messageOut = entry->message;
    return 1;
}

void modelFailedRemember(const char *path, const FileStamp *stamp, const char *message)
{
    if (!path || !stamp)
        return;
    ModelFailedFile *entry = modelFailedFind(path, stamp);
    if (!entry) {
        entry = &modelFailedFiles[modelFailedNext];
        modelFailedNext = (modelFailedNext + 1) % MODEL_FAILED_FILES;
    }
    modelFailedClear(entry);
    entry->path = gluiStrDup(path);
    entry->message = message ? gluiStrDup(message) : nullptr;
    entry->stamp = *stamp;
    if (!entry->path)
        modelFailedClear(entry);   // out of memory: the file is simply parsed again
}
