// kit_images.h -- pictures and files for the window tests of kits whose images are
// shown many times over
#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "tests/support/tga_write.h"

// A width x height picture of a gradient, written as a 24-bit TGA; true when written.
static inline bool kitWritePicture(const std::string &path, int width, int height)
{
    std::vector<unsigned char> pixels((size_t)width * height * 3);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            unsigned char *p = &pixels[((size_t)y * width + x) * 3];
            p[0] = (unsigned char)(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = (unsigned char)(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = 96;
        }
    return testWriteTga(path.c_str(), width, height, 24, pixels.data(), 3);
}

// One square of two triangles in its own layer, lines for a model file.
static inline std::string kitSquareLayer(const std::string &layer, int firstPoint)
{
    std::string a = std::to_string(firstPoint), b = std::to_string(firstPoint + 1),
                c = std::to_string(firstPoint + 2), d = std::to_string(firstPoint + 3);
    return "layer " + layer + " 1 1 1 singlesided\ntriangles\n0 " + a + " " + b + " " + c + " " + d + "\n";
}

// The points of a square of side 4 at height z, ids from first on.
static inline std::string kitSquarePoints(int first, float z)
{
    std::string text;
    const float corners[4][2] = { {0, 0}, {4, 0}, {0, 4}, {4, 4} };
    for (int i = 0; i < 4; i++)
        text += std::to_string(first + i) + " " + std::to_string(corners[i][0]) + " " +
                std::to_string(corners[i][1]) + " " + std::to_string(z) + "\n";
    return text;
}

// Appends child lines placing the model times over.
static inline void kitPlaceMany(const std::string &path, const std::string &name, int times)
{
    std::ofstream out(path, std::ios::app);
    for (int i = 0; i < times; i++)
        out << "child " << name << " " << i % 20 << " 0 " << i / 20 << " 1 1 1 0 0 0\n";
}

// The GL texture names that the first slot of every textured layer of the tree holds,
// one for each layer (0 for a layer not drawn yet); with a base name, only the layers
// of the models of that name.
static inline void kitSlotTextures(Model *model, std::vector<unsigned int> *names,
                                   const char *baseName = nullptr)
{
    for (int i = 0; (!baseName || strcmp(model->baseName, baseName) == 0) && i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)gluiTableGet(&model->layers, i, 0);
        ModelImageSlot *slot = layer ? (ModelImageSlot *)gluiTableFind(&layer->imageSlots, 1) : nullptr;
        if (slot)
            names->push_back(slot->glTextures ? slot->glTextures[0] : 0);
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)gluiTableGet(&model->children, i, 0);
        if (child && child->model)
            kitSlotTextures(child->model, names, baseName);
    }
}
