// Faces offset one by one into new bare faces, for surfaces laid at a distance from others.
#pragma once

#include "Kernel/Api.h"

// A new bare face at the distance from the face along its normal as the face is oriented (negative:
// against it), in model space, with handles of its own; the face and its body stay as they were. The
// offset's boundary must lie on its surface within SPAresfit: a face whose offset leaves wider gaps at its
// edges (a sharply curved face far offset) fails, and a coarser fit tolerance lets it through. A distance
// of no more than SPAresabs fails: there is nothing to offset. `ao` is accepted.
outcome api_offset_face(FACE* given_face, double offset_distance, FACE*& offset_face, void* ao = nullptr);
