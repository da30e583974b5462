// support_images.cpp -- test fixtures of the model tests: TGA and text files, raw records
#include "support_images.h"

#include "model/build.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tga_write.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Supplies the model tests with two kinds of fixture: files on disk for the loader to read, and
// records put straight into a model's tables. The image writers fill an RGB buffer and all end in
// one TGA writer. The record helpers add an entry under a key, clear it and set the fields tests
// rely on. Those for polygons, lines and image slots find their layer by name and return null if
// it is absent, so the layer must be added first.
std::string modelTestPath(const std::string &name)
{
    return testTempPath(name);
}

std::string modelTestSystemPath(const std::string &name)
{
    std::string path = modelTestPath(name);
    // Only the separators change; letter case stays as it was.
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

bool modelTestWriteTga(const std::string &path, int width, int height, const unsigned char *rgb)
{
    return testWriteTga(path.c_str(), width, height, 24, rgb, 3);
}

bool modelTestWriteSolidTga(const std::string &path, int width, int height,
                            unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> rgb((size_t)width * height * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = r;
        rgb[i + 1] = g;
        rgb[i + 2] = b;
    }
    return modelTestWriteTga(path, width, height, rgb.data());
}

// In an 8-wide image, row 2, column 3 starts at byte (2 * 8 + 3) * 3 = 57 and holds 2, 3, 5.
// Values wrap at 256, so larger images repeat them.
bool modelTestWriteIndexTga(const std::string &path, int width, int height)
{
    std::vector<unsigned char> rgb((size_t)width * height * 3);
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            unsigned char *p = &rgb[((size_t)r * width + c) * 3];
            p[0] = (unsigned char)r;
            p[1] = (unsigned char)c;
            p[2] = (unsigned char)(r + c);
        }
    return modelTestWriteTga(path, width, height, rgb.data());
}

bool modelTestWriteText(const std::string &path, const std::string &text)
{
    // Binary mode keeps each newline as the single byte given.
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first so the file is closed even after a short write; it also reports a failure
    // to flush buffered text.
    return fclose(f) == 0 && ok;
}

ModelLayer *modelTestAddLayer(Model *model, const char *name, float r, float g, float b,
                              int mirror, int mirrorAxis)
{
    if (!modelAddLayer(model, name, r, g, b, 0, mirror, mirrorAxis))
        return nullptr;
    return modelFindLayer(model, name);
}

void modelTestAddPoint(Model *model, int id, float x, float y, float z)
{
    ModelPoint *point = (ModelPoint *)gluiTableAdd(&model->points, id);
    if (point)
        *point = ModelPoint{ x, y, z, 0 };
}

// The records hold a bare pointer, so the ids need storage that outlives the caller's vector.
static int *modelTestCopyIds(const std::vector<int> &ids)
{
    int *copy = (int *)malloc(ids.size() * sizeof(int));
    if (copy)
        memcpy(copy, ids.data(), ids.size() * sizeof(int));
    return copy;
}

ModelPolygon *modelTestAddPolygon(Model *model, const char *layerName, const std::vector<int> &ids)
{
    ModelLayer *layer = (ModelLayer *)gluiTableFind(&model->layers, layerName);
    if (!layer)
        return nullptr;
    int serial = modelNextPolygonSerial();
    ModelPolygon *polygon = (ModelPolygon *)gluiTableAdd(&layer->polygons, serial);
    if (!polygon)
        return nullptr;
    memset(polygon, 0, sizeof *polygon);
    polygon->serial = serial;
    // The count is a short, so ids may hold at most 32767 entries.
    polygon->count = (short)ids.size();
    polygon->pointIds = modelTestCopyIds(ids);
    return polygon;
}

ModelLine *modelTestAddLine(Model *model, const char *layerName, const std::vector<int> &ids)
{
    ModelLayer *layer = (ModelLayer *)gluiTableFind(&model->layers, layerName);
    if (!layer)
        return nullptr;
    // Lines draw their serials from the same counter as polygons.
    int serial = modelNextPolygonSerial();
    ModelLine *line = (ModelLine *)gluiTableAdd(&layer->lines, serial);
    if (!line)
        return nullptr;
    memset(line, 0, sizeof *line);
    line->serial = serial;
    line->count = (short)ids.size();
    line->pointIds = modelTestCopyIds(ids);
    return line;
}

ModelImageSlot *modelTestAddSlot(Model *model, const char *layerName, int number)
{
    ModelLayer *layer = (ModelLayer *)gluiTableFind(&model->layers, layerName);
    if (!layer)
        return nullptr;
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableAdd(&layer->imageSlots, number);
    if (!slot)
        return nullptr;
    // Clearing must come before gluiTableInit, or it would wipe the table just set up.
    memset(slot, 0, sizeof *slot);
    slot->strength = 1.0f;
    gluiTableInit(&slot->uvs, sizeof(ModelUV), GLUI_TABLE_INTKEY);
    return slot;
}

ModelChild *modelTestAddChild(Model *parent, Model *child, float x, float y, float z)
{
    int serial = modelNextChildSerial();
    ModelChild *placement = (ModelChild *)gluiTableAdd(&parent->children, serial);
    if (!placement)
        return nullptr;
    memset(placement, 0, sizeof *placement);
    placement->serial = serial;
    placement->model = child;
    // A model has one parent link, so placing the same child again under another parent overwrites
    // it.
    if (child)
        child->parent = parent;
    placement->position[0] = x;
    placement->position[1] = y;
    placement->position[2] = z;
    for (int i = 0; i < 3; i++)
        placement->scale[i] = 1.0f;
    // Indices 0, 4 and 8 are the diagonal of the 3x3 matrix.
    placement->rotation[0] = placement->rotation[4] = placement->rotation[8] = 1.0f;
    placement->attachWeight = 1.0f;
    placement->childTransformIndex = -1;
    return placement;
}

// Placement i sits at x = i; zero times gives an empty string.
std::string modelTestPlace(const std::string &name, int times)
{
    std::string lines;
    for (int i = 0; i < times; i++)
        lines += "child " + name + " " + std::to_string(i) + " 0 0 1 1 1 0 0 0\n";
    return lines;
}

// Counts placements, not distinct models: a top with four children of three leaves each gives 1 +
// 4 * (1 + 3) = 17. The recursion ends only if no model contains itself.
int modelTestTreeSize(Model *model)
{
    int n = 1;
    // Walks the capacity, not the count, because entries can lie between empty places, which come
    // back null.
    for (int i = 0; i < model->children.capacity; i++) {
        const ModelChild *c = (const ModelChild *)gluiTableGet(&model->children, i, 0);
        if (c && c->model)
            n += modelTestTreeSize(c->model);
    }
    return n;
}
