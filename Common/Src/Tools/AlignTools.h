// Align and distribute: line up the selected entities by their boxes in the work plane, or space three
// or more of them evenly between the outermost two. Each run is one undo group of plain translations.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class Transform;
struct Vec3;

// Set when the farthest pair of a distribution rises to the right: ties then sort ascending.
extern int16_t gDistributeSlopePositive;

// The translation of one box for operations 1 to 7 (left, right, top, bottom, centre on the X line,
// centre on the Y line, snap to the grid); the identity for any other number.
void MakeAlignTranslation(int16_t operation, const Vec3& minimum, const Vec3& maximum, const Vec3& point,
                          Transform& out);
// The box an operation aligns: a text's own, otherwise the extents.
void AlignBox(DrawingEntity* entity, Vec3& minimum, Vec3& maximum);
// Aligns the selected entities by the operation to the point, in one undo group.
void AlignSelectionTo(int16_t operation, const Vec3& point);
// Operation 8 spaces the box centres evenly along Y, 9 along X; fewer than three entities show prompt 696.
void DistributeSelection(int16_t operation);
// ApplyTransformToSelection (EditTools.h) runs one operation on the selection.
// The align tool: the chosen operation again and again until another command.
void XFormAlignTool();
