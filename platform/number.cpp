// number.cpp -- atoi that clamps like the Windows C library, atof in the C locale
#include "platform/number.h"

#include <climits>
#include <cstdlib>

int platAtoi(const char *text)
{
    if (!text)
        return 0;
    long long value = strtoll(text, nullptr, 10);  // saturates at the long long range
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

double platAtof(const char *text)
{
    return text ? strtod(text, nullptr) : 0.0;
}
