// sync.cpp -- fsync of a saved file and of its folder, with a seam for tests
#include "platform/sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/path.h"

static PlatSaveHook platSaveHook = nullptr;   // a test's observer of the save steps; null: none

void platSetSaveHook(PlatSaveHook hook)
{
    platSaveHook = hook;
}

int platSaveHookAllows(PlatSaveStep step, const char *path, const char *target)
{
    if (!platSaveHook || platSaveHook(step, path, target))
        return 1;
    // Set here so that a caller reading errno sees a refusal by the hook as a disk error.
    errno = EIO;
    return 0;
}

int platSyncFile(FILE *stream, const char *path)
{
    if (!stream) {
        errno = EBADF;
        return 0;
    }
    // fsync covers what the kernel has been given, so bytes still in the stdio buffer must be
    // written out first.
    if (fflush(stream) != 0)
        return 0;
    if (!platSaveHookAllows(PLAT_STEP_SYNC_FILE, path, nullptr))
        return 0;
    return fsync(fileno(stream)) == 0;
}

int platSyncFolderOf(const char *path)
{
    if (!path) {
        errno = EINVAL;
        return 0;
    }
    std::string host(strlen(path) + 4096, '\0');
    if (!platHostPath(path, &host[0], (int)host.size())) {
        errno = ENAMETOOLONG;
        return 0;
    }
    host.resize(strlen(host.c_str()));
    size_t slash = host.rfind('/');
    // "tavo\a.dat" gives "tavo", a bare "a.dat" gives ".", and "/a.dat" gives "/", where cutting
    // at the slash would leave an empty name.
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
    if (!platSaveHookAllows(PLAT_STEP_SYNC_FOLDER, folder.c_str(), nullptr))
        return 0;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int synced = fsync(fd) == 0 || errno == EINVAL;
    // close may change errno, and the caller is to see the value fsync left.
    int saved = errno;
    close(fd);
    errno = saved;
    return synced;
}
