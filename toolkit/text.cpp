// text.cpp -- font slots over FTGL's texture fonts: loading, drawing, measuring
#include "toolkit/text.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/fonts.h"
#include "platform/path.h"

enum { GLUI_TEXT_WIDE_MAX = 1024 };   // characters widened on the stack; longer texts use the kept buffer

static GluiFont      gluiFonts[GLUI_FONT_SLOTS];   // the slots; empty until gluiFontInit
static GluiTextState gluiText;                     // position, colour, slot, alignment

static int gluiSlotInRange(int slot)
{
    return slot >= 0 && slot < GLUI_FONT_SLOTS;
}

static GluiFont *gluiLoadedSlot(int slot)
{
    if (!gluiSlotInRange(slot) || !gluiFonts[slot].loaded || !gluiFonts[slot].font)
        return nullptr;
    return &gluiFonts[slot];
}

static wchar_t *gluiLongText = nullptr;   // widened texts too long for the stack; kept
static size_t   gluiLongTextSize = 0;     // its size in characters

// The system's text is one byte per character; FTGL would read char text as UTF-8,
// so each byte becomes one wide character of the same code (Latin-1). A short text
// goes into the caller's array, a longer one into the kept buffer, grown when needed,
// so drawing short texts allocates nothing. Gives the widened text.
static const wchar_t *gluiWiden(const char *text, wchar_t *local, size_t localSize)
{
    size_t n = strlen(text);
    wchar_t *wide = local;
    if (n >= localSize) {
        if (n >= gluiLongTextSize) {
            wchar_t *grown = (wchar_t *)realloc(gluiLongText, (n + 1) * sizeof(wchar_t));
            if (grown) {
                gluiLongText = grown;
                gluiLongTextSize = n + 1;
            }
        }
        if (n < gluiLongTextSize)
            wide = gluiLongText;
        else
            n = localSize - 1;   // out of memory: the part that fits
    }
    for (size_t i = 0; i < n; i++)
        wide[i] = (wchar_t)(unsigned char)text[i];
    wide[n] = 0;
    return wide;
}

int gluiFileExists(const char *path)
{
    if (!path)
        return 0;
    return platFileSize(path) >= 0 || platIsFolder(path);
}

int gluiFontInit()
{
    for (int slot = 0; slot < GLUI_FONT_SLOTS; slot++) {
        gluiFontUnload(slot);
        gluiFonts[slot] = GluiFont{};
    }
    gluiText = GluiTextState{};
    gluiText.r = gluiText.g = gluiText.b = 1.0f;
    return gluiFontLoad(0, "Arial", 36);
}

// The file to load for a name: the name when it exists as written, else the installed
// font of that family. 0 when neither exists.
static int gluiFontFile(const char *name, char *path, int size)
{
    snprintf(path, (size_t)size, "%s", name);
    if (gluiFileExists(path))
        return 1;
    if (platFindFontFile(name, path, size))
        return 1;
    snprintf(path, (size_t)size, "%s", name);   // the slot keeps what was tried
    return 0;
}

int gluiFontLoad(int slot, const char *name, int size)
{
    if (!gluiSlotInRange(slot))
        return 0;
    GluiFont *f = &gluiFonts[slot];
    if (f->loaded)
        gluiFontUnload(slot);
    if (!name || strlen(name) > GLUI_FONT_NAME_MAX)
        return 0;
    char hostPath[GLUI_FONT_PATH_SIZE];
    if (!gluiFontFile(name, f->path, sizeof f->path) ||
        !platHostPath(f->path, hostPath, sizeof hostPath))
        return 0;
    FTTextureFont *font = new (std::nothrow) FTTextureFont(hostPath);
    if (!font)
        return 0;
    if (font->Error()) {
        delete font;
        return 0;
    }
    f->font = font;
    f->loaded = 1;
    f->size = (float)size;
    f->font->FaceSize((unsigned int)(size < 0 ? 0 : size), 72);
    f->font->CharMap(FT_ENCODING_ADOBE_LATIN_1);
    f->scaleX = f->scaleY = f->scaleZ = 1.0f;
    return 1;
}

void gluiFontUnload(int slot)
{
    if (!gluiSlotInRange(slot) || !gluiFonts[slot].loaded)
        return;
    delete gluiFonts[slot].font;
    gluiFonts[slot].font = nullptr;
    gluiFonts[slot].loaded = 0;
}

int gluiFontSelect(int slot)
{
    if (!gluiLoadedSlot(slot))
        return 0;
    gluiText.slot = slot;
    return 1;
}

int gluiFontSetScale(int slot, float x, float y, float z)
{
    GluiFont *f = gluiLoadedSlot(slot);
    if (!f)
        return 0;
    f->scaleX = x;
    f->scaleY = y;
    f->scaleZ = z;
    return 1;
}

void gluiFontSetPosition(float x, float y, float z)
{
    gluiText.x = x;
    gluiText.y = y;
    gluiText.z = z;
}

void gluiFontSetAlign(int alignment)
{
    gluiText.alignment = alignment;
}

void gluiFontRender(const char *text)
{
    GluiFont *f = gluiLoadedSlot(gluiText.slot);
    if (!text || !f)
        return;
    wchar_t local[GLUI_TEXT_WIDE_MAX];
    const wchar_t *wide = gluiWiden(text, local, GLUI_TEXT_WIDE_MAX);
    glColor4f(gluiText.r, gluiText.g, gluiText.b, 1.0f);
    glPushMatrix();
    glTranslatef(gluiText.x, -gluiText.y, gluiText.z);
    glScalef(f->scaleX, f->scaleY, f->scaleZ);
    if (gluiText.alignment == GLUI_ALIGN_RIGHT || gluiText.alignment == GLUI_ALIGN_CENTER) {
        FTBBox box = f->font->BBox(wide, -1, FTPoint(), FTPoint());
        float w = box.Upper().Xf() - box.Lower().Xf();
        glTranslatef(gluiText.alignment == GLUI_ALIGN_RIGHT ? -w : -w / 2.0f, 0.0f, 0.0f);
    }
    f->font->Render(wide, -1, FTPoint(), FTPoint(), FTGL::RENDER_FRONT);
    glPopMatrix();
    glFlush();
}

int gluiFontMeasure(const char *text, float *width, float *height)
{
    if (!width || !height)
        return 0;
    *width = 0.0f;
    *height = 0.0f;
    GluiFont *f = gluiLoadedSlot(gluiText.slot);
    if (!text || !f)
        return 0;
    wchar_t local[GLUI_TEXT_WIDE_MAX];
    const wchar_t *wide = gluiWiden(text, local, GLUI_TEXT_WIDE_MAX);
    FTBBox box = f->font->BBox(wide, -1, FTPoint(), FTPoint());
    *width = (box.Upper().Xf() - box.Lower().Xf()) * f->scaleX;
    *height = (box.Upper().Yf() - box.Lower().Yf()) * f->scaleY;
    return 1;
}

const GluiFont *gluiFontSlot(int slot)
{
    return gluiSlotInRange(slot) ? &gluiFonts[slot] : nullptr;
}

const GluiTextState *gluiGetTextState()
{
    return &gluiText;
}

int  gluiTextInit() { return gluiFontInit(); }
int  gluiTextLoadFont(int slot, const char *name, int size) { return gluiFontLoad(slot, name, size); }
int  gluiTextSelectFont(int slot) { return gluiFontSelect(slot); }
void gluiTextSetPosition(float x, float y, float z) { gluiFontSetPosition(x, y, z); }
void gluiTextSetAlign(int alignment) { gluiFontSetAlign(alignment); }
void gluiTextDraw(const char *text) { gluiFontRender(text); }
int  gluiTextMeasure(const char *text, float *width, float *height)
{
    return gluiFontMeasure(text, width, height);
}
