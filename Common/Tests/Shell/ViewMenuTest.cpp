// The View menu's zoom items, the drawing-order commands and the key-only commands: display-mode
// toggles, snap toggles and tracking points.
#include "Shell/ViewMenu.h"

#include "ContextMenuFixture.h"
#include "Curves/LineEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Model/SnapManager.h"
#include "Shell/CommandState.h"

#include <vector>

namespace {

// The tests call the menu commands by item number and read the result from the options, the view,
// the entity list or the snap manager. The snap commands work on the global manager, so each test
// puts its own in that place and the previous one returns afterwards.
class ViewMenuTest : public ContextMenuFixture {
protected:
    void SetUp() override {
        ContextMenuFixture::SetUp();
        savedSnap_ = gSnapManager;
        gSnapManager = &snap;
    }
    void TearDown() override {
        gSnapManager = savedSnap_;
        ContextMenuFixture::TearDown();
    }
    // Returns the lines from the head of the list to its tail. The cast is unchecked, so the
    // drawing may hold nothing but lines when this is called.
    std::vector<LineEntity*> Order() {
        std::vector<LineEntity*> order;
        for (EntityListNode* node = list.head; node; node = node->next)
            order.push_back(static_cast<LineEntity*>(node->entity));
        return order;
    }

    SnapManager snap;

private:
    SnapManager* savedSnap_ = nullptr;
};

TEST_F(ViewMenuTest, DisplayModeKeysToggleWithWireframe) {
    struct Case {
        int16_t item;
        uint8_t from, to;
    };
    // Mode 1 is wireframe. Item 13 goes from 1 to 4 and from 4 back to 1, but from a third mode
    // such as 6 it also goes to 1, not to 4. The last row shows that item 26 leaves mode 9 alone.
    const Case cases[] = {{13, 1, 4}, {13, 4, 1}, {13, 6, 1}, {14, 1, 6}, {25, 1, 3}, {26, 1, 5}, {26, 9, 9}};
    for (const Case& c : cases) {
        options.StaticMode = c.from;
        ShortcutOnlyCommand(c.item);
        EXPECT_EQ(options.StaticMode, c.to) << c.item << " from " << int(c.from);
    }
}

TEST_F(ViewMenuTest, TheLastSnapPointJoinsTrackingOnce) {
    snap.trackingSwitch = 1;
    snap.current.point = Vec3{1, 2, 3};
    ShortcutOnlyCommand(29);
    // A shift of 1e-7 still counts as the same point, so the second call adds nothing; the shift
    // of 1e-5 further down is enough for a new one.
    snap.current.point = Vec3{1, 2, 3 + 1e-7};
    ShortcutOnlyCommand(29);
    ASSERT_EQ(snap.trackedCount, 1);
    snap.current.point = Vec3{1, 2, 3 + 1e-5};
    ShortcutOnlyCommand(29);
    EXPECT_EQ(snap.trackedCount, 2);
    // With tracking off even a point far from the tracked ones is not added, so the count stays at
    // 2.
    snap.trackingSwitch = 0;
    snap.current.point = Vec3{7, 7, 7};
    ShortcutOnlyCommand(29);
    EXPECT_EQ(snap.trackedCount, 2);
}

TEST_F(ViewMenuTest, SnapKeysToggleTheirModes) {
    const struct {
        int16_t item;
        int mode;
    } toggles[] = {{4, 20}, {5, 5}, {6, 18}, {7, 8}, {8, 4}, {15, 2}, {16, 1}, {17, 3}, {24, 9}};
    for (const auto& t : toggles) {
        // The state is read first and compared afterwards, so the test doesn't depend on which
        // modes are on by default.
        const bool before = snap.IsModeOn(t.mode);
        ShortcutOnlyCommand(t.item);
        EXPECT_NE(snap.IsModeOn(t.mode), before) << t.item;
    }
    // Item 18 switches two modes with one key, so both are checked.
    const bool eleven = snap.IsModeOn(11), twelve = snap.IsModeOn(12);
    ShortcutOnlyCommand(18);
    EXPECT_NE(snap.IsModeOn(11), eleven);
    EXPECT_NE(snap.IsModeOn(12), twelve);
    // Item 9 switches snapping itself rather than one of the modes, hence the different query.
    const bool first = snap.IsSnapEnabled(0);
    ShortcutOnlyCommand(9);
    EXPECT_NE(snap.IsSnapEnabled(0), first);
}

TEST_F(ViewMenuTest, DrawingOrderMovesTheSelectionAndNothingWithoutOne) {
    LineEntity* a = AddLine(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    LineEntity* b = AddLine(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    LineEntity* c = AddLine(Vec3{0, 2, 0}, Vec3{1, 2, 0});
    for (int16_t item = 1; item <= 4; ++item) {
        // Cleared before each call, so the 1 found afterwards comes from this command: it is set
        // even when there is nothing to move.
        gCommandState = 0;
        ArrangeMenuCommand(item);
        EXPECT_EQ(Order(), (std::vector<LineEntity*>{a, b, c})) << item;
        EXPECT_EQ(gCommandState, 1);
    }
    selection.SelectEntity(a, false, 1, false);
    // Item 2 takes the selected line to the tail, so a, b, c becomes b, c, a. The line stays
    // selected, and item 4 then brings it back to the head.
    ArrangeMenuCommand(2);
    EXPECT_EQ(Order(), (std::vector<LineEntity*>{b, c, a}));
    ArrangeMenuCommand(4);
    EXPECT_EQ(Order(), (std::vector<LineEntity*>{a, b, c}));
}

TEST_F(ViewMenuTest, ZoomItemsScaleAboutTheWindowCentre) {
    // The factor divides the view window, as every zoom by a factor does.
    const double width = view.viewMax.x - view.viewMin.x;
    const double centre = (view.viewMax.x + view.viewMin.x) / 2;
    ViewMenuCommand(64);
    // A factor of 0.75 makes the window wider: a width of 12 becomes 16, so the drawing looks
    // smaller.
    EXPECT_NEAR(view.viewMax.x - view.viewMin.x, width / 0.75, 1e-6);
    EXPECT_NEAR((view.viewMax.x + view.viewMin.x) / 2, centre, 1e-6);
    ViewMenuCommand(65);
    // The second zoom starts from the window the first one left, so the factors combine: 16 / 1.25
    // = 12.8.
    EXPECT_NEAR(view.viewMax.x - view.viewMin.x, width / 0.75 / 1.25, 1e-6);
}

TEST_F(ViewMenuTest, TheAxisItemTogglesTheAxesForThisRunOnly) {
    GeneralPrefs general;
    // The group lives on this test's stack, so the pointer to it is cleared again before the test
    // ends.
    prefs.generalGroup = &general;
    general.SetAxisDisplayed(1);
    ViewMenuCommand(31);
    EXPECT_EQ(general.axisDisplayed, 0);
    ViewMenuCommand(31);
    EXPECT_EQ(general.axisDisplayed, 1);
    // The start-up setting stays as the user set it.
    EXPECT_EQ(general.AxisOnStartup, 1);
    prefs.generalGroup = nullptr;
}

} // namespace
