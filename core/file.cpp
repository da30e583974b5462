// file.cpp -- open-file table of five slots, whole-file loads and saves, folder listing
#include "core/file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "platform/dir.h"
#include "platform/path.h"
#include "platform/sync.h"

enum { FILE_DIR_NAME_MAX = 260, FILE_FIND_NAME_SIZE = 1024 };

static FileSlot fileSlots[FILE_SLOTS];   // a file handle indexes this
static int      fileOpenTotal = 0;       // entries in use; always equals the in-use flags
static int      fileTableReady = 0;      // set by the first fileInitTable
static char     fileFailure[FILE_PATH_SIZE + 128] = "";   // "<path>: <reason>" of the last failed save

int fileInitTable()
{
    if (fileTableReady)
        return 1;
    memset(fileSlots, 0, sizeof fileSlots);
    fileOpenTotal = 0;
    fileTableReady = 1;
    return 1;
}

FileSlot *fileGetSlot(int handle)
{
    if (handle < 0 || handle >= FILE_SLOTS || !fileSlots[handle].inUse)
        return nullptr;
    return &fileSlots[handle];
}

int fileOpen(const char *path, const char *mode)
{
    if (!path || !mode)
        return -1;
    fileInitTable();
    if (fileOpenTotal >= FILE_SLOTS)
        return -1;
    char copy[FILE_PATH_SIZE];
    if (!gluiStrCopyN(path, copy, sizeof copy))
        return -1;   // a path too long for the table's copy is refused, never cut
    fileToBackslashes(copy);
    FILE *stream = platFopen(copy, mode);
    if (!stream)
        return -1;
    for (int i = 0; i < FILE_SLOTS; i++) {
        if (!fileSlots[i].inUse) {
            fileSlots[i].inUse = 1;
            fileSlots[i].stream = stream;
            fileOpenTotal++;
            return i;
        }
    }
    exit(1);   // the table and its count disagree: nothing sane can follow
}

int fileRead(int handle, void *buffer, int size, int count)
{
    FileSlot *slot = fileGetSlot(handle);
    if (!slot || !buffer || size <= 0 || count <= 0)
        return 0;
    return (int)fread(buffer, (size_t)size, (size_t)count, slot->stream);
}

int fileWrite(int handle, const void *buffer, int size, int count)
{
    FileSlot *slot = fileGetSlot(handle);
    if (!slot || !buffer || size <= 0 || count <= 0)
        return 0;
    return (int)fwrite(buffer, (size_t)size, (size_t)count, slot->stream);
}

int fileAtEnd(int handle)
{
    FileSlot *slot = fileGetSlot(handle);
    if (!slot)
        return 0;
    return feof(slot->stream);
}

char *fileGets(char *buffer, int length, int handle)
{
    FileSlot *slot = fileGetSlot(handle);
    if (!slot || !buffer || length < 1)
        return nullptr;
    if (!fgets(buffer, length, slot->stream))
        return nullptr;
    size_t end = strlen(buffer);
    while (end > 0 && (unsigned char)buffer[end - 1] < 0x20)
        buffer[--end] = '\0';
    return buffer;
}

// Closes the entry and gives fclose's verdict, which a save needs: buffered bytes
// that fail to reach the file only show up here.
static int fileCloseChecked(int handle)
{
    FileSlot *slot = fileGetSlot(handle);
    if (!slot)
        return 0;
    int flushed = fclose(slot->stream) == 0;
    slot->inUse = 0;
    slot->stream = nullptr;
    fileOpenTotal--;
    return flushed;
}

int fileClose(int handle)
{
    if (!fileGetSlot(handle))
        return 0;
    fileCloseChecked(handle);
    return 1;
}

int fileOpenCount()
{
    return fileOpenTotal;
}

int fileSize(const char *path)
{
    if (!path)
        return 0;
    long size = platFileSize(path);
    if (size < 0 || size > INT_MAX)
        return 0;
    return (int)size;
}

int fileStamp(const char *path, FileStamp *out)
{
    if (!out)
        return 0;
    if (!path) {
        *out = FileStamp{};
        return 0;
    }
    return platFileStamp(path, &out->size, &out->modified, &out->identity);
}

int fileStampSame(const FileStamp *a, const FileStamp *b)
{
    return a && b && a->size == b->size && a->modified == b->modified &&
           a->identity == b->identity;
}

int fileFolderIdentity(const char *path, unsigned long long *out)
{
    if (!out)
        return 0;
    if (!path) {
        *out = 0;
        return 0;
    }
    return platFolderIdentity(path, out);
}

int fileExists(const char *path)
{
    int handle = fileOpen(path, "r");
    if (handle < 0)
        return 0;
    fileClose(handle);
    return 1;
}

unsigned char *fileLoadAll(const char *path, int *sizeOut)
{
    if (!sizeOut)
        return nullptr;
    if (path && platFileSize(path) > INT_MAX) {
        *sizeOut = 0;
        return nullptr;   // too big for an int size: refuse rather than load it empty
    }
    int size = fileSize(path);
    *sizeOut = size;
    int handle = fileOpen(path, "rb");
    if (handle < 0)
        return nullptr;
    unsigned char *buffer = (unsigned char *)malloc(size > 0 ? (size_t)size : 1);
    int got = buffer && size > 0 ? fileRead(handle, buffer, 1, size) : 0;
    fileClose(handle);
    if (!buffer || got < size) {
        free(buffer);
        return nullptr;
    }
    return buffer;
}

// Keeps the file and the reason of a failed save or copy for the caller's message.
static void fileNoteFailure(const char *path, int error)
{
    snprintf(fileFailure, sizeof fileFailure, "%s: %s", path ? path : "(null)",
             error ? strerror(error) : "not written");
}

const char *fileLastFailure()
{
    return fileFailure;
}

int fileSaveAll(const char *path, const void *buffer, int size)
{
    if (!path || size < 0 || (size > 0 && !buffer)) {
        fileNoteFailure(path, EINVAL);
        return 0;
    }
    char temp[FILE_PATH_SIZE];
    if (!platTempNameBeside(path, temp, sizeof temp)) {
        fileNoteFailure(path, ENAMETOOLONG);
        return 0;
    }
    errno = 0;
    int handle = fileOpen(temp, "wb");
    if (handle < 0) {
        fileNoteFailure(path, errno);
        return 0;
    }
    int written = size == 0 || fileWrite(handle, buffer, 1, size) == size;
    // The new bytes reach the disk before the rename can make them the file.
    int synced = written && platSyncFile(fileGetSlot(handle)->stream, temp);
    int error = synced ? 0 : errno ? errno : EIO;
    int closed = fileCloseChecked(handle);
    if (!closed && !error)
        error = errno ? errno : EIO;
    // The old file is replaced only once the new content is wholly on disk.
    if (!error && !platRename(temp, path))
        error = errno ? errno : EIO;
    if (error) {
        platRemove(temp);
        fileNoteFailure(path, error);
        return 0;
    }
    // The rename itself lasts only once the folder that holds it is synced.
    if (!platSyncFolderOf(path)) {
        fileNoteFailure(path, errno);
        return 0;
    }
    return 1;
}

int fileCopy(const char *sourcePath, const char *targetPath)
{
    int size = 0;
    errno = 0;
    unsigned char *content = fileLoadAll(sourcePath, &size);
    if (!content) {
        fileNoteFailure(sourcePath, errno);
        return 0;
    }
    int saved = fileSaveAll(targetPath, content, size);
    free(content);
    return saved;
}

// Walks folder (system path) and, depth levels down, its subfolders; removes every
// leftover temporary file whose target, relative to the walk's start, isSaved accepts.
static int fileRemoveStaleIn(const char *folder, const char *relative, int (*isSaved)(const char *),
                             int depth)
{
    char **names = fileListDir(folder);
    if (!names)
        return 0;
    int removed = 0;
    for (char **name = names; *name; name++) {
        if (!strcmp(*name, ".") || !strcmp(*name, ".."))
            continue;
        char path[FILE_PATH_SIZE], inner[FILE_PATH_SIZE];
        if (snprintf(path, sizeof path, "%s\\%s", folder, *name) >= (int)sizeof path ||
            snprintf(inner, sizeof inner, "%s%s", relative, *name) >= (int)sizeof inner)
            continue;
        if (platIsFolder(path)) {
            char below[FILE_PATH_SIZE];
            if (depth > 0 && snprintf(below, sizeof below, "%s\\", inner) < (int)sizeof below)
                removed += fileRemoveStaleIn(path, below, isSaved, depth - 1);
            continue;
        }
        int baseLength = platStaleTempBaseLength(*name);
        if (!baseLength)
            continue;
        inner[strlen(relative) + (size_t)baseLength] = '\0';   // the target the save was for
        if (isSaved(inner) && platRemove(path))
            removed++;
    }
    fileFreeList(names);
    return removed;
}

int fileRemoveStaleSaves(const char *folder, int (*isSaved)(const char *relative), int depth)
{
    if (!folder || !isSaved)
        return 0;
    return fileRemoveStaleIn(folder, "", isSaved, depth);
}

// First walk: how many entries the folder has; -1 when the walk did not end cleanly.
static int fileCountEntries(const char *pattern)
{
    char name[FILE_FIND_NAME_SIZE];
    PlatFind *find = platFindFirstFile(pattern, name, sizeof name);
    if (!find)
        return -1;
    int count = 1;
    while (platFindNextFile(find, name, sizeof name))
        count++;
    int endedCleanly = platGetLastError() == PLAT_ERROR_NO_MORE_FILES;
    platFindClose(find);
    return endedCleanly ? count : -1;
}

// Second walk: copies at most count names into list; 0 when the walk or a copy fails.
static int fileCopyEntries(const char *pattern, char **list, int count)
{
    char name[FILE_FIND_NAME_SIZE];
    PlatFind *find = platFindFirstFile(pattern, name, sizeof name);
    if (!find)
        return 0;
    int stored = 0;
    int more = 1;
    int ok = 1;
    while (more && stored < count) {
        list[stored] = gluiStrDup(name);
        if (!list[stored]) {
            ok = 0;
            break;
        }
        stored++;
        more = platFindNextFile(find, name, sizeof name);
    }
    platFindClose(find);
    return ok;
}

char **fileListDir(const char *folder)
{
    if (!folder || strlen(folder) > FILE_DIR_NAME_MAX)
        return nullptr;
    char pattern[FILE_DIR_NAME_MAX + 3];
    snprintf(pattern, sizeof pattern, "%s\\*", folder);
    int count = fileCountEntries(pattern);
    if (count <= 0)
        return nullptr;
    char **list = (char **)calloc((size_t)count + 1, sizeof(char *));
    if (!list)
        return nullptr;
    if (!fileCopyEntries(pattern, list, count)) {
        fileFreeList(list);
        return nullptr;
    }
    return list;
}

void fileFreeList(char **list)
{
    if (!list)
        return;
    for (char **entry = list; *entry; entry++)
        free(*entry);
    free(list);
}

char *fileToBackslashes(char *text)
{
    if (!text)
        return nullptr;
    for (char *p = text; *p; p++) {
        if (*p == '/')
            *p = '\\';
    }
    return text;
}
