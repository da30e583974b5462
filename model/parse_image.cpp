// parse_image.cpp -- "image" lines (slot form, colour key, short form) and "mirrorimage" lines
#include "model/parse.h"

#include "core/parse.h"
#include "core/strings.h"
#include "model/build.h"

#include <cstring>

// One mode word of the slot form: its image type, the shortest line it allows,
// where its strength lies (0: none) and whether axis words follow it.
struct ModelParseImageMode {
    const char *word;
    int         type;
    int         leastTokens;
    int         strengthToken;
    int         hasAxes;
};

static const ModelParseImageMode modelParseImageModes[] = {
    { "smooth",   MODEL_IMAGE_SMOOTH,   6, 6, 1 },
    { "decal",    MODEL_IMAGE_DECAL,    6, 6, 1 },
    { "reflect",  MODEL_IMAGE_REFLECT,  4, 4, 0 },
    { "additive", MODEL_IMAGE_ADDITIVE, 4, 4, 0 },
    { "normal",   MODEL_IMAGE_NORMAL,   4, 4, 0 },
    { "cubemap",  MODEL_IMAGE_CUBEMAP,  4, 4, 0 },
    { "displace", MODEL_IMAGE_DISPLACE, 7, 6, 1 },
    { "mirror",   MODEL_IMAGE_MIRROR,   4, 0, 0 },
    { "alpha",    MODEL_IMAGE_ALPHA,    4, 0, 0 },
};

static const ModelParseImageMode modelParseOtherMode = { "", MODEL_IMAGE_SMOOTH, 4, 0, 0 };

// The file named by token i: null past the end of the line or for the word "none".
static const char *modelParseFileToken(int i)
{
    const char *text = parseGetToken(i);
    return (text && strcmp(text, "none") != 0) ? text : nullptr;
}

static int modelParseSetImage(ModelParseState *state, int slot, const char *file, int type,
                              int uAxis, int vAxis, float strength)
{
    if (modelSetImage(state->model, state->currentLayer, slot, file, type, uAxis, vAxis, strength))
        return 1;
    return modelParseFail(nullptr);
}

static const ModelParseImageMode *modelParseFindMode(int i)
{
    for (const ModelParseImageMode &mode : modelParseImageModes) {
        if (parseTokenIs(mode.word, i))
            return &mode;
    }
    return &modelParseOtherMode;
}

// image SLOT FILE MODE ..., or image SLOT invisible R G B.
static int modelParseSlotImage(ModelParseState *state, int slot)
{
    int count = parseNumTokens();
    if (parseTokenIs("invisible", 2)) {
        if (modelSetColorKey(state->model, state->currentLayer, slot, parseGetFloat(3),
                             parseGetFloat(4), parseGetFloat(5)))
            return 1;
        return modelParseFail(nullptr);
    }
    const char *file = modelParseFileToken(2);
    if (!file)
        return modelParseSetImage(state, slot, nullptr, MODEL_IMAGE_SMOOTH, 0, 0, 1.0f);
    const ModelParseImageMode *mode = modelParseFindMode(3);
    if (count < mode->leastTokens)
        return modelParseFail("Bad image definition");
    int uAxis = MODEL_AXIS_NONE, vAxis = MODEL_AXIS_NONE;
    if (mode->hasAxes) {
        uAxis = modelParseAxis(4);
        if (!uAxis)
            return 0;
        vAxis = modelParseAxis(5);
        if (!vAxis)
            return 0;
    }
    float strength = 1.0f;
    if (mode->strengthToken && count > mode->strengthToken)
        strength = parseGetFloat(mode->strengthToken);
    return modelParseSetImage(state, slot, file, mode->type, uAxis, vAxis, strength);
}

// A reflection in the last slot stays the last pass: it moves one slot up and the
// new image takes its place. Everything of it is copied first, since the first
// call overwrites that slot.
static int modelParseMoveReflection(ModelParseState *state, int n, const char *file, int uAxis, int vAxis)
{
    int mode = 0, reflectU = 0, reflectV = 0;
    float strength = 1.0f;
    char name[MODEL_NAME_SIZE];
    const char *info = modelImageSlotInfo(state->model, state->currentLayer, n, &mode, &reflectU,
                                          &reflectV, &strength);
    gluiStrCopyN(info, name, sizeof name);
    if (!modelParseSetImage(state, n, file, MODEL_IMAGE_SMOOTH, uAxis, vAxis, 1.0f))
        return 0;
    return modelParseSetImage(state, n + 1, name, mode, reflectU, reflectV, strength);
}

// image FILE U V: the image goes after the layer's last slot, or into it when empty.
static int modelParseShortImage(ModelParseState *state)
{
    int uAxis = modelParseAxis(2);
    if (!uAxis)
        return 0;
    int vAxis = modelParseAxis(3);
    if (!vAxis)
        return 0;
    char file[MODEL_PARSE_TEXT_SIZE] = "";
    const char *token = modelParseFileToken(1);
    if (token)
        gluiStrCopyN(token, file, sizeof file);
    int n = modelImageSlotCount(state->model, state->currentLayer);
    int mode = 0, u = 0, v = 0;
    float strength = 1.0f;
    const char *name = n > 0 ? modelImageSlotInfo(state->model, state->currentLayer, n, &mode, &u, &v,
                                                  &strength) : nullptr;
    int slot = n + 1;
    if (name && name[0] == '\0')
        slot = n;
    else if (name && mode == MODEL_IMAGE_REFLECT)
        return modelParseMoveReflection(state, n, token ? file : nullptr, uAxis, vAxis);
    return modelParseSetImage(state, slot, token ? file : nullptr, MODEL_IMAGE_SMOOTH, uAxis, vAxis, 1.0f);
}

int modelParseImage(ModelParseState *state, int mirrorLine)
{
    if (mirrorLine)
        return modelParseSetImage(state, 1, modelParseFileToken(1), MODEL_IMAGE_MIRROR, 0, 0, 1.0f);
    if (parseNumTokens() < 4)
        return modelParseFail("Bad image definition");
    int slot = parseIsInt(1) ? parseGetInt(1) : 0;
    if (slot >= 1 && slot <= 9)
        return modelParseSlotImage(state, slot);
    return modelParseShortImage(state);
}
