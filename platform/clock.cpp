// clock.cpp -- monotonic milliseconds from process start, and sleep
#include "platform/clock.h"

#include <errno.h>
#include <time.h>

static long long platNowMs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

// Counting from start keeps the value small, so a float copy keeps whole milliseconds.
static long long platStartMs = platNowMs();

unsigned int platMilliseconds()
{
    return (unsigned int)(platNowMs() - platStartMs);
}

void platSleep(int ms)
{
    if (ms <= 0)
        return;
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = (long)(ms % 1000) * 1000000L;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}
