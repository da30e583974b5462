// parse_data.cpp -- data lines of the sections: points, colours, triangles, uvees, normals, lines, weights
#include "model/parse.h"

#include "core/parse.h"
#include "model/build.h"

#include <cmath>

// ID X Y Z [W]: a fifth token is read by nobody.
static int modelParsePoint(ModelParseState *state)
{
    if (parseNumTokens() < 4)
        return modelParseFail("Bad point definition");
    // A refused point is fatal, whereas a refused polygon or line strip is passed over.
    if (modelAddPoint(state->model, parseGetInt(0), parseGetFloat(1), parseGetFloat(2), parseGetFloat(3)))
        return 1;
    return modelParseFail(nullptr);
}

// A colour value as a byte: truncated toward zero, low 8 bits kept (-1 gives 255).
static float modelParseColorByte(float value)
{
    // fmod gives NaN for an infinity or a NaN, so both become 0 first.
    if (!std::isfinite(value))
        return 0.0f;
    // fmod keeps the sign of its first argument, hence the correction below: 300.7 becomes 300 and
    // then 44, while -1 stays -1 and is raised to 255.
    double low = fmod(trunc((double)value), 256.0);
    if (low < 0.0)
        low += 256.0;
    return (float)low;
}

static int modelParseColor(ModelParseState *state)
{
    if (parseNumTokens() != 5)
        return modelParseFail("Bad color definition");
    float rgba[4];
    for (int i = 0; i < 4; i++)
        rgba[i] = modelParseColorByte(parseGetFloat(1 + i));
    // One colour channel above 1 marks the line as byte values, and all four are then scaled by
    // about 1/255: 255 128 0 255 becomes roughly 1, 0.5, 0, 1. Alpha is scaled with the others but
    // takes no part in the test.
    if (rgba[0] > 1.0f || rgba[1] > 1.0f || rgba[2] > 1.0f) {
        for (float &component : rgba)
            component *= 0.003921569f;
    }
    if (modelAddColor(state->model, state->currentLayer, parseGetInt(0), rgba[0], rgba[1], rgba[2], rgba[3]))
        return 1;
    return modelParseFail(nullptr);
}

// Fills the ids of tokens first.. up to the end of the line; their number.
static int modelParseIds(int first, int *ids)
{
    int count = 0;
    // No bound is checked here: the array must hold the rest of the line, which is why both
    // callers give it PARSE_MAX_TOKENS entries.
    for (int i = first; i < parseNumTokens(); i++)
        ids[count++] = parseGetInt(i);
    return count;
}

// Token 0 is the strip type, not an id. It decides how many point ids follow and where the extra
// value lies: after the ids for types 3 and 4, before them for type 5.
static int modelParseTriangle(ModelParseState *state)
{
    int count = parseNumTokens();
    int type = parseGetInt(0);
    // the fewest tokens each type allows
    static const int least[6] = { 4, 5, 4, 4, 5, 5 };
    // The range test must come before the lookup, since least has entries for types 0 to 5 only.
    if (type < 0 || type > 5 || count < least[type])
        return modelParseFail("Bad triangle definition");
    int ids[PARSE_MAX_TOKENS];
    int n = 0;
    int extra = 0;
    switch (type) {
    case 0: n = 3; break;
    case 1: n = 4; break;
    case 2: n = count - 1; break;
    // Without its own token the extra value equals the number of points: "3 10 11 12" gives 3, "3
    // 10 11 12 9" gives 9. Type 4 does the same with 4.
    case 3: n = 3; extra = count > 4 ? parseGetInt(4) : 3; break;
    case 4: n = 4; extra = count > 5 ? parseGetInt(5) : 4; break;
    default: break;
    }
    if (type == 5) {
        // "5 7 10 11 12" gives the extra value 7 and the ids 10, 11 and 12.
        extra = parseGetInt(1);
        n = modelParseIds(2, ids);
    } else {
        for (int i = 0; i < n; i++)
            ids[i] = parseGetInt(1 + i);
    }
    // a refused strip (no layer, a missing point, a bad extra value) is dropped
    modelAddPolygon(state->model, state->currentLayer, n, ids, extra);
    return 1;
}

static int modelParseUVee(ModelParseState *state)
{
    if (parseNumTokens() != 3)
        return modelParseFail("Bad uvee definition");
    // The slot comes from the last "uvees" line, the layer from the last "layer" line.
    if (modelSetUV(state->model, state->currentLayer, state->uvSet, parseGetInt(0), parseGetFloat(1),
                   parseGetFloat(2)))
        return 1;
    return modelParseFail(nullptr);
}

// The 3-token form: azimuth and elevation in degrees.
static void modelParseAngleNormal(float azimuth, float elevation, float v[3])
{
    float a = azimuth / 360.0f * 6.2831854f;
    float e = elevation / 360.0f * 6.2831854f;
    float s = sinf(e);
    // At elevation 0 the normal lies flat: azimuth 90 gives about (0, 1, 0).
    if (s == 0.0f) {
        v[0] = cosf(a);
        v[1] = sinf(a);
        v[2] = 0.0f;
    } else if (s >= 0.999999f || s <= -0.999999f) {
        // Near the poles cosf leaves a tiny remainder, so x and y are set to exactly 0 and the
        // azimuth no longer matters.
        v[0] = 0.0f;
        v[1] = 0.0f;
        v[2] = s;
    } else {
        // Azimuth 0 with elevation 30 gives about (0.866, 0, 0.5), a vector of length 1.
        v[0] = cosf(a) * cosf(e);
        v[1] = sinf(a) * cosf(e);
        v[2] = s;
    }
}

static int modelParseNormal(ModelParseState *state)
{
    int count = parseNumTokens();
    if (count != 3 && count != 4)
        return modelParseFail("Bad normal definition");
    float v[3];
    // Three tokens are an id and two angles; four are an id and a vector, which is passed on as
    // written, without being normalised here.
    if (count == 3)
        modelParseAngleNormal(parseGetFloat(1), parseGetFloat(2), v);
    else
        for (int i = 0; i < 3; i++)
            v[i] = parseGetFloat(1 + i);
    if (modelAddNormal(state->model, state->currentLayer, state->normalsKind, parseGetInt(0), v[0], v[1], v[2]))
        return 1;
    return modelParseFail(nullptr);
}

static int modelParseLineData(ModelParseState *state)
{
    int count = parseNumTokens();
    int type = parseGetInt(0);
    if (type != 2 && type != 5)
        return 1;   // other types are ignored
    // Type 2 needs at least one id after the type; type 5 needs its extra value and two ids.
    if (count < (type == 2 ? 2 : 4))
        return modelParseFail("Bad line definition");
    int ids[PARSE_MAX_TOKENS];
    int extra = type == 5 ? parseGetInt(1) : 0;
    // "2 4 5 6" gives the ids 4, 5 and 6 with extra 0; "5 9 4 5" gives extra 9 and the ids 4 and
    // 5.
    int n = modelParseIds(type == 5 ? 2 : 1, ids);
    // The result is not looked at, so a refused strip does not stop the file.
    modelAddLine(state->model, state->currentLayer, n, ids, extra);
    return 1;
}

static int modelParseWeight(ModelParseState *state)
{
    if (parseNumTokens() != 2)
        return modelParseFail("Bad weight definition");
    // The weight goes to the last joint that was accepted, because modelParseJoint records a name
    // only after the joint is added.
    if (modelSetWeight(state->model, state->currentJoint, parseGetInt(0), parseGetFloat(1)))
        return 1;
    return modelParseFail(nullptr);
}

int modelParseData(ModelParseState *state)
{
    switch (state->section) {
    case MODEL_SECTION_POINTS: return modelParsePoint(state);
    case MODEL_SECTION_COLORS: return modelParseColor(state);
    case MODEL_SECTION_TRIANGLES: return modelParseTriangle(state);
    case MODEL_SECTION_UVEES: return modelParseUVee(state);
    case MODEL_SECTION_NORMALS: return modelParseNormal(state);
    case MODEL_SECTION_LINES: return modelParseLineData(state);
    case MODEL_SECTION_WEIGHTS: return modelParseWeight(state);
    // Reached when an integer line comes before a section word, or after a word that closed the
    // section.
    default: return modelParseFail("Bad point or triangle data");
    }
}
