// How the edges of one planar profile sheet lie against the face of another: the test by which chained
// profiles decide which sheet is a hole in which.
#pragma once

#include <cstdint>

class DrawingEntity;

// Classifies every edge of sheet A against the first face of (a double-sided copy of) sheet B: 2 when no
// edge of A lies inside B's face, else 3 when none lies outside it (A is a hole in B), else 1 when an
// edge lies on B's boundary or crosses it, else 0. An edge lies inside when it lies on the face away from
// the face's own edges, on the boundary when it runs along one of them, outside when it leaves the face.
// False, with the code untouched, when either entity holds no kernel body or B has no face.
bool AcisClassifySheetEdges(DrawingEntity* a, DrawingEntity* b, int16_t* code);
