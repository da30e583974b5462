// build_image.cpp -- image slots of layers: images, colour keys, uvs and their planar projection
#include "model/build.h"

#include "core/strings.h"
#include "model/query.h"

#include <cstdlib>
#include <cstring>

// Uvs given for a slot that does not exist yet; the next new image slot takes them.
static GluiTable modelPendingUVs;

// The length scan stops after MODEL_NAME_SIZE bytes, so a long or unterminated string is refused
// without being read further. A name passes only when its terminator also fits into the buffer:
// with 128 bytes, 127 characters pass and 128 do not.
static int modelBuildNameFits(const char *name)
{
    return name && strnlen(name, MODEL_NAME_SIZE) < MODEL_NAME_SIZE;
}

int modelPendingUVCount()
{
    return gluiTableCount(&modelPendingUVs);
}

void modelClearPendingUVs()
{
    // The element size stays 0 until modelSetUV stores the first pending uv, so a table that was
    // never set up is left alone.
    if (modelPendingUVs.elementSize > 0)
        gluiTableClear(&modelPendingUVs);
}

static ModelImageSlot *modelBuildFindSlot(ModelLayer *layer, int slotNumber)
{
    return (ModelImageSlot *)gluiTableFind(&layer->imageSlots, slotNumber);
}

// A new empty slot (mode 0, strength 1.0, GL textures unset); null when out of memory.
static ModelImageSlot *modelBuildNewSlot(ModelLayer *layer, int slotNumber)
{
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableAdd(&layer->imageSlots, slotNumber);
    if (!slot)
        return nullptr;
    // The wipe assumes a fresh record, so both callers look the number up first. Wiping a filled
    // slot would lose its uv table and the pointers to its textures.
    memset(slot, 0, sizeof *slot);
    // Has to follow the memset, which would erase the table's element size and kind.
    gluiTableInit(&slot->uvs, sizeof(ModelUV), GLUI_TABLE_INTKEY);
    slot->strength = 1.0f;
    slot->glTextures = nullptr;
    return slot;
}

// Pending uvs are keyed by point id alone; neither layer nor slot number is kept with them. A
// second uv for the same point replaces the first.
int modelSetUV(Model *model, const char *layerName, int slotNumber, int pointId, float u, float v)
{
    if (!model || !layerName)
        return 0;
    ModelLayer *layer = modelFindLayer(model, layerName);
    if (!layer) {
        modelSetError("cannot find layer for uvee");
        return 0;
    }
    if (!modelFindPoint(model, pointId)) {
        modelSetError("uvee point not found in model");
        return 0;
    }
    ModelImageSlot *slot = modelBuildFindSlot(layer, slotNumber);
    ModelUV *uv;
    if (slot) {
        uv = (ModelUV *)gluiTableAdd(&slot->uvs, pointId);
    } else {
        if (modelPendingUVs.elementSize == 0)
            gluiTableInit(&modelPendingUVs, sizeof(ModelUV), GLUI_TABLE_INTKEY);
        uv = (ModelUV *)gluiTableAdd(&modelPendingUVs, pointId);
    }
    if (!uv)
        return 0;
    uv->u = u;
    uv->v = v;
    return 1;
}

// The slot for an image: found, or made with the pending uvs, which are then emptied.
static ModelImageSlot *modelBuildSlotForImage(ModelLayer *layer, int slotNumber)
{
    // Only slots made here take the pending uvs. modelSetColorKey calls modelBuildNewSlot
    // directly, so a slot it makes leaves them waiting.
    ModelImageSlot *slot = modelBuildFindSlot(layer, slotNumber);
    if (slot)
        return slot;
    slot = modelBuildNewSlot(layer, slotNumber);
    if (slot && gluiTableCount(&modelPendingUVs) > 0) {
        gluiTableCopy(&modelPendingUVs, &slot->uvs);
        gluiTableClear(&modelPendingUVs);
    }
    return slot;
}

// Mirror and alpha images have a texture of their own; each other type shares the main texture, so
// loading a normal map replaces a plain image in the same slot.
static ModelTexture *modelBuildTarget(ModelImageSlot *slot, int type)
{
    if (type == MODEL_IMAGE_MIRROR)
        return &slot->mirrorTexture;
    if (type == MODEL_IMAGE_ALPHA)
        return &slot->alphaTexture;
    return &slot->mainTexture;
}

// Gives back what the texture holds: its cache references and its derived copy.
// Only this texture's copy goes: another texture's keyed copy stays valid.
static void modelBuildDropTexture(ModelTexture *texture)
{
    modelImageReleasePixels(texture->pixels);
    texture->pixels = nullptr;
    for (int face = 0; face < MODEL_CUBE_FACES; face++) {
        modelImageReleasePixels(texture->faces[face]);
        texture->faces[face] = nullptr;
    }
    modelImageDropDerived(texture);
}

// Reads the texture's file (six faces for a cube map) through the cache; 1 or 0.
static int modelBuildLoadTexture(Model *model, ModelTexture *texture, int type)
{
    char path[MODEL_PATH_SIZE];
    gluiStrCopyN(modelPathJoin(model, texture->name), path, sizeof path);
    if (type == MODEL_IMAGE_CUBEMAP)
        return modelImageLoadCube(path, texture);
    int width = 0, height = 0;
    unsigned char *pixels = modelImageLoad(path, &width, &height);
    texture->width = width;
    texture->height = height;
    if (!pixels)
        return 0;
    texture->pixels = pixels;
    if (type == MODEL_IMAGE_NORMAL) {
        texture->pixels = modelImageNormalMap(path);
        if (!texture->pixels) {
            modelImageReleasePixels(pixels);
            return 0;
        }
    }
    return 1;
}

// Alpha, mirror and typeless images leave the slot's mode as it was. An alpha image also overrides
// an earlier colour key as the alpha source. MODEL_AXIS_NONE keeps the axis set before, while the
// strength is replaced on every call.
static void modelBuildApplyType(ModelImageSlot *slot, int type, int uAxis, int vAxis, float strength)
{
    if (type == MODEL_IMAGE_ALPHA)
        slot->alphaSource = MODEL_ALPHA_IMAGE;
    else if (type != MODEL_IMAGE_MIRROR && type != MODEL_IMAGE_NONE)
        slot->mode = type;
    if (uAxis != MODEL_AXIS_NONE)
        slot->uAxis = uAxis;
    if (vAxis != MODEL_AXIS_NONE)
        slot->vAxis = vAxis;
    slot->strength = strength;
}

// The texture's colour-keyed copy, shared with every texture of the same picture and
// key. 0 when the budget had no room for it (message kept).
static int modelBuildKeyTexture(const ModelImageSlot *slot, ModelTexture *texture)
{
    modelImageDropDerived(texture);
    int refused = 0;
    texture->derivedPixels = texture->pixels
        ? modelImageShareKeyed(texture, slot->keyRed, slot->keyGreen, slot->keyBlue, &refused) : nullptr;
    return !refused;
}

// The transparent copy the slot's alpha source asks for. (An alpha image has set the
// source to MODEL_ALPHA_IMAGE by now, so it never gets a keyed copy of its own.) 0 as
// for a key.
static int modelBuildDerive(ModelLayer *layer, ModelImageSlot *slot, ModelTexture *target)
{
    int refused = 0;
    if (slot->alphaSource == MODEL_ALPHA_KEY) {
        refused = !modelBuildKeyTexture(slot, target);
        layer->transparent = 1;
    } else if (slot->alphaSource == MODEL_ALPHA_IMAGE) {
        modelImageDropDerived(&slot->mainTexture);
        slot->mainTexture.derivedPixels =
            modelImageShareCombined(&slot->mainTexture, &slot->alphaTexture, &refused);
        layer->transparent = 1;
    }
    return !refused;
}

int modelSetImage(Model *model, const char *layerName, int slotNumber, const char *fileName,
                  int type, int uAxis, int vAxis, float strength)
{
    if (!model || !layerName || !fileName || !fileName[0] || !modelBuildNameFits(fileName))
        return 0;
    if (type < MODEL_IMAGE_NONE || type > MODEL_IMAGE_DISPLACE || slotNumber < 1)
        return 0;
    ModelLayer *layer = modelFindLayer(model, layerName);
    if (!layer)
        return 0;
    ModelImageSlot *slot = modelBuildSlotForImage(layer, slotNumber);
    if (!slot)
        return 0;
    ModelTexture *target = modelBuildTarget(slot, type);
    modelBuildDropTexture(target);
    gluiStrCopyN(fileName, target->name, MODEL_NAME_SIZE);
    if (!modelBuildLoadTexture(model, target, type))
        return 0;
    modelBuildApplyType(slot, type, uAxis, vAxis, strength);
    slot->needsUpload = 1;
    if (!modelBuildDerive(layer, slot, target))
        return 0;
    modelProjectUVs(model, layer->name, slotNumber);
    return 1;
}

static int modelBuildKeyInRange(float value)
{
    // A NaN fails both comparisons and so counts as out of range.
    return value >= 0.0f && value <= 1.0f;
}

int modelSetColorKey(Model *model, const char *layerName, int slotNumber,
                     float red, float green, float blue)
{
    if (!model || !layerName)
        return 0;
    if (!modelBuildKeyInRange(red) || !modelBuildKeyInRange(green) || !modelBuildKeyInRange(blue)) {
        modelSetError("invisible color out of range (should be 0.0 to 1.0)");
        return 0;
    }
    ModelLayer *layer = modelFindLayer(model, layerName);
    if (!layer)
        return 0;
    ModelImageSlot *slot = modelBuildFindSlot(layer, slotNumber);
    int existed = slot != nullptr;
    if (!slot)
        slot = modelBuildNewSlot(layer, slotNumber);
    if (!slot)
        return 0;
    slot->alphaSource = MODEL_ALPHA_KEY;
    slot->keyRed = red;
    slot->keyGreen = green;
    slot->keyBlue = blue;
    layer->transparent = 1;
    if (existed) {
        if (slot->mainTexture.pixels && !modelBuildKeyTexture(slot, &slot->mainTexture))
            return 0;
        if (slot->mirrorTexture.pixels && !modelBuildKeyTexture(slot, &slot->mirrorTexture))
            return 0;
    }
    return 1;
}

// The fraction of value along min..max; 0 for a box flat along that axis.
static float modelBuildFraction(float value, float min, float max)
{
    float extent = max - min;
    // Not clamped: in a box from 2 to 6, the value 3 gives 0.25 and the value 8 gives 1.5. The
    // test avoids a division by zero.
    return extent != 0.0f ? (value - min) / extent : 0.0f;
}

// Y and Z run backwards while X runs forwards; the negative codes swap that. With a fraction of
// 0.25 along y, MODEL_AXIS_Y gives 0.75 and MODEL_AXIS_NEG_Y gives 0.25. A flat y axis has
// fraction 0, so MODEL_AXIS_Y gives 1 there. Any other code gives 0.
static float modelBuildAxisValue(int axis, const float t[3])
{
    switch (axis) {
    case MODEL_AXIS_X: return t[0];
    case MODEL_AXIS_Y: return 1.0f - t[1];
    case MODEL_AXIS_Z: return 1.0f - t[2];
    case MODEL_AXIS_NEG_X: return 1.0f - t[0];
    case MODEL_AXIS_NEG_Y: return t[1];
    case MODEL_AXIS_NEG_Z: return t[2];
    default: return 0.0f;
    }
}

ModelUV modelPlanarUV(float x, float y, float z, const ModelBox *box, int uAxis, int vAxis)
{
    ModelUV uv = { 0.0f, 0.0f };
    if (!box)
        return uv;
    const float t[3] = {
        modelBuildFraction(x, box->min[0], box->max[0]),
        modelBuildFraction(y, box->min[1], box->max[1]),
        modelBuildFraction(z, box->min[2], box->max[2]),
    };
    uv.u = modelBuildAxisValue(uAxis, t);
    uv.v = modelBuildAxisValue(vAxis, t);
    return uv;
}

int modelProjectUVs(Model *model, const char *layerName, int slotNumber)
{
    if (!model || !layerName)
        return 0;
    ModelLayer *layer = modelFindLayer(model, layerName);
    if (!layer || gluiTableCount(&layer->polygons) == 0)
        return 0;
    ModelImageSlot *slot = modelBuildFindSlot(layer, slotNumber);
    if (!slot)
        return 0;
    // Brings the box up to date first, since the fractions are measured against it.
    modelUpdateLayerBounds(model, layer->name);
    ModelBox box;
    memcpy(box.min, layer->boxMin, sizeof box.min);
    memcpy(box.max, layer->boxMax, sizeof box.max);
    for (int i = 0; i < layer->polygons.capacity; i++) {
        const ModelPolygon *polygon = (const ModelPolygon *)gluiTableGet(&layer->polygons, i, 0);
        // The walk covers the table's whole capacity, so unused slots come back null and are
        // passed over by this condition.
        for (int k = 0; polygon && k < polygon->count; k++) {
            int id = polygon->pointIds[k];
            const ModelPoint *point = modelFindPoint(model, id);
            // A point shared by several polygons is written again with the same value, as the uv
            // depends only on its position, the box and the axes. Ids without a point are skipped.
            ModelUV *uv = point ? (ModelUV *)gluiTableAdd(&slot->uvs, id) : nullptr;
            if (uv)
                *uv = modelPlanarUV(point->x, point->y, point->z, &box, slot->uAxis, slot->vAxis);
        }
    }
    return 1;
}
