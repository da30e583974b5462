// number.h -- text to number as the Windows C library does it
#pragma once

// atoi with clamping: a value past the int range gives INT_MAX or INT_MIN.
int platAtoi(const char *text);

// atof in the "C" locale (the system never calls setlocale).
double platAtof(const char *text);
