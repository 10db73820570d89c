// The selection loop every tool picks with, driven through the event pump with mouse and key events
// sent to a real drawing window: when it ends, what a click, a Shift-held run and a fence take, and what
// it leaves as it found it.
#include "Model/SelectionSet.h"

#include "Curves/LineEntity.h"
#include "Dialogs/SelectionPrefs.h"
#include "Model/SelectTool.h"
#include "Platform/SysEvents.h"
#include "ScriptedDrawingWindow.h"
#include "UserIo/DialogBase.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class SelectionLoopTest : public ScriptedDrawingWindow {};

TEST_F(SelectionLoopTest, TheLoopEndsWhenTheRequestIsSatisfied) {
    struct Case {
        std::string name;
        std::function<void(SelectRequest&)> request;
        std::vector<LineEntity*> before; // selected before the loop
        std::function<std::vector<Step>()> input;
        bool result;
        std::vector<LineEntity*> after; // selected after it
        bool bailed;                    // the loop was still waiting when Escape came
    };
    const Case cases[] = {
        {"a click takes the line under it and ends the loop",
         [](SelectRequest&) {},
         {b},
         [this] {
             return Join({Click(50, 30), Bail()});
         },
         true,
         {a},
         false},
        {"a click with no hold, its release come with its press, takes the line",
         [](SelectRequest&) {},
         {},
         [this] {
             const std::vector<Step> click = Click(50, 60);
             return Join({{{20,
                            [click] {
                                for (const Step& half : click)
                                    half.second();
                            }}},
                          Bail()});
         },
         true,
         {b},
         false},
        {"a click on nothing does not end a loop that wants a pick",
         [](SelectRequest&) {},
         {},
         [this] {
             return Join({Click(120, 20), Click(50, 60), Bail()});
         },
         true,
         {b},
         false},
        {"a click on nothing ends a loop that wants none",
         [](SelectRequest& r) { r.picksWanted = 0; },
         {},
         [this] {
             return Join({Click(120, 20), Click(50, 60), Bail()});
         },
         true,
         {},
         false},
        {"a pick that only deselects does not end the loop",
         [](SelectRequest& r) { r.selectMode = 3; }, // adds, and a pick of a selected entity toggles it
         {a},
         // The count is taken against the one selected entity: after A's toggle, B makes up for it and
         // C is the pick that adds.
         [this] {
             return Join({Click(50, 30), Click(50, 60), Click(150, 100), Bail()});
         },
         true,
         {b, c},
         false},
        {"Shift keeps the loop running past its picks until it is let go",
         [](SelectRequest&) {},
         {},
         [this] {
             return Join({Shift(true), Click(50, 30), Click(50, 60), Shift(false), Bail()});
         },
         true,
         {a, b},
         false},
        {"without the multiple-pick key Shift does not keep it running",
         [](SelectRequest& r) { r.multiPickKey = 0; },
         {},
         [this] {
             return Join({Shift(true), Click(50, 30), Click(50, 60), Shift(false), Bail()});
         },
         true,
         {a},
         false},
        {"a fence drawn rightwards takes what it encloses",
         [](SelectRequest&) {},
         {},
         [this] {
             return Join({Fence(10, 20, 100, 110), Bail()});
         },
         true,
         {a, b},
         false},
        {"a fence drawn leftwards takes what it crosses",
         [](SelectRequest&) {},
         {},
         [this] {
             return Join({Fence(100, 20, 10, 110), Bail()});
         },
         true,
         {a, b, c},
         false},
        {"Escape ends a loop with nothing picked",
         [](SelectRequest&) {},
         {},
         [this] { return Bail(); },
         false,
         {},
         true},
    };
    for (const Case& k : cases) {
        selection.DeselectAll(false);
        for (LineEntity* line : k.before)
            selection.SelectEntity(line, false, 1, false);
        SelectRequest request = selection.defaultRequest;
        request.toolCursor = 0;
        k.request(request);
        gCommandState = 0;
        selection.selectAllowed = 0;
        Script(k.input());
        const bool result = selection.SelectCandidates(request, 0);
        EXPECT_EQ(result, k.result) << k.name;
        EXPECT_EQ(gCommandState != 0, k.bailed) << k.name;
        for (LineEntity* line : {a, b, c}) {
            const bool wanted = std::find(k.after.begin(), k.after.end(), line) != k.after.end();
            EXPECT_EQ(line->attributes.selected != 0, wanted) << k.name << ": line "
                                                              << (line == a   ? "A"
                                                                  : line == b ? "B"
                                                                              : "C");
        }
        EXPECT_EQ(prefs.selectionGroup->entireExtents, 1) << k.name;
        EXPECT_EQ(selection.selectAllowed, 0) << k.name;
        EndScript();
    }
}

TEST_F(SelectionLoopTest, TheSelectToolTakesOnlyTheMousesOwnMessagesForAPress) {
    // The button went down off the drawing window (on a menu, a palette or a dialog) and is still held
    // when a key's release comes to the window: the message carries the button, but no point.
    const auto releaseWhileHeld = [this] {
        gMouseButton = 1;
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(drawing, &up);
    };
    struct Case {
        const char* what;
        std::vector<Step> input;
        bool press;
    };
    const Case cases[] = {
        {"a key released while the button is held elsewhere", {{20, releaseWhileHeld}}, false},
        {"a press on empty paper", {{20, Mouse(QEvent::MouseButtonPress, 120, 20)}}, true},
    };
    for (const Case& k : cases) {
        gCommandState = 0;
        Script(k.input);
        int16_t key = 0;
        Vec3 point;
        int32_t x = 0, y = 0;
        const int16_t event = GetSelectEvent(0, &key, &point, 0, &x, &y);
        EXPECT_EQ(event == kSelectPress, k.press) << k.what << ": event " << event;
        EndScript();
        Mouse(QEvent::MouseButtonRelease, 120, 20)();
        Drain();
        gMouseButton = 0;
    }
}

TEST_F(SelectionLoopTest, APressOnTheSelectionMovesItOnlyWithThePointer) {
    // The press lands two pixels below the line: it grabs the point of the line nearest to it.
    struct Case {
        const char* what;
        LineEntity* line;
        int row;
        std::vector<Step> input;
        double shift; // along X
    };
    const Case cases[] = {
        {"a click on the selected line", a, 30, Click(50, 32), 0.0},
        {"a drag ten pixels to the right", b, 60, Fence(50, 62, 60, 62), 1.0},
    };
    for (const Case& k : cases) {
        gCommandState = 0;
        selection.DeselectAll(false);
        selection.SelectEntity(k.line, false, 1, false);
        const Vec3 before[2] = {k.line->points[0], k.line->points[1]};
        Script(k.input);
        int16_t key = 0;
        Vec3 point;
        int32_t x = 0, y = 0, rect[4] = {0, 0, 0, 0};
        ASSERT_EQ(GetSelectEvent(0, &key, &point, 0, &x, &y), kSelectDragPress) << k.what;
        EXPECT_NEAR(point.y, World(50, k.row).y, 1e-9) << k.what << ": the press did not grab the line";
        PickAndDragSelection(point, 0, rect, 0);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(k.line->points[i].x, before[i].x + k.shift, 1e-9) << k.what;
            if (k.shift == 0.0)
                EXPECT_NEAR(k.line->points[i].y, before[i].y, 1e-9) << k.what << ": a click moved the line";
        }
        EndScript();
        Drain();
        gMouseButton = 0;
    }
}

} // namespace
