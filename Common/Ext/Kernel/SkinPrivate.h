// What the skins, lofts and nets share: section wires read from bodies, the smooth skin through sections
// with tangents where asked, and the surface through two crossing families of curves.
#pragma once

#include "Kernel/KernelPrivate.h"

#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>

#include <functional>
#include <optional>
#include <vector>

// The wire of a wire body in model space (its edges joined in order); fails clearly for anything else.
TopoDS_Wire SectionWire(const ENTITY* body);
// The wire of one or more connected edges (or coedges) in model space.
TopoDS_Wire WireOfEdges(const std::vector<ENTITY*>& edges);
// True when the wire's ends meet.
bool IsClosedWire(const TopoDS_Wire& wire);

// How a smooth skin leaves one section: along the section plane's normal (towards the next section, away
// from the previous one at the last) leaned outwards by `angle` (radians), the tangent `magnitude` times
// the distance to the neighbouring section long. `along`, when set, gives the direction at each point of
// the section instead (a zero vector leaves that point free).
struct SectionTangent {
    double angle = 0;
    double magnitude = 1;
    std::function<gp_Vec(const gp_Pnt&)> along;
};

// The smooth skin through the sections (all closed or all open), passing through each with the tangents
// given (none where empty): solid when asked and the sections are closed, else a sheet. `round` runs it on
// from the last section back to the first (tangents are then not set).
TopoDS_Shape TangentSkin(const std::vector<TopoDS_Wire>& sections,
                         const std::vector<std::optional<SectionTangent>>& tangents, bool solid,
                         bool round = false);
// The points a smooth skin takes on a section, from its start by equal arc length (the end left out of a
// closed one).
std::vector<gp_Pnt> SectionSamples(const TopoDS_Wire& wire, int count);
// The number of samples a smooth skin takes on each section.
constexpr int kSectionSamples = 48;

// The sheet through two families of curves that cross each other: it runs through every curve of both.
// Every u curve must meet every v curve within `gap`; fails clearly otherwise. A member may be a point (a
// wire of one degenerate edge) that every curve of the other family passes through, and a closed curve
// where the other family's first and last curves cross it in one point (a ring that repeats its first).
TopoDS_Shape NetSheet(const std::vector<TopoDS_Wire>& u, const std::vector<TopoDS_Wire>& v, double gap);

// The shape made a solid when it is a closed shell, else left as it is.
TopoDS_Shape SolidIfClosed(const TopoDS_Shape& shape);
