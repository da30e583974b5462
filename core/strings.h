// strings.h -- the string helpers every subsystem uses
#pragma once

// New heap copy (release with free); null for null or when out of memory.
char *gluiStrDup(const char *text);
// Lower-cases 'A'..'Z' in place; gives text (null gives null).
char *gluiStrLower(char *text);
// Copies source with its terminator; a null source gives "". Unbounded: the caller
// guarantees room. Prefer gluiStrCopyN where the destination has a size.
void gluiStrCopy(const char *source, char *destination);
// Bounded copy: at most size - 1 bytes and a terminator. 1 when the whole source
// fitted, 0 when it was cut (or size < 1, or destination null).
int gluiStrCopyN(const char *source, char *destination, int size);
