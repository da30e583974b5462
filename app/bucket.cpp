// bucket.cpp -- the bucket: a grid of the kit's alternative textures above the chosen paint button
#include "app/paint.h"

#include <cstdio>
#include <cstring>

#include "app/frame.h"
#include "app/modebar.h"
#include "app/path.h"
#include "app/sound.h"
#include "app/state.h"
#include "core/file.h"
#include "toolkit/glui.h"

int appIsOfferedTexture(const char *name)
{
    if (!name)
        return 0;
    size_t length = strlen(name);
    return length > 3 && strcmp(name + length - 3, "tga") == 0;
}

// The listing of the kit's folder of that name (release with fileFreeList); its path
// is copied into path. Null when it cannot be listed.
static char **appListTextureFolder(const char *folder, char *path, int size)
{
    snprintf(path, size, "%s", appAppFolderPath("tavo", folder));
    if (!path[0])
        return nullptr;
    return fileListDir(path);
}

int appCountTextureFiles(const char *folder)
{
    char path[APP_PATH_SIZE];
    char **list = appListTextureFolder(folder, path, sizeof path);
    if (!list)
        return 0;
    int count = 0;
    for (char **entry = list; *entry; entry++)
        count += appIsOfferedTexture(*entry);
    fileFreeList(list);
    return count;
}

// One bucket button of the file at (x, y); the file named like the chosen texture
// also stands directly above the chosen paint-bar button, and both are at full alpha.
static void appAddBucketButton(AppState *state, const char *folderPath, const char *file,
                               GluiElementCallback callback, int x, int y)
{
    AppUnits u = appGetUnits();
    char image[APP_PATH_SIZE], name[APP_PATH_SIZE];
    if (snprintf(image, sizeof image, "%s%s%s", folderPath, "\\", file) >= (int)sizeof image)
        return;
    if (snprintf(name, sizeof name, "bucket.%s", file) >= (int)sizeof name)
        return;
    float alpha = 0.45f;
    if (state->paintTextureName && strcmp(file, state->paintTextureName) == 0) {
        int aboveY = (int)((float)state->bucketOriginY + (float)u.S + u.m);
        GluiElement *above = gluiAddButton(state->bucketPanel, name, state->bucketOriginX, aboveY,
                                           0, u.S, u.S, image, nullptr, callback);
        gluiSetElementAlpha(above, 1.0f);
        alpha = 1.0f;
    }
    GluiElement *e = gluiAddButton(state->bucketPanel, name, x, y, 0, u.S, u.S, image, nullptr,
                                   callback);
    gluiSetElementAlpha(e, alpha);
    gluiScatterElement(e);
}

void appAddBucketButtons(const char *folder, int *x, int *y)
{
    AppState *state = appGetState();
    if (!folder || !x || !y || !state->bucketPanel)
        return;
    int perRow = state->bucketRows > 0 ? state->bucketTotal / state->bucketRows : 0;
    char path[APP_PATH_SIZE];
    char **list = appListTextureFolder(folder, path, sizeof path);
    if (!list)
        return;
    GluiElementCallback callback =
        strcmp(folder, "bonus") == 0 ? appOnBucketBonusButton : appOnBucketTextureButton;
    for (char **entry = list; *entry; entry++) {
        if (!appIsOfferedTexture(*entry))
            continue;
        appAddBucketButton(state, path, *entry, callback, *x, *y);
        state->bucketColumn++;
        *x += state->bucketCell;
        // rows grow upwards; with fewer files than rows each file starts a new row
        if (state->bucketColumn >= perRow) {
            *x = state->bucketRowStart;
            *y -= state->bucketCell;
            state->bucketColumn = 0;
        }
    }
    fileFreeList(list);
}

void appOpenTextureBucket()
{
    AppState *state = appGetState();
    appPlaySound(APP_SOUND_SELECT);
    GluiElement *chosen = gluiFindElement(state->paintTextureName);
    if (!chosen)
        return;
    int x = 0, y = 0, z = 0;
    gluiGetElementPosition(chosen, &x, &y, &z);
    gluiSetElementAlpha(chosen, 1.0f);
    AppUnits u = appGetUnits();
    float cell = (float)u.S + u.m;
    y = (int)((float)u.H - ((float)u.B + 2.0f * (float)u.S + 3.0f * u.m));
    gluiDeletePanel("bucket");
    GluiPanel *panel = gluiCreatePanel("bucket", x, y, 0, u.S, u.S);
    gluiSetPanelMargin(panel, (int)u.m);
    state->bucketPanel = panel;
    state->bucketOriginX = x;
    state->bucketOriginY = y;
    state->bucketTotal = appCountTextureFiles("textures") + appCountTextureFiles("bonus");
    state->bucketColumn = 0;
    state->bucketCell = (int)cell;
    state->bucketRows = u.H <= 320 ? 2 : (u.H <= 640 ? 3 : 4);
    // the grid's columns line up with the chosen button, the first within a cell of the edge
    while (cell < (float)x)
        x = (int)((float)x - cell);
    state->bucketRowStart = x;
    appAddBucketButtons("textures", &x, &y);
    appAddBucketButtons("bonus", &x, &y);
    gluiFitPanel(panel);
}

// The file of a bucket button's name ("bucket.<file>") over the chosen texture, then
// the part again with the new texture.
static void appChooseBucketFile(const char *folder, const char *name)
{
    AppState *state = appGetState();
    static const char prefix[] = "bucket.";
    if (!name || strncmp(name, prefix, sizeof prefix - 1) != 0)
        return;
    appPlaySound(APP_SOUND_SELECT);
    appCopyTextureFile(folder, name + sizeof prefix - 1, state->paintTextureName);
    gluiSetPanelVisible(state->bucketPanel, 0);
    appReloadCurrentPart();
    appDrawFrame();
}

int appOnBucketTextureButton(const char *name)
{
    appChooseBucketFile("textures", name);
    return 0;
}

int appOnBucketBonusButton(const char *name)
{
    appChooseBucketFile("bonus", name);
    return 0;
}
