// draw.cpp -- panels and their elements drawn in window pixels, and the end of a frame
#include "toolkit/draw.h"

#include <GL/gl.h>

#include "platform/clock.h"
#include "toolkit/flyin.h"
#include "toolkit/shell.h"
#include "toolkit/text.h"
#include "toolkit/texture.h"
#include "toolkit/view.h"

// Draws the panels over the finished scene in window pixels, presents the frame and sleeps to pace
// the loop. Control goes from the panel list to each panel's elements and then to the text or
// image routine. A panel's scroll travels through the shared view, set before its elements are
// drawn and zeroed after.
void gluiFinishFrame()
{
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gluiDrawPanels(gluiFirstPanel());
    glFlush();
    gluiSwapBuffers();
    platSleep(GLUI_FRAME_SLEEP_MS);
}

void gluiDrawPanels(GluiPanel *first)
{
    for (GluiPanel *panel = first; panel; panel = panel->next)
        gluiDrawPanel(panel);
}

void gluiDrawPanel(GluiPanel *panel)
{
    if (!panel || !panel->visible)
        return;
    gluiSetDrawScroll(panel->scrollX, panel->scrollY);
    gluiDrawElements(panel->elements);
    gluiSetDrawScroll(0, 0);
}

void gluiDrawElements(GluiElement *first)
{
    // All elements are moved before the first is drawn, so one frame shows them at the same step.
    gluiAnimateElements(first);
    for (GluiElement *e = first; e; e = e->next)
        gluiDrawElement(e);
}

// Window pixels, origin top left; s is H (text: glyphs upright) or -H (y downwards).
// A window of height 0 counts as 1 high, so nothing divides by zero.
static void gluiPixelProjection(int isText)
{
    const GluiView *view = gluiGetView();
    float w = (float)(view->windowWidth < 1 ? 1 : view->windowWidth);
    float h = (float)(view->windowHeight < 1 ? 1 : view->windowHeight);
    float s = isText ? h : -h;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The translation reaches a vertex before the scale. With h 600, an image's y 0 becomes 1
    // (top) and 600 becomes -1 (bottom). For text 0 is also the top, but -600 is the bottom.
    glScalef(2.0f / w, 2.0f / s, 1.0f);
    glTranslatef(-w / 2.0f, s / 2.0f, 0.0f);
}

static void gluiDrawTextElement(const GluiElement *e, float px, float py)
{
    gluiTextSelectFont(0);
    gluiTextSetPosition(px, py, 0.0f);
    gluiTextSetAlign(e->alignment);
    if (e->text)
        gluiTextDraw(e->text);
    if (!e->caret)
        return;
    float w = 0.0f, h = 0.0f;
    if (e->text)
        gluiTextMeasure(e->text, &w, &h);
    // The caret stands 2 pixels after the end of the text. For text 40 wide at px 100 that is 142
    // when left aligned, 122 when centred and 102 when right aligned.
    if (e->alignment == GLUI_ALIGN_RIGHT)
        w = 0.0f;
    else if (e->alignment == GLUI_ALIGN_CENTER)
        w = w / 2.0f;
    gluiTextSetPosition(px + w + 2.0f, py, 0.0f);
    gluiTextDraw("|");
}

static void gluiDrawImageElement(const GluiElement *e, float px, float py)
{
    gluiBindTexture(e->state != 0 ? e->onTexture : e->texture);
    // Must follow the bind, which switches blending off for a texture without alpha; a faded
    // opaque image would otherwise be drawn solid.
    if (e->alpha < 1.0f) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    float right = px + (float)e->width, bottom = py + (float)e->height;
    glBegin(GL_TRIANGLE_STRIP);
    glColor4f(1.0f, 1.0f, 1.0f, e->alpha);
    // Textures are uploaded top row first, so t 0 is the top edge.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(px, py);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(px, bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(right, py);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(right, bottom);
    glEnd();
}

void gluiDrawElement(GluiElement *element)
{
    if (!element || !element->visible)
        return;
    const GluiView *view = gluiGetView();
    // The offsets move only the picture; gluiElementHitTest tests x and y without them.
    float px = (float)element->x + element->offsetX;
    float py = (float)element->y + element->offsetY;
    if (element->inLayout) {
        px -= (float)view->drawScrollX;
        py += (float)view->drawScrollY;
    }
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    int isText = element->kind == GLUI_TEXT;
    gluiPixelProjection(isText);
    glMatrixMode(GL_MODELVIEW);
    // The modelview holds the scene's rotation, so it is saved and restored. The projection is
    // simply overwritten.
    glPushMatrix();
    glLoadIdentity();
    if (isText)
        gluiDrawTextElement(element, px, py);
    else
        gluiDrawImageElement(element, px, py);
    glPopMatrix();
}
