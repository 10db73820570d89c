// The camera matrices, the conversions between world, view and pixels, and the fits of the view window.
#include "ViewTestSupport.h"

#include <cmath>

namespace {

void ExpectNearWithin(const Vec3& a, const Vec3& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// An oblique camera with a fitted window, so that every conversion has work to do.
void AimOblique(ViewRecord& view, bool perspective) {
    view.SetCamera(Vec3{30, -40, 25}, Vec3{1, 2, 3}, Vec3{0, 0, 1});
    view.SetScreenRect(10, 20, 810, 620);
    view.SetPerspective(perspective);
    view.SetPerspectiveDistance(60.0);
    view.SetViewWindow(Vec3{-12, -9, 0}, Vec3{12, 9, 0});
}

} // namespace

using ViewProjection = ViewFixture;

TEST_F(ViewProjection, CameraPutsReferenceAtOriginAndEyeOnPositiveZ) {
    ViewRecord view;
    view.SetCamera(Vec3{30, -40, 25}, Vec3{1, 2, 3}, Vec3{0, 0, 7});
    Vec3 points[2] = {{1, 2, 3}, {30, -40, 25}};
    view.ProjectPoints(2, points);
    ExpectNearWithin(points[0], Vec3{0, 0, 0}, 1e-9);
    ExpectNearWithin(points[1], Vec3{0, 0, PointDistance(Vec3{30, -40, 25}, Vec3{1, 2, 3})}, 1e-9);
    // The up vector is kept as given; the view normal runs from the eye to the reference point.
    EXPECT_EQ(view.up.z, 7);
    EXPECT_NEAR(view.viewNormal.Length(), 1.0, 1e-12);
    EXPECT_LT(view.viewNormal.x, 0);
}

TEST_F(ViewProjection, TopViewMapsWorldXYOntoViewXY) {
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    Vec3 p{3, 4, 5};
    view.ProjectPoints(1, &p);
    ExpectNearWithin(p, Vec3{3, 4, 5}, 1e-12);
}

// World to screen and back lands on the plane through the reference point across the line of sight, the
// point seen under the same pixel: with perspective on, the point along the ray from the perspective eye.
TEST_F(ViewProjection, WorldScreenWorldRoundTrips) {
    for (bool perspective : {false, true}) {
        SCOPED_TRACE(perspective ? "perspective" : "parallel");
        ViewRecord view;
        AimOblique(view, perspective);
        const Vec3 samples[] = {{1, 2, 3}, {5, -3, 8}, {-7, 4, -2}, {0.25, 9, 1}};
        for (const Vec3& p : samples) {
            double px, py;
            view.WorldToScreenF(p.x, p.y, p.z, &px, &py);
            Vec3 back;
            view.ScreenToWorldF(px, py, &back.x, &back.y, &back.z);
            Vec3 seen = p, backInView = back;
            view.ProjectPoints(1, &seen);
            view.ProjectPoints(1, &backInView);
            EXPECT_NEAR(backInView.x, seen.x, 1e-9);
            EXPECT_NEAR(backInView.y, seen.y, 1e-9);
            EXPECT_NEAR(backInView.z, 0.0, 1e-9);

            // The integer pixels land within half a pixel across; a row is the one above the rounded
            // row (the bottom row of the window is height - 1), so within one and a half rows down.
            int32_t ix, iy;
            view.WorldToScreen(p.x, p.y, p.z, &ix, &iy);
            view.ScreenToWorld(ix, iy, &back.x, &back.y, &back.z);
            backInView = back;
            view.ProjectPoints(1, &backInView);
            EXPECT_LE(std::fabs(backInView.x - seen.x), 0.5 / view.xScale + 1e-9);
            EXPECT_LE(std::fabs(backInView.y - seen.y), 1.5 / view.yScale + 1e-9);
        }
        // View coordinates back to world through the inverse matrix.
        Vec3 p{5, -3, 8}, v = p;
        view.SetPerspective(false);
        view.ProjectPoints(1, &v);
        Vec3 w;
        view.ViewToWorld(v.x, v.y, v.z, &w.x, &w.y, &w.z);
        ExpectNearWithin(w, p, 1e-9);
    }
}

TEST_F(ViewProjection, PerspectiveShrinksTowardsTheWindowCentre) {
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 400, 400);
    view.SetViewWindow(Vec3{-10, -10, 0}, Vec3{10, 10, 0});
    view.SetPerspective(true); // distance 100
    Vec3 points[] = {{10, 0, -100}, {10, 0, 0}, {10, 0, 100}, {10, 0, 150}};
    view.ProjectPoints(4, points);
    EXPECT_NEAR(points[0].x, 5.0, 1e-12);  // 10 * 100 / 200
    EXPECT_NEAR(points[1].x, 10.0, 1e-12); // the view plane is unchanged
    EXPECT_EQ(points[2].x, 10.0);          // at the eye: left undivided
    EXPECT_EQ(points[3].x, 10.0);          // behind it: left undivided
    EXPECT_EQ(points[0].z, -100.0);
}

TEST_F(ViewProjection, PixelCornersAndRounding) {
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 400, 300);
    view.SetViewWindow(Vec3{0, 0, 0}, Vec3{40, 30, 0});
    double x, y, z;
    view.ScreenToViewPlane(0, 300, &x, &y, &z);
    EXPECT_EQ(x, view.viewMin.x);
    EXPECT_EQ(y, view.viewMin.y);
    EXPECT_EQ(z, 0.0);
    // Pixel rows grow downwards.
    view.ScreenToViewPlane(0, 0, &x, &y, nullptr);
    EXPECT_EQ(y, view.viewMax.y);
    // -0.7 pixels truncates towards zero.
    int32_t px = -1, py = -1;
    view.ViewPlaneToScreen(-0.12, 30, 0, &px, &py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
}

TEST_F(ViewProjection, FitGivesTheScaleOfTheLimitingSide) {
    struct Case {
        Vec3 min, max;
        int width, height;
        double scale;
    } cases[] = {
        {{0, 0, 0}, {0, 10, 0}, 400, 300, 30.0},  // width 0, height 10 into 400 x 300
        {{0, 0, 0}, {20, 10, 0}, 300, 300, 15.0}, // twice as wide as high into a square: the width limits
        {{-5, -1, 0}, {5, 1, 0}, 400, 300, 40.0},
    };
    for (const Case& c : cases) {
        ViewRecord view;
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, c.width, c.height);
        view.SetViewWindow(c.min, c.max);
        EXPECT_DOUBLE_EQ(view.xScale, c.scale);
        EXPECT_DOUBLE_EQ(view.yScale, c.scale);
        // The whole box is visible, centred, with the window's aspect ratio.
        EXPECT_LE(view.viewMin.x, c.min.x);
        EXPECT_GE(view.viewMax.x, c.max.x);
        EXPECT_DOUBLE_EQ((view.viewMin.y + view.viewMax.y) / 2, (c.min.y + c.max.y) / 2);
        EXPECT_DOUBLE_EQ((view.viewMax.x - view.viewMin.x) * c.scale, c.width);
    }
}

TEST_F(ViewProjection, FitsThatCannotWorkChangeNothing) {
    ViewRecord view;
    view.SetScreenRect(0, 0, 400, 300);
    view.SetViewWindow(Vec3{0, 0, 0}, Vec3{0.00005, 0.00005, 0});
    EXPECT_EQ(view.viewMax.x, 1000);
    EXPECT_EQ(view.oldViewIndex, 1);
    view.SetScreenRect(0, 0, 1, 300);
    view.SetViewWindow(Vec3{0, 0, 0}, Vec3{10, 10, 0});
    EXPECT_EQ(view.viewMax.x, 1000);
    EXPECT_EQ(view.xScale, 1.0);
}

TEST_F(ViewProjection, FitMarksExtentsStaleExceptForAuxViews) {
    ViewRecord view;
    view.SetScreenRect(0, 0, 400, 300);
    view.auxViewFlag = 1;
    view.SetViewWindow(Vec3{0, 0, 0}, Vec3{10, 10, 0});
    EXPECT_EQ(state.extentsStale, 0);
    view.auxViewFlag = 0;
    view.SetViewWindow(Vec3{0, 0, 0}, Vec3{20, 10, 0});
    EXPECT_EQ(state.extentsStale, 1);
}

TEST_F(ViewProjection, PerspectiveDistanceSignIsTheSwitch) {
    ViewRecord view;
    EXPECT_FALSE(view.IsPerspective());
    view.SetPerspective(true);
    EXPECT_EQ(view.perspectiveDistance, 100.0);
    view.SetPerspective(false);
    EXPECT_EQ(view.perspectiveDistance, -100.0);
    view.SetPerspectiveDistance(-40.0);
    EXPECT_EQ(view.perspectiveDistance, -40.0);
    view.perspectiveDistance = 0.0;
    EXPECT_EQ(view.GetPerspectiveDistance(), 100.0);
    EXPECT_EQ(view.perspectiveDistance, -100.0);
}

TEST_F(ViewProjection, ScaleCentresTheOriginAtSeventyTwoPixelsAUnit) {
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 720, 360);
    view.SetViewScale(1.0);
    EXPECT_DOUBLE_EQ(view.xScale, 72.0);
    EXPECT_DOUBLE_EQ(view.viewMin.x, -5.0);
    EXPECT_DOUBLE_EQ(view.viewMax.y, 2.5);
    // 72 pixels a unit at a screen of 85 pixels an inch.
    EXPECT_NEAR(view.GetZoomPercent(), 100.0 * 72.0 / 85.0, 1e-9);
}

TEST_F(ViewProjection, ViewAngleFromTheWindowAndTheEyeDistance) {
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 400, 200);
    view.SetViewWindow(Vec3{-10, -5, 0}, Vec3{10, 5, 0});
    EXPECT_NEAR(view.GetViewAngle(false), 2 * std::atan(0.5), 1e-12);
    EXPECT_NEAR(view.GetViewAngle(true), 2 * std::atan(0.5), 1e-12);
    view.SetScreenRect(0, 0, 200, 400);
    view.SetViewWindow(Vec3{-5, -10, 0}, Vec3{5, 10, 0});
    EXPECT_NEAR(view.GetViewAngle(true), 2 * std::atan(0.5), 1e-12);
    EXPECT_NEAR(view.GetViewAngle(false), 2 * std::atan(1.0), 1e-12);
}
