// The entity context menu: what it offers for each kind, the marks of its sub-menus, the entity the hit
// test takes and the marks it leaves, and its undoable actions.
#include "Shell/EntityContextMenu.h"

#include "../Foundation/StringTestSupport.h"
#include "ContextMenuFixture.h"
#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/TransformedCopy.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysColorChooser.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"

#include <memory>
#include <string>

namespace {

// The compared stretch is clipped at the end of the text, so a text shorter than the start gives
// false and does not throw. An empty start matches any text.
bool StartsWith(const std::u16string& text, const std::u16string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// Checks the entity menu in two ways. Some tests build it with MakeEntityContextMenu and run
// choices through RunEntityMenuChoice, which leaves out mouse and popup. Others call
// ShowEntityContextMenu with a scripted answer, so that the hit test and its pick marks take part
// too. The helpers reduce a menu or the drawing to numbers and flags that can be compared in one
// line.
class EntityContextMenuTest : public ContextMenuFixture {
protected:
    // The label number of each measurement item 11 to 15 the menu shows for the entity (0: no item).
    std::vector<uint32_t> MeasureLabels(DrawingEntity* entity, const std::vector<uint32_t>& candidates) {
        std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(entity, nullptr);
        std::vector<uint32_t> labels;
        for (int16_t n = 11; n <= 15; ++n) {
            MenuItem* item = Item(*menu->popup, kEntityMenuGroup, n);
            uint32_t found = 0;
            // A label is known by its string followed by a colon and a space, so the value behind
            // it does not matter. The colon also keeps a label from matching a longer one that
            // begins with the same words. If several candidates fit, the last one wins.
            for (uint32_t label : candidates)
                if (item && StartsWith(Str(item->GetText()), NumberedStr(label) + u": "))
                    found = label;
            // An item whose label is none of the candidates gives 0 as well, so a label that is
            // new to the menu has to be added to kLabels before the tests can tell it from no
            // item.
            labels.push_back(item ? found : 0);
        }
        return labels;
    }
    // An absent item counts as not marked. A test that expects false here does not show that the
    // item exists.
    bool IsMarked(const PopupMenu& popup, int16_t group, int16_t n) {
        MenuItem* item = Item(popup, group, n);
        return item && item->IsChecked();
    }
    // The selected field holds 0 or 1 as its lasting state, and the pick raises it by 4 as a
    // passing mark: 4 is marked and not selected, 5 is marked and selected. A mark that stays
    // behind would thus be counted here.
    int CountPickMarks() {
        int marks = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            marks += node->entity->attributes.selected >= 4 ? 1 : 0;
        return marks;
    }
};

const std::vector<uint32_t> kLabels = {378, 2114, 2115, 2116, 2117, 2118, 2119, 2120, 618};

TEST_F(EntityContextMenuTest, MeasurementsFollowTheKind) {
    CircleEntity* circle = AddArc(Vec3{100, 100, 0}, 10, 0, 360);
    CircleEntity* arc = AddArc(Vec3{100, 100, 0}, 10, 30, 120);
    LineEntity* line = AddLine(Vec3{0, 0, 0}, Vec3{30, 40, 0});
    // The two ellipses differ only in their angles: 0 to 360 is closed, 10 to 200 is open. For the
    // closed one item 15 carries label 2114, as the circle's circumference does, and for the open
    // one 618, the label of the line's length.
    auto* closed = new EllipseEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{0, 0, 1}, 0.5, 0, 360, 2);
    auto* open = new EllipseEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{0, 0, 1}, 0.5, 10, 200, 2);
    list.AddEntity(closed);
    list.AddEntity(open);

    EXPECT_EQ(MeasureLabels(circle, kLabels), (std::vector<uint32_t>{378, 2114, 0, 0, 0}));
    EXPECT_EQ(MeasureLabels(arc, kLabels), (std::vector<uint32_t>{2119, 2117, 2118, 2120, 0}));
    EXPECT_EQ(MeasureLabels(line, kLabels), (std::vector<uint32_t>{618, 0, 0, 0, 0}));
    EXPECT_EQ(MeasureLabels(closed, kLabels), (std::vector<uint32_t>{2115, 2116, 0, 0, 2114}));
    EXPECT_EQ(MeasureLabels(open, kLabels), (std::vector<uint32_t>{2115, 2116, 2117, 2118, 618}));

    // The values: a diameter of 20 and a circumference of 62.83; a line 50 long; the arc's angles.
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(circle, nullptr);
    const std::u16string diameter = Str(Item(*menu->popup, kEntityMenuGroup, 11)->GetText());
    const std::u16string around = Str(Item(*menu->popup, kEntityMenuGroup, 12)->GetText());
    // Only the digits are searched for, since the label stands in the same text. The radius of 10
    // gives 2 * 10 = 20 here and 2 * pi * 10 = 62.83 in the next item.
    EXPECT_NE(diameter.find(u"20"), std::u16string::npos) << std::string(diameter.begin(), diameter.end());
    EXPECT_NE(around.find(u"62.83"), std::u16string::npos) << std::string(around.begin(), around.end());
    menu = MakeEntityContextMenu(line, nullptr);
    // The line runs 30 across and 40 up, and the square root of 900 + 1600 is 50.
    EXPECT_NE(Str(Item(*menu->popup, kEntityMenuGroup, 11)->GetText()).find(u"50"), std::u16string::npos);
    menu = MakeEntityContextMenu(arc, nullptr);
    // Item 13 carries label 2118 for an arc and shows its end angle, 120 of the 30 to 120 it was
    // made with.
    EXPECT_NE(Str(Item(*menu->popup, kEntityMenuGroup, 13)->GetText()).find(u"120"), std::u16string::npos);
}

TEST_F(EntityContextMenuTest, ATextGetsTheTextSubmenusALineDoesNot) {
    LineEntity* line = AddLine(Vec3{0, 0, 0}, Vec3{30, 40, 0});
    auto* text = new TextEntity(Vec3{10, 10, 0}, u"Note");
    list.AddEntity(text);
    // Heights are given in inches and a point is 1/72 inch, so 12 points are 12 / 72, about
    // 0.1667.
    text->SetHeight(12.0 / 72.0, true);
    std::unique_ptr<EntityMenu> textMenu = MakeEntityContextMenu(text, nullptr);
    std::unique_ptr<EntityMenu> lineMenu = MakeEntityContextMenu(line, nullptr);
    for (int16_t group : {kFontMenuGroup, kTextSizeMenuGroup, kTextStyleMenuGroup}) {
        EXPECT_NE(textMenu->popup->menu->FindSubMenu(group), nullptr) << group;
        EXPECT_EQ(lineMenu->popup->menu->FindSubMenu(group), nullptr) << group;
    }
    // 12 points is size item 4; no preset matches, so item 17 is not marked beside it.
    EXPECT_TRUE(IsMarked(*textMenu->popup, kTextSizeMenuGroup, 4));
    EXPECT_FALSE(IsMarked(*textMenu->popup, kTextSizeMenuGroup, 17));
    // This text was given no style, and the first style item is the one that is marked for it.
    EXPECT_TRUE(IsMarked(*textMenu->popup, kTextStyleMenuGroup, 1));
    // Only a curve offers its chain.
    EXPECT_NE(Item(*lineMenu->popup, kEntityMenuGroup, 9), nullptr);
    EXPECT_EQ(Item(*textMenu->popup, kEntityMenuGroup, 9), nullptr);

    // Size item 6 (18 points) as one undo group that Undo takes back.
    RunEntityMenuChoice(*textMenu, kTextSizeMenuGroup, 6, 0, 0);
    // 18 / 72 is 0.25 inch. The tolerance allows for rounding in the stored height.
    EXPECT_NEAR(text->GetHeight(nullptr, true), 18.0 / 72.0, 1e-6);
    ASSERT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), NumberedStr(713));
    undo.Undo(1, 0);
    EXPECT_NEAR(text->GetHeight(nullptr, true), 12.0 / 72.0, 1e-6);
}

TEST_F(EntityContextMenuTest, ColourItemNineInOneUndoGroupAndTheMarksOfTheSubmenus) {
    CircleEntity* circle = AddArc(Vec3{100, 100, 0}, 10, 0, 360);
    // This colour is set directly on the entity, so no undo group comes from it. It is the colour
    // that Undo has to bring back further down.
    circle->attributes.lineAttributes.color = RgbColor{1, 2, 3};
    circle->SetResolutionLevel(2);
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(circle, nullptr);
    EXPECT_TRUE(IsMarked(*menu->popup, kColorMenuGroup, 10)) << "a colour outside the table";
    EXPECT_TRUE(IsMarked(*menu->popup, kResolutionMenuGroup, 4)) << "level 2 is the fourth item";
    // The marks exclude one another, so the remaining four items are checked as well.
    for (int16_t n : {1, 2, 3, 5})
        EXPECT_FALSE(IsMarked(*menu->popup, kResolutionMenuGroup, n)) << n;

    RunEntityMenuChoice(*menu, kColorMenuGroup, 9, 0, 0);
    // The reference stays bound to the circle's own colour, so the later checks see each change
    // and each undo without fetching it again.
    const RgbColor& c = circle->attributes.lineAttributes.color;
    EXPECT_EQ((std::vector<int>{c.red, c.green, c.blue}), (std::vector<int>{40, 140, 240}));
    ASSERT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), NumberedStr(937));
    // The marks belong to the menu as it was built, so a new menu is needed to see that item 9 has
    // taken the mark over from item 10.
    menu = MakeEntityContextMenu(circle, nullptr);
    EXPECT_TRUE(IsMarked(*menu->popup, kColorMenuGroup, 9));
    EXPECT_FALSE(IsMarked(*menu->popup, kColorMenuGroup, 10));

    undo.Undo(1, 0);
    EXPECT_EQ((std::vector<int>{c.red, c.green, c.blue}), (std::vector<int>{1, 2, 3}));

    // A cancelled colour chooser changes nothing and opens no undo group.
    SYS_ScriptColorAnswer(nullptr, nullptr);
    RunEntityMenuChoice(*menu, kColorMenuGroup, 10, 0, 0);
    EXPECT_EQ((std::vector<int>{c.red, c.green, c.blue}), (std::vector<int>{1, 2, 3}));
    // The undo above already took the group of item 9 out of the count, so 0 means that the
    // cancelled chooser added none.
    EXPECT_EQ(undo.CountGroups(), 0);
    // A chosen one starts from the entity's colour.
    const RgbColor chosen{9, 8, 7};
    SYS_ScriptColorAnswer(&chosen, nullptr);
    // This menu was built while the circle still had the colour of item 9. The chooser
    // nevertheless starts from 1, 2, 3, which shows that the colour is read when the choice runs.
    RunEntityMenuChoice(*menu, kColorMenuGroup, 10, 0, 0);
    EXPECT_EQ(SYS_LastScriptedColorStart().red, 1);
    EXPECT_EQ(c.red, 9);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(EntityContextMenuTest, ResolutionItemsSetTheirLevels) {
    CircleEntity* circle = AddArc(Vec3{100, 100, 0}, 10, 0, 360);
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(circle, nullptr);
    // The levels do not follow the item numbers: item 1 sets level 4, item 2 level 5, and items 3
    // to 5 go down from 3 to 1. Item 4 giving level 2 is the pair that the mark in the colour test
    // relies on.
    const int levels[] = {4, 5, 3, 2, 1};
    for (int16_t n = 1; n <= 5; ++n) {
        RunEntityMenuChoice(*menu, kResolutionMenuGroup, n, 0, 0);
        EXPECT_EQ(circle->attributes.resolutionLevel, levels[n - 1]) << n;
    }
    // The five choices are made from one menu, and each leaves an undo group of its own.
    EXPECT_EQ(undo.CountGroups(), 5);
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), NumberedStr(899));
}

TEST_F(EntityContextMenuTest, LayerItemsListAtMost250AndARemovedLayerDoesNothing) {
    LineEntity* line = AddLine(Vec3{0, 0, 0}, Vec3{30, 40, 0});
    const uint16_t start = line->GetLayer();
    uint16_t first = kNoLayer;
    for (int i = 0; i < 260; ++i) {
        // The two letters make 260 different names: i = 0 gives LAA, i = 27 gives LBB and i = 259
        // gives LZJ.
        const String name(std::u16string(u"L" + std::u16string(1, char16_t(u'A' + i % 26)) +
                                         std::u16string(1, char16_t(u'A' + i / 26)))
                              .c_str());
        const uint16_t id = layers.CreateLayer(&name, kRootLayer, false);
        if (i == 0)
            first = id;
    }
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(line, nullptr);
    ASSERT_EQ(menu->layerIds.size(), size_t(kMostLayerItems));
    EXPECT_EQ(Item(*menu->popup, kLayerMenuGroup, kMostLayerItems + 1), nullptr);
    // The layers stop at item 250, but the sub-menu uses numbers above them too, such as 254. The
    // limit keeps the layer items clear of these and within the low byte of a command number.
    EXPECT_NE(Item(*menu->popup, kLayerMenuGroup, 254), nullptr);

    // The item of the first new layer moves the line there; once that layer is gone it does nothing.
    int16_t item = 0;
    // An item number is the index in layerIds plus one. The place of the layer is searched for,
    // because the list need not begin with the first new layer.
    for (size_t i = 0; i < menu->layerIds.size(); ++i)
        if (menu->layerIds[i] == first)
            item = int16_t(i + 1);
    ASSERT_GT(item, 0);
    RunEntityMenuChoice(*menu, kLayerMenuGroup, item, 0, 0);
    EXPECT_EQ(line->GetLayer(), first);
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), NumberedStr(2121));
    undo.Undo(1, 0);
    EXPECT_EQ(line->GetLayer(), start);
    // The menu still holds the id of the deleted layer, as it would if the layer went away after
    // the menu was built. The choice has to find this out itself and must neither move the line
    // nor open an undo group.
    ASSERT_TRUE(layers.DeleteLayer(first, false));
    const int32_t groups = undo.CountGroups();
    RunEntityMenuChoice(*menu, kLayerMenuGroup, item, 0, 0);
    EXPECT_EQ(line->GetLayer(), start);
    EXPECT_EQ(undo.CountGroups(), groups);
}

TEST_F(EntityContextMenuTest, OneOfTheCrossingCandidatesIsTakenAndNoMarkStays) {
    // Two crossing lines under the click, and no list to ask which one is meant.
    prefs.selectionGroup->ambiguityPopup = 0;
    LineEntity* across = AddLine(Vec3{50, 100, 0}, Vec3{150, 100, 0});
    LineEntity* down = AddLine(Vec3{100, 50, 0}, Vec3{100, 150, 0});
    LineEntity* apart = AddLine(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    // One line is selected beforehand and lies away from the click, to show that a pick elsewhere
    // leaves an existing selection as it was.
    selection.SelectEntity(apart, false, 1, false);
    int32_t x = 0, y = 0;
    PixelOf(Vec3{100, 100, 0}, &x, &y);

    // Dismissed: nothing changes.
    SYS_ScriptMenuAnswer(0);
    ShowEntityContextMenu(x, y);
    EXPECT_EQ(CountPickMarks(), 0);
    EXPECT_EQ(apart->attributes.selected, 1);
    EXPECT_EQ(across->attributes.selected, 0);
    EXPECT_EQ(down->attributes.selected, 0);
    EXPECT_EQ(undo.CountGroups(), 0);

    // Item 8 toggles the selection of the one line taken.
    SYS_ScriptMenuAnswer(kEntityMenuGroup * 256 + 8);
    ShowEntityContextMenu(x, y);
    EXPECT_EQ(CountPickMarks(), 0);
    // Which of the two lines the hit test prefers is left open. Their flags are 0 or 1, so a sum
    // of 1 means that exactly one of them was toggled.
    EXPECT_EQ(across->attributes.selected + down->attributes.selected, 1) << "one line is taken";
    EXPECT_EQ(apart->attributes.selected, 1);
}

TEST_F(EntityContextMenuTest, MarksAreRestoredInListOrder) {
    LineEntity* a = AddLine(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    LineEntity* b = AddLine(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    LineEntity* c = AddLine(Vec3{0, 2, 0}, Vec3{1, 2, 0});
    // The marks are set by hand, without a pick: 5 is a selected entity with a mark, 4 an
    // unselected one with a mark, and 0 has neither.
    a->attributes.selected = 5;
    b->attributes.selected = 4;
    c->attributes.selected = 0;
    // Two entities are marked and b, the later one in the list, is returned. The call takes the
    // mark off both: 5 goes back to 1 and 4 to 0.
    EXPECT_EQ(TakeMarkedPickEntity(), b);
    EXPECT_EQ(a->attributes.selected, 1);
    EXPECT_EQ(b->attributes.selected, 0);
    // The first call used up the marks, so the second finds none and returns null.
    EXPECT_EQ(TakeMarkedPickEntity(), nullptr);
}

TEST_F(EntityContextMenuTest, AnInterruptedPickTakesNothingAndLeavesNoMark) {
    // The line runs through the clicked point, so an uninterrupted pick would have had something
    // to take.
    LineEntity* across = AddLine(Vec3{50, 100, 0}, Vec3{150, 100, 0});
    int32_t x = 0, y = 0;
    PixelOf(Vec3{100, 100, 0}, &x, &y);
    // A command chosen before the pick ends: the drawing-area menu opens instead (dismissed here).
    gCommandState = 1;
    SYS_ScriptMenuAnswer(0);
    ShowEntityContextMenu(x, y);
    EXPECT_EQ(CountPickMarks(), 0);
    EXPECT_EQ(across->attributes.selected, 0);
}

TEST_F(EntityContextMenuTest, HideTakesTheEntityOffTheScreenInOneUndoGroup) {
    LineEntity* line = AddLine(Vec3{50, 100, 0}, Vec3{150, 100, 0});
    LineEntity* other = AddLine(Vec3{50, 120, 0}, Vec3{150, 120, 0});
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(line, nullptr);
    // Item 2 keeps the chosen line and hides the other one, and item 1 below hides the chosen line
    // itself.
    RunEntityMenuChoice(*menu, kEntityMenuGroup, 2, 0, 0);
    EXPECT_EQ(line->attributes.displayed, 1);
    EXPECT_EQ(other->attributes.displayed, 0);
    RunEntityMenuChoice(*menu, kEntityMenuGroup, 1, 0, 0);
    EXPECT_EQ(line->attributes.displayed, 0);
    ASSERT_EQ(undo.CountGroups(), 2);
    // Counted from the end, group 1 is the hide of item 1 and group 2 the choice of item 2, which
    // carries the name 517 although it hides the other line.
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), NumberedStr(515));
    EXPECT_EQ(Str(undo.GroupFromEnd(2)->name), NumberedStr(517));
    // The newest group is undone first: this call brings back the chosen line, the next one the
    // other line.
    undo.Undo(1, 0);
    undo.Undo(1, 0);
    EXPECT_EQ(line->attributes.displayed, 1);
    EXPECT_EQ(other->attributes.displayed, 1);
}

TEST_F(EntityContextMenuTest, ASolidsPickedEdgeIsMeasuredWhileTheItemsActOnTheSolid) {
    auto* solid = new SolidEntity;
    list.AddEntity(solid);
    solid->SetLayer(layers.GetWorkLayer());
    // The solid's result solid exists already, so that naming the solid rebuilds nothing.
    ASSERT_NE(GetResultSolid(solid, true), nullptr);
    auto* edge = new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 3, 0, 90);
    edge->edgeId = 7;
    // The edge is held by the solid's edgeCurves and is not added to the drawing. Append gets the
    // address of a pointer, and a CircleEntity** does not convert to DrawingEntity**, hence this
    // variable of the base type.
    DrawingEntity* owned = edge;
    solid->edgeCurves.Append(&owned);
    selection.Record(0).pickKind = kPickEdge;
    // FindPickedEdge compares the hit item in selection record 0 with the ids of the solid's
    // edges: 7 is the id given above and finds the edge, while 8 below belongs to none and gives
    // null.
    selection.Record(0).hitItems.assign(1, 7);
    ASSERT_EQ(FindPickedEdge(solid), edge);
    selection.Record(0).hitItems.assign(1, 8);
    EXPECT_EQ(FindPickedEdge(solid), nullptr);

    // MeasureLabels passes no edge, so this is the solid on its own, which shows none of the
    // listed measurements.
    EXPECT_EQ(MeasureLabels(solid, kLabels), (std::vector<uint32_t>{0, 0, 0, 0, 0}));
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(solid, edge);
    for (int16_t n = 11; n <= 14; ++n)
        ASSERT_NE(Item(*menu->popup, kEntityMenuGroup, n), nullptr) << n;
    // The edge is a quarter circle, 0 to 90 degrees, and is labelled like the arc in
    // MeasurementsFollowTheKind, whose item 11 also carries 2119.
    EXPECT_TRUE(StartsWith(Str(Item(*menu->popup, kEntityMenuGroup, 11)->GetText()), NumberedStr(2119)));
    EXPECT_NE(Item(*menu->popup, kEntityMenuGroup, 24), nullptr) << "a solid offers transparency";
    // The choices act on the solid, the edge only measured.
    EXPECT_EQ(menu->entity, solid);
    EXPECT_EQ(menu->edge, edge);
}

// The free solids of the drawing that are not erased, in list order.
std::vector<SolidEntity*> FreeSolids(const EntityList& list) {
    // A free solid has owner state 0, so no other entity owns it. Erased entities can still be in
    // the list and are skipped by their flag, which is how Undo can bring back the same object.
    std::vector<SolidEntity*> solids;
    for (EntityListNode* node = list.head; node; node = node->next)
        if (auto* solid = dynamic_cast<SolidEntity*>(node->entity);
            solid && !solid->IsErased() && solid->attributes.ownerState == 0)
            solids.push_back(solid);
    return solids;
}

TEST_F(EntityContextMenuTest, SeparatingACopyReplacesItByAFreeCopyOfItsChainInOneUndoGroup) {
    auto* block = new BlockSolid(Vec3{0, 0, 0}, 1, 1, 1);
    list.AddEntity(block);
    Transform move;
    // The shift is 3 along x, and origin and kind are set to agree with it. The centroid check
    // further down looks for this 3.
    move.Translate(move, 3, 0, 0);
    move.SetOrigin(Vec3{3, 0, 0});
    move.SetKind(kTransformTranslation);
    DrawingEntity* copy = nullptr;
    MakeTransformedCopy(block, copy, move, kLinkOwned, true);
    ASSERT_NE(copy, nullptr);
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(copy, nullptr);
    // A copy is offered items 20 and 21 and not 22 and 23. The next test shows that a plain block
    // is offered 22 and 23.
    for (int16_t n : {20, 21})
        EXPECT_NE(Item(*menu->popup, kEntityMenuGroup, n), nullptr) << n;
    for (int16_t n : {22, 23})
        EXPECT_EQ(Item(*menu->popup, kEntityMenuGroup, n), nullptr) << n;
    // Taken before the choice, to compare the number of solids after it and the very same pointers
    // after the undo.
    const std::vector<SolidEntity*> before = FreeSolids(list);

    RunEntityMenuChoice(*menu, kEntityMenuGroup, 21, 0, 0);
    ASSERT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), NumberedStr(5966));
    EXPECT_TRUE(copy->IsErased());
    std::vector<SolidEntity*> after = FreeSolids(list);
    // The number stays the same because one free solid is erased and one is added. Had the copy
    // been left in place, there would be one more.
    ASSERT_EQ(after.size(), before.size());
    // A new entity goes to the end of the list, so the last free solid is the one that the choice
    // made.
    SolidEntity* separated = after.back();
    EXPECT_NE(separated, copy);
    EXPECT_EQ(separated->attributes.subtype, 220);
    Vec3 centre;
    EXPECT_NEAR(separated->GetCentroid(centre).x, 3, 1e-6);

    undo.Undo(1, 0);
    EXPECT_FALSE(copy->IsErased());
    // The vectors compare pointers, so Undo has to revive the erased copy itself. An equal new
    // solid would not do.
    EXPECT_EQ(FreeSolids(list), before);
}

TEST_F(EntityContextMenuTest, DuplicatingAChainKeepsTheSolidAndAddsItsCopy) {
    auto* block = new BlockSolid(Vec3{0, 0, 0}, 1, 2, 3);
    list.AddEntity(block);
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(block, nullptr);
    for (int16_t n : {22, 23})
        EXPECT_NE(Item(*menu->popup, kEntityMenuGroup, n), nullptr) << n;
    // Separating acts only on a copy.
    RunEntityMenuChoice(*menu, kEntityMenuGroup, 21, 0, 0);
    EXPECT_EQ(undo.CountGroups(), 0);

    RunEntityMenuChoice(*menu, kEntityMenuGroup, 23, 0, 0);
    ASSERT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), NumberedStr(5966));
    const std::vector<SolidEntity*> solids = FreeSolids(list);
    ASSERT_EQ(solids.size(), 2u);
    // The block keeps its place in front and the duplicate follows it in the list.
    EXPECT_EQ(solids[0], block);
    EXPECT_EQ(solids[1]->attributes.subtype, block->attributes.subtype);
    // Index 2 is the third size of the block. The sizes 1, 2 and 3 differ, so a value taken from
    // another place would show.
    EXPECT_NEAR(solids[1]->paramValues[2], 3, 1e-12);
    undo.Undo(1, 0);
    // FreeSolids skips erased solids, so the duplicate may still be in the list as an erased one
    // after the undo.
    EXPECT_EQ(FreeSolids(list), (std::vector<SolidEntity*>{block}));
}

} // namespace
