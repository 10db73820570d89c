// Sweeps along a path (twisted, drafted, rigid, over a portion of the path), the stop of a sweep at a body
// or a surface, the rigid and surface-bounded face sweeps, and the cleaning of an entity.
#include "Kernel/SweepPrivate.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Plane.hxx>
#include <Law_Linear.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Four entry points run their work under Guarded and check their input before they build anything;
// the fourth, the cleaning call, hands a live body on. Paths, stops and faces are first moved into
// the coordinates of the body being swept, so the geometry is worked out there and Commit stores
// the result on that body. A path sweep goes from the joined path wire, perhaps shortened, through
// one pipe per profile wire to a solid or a sheet. A sweep with a stop is made long and then split
// at the stop, where the pieces nearest the starting profile survive.
TopoDS_Shape Transformed(const TopoDS_Shape& shape, const gp_Trsf& t) {
    return BRepBuilderAPI_Transform(shape, t, Standard_True).Shape();
}

// A sub-shape of a body (or a top-level entity) placed in model space.
TopoDS_Shape PlacedSub(const ENTITY* e) {
    // RootOf gives the entity itself when it has no owner, and the owning body otherwise. A
    // sub-shape is stored in its body's coordinates, so the placement to apply is the body's and
    // not one of its own.
    ENTITY* root = RootOf(e);
    if (root == e)
        return PlacedShape(e);
    if (!Data(root).transform)
        return Data(e).shape;
    return Transformed(Data(e).shape, ToTrsf(BodyTransf(root)));
}

// The stop of the options in the profile's coordinates: the stop body, or the stop face's surface (a plane
// as a face far larger than the work, `size` across).
TopoDS_Shape StopTool(const ENTITY* profile, const sweep_options& options, double size) {
    // A stop body takes precedence: the stop face is read only when no body is set. The `size`
    // matters for a planar face alone; a body or a curved face comes back with its own extent.
    if (BODY* body = options.get_sweep_to_body()) {
        CheckBody(body);
        return IntoBodySpace(profile, PlacedShape(body));
    }
    FACE* face = options.get_to_face();
    CheckEntity(face);
    if (!is_FACE(face))
        Fail(KERN_WRONG_TYPE, "the sweep stops at a face", face);
    const TopoDS_Face placed = TopoDS::Face(IntoBodySpace(profile, PlacedSub(face)));
    Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(placed));
    if (plane.IsNull())
        return placed;
    // The parameters of a plane are lengths from its location, so the face reaches `size` to each
    // side of that point. Without this enlargement a small stop face could leave part of the swept
    // section uncut, and the sweep would not fall into separate pieces.
    BRepBuilderAPI_MakeFace big(plane->Pln(), -size, size, -size, size);
    if (!big.IsDone())
        Fail(KERN_SWEEP_FAILED, "the stop plane cannot be made", face);
    return big.Face();
}

std::vector<gp_Pnt> VerticesOf(const TopoDS_Shape& shape) {
    std::vector<gp_Pnt> points;
    for (TopExp_Explorer ex(shape, TopAbs_VERTEX); ex.More(); ex.Next())
        points.push_back(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())));
    return points;
}

// The corners of the axis-aligned box round the shape; an empty box gives an empty list, which
// callers must allow for. The three low bits of `i` choose between the low and high x, y and z: i
// = 5 is binary 101 and gives (x1, y0, z1).
std::vector<gp_Pnt> BoxCorners(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    if (box.IsVoid())
        return {};
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    std::vector<gp_Pnt> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0);
    return corners;
}

// Splits the shape by the tool and keeps the pieces (solids, or faces of a sheet) nearest the start.
TopoDS_Shape PiecesAtStart(const TopoDS_Shape& swept, const TopoDS_Shape& tool, const TopoDS_Shape& start,
                           bool& cut) {
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(swept);
    tools.Append(tool);
    splitter.SetArguments(arguments);
    splitter.SetTools(tools);
    splitter.Build();
    if (!splitter.IsDone())
        Fail(KERN_SWEEP_FAILED, "the sweep cannot be cut at its stop");
    // A shape with a solid in it is counted and kept by solids, otherwise by faces. The same kind
    // must be used for the pieces and for the count before the split, or comparing the two numbers
    // would mean nothing.
    const TopAbs_ShapeEnum kind = TopExp_Explorer(swept, TopAbs_SOLID).More() ? TopAbs_SOLID : TopAbs_FACE;
    std::vector<TopoDS_Shape> pieces;
    std::vector<double> distances;
    double nearest = std::numeric_limits<double>::max();
    for (TopExp_Explorer ex(splitter.Shape(), kind); ex.More(); ex.Next()) {
        BRepExtrema_DistShapeShape distance(ex.Current(), start);
        // A failed distance computation counts as the farthest possible, so such a piece does not
        // displace one whose distance is known.
        const double d = distance.IsDone() ? distance.Value() : std::numeric_limits<double>::max();
        pieces.push_back(ex.Current());
        distances.push_back(d);
        nearest = std::min(nearest, d);
    }
    int original = 0;
    for (TopExp_Explorer ex(swept, kind); ex.More(); ex.Next())
        ++original;
    // `cut` reports whether the split made more pieces than there were before. One solid crossed
    // by a plane gives 2 against 1, so it is true; a tool that misses the solid leaves 1 against
    // 1, so it is false.
    cut = int(pieces.size()) > original;
    BRep_Builder builder;
    TopoDS_Compound kept;
    builder.MakeCompound(kept);
    // Several pieces may touch the start, as when the profile has two separate faces, and their
    // distances differ by rounding. The margin grows with the work: a box size of 1000 gives 1e-4,
    // while sizes up to 10 use the floor of 1e-6.
    const double tolerance = std::max(1e-6, 1e-7 * BoxSize(swept));
    int count = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (distances[i] <= nearest + tolerance) {
            builder.Add(kept, pieces[i]);
            ++count;
        }
    // A single piece is handed back bare, so that the result is a plain solid or face and not a
    // compound round it.
    if (count == 1)
        return TopoDS_Iterator(kept).Value();
    return kept;
}

} // namespace

TopoDS_Wire SweepPathWire(const ENTITY* profile, ENTITY* path) {
    CheckEntity(path);
    if (!is_BODY(path) && !is_EDGE(path))
        Fail(KERN_WRONG_TYPE, "the path must be a wire body or an edge", path);
    const TopoDS_Shape placed = IntoBodySpace(profile, PlacedSub(path));
    BRepBuilderAPI_MakeWire wire;
    int count = 0;
    for (TopExp_Explorer ex(placed, TopAbs_EDGE); ex.More(); ex.Next(), ++count) {
        // An edge must meet the wire built so far, so the order in which the explorer delivers the
        // edges matters. The state is tested after each addition, which makes the failure show at
        // the first edge that does not connect.
        wire.Add(TopoDS::Edge(ex.Current()));
        if (!wire.IsDone())
            Fail(KERN_SWEEP_FAILED, "the path's edges do not join end to end", path);
    }
    // A wire maker that was given no edge has no wire to return, so the empty case is caught
    // before asking for it.
    if (count == 0)
        Fail(KERN_WRONG_TYPE, "the path has no edges", path);
    return wire.Wire();
}

namespace {

// A place along the wire: the edge's index in wire order and the fraction of its run (0 at its start in
// the wire's direction).
struct WirePlace {
    int edge = 0;
    double fraction = 0;
    // Places compare by edge first and by fraction within the same edge, so {1, 0.9} comes before
    // {2, 0.1}. PathPortion relies on this to put its two ends in wire order.
    bool operator<(const WirePlace& o) const {
        return edge < o.edge || (edge == o.edge && fraction < o.fraction);
    }
};

// An edge with its curve already placed by the edge's location, its parameter range, and whether
// the wire runs it against the curve. Fractions follow the wire's direction while parameters
// follow the curve's.
struct OrderedEdge {
    TopoDS_Edge edge;
    Handle(Geom_Curve) curve;
    double first = 0, last = 0;
    bool reversed = false;
    // Turns a wire-direction fraction into a curve parameter. On the range 0 to 10 a fraction of
    // 0.25 gives 2.5, or 7.5 when the edge is reversed.
    double At(double fraction) const {
        return reversed ? last - fraction * (last - first) : first + fraction * (last - first);
    }
};

std::vector<OrderedEdge> EdgesInOrder(const TopoDS_Wire& wire) {
    std::vector<OrderedEdge> edges;
    // The wire explorer goes from edge to connected edge, which gives the running order that the
    // indices in WirePlace stand for.
    for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
        OrderedEdge e;
        e.edge = ex.Current();
        TopLoc_Location location;
        Handle(Geom_Curve) c = BRep_Tool::Curve(e.edge, location, e.first, e.last);
        // An edge without a 3D curve, such as a degenerated one, has nothing to measure or trim
        // and is left out, so the indices count the edges kept here.
        if (c.IsNull())
            continue;
        e.curve = Handle(Geom_Curve)::DownCast(c->Transformed(location.Transformation()));
        e.reversed = e.edge.Orientation() == TopAbs_REVERSED;
        edges.push_back(e);
    }
    return edges;
}

// Finds the closest place over the whole wire. The list must not be empty, because the winning
// edge is read at the end; PathPortion checks that first. The comparisons are strict, so a corner
// shared by edges 0 and 1 is normally reported as the end of edge 0.
WirePlace NearestPlace(const std::vector<OrderedEdge>& edges, const gp_Pnt& point) {
    WirePlace best;
    double nearest = std::numeric_limits<double>::max();
    for (size_t i = 0; i < edges.size(); ++i) {
        const OrderedEdge& e = edges[i];
        // The ends count as well as the feet: the point may lie past the edge's range.
        double candidates[2] = {e.first, e.last};
        for (double u : candidates) {
            const double d = e.curve->Value(u).Distance(point);
            if (d < nearest) {
                nearest = d;
                best = {int(i), (u - e.first) / (e.last - e.first)};
            }
        }
        // The projection yields perpendicular feet within the edge's range and may find none,
        // hence the test on their number before the distance is read.
        GeomAPI_ProjectPointOnCurve foot(point, e.curve, e.first, e.last);
        if (foot.NbPoints() > 0 && foot.LowerDistance() < nearest) {
            nearest = foot.LowerDistance();
            best = {int(i), (foot.LowerDistanceParameter() - e.first) / (e.last - e.first)};
        }
    }
    // Up to here the fraction was measured along the curve. For a reversed edge on 0 to 10 a foot
    // at 2 gives 0.2, turned into 0.8 here, and At(0.8) leads back to parameter 2.
    if (edges[best.edge].reversed)
        best.fraction = 1 - best.fraction;
    return best;
}

// The part of the wire between the places nearest to the two points.
TopoDS_Wire PathPortion(const TopoDS_Wire& wire, const gp_Pnt& a, const gp_Pnt& b) {
    const std::vector<OrderedEdge> edges = EdgesInOrder(wire);
    if (edges.empty())
        Fail(KERN_SWEEP_FAILED, "the path has no curves");
    WirePlace from = NearestPlace(edges, a), to = NearestPlace(edges, b);
    // The two points may come in either order. On a closed path the portion is therefore the run
    // that does not pass the wire's start.
    if (to < from)
        std::swap(from, to);
    BRepBuilderAPI_MakeWire portion;
    for (int i = from.edge; i <= to.edge; ++i) {
        const OrderedEdge& e = edges[i];
        // Edges strictly between the two places are taken whole; the first and last are trimmed.
        // When both places lie on one edge, both limits apply to it.
        const double f0 = i == from.edge ? from.fraction : 0.0;
        const double f1 = i == to.edge ? to.fraction : 1.0;
        double u0 = e.At(f0), u1 = e.At(f1);
        // A place at a corner leaves an empty piece of one neighbour, for example fractions 1 to 1
        // at the end of edge 0. No edge can be built from that, so it is skipped.
        if (std::fabs(u1 - u0) <= 1e-9 * std::max(1.0, std::fabs(e.last - e.first)))
            continue;
        // A reversed edge gives falling parameters: fractions 0.2 to 0.7 on 0 to 10 are 8 and 3.
        // The edge is built over 3 to 8, and the orientation is then reversed to restore the
        // wire's direction.
        if (u0 > u1)
            std::swap(u0, u1);
        TopoDS_Edge piece = BRepBuilderAPI_MakeEdge(e.curve, u0, u1).Edge();
        if (e.reversed)
            piece.Reverse();
        portion.Add(piece);
        if (!portion.IsDone())
            Fail(KERN_SWEEP_FAILED, "the portion of the path does not join");
    }
    // The maker is still not done here only if every piece was skipped, which means that both
    // points fell on the same place.
    if (!portion.IsDone())
        Fail(KERN_ZERO_VECTOR, "the portion of the path has no length");
    return portion.Wire();
}

// A spine beside the path that turns about it by the twist angle from start to end, evenly along its
// length, at distance `radius`: the pipe's profile keeps facing it.
TopoDS_Wire TwistSpine(const TopoDS_Wire& path, double twist, double radius) {
    // The wire is treated as one continuous curve and sampled at 41 points, equally spaced by arc
    // length. The length is used as a divisor below; SweepShapeAlongPath has already refused a
    // path too short for that.
    BRepAdaptor_CompCurve curve(path);
    const double length = GCPnts_AbscissaPoint::Length(curve);
    const int count = 41;
    TColgp_Array1OfPnt points(1, count);
    gp_Pnt p;
    gp_Vec tangent;
    curve.D1(curve.FirstParameter(), p, tangent);
    // A start direction across the path, carried along it by double reflection so that it never turns
    // about the path on its own.
    gp_Dir t(tangent);
    // The cross product needs two directions that are clearly not parallel. For a path starting
    // along Z, the Z axis would give no direction at all, so X is used and the result is Y.
    gp_Dir across = std::fabs(t.Z()) < 0.9 ? t.Crossed(gp::DZ()) : t.Crossed(gp::DX());
    gp_Pnt previous = p;
    gp_Vec previousTangent(t);
    gp_Vec r(across);
    for (int i = 0; i < count; ++i) {
        const double s = length * i / (count - 1);
        const double u = i == 0 ? curve.FirstParameter()
                                : GCPnts_AbscissaPoint(curve, s, curve.FirstParameter()).Parameter();
        curve.D1(u, p, tangent);
        // Where the curve has no usable tangent the previous one is carried on, since normalizing
        // a zero vector would fail.
        gp_Vec tNow = tangent.Magnitude() > 1e-12 ? tangent.Normalized() : previousTangent;
        if (i > 0) {
            gp_Vec v1(previous, p);
            const double c1 = v1.SquareMagnitude();
            if (c1 > 1e-24) {
                // The first reflection is in the plane halfway between the two samples and carries
                // the old side vector and tangent to the new point. The second, below, turns the
                // reflected tangent onto the real one and takes the side vector with it. Either is
                // skipped when its vector is practically zero, because its squared length is the
                // divisor.
                const gp_Vec rL = r - v1 * (2.0 / c1 * v1.Dot(r));
                const gp_Vec tL = previousTangent - v1 * (2.0 / c1 * v1.Dot(previousTangent));
                const gp_Vec v2 = tNow - tL;
                const double c2 = v2.SquareMagnitude();
                r = c2 > 1e-24 ? rL - v2 * (2.0 / c2 * v2.Dot(rL)) : rL;
            }
        }
        previous = p;
        previousTangent = tNow;
        // The twist grows in proportion to arc length: with a total of 90 degrees, the middle
        // sample (i = 20 of 40) is turned by 45 degrees on top of the carried direction.
        const double angle = twist * s / length;
        gp_Vec side = r.Rotated(gp_Ax1(p, gp_Dir(tNow)), angle);
        points.SetValue(i + 1, p.Translated(side.Normalized() * radius));
    }
    // The samples are fitted by one smooth curve of degree 3 to 8, with a tolerance that loosens
    // with the path's length, so the guide is a single edge even where the path has many.
    GeomAPI_PointsToBSpline fit(points, 3, 8, GeomAbs_C2, 1e-6 * std::max(1.0, length));
    if (!fit.IsDone())
        Fail(KERN_SWEEP_FAILED, "the twist cannot be laid along the path");
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(fit.Curve()).Edge()).Wire();
}

// The mean radius of a closed profile wire: twice its area over its length (the inradius of a circle or a
// regular polygon).
double MeanRadius(const TopoDS_Wire& wire) {
    // Length comes from the wire and area from a planar face on it. A circle of radius r gives
    // 2πr² / 2πr = r, and a square of side 2 gives 2·4 / 8 = 1. A wire that bounds no planar face
    // yields 0, which the caller must treat as a failure and not divide by.
    GProp_GProps lineProps;
    BRepGProp::LinearProperties(wire, lineProps);
    BRepBuilderAPI_MakeFace face(wire, Standard_True);
    if (!face.IsDone() || lineProps.Mass() <= 0)
        return 0;
    GProp_GProps areaProps;
    BRepGProp::SurfaceProperties(face.Face(), areaProps);
    return 2 * std::fabs(areaProps.Mass()) / lineProps.Mass();
}

// One wire swept along the path with the options' settings; a closed swept wire becomes a solid when
// asked. `scale` is the profile's size at the end of the path against its start.
TopoDS_Shape PipeOfWire(const TopoDS_Wire& profile, const TopoDS_Wire& path, const sweep_options& options,
                        double scale, bool solid, double pathLength, const TopoDS_Shape& whole) {
    BRepOffsetAPI_MakePipeShell pipe(path);
    // A path with corners carries the profile round them as a mitred joint.
    pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
    // Rigid wins over twist when both are set. The fixed axes keep the profile's orientation
    // constant along the path; with neither setting the builder's default frame follows the path.
    if (options.get_rigid()) {
        pipe.SetMode(gp_Ax2(gp::Origin(), gp::DZ(), gp::DX()));
    } else if (std::fabs(options.get_twist_angle()) > 1e-12) {
        // The guide's distance comes from the whole profile, so an outline and its holes follow
        // the same spine and twist together. It is at least 1% of the path's length: a profile of
        // size 0.1 on a path of 100 uses 1.
        const double radius = std::max(BoxSize(whole), 0.01 * pathLength);
        pipe.SetMode(TwistSpine(path, options.get_twist_angle(), radius), Standard_True, BRepFill_NoContact);
    }
    if (std::fabs(scale - 1) > 1e-12) {
        Handle(Law_Linear) law = new Law_Linear;
        BRepAdaptor_CompCurve spine(path);
        // The law runs over the parameters of the joined spine, from factor 1 at the start to
        // `scale` at the end.
        law->Set(spine.FirstParameter(), 1.0, spine.LastParameter(), scale);
        pipe.SetLaw(profile, law, Standard_False, Standard_False);
    } else {
        // The two false flags leave the profile where it stands: it is neither moved to touch the
        // path nor turned square to it. The call with the scaling law passes the same flags.
        pipe.Add(profile, Standard_False, Standard_False);
    }
    pipe.Build();
    if (!pipe.IsDone())
        Fail(KERN_SWEEP_FAILED, "the profile cannot follow the path");
    // An open wire stays a sheet even when a solid is asked for. Closing into a solid works on the
    // built pipe, so it has to come after Build and before the shape is read.
    if (solid && BRep_Tool::IsClosed(profile)) {
        if (!pipe.MakeSolid())
            Fail(KERN_SWEEP_FAILED, "the swept profile does not close into a solid");
    }
    return pipe.Shape();
}

} // namespace

TopoDS_Shape SweepShapeAlongPath(const TopoDS_Shape& shape, const TopoDS_Wire& path,
                                 const sweep_options& options, ENTITY* named) {
    const double length = GCPnts_AbscissaPoint::Length(BRepAdaptor_CompCurve(path));
    if (length <= SPAresabs)
        Fail(KERN_ZERO_VECTOR, "the path has no length", named);
    const double draft = options.get_draft_angle();
    const std::vector<TopoDS_Face> faces = SweepProfileFaces(shape, options);
    BRep_Builder builder;
    TopoDS_Compound result;
    builder.MakeCompound(result);
    int made = 0;
    for (const TopoDS_Face& face : faces) {
        const TopoDS_Wire outer = BRepTools::OuterWire(face);
        double scale = 1.0;
        if (std::fabs(draft) > 1e-12) {
            const double radius = MeanRadius(outer);
            if (radius <= 0)
                Fail(KERN_SWEEP_FAILED, "the profile has no size to draft", named);
            // The draft is expressed as a growth of the mean radius over the path's length. With
            // radius 5, length 10 and 45 degrees the end is (5 + 10) / 5 = 3 times the start; with
            // -45 degrees and length 4 it is 0.2. A path of length 5 would then reach zero, which
            // the next check refuses.
            scale = (radius + length * std::tan(draft)) / radius;
            if (scale <= 1e-6)
                Fail(KERN_SWEEP_FAILED, "the draft closes the profile before the path's end", named);
        }
        TopoDS_Shape solid = PipeOfWire(outer, path, options, scale, true, length, shape);
        // Holes are swept alike and taken out of the outline's solid.
        for (TopExp_Explorer ex(face, TopAbs_WIRE); ex.More(); ex.Next()) {
            // The explorer also returns the outer wire, which must be passed over or the solid
            // would be cut by itself. The holes use the outline's `scale`, so they keep their
            // proportion to it.
            const TopoDS_Wire& wire = TopoDS::Wire(ex.Current());
            if (wire.IsSame(outer))
                continue;
            BRepAlgoAPI_Cut cut(solid, PipeOfWire(wire, path, options, scale, true, length, shape));
            if (!cut.IsDone())
                Fail(KERN_SWEEP_FAILED, "a hole of the profile cannot be swept", named);
            solid = cut.Shape();
        }
        builder.Add(result, solid);
        ++made;
    }
    // Reached without a result only when there were no faces to sweep. Sheets are made with a
    // scale of 1.0, so the draft angle plays no part in them.
    if (made == 0) {
        // An open wire, or a sheet asked for: each wire sweeps into a sheet.
        for (TopExp_Explorer ex(shape, TopAbs_WIRE); ex.More(); ex.Next(), ++made)
            builder.Add(result,
                        PipeOfWire(TopoDS::Wire(ex.Current()), path, options, 1.0, false, length, shape));
        if (made == 0) {
            // A shape that has no wire at all, such as a bare edge, is swept edge by edge, each
            // wrapped in a wire of its own.
            for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next(), ++made)
                builder.Add(result, PipeOfWire(BRepBuilderAPI_MakeWire(TopoDS::Edge(ex.Current())).Wire(),
                                               path, options, 1.0, false, length, shape));
        }
        if (made == 0)
            Fail(KERN_WRONG_TYPE, "the profile has no edges", named);
    }
    if (made == 1)
        return TopoDS_Iterator(result).Value();
    return result;
}

namespace {

void CheckFaceOfBody(FACE* face, ENTITY*& root) {
    CheckEntity(face);
    if (!is_FACE(face))
        Fail(KERN_WRONG_TYPE, "a face was expected", face);
    // `root` is handed back to the caller. An entity that is its own root is a free-standing face
    // and has no body to receive the result.
    root = RootOf(face);
    if (root == face)
        Fail(KERN_WRONG_TYPE, "only a face of a body is swept", face);
}

// A several-face sheet is refused: its other faces would have nowhere to go.
void CheckOnlyFace(FACE* face, const ENTITY* root) {
    // The first Next steps past a face that must exist, so this may be called only once the face
    // is known to belong to `root`. Any face still left means there is more than one.
    TopExp_Explorer faces(Data(root).shape, TopAbs_FACE);
    faces.Next();
    if (faces.More())
        Fail(KERN_NOT_AVAILABLE, "only the face of a one-face sheet or of a solid is swept", face);
}

void CheckFaceOfSheet(FACE* face, ENTITY*& root) {
    CheckFaceOfBody(face, root);
    CheckOnlyFace(face, root);
}

} // namespace

TopoDS_Shape IntoBodySpace(const ENTITY* body, const TopoDS_Shape& placed) {
    if (!Data(body).transform)
        return placed;
    // Undoes the body's placement. With a body moved by +10 along x, a model-space point at x = 12
    // becomes x = 2 in its coordinates.
    return Transformed(placed, ToTrsf(BodyTransf(body)).Inverted());
}

bool HasSweepStop(const sweep_options& options) {
    return options.get_sweep_to_body() || options.get_to_face();
}

double SweepStopReach(const ENTITY* profile, const TopoDS_Shape& start, const gp_Vec& direction,
                      const sweep_options& options) {
    const double size = BoxSize(start);
    const std::vector<gp_Pnt> from = VerticesOf(start);
    if (from.empty())
        Fail(KERN_WRONG_TYPE, "the profile has no vertices", const_cast<ENTITY*>(profile));
    double reach = 0;
    if (FACE* face = options.get_sweep_to_body() ? nullptr : options.get_to_face()) {
        const TopoDS_Face placed = TopoDS::Face(IntoBodySpace(profile, PlacedSub(face)));
        Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(placed));
        if (!plane.IsNull()) {
            // A plane is met where each profile point's line along the sweep crosses it.
            const gp_Pln pln = plane->Pln();
            const double across = gp_Vec(pln.Axis().Direction()).Dot(direction);
            // The distance is divided by this value, so a direction lying almost in the plane
            // would give a huge or meaningless reach.
            if (std::fabs(across) < 1e-9)
                Fail(KERN_SWEEP_FAILED, "the sweep runs parallel to its stop plane", face);
            // The normal's sign cancels out. For a plane at z = 10 with its normal down, a sweep
            // going up and a vertex at z = 2, this is -8 / -1 = 8. Vertices already past the plane
            // give negative values and do not lower the maximum.
            for (const gp_Pnt& p : from)
                reach =
                    std::max(reach, gp_Vec(p, pln.Location()).Dot(gp_Vec(pln.Axis().Direction())) / across);
            if (reach <= SPAresabs)
                Fail(KERN_SWEEP_FAILED, "the stop plane lies behind the profile", face);
            // The margin takes the sweep clearly through the stop, so that the split yields
            // separate pieces: a reach of 8 with a profile of size 4 becomes 8.401.
            return reach + 0.1 * size + 1e-3;
        }
    }
    // The size given here has no effect, since a planar stop face has already been dealt with
    // above.
    const TopoDS_Shape tool = StopTool(profile, options, 1.0);
    double low = std::numeric_limits<double>::max();
    // Measures from the rearmost vertex to the farthest corner of the stop's box. With vertices at
    // 0 and 2 along the direction and a stop from 5 to 9, the reach is 9, enough for the rearmost
    // vertex to pass the whole stop.
    for (const gp_Pnt& p : from)
        low = std::min(low, gp_Vec(p.XYZ()).Dot(direction));
    for (const gp_Pnt& c : BoxCorners(tool))
        reach = std::max(reach, gp_Vec(c.XYZ()).Dot(direction) - low);
    if (reach <= SPAresabs)
        Fail(KERN_SWEEP_FAILED, "the stop lies behind the profile");
    return reach + 0.1 * size + 1e-3;
}

TopoDS_Shape CutSweepAtStop(const ENTITY* profile, const TopoDS_Shape& swept, const TopoDS_Shape& start,
                            const sweep_options& options) {
    // The stop plane is sized from the swept shape and not from the profile, because it has to
    // span the sweep wherever the two meet.
    const TopoDS_Shape tool = StopTool(profile, options, 10 * BoxSize(swept));
    bool cut = false;
    TopoDS_Shape kept = PiecesAtStart(swept, tool, start, cut);
    // This is tested before the stop body is touched, so a sweep that misses its stop leaves that
    // body unchanged.
    if (!cut)
        Fail(KERN_SWEEP_FAILED, "the sweep does not reach its stop");
    BODY* body = options.get_sweep_to_body();
    if (body && options.get_bool_type() == 0) {
        // The kept piece joins the stop body in the body's own coordinates.
        TopoDS_Shape piece = kept;
        // The piece goes from the profile's coordinates to model space and from there into the
        // stop body's. Leaving out either step would misplace it whenever one of the two bodies is
        // placed.
        if (Data(profile).transform)
            piece = Transformed(piece, ToTrsf(BodyTransf(profile)));
        piece = IntoBodySpace(body, piece);
        BRepAlgoAPI_Fuse fuse(Data(body).shape, piece);
        if (!fuse.IsDone())
            Fail(KERN_BOOLEAN_FAILED, "the swept piece cannot be united with the stop body", body);
        // The stop body is committed here, while the piece itself is still returned, so the caller
        // commits it to the profile as well. The history lets the stop body's face and edge
        // handles follow the union.
        Commit(body, fuse.Shape(), fuse.History());
    }
    return kept;
}

outcome api_sweep_with_options(ENTITY* profile, ENTITY* path, sweep_options* options, BODY*& new_body) {
    // Stays null on success too: the swept shape replaces the profile's own shape.
    new_body = nullptr;
    return Guarded([&] {
        const sweep_options defaults;
        const sweep_options& settings = options ? *options : defaults;
        CheckEntity(profile);
        if (!is_BODY(profile))
            Fail(KERN_WRONG_TYPE, "the profile to sweep must be a body", profile);
        // The draft goes through a tangent, which has no finite value at a right angle. NaN passes
        // a magnitude comparison unnoticed, hence the separate tests for finite values.
        if (!std::isfinite(settings.get_draft_angle()) || std::fabs(settings.get_draft_angle()) >= M_PI / 2 ||
            !std::isfinite(settings.get_twist_angle()))
            Fail(KERN_BAD_SIZE, "draft or twist angle");
        TopoDS_Wire wire = SweepPathWire(profile, path);
        if (settings.get_has_portion()) {
            // The two portion points travel as the ends of an edge, so that the same conversion as
            // for any shape brings them into the profile's coordinates. Which one comes first does
            // not matter, as PathPortion sorts them.
            const TopoDS_Shape ends =
                IntoBodySpace(profile, BRepBuilderAPI_MakeEdge(Pnt(settings.get_portion_start()),
                                                               Pnt(settings.get_portion_end()))
                                           .Edge());
            TopoDS_Vertex a, b;
            TopExp::Vertices(TopoDS::Edge(ends), a, b);
            wire = PathPortion(wire, BRep_Tool::Pnt(a), BRep_Tool::Pnt(b));
        }
        const TopoDS_Shape shape = Data(profile).shape;
        TopoDS_Shape swept = SweepShapeAlongPath(shape, wire, settings, profile);
        if (HasSweepStop(settings))
            swept = CutSweepAtStop(profile, swept, shape, settings);
        // No history is passed, so a handle of the profile lives on only where its very sub-shape
        // is found again in the result.
        Commit(profile, swept, nullptr);
    });
}

bool SweepFaceOfSolid(FACE* face, const gp_Vec& v, double draft_angle) {
    ENTITY* root = RootOf(face);
    const TopoDS_Shape& body = Data(root).shape;
    // Checked before any modelling, so that false really means an untouched body and the caller
    // can go on with the sheet case.
    if (root == face || !TopExp_Explorer(body, TopAbs_SOLID).More())
        return false;
    const TopoDS_Face& f = TopoDS::Face(Data(face).shape);
    // Which way the face looks out of the solid, at a point inside it.
    BRepAdaptor_Surface surface(f);
    double u0 = surface.FirstUParameter(), u1 = surface.LastUParameter();
    double v0 = surface.FirstVParameter(), v1 = surface.LastVParameter();
    // The adaptor's range may be that of the underlying surface; this narrows it to the face's own
    // bounds, whose middle is used below.
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    gp_Pnt p;
    gp_Vec du, dv;
    surface.D1((u0 + u1) / 2, (v0 + v1) / 2, p, du, dv);
    gp_Vec outward = du.Crossed(dv);
    // The cross product of the derivatives is the surface's normal. A reversed face looks the
    // other way, so the vector is turned to point out of the solid.
    if (f.Orientation() == TopAbs_REVERSED)
        outward.Reverse();
    const TopoDS_Shape prism = FacePrism(f, v, draft_angle, face);
    // The sign decides between adding and removing material: on a top face looking up, v = (0, 0,
    // 5) grows the solid and (0, 0, -5) cuts into it. A zero product counts as growing.
    if (outward.Dot(v) >= 0) {
        BRepAlgoAPI_Fuse grow(body, prism);
        if (!grow.IsDone())
            Fail(KERN_BOOLEAN_FAILED, "the swept face cannot join its solid", face);
        Commit(root, grow.Shape(), grow.History());
    } else {
        BRepAlgoAPI_Cut cut(body, prism);
        if (!cut.IsDone())
            Fail(KERN_BOOLEAN_FAILED, "the swept face cannot be taken from its solid", face);
        Commit(root, cut.Shape(), cut.History());
    }
    return true;
}

outcome api_rsw_face_vec(FACE* face, int, const SPAvector& path, void*) {
    return Guarded([&] {
        ENTITY* root = nullptr;
        CheckFaceOfBody(face, root);
        CheckFinite(path, "sweep vector");
        if (path.len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the sweep vector is zero", face);
        const gp_Vec v = Vec(path);
        // A vector takes the rotation and scale of a placement but not its shift. In a body scaled
        // by 2, a model vector of length 10 becomes 5 in the body's coordinates.
        const gp_Vec local = Data(root).transform ? v.Transformed(ToTrsf(BodyTransf(root)).Inverted()) : v;
        if (SweepFaceOfSolid(face, local, 0.0))
            return;
        // Tested only after the solid case has been ruled out, because a solid normally has many
        // faces and would be refused here.
        CheckOnlyFace(face, root);
        Commit(root, FacePrism(TopoDS::Face(Data(face).shape), local, 0.0, face), nullptr);
    });
}

outcome api_sw_face_surface(FACE* face, int, COEDGE* path, FACE* to_face, double draft_angle, int) {
    return Guarded([&] {
        ENTITY* root = nullptr;
        CheckFaceOfSheet(face, root);
        CheckEntity(path);
        // The type is confirmed first, so edge() is asked of a real coedge only.
        if (path->identity(1) != COEDGE_TYPE || !path->edge())
            Fail(KERN_WRONG_TYPE, "the path must be a coedge", path);
        CheckEntity(to_face);
        if (!std::isfinite(draft_angle) || std::fabs(draft_angle) >= M_PI / 2)
            Fail(KERN_BAD_SIZE, "draft angle");
        const TopoDS_Shape edge = IntoBodySpace(root, PlacedSub(path->edge()));
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(edge), a, b, Standard_True);
        // The straight line between the edge's ends gives the direction, whatever the curve does
        // in between. The edge's orientation is already counted in by the vertex call, and the
        // coedge's sense is applied on top. A closed edge has coinciding ends and is refused
        // below, before the vector is normalized.
        gp_Vec direction(BRep_Tool::Pnt(a), BRep_Tool::Pnt(b));
        if (path->sense() == REVERSED)
            direction.Reverse();
        if (direction.Magnitude() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the path has no direction", path);
        direction.Normalize();
        sweep_options stop;
        stop.set_to_face(to_face);
        const TopoDS_Shape start = Data(root).shape;
        // The reach overshoots the surface on purpose; the prism made with it is trimmed back to
        // `to_face` when it is committed.
        const double reach = SweepStopReach(root, start, direction, stop);
        TopoDS_Shape swept = FacePrism(TopoDS::Face(Data(face).shape), direction * reach, draft_angle, face);
        Commit(root, CutSweepAtStop(root, swept, start, stop), nullptr);
    });
}

outcome api_clean_entity(ENTITY* entity) {
    // The null test must come first, as the others read the entity. Anything that is not a live
    // body goes to CheckEntity instead, and an entity that passes there is left as it is.
    if (entity && !entity->is_dead() && is_BODY(entity))
        return api_clean_body(static_cast<BODY*>(entity));
    return Guarded([&] { CheckEntity(entity); });
}
