// path.cpp -- system paths ("\" separators, any letter case) turned into host paths at the OS call
#include "platform/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sync.h"

static int platExists(const std::string &hostPath)
{
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring ASCII case; the smallest
// such name in byte order, so the choice does not depend on readdir's order.
static int platFindCaseless(const std::string &folder, const std::string &name, std::string *found)
{
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    int ok = 0;
    while (struct dirent *entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0)
            continue;
        if (!ok || strcmp(entry->d_name, found->c_str()) < 0)
            *found = entry->d_name;
        ok = 1;
    }
    closedir(dir);
    return ok;
}

// Walks the components of a path that does not exist as written, replacing each
// missing one by an existing one that differs only in case.
static std::string platResolveCase(const std::string &path)
{
    std::string done;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        done = "/";
        start = 1;
    }
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string name = path.substr(start, end - start);
        std::string next = done + name;
        if (!name.empty() && name != "." && name != ".." && !platExists(next)) {
            std::string found;
            if (platFindCaseless(done, name, &found))
                next = done + found;
            else
                return next + path.substr(end);  // nothing deeper can exist either
        }
        done = next;
        if (end == path.size())
            break;
        done += '/';
        start = end + 1;
    }
    return done;
}

int platHostPath(const char *path, char *out, int size)
{
    if (!path || !out || size < 1)
        return 0;
    std::string host(path);
    for (char &c : host)
        if (c == '\\')
            c = '/';
    if (!host.empty() && !platExists(host))
        host = platResolveCase(host);
    if (host.size() + 1 > (size_t)size)
        return 0;
    memcpy(out, host.c_str(), host.size() + 1);
    return 1;
}

static int platHost(const char *path, std::string *out)
{
    if (!path)
        return 0;
    std::string buffer(strlen(path) + 4096, '\0');
    if (!platHostPath(path, &buffer[0], (int)buffer.size()))
        return 0;
    *out = buffer.c_str();
    return 1;
}

// open(2) flags of an fopen mode: "r", "w" or "a", then any of "b", "+", "x" (fail
// when the file exists) and "e" (the descriptor is closed on exec anyway). Truncation
// is left out: "w" truncates only once the file is known to be a regular one.
// 0 for a mode fopen would refuse.
static int platOpenFlags(const char *mode, int *flags, int *truncate)
{
    int access, extra;
    switch (mode[0]) {
    case 'r': access = O_RDONLY; extra = 0; break;
    case 'w': access = O_WRONLY; extra = O_CREAT; break;
    case 'a': access = O_WRONLY; extra = O_CREAT | O_APPEND; break;
    default: return 0;
    }
    for (const char *c = mode + 1; *c; c++) {
        if (*c == '+')
            access = O_RDWR;
        else if (*c == 'x' && mode[0] != 'r')
            extra |= O_EXCL;
    }
    *flags = access | extra | O_CLOEXEC | O_NOCTTY;
    *truncate = mode[0] == 'w';
    return 1;
}

// Closes fd keeping the errno it is given; null, for the caller to return.
static FILE *platRefuse(int fd, int error)
{
    if (fd >= 0)
        close(fd);
    errno = error;
    return nullptr;
}

FILE *platFopen(const char *path, const char *mode)
{
    std::string host;
    if (!mode || !platHost(path, &host))
        return nullptr;
    int flags = 0, truncate = 0;
    if (!platOpenFlags(mode, &flags, &truncate))
        return platRefuse(-1, EINVAL);
    // Opened without blocking: a FIFO would wait for its other end, a device for its
    // line. Only a regular file is kept (glibc would open a folder for reading too).
    // ENXIO comes only for what is no regular file: a FIFO without a reader opened for
    // writing, a socket, a device whose hardware is missing.
    int fd = open(host.c_str(), flags | O_NONBLOCK, 0666);
    if (fd < 0)
        return platRefuse(-1, errno == ENXIO ? EINVAL : errno);
    struct stat st;
    if (fstat(fd, &st) != 0)
        return platRefuse(fd, errno);
    if (!S_ISREG(st.st_mode))
        return platRefuse(fd, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        return platRefuse(fd, errno);
    if (truncate && ftruncate(fd, 0) != 0)
        return platRefuse(fd, errno);
    FILE *stream = fdopen(fd, mode);
    if (!stream)
        return platRefuse(fd, errno);
    return stream;
}

long platFileSize(const char *path)
{
    std::string host;
    struct stat st;
    if (!platHost(path, &host) || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return (long)st.st_size;
}

// Device and inode folded into one number.
static unsigned long long platIdentity(const struct stat *st)
{
    return ((unsigned long long)st->st_dev << 40) ^ (unsigned long long)st->st_ino;
}

int platFileStamp(const char *path, long long *size, long long *modified,
                  unsigned long long *identity)
{
    *size = *modified = 0;
    *identity = 0;
    std::string host;
    struct stat st;
    if (!platHost(path, &host) || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    *size = (long long)st.st_size;
    *modified = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    *identity = platIdentity(&st);
    return 1;
}

int platIsFolder(const char *path)
{
    std::string host;
    struct stat st;
    return platHost(path, &host) && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int platFolderIdentity(const char *path, unsigned long long *identity)
{
    *identity = 0;
    std::string host;
    struct stat st;
    if (path && !path[0])
        path = ".";   // no folder part: the working folder
    if (!platHost(path, &host) || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    *identity = platIdentity(&st);
    return 1;
}

int platRename(const char *from, const char *to)
{
    std::string hostFrom, hostTo;
    if (!platHost(from, &hostFrom) || !platHost(to, &hostTo))
        return 0;
    if (!platSaveHookAllows(PLAT_STEP_RENAME, from, to))
        return 0;
    return rename(hostFrom.c_str(), hostTo.c_str()) == 0;
}

int platRemove(const char *path)
{
    std::string host;
    return platHost(path, &host) && unlink(host.c_str()) == 0;
}

int platTempNameBeside(const char *path, char *out, int size)
{
    static unsigned int counter = 0;
    if (!path || !out || size < 1)
        return 0;
    counter++;
    int n = snprintf(out, (size_t)size, "%s.tmp%d.%u", path, (int)getpid(), counter);
    return n >= 0 && n < size;
}

// Length of the leading digits of text (no leading zero), at most 10; 0 when none.
static int platDecimalLength(const char *text)
{
    int n = 0;
    if (text[0] < '1' || text[0] > '9')
        return 0;
    while (text[n] >= '0' && text[n] <= '9')
        n++;
    return n <= 10 ? n : 0;
}

int platStaleTempBaseLength(const char *name)
{
    if (!name)
        return 0;
    // the last ".tmp" of the name starts the suffix: "<base>.tmp<pid>.<n>"
    const char *tmp = nullptr;
    for (const char *p = strstr(name, ".tmp"); p; p = strstr(p + 1, ".tmp"))
        tmp = p;
    if (!tmp || tmp == name)
        return 0;
    const char *pidText = tmp + 4;
    int pidLength = platDecimalLength(pidText);
    if (!pidLength || pidText[pidLength] != '.')
        return 0;
    const char *counter = pidText + pidLength + 1;
    int counterLength = platDecimalLength(counter);
    if (!counterLength || counter[counterLength] != '\0')
        return 0;
    long pid = strtol(pidText, nullptr, 10);
    if (pid > 0 && pid <= 0x7FFFFFFF && (kill((pid_t)pid, 0) == 0 || errno == EPERM))
        return 0;   // that process still runs: its save may be under way
    return (int)(tmp - name);
}
