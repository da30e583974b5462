// polygon.cpp -- one strip for one pass: stored in and drawn from the shared arrays, or immediate
#include "scene/render.h"

#include "scene/arrays.h"
#include "scene/lookup.h"
#include "scene/registry.h"

#include <GL/gl.h>

enum { SCENE_PASS_PLAIN = 0, SCENE_PASS_UV = 1, SCENE_PASS_CUBE = 2, SCENE_PASS_ENV = 3 };

static int scenePassKind(const ModelImageSlot *slot)
{
    if (!slot)
        return SCENE_PASS_PLAIN;
    if (slot->mode == MODEL_IMAGE_DECAL || slot->mode == MODEL_IMAGE_SMOOTH)
        return SCENE_PASS_UV;
    if (slot->mode == MODEL_IMAGE_CUBEMAP)
        return SCENE_PASS_CUBE;
    return SCENE_PASS_ENV;
}

// What one strip vertex carries into the arrays or into immediate mode.
struct SceneVertexData {
    float position[3];
    float color[4];
    float normal[3];
    float uv[2];
    int   hasUV;
};

static void sceneVertexData(SceneContext *ctx, Model *model, ModelLayer *layer, ModelImageSlot *slot,
                            int passIndex, int kind, int pointId, SceneVertexData *out)
{
    ModelPoint *point = sceneVertexPos(ctx, model, pointId);
    out->position[0] = point ? point->x : 0.0f;
    out->position[1] = point ? point->y : 0.0f;
    out->position[2] = point ? point->z : 0.0f;
    ModelNormal *normal = sceneLookupNormal(model, layer, pointId);
    out->normal[0] = normal ? normal->x : 0.0f;
    out->normal[1] = normal ? normal->y : 0.0f;
    out->normal[2] = normal ? normal->z : 1.0f;
    if (ctx->flags[SCENE_VERTEX_COLORS]) {
        sceneLookupColor(model, layer, pointId, out->color);
    } else {
        out->color[0] = out->color[1] = out->color[2] = 0.5f;
        out->color[3] = 1.0f;
    }
    if (slot)
        out->color[3] *= slot->strength;
    ModelUV *uv = kind == SCENE_PASS_UV ? sceneLookupUV(model, layer, slot, passIndex, pointId) : nullptr;
    out->uv[0] = uv ? uv->u : 0.0f;
    out->uv[1] = uv ? uv->v : 0.0f;
    out->hasUV = uv != nullptr;
}

// Appends the strip to the arrays. A strip that does not fit whole gets no slots: drawn
// from a start that holds other vertices, or past the arrays' end, it would show garbage.
static void sceneStoreStrip(SceneContext *ctx, Model *model, ModelLayer *layer, ModelPolygon *polygon,
                            ModelImageSlot *slot, int passIndex, int kind)
{
    int before = ctx->arrays.vertexCount;
    int start = -1;
    for (int i = 0; i < polygon->count; i++) {
        SceneVertexData v;
        sceneVertexData(ctx, model, layer, slot, passIndex, kind, polygon->pointIds[i], &v);
        int index = scenePushVertex(ctx, v.position[0], v.position[1], v.position[2], v.color[0],
                                    v.color[1], v.color[2], v.color[3], v.normal[0], v.normal[1],
                                    v.normal[2], v.uv[0], v.uv[1]);
        if (i == 0)
            start = index;
    }
    if (ctx->arrays.vertexCount - before == polygon->count && start == before)
        polygon->passStarts[passIndex] = start;
}

// Texture coordinates of the pass; 0 when the strip is not to be drawn.
static int sceneSetTexCoords(SceneContext *ctx, ModelImageSlot *slot, int kind, int start, int count)
{
    SceneVertexArrays *a = &ctx->arrays;
    if (kind == SCENE_PASS_UV && ctx->flags[SCENE_TEXTURES]) {
        glTexCoordPointer(2, GL_FLOAT, 0, a->sceneVertexTexCoords);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else if ((kind == SCENE_PASS_CUBE || kind == SCENE_PASS_ENV) && ctx->flags[SCENE_REFLECT]) {
        int cube = kind == SCENE_PASS_CUBE;
        if (!sceneFillEnvCoords(ctx, start, count, cube))
            return 0;
        glTexCoordPointer(cube ? 3 : 2, GL_FLOAT, 3 * sizeof(float), a->sceneVertexEnvCoords);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        if (slot->mode != MODEL_IMAGE_DISPLACE)
            glEnable(GL_TEXTURE_2D);
    }
    return 1;
}

// The stored slots start .. start + count - 1 drawn with the pass's coordinates; mode is
// the primitive of the triangles call (the strip's own, or GL_TRIANGLES for a run of
// three-vertex strips).
static void sceneDrawStored(SceneContext *ctx, ModelImageSlot *slot, int kind, int start, int count,
                            GLenum mode)
{
    SceneVertexArrays *a = &ctx->arrays;
    if (slot && !sceneSetTexCoords(ctx, slot, kind, start, count)) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        return;
    }
    glVertexPointer(3, GL_FLOAT, 0, a->sceneVertexPositions);
    glColorPointer(4, GL_FLOAT, 0, a->sceneVertexColors);
    glNormalPointer(GL_FLOAT, 0, a->sceneVertexNormals);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (ctx->flags[SCENE_LIGHTING])
        glEnableClientState(GL_NORMAL_ARRAY);
    if (ctx->flags[SCENE_TRIANGLES])
        glDrawArrays(mode, start, count);
    if (ctx->flags[SCENE_POINTS]) {
        glDisableClientState(GL_NORMAL_ARRAY);
        glPointSize(3.0f);
        glDrawArrays(GL_POINTS, start, count);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

static GLenum sceneStripMode(const SceneContext *ctx)
{
    return ctx->flags[SCENE_WIREFRAME] ? GL_LINE_STRIP : GL_TRIANGLE_STRIP;
}

static void sceneDrawImmediateTriangle(SceneContext *ctx, const SceneVertexData *w[3], int kind)
{
    float triangle[9];
    for (int i = 0; i < 3; i++) {
        for (int c = 0; c < 3; c++)
            triangle[i * 3 + c] = w[i]->position[c];
    }
    float n[3];
    sceneFaceNormal(n, triangle);
    float coords[3][3] = { { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 } };
    if (kind == SCENE_PASS_CUBE || kind == SCENE_PASS_ENV) {
        modelNormalize(n);
        float positions[3][3], normals[3][3];
        for (int i = 0; i < 3; i++) {
            for (int c = 0; c < 3; c++) {
                positions[i][c] = w[i]->position[c];
                normals[i][c] = n[c];
            }
        }
        sceneEnvCoords3(ctx, positions, normals, coords, 3, kind == SCENE_PASS_CUBE);
    }
    glBegin(GL_TRIANGLES);
    glNormal3f(n[0], n[1], n[2]);
    for (int i = 0; i < 3; i++) {
        glColor4f(w[i]->color[0], w[i]->color[1], w[i]->color[2], w[i]->color[3]);
        if (kind == SCENE_PASS_UV && w[i]->hasUV)
            glTexCoord2f(w[i]->uv[0], w[i]->uv[1]);
        else if (kind == SCENE_PASS_ENV)
            glTexCoord2f(coords[i][0], coords[i][1]);
        else if (kind == SCENE_PASS_CUBE)
            glTexCoord3f(coords[i][0], coords[i][1], coords[i][2]);
        glVertex3f(w[i]->position[0], w[i]->position[1], w[i]->position[2]);
    }
    glEnd();
}

// Every triangle with its own calls and a flat normal. The first two vertices fill
// places 0 and 1, each later one place 2; after its triangle it moves to place
// (strip position mod 2), which gives the strip's alternating order.
static void sceneDrawImmediate(SceneContext *ctx, Model *model, ModelLayer *layer, ModelPolygon *polygon,
                               ModelImageSlot *slot, int passIndex, int kind)
{
    SceneVertexData places[3];
    for (int i = 0; i < polygon->count; i++) {
        int place = i < 2 ? i : 2;
        sceneVertexData(ctx, model, layer, slot, passIndex, kind, polygon->pointIds[i], &places[place]);
        if (i < 2)
            continue;
        const SceneVertexData *window[3] = { &places[0], &places[1], &places[2] };
        sceneDrawImmediateTriangle(ctx, window, kind);
        places[i % 2] = places[2];
    }
}

// 1 when the pass draws strips at all: passes 4 and above, faint slots and reflections
// with reflection off (below full strength) draw nothing.
static int scenePassDraws(const SceneContext *ctx, const ModelImageSlot *slot, int passIndex, int kind)
{
    if (passIndex < 0 || passIndex >= MODEL_PASS_COUNT)
        return 0;
    if (!slot)
        return 1;
    if (slot->strength < 0.0001f)
        return 0;
    if ((kind == SCENE_PASS_CUBE || kind == SCENE_PASS_ENV) && !ctx->flags[SCENE_REFLECT] &&
        slot->strength < 1.0f)
        return 0;
    return 1;
}

// The strip's first slot for the pass, stored first when the fill frame meets it without
// slots; -1 when it has none. A pass not stored in the fill frame stays without slots
// until the arrays are next sized.
static int sceneStoredStart(SceneContext *ctx, Model *model, ModelLayer *layer, ModelPolygon *polygon,
                            ModelImageSlot *slot, int passIndex, int kind)
{
    if (ctx->arrays.fillFlag && polygon->passStarts[passIndex] == -1)
        sceneStoreStrip(ctx, model, layer, polygon, slot, passIndex, kind);
    int start = polygon->passStarts[passIndex];
    if (start < 0 || (long long)start + polygon->count > ctx->arrays.vertexCount)
        return -1;
    return start;
}

void sceneDrawPolygon(SceneContext *ctx, Model *model, ModelLayer *layer, ModelPolygon *polygon,
                      ModelImageSlot *slot, int passIndex)
{
    if (!ctx || !model || !layer || !polygon || !polygon->pointIds)
        return;
    int kind = scenePassKind(slot);
    if (!scenePassDraws(ctx, slot, passIndex, kind))
        return;
    if (ctx->flags[SCENE_IMMEDIATE]) {
        sceneDrawImmediate(ctx, model, layer, polygon, slot, passIndex, kind);
        return;
    }
    int start = sceneStoredStart(ctx, model, layer, polygon, slot, passIndex, kind);
    if (start >= 0)
        sceneDrawStored(ctx, slot, kind, start, polygon->count, sceneStripMode(ctx));
}

static int sceneBatchStrips = 1;   // 0: one call per strip, to compare the two

void sceneSetStripBatching(int on)
{
    sceneBatchStrips = on != 0;
}

// A run of three-vertex strips in consecutive slots: one triangle each, the same
// triangles in the same order as one call per strip.
struct SceneStripRun {
    int start;   // first slot
    int count;   // slots; 0 while empty
};

static void sceneFlushRun(SceneContext *ctx, ModelImageSlot *slot, int kind, SceneStripRun *run)
{
    if (run->count > 0)
        sceneDrawStored(ctx, slot, kind, run->start, run->count, GL_TRIANGLES);
    run->count = 0;
}

// Filled triangles only: a line strip of three vertices is two lines, not a triangle,
// and a points pass after each strip would lose its order against the later strips.
static int sceneRunsAllowed(const SceneContext *ctx)
{
    return sceneBatchStrips && !ctx->flags[SCENE_IMMEDIATE] && ctx->flags[SCENE_TRIANGLES] &&
           !ctx->flags[SCENE_WIREFRAME] && !ctx->flags[SCENE_POINTS];
}

void sceneDrawPolygons(SceneContext *ctx, Model *model, ModelLayer *layer, ModelImageSlot *slot,
                       int passIndex)
{
    if (!ctx || !model || !layer)
        return;
    int kind = scenePassKind(slot);
    int runs = sceneRunsAllowed(ctx) && scenePassDraws(ctx, slot, passIndex, kind);
    SceneStripRun run = { 0, 0 };
    for (int i = 0; i < layer->polygons.capacity; i++) {
        ModelPolygon *polygon = (ModelPolygon *)gluiTableGet(&layer->polygons, i, 0);
        if (!polygon)
            continue;
        if (!runs || polygon->count != 3 || !polygon->pointIds) {
            sceneFlushRun(ctx, slot, kind, &run);
            sceneDrawPolygon(ctx, model, layer, polygon, slot, passIndex);
            continue;
        }
        int start = sceneStoredStart(ctx, model, layer, polygon, slot, passIndex, kind);
        if (start < 0)
            continue;
        // past the limit a reflection pass refuses the strip with its message: on its own
        if ((long long)start + 3 > ctx->arrays.vertexCapacity) {
            sceneFlushRun(ctx, slot, kind, &run);
            sceneDrawStored(ctx, slot, kind, start, 3, GL_TRIANGLE_STRIP);
            continue;
        }
        if (run.count > 0 && start != run.start + run.count)
            sceneFlushRun(ctx, slot, kind, &run);
        if (run.count == 0)
            run.start = start;
        run.count += 3;
    }
    sceneFlushRun(ctx, slot, kind, &run);
}

void sceneEnvCoords3(SceneContext *ctx, const float positions[3][3], const float normals[3][3],
                     float out[3][3], int count, int cube)
{
    (void)ctx;
    if (!positions || !normals || !out || count < 1)
        return;
    if (count > 3)
        count = 3;
    float p[9], n[9];
    for (int i = 0; i < count; i++) {
        for (int c = 0; c < 3; c++) {
            p[i * 3 + c] = positions[i][c];
            n[i * 3 + c] = normals[i][c];
        }
    }
    const float *coords = sceneEnvCoordsN(p, n, count, cube);
    if (!coords)
        return;
    for (int i = 0; i < count; i++) {
        out[i][0] = coords[i * 3];
        out[i][1] = coords[i * 3 + 1];
        if (cube)
            out[i][2] = coords[i * 3 + 2];
    }
}
