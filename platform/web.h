// web.h -- opening a web address in the user's browser through xdg-open
#pragma once

enum { PLAT_WEB_ADDRESS_LIMIT = 2048 };   // longer addresses are refused

// 1 for an address of at most PLAT_WEB_ADDRESS_LIMIT bytes that starts with "http://"
// or "https://" (exactly, in lower case) and holds no blank or control byte; else 0.
int platWebAddressAllowed(const char *address);

// Told once that a page could not be opened: the address and why, as "xdg-open: No such
// file or directory" or "xdg-open exited with status 3". Called before platOpenWebAddress
// returns when the opener could not be started, and later, on the thread that reaps it,
// when the opener ended with a failure.
typedef void (*PlatWebFailure)(const char *address, const char *reason);

// Starts the opener with the address as its one argument (no shell), without waiting;
// the child is reaped in the background, so none is left behind as a zombie. A failure
// to start or a failed end goes to report (null: to no one); a refused address does not.
// 1 when it was started; 0 when the address is refused or the start failed.
int platOpenWebAddress(const char *address, PlatWebFailure report);

// Test hooks: the program started in place of "xdg-open" (null restores it), and the
// process id of the last child started (0 before any).
void platWebSetOpener(const char *program);
int  platWebLastChild();
