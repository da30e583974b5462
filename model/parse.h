// parse.h -- the ".mod" file parser: its state, the line dispatch and one handler per line form
#pragma once

#include "model/model.h"

// The data section that lines starting with an integer belong to.
enum {
    MODEL_SECTION_NONE = 0,
    MODEL_SECTION_POINTS = 1,
    MODEL_SECTION_COLORS = 2,
    MODEL_SECTION_TRIANGLES = 4,
    MODEL_SECTION_UVEES = 8,
    MODEL_SECTION_NORMALS = 16,
    MODEL_SECTION_LINES = 32,
    MODEL_SECTION_WEIGHTS = 64,
};

enum { MODEL_PARSE_TEXT_SIZE = 256, MODEL_ROTATION_TEXT_SIZE = 8 };

// The parser's state for one file.
struct ModelParseState {
    Model *model;                               // the model being filled
    int    section;                             // MODEL_SECTION_*
    int    normalsKind;                         // 0 after "normals", 1 after "surface"
    int    uvSet;                               // image slot that uvee lines write to
    char   currentLayer[MODEL_PARSE_TEXT_SIZE]; // name of the last layer line; "" before
    char   currentJoint[MODEL_PARSE_TEXT_SIZE]; // name of the last joint line; "" before
};

// Reads the file into the model. 1 when every line was read; 0 for a missing argument,
// a file that cannot be opened, or a fatal line (its message kept with file and line).
// The pending uvs are emptied before and after: they never pass from one file to the next.
int  modelParseFile(Model *model, const char *path);
// Clears the kept message, zeroes the state, sets its model and the model's version 1.0.
void modelParseBegin(Model *model, ModelParseState *state);
// The reader's line callback (userData: the ModelParseState). Always 0; a fatal line
// keeps its message and stops the reader.
int  modelParseLine(void *userData);

// Line handlers: 1 when the line was taken; 0 when it was fatal (message kept, reader stopped).
int modelParseLayer(ModelParseState *state);
int modelParseTransparency(ModelParseState *state);
int modelParseShader(ModelParseState *state);
int modelParseReflect(ModelParseState *state);
int modelParseInvisible(ModelParseState *state);
int modelParseJoint(ModelParseState *state);
int modelParseImage(ModelParseState *state, int mirrorLine);  // "image", or "mirrorimage" when mirrorLine
int modelParseChild(ModelParseState *state);
int modelParseCollide(ModelParseState *state);
int modelParseData(ModelParseState *state);

// Axis word of token i as an axis code 1..6; 0 when it is none (fatal: "Bad image axis definition").
int modelParseAxis(int i);
// Keeps the message (none for null) and stops the reader; gives 0.
int modelParseFail(const char *message);
