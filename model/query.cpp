// query.cpp -- lookups, normal and colour fallbacks, vertex counts, texture names, vectors
#include "model/query.h"

#include <cmath>
#include <cstring>

// Answers questions about a model: finds records by key, settles a point's normal and colour
// through fallbacks, and counts or resets what drawing needs. Whole-table walks go by slot index
// up to the capacity, so they have to skip empty slots. The counting and name walks recurse into
// child models and pass their running totals down by pointer. Texture names gather in one static
// buffer, which the next modelTextureNames call overwrites. The vector helpers at the end need no
// model.
static char modelTextureList[MODEL_TEXTURE_NAMES_SIZE];   // result of modelTextureNames

// Opaque mid grey, the last resort of modelPointColor.
static const float modelDefaultColor[4] = { 0.5f, 0.5f, 0.5f, 1.0f };

// Element of slot i when used, else null; walking by slot index leaves the table's
// one cursor to the caller (the renderer walks layers while it asks these).
static void *modelSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// A null name counts as a miss and sets the message too; a null model gives null and leaves the
// kept message as it was.
ModelLayer *modelFindLayer(Model *model, const char *name)
{
    if (!model)
        return nullptr;
    ModelLayer *layer = name ? (ModelLayer *)gluiTableFind(&model->layers, name) : nullptr;
    if (!layer)
        modelSetError("layer does not exist");
    return layer;
}

// The layer without leaving a message on a miss.
static ModelLayer *modelFindLayerQuietly(Model *model, const char *name)
{
    if (!model || !name)
        return nullptr;
    return (ModelLayer *)gluiTableFind(&model->layers, name);
}

// The name "world" gives null even if the table holds a joint under it, just as an unknown name
// does.
ModelJoint *modelFindJoint(Model *model, const char *name)
{
    if (!model || !name || strcmp(name, "world") == 0)
        return nullptr;
    return (ModelJoint *)gluiTableFind(&model->joints, name);
}

ModelPoint *modelFindPoint(Model *model, int pointId)
{
    if (!model)
        return nullptr;
    return (ModelPoint *)gluiTableFind(&model->points, pointId);
}

// The model's own points come first, then each child's whole subtree in table order; the first
// match wins, since two models may use the same point id. The record comes back as stored, without
// the child's placement matrix applied. A child whose model is still null simply finds nothing.
ModelPoint *modelFindPointDeep(Model *model, int pointId)
{
    if (!model)
        return nullptr;
    ModelPoint *point = modelFindPoint(model, pointId);
    for (int i = 0; !point && i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)modelSlot(&model->children, i);
        if (child)
            point = modelFindPointDeep(child->model, pointId);
    }
    return point;
}

// The layer's own normal wins over the model's. An unknown layer still falls back to the model's
// normal, so a usable result can come with a newly set "layer does not exist" message.
ModelNormal *modelPointNormal(Model *model, const char *layerName, int pointId)
{
    if (!model)
        return nullptr;
    if (layerName) {
        ModelLayer *layer = modelFindLayer(model, layerName);
        ModelNormal *normal = layer ? (ModelNormal *)gluiTableFind(&layer->normals, pointId) : nullptr;
        if (normal)
            return normal;
    }
    return (ModelNormal *)gluiTableFind(&model->normals, pointId);
}

static void modelCopyColor(float rgbaOut[4], float r, float g, float b, float a)
{
    rgbaOut[0] = r;
    rgbaOut[1] = g;
    rgbaOut[2] = b;
    rgbaOut[3] = a;
}

// Tries four sources in order: the layer's colour for the point, the model's colour for the point,
// the layer's overall colour, then the default grey. A point colour on the model therefore beats
// the overall colour of the layer. On a 0 result rgbaOut is not written.
int modelPointColor(Model *model, const char *layerName, int pointId, float rgbaOut[4])
{
    if (!model || !rgbaOut)
        return 0;
    ModelLayer *layer = layerName ? modelFindLayer(model, layerName) : nullptr;
    ModelColor *color = layer ? (ModelColor *)gluiTableFind(&layer->colors, pointId) : nullptr;
    if (!color)
        color = (ModelColor *)gluiTableFind(&model->colors, pointId);
    if (color)
        modelCopyColor(rgbaOut, color->red, color->green, color->blue, color->alpha);
    else if (layer)
        modelCopyColor(rgbaOut, layer->red, layer->green, layer->blue, layer->alpha);
    else
        modelCopyColor(rgbaOut, modelDefaultColor[0], modelDefaultColor[1], modelDefaultColor[2],
                       modelDefaultColor[3]);
    return 1;
}

int modelPointCount(Model *model)
{
    return model ? gluiTableCount(&model->points) : 0;
}

// Counts line records, not their points, and neither doubles mirrored layers nor enters child
// models. An unknown layer name gives 0 and sets the message.
int modelCountLines(Model *model, const char *layerName)
{
    if (!model)
        return 0;
    if (layerName) {
        ModelLayer *layer = modelFindLayer(model, layerName);
        return layer ? gluiTableCount(&layer->lines) : 0;
    }
    int count = 0;
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)modelSlot(&model->layers, i);
        if (layer)
            count += gluiTableCount(&layer->lines);
    }
    return count;
}

// A missing layer gives 0 without a message, so modelParseShortImage then picks slot 1 and leaves
// any complaint to the call that sets the image.
int modelImageSlotCount(Model *model, const char *layerName)
{
    ModelLayer *layer = modelFindLayerQuietly(model, layerName);
    return layer ? gluiTableCount(&layer->imageSlots) : 0;
}

// The outputs get their defaults before the lookup, so they are usable even when the slot is
// missing. Null means no such slot, while "" means a slot without a main image;
// modelParseShortImage relies on the difference. The name points into the slot itself, so copy it
// before changing that slot.
const char *modelImageSlotInfo(Model *model, const char *layerName, int slot,
                               int *modeOut, int *uAxisOut, int *vAxisOut, float *strengthOut)
{
    if (!modeOut || !uAxisOut || !vAxisOut || !strengthOut)
        return nullptr;
    *modeOut = MODEL_IMAGE_DECAL;
    *uAxisOut = MODEL_AXIS_NONE;
    *vAxisOut = MODEL_AXIS_NONE;
    *strengthOut = 1.0f;
    ModelLayer *layer = modelFindLayerQuietly(model, layerName);
    ModelImageSlot *found = layer ? (ModelImageSlot *)gluiTableFind(&layer->imageSlots, slot) : nullptr;
    if (!found)
        return nullptr;
    *modeOut = found->mode;
    *uAxisOut = found->uAxis;
    *vAxisOut = found->vAxis;
    *strengthOut = found->strength;
    return found->mainTexture.name;
}

// Counts table entries rather than following the pass plan: displace slots and slots of mode 0
// count as well. No slots still means one pass, and a partly transparent slot 1 adds the base
// pass: two slots with strength 0.5 in the first give 3.
int modelLayerPasses(ModelLayer *layer)
{
    if (!layer)
        return 0;
    int passes = gluiTableCount(&layer->imageSlots);
    if (passes < 1)
        passes = 1;
    ModelImageSlot *first = (ModelImageSlot *)gluiTableFind(&layer->imageSlots, 1);
    if (first && first->mode != MODEL_IMAGE_NONE && first->mode != MODEL_IMAGE_DISPLACE &&
        first->strength < 1.0f)
        passes++;
    return passes;
}

// Triangles and vertex-array entries of one layer.
static void modelCountLayer(ModelLayer *layer, int *triangles, int *vertices)
{
    int copies = layer->mirror ? 2 : 1;
    int passes = modelLayerPasses(layer);
    // A mirrored strip of 5 points under 2 passes adds (5 - 2) * 2 = 6 triangles and 2 * 5 * 2 =
    // 20 vertices. Passes take vertex entries of their own but do not multiply the triangles.
    for (int i = 0; i < layer->polygons.capacity; i++) {
        ModelPolygon *polygon = (ModelPolygon *)modelSlot(&layer->polygons, i);
        if (!polygon)
            continue;
        if (polygon->count >= 3)
            *triangles += (polygon->count - 2) * copies;
        *vertices += passes * polygon->count * copies;
    }
    // Lines count for one pass whatever the slots: a mirrored line of 4 points adds 8 vertices and
    // no triangles.
    for (int i = 0; i < layer->lines.capacity; i++) {
        ModelLine *line = (ModelLine *)modelSlot(&layer->lines, i);
        if (line)
            *vertices += line->count * copies;
    }
}

// Adds to the totals without clearing them, so the callers start both at 0. Each placement owns
// its model, so a file placed twice is counted twice.
static void modelCountTree(Model *model, int *triangles, int *vertices)
{
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)modelSlot(&model->layers, i);
        if (layer)
            modelCountLayer(layer, triangles, vertices);
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)modelSlot(&model->children, i);
        if (child && child->model)
            modelCountTree(child->model, triangles, vertices);
    }
}

int modelCountPrimitives(Model *model, int *trianglesOut)
{
    int triangles = 0, vertices = 0;
    if (model)
        modelCountTree(model, &triangles, &vertices);
    if (trianglesOut)
        *trianglesOut = triangles;
    return triangles;
}

int modelCountVertices(Model *model)
{
    int triangles = 0, vertices = 0;
    if (model)
        modelCountTree(model, &triangles, &vertices);
    return vertices;
}

// Marks each polygon in the tree as not placed in the vertex array, for all its passes. Lines keep
// no starts, so there is nothing to reset in them.
int modelResetRenderIndices(Model *model)
{
    if (!model)
        return 0;
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)modelSlot(&model->layers, i);
        for (int j = 0; layer && j < layer->polygons.capacity; j++) {
            ModelPolygon *polygon = (ModelPolygon *)modelSlot(&layer->polygons, j);
            for (int k = 0; polygon && k < MODEL_PASS_COUNT; k++)
                polygon->passStarts[k] = -1;
        }
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)modelSlot(&model->children, i);
        if (child && child->model)
            modelResetRenderIndices(child->model);
    }
    return 1;
}

// Appends " name" when it fits; names that do not fit are passed over.
static void modelAppendTextureName(int *length, int *appended, const ModelTexture *texture)
{
    if (!texture->pixels)
        return;
    int nameLength = (int)strnlen(texture->name, MODEL_NAME_SIZE);
    // Counts the leading space, the name and the terminator, with one byte to spare. A long name
    // that is passed over leaves the length alone, so a shorter one after it can still get in.
    if (*length + nameLength + 3 >= MODEL_TEXTURE_NAMES_SIZE)
        return;
    modelTextureList[*length] = ' ';
    memcpy(modelTextureList + *length + 1, texture->name, nameLength);
    *length += nameLength + 1;
    // The length leaves out this terminator, so the next name's space overwrites it.
    modelTextureList[*length] = '\0';
    *appended = 1;
}

static void modelCollectTextureNames(Model *model, int *length, int *appended)
{
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)modelSlot(&model->layers, i);
        for (int j = 0; layer && j < layer->imageSlots.capacity; j++) {
            ModelImageSlot *slot = (ModelImageSlot *)modelSlot(&layer->imageSlots, j);
            if (!slot)
                continue;
            modelAppendTextureName(length, appended, &slot->mainTexture);
            modelAppendTextureName(length, appended, &slot->mirrorTexture);
        }
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)modelSlot(&model->children, i);
        if (child && child->model)
            modelCollectTextureNames(child->model, length, appended);
    }
}

// Each name has a space before it, the first one included, and a picture used by several slots is
// listed once for each. Null means that no name was added.
const char *modelTextureNames(Model *model)
{
    int length = 0, appended = 0;
    modelTextureList[0] = '\0';
    if (model)
        modelCollectTextureNames(model, &length, &appended);
    return appended ? modelTextureList : nullptr;
}

// Works in place and returns the same pointer, so calls can be nested: (3, 0, 4) has squared
// length 25, scale 0.2, and becomes (0.6, 0, 0.8).
float *modelNormalize(float v[3])
{
    float lengthSquared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // a zero vector has no direction: leave it rather than fill it with NaN
    if (lengthSquared == 0.0f)
        return v;
    float scale = 1.0f / sqrtf(lengthSquared);
    v[0] *= scale;
    v[1] *= scale;
    v[2] *= scale;
    return v;
}

// Both edges are worked out before out is written, so out may be one of the three points. Points
// on one line have no normal and can leave a zero vector, which modelNormalize keeps as it is.
float *modelTriangleNormal(float out[3], const float p1[3], const float p2[3], const float p3[3])
{
    float u[3] = { p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2] };
    float v[3] = { p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2] };
    modelNormalize(u);
    modelNormalize(v);
    // This is v x u, not u x v, and the order sets which side the normal faces: (0,0,0), (1,0,0),
    // (0,1,0) gives (0, 0, -1). Swapping two points flips it. The product of two unit edges is
    // only as long as the sine of their angle, hence the last normalize.
    out[0] = v[1] * u[2] - v[2] * u[1];
    out[1] = v[2] * u[0] - v[0] * u[2];
    out[2] = v[0] * u[1] - v[1] * u[0];
    return modelNormalize(out);
}
