// The steps of the interactive pan and zoom, the Ctrl reversal of the click zoom and its scale field.
#include "Views/PanZoom.h"

#include "Platform/SysDraw.h"
#include "ViewTestSupport.h"

#include <cmath>

namespace {

class PanZoomTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Aim(view, Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 400, 300);
        view.SetViewWindow(Vec3{-20, -15, 0}, Vec3{20, 15, 0});
        gWindowView = gCurrentView = &view;
    }
    double Width() const { return view.viewMax.x - view.viewMin.x; }
    double Height() const { return view.viewMax.y - view.viewMin.y; }
    double CentreX() const { return (view.viewMin.x + view.viewMax.x) / 2; }
    double CentreY() const { return (view.viewMin.y + view.viewMax.y) / 2; }
    ViewRecord view;
};

TEST_F(PanZoomTest, APanTenPixelsRightMovesTheWindowLeftByTenPixelsOfTheViewPlane) {
    const double pixel = 1.0 / view.xScale;
    const double left = view.viewMin.x, bottom = view.viewMin.y;
    PanViewWindow(&view, 100, 100, 110, 100);
    EXPECT_NEAR(view.viewMin.x, left - 10 * pixel, 1e-9);
    EXPECT_NEAR(view.viewMin.y, bottom, 1e-9);
    EXPECT_NEAR(Width(), 40.0, 1e-9) << "a pan never zooms";
    // The point under the mouse stays under the mouse.
    double x = 0, y = 0, z = 0;
    view.ScreenToViewPlane(110, 120, &x, &y, &z);
    PanViewWindow(&view, 110, 120, 170, 80);
    double x2 = 0, y2 = 0, z2 = 0;
    view.ScreenToViewPlane(170, 80, &x2, &y2, &z2);
    EXPECT_NEAR(x2, x, 1e-9);
    EXPECT_NEAR(y2, y, 1e-9);
}

TEST_F(PanZoomTest, OneZoomDragStepTakesFivePercentOffOrOnAboutTheCentre) {
    StepViewWindow(&view, true);
    EXPECT_NEAR(Width(), 40.0 * 0.95, 1e-9);
    EXPECT_NEAR(Height(), 30.0 * 0.95, 1e-9);
    EXPECT_NEAR(CentreX(), 0.0, 1e-9);
    StepViewWindow(&view, false);
    EXPECT_NEAR(Width(), 40.0 * 0.95 * 1.05, 1e-9);
}

TEST_F(PanZoomTest, ClicksAndBoxesZoomAsTheirShapeSays) {
    const double pixel = 40.0 / 400.0;
    const struct {
        const char* what;
        int32_t left, top, right, bottom;
        bool click, zoomOut;
        double width, centreX, centreY;
    } cases[] = {
        // A click's square is centred on the pressed pixel (300, 75): that point comes to the middle.
        {"click in", 295, 70, 305, 80, true, false, 20.0, 10.0, 7.5},
        {"click out", 295, 70, 305, 80, true, true, 80.0, 10.0, 7.5},
        // 5 x 5 pixels is a box: the window fits it, keeping its shape.
        {"box in", 200, 150, 205, 155, false, false, 5 * pixel * 4 / 3, 2.5 * pixel, -2.5 * pixel},
        // 4 x 100 pixels is no box: a click at its first corner.
        {"thin box", 300, 75, 304, 175, false, false, 20.0, 10.0, 7.5},
        // Zooming out by a box as large as the window leaves it alone.
        {"out by the window", 0, 0, 400, 300, false, true, 40.0, 0.0, 0.0},
        // Out by the left half: the right side moves out by half the width.
        {"out by the left half", 0, 0, 200, 300, false, true, 60.0, 10.0, 0.0},
    };
    for (const auto& c : cases) {
        view.SetViewWindow(Vec3{-20, -15, 0}, Vec3{20, 15, 0});
        ZoomByRectangle(&view, c.left, c.top, c.right, c.bottom, c.click, c.zoomOut);
        EXPECT_NEAR(Width(), c.width, 1e-9) << c.what;
        EXPECT_NEAR(CentreX(), c.centreX, 1e-9) << c.what;
        EXPECT_NEAR(CentreY(), c.centreY, 1e-9) << c.what;
    }
}

TEST_F(PanZoomTest, CtrlReversesTheClickZoomOncePerPressAndBackOnRelease) {
    gClickZoomRunning = 1;
    gZoomOut = 0;
    state.ctrlTime = 500;
    EXPECT_EQ(OnZoomCtrlKey(0), 2) << "a press switches";
    EXPECT_EQ(gZoomOut, 1);
    EXPECT_EQ(OnZoomCtrlKey(0), 0) << "the same press again does nothing";
    EXPECT_EQ(gZoomOut, 1);
    state.ctrlTime = -1;
    EXPECT_EQ(OnZoomCtrlKey(0), 0);
    EXPECT_EQ(gZoomOut, 0) << "the release switches back";

    gClickZoomRunning = 0;
    state.ctrlTime = 900;
    EXPECT_EQ(OnZoomCtrlKey(0), 0);
    EXPECT_EQ(gZoomOut, 0) << "outside the click zoom Ctrl means nothing here";
}

TEST_F(PanZoomTest, TheScaleFieldTakesTheMagnitudeAndIgnoresZero) {
    const struct {
        const char16_t* typed;
        double percent;
    } cases[] = {{u"0.5", 50.0}, {u"-2", 200.0}, {u"0", 200.0}, {u"1", 100.0}};
    for (const auto& c : cases) {
        String texts[6];
        texts[0] = String(c.typed);
        OnZoomScaleTyped(texts, nullptr, 0, 0);
        EXPECT_NEAR(view.GetZoomPercent(), c.percent, 1e-6) << c.percent;
    }
}

} // namespace
