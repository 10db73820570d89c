// The display-mode cells of the main tool bar set the display mode the cell stands for.
#include "Views/ViewPopups.h"

#include "Platform/ScriptedAnswers.h"
#include "Shell/CommandState.h"

#include "ViewTestSupport.h"

// Feeds cell numbers to OnDisplayModeCell and checks options.StaticMode afterwards. A positive
// number stands for a single click, which sets a mode; a negative one is a double click, which
// opens a dialog unless gCommandState or gViewDialogBusy is set. The dialog's answer has to be
// scripted before the call.
class DisplayModeCellsTest : public ViewFixture {};

TEST_F(DisplayModeCellsTest, EachCellSetsItsDisplayMode) {
    options.UserShadedStaticMode = kModeGouraud;
    const struct {
        int16_t cell;
        uint8_t mode;
    } cases[] = {{33, kModeWireframe}, {34, kModeHidden}, {35, kModeHiddenDimmed}, {36, kModeGouraud}};
    for (const auto& c : cases) {
        // Flat is in no row of the table, so each row has to show a real change.
        options.StaticMode = kModeFlat;
        OnDisplayModeCell(c.cell);
        EXPECT_EQ(options.StaticMode, c.mode) << c.cell;
    }
}

TEST_F(DisplayModeCellsTest, OtherCellsAndDoubleClicksLeaveTheModeAlone) {
    for (int16_t cell : {int16_t(0), int16_t(32), int16_t(39), int16_t(-33), int16_t(-36)}) {
        options.StaticMode = kModeFlat;
        // A double click opens Shade Options, which the user cancels.
        if (cell < 0)
            SYS_ScriptDialogAnswer(99);
        OnDisplayModeCell(cell);
        SYS_EndScriptedAnswers();
        EXPECT_EQ(options.StaticMode, kModeFlat) << cell;
    }
}

TEST_F(DisplayModeCellsTest, ADoubleClickOpensShadeOptionsOnlyWhileNoCommandOrCellDialogRuns) {
    const struct {
        int16_t cell;
        int16_t commandState;
        int16_t dialogBusy;
        bool opens;
    } cases[] = {{-35, 0, 0, true}, {-36, 0, 0, true}, {-36, 1, 0, false}, {-35, 0, 1, false}};
    for (const auto& c : cases) {
        bool shown = false;
        // The callback runs when the dialog appears, which is how a row learns whether it opened.
        SYS_ScriptDialogAnswer(99, [&](SysWindow*) { shown = true; });
        gCommandState = c.commandState;
        gViewDialogBusy = c.dialogBusy;
        OnDisplayModeCell(c.cell);
        // Rows that open nothing leave their answer unused; ending the script keeps it from
        // reaching the next row.
        SYS_EndScriptedAnswers();
        EXPECT_EQ(shown, c.opens) << c.cell << ", command state " << c.commandState << ", busy "
                                  << c.dialogBusy;
        // The busy flag must come back as it was: 0 after a dialog has run, 1 where it blocked
        // one.
        EXPECT_EQ(gViewDialogBusy, c.dialogBusy) << c.cell;
    }
    gCommandState = 0;
    gViewDialogBusy = 0;
}
