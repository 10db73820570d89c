// Popup palettes in real palette windows: icons drawn into their cells, a click that posts the cell's
// command and ends the running tool, a held press that opens the flyout, and a drag that tears it off;
// list palettes with toggle and radio cells, the double-click hook, hover tips after their delay, the
// dragged outline and the selection fence; tips with shortcut keys, help page names, hit-testing,
// snapping and the saved orientation and roll-up edges.
#include "UserIo/PopupPalette.h"
#include "../../Foundation/TextTestSupport.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/Timer.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Platform/QtSmallCaption.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/SysOverlays.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/DialogBase.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// A strip of three 32-pixel cells at (left, 100).
PopupPalette* Strip(const char16_t* key, int16_t id, int16_t kind, int32_t left,
                    std::vector<const char*> bitmaps) {
    // The fixture never deletes the strips it registers; DestroyPopupPalettes in TearDown takes
    // them down.
    auto* palette = new PopupPalette(key);
    palette->paletteNumber = id;
    palette->windowKind = kind;
    // A horizontal strip is three columns by one row; any other kind becomes one column by three
    // rows.
    palette->columns = kind == kPaletteHorizontal ? 3 : 1;
    palette->rows = kind == kPaletteHorizontal ? 1 : 3;
    palette->cellCount = 3;
    // Registering widens the 32 to 34 pixels, and that is the cell pitch the tests below count
    // with.
    palette->buttonWidth = palette->buttonHeight = 32;
    palette->left = left;
    palette->top = 100;
    for (size_t i = 0; i < bitmaps.size(); ++i)
        palette->cellBitmaps[i] = bitmaps[i];
    return palette;
}

class PopupPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str());
        gAppState = new AppState;
        gCommandState = 0;

        toolbar = Strip(u"ToolBar Popup", 100, kPaletteHorizontal, 100,
                        {"SELECT_TOOL.bmp", "LINE_RUBBER_BAND.bmp", "CIRCLE_1.bmp"});
        // The link is the number of another palette and not a pointer, so it can be set before
        // palette 3 is registered. Its parentGroup below points back to this one.
        toolbar->flyoutLinks[2] = 3;
        ASSERT_GE(RegisterPopupPalette(toolbar, 0), 0);
        circles = Strip(u"Circle Popup", 3, kPaletteVertical, 500,
                        {"CIRCLE_1.bmp", "CIRCLE_2.bmp", "CIRCLE_3.bmp"});
        circles->parentGroup = 100;
        ASSERT_GE(RegisterPopupPalette(circles, 0), 0);
        SetPaletteToolId(100, 3, 2);
        // Shows the tool bar at (100, 100). The circle palette stays hidden until a test opens its
        // flyout.
        HandlePaletteEvent(100, 100, 100, 1);
        // The window procedures see the input once the pump has run.
        SYS_PumpMouseMessages();
    }
    void TearDown() override {
        // Removing a record moves the later ones down a slot; the records are the caller's to delete.
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            // The guard ends the loop after kWindowPlaces rounds even if a removal should leave
            // the count as it was.
            WindowRecord* record = gWindows[0];
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        // The palettes are destroyed while the application state still exists; it is deleted only
        // afterwards.
        DestroyPopupPalettes();
        // The list palette test sets a button face colour, which would otherwise tint the palettes
        // of later tests.
        gFaceColor = RgbColor{};
        delete gAppState;
        gAppState = nullptr;
        gCommandState = 0;
        SYS_OverrideBaseFolder(0, nullptr);
        QApplication::processEvents();
    }
    // Returns the client area inside the small-caption window, where the cells lie and the mouse
    // events have to go; null if the slot holds another sort of window.
    QWidget* Canvas(const PopupPalette* palette) {
        auto* floating = dynamic_cast<SmallCaptionWindow*>(WindowInSlot(palette->windowNumber));
        return floating ? floating->Client() : nullptr;
    }
    // Counts in the 34-pixel pitch along a horizontal strip: the centre of cell 2 is at x = 2 * 34
    // + 17 = 85. It does not fit the vertical circle palette.
    QPoint CellCentre(int cell) const { return QPoint(cell * 34 + 17, 17); }
    // Lets the pump hand out what the windows received, as a waiting loop would.
    static void Drain() {
        // Qt's own events are handled first, since handling them can put new ones in the queue
        // that is then read until it is empty.
        QApplication::processEvents();
        while (SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2)) {
        }
    }
    QPoint ScreenOf(const PopupPalette* palette, QPoint at) { return Canvas(palette)->mapToGlobal(at); }

    PopupPalette* toolbar = nullptr;
    PopupPalette* circles = nullptr;
};

TEST_F(PopupPaletteTest, RegisteringSizesTheStripAndShowingDrawsTheIcons) {
    // Two pixels are added to each cell: 32 becomes 34, and three cells make a width of 102.
    EXPECT_EQ(toolbar->buttonWidth, 34);
    EXPECT_EQ(toolbar->width, 102);
    EXPECT_EQ(toolbar->height, 34);
    EXPECT_TRUE(toolbar->IsShown());
    SysDC* dc = SYS_GetWindowContext(toolbar->windowNumber);
    ASSERT_NE(dc, nullptr);
    // Every cell shows the dark lines of its icon.
    for (int cell = 0; cell < 3; ++cell) {
        // Counts dark pixels inside a margin of two pixels, so the border of the cell is left out.
        // Negative values are no colours and are skipped; otherwise their bits could pass for a
        // dark pixel.
        int dark = 0;
        for (int y = 2; y < 32; ++y)
            for (int x = cell * 34 + 2; x < cell * 34 + 32; ++x) {
                const int32_t p = SYS_GetContextPixel(dc, x, y);
                dark += p >= 0 && ((p >> 16) & 255) < 90 && ((p >> 8) & 255) < 100;
            }
        EXPECT_GT(dark, 20) << "cell " << cell;
    }
}

TEST_F(PopupPaletteTest, AClickOnACellPostsItsCommandAndEndsTheRunningTool) {
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(1));
    EXPECT_EQ(gMouseButton, 1);
    // Cell 1 has no flyout link, so the click is dealt with at once and the release can be sent
    // afterwards. The flyout tests have to send theirs from a timer.
    EXPECT_EQ(HandlePaletteClick(toolbar->windowNumber, CellCentre(1).x(), CellCentre(1).y()), 1);
    QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(1));
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(gAppState->pendingGroup, 100);
    EXPECT_EQ(gAppState->pendingItem, 1);
    int16_t cell = -1;
    toolbar->GetCurrentTool(&cell, nullptr);
    EXPECT_EQ(cell, 1);
    // The running tool that reads its own cell again carries on.
    CheckPaletteCommandDone(toolbar);
    EXPECT_EQ(gCommandState, 0);
}

TEST_F(PopupPaletteTest, APressHeldPastTheDelayOpensTheFlyout) {
    bool flyoutShown = false;
    // Kept because the palette changes its window number while it flies out; the comparison in the
    // timer and the one in the next test rest on it.
    const int16_t ownWindow = circles->windowNumber;
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(2));
    // HandlePaletteClick does not return while the button is down, so the release has to come from
    // a timer that runs inside it. 400 ms is past the delay after which the flyout opens.
    QTimer::singleShot(400, qApp, [&] {
        // While it flies out the circle palette draws into the shared flyout window.
        QWidget* flyout = WindowInSlot(circles->windowNumber);
        flyoutShown = circles->windowNumber != ownWindow && flyout && flyout->isVisible();
        QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(2));
    });
    HandlePaletteClick(toolbar->windowNumber, CellCentre(2).x(), CellCentre(2).y());
    EXPECT_TRUE(flyoutShown);
    EXPECT_FALSE(circles->IsShown()) << "released inside: the flyout closes";
    // The command carries the number and cell of the tool bar, 100 and 2, and not the number 3 of
    // the circle palette that flew out.
    EXPECT_EQ(gAppState->pendingGroup, 100);
    EXPECT_EQ(gAppState->pendingItem, 2);
    EXPECT_EQ(gCommandState, 1);
}

TEST_F(PopupPaletteTest, DraggingOutOfTheFlyoutToTheRightTearsItOff) {
    const int16_t ownWindow = circles->windowNumber;
    // x is 85 + 34 + 200 = 319, far to the right of the 102-pixel strip and of a flyout one cell
    // wide beside it.
    const QPoint far(CellCentre(2).x() + 34 + 200, 20);
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(2));
    // Move and release are 200 ms apart, so the waiting click sees the pointer outside while the
    // button is still held.
    QTimer::singleShot(400, qApp, [&] { QTest::mouseMove(Canvas(toolbar), far); });
    QTimer::singleShot(600, qApp, [&] { QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, far); });
    HandlePaletteClick(toolbar->windowNumber, CellCentre(2).x(), CellCentre(2).y());
    // Torn off, the palette gives up the shared flyout window and is back in its own.
    EXPECT_EQ(circles->windowNumber, ownWindow);
    EXPECT_TRUE(circles->IsShown()) << "a torn-off flyout floats";
    EXPECT_TRUE(WindowInSlot(ownWindow)->isVisible());
    int16_t x = 0, y = 0;
    ASSERT_TRUE(SYS_WindowToScreen(toolbar->windowNumber, &x, &y));
    // Its left edge is put where the pointer let go: the tool bar's left on the screen plus 319,
    // give or take two pixels.
    EXPECT_NEAR(circles->left, x + far.x(), 2);
}

TEST_F(PopupPaletteTest, CellsAreFoundAlongTheStripAndInAGrid) {
    // Cells are 34 wide: x 1 is in cell 0, 40 in cell 1 and 101 in cell 2, while 200 is past the
    // width of 102 and gives -1. The vertical strip is divided the same way along y.
    EXPECT_EQ(toolbar->HitTestCell(1, 5), 0);
    EXPECT_EQ(toolbar->HitTestCell(40, 5), 1);
    EXPECT_EQ(toolbar->HitTestCell(101, 5), 2);
    EXPECT_EQ(toolbar->HitTestCell(200, 5), -1);
    EXPECT_EQ(circles->HitTestCell(5, 40), 1);

    // Never registered, so it has no window; hit-testing needs only the numbers set here.
    PopupPalette grid(u"Grid Popup");
    grid.windowKind = 6;
    grid.columns = 2;
    grid.rows = 3;
    grid.cellCount = 6;
    grid.buttonWidth = grid.buttonHeight = 11;
    // Fewer columns than rows: cells run down the columns.
    EXPECT_EQ(grid.HitTestCell(15, 5), 3);
    // Cells of 11 pixels share their border, so the pitch is 10. Point (15, 5) is column 1, row 0,
    // which is cell 1 * 3 + 0 = 3, and (5, 25) is column 0, row 2, which is cell 2.
    EXPECT_EQ(grid.HitTestCell(5, 25), 2);
    // The way back: cell 4 is column 4 / 3 = 1 and row 4 % 3 = 1, so its corner is at (10, 10).
    EXPECT_EQ(grid.GridCellOrigin(4, 11, 11).x, 10);
    EXPECT_EQ(grid.GridCellOrigin(4, 11, 11).y, 10);
    EXPECT_EQ(grid.HitTestCell(40, 5), -1);
}

TEST(PaletteTextTest, TipsCarryTheirShortcutKey) {
    // A letter is shown as it is, and 240 upwards are the function keys: 248 is 240 + 8, hence F9.
    // A key without a name, such as 20, adds nothing to the tip.
    const struct {
        int32_t key;
        const char* expected;
    } cases[] = {
        {'C', "Circle  [C]"},   {240, "Circle  [F1]"},  {248, "Circle  [F9]"},
        {250, "Circle  [F11]"}, {254, "Circle  [F15]"}, {20, "Circle"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(FormatTipWithKey(String(u"Circle"), c.key)), c.expected) << c.key;

    PopupPalette palette(u"Line Popup");
    // The part before the bar is the tip, shown without its trailing letter in brackets; the part
    // after it names the help page.
    palette.SetTool(0, u"Line", u"Line by two points (L)|Line-2pt");
    // Cell 40 is one past the last, so the call must do nothing. The check of cell 39 shows that
    // it was not moved to the last cell instead.
    palette.SetTool(40, u"Ignored", u"Ignored");
    EXPECT_EQ(Narrow(palette.GetCellTip(0)), "Line by two points");
    EXPECT_EQ(Narrow(palette.GetCellHelpName(0)), "Line-2pt");
    EXPECT_TRUE(palette.cellCommands[39].IsEmpty());
    // The spaces around the name and the hyphen in it are dropped, so the page becomes
    // Line2pt.htm.
    const std::string page = Narrow(ToolHelpPagePath(String(u" Line-2pt ")));
    EXPECT_NE(page.find("Line2pt.htm"), std::string::npos) << page;
}

TEST_F(PopupPaletteTest, AWindowDraggedNextToAShownPaletteSnapsToItsEdge) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    SYS_GetWindowRect(toolbar->windowNumber, &l, &t, &r, &b);
    // Five pixels from the right edge is still close enough, and x is pulled onto the edge itself.
    int32_t x = r + 5, y = t;
    int16_t edge = 0;
    SnapWindowToPalettes(-1, &x, &y, 50, 30, &edge);
    EXPECT_EQ(edge, 5);
    EXPECT_EQ(x, r);
    // One pixel further away and 300 lower nothing is in reach, and edge is set back to 0.
    x = r + 6;
    y = t + 300;
    SnapWindowToPalettes(-1, &x, &y, 50, 30, &edge);
    EXPECT_EQ(edge, 0);
    // The left border of the screen attracts as well: 8 becomes 0.
    x = 8;
    SnapWindowToPalettes(-1, &x, &y, 50, 30, &edge);
    EXPECT_EQ(x, 0);

    // A side window snaps too, though no palette of it is shown.
    SYS_GetWindowRect(circles->windowNumber, &l, &t, &r, &b);
    // First the counter-check: close to a palette that is not shown nothing happens. The same
    // position snaps once the window is listed as a side window.
    x = r + 4;
    y = t + 2;
    SnapWindowToPalettes(-1, &x, &y, 50, 30, &edge);
    EXPECT_EQ(edge, 0);
    gAppState->sideWindows[1] = circles->windowNumber;
    x = r + 4;
    y = t + 2;
    SnapWindowToPalettes(-1, &x, &y, 50, 30, &edge);
    EXPECT_EQ(x, r);
    // Both directions are adjusted in one call: x goes from r + 4 to r, and y from t + 2 to t.
    EXPECT_EQ(y, t) << "then top to top";
    EXPECT_EQ(edge, 3);
}

TEST_F(PopupPaletteTest, ASavedHorizontalFlipTurnsAVerticalPaletteAtLoad) {
    QTemporaryDir folder;
    const std::u16string file = (folder.path() + QStringLiteral("/layout.ini")).toStdU16String();
    WindowRecord* record = nullptr;
    ASSERT_TRUE(FindWindowRecord(circles->windowNumber, &record));
    SavePaletteWindowState(record, file.c_str(), u"PalletPositions");
    // Keys are the palette's name plus a suffix, here Flip. The entry is written after the save,
    // so the save cannot overwrite it. The value is in lower case here and capitalised in the
    // roll-up test; both are understood.
    ASSERT_TRUE(IniPutString(u"PalletPositions", u"Circle PopupFlip", u"horizontal", file.c_str()));
    bool flipped = false;
    LoadPaletteWindowState(record, file.c_str(), u"PalletPositions", &flipped);
    EXPECT_TRUE(flipped);
    EXPECT_EQ(circles->windowKind, kPaletteHorizontal);
    // The strip of one column by three rows has become three columns by one row.
    EXPECT_EQ(circles->columns, 3);
    EXPECT_EQ(circles->rows, 1);
}

// A position from the file that lies off the screen (a damaged file, one from a larger screen) leaves the
// palette where it was; one on the screen moves it there.
TEST_F(PopupPaletteTest, APositionOffTheScreenLeavesThePaletteInReach) {
    QTemporaryDir folder;
    const std::u16string file = (folder.path() + QStringLiteral("/layout.ini")).toStdU16String();
    WindowRecord* record = nullptr;
    ASSERT_TRUE(FindWindowRecord(toolbar->windowNumber, &record));
    toolbar->MoveTo(20, 80, false);
    struct Case {
        const char16_t* position;
        int32_t x, y;
    };
    // Two negative coordinates, one negative one and one far too large are each refused as a
    // whole: 30,-5 does not even move the palette to x = 30.
    for (Case c : {Case{u"-1,-1", 20, 80}, Case{u"30,-5", 20, 80}, Case{u"100000,50", 20, 80},
                   Case{u"40,90", 40, 90}}) {
        ASSERT_TRUE(IniPutString(u"PalletPositions", u"ToolBar Popup", c.position, file.c_str()));
        // Put back before each load, so that a position taken over in one case cannot pass for the
        // result of the next.
        toolbar->MoveTo(20, 80, false);
        LoadPaletteWindowState(record, file.c_str(), u"PalletPositions", nullptr);
        EXPECT_EQ(toolbar->left, c.x) << Narrow(String(c.position));
        EXPECT_EQ(toolbar->top, c.y) << Narrow(String(c.position));
    }
}

// A clock moved by hand, so that the delay of the tips can be tested to the tick without waiting
// for it.
uint32_t gFakeTicks = 1000;
uint32_t PaletteTicks() {
    return gFakeTicks;
}

// Found by its object name among the top-level windows; null as long as no tip window has been
// made.
QWidget* PaletteTooltip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("VEK-TRAX ToolTip"))
            return w;
    return nullptr;
}

TEST_F(PopupPaletteTest, ATipShowsAfterThePointerRestsAndFurtherCellsShowTheirsAtOnce) {
    BuildPopupPalettes();
    SYS_ShowTooltip(2, 0, 0, nullptr);
    // The clock is replaced before the first move, because the delay is measured from the time
    // read then. It is global and is handed back at the end of the test.
    SetTickSource(PaletteTicks);
    toolbar->SetTool(1, u"Line", u"Line by two points (L)|Line");
    toolbar->SetTool(0, u"Select", u"Select");
    // A move without a button, sent to the window as the system would (QTest would warp the pointer).
    auto move = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, Canvas(toolbar)->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Canvas(toolbar), &event);
        Drain();
    };
    move(CellCentre(1));
    move(CellCentre(1) + QPoint(2, 0)); // resting in the cell starts the delay
    // 0.8 s at 60 ticks a second are 48 ticks: 47 are too few, and the two added next make 49.
    gFakeTicks += 47;
    PollTimers();
    EXPECT_FALSE(IsHoverTipShown()) << "not before 0.8 s";
    gFakeTicks += 2;
    PollTimers();
    EXPECT_TRUE(IsHoverTipShown());
    ASSERT_NE(PaletteTooltip(), nullptr);
    EXPECT_TRUE(PaletteTooltip()->isVisible());
    const QPoint corner = ScreenOf(toolbar, CellCentre(1) + QPoint(2, 0));
    // The tip stands 6 pixels right of and 16 below the place where the pointer came to rest.
    EXPECT_EQ(PaletteTooltip()->pos(), corner + QPoint(6, 16));

    // The next cell of the same window: hidden, then shown on the next move without a delay.
    move(CellCentre(0));
    EXPECT_FALSE(IsHoverTipShown());
    // The clock has not moved since the first tip, so this one can only appear because the delay
    // is skipped.
    move(CellCentre(0) + QPoint(1, 1));
    PollTimers();
    EXPECT_TRUE(IsHoverTipShown());

    // Switched off, nothing shows.
    HideHoverTip();
    SetHoverTipsEnabled(false);
    move(CellCentre(1));
    move(CellCentre(1) + QPoint(1, 0));
    // Twice the delay, so only the switch can be what holds the tip back.
    gFakeTicks += 100;
    PollTimers();
    EXPECT_FALSE(IsHoverTipShown());
    // The switch is global as well and would silence the tips in later tests.
    SetHoverTipsEnabled(true);
    SetTickSource(nullptr);
}

TEST_F(PopupPaletteTest, ADoubleClickSetsTheCurrentValueAndTellsTheClickCallback) {
    // The callback is a lambda without captures, which leaves it no way to reach locals; it
    // reports through statics.
    static PopupPalette* told = nullptr;
    static int16_t value = -1;
    toolbar->clickCallback = [](PopupPalette* palette, int16_t v) {
        told = palette;
        value = v;
    };
    // The double click is recognised by this hook, which is called as the pump hands out the input
    // in Drain.
    gAppState->SetWindowObjectHook(PaletteClickHook);
    toolbar->currentValue = 0;
    // Two clicks 100 ms apart by the time of the input, far from the times of other tests' clicks.
    const QPointF at(CellCentre(0)), global(Canvas(toolbar)->mapToGlobal(CellCentre(0)));
    for (unsigned long time : {1ul << 30, (1ul << 30) + 100}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        // The time is set on the event itself, so the 100 ms between the presses do not depend on
        // how fast the test runs.
        press.setTimestamp(time);
        QCoreApplication::sendEvent(Canvas(toolbar), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, {}, {});
        release.setTimestamp(time + 30);
        QCoreApplication::sendEvent(Canvas(toolbar), &release);
    }
    Drain();
    EXPECT_EQ(toolbar->currentValue, 1);
    EXPECT_EQ(told, toolbar);
    EXPECT_EQ(value, 1);
}

TEST_F(PopupPaletteTest, ListCellsToggleAndRadioWithoutEndingTheCommand) {
    auto* list = new PopupPalette(u"Mode Popup");
    list->paletteNumber = 40;
    list->windowKind = kPaletteHorizontal;
    list->columns = 4;
    list->rows = 1;
    list->cellCount = 4;
    list->buttonWidth = list->buttonHeight = 24;
    list->CreateCellRects(4);
    // Cells with the same group of 1 form a radio pair, 101 makes a toggle that stands alone, and
    // 0 is a plain command cell.
    const int16_t groups[] = {1, 1, 101, 0};
    for (int16_t i = 0; i < 4; ++i) {
        PaletteCellRect rect;
        // Cells lie side by side from x = 2: cell 1 covers 26 to 50 and cell 3 covers 74 to 98, so
        // the clicks at 35 and 85 below fall into them.
        rect.left = 2 + i * 24;
        rect.top = 2;
        rect.right = rect.left + 24;
        rect.bottom = 26;
        rect.group = groups[i];
        list->cellRects.push_back(rect);
        list->cellBitmaps[i] = "CIRCLE_1.bmp";
    }
    list->flyoutLinks[3] = 3;
    gFaceColor = RgbColor{0xEC, 0xEC, 0xEC}; // a light button face, as the prompt bar sets it
    list->left = 100;
    list->top = 400;
    // Four cells of 24 and a margin of 2 on either side make 100, and registering must not widen
    // it as it does a strip.
    list->width = 4 * 24 + 4;
    list->height = 28;
    ASSERT_GE(RegisterPopupPalette(list, -1), 0);
    EXPECT_EQ(list->width, 100) << "a list palette keeps the size its builder gave";
    EXPECT_EQ(list->right, 200);
    EXPECT_EQ(list->HitTestCell(30, 10), 1);
    // (1, 1) lies in the margin and belongs to no cell.
    EXPECT_EQ(list->HitTestCell(1, 1), -1);
    HandlePaletteEvent(40, 100, 400, 1);

    // The rows build on each other: each gives the states after its click, starting from what the
    // row before left. The toggle at 60 therefore leaves the radio pair alone.
    const struct {
        int x;
        bool on[3];
    } clicks[] = {
        {10, {true, false, false}}, // radio on
        {35, {false, true, false}}, // the other radio cell of the group turns the first off
        {60, {false, true, true}},  // toggle on
        {60, {false, true, false}}, // and off again
    };
    for (const auto& click : clicks) {
        list->OnClick(nullptr, click.x, 10);
        for (int16_t cell = 0; cell < 3; ++cell)
            EXPECT_EQ(list->cellRects[size_t(cell)].state != 0, click.on[cell])
                << click.x << " cell " << cell;
        // Mode cells only change their state; the running command goes on.
        EXPECT_EQ(gCommandState, 0);
    }
    // A plain cell posts its command; its flyout link shows the tear-off arrow in its corner.
    gMouseButton = 0;
    list->OnClick(nullptr, 85, 10);
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(gAppState->pendingGroup, 40);
    EXPECT_EQ(gAppState->pendingItem, 3);
    SysDC* dc = SYS_GetWindowContext(list->windowNumber);
    ASSERT_NE(dc, nullptr);
    // The arrow's solid corner, clear of the cell icon's outline, must show its ink over the highlight.
    int dark = 0;
    // The 4 by 4 pixels in the lower right corner of cell 3, which ends at (98, 26). More than 10
    // of these 16 have to be dark.
    for (int y = 22; y < 26; ++y)
        for (int x = 94; x < 98; ++x) {
            const int32_t pixel = SYS_GetContextPixel(dc, x, y);
            dark += ((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x80;
        }
    EXPECT_GT(dark, 10);
    // A point just inside the left edge of cell 3; the plain face colour there would mean that no
    // highlight was drawn.
    EXPECT_NE(SYS_GetContextPixel(dc, 76, 14), 0xECECEC) << "the current cell is drawn highlighted";
}

TEST_F(PopupPaletteTest, TheFlyoutsCurrentToolIsThePendingTool) {
    // Makes cell 2 the current tool of the flyout behind cell 2 of palette 100, which is the
    // circle palette.
    SelectFlyoutTool(100, 2, 2);
    EXPECT_EQ(circles->selectedCell, 2);
    circles->SetTool(2, u"Circle3", u"Circle through three points|Circle 3pt");
    // Cell 2 of the tool bar has a flyout, so tip and bitmap come from the flyout's current cell.
    // The tool bar's own picture there would be CIRCLE_1.bmp.
    gAppState->PostCommand(100, 2);
    String tip;
    const char* bitmap = nullptr;
    int16_t hasHelp = 0;
    ASSERT_TRUE(GetPendingToolBitmap(&tip, &bitmap, &hasHelp));
    EXPECT_EQ(Narrow(tip), "Circle through three points");
    EXPECT_STREQ(bitmap, "CIRCLE_3.bmp");
    EXPECT_EQ(hasHelp, -1);
    EXPECT_FALSE(OpenPaletteToolHelp()) << "no such page";
    // A cell without a flyout stands for the palette's own current tool.
    gAppState->PostCommand(100, 1);
    ASSERT_TRUE(GetPendingToolBitmap(&tip, &bitmap, &hasHelp));
    // The bitmap is that of cell 0, although cell 1 is pending: no cell of the tool bar was
    // clicked, so its current tool is still the first.
    EXPECT_STREQ(bitmap, "SELECT_TOOL.bmp");
    // No palette has the number 7, so there is nothing to show and the call reports failure.
    gAppState->PostCommand(7, 0);
    EXPECT_FALSE(GetPendingToolBitmap(&tip, &bitmap, &hasHelp));
}

TEST_F(PopupPaletteTest, FlippingGivesANewWindowAndTurnsTheRollUpEdges) {
    QTemporaryDir folder;
    const std::u16string file = (folder.path() + QStringLiteral("/layout.ini")).toStdU16String();
    WindowRecord* record = nullptr;
    ASSERT_TRUE(FindWindowRecord(toolbar->windowNumber, &record));
    record->rollTop = 1;
    SavePaletteWindowState(record, file.c_str(), u"PalletPositions");
    int32_t a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(IniGetRect(u"PalletPositions", u"ToolBar PopupCollapse", &a, &b, &c, &d, file.c_str()));
    // The top edge is saved as the third of the four numbers.
    EXPECT_EQ(c, 1);

    ASSERT_TRUE(IniPutString(u"PalletPositions", u"ToolBar PopupFlip", u"Vertical", file.c_str()));
    // Cleared after the save, so that a rolled-up edge found after the load can only come from the
    // file.
    record->rollTop = 0;
    bool flipped = false;
    LoadPaletteWindowState(record, file.c_str(), u"PalletPositions", &flipped);
    ASSERT_TRUE(flipped);
    // Looked up afresh: the flip gives the palette a new window, and the old record pointer must
    // not be used any more.
    ASSERT_TRUE(FindWindowRecord(toolbar->windowNumber, &record));
    EXPECT_EQ(record->kind, kPaletteVertical);
    EXPECT_EQ(record->rollRight, 1) << "top turns into right";
    EXPECT_EQ(record->rollTop, 0);
    EXPECT_EQ(toolbar->buttonWidth, 34);
    // Width and height have changed places, and the cells stay at 34: turning does not add the two
    // pixels a second time.
    EXPECT_EQ(toolbar->width, 34);
    EXPECT_EQ(toolbar->height, 102);
    EXPECT_TRUE(toolbar->IsShown());
    PopupPalette* found = nullptr;
    // The palette is still registered under its number after the change of window.
    EXPECT_TRUE(FindPopupPalette(100, &found));
}

TEST_F(PopupPaletteTest, ADraggedOutlineFollowsThePointerAndSnapsToPalettes) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    SYS_GetWindowRect(toolbar->windowNumber, &l, &t, &r, &b);
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(1) + QPoint(3, 3));
    ASSERT_EQ(gMouseButton, 1);
    bool outlineShown = false;
    QRect outline;
    const QPoint corner = ScreenOf(toolbar, QPoint(0, 0));
    // Three pixels right of the tool bar's right edge: snapped onto it.
    const QPoint near(r + 3 - corner.x(), 10);
    const QPoint far(600, 400);
    // SYS_DragOutline returns only after the release, so the moves, the look at the outline and
    // the release are timed to happen inside it.
    QTimer::singleShot(50, qApp, [&] { QTest::mouseMove(Canvas(toolbar), far); });
    QTimer::singleShot(150, qApp, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("DragOutline") && w->isVisible()) {
                outlineShown = true;
                outline = w->geometry();
            }
        QTest::mouseMove(Canvas(toolbar), near);
    });
    QTimer::singleShot(250, qApp, [&] { QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, near); });
    int32_t x = 0, y = 0;
    SYS_DragOutline(circles->windowNumber, &x, &y, 60, 40);
    EXPECT_TRUE(outlineShown);
    // Read before the pointer moves back: far from every palette the outline's corner is exactly
    // at the pointer.
    EXPECT_EQ(outline.topLeft(), corner + far);
    EXPECT_EQ(x, r) << "snapped left to right";
    // Only x was in reach of an edge; y stays at the pointer's 10 pixels below the corner.
    EXPECT_EQ(y, corner.y() + 10);
    EXPECT_EQ(gMouseButton, 0);
}

TEST_F(PopupPaletteTest, TheFenceShowsWhileDraggedAndLeavesTheWindowAsItWas) {
    SysDC* dc = SYS_GetWindowContext(toolbar->windowNumber);
    ASSERT_NE(dc, nullptr);
    // Reads the whole strip of 102 by 34 pixels, so that two states can be compared pixel by
    // pixel.
    auto snapshot = [dc] {
        std::vector<int32_t> pixels;
        for (int y = 0; y < 34; ++y)
            for (int x = 0; x < 102; ++x)
                pixels.push_back(SYS_GetContextPixel(dc, x, y));
        return pixels;
    };
    const std::vector<int32_t> before = snapshot();
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, QPoint(10, 5));
    int changedWhileDragged = 0;
    QTimer::singleShot(50, qApp, [&] { QTest::mouseMove(Canvas(toolbar), QPoint(60, 25)); });
    QTimer::singleShot(150, qApp, [&] {
        const std::vector<int32_t> during = snapshot();
        for (size_t i = 0; i < during.size(); ++i)
            changedWhileDragged += during[i] != before[i];
        QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, QPoint(70, 30));
    });
    int32_t x = -1, y = -1;
    {
        // Makes the tool bar's context the one the fence is drawn in. The scope ends before the
        // pixels are compared.
        DrawingContextScope scope(dc);
        SYS_TrackFence(10, 5, &x, &y);
    }
    // From (10, 5) to (60, 25) the fence covers 50 * 20 = 1000 pixels, of which more than half
    // must differ. An outline alone would change only about 140, so the fill has to be there too.
    EXPECT_GT(changedWhileDragged, 50 * 20 / 2);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 30);
    // Every pixel has to be as before, including those covered at the larger size the fence had at
    // its release.
    EXPECT_EQ(snapshot(), before);
}

// Under load the fence's release and the press of the next click have both come before the fence reads
// them: the fence ends at its release, and the next press keeps its button held.
TEST_F(PopupPaletteTest, TheFenceEndsAtItsReleaseAndLeavesALaterPressHeld) {
    SysDC* dc = SYS_GetWindowContext(toolbar->windowNumber);
    ASSERT_NE(dc, nullptr);
    // All three events are sent before the fence starts, so it finds them waiting in the queue
    // together.
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, QPoint(12, 6));
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, QPoint(70, 30));
    int32_t x = -1, y = -1;
    {
        DrawingContextScope scope(dc);
        SYS_TrackFence(10, 5, &x, &y);
    }
    // The result is the place of the release, not that of the later press at (70, 30).
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(gMouseButton, 1) << "the later press reads as released";
    // Lets go of the second press, so that no later test begins with the button down.
    QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, QPoint(70, 30));
}

TEST_F(PopupPaletteTest, DestroyedPalettesLeaveTheirWindowsHiddenAndEmpty) {
    WindowRecord* record = nullptr;
    ASSERT_TRUE(FindWindowRecord(toolbar->windowNumber, &record));
    // Taken beforehand, since the palette that holds the number is gone after the next call.
    const int16_t window = toolbar->windowNumber;
    DestroyPopupPalettes();
    // The window's record outlives its palette, so its pointer has to be cleared, or the redraw
    // below would reach a destroyed object. TearDown calls DestroyPopupPalettes once more, with
    // nothing left to destroy.
    EXPECT_EQ(record->palette, nullptr);
    EXPECT_FALSE(WindowInSlot(window)->isVisible());
    PopupPalette* found = nullptr;
    EXPECT_FALSE(FindPopupPalette(100, &found));
    record->Redraw(); // draws no palette
}

TEST(FenceColorsTest, TransparencyGivesTheFillAndOutlineAlphas) {
    // The fill is the opaque share of 255, cut to a whole number: a transparency of 90 leaves 10
    // percent, 25.5, hence 25, and 15 leaves 216.75, hence 216. The outline is more opaque than
    // the fill in every row and stops at 255.
    const struct {
        int32_t transparency, fill, outline;
    } cases[] = {{90, 25, 64}, {10, 229, 255}, {80, 51, 90}, {15, 216, 255}};
    for (const auto& c : cases) {
        int32_t fill = 0, outline = 0;
        SYS_FenceAlphas(c.transparency, &fill, &outline);
        EXPECT_EQ(fill, c.fill) << c.transparency;
        EXPECT_EQ(outline, c.outline) << c.transparency;
    }
}

} // namespace
