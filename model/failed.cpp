// failed.cpp -- the child files whose parse failed in the load under way
#include "model/failed.h"

#include "core/strings.h"
#include "core/table.h"
#include "model/message.h"

#include <cstdio>
#include <cstdlib>

enum { MODEL_FAILED_KEY_SIZE = 48 };   // two identities in hexadecimal

struct ModelFailedFile {
    FileStamp stamp;     // the version that failed
    char     *message;   // heap copy; null when the parse left none
};

// Keyed by the file's identity and its folder's: set up by a load's first failure,
// freed at the load's end. It grows with the load, whose bounds count every parse.
static GluiTable modelFailedFiles;

// The key of the file at path: what it is on the disk, and the folder its images are
// looked for in (the one its path names, which a link may not share). 0 when that
// folder cannot be told: the file is then not remembered.
static int modelFailedKey(const char *path, const FileStamp *stamp, char *key)
{
    unsigned long long folder = 0;
    if (!fileFolderIdentity(modelDirName(path), &folder))
        return 0;
    snprintf(key, MODEL_FAILED_KEY_SIZE, "%llx %llx", stamp->identity, folder);
    return 1;
}

int modelFailedRecall(const char *path, const FileStamp *stamp, const char **messageOut)
{
    if (!path || !stamp || gluiTableCount(&modelFailedFiles) == 0)
        return 0;   // nothing failed: no folder to look at for each placement
    char key[MODEL_FAILED_KEY_SIZE];
    if (!modelFailedKey(path, stamp, key))
        return 0;
    ModelFailedFile *entry = (ModelFailedFile *)gluiTableFind(&modelFailedFiles, key);
    if (!entry || !fileStampSame(&entry->stamp, stamp))
        return 0;
    if (messageOut)
        *messageOut = entry->message;
    return 1;
}

void modelFailedRemember(const char *path, const FileStamp *stamp, const char *message)
{
    char key[MODEL_FAILED_KEY_SIZE];
    if (!path || !stamp || !modelFailedKey(path, stamp, key))
        return;
    if (modelFailedFiles.elementSize == 0)
        gluiTableInit(&modelFailedFiles, sizeof(ModelFailedFile), GLUI_TABLE_STRKEY);
    ModelFailedFile *entry = (ModelFailedFile *)gluiTableFind(&modelFailedFiles, key);
    if (entry) {
        free(entry->message);
    } else {
        entry = (ModelFailedFile *)gluiTableAdd(&modelFailedFiles, key);
        if (!entry)
            return;   // out of memory: the file is simply parsed again
    }
    entry->stamp = *stamp;
    entry->message = message ? gluiStrDup(message) : nullptr;
    if (message && !entry->message)
        gluiTableRemove(&modelFailedFiles, key);   // no message to drop it with: parsed again
}

void modelFailedForget()
{
    for (int i = 0; i < modelFailedFiles.capacity; i++) {
        ModelFailedFile *entry = (ModelFailedFile *)gluiTableGet(&modelFailedFiles, i, 0);
        if (entry)
            free(entry->message);
    }
    gluiTableFree(&modelFailedFiles);
}
