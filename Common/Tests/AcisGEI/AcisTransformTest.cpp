// Transforms of kernel entities: each record kind, the helpers about a point, scaling and failures.
#include "AcisGEI/AcisTransform.h"

#include "AcisGEI/AcisBody.h"
#include "AcisTestSupport.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"

namespace {

using AcisTransformTest = AcisTest;

// The check reads the centre of the placed body's box, so it shows where a body went but not how
// it is turned: a cube turned by 90 degrees about its own centre would still pass.
void ExpectAt(BODY* body, double x, double y, double z) {
    SPAposition c = PlacedCentre(body);
    EXPECT_NEAR(c.x(), x, 1e-6);
    EXPECT_NEAR(c.y(), y, 1e-6);
    EXPECT_NEAR(c.z(), z, 1e-6);
}

// A solid holding a unit cube centred at the point.
struct Cube {
    // BoxAt takes the low corner, so half a side comes off each coordinate: Cube(2, 0, 0) spans
    // 1.5 to 2.5 in x and its centre lies at x = 2.
    Cube(double x, double y, double z) {
        AcisAttachBody(&solid, BoxAt(x - 0.5, y - 0.5, z - 0.5, 1, 1, 1), 0);
    }
    BODY* Body() { return static_cast<BODY*>(AcisGetEntity(&solid)); }
    SolidEntity solid;
};

// Points multiply these rows from the left: rows 0 to 2 are the images of the x, y and z axes and
// row 3 is the shift.
Transform Rows(int16_t kind, const double rows[4][3]) {
    Transform t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            t.m[r][c] = rows[r][c];
    t.SetKind(kind);
    return t;
}

TEST_F(AcisTransformTest, RotationAboutAnAxisThroughAPoint) {
    Cube cube(2, 0, 0);
    EXPECT_EQ(AcisRotateEntity(&cube.solid, Vec3{1, 0, 0}, Vec3{0, 0, 1}, 90), 1);
    // Measured from the axis point (1, 0, 0) the centre is (1, 0, 0); a quarter turn about +z
    // makes that (0, 1, 0), and adding the axis point back gives (1, 1, 0).
    ExpectAt(cube.Body(), 1, 1, 0);
}

TEST_F(AcisTransformTest, MoveAndAlign) {
    Cube cube(0, 0, 0);
    EXPECT_EQ(AcisMoveEntity(&cube.solid, Vec3{1, 2, 3}), 1);
    ExpectAt(cube.Body(), 1, 2, 3);
    // Into the frame at (10, 0, 0) whose X axis is the world Y axis.
    EXPECT_EQ(AcisAlignEntity(&cube.solid, Vec3{10, 0, 0}, Vec3{0, 2, 0}, Vec3{-1, 0, 0}), 1);
    // The centre's old coordinates (1, 2, 3) are read along the frame's unit axes: (10, 0, 0) + 1
    // * (0, 1, 0) + 2 * (-1, 0, 0) + 3 * (0, 0, 1) = (8, 1, 3). The X axis is given with length 2,
    // so without normalising y would come out as 2.
    ExpectAt(cube.Body(), 8, 1, 3);
}

TEST_F(AcisTransformTest, RecordKinds) {
    struct Case {
        const char* what;
        int16_t kind;
        double rows[4][3];
        double x, y, z; // where the cube at (2, 0, 1) goes
    } cases[] = {
        {"translation", kTransformTranslation, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {1, 2, 3}}, 3, 2, 4},
        // Scaled rows still rotate without scaling.
        {"scaled rotation", kTransformRotation, {{0, 3, 0}, {-3, 0, 0}, {0, 0, 3}, {0, 0, 0}}, 0, 2, 1},
        {"reflection by its diagonal",
         kTransformGeneral,
         {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 0}},
         2,
         0,
         -1},
        {"mirror", kTransformMirror, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, -2, 0, 1},
    };
    // Each case needs a new cube because a transform changes the body in place. The nines in the
    // translation case must be ignored, and the rotation's rows of length 3 must be normalised:
    // taken as they are they would send (2, 0, 1) to (0, 6, 3) and make the volume 27.
    for (const Case& c : cases) {
        Cube cube(2, 0, 1);
        EXPECT_EQ(AcisTransformEntity(&cube.solid, Rows(c.kind, c.rows)), 1) << c.what;
        ExpectAt(cube.Body(), c.x, c.y, c.z);
        EXPECT_NEAR(Volume(cube.Body()), 1, 1e-6) << c.what;
    }

    Cube cube(0, 0, 0);
    Transform frame;
    frame.SetKind(kTransformCoordinateSystem);
    frame.SetOrigin(Vec3{0, 0, 5});
    frame.SetXAxis(Vec3{0, 3, 0});
    frame.SetYAxis(Vec3{0, 0, 1});
    EXPECT_EQ(AcisTransformEntity(&cube.solid, frame), 1);
    ExpectAt(cube.Body(), 0, 0, 5);
}

TEST_F(AcisTransformTest, TransformRunsWithoutEscapeAndBusyFeedbackAndPutsThemBack) {
    Cube cube(0, 0, 0);
    // Both flags start at 1 so that a transform which left either of them cleared would show.
    state_->escapeAllowed = 1;
    state_->busyFeedback = 1;
    double rows[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}};
    EXPECT_EQ(AcisTransformEntity(&cube.solid, Rows(kTransformTranslation, rows)), 1);
    EXPECT_EQ(state_->escapeAllowed, 1);
    EXPECT_EQ(state_->busyFeedback, 1);
}

TEST_F(AcisTransformTest, MirrorFallsBackToTheRecordForAShortNormal) {
    Cube cube(2, 0, 0);
    double rows[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 0, 0}};
    EXPECT_EQ(
        AcisMirrorEntity(&cube.solid, Vec3{0, 0, 0}, Vec3{0, 0, 0.00005}, Rows(kTransformTranslation, rows)),
        1);
    // The second vector is only 0.00005 long, too short to give a plane, so the record's shift of
    // 5 applies: 2 + 5 = 7.
    ExpectAt(cube.Body(), 7, 0, 0);
    EXPECT_EQ(AcisMirrorEntity(&cube.solid, Vec3{1, 0, 0}, Vec3{2, 0, 0}, Transform()), 1);
    // The cube starts from 7, where the first call left it. Reflection in the plane x = 1 gives 2
    // * 1 - 7 = -5.
    ExpectAt(cube.Body(), -5, 0, 0);
}

TEST_F(AcisTransformTest, NearlyEqualScaleFactorsScaleUniformlyAboutTheOrigin) {
    Cube cube(1, 0, 0);
    Transform scale;
    scale.SetKind(kTransformScaling);
    scale.m[0][0] = 2;
    scale.m[1][1] = 2;
    scale.m[2][2] = 2.0000005;
    scale.SetOrigin(Vec3{0.5, 0, 0});
    EXPECT_EQ(AcisScaleEntity(&cube.solid, scale), 1);
    // Factors that differ by 5e-7 count as equal and the body is scaled by 2 all round. Using the
    // third factor as given would make the volume 2 * 2 * 2.0000005 = 8.000002, outside this
    // tolerance. The centre goes to 0.5 + 2 * (1 - 0.5) = 1.5.
    EXPECT_NEAR(Volume(cube.Body()), 8, 1e-6);
    ExpectAt(cube.Body(), 1.5, 0, 0);
}

TEST_F(AcisTransformTest, PrincipalReflections) {
    struct {
        double a, b, c;
        int16_t reflection;
    } cases[] = {{-1, 1, 1, 1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, -1, 1, 0}, {1, 1, 1, 0}, {1, 1, -0.5, 0}};
    // The answer is 1 only where one diagonal element is -1 and the other two are 1. Two negative
    // elements make a half turn, which keeps handedness, and -0.5 also changes the size.
    for (const auto& c : cases) {
        Transform t;
        t.m[0][0] = c.a;
        t.m[1][1] = c.b;
        t.m[2][2] = c.c;
        EXPECT_EQ(IsPrincipalReflection(t), c.reflection) << c.a << " " << c.b << " " << c.c;
    }
}

TEST_F(AcisTransformTest, NothingToTransformOrAFailureAnswersZero) {
    SolidEntity empty;
    EXPECT_EQ(AcisMoveEntity(&empty, Vec3{1, 0, 0}), 0);
    EXPECT_EQ(AcisTransformEntity(&empty, Transform()), 0);
    EXPECT_EQ(AcisTranslateKernelEntity(nullptr, Vec3{1, 0, 0}), 0);

    // A matrix of zero rows cannot place a body: reported once, and the body stays where it was.
    Cube cube(1, 0, 0);
    double rows[4][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 0}};
    // The failing transform shows a box, so an answer must be waiting before the call; only one is
    // scripted, so a second box would find none.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisTransformEntity(&cube.solid, Rows(kTransformGeneral, rows)), 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(1));
    // The record's last row holds a shift of 4, so a centre still at 1 shows that no part of the
    // record was applied.
    ExpectAt(cube.Body(), 1, 0, 0);
}

} // namespace
