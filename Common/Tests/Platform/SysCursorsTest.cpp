// Cursors: composing the 32 x 32 picture, the cursor-code table, showing and destroying.
#include "Platform/SysCursors.h"

#include "Platform/QtHandles.h"

#include <gtest/gtest.h>

namespace {

// Makes single-colour bitmaps that serve as the base and overlay pictures of SYS_MakeCursor. The
// tests read the composed picture back pixel by pixel, then release the cursor with
// SYS_DestroyCursor. The later tests check which Qt shape a cursor code gives and how
// SYS_SetCursor keeps track of the cursor shown last, a record that outlives a single call and is
// therefore cleared at the end.
SysBitmap Filled(int width, int height, QRgb colour) {
    SysBitmap bitmap;
    bitmap.image = QImage(width, height, QImage::Format_ARGB32);
    bitmap.image.fill(colour);
    return bitmap;
}

TEST(SysCursors, BaseImageSitsInTheBottomRightCorner) {
    SysBitmap base = Filled(24, 24, qRgba(10, 20, 30, 255));
    // A base of 24 pixels starts at 32 - 24 = 8 in both directions, so columns and rows 0 to 7
    // stay transparent and 8 to 31 carry the colour.
    SysCursor* cursor = SYS_MakeCursor("tool", nullptr, &base, 0, 0);
    ASSERT_NE(cursor, nullptr);
    const QImage& picture = cursor->image;
    ASSERT_EQ(picture.size(), QSize(32, 32));
    for (int i = 0; i < 32; ++i) {
        for (int band = 0; band < 8; ++band) {
            EXPECT_EQ(qAlpha(picture.pixel(i, band)), 0) << i << "," << band;
            EXPECT_EQ(qAlpha(picture.pixel(band, i)), 0) << band << "," << i;
        }
    }
    EXPECT_EQ(picture.pixel(8, 8), qRgba(10, 20, 30, 255));
    EXPECT_EQ(picture.pixel(31, 31), qRgba(10, 20, 30, 255));
    // Takes the pointer by reference and sets it to null, so the caller keeps no dangling cursor.
    SYS_DestroyCursor(cursor);
    EXPECT_EQ(cursor, nullptr);
}

TEST(SysCursors, OverlayBlendsOverTheTopLeftCorner) {
    SysBitmap base = Filled(32, 32, qRgba(0, 0, 200, 255));
    SysBitmap overlay = Filled(16, 16, qRgba(200, 100, 0, 255));
    overlay.image.setPixel(0, 0, qRgba(200, 100, 0, 0));  // fully transparent: keeps the base
    overlay.image.setPixel(1, 0, qRgba(200, 100, 0, 51)); // a = 0.2
    SysCursor* cursor = SYS_MakeCursor("tool", &overlay, &base, 3, 2);
    ASSERT_NE(cursor, nullptr);
    const QImage& picture = cursor->image;
    EXPECT_EQ(picture.pixel(0, 0), qRgba(0, 0, 200, 255));
    // With a = 51 / 255 = 0.2 the blend gives red 200 * 0.2 = 40, green 100 * 0.2 = 20 and blue
    // 200 * 0.8 = 160; the result stays opaque.
    EXPECT_EQ(picture.pixel(1, 0), qRgba(40, 20, 160, 255));
    EXPECT_EQ(picture.pixel(5, 5), qRgba(200, 100, 0, 255));
    // The overlay covers 0 to 15, so this is the first diagonal pixel outside it.
    EXPECT_EQ(picture.pixel(16, 16), qRgba(0, 0, 200, 255));
    EXPECT_EQ(cursor->cursor.hotSpot(), QPoint(3, 2));
    SYS_DestroyCursor(cursor);
}

TEST(SysCursors, OverlayOverTransparencyIsCopied) {
    SysBitmap overlay = Filled(16, 16, qRgba(200, 100, 0, 51));
    SysCursor* cursor = SYS_MakeCursor("spinner", &overlay, nullptr, 0, 0);
    ASSERT_NE(cursor, nullptr);
    // With nothing underneath, colour and alpha are taken over as they are; blending against
    // transparent black would have darkened the colour.
    EXPECT_EQ(cursor->image.pixel(4, 4), qRgba(200, 100, 0, 51));
    EXPECT_EQ(qAlpha(cursor->image.pixel(20, 20)), 0);
    SYS_DestroyCursor(cursor);
}

TEST(SysCursors, NoImageMakesNoCursor) {
    EXPECT_EQ(SYS_MakeCursor("none", nullptr, nullptr, 0, 0), nullptr);
    SysCursor* none = nullptr;
    // Destroying a null cursor is allowed and leaves it null.
    SYS_DestroyCursor(none);
    EXPECT_EQ(none, nullptr);
}

TEST(SysCursors, CodesGiveTheirCursors) {
    struct Case {
        int code;
        Qt::CursorShape shape;
    } cases[] = {
        {9, Qt::WhatsThisCursor}, {14, Qt::WhatsThisCursor},  {121, Qt::WhatsThisCursor},
        {0, Qt::ArrowCursor},     {10, Qt::IBeamCursor},      {115, Qt::SizeAllCursor},
        {116, Qt::SizeAllCursor}, {117, Qt::SizeFDiagCursor}, {118, Qt::SizeVerCursor},
        {119, Qt::SizeHorCursor}, {120, Qt::SizeBDiagCursor}, {3, Qt::CrossCursor},
        {8, Qt::CrossCursor},
    };
    for (const Case& c : cases) {
        SysCursor* cursor = SYS_LoadCursorByCode(c.code);
        ASSERT_NE(cursor, nullptr);
        // Several codes share a shape, such as 9, 14 and 121, so a failure prints the code.
        EXPECT_EQ(cursor->cursor.shape(), c.shape) << c.code;
        SYS_DestroyCursor(cursor);
    }
}

TEST(SysCursors, SettingReturnsTheCursorShownBefore) {
    SysCursor* first = SYS_LoadCursorByCode(1);
    SysCursor* second = SYS_LoadCursorByCode(10);
    SYS_SetCursor(first);
    EXPECT_EQ(SYS_SetCursor(second), first);
    SYS_DestroyCursor(second);
    // The destroyed cursor is not handed back as the one shown before.
    EXPECT_EQ(SYS_SetCursor(first), nullptr);
    // Setting null hands back the last cursor and leaves none shown, so first is no longer in use
    // when it is destroyed.
    EXPECT_EQ(SYS_SetCursor(nullptr), first);
    SYS_DestroyCursor(first);
}

} // namespace
