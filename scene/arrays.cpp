// arrays.cpp -- the shared vertex and normal-line arrays: sizing, appending, environment coordinates
#include "scene/arrays.h"

#include "scene/passes.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

enum { SCENE_ENV_FIRST_ENTRIES = 32 };

static float *sceneEnvScratch = nullptr;   // sceneEnvCoordsN's result, 3 floats an entry; never freed
static int    sceneEnvEntries = 0;         // entries it holds

static void *sceneSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Strip vertices of the tree: the normal-line build pushes two points for each.
static long long sceneStripVertices(Model *model)
{
    long long total = 0;
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)sceneSlot(&model->layers, i);
        for (int j = 0; layer && j < layer->polygons.capacity; j++) {
            ModelPolygon *polygon = (ModelPolygon *)sceneSlot(&layer->polygons, j);
            if (polygon)
                total += polygon->count;
        }
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (child && child->model)
            total += sceneStripVertices(child->model);
    }
    return total;
}

static void sceneFreeVertexBuffers(SceneVertexArrays *a)
{
    free(a->sceneVertexPositions);
    free(a->sceneVertexColors);
    free(a->sceneVertexNormals);
    free(a->sceneVertexTexCoords);
    free(a->sceneVertexEnvCoords);
    a->sceneVertexPositions = a->sceneVertexColors = a->sceneVertexNormals = nullptr;
    a->sceneVertexTexCoords = a->sceneVertexEnvCoords = nullptr;
    a->vertexAllocated = 0;
}

static void sceneFreeNormalLineBuffers(SceneVertexArrays *a)
{
    free(a->sceneNormalLinePositions);
    free(a->sceneNormalLineColors);
    a->sceneNormalLinePositions = a->sceneNormalLineColors = nullptr;
    a->normalLineAllocated = 0;
}

// Grows one buffer to entries x per floats, keeping its contents; 0 when out of memory
// (the buffer is then as it was).
static int sceneRealloc(float **buffer, int entries, int per)
{
    float *grown = (float *)realloc(*buffer, (size_t)entries * (size_t)per * sizeof(float));
    if (!grown)
        return 0;
    *buffer = grown;
    return 1;
}

static int sceneClampCount(long long n)
{
    return n > 0x3fffffff ? 0x3fffffff : (int)n;
}

// Room ahead of what is asked, so that models loaded one after another cost the copies
// of a geometric series, not one copy of everything per load.
static int sceneGrownRoom(int allocated, int wanted, int exact)
{
    if (exact)
        return wanted;
    int ahead = sceneClampCount((long long)allocated + allocated / 2);
    return wanted > ahead ? wanted : ahead;
}

// Room for v slots in all five vertex buffers, contents kept; 0 when out of memory
// (what was stored is still there, in buffers at least as large as before).
static int sceneReserveVertices(SceneVertexArrays *a, int v, int exact)
{
    if (v <= a->vertexAllocated)
        return 1;
    int room = sceneGrownRoom(a->vertexAllocated, v, exact);
    int ok = sceneRealloc(&a->sceneVertexPositions, room, 3);
    ok = ok && sceneRealloc(&a->sceneVertexColors, room, 4);
    ok = ok && sceneRealloc(&a->sceneVertexNormals, room, 3);
    ok = ok && sceneRealloc(&a->sceneVertexTexCoords, room, 2);
    ok = ok && sceneRealloc(&a->sceneVertexEnvCoords, room, 3);
    if (ok)
        a->vertexAllocated = room;
    return ok;
}

static int sceneReserveNormalLines(SceneVertexArrays *a, int n, int exact)
{
    if (n <= a->normalLineAllocated)
        return 1;
    int room = sceneGrownRoom(a->normalLineAllocated, n, exact);
    int ok = sceneRealloc(&a->sceneNormalLinePositions, room, 3);
    ok = ok && sceneRealloc(&a->sceneNormalLineColors, room, 4);
    if (ok)
        a->normalLineAllocated = room;
    return ok;
}

// Every stored normal line is gone: each model builds its lines again.
static void sceneMarkNormalsDirty(SceneContext *ctx)
{
    for (int i = 0; i < ctx->transforms.capacity; i++) {
        SceneTransform *t = (SceneTransform *)sceneSlot(&ctx->transforms, i);
        if (!t)
            continue;
        t->normalsDirty = 1;
        t->normalLineFirst = 0;
        t->normalLinePoints = 0;
    }
}

// The slots and normal-line points one model tree needs. Its normal lines need 2
// points per strip vertex; 3 x (triangles + 1) falls short for many short strips, so
// the larger of the two is taken.
static void sceneModelNeeds(Model *model, int *v, int *n)
{
    int triangles = modelCountPrimitives(model, nullptr);
    long long byTriangles = 3LL * (triangles + 1);
    long long byVertices = 2 * sceneStripVertices(model);
    *v = sceneClampCount(sceneCountVertices(model));
    *n = sceneClampCount(byTriangles > byVertices ? byTriangles : byVertices);
}

// The client arrays point at the buffers, all four turned off; counters and limits set.
static void sceneArraysReady(SceneVertexArrays *a, int v, int n)
{
    if (a->sceneVertexPositions) {
        glVertexPointer(3, GL_FLOAT, 0, a->sceneVertexPositions);
        glColorPointer(4, GL_FLOAT, 0, a->sceneVertexColors);
        glNormalPointer(GL_FLOAT, 0, a->sceneVertexNormals);
        glTexCoordPointer(2, GL_FLOAT, 0, a->sceneVertexTexCoords);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    a->vertexCapacity = v;
    a->fillFlag = 1;
    a->vertexRefused = 0;
    a->normalLineCapacity = n;
    a->normalLinesUsable = 1;
}

SceneContext *sceneBuildVertexArrays(SceneContext *ctx)
{
    if (!ctx)
        return nullptr;
    long long v = 0, n = 0;
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (!entry || !entry->model)
            continue;
        modelResetRenderIndices(entry->model);
        sceneModelNeeds(entry->model, &entry->vertexSlots, &entry->normalLineSlots);
        v += entry->vertexSlots;
        n += entry->normalLineSlots;
    }
    SceneVertexArrays *a = &ctx->arrays;
    sceneFreeVertexBuffers(a);
    sceneFreeNormalLineBuffers(a);
    int capacity = sceneClampCount(v), lineCapacity = sceneClampCount(n);
    if (capacity > 0 && !sceneReserveVertices(a, capacity, 1))
        sceneFreeVertexBuffers(a);
    if (lineCapacity > 0 && !sceneReserveNormalLines(a, lineCapacity, 1))
        sceneFreeNormalLineBuffers(a);
    a->vertexCount = 0;
    a->normalLineCount = 0;
    sceneArraysReady(a, a->vertexAllocated, a->normalLineAllocated);
    sceneMarkNormalsDirty(ctx);
    return ctx;
}

// The models already sized keep their slots; the new ones are counted and filled in
// the next frame. Built anew for all instead when no model keeps slots
// (the first load, or after a reset), when a push was refused since the last sizing or
// a removal could not pack the slots:
// then the models share out the slots in drawing order, as a fill of all of them does.
SceneContext *sceneGrowVertexArrays(SceneContext *ctx)
{
    if (!ctx)
        return nullptr;
    SceneVertexArrays *a = &ctx->arrays;
    long long v = 0, n = 0;
    int sized = 0;
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (entry && entry->model && entry->vertexSlots >= 0) {
            sized++;
            v += entry->vertexSlots;
            n += entry->normalLineSlots;
        }
    }
    if (!sized || a->vertexRefused)
        return sceneBuildVertexArrays(ctx);
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (entry && entry->model && entry->vertexSlots < 0) {
            sceneModelNeeds(entry->model, &entry->vertexSlots, &entry->normalLineSlots);
            v += entry->vertexSlots;
            n += entry->normalLineSlots;
        }
    }
    int capacity = sceneClampCount(v), lineCapacity = sceneClampCount(n);
    if (!sceneReserveVertices(a, capacity, 0) || !sceneReserveNormalLines(a, lineCapacity, 0))
        return sceneBuildVertexArrays(ctx);
    // Normal lines are built only in frames that show them, so they are dropped for all
    // models as a full build drops them: nothing is spent on them while they are hidden.
    a->normalLineCount = 0;
    sceneMarkNormalsDirty(ctx);
    sceneArraysReady(a, capacity, lineCapacity);
    return ctx;
}

// One stored (strip, pass): where its slots are, and the pass start that names them.
struct SceneSlotRun {
    int  start;
    int  count;
    int *passStart;
};

struct SceneSlotRuns {
    SceneSlotRun *runs;
    int           count;
    int           room;
    int           failed;   // out of memory
};

static void sceneAddRun(SceneSlotRuns *list, int start, int count, int *passStart)
{
    if (list->count == list->room) {
        int room = list->room ? 2 * list->room : 256;
        SceneSlotRun *grown = (SceneSlotRun *)realloc(list->runs, (size_t)room * sizeof(SceneSlotRun));
        if (!grown) {
            list->failed = 1;
            return;
        }
        list->runs = grown;
        list->room = room;
    }
    list->runs[list->count++] = { start, count, passStart };
}

// Runs of the tree that lie inside the stored slots; a start that does not (nothing
// stored there) is forgotten.
static void sceneCollectRuns(Model *model, int used, SceneSlotRuns *list)
{
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)sceneSlot(&model->layers, i);
        for (int j = 0; layer && j < layer->polygons.capacity; j++) {
            ModelPolygon *polygon = (ModelPolygon *)sceneSlot(&layer->polygons, j);
            for (int k = 0; polygon && k < MODEL_PASS_COUNT; k++) {
                int start = polygon->passStarts[k];
                if (start < 0)
                    continue;
                if (polygon->count < 1 || (long long)start + polygon->count > used)
                    polygon->passStarts[k] = -1;
                else
                    sceneAddRun(list, start, polygon->count, &polygon->passStarts[k]);
            }
        }
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (child && child->model)
            sceneCollectRuns(child->model, used, list);
    }
}

static int sceneCompareRuns(const void *x, const void *y)
{
    const SceneSlotRun *a = (const SceneSlotRun *)x, *b = (const SceneSlotRun *)y;
    if (a->start != b->start)
        return a->start < b->start ? -1 : 1;
    return a->passStart < b->passStart ? -1 : (a->passStart > b->passStart ? 1 : 0);
}

static void sceneMoveSlots(SceneVertexArrays *a, int to, int from, int count)
{
    memmove(a->sceneVertexPositions + 3 * (size_t)to, a->sceneVertexPositions + 3 * (size_t)from,
            (size_t)count * 3 * sizeof(float));
    memmove(a->sceneVertexColors + 4 * (size_t)to, a->sceneVertexColors + 4 * (size_t)from,
            (size_t)count * 4 * sizeof(float));
    memmove(a->sceneVertexNormals + 3 * (size_t)to, a->sceneVertexNormals + 3 * (size_t)from,
            (size_t)count * 3 * sizeof(float));
    memmove(a->sceneVertexTexCoords + 2 * (size_t)to, a->sceneVertexTexCoords + 2 * (size_t)from,
            (size_t)count * 2 * sizeof(float));
    memmove(a->sceneVertexEnvCoords + 3 * (size_t)to, a->sceneVertexEnvCoords + 3 * (size_t)from,
            (size_t)count * 3 * sizeof(float));
}

// The slots of every registered model but the one given are packed to the front in
// their order, their pass starts moved with them; the slots of that model, and slots
// no strip names (a strip that did not fit whole), become free at the end. The normal
// lines of all models are built again when next shown.
void sceneCompactVertexArrays(SceneContext *ctx, Model *removed)
{
    if (!ctx)
        return;
    SceneVertexArrays *a = &ctx->arrays;
    SceneSlotRuns list = { nullptr, 0, 0, 0 };
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (entry && entry->model && entry->model != removed)
            sceneCollectRuns(entry->model, a->vertexCount, &list);
    }
    if (list.failed) {
        // Without room to sort the runs the slots stay where they are: nothing is lost,
        // but the removed model's slots still count as used, so the next load builds the
        // arrays anew rather than fill after them.
        free(list.runs);
        a->vertexRefused = 1;
        return;
    }
    if (list.count > 1)
        qsort(list.runs, (size_t)list.count, sizeof(SceneSlotRun), sceneCompareRuns);
    int packed = 0;
    for (int i = 0; i < list.count; i++) {
        SceneSlotRun *run = &list.runs[i];
        if (i > 0 && run->passStart == list.runs[i - 1].passStart)
            continue;   // a tree met twice
        if (run->start != packed)
            sceneMoveSlots(a, packed, run->start, run->count);
        *run->passStart = packed;
        packed += run->count;
    }
    free(list.runs);
    a->vertexCount = packed;
    a->normalLineCount = 0;
    sceneMarkNormalsDirty(ctx);
}

int scenePushVertex(SceneContext *ctx, float x, float y, float z, float r, float g, float b,
                    float alpha, float nx, float ny, float nz, float u, float v)
{
    if (!ctx)
        return 0;
    SceneVertexArrays *a = &ctx->arrays;
    if (!a->fillFlag || !a->sceneVertexPositions)
        return 0;
    if (a->vertexCount >= a->vertexCapacity || a->vertexCount >= a->vertexAllocated) {
        printf("woops vert limit reached = %d\n", a->vertexCapacity);
        a->vertexRefused = 1;
        return 0;
    }
    int i = a->vertexCount;
    float *p = a->sceneVertexPositions + 3 * (size_t)i;
    p[0] = x; p[1] = y; p[2] = z;
    float *c = a->sceneVertexColors + 4 * (size_t)i;
    c[0] = r; c[1] = g; c[2] = b; c[3] = alpha;
    float *n = a->sceneVertexNormals + 3 * (size_t)i;
    n[0] = nx; n[1] = ny; n[2] = nz;
    float *t = a->sceneVertexTexCoords + 2 * (size_t)i;
    t[0] = u; t[1] = v;
    float *e = a->sceneVertexEnvCoords + 3 * (size_t)i;
    e[0] = e[1] = e[2] = 0.0f;
    a->vertexCount = i + 1;
    return i;
}

int scenePushNormalLine(SceneContext *ctx, float x, float y, float z, float r, float g, float b)
{
    if (!ctx)
        return 0;
    SceneVertexArrays *a = &ctx->arrays;
    if (!a->normalLinesUsable || !a->sceneNormalLinePositions)
        return 0;
    if (a->normalLineCount >= a->normalLineCapacity || a->normalLineCount >= a->normalLineAllocated) {
        printf("woops normal limit reached = %d\n", a->normalLineCapacity);
        a->normalLinesUsable = 0;
        return 0;
    }
    int i = a->normalLineCount;
    float *p = a->sceneNormalLinePositions + 3 * (size_t)i;
    p[0] = x; p[1] = y; p[2] = z;
    float *c = a->sceneNormalLineColors + 4 * (size_t)i;
    c[0] = r; c[1] = g; c[2] = b; c[3] = 1.0f;
    a->normalLineCount = i + 1;
    return i;
}

// A strip without slots (start -1) or an empty range is refused without a message.
int sceneFillEnvCoords(SceneContext *ctx, int start, int count, int cube)
{
    if (!ctx || !ctx->arrays.sceneVertexEnvCoords || start < 0 || count < 1)
        return 0;
    SceneVertexArrays *a = &ctx->arrays;
    if ((long long)start + count > a->vertexCapacity) {
        printf("woops reflect limit reached = %d\n", a->vertexCapacity);
        return 0;
    }
    const float *coords = sceneEnvCoordsN(a->sceneVertexPositions + 3 * (size_t)start,
                                          a->sceneVertexNormals + 3 * (size_t)start, count, cube);
    if (!coords)
        return 0;
    for (int i = 0; i < count; i++) {
        float *e = a->sceneVertexEnvCoords + 3 * ((size_t)start + i);
        e[0] = coords[3 * i];
        e[1] = coords[3 * i + 1];
        if (cube)
            e[2] = coords[3 * i + 2];
    }
    return count;
}

// Room for n entries; the old contents are not kept. 0 when out of memory.
static int sceneEnvReserve(int n)
{
    if (!sceneEnvScratch) {
        sceneEnvScratch = (float *)calloc(SCENE_ENV_FIRST_ENTRIES * 3, sizeof(float));
        if (!sceneEnvScratch)
            return 0;
        sceneEnvEntries = SCENE_ENV_FIRST_ENTRIES;
    }
    if (n > sceneEnvEntries) {
        free(sceneEnvScratch);
        sceneEnvScratch = (float *)calloc((size_t)n * 3, sizeof(float));
        sceneEnvEntries = sceneEnvScratch ? n : 0;
        if (!sceneEnvScratch)
            return 0;
    }
    return 1;
}

// A GL matrix as a GluiMatrix; the identity when no context answers.
static void sceneReadGLMatrix(GLenum which, GluiMatrix *out, float gl[16])
{
    GluiMatrix identity;
    gluiMatIdentity(&identity);
    for (int i = 0; i < 16; i++)
        gl[i] = identity.m[i];
    glGetFloatv(which, gl);
    GluiMatrix read;
    for (int i = 0; i < 16; i++)
        read.m[i] = gl[i];
    gluiMatTranspose(&read, out);
}

float *sceneEnvCoordsN(const float *positions, const float *normals, int n, int cube)
{
    if (n < 1 || !positions || !normals || !sceneEnvReserve(n))
        return nullptr;
    float gl[16];
    GluiMatrix mv, q, rotationOnly;
    sceneReadGLMatrix(GL_MODELVIEW_MATRIX, &mv, gl);
    gl[12] = gl[13] = gl[14] = 0.0f;
    gl[3] = gl[7] = gl[11] = 0.0f;
    gl[15] = 1.0f;
    for (int i = 0; i < 16; i++)
        rotationOnly.m[i] = gl[i];
    gluiMatTranspose(&rotationOnly, &q);
    if (cube) {
        GluiMatrix turn;
        gluiMatIdentity(&turn);
        gluiMatRotate(&turn, 90.0f, 0.0f, 0.0f);
        gluiMatMultiply(&q, &turn, &q);   // Rx(90) x Q
        for (int i = 0; i < n; i++)
            gluiMatTransformPoint(&q, normals + 3 * i, sceneEnvScratch + 3 * i);
        return sceneEnvScratch;
    }
    GluiMatrix p, pm;
    sceneReadGLMatrix(GL_PROJECTION_MATRIX, &p, gl);
    gluiMatMultiply(&mv, &p, &pm);        // P x MV
    for (int i = 0; i < n; i++) {
        float nn[3], pp[3];
        gluiMatTransformPoint(&q, normals + 3 * i, nn);
        gluiMatTransformPoint(&pm, positions + 3 * i, pp);
        if (pp[0] != 0.0f || pp[1] != 0.0f) {
            float length = sqrtf(pp[0] * pp[0] + pp[1] * pp[1]);
            pp[0] /= length;
            pp[1] /= length;
        }
        float *e = sceneEnvScratch + 3 * i;
        e[0] = 0.375f * nn[0] + 0.125f * pp[0] + 1.5f;
        e[1] = 1.5f - (0.375f * nn[1] + 0.125f * pp[1]);
    }
    return sceneEnvScratch;
}

// A viewport of no size keeps the identity projection rather than dividing by zero.
int sceneDrawOverlay(SceneContext *ctx)
{
    if (ctx)
        gluiTableClear(&ctx->deferredLayers);
    GLint viewport[4] = { 0, 0, 0, 0 };
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (viewport[2] > 0 && viewport[3] > 0)
        glScalef(1.0f / (0.5f * (float)viewport[2]), 1.0f / (0.5f * (float)viewport[3]), 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return 0;
}

float *sceneFaceNormal(float result[3], const float *triangle)
{
    if (!result)
        return nullptr;
    if (!triangle) {
        result[0] = 0.0f; result[1] = 0.0f; result[2] = 1.0f;
        return result;
    }
    const float *p0 = triangle, *p1 = triangle + 3, *p2 = triangle + 6;
    float a[3] = { p0[0] - p2[0], p0[1] - p2[1], p0[2] - p2[2] };
    float b[3] = { p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2] };
    result[0] = result[1] = result[2] = 0.0f;
    if (a[0] == 0.0f && b[0] == 0.0f) {
        result[0] = sceneTurnTest(p0[1], p0[2], p1[1], p1[2], p2[1], p2[2]) ? 1.0f : -1.0f;
        return result;
    }
    if (a[1] == 0.0f && b[1] == 0.0f) {
        result[1] = sceneTurnTest(p0[0], p0[2], p1[0], p1[2], p2[0], p2[2]) ? -1.0f : 1.0f;
        return result;
    }
    if (a[2] == 0.0f && b[2] == 0.0f) {
        result[2] = sceneTurnTest(p0[0], p0[1], p1[0], p1[1], p2[0], p2[1]) ? 1.0f : -1.0f;
        return result;
    }
    float c[3] = { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
    float m = fabsf(c[0]);
    if (fabsf(c[1]) > m)
        m = fabsf(c[1]);
    if (fabsf(c[2]) > m)
        m = fabsf(c[2]);
    // Three points on one line have no plane (m = 0): the default normal, as for NaN.
    for (int i = 0; i < 3 && m > 0.0f; i++)
        result[i] = -c[i] / m;
    if (!(m > 0.0f) || std::isnan(result[0]) || std::isnan(result[1]) || std::isnan(result[2])) {
        result[0] = 0.0f; result[1] = 0.0f; result[2] = 1.0f;
    }
    return result;
}

int sceneTurnTest(float x0, float y0, float x1, float y1, float x2, float y2)
{
    const float pi = 3.1415927f;
    float g = (float)atan2(y1 - y0, x1 - x0);
    float h = (float)atan2(y2 - y1, x2 - x1);
    if (h < g && h > g - pi)
        return 1;
    if (g < 0.0f && h > g + pi)
        return 1;
    return 0;
}
