// Lofts through coedge sections: each section sampled at equal arc length, each sample's path across the
// sections interpolated with the tangents asked for, and the surface interpolated through those paths.
#include "Kernel/Lofting.h"

#include "Kernel/KernelPrivate.h"
#include "Kernel/Law.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfVec.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Places taken on every section: enough for a smooth surface, few enough to fit quickly.
constexpr int kPlaces = 48;

// One coedge of a section as the loft reads it, in model space.
struct Piece {
    TopoDS_Edge edge;    // placed
    TopoDS_Face face;    // placed face beside it, null when none
    bool forward = true; // the coedge runs along its curve
    double length = 0;   // arc length
    law* rule = nullptr; // the direction the loft leaves it along, or null
};

struct Place {
    gp_Pnt point;
    gp_Vec away; // the unit direction in which the surface leaves the section into the loft; zero: free
};

struct Section {
    std::vector<Piece> pieces; // empty for a point
    gp_Pnt apex;               // a point section's point
    law* apexRule = nullptr;
    int orient = 0;
    double magnitude = 1;
    std::vector<Place> places;
    bool Point() const { return pieces.empty(); }
};

gp_Trsf Placement(const ENTITY* e) {
    const SPAtransf t = BodyTransf(RootOf(e));
    return t.identity() ? gp_Trsf() : ToTrsf(t);
}

// The face of the coedge's body that the edge bounds, placed, or null.
TopoDS_Face FaceBeside(const COEDGE* coedge, const TopoDS_Edge& edge, const gp_Trsf& place) {
    for (TopExp_Explorer faces(Data(RootOf(coedge)).shape, TopAbs_FACE); faces.More(); faces.Next())
        for (TopExp_Explorer edges(faces.Current(), TopAbs_EDGE); edges.More(); edges.Next())
            if (edges.Current().IsSame(edge))
                return TopoDS::Face(faces.Current().Moved(TopLoc_Location(place)));
    return TopoDS_Face();
}

Section ReadSection(const Loft_Connected_Coedge_List& record) {
    if (record.n_list < 1 || !record.coedge_list)
        Fail(KERN_EMPTY_LIST, "a loft section has no coedges");
    Section section;
    section.orient = record.coedge_orient;
    section.magnitude = record.cross_tg_attr;
    if (!std::isfinite(section.magnitude))
        Fail(KERN_BAD_SIZE, "a loft section's tangent magnitude is not a number");
    for (int i = 0; i < record.n_list; ++i) {
        COEDGE* coedge = record.coedge_list[i];
        CheckEntity(coedge);
        if (coedge->identity(1) != COEDGE_TYPE)
            Fail(KERN_WRONG_TYPE, "a coedge was expected in a loft section", coedge);
        law* rule = record.law_list ? record.law_list[i] : nullptr;
        if (rule && rule->return_size() != 3)
            Fail(KERN_WRONG_TYPE, "a loft section's law must give a direction", coedge);
        const gp_Trsf place = Placement(coedge);
        const TopoDS_Edge own = TopoDS::Edge(Data(coedge).shape);
        double first = 0, last = 0;
        if (BRep_Tool::Degenerated(own) || BRep_Tool::Curve(own, first, last).IsNull()) {
            // A point: the section is that point alone.
            if (record.n_list != 1)
                Fail(KERN_WRONG_TYPE, "a point section has one coedge only", coedge);
            section.apex = BRep_Tool::Pnt(TopExp::FirstVertex(own)).Transformed(place);
            section.apexRule = rule;
            continue;
        }
        Piece piece;
        piece.edge = TopoDS::Edge(own.Moved(TopLoc_Location(place)));
        piece.forward = own.Orientation() != TopAbs_REVERSED;
        piece.face = FaceBeside(coedge, own, place);
        piece.rule = rule;
        BRepAdaptor_Curve curve(piece.edge);
        piece.length = GCPnts_AbscissaPoint::Length(curve);
        if (!(piece.length > SPAresabs))
            Fail(KERN_ZERO_VECTOR, "a loft section's coedge has no length", coedge);
        section.pieces.push_back(piece);
    }
    return section;
}

gp_Pnt StartOf(const Piece& p) {
    BRepAdaptor_Curve c(p.edge);
    return c.Value(p.forward ? c.FirstParameter() : c.LastParameter());
}
gp_Pnt EndOf(const Piece& p) {
    BRepAdaptor_Curve c(p.edge);
    return c.Value(p.forward ? c.LastParameter() : c.FirstParameter());
}

bool IsClosed(const Section& s) {
    return !s.Point() && StartOf(s.pieces.front()).Distance(EndOf(s.pieces.back())) <= 10 * SPAresabs;
}

// The direction a law gives at the fraction of its run, its domain mapped onto the run (none set: 0 to 1).
gp_Vec LawDirection(const law* rule, double fraction) {
    const SPAinterval* domain = rule->domain();
    const double t =
        domain ? domain->start_pt() + fraction * (domain->end_pt() - domain->start_pt()) : fraction;
    double x[3] = {t, 0, 0}, answer[3] = {0, 0, 0};
    rule->evaluate(x, answer);
    return gp_Vec(answer[0], answer[1], answer[2]);
}

// Continuing the face beyond the edge at the curve parameter: in the face's tangent plane, across the edge,
// away from the face's inside (which lies to the left of an edge as the face runs it, seen from its
// normal's side).
gp_Vec AcrossFace(const Piece& p, double param) {
    for (TopExp_Explorer edges(p.face, TopAbs_EDGE); edges.More(); edges.Next()) {
        // The same edge, wherever the face's and the edge's placements put it.
        if (edges.Current().TShape() != p.edge.TShape())
            continue;
        const TopoDS_Edge& e = TopoDS::Edge(edges.Current());
        BRepAdaptor_Curve curve(e);
        gp_Pnt at;
        gp_Vec tangent;
        curve.D1(param, at, tangent);
        if (e.Orientation() == TopAbs_REVERSED)
            tangent.Reverse();
        // Where the edge lies on the face's surface: by its curve on the face, else (a plane keeps none)
        // by projecting the point.
        Handle(Geom_Surface) surface = BRep_Tool::Surface(p.face);
        double first = 0, last = 0;
        Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(e, p.face, first, last);
        double u = 0, v = 0;
        if (!onFace.IsNull()) {
            const gp_Pnt2d uv = onFace->Value(param);
            u = uv.X();
            v = uv.Y();
        } else {
            GeomAPI_ProjectPointOnSurf foot(at, surface);
            if (foot.NbPoints() == 0)
                return gp_Vec();
            foot.LowerDistanceParameters(u, v);
        }
        gp_Pnt on;
        gp_Vec du, dv;
        surface->D1(u, v, on, du, dv);
        gp_Vec normal = du.Crossed(dv);
        if (p.face.Orientation() == TopAbs_REVERSED)
            normal.Reverse();
        return tangent.Crossed(normal);
    }
    return gp_Vec();
}

gp_Vec Unit(const gp_Vec& v) {
    return v.Magnitude() > 1e-12 ? v.Normalized() : gp_Vec();
}

// The places of a section at equal arc length from its start (a closed one's end left out), each with the
// direction a face or law gives there.
void TakePlaces(Section& s, bool closed) {
    s.places.clear();
    if (s.Point()) {
        for (int j = 0; j < kPlaces; ++j) {
            const double fraction = double(j) / (closed ? kPlaces : kPlaces - 1);
            s.places.push_back({s.apex, s.apexRule ? Unit(LawDirection(s.apexRule, fraction)) : gp_Vec()});
        }
        return;
    }
    double total = 0;
    for (const Piece& p : s.pieces)
        total += p.length;
    size_t k = 0;
    double before = 0;
    for (int j = 0; j < kPlaces; ++j) {
        const double along = total * j / (closed ? kPlaces : kPlaces - 1);
        while (k + 1 < s.pieces.size() && along > before + s.pieces[k].length) {
            before += s.pieces[k].length;
            ++k;
        }
        const Piece& p = s.pieces[k];
        BRepAdaptor_Curve curve(p.edge);
        const double into = std::min(std::max(along - before, 0.0), p.length);
        const double param = p.forward
                                 ? GCPnts_AbscissaPoint(curve, into, curve.FirstParameter()).Parameter()
                                 : GCPnts_AbscissaPoint(curve, -into, curve.LastParameter()).Parameter();
        Place place{curve.Value(param), gp_Vec()};
        if (p.rule)
            place.away = Unit(LawDirection(p.rule, into / p.length));
        else if (s.orient == 1 && !p.face.IsNull())
            place.away = Unit(AcrossFace(p, param));
        s.places.push_back(place);
    }
}

gp_Pnt SectionCentre(const Section& s) {
    gp_XYZ sum;
    for (const Place& p : s.places)
        sum += p.point.XYZ();
    return gp_Pnt(sum / double(s.places.size()));
}

// The normal of the plane the section's places lie in (Newell's), zero for a straight or point section.
gp_Vec SectionNormal(const Section& s) {
    gp_Vec n;
    const size_t count = s.places.size();
    for (size_t i = 0; i < count; ++i) {
        const gp_Pnt& a = s.places[i].point;
        const gp_Pnt& b = s.places[(i + 1) % count].point;
        n += gp_Vec((a.Y() - b.Y()) * (a.Z() + b.Z()), (a.Z() - b.Z()) * (a.X() + b.X()),
                    (a.X() - b.X()) * (a.Y() + b.Y()));
    }
    return Unit(n);
}

// Turns a section to run the same way as the one before it and, when closed, to start at the place nearest
// that one's start.
void Match(Section& s, const Section& before, bool closed, bool align, bool noTwist) {
    if (s.Point() || before.Point())
        return;
    std::vector<Place>& p = s.places;
    if (align) {
        bool reverse;
        if (closed)
            reverse = SectionNormal(s).Dot(SectionNormal(before)) < 0;
        else
            reverse = gp_Vec(p.front().point, p.back().point)
                          .Dot(gp_Vec(before.places.front().point, before.places.back().point)) < 0;
        if (reverse) {
            if (closed)
                std::reverse(p.begin() + 1, p.end());
            else
                std::reverse(p.begin(), p.end());
        }
    }
    if (closed && noTwist) {
        size_t nearest = 0;
        for (size_t j = 1; j < p.size(); ++j)
            if (p[j].point.Distance(before.places[0].point) <
                p[nearest].point.Distance(before.places[0].point))
                nearest = j;
        std::rotate(p.begin(), p.begin() + nearest, p.end());
    }
}

struct Settings {
    bool noTwist = true;
    bool align = true;
    bool perpendicular = false;
    int closed = 0;
    bool solid = false;
};

TopoDS_Shape Loft(int count, Loft_Connected_Coedge_List* records, const Settings& settings) {
    if (count < 2 || !records)
        Fail(KERN_EMPTY_LIST, "a loft needs two sections");
    std::vector<Section> sections;
    for (int i = 0; i < count; ++i)
        sections.push_back(ReadSection(records[i]));
    int closedCount = 0, curves = 0;
    for (const Section& s : sections)
        if (!s.Point()) {
            ++curves;
            closedCount += IsClosed(s) ? 1 : 0;
        }
    if (curves == 0)
        Fail(KERN_FAILED, "a loft needs a section that is not a point");
    if (closedCount != 0 && closedCount != curves)
        Fail(KERN_FAILED, "the loft's sections must be all closed or all open");
    const bool closed = closedCount > 0;
    if (closed && settings.solid)
        Fail(KERN_NOT_AVAILABLE, "a solid loft is not available");
    for (Section& s : sections)
        TakePlaces(s, closed);
    for (size_t i = 1; i < sections.size(); ++i)
        Match(sections[i], sections[i - 1], closed, settings.align, settings.noTwist);
    // Sections without faces or laws leave along their planes' normals where the orientation word or, at
    // the ends, the perpendicular setting asks for it.
    for (size_t i = 0; i < sections.size(); ++i) {
        Section& s = sections[i];
        const bool end = i == 0 || i + 1 == sections.size();
        const bool wanted = s.orient == 1 || (settings.perpendicular && end);
        if (s.Point() || !wanted)
            continue;
        gp_Vec normal = SectionNormal(s);
        const gp_Pnt towards = SectionCentre(sections[i + 1 < sections.size() ? i + 1 : i - 1]);
        if (normal.Dot(gp_Vec(SectionCentre(s), towards)) < 0)
            normal.Reverse();
        for (Place& p : s.places)
            if (p.away.Magnitude() == 0)
                p.away = normal;
    }
    if (settings.closed && !sections.front().Point())
        sections.push_back(sections.front());
    const int rows = int(sections.size());
    // Each section's parameter across the loft: the mean distance its places lie from the section before.
    Handle(TColStd_HArray1OfReal) across = new TColStd_HArray1OfReal(1, rows);
    across->SetValue(1, 0);
    for (int i = 1; i < rows; ++i) {
        double sum = 0;
        for (int j = 0; j < kPlaces; ++j)
            sum += sections[i].places[j].point.Distance(sections[i - 1].places[j].point);
        if (!(sum / kPlaces > SPAresabs))
            Fail(KERN_FAILED, "two loft sections lie on each other");
        across->SetValue(i + 1, across->Value(i) + sum / kPlaces);
    }
    const double span = across->Value(rows);
    for (int i = 1; i <= rows; ++i)
        across->SetValue(i, across->Value(i) / span);
    // A section leaves with a tangent on all its places or on none, so every path across has the same form.
    Handle(TColStd_HArray1OfBoolean) flags = new TColStd_HArray1OfBoolean(1, rows);
    bool anyTangent = false;
    for (int i = 0; i < rows; ++i) {
        bool all = true, some = false;
        for (const Place& p : sections[i].places) {
            all = all && p.away.Magnitude() > 0;
            some = some || p.away.Magnitude() > 0;
        }
        if (some && !all)
            Fail(KERN_ZERO_VECTOR, "a loft section's tangent vanishes at some of its places");
        flags->SetValue(i + 1, all);
        anyTangent = anyTangent || all;
    }
    std::vector<Handle(Geom_BSplineCurve)> paths;
    for (int j = 0; j < kPlaces; ++j) {
        PollInterrupt();
        Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, rows);
        TColgp_Array1OfVec tangents(1, rows);
        for (int i = 0; i < rows; ++i) {
            const Place& p = sections[i].places[j];
            points->SetValue(i + 1, p.point);
            if (!flags->Value(i + 1))
                continue;
            // As long as the step to the neighbouring section over its share of the run, times the
            // magnitude; the last section is reached moving against the direction it leaves by.
            const int other = i + 1 < rows ? i + 1 : i - 1;
            const double step = p.point.Distance(sections[other].places[j].point) /
                                std::fabs(across->Value(other + 1) - across->Value(i + 1));
            const double sign = i + 1 < rows ? 1.0 : -1.0;
            tangents(i + 1) = p.away * (sign * sections[i].magnitude * step);
        }
        GeomAPI_Interpolate path(points, across, Standard_False, 1e-9);
        if (anyTangent) {
            // The engine may write into the flags it is given: each path gets its own copy.
            Handle(TColStd_HArray1OfBoolean) own = new TColStd_HArray1OfBoolean(flags->Array1());
            path.Load(tangents, own, Standard_False);
        }
        path.Perform();
        if (!path.IsDone())
            Fail(KERN_FAILED, "no loft passes through the sections");
        paths.push_back(path.Curve());
    }
    // Each row of the paths' poles interpolated round the sections; a row whose poles meet in one point
    // (a point section) keeps it.
    const int poleRows = paths[0]->NbPoles();
    // Round a closed section the parameters run on to where the first place comes round again.
    const int stations = closed ? kPlaces + 1 : kPlaces;
    Handle(TColStd_HArray1OfReal) around = new TColStd_HArray1OfReal(1, stations);
    for (int j = 0; j < stations; ++j)
        around->SetValue(j + 1, double(j) / (closed ? kPlaces : kPlaces - 1));
    std::vector<Handle(Geom_BSplineCurve)> ring(poleRows);
    Handle(Geom_BSplineCurve) pattern;
    for (int k = 1; k <= poleRows; ++k) {
        Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, kPlaces);
        bool oneApart = false;
        for (int j = 0; j < kPlaces; ++j) {
            if (paths[j]->NbPoles() != poleRows)
                Fail(KERN_FAILED, "the loft's paths do not match");
            points->SetValue(j + 1, paths[j]->Pole(k));
            oneApart = oneApart || paths[j]->Pole(k).Distance(paths[0]->Pole(k)) > 1e-9;
        }
        if (!oneApart)
            continue;
        GeomAPI_Interpolate row(points, around, closed ? Standard_True : Standard_False, 1e-9);
        row.Perform();
        if (!row.IsDone())
            Fail(KERN_FAILED, "no loft passes round the sections");
        ring[k - 1] = row.Curve();
        pattern = ring[k - 1];
    }
    if (pattern.IsNull())
        Fail(KERN_FAILED, "the loft's sections are all one point");
    const int columns = pattern->NbPoles();
    TColgp_Array2OfPnt poles(1, columns, 1, poleRows);
    for (int k = 1; k <= poleRows; ++k)
        for (int c = 1; c <= columns; ++c)
            poles(c, k) = ring[k - 1].IsNull() ? paths[0]->Pole(k) : ring[k - 1]->Pole(c);
    TColStd_Array1OfReal uKnots(1, pattern->NbKnots()), vKnots(1, paths[0]->NbKnots());
    TColStd_Array1OfInteger uMults(1, pattern->NbKnots()), vMults(1, paths[0]->NbKnots());
    pattern->Knots(uKnots);
    pattern->Multiplicities(uMults);
    paths[0]->Knots(vKnots);
    paths[0]->Multiplicities(vMults);
    Handle(Geom_BSplineSurface) surface =
        new Geom_BSplineSurface(poles, uKnots, vKnots, uMults, vMults, pattern->Degree(), paths[0]->Degree(),
                                pattern->IsPeriodic(), Standard_False);
    BRepBuilderAPI_MakeFace face(surface, 1e-7);
    if (!face.IsDone())
        Fail(KERN_FAILED, "the loft's surface makes no face");
    return OneFaceSheet(face.Face());
}

} // namespace

outcome api_loft_coedges(int n_set, Loft_Connected_Coedge_List* sections, BODY*& sheet, int,
                         int no_twist_option, int align_direction_option, int perpendicular_option, int,
                         int closed_option, int solid_option, void*) {
    return Guarded([&] {
        Settings settings;
        settings.noTwist = no_twist_option != 0;
        settings.align = align_direction_option != 0;
        settings.perpendicular = perpendicular_option != 0;
        settings.closed = closed_option;
        settings.solid = solid_option != 0;
        sheet = NewBody(Loft(n_set, sections, settings));
    });
}

outcome api_loft_coedges(int n_set, Loft_Connected_Coedge_List* sections, BODY*& sheet, skin_options* opts,
                         void*) {
    skin_options defaults;
    const skin_options& o = opts ? *opts : defaults;
    return api_loft_coedges(n_set, sections, sheet, o.get_arc_length(), o.get_no_twist(), o.get_align(),
                            o.get_perpendicular(), o.get_simplify(), o.get_closed(), o.get_solid());
}

outcome api_loft_coedges(int n_set, Loft_Connected_Coedge_List* sections, int n_guides, EDGE* guides[],
                         BODY*& sheet, skin_options* opts, void*) {
    if (n_guides <= 0 || !guides)
        return api_loft_coedges(n_set, sections, sheet, opts);
    if (n_set < 2 || !sections)
        return outcome(KERN_EMPTY_LIST);
    // Along guides each section is a wire of its coedges' edges, skinned through the guides.
    ENTITY_LIST wires, guideList;
    outcome result;
    for (int i = 0; i < n_set && result.ok(); ++i) {
        const Loft_Connected_Coedge_List& record = sections[i];
        if (record.n_list < 1 || !record.coedge_list) {
            result = outcome(KERN_EMPTY_LIST);
            break;
        }
        std::vector<EDGE*> edges;
        for (int k = 0; k < record.n_list; ++k) {
            COEDGE* coedge = record.coedge_list[k];
            if (!coedge || coedge->identity(1) != COEDGE_TYPE || !coedge->edge() ||
                !coedge->edge()->geometry()) {
                // A point section has no wire to skin through.
                result = outcome(coedge ? KERN_NOT_AVAILABLE : KERN_NULL_ENTITY);
                break;
            }
            edges.push_back(coedge->edge());
        }
        BODY* wire = nullptr;
        if (result.ok())
            result = api_make_ewire(int(edges.size()), edges.data(), wire);
        if (wire)
            wires.add(wire);
    }
    for (int i = 0; i < n_guides; ++i)
        guideList.add(guides[i]);
    if (result.ok())
        result = api_skin_wires(wires, guideList, sheet, opts);
    for (int i = 0; i < wires.count(); ++i)
        api_del_entity(wires[i]);
    return result;
}
