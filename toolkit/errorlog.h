// errorlog.h -- the toolkit's ring of its last nine error messages
#pragma once

enum { GLUI_ERROR_SLOTS = 9, GLUI_ERROR_SIZE = 256 };

// Slot 0 holds the newest message; unused slots hold "".
struct GluiErrorLog {
    char messages[GLUI_ERROR_SLOTS][GLUI_ERROR_SIZE];
};

// Stores the message (its first 255 characters) as the newest, unless that is what
// slot 0 already holds; null does nothing.
void gluiLogError(const char *message);
// Text of a slot (0 newest); "" for a slot outside 0..8.
const char *gluiErrorMessage(int slot);
// Empties every slot (tests start from a clean log).
void gluiClearErrorLog();
