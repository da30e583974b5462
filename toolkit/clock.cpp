// clock.cpp -- the toolkit's millisecond clock
#include "toolkit/clock.h"

#include "platform/clock.h"

static GluiTimeSource gluiTimeSourceNow = nullptr;   // a test's clock; null: the platform's

float gluiTime()
{
    if (gluiTimeSourceNow)
        return gluiTimeSourceNow();
    return (float)platMilliseconds();
}

void gluiSetTimeSource(GluiTimeSource source)
{
    gluiTimeSourceNow = source;
}
