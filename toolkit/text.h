// text.h -- single lines of text in 13 font slots, drawn and measured through FTGL
#pragma once

class FTTextureFont;

enum { GLUI_ALIGN_LEFT = 1, GLUI_ALIGN_RIGHT = 2, GLUI_ALIGN_CENTER = 3 };

enum {
    GLUI_FONT_SLOTS = 13,
    GLUI_FONT_PATH_SIZE = 1024,
    GLUI_FONT_NAME_MAX = 984,   // longer font names are refused
};

// One font slot.
struct GluiFont {
    int            loaded;                     // 1 while the slot holds a font
    char           path[GLUI_FONT_PATH_SIZE];  // file of the last load attempt
    float          size;                       // point size of the load
    FTTextureFont *font;                       // owned; null when empty
    float          scaleX, scaleY, scaleZ;     // applied when drawing and measuring
};

// Where and how the next text is drawn.
struct GluiTextState {
    float x, y, z;     // x right, y down (the window row of the baseline in the UI pass)
    float r, g, b;     // white
    int   slot;        // current slot
    int   alignment;   // GLUI_ALIGN_*; 0 draws like left
};

// Facade of the toolkit's text, one to one onto the font operations below.
int  gluiTextInit();                                          // 1 when slot 0 loaded
int  gluiTextLoadFont(int slot, const char *name, int size);  // 1 on success
int  gluiTextSelectFont(int slot);                            // 1 when it holds a font
void gluiTextSetPosition(float x, float y, float z);
void gluiTextSetAlign(int alignment);
void gluiTextDraw(const char *text);
int  gluiTextMeasure(const char *text, float *width, float *height);   // 1 when measured

// Empties every slot, resets the text state, loads slot 0 with "Arial" at 36; 1 when it loaded.
int  gluiFontInit();
// The name is a font file path, or else a family looked up among the installed fonts.
// 0 for a slot outside 0..12, a null or over-long name, no such font, or a faulty font
// (the slot is then empty).
int  gluiFontLoad(int slot, const char *name, int size);
int  gluiFontSelect(int slot);                  // 1, or 0 (current slot unchanged)
int  gluiFontSetScale(int slot, float x, float y, float z);   // 1 when the slot holds a font
void gluiFontUnload(int slot);
void gluiFontSetPosition(float x, float y, float z);
void gluiFontSetAlign(int alignment);
void gluiFontRender(const char *text);          // nothing for null or an empty slot
int  gluiFontMeasure(const char *text, float *width, float *height);   // 0 when not measured
// 1 when the path exists in the file system, 0 for null or when it does not.
int  gluiFileExists(const char *path);

// A slot (0..12) for inspection; null outside the range.
const GluiFont *gluiFontSlot(int slot);
// The text state; never null.
const GluiTextState *gluiGetTextState();
