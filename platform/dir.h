// dir.h -- folder walk with the semantics of the Windows find-first/find-next calls
#pragma once

// A pattern is a folder followed by "\*" (or "/*"): every entry of the folder is
// listed, "." and ".." included, subfolders and hidden entries too. Names come
// sorted: ASCII case-insensitive, ties in byte order.

enum { PLAT_ERROR_NO_MORE_FILES = 18, PLAT_ERROR_PATH_NOT_FOUND = 3, PLAT_ERROR_FILE_NOT_FOUND = 2 };

struct PlatFind;

// Starts a walk and stores the first name (cut to nameSize - 1 bytes) in nameOut;
// null when the folder cannot be read or the pattern is not a folder followed by "*".
PlatFind *platFindFirstFile(const char *pattern, char *nameOut, int nameSize);

// Stores the next name; 1, or 0 when the walk is at its end (then the last error
// is PLAT_ERROR_NO_MORE_FILES).
int platFindNextFile(PlatFind *find, char *nameOut, int nameSize);

// Ends the walk and releases it; 1, or 0 for null.
int platFindClose(PlatFind *find);

// Error code of the last failing call above.
int platGetLastError();
