// font.cpp -- FreeType glyph rendering onto the supersampled canvas
#include "tools/kitgen/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

// Measures and draws single-line text through FreeType at sample resolution. One glyph walk serves
// both: without a canvas it only adds up advances, with one it also blends each glyph's grey
// bitmap into the samples. kgFontOpen must have filled the font first; with a null face the width
// is 0 and drawing does nothing.
int kgFontOpen(KgFont &font, const char *path)
{
    font.library = nullptr;
    font.face = nullptr;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return 0;
    FT_Face face;
    if (FT_New_Face(library, path, 0, &face) != 0) {
        FT_Done_FreeType(library);
        return 0;
    }
    font.library = library;
    font.face = face;
    return 1;
}

void kgFontClose(KgFont &font)
{
    // The face goes before the library that owns it; clearing both handles makes a second close do
    // nothing.
    if (font.face)
        FT_Done_Face((FT_Face)font.face);
    if (font.library)
        FT_Done_FreeType((FT_Library)font.library);
    font.face = nullptr;
    font.library = nullptr;
}

// Walks the glyphs of the text at a size in samples; draws them when c is given.
// Gives the advance width in samples.
static float kgTextRun(KgFont &font, const std::string &text, int samplePx, KgCanvas *c,
                       float penX, float baseY, KgColor col)
{
    FT_Face face = (FT_Face)font.face;
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)samplePx);
    float start = penX;
    // Index 0 is the missing glyph, so it also stands for "no left neighbour" and gets no kerning.
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        FT_UInt index = FT_Get_Char_Index(face, ch);
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
            // FreeType gives 26.6 fixed point: -96 is -1.5 samples.
            penX += kern.x / 64.0f;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot g = face->glyph;
        if (c) {
            int ox = (int)std::floor(penX) + g->bitmap_left;
            // bitmap_top counts up from the baseline while canvas rows grow downwards: baseline
            // 240 and top 30 start at row 210.
            int oy = (int)std::floor(baseY) - g->bitmap_top;
            for (unsigned row = 0; row < g->bitmap.rows; row++) {
                for (unsigned x = 0; x < g->bitmap.width; x++) {
                    unsigned char v = g->bitmap.buffer[row * g->bitmap.pitch + x];
                    if (v)
                        kgBlendSample(*c, ox + (int)x, oy + (int)row, col, v / 255.0f);
                }
            }
        }
        penX += g->advance.x / 64.0f;
        previous = index;
    }
    return penX - start;
}

float kgTextWidth(KgFont &font, const std::string &text, float size)
{
    if (!font.face)
        return 0.0f;
    int samplePx = (int)std::lround(size * 4.0f);
    return kgTextRun(font, text, samplePx, nullptr, 0.0f, 0.0f, KgColor{ 0, 0, 0 }) / 4.0f;
}

float kgFitTextSize(KgFont &font, const std::string &text, float size, float maxWidth)
{
    // Stops at 6 or just below even if the text is still too wide.
    while (size > 6.0f && kgTextWidth(font, text, size) > maxWidth)
        size -= 0.5f;
    return size;
}

void kgDrawText(KgCanvas &c, KgFont &font, const std::string &text, float size, float cx, float y,
                KgColor col)
{
    if (!font.face)
        return;
    int samplePx = (int)std::lround(size * c.scale);
    // Measured at the canvas's own scale to centre what is drawn: cx 64 at scale 3 with width 90
    // starts at 147.
    float width = kgTextRun(font, text, samplePx, nullptr, 0.0f, 0.0f, col);
    kgTextRun(font, text, samplePx, &c, cx * c.scale - width * 0.5f, y * c.scale, col);
}

void kgDrawLabel(KgCanvas &c, KgFont &font, const std::string &text, float size, float cx, float y,
                 KgColor col, KgColor shadow)
{
    // The offset grows with the text: 1 pixel at size 14, about 2.4 at 34. The shadow goes first
    // so the text covers it.
    float d = size / 14.0f;
    kgDrawText(c, font, text, size, cx + d, y + d, shadow);
    kgDrawText(c, font, text, size, cx, y, col);
}
