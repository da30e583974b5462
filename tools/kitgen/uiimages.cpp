// uiimages.cpp -- glyphs and labels of the interface buttons and view options
#include "tools/kitgen/uiimages.h"

#include <cmath>
#include <string>

// Draws the button pictures of the interface in code and hands them back as a list of named
// images. A builder starts from one of two blank canvases, a coloured tile or a black ground,
// paints its glyph back to front, adds its text and resolves the canvas to an image. Positions are
// in units of the 128 x 128 button with y growing downwards, while angles are in degrees and run
// counter-clockwise, hence the minus signs before the sines. The font is passed by reference
// through the builders that write text; otherwise they share only constants.
static const float kgPi = 3.14159265358979f;
static const int   kgUiSize = 128;
// Passed to the canvas beside its size; drawing coordinates stay in 0..128 and are not multiplied
// by it.
static const int   kgUiSuper = 4;

static const KgColor kgWhite = { 1, 1, 1 };
// Not quite black, so rims and text shadows differ from the pure black ground that kgKeyed lays
// down.
static const KgColor kgShadow = { 0.12f, 0.12f, 0.14f };

// Greyed-out version of a colour, for options that are off or locked.
static KgColor kgInk(KgColor c, int dim)
{
    // Any non-zero dim takes the grey, so kgOptionButton can pass the plain test state != 0 for
    // both of its muted states.
    return dim ? kgMix(c, kgRgb(150, 150, 150), 0.7f) : c;
}

// A button tile: rounded, glossy, on the window's clear grey so its corners vanish.
static KgCanvas kgTile(KgColor colour)
{
    KgCanvas c = kgCanvasMake(kgUiSize, kgUiSize, kgUiSuper, kgRgb(64, 64, 64));
    // Three layers from the outside in: a darker edge, the face 3 units further in, and a faint
    // white gloss over the upper half. The radii shrink with the inset (18, 15, 13) to keep the
    // borders even, and the order matters because each layer covers part of the one before.
    kgFillRoundRect(c, 3, 3, 125, 125, 18, kgScaleColor(colour, 0.55f), 1.0f);
    kgFillRoundRect(c, 6, 6, 122, 122, 15, colour, 1.0f);
    kgFillRoundRect(c, 9, 8, 119, 60, 13, kgWhite, 0.16f);
    return c;
}

// A black canvas for the buttons the application keys black.
static KgCanvas kgKeyed()
{
    // Canvases from here are resolved with 1 as the second argument and those from kgTile with 0;
    // keep the pairs together when adding a button.
    return kgCanvasMake(kgUiSize, kgUiSize, kgUiSuper, KgColor{ 0, 0, 0 });
}

static void kgLabel(KgCanvas &c, KgFont &font, const std::string &text)
{
    // The size is fitted to each text, so "Transparency" and "Exit" can share one call. Everything
    // is placed about x = 64, and glyphs stay mostly above the text line at y = 116.
    kgDrawLabel(c, font, text, kgFitTextSize(font, text, 19, 110), 64, 116, kgWhite, kgShadow);
}

// A line drawn over a dark outline, so it reads on any background.
static void kgInked(KgCanvas &c, float x0, float y0, float x1, float y1, float w, KgColor col)
{
    // The rim is 4 units wider than the line, so 2 show on each side. It has to go first or it
    // would hide the colour.
    kgStrokeLine(c, x0, y0, x1, y1, w + 4, kgShadow, 1.0f);
    kgStrokeLine(c, x0, y0, x1, y1, w, col, 1.0f);
}

// Straight arrow from (x0, y0) to its tip at (x1, y1); outline: its dark rim only.
static void kgArrowShape(KgCanvas &c, float x0, float y0, float x1, float y1, float w, KgColor col, int outline)
{
    // The y difference is negated because the canvas grows downwards: an arrow from (64, 50) to
    // (64, 12) gives atan2(38, 0), which is 90 degrees, straight up.
    float angle = std::atan2(-(y1 - y0), x1 - x0) * 180.0f / kgPi;
    float len = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    // Divides by the length, so the start and the tip must be different points.
    float ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    // The shaft stops 1.6 w short of the tip so that its blunt end stays hidden in the head, which
    // is 2.6 w long. With w = 5 the shaft ends 8 units before the tip and the head reaches back
    // 13.
    float bx = x1 - ux * (w * 1.6f), by = y1 - uy * (w * 1.6f);
    if (outline) {
        kgStrokeLine(c, x0, y0, bx, by, w + 4, kgShadow, 1.0f);
        // The rim's head is larger and its tip lies 2.5 units further on, so that a dark border
        // also shows in front of the point.
        kgArrowHead(c, x1 + ux * 2.5f, y1 + uy * 2.5f, angle, w * 2.6f + 5, w * 3.0f + 6, kgShadow);
    } else {
        kgStrokeLine(c, x0, y0, bx, by, w, col, 1.0f);
        kgArrowHead(c, x1, y1, angle, w * 2.6f, w * 3.0f, col);
    }
}

static void kgInkedArrow(KgCanvas &c, float x0, float y0, float x1, float y1, float w, KgColor col)
{
    kgArrowShape(c, x0, y0, x1, y1, w, col, 1);
    kgArrowShape(c, x0, y0, x1, y1, w, col, 0);
}

// Arrows sharing a tail: every rim first, so no rim cuts across another arrow.
static void kgArrowFan(KgCanvas &c, float x0, float y0, const std::vector<float> &tips, float w, KgColor col)
{
    // The first pass draws rims and the second the colours. Tips is a flat list of x, y pairs;
    // testing i + 1 < size() ignores an odd last value and copes with an empty list, where size()
    // - 1 would wrap round.
    for (int outline = 1; outline >= 0; outline--)
        for (size_t i = 0; i + 1 < tips.size(); i += 2)
            kgArrowShape(c, x0, y0, tips[i], tips[i + 1], w, col, outline);
}

// Fills a bar of length len and width wid centred on (cx, cy), its long side turned by angle
// degrees.
static void kgRotRect(KgCanvas &c, float cx, float cy, float len, float wid, float angle, KgColor col)
{
    float a = angle * kgPi / 180.0f;
    float dx = std::cos(a), dy = -std::sin(a);
    // The normal is the direction turned by a right angle. The corners below go round the outline
    // in order, since swapping two would make the polygon cross itself. At angle 0 they are lower
    // right, lower left, upper left and upper right.
    float nx = -dy, ny = dx;
    std::vector<float> xy = { cx + dx * len / 2 + nx * wid / 2, cy + dy * len / 2 + ny * wid / 2,
                              cx - dx * len / 2 + nx * wid / 2, cy - dy * len / 2 + ny * wid / 2,
                              cx - dx * len / 2 - nx * wid / 2, cy - dy * len / 2 - ny * wid / 2,
                              cx + dx * len / 2 - nx * wid / 2, cy + dy * len / 2 - ny * wid / 2 };
    kgFillPolygon(c, xy, col, 1.0f);
}

// Circular arrow round (cx, cy) from a0 to a1 degrees, its head beyond a1.
static void kgRoundArrow(KgCanvas &c, float cx, float cy, float r, float a0, float a1, float w, KgColor col)
{
    kgStrokeArc(c, cx, cy, r, a0, a1, w + 4, kgShadow);
    kgStrokeArc(c, cx, cy, r, a0, a1, w, col);
    float a = a1 * kgPi / 180.0f;
    // The head follows the tangent at the end of the arc, a quarter turn ahead of a1 when the
    // sweep goes up and behind it when it goes down. For 110 to 400 the heading is 490, the same
    // as 130 degrees, up and to the left.
    float heading = a1 + (a1 > a0 ? 90.0f : -90.0f);
    float h = heading * kgPi / 180.0f;
    float len = w * 2.6f;
    // Moves the tip one head length along the tangent from the arc's end, so the base of the head
    // sits where the stroke stops.
    float tx = cx + r * std::cos(a) + std::cos(h) * len, ty = cy - r * std::sin(a) - std::sin(h) * len;
    kgArrowHead(c, tx, ty, heading, len, w * 3.0f, col);
}

// Mode indexes both tables and must be 0 to 2; mode 2 is the final else.
static KgImage kgModeButton(KgFont &font, int mode)
{
    static const int tiles[3][3] = { { 60, 140, 70 }, { 130, 70, 160 }, { 210, 110, 40 } };
    static const char *labels[3] = { "Build", "Paint", "Play" };
    KgCanvas c = kgTile(kgRgb(tiles[mode][0], tiles[mode][1], tiles[mode][2]));
    if (mode == 0) {
        // The handle's upper end falls near (78, 36), where the head is then laid across it: -40
        // is at a right angle to 50 degrees.
        kgRotRect(c, 58, 60, 62, 10, 50, kgRgb(150, 100, 55));
        kgRotRect(c, 76, 36, 46, 20, -40, kgRgb(190, 195, 205));
    } else if (mode == 1) {
        // Handle, metal band and bristles lie along one 45 degree line; the band is centred just
        // past the handle's lower end, near (50, 64), and covers the joint.
        kgRotRect(c, 70, 44, 56, 10, 45, kgRgb(210, 170, 90));
        kgRotRect(c, 46, 68, 14, 16, 45, kgRgb(190, 195, 205));
        std::vector<float> tip = { 42, 64, 50, 72, 30, 92 };
        kgFillPolygon(c, tip, kgRgb(240, 60, 80), 1.0f);
        kgFillCircle(c, 86, 82, 8, kgRgb(80, 190, 250), 1.0f);
    } else {
        std::vector<float> play = { 44, 24, 92, 54, 44, 84 };
        kgFillPolygon(c, play, kgWhite, 1.0f);
    }
    kgLabel(c, font, labels[mode]);
    return kgCanvasResolve(c, 0);
}

static KgImage kgMenuButton(KgFont &font)
{
    KgCanvas c = kgKeyed();
    // The maker's mark: four sails round a hub.
    for (int k = 0; k < 4; k++) {
        float a = (45.0f + 90.0f * k) * kgPi / 180.0f;
        float x = 64 + 40 * std::cos(a), y = 50 - 40 * std::sin(a);
        kgInked(c, 64, 50, x, y, 7, kgRgb(250, 200, 60));
        float b = a - 0.35f;
        std::vector<float> blade = { 64 + 14 * std::cos(a), 50 - 14 * std::sin(a), x, y,
                                     64 + 38 * std::cos(b), 50 - 38 * std::sin(b), 64 + 16 * std::cos(b),
                                     50 - 16 * std::sin(b) };
        kgFillPolygon(c, blade, kgRgb(240, 240, 230), 1.0f);
    }
    // The hub comes after the loop because all four arms start at the centre and it has to cover
    // their crossing.
    kgFillCircle(c, 64, 50, 9, kgShadow, 1.0f);
    kgFillCircle(c, 64, 50, 6, kgRgb(250, 200, 60), 1.0f);
    kgLabel(c, font, "Menu");
    return kgCanvasResolve(c, 1);
}

static KgImage kgFullscreenButton(KgFont &font, int enter)
{
    KgCanvas c = kgTile(kgRgb(50, 100, 170));
    kgFillRect(c, 40, 32, 88, 72, kgRgb(30, 60, 110), 1.0f);
    for (int k = 0; k < 4; k++) {
        // The low bit of k picks left or right and the next one top or bottom, so k = 0 is the
        // upper left corner, from (54, 44) inside to (24, 18) outside. Enter only decides which of
        // the two ends gets the head.
        float sx = (k % 2) ? 1.0f : -1.0f, sy = (k / 2) ? 1.0f : -1.0f;
        float inX = 64 + sx * 10, inY = 52 + sy * 8, outX = 64 + sx * 40, outY = 52 + sy * 34;
        if (enter)
            kgInkedArrow(c, inX, inY, outX, outY, 5, kgWhite);
        else
            kgInkedArrow(c, outX, outY, inX, inY, 5, kgWhite);
    }
    kgLabel(c, font, enter ? "Full screen" : "Window");
    return kgCanvasResolve(c, 0);
}

static KgImage kgWebButton(KgFont &font, int which)
{
    KgCanvas c = kgTile(which == 0 ? kgRgb(30, 130, 140) : kgRgb(70, 60, 150));
    if (which == 0) {
        kgFillCircle(c, 64, 52, 34, kgRgb(230, 245, 250), 1.0f);
        kgFillCircle(c, 64, 52, 30, kgRgb(40, 140, 200), 1.0f);
        kgStrokeLine(c, 34, 52, 94, 52, 3, kgRgb(230, 245, 250), 1.0f);
        kgStrokeLine(c, 64, 22, 64, 82, 3, kgRgb(230, 245, 250), 1.0f);
        kgStrokeArc(c, 64, 52, 30, 0, 360, 3, kgRgb(230, 245, 250));
        // The two curved meridians are parts of larger circles centred to either side: 88 - 32
        // puts one at x = 56 and 40 + 32 the other at x = 72, evenly about 64.
        kgStrokeArc(c, 88, 52, 32, 140, 220, 3, kgRgb(230, 245, 250));
        kgStrokeArc(c, 40, 52, 32, -40, 40, 3, kgRgb(230, 245, 250));
        kgLabel(c, font, "Plindar web");
    } else {
        // The ring stays open for 100 degrees on the right, from 310 round to 50, and the dot sits
        // in that gap.
        kgStrokeArc(c, 64, 52, 30, 50, 310, 12, kgRgb(250, 220, 90));
        kgFillCircle(c, 86, 52, 7, kgWhite, 1.0f);
        kgLabel(c, font, "Corvanta");
    }
    return kgCanvasResolve(c, 0);
}

// Level picks the tile colour, from green at 0 to red at 3, and must stay in that range. It also
// supplies the large digit and the end of the label.
static KgImage kgRestartButton(KgFont &font, int level)
{
    static const int tiles[4][3] = { { 50, 150, 70 }, { 170, 150, 30 }, { 210, 110, 30 }, { 190, 50, 50 } };
    KgCanvas c = kgTile(kgRgb(tiles[level][0], tiles[level][1], tiles[level][2]));
    // The end angle runs past 360 so that the sweep stays increasing: 110 to 400 is 290 degrees
    // counter-clockwise. Writing 40 instead would reverse the heading that kgRoundArrow works out.
    kgRoundArrow(c, 64, 50, 32, 110, 400, 7, kgWhite);
    std::string digit = std::to_string(level);
    kgDrawLabel(c, font, digit, 34, 64, 63, kgWhite, kgShadow);
    kgLabel(c, font, "Restart " + digit);
    return kgCanvasResolve(c, 0);
}

static KgImage kgExitButton(KgFont &font)
{
    KgCanvas c = kgTile(kgRgb(180, 40, 40));
    // Sweeps 290 degrees and leaves a 70 degree gap centred on the top, through which the upright
    // bar passes.
    kgStrokeArc(c, 64, 54, 30, 125, 415, 8, kgWhite);
    kgStrokeLine(c, 64, 14, 64, 50, 8, kgWhite, 1.0f);
    kgLabel(c, font, "Exit");
    return kgCanvasResolve(c, 0);
}

static KgImage kgDragButton(KgFont &font, int kind)
{
    KgCanvas c = kgKeyed();
    KgColor ink = kgRgb(235, 235, 225);
    if (kind == 0) {
        // Two arcs half a turn apart. Each leaves 50 degrees before the next begins, and a head
        // takes up roughly 30 of them.
        kgRoundArrow(c, 64, 50, 32, 10, 140, 7, ink);
        kgRoundArrow(c, 64, 50, 32, 190, 320, 7, ink);
        kgLabel(c, font, "Rotate");
    } else if (kind == 1) {
        kgArrowFan(c, 64, 50, { 64, 12, 64, 88, 26, 50, 102, 50 }, 6, ink);
        kgLabel(c, font, "Pan");
    } else {
        // The handle goes first so that the lens ring, whose edge passes near (73, 59), covers its
        // inner end.
        kgInked(c, 74, 60, 96, 84, 12, ink);
        kgStrokeArc(c, 56, 42, 24, 0, 360, 12, kgShadow);
        kgStrokeArc(c, 56, 42, 24, 0, 360, 8, ink);
        kgStrokeLine(c, 44, 42, 68, 42, 5, ink, 1.0f);
        kgStrokeLine(c, 56, 30, 56, 54, 5, ink, 1.0f);
        kgLabel(c, font, "Zoom");
    }
    return kgCanvasResolve(c, 1);
}

// One of the move arrows: a double-headed arrow in the axis colour with its letter.
static KgImage kgMoveButton(KgFont &font, int axis)
{
    static const int colours[3][3] = { { 235, 50, 40 }, { 50, 205, 50 }, { 60, 110, 245 } };
    static const char *letters[3] = { "X", "Y", "Z" };
    KgColor ink = kgRgb(colours[axis][0], colours[axis][1], colours[axis][2]);
    KgCanvas c = kgKeyed();
    // Two tips on opposite sides of one tail make the double-headed arrow; kgArrowFan keeps the
    // rim of one half off the other.
    kgArrowFan(c, 64, 44, { 10, 44, 118, 44 }, 10, ink);
    kgDrawLabel(c, font, letters[axis], 40, 64, 104, ink, kgShadow);
    return kgCanvasResolve(c, 1);
}

static KgImage kgTickButton(KgFont &font)
{
    KgCanvas c = kgTile(kgRgb(40, 150, 60));
    kgInked(c, 32, 54, 54, 78, 13, kgWhite);
    kgInked(c, 54, 78, 98, 26, 13, kgWhite);
    kgLabel(c, font, "Glue");
    return kgCanvasResolve(c, 0);
}

// The picture of a view option, centred on (64, 52).
static void kgOptionGlyph(KgCanvas &c, int option, int dim)
{
    KgColor white = kgInk(kgWhite, dim);
    switch (option) {
    case 0: {   // wireframe: a wire cube
        // The four corners of the front face; the back face is the same square moved by (14, -16).
        // Each turn draws a front edge, a back edge and the edge joining them, twelve in all.
        float f[4][2] = { { 38, 40 }, { 78, 40 }, { 78, 80 }, { 38, 80 } };
        for (int k = 0; k < 4; k++) {
            int n = (k + 1) % 4;
            kgStrokeLine(c, f[k][0], f[k][1], f[n][0], f[n][1], 3, white, 1.0f);
            kgStrokeLine(c, f[k][0] + 14, f[k][1] - 16, f[n][0] + 14, f[n][1] - 16, 3, white, 1.0f);
            kgStrokeLine(c, f[k][0], f[k][1], f[k][0] + 14, f[k][1] - 16, 3, white, 1.0f);
        }
        break;
    }
    case 1:   // textures: a checkered, patterned sheet
        for (int j = 0; j < 4; j++) {
            for (int i = 0; i < 4; i++) {
                KgColor col = ((i + j) % 2) ? kgRgb(240, 200, 80) : kgRgb(180, 70, 40);
                // Each row starts 4 units further right, matching the slant of the cells, so the
                // lower edge of one row meets the upper edge of the next.
                float x = 36 + i * 14 + j * 4, y = 26 + j * 14;
                std::vector<float> q = { x, y, x + 14, y, x + 18, y + 14, x + 4, y + 14 };
                kgFillPolygon(c, q, kgInk(col, dim), 1.0f);
            }
        }
        break;
    case 2:   // transparency: a see-through pane over a solid one
        kgFillRect(c, 32, 24, 72, 64, kgInk(kgRgb(40, 80, 200), dim), 1.0f);
        kgFillRect(c, 54, 42, 94, 82, kgInk(kgRgb(250, 160, 40), dim), 0.55f);
        kgStrokeLine(c, 54, 42, 94, 42, 2, white, 1.0f);
        kgStrokeLine(c, 94, 42, 94, 82, 2, white, 1.0f);
        kgStrokeLine(c, 94, 82, 54, 82, 2, white, 1.0f);
        kgStrokeLine(c, 54, 82, 54, 42, 2, white, 1.0f);
        break;
    case 3:   // lighting: the sun
        for (int k = 0; k < 8; k++) {
            float a = k * 45.0f * kgPi / 180.0f;
            kgStrokeLine(c, 64 + 24 * std::cos(a), 52 - 24 * std::sin(a), 64 + 36 * std::cos(a),
                         52 - 36 * std::sin(a), 5, kgInk(kgRgb(255, 220, 60), dim), 1.0f);
        }
        kgFillCircle(c, 64, 52, 18, kgInk(kgRgb(255, 220, 60), dim), 1.0f);
        break;
    case 4:   // reflect: a shiny ball
        for (int k = 0; k < 12; k++) {
            // Runs from 0 to 1 over the twelve discs. They shrink from radius 32 to 4.8, drift 8
            // units up and left and grow lighter; the largest must come first or it would cover
            // the rest.
            float t = k / 11.0f;
            kgFillCircle(c, 64 - 8 * t, 52 - 8 * t, 32 * (1 - t * 0.85f),
                         kgInk(kgMix(kgRgb(60, 90, 150), kgRgb(220, 235, 255), t), dim), 1.0f);
        }
        kgFillCircle(c, 54, 42, 6, white, 1.0f);
        break;
    case 5: {   // mirror: a shape and its mirror image across a dashed line
        std::vector<float> left = { 58, 26, 58, 80, 28, 80 };
        // Each x is 128 minus its partner on the left (58 and 70, 28 and 100), which puts the
        // mirror line at x = 64. Move both shapes together.
        std::vector<float> right = { 70, 26, 70, 80, 100, 80 };
        kgFillPolygon(c, left, kgInk(kgRgb(250, 160, 40), dim), 1.0f);
        kgFillPolygon(c, right, kgInk(kgRgb(250, 160, 40), dim), 0.5f);
        for (int y = 18; y < 88; y += 12)
            kgStrokeLine(c, 64, y, 64, y + 6, 3, white, 1.0f);
        break;
    }
    case 6:   // normals: arrows standing out of a curved surface
        // Only the top of a large circle whose centre lies below the canvas, peaking at (64, 60).
        // The arrows start on it at 70, 90 and 110 degrees, inside the drawn span of 62 to 118.
        kgStrokeArc(c, 64, 150, 90, 62, 118, 5, kgInk(kgRgb(120, 200, 255), dim));
        for (int k = -1; k <= 1; k++) {
            float a = (90.0f + k * 20.0f) * kgPi / 180.0f;
            float x = 64 + 90 * std::cos(a), y = 150 - 90 * std::sin(a);
            float x2 = 64 + 130 * std::cos(a), y2 = 150 - 130 * std::sin(a);
            kgStrokeLine(c, x, y, x2 + 8 * std::cos(a), y2 + 8 * std::sin(a), 4, white, 1.0f);
            kgArrowHead(c, x2, y2, 90.0f + k * 20.0f, 12, 12, white);
        }
        break;
    case 7:   // points: a grid of dots
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++)
                kgFillCircle(c, 40 + i * 24, 28 + j * 24, 6, kgInk(kgRgb(255, 230, 80), dim), 1.0f);
        break;
    case 8: {   // triangles: a strip of filled triangles
        const float xs[5] = { 30, 50, 64, 84, 98 };
        const float ys[5] = { 78, 28, 78, 28, 78 };
        // Five points give three triangles, as each takes two points from the one before; the two
        // blues alternate to keep neighbours apart.
        for (int k = 0; k < 3; k++) {
            std::vector<float> t = { xs[k], ys[k], xs[k + 1], ys[k + 1], xs[k + 2], ys[k + 2] };
            kgFillPolygon(c, t, kgInk(k % 2 ? kgRgb(80, 170, 250) : kgRgb(60, 120, 220), dim), 1.0f);
        }
        for (int k = 0; k + 1 < 5; k++)
            kgStrokeLine(c, xs[k], ys[k], xs[k + 1], ys[k + 1], 2, white, 1.0f);
        break;
    }
    // Takes option 9 and also any number without a case of its own.
    default:   // lines: a polyline
        kgStrokeLine(c, 28, 74, 48, 34, 4, white, 1.0f);
        kgStrokeLine(c, 48, 34, 72, 66, 4, white, 1.0f);
        kgStrokeLine(c, 72, 66, 100, 28, 4, white, 1.0f);
        break;
    }
}

// Sits at the lower right over the finished glyph. The body is drawn after the shackle to cover
// its two ends at y = 74.
static void kgPadlock(KgCanvas &c)
{
    kgStrokeArc(c, 96, 74, 11, 0, 180, 6, kgShadow);
    kgStrokeArc(c, 96, 74, 11, 0, 180, 4, kgRgb(210, 210, 200));
    kgFillRoundRect(c, 80, 74, 112, 100, 4, kgShadow, 1.0f);
    kgFillRoundRect(c, 82, 76, 110, 98, 3, kgRgb(220, 170, 60), 1.0f);
    kgFillCircle(c, 96, 85, 3, kgShadow, 1.0f);
}

// state 0: the feature is drawn; 1: it is switched off; 2: locked.
static KgImage kgOptionButton(KgFont &font, int option, int state)
{
    static const char *labels[10] = { "Wireframe", "Textures", "Transparency", "Lighting", "Reflect",
                                      "Mirror",    "Normals",  "Points",       "Triangles", "Lines" };
    KgColor tile = state == 0 ? kgRgb(40, 105, 170) : (state == 1 ? kgRgb(64, 74, 90) : kgRgb(88, 88, 88));
    KgCanvas c = kgTile(tile);
    // Off and locked both mute the glyph; the slash and the padlock follow so that they lie on top
    // in full colour. The lamp at the upper right, green or dark red, is left out when locked.
    kgOptionGlyph(c, option, state != 0);
    if (state == 1)
        kgStrokeLine(c, 28, 86, 100, 18, 7, kgRgb(230, 50, 40), 0.9f);
    if (state == 2)
        kgPadlock(c);
    if (state != 2) {
        kgFillCircle(c, 108, 20, 9, kgShadow, 1.0f);
        kgFillCircle(c, 108, 20, 7, state == 0 ? kgRgb(90, 240, 80) : kgRgb(140, 30, 30), 1.0f);
    }
    kgLabel(c, font, labels[option]);
    return kgCanvasResolve(c, 0);
}

// Builds the whole list afresh on each call, in a fixed order. The file names are plain strings
// here, so renaming one also means changing whatever looks it up.
std::vector<KgNamedImage> kgMakeUiImages(KgFont &font)
{
    std::vector<KgNamedImage> out;
    out.push_back({ "buildmode.tga", kgModeButton(font, 0) });
    out.push_back({ "paintmode.tga", kgModeButton(font, 1) });
    out.push_back({ "playmode.tga", kgModeButton(font, 2) });
    out.push_back({ "button_pldr.tga", kgMenuButton(font) });
    // The full-screen toggle shows "on_" while it is off: the image names what a click does.
    out.push_back({ "on_fullscreen.tga", kgFullscreenButton(font, 1) });
    out.push_back({ "off_fullscreen.tga", kgFullscreenButton(font, 0) });
    out.push_back({ "button_plindar.tga", kgWebButton(font, 0) });
    out.push_back({ "button_corvanta.tga", kgWebButton(font, 1) });
    for (int level = 0; level < 4; level++)
        out.push_back({ "button_restart_d" + std::to_string(level) + ".tga", kgRestartButton(font, level) });
    out.push_back({ "button_exit.tga", kgExitButton(font) });
    out.push_back({ "button_rotate.tga", kgDragButton(font, 0) });
    out.push_back({ "button_pan.tga", kgDragButton(font, 1) });
    out.push_back({ "button_zoom.tga", kgDragButton(font, 2) });
    out.push_back({ "button_move_red.tga", kgMoveButton(font, 0) });
    out.push_back({ "button_move_green.tga", kgMoveButton(font, 1) });
    out.push_back({ "button_move_blue.tga", kgMoveButton(font, 2) });
    out.push_back({ "button_tick.tga", kgTickButton(font) });
    // A plain image made without a canvas, and at 64 x 64 smaller than the buttons.
    out.push_back({ "solid_white.tga", kgImageMake(64, 64, kgWhite) });
    // Each toggle starts off in the option's default state: wireframe, normals and
    // points are not drawn by default, the seven others are.
    static const char *names[10] = { "wireframe", "textures", "transparency", "lighting", "reflect",
                                     "mirror",    "normals",  "points",       "triangles", "lines" };
    static const int drawnByDefault[10] = { 0, 1, 1, 1, 1, 1, 0, 0, 1, 1 };
    for (int i = 0; i < 10; i++) {
        // Turns the default into a kgOptionButton state, where 0 means drawn. For textures, drawn
        // by default, off_ gets state 0 and on_ gets 1; for wireframe it is the reverse. The
        // prefix therefore tells whether the toggle was pressed, not whether the feature is
        // visible.
        int offState = drawnByDefault[i] ? 0 : 1;
        out.push_back({ std::string("off_") + names[i] + ".tga", kgOptionButton(font, i, offState) });
        out.push_back({ std::string("on_") + names[i] + ".tga", kgOptionButton(font, i, 1 - offState) });
        out.push_back({ std::string("locked_") + names[i] + ".tga", kgOptionButton(font, i, 2) });
    }
    return out;
}
