// view.h -- the camera over the scene: projection, lights, turntable rotation with spin, pan, zoom
#pragma once

#include "core/matrix.h"

// The one view of the process.
struct GluiView {
    float      panX, panY;        // camera offset, subtracted in the projection
    float      extentX, extentY;  // area shown, widened along the window's longer side
    float      viewSize;          // what the camera distance is computed from
    float      zoom;              // multiplies the camera distance
    float      zoomMin, zoomMax;  // limits of gluiZoomView
    int        windowWidth;       // W, pixels
    int        windowHeight;      // H, pixels
    float      centerX, centerY, centerZ;   // scene point moved to the origin
    int        drawScrollX, drawScrollY;    // scroll of the panel being drawn or hit-tested
    float      clearR, clearG, clearB;      // frame clear colour (alpha 0)
    float      spinA;             // last rotation about the model z axis, degrees
    float      spinB;             // last rotation about the screen x axis, degrees
    int        rotatedThisFrame;  // 1: a rotation differing from the spin came since the last frame
    GluiMatrix rotation;          // turntable rotation, in step with GL's model-view matrix
};

// The one view; never null.
GluiView *gluiGetView();
// Pan 0, centre 0, draw scroll 0, clear colour black, zoom 1.2 within 0.01..10; spin,
// flag and rotation stay.
void gluiSetViewDefaults();

void gluiSetClearColor(float r, float g, float b);
void gluiClearFrame();                          // colour and depth cleared, blending off
void gluiSetViewExtents(int width, int height); // nothing when either is below 1
void gluiFitView(float size, int grow);
void gluiApplyProjection();                     // leaves GL in model-view mode
void gluiSetViewCenter(float x, float y, float z);
void gluiSetDrawScroll(int x, int y);
void gluiTranslateToCenter();
void gluiRotateView(float a, float b);          // degrees: a about model z, b about screen x
void gluiSpinView(float factor);                // once per frame
void gluiResetView();                           // pan and zoom only
void gluiPanView(float dx, float dy);
void gluiZoomView(float dz);
float gluiGetZoom();
void gluiSetZoomLimits(float minimum, float maximum);
GluiMatrix *gluiGetViewRotation();              // the view's own matrix; never null
// GL's model-view matrix in row-major form, copied into out; gives out (null gives null).
GluiMatrix *gluiGetModelview(GluiMatrix *out);
// Material and the two lights of the UI and scene (called once the window exists).
void gluiSetupLights();
