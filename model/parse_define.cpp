// parse_define.cpp -- definition lines: layer, transparency, shader, reflect, invisible, joint, child, collide
#include "model/parse.h"

#include "core/parse.h"
#include "core/strings.h"
#include "model/build.h"

#include <cstring>

// Text of token i, or "" past the end of the line.
static const char *modelParseText(int i)
{
    const char *text = parseGetToken(i);
    return text ? text : "";
}

// Runs a building operation's result through the fatal path: its own message stays.
static int modelParseCheck(int result)
{
    return result ? 1 : modelParseFail(nullptr);
}

int modelParseLayer(ModelParseState *state)
{
    int count = parseNumTokens();
    if (count < 6)
        return modelParseFail("Bad layer definition");
    // The name is recorded before the layer is added, and the layer-bound lines that follow use
    // this copy to find their layer.
    gluiStrCopyN(modelParseText(1), state->currentLayer, sizeof state->currentLayer);
    int singleSided = parseTokenIs("singlesided", 5);
    int mirror = 0;
    int axis = MODEL_AXIS_X;
    // The mirror words count only on a line of exactly 8 tokens, such as "layer body 1 2 3
    // singlesided mirror x". At other lengths the tokens after the sixth are ignored.
    if (count == 8 && parseTokenIs("mirror", 6)) {
        mirror = 1;
        axis = modelParseAxis(7);
        // modelParseAxis has already kept its message and stopped the reader, so nothing more is
        // reported here.
        if (!axis)
            return 0;
    }
    return modelParseCheck(modelAddLayer(state->model, state->currentLayer, parseGetFloat(2),
                                         parseGetFloat(3), parseGetFloat(4), singleSided, mirror, axis));
}

int modelParseTransparency(ModelParseState *state)
{
    if (parseNumTokens() != 2)
        return modelParseFail("Bad transparency data");
    return modelParseCheck(modelSetTransparency(state->model, state->currentLayer, parseGetFloat(1)));
}

int modelParseShader(ModelParseState *state)
{
    if (parseNumTokens() != 3)
        return modelParseFail("Bad shader definition");
    return modelParseCheck(modelAddShader(state->model, state->currentLayer, modelParseText(1),
                                          modelParseText(2)));
}

int modelParseReflect(ModelParseState *state)
{
    if (parseNumTokens() < 3)
        return modelParseFail("Bad reflection map definition");
    // The reflection goes after the layer's last slot: with two slots in use it becomes slot 3.
    int slot = modelImageSlotCount(state->model, state->currentLayer) + 1;
    int mode = parseTokenIs("add", 3) ? MODEL_IMAGE_ADDITIVE : MODEL_IMAGE_REFLECT;
    return modelParseCheck(modelSetImage(state->model, state->currentLayer, slot, modelParseText(1),
                                         mode, MODEL_AXIS_NONE, MODEL_AXIS_NONE, parseGetFloat(2)));
}

int modelParseInvisible(ModelParseState *state)
{
    int count = parseNumTokens();
    if (count < 4)
        return modelParseFail("Bad invisible data");
    float rgb[3] = { parseGetFloat(1), parseGetFloat(2), parseGetFloat(3) };
    // Without a fifth token the colour key applies to slot 1.
    int slot = count > 4 ? parseGetInt(4) : 1;
    // byte values 0..255 are accepted as well
    if (rgb[0] > 1.0f || rgb[1] > 1.0f || rgb[2] > 1.0f) {
        // All three channels are scaled as soon as one exceeds 1: 255 0 255 becomes about 1, 0, 1,
        // and in 255 1 0 the 1 shrinks to about 0.004.
        for (float &component : rgb)
            component *= 0.003921569f;
    }
    return modelParseCheck(modelSetColorKey(state->model, state->currentLayer, slot, rgb[0], rgb[1], rgb[2]));
}

int modelParseJoint(ModelParseState *state)
{
    int count = parseNumTokens();
    if (count < 6)
        return modelParseFail("Bad joint definition");
    float factors[3] = { 1.0f, 1.0f, 1.0f };
    // One token past the sixth is enough for all three factors to be read from the line in place
    // of the defaults.
    if (count > 6) {
        for (int i = 0; i < 3; i++)
            factors[i] = parseGetFloat(6 + i);
    }
    // The name waits in a local buffer until the joint is accepted. A refused joint leaves
    // state->currentJoint as it was.
    char name[MODEL_PARSE_TEXT_SIZE];
    gluiStrCopyN(modelParseText(1), name, sizeof name);
    if (!modelAddJoint(state->model, name, parseGetFloat(2), parseGetFloat(3), parseGetFloat(4),
                       modelParseText(5), factors))
        return modelParseFail(nullptr);
    gluiStrCopyN(name, state->currentJoint, sizeof state->currentJoint);
    return 1;
}

// Rotation of the 11-token child form from the texts of tokens 8 to 10; 0 when a
// text is longer than its 8-byte field or refused by the matrix reader.
static int modelParseChildRotation(float rotation[9])
{
    char texts[3][MODEL_ROTATION_TEXT_SIZE];
    for (int i = 0; i < 3; i++) {
        // A text that does not fit fails the line, since a shortened one could describe another
        // rotation.
        if (!gluiStrCopyN(modelParseText(8 + i), texts[i], sizeof texts[i]))
            return 0;
    }
    GluiMatrix matrix;
    if (!gluiMatFromRotationStrings(&matrix, texts[0], texts[1], texts[2]))
        return 0;
    for (int r = 0; r < 3; r++) {
        // The source has four elements to a row and the result three, so row 1, column 2 goes from
        // m[6] to rotation[5].
        for (int c = 0; c < 3; c++)
            rotation[r * 3 + c] = matrix.m[r * 4 + c];
    }
    return 1;
}

// Two forms share the name and position in tokens 1 to 4. With 11 tokens, scale is in 5 to 7 and
// three rotation texts are in 8 to 10. With 17 or more, nine rotation numbers are in 5 to 13,
// scale is in 14 to 16 and an optional joint name is in 17.
int modelParseChild(ModelParseState *state)
{
    int count = parseNumTokens();
    // Lines of 12 to 16 tokens fit neither form and are refused rather than read in part.
    if (count < 11 || (count > 11 && count < 17))
        return modelParseFail("Bad child data");
    // Tokens 2 to 7 must be numbers in both forms: the position, then either the scale or the
    // first three rotation values.
    for (int i = 2; i <= 7; i++) {
        if (parseIsString(i))
            return modelParseFail("Bad child data");
    }
    float position[3] = { parseGetFloat(2), parseGetFloat(3), parseGetFloat(4) };
    float scale[3];
    float rotation[9];
    // Stays null unless the long form has an eighteenth token, so a child without a joint is told
    // apart from one with a name.
    const char *joint = nullptr;
    if (count == 11) {
        for (int i = 0; i < 3; i++)
            scale[i] = parseGetFloat(5 + i);
        if (!modelParseChildRotation(rotation))
            return modelParseFail("Bad child data");
    } else {
        for (int i = 0; i < 9; i++)
            rotation[i] = parseGetFloat(5 + i);
        for (int i = 0; i < 3; i++)
            scale[i] = parseGetFloat(14 + i);
        if (count > 17)
            joint = modelParseText(17);
    }
    return modelParseCheck(modelAddChild(state->model, nullptr, modelParseText(1), position, scale,
                                         rotation, joint, 1.0f));
}

static int modelParseCollideType(int i)
{
    static const char *const words[] = { "box", "sphere", "capsule", "cylinder", "mesh", "plane" };
    // The type codes must be consecutive, in the order of the words, and none may be 0, because 0
    // tells modelParseCollide that no word matched.
    for (int type = MODEL_COLLIDE_BOX; type <= MODEL_COLLIDE_PLANE; type++) {
        if (parseTokenIs(words[type - MODEL_COLLIDE_BOX], i))
            return type;
    }
    return 0;
}

int modelParseCollide(ModelParseState *state)
{
    int count = parseNumTokens();
    // The 18 required tokens are the keyword, name, type, position, size and the nine matrix
    // numbers, which end at token 17. What follows is optional.
    if (count < 18)
        return modelParseFail("Bad collide object definition");
    int type = modelParseCollideType(2);
    if (!type)
        return modelParseFail("Bad collide object definition");
    float position[3], size[3], matrix[9];
    for (int i = 0; i < 3; i++) {
        position[i] = parseGetFloat(3 + i);
        size[i] = parseGetFloat(6 + i);
    }
    for (int i = 0; i < 9; i++)
        matrix[i] = parseGetFloat(9 + i);
    const float defaults[3] = { 1.0f, 0.0f, 0.0f };
    float values[3];
    // Each value falls back on its own: a line of 19 tokens sets the first and keeps 0 for the
    // other two, and a line of 20 sets the first two.
    for (int i = 0; i < 3; i++)
        values[i] = count > 18 + i ? parseGetFloat(18 + i) : defaults[i];
    // Read only when the three values before it are present too, as it sits at token 21; shorter
    // lines give 1.
    int value = count > 21 ? parseGetInt(21) : 1;
    return modelParseCheck(modelAddCollide(state->model, modelParseText(1), type, position, size,
                                           matrix, values, value));
}
