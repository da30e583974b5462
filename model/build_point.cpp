// build_point.cpp -- points, and the colours and normals of points at model or layer level
#include "model/build.h"

#include "model/build_box.h"
#include "model/query.h"

#include <cmath>

// Stores points by id, and colours and normals under the same ids, either in the model's tables
// or, when a layer name is given, in that layer's. Ids start at 1, and adding one again overwrites
// its record. A point must exist before its colour is added, while a normal is accepted without
// that check. Points also feed the model's box, and colours with an alpha below 1 turn on the
// transparent flag of layers.
int modelAddPoint(Model *model, int pointId, float x, float y, float z)
{
    if (!model || pointId < 1)
        return 0;
    int before = gluiTableCount(&model->points);
    ModelPoint *point = (ModelPoint *)gluiTableAdd(&model->points, pointId);
    if (!point)
        return 0;
    // The add does not tell new from existing, so the count does: 5 before and 5 after means the
    // id was already there.
    if (gluiTableCount(&model->points) == before)
        modelLayerBoxPointMoved(model);   // an existing id: the point moves
    point->x = x;
    point->y = y;
    point->z = z;
    point->selected = 0;
    // A lone point replaces the box, so whatever it held before does not count.
    if (modelPointCount(model) == 1)
        modelBoundsSet(model, x, y, z);
    modelBoundsAdd(model, x, y, z);
    return 1;
}

static float modelBuildClamp01(float value)
{
    if (value > 1.0f)
        return 1.0f;
    if (value < 0.0f)
        return 0.0f;
    return value;
}

int modelAddColor(Model *model, const char *layerName, int pointId,
                  float red, float green, float blue, float alpha)
{
    if (!model || pointId < 1)
        return 0;
    if (!modelFindPoint(model, pointId)) {
        modelSetError("colour defined for an undefined point");
        return 0;
    }
    ModelLayer *layer = nullptr;
    if (layerName && layerName[0]) {
        layer = modelFindLayer(model, layerName);
        if (!layer)
            return 0;
    }
    GluiTable *table = layer ? &layer->colors : &model->colors;
    ModelColor *color = (ModelColor *)gluiTableAdd(table, pointId);
    if (!color)
        return 0;
    // the alpha is judged before it is clamped
    if (alpha < 1.0f) {
        // A layer's colour concerns that layer alone; a model-level one marks the layers whose
        // strips use the point.
        if (layer)
            layer->transparent = 1;
        else
            modelMarkLayersUsingPoint(model, pointId);
    }
    color->red = modelBuildClamp01(red);
    color->green = modelBuildClamp01(green);
    color->blue = modelBuildClamp01(blue);
    color->alpha = modelBuildClamp01(alpha);
    return 1;
}

// Unit length; a vector without a direction (not a number, infinite, or zero) becomes (0, 0, 1).
static void modelBuildUnitNormal(float v[3])
{
    // The finite test is needed beside the zero test, because a NaN is not equal to zero.
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]) ||
        (v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f)) {
        v[0] = 0.0f;
        v[1] = 0.0f;
        v[2] = 1.0f;
        return;
    }
    float squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // For (3e20, 4e20, 0) the squares exceed the float range. Dividing by 4e20 gives (0.75, 1, 0),
    // which normalizes to (0.6, 0.8, 0). The divisor cannot be zero, as the zero vector has
    // already returned.
    if (!std::isfinite(squared) || squared < 1e-30f) {
        // the squares would overflow or vanish: scale by the largest component first
        float largest = fmaxf(fabsf(v[0]), fmaxf(fabsf(v[1]), fabsf(v[2])));
        for (int a = 0; a < 3; a++)
            v[a] /= largest;
    }
    modelNormalize(v);
}

int modelAddNormal(Model *model, const char *layerName, int kind, int pointId,
                   float x, float y, float z)
{
    if (!model || pointId < 1 || (kind != 0 && kind != 1))
        return 0;
    ModelLayer *layer = nullptr;
    if (layerName && layerName[0]) {
        layer = modelFindLayer(model, layerName);
        if (!layer)
            return 0;
    }
    // Kind 0 selects the normals, kind 1 the surface normals.
    GluiTable *table;
    if (layer)
        table = kind == 0 ? &layer->normals : &layer->surfaceNormals;
    else
        table = kind == 0 ? &model->normals : &model->surfaceNormals;
    ModelNormal *normal = (ModelNormal *)gluiTableAdd(table, pointId);
    if (!normal)
        return 0;
    float v[3] = { x, y, z };
    modelBuildUnitNormal(v);
    normal->x = v[0];
    normal->y = v[1];
    normal->z = v[2];
    return 1;
}
