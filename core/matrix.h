// matrix.h -- 4 x 4 float transforms, row-major, applied to column vectors
#pragma once

// Element r * 4 + c is row r, column c; translation in elements 3, 7, 11.
struct GluiMatrix {
    float m[16];
};

GluiMatrix *gluiMatIdentity(GluiMatrix *m);
void   gluiMatCopy(const GluiMatrix *source, GluiMatrix *destination);
// out = b x a (the second argument is the left factor); out may be a or b.
void   gluiMatMultiply(const GluiMatrix *a, const GluiMatrix *b, GluiMatrix *out);
void   gluiMatTranslate(GluiMatrix *m, float x, float y, float z);   // m = m x T
void   gluiMatScale(GluiMatrix *m, float x, float y, float z);       // m = m x S
void   gluiMatRotate(GluiMatrix *m, float ax, float ay, float az);   // m = m x Rx x Ry x Rz, degrees
void   gluiMatSetRotation3(GluiMatrix *m, const float r[9]);
// out must differ from in; divides by the sum of the last row.
void   gluiMatTransformPoint(const GluiMatrix *m, const float in[3], float out[3]);
// 1, or 0 for a text with a character outside the rules (m keeps the earlier rotations).
int    gluiMatFromRotationStrings(GluiMatrix *m, const char *textX, const char *textY, const char *textZ);
// Transpose in a static buffer, valid until the next call.
float *gluiMatToGL(const GluiMatrix *m);
void   gluiMatTranspose(const GluiMatrix *source, GluiMatrix *destination);
// Inverse, or the identity when singular; out may be in.
void   gluiMatInvert(const GluiMatrix *in, GluiMatrix *out);
