// The tape measure: its angle about the work plane and how its preview callback follows the cursor.
#include "Foundation/MeasureTape.h"

#include "UserIo/InputContext.h"

#include <gtest/gtest.h>

namespace {

void ExpectTapeEnd(const Vec3& p) {
    EXPECT_EQ(gTapeEnd.x, p.x);
    EXPECT_EQ(gTapeEnd.y, p.y);
    EXPECT_EQ(gTapeEnd.z, p.z);
}

} // namespace

TEST(MeasureTape, AngleFromTheWorkPlaneXAxis) {
    struct Case {
        Vec3 to;
        double degrees;
    } cases[] = {{{1, 0, 0}, 0}, {{0, 1, 0}, 90}, {{-1, 0, 0}, 180}, {{0, -1, 0}, 270}, {{1, 1, 0}, 45}};
    for (const Case& c : cases)
        EXPECT_NEAR(MeasureTapeAngle(Vec3{0, 0, 0}, c.to), c.degrees, 1e-9) << c.to.x << ", " << c.to.y;
}

TEST(MeasureTape, CallbackFollowsTheCursorFromTheStartPoint) {
    InputContext request(2, 2);
    request.points[0] = Vec3{0, 0, 0};
    request.count = 1;
    gTapeStart = gTapeEnd = kNoTape;

    EXPECT_EQ(MeasureReadoutCallback(&request, Vec3{0, 1, 0}, kPreviewMove), 1);
    ExpectTapeEnd(Vec3{0, 1, 0});
    EXPECT_EQ(gTapeStart.x, 0);

    // Back onto the start point: the tape and readout stay as they were.
    MeasureReadoutCallback(&request, Vec3{0, 0, 0.000001}, kPreviewMove);
    ExpectTapeEnd(Vec3{0, 1, 0});

    // A new start point removes the tape.
    MeasureReadoutCallback(&request, Vec3{0, 0, 0}, kPreviewPress);
    ExpectTapeEnd(kNoTape);

    MeasureReadoutCallback(&request, Vec3{-1, 0, 0}, kPreviewMove);
    ExpectTapeEnd(Vec3{-1, 0, 0});
    // A redrawn window has forgotten the tape.
    MeasureReadoutCallback(&request, Vec3{-1, 0, 0}, kPreviewRedraw);
    ExpectTapeEnd(kNoTape);

    // Without a placed point the cursor draws nothing.
    request.count = 0;
    MeasureReadoutCallback(&request, Vec3{5, 5, 0}, kPreviewMove);
    ExpectTapeEnd(kNoTape);
}
