// Coordinate systems: a new frame, conversions, projection onto the plane, grid snapping, the substitute
// plane of an edge-on view, and the record and drawing-file section in both encodings.
#include "Views/CoordSystem.h"

#include "Dialogs/ColorPrefs.h"
#include "Files/FileValues.h"
#include "Model/EntityList.h"
#include "Views/WorkPlanes.h"

#include "ViewTestSupport.h"

#include <cmath>
#include <cstdio>

namespace {

// Checks CoordSystem against a drawing and a camera that the fixture installs as globals. Look
// aims the fixture's view and publishes it as both current and window view; UpdateWorldAxes then
// has to run before a projection, a snap or the world axes of an edge-on plane are read. The
// record test sends data from gCurrentCoordSystem through a temporary file into gSavedCoordSystem.
// Vectors are compared component by component within 1e-9.
void ExpectVec(const Vec3& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-9);
    EXPECT_NEAR(v.y, y, 1e-9);
    EXPECT_NEAR(v.z, z, 1e-9);
}

class CoordSystemTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        gDrawing = &drawing;
    }
    // gCurrentCoordSystem may still hold the address of a test's local object, so it is just
    // cleared. gSavedCoordSystem is a heap object and is deleted, which covers a test that stopped
    // at a failed ASSERT before its own delete; deleting null does nothing.
    void TearDown() override {
        gDrawing = nullptr;
        gCurrentCoordSystem = nullptr;
        delete gSavedCoordSystem;
        gSavedCoordSystem = nullptr;
        gWorkPlaneActiveDefault = 0;
        ViewFixture::TearDown();
    }
    // A view looking along dir at the origin.
    void Look(const Vec3& dir, const Vec3& up) {
        // The eye stands 100 units back from the origin, against dir: looking along (0, 0, -1)
        // puts it at (0, 0, 100).
        view.SetCamera(Vec3{-100 * dir.x, -100 * dir.y, -100 * dir.z}, Vec3{0, 0, 0}, up);
        view.SetScreenRect(0, 0, 400, 300);
        gCurrentView = &view;
        gWindowView = &view;
    }
    EntityList drawing;
    ViewRecord view;
};

TEST_F(CoordSystemTest, ANewSystemIsTheWorldFrameWithItsIcon) {
    CoordSystem c(kCoordSystemNamed);
    EXPECT_EQ(c.Kind(), kCoordSystemKind);
    EXPECT_EQ(c.attributes.ownerState, 1);
    Vec3 v;
    ExpectVec(c.GetXAxis(v), 1, 0, 0);
    ExpectVec(c.GetYAxis(v), 0, 1, 0);
    ExpectVec(c.GetZAxis(v), 0, 0, 1);
    ExpectVec(c.GetOrigin(v), 0, 0, 0);
    ASSERT_EQ(c.pointCount, 13);
    ExpectVec(c.points[3], 8, 0, 0);
    ExpectVec(c.points[9], 0, 5, 0);
    ExpectVec(c.points[12], 1, -1, 0);
}

TEST_F(CoordSystemTest, ProjectsAlongTheViewAndSnapsHalvesAwayFromTheOrigin) {
    Look(Vec3{0, 0, -1}, Vec3{0, 1, 0});
    CoordSystem c;
    c.UpdateWorldAxes();
    Vec3 out;
    ExpectVec(c.ProjectAlongView(Vec3{3, 4, 5}, out), 3, 4, 0);
    c.ProjectAlongView(Vec3{-0.0000001, 4, 5}, out);
    // A coordinate this close to zero has to come back as exactly zero, hence EXPECT_EQ and not a
    // tolerance.
    EXPECT_EQ(out.x, 0.0);
    // With a spacing of 0.5, 1.26 is 2.52 steps and goes to 3, giving 1.5; -0.74 is -1.48 steps
    // and goes to -1, giving -0.5.
    ExpectVec(c.SnapToGrid(Vec3{1.26, -0.74, 0}, 0.5, 0.5, out), 1.5, -0.5, 0);
    // -0.25 is exactly half a step below zero. It goes outwards to -0.5; rounding halves upwards
    // would give 0.
    ExpectVec(c.SnapToGrid(Vec3{-0.25, 0, 0}, 0.5, 0.5, out), -0.5, 0, 0);
    ExpectVec(c.PointToLocal(Vec3{-2, 3, 0}, out), -2, 3, 0);
}

TEST_F(CoordSystemTest, AnEdgeOnPlaneGetsWorldAxesFacingTheViewer) {
    // Looking along -X, the XY plane of a new system is seen as a line, because its normal is at
    // right angles to the view direction.
    Look(Vec3{-1, 0, 0}, Vec3{0, 0, 1});
    CoordSystem c;
    c.UpdateWorldAxes();
    Vec3 z;
    c.GetZAxis(z);
    EXPECT_NEAR(std::fabs(z.x), 1.0, 1e-9);
    // The substitute goes into the world axes alone: the local normal still points along +Z, so
    // the plane the user defined is not lost.
    ExpectVec(c.localZ, 0, 0, 1);
    EXPECT_NEAR(c.worldY.z, 1.0, 1e-9);
}

TEST_F(CoordSystemTest, ClassifiesStandardPlanesByTheAxisConvention) {
    CoordSystem c;
    c.worldZ.Set(1, 0, 0);
    // The same normal along +X is plane 3 by default and plane 2 with AerospaceViewDefs on, so a
    // stored code means nothing without the preference.
    EXPECT_EQ(c.Classify(), 3);
    prefs.generalGroup->AerospaceViewDefs = 1;
    EXPECT_EQ(c.Classify(), 2);
    c.worldZ.Set(0, 0, -1);
    EXPECT_EQ(c.Classify(), 4);
    // The drawing subtype takes precedence over the normal: worldZ is still (0, 0, -1), which gave
    // 4 just before.
    c.attributes.subtype = kCoordSystemDrawing;
    EXPECT_EQ(c.Classify(), 1);
}

TEST_F(CoordSystemTest, TheRecordRoundTripsInTextAndBinaryFiles) {
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        SCOPED_TRACE(type);
        CoordSystem written;
        // The axes are the world axes shifted round by one, so a vector the reader skipped would
        // show up as the default frame.
        written.SetAxes(Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{1.25, -2.5, 3.125});
        written.UpdateWorldAxes();
        written.transformA.Translate(written.transformA, 1, 2, 3);
        written.workPlaneActive = 1;
        gCurrentCoordSystem = &written;
        std::FILE* file = std::tmpfile();
        WriteCurrentCoordSystem(file, static_cast<int16_t>(type));
        // A stream opened for both writing and reading has to be repositioned between the two.
        std::rewind(file);
        ASSERT_EQ(ReadCurrentCoordSystem(file, static_cast<int16_t>(type)), kRecordDone);
        std::fclose(file);
        ASSERT_NE(gSavedCoordSystem, nullptr);
        const CoordSystem& read = *gSavedCoordSystem;
        ExpectVec(read.localX, 0, 1, 0);
        ExpectVec(read.localZ, 1, 0, 0);
        ExpectVec(read.localOrigin, 1.25, -2.5, 3.125);
        ExpectVec(read.worldY, 0, 0, 1);
        // Row 3 of the matrix holds the translation, so its z part is the 3 given to Translate.
        EXPECT_NEAR(read.transformA.m[3][2], 3.0, 1e-12);
        EXPECT_EQ(read.workPlaneActive, 1);
        EXPECT_EQ(read.pointCount, 13);
        // The pointer has to be null again before the next encoding, or the ASSERT_NE above could
        // pass on the object from the previous round.
        delete gSavedCoordSystem;
        gSavedCoordSystem = nullptr;
    }
}

TEST_F(CoordSystemTest, ASectionOfAnotherKindOrAnUnknownVersionIsRefused) {
    std::FILE* file = std::tmpfile();
    WriteShortValue(file, kFileBinaryDrawing, 23);
    std::rewind(file);
    EXPECT_EQ(ReadCurrentCoordSystem(file, kFileBinaryDrawing), kRecordFailed);
    EXPECT_EQ(gSavedCoordSystem, nullptr);
    std::fclose(file);
    // The raw-bytes encoding is turned down before the file is touched, so a null file is accepted
    // here.
    EXPECT_EQ(ReadCurrentCoordSystem(nullptr, kFileRawBytes), kRecordNotThis);
}

TEST_F(CoordSystemTest, ConstrainingWithoutAnAxisTakesTheNearestLine) {
    CoordSystem c;
    const Vec3 base{1, 1, 0};
    Vec3 onDiagonal{3, 3, 0};
    // Measured from base the offset is (2, 2), which already lies on a diagonal, so the point
    // stays.
    ExpectVec(c.ConstrainToAxes(0, base, onDiagonal), 3, 3, 0);
    Vec3 nearX{5, 1.2, 0};
    // The offset (4, 0.2) is nearest to the X line, so y falls back to the base's 1.
    ExpectVec(c.ConstrainToAxes(0, base, nearX), 5, 1, 0);
    Vec3 alongY{4, 7, 2};
    // Axis 2 forces the Y line however far off the point is: y stays 7, while x and z are taken
    // from base.
    ExpectVec(c.ConstrainToAxes(2, base, alongY), 1, 7, 0);
}

TEST_F(CoordSystemTest, PointsOffThePlaneFadeTowardsTheBackground) {
    CoordSystem c;
    DrawingEntity point;
    point.attributes.kind = 8;
    const Vec3 at{1, 2, 3};
    point.SetPoints(&at, 1);
    prefs.colorGroup->background = RgbColor{200, 100, 0};
    RgbColor colour{0, 200, 50};
    FadeColourOffPlane(&c, 0, &point, colour);
    EXPECT_EQ(colour.red, 0); // the switch is off
    state.fadeOffPlane = 1;
    FadeColourOffPlane(&c, 0, &point, colour);
    // Each channel goes four fifths of the way to the background: red 0 to 200 gives 160, green
    // 200 to 100 gives 120, blue 50 to 0 gives 10.
    EXPECT_EQ(colour.red, 160);
    EXPECT_EQ(colour.green, 120);
    EXPECT_EQ(colour.blue, 10);
    const Vec3 inPlane{1, 2, 0};
    point.SetPoints(&inPlane, 1);
    RgbColor kept{0, 200, 50};
    // The switch is still on, but z = 0 puts the point in the plane, so its colour is kept.
    FadeColourOffPlane(&c, 0, &point, kept);
    EXPECT_EQ(kept.red, 0);
}

TEST_F(CoordSystemTest, MovingACoordinateSystemLeavesItWhereItWas) {
    CoordSystem c;
    c.SetAxes(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{1, 1, 1});
    ::Transform move;
    move.Translate(move, 5, 5, 5);
    c.Transform(2, move, nullptr);
    // Had the move been applied, the origin would be (6, 6, 6).
    ExpectVec(c.localOrigin, 1, 1, 1);
}

} // namespace
