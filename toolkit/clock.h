// clock.h -- the toolkit's millisecond clock, with a source tests can replace
#pragma once

typedef float (*GluiTimeSource)();

// The platform's milliseconds since process start as a float (or the replaced source).
float gluiTime();
// Replaces the clock, so tests can pass time in; null restores the platform clock.
void gluiSetTimeSource(GluiTimeSource source);
