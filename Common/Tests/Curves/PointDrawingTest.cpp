// Point markers drawn into a recording context through a top view: the marker by style and its pixel
// size, and the markers that reach the edge of the view.
#include "Curves/PointEntity.h"

#include "Model/AppState.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysDraw.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A top view of the square (0, 0) to (10, 10) on a 400 x 400 pixel window.
class PointDrawingTest : public testing::Test {
protected:
    // The drawing code reads its application state, options and current view from globals, so the
    // fixture puts its own objects there and keeps the old pointers for TearDown.
    void SetUp() override {
        savedState = gAppState;
        gAppState = &state;
        savedOptions = gRenderOptions;
        gRenderOptions = &options;
        view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 400, 400);
        // Ten world units span 400 pixels, so one unit is 40 pixels; the edge test relies on this
        // scale.
        view.SetViewWindow(Vec3{0, 0, -100}, Vec3{10, 10, 100});
        gCurrentView = &view;
        dc = SYS_CreateMemoryContext(400, 400);
        SYS_SetDrawingContext(dc);
    }
    void TearDown() override {
        SYS_DeleteMemoryContext(dc);
        gCurrentView = nullptr;
        gRenderOptions = savedOptions;
        gAppState = savedState;
    }
    // Matches by prefix and keeps the recorded order, so the first entry is the first such call
    // made.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : SYS_RecordedCalls(dc))
            if (call.compare(0, prefix.size(), prefix) == 0)
                out.push_back(call);
        return out;
    }
    // Clears the recording first, so the result holds the calls of this one point. Lines are
    // listed before ellipses and rectangle outlines whatever order they were drawn in, and the
    // tests index into the result on that basis.
    std::vector<std::string> Drawn(double x, double y, int style) {
        SYS_ClearRecordedCalls(dc);
        PointEntity point(x, y, 0);
        // A point has no arrowheads; its start arrow field carries the marker style.
        point.attributes.lineAttributes.SetStartArrow(style);
        point.Draw(1);
        std::vector<std::string> marks = Calls("DrawLine");
        for (const char* other : {"FillEllipse", "DrawRectOutline"})
            for (const std::string& call : Calls(other))
                marks.push_back(call);
        return marks;
    }

    AppState state;
    RenderOptions options;
    ViewRecord view;
    SysDC* dc = nullptr;
    AppState* savedState = nullptr;
    RenderOptions* savedOptions = nullptr;
};

} // namespace

TEST_F(PointDrawingTest, MarkerByStyle) {
    int32_t x = 0, y = 0;
    // The expected pixel comes from the same view that draws the marker, so the rounding of the
    // projection cannot make the two differ.
    view.WorldToScreen(5, 5, 0, &x, &y);
    const std::string cx = std::to_string(x), cy = std::to_string(y);
    const std::vector<std::string> plus = Drawn(5, 5, 10);
    ASSERT_EQ(plus.size(), 2u);
    EXPECT_EQ(plus[0],
              "DrawLine " + std::to_string(x - 2) + " " + cy + " " + std::to_string(x + 2) + " " + cy);
    EXPECT_EQ(plus[1],
              "DrawLine " + cx + " " + std::to_string(y - 2) + " " + cx + " " + std::to_string(y + 2));
    EXPECT_EQ(Drawn(5, 5, 11).size(), 2u);
    EXPECT_EQ(Drawn(5, 5, 13).size(), 1u);
    // A style it does not know: a circle with a cross, half-size 3 pixels.
    const std::vector<std::string> unknown = Drawn(5, 5, 20);
    // The cross gives the two lines in front, and the circle comes last because Drawn appends
    // ellipses after lines.
    ASSERT_EQ(unknown.size(), 3u);
    // rfind from position 0 is a starts-with test: it pins the left edge of the circle, 3 pixels
    // from the centre, and leaves the remaining arguments open.
    EXPECT_EQ(unknown[2].rfind("FillEllipse 5 " + std::to_string(x - 3), 0), 0u) << unknown[2];
}

TEST_F(PointDrawingTest, MarkerAtTheViewEdgeIsNotDrawn) {
    // At 40 pixels a unit, 0.02 lies 0.8 pixel from the left edge and 9.99 lies 0.4 pixel from the
    // edge at y = 10, so the marker would cross the border. The point at x = 1 is 40 pixels inside
    // and is drawn.
    EXPECT_TRUE(Drawn(0.02, 5, 10).empty());
    EXPECT_TRUE(Drawn(5, 9.99, 12).empty());
    EXPECT_FALSE(Drawn(1, 5, 10).empty());
}
