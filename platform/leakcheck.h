// leakcheck.h -- the leak check of a sanitizer build, moved ahead of the libraries' exit work
#pragma once

// In a build with AddressSanitizer: registers LeakSanitizer's check as an exit handler
// now, so that it runs before every exit handler registered earlier. freeglut's handler
// (registered by glutInit or glutCreateWindow) closes the display, and Mesa then unloads its driver: a leak
// check after that could no longer name the driver as the owner of its allocations.
// Call it right after glutCreateWindow. Does nothing in other builds or when called again.
void platLeakCheckBeforeEarlierExitHandlers();
