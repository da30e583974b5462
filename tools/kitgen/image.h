// image.h -- RGB images, a supersampled drawing canvas and the TGA encoder
#pragma once

#include <string>
#include <vector>

struct KgColor {
    float r, g, b;   // 0..1
};

// Pixels top row first, 3 bytes (R, G, B) each.
struct KgImage {
    int width;
    int height;
    std::vector<unsigned char> rgb;
};

// Drawing surface of width x height pixels with scale x scale samples per pixel;
// coordinates given to the drawing calls are in pixels (fractions allowed).
struct KgCanvas {
    int width;
    int height;
    int scale;
    std::vector<float> rgb;     // samples, row-major, 3 floats each
    std::vector<float> cover;   // 0 where nothing was drawn on the background
};

KgColor kgRgb(int r, int g, int b);
KgColor kgMix(KgColor a, KgColor b, float t);
KgColor kgScaleColor(KgColor a, float f);

KgImage kgImageMake(int width, int height, KgColor fill);
KgColor kgImageGet(const KgImage &image, int x, int y);   // wraps around the edges
void    kgImageSet(KgImage &image, int x, int y, KgColor c);

KgCanvas kgCanvasMake(int width, int height, int scale, KgColor fill);
void kgBlendSample(KgCanvas &c, int sx, int sy, KgColor col, float alpha);
void kgFillRect(KgCanvas &c, float x0, float y0, float x1, float y1, KgColor col, float alpha);
void kgFillGradient(KgCanvas &c, float x0, float y0, float x1, float y1, KgColor top, KgColor bottom);
void kgFillPolygon(KgCanvas &c, const std::vector<float> &xy, KgColor col, float alpha);
void kgFillCircle(KgCanvas &c, float cx, float cy, float r, KgColor col, float alpha);
void kgFillRoundRect(KgCanvas &c, float x0, float y0, float x1, float y1, float radius,
                     KgColor col, float alpha);
void kgStrokeLine(KgCanvas &c, float x0, float y0, float x1, float y1, float width,
                  KgColor col, float alpha);
// Arc from angle a0 to a1 (degrees, 0 = right, counter-clockwise on screen).
void kgStrokeArc(KgCanvas &c, float cx, float cy, float r, float a0, float a1, float width,
                 KgColor col);
// Filled arrow head with its tip at (tx, ty) pointing along angle (degrees, screen ccw).
void kgArrowHead(KgCanvas &c, float tx, float ty, float angle, float length, float width,
                 KgColor col);

// Averages the samples. keyBlack: pixels never drawn on stay exactly black, every
// other pixel is kept off pure black so that a black colour key cannot hit it.
KgImage kgCanvasResolve(const KgCanvas &c, int keyBlack);

// Uncompressed true-colour TGA (type 2, 24 bits, bottom-left origin).
std::vector<unsigned char> kgTgaBytes(const KgImage &image);
