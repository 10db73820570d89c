// Popup palettes in real palette windows: icons drawn into their cells, a click that posts the cell's
// command and ends the running tool, a held press that opens the flyout, and a drag that tears it off;
// tips with shortcut keys, help page names, hit-testing, snapping and the saved orientation.
#include "UserIo/PopupPalette.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Platform/QtSmallCaption.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "UserIo/DialogBase.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

std::string Narrow(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

// A strip of three 32-pixel cells at (left, 100).
PopupPalette* Strip(const char16_t* key, int16_t id, int16_t kind, int32_t left,
                    std::vector<const char*> bitmaps) {
    auto* palette = new PopupPalette(key);
    palette->paletteNumber = id;
    palette->windowKind = kind;
    palette->columns = kind == kPaletteHorizontal ? 3 : 1;
    palette->rows = kind == kPaletteHorizontal ? 1 : 3;
    palette->cellCount = 3;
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
        toolbar->flyoutLinks[2] = 3;
        ASSERT_GE(RegisterPopupPalette(toolbar, 0), 0);
        circles = Strip(u"Circle Popup", 3, kPaletteVertical, 500,
                        {"CIRCLE_1.bmp", "CIRCLE_2.bmp", "CIRCLE_3.bmp"});
        circles->parentGroup = 100;
        ASSERT_GE(RegisterPopupPalette(circles, 0), 0);
        SetPaletteToolId(100, 3, 2);
        HandlePaletteEvent(100, 100, 100, 1);
        // The window procedures see the input once the pump has run.
        SYS_PumpMouseMessages();
    }
    void TearDown() override {
        // Removing a record moves the later ones down a slot; the records are the caller's to delete.
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            WindowRecord* record = gWindows[0];
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        DestroyPopupPalettes();
        delete gAppState;
        gAppState = nullptr;
        gCommandState = 0;
        SYS_OverrideBaseFolder(0, nullptr);
        QApplication::processEvents();
    }
    QWidget* Canvas(const PopupPalette* palette) {
        auto* floating = dynamic_cast<SmallCaptionWindow*>(WindowInSlot(palette->windowNumber));
        return floating ? floating->Client() : nullptr;
    }
    QPoint CellCentre(int cell) const { return QPoint(cell * 34 + 17, 17); }

    PopupPalette* toolbar = nullptr;
    PopupPalette* circles = nullptr;
};

TEST_F(PopupPaletteTest, RegisteringSizesTheStripAndShowingDrawsTheIcons) {
    EXPECT_EQ(toolbar->buttonWidth, 34);
    EXPECT_EQ(toolbar->width, 102);
    EXPECT_EQ(toolbar->height, 34);
    EXPECT_TRUE(toolbar->IsShown());
    SysDC* dc = SYS_GetWindowContext(toolbar->windowNumber);
    ASSERT_NE(dc, nullptr);
    // Every cell shows the dark lines of its icon.
    for (int cell = 0; cell < 3; ++cell) {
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
    const int16_t ownWindow = circles->windowNumber;
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(2));
    QTimer::singleShot(400, qApp, [&] {
        // While it flies out the circle palette draws into the shared flyout window.
        QWidget* flyout = WindowInSlot(circles->windowNumber);
        flyoutShown = circles->windowNumber != ownWindow && flyout && flyout->isVisible();
        QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(2));
    });
    HandlePaletteClick(toolbar->windowNumber, CellCentre(2).x(), CellCentre(2).y());
    EXPECT_TRUE(flyoutShown);
    EXPECT_FALSE(circles->IsShown()) << "released inside: the flyout closes";
    EXPECT_EQ(gAppState->pendingGroup, 100);
    EXPECT_EQ(gAppState->pendingItem, 2);
    EXPECT_EQ(gCommandState, 1);
}

TEST_F(PopupPaletteTest, DraggingOutOfTheFlyoutToTheRightTearsItOff) {
    const int16_t ownWindow = circles->windowNumber;
    const QPoint far(CellCentre(2).x() + 34 + 200, 20);
    QTest::mousePress(Canvas(toolbar), Qt::LeftButton, {}, CellCentre(2));
    QTimer::singleShot(400, qApp, [&] { QTest::mouseMove(Canvas(toolbar), far); });
    QTimer::singleShot(600, qApp, [&] { QTest::mouseRelease(Canvas(toolbar), Qt::LeftButton, {}, far); });
    HandlePaletteClick(toolbar->windowNumber, CellCentre(2).x(), CellCentre(2).y());
    EXPECT_EQ(circles->windowNumber, ownWindow);
    EXPECT_TRUE(circles->IsShown()) << "a torn-off flyout floats";
    EXPECT_TRUE(WindowInSlot(ownWindow)->isVisible());
    int16_t x = 0, y = 0;
    ASSERT_TRUE(SYS_WindowToScreen(toolbar->windowNumber, &x, &y));
    EXPECT_NEAR(circles->left, x + far.x(), 2);
}

TEST_F(PopupPaletteTest, CellsAreFoundAlongTheStripAndInAGrid) {
    EXPECT_EQ(toolbar->HitTestCell(1, 5), 0);
    EXPECT_EQ(toolbar->HitTestCell(40, 5), 1);
    EXPECT_EQ(toolbar->HitTestCell(101, 5), 2);
    EXPECT_EQ(toolbar->HitTestCell(200, 5), -1);
    EXPECT_EQ(circles->HitTestCell(5, 40), 1);

    PopupPalette grid(u"Grid Popup");
    grid.windowKind = 6;
    grid.columns = 2;
    grid.rows = 3;
    grid.cellCount = 6;
    grid.buttonWidth = grid.buttonHeight = 11;
    // Fewer columns than rows: cells run down the columns.
    EXPECT_EQ(grid.HitTestCell(15, 5), 3);
    EXPECT_EQ(grid.HitTestCell(5, 25), 2);
    EXPECT_EQ(grid.GridCellOrigin(4, 11, 11).x, 10);
    EXPECT_EQ(grid.GridCellOrigin(4, 11, 11).y, 10);
    EXPECT_EQ(grid.HitTestCell(40, 5), -1);
}

TEST(PaletteTextTest, TipsCarryTheirShortcutKey) {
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
    palette.SetTool(0, u"Line", u"Line by two points (L)|Line-2pt");
    palette.SetTool(40, u"Ignored", u"Ignored");
    EXPECT_EQ(Narrow(palette.GetCellTip(0)), "Line by two points");
    EXPECT_EQ(Narrow(palette.GetCellHelpName(0)), "Line-2pt");
    EXPECT_TRUE(palette.cellCommands[39].IsEmpty());
    const std::string page = Narrow(ToolHelpPagePath(String(u" Line-2pt ")));
    EXPECT_NE(page.find("Line2pt.htm"), std::string::npos) << page;
}

TEST_F(PopupPaletteTest, AWindowDraggedNextToAShownPaletteSnapsToItsEdge) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    SYS_GetWindowRect(toolbar->windowNumber, &l, &t, &r, &b);
    int32_t x = r + 5, y = t;
    int16_t edge = 0;
    SnapWindowToPalettes(-1, &x, &y, 50, 30, &edge);
    EXPECT_EQ(edge, 5);
    EXPECT_EQ(x, r);
    x = r + 6;
    y = t + 300;
    SnapWindowToPalettes(-1, &x, &y, 50, 30, &edge);
    EXPECT_EQ(edge, 0);
    x = 8;
    SnapWindowToPalettes(-1, &x, &y, 50, 30, &edge);
    EXPECT_EQ(x, 0);
}

TEST_F(PopupPaletteTest, ASavedHorizontalFlipTurnsAVerticalPaletteAtLoad) {
    QTemporaryDir folder;
    const std::u16string file = (folder.path() + QStringLiteral("/layout.ini")).toStdU16String();
    WindowRecord* record = nullptr;
    ASSERT_TRUE(FindWindowRecord(circles->windowNumber, &record));
    SavePaletteWindowState(record, file.c_str(), u"PalletPositions");
    ASSERT_TRUE(IniPutString(u"PalletPositions", u"Circle PopupFlip", u"horizontal", file.c_str()));
    bool flipped = false;
    LoadPaletteWindowState(record, file.c_str(), u"PalletPositions", &flipped);
    EXPECT_TRUE(flipped);
    EXPECT_EQ(circles->windowKind, kPaletteHorizontal);
    EXPECT_EQ(circles->columns, 3);
    EXPECT_EQ(circles->rows, 1);
}

} // namespace
