// state.h -- AppState, the application's one state record, its constants and widget units
#pragma once

#include "app/actions.h"
#include "app/kitdata.h"
#include "scene/scene.h"
#include "toolkit/panel.h"

enum {
    APP_DRAG_ROTATE = 1,
    APP_DRAG_PAN = 2,
    APP_DRAG_ZOOM = 3,
    APP_DRAG_MOVE_X = 4,
    APP_DRAG_MOVE_Y = 5,
    APP_DRAG_MOVE_Z = 6,
};

enum {
    APP_MODE_BUILD = 1,
    APP_MODE_PAINT = 2,
    APP_MODE_PLAY = 3,
};

enum {
    APP_BAR_NONE = 0,
    APP_BAR_GROUP = 1,
    APP_BAR_OPTIONS = 2,
    APP_BAR_ACTIONS = 3,
};

// Order of the six move arrows in arrowButtons.
enum {
    APP_ARROW_RED_MINUS = 0,
    APP_ARROW_RED_PLUS,
    APP_ARROW_GREEN_MINUS,
    APP_ARROW_GREEN_PLUS,
    APP_ARROW_BLUE_MINUS,
    APP_ARROW_BLUE_PLUS,
    APP_ARROW_COUNT
};

// The ten render options, each the value of the scene's display flag of that name.
struct AppRenderOptions {
    int wireframe;
    int textures;
    int transparency;
    int lighting;
    int normals;
    int reflect;
    int mirror;
    int points;
    int triangles;
    int lines;
};

// The whole run's settings and state; one instance (appGetState), cleared by appInit.
// Widget and panel references are the toolkit's, part references nodes of the tree,
// model ids serial ids held by the scene (0: none).
struct AppState {
    const char      *appFolder;          // root of ui, audio, kit images, texture alternatives
    const char      *modelFolder;        // root of the kit folder: data files, models, progress
    const char      *uiFolder;           // subfolder of appFolder holding the interface images
    float            clearColor[3];
    int              axisModel;          // axis model beside the part being placed
    int              partModel;          // model of the part being placed (or shown in paint mode)
    GluiElement     *arrowButtons[APP_ARROW_COUNT];  // move arrows of "screen"
    GluiElement     *screenGlueButton;   // "glue" of "screen"
    GluiElement     *menuButton;         // "menu"
    GluiElement     *dragButtons[3];     // "rotate", "pan", "zoom"
    GluiElement     *webLinkButtons[2];
    GluiElement     *restartButtons[4];  // "diff0" .. "diff3"
    GluiElement     *exitButton;         // "cancel"
    GluiElement     *fullScreenButton;   // the toggle "fullscreen"
    GluiElement     *stickyButtons[3];   // "stickyred", "stickygreen", "stickyblue"
    GluiElement     *barGlueButton;      // "glue" of a group bar; null whenever "bottom" has none
    GluiElement     *modeButtons[3];     // "build", "paint", "play"
    int              placing;            // move arrows and sticky buttons in use
    int              fullScreen;
    int              menuOpen;
    int              modeColumnExpanded;
    int              iosMode;
    float            arrowDistance;      // d: arrows' distance from the part, model units
    float            partOffset[3];      // how far the part being placed is from its place
    float            viewCenter[3];      // the point the view turns about
    int              inPlace[3];         // x, y, z of the part being placed are in place
    int              loading;            // progressive loading under way
    int              width;              // W, window pixels
    int              height;             // H
    int              barEndX;            // where the group bar ends and the paint bar begins
    int              difficulty;         // 0..3: axes a part is displaced along
    int              dragMode;           // APP_DRAG_*
    int              savedDragMode;      // restored when a held button or arrow is released; 0 none
    int              dragIgnored;        // 1 from a snap or a glue until no button is held: drags do nothing
    int              heldButtons;        // mouse buttons pressed and not yet released
    AppRenderOptions renderOptions;
    AppPart         *root;
    AppPart         *currentGroup;       // the group (or leaf) whose bar is shown
    AppPart         *currentPart;        // the part being placed or shown
    const char      *paintTextureName;   // texture file last chosen in the paint bar
    SceneContext     scene;              // the scene engine's whole state
    GluiPanel       *splash;             // "splash" while shown; appSplashPending() until built; null after
    GluiPanel       *screenPanel;        // "screen"
    GluiPanel       *topLeftPanel;       // "topleft"
    GluiPanel       *topRightPanel;      // "topright"
    GluiPanel       *bottomPanel;        // "bottom"
    int              mode;               // APP_MODE_*
    int              pendingBar;         // APP_BAR_*: built when progressive loading ends
    AppPart         *pendingGroup;       // the group whose bar is pending
    GluiPanel       *bucketPanel;        // paint mode's texture bucket
    int              bucketTotal;
    int              bucketRows;
    int              bucketOriginX;
    int              bucketOriginY;
    int              bucketColumn;
    int              bucketCell;
    int              bucketRowStart;
    int              actionSlotCount;    // slots played: the last slot holding actions + 1
    AppAction       *actionSlots[APP_ACTION_SLOTS];  // first action of each slot
};

// The process's one AppState; never null.
AppState *appGetState();
// The non-null mark the splash field holds while the splash is pending but not yet
// built; never a real panel, never drawn or deleted.
GluiPanel *appSplashPending();

// Milliseconds from the toolkit's clock.
float appNowMs();
// A widget size in whole pixels: truncated, but 128 above 128 and 64 below 64.
int appButtonSize(float size);
