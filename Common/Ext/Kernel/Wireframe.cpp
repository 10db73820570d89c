// Curves drawn on faces: iso-parameter lines clipped to the face, and silhouettes traced on a grid of the
// face's parameters where the surface turns away from the viewer.
#include "Kernel/FaceOps.h"
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Surface.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const TopoDS_Face& FaceOf(FACE* face) {
    CheckEntity(face);
    if (!is_FACE(face))
        Fail(KERN_WRONG_TYPE, "a face was expected", face);
    if (BRep_Tool::Surface(TopoDS::Face(Data(face).shape)).IsNull())
        Fail(KERN_NO_GEOMETRY, nullptr, face);
    return TopoDS::Face(Data(face).shape);
}

void AddEdge(const TopoDS_Shape& edge, const SPAtransf& transf, ENTITY_LIST& edges) {
    TopoDS_Shape placed =
        transf.identity() ? edge : BRepBuilderAPI_Transform(edge, ToTrsf(transf), Standard_True).Shape();
    edges.add(NewBareEdge(placed));
}

bool Inside(const BRepTopAdaptor_FClass2d& inside, double u, double v) {
    TopAbs_State s = inside.Perform(gp_Pnt2d(u, v));
    return s == TopAbs_IN || s == TopAbs_ON;
}

// The parts of one iso line inside the face, as parameter ranges along it.
std::vector<std::pair<double, double>> InsideRuns(const BRepTopAdaptor_FClass2d& inside, bool uIso, double c,
                                                  double t0, double t1) {
    const int samples = 64;
    auto in = [&](double t) { return uIso ? Inside(inside, c, t) : Inside(inside, t, c); };
    // Finds where the state changes between a (state sa) and b by halving.
    auto edge = [&](double a, double b, bool sa) {
        for (int i = 0; i < 30; ++i) {
            double m = 0.5 * (a + b);
            (in(m) == sa ? a : b) = m;
        }
        return sa ? a : b;
    };
    std::vector<std::pair<double, double>> runs;
    double prev = t0;
    bool prevIn = in(t0);
    double start = t0;
    for (int i = 1; i <= samples; ++i) {
        double t = t0 + (t1 - t0) * i / samples;
        bool now = in(t);
        if (now && !prevIn)
            start = edge(prev, t, false);
        if (!now && prevIn)
            runs.push_back({start, edge(prev, t, true)});
        prev = t;
        prevIn = now;
    }
    if (prevIn)
        runs.push_back({start, t1});
    return runs;
}

// Runs a maker of new edges: they reach the caller's list only when all went well, else they are deleted.
outcome MakeEdges(ENTITY_LIST& edges, const std::function<void(ENTITY_LIST&)>& maker) {
    ENTITY_LIST made;
    outcome r = Guarded([&] { maker(made); });
    if (r.ok())
        edges.add(made);
    else
        for (int i = 0; i < made.count(); ++i)
            delete made[i];
    return r;
}

} // namespace

outcome api_face_nu_nv_isolines(int nu, int nv, FACE* face, const SPAtransf& transf, ENTITY_LIST& edges) {
    return MakeEdges(edges, [&](ENTITY_LIST& made) {
        const TopoDS_Face& f = FaceOf(face);
        if (nu < 0 || nv < 0 || nu > 1000 || nv > 1000)
            Fail(KERN_BAD_SIZE, "iso-line count");
        Handle(Geom_Surface) surface = BRep_Tool::Surface(f);
        double u0, u1, v0, v1;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        BRepTopAdaptor_FClass2d inside(f, Precision::PConfusion());
        for (int dir = 0; dir < 2; ++dir) {
            bool uIso = dir == 0;
            int n = uIso ? nu : nv;
            double a = uIso ? u0 : v0, b = uIso ? u1 : v1;
            bool periodic = uIso ? surface->IsUPeriodic() : surface->IsVPeriodic();
            for (int i = 0; i < n; ++i) {
                // Evenly spaced inside the range; a closed direction has no first and last line that meet.
                double c = periodic ? a + (b - a) * i / n : a + (b - a) * (i + 1) / (n + 1);
                Handle(Geom_Curve) iso = uIso ? surface->UIso(c) : surface->VIso(c);
                for (auto run : InsideRuns(inside, uIso, c, uIso ? v0 : u0, uIso ? v1 : u1))
                    if (run.second - run.first > Precision::PConfusion())
                        AddEdge(BRepBuilderAPI_MakeEdge(iso, run.first, run.second).Edge(), transf, made);
            }
        }
    });
}

namespace {

outcome FaceIso(bool fixedU, double value, FACE* face, const SPAtransf& transf, ENTITY_LIST& edges) {
    return MakeEdges(edges, [&](ENTITY_LIST& made) {
        const TopoDS_Face& f = FaceOf(face);
        if (!std::isfinite(value))
            Fail(KERN_BAD_SIZE, "the iso parameter is not a number");
        Handle(Geom_Surface) surface = BRep_Tool::Surface(f);
        double u0, u1, v0, v1;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        // A value a rounding step outside the box (t = 0 or 1 worked out by the caller) is its border.
        const double lo = fixedU ? u0 : v0, hi = fixedU ? u1 : v1;
        const double slack = 1e-9 * std::max(1.0, hi - lo);
        if (value < lo - slack || value > hi + slack)
            Fail(KERN_BAD_SIZE, "the iso parameter lies outside the face");
        const double c = std::min(std::max(value, lo), hi);
        Handle(Geom_Curve) iso = fixedU ? surface->UIso(c) : surface->VIso(c);
        BRepTopAdaptor_FClass2d inside(f, Precision::PConfusion());
        for (auto run : InsideRuns(inside, fixedU, c, fixedU ? v0 : u0, fixedU ? v1 : u1))
            if (run.second - run.first > Precision::PConfusion())
                AddEdge(BRepBuilderAPI_MakeEdge(iso, run.first, run.second).Edge(), transf, made);
    });
}

} // namespace

outcome api_face_u_iso(double value, FACE* face, const SPAtransf& transf, ENTITY_LIST& edges) {
    return FaceIso(false, value, face, transf, edges);
}

outcome api_face_v_iso(double value, FACE* face, const SPAtransf& transf, ENTITY_LIST& edges) {
    return FaceIso(true, value, face, transf, edges);
}

outcome api_silhouette_edges(FACE* face, const SPAtransf& transf, const SPAposition& eye,
                             const SPAposition& target, int projection, ENTITY_LIST& edges) {
    return MakeEdges(edges, [&](ENTITY_LIST& made) {
        const TopoDS_Face& f = FaceOf(face);
        CheckFinite(eye, "eye point");
        CheckFinite(target, "target point");
        SPAvector view = target - eye;
        if (view.len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "eye and target coincide");
        if (face->geometry() && face->geometry()->equation().type() == plane_type)
            return;
        // Work in the face's own space: the view and eye are brought back through the placement.
        SPAtransf back = transf.inverse();
        SPAvector d = view * back;
        SPAposition e = eye * back;
        double u0, u1, v0, v1;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        BRepGProp_Face surface(f);
        const int n = 48;
        auto uAt = [&](double i) { return u0 + (u1 - u0) * i / n; };
        auto vAt = [&](double j) { return v0 + (v1 - v0) * j / n; };
        const double dLength = d.len();
        auto facing = [&](double u, double v) {
            gp_Pnt p;
            gp_Vec nrm;
            surface.Normal(u, v, p, nrm);
            double len = nrm.Magnitude();
            // Where the normal vanishes (a sphere's or a cone's pole) the side is that of the surface
            // next to it: taken as none, it made a crossing at every cell along the pole, all at one
            // point, and the curve fitted through them ran off into the distance.
            for (double step = 1e-6; len < 1e-12 && step < 0.1; step *= 10) {
                const double nu = u + (u < (u0 + u1) / 2 ? step : -step) * (u1 - u0);
                const double nv = v + (v < (v0 + v1) / 2 ? step : -step) * (v1 - v0);
                surface.Normal(nu, nv, p, nrm);
                len = nrm.Magnitude();
            }
            if (len < 1e-12)
                return 0.0;
            if (projection == 0)
                return (nrm.X() * d.x() + nrm.Y() * d.y() + nrm.Z() * d.z()) / (len * dLength);
            SPAvector dir = SPAposition(p.X(), p.Y(), p.Z()) - e;
            return (nrm.X() * dir.x() + nrm.Y() * dir.y() + nrm.Z() * dir.z()) / (len * dir.len());
        };
        std::vector<double> value((n + 1) * (n + 1));
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j)
                value[i * (n + 1) + j] = facing(uAt(i), vAt(j));
        auto val = [&](int i, int j) { return value[i * (n + 1) + j]; };
        // Crossing points on grid sides, keyed so that neighbouring cells share them.
        std::map<long, gp_Pnt2d> crossing;
        auto cross = [&](int i, int j, bool alongU) -> long {
            int i2 = alongU ? i + 1 : i, j2 = alongU ? j : j + 1;
            double a = val(i, j), b = val(i2, j2);
            if ((a > 0) == (b > 0))
                return -1;
            double t = a / (a - b);
            long key = (static_cast<long>(i) * (n + 1) + j) * 2 + (alongU ? 0 : 1);
            crossing[key] = gp_Pnt2d(uAt(i + (alongU ? t : 0)), vAt(j + (alongU ? 0 : t)));
            return key;
        };
        std::multimap<long, long> links;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                long k[4] = {cross(i, j, true), cross(i, j + 1, true), cross(i, j, false),
                             cross(i + 1, j, false)};
                std::vector<long> hit;
                for (long key : k)
                    if (key >= 0)
                        hit.push_back(key);
                for (size_t h = 0; h + 1 < hit.size(); h += 2) {
                    links.insert({hit[h], hit[h + 1]});
                    links.insert({hit[h + 1], hit[h]});
                }
            }
        // Most faces do not turn away anywhere: the classifier of the face's boundary, costly to build,
        // is only wanted where the grid found a change of side.
        if (links.empty())
            return;
        BRepTopAdaptor_FClass2d inside(f, Precision::PConfusion());
        // Walks the chains of crossings; each run inside the face becomes one fitted edge.
        std::map<long, bool> used;
        Handle(Geom_Surface) geom = BRep_Tool::Surface(f);
        auto emit = [&](const std::vector<gp_Pnt>& run) {
            // Points that coincide give the fitting no length to work with between them.
            std::vector<gp_Pnt> pts;
            for (const gp_Pnt& p : run)
                if (pts.empty() || pts.back().Distance(p) > Precision::Confusion())
                    pts.push_back(p);
            if (pts.size() < 2)
                return;
            TColgp_Array1OfPnt arr(1, static_cast<int>(pts.size()));
            for (size_t i = 0; i < pts.size(); ++i)
                arr(static_cast<int>(i) + 1) = pts[i];
            GeomAPI_PointsToBSpline fit(arr, 1, std::min<int>(3, static_cast<int>(pts.size()) - 1),
                                        GeomAbs_C0, 1e-6);
            if (fit.IsDone())
                AddEdge(BRepBuilderAPI_MakeEdge(fit.Curve()).Edge(), transf, made);
        };
        for (const auto& start : crossing) {
            if (used[start.first] || links.count(start.first) == 0)
                continue;
            // Begin at an end of the chain when there is one.
            long at = start.first, from = -1;
            for (long guard = 0; guard < static_cast<long>(crossing.size()); ++guard) {
                auto range = links.equal_range(at);
                long next = -1;
                for (auto it = range.first; it != range.second; ++it)
                    if (it->second != from)
                        next = it->second;
                if (next < 0 || next == start.first || std::distance(range.first, range.second) < 2)
                    break;
                from = at;
                at = next;
            }
            std::vector<gp_Pnt> run;
            from = -1;
            while (at >= 0 && !used[at]) {
                used[at] = true;
                const gp_Pnt2d& uv = crossing[at];
                if (Inside(inside, uv.X(), uv.Y()))
                    run.push_back(geom->Value(uv.X(), uv.Y()));
                else {
                    emit(run);
                    run.clear();
                }
                long next = -1;
                auto range = links.equal_range(at);
                for (auto it = range.first; it != range.second; ++it)
                    if (it->second != from && !used[it->second])
                        next = it->second;
                from = at;
                at = next;
            }
            emit(run);
        }
    });
}
