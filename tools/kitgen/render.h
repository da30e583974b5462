// render.h -- a small software renderer that draws kit models into icons
#pragma once

#include <string>
#include <vector>

#include "tools/kitgen/image.h"
#include "tools/kitgen/kit.h"
#include "tools/kitgen/textures.h"

struct KgView {
    float yaw;     // degrees about y: positive brings the +x side into view
    float pitch;   // degrees about x: positive looks down on the model
};

// Draws the models (with their children, textures, mirrored copies and lines) fitted
// into the rectangle x0,y0 - x1,y1 of the canvas, lit from the upper left.
void kgRenderModels(KgCanvas &c, const KgKit &kit, const std::vector<KgNamedImage> &textures,
                    const std::vector<std::string> &models, float x0, float y0, float x1, float y1,
                    KgView view);
