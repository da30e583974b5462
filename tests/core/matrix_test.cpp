// matrix_test.cpp -- products, factors, point transforms, rotation texts, inverse
#include "core/matrix.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

GluiMatrix identity()
{
    GluiMatrix m;
    gluiMatIdentity(&m);
    return m;
}

void transform(const GluiMatrix &m, float x, float y, float z, float out[3])
{
    const float in[3] = { x, y, z };
    gluiMatTransformPoint(&m, in, out);
}

// The default tolerance absorbs float rounding. A tolerance of 0 turns this into a check for equal
// values.
void expectNear(const GluiMatrix &expected, const GluiMatrix &actual, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(expected.m[i], actual.m[i], tolerance) << "element " << i;
}

}  // namespace

TEST(Matrix, MultiplyTakesTheSecondAsLeftFactorAndMayAlias)
{
    GluiMatrix a = identity();
    gluiMatTranslate(&a, 1, 0, 0);
    GluiMatrix b = identity();
    gluiMatScale(&b, 2, 2, 2);
    // The target is also an input, so the product must not be written over a while it is still
    // being read. The origin moves to x = 1 and is then doubled to 2; with the factors the other
    // way round x would be 1.
    gluiMatMultiply(&a, &b, &a);   // a = b x a: translate first, then scale
    float out[3];
    transform(a, 0, 0, 0, out);
    EXPECT_FLOAT_EQ(2, out[0]);
    EXPECT_FLOAT_EQ(0, out[1]);
}

TEST(Matrix, FactorsPostMultiply)
{
    GluiMatrix m = identity();
    gluiMatTranslate(&m, 1, 0, 0);
    gluiMatScale(&m, 2, 2, 2);
    float out[3];
    // (1, 1, 1) is scaled to (2, 2, 2) and then moved to (3, 2, 2). Moving first would give x = 4.
    transform(m, 1, 1, 1, out);   // the scale, added last, acts first
    EXPECT_FLOAT_EQ(3, out[0]);
    EXPECT_FLOAT_EQ(2, out[1]);
    EXPECT_FLOAT_EQ(2, out[2]);

    GluiMatrix t = identity();
    gluiMatTranslate(&t, 1, 2, 3);
    // The translation sits in the last column of a row-major matrix, at 3, 7 and 11. The GL form
    // is the transposed one and has it at 12 to 14.
    EXPECT_EQ(1, t.m[3]);
    EXPECT_EQ(2, t.m[7]);
    EXPECT_EQ(3, t.m[11]);
    float *gl = gluiMatToGL(&t);
    EXPECT_EQ(1, gl[12]);
    EXPECT_EQ(2, gl[13]);
    EXPECT_EQ(3, gl[14]);
    GluiMatrix back;
    GluiMatrix fromGL;
    memcpy(fromGL.m, gl, sizeof fromGL.m);
    gluiMatTranspose(&fromGL, &back);
    // Transposing moves values without calculating, so the way there and back must agree in each
    // byte.
    EXPECT_EQ(0, memcmp(t.m, back.m, sizeof t.m));
}

// Angles are in degrees, and out is where the point in must land.
struct RotateCase {
    const char *name;
    float ax, ay, az;
    float in[3];
    float out[3];
};

TEST(Matrix, RotationsTurnTheWayTheAxesSay)
{
    // The last case fixes the order of the axes: z takes (1, 0, 0) to (0, 1, 0), then x takes that
    // to (0, 0, 1). With x first the point would end at (0, 1, 0).
    const RotateCase cases[] = {
        { "z turns +x to +y", 0, 0, 90, { 1, 0, 0 }, { 0, 1, 0 } },
        { "x turns +y to +z", 90, 0, 0, { 0, 1, 0 }, { 0, 0, 1 } },
        { "y turns +z to +x", 0, 90, 0, { 0, 0, 1 }, { 1, 0, 0 } },
        { "z acts before x", 90, 0, 90, { 1, 0, 0 }, { 0, 0, 1 } },
    };
    for (const RotateCase &c : cases) {
        SCOPED_TRACE(c.name);
        GluiMatrix m = identity();
        gluiMatRotate(&m, c.ax, c.ay, c.az);
        float out[3];
        gluiMatTransformPoint(&m, c.in, out);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(c.out[i], out[i], 1e-6f);
    }
    // 90 degrees through the constant 6.2831854 lands a little past a right angle,
    // where full-precision 2 pi would give a cosine of about 6e-17.
    GluiMatrix quarter = identity();
    gluiMatRotate(&quarter, 0, 0, 90);
    // A quarter of the constant is about 2.32e-8 more than half of pi, so the cosine is that much
    // below zero. The tolerance of 5e-12 is tight enough to notice a more exact pi.
    EXPECT_NEAR(-2.3205e-8, quarter.m[0], 0.0005e-8);
    EXPECT_NEAR(-2.3205e-8, quarter.m[5], 0.0005e-8);

    GluiMatrix m = identity();
    gluiMatTranslate(&m, 0.1f, 0.2f, 0.3f);
    GluiMatrix before = m;
    gluiMatRotate(&m, 0, 0, 0);
    // memcmp is stricter than comparing the floats: it also notices a zero whose sign has changed.
    EXPECT_EQ(0, memcmp(before.m, m.m, sizeof m.m)) << "zero angles change nothing, bit for bit";
}

TEST(Matrix, TransformDividesByTheSumOfTheLastRow)
{
    GluiMatrix m = identity();
    // The last row adds up to 2, so (4, 6, 8) is halved.
    m.m[15] = 2;
    float out[3];
    transform(m, 4, 6, 8, out);
    EXPECT_FLOAT_EQ(2, out[0]);
    EXPECT_FLOAT_EQ(3, out[1]);
    EXPECT_FLOAT_EQ(4, out[2]);
    m = identity();
    // The last row 0, 0, 1, 0 adds up to 1 and leaves the point alone. A perspective divide would
    // use z = 8 and give x = 0.5.
    m.m[14] = 1;
    m.m[15] = 0;
    transform(m, 4, 6, 8, out);   // not the row's product with the point
    EXPECT_FLOAT_EQ(4, out[0]);
    EXPECT_FLOAT_EQ(8, out[2]);
}

TEST(Matrix, SetRotation3ClearsTranslationKeepsLastRow)
{
    GluiMatrix m = identity();
    gluiMatTranslate(&m, 5, 6, 7);
    // A value in the last row other than identity's shows that this row is kept, while the
    // translation at 3, 7 and 11 becomes 0.
    m.m[12] = 9;
    const float r[9] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    gluiMatSetRotation3(&m, r);
    const float expected[16] = { 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 9, 0, 0, 1 };
    EXPECT_EQ(0, memcmp(expected, m.m, sizeof expected));
}

TEST(Matrix, Invert)
{
    GluiMatrix t = identity();
    gluiMatTranslate(&t, 1, 2, 3);
    GluiMatrix inverse;
    gluiMatInvert(&t, &inverse);
    GluiMatrix expected = identity();
    gluiMatTranslate(&expected, -1, -2, -3);
    expectNear(expected, inverse);

    GluiMatrix m = identity();
    gluiMatRotate(&m, 30, 40, 50);
    gluiMatScale(&m, 2, 3, 4);
    gluiMatTranslate(&m, 7, -8, 9);
    // The inversion below overwrites m, so the copy is needed to multiply the two together.
    GluiMatrix original = m;
    gluiMatInvert(&m, &m);   // in place
    GluiMatrix product;
    // The second argument is the left factor, so this is the inverse times the original.
    gluiMatMultiply(&original, &m, &product);
    expectNear(identity(), product);

    GluiMatrix singular = identity();
    // A column of zeros makes the matrix impossible to invert.
    for (int r = 0; r < 4; r++)
        singular.m[r * 4 + 1] = 0;
    singular.m[3] = 5;
    // inverse still holds the result for t, so the identity expected here must really be written
    // on failure and not just left from before. The 5 in the input must not show through either.
    gluiMatInvert(&singular, &inverse);
    EXPECT_EQ(0, memcmp(identity().m, inverse.m, sizeof inverse.m));

    // Its first diagonal element is 0, so elimination cannot start without the exchange. Swapping
    // two rows twice restores them, which makes the matrix its own inverse.
    GluiMatrix swap = {{ 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 }};   // needs a row exchange
    gluiMatInvert(&swap, &inverse);
    expectNear(swap, inverse);

    // Column 0 holds 1, 3, 2: each candidate is weighed against the diagonal, so row 2
    // (the last above it), not the larger row 1, becomes the pivot, and this inverse comes
    // out exact; pivoting on the largest gives it with rounding errors.
    GluiMatrix lastAbove = {{ 1, -1, -2, 0, 3, -3, -2, 0, 2, 0, 2, 0, 0, 0, 0, 1 }};
    const GluiMatrix exact = {{ 0.75f, -0.25f, 0.5f, 0, 1.25f, -0.75f, 0.5f, 0,
                                -0.75f, 0.25f, 0, 0, 0, 0, 0, 1 }};
    gluiMatInvert(&lastAbove, &inverse);
    // The expected entries are multiples of a quarter, which float holds exactly, so a tolerance
    // of 0 is fair. A change in the choice of pivot shows up here.
    expectNear(exact, inverse, 0.0f);
}

struct RotationTextCase {
    const char *x, *y, *z;
    int result;
    float ax, ay, az;   // the rotation expected in m: identity x Rx x Ry x Rz
};

TEST(Matrix, FromRotationStrings)
{
    // A bare number turns about the axis of its place, while a leading letter names the axis
    // itself, so y-20 in the first place turns about y. A letter alone means 0 degrees. Exponents,
    // a plus sign and a leading dot are refused.
    const RotationTextCase cases[] = {
        { "x90", "", "", 1, 90, 0, 0 },
        { "90", "0", "-45", 1, 90, 0, -45 },
        { "0.5", "", "", 1, 0.5f, 0, 0 },
        { "1a", "", "", 0, 0, 0, 0 },
        { "30", "1b", "", 0, 30, 0, 0 },     // the first text's rotation stays
        { ".5", "", "", 0, 0, 0, 0 },
        { "+5", "", "", 0, 0, 0, 0 },
        { "1e2", "", "", 0, 0, 0, 0 },
        { "x", "y", "z", 1, 0, 0, 0 },
        { "y-20", "", "", 1, 0, -20, 0 },
    };
    for (const RotationTextCase &c : cases) {
        SCOPED_TRACE(std::string(c.x) + "," + c.y + "," + c.z);
        // m is left unset on purpose: the function has to start from the identity itself, even
        // when it refuses the first text.
        GluiMatrix m;
        EXPECT_EQ(c.result, gluiMatFromRotationStrings(&m, c.x, c.y, c.z));
        GluiMatrix expected = identity();
        gluiMatRotate(&expected, c.ax, c.ay, c.az);
        EXPECT_EQ(0, memcmp(expected.m, m.m, sizeof m.m));
    }
    // Named axes in any order, each post-multiplied in text order.
    GluiMatrix m;
    EXPECT_EQ(1, gluiMatFromRotationStrings(&m, "z30", "y10", "x5"));
    GluiMatrix expected = identity();
    // Three separate calls are needed, because a single gluiMatRotate with three angles uses the
    // fixed order x, y, z.
    gluiMatRotate(&expected, 0, 0, 30);
    gluiMatRotate(&expected, 0, 10, 0);
    gluiMatRotate(&expected, 5, 0, 0);
    EXPECT_EQ(0, memcmp(expected.m, m.m, sizeof m.m));
}
