// Sheet bodies of one planar polygon, made straight from its corners without a modelling operation.
#pragma once

#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"

class BODY;

// A sheet body of one planar face on the closed polygon of the 3 or 4 corners in order, each side its own
// straight edge. The plane passes through the first corner with the unit normal of
// unit(P1 - P0) x unit(P2 - P0), so the face's normal follows the corner order by the right-hand rule (a
// fourth corner is expected to lie in that plane). Fails and makes nothing when the first three corners
// are collinear or two consecutive corners coincide.
outcome api_make_polygon_body(int count, const SPAposition points[], BODY*& body);
