// The drawing-area context menu: view commands, standard and named views, work planes with the
// drawing's coordinate systems, and selecting, showing and hiding by entity family.
#include "Shell/DrawingAreaMenu.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/ContextMenuActions.h"
#include "Shell/EntityContextMenu.h"
#include "Shell/MenuBar.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"
#include "Views/NamedViews.h"
#include "Views/PanZoom.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRotation.h"
#include "Views/WorkPlanes.h"

// Builds the right-click popup for empty drawing space, shows it and runs the choice.
// ShowDrawingAreaMenu passes control to the auxiliary view's own menu while one is active;
// otherwise BuildDrawingAreaMenu makes the menu, shows it and gives the returned group and item to
// RunDrawingAreaChoice. Builders and dispatcher share nothing but the group and item numbers, so
// both must change together. The coordinate-system list filled during building is read again when
// a work-plane choice runs, so the menu object has to live until then. The show and hide commands
// walk the gDrawing list and make their changes through undo records.
DrawingAreaMenu::DrawingAreaMenu() = default;
// Defined here because the header only forward-declares PopupMenu, and destroying the unique_ptr
// needs the complete type.
DrawingAreaMenu::~DrawingAreaMenu() = default;

namespace {

// Items below 17 go to WorkPlaneCommand; from 17 on they index coordSystems, so item 19 is entry
// 2.
constexpr int16_t kFirstPlaneItem = 17;
constexpr int16_t kNamedViewSubtype = 20;

// Looks an item up by its packed id: item 2 of group 42 is 42 * 256 + 2 = 10754. Callers use the
// result without a null test, so ask only for items already appended.
MenuItem* ItemOf(Menu* menu, int16_t group, int16_t n) {
    return menu->FindItem(group * 256 + n);
}

bool IsShownNamedView(DrawingEntity* view) {
    return view->Kind() == 23 && view->attributes.subtype == kNamedViewSubtype && !view->IsErased() &&
           view->attributes.displayed;
}

Menu* BuildStandardViewSubmenu() {
    Menu* menu = NewContextSubmenu(1610, kStandardViewMenuGroup);
    static const uint32_t kTexts[] = {StringNo(564),  StringNo(565),  StringNo(566), StringNo(2136),
                                      StringNo(2139), StringNo(4014), StringNo(567), StringNo(568)};
    for (int16_t i = 0; i < 8; ++i)
        menu->AppendItem(NewContextItem(kStandardViewMenuGroup, int16_t(i + 1), ContextText(kTexts[i])));
    // Saved views are numbered in list order, counting only the shown ones: with the first and
    // third shown and the second hidden, they become items 9 and 10. The number is thus a position
    // among shown views, not an index into gNamedViews.
    int16_t n = 9;
    for (EntityListNode* node = gNamedViews ? gNamedViews->head : nullptr; node; node = node->next) {
        if (!IsShownNamedView(node->entity))
            continue;
        String name;
        menu->AppendItem(NewContextItem(kStandardViewMenuGroup, n++, node->entity->GetName(name)));
    }
    return menu;
}

Menu* BuildWorkPlaneSubmenu(std::vector<CoordSystem*>& systems) {
    Menu* menu = NewContextSubmenu(1771, kWorkPlaneSubmenuGroup);
    static const uint32_t kTexts[] = {StringNo(4618), StringNo(1772), StringNo(1773),
                                      StringNo(1774), StringNo(1775), StringNo(1776),
                                      StringNo(1777), StringNo(1778), StringNo(1779)};
    for (int16_t i = 0; i < 9; ++i)
        menu->AppendItem(NewContextItem(kWorkPlaneSubmenuGroup, int16_t(i + 1), ContextText(kTexts[i])));
    if (gCurrentView) {
        // A view never offers a standard plane that it sees edge-on.
        const int subtype = gCurrentView->attributes.subtype;
        // Entry i belongs to item i + 2. Subtype 1 disables items 2 and 4, subtype 2 items 3 and
        // 4, subtype 3 items 2 and 3; with another subtype all three stay enabled.
        const bool off[3] = {subtype == 1 || subtype == 3, subtype == 2 || subtype == 3,
                             subtype == 1 || subtype == 2};
        for (int16_t i = 0; i < 3; ++i)
            ItemOf(menu, kWorkPlaneSubmenuGroup, int16_t(i + 2))->SetEnabled(!off[i]);
    }
    if (gCurrentCoordSystem) {
        const int mode = gCurrentCoordSystem->Classify();
        // The class number doubles as the item number, so a value outside 1 to 5 leaves the nine
        // fixed items unchecked.
        if (mode >= 1 && mode <= 5)
            ItemOf(menu, kWorkPlaneSubmenuGroup, int16_t(mode))->SetChecked(true);
    }
    // Emptied first because a system's index in the vector must match its item number.
    systems.clear();
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (entity->Kind() != kCoordSystemKind || entity->attributes.subtype != kCoordSystemNamed)
            continue;
        // Added just before the first system, so a drawing without named systems doesn't end in a
        // bare separator.
        if (systems.empty())
            menu->AppendSeparator();
        systems.push_back(static_cast<CoordSystem*>(entity));
        // Computed after the push, hence the - 1: the first system gives 17 + 1 - 1 = 17.
        const auto n = int16_t(kFirstPlaneItem + systems.size() - 1);
        menu->AppendItem(NewContextItem(kWorkPlaneSubmenuGroup, n, entity->GetNameText()));
        // Compared by entity id, not by pointer, so a separate object with the same id also counts
        // as the current system.
        if (gCurrentCoordSystem && gCurrentCoordSystem->attributes.entityId == entity->attributes.entityId)
            ItemOf(menu, kWorkPlaneSubmenuGroup, n)->SetChecked(true);
    }
    return menu;
}

// The select, show and hide sub-menus have the same five items; only the group tells
// RunDrawingAreaChoice which of the three to run.
Menu* BuildFamilySubmenu(uint32_t title, int16_t group) {
    Menu* menu = NewContextSubmenu(title, group);
    static const uint32_t kTexts[] = {StringNo(4730), StringNo(4731), StringNo(4732), StringNo(4733),
                                      StringNo(4734)};
    for (int16_t i = 0; i < 5; ++i)
        menu->AppendItem(NewContextItem(group, int16_t(i + 1), ContextText(kTexts[i])));
    return menu;
}

// Whether the entity's family is one the item of the show (58) or hide (59) sub-menu stands for.
bool MatchesFamily(DrawingEntity* entity, int16_t group, int16_t item) {
    const int16_t family = entity->GetFamily();
    switch (item) {
    case 1:
        return true;
    case 2:
        return family == 1;
    case 3:
        // Item 3 takes family 2 only when hiding; showing with item 3 leaves hidden entities of
        // family 2 hidden.
        return family == 15 || (group == kHideFamilyMenuGroup && family == 2);
    case 4:
        return family == 4;
    case 5:
        return family == 33 || family == 5;
    default:
        return false;
    }
}

void DeselectAllAndEndCommand() {
    if (gSelection)
        gSelection->DeselectAll(true);
    gCommandState = 1;
}

void ChooseCoordSystem(DrawingAreaMenu& menu, int16_t item) {
    // An item below 17 would wrap to a huge size_t, so the single upper-bound test below rejects
    // both ends.
    const size_t index = size_t(item - kFirstPlaneItem);
    if (index >= menu.coordSystems.size() || !gCurrentCoordSystem)
        return;
    SetCurrentCoordSystem(menu.coordSystems[index], gCurrentCoordSystem->IsWorkPlaneActive() && gWindowView);
}

} // namespace

// Item 2 gives 5 and item 5 gives 8 from the table, while item 9 gives -1 and item 11 gives -3;
// the sign separates saved views from standard ones.
int StandardViewCode(int16_t item) {
    static const int kCodes[] = {3, 5, 4, 6, 8, 7, 9, 10};
    if (item >= 1 && item <= 8)
        return kCodes[item - 1];
    return 8 - item;
}

void SelectEntitiesByFamily(int16_t item) {
    // One family per item, unlike MatchesFamily: item 5 passes 33 alone here, while show and hide
    // also match family 5.
    static const int kFamilies[] = {0, 1, 15, 4, 33};
    if (!gSelection || item < 1 || item > 5)
        return;
    gSelection->SelectAll(2, kFamilies[item - 1]);
    RedrawWindowView();
}

void ShowEntitiesByFamily(int16_t item) {
    StringRef name(517);
    // The loop skips with continue and never returns, so the EndUndo that closes this group is
    // always reached.
    BeginUndo(name.GetString().Text());
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        const EntityAttributes& a = entity->attributes;
        if (a.displayed || entity->IsErased() || a.ownerState != 0)
            continue;
        // A matching entity on an invisible layer stays hidden; without a layer tree the layer
        // test is skipped.
        if ((gLayers && !gLayers->IsLayerVisible(entity->GetLayer())) || !IsInActiveAuxView(entity) ||
            !MatchesFamily(entity, kShowFamilyMenuGroup, item))
            continue;
        // The loop doesn't write the displayed flag itself: the change goes through the undo
        // record, with code 4 to show and code 3 in HideEntitiesByFamily.
        entity->RecordUndo(kUndoStateChange, 4);
    }
    EndUndo();
    RedrawWindowView();
}

void HideEntitiesByFamily(int16_t item) {
    StringRef name(515);
    BeginUndo(name.GetString().Text());
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->IsPickable(false) || !IsInActiveAuxView(entity) ||
            !MatchesFamily(entity, kHideFamilyMenuGroup, item))
            continue;
        entity->RecordUndo(kUndoStateChange, 3);
    }
    EndUndo();
    RedrawWindowView();
}

std::unique_ptr<DrawingAreaMenu> MakeDrawingAreaMenu() {
    auto built = std::make_unique<DrawingAreaMenu>();
    built->popup = std::make_unique<PopupMenu>(kDrawingAreaMenuGroup);
    PopupMenu& popup = *built->popup;
    // The numbers are the case values of RunDrawingAreaChoice, not positions. There is no 6 and no
    // 10 to 13, so lines can move without renumbering.
    popup.AddItem(1, ContextText(1765));
    popup.AddItem(2, ContextText(1766));
    popup.AddItem(3, ContextText(1762));
    popup.AddItem(4, ContextText(1763));
    popup.AddItem(5, ContextText(1764));
    popup.AddSeparator();
    popup.AddItem(7, ContextText(2122));
    popup.AddItem(8, ContextText(2123));
    popup.AddItem(9, ContextText(2124));
    popup.AddSeparator();
    popup.AddSubMenu(BuildStandardViewSubmenu());
    // Also fills built->coordSystems, which ChooseCoordSystem later indexes.
    popup.AddSubMenu(BuildWorkPlaneSubmenu(built->coordSystems));
    popup.AddSeparator();
    popup.AddSubMenu(BuildFamilySubmenu(4198, kSelectFamilyMenuGroup));
    popup.AddItem(14, ContextText(4929));
    popup.AddSeparator();
    popup.AddSubMenu(BuildFamilySubmenu(4729, kShowFamilyMenuGroup));
    popup.AddSubMenu(BuildFamilySubmenu(4736, kHideFamilyMenuGroup));
    popup.AddSeparator();
    popup.AddSubMenu(BuildConstructionLineSubmenu());
    return built;
}

void RunDrawingAreaChoice(DrawingAreaMenu& menu, int16_t group, int16_t item, int32_t windowX,
                          int32_t windowY) {
    switch (group) {
    case kDrawingAreaMenuGroup: {
        // Indexed by item - 1: item 1 sends 24, item 3 sends 21.
        static const int kViewCommands[] = {24, 25, 21, 22, 23};
        if (item >= 1 && item <= 5 && gWindowView)
            gWindowView->ViewCommand(kViewCommands[item - 1]);
        else if (item == 7)
            PanDrag(2);
        else if (item == 8)
            ZoomDrag(2);
        else if (item == 9)
            DragRotateView(2);
        else if (item == 14)
            DeselectAllAndEndCommand();
        break;
    }
    case kStandardViewMenuGroup:
        SelectStandardView(StandardViewCode(item));
        break;
    case kWorkPlaneSubmenuGroup:
        if (item < kFirstPlaneItem)
            WorkPlaneCommand(item);
        else
            ChooseCoordSystem(menu, item);
        break;
    case kSelectFamilyMenuGroup:
        SelectEntitiesByFamily(item);
        break;
    case kShowFamilyMenuGroup:
        ShowEntitiesByFamily(item);
        break;
    case kHideFamilyMenuGroup:
        HideEntitiesByFamily(item);
        break;
    case kConstructionMenuGroup:
        RunConstructionLineChoice(item, windowX, windowY);
        break;
    default:
        break;
    }
    // Every case breaks rather than returns, so this runs after each choice and after a dismissed
    // menu too.
    RefreshWorkPlaneMenus(nullptr);
}

void BuildDrawingAreaMenu(int32_t screenX, int32_t screenY, int32_t windowX, int32_t windowY) {
    std::unique_ptr<DrawingAreaMenu> menu = MakeDrawingAreaMenu();
    // If Show leaves this at 0, the dispatcher falls to its default case and no command runs.
    int16_t group = 0;
    const int32_t window = gAppState ? gAppState->currentWindow : -1;
    const auto item = int16_t(menu->popup->Show(window, screenX, screenY, 1, &group));
    RunDrawingAreaChoice(*menu, group, item, windowX, windowY);
}

void ShowDrawingAreaMenu(int32_t screenX, int32_t screenY, int32_t windowX, int32_t windowY) {
    if (gAppState && gAppState->activeAuxView) {
        AuxViewContextMenu(gAppState->activeAuxView, -screenX, screenY);
        return;
    }
    BuildDrawingAreaMenu(screenX, screenY, windowX, windowY);
}
