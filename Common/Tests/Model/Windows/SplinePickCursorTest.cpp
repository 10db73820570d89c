// The spline palette's picking tools show their own cursor while the user picks: each tool is started in
// a drawing window and, while it waits for its pick, the cursor on screen is the tool's registered one.
#include "Curves/CurveMethods.h"

#include "Foundation/StringTable.h"
#include "Platform/SysCursors.h"
#include "Platform/SysFolders.h"
#include "ScriptedDrawingWindow.h"
#include "Shell/QuickBar.h"
#include "UserIo/CursorRegistry.h"

#include <string>

namespace {

// Runs each spline tool in the drawing window and looks at the cursor from inside the tool's own
// wait, through a scripted step timed 20 ms after the start; Escape then ends the wait. The base
// folder is set before the string table is loaded and the quick bar is made last, and TearDown
// releases them in the reverse order.
class SplinePickCursorTest : public ScriptedDrawingWindow {
protected:
    void SetUp() override {
        ScriptedDrawingWindow::SetUp();
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str());
        ASSERT_TRUE(LoadStringTable());
        gQuickBar = new QuickBar();
    }
    void TearDown() override {
        delete gQuickBar;
        gQuickBar = nullptr;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        ScriptedDrawingWindow::TearDown();
    }
};

TEST_F(SplinePickCursorTest, EachToolShowsItsCursorWhileItWaitsForItsPick) {
    const struct {
        const char* tool;
        void (*run)();
        int32_t cursor;
    } cases[] = {
        {"add point", SplineAddPointMethod, 168},
        {"remove point", SplineRemovePointMethod, 169},
        {"modify slope", SplineModSlopeCommand, 170},
        {"elevate", ElevateCurveMethod, 171},
        {"fair", SplineFairMethod, 172},
        {"sketch on a surface", SplineSketchOnSurfaceMethod, 271},
    };
    for (const auto& c : cases) {
        SysCursor* expected = gCursors->GetHandle(c.cursor);
        ASSERT_NE(expected, nullptr) << c.tool << ": the cursor's pictures load";
        // Clearing the cursor keeps one left by the previous tool from passing for this one's.
        SYS_SetCursor(nullptr);
        // Neither start value can match: no case has the id -1, and expected is not null here, so
        // a step that never plays fails both checks.
        int32_t requested = -1;
        SysCursor* shown = nullptr;
        Script(Join({{{20,
                       [&] {
                           requested = gLastSelectRequest.cursorId;
                           shown = SYS_GetCursor();
                       }}},
                     Bail()}));
        c.run();
        EndScript();
        // Escape can leave the command state set, which must not reach the next tool.
        gCommandState = 0;
        EXPECT_EQ(requested, c.cursor) << c.tool;
        EXPECT_EQ(shown, expected) << c.tool << ": the cursor on screen while picking";
    }
}

} // namespace
