// The transform engine behind every command that moves, rotates, scales, mirrors or copies the
// selection: which entities take part, in place or as copies, associativity kept, one undo group.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class Transform;
struct Vec3;

// v scaled to length 1; a vector too short to have a length (Vec3::Length 0) comes back unchanged.
Vec3 UnitOrSame(const Vec3& v);

// The one list of transform targets, refilled by CollectTransformTargets; lives for the whole run.
extern DynArray* gXformTargets;
// Set only while TransformTargets walks its list.
extern uint8_t gTransformRunning;

// Empties gXformTargets and appends, in drawing order, every pickable entity that is selected or carries
// vertex marks.
void CollectTransformTargets();
// Whether the transform is a scaling whose three diagonal factors are not all equal.
bool IsNonUniformTransform(const Transform& transform);
// Applies the transform to one entity in place (copy 0) or to a new copy. result receives the new
// entity (an instance, a converted curve or a copy), or null when the entity itself moved; added, when
// given, receives each copy. Entities with vertex marks are left to TransformTargets. Always 1.
int16_t TransformEntity(DrawingEntity* entity, const Transform& transform, int16_t copy, int16_t asInstance,
                        DrawingEntity** result, DynArray* added);
// Transforms the list in one undo group (its own when undoText is given, else the caller's). 1 on success;
// 0 when the user interrupted or the regeneration afterwards failed, the operation then undone when the
// group is its own.
int16_t TransformTargets(DynArray* targets, const Transform& transform, int16_t copy,
                         const char16_t* undoText, int16_t asInstance, DynArray* added);
// The translation from fromTo[0] to fromTo[1] applied to gXformTargets.
int16_t MoveTargetsBy(int16_t copy, const Vec3* fromTo, const char16_t* undoText);
// One transformed copy of each target; the copies keep their sources' layers. With selectFirst the first
// copy clears the selection.
void DuplicateTargets(DynArray* targets, const Transform& transform, int16_t asInstance, int16_t selectFirst);
// A circle, arc or ellipse under a non-uniform scale becomes a kernel NURB curve that replaces it (with
// undo); answers the entity to transform.
DrawingEntity* ConvertCurveForScale(DrawingEntity* entity, const Transform& transform);
// Whether a selected entity depends on the solid or surface (false in copy mode): it carries it along.
bool HasSelectedDependent(DrawingEntity* entity, int16_t copy);

// Transform builders of the tools.
Transform TranslationTransform(const Vec3& offset);
Transform ScaleAboutPoint(const Vec3& base, double sx, double sy, double sz);
Transform MirrorThroughPlane(const Vec3& point, const Vec3& normal);
