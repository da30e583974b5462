// font.h -- text drawn onto a canvas through FreeType
#pragma once

#include <string>

#include "tools/kitgen/image.h"

struct KgFont {
    void *library;   // FT_Library
    void *face;      // FT_Face
};

// 1 when the font file was opened.
int  kgFontOpen(KgFont &font, const char *path);
void kgFontClose(KgFont &font);

// Width in pixels of the text at a pixel size.
float kgTextWidth(KgFont &font, const std::string &text, float size);
// The largest size up to size at which the text fits maxWidth.
float kgFitTextSize(KgFont &font, const std::string &text, float size, float maxWidth);
// Text centred on cx with its baseline at y.
void kgDrawText(KgCanvas &c, KgFont &font, const std::string &text, float size, float cx, float y,
                KgColor col);
// The same with a dark shadow one pixel down and right, for text over pictures.
void kgDrawLabel(KgCanvas &c, KgFont &font, const std::string &text, float size, float cx, float y,
                 KgColor col, KgColor shadow);
