// strings.cpp -- heap copies, lower-casing and bounded copies of 8-bit strings
#include "core/strings.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

// Copies and lower-cases zero-terminated strings with plain byte operations, keeping no state
// between calls; only the duplicate allocates, and the caller then owns the block.
char *gluiStrDup(const char *text)
{
    if (!text)
        return nullptr;
    size_t length = strlen(text);
    char *copy = (char *)malloc(length + 1);
    if (!copy)
        return nullptr;
    memcpy(copy, text, length + 1);
    return copy;
}

char *gluiStrLower(char *text)
{
    if (!text)
        return nullptr;
    // tolower is defined only for unsigned char values and EOF, so a negative char must be cast
    // first.
    for (char *p = text; *p; p++)
        *p = (char)tolower((unsigned char)*p);
    return text;
}

void gluiStrCopy(const char *source, char *destination)
{
    if (!destination)
        return;
    if (!source) {
        destination[0] = '\0';
        return;
    }
    memcpy(destination, source, strlen(source) + 1);
}

int gluiStrCopyN(const char *source, char *destination, int size)
{
    if (!destination || size < 1)
        return 0;
    if (!source) {
        destination[0] = '\0';
        return 1;
    }
    size_t room = (size_t)size - 1;
    size_t length = 0;
    while (length < room && source[length])
        length++;
    memcpy(destination, source, length);
    destination[length] = '\0';
    // The loop never passes the terminator, so this read is in bounds. "abcd" with size 4 stores
    // "abc" and gives 0.
    return source[length] == '\0';
}
