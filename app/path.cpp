// path.cpp -- paths joined from a root folder with "\", two alternating buffers per root
#include "app/path.h"

#include <cstdio>

#include "app/state.h"

// One root's pair of buffers and the toggle saying which the next call fills.
struct AppPathRoot {
    char buffers[2][APP_PATH_SIZE];
    int  toggle;
};

static AppPathRoot appAppRoot;     // application folder
static AppPathRoot appModelRoot;   // model folder

static const char *appOrEmpty(const char *text)
{
    return text ? text : "";
}

static char *appJoinPath(AppPathRoot *root, const char *folder, const char *subfolder, const char *file)
{
    root->toggle = !root->toggle;
    char *out = root->buffers[root->toggle];
    const char *base = folder ? folder : ".";
    int length;
    if (file)
        length = snprintf(out, APP_PATH_SIZE, "%s%s%s%s%s", base, "\\", appOrEmpty(subfolder), "\\", file);
    else
        length = snprintf(out, APP_PATH_SIZE, "%s%s%s", base, "\\", appOrEmpty(subfolder));
    if (length < 0 || length >= APP_PATH_SIZE)
        out[0] = '\0';
    return out;
}

char *appAppFolderPath(const char *subfolder, const char *file)
{
    return appJoinPath(&appAppRoot, appGetState()->appFolder, subfolder, file);
}

char *appModelFolderPath(const char *subfolder, const char *file)
{
    return appJoinPath(&appModelRoot, appGetState()->modelFolder, subfolder, file);
}

char *appUiPath(const char *file)
{
    return appAppFolderPath(appGetState()->uiFolder, file);
}

char *appAudioPath(const char *file)
{
    return appAppFolderPath("audio", file);
}

char *appKitPath(const char *file)
{
    return appModelFolderPath("tavo", file);
}

char *appKitIconPath(const char *name)
{
    char file[APP_ICON_FILE_SIZE];
    int length = snprintf(file, sizeof file, "%s%s%s.tga", "glui", "\\", appOrEmpty(name));
    if (length < 0 || length >= (int)sizeof file) {
        // Flips the toggle like any other call, so the two-buffer rule holds.
        char *out = appAppFolderPath("tavo", nullptr);
        out[0] = '\0';
        return out;
    }
    return appAppFolderPath("tavo", file);
}

char *appHostForm(const char *text, char *out, int size)
{
    if (!out || size < 1)
        return out;
    int n = 0;
    for (; text && text[n] && n < size - 1; n++)
        out[n] = text[n] == '\\' ? '/' : text[n];
    out[n] = '\0';
    return out;
}
