// parse.cpp -- reading a ".mod" file: the parse state, the keyword dispatch, fatal lines
#include "model/parse.h"

#include "core/parse.h"
#include "model/build.h"
#include "model/build_box.h"

#include <cstring>

// Turns the lines of a model file into calls that fill one Model. modelParseFile prepares a
// ModelParseState and gives it to the reader, which hands it back to modelParseLine. A line that
// starts with an integer is data and goes to modelParseData, which chooses a reader by the section
// kept in the state. Other lines are looked up in the keyword table, which may change the section
// and run a handler, so a section word has to come before its data. Fatal lines end in
// modelParseFail, which stops the reader itself, so modelParseLine can drop the handlers' results.
enum { MODEL_SECTION_UNCHANGED = -1 };

typedef int (*ModelParseHandler)(ModelParseState *state);

// One keyword of the dispatch: the section it leaves and its handler (none: nothing more).
struct ModelParseKeyword {
    const char       *word;
    int               section;
    ModelParseHandler handler;
};

int modelParseFail(const char *message)
{
    // A null message leaves the kept one untouched, so the text set by a refused building
    // operation survives.
    if (message)
        modelSetError(message);
    parseStop();
    return 0;
}

int modelParseAxis(int i)
{
    static const char *const words[] = { "x", "y", "z", "-x", "-y", "-z" };
    // The axis codes must stay consecutive and in the order of the words: "-y" is words[4], so its
    // code is MODEL_AXIS_X + 4 = 5.
    for (int code = MODEL_AXIS_X; code <= MODEL_AXIS_NEG_Z; code++) {
        if (parseTokenIs(words[code - MODEL_AXIS_X], i))
            return code;
    }
    modelParseFail("Bad image axis definition");
    return MODEL_AXIS_NONE;
}

static int modelParseNormalsWord(ModelParseState *state)
{
    state->normalsKind = 0;
    return 1;
}

static int modelParseSurfaceWord(ModelParseState *state)
{
    state->normalsKind = 1;
    return 1;
}

static int modelParseUveesWord(ModelParseState *state)
{
    // "uvees 2" has two tokens and selects slot 2; the bare word, or a longer line, selects slot
    // 1.
    state->uvSet = parseNumTokens() == 2 ? parseGetInt(1) : 1;
    return 1;
}

static int modelParseVersion(ModelParseState *state)
{
    state->model->version = parseGetFloat(1);
    return 1;
}

static int modelParsePlainImage(ModelParseState *state)
{
    return modelParseImage(state, 0);
}

static int modelParseMirrorImage(ModelParseState *state)
{
    return modelParseImage(state, 1);
}

static const ModelParseKeyword modelParseKeywords[] = {
    { "points",       MODEL_SECTION_POINTS,    nullptr },
    { "normals",      MODEL_SECTION_NORMALS,   modelParseNormalsWord },
    { "surface",      MODEL_SECTION_NORMALS,   modelParseSurfaceWord },
    { "layer",        MODEL_SECTION_NONE,      modelParseLayer },
    { "transparency", MODEL_SECTION_NONE,      modelParseTransparency },
    { "shader",       MODEL_SECTION_NONE,      modelParseShader },
    { "reflect",      MODEL_SECTION_NONE,      modelParseReflect },
    { "invisible",    MODEL_SECTION_NONE,      modelParseInvisible },
    { "joint",        MODEL_SECTION_NONE,      modelParseJoint },
    { "weights",      MODEL_SECTION_WEIGHTS,   nullptr },
    { "triangles",    MODEL_SECTION_TRIANGLES, nullptr },
    { "lines",        MODEL_SECTION_LINES,     nullptr },
    { "goraud",       MODEL_SECTION_COLORS,    nullptr },
    { "gouraud",      MODEL_SECTION_COLORS,    nullptr },
    { "colors",       MODEL_SECTION_COLORS,    nullptr },
    { "uvees",        MODEL_SECTION_UVEES,     modelParseUveesWord },
    { "image",        MODEL_SECTION_NONE,      modelParsePlainImage },
    { "mirrorimage",  MODEL_SECTION_NONE,      modelParseMirrorImage },
    { "child",        MODEL_SECTION_NONE,      modelParseChild },
    { "collide",      MODEL_SECTION_NONE,      modelParseCollide },
    { "path",         MODEL_SECTION_NONE,      nullptr },
    { "version",      MODEL_SECTION_UNCHANGED, modelParseVersion },
};

void modelParseBegin(Model *model, ModelParseState *state)
{
    modelSetError(nullptr);
    if (!state)
        return;
    // Zeroing also makes both current names empty strings, so data lines before the first layer or
    // joint carry an empty name.
    memset(state, 0, sizeof *state);
    state->model = model;
    state->section = MODEL_SECTION_NONE;
    // Holds for files without a "version" line; modelParseVersion overwrites it.
    if (model)
        model->version = 1.0f;
}

int modelParseLine(void *userData)
{
    ModelParseState *state = (ModelParseState *)userData;
    if (!state || !state->model)
        return 0;
    if (parseIsInt(0)) {
        modelParseData(state);
        return 0;
    }
    const char *word = parseGetToken(0);
    if (!word)
        return 0;
    for (const ModelParseKeyword &keyword : modelParseKeywords) {
        if (strcmp(word, keyword.word) != 0)
            continue;
        // Words with MODEL_SECTION_NONE close the open section, so an integer line after "layer"
        // is fatal until a section word follows. "version" leaves the section open.
        if (keyword.section != MODEL_SECTION_UNCHANGED)
            state->section = keyword.section;
        if (keyword.handler)
            keyword.handler(state);
        return 0;
    }
    return 0;   // another word or a float token: the line is ignored
}

int modelParseFile(Model *model, const char *path)
{
    if (!model || !path)
        return 0;
    ModelParseState state;
    modelParseBegin(model, &state);
    // uvs left waiting by an earlier file belong to no slot of this one
    modelClearPendingUVs();
    modelLayerBoxBegin(model);
    // Nothing returns between here and the end, so a fatal line or an unopened file still closes
    // the layer box and empties the pending uvs.
    int completed = parseFile(path, "#", 1, modelParseLine, &state);
    modelLayerBoxEnd();
    modelClearPendingUVs();
    return completed;
}
