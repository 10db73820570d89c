// Window records without native windows: lookups by number after the table closes up, double clicks
// handed to the program's hooks, and window extents.
#include "Platform/WindowRecord.h"

#include "Model/AppState.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

namespace {

// The value -1 means that the hook has not been called; the numbers used in this test are
// positive.
int gHookedWindow = -1;
void* gHookedPalette = nullptr;

int DrawingHook(int windowId) {
    gHookedWindow = windowId;
    return 1;
}
int PaletteHook(void* palette) {
    gHookedPalette = palette;
    return 1;
}

class WindowRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAppState = &state;
        // The table is global, so records left in it by another test would shift the slots used
        // here.
        ClearWindowTable();
        // The numbers are out of order and differ from their slots, so a lookup that confused the
        // two would fail.
        for (int16_t number : {4, 9, 2}) {
            auto* record = new WindowRecord;
            record->kind = kDrawingWindowKind;
            record->windowNumber = number;
            record->right = record->left + 50 + number;
            gWindows[gWindowCount++] = record;
        }
    }
    void TearDown() override {
        // Removal from the table does not free a record, so a test that removes one deletes it
        // itself, and this loop frees those still listed.
        for (int slot = 0; slot < gWindowCount; ++slot)
            delete gWindows[slot];
        ClearWindowTable();
        gAppState = nullptr;
    }
    AppState state;
};

TEST_F(WindowRecordTest, RecordsAreFoundByNumberAfterTheTableClosesUp) {
    WindowRecord* first = gWindows[0];
    RemoveWindowRecord(4);
    delete first;
    EXPECT_EQ(gWindowCount, 2);
    // After number 4 leaves slot 0, number 9 moves to slot 0 and number 2 to slot 1, and the freed
    // last slot is cleared.
    EXPECT_EQ(gWindows[2], nullptr);
    WindowRecord* found = nullptr;
    ASSERT_EQ(FindWindowRecord(2, &found), 1);
    EXPECT_EQ(found, gWindows[1]);
    EXPECT_EQ(FindWindowRecord(4, &found), 0);
    // A failed lookup also resets the result, which still held the record of window 2.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(FindWindowRecord(0xFFFF, &found), 0);
    int32_t left, top, right, bottom;
    GetWindowPixelRect(9, &left, &top, &right, &bottom);
    // The left edge is 0, so the right edge is 0 + 50 + 9 = 59. An unknown number gives 400
    // instead.
    EXPECT_EQ(right, 59);
    GetWindowPixelRect(4, &left, &top, &right, &bottom);
    EXPECT_EQ(right, 400);
    EXPECT_EQ(bottom, 400);
}

TEST_F(WindowRecordTest, DoubleClicksGoToTheProgramsHooks) {
    state.SetDrawingWindowHook(DrawingHook);
    state.SetWindowObjectHook(PaletteHook);
    gWindows[1]->OnDoubleClick(0, 5, 5);
    // With 0 as first argument the hook stays silent; with 1 it receives the window number, 9 for
    // slot 1.
    EXPECT_EQ(gHookedWindow, -1);
    gWindows[1]->OnDoubleClick(1, 5, 5);
    EXPECT_EQ(gHookedWindow, 9);
    WindowRecord palette;
    palette.kind = 2;
    // The record's own address serves as a recognisable palette pointer, which the hook stores
    // without reading through it.
    palette.palette = reinterpret_cast<PopupPalette*>(&palette);
    palette.OnDoubleClick(1, 0, 0);
    EXPECT_EQ(gHookedPalette, &palette);
}

} // namespace
