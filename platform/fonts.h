// fonts.h -- font files found by family name through fontconfig
#pragma once

// Writes the file of the installed font whose family is name, or a metric-compatible
// stand-in for it ("Arial": "Liberation Sans" or "Arimo"), into pathOut (size bytes).
// 1 on a match; 0 for null or empty arguments, when fontconfig offers only some other
// family, or when the path would not fit (pathOut is then "").
int platFindFontFile(const char *name, char *pathOut, int size);

// Releases fontconfig's configuration and caches; the next lookup loads them again.
// For leak checks in tests; the program itself never needs it.
void platFontsRelease();
