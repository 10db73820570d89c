// Redraw by display mode without OpenGL: the mode recorded, the current view kept, and the shaded modes
// falling back to their wireframe.
#include "Model/AppState.h"
#include "ViewTestSupport.h"

namespace {

class ViewRedrawTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Aim(view, Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        Aim(other, Vec3{10, 0, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
        gCurrentView = &other;
        options.DrawingMode = 0;
    }

    ViewRecord view, other;
};

TEST_F(ViewRedrawTest, DisabledRedrawDrawsNothingAndKeepsTheCurrentView) {
    state.redrawEnabled = 0;
    view.Redraw(6, 1);
    EXPECT_EQ(options.DrawingMode, 0);
    EXPECT_EQ(gCurrentView, &other);
}

TEST_F(ViewRedrawTest, ModeBeingDrawnIsRecordedAndTheViewRestored) {
    struct Case {
        int interactive, mode, drawn;
    };
    const Case cases[] = {{0, 1, 1}, {1, 1, 16}, {1, 12, 16}, {1, 6, 6}, {0, 14, 14}, {0, 7, 7}};
    for (const Case& c : cases) {
        state.interactiveRedraw = uint8_t(c.interactive);
        view.Redraw(c.mode, 1);
        EXPECT_EQ(options.DrawingMode, c.drawn) << c.mode;
        EXPECT_EQ(gCurrentView, &other) << c.mode;
    }
}

} // namespace
