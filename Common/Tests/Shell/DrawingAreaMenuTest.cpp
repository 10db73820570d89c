// The drawing-area context menu: the standard-view codes, the work-plane items a view allows, and
// selecting, showing and hiding by family.
#include "Shell/DrawingAreaMenu.h"

#include "../Foundation/StringTestSupport.h"
#include "ContextMenuFixture.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/StringTable.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Views/CoordSystem.h"

#include <memory>
#include <string>

namespace {

// Adds four entities of different families to the base drawing: a line, an infinite plane, a text
// and a dimension. Tests run a choice through RunDrawingAreaChoice, without opening a popup, and
// compare the flag vectors that Shown and Selected return. Their order is fixed, so {1, 0, 1, 1}
// from Shown means that only the plane is hidden.
class DrawingAreaMenuTest : public ContextMenuFixture {
protected:
    void SetUp() override {
        ContextMenuFixture::SetUp();
        line = AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
        plane = Place(new InfinitePlaneEntity);
        text = Place(new TextEntity(Vec3{5, 5, 0}, u"Note"));
        dimension = Place(new DimensionEntity);
    }
    // Hands the entity back with its own type, so that it can be kept in a typed member. It does
    // not update the extents as AddLine does, so it suits tests that look at flags and names and
    // not at places on the screen.
    template <class T>
    T* Place(T* entity) {
        list.AddEntity(entity);
        entity->SetLayer(layers.GetWorkLayer());
        return entity;
    }
    // Which of line, plane, text and dimension are shown, and which selected.
    std::vector<int> Shown() {
        return {line->attributes.displayed, plane->attributes.displayed, text->attributes.displayed,
                dimension->attributes.displayed};
    }
    std::vector<int> Selected() {
        return {line->attributes.selected, plane->attributes.selected, text->attributes.selected,
                dimension->attributes.selected};
    }

    LineEntity* line = nullptr;
    InfinitePlaneEntity* plane = nullptr;
    TextEntity* text = nullptr;
    DimensionEntity* dimension = nullptr;
};

TEST(DrawingAreaMenuCodes, StandardViewItemsGiveTheirCodes) {
    // Items count from 1 and the array from 0: item 2 must give 5, item 3 must give 4, and items 9
    // and 10 give the negative codes.
    const int expected[] = {3, 5, 4, 6, 8, 7, 9, 10, -1, -2};
    for (int16_t item = 1; item <= 10; ++item)
        EXPECT_EQ(StandardViewCode(item), expected[item - 1]) << item;
}

TEST_F(DrawingAreaMenuTest, AViewOfSubtypeTwoDisablesWorkPlaneItemsThreeAndFour) {
    // The subtype is set before the menu is made, because the items are read right after
    // MakeDrawingAreaMenu with no further update.
    view.attributes.subtype = 2;
    std::unique_ptr<DrawingAreaMenu> menu = MakeDrawingAreaMenu();
    const bool enabled[] = {true, true, false, false, true};
    for (int16_t n = 1; n <= 5; ++n)
        EXPECT_EQ(Item(*menu->popup, kWorkPlaneSubmenuGroup, n)->IsEnabled(), enabled[n - 1]) << n;
}

TEST_F(DrawingAreaMenuTest, NamedWorkPlanesAreOfferedFromItemSeventeen) {
    auto* plane1 = Place(new CoordSystem(kCoordSystemNamed));
    auto* plane2 = Place(new CoordSystem(kCoordSystemNamed));
    plane1->SetName(String(u"Bench"));
    plane2->SetName(String(u"Wall"));
    std::unique_ptr<DrawingAreaMenu> menu = MakeDrawingAreaMenu();
    // Item numbers follow the index in coordSystems, starting at 17: index 0, Bench, is item 17
    // and index 1, Wall, is item 18. With two planes item 19 must therefore be absent.
    ASSERT_EQ(menu->coordSystems.size(), 2u);
    EXPECT_EQ(Str(Item(*menu->popup, kWorkPlaneSubmenuGroup, 18)->GetText()), u"Wall");
    EXPECT_EQ(Item(*menu->popup, kWorkPlaneSubmenuGroup, 19), nullptr);
}

TEST_F(DrawingAreaMenuTest, FamiliesOfSelectShowAndHide) {
    std::unique_ptr<DrawingAreaMenu> menu = MakeDrawingAreaMenu();
    // Select item 5 takes dimensions only.
    RunDrawingAreaChoice(*menu, kSelectFamilyMenuGroup, 5, 0, 0);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 0, 1}));

    // Item 14 clears the selection and ends the waiting tool.
    gCommandState = 0;
    RunDrawingAreaChoice(*menu, kDrawingAreaMenuGroup, 14, 0, 0);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(gCommandState, 1);
    // Put back to 0 so that the choices below do not start with the state that item 14 left.
    gCommandState = 0;

    // Hide item 3 takes the infinite plane with the surfaces; show item 3 leaves it hidden.
    RunDrawingAreaChoice(*menu, kHideFamilyMenuGroup, 3, 0, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1, 1}));
    // Hide item 5 takes the text and the dimension together, while select item 5 above took the
    // dimension alone. The item numbers of the select menu thus do not carry over to hide and
    // show.
    RunDrawingAreaChoice(*menu, kHideFamilyMenuGroup, 5, 0, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 0}));
    RunDrawingAreaChoice(*menu, kShowFamilyMenuGroup, 3, 0, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 0}));
    RunDrawingAreaChoice(*menu, kShowFamilyMenuGroup, 5, 0, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1, 1}));

    // Each hide or show is one undo group, the empty show dropped.
    ASSERT_EQ(undo.CountGroups(), 3);
    // Groups are counted from the end: 1 is the show of item 5 and 2 the hide of item 5. String
    // 517 names a show and 515 a hide.
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), Str(StringRef(517).GetString()));
    EXPECT_EQ(Str(undo.GroupFromEnd(2)->name), Str(StringRef(515).GetString()));
    undo.Undo(1, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 0}));
    // The second call takes back the hide of item 5 and the third the hide of item 3, which brings
    // the plane back, so all four flags end at 1.
    undo.Undo(1, 0);
    undo.Undo(1, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(DrawingAreaMenuTest, ShowLeavesEntitiesOfHiddenLayersAndGroupMembersHidden) {
    line->attributes.displayed = 0;
    text->attributes.displayed = 0;
    // Owner state 2 makes the text a member of a group, whose display a show must leave alone.
    text->attributes.ownerState = 2;
    std::unique_ptr<DrawingAreaMenu> menu = MakeDrawingAreaMenu();
    const String name(u"Off");
    // The menu exists already, and the layer and the dimension's flags change after it. The choice
    // therefore has to go by the state at the time it runs.
    const uint16_t off = layers.CreateLayer(&name, kRootLayer, false);
    layers.SetLayerVisible(off, false);
    dimension->attributes.displayed = 0;
    dimension->SetLayer(off);
    // The line alone comes back. The text stays hidden for its owner state and the dimension for
    // its invisible layer.
    RunDrawingAreaChoice(*menu, kShowFamilyMenuGroup, 1, 0, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 0, 0}));
}

} // namespace
