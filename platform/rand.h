// rand.h -- the Windows C library's rand sequence, never seeded by the system
#pragma once

enum { PLAT_RAND_MAX = 32767 };

// state = state * 214013 + 2531011 (mod 2^32); gives (state >> 16) & 0x7FFF.
// The state is 1 at process start.
int platRand();

// Sets the state (the system never calls it; tests restart the sequence with 1).
void platSrand(unsigned int seed);
