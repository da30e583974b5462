// frame.h -- the application's event handler, the frame, camera helpers and render-option defaults
#pragma once

#include "toolkit/input.h"

// The one GluiEventHandler: drags, buttons, keys, reshape, display and idle.
void appOnEvent(GluiEvent &event);
// One frame: spin, animation, a loading step, highlights, 3D pass, move arrows, glue, finish.
void appDrawFrame();
// The frame's step for a move mode whose axis is in place: it passes to the next axis
// not in place (x, y, z in turn), or to rotate when all three are.
void appAdvanceMoveMode();
// Callback of "rotate", "pan", "zoom", the three sticky buttons and the six arrows; 0.
int  appOnTouchModeButton(const char *name);
// View fitted to 100, scene extent 100, view and grid centre at the origin.
void appResetCamera();
// View fitted to the scene's grid extent.
void appFitCameraToScene();
// The view and the kit's view centre at the centre of all loaded models (extents recomputed).
void appCentreViewOnScene();
// The view turns about the centre of all loaded models and shows them whole above the
// bottom bar, however it is turned: pan and zoom reset, the picture lifted by half the
// bar's height. Nothing without a model.
void appFitCameraToGroup();
// The perspective projection; the model-view matrix stays as it is.
void appApplyProjection();
// The ten render options to their defaults, the scene's display flags to fixed values.
void appResetRenderOptions();
// View, camera, actions, render options and scene back to their start.
void appResetViewAndScene();
// Forgets the last pointer position and event time (start of the run, tests).
void appResetEventState();
