// Work planes: the drawing's coordinate-system entities (its own system, the dynamic plane, named work
// planes), which of them is current, the work-plane menu (group 133) and its commands.
#pragma once

#include <cstdint>

class CoordSystem;
class String;
struct Vec3;

constexpr int16_t kWorkPlaneMenuGroup = 133;
// The sub-menus that list the dynamic plane and the named planes: select, edit, delete.
constexpr int16_t kSelectPlaneGroup = 12;
constexpr int16_t kEditPlaneGroup = 13;
constexpr int16_t kDeletePlaneGroup = 14;
// Subtype 255 matches any subtype.
constexpr int kAnyCoordSubtype = 255;

// The first coordinate-system entity of the drawing that matches: by entity id when id >= 1, else by
// name ignoring case, else the first of the subtype. Made and appended when missing and create is set.
CoordSystem* FindOrCreateCoordSystem(const String* name, int subtype, int32_t id, bool create);
CoordSystem* GetDrawingCoordSystem(bool create);
CoordSystem* GetDynamicPlane(bool create);
CoordSystem* FindWorkPlaneByName(const String& name, bool create);
// The first unused automatic plane name (text 4666 and 01 to 99); null when all are taken. The text is
// valid until the next call.
const String* NextWorkPlaneName();

// Copies the entity (null: the drawing's own system, not created) into the current coordinate system,
// keeping its active flag; with redraw the window and the menus follow. 0 when there was nothing to copy.
int SetCurrentCoordSystem(CoordSystem* source, bool redraw);
// Rebuilds the plane lists and sets the checks and enabled states of the work-plane menu.
void RefreshWorkPlaneMenus(CoordSystem* coordSystem);
void RebuildWorkPlaneMenus();
// The callback of the items of the three plane lists.
int32_t WorkPlaneMenuItem(int16_t group, int16_t item);
// The "Define Work Plane" dialog over a frame (origin in inches): a name row when `name` is given, fixed
// with `fixedName`, the editing caption with `editCaption`. On OK the frame comes back orthonormal
// (Z = X x Y, Y = Z x X) with the name; the result is the dialog's.
int EditWorkPlaneDialog(String* name, Vec3& x, Vec3& y, Vec3& z, Vec3& origin, bool fixedName,
                        bool editCaption);
// A new named work plane from the current frame, asked for again while its name is taken; 0 when
// cancelled.
int NewNamedWorkPlane();
// One work-plane operation by type (the menu's item numbers; 30-33 the turns and the dynamic plane);
// 0 when cancelled or refused.
int WorkPlaneCommand(int type);
