// Skins through section wires: the engine's skin through sections for the plain forms, our own smooth
// skin with tangents for take-off angles and normal sections, the guided skin as a net, and branches sewn.
#include "Kernel/SeededThruSections.h"
#include "Kernel/SkinPrivate.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepFill_CompatibleWires.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfVec.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_SequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>

// Builds sheet or solid bodies through an ordered row of section wires. The api_skin_wires
// overloads turn bodies and edges into placed wires, check their arguments and pick a builder:
// PlainSkin for the engine's own skin, TangentSkin where sections are left in given directions or
// the skin closes into a ring, NetSheet where guides are given. TangentSkin samples the sections,
// fits curves across them and interpolates the poles of those curves into one surface. The
// branched overload skins trunk and branches separately and sews the sheets. The caller's body is
// assigned only after a shape has been built.
TopoDS_Wire WireOfEdges(const std::vector<ENTITY*>& edges) {
    BRepBuilderAPI_MakeWire make;
    for (ENTITY* e : edges) {
        CheckEntity(e);
        // A coedge is accepted in place of an edge and stands for the edge under it.
        EDGE* edge = e->identity(1) == COEDGE_TYPE ? static_cast<COEDGE*>(e)->edge() : static_cast<EDGE*>(e);
        if (!is_EDGE(edge))
            Fail(KERN_WRONG_TYPE, "a section must be made of edges", e);
        TopoDS_Shape placed = ShapeOf(edge);
        // The edge's geometry is in its body's own space, so the body's transform is applied here;
        // without it, edges from differently placed bodies would not meet.
        const SPAtransf t = BodyTransf(RootOf(edge));
        if (!t.identity())
            placed = placed.Moved(TopLoc_Location(ToTrsf(t)));
        // Edges go in one at a time and each must touch the wire built so far, so the list has to
        // be in connected order.
        make.Add(TopoDS::Edge(placed));
        if (!make.IsDone())
            Fail(KERN_WRONG_TYPE, "the edges of a section do not join", e);
    }
    // With no edges the loop reports nothing, and asking the maker for its wire would raise the
    // engine's own error instead of this one.
    if (edges.empty())
        Fail(KERN_EMPTY_LIST, "a section needs an edge");
    return make.Wire();
}

// Returns the body's wire as it stands when there is exactly one. With none, or with several, the
// edges of the whole body are chained into a new wire, which fails if they do not join in the
// order the explorer meets them.
TopoDS_Wire SectionWire(const ENTITY* body) {
    CheckEntity(body);
    if (!is_BODY(body))
        Fail(KERN_WRONG_TYPE, "a section must be a wire body", const_cast<ENTITY*>(body));
    const TopoDS_Shape placed = PlacedShape(body);
    TopExp_Explorer wires(placed, TopAbs_WIRE);
    if (wires.More()) {
        TopoDS_Wire wire = TopoDS::Wire(wires.Current());
        wires.Next();
        if (!wires.More())
            return wire;
    }
    BRepBuilderAPI_MakeWire make;
    int count = 0;
    for (TopExp_Explorer e(placed, TopAbs_EDGE); e.More(); e.Next(), ++count) {
        make.Add(TopoDS::Edge(e.Current()));
        if (!make.IsDone())
            Fail(KERN_WRONG_TYPE, "the edges of a section do not join", const_cast<ENTITY*>(body));
    }
    if (count == 0)
        Fail(KERN_EMPTY_BODY, "a section has no edges", const_cast<ENTITY*>(body));
    return make.Wire();
}

// A wire counts as closed when its end vertices are one vertex or lie within 1e-6 of each other,
// so a loop whose ends merely touch is closed too. Where the engine finds no pair of end vertices,
// the wire's own closed flag decides.
bool IsClosedWire(const TopoDS_Wire& wire) {
    TopoDS_Vertex first, last;
    TopExp::Vertices(wire, first, last);
    if (first.IsNull() || last.IsNull())
        return BRep_Tool::IsClosed(wire);
    return first.IsSame(last) || BRep_Tool::Pnt(first).Distance(BRep_Tool::Pnt(last)) <= 1e-6;
}

// A section whose edges all stay at one place (a point entity's wire, a body's nose): the engine takes
// such a section only as a vertex, at the start or the end of a skin.
bool IsPointSection(const TopoDS_Wire& wire, TopoDS_Vertex& vertex) {
    TopExp_Explorer vertices(wire, TopAbs_VERTEX);
    if (!vertices.More())
        return false;
    // The vertex is filled in before the test is finished, so it means something to the caller
    // only when the result is true.
    vertex = TopoDS::Vertex(vertices.Current());
    const gp_Pnt at = BRep_Tool::Pnt(vertex);
    constexpr double kSamePlace = 1e-9;
    for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        // A degenerated edge has no length in space, so it cannot move the section away from its
        // point.
        if (BRep_Tool::Degenerated(edge))
            continue;
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (curve.IsNull())
            continue;
        // Five places are tried, at 0, 1/4, 1/2, 3/4 and the whole of the range. The ends alone
        // would not do: a full circle starts and ends at its vertex, and only the places between
        // show that it leaves it.
        for (int i = 0; i <= 4; ++i)
            if (curve->Value(first + (last - first) * i / 4).Distance(at) > kSamePlace)
                return false;
    }
    return true;
}

// Makes a solid only of a shape holding exactly one shell, and that shell closed. Otherwise the
// shape comes back unchanged, so a caller that needs a solid must look at the type of the result,
// as TangentSkin does after capping.
TopoDS_Shape SolidIfClosed(const TopoDS_Shape& shape) {
    TopExp_Explorer shells(shape, TopAbs_SHELL);
    if (!shells.More())
        return shape;
    TopoDS_Shell shell = TopoDS::Shell(shells.Current());
    shells.Next();
    if (shells.More() || !BRep_Tool::IsClosed(shell))
        return shape;
    BRepBuilderAPI_MakeSolid make(shell);
    if (!make.IsDone())
        return shape;
    TopoDS_Solid solid = make.Solid();
    // Faces sewn together may face either way: the solid is turned to enclose its volume.
    BRepLib::OrientClosedSolid(solid);
    return solid;
}

// Gives `count` points evenly spaced by arc length, so that the same index in two sections marks
// the same fraction of their lengths. The points follow the wire's own direction and start;
// matching them between sections is left to the caller.
std::vector<gp_Pnt> SectionSamples(const TopoDS_Wire& wire, int count) {
    BRepAdaptor_CompCurve curve(wire, Standard_True);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const double length = GCPnts_AbscissaPoint::Length(curve, first, last);
    if (length <= SPAresabs)
        Fail(KERN_ZERO_VECTOR, "a section has no length");
    const bool closed = IsClosedWire(wire);
    std::vector<gp_Pnt> points;
    // A closed section does not repeat its start as its last sample. With length 8 and count 4, a
    // closed wire is sampled at 0, 2, 4 and 6, while an open one of length 6 is sampled at 0, 2, 4
    // and 6, both ends included.
    const int steps = closed ? count : count - 1;
    for (int k = 0; k < count; ++k) {
        const double s = length * k / steps;
        double u = first;
        // The end of an open section is taken from the curve's own range rather than measured, so
        // rounding in the length cannot move the last sample off the end.
        if (k == count - 1 && !closed) {
            u = last;
        } else if (k > 0) {
            GCPnts_AbscissaPoint at(curve, s, first);
            if (!at.IsDone())
                Fail(KERN_OCCT_FAILURE, "a section cannot be measured");
            u = at.Parameter();
        }
        points.push_back(curve.Value(u));
    }
    return points;
}

namespace {

// The mean of the samples, which must not be empty. It depends neither on their order nor on which
// comes first, so the centres stay valid when samples are later reversed or rotated.
gp_Pnt Centre(const std::vector<gp_Pnt>& points) {
    gp_XYZ sum(0, 0, 0);
    for (const gp_Pnt& p : points)
        sum += p.XYZ();
    return gp_Pnt(sum / double(points.size()));
}

// The normal of the best plane through the points (Newell's sum around them), oriented along `towards`;
// for points on a line, the part of `towards` across the line.
gp_Vec PlaneNormal(const std::vector<gp_Pnt>& points, const gp_Vec& towards) {
    gp_XYZ n(0, 0, 0);
    // The index wraps, so open sections are summed as if a straight line joined their last point
    // to their first.
    for (size_t i = 0; i < points.size(); ++i) {
        const gp_XYZ& a = points[i].XYZ();
        const gp_XYZ& b = points[(i + 1) % points.size()].XYZ();
        n += gp_XYZ((a.Y() - b.Y()) * (a.Z() + b.Z()), (a.Z() - b.Z()) * (a.X() + b.X()),
                    (a.X() - b.X()) * (a.Y() + b.Y()));
    }
    gp_Vec normal(n);
    // A sum near zero means that the points enclose no area, as on a straight section, and give no
    // plane of their own.
    if (normal.Magnitude() <= 1e-9 * (1 + towards.SquareMagnitude())) {
        // The first and last points give the line. If they coincide too, `towards` itself is the
        // answer, or the Z axis when that is also zero.
        gp_Vec line(points.front(), points.back());
        if (line.Magnitude() <= 1e-12)
            return towards.Magnitude() > 1e-12 ? towards.Normalized() : gp_Vec(0, 0, 1);
        line.Normalize();
        // Taking away the part along the line leaves what is square to it. For a line along X and
        // `towards` (3, 0, 4), this leaves (0, 0, 4), which becomes (0, 0, 1). Nothing is left
        // when the section runs in the skin's own direction, and that is refused.
        normal = towards - line * towards.Dot(line);
        if (normal.Magnitude() <= 1e-12)
            Fail(KERN_ZERO_VECTOR, "a straight section lies along the skin");
    }
    normal.Normalize();
    // The sign of the sum depends on which way round the points run; turning it towards the next
    // section makes the result independent of that.
    return normal.Dot(towards) < 0 ? -normal : normal;
}

TopoDS_Wire CurveWire(const Handle(Geom_BSplineCurve) & curve) {
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(curve).Edge()).Wire();
}

// Closed sections turned to run the same way round as the first, each started at the sample that twists
// the skin least from the one before.
void AlignClosedSamples(std::vector<std::vector<gp_Pnt>>& samples, const std::vector<gp_Pnt>& centres) {
    // The sum of cross products round the loop is a vector along its normal whose sign tells the
    // sense of travel, so a negative dot product of two of them means that the loops run opposite
    // ways.
    auto newell = [](const std::vector<gp_Pnt>& points) {
        gp_XYZ n(0, 0, 0);
        for (size_t i = 0; i < points.size(); ++i)
            n += points[i].XYZ().Crossed(points[(i + 1) % points.size()].XYZ());
        return n;
    };
    for (size_t i = 1; i < samples.size(); ++i) {
        // Changed in place, so the next section is compared with this one as already aligned.
        // Reversing from the second sample on keeps the start where it was: 0, 1, 2, 3 becomes 0,
        // 3, 2, 1.
        std::vector<gp_Pnt>& s = samples[i];
        // Against the section before, not the first: sections carried round a ring turn all the way.
        if (newell(s).Dot(newell(samples[i - 1])) < 0)
            std::reverse(s.begin() + 1, s.end());
        const std::vector<gp_Pnt>& before = samples[i - 1];
        size_t best = 0;
        double least = 1e300;
        // Tries each sample as the start and adds up the squared distances between matching
        // points, both taken from their own centres so that the gap between the sections does not
        // count. The work grows with the square of the sample count.
        for (size_t shift = 0; shift < s.size(); ++shift) {
            double sum = 0;
            for (size_t k = 0; k < s.size(); ++k)
                sum += (s[(k + shift) % s.size()].XYZ() - centres[i].XYZ())
                           .Subtracted(before[k].XYZ() - centres[i - 1].XYZ())
                           .SquareModulus();
            // The strict comparison keeps the smallest shift among equals, so a section that
            // already matches as well as any other start is not rotated.
            if (sum < least) {
                least = sum;
                best = shift;
            }
        }
        // The sample at `best` becomes the first, the same pairing as the index k + shift above: a
        // shift of 1 turns 0, 1, 2, 3 into 1, 2, 3, 0.
        std::rotate(s.begin(), s.begin() + long(best), s.end());
    }
}

} // namespace

// Needs at least two sections and one tangent entry per section; an empty entry leaves the skin
// free there. The result is a shell, or a solid when `solid` is set, the sections are closed and
// the skin is not `round`. The surface meets the sections at their samples and is interpolated
// between them.
TopoDS_Shape TangentSkin(const std::vector<TopoDS_Wire>& given,
                         const std::vector<std::optional<SectionTangent>>& tangents, bool solid, bool round) {
    const int n = int(given.size());
    const bool closed = IsClosedWire(given.front());
    for (const TopoDS_Wire& w : given)
        if (IsClosedWire(w) != closed)
            Fail(KERN_WRONG_TYPE, "closed and open sections cannot be skinned together");
    // Sections that start at matching points and run the same way, so that samples correspond.
    std::vector<TopoDS_Wire> sections = given;
    // Only closed wires are matched by the engine, since an open wire's start is one of its ends.
    // If the matching does not succeed the given wires are used, and AlignClosedSamples still
    // pairs their samples.
    if (closed) {
        TopTools_SequenceOfShape seq;
        for (const TopoDS_Wire& w : given)
            seq.Append(w);
        BRepFill_CompatibleWires compatible(seq);
        compatible.Perform(Standard_True);
        if (compatible.IsDone()) {
            sections.clear();
            for (int i = 1; i <= compatible.Shape().Length(); ++i)
                sections.push_back(TopoDS::Wire(compatible.Shape()(i)));
        }
    }
    std::vector<std::vector<gp_Pnt>> samples;
    std::vector<gp_Pnt> centres;
    for (const TopoDS_Wire& w : sections) {
        samples.push_back(SectionSamples(w, kSectionSamples));
        centres.push_back(Centre(samples.back()));
    }
    // From here on sample k of one section must correspond to sample k of the next, because the
    // curves across join samples by index. An open section is turned round when its last point
    // lies nearer than its first to the start of the section before.
    if (closed)
        AlignClosedSamples(samples, centres);
    else
        // Open sections run the same way as the first.
        for (int i = 1; i < n; ++i)
            if (samples[i].front().Distance(samples[i - 1].front()) >
                samples[i].back().Distance(samples[i - 1].front()))
                std::reverse(samples[i].begin(), samples[i].end());
    // The sections' places along the skin: the distances between their centres added up.
    std::vector<double> at(n, 0.0);
    for (int i = 1; i < n; ++i) {
        const double step = centres[i].Distance(centres[i - 1]);
        // The places serve as interpolation parameters and must strictly increase, so two
        // neighbouring sections with the same centre are refused even if their shapes differ.
        if (step <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "two sections of the skin lie at the same place");
        at[i] = at[i - 1] + step;
    }
    // Each sample's curve across the sections, leaving them with the tangents asked for.
    std::vector<Handle(Geom_BSplineCurve)> across;
    // A periodic interpolation takes one parameter more than it has points, for the return to the
    // first. With centres at 0, 10 and 25 on a line, the parameters are 0, 10, 25, and a ring adds
    // 50.
    Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, round ? n + 1 : n);
    for (int i = 0; i < n; ++i)
        params->SetValue(i + 1, at[i]);
    if (round)
        params->SetValue(n + 1, at[n - 1] + centres[n - 1].Distance(centres[0]));
    std::vector<gp_Vec> normals(n);
    for (int i = 0; i < n; ++i) {
        // The last section has no next one, so it takes the direction from the section before. All
        // the normals therefore point forwards along the skin, at its end as well as its start.
        const gp_Vec towards =
            i + 1 < n ? gp_Vec(centres[i], centres[i + 1]) : gp_Vec(centres[i - 1], centres[i]);
        normals[i] = PlaneNormal(samples[i], towards);
    }
    const int m = int(samples.front().size());
    for (int k = 0; k < m; ++k) {
        Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt(1, n);
        TColgp_Array1OfVec direction(1, n);
        Handle(TColStd_HArray1OfBoolean) set = new TColStd_HArray1OfBoolean(1, n);
        bool any = false;
        for (int i = 0; i < n; ++i) {
            through->SetValue(i + 1, samples[i][k]);
            direction.SetValue(i + 1, gp_Vec(0, 0, 0));
            set->SetValue(i + 1, Standard_False);
            if (!tangents[i])
                continue;
            const SectionTangent& t = *tangents[i];
            const double gap = i + 1 < n ? at[i + 1] - at[i] : at[i] - at[i - 1];
            gp_Vec d;
            // A direction function, when given, decides the tangent at each sample and the angle
            // is not looked at. Otherwise the tangent is built from the section's normal and the
            // angle.
            if (t.along) {
                d = t.along(samples[i][k]);
            } else {
                gp_Vec out(centres[i], samples[i][k]);
                // Only the part lying in the section's plane is kept, so `out` and the normal are
                // square to each other and the cosine and sine below give a true angle between
                // them.
                out -= normals[i] * out.Dot(normals[i]);
                if (out.Magnitude() > 1e-12)
                    out.Normalize();
                // Leaning outwards at either end: away from the skin's axis.
                const double lean = i + 1 < n ? t.angle : -t.angle;
                // An angle of zero leaves along the normal. At 30 degrees the first section gives
                // 0.866 of the normal plus 0.5 of `out`, and the last gives 0.866 of the normal
                // minus 0.5 of `out`: tangents point forwards, so a skin that flares towards its
                // end section, seen from that end, has to come in there.
                d = normals[i] * std::cos(t.angle) + out * std::sin(lean);
            }
            // A direction function may give no direction at a sample; the curve is then left free
            // at that section.
            if (d.Magnitude() <= 1e-12)
                continue;
            direction.SetValue(i + 1, d.Normalized() * (t.magnitude * gap));
            set->SetValue(i + 1, Standard_True);
            any = true;
        }
        GeomAPI_Interpolate fit(through, params, round, 1e-9);
        // Tangents are loaded only when at least one is set, and not for a ring, which is smooth
        // across its join through being periodic. The last argument keeps the lengths set above
        // instead of letting the engine rescale them.
        if (any && !round)
            fit.Load(direction, set, Standard_False);
        fit.Perform();
        if (!fit.IsDone())
            Fail(KERN_OCCT_FAILURE, "the skin cannot pass through its sections so");
        across.push_back(fit.Curve());
    }
    // The curves across share their knots (the same places, the same ends set), so their pole rows can be
    // interpolated round the sections: the surface then runs exactly along each curve across.
    const Handle(Geom_BSplineCurve)& model = across.front();
    // The pole rows are read by index across all the curves, so curves with different counts could
    // not share one grid or one set of knots. Samples at which different tangents were set may
    // lead to this.
    for (const Handle(Geom_BSplineCurve) & c : across)
        if (c->NbPoles() != model->NbPoles() || c->NbKnots() != model->NbKnots())
            Fail(KERN_OCCT_FAILURE, "the curves across the sections do not match");
    const int rows = model->NbPoles();
    // Every row uses the same even spacing from 0 to 1, which gives the rows the same knots.
    // Closed with 4 samples, the places are 0, 0.25, 0.5, 0.75 and 1, the last being the return to
    // the first; open with 5 samples, they are the same five values, each with its own sample.
    Handle(TColStd_HArray1OfReal) places = new TColStd_HArray1OfReal(1, closed ? m + 1 : m);
    for (int k = 0; k < places->Length(); ++k)
        places->SetValue(k + 1, double(k) / (closed ? m : m - 1));
    std::vector<Handle(Geom_BSplineCurve)> aroundRows;
    // Row l gathers the l-th pole of each curve across and is interpolated round the section,
    // periodically for closed sections. These poles steer the curves and need not lie on the skin
    // themselves.
    for (int l = 1; l <= rows; ++l) {
        Handle(TColgp_HArray1OfPnt) poles = new TColgp_HArray1OfPnt(1, m);
        for (int k = 0; k < m; ++k)
            poles->SetValue(k + 1, across[k]->Pole(l));
        GeomAPI_Interpolate fit(poles, places, closed, 1e-12);
        fit.Perform();
        if (!fit.IsDone())
            Fail(KERN_OCCT_FAILURE, "the skin cannot be closed round its sections");
        aroundRows.push_back(fit.Curve());
    }
    const Handle(Geom_BSplineCurve)& first = aroundRows.front();
    // The first index runs round the section and becomes U; the second runs from section to
    // section and becomes V. The knots, multiplicities and degrees below must be given in that
    // same order.
    TColgp_Array2OfPnt grid(1, first->NbPoles(), 1, rows);
    for (int l = 0; l < rows; ++l)
        for (int a = 1; a <= first->NbPoles(); ++a)
            grid.SetValue(a, l + 1, aroundRows[l]->Pole(a));
    Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(
        grid, first->Knots(), model->Knots(), first->Multiplicities(), model->Multiplicities(),
        first->Degree(), model->Degree(), first->IsPeriodic(), model->IsPeriodic());
    // A seam of its own rather than a periodic surface: the engine's measures of volume miss part of a
    // periodic face.
    if (surface->IsUPeriodic())
        surface->SetUNotPeriodic();
    // V is periodic only for a ring, whose curves across were fitted as periodic. Opening it adds
    // knots and poles without changing the shape.
    if (surface->IsVPeriodic())
        surface->SetVNotPeriodic();
    BRepBuilderAPI_MakeFace face(surface, 1e-7);
    if (!face.IsDone())
        Fail(KERN_SHEET_FAILED, "the skin cannot be made through its sections");
    const TopoDS_Shell shell = OneFaceSheet(face.Face());
    if (round) {
        // A ring's face closes on itself both ways, which the engine's measures cannot take as a solid.
        if (solid && closed)
            Fail(KERN_NOT_AVAILABLE, "a skin closed round is made as a sheet, not as a solid");
        return shell;
    }
    // Open sections enclose nothing, so they give a sheet even when a solid is asked for.
    if (!solid || !closed)
        return shell;
    // Planar caps over the two end sections close the tube.
    BRepBuilderAPI_Sewing sew(1e-5);
    sew.Add(face.Face());
    // The ends of the skin's V range are the first and last sections. A ring has already returned
    // by now, so the model curve's range is still that of the surface.
    for (double v : {model->FirstParameter(), model->LastParameter()}) {
        // The cap's border is taken from the finished surface rather than from the section wire,
        // so it coincides with the skin's edge. Its flag accepts only flat borders, and a bent end
        // section therefore fails here.
        BRepBuilderAPI_MakeFace cap(CurveWire(Handle(Geom_BSplineCurve)::DownCast(surface->VIso(v))),
                                    Standard_True);
        if (!cap.IsDone())
            Fail(KERN_COVER_FAILED, "an end section of the skin is not flat and cannot be capped");
        sew.Add(cap.Face());
    }
    sew.Perform();
    // The caps have edges of their own until the sewing merges them with those of the skin. If a
    // border stays open, SolidIfClosed hands the sewn shape back as it is and the type test
    // catches it.
    const TopoDS_Shape closedSkin = SolidIfClosed(sew.SewedShape());
    if (closedSkin.ShapeType() != TopAbs_SOLID)
        Fail(KERN_SHEET_FAILED, "the capped skin does not close");
    return closedSkin;
}

namespace {

// The minimum of two is checked here for the builders that follow, which read the neighbour of
// each section without testing that there is one. The order of the bodies is the order along the
// skin.
std::vector<TopoDS_Wire> Sections(int count, BODY* const wires[]) {
    if (count < 2 || !wires)
        Fail(KERN_BAD_SIZE, "a skin needs at least two sections");
    std::vector<TopoDS_Wire> sections;
    for (int i = 0; i < count; ++i)
        sections.push_back(SectionWire(wires[i]));
    return sections;
}

// The cast checks nothing by itself; SectionWire tests each entity for being a body before using
// it as one. An empty list is refused by the count.
std::vector<TopoDS_Wire> Sections(const ENTITY_LIST& wires) {
    std::vector<BODY*> bodies;
    for (int i = 0; i < wires.count(); ++i)
        bodies.push_back(static_cast<BODY*>(wires[i]));
    return Sections(int(bodies.size()), bodies.data());
}

// Each guide edge becomes a wire of its own, placed by its body's transform, so guides need not
// touch one another.
std::vector<TopoDS_Wire> Guides(int count, EDGE* const guides[]) {
    std::vector<TopoDS_Wire> out;
    for (int i = 0; i < count; ++i)
        out.push_back(WireOfEdges({guides[i]}));
    return out;
}

// These defaults hold when the caller gives no options. The order of the members matters, because
// one overload fills them by position, and swapped flags would still compile.
struct PlainSettings {
    bool arcLength = false, noTwist = true, align = true, solid = true;
    // Only the value 2 is acted on here: it closes the skin from its last section back to its
    // first. Other values build an ordinary skin.
    int closed = 0;
};

PlainSettings SettingsOf(const skin_options* options) {
    PlainSettings s;
    if (options) {
        s.arcLength = options->get_arc_length();
        s.noTwist = options->get_no_twist();
        s.align = options->get_align();
        s.solid = options->get_solid();
        s.closed = options->get_closed();
    }
    return s;
}

// The engine's skin through the sections: chord-length parameters for arc length, matched starts for no
// twist and align, the first section again for closed 2.
TopoDS_Shape PlainSkin(const std::vector<TopoDS_Wire>& sections, const PlainSettings& s) {
    bool closed = true;
    // An entry may be filled even for a section that is not a point, so it is read only where
    // `isPoint` is true.
    std::vector<TopoDS_Vertex> points(sections.size());
    std::vector<bool> isPoint(sections.size(), false);
    for (size_t i = 0; i < sections.size(); ++i) {
        isPoint[i] = IsPointSection(sections[i], points[i]);
        // A point counts as closed here, so a cone from a circle to a point can still become a
        // solid.
        closed = closed && (isPoint[i] || IsClosedWire(sections[i]));
        // The index test lets a point through only as the first or last section, and a ring has
        // neither. With four sections, a point at 0 or 3 passes and one at 1 or 2 fails.
        if (isPoint[i] && (s.closed == 2 || (i != 0 && i + 1 != sections.size())))
            Fail(KERN_SHEET_FAILED, "a point can only start or end a skin");
    }
    // The engine closes a skin at a point only over closed sections (open ones crash its build).
    if (!closed && std::find(isPoint.begin(), isPoint.end(), true) != isPoint.end())
        Fail(KERN_SHEET_FAILED, "a skin from a point needs closed sections");
    // A skin closed round runs smoothly on past its last section back to its first.
    if (s.closed == 2)
        return TangentSkin(sections, std::vector<std::optional<SectionTangent>>(sections.size()), s.solid,
                           true);
    // The wish for a solid is dropped without an error when the sections are open, and the result
    // is a sheet.
    SeededThruSections thru(s.solid && closed, Standard_False, 1e-6);
    // Either setting alone turns the matching on, so the sections go in unmatched only when both
    // are off.
    thru.CheckCompatibility(s.noTwist || s.align);
    thru.SetParType(s.arcLength ? Approx_ChordLength : Approx_Centripetal);
    for (size_t i = 0; i < sections.size(); ++i) {
        if (isPoint[i])
            thru.AddVertex(points[i]);
        else
            thru.AddWire(sections[i]);
    }
    if (s.closed == 2)
        thru.AddWire(sections.front());
    thru.Build();
    if (!thru.IsDone())
        Fail(KERN_SHEET_FAILED, "the skin cannot be made through its sections");
    return thru.Shape();
}

// Tangents along the section planes' normals at the sections `normals` names.
std::vector<std::optional<SectionTangent>> NormalTangents(int count, skinning_normals normals) {
    std::vector<std::optional<SectionTangent>> tangents(count);
    for (int i = 0; i < count; ++i) {
        // For a count of 4, all_normal sets all four sections and ends_normal sets sections 0 and
        // 3. The sections not set keep an empty entry, which TangentSkin reads as free.
        const bool first = i == 0, last = i == count - 1;
        if (normals == all_normal || (normals == ends_normal && (first || last)) ||
            (normals == first_normal && first))
            tangents[i] = SectionTangent{};
    }
    return tangents;
}

// Sets the two end sections and leaves those between free. The count must be at least two, which
// Sections has already ensured, or the end would overwrite the start. The null direction function
// makes TangentSkin use the angle.
std::vector<std::optional<SectionTangent>> TakeOffTangents(int count, double a1, double a2, double m1,
                                                           double m2) {
    std::vector<std::optional<SectionTangent>> tangents(count);
    tangents.front() = SectionTangent{a1, m1, nullptr};
    tangents.back() = SectionTangent{a2, m2, nullptr};
    return tangents;
}

void CheckTakeOffAngle(double a) {
    // At a quarter turn the cosine is zero and the tangent would lie in the section's own plane,
    // so the limit itself is refused. The finite test comes first because a comparison with a
    // value that is not a number is false and would let it pass.
    if (!std::isfinite(a) || std::fabs(a) >= M_PI / 2)
        Fail(KERN_BAD_SIZE, "a take-off angle must lie within a quarter turn of the section's normal");
}

} // namespace

outcome api_skin_wires(int count, BODY* wires[], BODY*& body, skin_options* options) {
    return api_skin_wires(count, wires, body, skinning_free, options);
}

outcome api_skin_wires(int count, BODY* wires[], BODY*& body, skinning_normals normals,
                       skin_options* options) {
    return Guarded([&] {
        const std::vector<TopoDS_Wire> sections = Sections(count, wires);
        const PlainSettings s = SettingsOf(options);
        // The engine's skin is used only when no normals are asked for in either way. The
        // perpendicular option with skinning_free counts as all_normal further down; normals named
        // by the caller take precedence over it.
        if (normals == skinning_free && !(options && options->get_perpendicular())) {
            body = NewBody(PlainSkin(sections, s));
            return;
        }
        // TangentSkin does not load tangents for a ring, so the request is refused rather than
        // dropped unnoticed.
        if (s.closed == 2)
            Fail(KERN_NOT_AVAILABLE, "a closed skin does not leave its sections along their normals");
        body = NewBody(TangentSkin(
            sections, NormalTangents(count, normals == skinning_free ? all_normal : normals), s.solid));
    });
}

outcome api_skin_wires(int count, const ENTITY_LIST& wires, BODY* path, BODY*& body, logical arc_length,
                       logical no_twist, logical align, logical, int closed, logical solid) {
    return Guarded([&] {
        // The unnamed flag in the parameter list has no effect, but a path would change the shape,
        // so it is refused instead of passed over.
        if (path)
            Fail(KERN_NOT_AVAILABLE, "a skin is not made along a path", path);
        if (count != wires.count())
            Fail(KERN_BAD_SIZE, "the count of sections does not match the list");
        body = NewBody(
            PlainSkin(Sections(wires), {bool(arc_length), bool(no_twist), bool(align), bool(solid), closed}));
    });
}

outcome api_skin_wires(int count, BODY* wires[], double start_angle, double end_angle, double start_magnitude,
                       double end_magnitude, BODY*& body, logical, logical, logical, logical, logical solid) {
    return Guarded([&] {
        const std::vector<TopoDS_Wire> sections = Sections(count, wires);
        CheckTakeOffAngle(start_angle);
        CheckTakeOffAngle(end_angle);
        if (!std::isfinite(start_magnitude) || !std::isfinite(end_magnitude))
            Fail(KERN_BAD_SIZE, "a tangent magnitude is not a number");
        body = NewBody(TangentSkin(
            sections, TakeOffTangents(count, start_angle, end_angle, start_magnitude, end_magnitude), solid));
    });
}

outcome api_skin_wires(const ENTITY_LIST& wires, const ENTITY_LIST& guides, BODY*& body,
                       skin_options* options) {
    return Guarded([&] {
        const std::vector<TopoDS_Wire> sections = Sections(wires);
        std::vector<EDGE*> edges;
        for (int i = 0; i < guides.count(); ++i)
            edges.push_back(static_cast<EDGE*>(guides[i]));
        // The options are read only on this route without guides. With guides, the skin is a net
        // sheet whatever they say about a solid or a closed skin.
        if (edges.empty()) {
            body = NewBody(PlainSkin(sections, SettingsOf(options)));
            return;
        }
        for (const TopoDS_Wire& w : sections)
            if (IsClosedWire(w))
                Fail(KERN_NOT_AVAILABLE, "guides are followed only by skins of open sections");
        body =
            NewBody(NetSheet(sections, Guides(int(edges.size()), edges.data()), SPAresabs * 10 + SPAresfit));
    });
}

outcome api_skin_wires(const ENTITY_LIST& wires, const ENTITY_LIST& guides, BODY*& body, logical arc_length,
                       logical no_twist, logical align, logical simplify, int closed, logical solid,
                       logical virtual_guides) {
    // The options live on this function's stack, which is enough because the call they are passed
    // to finishes before it returns. Without guides, SettingsOf reads neither simplify nor the
    // virtual guides from them.
    skin_options options;
    options.set_arc_length(arc_length);
    options.set_no_twist(no_twist);
    options.set_align(align);
    options.set_simplify(simplify);
    options.set_closed(closed);
    options.set_solid(solid);
    options.set_virtualGuides(virtual_guides);
    return api_skin_wires(wires, guides, body, &options);
}

outcome api_skin_wires(int count, BODY* wires[], double start_angle, double end_angle, int guide_count,
                       EDGE* guides[], BODY*& body, skin_options* options) {
    return Guarded([&] {
        const std::vector<TopoDS_Wire> sections = Sections(count, wires);
        CheckTakeOffAngle(start_angle);
        CheckTakeOffAngle(end_angle);
        // Without guides the angles shape the skin, each with a magnitude of 1, and it becomes a
        // solid by default when no options are given and the sections are closed.
        if (guide_count < 1 || !guides) {
            body = NewBody(TangentSkin(sections, TakeOffTangents(count, start_angle, end_angle, 1, 1),
                                       SettingsOf(options).solid));
            return;
        }
        for (const TopoDS_Wire& w : sections)
            if (IsClosedWire(w))
                Fail(KERN_NOT_AVAILABLE, "guides are followed only by skins of open sections");
        // The guides decide how the skin leaves its sections; the angles are not met as well.
        body = NewBody(NetSheet(sections, Guides(guide_count, guides), SPAresabs * 10 + SPAresfit));
    });
}

outcome api_skin_wires(int count, BODY* wires[], int group_count, const int group_counts[],
                       BODY** group_wires[], BODY*& body, skinning_normals normals, skin_options* options) {
    return Guarded([&] {
        const std::vector<TopoDS_Wire> trunk = Sections(count, wires);
        if (group_count < 0 || (group_count > 0 && (!group_counts || !group_wires)))
            Fail(KERN_BAD_SIZE, "the groups of a branched skin are missing");
        PlainSettings s = SettingsOf(options);
        // Trunk and branches are made as sheets even if a solid was asked for, since end caps
        // would stand across the places where they are to be joined.
        s.solid = false;
        std::vector<TopoDS_Shape> sheets;
        auto skin = [&](const std::vector<TopoDS_Wire>& sections) {
            if (normals == skinning_free)
                return PlainSkin(sections, s);
            return TangentSkin(sections, NormalTangents(int(sections.size()), normals), false);
        };
        sheets.push_back(skin(trunk));
        for (int g = 0; g < group_count; ++g) {
            if (group_counts[g] < 0 || (group_counts[g] > 0 && !group_wires[g]))
                Fail(KERN_BAD_SIZE, "a group of a branched skin is missing its wires");
            // An empty group adds no branch; its wires pointer is not looked at and may be null.
            if (group_counts[g] == 0)
                continue;
            // Each branch starts from the trunk's last section, which gives the two sheets a
            // border in common to be sewn along. With 3 trunk wires and groups of 2, 0 and 1, the
            // branches have 3 and 2 sections, and three sheets are sewn in all.
            std::vector<TopoDS_Wire> branch{trunk.back()};
            for (int i = 0; i < group_counts[g]; ++i)
                branch.push_back(SectionWire(group_wires[g][i]));
            sheets.push_back(skin(branch));
        }
        // The trunk and the branches are fitted separately, so their borders match only closely;
        // edges within 1e-4 of each other are joined.
        BRepBuilderAPI_Sewing sew(1e-4);
        for (const TopoDS_Shape& sheet : sheets)
            sew.Add(sheet);
        sew.Perform();
        const TopoDS_Shape sewn = sew.SewedShape();
        if (sewn.IsNull())
            Fail(KERN_NOT_AVAILABLE, "the branches of this skin cannot be joined to its trunk");
        body = NewBody(sewn);
    });
}
