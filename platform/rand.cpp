// rand.cpp -- the Windows C library's linear congruential generator
#include "platform/rand.h"

static unsigned int platRandState = 1;  // the Windows library's state before any srand

int platRand()
{
    platRandState = platRandState * 214013u + 2531011u;
    return (int)((platRandState >> 16) & 0x7FFF);
}

void platSrand(unsigned int seed)
{
    platRandState = seed;
}
