// clock.h -- millisecond clock from process start, and sleep
#pragma once

// Monotonic milliseconds since the first call in this process (near process start).
unsigned int platMilliseconds();

// Sleeps for ms milliseconds; nothing for 0 or less.
void platSleep(int ms);
