// Drawing windows of the window table on real windows: titles and cascading of new windows, the drawing
// context swapped by activation, the save question when a modified drawing closes, and the full table.
#include "Views/WindowTable.h"
#include "AcisGEI/AcisId.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/QtSmallCaption.h"
#include "Platform/QtWindowTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/Sys3DMouse.h"
#include "Platform/SysFiles.h"
#include "Platform/SysFrame.h"
#include "Platform/SysPrint.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "Shell/Application.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WorkPlanes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace {

// Drives the window table through the program's globals, pointed at members of the fixture.
// GoogleTest builds a new fixture object for each test, so state, preferences and options start
// fresh, while the globals themselves carry over and have to be set and cleared here.
class WindowTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        // The table is on the heap and held by the global alone; TearDown deletes it and then
        // clears the pointer.
        gStringTable = new StringTable(u"Strings_English", folder);
        gAppState = &state;
        gPrefsManager = &prefs;
        gRenderOptions = &options;
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs and has to cope
        // with a half-made setup.
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ClearWindowTable();
        // A start-up test before may have left the program marked as started; these tests drive the
        // window events themselves where they need them.
        gStartupComplete = 0;
    }
    void TearDown() override {
        // Answers a test scripted but did not use up are dropped here, so they cannot reach a box
        // in the next test.
        SYS_EndScriptedAnswers();
        // Whatever is still open goes without questions.
        state.modified = 0;
        // Slot 0 is taken on every pass because closing a window moves the later records down. The
        // guard ends the loop after 200 passes if a record will not go.
        for (int guard = 0; gWindowCount > 0 && guard < 200; ++guard) {
            WindowRecord* record = gWindows[0];
            record->modified = 0;
            // Drawing windows go through the normal close. Other kinds, and a drawing whose close
            // returns 0, are taken out of the table by hand; RemoveWindowRecord leaves the record
            // to its caller, so the delete comes after it.
            if (record->kind != kDrawingWindowKind || !CloseWindowById(record->windowNumber)) {
                RemoveWindowRecord(record->windowNumber);
                delete record;
            }
        }
        CloseAllWindowRecords();
        // The flag is set after a successful creation, so tests that never called WithFrame, or
        // whose frame failed, skip this.
        if (frame)
            SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        // Events still queued are handled while the globals point at live objects; clearing the
        // globals has to come after this.
        QCoreApplication::processEvents();
        gRenderOptions = nullptr;
        gPrefsManager = nullptr;
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = nullptr;
    }
    // For tests that need the frame window. A failed ASSERT leaves just this helper, with the flag
    // still false.
    void WithFrame() {
        ASSERT_TRUE(SYS_CreateFrameWindow());
        frame = true;
    }
    // Reads the caption from the native window, not from the record. A number without a native
    // window gives an empty string, so a comparison fails instead of a null pointer being
    // followed.
    static String Title(int windowId) {
        QWidget* window = WindowInSlot(windowId);
        if (!window)
            return String();
        String title;
        title.FromUtf8(window->windowTitle().toUtf8().constData());
        return title;
    }
    // Null when the table has no such number. Tests call it again after a close, since a pointer
    // kept from before would dangle.
    static WindowRecord* Record(int windowId) {
        WindowRecord* record = nullptr;
        FindWindowRecord(windowId, &record);
        return record;
    }
    // Builds the caption as name, two hyphens and view name, so "Untitled 1" becomes "Untitled
    // 1--" and the name of the view. The view is the one in gWindowView at the time of the call,
    // so the window being checked has to be current.
    static String Expected(const char16_t* name) {
        String text(name);
        text.Append(String(u"--"));
        text.Append(gWindowView ? gWindowView->name : String());
        return text;
    }

    // The globals point at these three until TearDown clears them; the members are destroyed after
    // that.
    AppState state;
    PreferencesManager prefs;
    RenderOptions options;
    bool frame = false;
};

TEST_F(WindowTableTest, NewDrawingWindowsGetUntitledNamesAndCascade) {
    OpenDrawingWindow(1);
    // The new window becomes the current one, which is how the tests learn its number.
    const int first = state.currentWindow;
    ASSERT_GE(first, 0);
    EXPECT_TRUE(Title(first).Equals(Expected(u"Untitled 1")));
    OpenDrawingWindow(0);
    const int second = state.currentWindow;
    ASSERT_NE(second, first);
    EXPECT_TRUE(Title(second).Equals(Expected(u"Untitled 2")));
    EXPECT_EQ(gWindowCount, 2);

    const WindowRecord* a = Record(first);
    const WindowRecord* b = Record(second);
    // A new window is shifted by 22 pixels both ways from the one before and keeps its width: a
    // left edge of 10 would be followed by 32.
    EXPECT_EQ(b->left, a->left + 22);
    EXPECT_EQ(b->top, a->top + 22);
    EXPECT_EQ(b->right - b->left, a->right - a->left);

    // A change marks the title; closing the first frees its name for the next window.
    SetDocumentModified(1);
    // The asterisk belongs to the name part, so it stands before the two hyphens and not at the
    // end of the caption.
    EXPECT_TRUE(Title(second).Equals(Expected(u"Untitled 2*")));
    SetDocumentModified(0);
    ASSERT_EQ(CloseWindowById(first), 1);
    // The table stays packed: with the first record gone, the second moves from index 1 to index
    // 0.
    EXPECT_EQ(Record(second), gWindows[0]);
    OpenDrawingWindow(0);
    // The lowest free number is used again. With "Untitled 2" still open, the new drawing is 1,
    // not 3.
    EXPECT_TRUE(Record(state.currentWindow)->file.name.Equals(String(u"Untitled 1")));
}

TEST_F(WindowTableTest, ActivationSwapsTheDrawingContext) {
    WithFrame();
    OpenDrawingWindow(1);
    const int first = state.currentWindow;
    EntityList* firstDrawing = gDrawing;
    LayerTree* firstLayers = gLayers;
    UndoList* firstUndo = gUndoList;
    // Turns the first drawing's work plane so that its normal is (0, -1, 0). The second drawing
    // keeps a normal along z, so the coordinate system shows which drawing's context is in force.
    ASSERT_EQ(WorkPlaneCommand(2), 1);
    OpenDrawingWindow(0);
    const int second = state.currentWindow;
    // These are ASSERTs because the comparisons after activation would prove nothing if both
    // windows shared the same objects.
    ASSERT_NE(gDrawing, firstDrawing);
    ASSERT_NE(gLayers, firstLayers);
    ASSERT_NE(gUndoList, firstUndo);
    EntityList* secondDrawing = gDrawing;
    // The plane's own normal: the view may see it edge-on and show a plane facing the viewer instead.
    EXPECT_NEAR(gCurrentCoordSystem->localZ.z, 1.0, 1e-12);

    ActivateWindowById(first, 1);
    EXPECT_EQ(state.currentWindow, first);
    EXPECT_EQ(gDrawing, firstDrawing);
    EXPECT_EQ(gLayers, firstLayers);
    EXPECT_EQ(gUndoList, firstUndo);
    EXPECT_NEAR(gCurrentCoordSystem->localZ.y, -1.0, 1e-12);

    ActivateWindowById(second, 1);
    EXPECT_EQ(gDrawing, secondDrawing);
    EXPECT_NEAR(gCurrentCoordSystem->localZ.z, 1.0, 1e-12);
}

TEST_F(WindowTableTest, EachDrawingWindowHasItsSheetOnThePrinterPageAndItsOrientation) {
    WithFrame();
    ASSERT_TRUE(QueryPrinterPageMetrics());
    double h = 0.0, w = 0.0;
    // The height comes first in the output arguments, then the width.
    ASSERT_TRUE(GetPrintablePageSize(h, w, 0.0, 1.0));
    OpenDrawingWindow(1);
    const int first = state.currentWindow;
    WindowRecord* firstRecord = nullptr;
    ASSERT_TRUE(FindWindowRecord(first, &firstRecord));
    // The program works on the layout inside the window's record, not on a copy, so the pointer is
    // good for as long as that record lives.
    EXPECT_EQ(state.printLayout, &firstRecord->printLayout);
    // The printable size is stored with its sign reversed, and such a width counts as automatic: a
    // page 8 units wide is kept as -8.
    EXPECT_DOUBLE_EQ(firstRecord->printLayout.width, -w);
    EXPECT_DOUBLE_EQ(firstRecord->printLayout.height, -h);
    EXPECT_TRUE(firstRecord->printLayout.IsWidthAutomatic());

    // Set on the record alone. The second window is opened next, so coming back to the first has
    // to bring its orientation to the printer.
    firstRecord->printLayout.landscape = 1;
    OpenDrawingWindow(0);
    WindowRecord* secondRecord = nullptr;
    ASSERT_TRUE(FindWindowRecord(state.currentWindow, &secondRecord));
    EXPECT_EQ(state.printLayout, &secondRecord->printLayout);

    // The printer turns with the drawing that becomes current, and the page is measured turned.
    ActivateWindowById(first, 1);
    EXPECT_EQ(state.printLayout, &firstRecord->printLayout);
    EXPECT_TRUE(SYS_IsPrintLandscape());
    double turnedH = 0.0, turnedW = 0.0;
    ASSERT_TRUE(GetPrintablePageSize(turnedH, turnedW, 0.0, 1.0));
    // Turning the page swaps its sides, so the new width is held against the old height, within
    // 0.5 rather than exactly.
    EXPECT_NEAR(turnedW, h, 0.5);
    EXPECT_NEAR(turnedH, w, 0.5);
    // The print orientation lies outside the fixture's members and would otherwise carry over to
    // the next test.
    SYS_SetPrintLandscape(false);
}

TEST_F(WindowTableTest, ClosingAModifiedDrawingAsksWhetherToSave) {
    WithFrame();
    OpenDrawingWindow(1);
    const int id = state.currentWindow;
    SetDocumentModified(1);

    // The answer has to be scripted before the call that raises the box, because the box is
    // answered inside CloseWindowById.
    SYS_ScriptBoxAnswer(SysButtonCancel);
    EXPECT_EQ(CloseWindowById(id), 0);
    ASSERT_NE(Record(id), nullptr);
    // Cancel leaves the window in the table with its closing mark taken back, so the second
    // attempt below can start afresh.
    EXPECT_EQ(Record(id)->closing, 0);
    EXPECT_NE(gDrawing, nullptr);

    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_EQ(CloseWindowById(id), 1);
    // The box names the drawing it asks about; -1 would mean the name was not found in its text.
    EXPECT_NE(SYS_LastScriptedBox().text.FindTextNoCase(u"Untitled 1"), -1);
    EXPECT_EQ(Record(id), nullptr);
    EXPECT_EQ(gWindowCount, 0);
    // The last drawing gone, the program has no drawing.
    EXPECT_EQ(state.currentWindow, -1);
    EXPECT_EQ(gDrawing, nullptr);
    EXPECT_EQ(gLayers, nullptr);
    EXPECT_EQ(gUndoList, nullptr);
}

TEST_F(WindowTableTest, QuittingStopsAtTheDrawingTheUserKeeps) {
    WithFrame();
    OpenDrawingWindow(1);
    SetDocumentModified(1);
    OpenDrawingWindow(0);
    SetDocumentModified(1);
    // Two modified drawings raise two questions, answered in this order: No lets one drawing go,
    // Cancel keeps the other. One window is therefore left and no quit is requested.
    SYS_ScriptBoxAnswer(SysButtonNo);
    SYS_ScriptBoxAnswer(SysButtonCancel);
    CloseAllWindows();
    EXPECT_EQ(gWindowCount, 1);
    EXPECT_EQ(gQuitRequested, 0);
}

TEST_F(WindowTableTest, AFullTableRefusesAnotherWindow) {
    OpenDrawingWindow(1);
    const int current = state.currentWindow;
    EntityList* drawing = gDrawing;
    // The rest of the table is taken by records without native windows.
    while (gWindowCount < kWindowPlaces) {
        auto* filler = new WindowRecord;
        filler->kind = 2;
        // The drawing already counts as one, so the fillers are numbered from 1001 upwards, and no
        // two of them share a number.
        filler->windowNumber = static_cast<int16_t>(1000 + gWindowCount);
        // Stores at the old count and then raises it, which keeps the table without holes.
        gWindows[gWindowCount++] = filler;
    }
    SYS_ScriptBoxAnswer(SysButtonOk);
    OpenDrawingWindow(0);
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(String(u"gWindows[] Array FULL!")));
    EXPECT_TRUE(SYS_LastScriptedBox().caption.Equals(String(u"Internal Error")));
    EXPECT_EQ(gWindowCount, kWindowPlaces);
    // The refused window must leave the current window and its drawing untouched, not half
    // switched to a new one.
    EXPECT_EQ(state.currentWindow, current);
    EXPECT_EQ(gDrawing, drawing);
    // The fillers are taken off from the end down to index 1. The real drawing at index 0 stays
    // for TearDown to close.
    while (gWindowCount > 1) {
        delete gWindows[--gWindowCount];
        gWindows[gWindowCount] = nullptr;
    }
}

TEST_F(WindowTableTest, APlacementMovesTheWindowAndRefitsItsViews) {
    OpenDrawingWindow(1);
    WindowRecord* record = Record(state.currentWindow);
    // The arguments are left, top, width and height, so the bottom edge is 90 + 200 = 290 and the
    // right edge 120 + 300 = 420.
    record->SetPlacement(120, 90, 300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(record->left, 120);
    EXPECT_EQ(record->bottom, 290);
    ASSERT_NE(gWindowView, nullptr);
    // The view's screen range follows the new size of the window, 300 by 200.
    EXPECT_EQ(gWindowView->SMaxX - gWindowView->SMinX, 300);
    EXPECT_EQ(gWindowView->SMaxY - gWindowView->SMinY, 200);

    // The zoom button fills the work area and comes back to the placement.
    record->ToggleZoom();
    // State 2 is the zoomed one; the second toggle has to restore both the position and the width.
    EXPECT_EQ(record->zoomState, 2);
    EXPECT_GT(record->right - record->left, 300);
    record->ToggleZoom();
    EXPECT_EQ(record->left, 120);
    EXPECT_EQ(record->right, 420);
}

TEST_F(WindowTableTest, PlacingAToolWindowLeavesTheDrawingsViewsAsTheyWere) {
    OpenDrawingWindow(1);
    ASSERT_NE(gWindowView, nullptr);
    const int32_t width = gWindowView->SMaxX - gWindowView->SMinX;
    const Vec3 low = gWindowView->viewMin, high = gWindowView->viewMax;
    int16_t id = -1;
    // AddWindow takes edges where SetPlacement takes a size: 100 to 202 by 100 to 134 is the same
    // 102 by 34 rectangle, so the placement runs without a change of size.
    ASSERT_EQ(AddWindow(100, 100, 202, 134, 2, nullptr, &id), 1);
    Record(id)->SetPlacement(100, 100, 102, 34);
    EXPECT_EQ(gWindowView->SMaxX - gWindowView->SMinX, width);
    // Compared exactly, because the drawing's view should not be worked out again at all, not even
    // to nearly the same values.
    EXPECT_EQ(gWindowView->viewMin.x, low.x);
    EXPECT_EQ(gWindowView->viewMax.y, high.y);
}

TEST_F(WindowTableTest, AWindowIsModifiedOnlyWithItsDrawing) {
    // With -1 the question is about the current drawing: 0 while none is open, 1 once the open one
    // is modified. A number not in the table, as id + 1 below, gives 0.
    EXPECT_EQ(IsWindowModified(-1), 0);
    OpenDrawingWindow(1);
    const int id = state.currentWindow;
    EXPECT_EQ(IsWindowModified(id), 0);
    SetDocumentModified(1);
    EXPECT_EQ(IsWindowModified(-1), 1);
    EXPECT_EQ(IsWindowModified(id + 1), 0);
}

TEST_F(WindowTableTest, AToolWindowRollsUpToAStripAlongItsEdges) {
    int16_t id = -1;
    ASSERT_EQ(AddWindow(300, 200, 400, 350, 2, nullptr, &id), 1);
    WindowRecord* tool = Record(id);
    QCoreApplication::processEvents();
    // The window's frame (its caption strip) comes on top of what the record asks for.
    int32_t fullWidth = 0, fullHeight = 0, width = 0, height = 0;
    // The sizes are measured on the native window before rolling up, so the checks compare
    // differences and do not depend on the thickness of the frame.
    SYS_GetWindowSize(id, &fullWidth, &fullHeight);
    int32_t left0 = 0, top0 = 0, right0 = 0, bottom0 = 0;
    SYS_GetWindowRect(id, &left0, &top0, &right0, &bottom0);

    tool->rollLeft = 1;
    tool->rollTop = 1;
    RollUpToolWindows(-1);
    QCoreApplication::processEvents();
    SYS_GetWindowSize(id, &width, &height);
    // The record is 100 wide and 150 high. Rolling up both ways leaves 10 pixels of each: 100 - 90
    // and 150 - 140.
    EXPECT_EQ(width, fullWidth - 90);
    EXPECT_EQ(height, fullHeight - 140);
    EXPECT_EQ(tool->rolledUp, 1);
    EXPECT_EQ(tool->right, 400); // the stored rectangle stays
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    SYS_GetWindowRect(id, &left, &top, &right, &bottom);
    // Rolled up to the left and the top, the window keeps that corner in place.
    EXPECT_EQ(left, left0);
    EXPECT_EQ(top, top0);

    // Called with the window's own number, the same function opens it again to its full size; with
    // -1 it rolled it up.
    RollUpToolWindows(id);
    QCoreApplication::processEvents();
    SYS_GetWindowSize(id, &width, &height);
    EXPECT_EQ(width, fullWidth);
    EXPECT_EQ(height, fullHeight);

    // Rolled up to the right, it keeps its right edge.
    tool->rollLeft = 0;
    // The top edge is still set from before, so the window shrinks in height too; the checks below
    // look at the horizontal edges.
    tool->rollRight = 1;
    RollUpToolWindows(-1);
    QCoreApplication::processEvents();
    SYS_GetWindowRect(id, &left, &top, &right, &bottom);
    // The right edge stays and the left one moves in by 90.
    EXPECT_EQ(right, right0);
    EXPECT_EQ(right - left, right0 - left0 - 90);
}

TEST_F(WindowTableTest, TheCaptionMenuSetsRollUpEdgesAndTheLayout) {
    PopupPalette palette(u"Test Popup");
    palette.windowKind = kPaletteHorizontal;
    palette.columns = 4;
    palette.rows = 1;
    palette.buttonWidth = palette.buttonHeight = 20;
    int16_t id = -1;
    ASSERT_EQ(AddWindow(300, 200, 380, 220, kPaletteHorizontal, &palette, &id), 1);
    // The record was given the palette by AddWindow; this sets the link back from the palette to
    // its window.
    palette.windowNumber = id;
    WindowRecord* tool = Record(id);

    // Each choice toggles its edge and clears the opposite one once it is set.
    for (int item : {4, 6, 7}) {
        // A menu answer has 61 in its high byte and the item in its low byte, so item 4 is 61 *
        // 256 + 4 = 15620.
        SYS_ScriptMenuAnswer(61 * 256 + item);
        ToolWindowCaptionMenu(id, 310, 205);
    }
    // Item 4 sets the left edge, 6 the top, and 7 the bottom, which clears the top again. So left
    // and bottom remain.
    EXPECT_EQ(tool->rollTop, 0);
    EXPECT_EQ(tool->rollBottom, 1);
    EXPECT_EQ(tool->rollLeft, 1);
    EXPECT_EQ(tool->rollRight, 0);

    // Item 2 makes the palette vertical, and its four columns in one row become a single column.
    SYS_ScriptMenuAnswer(61 * 256 + 2);
    ToolWindowCaptionMenu(id, 310, 205);
    EXPECT_EQ(palette.windowKind, kPaletteVertical);
    EXPECT_EQ(palette.columns, 1);

    // The colour palettes keep their shape.
    palette.paletteNumber = 250;
    // Item 1 asks for the horizontal layout, which palette 250 does not take on.
    SYS_ScriptMenuAnswer(61 * 256 + 1);
    ToolWindowCaptionMenu(id, 310, 205);
    EXPECT_EQ(palette.windowKind, kPaletteVertical);
    // The palette is a local of this test, so its window's record goes now; TearDown runs after
    // the palette is gone.
    RemoveWindowRecord(id);
    delete tool;
}

TEST_F(WindowTableTest, DrawingWindowsAreFoundByPlace) {
    WithFrame();
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int index = 0;
    // With no drawing window the result is 0 and the index is set to -1.
    EXPECT_EQ(GetFirstDrawingWindowRect(&left, &top, &right, &bottom, &index), 0);
    EXPECT_EQ(index, -1);
    int16_t tool = -1;
    // Opened before the drawing, the trackball window takes index 0. The search has to pass over
    // it and report index 1.
    ASSERT_EQ(AddWindow(20, 20, 60, 60, kTrackballWindowKind, nullptr, &tool), 1);
    OpenDrawingWindow(1);
    const int id = state.currentWindow;
    QApplication::processEvents();
    ASSERT_EQ(GetFirstDrawingWindowRect(&left, &top, &right, &bottom, &index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_GT(right, left);

    QWidget* frameWindow = WindowInSlot(id)->window();
    frameWindow->show();
    frameWindow->raise();
    // The search by screen point is tried once the frame is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frameWindow));
    int16_t found = -1;
    WindowRecord* record = nullptr;
    ASSERT_EQ(DrawingWindowAtPoint((left + right) / 2, (top + bottom) / 2, &found, &record), 1);
    EXPECT_EQ(found, id);
    EXPECT_EQ(record, Record(id));
    // A miss also resets the outputs, which still hold the window found above.
    EXPECT_EQ(DrawingWindowAtPoint(-5000, -5000, &found, &record), 0);
    EXPECT_EQ(found, -1);
    EXPECT_EQ(record, nullptr);
}

TEST_F(WindowTableTest, TheTrackballWindowIsPlacedOnTheScreenKeepingItsSize) {
    int16_t id = -1;
    ASSERT_EQ(AddWindow(100, 400, 200, 525, kTrackballWindowKind, nullptr, &id), 1);
    WindowRecord* ball = Record(id);
    PlaceToolWindow(ball, 140, 150, 1);
    // The position changes but the size of 100 by 125 from AddWindow stays.
    EXPECT_EQ(ball->left, 140);
    EXPECT_EQ(ball->top, 150);
    EXPECT_EQ(ball->right - ball->left, 100);
    EXPECT_EQ(ball->bottom - ball->top, 125);
    EXPECT_EQ(state.IsAuxWindowShown(9), 1);
}

TEST_F(WindowTableTest, TheLastDrawingToCloseLeavesNothingOfItsOwnBehind) {
    WithFrame();
    NamedColorTable colors;
    gNamedColors = &colors;
    // An entry belonging to this drawing; after the close its name has to be empty.
    colors.SetEntry(300, 1, 2, 3, u"spill");
    OpenDrawingWindow(1);
    const int id = state.currentWindow;
    EXPECT_EQ(Bound3DMouseWindow(), id);

    // A drawing shared over the network keeps its file read-only while it is open.
    const QString path =
        QDir::temp().filePath(QStringLiteral("closing-%1.vc6").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has to exist, and be closed, before it is made read-only.
    file.close();
    String native;
    native.FromUtf8(path.toUtf8().constData());
    ASSERT_TRUE(SYS_SetFileReadOnly(native.Text(), true));
    // The name has to be in the preferences, and marked as no longer untitled, before the window's
    // state is saved; the close then finds the file to make writable again.
    prefs.currentDrawing = DrawingFileName::FromPath(native.Text());
    prefs.currentDrawing.untitled = 0;
    SaveCurrentWindowState();
    // Any value other than 1 would do here, so that the return to 1 can be seen.
    gNextEntityId = 77;

    ASSERT_EQ(CloseWindowById(id), 1);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_EQ(colors.Entry(300).name.IsEmpty(), true);
    EXPECT_EQ(gNextEntityId, 1);
    EXPECT_EQ(Bound3DMouseWindow(), -1);
    // The colour table is a local, so the global lets go of it before the test returns.
    gNamedColors = nullptr;
    QFile::remove(path);
}

TEST_F(WindowTableTest, AToolWindowsCaptionAndCloseBoxReachItsRecord) {
    PopupPalette palette(u"Test Popup");
    palette.windowKind = kPaletteVertical;
    palette.displayed = 1;
    int16_t id = -1;
    ASSERT_EQ(AddWindow(300, 200, 340, 300, kPaletteVertical, &palette, &id), 1);
    palette.windowNumber = id;
    auto* window = dynamic_cast<SmallCaptionWindow*>(WindowInSlot(id));
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();

    const SysRect caption = window->Geometry().CaptionRect(window->WindowRect());
    ASSERT_FALSE(caption.IsEmpty());
    // The press goes to the middle of the caption strip, in the window's own coordinates; the
    // event also carries the same point on the screen.
    const QPointF at((caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2);
    // Scripted before the press, because sendEvent returns after the handler has run and the menu
    // is answered inside it. Item 5 sets the right edge.
    SYS_ScriptMenuAnswer(61 * 256 + 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    EXPECT_EQ(Record(id)->rollRight, 1);

    // The close box hides the window and keeps it for the next time it is shown.
    window->close();
    QApplication::processEvents();
    // The same native window must still be in its slot: closing hides it and marks the palette as
    // not displayed, but destroys nothing.
    EXPECT_EQ(WindowInSlot(id), window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(palette.displayed, 0);
    WindowRecord* tool = Record(id);
    RemoveWindowRecord(id);
    delete tool;
}

TEST_F(WindowTableTest, TheDrawingWindowBroughtForwardBecomesCurrentAndItsViewFollowsItsSize) {
    WithFrame();
    // Marks the program as started so that the window events are acted on; it is put back at the
    // end of the test.
    gStartupComplete = 1;
    OpenDrawingWindow(1);
    const int first = state.currentWindow;
    EntityList* firstDrawing = gDrawing;
    OpenDrawingWindow(0);
    const int second = state.currentWindow;
    ASSERT_NE(gDrawing, firstDrawing);

    // The window in the slot is the content of a Qt subwindow, and it is the subwindow that is
    // activated, resized and moved.
    auto* firstSub = qobject_cast<QMdiSubWindow*>(WindowInSlot(first)->parentWidget());
    ASSERT_NE(firstSub, nullptr);
    // Activates through Qt rather than ActivateWindowById, so the switch of drawing has to come
    // from the window event.
    firstSub->mdiArea()->setActiveSubWindow(firstSub);
    QApplication::processEvents();
    EXPECT_EQ(state.currentWindow, first);
    EXPECT_EQ(gDrawing, firstDrawing);

    // The subwindow is first brought back from any maximised state, so that the resize sets its
    // size.
    firstSub->showNormal();
    firstSub->resize(420, 330);
    QApplication::processEvents();
    ASSERT_NE(gWindowView, nullptr);
    // Compared with the inner window and not with 420 by 330, since the subwindow's frame takes a
    // part of that size.
    EXPECT_EQ(gWindowView->SMaxX - gWindowView->SMinX, WindowInSlot(first)->width());
    EXPECT_EQ(gWindowView->SMaxY - gWindowView->SMinY, WindowInSlot(first)->height());
    EXPECT_NE(state.currentWindow, second);

    // Moving a drawing window makes it current and its record follows.
    ActivateWindowById(second, 1);
    const int32_t leftBefore = Record(first)->left;
    firstSub->move(firstSub->x() + 15, firstSub->y() + 10);
    QApplication::processEvents();
    EXPECT_EQ(state.currentWindow, first);
    EXPECT_EQ(Record(first)->left, leftBefore + 15);
    gStartupComplete = 0;
}

} // namespace
