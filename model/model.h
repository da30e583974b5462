// model.h -- the Model record and every record it owns, serial counters, create and free
#pragma once

#include "core/matrix.h"
#include "core/table.h"

#include <cstddef>

enum {
    MODEL_NAME_SIZE = 128,           // text fields of names (layers, children, textures ...)
    MODEL_DIR_SIZE = 256,            // the model's directory
    MODEL_PATH_SIZE = 1024,          // modelPathJoin's result buffer
    MODEL_PASS_COUNT = 4,            // pass starts of a polygon
    MODEL_CUBE_FACES = 6,            // right, left, back, front, top, bottom
    MODEL_GL_TEXTURES = 6,           // entries of a slot's table of GL texture names
};

// Image modes of a slot and image types of an image line share one numbering.
enum {
    MODEL_IMAGE_NONE = 0,
    MODEL_IMAGE_DECAL = 1,
    MODEL_IMAGE_SMOOTH = 2,
    MODEL_IMAGE_REFLECT = 3,
    MODEL_IMAGE_ADDITIVE = 4,
    MODEL_IMAGE_MIRROR = 5,          // a type only: loads the slot's mirror texture
    MODEL_IMAGE_ALPHA = 6,           // a type only: loads the slot's alpha texture
    MODEL_IMAGE_CUBEMAP = 7,
    MODEL_IMAGE_NORMAL = 8,
    MODEL_IMAGE_DISPLACE = 9,
};

// Axis codes: image u and v axes, layer mirror axis. 1..3 negate x, y, z when mirroring.
enum {
    MODEL_AXIS_NONE = 0,
    MODEL_AXIS_X = 1,
    MODEL_AXIS_Y = 2,
    MODEL_AXIS_Z = 3,
    MODEL_AXIS_NEG_X = 4,
    MODEL_AXIS_NEG_Y = 5,
    MODEL_AXIS_NEG_Z = 6,
};

enum { MODEL_ALPHA_NONE = 0, MODEL_ALPHA_KEY = 1, MODEL_ALPHA_IMAGE = 2 };

enum {
    MODEL_COLLIDE_BOX = 1,
    MODEL_COLLIDE_SPHERE = 2,
    MODEL_COLLIDE_CAPSULE = 3,
    MODEL_COLLIDE_CYLINDER = 4,
    MODEL_COLLIDE_MESH = 5,
    MODEL_COLLIDE_PLANE = 6,
};

enum { MODEL_SHADER_VERTEX = 1, MODEL_SHADER_PIXEL = 2 };

// Index of a cube face in ModelTexture::faces, also the order they are loaded in.
enum {
    MODEL_FACE_RIGHT = 0,
    MODEL_FACE_LEFT = 1,
    MODEL_FACE_BACK = 2,
    MODEL_FACE_FRONT = 3,
    MODEL_FACE_TOP = 4,
    MODEL_FACE_BOTTOM = 5,
};

struct Model;

// Model points, by point id (1 or more).
struct ModelPoint {
    float x, y, z;
    int   selected;
};

// Model- or layer-level colour, by point id; each component 0..1.
struct ModelColor {
    float red, green, blue, alpha;
};

// Model- or layer-level normal or surface normal, by point id; unit length.
struct ModelNormal {
    float x, y, z;
};

// Texture coordinates of a point for one image slot, by point id.
struct ModelUV {
    float u, v;
};

// A joint's weight of one point, by point id; never 0 (0 removes the entry).
struct ModelWeight {
    int   pointId;
    float weight;
};

// A layer's shader, by file name; stored only.
struct ModelShader {
    int  kind;                          // MODEL_SHADER_VERTEX or MODEL_SHADER_PIXEL
    char fileName[MODEL_NAME_SIZE];
};

// One triangle strip: points 1, 2, 3 form the first triangle, each further point one more.
struct ModelPolygon {
    int   serial;                       // key in the layer's polygon table
    int   selected;
    short count;                        // 3 or more
    short extraValue;                   // 0..4, stored only
    int  *pointIds;                     // owned, count entries
    int   passStarts[MODEL_PASS_COUNT]; // first vertex-array index per pass; -1 not placed
};

// One polyline through its points in order.
struct ModelLine {
    int   serial;                       // from the same counter as polygons
    int   selected;
    short count;                        // 1 or more
    short extraValue;
    int  *pointIds;                     // owned, count entries
};

// An image held by a slot. Pixels, faces and derived pixels belong to the image cache
// (one reference each, given back by modelImageFreeSlot), shared by every texture that
// shows the same picture.
struct ModelTexture {
    char           name[MODEL_NAME_SIZE];        // as written, relative to the model's directory
    int            width, height;                // for a cube map, the size of its faces
    unsigned char *pixels;                       // RGB, or the RGBA normal map; null for a cube map
    unsigned char *derivedPixels;                // shared RGBA copy with transparency, or null
    unsigned char *faces[MODEL_CUBE_FACES];      // RGB cube faces, or null
};

// One texture pass of a layer, by slot number from 1.
struct ModelImageSlot {
    int          mode;                  // MODEL_IMAGE_* mode, 0 while none
    int          needsUpload;           // set by every image set; the renderer clears it
    ModelTexture mainTexture;
    int          uAxis, vAxis;          // planar projection axes, 0 for none
    GluiTable    uvs;                   // ModelUV by point id
    float        strength;              // 1.0 unless the image line gives another
    ModelTexture mirrorTexture;         // drawn on the mirrored copy when it has pixels
    int          alphaSource;           // MODEL_ALPHA_NONE, _KEY or _IMAGE
    float        keyRed, keyGreen, keyBlue;
    ModelTexture alphaTexture;          // only its pixels are used
    // The scene engine's heap table of MODEL_GL_TEXTURES names, of textures it shares
    // among every slot showing the same picture; null until the slot is first drawn.
    // The scene engine frees it.
    unsigned int *glTextures;
};

// A named layer of one colour.
struct ModelLayer {
    char      name[MODEL_NAME_SIZE];    // also its key in the model's layer table
    float     red, green, blue;         // as written, not clamped
    float     alpha;                    // 1 - transparency
    int       singleSided;
    int       mirror;
    int       mirrorAxis;               // MODEL_AXIS_*; MODEL_AXIS_X when the line gives none
    int       transparent;              // set once, never cleared
    float     center[3];                // mid-point of the box: depth key of transparent layers
    float     boxMin[3], boxMax[3];     // points used by polygons and lines
    GluiTable polygons;                 // ModelPolygon by serial
    GluiTable lines;                    // ModelLine by serial
    GluiTable imageSlots;               // ModelImageSlot by slot number
    GluiTable colors;                   // ModelColor by point id
    GluiTable normals;                  // ModelNormal by point id
    GluiTable surfaceNormals;           // ModelNormal by point id, stored only
    int       pixelShader;
    GluiTable shaders;                  // ModelShader by file name
};

// One child placement; matrix = translate(position) x rotation x scale.
struct ModelChild {
    char   name[MODEL_NAME_SIZE];       // the child's file name without ".mod"
    int    serial;                      // key in the model's child table
    Model *model;                       // owned; null until loading resolves it
    float  position[3];
    float  scale[3];                    // each component non-zero
    float  rotation[9];                 // 3 x 3, row by row
    int    selected;
    char   jointName[MODEL_NAME_SIZE];  // empty for none
    float  attachWeight;
    int    childTransformIndex;         // the scene engine's record; -1 for none
};

// A collide object; stored only.
struct ModelCollide {
    char  name[MODEL_NAME_SIZE];
    int   serial;                       // key in the model's collide table
    int   type;                         // MODEL_COLLIDE_*
    float position[3];
    float size[3];                      // each component non-zero
    float matrix[9];                    // row by row
    float values[3];                    // defaults 1, 0, 0
    int   value;                        // default 1
    int   selected;
};

// A named joint of a skeleton; stored as read, not used by drawing.
struct ModelJoint {
    char       name[MODEL_NAME_SIZE];   // key in the model's joint table
    float      position[3];
    float      factors[3];              // each 0..1
    char       parentName[MODEL_NAME_SIZE];
    GluiTable  weights;                 // ModelWeight by point id
    int        selected;
    float      poseScale[3];            // (1, 1, 1)
    float      poseRotation[9];         // identity
    float      currentPosition[3];
    GluiMatrix bindInverse;             // inverse of the translation to the position
    GluiMatrix poseMatrices[4];         // identity
};

// One loaded ".mod" file.
struct Model {
    Model    *parent;                   // the model whose child placement loaded this one
    int       serialId;                 // from the model counter; never 0
    float     version;
    char      directory[MODEL_DIR_SIZE];
    char      baseName[MODEL_NAME_SIZE];// lower-cased file name without extension
    float     boxMin[3], boxMax[3];
    GluiTable points;                   // ModelPoint by point id
    GluiTable colors;                   // ModelColor by point id
    GluiTable normals;                  // ModelNormal by point id
    GluiTable surfaceNormals;           // ModelNormal by point id, stored only
    GluiTable joints;                   // ModelJoint by name
    GluiTable layers;                   // ModelLayer by name, drawn in table order
    GluiTable children;                 // ModelChild by child serial
    GluiTable collides;                 // ModelCollide by collide serial
    int       transformIndex;           // the scene engine's record; -1 for none
    size_t    childCharge;              // bytes counted to the child budget (budget.h);
                                        // 0 unless made for a child placement
};

// A new empty model with the next serial id; null without a path, or (with a message)
// when the base name exceeds 127 or the directory 255 characters.
Model *modelCreate(const char *path, Model *parent, const char *directory);
// Frees the model, its child models and every record; gives back its image references. 1; 0 for null.
int    modelFree(Model *model);
// 1 when the layer was found and freed; 0 for a missing argument or no such layer.
int    modelFreeLayer(Model *model, const char *name);
// The parent model; null for a top-level model or null.
Model *modelParent(const Model *model);
// Directory, "\" and name in a 1024-byte static buffer, valid until the next call
// (cut to fit, never null; a null model or name counts as empty). Copy it before
// any call that may join again.
const char *modelPathJoin(const Model *model, const char *name);

// Process-wide serial counters, from 1, never reused (the model counter is modelCreate's).
int modelNextPolygonSerial();   // shared by polygons and lines
int modelNextChildSerial();
int modelNextCollideSerial();

#include "model/message.h"
#include "model/query.h"
#include "model/image.h"
