// What the kernel's blend files share: the normals and directions of faces along an edge, the edge marks
// and the argument checks.
#pragma once

#include "Kernel/Blends.h"

#include <gp_Vec.hxx>

class TopoDS_Edge;
class TopoDS_Face;

// The face's outward unit normal at the point of the edge at curve parameter t; false where the face
// gives none.
bool BlendNormalAt(const TopoDS_Face& face, const TopoDS_Edge& edge, double t, gp_Vec& normal);
// The edge's direction at t as the face runs round it.
gp_Vec BlendTangentInFace(const TopoDS_Face& face, const TopoDS_Edge& edge, double t);
// A new round or chamfer mark on the edge, in place of any it had.
ATTRIB_FFBLEND* NewBlendMark(ENTITY* edge);
// Raises KERN_BAD_SIZE with the text unless the value is a finite number above 0.
void CheckBlendLength(double value, const char* what);
