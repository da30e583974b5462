// support_images.h -- test fixtures of the model tests: TGA and text files, raw records
#pragma once

#include "model/model.h"

#include <string>
#include <vector>

// name inside this process's own fixture folder (removed when the tests end).
std::string modelTestPath(const std::string &name);
// The same path with "\" separators, as the system keeps its paths.
std::string modelTestSystemPath(const std::string &name);

// Writes a 24-bit TGA whose pixels the reader gives back as rgb (row 0 first). True on success.
bool modelTestWriteTga(const std::string &path, int width, int height, const unsigned char *rgb);
// A TGA of one colour.
bool modelTestWriteSolidTga(const std::string &path, int width, int height,
                            unsigned char r, unsigned char g, unsigned char b);
// A TGA whose pixel (r, c) is (r, c, r + c): every pixel tells where it came from.
bool modelTestWriteIndexTga(const std::string &path, int width, int height);
// Writes text to a file. True on success.
bool modelTestWriteText(const std::string &path, const std::string &text);

// Raw records filled in place, without the building operations.
ModelLayer     *modelTestAddLayer(Model *model, const char *name, float r, float g, float b,
                                  int mirror = 0, int mirrorAxis = MODEL_AXIS_X);
void            modelTestAddPoint(Model *model, int id, float x, float y, float z);
ModelPolygon   *modelTestAddPolygon(Model *model, const char *layer, const std::vector<int> &ids);
ModelLine      *modelTestAddLine(Model *model, const char *layer, const std::vector<int> &ids);
ModelImageSlot *modelTestAddSlot(Model *model, const char *layer, int number);
// A placement at position with unit scale and identity rotation, holding child.
ModelChild     *modelTestAddChild(Model *parent, Model *child, float x, float y, float z);

// Child lines placing the named model `times` times, one unit apart along x.
std::string modelTestPlace(const std::string &name, int times);
// Models in the tree, the top one included.
int         modelTestTreeSize(Model *model);
