// dir.cpp -- sorted folder walk behind the find-first/find-next interface
#include "platform/dir.h"

#include "platform/path.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Lists a folder in a fixed order by reading all its entries up front, sorting them and handing
// out one name per call. platFindFirstFile takes its first name through platFindNextFile, so next
// is the index of the name to give out next. The list is a snapshot: later changes in the folder
// do not show. The caller owns the walk and ends it with platFindClose. The error code is shared
// by all walks, and success does not clear it.
struct PlatFind {
    std::vector<std::string> names;
    size_t next;
};

static int platLastError = 0;

static void platCopyName(const std::string &name, char *out, int size)
{
    if (!out || size < 1)
        return;
    size_t n = std::min(name.size(), (size_t)size - 1);
    memcpy(out, name.data(), n);
    out[n] = '\0';
}

static int platUpper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// Names compared upper-cased (as NTFS orders them, so '_' follows the letters),
// ties in byte order: close to a Windows folder walk.
static bool platNameBefore(const std::string &a, const std::string &b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        int ca = platUpper((unsigned char)a[i]), cb = platUpper((unsigned char)b[i]);
        if (ca != cb)
            return ca < cb;
    }
    // With equal beginnings the shorter name comes first: "abc" before "ABC1".
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

PlatFind *platFindFirstFile(const char *pattern, char *nameOut, int nameSize)
{
    size_t length = pattern ? strlen(pattern) : 0;
    if (length == 0 || pattern[length - 1] != '*') {
        platLastError = PLAT_ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    // Drops only the star: "data\*" becomes "data\", and a bare "*" becomes empty and then ".".
    std::string folder(pattern, length - 1);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
        platLastError = PLAT_ERROR_FILE_NOT_FOUND;  // only "folder\*" is supported
        return nullptr;
    }
    if (folder.empty())
        folder = ".";
    std::vector<char> host(folder.size() + 4096);
    DIR *dir = platHostPath(folder.c_str(), host.data(), (int)host.size()) ? opendir(host.data()) : nullptr;
    if (!dir) {
        platLastError = PLAT_ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    PlatFind *find = new PlatFind();
    while (struct dirent *entry = readdir(dir))
        find->names.push_back(entry->d_name);
    closedir(dir);
    std::sort(find->names.begin(), find->names.end(), platNameBefore);
    find->next = 0;
    // An empty list fails here with the no-more-files code, which is replaced below by
    // file-not-found.
    if (!platFindNextFile(find, nameOut, nameSize)) {
        delete find;
        platLastError = PLAT_ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    return find;
}

int platFindNextFile(PlatFind *find, char *nameOut, int nameSize)
{
    if (!find || find->next >= find->names.size()) {
        platLastError = PLAT_ERROR_NO_MORE_FILES;
        return 0;
    }
    platCopyName(find->names[find->next++], nameOut, nameSize);
    return 1;
}

int platFindClose(PlatFind *find)
{
    if (!find)
        return 0;
    delete find;
    return 1;
}

int platGetLastError()
{
    return platLastError;
}
