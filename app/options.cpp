// options.cpp -- the view-options bar: ten render toggles, locked by the kit's difficulty
#include "app/options.h"

#include <cstdio>
#include <cstring>

#include "app/build.h"
#include "app/frame.h"
#include "app/modebar.h"
#include "app/path.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/state.h"
#include "toolkit/glui.h"

// One option of the bar: its name, and whether its render option is the toggle's
// state itself (1) or its inverse (0): every toggle starts off, at the default.
struct AppViewOption {
    // Serves as the element name, the key a callback is matched by, and the stem of the image
    // files.
    const char *name;
    int         direct;
};

// The position in this table is the option's index everywhere: appRenderOptionOf lists its fields
// in the same order and appViewOptionLocked compares against it, so a reordering has to change all
// three.
static const AppViewOption appViewOptions[APP_VIEW_OPTION_COUNT] = {
    { "wireframe", 1 }, { "textures", 0 }, { "transparency", 0 }, { "lighting", 0 },
    { "reflect", 0 },   { "mirror", 0 },   { "normals", 1 },      { "points", 1 },
    { "triangles", 0 }, { "lines", 0 },
};

// The render option of the option of bar index i.
static int *appRenderOptionOf(AppRenderOptions *o, int i)
{
    // Holds addresses inside the caller's options, so the result is valid as long as they are. The
    // index is not checked here; it must be 0 to 9.
    int *const fields[APP_VIEW_OPTION_COUNT] = {
        &o->wireframe, &o->textures, &o->transparency, &o->lighting, &o->reflect,
        &o->mirror,    &o->normals,  &o->points,       &o->triangles, &o->lines,
    };
    return fields[i];
}

const char *appViewOptionName(int index)
{
    if (index < 0 || index >= APP_VIEW_OPTION_COUNT)
        return nullptr;
    return appViewOptions[index].name;
}

int appViewOptionLocked(int index, int difficulty)
{
    // Difficulty 0 leaves only index 0 open, 1 opens 0 to 2, 2 opens 0 to 5, and 3 or more opens
    // all ten.
    return (index > 5 && difficulty < 3) || (index > 2 && difficulty < 2) ||
           (index > 0 && difficulty < 1);
}

// "<prefix><name>.tga" of the interface folder, copied into out.
static void appOptionImage(char *out, int size, const char *prefix, const char *name)
{
    // The longest name built here, "locked_transparency.tga", has 23 characters.
    char file[64];
    snprintf(file, sizeof file, "%s%s.tga", prefix, name);
    // appUiPath returns one of two buffers used in turn, so the path is copied out to outlast
    // later path calls.
    snprintf(out, size, "%s", appUiPath(file));
}

void appBuildViewOptionsBar()
{
    AppState *state = appGetState();
    AppUnits u = appGetUnits();
    int y = (int)((float)u.H - ((float)u.B + u.m));
    appDeleteBottomPanel();
    GluiPanel *panel = gluiCreatePanel("bottom", 0, y, 0, u.W, u.H);
    gluiSetPanelMargin(panel, (int)u.m);
    appAddModeButtons(panel);
    int x = (int)((float)u.B + 2.0f * u.m);
    if (state->root) {
        GluiElement *top = gluiAddButton(panel, "toplevel", x, y, 0, u.B, u.B,
                                         appKitIconPath(state->root->id), nullptr,
                                         appOnViewOptionToggle);
        gluiSetElementAlpha(top, 1.0f);
        state->root->barButton = top;
    }
    float damping = 0.5f;
    for (int i = 0; i < APP_VIEW_OPTION_COUNT; i++) {
        const char *name = appViewOptions[i].name;
        // Advances before placing, so the first option stands one step right of the root icon, and
        // that place stays empty without a root. With B = 128 and m = 10 the icon is at 148,
        // "wireframe" at 286 and "textures" at 424.
        x = (int)((float)x + (float)u.B + u.m);
        GluiElement *e;
        char image[APP_PATH_SIZE], onImage[APP_PATH_SIZE];
        // A locked option is a plain button with a single image, so it has no on state and its
        // click cannot reach the render options.
        if (appViewOptionLocked(i, state->difficulty)) {
            appOptionImage(image, sizeof image, "locked_", name);
            e = gluiAddButton(panel, name, x, y, 0, u.B, u.B, image, nullptr,
                              appOnLockedOptionButton);
            gluiSetElementAlpha(e, 0.45f);
        } else {
            appOptionImage(image, sizeof image, "off_", name);
            appOptionImage(onImage, sizeof onImage, "on_", name);
            e = gluiAddToggle(panel, name, x, y, 0, u.B, u.B, image, onImage,
                              appOnViewOptionToggle, 0);
            gluiSetElementAlpha(e, 1.0f);
        }
        // Each option gets a larger offset than the one before: at H = 768 the first has -1536 and
        // the last -8448, while damping goes from 0.5 down to about 0.41.
        gluiSetElementMotion(e, 0.0f, -(float)u.H * (float)(i + 2), damping);
        damping -= 0.01f;
    }
    state->bottomPanel = panel;
}

// The ten render options into the scene, in the order the scene takes them.
static void appApplyRenderOptions(AppState *state)
{
    const AppRenderOptions &o = state->renderOptions;
    SceneContext *scene = &state->scene;
    sceneSetWireframe(scene, o.wireframe);
    sceneSetTextures(scene, o.textures);
    sceneSetTransparency(scene, o.transparency);
    sceneSetLighting(scene, o.lighting);
    sceneSetNormals(scene, o.normals);
    sceneSetReflect(scene, o.reflect);
    sceneSetMirror(scene, o.mirror);
    sceneSetPoints(scene, o.points);
    sceneSetTriangles(scene, o.triangles);
    sceneSetLines(scene, o.lines);
}

// A click changes at most one render option, but all ten are then sent to the scene. "toplevel"
// and null match no table entry, so they leave the options as they are in the loop.
int appOnViewOptionToggle(const char *name)
{
    AppState *state = appGetState();
    appPlaySound(APP_SOUND_SELECT);
    for (int i = 0; name && i < APP_VIEW_OPTION_COUNT; i++) {
        const AppViewOption &v = appViewOptions[i];
        if (strcmp(name, v.name) != 0)
            continue;
        // For a direct option the state is stored as it is: "wireframe" on gives 1. For the others
        // it is inverted: "textures" on gives 0, which turns textures off.
        int on = gluiGetElementState(name);
        *appRenderOptionOf(&state->renderOptions, i) = v.direct ? on : !on;
        break;
    }
    appApplyRenderOptions(state);
    if (name && strcmp(name, "toplevel") == 0) {
        appResetRenderOptions();
        // May delete the panel that holds the clicked button, so name is not read past this point.
        appResetBottomBar();
        // Set before appNavigateTo, as the other reload paths do, so the request is in place when
        // navigation starts.
        state->pendingBar = APP_BAR_OPTIONS;
        state->pendingGroup = nullptr;
        appNavigateTo(state->root, 1);
    }
    appDrawFrame();
    return 0;
}

int appOnLockedOptionButton(const char *)
{
    // The render options and the bar stay unchanged.
    appSetMenuState("toggle");
    return 0;
}
