// Associative transformed copies: a solid, surface or point mapped through a transform and tied to its
// source by a kind-66 link whose node in the copy carries the transform, rebuilt when the source changes.
#pragma once

#include <cstdint>

class DrawingEntity;
class String;
class Transform;

// Subtypes of copies: solid, point and surface.
constexpr uint8_t kSolidCopySubtype = 220;
constexpr uint8_t kPointCopySubtype = 53;
constexpr uint8_t kSurfaceCopySubtype = 22;

// The copy's stored transform, or the identity when it has no kind-66 link.
void GetCopyTransform(Transform& out, const DrawingEntity* copy);
// The stored transform's kind (0 without a kind-66 link, node or payload), with the transform and the
// source copied out when asked for.
int16_t GetCopyTransformKind(const DrawingEntity* copy, Transform* out, DrawingEntity** source);
// A text naming the stored transform's kind; nothing without a kind-66 link.
void DescribeCopyTransform(const DrawingEntity* copy, String& out);
// Duplicates the source through the transform and links the copy to it; out is the copy (unchanged when
// the source cannot be duplicated). Answers 0.
int16_t MakeTransformedCopy(DrawingEntity* source, DrawingEntity*& out, const Transform& transform,
                            int linkFlags, bool addToDrawing);
// A copy of a solid's result solid or of a surface, not added to the drawing; 1 for those kinds.
int16_t MakeTransformedCopyOf(DrawingEntity* entity, DrawingEntity*& out, const Transform& transform);
// The transform commands' associative copy of a solid or surface, added to the drawing with undo and
// selected in place of the entity; 1 when a copy was made.
int16_t MakeAssociativeCopy(DrawingEntity* entity, DrawingEntity*& out, const Transform& transform,
                            bool checkInputs, bool consumeSource, int16_t copyMode);
// Stores the transform in the copy's kind-66 link as it stands; 0 without such a link.
int16_t SetCopyTransform(DrawingEntity* copy, const Transform& transform);
// Composes a further transform into the stored one; 0 without a kind-66 link.
int16_t UpdateCopyTransform(DrawingEntity* copy, const Transform& delta);
// Rebuilds the copy's body from its source's body and the stored transform.
int16_t RegenerateTransformedCopy(DrawingEntity* copy);
// Whether any entity that made a link to this one is selected.
int16_t HasSelectedInput(const DrawingEntity* entity);
// Whether the transform commands may make an associative copy of the entity.
int16_t CanTransformCopy(const DrawingEntity* entity, const Transform& transform);
