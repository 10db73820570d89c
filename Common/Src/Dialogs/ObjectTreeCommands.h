// The commands of an object tree row's menu: renaming, properties and regeneration of any entity, and
// for solid features, curves and the views and materials that the tree lists the edits of their
// histories and links. Every command that changes the model records one undo group, regenerates what it
// touched and, when that fails, takes its own group back again, leaving no redo step.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
class ObjectTreeRow;
class SolidEntity;
struct Vec3;

// The menu's command group and its item numbers.
constexpr int16_t kTreeMenuGroup = 30;
enum TreeMenuItem : int16_t {
    kTreeRename = 1,
    kTreeSuppress = 3,
    kTreeMoveAfter = 4,
    kTreeRelocate = 5,
    kTreeDelete = 6,
    kTreeProperties = 7,
    kTreeRegenerate = 9,
    kTreeReplaceCurve = 12,
    kTreeInsertCurve = 13,
    kTreeRemoveCurve = 14,
    kTreeContainerItem = 15,
};

// One entry of the menu: the item (0 for a separator), its text number and whether it can be chosen.
struct TreeMenuEntry {
    int16_t item;
    uint32_t text;
    bool enabled;
};

// The entries the row menu offers for the entity, in menu order.
std::vector<TreeMenuEntry> TreeMenuEntries(DrawingEntity* entity);
// The menu handler of every row: shows the menu at the screen point and runs the chosen command. 0 when
// the row belongs to no tree list.
int32_t OnTreeItemMenu(ObjectTreeRow* row, int32_t x, int32_t y);
// Runs the item's command on the row's entity.
void RunTreeCommand(int16_t item, ObjectTreeRow* row);

// The commands. Each answers true when it changed the model and that change stands.
void TreeRegenerateCommand(DrawingEntity* entity);
bool TreeSuppressCommand(SolidEntity* solid);
bool TreeUnsuppressCommand(SolidEntity* solid);
// Waits for the feature to come after (a row selected in the tree), then moves the feature there.
bool TreeMoveAfterCommand(SolidEntity* feature);
// Moves the feature directly after the target in its history and rebuilds the history.
bool MoveFeatureAfter(SolidEntity* feature, DrawingEntity* target);
// Whether the feature may be moved after the target, the history after `start` being `later`; a refusal
// is told in a box.
bool CanMoveFeatureAfter(SolidEntity* feature, DrawingEntity* target,
                         const std::vector<DrawingEntity*>& later);
bool TreeDeleteCommand(DrawingEntity* entity);
// Asks for the hole's or boss's new place on its solid (a pick, or three typed coordinates), then moves it.
bool TreeRelocateCommand(SolidEntity* feature);
// Moves the hole or boss to the point: the face under it on the solid it sits on is found first; a point
// over no face is refused with a box and changes nothing.
bool RelocateFeature(SolidEntity* feature, const Vec3& point);
bool TreeReplaceCurveCommand(DrawingEntity* curve);
bool ReplaceCurve(DrawingEntity* curve, DrawingEntity* replacement);
bool TreeInsertCurveCommand(DrawingEntity* curve);
bool InsertCurve(DrawingEntity* curve, DrawingEntity* inserted);
bool TreeRemoveCurveCommand(DrawingEntity* curve);
