// The right-click menu of the drawing windows: the actions offered for the entity under the cursor, or
// for the drawing area when there is none.
#pragma once

#include "Model/RgbColor.h"

#include <cstdint>
#include <memory>
#include <vector>

class CurveEntity;
class DrawingEntity;
class Menu;
class MenuItem;
class PopupMenu;
class String;

// Command groups of the entity menu and its sub-menus.
constexpr int16_t kEntityMenuGroup = 34;
constexpr int16_t kResolutionMenuGroup = 3;
constexpr int16_t kColorMenuGroup = 4;
constexpr int16_t kLayerMenuGroup = 5;
constexpr int16_t kFontMenuGroup = 17;
constexpr int16_t kTextSizeMenuGroup = 18;
constexpr int16_t kTextStyleMenuGroup = 19;
constexpr int16_t kConstructionMenuGroup = 28;
// At most this many layers are listed in the layer sub-menu.
constexpr int kMostLayerItems = 250;

// The fixed colours of the colour sub-menu's items 1 to 9; item 10 asks for any colour.
extern const RgbColor ContextMenuColors[9];

// One built entity menu with what its choices need: the layer id of each layer item.
struct EntityMenu {
    EntityMenu();
    ~EntityMenu();
    EntityMenu(const EntityMenu&) = delete;
    EntityMenu& operator=(const EntityMenu&) = delete;

    std::unique_ptr<PopupMenu> popup;
    DrawingEntity* entity = nullptr;
    CurveEntity* edge = nullptr; // the picked edge curve of a solid, measured in its place
    std::vector<uint16_t> layerIds;
};

// Opens the menu for the pixel (client coordinates of the current window) and runs the chosen action.
void ShowEntityContextMenu(int32_t x, int32_t y);
// Restores the pick marks that a preview pick left: 4 becomes unselected and 5 selected again on every
// pickable entity. The last entity restored in list order, or null.
DrawingEntity* TakeMarkedPickEntity();
// The edge curve of a solid whose edge the selection's first pick record names; null otherwise.
CurveEntity* FindPickedEdge(DrawingEntity* entity);
// Builds the menu for the entity, shows it at the screen point and runs the choice; the window point is
// where construction lines go.
void BuildEntityContextMenu(DrawingEntity* entity, CurveEntity* edge, int32_t screenX, int32_t screenY,
                            int32_t windowX, int32_t windowY);
// The menu BuildEntityContextMenu shows, not shown.
std::unique_ptr<EntityMenu> MakeEntityContextMenu(DrawingEntity* entity, CurveEntity* edge);
// Runs the choice (group and item) made in the menu; group 255 (dismissed) and 0 do nothing.
void RunEntityMenuChoice(EntityMenu& menu, int16_t group, int16_t item, int32_t windowX, int32_t windowY);
// The pieces both context menus are built of: a numbered text, an item of a group without a callback
// (the popup answers the choice) and a sub-menu titled by a numbered text.
String ContextText(uint32_t number);
MenuItem* NewContextItem(int16_t group, int16_t n, const String& text);
Menu* NewContextSubmenu(uint32_t title, int16_t group);

// The construction-line sub-menu (group 28), shared with the drawing-area menu, and its choices.
Menu* BuildConstructionLineSubmenu();
void RunConstructionLineChoice(int16_t item, int32_t windowX, int32_t windowY);
