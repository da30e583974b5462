// leftovers.cpp -- start-up removal of the temporary files of saves that a killed run left
#include <cstring>
#include <strings.h>

#include "app/path.h"
#include "app/startup.h"
#include "core/file.h"

// How far below the kit folder a repainted texture may lie.
enum { APP_LEFTOVER_DEPTH = 4 };

int appIsSavedKitFile(const char *relative)
{
    if (!relative)
        return 0;
    if (!strcmp(relative, "saved_state.dat"))
        return 1;
    // paint mode writes a part's texture files, which are TGA images
    size_t length = strlen(relative);
    return length > 4 && !strcasecmp(relative + length - 4, ".tga");
}

int appRemoveStaleSaves()
{
    return fileRemoveStaleSaves(appKitPath(nullptr), appIsSavedKitFile, APP_LEFTOVER_DEPTH);
}
