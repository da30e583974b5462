// leakcheck.cpp -- LeakSanitizer's check run before freeglut's exit handler
#include "platform/leakcheck.h"

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAT_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLAT_ADDRESS_SANITIZER 1
#endif

#ifdef PLAT_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>

static void platRunLeakCheck()
{
    __lsan_do_leak_check();   // later calls, the sanitizer's own at exit included, do nothing
}
#endif

void platLeakCheckBeforeEarlierExitHandlers()
{
#ifdef PLAT_ADDRESS_SANITIZER
    static int registered = 0;
    if (!registered && atexit(platRunLeakCheck) == 0)
        registered = 1;
#endif
}
