// errorlog.cpp -- the ring of the last nine toolkit error messages, newest first
#include "toolkit/errorlog.h"

#include <cstring>

#include "core/strings.h"

static GluiErrorLog gluiErrors;   // what inspection reads; nothing in the system does

void gluiLogError(const char *message)
{
    if (!message)
        return;
    // Compare the form that would be stored, so a repeated over-long message is
    // not kept twice either.
    char cut[GLUI_ERROR_SIZE];
    gluiStrCopyN(message, cut, sizeof cut);
    if (strcmp(cut, gluiErrors.messages[0]) == 0)
        return;
    memmove(gluiErrors.messages[1], gluiErrors.messages[0],
            (GLUI_ERROR_SLOTS - 1) * sizeof gluiErrors.messages[0]);
    memcpy(gluiErrors.messages[0], cut, sizeof cut);
}

const char *gluiErrorMessage(int slot)
{
    if (slot < 0 || slot >= GLUI_ERROR_SLOTS)
        return "";
    return gluiErrors.messages[slot];
}

void gluiClearErrorLog()
{
    memset(&gluiErrors, 0, sizeof gluiErrors);
}
