// view.cpp -- projection, lights, turntable rotation and spin, pan and zoom
#include "toolkit/view.h"

#include <GL/gl.h>
#include <GL/glu.h>

// Holds the one camera and turns it into GL matrices. The pan, zoom, extent and fit calls only
// change stored numbers, which reach GL when gluiApplyProjection next runs. Rotation works
// differently: gluiRotateView changes GL's model-view matrix and the stored rotation together, and
// gluiSpinView repeats the last turn each frame with shrinking angles. The window size is only
// read here, so it must be stored through gluiGetView before fitting or projecting.
static GluiView gluiTheView;   // the camera every frame draws under

GluiView *gluiGetView()
{
    return &gluiTheView;
}

void gluiSetViewDefaults()
{
    GluiView *v = &gluiTheView;
    v->panX = v->panY = 0.0f;
    v->centerX = v->centerY = v->centerZ = 0.0f;
    v->drawScrollX = v->drawScrollY = 0;
    // Only the stored colour changes; GL's own clear colour is set by gluiSetClearColor.
    v->clearR = v->clearG = v->clearB = 0.0f;
    v->zoom = 1.2f;
    v->zoomMin = 0.01f;
    v->zoomMax = 10.0f;
}

void gluiSetClearColor(float r, float g, float b)
{
    gluiTheView.clearR = r;
    gluiTheView.clearG = g;
    gluiTheView.clearB = b;
    glClearColor(r, g, b, 0.0f);
}

void gluiClearFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
}

// Extents of a square of side s widened by the window's aspect along its longer side.
// A window of height 0 counts as 1 high, so nothing divides by zero.
static void gluiViewExtentsFor(float s, int w, int h, float *x, float *y)
{
    // For s = 100, a window of 800 x 400 gives x = 200, y = 100, and one of 400 x 800 gives x =
    // 100, y = 200.
    float fw = (float)(w < 1 ? 1 : w), fh = (float)(h < 1 ? 1 : h);
    if (w > h) {
        *x = s * (fw / fh);
        *y = s;
    } else {
        *x = s;
        *y = s * (fh / fw);
    }
}

void gluiSetViewExtents(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    // With the shorter side as s, the extents come out as the window's own size: 800 x 600 gives
    // 800, 600 and a viewSize of 1200.
    float s = (float)(width < height ? width : height);
    gluiViewExtentsFor(s, width, height, &gluiTheView.extentX, &gluiTheView.extentY);
    gluiTheView.viewSize = 2.0f * s;
}

void gluiFitView(float size, int grow)
{
    GluiView *v = &gluiTheView;
    // Leaves a margin of 5 percent around the content.
    float s = size * 1.05f;
    float x, y;
    gluiViewExtentsFor(s, v->windowWidth, v->windowHeight, &x, &y);
    float viewSize = 2.0f * s;
    if (grow) {
        if (!(x > v->extentX || y > v->extentY || viewSize > v->viewSize))
            return;
        // Keeps viewSize times zoom constant, so the camera stays put while zoom is 1 or more:
        // viewSize 100 to 120 takes zoom 1.2 to 1.0, and the distance is 60 both times.
        v->zoom = v->zoom * (v->viewSize / viewSize);
    }
    v->extentX = x;
    v->extentY = y;
    v->viewSize = viewSize;
}

void gluiApplyProjection()
{
    GluiView *v = &gluiTheView;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With viewSize 200, zoom 1.2 gives a distance of 120. Below 1 the distance shrinks twice as
    // fast: zoom 0.8 gives 80 - 20 = 60, and 0.5 gives 0.
    float d = v->viewSize * 0.5f * v->zoom;
    if (v->zoom < 1.0f)
        d = d - (1.0f - v->zoom) * v->viewSize * 0.5f;
    float farPlane = d > v->viewSize ? 2.0f * d : 2.0f * v->viewSize;
    int h = v->windowHeight < 1 ? 1 : v->windowHeight;
    gluPerspective(30.0, (double)v->windowWidth / (double)h, 1.0, farPlane);
    // Pan and distance go into the projection, so the model-view matrix that gluiRotateView
    // accumulates in stays free of them.
    glTranslatef(-v->panX, -v->panY, -d);
    glMatrixMode(GL_MODELVIEW);
}

void gluiSetViewCenter(float x, float y, float z)
{
    gluiTheView.centerX = x;
    gluiTheView.centerY = y;
    gluiTheView.centerZ = z;
}

void gluiSetDrawScroll(int x, int y)
{
    gluiTheView.drawScrollX = x;
    gluiTheView.drawScrollY = y;
}

// Multiplies on the right of the current matrix, so with the rotation already loaded, points are
// centred first and the scene turns about its centre.
void gluiTranslateToCenter()
{
    glTranslatef(-gluiTheView.centerX, -gluiTheView.centerY, -gluiTheView.centerZ);
}

// The turn about the screen's x axis is multiplied on the left of the model-view matrix.
static void gluiRotateAboutScreenX(float b)
{
    GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // glRotatef multiplies on the right, so the old matrix is read out and multiplied back after
    // the turn.
    glLoadIdentity();
    glRotatef(b, 1.0f, 0.0f, 0.0f);
    glMultMatrixf(m);

    GluiMatrix turn;
    gluiMatIdentity(&turn);
    gluiMatRotate(&turn, b, 0.0f, 0.0f);
    gluiMatMultiply(&gluiTheView.rotation, &turn, &gluiTheView.rotation);
}

void gluiRotateView(float a, float b)
{
    GluiView *v = &gluiTheView;
    glMatrixMode(GL_MODELVIEW);
    if (a != 0.0f) {
        glRotatef(a, 0.0f, 0.0f, 1.0f);
        gluiMatRotate(&v->rotation, 0.0f, 0.0f, a);
    }
    if (b != 0.0f)
        gluiRotateAboutScreenX(b);
    // The flag is raised only for a turn that differs from the stored spin. gluiSpinView passes
    // the stored angles themselves, so its own turns don't hold up the next frame.
    v->rotatedThisFrame = 0;
    if (a != v->spinA || b != v->spinB) {
        v->spinA = a;
        v->spinB = b;
        v->rotatedThisFrame = 1;
    }
}

// The frame after a new turn only clears the flag. From then on, a turn of 5 degrees with factor
// 0.9 repeats as 5, 4.5, 4.05 and so on, until it falls below 0.01 and stops.
void gluiSpinView(float factor)
{
    GluiView *v = &gluiTheView;
    if (v->rotatedThisFrame) {
        v->rotatedThisFrame = 0;
        return;
    }
    if (v->spinA == 0.0f && v->spinB == 0.0f)
        return;
    gluiRotateView(v->spinA, v->spinB);
    v->spinA *= factor;
    v->spinB *= factor;
    if (v->spinA > -0.01f && v->spinA < 0.01f)
        v->spinA = 0.0f;
    if (v->spinB > -0.01f && v->spinB < 0.01f)
        v->spinB = 0.0f;
}

void gluiResetView()
{
    gluiTheView.panX = gluiTheView.panY = 0.0f;
    gluiTheView.zoom = 1.2f;
}

void gluiPanView(float dx, float dy)
{
    // Pan is subtracted in the projection, so a positive dx moves the scene right and a positive
    // dy moves it down.
    gluiTheView.panX -= 5.0f * dx;
    gluiTheView.panY += 5.0f * dy;
}

void gluiZoomView(float dz)
{
    GluiView *v = &gluiTheView;
    v->zoom += 0.01f * dz;
    if (v->zoom < v->zoomMin)
        v->zoom = v->zoomMin;
    // The upper limit is tested last, so it wins if the limits are crossed.
    if (v->zoom > v->zoomMax)
        v->zoom = v->zoomMax;
}

float gluiGetZoom()
{
    return gluiTheView.zoom;
}

// The current zoom is not clamped here; the new limits apply at the next gluiZoomView.
void gluiSetZoomLimits(float minimum, float maximum)
{
    gluiTheView.zoomMin = minimum;
    gluiTheView.zoomMax = maximum;
}

GluiMatrix *gluiGetViewRotation()
{
    return &gluiTheView.rotation;
}

GluiMatrix *gluiGetModelview(GluiMatrix *out)
{
    if (!out)
        return nullptr;
    GluiMatrix gl;
    gluiMatIdentity(&gl);
    glGetFloatv(GL_MODELVIEW_MATRIX, gl.m);
    // GL stores matrices by columns, so the translation moves from elements 12..14 to 3, 7 and 11.
    gluiMatTranspose(&gl, out);
    return out;
}

void gluiSetupLights()
{
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat ambient[] = {0.25f, 0.25f, 0.25f, 1.0f};
    const GLfloat specular[] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat light0Ambient[] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat light1Position[] = {0.0f, 0.0f, 1.0f, 0.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
    glEnable(GL_LIGHTING);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1.0f);
    // Only light 0's ambient part is set; GL's defaults give it white diffuse light from the
    // viewer's direction.
    glLightfv(GL_LIGHT0, GL_AMBIENT, light0Ambient);
    glLightfv(GL_LIGHT1, GL_POSITION, light1Position);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    // Lets a surface drawn later at the same depth show, which GL's default GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
}
