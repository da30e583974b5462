// records.h -- the scene engine's records: context, registry entries, transforms, arrays, flags
#pragma once

#include "core/matrix.h"
#include "core/table.h"
#include "model/model.h"

enum {
    SCENE_DEPTH_BUCKETS = 2048,      // heads of the transparent layers' depth sort
    SCENE_EXTENSION_WORD_SIZE = 256, // one word of the GL extension list (255 characters)
    SCENE_GL_ORDER = 16,             // floats of a matrix in GL order
};

// Display flags: indexes into SceneContext::flags, in the order the context holds them.
// 0 is off, any other value on.
enum {
    SCENE_WIREFRAME = 0,
    SCENE_POINTS,
    SCENE_TRIANGLES,
    SCENE_MIRROR,
    SCENE_TEXTURES,
    SCENE_NORMALS,
    SCENE_TRANSPARENCY,
    SCENE_NO_CULL,
    SCENE_LIGHTING,
    SCENE_RESERVED_1,
    SCENE_RESERVED_2,
    SCENE_RESERVED_3,
    SCENE_VERTEX_COLORS,
    SCENE_POINT_NUMBERS,
    SCENE_RESERVED_4,
    SCENE_CHILDREN,          // no setter: always 1
    SCENE_RESERVED_LEVEL,    // 0..6
    SCENE_REFLECT,
    SCENE_LINES,
    SCENE_GRID,              // no setter: always 0
    SCENE_MESSAGES,          // no setter: always 1
    SCENE_IMMEDIATE,
    SCENE_CUBE_MAP_MISSING,  // no setter: 1, or 0 when the extension probe finds cube maps
    SCENE_LINES_IN_FRONT,    // no setter: always 0
    SCENE_NORMALIZE,         // no setter: always 0
    SCENE_FLAG_COUNT
};

// Draw modes of sceneDrawLayer.
enum { SCENE_LAYER_NORMAL = 1, SCENE_LAYER_DEFERRED = 2 };

// Three floats handed back by value (centres, pivot, translation).
struct SceneVec3 {
    float x, y, z;
};

// Element of SceneContext::models: one registered top-level model, owned.
struct SceneModelEntry {
    Model *model;
    int    vertexSlots;      // slots the arrays were sized with for the tree; -1 not yet sized
    int    normalLineSlots;  // normal-line points likewise
};

// Transform of one model (top-level, or an edited child model), keyed by its serial id.
struct SceneTransform {
    int        id;                    // serial id of the model
    int        lit;                   // 0: always drawn unlit
    float      translation[3];
    float      scale[3];
    GluiMatrix workMatrix;            // rotation x T(translation) x S(scale)
    GluiMatrix rotation;              // about the origin of the space the model is placed in
    float      glMatrix[SCENE_GL_ORDER];  // workMatrix in GL order
    int        normalsDirty;          // 1 until the model's normal lines are built
    int        normalLineFirst;       // first point of its normal lines
    int        normalLinePoints;      // their number
};

// Link matrix of one drawn child placement, keyed by the child model's serial id.
struct SceneChildTransform {
    int        id;                    // serial id of the child's model
    GluiMatrix linkMatrix;            // T(position) x R x S(scale)
    float      glMatrix[SCENE_GL_ORDER];
};

// The shared client-side arrays every strip is drawn from, and the normal-line arrays.
struct SceneVertexArrays {
    int    fillFlag;                  // 1 while strips may be appended (the fill frame)
    int    vertexCount;               // slots used
    int    vertexCapacity;            // slots the registered models were counted for: the limit
    int    vertexAllocated;           // slots the buffers hold room for (grown ahead of the limit)
    int    vertexRefused;             // 1 once a push was refused, or a removal could not
                                      // pack the slots, since the arrays were sized
    float *sceneVertexPositions;      // 3 floats a slot; null while the capacity is 0
    float *sceneVertexColors;         // 4
    float *sceneVertexNormals;        // 3
    float *sceneVertexTexCoords;      // 2
    float *sceneVertexEnvCoords;      // 3: (s, t) or (s, t, r), rewritten every frame
    int    normalLinesUsable;         // 1 while normal-line points may be appended
    int    normalLineCount;
    int    normalLineCapacity;        // the limit
    int    normalLineAllocated;       // room in the buffers
    float *sceneNormalLinePositions;  // 3 floats a point
    float *sceneNormalLineColors;     // 4
};

// The lighting and colour state a model's layers are drawn with.
struct SceneGLState {
    int lighting;        // GL_LIGHTING
    int colorMaterial;   // GL_COLOR_MATERIAL
    int shadeModel;      // GL_SHADE_MODEL
};

// One transparent layer deferred during a frame, drawn farthest first.
struct SceneDeferred {
    Model         *model;             // borrowed
    ModelLayer    *layer;             // borrowed
    int            mirrored;          // 1 for the mirrored copy
    float          depth;             // eye-space depth of the layer's centre; larger keys are drawn first
    float          modelView[SCENE_GL_ORDER];  // as glGetFloatv gives it
    SceneDeferred *next;              // next record of the same depth bucket
    SceneGLState   state;             // as its model was drawn with
};

// One GL texture and the picture it shows. Every slot of every model that shows the same
// picture in the same form binds the same texture, which goes with its last user.
struct SceneTexture {
    unsigned int name;                       // the GL name, also the key in the table
    int          cube;                       // 1 for a cube map
    int          format;                     // GL_RGB or GL_RGBA as uploaded
    int          serials[MODEL_CUBE_FACES];  // the pictures' serials: a 2D texture's in 0,
                                             // a cube's six faces; 0 in 0: shared by nobody
    int          width, height;
    int          users;                      // slot entries holding the name
};

// The scene engine's whole state; one instance lives in the application's state.
struct SceneContext {
    GluiTable          models;            // SceneModelEntry by serial id
    GluiTable          deferredLayers;    // SceneDeferred, no key; emptied every frame
    SceneDeferred     *depthBuckets[SCENE_DEPTH_BUCKETS];
    GluiTable          transforms;        // SceneTransform by serial id
    GluiTable          childTransforms;   // SceneChildTransform by child serial id
    GluiTable          textures;          // SceneTexture by GL name: the GL textures made
    int                flags[SCENE_FLAG_COUNT];
    float              gridExtent;        // size of the scene, 100 when empty
    float              boxColor[4];       // colour of model points
    float              gridCenter[3];
    SceneVertexArrays  arrays;
    int                currentId;         // serial id of the current model; 0 for none
    float              pivot[3];
    float              axis[3];
    const char        *statusText;        // the caller's text, not a copy; read by nothing
};
