// Windows by number: valid numbers, free slots, and drawing into a window's persistent canvas.
#include "Platform/SysWindowNumbers.h"

#include "Model/RgbColor.h"
#include "Platform/QtApp.h"
#include "Platform/QtHandles.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysImages.h"
#include "Platform/SysSmallCaption.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QWidget>

namespace {

// Checks the table that gives widgets small integer numbers: canvas windows fill slots 0 to 99,
// while the frame and the MDI client sit at 100 and 101. Tests create or register windows, then
// reach them again by number through the SYS_ functions. The table and the current drawing context
// outlast a single test, so the fixture empties the table before and after each one and deselects
// the context.
class SysWindowNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt allows no QWidget before the application object exists, so this comes ahead of
        // anything that makes a window.
        EnsureGuiApplication();
        SYS_ClearWindowTable();
    }
    void TearDown() override {
        // The windows are destroyed while the table still knows them; once it is cleared, their
        // numbers would no longer lead to them. Empty slots simply fail, and the result is
        // ignored.
        for (int n = 0; n < 100; ++n)
            SYS_DestroyWindowNumber(n);
        SYS_ClearWindowTable();
        SYS_SetDrawingContext(nullptr);
    }
};

TEST_F(SysWindowNumbersTest, NumbersAreValidOnlyForFilledSlots) {
    QWidget frame, client;
    SetWindowSlot(kFrameWindowNumber, &frame);
    SetWindowSlot(kMdiClientNumber, &client);
    EXPECT_TRUE(SYS_IsValidWindow(100));
    EXPECT_TRUE(SYS_IsValidWindow(101));
    EXPECT_FALSE(SYS_IsValidWindow(102));
    EXPECT_FALSE(SYS_IsValidWindow(-1));
    EXPECT_FALSE(SYS_IsValidWindow(0));
    // Starting at 7 shows that a failed size query writes 0 to both outputs instead of leaving
    // them as they were.
    int32_t w = 7, h = 7;
    EXPECT_FALSE(SYS_GetWindowSize(102, &w, &h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(SYS_SelectWindow(5, 2));
    // A negative number must be refused before it is used as an index.
    EXPECT_FALSE(SYS_InvalidateWindowRect(-3, 0, 0, -1, -1));
    SYS_ClearWindowTable();
    EXPECT_FALSE(SYS_IsValidWindow(101));
}

TEST_F(SysWindowNumbersTest, CanvasWindowsTakeTheLowestFreeNumber) {
    EXPECT_EQ(SYS_CreateCanvasWindow(0, 0, 40, 30), 0);
    EXPECT_EQ(SYS_CreateCanvasWindow(0, 0, 40, 30), 1);
    // Number 1 is still in use here, so getting 0 back proves that the search starts from the
    // bottom and does not just continue after the last number given.
    EXPECT_TRUE(SYS_DestroyWindowNumber(0));
    EXPECT_FALSE(SYS_IsValidWindow(0));
    EXPECT_EQ(SYS_FindFreeWindowSlot(), 0);
    // Slot 1 is still filled, so this adds 99 windows to reach the full hundred; after that both
    // the search and the creation answer -1.
    for (int n = 0; n < 100; ++n)
        if (!SYS_IsValidWindow(n))
            SYS_CreateCanvasWindow(0, 0, 4, 4);
    EXPECT_EQ(SYS_FindFreeWindowSlot(), -1);
    EXPECT_EQ(SYS_CreateCanvasWindow(0, 0, 4, 4), -1);
}

TEST_F(SysWindowNumbersTest, CanvasCopyShowsTheWindowsOwnPictureWhateverCoversIt) {
    const int32_t n = SYS_CreateCanvasWindow(10, 10, 40, 30);
    ASSERT_GE(n, 0);
    ASSERT_TRUE(SYS_SelectWindow(n, 2));
    SYS_SetColorRGB(RgbColor{255, 0, 0});
    SYS_SetPen(0, 1, 1);
    // A line whose two ends coincide marks one pixel, which gives the checks below an exact
    // position.
    SYS_DrawLine(3, 4, 3, 4);
    QWidget cover;
    cover.setGeometry(WindowInSlot(n)->geometry());
    cover.setStyleSheet(QStringLiteral("background: blue"));
    cover.show();

    const uint8_t grey[3] = {9, 9, 9};
    // The rectangle is left, top, right, bottom with the far edges excluded: 42 - 2 = 40 wide and
    // 12 - 2 = 10 high. The red pixel at canvas (3, 4) therefore lands at (1, 2) in the copy.
    SysBitmap* part = SYS_CopyWindowCanvas(n, 2, 2, 42, 12, grey);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->image.size(), QSize(40, 10));
    EXPECT_EQ(part->image.pixel(1, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(part->image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    // Past the canvas's right edge: the background.
    EXPECT_EQ(part->image.pixel(39, 5) & 0xFFFFFF, 0x090909u);
    SYS_DeleteBitmap(&part);
    // A rectangle with no width, from 5 to 5, yields no bitmap, and neither does a number without
    // a window.
    EXPECT_EQ(SYS_CopyWindowCanvas(n, 5, 5, 5, 9, grey), nullptr);
    EXPECT_EQ(SYS_CopyWindowCanvas(n + 1, 0, 0, 4, 4, grey), nullptr);
}

TEST_F(SysWindowNumbersTest, DrawingLandsInTheSelectedWindowsCanvasAndStays) {
    const int32_t n = SYS_CreateCanvasWindow(10, 10, 40, 30);
    ASSERT_GE(n, 0);
    ASSERT_TRUE(SYS_SelectWindow(n, 2));
    SysDC* dc = SYS_GetWindowContext(n);
    ASSERT_NE(dc, nullptr);
    // Selecting a window makes its context the current one, which is where the drawing calls below
    // go without naming a window.
    EXPECT_EQ(gCurrentDC, dc);
    int32_t w = 0, h = 0;
    EXPECT_TRUE(SYS_GetWindowSize(n, &w, &h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);

    SYS_SetColorRGB(RgbColor{255, 0, 0});
    SYS_SetPen(0, 1, 1);
    SYS_DrawLine(3, 4, 3, 4);
    EXPECT_EQ(SYS_GetContextPixel(dc, 3, 4), 0xFF0000);
    EXPECT_TRUE(SYS_InvalidateWindowRect(n, 0, 0, -1, -1));
    EXPECT_TRUE(SYS_SetWindowTitle(n, String(u"Part 1")));

    // A larger window keeps what was drawn.
    WindowInSlot(n)->resize(80, 60);
    // The context is asked for again by number instead of reusing the pointer from before the
    // resize. The old pixel must survive, and the area gained by growing, such as (70, 50), must
    // start out white.
    EXPECT_EQ(SYS_GetContextPixel(SYS_GetWindowContext(n), 3, 4), 0xFF0000);
    EXPECT_EQ(SYS_GetContextPixel(SYS_GetWindowContext(n), 70, 50), 0xFFFFFF);

    SYS_SelectWindow(n, 4);
    EXPECT_FALSE(WindowInSlot(n)->isVisible());
    SYS_DestroyWindowNumber(n);
    // Destroying the selected window must also clear the current context, or the next drawing call
    // would go to a context whose window is gone.
    EXPECT_EQ(gCurrentDC, nullptr);
}

} // namespace

namespace {

TEST_F(SysWindowNumbersTest, ScreenAreaOfTheClientKeepsClearOfItsEdges) {
    QWidget client;
    client.resize(300, 200);
    SetWindowSlot(kMdiClientNumber, &client);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t flag = 0;
    // For a client 300 wide and 200 high the area runs from 7 to 300 - 3 = 297 across, while the
    // full height from 0 to 200 is kept.
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(left, 7);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(right, 297);
    EXPECT_EQ(bottom, 200);
    SysRect rect;
    SYS_GetScreenRect(&rect, &flag, 0);
    EXPECT_EQ(rect.right, 297);
    QWidget* native = nullptr;
    EXPECT_TRUE(SYS_GetNativeWindow(kMdiClientNumber, &native));
    EXPECT_EQ(native, &client);
    EXPECT_FALSE(SYS_GetNativeWindow(102, &native));
    // The failed lookup overwrites the pointer left by the successful one, so a caller cannot go
    // on with the previous window.
    EXPECT_EQ(native, nullptr);
    // Without two monitors mode 2 is the primary work area, one less at right and bottom.
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 2);
    EXPECT_GT(right, left);
    EXPECT_GT(bottom, top);
    EXPECT_GE(SYS_GetMonitorCount(), 1);
}

TEST_F(SysWindowNumbersTest, RectanglesAndPointsOfAWindow) {
    const int32_t n = SYS_CreateCanvasWindow(0, 0, 40, 30);
    ASSERT_GE(n, 0);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // The function returns the bottom coordinate, and 0 for an empty slot. EXPECT_EQ takes its
    // operands by reference, so bottom is compared after the call has filled it.
    EXPECT_EQ(SYS_GetWindowRect(n, &left, &top, &right, &bottom), bottom);
    EXPECT_EQ(right - left, 40);
    EXPECT_EQ(bottom - top, 30);
    int16_t x = 5, y = 6;
    ASSERT_TRUE(SYS_WindowToScreen(n, &x, &y));
    EXPECT_EQ(x, left + 5);
    EXPECT_EQ(y, top + 6);
    ASSERT_TRUE(SYS_ScreenToWindow(n, &x, &y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_FALSE(SYS_ScreenToWindow(102, &x, &y));
    EXPECT_EQ(SYS_GetWindowRect(102, &left, &top, &right, &bottom), 0);
    EXPECT_EQ(SYS_GetActiveWindowNumber(), -1);
}

} // namespace

namespace {

TEST_F(SysWindowNumbersTest, ANewDrawingWindowBesideAMaximisedOneOpensMaximised) {
    // A real QMdiArea is used here, where other tests make do with a plain widget, because the
    // drawing windows have to become its sub-windows to be maximised inside it.
    QMdiArea client;
    client.resize(400, 300);
    SetWindowSlot(kMdiClientNumber, &client);
    const int32_t first = SYS_CreateCanvasWindow(10, 20, 100, 80);
    ASSERT_EQ(first, 0);
    EXPECT_FALSE(SYS_IsWindowZoomed(first));
    // Size 0, 0 is a request to maximise and -1, -1 a request to minimise; neither is taken as a
    // size in pixels.
    ASSERT_TRUE(SYS_SizeWindow(first, 0, 0));
    EXPECT_TRUE(SYS_IsWindowZoomed(first));
    EXPECT_EQ(SYS_GetActiveWindowNumber(), first);
    const int32_t second = SYS_CreateCanvasWindow(10, 20, 100, 80);
    // The second window asked for 100 by 80 but takes over the maximised state of the window
    // already there.
    EXPECT_TRUE(SYS_IsWindowZoomed(second));
    EXPECT_EQ(SYS_GetActiveWindowNumber(), second);
    ASSERT_TRUE(SYS_SizeWindow(second, -1, -1));
    EXPECT_TRUE(SYS_IsWindowIconic(second));
    EXPECT_TRUE(SYS_DestroyWindowNumber(second));
    EXPECT_TRUE(SYS_DestroyWindowNumber(first));
    EXPECT_TRUE(client.subWindowList().isEmpty());
    // The MDI area is local to this test, so the table drops its pointer while the object still
    // exists.
    SYS_ClearWindowTable();
}

} // namespace

namespace {

// Fields not set here keep their defaults. The marker is one of them, and the lookups below depend
// on it.
WindowRecord Record(int16_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    WindowRecord r;
    r.kind = kind;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

TEST_F(SysWindowNumbersTest, RecordsGetWindowsByKindAndTheirNumbers) {
    WindowRecord drawing = Record(1, 10, 10, 110, 90);
    WindowRecord palette = Record(2, 200, 100, 260, 300);
    WindowRecord none = Record(5, 0, 0, 10, 10);
    ASSERT_TRUE(SYS_CreateWindow(&drawing));
    ASSERT_TRUE(SYS_CreateWindow(&palette));
    EXPECT_FALSE(SYS_CreateWindow(&none));
    EXPECT_EQ(drawing.windowNumber, 0);
    EXPECT_EQ(palette.windowNumber, 1);
    // The palette was created after the drawing window yet did not take over the current context.
    EXPECT_EQ(gCurrentDC, SYS_GetWindowContext(0));
    EXPECT_NE(SYS_GetWindowContext(1), nullptr);
    EXPECT_EQ(SYS_GetWindowRecord(WindowInSlot(0)), &drawing);
    EXPECT_EQ(SYS_GetWindowNumber(WindowInSlot(1)), 1);

    // The palette's client area covers the record's rectangle.
    auto* floating = WindowInSlot(1);
    // A palette is an outer floating window around a client widget, and either one leads back to
    // number 1.
    QWidget* client = floating->findChild<QWidget*>(QStringLiteral("VEK-TRAX Menu"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(SYS_GetWindowNumber(client), 1);
    const QPoint corner = client->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(corner, QPoint(200, 100));
    // The size follows from the record: 260 - 200 = 60 across and 300 - 100 = 200 down, without
    // the frame and caption.
    EXPECT_EQ(client->size(), QSize(60, 200));

    // Placed by its caption: the window's corner lands at x - caption thickness, y - 1.
    ASSERT_TRUE(SYS_MoveWindow(1, 300, 50, false));
    EXPECT_EQ(floating->pos(), QPoint(300 - SYS_GetCaptionSize(1), 49));
    // With true the point is the outer window's own corner, so no caption correction is applied.
    ASSERT_TRUE(SYS_MoveWindow(1, 300, 50, true));
    EXPECT_EQ(floating->pos(), QPoint(300, 50));
    // The size given is that of the client; the floating window around it comes out larger by its
    // caption and frame.
    ASSERT_TRUE(SYS_SizeWindow(1, 80, 120));
    EXPECT_EQ(client->size(), QSize(80, 120));

    // A wrong marker unbinds.
    drawing.marker = 1;
    // Lookup from a widget checks the record's marker, so a damaged record gives neither a record
    // nor a number, even though the window is still in its slot.
    EXPECT_EQ(SYS_GetWindowRecord(WindowInSlot(0)), nullptr);
    EXPECT_EQ(SYS_GetWindowNumber(WindowInSlot(0)), -1);
    drawing.marker = kWindowRecordMarker;
    QWidget stray;
    EXPECT_EQ(SYS_GetWindowRecord(&stray), nullptr);
    EXPECT_EQ(SYS_GetWindowRecord(nullptr), nullptr);
}

} // namespace
