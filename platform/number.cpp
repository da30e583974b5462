// number.cpp -- atoi that clamps like the Windows C library, atof in the C locale
#include "platform/number.h"

#include <climits>
#include <cstdlib>

// Plain decimal tokens ("-12", "0.25") are by far the most common input of the text
// reader: they take a short path here with the very result the library calls give.

static int platIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int platAtoi(const char *text)
{
    if (!text)
        return 0;
    const char *p = text;
    int negative = *p == '-';
    if (negative)
        p++;
    if (!platIsDigit(*p)) {
        long long value = strtoll(text, nullptr, 10);  // saturates at the long long range
        if (value > INT_MAX)
            return INT_MAX;
        if (value < INT_MIN)
            return INT_MIN;
        return (int)value;
    }
    long long value = 0;
    for (; platIsDigit(*p); p++) {
        value = value * 10 + (*p - '0');
        if (value > (long long)INT_MAX + 1)
            return negative ? INT_MIN : INT_MAX;
    }
    if (negative)
        return (int)-value;
    return value > INT_MAX ? INT_MAX : (int)value;
}

// Powers of ten that a double holds exactly.
static const double platTens[] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

double platAtof(const char *text)
{
    if (!text)
        return 0.0;
    // [-]digits[.digits] of at most 15 significant digits: the digits and the power of
    // ten are exact doubles, so one division rounds exactly as strtod does.
    const char *p = text;
    int negative = *p == '-';
    if (negative)
        p++;
    unsigned long long digits = 0;
    int significant = 0, fraction = 0, point = 0, any = 0;
    for (;; p++) {
        if (platIsDigit(*p)) {
            any = 1;
            if (digits || *p != '0')
                significant++;
            digits = digits * 10 + (unsigned)(*p - '0');
            fraction += point;
            if (significant > 15)
                return strtod(text, nullptr);
        } else if (*p == '.' && !point) {
            point = 1;
        } else {
            break;
        }
    }
    // an exponent, a hexadecimal form, no digit at all, or too small a number: the long way
    if (!any || fraction > 22 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')
        return strtod(text, nullptr);
    double value = (double)digits / platTens[fraction];
    return negative ? -value : value;
}
