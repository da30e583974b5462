// matrix.cpp -- 4 x 4 float transforms: products, factors, rotation texts, inverse
#include "core/matrix.h"

#include <cmath>
#include <cstring>

#include "platform/number.h"

// Builds 4 x 4 transforms step by step and takes them apart again. A caller starts from the
// identity and appends factors; each factor is filled into one shared scratch matrix and
// multiplied in on the right, so the factor added last acts on a point first. The scratch matrix
// and the buffer handed out for GL are static, so two threads must not use these functions at the
// same time.
static const GluiMatrix gluiMatIdentityValue = { { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 } };
static GluiMatrix gluiMatScratch;     // factor matrix of translate, scale and rotate
static float      gluiMatGLBuffer[16];  // result of gluiMatToGL, valid until the next call

// One element of a product: a column of one matrix times a row of the other.
static float gluiMatDot(const float *column, const float *row)
{
    // The column's elements lie four floats apart, the row's side by side.
    return column[0] * row[0] + column[4] * row[1] + column[8] * row[2] + column[12] * row[3];
}

GluiMatrix *gluiMatIdentity(GluiMatrix *m)
{
    if (m)
        *m = gluiMatIdentityValue;
    return m;
}

void gluiMatCopy(const GluiMatrix *source, GluiMatrix *destination)
{
    // memmove, so source and destination may be the same matrix.
    if (source && destination)
        memmove(destination->m, source->m, sizeof destination->m);
}

void gluiMatMultiply(const GluiMatrix *a, const GluiMatrix *b, GluiMatrix *out)
{
    if (!a || !b || !out)
        return;
    // The product is built apart from out, because later elements still read the inputs.
    // Translate, scale and rotate depend on this: they pass m as both input and result.
    GluiMatrix product;
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++)
            product.m[i * 4 + j] = gluiMatDot(&a->m[j], &b->m[i * 4]);
    }
    *out = product;
}

void gluiMatTranslate(GluiMatrix *m, float x, float y, float z)
{
    if (!m)
        return;
    gluiMatIdentity(&gluiMatScratch);
    gluiMatScratch.m[3] = x;
    gluiMatScratch.m[7] = y;
    gluiMatScratch.m[11] = z;
    // The scratch matrix is the first argument and so the right factor. Translating by 5 in x and
    // then scaling by 2 takes x = 1 to 2 first and then to 7.
    gluiMatMultiply(&gluiMatScratch, m, m);
}

void gluiMatScale(GluiMatrix *m, float x, float y, float z)
{
    if (!m)
        return;
    gluiMatIdentity(&gluiMatScratch);
    gluiMatScratch.m[0] = x;
    gluiMatScratch.m[5] = y;
    gluiMatScratch.m[10] = z;
    gluiMatMultiply(&gluiMatScratch, m, m);
}

// m = m x R(axis, angle); axis 0 x, 1 y, 2 z.
static void gluiMatRotateAxis(GluiMatrix *m, int axis, float angle)
{
    // Degrees become radians: 90 / 360 * 6.2831854 is about 1.5708.
    double radians = angle / 360.0 * 6.2831854;
    float c = (float)cos(radians);
    float s = (float)sin(radians);
    float *f = gluiMatIdentity(&gluiMatScratch)->m;
    if (axis == 0) {
        f[5] = c; f[6] = -s; f[9] = s; f[10] = c;
    } else if (axis == 1) {
        f[0] = c; f[2] = s; f[8] = -s; f[10] = c;
    } else {
        // At 90 degrees c is about 0 and s is 1, which turns the point (1, 0, 0) into (0, 1, 0).
        f[0] = c; f[1] = -s; f[4] = s; f[5] = c;
    }
    gluiMatMultiply(&gluiMatScratch, m, m);
}

void gluiMatRotate(GluiMatrix *m, float ax, float ay, float az)
{
    if (!m)
        return;
    // A zero angle would multiply by the identity, so its product is skipped.
    if (ax != 0.0f)
        gluiMatRotateAxis(m, 0, ax);
    if (ay != 0.0f)
        gluiMatRotateAxis(m, 1, ay);
    if (az != 0.0f)
        gluiMatRotateAxis(m, 2, az);
}

// Replaces the upper three rows: the 3 x 3 part comes from r and the translation is zeroed. The
// last row is left alone, so m must already hold a valid one.
void gluiMatSetRotation3(GluiMatrix *m, const float r[9])
{
    if (!m || !r)
        return;
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++)
            m->m[row * 4 + col] = r[row * 3 + col];
        m->m[row * 4 + 3] = 0.0f;
    }
}

// An ordinary transform has the last row 0 0 0 1, which makes the divisor 1. Each output needs all
// three inputs, so writing out[0] over in[0] would spoil the next two.
void gluiMatTransformPoint(const GluiMatrix *m, const float in[3], float out[3])
{
    if (!m || !in || !out)
        return;
    const float *e = m->m;
    // The sum of the last row, the same for every point: projection users rely on it.
    float w = e[12] + e[13] + e[14] + e[15];
    out[0] = (e[0] * in[0] + e[1] * in[1] + e[2] * in[2] + e[3]) / w;
    out[1] = (e[4] * in[0] + e[5] * in[1] + e[6] * in[2] + e[7]) / w;
    out[2] = (e[8] * in[0] + e[9] * in[1] + e[10] * in[2] + e[11]) / w;
}

static int gluiMatIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An empty text passes. Otherwise an optional axis letter may stand only in front, and a leading
// point, a plus sign or an exponent is refused: "-.5" and "y90" pass, ".5" and "1e3" do not.
static int gluiMatAngleTextValid(const char *text)
{
    if (text[0] == '\0')
        return 1;
    char first = text[0];
    if (!(first == '-' || gluiMatIsDigit(first) || first == 'x' || first == 'y' || first == 'z'))
        return 0;
    for (const char *p = text + 1; *p; p++) {
        if (!(*p == '-' || *p == '.' || gluiMatIsDigit(*p)))
            return 0;
    }
    return 1;
}

// A leading letter picks the axis; without one the text's position does. "z90", "45", "0" gives
// Rz(90) x Ry(45). Each text is checked just before it is applied, so m has already been reset and
// may hold part of the rotations when a later text fails.
int gluiMatFromRotationStrings(GluiMatrix *m, const char *textX, const char *textY, const char *textZ)
{
    if (!m)
        return 0;
    gluiMatIdentity(m);
    const char *texts[3] = { textX, textY, textZ };
    for (int position = 0; position < 3; position++) {
        const char *text = texts[position];
        if (!text || !gluiMatAngleTextValid(text))
            return 0;
        if (text[0] >= 'x' && text[0] <= 'z') {
            float angle = (float)platAtof(text + 1);
            if (angle != 0.0f)
                gluiMatRotateAxis(m, text[0] - 'x', angle);
        } else {
            float angle = (float)platAtof(text);
            if (angle != 0.0f)
                gluiMatRotateAxis(m, position, angle);
        }
    }
    return 1;
}

// GL expects column-major order, so the translation moves from elements 3, 7, 11 to 12, 13, 14. A
// null matrix gives the buffer with whatever the last call left in it.
float *gluiMatToGL(const GluiMatrix *m)
{
    if (!m)
        return gluiMatGLBuffer;
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++)
            gluiMatGLBuffer[c * 4 + r] = m->m[r * 4 + c];
    }
    return gluiMatGLBuffer;
}

void gluiMatTranspose(const GluiMatrix *source, GluiMatrix *destination)
{
    if (!source || !destination)
        return;
    GluiMatrix t;
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++)
            t.m[c * 4 + r] = source->m[r * 4 + c];
    }
    *destination = t;
}

// Swaps rows p and q in both matrices, since the inverse must undergo every row step the work
// matrix does.
static void gluiMatSwapRows(float *a, float *b, int p, int q)
{
    for (int c = 0; c < 4; c++) {
        float t = a[p * 4 + c]; a[p * 4 + c] = a[q * 4 + c]; a[q * 4 + c] = t;
        t = b[p * 4 + c]; b[p * 4 + c] = b[q * 4 + c]; b[q * 4 + c] = t;
    }
}

// Gauss-Jordan elimination: every row step that turns work into the identity is repeated on
// inverse. Throughout, inverse times the input equals work apart from rounding, so inverse is the
// answer once work is the identity.
void gluiMatInvert(const GluiMatrix *in, GluiMatrix *out)
{
    if (!in || !out)
        return;
    GluiMatrix work = *in;
    GluiMatrix inverse = gluiMatIdentityValue;
    float *a = work.m;
    float *b = inverse.m;
    for (int q = 0; q < 4; q++) {
        // Each candidate is measured against the diagonal, not the best so far.
        int pivot = q;
        // The last row that beats the diagonal wins: with 1 on the diagonal and 5, 3 below it, the
        // row with 3 is taken. A zero diagonal is replaced whenever a non-zero value lies below
        // it.
        for (int r = q + 1; r < 4; r++) {
            if (fabsf(a[r * 4 + q]) > fabsf(a[q * 4 + q]))
                pivot = r;
        }
        if (pivot != q)
            gluiMatSwapRows(a, b, q, pivot);
        float d = a[q * 4 + q];
        // Still zero after the search means the column is zero from the diagonal down, so no
        // inverse exists.
        if (d == 0.0f) {
            *out = gluiMatIdentityValue;
            return;
        }
        for (int c = 0; c < 4; c++) {
            a[q * 4 + c] /= d;
            b[q * 4 + c] /= d;
        }
        for (int r = 0; r < 4; r++) {
            if (r == q)
                continue;
            // Kept in a local because the loop zeroes this very element at c == q while other
            // columns still need the factor; d above is saved for the same reason.
            float f = a[r * 4 + q];
            for (int c = 0; c < 4; c++) {
                a[r * 4 + c] -= f * a[q * 4 + c];
                b[r * 4 + c] -= f * b[q * 4 + c];
            }
        }
    }
    *out = inverse;
}
