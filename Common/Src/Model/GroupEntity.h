// The group entity (kind 22): members kept together so that they are picked, drawn, moved, copied and
// deleted as one. Membership is a kind-34 link from each member to its group. Subtype 1 is a plain group
// whose points are its members' box corners; 2 and 3 are placed groups whose points are a frame of
// handles (origin, axis ends, outline) with a scale and a rotation that the user edits; 0 is a group that
// was dissolved and stays in the list, erased, for undo.
#pragma once

#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"

#include <cstdint>

class DynArray;

constexpr int kGroupTitleUnits = 80;
constexpr int kGroupCodeBytes = 6;

// What undo saves and restores as one.
struct GroupPlacement {
    Vec3 spareVectorA{0, 0, 0};
    Vec3 scale{1, 1, 1};
    Vec3 rotation{0, 0, 0}; // degrees about the frame's X, Y and Z axes
    Vec3 spareVectorB{0, 0, 0};
    char16_t groupTitle[kGroupTitleUnits] = {};
    char groupCode[kGroupCodeBytes] = {};
    int16_t memberLayerTest = 0; // nonzero: members on hidden layers are not drawn
    char* textA = nullptr;       // owned by the group, shared (not copied) by undo images
    char* textB = nullptr;
    int32_t groupNumber = 0;
    ::Transform placement; // the product of every whole-group transform applied
};

class GroupEntity : public DrawingEntity {
public:
    GroupEntity();
    ~GroupEntity() override;

    // Record version 3 (counted texts) above file version 8, 2 from 3 to 8, 1 below.
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    // 101; 100 for encoding 4, a record version of 0 or less, or a damaged record (the group keeps its
    // defaults and the reader keeps the record as a placeholder).
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    void SetResolutionLevel(int level) override;
    // Replaces the box by the members' box (and a placed group's frame).
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* target) override;
    // A copy with copied members, not in the drawing; its placement starts at the defaults.
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;
    // Frees the members, removes every link; subtype 0 and erased.
    int16_t DetachLinks(bool withUndo, bool resetMade) override;
    int16_t SetColorRgb(int red, int green, int blue) override;
    int16_t SetColor(const RgbColor& color) override;

    bool IsPlaced() const { return attributes.subtype == 2 || attributes.subtype == 3; }
    bool IsSpatial() const { return attributes.subtype == 3; }

    // Placed groups: 1 when applied (after Regenerate), 0 for any other subtype.
    int16_t SetInstanceScale(double sx, double sy, double sz);
    int16_t SetInstanceRotation(double rx, double ry, double rz);
    int16_t SetInstanceOrigin(const Vec3& point);
    int16_t GetInstanceScale(double* x, double* y, double* z) const;
    int16_t GetInstanceRotation(double* x, double* y, double* z) const;
    int16_t GetInstanceOrigin(Vec3* point) const;

    GroupPlacement block;

private:
    void DrawBoxOutline();
};

bool IsGroupEntity(const DrawingEntity* entity);
// The n-th member (from 0) in link order, erased ones included; null past the last.
DrawingEntity* GroupMemberAt(const DrawingEntity* group, int index);
// Links the entity into the group as a member.
void AddGroupMember(GroupEntity* group, DrawingEntity* member);

// A plain group of the entities (not added to the drawing); null when it cannot be made.
GroupEntity* CreateGroupFromEntities(const DynArray* entities, bool recordUndo);
// The members (groups walked in their place when recursing); owners gets each one's group.
bool CollectGroupMembers(DrawingEntity* entity, DynArray* out, bool recurse, DynArray* owners);
// The non-erased curve and point members of the group, in member order, chained end to end into out.
void ChainGroupCurves(DrawingEntity* group, DynArray* out);
// A plain group's corners from its displayed members' box; placed groups are left alone.
void ComputeMemberBox(int mode, GroupEntity* group, Vec3* minimum, Vec3* maximum);
void RecordMemberAttributes(GroupEntity* group);
void SetGroupLineWidth(GroupEntity* group, float width);
void MarkMembersSelected(DrawingEntity* group, uint8_t value);
// Draws the members that the view's annotation pass draws over shaded faces: texts, dimensions and
// unfilled polygons, through nested groups.
void DrawGroupAnnotations(int mode, DrawingEntity* group);
// A deselected group: its members and nested placed groups lose their selection and handles.
void ClearGroupHandles(DrawingEntity* group);
// Walks the drawing; every member of a group (only selected groups with onlySelected) gets the value.
void PropagateGroupSelection(int onlySelected, int value);
// Asks before ungrouping a group that links to a solid or surface; false when the user answers no.
bool ConfirmUngroupWithSolids(DrawingEntity* group);
// The context menu's Ungroup.
void UngroupEntity(DrawingEntity* entity);
// Items 1 to 4 of the Group menu on the selection: group (as a placed group), ungroup, freeze (left out
// of picking) and unfreeze what the user then picks.
void GroupMenuCommand(int item);

// Placed groups.
// A spatial placed group of the entities, added to the drawing; null for none.
GroupEntity* CreateInstanceGroup(DynArray* entities, const Vec3* point, bool recordUndo, bool reuse);
void BuildSpatialFrame(GroupEntity* group, const Vec3* axes);
// The last placed group of the set, when every other entity is a member of its kind.
GroupEntity* FindInstanceInSet(const DynArray* entities);
void MoveEntitiesCentreTo(DynArray* entities, const Vec3& point);
// Turns the entities' own plane onto the work plane about the world origin (when they are not already
// in line with it); axes receives the work plane's X, Y and Z.
void AlignEntitiesToWorkPlane(DynArray* entities, Vec3* axes);
// What follows the entity in the drawing (the whole drawing for null), members of groups left out;
// free solids and surfaces lose their links.
void CollectEntitiesAfter(DrawingEntity* entity, DynArray* out);
// A circle or ellipse about to be scaled unevenly is replaced by a NURB curve in its place (with undo);
// the entity to transform, which is the member itself when nothing was replaced.
DrawingEntity* ConvertForNonUniformScale(DrawingEntity* member, const ::Transform& transform);
// Drops a drawing file into the current drawing at a screen point as a placed group, selected; a file
// that holds one placed group with its members re-places that group.
void InsertFileAsInstance(int32_t x, int32_t y, const char16_t* path);
void TransformInstance(GroupEntity* group, int mode, const ::Transform& transform, const Vec3* target);
void TransformInstanceMember(DrawingEntity* member, const ::Transform& transform);
// Marks the frame point of a placed group nearest to the point, which a drag then moves.
void PickNearestFramePoint(DrawingEntity* group, const Vec3& point);
void DrawInstanceFrame(GroupEntity* group, int mode);
// The prompt-bar fields of a placed group.
void EditInstanceOnPromptBar(DrawingEntity* group);
void OnPlanarPromptInput(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void OnSpatialPromptInput(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
