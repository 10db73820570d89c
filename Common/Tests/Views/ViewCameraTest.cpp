// The view camera's eye, target and depth range by the old and the new algorithm.
#include "Views/ViewCamera.h"

#include "ViewTestSupport.h"

class ViewCamera : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // A scene of +-10 in every axis, seen from above.
        state.drawingMin.Set(-10, -10, -10);
        state.drawingMax.Set(10, 10, 10);
        state.extentsValid = 1;
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 400, 400);
        view.SetViewWindow(Vec3{-20, -20, 0}, Vec3{20, 20, 0});
        gCurrentView = gWindowView = &view;
        prefs.generalGroup->axisDisplayed = 0;
    }
    ViewRecord view;
    Vec3 eye, target;
    double nearDistance = 0, farDistance = 0;
};

// Depth 20 with a quarter of it added before and behind: the scene spans 15 each side of the target.
TEST_F(ViewCamera, ParallelViewEnclosesTheSceneWithMargins) {
    for (auto algorithm : {GetViewCameraOld, GetViewCameraNew}) {
        algorithm(&view, eye, target, nearDistance, farDistance, false);
        EXPECT_DOUBLE_EQ(nearDistance, 485.0);
        EXPECT_DOUBLE_EQ(farDistance, 515.0);
        EXPECT_EQ(eye.z, 500.0);
        EXPECT_EQ(target.z, 0.0);
    }
    // With the eye clip the margin in front of the model is a tenth.
    options.EyeClip = 1;
    GetViewCameraOld(&view, eye, target, nearDistance, farDistance, false);
    EXPECT_DOUBLE_EQ(nearDistance, 488.0);
    EXPECT_DOUBLE_EQ(farDistance, 515.0);
}

TEST_F(ViewCamera, PerspectiveMovesTheEyeOrTheTargetToTheDistance) {
    view.SetPerspective(true); // distance 100
    GetViewCameraOld(&view, eye, target, nearDistance, farDistance, true);
    EXPECT_NEAR(eye.z, 100.0, 1e-9);
    EXPECT_EQ(target.z, 0.0);
    EXPECT_NEAR(nearDistance, 85.0, 1e-9);
    EXPECT_NEAR(farDistance, 115.0, 1e-9);

    GetViewCameraNew(&view, eye, target, nearDistance, farDistance, true);
    EXPECT_EQ(eye.z, 500.0);
    EXPECT_NEAR(target.z, 400.0, 1e-9);
    // The eye's view depth (500) less the scene's: projected with the perspective step, which leaves
    // points at or behind the perspective eye alone.
    EXPECT_GT(nearDistance, 0.0);
    EXPECT_GT(farDistance, nearDistance);
}

TEST_F(ViewCamera, AnEyeInsideTheSceneIsPulledBack) {
    view.SetCamera(Vec3{0, 0, 5}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    for (auto algorithm : {GetViewCameraOld, GetViewCameraNew}) {
        algorithm(&view, eye, target, nearDistance, farDistance, false);
        EXPECT_NEAR(eye.z, 15.75, 1e-9);
        EXPECT_EQ(nearDistance, 0.01);
        EXPECT_NEAR(farDistance, 30.75, 1e-9);
    }
    // With the eye clip the new algorithm keeps the values as computed.
    options.EyeClip = 1;
    GetViewCameraNew(&view, eye, target, nearDistance, farDistance, false);
    EXPECT_EQ(eye.z, 5.0);
    EXPECT_NEAR(nearDistance, 5.0 - 12.0, 1e-9);
}

TEST_F(ViewCamera, AThinSceneCountsAsTenDeep) {
    state.drawingMin.z = state.drawingMax.z = 0.0;
    GetViewCameraOld(&view, eye, target, nearDistance, farDistance, false);
    EXPECT_DOUBLE_EQ(nearDistance, 500.0 - 2.5);
    EXPECT_DOUBLE_EQ(farDistance, 500.0 + 2.5);
}

TEST_F(ViewCamera, WithoutTheSettingTheOldAlgorithmRuns) {
    view.SetPerspective(true);
    Vec3 oldEye, oldTarget;
    double oldNear, oldFar;
    GetViewCameraOld(&view, oldEye, oldTarget, oldNear, oldFar, true);
    GetViewCamera(&view, eye, target, nearDistance, farDistance, true);
    EXPECT_EQ(eye.z, oldEye.z);
    EXPECT_EQ(nearDistance, oldNear);
    EXPECT_EQ(farDistance, oldFar);
}

// Shown axes count with their tips (0.095 of the 40-unit window) only while the origin is on screen.
TEST_F(ViewCamera, ShownAxesDeepenTheSceneWhileTheOriginIsOnScreen) {
    state.drawingMin.z = state.drawingMax.z = 0.0;
    prefs.generalGroup->axisDisplayed = 1;
    GetViewCameraOld(&view, eye, target, nearDistance, farDistance, false);
    EXPECT_DOUBLE_EQ(nearDistance, 500.0 - 3.8 * 1.25);

    state.drawingMax.z = 0.0;
    view.SetViewWindow(Vec3{100, 100, 0}, Vec3{140, 140, 0});
    GetViewCameraOld(&view, eye, target, nearDistance, farDistance, false);
    EXPECT_DOUBLE_EQ(nearDistance, 500.0 - 2.5);
}
