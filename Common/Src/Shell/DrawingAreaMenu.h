// The drawing-area context menu: what a right click on empty space in a drawing window offers (zooms,
// view drags, standard and named views, work planes, selecting, showing and hiding by family).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CoordSystem;
class PopupMenu;

// Command groups of the drawing-area menu and its sub-menus.
constexpr int16_t kDrawingAreaMenuGroup = 35;
constexpr int16_t kStandardViewMenuGroup = 41;
constexpr int16_t kWorkPlaneSubmenuGroup = 42;
constexpr int16_t kShowFamilyMenuGroup = 58;
constexpr int16_t kHideFamilyMenuGroup = 59;
constexpr int16_t kSelectFamilyMenuGroup = 62;

// One built drawing-area menu with the coordinate systems its work-plane items stand for.
struct DrawingAreaMenu {
    DrawingAreaMenu();
    ~DrawingAreaMenu();
    DrawingAreaMenu(const DrawingAreaMenu&) = delete;
    DrawingAreaMenu& operator=(const DrawingAreaMenu&) = delete;

    std::unique_ptr<PopupMenu> popup;
    std::vector<CoordSystem*> coordSystems; // item 17 + i stands for entry i
};

// Opens the menu at the screen point (the edited auxiliary view's own menu while one is edited); the
// window point is where construction lines go.
void ShowDrawingAreaMenu(int32_t screenX, int32_t screenY, int32_t windowX, int32_t windowY);
// Builds, shows and runs the menu.
void BuildDrawingAreaMenu(int32_t screenX, int32_t screenY, int32_t windowX, int32_t windowY);
// The menu BuildDrawingAreaMenu shows, not shown.
std::unique_ptr<DrawingAreaMenu> MakeDrawingAreaMenu();
// Runs the choice (group and item); group 0 (dismissed) does nothing. Afterwards the work-plane menu
// follows the current coordinate system.
void RunDrawingAreaChoice(DrawingAreaMenu& menu, int16_t group, int16_t item, int32_t windowX,
                          int32_t windowY);
// The standard-view code of an item of the standard-view sub-menu: items 1-8 the standard views, item
// n from 9 the saved view 8 - n.
int StandardViewCode(int16_t item);
// Selects (62), shows (58) or hides (59) the entities of the item's families; show and hide are one undo
// group each.
void SelectEntitiesByFamily(int16_t item);
void ShowEntitiesByFamily(int16_t item);
void HideEntitiesByFamily(int16_t item);
