// The kernel edges that section items (curves, or chosen edges of solids and surfaces) stand for, shared
// by nets of sections and lofts.
#pragma once

#include <cstdint>

class BODY;
class DynArray;
class EDGE;

// The edge that item `index` of the list stands for: a surface's edge of the id in a copy of its body, a
// solid's edge of the id (on a one-face sheet copy of the face of `faceId` when there is one), a curve's
// first wire edge. Null when there is none (an id below 1, no body or no wire).
EDGE* AcisSectionEdge(DynArray* items, int index, int32_t edgeId, int32_t faceId);
// The edge of the body that lies on the same curve as the edge, or null.
EDGE* AcisFindCopiedEdge(EDGE* edge, BODY* body);
