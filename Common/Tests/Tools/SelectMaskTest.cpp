// The selection mask palette: Clear and Reset and what the pick filter then lets through, the reset of
// a hidden palette on every main-loop turn, the lists of ShowUsedOnly, the dividers' narrowest panes, and
// unnamed colours kept for the session only.
#include "Tools/SelectMask.h"

#include "ToolsFixture.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ListBox.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/SizerGrip.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Replaces the global colour table with one of its own, so colours added by a test do not reach
// the table that was there before.
class SelectMaskTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        savedColors_ = gNamedColors;
        gNamedColors = &colors;
    }
    void TearDown() override {
        // The palette goes before the table is swapped back, because it may still be using colors,
        // which dies with the fixture.
        OpenSelectMask(nullptr);
        gNamedColors = savedColors_;
        ToolsFixture::TearDown();
    }
    LineStandIn* Entity(int kind, const RgbColor& color = RgbColor{0, 0, 255}) {
        LineStandIn* entity = AddLine(Vec3{20, 20, 0}, Vec3{180, 20, 0}, color, kind);
        entity->SetLayer(layers.GetWorkLayer());
        return entity;
    }
    int32_t Lines(int32_t id) {
        // Starts at -1, so a count that was not filled in cannot pass for an empty list.
        int32_t count = -1;
        static_cast<ListBox*>(SelectMaskDialog()->FindControl(id))->GetCount(&count);
        return count;
    }
    // Asks with the selection's default request, the one whose masks the palette edits.
    bool Passes(DrawingEntity* entity) { return EntityPassesFilter(entity, selection.defaultRequest, false); }

    NamedColorTable colors;

private:
    NamedColorTable* savedColors_ = nullptr;
};

} // namespace

TEST_F(SelectMaskTest, ClearMasksEverythingWhileOpenAndAHiddenPaletteMasksNothing) {
    LineStandIn* line = Entity(9);
    OpenSelectMask(&selection);
    ASSERT_NE(SelectMaskDialog(), nullptr);
    ASSERT_TRUE(SelectMaskDialog()->IsOpen());

    ClearSelectionMask(selection);
    EXPECT_FALSE(Passes(line));
    // Stands in for one turn of the main loop, which resets the mask when the palette is hidden.
    RefreshSelectionMask(0);
    EXPECT_FALSE(Passes(line)) << "the open palette keeps the mask";

    // A second call on an open palette closes it; the dialog object remains and can still be
    // asked.
    OpenSelectMask(&selection);
    EXPECT_FALSE(SelectMaskDialog()->IsOpen());
    RefreshSelectionMask(0);
    EXPECT_TRUE(Passes(line)) << "the closed palette restricts nothing";
    // Here open means that the mask lets everything through, not that the palette is showing.
    EXPECT_TRUE(IsSelectionMaskOpen(selection));
}

TEST_F(SelectMaskTest, UntickingAKindMasksOnlyThatKind) {
    LineStandIn* line = Entity(9);
    LineStandIn* circle = Entity(10);
    OpenSelectMask(&selection);
    // The flags are indexed by entity kind, so 10 is the kind given to circle above.
    selection.defaultRequest.kindMask.flags[10] = 0;
    EXPECT_TRUE(Passes(line));
    EXPECT_FALSE(Passes(circle));
}

TEST_F(SelectMaskTest, ShowUsedOnlyListsTheTypesAndColoursInUse) {
    Entity(9);
    Entity(10, RgbColor{1, 2, 3});
    OpenSelectMask(&selection);
    EXPECT_EQ(Lines(102), 2) << "polylines and circles";
    // Entity puts both on the work layer, hence one line for two entities.
    EXPECT_EQ(Lines(105), 1) << "the one layer in use";
    EXPECT_EQ(Lines(108), 2) << "blue and the unnamed colour";
}

TEST_F(SelectMaskTest, AnUnnamedColourIsKeptForTheSessionOutsideTheUsersPalette) {
    const int32_t index = SelectMaskColorIndex(RgbColor{1, 2, 3});
    // The index must lie from kNamedColorPalette up to, but not including, kColorNotInTable.
    // Asking again returns the same index and adds no second entry.
    EXPECT_GE(index, kNamedColorPalette) << "the user's palette, which is saved, stays as it was";
    EXPECT_LT(index, kColorNotInTable);
    EXPECT_EQ(SelectMaskColorIndex(RgbColor{1, 2, 3}), index);
    EXPECT_EQ(colors.FindRGB(RgbColor{1, 2, 3}, -1, 0), index) << "the pick filter finds it too";
}

TEST_F(SelectMaskTest, ADividerDragThatLeavesAPaneUnder70IsRefused) {
    OpenSelectMask(&selection);
    DialogBase* palette = SelectMaskDialog();
    struct Case {
        int32_t sizer, dx;
        int16_t accepted;
    };
    // With the dividers at 95 and 266: the first pane is 85 wide, the middle one 157, the last 90.
    const Case cases[] = {{103, -10, 1}, {103, -20, 0}, {103, 80, 1},
                          {103, 90, 0},  {106, 10, 1},  {106, 30, 0}};
    // Dragging 103 by -10 leaves the first pane 75 wide, by -20 just 65; by 80 it leaves the
    // middle one 77, by 90 just 67. Dragging 106 by 10 leaves the last pane 80, by 30 just 60.
    // Each row counts from the starting positions: dispatching the event asks for consent and does
    // not move the divider.
    for (const Case& c : cases) {
        SizerDragEvent drag(palette->FindControl(c.sizer), c.dx, 0);
        palette->DispatchEvent(c.sizer, drag);
        EXPECT_EQ(drag.accepted, c.accepted) << c.sizer << " " << c.dx;
    }
}
