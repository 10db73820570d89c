// Curves laid onto surfaces and the self-crossing check of wires, beside the imprints (LocalOps.h) and the
// wire projections (CurveOps.h) that put such curves on bodies.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"

// The error of a wire that crosses itself.
constexpr err_mess_type KERN_WIRE_SELF_INTERSECTS = 137;

// The curve's part over `range` (an empty range: the whole curve) projected onto the surface along the
// surface's normals, as a new free curve that the caller deletes. Both are taken in their own, untransformed
// coordinates, which must be the same space. Fails when the projection gives no curve.
outcome api_project_curve_to_surface(const curve& in_curve, const SPAinterval& range,
                                     const surface& in_surface, curve*& projected);
// Fails (KERN_WIRE_SELF_INTERSECTS) when an edge of the wire body crosses itself or another of its edges
// anywhere but where neighbours meet; succeeds for a wire that crosses nowhere.
outcome api_check_wire_self_inters(BODY* wire);
