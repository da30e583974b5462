// build_layer.cpp -- layers, their transparency and shaders, and the strips and lines they hold
#include "model/build.h"

#include "core/strings.h"
#include "model/build_box.h"
#include "model/query.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// Names live in 128-byte fields: longer ones are refused, never cut.
static int modelBuildNameFits(const char *name)
{
    // A name of 127 characters still fits with its terminator, one of 128 does not. The scan stops
    // at the field size, so a longer string is not read to its end.
    return name && strnlen(name, MODEL_NAME_SIZE) < MODEL_NAME_SIZE;
}

// Gives 1 for a new layer and 0 for a null model, a name that is null or too long, a duplicate, or
// a failed table add. The colour is stored as given, without clamping.
int modelAddLayer(Model *model, const char *name, float red, float green, float blue,
                  int singleSided, int mirror, int mirrorAxis)
{
    if (!model || !modelBuildNameFits(name))
        return 0;
    // A known name must be caught here: gluiTableAdd returns the existing element for a key
    // already present, and the memset below would then wipe that layer's tables along with its
    // strips.
    if (modelFindLayer(model, name)) {
        modelSetError("duplicate layer name not allowed");
        return 0;
    }
    modelSetError(nullptr);   // the lookup's "layer does not exist" is no error here
    ModelLayer *layer = (ModelLayer *)gluiTableAdd(&model->layers, name);
    if (!layer)
        return 0;
    // Has to come before the table set-up further down, which it would otherwise erase. It also
    // starts the transparent and pixelShader flags at 0.
    memset(layer, 0, sizeof *layer);
    gluiStrCopyN(name, layer->name, MODEL_NAME_SIZE);
    layer->red = red;
    layer->green = green;
    layer->blue = blue;
    layer->alpha = 1.0f;
    layer->singleSided = singleSided;
    layer->mirror = mirror;
    layer->mirrorAxis = mirrorAxis;
    // Polygons and lines are keyed by serial, colours and normals by point id, shaders by file
    // name.
    gluiTableInit(&layer->polygons, sizeof(ModelPolygon), GLUI_TABLE_INTKEY);
    gluiTableInit(&layer->lines, sizeof(ModelLine), GLUI_TABLE_INTKEY);
    gluiTableInit(&layer->imageSlots, sizeof(ModelImageSlot), GLUI_TABLE_INTKEY);
    gluiTableInit(&layer->colors, sizeof(ModelColor), GLUI_TABLE_INTKEY);
    gluiTableInit(&layer->normals, sizeof(ModelNormal), GLUI_TABLE_INTKEY);
    gluiTableInit(&layer->surfaceNormals, sizeof(ModelNormal), GLUI_TABLE_INTKEY);
    gluiTableInit(&layer->shaders, sizeof(ModelShader), GLUI_TABLE_STRKEY);
    return 1;
}

int modelSetTransparency(Model *model, const char *layerName, float transparency)
{
    if (!model || !layerName)
        return 0;
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(transparency >= 0.0f && transparency <= 1.0f))
        return 0;
    ModelLayer *layer = modelFindLayer(model, layerName);
    if (!layer)
        return 0;
    // The layer stores opacity, so a transparency of 0.25 becomes an alpha of 0.75.
    layer->alpha = 1.0f - transparency;
    // The flag is set here but not cleared, as point colours with an alpha below 1 set it too. The
    // rounded alpha is what counts: a transparency of 1e-9 gives exactly 1.0f and leaves the flag
    // alone.
    if (layer->alpha != 1.0f)
        layer->transparent = 1;
    return 1;
}

int modelAddShader(Model *model, const char *layerName, const char *kind, const char *fileName)
{
    if (!model || !layerName || !kind || !modelBuildNameFits(fileName))
        return 0;
    ModelLayer *layer = modelFindLayer(model, layerName);
    if (!layer)
        return 0;
    int shaderKind;
    // The kind is settled before the table is touched, so an unknown word adds no record. The
    // match is exact, capitals included.
    if (strcmp(kind, "pixel") == 0)
        shaderKind = MODEL_SHADER_PIXEL;
    else if (strcmp(kind, "vertex") == 0)
        shaderKind = MODEL_SHADER_VERTEX;
    else
        return 0;
    // A file name given twice shares one record, whose kind is then the last one given.
    ModelShader *shader = (ModelShader *)gluiTableAdd(&layer->shaders, fileName);
    if (!shader)
        return 0;
    if (shaderKind == MODEL_SHADER_PIXEL)
        layer->pixelShader = 1;
    shader->kind = shaderKind;
    gluiStrCopyN(fileName, shader->fileName, MODEL_NAME_SIZE);
    return 1;
}

// The box of a strip's points; 0 when an id is no point of the model.
static int modelBuildStripBox(Model *model, int count, const int *pointIds, float min[3], float max[3])
{
    // The first point sets both ends on every axis, so min and max need no start values. With x
    // values 2, -1, 5 the range goes 2..2, -1..2, -1..5. A count of 0 would leave both unset,
    // which is why callers demand at least one point.
    for (int i = 0; i < count; i++) {
        const ModelPoint *point = modelFindPoint(model, pointIds[i]);
        if (!point)
            return 0;
        const float p[3] = { point->x, point->y, point->z };
        for (int a = 0; a < 3; a++) {
            if (i == 0 || p[a] < min[a])
                min[a] = p[a];
            if (i == 0 || p[a] > max[a])
                max[a] = p[a];
        }
    }
    return 1;
}

// The layer for a new strip when every id is a point and the extra value fits, with
// the strip's box; else null.
static ModelLayer *modelBuildStripLayer(Model *model, const char *layerName, int count,
                                        const int *pointIds, int extraValue, int least,
                                        float min[3], float max[3])
{
    // The strip records keep their count in a short, hence the upper limit: 32767 ids pass, 32768
    // are refused. The smallest count is 3 for a polygon and 1 for a line.
    if (!model || !layerName || !pointIds || count < least || count > SHRT_MAX)
        return nullptr;
    ModelLayer *layer = modelFindLayer(model, layerName);
    // Filling the box doubles as the check that each id exists. When null is returned, min and max
    // may be partly written and must not be used.
    if (!layer || !modelBuildStripBox(model, count, pointIds, min, max))
        return nullptr;
    if (extraValue < 0 || extraValue > 4)
        return nullptr;
    return layer;
}

// A mirrored layer is also drawn across its axis: the model's box covers that copy.
// The mirror images of the points span the mirrored strip box, so its two corners do.
static void modelBuildMirrorBox(Model *model, const ModelLayer *layer, const float min[3],
                                const float max[3])
{
    if (!layer->mirror)
        return;
    // Starts as the plain box, so an axis value outside X to Z adds the strip's own box unchanged.
    float low[3] = { min[0], min[1], min[2] }, high[3] = { max[0], max[1], max[2] };
    if (layer->mirrorAxis >= MODEL_AXIS_X && layer->mirrorAxis <= MODEL_AXIS_Z) {
        int a = layer->mirrorAxis - MODEL_AXIS_X;
        // Negating swaps the ends: a range of 2..5 along the mirror axis becomes -5..-2, with low
        // still below high.
        low[a] = -max[a];
        high[a] = -min[a];
    }
    modelBoundsAdd(model, low[0], low[1], low[2]);
    modelBoundsAdd(model, high[0], high[1], high[2]);
}

static int *modelBuildCopyIds(int count, const int *pointIds)
{
    // The caller owns the copy until a strip record takes it over, so the ids passed in may be
    // freed or changed afterwards.
    int *copy = (int *)malloc((size_t)count * sizeof(int));
    if (copy)
        memcpy(copy, pointIds, (size_t)count * sizeof(int));
    return copy;
}

// Returns the new serial, or 0 with the layer unchanged.
int modelAddPolygon(Model *model, const char *layerName, int count, const int *pointIds,
                    int extraValue)
{
    float min[3], max[3];
    ModelLayer *layer = modelBuildStripLayer(model, layerName, count, pointIds, extraValue, 3, min, max);
    if (!layer)
        return 0;
    // Copied before the table add, so a failed add has just this block to give back and no
    // half-filled record stays in the table.
    int *ids = modelBuildCopyIds(count, pointIds);
    if (!ids)
        return 0;
    int serial = modelNextPolygonSerial();
    ModelPolygon *polygon = (ModelPolygon *)gluiTableAdd(&layer->polygons, serial);
    if (!polygon) {
        free(ids);
        return 0;
    }
    memset(polygon, 0, sizeof *polygon);
    polygon->serial = serial;
    polygon->count = (short)count;
    polygon->extraValue = (short)extraValue;
    polygon->pointIds = ids;
    // Both box updates run once the record is complete in its table. This one widens the model's
    // box by the mirrored copy, the next updates the layer's own box.
    modelBuildMirrorBox(model, layer, min, max);
    modelLayerBoxStripAdded(model, layer, min, max);
    return serial;
}

// Works like modelAddPolygon but accepts a single point. Serials come from the same counter, so
// lines and polygons share one sequence.
int modelAddLine(Model *model, const char *layerName, int count, const int *pointIds,
                 int extraValue)
{
    float min[3], max[3];
    ModelLayer *layer = modelBuildStripLayer(model, layerName, count, pointIds, extraValue, 1, min, max);
    if (!layer)
        return 0;
    int *ids = modelBuildCopyIds(count, pointIds);
    if (!ids)
        return 0;
    int serial = modelNextPolygonSerial();
    ModelLine *line = (ModelLine *)gluiTableAdd(&layer->lines, serial);
    if (!line) {
        free(ids);
        return 0;
    }
    memset(line, 0, sizeof *line);
    line->serial = serial;
    line->count = (short)count;
    line->extraValue = (short)extraValue;
    line->pointIds = ids;
    modelBuildMirrorBox(model, layer, min, max);
    modelLayerBoxStripAdded(model, layer, min, max);
    return serial;
}

static int modelBuildIdsUse(const int *pointIds, int count, int pointId)
{
    for (int i = 0; pointIds && i < count; i++) {
        if (pointIds[i] == pointId)
            return 1;
    }
    return 0;
}

static int modelBuildLayerUses(ModelLayer *layer, int pointId)
{
    // Walks slots up to the capacity rather than the count, since empty slots may lie between used
    // ones and come back as null.
    for (int i = 0; i < layer->polygons.capacity; i++) {
        const ModelPolygon *polygon = (const ModelPolygon *)gluiTableGet(&layer->polygons, i, 0);
        if (polygon && modelBuildIdsUse(polygon->pointIds, polygon->count, pointId))
            return 1;
    }
    for (int i = 0; i < layer->lines.capacity; i++) {
        const ModelLine *line = (const ModelLine *)gluiTableGet(&layer->lines, i, 0);
        if (line && modelBuildIdsUse(line->pointIds, line->count, pointId))
            return 1;
    }
    return 0;
}

// Serves modelAddColor when a model-level colour has an alpha below 1. Layers already transparent
// are passed over, which spares the scan of their strips.
void modelMarkLayersUsingPoint(Model *model, int pointId)
{
    if (!model)
        return;
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)gluiTableGet(&model->layers, i, 0);
        if (layer && !layer->transparent && modelBuildLayerUses(layer, pointId))
            layer->transparent = 1;
    }
}
