// paint.cpp -- the paint bar of a part's texture files, the texture copy and the part's reload
#include "app/paint.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/build.h"
#include "app/frame.h"
#include "app/modebar.h"
#include "app/path.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/state.h"
#include "core/file.h"
#include "model/query.h"
#include "toolkit/glui.h"

enum { APP_TEXTURE_NAME_SIZE = 256 };

// The chosen paint-bar button's name: the toolkit's copy lives only during the callback.
static char appPaintTextureName[APP_TEXTURE_NAME_SIZE];

// Adds one paint-bar button at x; the last name of the list is also skipped when any
// panel has an element of its name. 1 when a button was added.
static int appAddPaintButton(GluiPanel *bottom, const char *kitFolder, const char *name,
                             int last, int x, int y, int size)
{
    if (gluiFindPanelElement(name, "bottom") || (last && gluiFindElement(name)))
        return 0;
    char image[APP_PATH_SIZE];
    if (snprintf(image, sizeof image, "%s%s%s", kitFolder, "\\", name) >= (int)sizeof image)
        image[0] = '\0';   // a cut path could name another file: no image
    GluiElement *e = gluiAddButton(bottom, name, x, y, 0, size, size, image, nullptr,
                                   appOnPaintTextureButton);
    gluiSetElementAlpha(e, 0.45f);
    gluiScatterElement(e);
    return 1;
}

// The texture-name text of the part's model, copied into out; 0 when there is none.
static int appPartTextureNames(AppState *state, char *out, int size)
{
    if (!state->partModel)
        return 0;
    sceneClearMarks(&state->scene);
    sceneSelect(&state->scene, state->partModel);
    Model *model = sceneCurrentModel(&state->scene);
    if (!model)
        return 0;
    const char *names = modelTextureNames(model);
    if (!names)
        return 0;
    snprintf(out, size, "%s", names);
    return 1;
}

void appBuildPaintBar()
{
    AppState *state = appGetState();
    AppPart *part = state->currentPart;
    GluiPanel *bottom = gluiFindPanel("bottom");
    if (!part || part->firstChild || !bottom)
        return;
    char kitFolder[APP_PATH_SIZE];
    snprintf(kitFolder, sizeof kitFolder, "%s", appKitPath(nullptr));
    AppUnits u = appGetUnits();
    int x = state->barEndX;
    int y = (int)((float)u.H - ((float)u.B + u.m));
    char names[1024];
    if (!appPartTextureNames(state, names, sizeof names))
        return;
    // " a.tga b.tga": each blank ends a name, the last ends with the text
    char *cursor = names + 1;
    while (*cursor) {
        char *end = strchr(cursor, ' ');
        int last = end == nullptr;
        if (end)
            *end = '\0';
        if (*cursor && appAddPaintButton(bottom, kitFolder, cursor, last, x, y, u.S) && !last)
            x = (int)((float)x + (float)u.S + u.m);
        if (last)
            break;
        cursor = end + 1;
    }
    gluiFitPanel(bottom);
}

int appOnPaintTextureButton(const char *name)
{
    AppState *state = appGetState();
    appPlaySound(APP_SOUND_SELECT);
    appSetMenuState("close");
    snprintf(appPaintTextureName, sizeof appPaintTextureName, "%s", name ? name : "");
    state->paintTextureName = appPaintTextureName;
    appOpenTextureBucket();
    appDrawFrame();
    return 0;
}

int appIsPlainFileName(const char *name)
{
    if (!name || !*name || strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return 0;
    return !strchr(name, '\\') && !strchr(name, '/');
}

int appIsKitRelativeName(const char *name)
{
    if (!name || !*name || name[0] == '\\' || name[0] == '/')
        return 0;
    if (isalpha((unsigned char)name[0]) && name[1] == ':')
        return 0;   // a drive, with or without a folder after it
    // a ".." component climbs out; dots inside a name ("old..tga") do not
    for (const char *part = name; *part;) {
        size_t n = strcspn(part, "\\/");
        if (n == 2 && part[0] == '.' && part[1] == '.')
            return 0;
        part += n;
        if (*part)
            part++;
    }
    return 1;
}

int appCopyTextureFile(const char *folder, const char *file, const char *textureName)
{
    char source[APP_PATH_SIZE], target[APP_PATH_SIZE];
    const char *folderPath = appAppFolderPath("tavo", folder);
    int fits = folderPath[0] != '\0';
    fits &= snprintf(source, sizeof source, "%s%s%s", folderPath, "\\", file ? file : "") <
            (int)sizeof source;
    snprintf(target, sizeof target, "%s", appKitPath(textureName));
    // a texture copy stays inside the kit's folders: names that could leave them are refused
    int allowed = fits && target[0] && appIsPlainFileName(folder) && appIsPlainFileName(file) &&
                  appIsKitRelativeName(textureName);
    // fileCopy writes the whole file beside the target and renames it over: a failed
    // copy leaves the old texture
    int copied = allowed && fileCopy(source, target);
    // the console shows paths as the host writes them
    char shown[APP_PATH_SIZE + 256];
    printf("Copying %s\n", appHostForm(file ? file : "", shown, (int)sizeof shown));
    printf("Source %s\n", appHostForm(source, shown, (int)sizeof shown));
    printf("Target %s\n", appHostForm(target, shown, (int)sizeof shown));
    if (!copied && !allowed) {
        char shownTexture[APP_PATH_SIZE + 256];
        printf("could not copy texture: %s over %s: name refused\n",
               file ? appHostForm(file, shown, (int)sizeof shown) : "(null)",
               textureName ? appHostForm(textureName, shownTexture, (int)sizeof shownTexture)
                           : "(null)");
    } else if (!copied) {
        printf("could not copy texture: %s\n", appHostForm(fileLastFailure(), shown, (int)sizeof shown));
    }
    return copied;
}

void appReloadCurrentPart()
{
    AppState *state = appGetState();
    AppPart *part = state->currentPart;
    if (!part)
        return;
    // with the root current for the moment, navigation loads the part anew
    state->currentPart = state->root;
    appResetBottomBar();
    state->pendingBar = APP_BAR_GROUP;
    state->pendingGroup = part;
    appNavigateTo(part, 1);
}
