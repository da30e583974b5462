// frame.cpp -- one frame of the scene: models and child models, points, normal lines, projection
#include "scene/render.h"

#include "scene/arrays.h"
#include "scene/lookup.h"
#include "scene/registry.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

static int sceneDrawing = 0;   // 1 while sceneDraw runs: a frame asked for inside one is not drawn

static void *sceneSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Draws in two stages: the models first, during which sceneDrawLayer puts transparent layers aside
// in deferredLayers, then those layers over what is already drawn. The guard is one static for the
// whole program, so a nested call for another context is refused too. A return added between
// setting and clearing it would block every later frame.
void sceneDraw(SceneContext *ctx)
{
    if (!ctx || sceneDrawing)
        return;
    sceneDrawing = 1;
    gluiTableClear(&ctx->deferredLayers);
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (entry)
            sceneDrawModel(ctx, entry->model);
    }
    sceneDrawDeferred(ctx);
    ctx->arrays.fillFlag = 0;
    sceneDrawOverlay(ctx);
    sceneDrawing = 0;
}

// A model-view matrix kept aside in place of a level of GL's matrix stack: child models
// nest as deep as a load goes (64 levels), far deeper than the stack holds (32 levels
// at least), and a push past its top fails while the pop still takes a level.
struct SceneSavedView {
    GLfloat m[16];
};

static void sceneSaveView(SceneSavedView *view)
{
    glGetFloatv(GL_MODELVIEW_MATRIX, view->m);
}

static void sceneRestoreView(const SceneSavedView *view)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view->m);
}

// Expects the model's own transform to be in the model-view matrix already, so a child ends up
// under its parent's matrix, then the link, then its own transform. It recurses through
// sceneDrawModel, so a model must never occur among its own descendants.
static void sceneDrawChildren(SceneContext *ctx, Model *model)
{
    SceneSavedView parent;
    sceneSaveView(&parent);
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (!child || !child->model)
            continue;
        SceneChildTransform *link = sceneChildTransformFor(ctx, child);
        if (link)
            glMultMatrixf(link->glMatrix);
        sceneDrawModel(ctx, child->model);
        // Without this reload the next sibling would inherit this child's link transform.
        sceneRestoreView(&parent);
    }
}

// The model's own transform, when it has one; none is made here.
static SceneTransform *sceneExistingTransform(SceneContext *ctx, Model *model)
{
    if (model->transformIndex == -1)
        return nullptr;
    SceneTransform *t = (SceneTransform *)sceneSlot(&ctx->transforms, model->transformIndex);
    // The id must match as well, since an index alone could point at a slot that holds another
    // model's transform.
    return t && t->id == model->serialId ? t : nullptr;
}

void sceneDrawModel(SceneContext *ctx, Model *model)
{
    if (!ctx || !model)
        return;
    glMatrixMode(GL_MODELVIEW);
    SceneSavedView outer;
    sceneSaveView(&outer);
    SceneTransform *t = sceneExistingTransform(ctx, model);
    if (t)
        glMultMatrixf(t->glMatrix);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    // With nothing selected (currentId 0) each model shows its points; otherwise only the selected
    // one does. This comes before the lighting choice because sceneDrawPoints leaves lighting
    // switched on.
    if (ctx->flags[SCENE_POINTS] && (ctx->currentId == 0 || ctx->currentId == model->serialId))
        sceneDrawPoints(ctx, model);
    if (ctx->flags[SCENE_LIGHTING]) {
        glEnable(GL_LIGHTING);
        if (t && !t->lit)
            glDisable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
    }
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)sceneSlot(&model->layers, i);
        if (!layer)
            continue;
        sceneDrawLayer(ctx, model, layer, 0, SCENE_LAYER_NORMAL);
        if (layer->mirror)
            sceneDrawLayer(ctx, model, layer, 1, SCENE_LAYER_NORMAL);
    }
    sceneDrawChildren(ctx, model);
    sceneRestoreView(&outer);
    // Runs after the restore because sceneDrawNormals multiplies the transform in itself; earlier
    // it would be applied twice.
    if (ctx->flags[SCENE_NORMALS] && ctx->currentId == 0)
        sceneDrawNormals(ctx, model, nullptr);
}

void sceneDrawPoints(SceneContext *ctx, Model *model)
{
    if (!ctx || !model || !ctx->flags[SCENE_POINTS])
        return;
    glDisable(GL_LIGHTING);
    glPointSize(2.0f);
    glBegin(GL_POINTS);
    glColor4f(ctx->boxColor[0], ctx->boxColor[1], ctx->boxColor[2], ctx->boxColor[3]);
    glVertex3f(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < model->points.capacity; i++) {
        ModelPoint *point = (ModelPoint *)sceneSlot(&model->points, i);
        if (point)
            glVertex3f(point->x, point->y, point->z);
    }
    glEnd();
    glPointSize(1.0f);
    glEnable(GL_LIGHTING);
    glDepthRange(0.0, 1.0);
}

// The lines of every layer: they are the model's, whatever layer name was asked with.
static void sceneBuildModelNormals(SceneContext *ctx, Model *model, SceneTransform *t)
{
    // The range is measured from the shared line count, not from the return values, which include
    // points that found no room. A count going from 120 to 180 gives first 120 and 60 points. If
    // nothing was added the dirty mark stays, so the next call tries again.
    int before = ctx->arrays.normalLineCount;
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)sceneSlot(&model->layers, i);
        if (layer)
            sceneBuildNormalLines(ctx, model, layer, 1, 0);
    }
    int after = ctx->arrays.normalLineCount;
    if (after > before) {
        t->normalLineFirst = before;
        t->normalLinePoints = after - before;
        t->normalsDirty = 0;
    }
}

// layerName only decides whether to go on: an unknown name ends the call, a known one still stands
// for the whole model's lines. A call that finds the lines dirty builds them and returns; a later
// call draws them from the arrays.
void sceneDrawNormals(SceneContext *ctx, Model *model, const char *layerName)
{
    if (!ctx || !model)
        return;
    if (layerName && !gluiTableFind(&model->layers, layerName))
        return;
    SceneTransform *t = sceneTransformFor(ctx, model);
    if (!t)
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (t->normalsDirty) {
        sceneBuildModelNormals(ctx, model, t);
        return;
    }
    SceneVertexArrays *a = &ctx->arrays;
    // The recorded range must still lie inside the arrays: first 120 with 60 points needs a count
    // of at least 180, or glDrawArrays would read past the filled part.
    if (!a->sceneNormalLinePositions || t->normalLineFirst + t->normalLinePoints > a->normalLineCount)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(t->glMatrix);
    glVertexPointer(3, GL_FLOAT, 0, a->sceneNormalLinePositions);
    glColorPointer(4, GL_FLOAT, 0, a->sceneNormalLineColors);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_LINES, t->normalLineFirst, t->normalLinePoints);
    glPopMatrix();
}

// One strip vertex for the normal lines.
struct SceneNormalVertex {
    float position[3];
    float normal[3];
    float factor;   // 1 for the layer's own normal, 0.75 otherwise
};

static void sceneNormalVertex(SceneContext *ctx, Model *model, ModelLayer *layer, int modelLevel,
                              int pointId, SceneNormalVertex *out)
{
    // A missing point becomes the origin and a missing normal (0, 0, 1), so the strip keeps its
    // vertex order and the caller needs no error path.
    ModelPoint *point = sceneVertexPos(ctx, model, pointId);
    out->position[0] = point ? point->x : 0.0f;
    out->position[1] = point ? point->y : 0.0f;
    out->position[2] = point ? point->z : 0.0f;
    ModelNormal *normal = sceneLookupNormal(model, modelLevel ? nullptr : layer, pointId);
    out->normal[0] = normal ? normal->x : 0.0f;
    out->normal[1] = normal ? normal->y : 0.0f;
    out->normal[2] = normal ? normal->z : 1.0f;
    out->factor = !modelLevel && sceneLookupLayerHasNormal(model, layer, pointId) ? 1.0f : 0.75f;
}

// Counts its two points whether or not the arrays had room for them.
static int scenePushNormal(SceneContext *ctx, const SceneNormalVertex *v, float edge)
{
    const float *p = v->position, *n = v->normal;
    // The colour shows the direction without its sign: a normal of (0, -1, 0) gives green.
    float r = fabsf(n[0]), g = fabsf(n[1]), b = fabsf(n[2]);
    float length = edge * v->factor;
    scenePushNormalLine(ctx, p[0], p[1], p[2], r, g, b);
    scenePushNormalLine(ctx, p[0] + length * n[0], p[1] + length * n[1], p[2] + length * n[2], r, g, b);
    return 2;
}

// The window of the last three vertices turns as a triangle strip does (see the immediate
// mode of the layer drawing): later vertices enter place 2, then move to place (i mod 2).
int sceneBuildNormalLines(SceneContext *ctx, Model *model, ModelLayer *layer, int build, int modelLevel)
{
    if (!ctx || !model || !layer || !build)
        return 0;
    int count = 0;
    for (int s = 0; s < layer->polygons.capacity; s++) {
        ModelPolygon *polygon = (ModelPolygon *)sceneSlot(&layer->polygons, s);
        if (!polygon || !polygon->pointIds)
            continue;
        SceneNormalVertex places[3];
        for (int i = 0; i < polygon->count; i++) {
            int place = i < 2 ? i : 2;
            sceneNormalVertex(ctx, model, layer, modelLevel, polygon->pointIds[i], &places[place]);
            if (i < 2)
                continue;
            float edge = sceneTriangleMeanEdge(places[0].position, places[1].position, places[2].position);
            // The first two vertices wait until a triangle exists to give them an edge length. A
            // polygon of 5 points yields 10 line points, one of fewer than 3 yields none.
            if (i == 2) {
                count += scenePushNormal(ctx, &places[0], edge);
                count += scenePushNormal(ctx, &places[1], edge);
            }
            count += scenePushNormal(ctx, &places[2], edge);
            // Vertex 2 moves to place 0, so vertex 3 completes the triangle 2, 1, 3; vertex 3 then
            // moves to place 1 for the triangle 2, 3, 4.
            places[i % 2] = places[2];
        }
    }
    return count;
}

static float sceneDistance(const float a[3], const float b[3])
{
    float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return sqrtf(dx * dx + dy * dy + dz * dz);
}

float sceneTriangleMeanEdge(const float a[3], const float b[3], const float c[3])
{
    if (!a || !b || !c)
        return 0.0f;
    return (sceneDistance(a, b) + sceneDistance(b, c) + sceneDistance(c, a)) / 3.0f;
}

// Uses the matrices and viewport in force at the call, so the caller must have the model-view
// matrix that belongs to the point loaded.
void sceneProjectToScreen(const float point[3], float out[3])
{
    if (!point || !out)
        return;
    GLint viewport[4] = { 0, 0, 0, 0 };
    GLdouble modelView[16], projection[16];
    // Elements 0, 5, 10 and 15 are the diagonal, so both matrices start as identity and stay
    // usable if the queries write nothing.
    for (int i = 0; i < 16; i++)
        modelView[i] = projection[i] = (i % 5 == 0) ? 1.0 : 0.0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    gluProject(point[0], point[1], point[2], modelView, projection, viewport, &wx, &wy, &wz);
    out[0] = (float)wx;
    // GL counts y from the bottom, the result from the top: in a viewport 600 high that starts at
    // 0, a y of 100 becomes 500.
    out[1] = (float)(viewport[3] - wy);
    out[2] = (float)wz;
}
