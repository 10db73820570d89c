// The constructions that surfaces share with the older infinite planes of the same subtypes, on the
// entity's linked inputs. Each leaves what it made in `results`, which the caller then owns.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;

// The curve (link kind 40, first) projected along the direction onto the target (40, second).
int16_t ProjectLinkedCurve(const DrawingEntity* entity, const double direction[3], DynArray* results);
// The curves where the first body (kind 36) meets the second.
int16_t SliceLinkedBodies(const DrawingEntity* entity, DynArray* results);
// The section of the body or mesh (kind 37, second) by the plane (kind 37, first); 0 without a plane.
int16_t SectionLinkedBody(const DrawingEntity* entity, DynArray* results);
// Point entities where the curve (kind 38, first) passes through the body (38, second), at most `most`.
int16_t IntersectLinkedCurveAndBody(const DrawingEntity* entity, int most, DynArray* results);
// The net surface, bound to the entity, through the first two curves of link kind 18 one way and, the
// other way, those from the third on in form 2, else from the sixth on.
int16_t NetOfLinkedDirections(DrawingEntity* entity, int16_t form);
