// What the kernel's blend files share: the normals and directions of faces along an edge, the edge marks
// and the argument checks.
#pragma once

#include "Kernel/Blends.h"

#include <gp_Vec.hxx>

#include <vector>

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

// A cross blend whose sheets must be split where they cross first: kept on the body until the fix, which
// splits them and rounds the seams in one change.
constexpr int ATTRIB_CROSS_TYPE = 904;
class CrossRequest : public ATTRIB_BLEND {
public:
    explicit CrossRequest(ENTITY* owner);
    KERNEL_IDENTITY(CrossRequest, ATTRIB_BLEND, 4, ATTRIB_CROSS_TYPE, "attrib_cross_request")
    ENTITY* first = nullptr;
    ENTITY* second = nullptr;
    bl_convexity convexity = bl_convexity_unset;
    bool has_help = false;
    SPAposition help;
    double radius = 0;
};
// Splits the sheets of each body of the list that has a cross request and marks their seams; the
// requests applied (to be taken away once the fix has succeeded).
std::vector<CrossRequest*> ApplyCrossRequests(const ENTITY_LIST& list);
