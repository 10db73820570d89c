// Transforms: the builders, row-vector composition, inversion and the description fields.
#include "Foundation/Transform.h"

#include <gtest/gtest.h>

namespace {

void ExpectPointTight(const Vec3& p, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

Vec3 Apply(const Transform& t, const Vec3& p) {
    Vec3 out{};
    return TransformPoint(out, p, t);
}

void ExpectIdentityMatrix(const Transform& t, double tol = 1e-12) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(t.m[r][c], r == c ? 1.0 : 0.0, tol) << r << "," << c;
}

Transform Translation(double dx, double dy, double dz) {
    Transform t;
    t.Translate(t, dx, dy, dz);
    t.SetKind(kTransformTranslation);
    return t;
}

} // namespace

TEST(Transform, StartsAsIdentity) {
    Transform t;
    ExpectIdentityMatrix(t, 0.0);
    EXPECT_EQ(t.GetKind(), kTransformIdentity);
    EXPECT_EQ(t.GetScale(), 1.0);
    EXPECT_EQ(t.GetAngle(), 0.0);
}

TEST(Transform, RotationBetweenDirections) {
    Transform t;
    t.SetRotationBetween({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(t.GetKind(), kTransformRotation);
    ExpectPointTight(Apply(t, {1, 0, 0}), 0, 1, 0);
    ExpectPointTight(Apply(t, {0, 1, 0}), -1, 0, 0);

    t.SetRotationBetween({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(t.GetKind(), kTransformRotation);
    ExpectIdentityMatrix(t, 0.0);

    t.SetRotationBetween({0, 0, 1}, {0, 0, -1});
    EXPECT_EQ(t.GetKind(), kTransformMirror);
    ExpectPointTight(t.xAxis, 0, 0, 1);
    ExpectPointTight(Apply(t, {1, 2, 3}), 1, 2, -3);

    t.SetRotationBetween({1, 0, 0}, {-1, 0, 0});
    EXPECT_EQ(t.GetKind(), kTransformMirror);
    ExpectPointTight(Apply(t, {1, 2, 3}), -1, 2, 3);

    // A general direction lands on the other, whatever its length.
    t.SetRotationBetween({1, 1, 0}, {0, 0, 3});
    Vec3 u{1, 1, 0};
    u.Normalize(u);
    ExpectPointTight(Apply(t, u), 0, 0, 1);
}

TEST(Transform, RotationAboutLine) {
    Transform t;
    MakeRotationAboutLine({1, 1, 0}, {0, 0, 5}, 90, t);
    ExpectPointTight(Apply(t, {2, 1, 0}), 1, 2, 0);
    EXPECT_EQ(t.GetKind(), kTransformRotation);
    EXPECT_EQ(t.GetAngle(), 90.0);
    ExpectPointTight(t.origin, 1, 1, 0);
    ExpectPointTight(t.xAxis, 0, 0, 1);

    // About X the first rotation vanishes (l = 0).
    MakeRotationAboutLine({0, 0, 0}, {1, 0, 0}, 90, t);
    ExpectPointTight(Apply(t, {0, 1, 0}), 0, 0, 1);
    ExpectPointTight(Apply(t, {5, 0, 0}), 5, 0, 0);

    // A skew axis: points on it stay, others keep their distance from it.
    MakeRotationAboutLine({1, 2, 3}, {1, 1, 1}, 120, t);
    ExpectPointTight(Apply(t, {2, 3, 4}), 2, 3, 4);
    ExpectPointTight(Apply(t, {2, 2, 3}), 1, 3, 3); // a third of a turn about (1,1,1) cycles the axes
}

TEST(Transform, CoordinateRotationEntries) {
    Transform t;
    t.SetCoordinateRotation(3, 90);
    EXPECT_EQ(t.GetKind(), kTransformRotation);
    EXPECT_EQ(t.GetAngle(), 0.0);
    EXPECT_NEAR(t.m[0][1], -1.0, 1e-15);
    EXPECT_NEAR(t.m[1][0], 1.0, 1e-15);
    t.SetCoordinateRotation(1, 90);
    EXPECT_NEAR(t.m[1][2], -1.0, 1e-15);
    EXPECT_NEAR(t.m[2][1], 1.0, 1e-15);
    t.SetCoordinateRotation(7, 90);
    ExpectIdentityMatrix(t, 0.0);
    EXPECT_EQ(t.GetKind(), kTransformRotation);
}

TEST(Transform, ProductAppliesLeftOperandFirst) {
    Transform r, product;
    MakeRotationAboutLine({0, 0, 0}, {0, 0, 1}, 90, r);
    const Transform t = Translation(10, 0, 0);

    MultiplyTransforms(product, r, t); // rotate, then move
    ExpectPointTight(Apply(product, {1, 0, 0}), 10, 1, 0);
    EXPECT_EQ(product.GetKind(), kTransformRotation);
    EXPECT_EQ(product.GetAngle(), 90.0);
    ExpectPointTight(product.xAxis, 0, 0, 1);

    MultiplyTransforms(product, t, r); // move, then rotate
    ExpectPointTight(Apply(product, {1, 0, 0}), 0, 11, 0);
    EXPECT_EQ(product.GetKind(), kTransformRotation);

    // The output may be an operand.
    Transform a = r;
    MultiplyTransforms(a, a, t);
    ExpectPointTight(Apply(a, {1, 0, 0}), 10, 1, 0);

    // Mirror, then scale: the scaling's description wins, and x is mirrored before it is scaled.
    Transform mirror, scaling, both;
    MakeMirrorTransform({1, 0, 0}, mirror);
    scaling.Scale(scaling, 2, 3, 4);
    scaling.SetKind(kTransformScaling);
    MultiplyTransforms(both, mirror, scaling);
    ExpectPointTight(Apply(both, {1, 1, 1}), -2, 3, 4);
    EXPECT_EQ(both.GetKind(), kTransformScaling);
    EXPECT_EQ(both.GetScale(), 2.0);
}

TEST(Transform, InversesUndoRotationMirrorScaleAndPlacement) {
    Transform rotation, mirror, scaling, mixed;
    MakeRotationAboutLine({1, -2, 3}, {0.3, -0.4, 0.8}, 37.5, rotation);
    Vec3 n{1, 2, -2};
    n.Normalize(n);
    MakeMirrorTransform(n, mirror);
    scaling.Scale(scaling, 2, 0.5, 4);
    MultiplyTransforms(mixed, rotation, mirror);
    MultiplyTransforms(mixed, mixed, scaling);
    mixed.Translate(mixed, 5, 6, 7);

    for (const Transform* t : {&rotation, &mirror, &scaling, &mixed}) {
        Transform inverse, roundTrip;
        ASSERT_EQ(InvertTransform(*t, inverse), 1);
        MultiplyTransforms(roundTrip, *t, inverse);
        ExpectIdentityMatrix(roundTrip, 1e-12);
        MultiplyTransforms(roundTrip, inverse, *t);
        ExpectIdentityMatrix(roundTrip, 1e-12);

        Transform byCofactors;
        ASSERT_EQ(InvertMatrixByCofactors(*t, byCofactors), 1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(byCofactors.m[r][c], inverse.m[r][c], 1e-12);
    }
    EXPECT_NEAR(MatrixDeterminant(rotation), 1.0, 1e-12);
    EXPECT_NEAR(MatrixDeterminant(mirror), -1.0, 1e-12);
    EXPECT_NEAR(MatrixDeterminant(scaling), 4.0, 1e-12);
    ExpectPointTight(Apply(mirror, n), -n.x, -n.y, -n.z);
    EXPECT_EQ(mirror.GetKind(), kTransformGeneral);
}

TEST(Transform, InverseOfTranslationAndSingularMatrix) {
    Transform t = Translation(1, 2, 3);
    t.SetOrigin({1, 2, 3});
    Transform inverse;
    ASSERT_EQ(InvertTransform(t, inverse), 1);
    EXPECT_EQ(inverse.GetKind(), kTransformTranslation);
    ExpectPointTight({inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]}, -1, -2, -3);
    ExpectPointTight(inverse.origin, -1, -2, -3);

    Transform singular;
    for (int c = 0; c < 4; ++c)
        singular.m[1][c] = 0.0;
    EXPECT_EQ(InvertTransform(singular, inverse), 0);
    Transform untouched = t;
    EXPECT_EQ(InvertMatrixByCofactors(singular, untouched), 0);
    EXPECT_EQ(untouched.m[3][0], 1.0);
    Transform zeroColumn;
    for (int r = 0; r < 4; ++r)
        zeroColumn.m[r][1] = 0.0;
    EXPECT_EQ(InvertTransform(zeroColumn, inverse), 0);
}

TEST(Transform, AlignCarriesOneFrameOntoAnother) {
    const Vec3 from[3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    const Vec3 to[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Transform t;
    EXPECT_EQ(MakeAlignTransform({1, 1, 1}, from, {10, 0, 0}, to, t), 1);
    EXPECT_EQ(t.GetKind(), kTransformAlign);
    ExpectPointTight(Apply(t, {1, 1, 1}), 10, 0, 0);
    ExpectPointTight(Apply(t, {1, 2, 1}), 11, 0, 0); // from X onto to X
    ExpectPointTight(Apply(t, {2, 1, 1}), 10, 0, 1); // from Z onto to Z

    // Opposite Z axes turn about X instead of mirroring.
    const Vec3 flipped[3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    EXPECT_EQ(MakeAlignTransform({0, 0, 0}, flipped, {0, 0, 0}, to, t), 1);
    ExpectPointTight(Apply(t, {0, 0, -1}), 0, 0, 1);
    ExpectPointTight(Apply(t, {1, 0, 0}), 1, 0, 0);
    EXPECT_NEAR(MatrixDeterminant(t), 1.0, 1e-12);
}

TEST(Transform, FrameToWorld) {
    Vec3 a1{}, a2{};
    Transform t;
    EXPECT_EQ(MakeFrameToWorldTransform({0, 1, 0}, a1, a2, &t, 0), 0);
    ExpectPointTight(a1, -1, 0, 0);
    ExpectPointTight(a2, 0, 0, 1);
    ExpectPointTight(Apply(t, {0, 1, 0}), 0, 0, 1);
    ExpectPointTight(Apply(t, a1), 1, 0, 0);

    Transform back;
    MakeFrameToWorldTransform({0, 1, 0}, a1, a2, &back, 1);
    ExpectPointTight(Apply(back, {0, 0, 1}), 0, 1, 0); // the transpose carries the world back
    EXPECT_EQ(MakeFrameToWorldTransform({0, 0, 1}, a1, a2, nullptr, 0), 0);
    ExpectPointTight(a1, 1, 0, 0);
}

TEST(Transform, ScaleAndPlainAccess) {
    Transform t;
    t.Scale(t, 2, 3, 4);
    EXPECT_EQ(t.GetScale(), 2.0);
    EXPECT_EQ(t.GetKind(), kTransformIdentity);
    ExpectPointTight(Apply(t, {1, 1, 1}), 2, 3, 4);
    t.Translate(t, 1, 0, 0);
    t.ScaleUniform(t, 2);
    ExpectPointTight(Apply(t, {1, 1, 1}), 6, 6, 8); // the translation row is scaled too

    Transform copy;
    t.SetAngle(30);
    t.ResetInto(copy);
    ExpectIdentityMatrix(copy, 0.0);
    EXPECT_EQ(copy.GetAngle(), 30.0);
    EXPECT_EQ(copy.GetScale(), 2.0);

    t.SetFromColumns({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    EXPECT_EQ(t.GetKind(), kTransformGeneral);
    EXPECT_EQ(t.m[0][1], 4.0);
    EXPECT_EQ(t.m[2][0], 3.0);
    t.Transpose(copy);
    EXPECT_EQ(copy.m[0][1], 2.0);
}

TEST(Transform, ApplicationVariants) {
    Transform t;
    t.m[0][3] = 1e-8 - 1.0; // with m33 = 1, w = 1e-8 at (1, 0, 0)
    Vec3 out{};
    ExpectPointTight(TransformPointProjective(out, {1, 0, 0}, t), 1, 0, 0);
    t.m[0][3] = 1.0; // w = 2 at (1, 0, 0)
    ExpectPointTight(TransformPointProjective(out, {1, 2, 0}, t), 0.5, 1, 0);

    Transform r;
    MakeRotationAboutLine({5, 5, 5}, {0, 0, 1}, 90, r);
    Vec3 dirs[] = {{2, 0, 0}, {0, 0, 3}};
    RotateDirections(2, dirs, r); // no translation, normalised
    ExpectPointTight(dirs[0], 0, 1, 0);
    ExpectPointTight(dirs[1], 0, 0, 1);
    RotateDirections(2, nullptr, r);

    Vec3f fpts[] = {{1, 0, 0}};
    TransformFloatPoints(1, fpts, r);
    EXPECT_NEAR(fpts[0].x, 10.0f, 1e-5);
    EXPECT_NEAR(fpts[0].y, 1.0f, 1e-5);
    Vec3f fdirs[] = {{0, 4, 0}};
    RotateFloatDirections(1, fdirs, r);
    EXPECT_NEAR(fdirs[0].x, -1.0f, 1e-6);
}
