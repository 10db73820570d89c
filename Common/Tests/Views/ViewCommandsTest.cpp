// The view commands: zooms, the previous-view ring, the home view and the opposite view.
#include "Views/NamedViews.h"

#include "ViewTestSupport.h"

namespace {

// The edges of a view's window copied by value, so a later command on the view cannot change the
// copy. The z limits are left out, so ExpectWindow says nothing about depth.
struct Window {
    double minX, minY, maxX, maxY;
};

Window WindowOf(const ViewRecord& view) {
    return {view.viewMin.x, view.viewMin.y, view.viewMax.x, view.viewMax.y};
}

void ExpectWindow(const ViewRecord& view, const Window& w) {
    EXPECT_NEAR(view.viewMin.x, w.minX, 1e-9);
    EXPECT_NEAR(view.viewMin.y, w.minY, 1e-9);
    EXPECT_NEAR(view.viewMax.x, w.maxX, 1e-9);
    EXPECT_NEAR(view.viewMax.y, w.maxY, 1e-9);
}

} // namespace

class ViewCommands : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Looking straight down z makes view x and y equal world x and y. With 20 units over 400
        // pixels both ways, one pixel is 0.05 units and the fit has no side to widen.
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 400, 400);
        view.SetViewWindow(Vec3{-10, -10, 0}, Vec3{10, 10, 0});
    }
    ViewRecord view;
};

TEST_F(ViewCommands, PreviousViewWalksBackThroughTheZooms) {
    Window before[4];
    before[0] = WindowOf(view);
    for (int i = 1; i <= 3; ++i) {
        // Command 21 halves the window: 20, 10, 5 and then 2.5 units wide after three rounds.
        view.ViewCommand(21);
        before[i] = WindowOf(view);
    }
    EXPECT_NEAR(view.viewMax.x - view.viewMin.x, 2.5, 1e-12);
    for (int i = 2; i >= 0; --i) {
        // Command 23 takes back one zoom per call, so the first call must give before[2] and the
        // third before[0].
        view.ViewCommand(23);
        ExpectWindow(view, before[i]);
    }
}

TEST_F(ViewCommands, ZoomInThenOutGivesBackTheWindowAndPushesTwice) {
    const Window start = WindowOf(view);
    // The index is compared with its starting value because the fit in SetUp has already pushed a
    // window.
    const int index = view.oldViewIndex;
    view.ViewCommand(21);
    view.ViewCommand(22);
    ExpectWindow(view, start);
    EXPECT_EQ(view.oldViewIndex, index + 2);
}

TEST_F(ViewCommands, RingKeepsTheLastSevenReplacedWindowsAndNeverSlotZero) {
    // Argument 1 stores the current 20 unit window as the home view in slot 0, which the fits
    // below must not touch.
    view.HomeView(1);
    // From index 1, fit n stores the window of fit n - 1 in slot n, up to slot 7. The index then
    // wraps to 1, not 0, so after eight fits slot 2 still holds the window of width 1.
    view.oldViewIndex = 1;
    for (int fit = 1; fit <= 8; ++fit)
        view.SetViewWindow(Vec3{0, 0, 0}, Vec3{double(fit), double(fit), 0});
    // The eighth fit wrote slot 1 again, with the window the seventh fit made.
    EXPECT_DOUBLE_EQ(view.oldViewMax.x[1] - view.oldViewMin.x[1], 7.0);
    EXPECT_DOUBLE_EQ(view.oldViewMax.x[2] - view.oldViewMin.x[2], 1.0);
    EXPECT_EQ(view.oldViewIndex, 2);
    EXPECT_DOUBLE_EQ(view.oldViewMax.x[0], 10.0);
    // The home view brings slot 0 back.
    view.HomeView(2);
    EXPECT_DOUBLE_EQ(view.viewMax.x, 10.0);
}

TEST_F(ViewCommands, ZoomOutByRectangle) {
    const Window start = WindowOf(view);
    // A rectangle covering the whole screen leaves nothing to zoom out to.
    view.ZoomWindow(5, 0, 0, 400, 400);
    ExpectWindow(view, start);
    // A small rectangle at the centre doubles the window in both directions.
    view.ZoomWindow(5, 199, 199, 201, 201);
    // The 2 pixel rectangle is 0.1 units wide, and the new width is twice the old one less that:
    // 40 - 0.1 = 39.9.
    EXPECT_NEAR(view.viewMax.x - view.viewMin.x, 40.0 - 0.1, 1e-9);
    EXPECT_NEAR((view.viewMax.y + view.viewMin.y) / 2, 0.0, 1e-9);
}

TEST_F(ViewCommands, ZoomIntoRectangleFitsItsPixels) {
    // Column 100 is 5 units right of the left edge, giving x = -5. Row 100 is 5 units below the
    // top edge, giving y = 5.
    view.ZoomWindow(3, 300, 100, 100, 300); // corners in any order
    EXPECT_NEAR(view.viewMin.x, -5.0, 1e-9);
    EXPECT_NEAR(view.viewMax.y, 5.0, 1e-9);
}

TEST_F(ViewCommands, ZoomAtPixelKeepsThePointUnderThePixel) {
    Vec3 before, after;
    view.ScreenToWorld(100, 300, &before.x, &before.y, &before.z);
    // The factor divides the window size: 20 / 1.25 = 16.
    view.ZoomAtPixel(100, 300, 1.25);
    view.ScreenToWorld(100, 300, &after.x, &after.y, &after.z);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_NEAR(view.viewMax.x - view.viewMin.x, 16.0, 1e-9);
}

TEST_F(ViewCommands, PanMovesByTwoHundredthsOfTheWindow) {
    // The step is 0.02 of the 20 unit window, or 0.4. The two directions take opposite signs: 202
    // lowers x, while -202 lowers y.
    view.PanView(false, 202);
    EXPECT_NEAR(view.viewMin.x, -10.4, 1e-9);
    view.PanView(true, -202);
    EXPECT_NEAR(view.viewMin.y, -10.4, 1e-9);
}

TEST_F(ViewCommands, OppositeOfTopIsBottomWithTheSameExtents) {
    CreateStandardViews(false);
    // Command 13 moves gWindowView to another record, so each view needs the same square screen
    // for the extents to be comparable.
    for (EntityListNode* node = views.head; node; node = node->next)
        static_cast<ViewRecord*>(node->entity)->SetScreenRect(0, 0, 400, 400);
    ASSERT_EQ(gWindowView->attributes.subtype, 3);
    gWindowView->SetViewWindow(Vec3{-3, -2, 0}, Vec3{5, 6, 0});
    const Window top = WindowOf(*gWindowView);
    gWindowView->ViewCommand(13);
    EXPECT_EQ(gWindowView->attributes.subtype, 6);
    ExpectWindow(*gWindowView, top);
}

TEST_F(ViewCommands, RotateAboutScreenAxisTurnsTheCamera) {
    // The pivot is also the reference point, so only the eye moves, from (0, 0, 500) to (500, 0,
    // 0).
    view.RotateAboutScreenAxis(2, Vec3{0, 0, 0}, 90.0);
    EXPECT_NEAR(view.eye.x, 500.0, 1e-9);
    EXPECT_NEAR(view.eye.z, 0.0, 1e-9);
    EXPECT_NEAR(view.ref.x, 0.0, 1e-9);
}
