// arrays.cpp -- the shared vertex and normal-line arrays: sizing, appending, environment coordinates
#include "scene/arrays.h"

#include "scene/passes.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

static void sceneFreeBuffers(SceneVertexArrays *a)
{
    free(a->sceneVertexPositions);
    free(a->sceneVertexColors);
    free(a->sceneVertexNormals);
    free(a->sceneVertexTexCoords);
    free(a->sceneVertexEnvCoords);
    a->sceneVertexPositions = a->sceneVertexColors = a->sceneVertexNormals = nullptr;
    a->sceneVertexTexCoords = a->sceneVertexEnvCoords = nullptr;
    free(a->sceneNormalLinePositions);
    free(a->sceneNormalLineColors);
    a->sceneNormalLinePositions = a->sceneNormalLineColors = nullptr;
}

static float *sceneFloats(int entries, int per)
{
    return (float *)malloc((size_t)entries * (size_t)per * sizeof(float));
}

// The five vertex buffers, all or none; the capacity they hold.
static int sceneAllocateVertices(SceneVertexArrays *a, int v)
{
    if (v <= 0)
        return 0;
    a->sceneVertexPositions = sceneFloats(v, 3);
    a->sceneVertexColors = sceneFloats(v, 4);
    a->sceneVertexNormals = sceneFloats(v, 3);
    a->sceneVertexTexCoords = sceneFloats(v, 2);
    a->sceneVertexEnvCoords = sceneFloats(v, 3);
    if (a->sceneVertexPositions && a->sceneVertexColors && a->sceneVertexNormals &&
        a->sceneVertexTexCoords && a->sceneVertexEnvCoords)
        return v;
    free(a->sceneVertexPositions);
    free(a->sceneVertexColors);
    free(a->sceneVertexNormals);
    free(a->sceneVertexTexCoords);
    free(a->sceneVertexEnvCoords);
    a->sceneVertexPositions = a->sceneVertexColors = a->sceneVertexNormals = nullptr;
    a->sceneVertexTexCoords = a->sceneVertexEnvCoords = nullptr;
    return 0;
}

static int sceneAllocateNormalLines(SceneVertexArrays *a, int n)
{
    if (n <= 0)
        return 0;
    a->sceneNormalLinePositions = sceneFloats(n, 3);
    a->sceneNormalLineColors = sceneFloats(n, 4);
    if (a->sceneNormalLinePositions && a->sceneNormalLineColors)
        return n;
    free(a->sceneNormalLinePositions);
    free(a->sceneNormalLineColors);
    a->sceneNormalLinePositions = a->sceneNormalLineColors = nullptr;
    return 0;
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

static int sceneClampCount(long long n)
{
    return n > 0x3fffffff ? 0x3fffffff : (int)n;
}

// The normal lines of a model need 2 points per strip vertex; 3 x (triangles + 1)
// falls short for many short strips, so the larger of the two is taken.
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
        int triangles = modelCountPrimitives(entry->model, nullptr);
        v += sceneCountVertices(entry->model);
        long long byTriangles = 3LL * (triangles + 1);
        long long byVertices = 2 * sceneStripVertices(entry->model);
        n += byTriangles > byVertices ? byTriangles : byVertices;
    }
    SceneVertexArrays *a = &ctx->arrays;
    sceneFreeBuffers(a);
    int capacity = sceneAllocateVertices(a, sceneClampCount(v));
    if (capacity > 0) {
        glVertexPointer(3, GL_FLOAT, 0, a->sceneVertexPositions);
        glColorPointer(4, GL_FLOAT, 0, a->sceneVertexColors);
        glNormalPointer(GL_FLOAT, 0, a->sceneVertexNormals);
        glTexCoordPointer(2, GL_FLOAT, 0, a->sceneVertexTexCoords);
    }
    int lineCapacity = sceneAllocateNormalLines(a, sceneClampCount(n));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    a->vertexCount = 0;
    a->vertexCapacity = capacity;
    a->fillFlag = 1;
    a->normalLineCount = 0;
    a->normalLineCapacity = lineCapacity;
    a->normalLinesUsable = 1;
    sceneMarkNormalsDirty(ctx);
    return ctx;
}

int scenePushVertex(SceneContext *ctx, float x, float y, float z, float r, float g, float b,
                    float alpha, float nx, float ny, float nz, float u, float v)
{
    if (!ctx)
        return 0;
    SceneVertexArrays *a = &ctx->arrays;
    if (!a->fillFlag || !a->sceneVertexPositions)
        return 0;
    if (a->vertexCount >= a->vertexCapacity) {
        printf("woops vert limit reached = %d\n", a->vertexCapacity);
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
    if (a->normalLineCount >= a->normalLineCapacity) {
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
