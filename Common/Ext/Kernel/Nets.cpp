// Sheets through crossing families of curves (our own Gordon surface: the skin of the u curves plus the
// skin of the v curves less the interpolation of their crossings), nets of sections, lofts between faces
// and copies of an entity's contents.
#include "Kernel/SkinPrivate.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Extrema_LocateExtCC.hxx>
#include <Extrema_POnCurv.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>

#include <algorithm>
#include <cmath>

namespace {

// A curve of the net by arc length from 0 to 1, turned round when asked. A closed curve starts where
// `StartAt` puts it; a point (a wire of one degenerate edge) stands where it is for every place.
class NetCurve {
public:
    explicit NetCurve(const TopoDS_Wire& wire) {
        if (PointOf(wire, point_)) {
            isPoint_ = true;
            return;
        }
        curve_.Initialize(wire, Standard_True);
        closed_ = IsClosedWire(wire);
        first_ = curve_.FirstParameter();
        last_ = curve_.LastParameter();
        length_ = GCPnts_AbscissaPoint::Length(curve_, first_, last_);
        if (length_ <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "a curve of the net has no length");
        for (int k = 0; k <= kSamples; ++k) {
            params_.push_back(RawParameter(double(k) / kSamples));
            samples_.push_back(curve_.Value(params_.back()));
        }
    }
    bool IsPoint() const { return isPoint_; }
    bool IsClosed() const { return closed_; }
    gp_Pnt At(double s) const { return isPoint_ ? point_ : Raw(ToRaw(s)); }
    // The arc-length place of the curve's point nearest to p.
    double PlaceOf(const gp_Pnt& p) const { return isPoint_ ? 0 : FromRaw(RawPlaceOf(p)); }
    void Reverse() { reversed_ = !reversed_; }
    // A closed curve runs from the point nearest p round to it again.
    void StartAt(const gp_Pnt& p) {
        if (closed_ && !isPoint_)
            shift_ = RawPlaceOf(p);
    }

private:
    static constexpr int kSamples = 400;
    // A wire whose every edge is degenerate is the point of its vertex.
    static bool PointOf(const TopoDS_Wire& wire, gp_Pnt& point) {
        bool any = false;
        for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            if (!BRep_Tool::Degenerated(edge))
                return false;
            TopoDS_Vertex first, last;
            TopExp::Vertices(edge, first, last);
            if (!first.IsNull()) {
                point = BRep_Tool::Pnt(first);
                any = true;
            }
        }
        return any;
    }
    static double Wrap(double s) { return s - std::floor(s); }
    double ToRaw(double s) const {
        const double r = reversed_ ? 1 - s : s;
        return closed_ ? Wrap(r + shift_) : r;
    }
    double FromRaw(double r) const {
        const double s = closed_ ? Wrap(r - shift_) : r;
        return reversed_ ? (closed_ ? Wrap(1 - s) : 1 - s) : s;
    }
    double RawPlaceOf(const gp_Pnt& p) const {
        double best = 1e300, place = 0;
        for (int k = 0; k < kSamples; ++k) {
            const gp_Vec seg(samples_[k], samples_[k + 1]);
            const double len2 = seg.SquareMagnitude();
            double f = len2 > 0 ? gp_Vec(samples_[k], p).Dot(seg) / len2 : 0;
            f = std::clamp(f, 0.0, 1.0);
            const gp_Pnt foot = samples_[k].Translated(seg * f);
            const double d = foot.SquareDistance(p);
            if (d < best) {
                best = d;
                place = (k + f) / kSamples;
            }
        }
        return place;
    }
    double RawParameter(double s) const {
        if (s <= 0)
            return first_;
        if (s >= 1)
            return last_;
        GCPnts_AbscissaPoint at(curve_, s * length_, first_);
        return at.IsDone() ? at.Parameter() : first_ + s * (last_ - first_);
    }
    gp_Pnt Raw(double s) const { return curve_.Value(RawParameter(s)); }
    friend bool NetCrossing(const NetCurve& a, const NetCurve& b, gp_Pnt& out, double& distance);

    BRepAdaptor_CompCurve curve_;
    gp_Pnt point_;
    double first_ = 0, last_ = 0, length_ = 0, shift_ = 0;
    bool reversed_ = false, closed_ = false, isPoint_ = false;
    std::vector<gp_Pnt> samples_;
    std::vector<double> params_; // the curve's own parameters of the samples
};

// The nearest points of segments p0-p1 and q0-q1: their fractions along them.
double SegmentGap(const gp_Pnt& p0, const gp_Pnt& p1, const gp_Pnt& q0, const gp_Pnt& q1, double& s,
                  double& t) {
    const gp_Vec d1(p0, p1), d2(q0, q1), r(q0, p0);
    const double a = d1.SquareMagnitude(), e = d2.SquareMagnitude(), f = d2.Dot(r);
    if (a <= 1e-30 && e <= 1e-30) {
        s = t = 0;
    } else if (a <= 1e-30) {
        s = 0;
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = d1.Dot(r);
        if (e <= 1e-30) {
            t = 0;
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = d1.Dot(d2), denominator = a * e - b * b;
            s = denominator > 1e-30 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    return p0.Translated(d1 * s).Distance(q0.Translated(d2 * t));
}

// Where two curves of the net meet (the middle of their nearest points) and how far apart they pass: the
// nearest segments of their samples, first at a coarse stride and then finely round the coarse answer,
// polished on the curves themselves. A global search of two curves of many poles costs far more, and a net
// asks it of every pair.
bool NetCrossing(const NetCurve& a, const NetCurve& b, gp_Pnt& out, double& distance) {
    if (a.isPoint_ || b.isPoint_) {
        const gp_Pnt p = a.isPoint_ ? a.point_ : b.point_;
        const NetCurve& other = a.isPoint_ ? b : a;
        const gp_Pnt foot = other.isPoint_ ? other.point_ : other.Raw(other.RawPlaceOf(p));
        distance = p.Distance(foot);
        out = gp_Pnt((p.XYZ() + foot.XYZ()) / 2);
        return true;
    }
    constexpr int kStride = 10;
    const int n = NetCurve::kSamples;
    auto search = [&](int i0, int i1, int j0, int j1, int step, int& bi, int& bj, double& bs, double& bt) {
        double best = 1e300;
        for (int i = std::max(i0, 0); i < std::min(i1, n); i += step)
            for (int j = std::max(j0, 0); j < std::min(j1, n); j += step) {
                double s = 0, t = 0;
                const int ie = std::min(i + step, n), je = std::min(j + step, n);
                const double d =
                    SegmentGap(a.samples_[i], a.samples_[ie], b.samples_[j], b.samples_[je], s, t);
                if (d < best) {
                    best = d;
                    bi = i;
                    bj = j;
                    bs = s * (ie - i);
                    bt = t * (je - j);
                }
            }
        return best;
    };
    int ci = 0, cj = 0;
    double cs = 0, ct = 0;
    search(0, n, 0, n, kStride, ci, cj, cs, ct);
    int fi = ci, fj = cj;
    double fs = 0, ft = 0;
    distance = search(ci - kStride, ci + 2 * kStride, cj - kStride, cj + 2 * kStride, 1, fi, fj, fs, ft);
    const double ua = a.params_[fi] + fs * (a.params_[fi + 1] - a.params_[fi]);
    const double ub = b.params_[fj] + ft * (b.params_[fj + 1] - b.params_[fj]);
    gp_Pnt pa = a.curve_.Value(ua), pb = b.curve_.Value(ub);
    Extrema_LocateExtCC polish(a.curve_, b.curve_, ua, ub);
    if (polish.IsDone()) {
        Extrema_POnCurv onA, onB;
        polish.Point(onA, onB);
        if (onA.Value().Distance(onB.Value()) < pa.Distance(pb)) {
            pa = onA.Value();
            pb = onB.Value();
        }
    }
    distance = std::min(distance, pa.Distance(pb));
    out = gp_Pnt((pa.XYZ() + pb.XYZ()) / 2);
    return true;
}

// The weights of the natural cubic spline through values at the knots, evaluated at x: the spline is
// linear in the values, so the same weights serve every coordinate and every curve.
std::vector<double> SplineWeights(const std::vector<double>& knots, double x) {
    const size_t k = knots.size();
    std::vector<double> w(k, 0.0);
    if (k == 1) {
        w[0] = 1;
        return w;
    }
    size_t seg = 0;
    while (seg + 2 < k && x > knots[seg + 1])
        ++seg;
    const double h = knots[seg + 1] - knots[seg];
    const double a = (knots[seg + 1] - x) / h, b = (x - knots[seg]) / h;
    if (k == 2) {
        w[0] = a;
        w[1] = b;
        return w;
    }
    for (size_t j = 0; j < k; ++j) {
        // Second derivatives of the spline through the j-th unit values (natural ends), by the
        // tridiagonal sweep.
        std::vector<double> m(k, 0.0), c(k, 0.0), d(k, 0.0);
        auto y = [&](size_t i) { return i == j ? 1.0 : 0.0; };
        for (size_t i = 1; i + 1 < k; ++i) {
            const double h0 = knots[i] - knots[i - 1], h1 = knots[i + 1] - knots[i];
            const double rhs = 6 * ((y(i + 1) - y(i)) / h1 - (y(i) - y(i - 1)) / h0);
            const double diag = 2 * (h0 + h1) - (i > 1 ? h0 * c[i - 1] : 0);
            c[i] = h1 / diag;
            d[i] = (rhs - (i > 1 ? h0 * d[i - 1] : 0)) / diag;
        }
        for (size_t i = k - 2; i >= 1; --i) {
            m[i] = d[i] - c[i] * m[i + 1];
            if (i == 1)
                break;
        }
        w[j] = a * y(seg) + b * y(seg + 1) +
               ((a * a * a - a) * m[seg] + (b * b * b - b) * m[seg + 1]) * h * h / 6;
    }
    return w;
}

// The weights of the periodic cubic spline through values at the knots whose last value is the first's
// (a ring that repeats its first curve), so that the spline runs smoothly across the seam; the last knot's
// weight is 0, the first's carries the seam. Fewer than four knots: the natural spline's weights.
class PeriodicWeights {
public:
    explicit PeriodicWeights(const std::vector<double>& knots) : knots_(knots) {
        const size_t q = knots.size() - 1;
        if (q < 3)
            return;
        for (size_t i = 0; i < q; ++i)
            h_.push_back(knots[i + 1] - knots[i]);
        // The second derivatives of the spline through each unit value: m_[j] solves A m = r(e_j).
        std::vector<std::vector<double>> a(q, std::vector<double>(q, 0.0));
        for (size_t i = 0; i < q; ++i) {
            const size_t before = (i + q - 1) % q, after = (i + 1) % q;
            a[i][before] += h_[before];
            a[i][i] += 2 * (h_[before] + h_[i]);
            a[i][after] += h_[i];
        }
        for (size_t j = 0; j < q; ++j) {
            std::vector<double> r(q, 0.0);
            for (size_t i = 0; i < q; ++i) {
                const size_t before = (i + q - 1) % q, after = (i + 1) % q;
                auto y = [&](size_t k) { return k == j ? 1.0 : 0.0; };
                r[i] = 6 * ((y(after) - y(i)) / h_[i] - (y(i) - y(before)) / h_[before]);
            }
            m_.push_back(Solve(a, r));
        }
    }
    std::vector<double> At(double x) const {
        const size_t k = knots_.size();
        if (h_.empty())
            return SplineWeights(knots_, x);
        const size_t q = k - 1;
        size_t seg = 0;
        while (seg + 1 < q && x > knots_[seg + 1])
            ++seg;
        const size_t next = (seg + 1) % q;
        const double h = h_[seg];
        const double a = (knots_[seg + 1] - x) / h, b = (x - knots_[seg]) / h;
        std::vector<double> w(k, 0.0);
        for (size_t j = 0; j < q; ++j)
            w[j] = (j == seg ? a : 0) + (j == next ? b : 0) +
                   ((a * a * a - a) * m_[j][seg] + (b * b * b - b) * m_[j][next]) * h * h / 6;
        return w;
    }

private:
    // Gaussian elimination with partial pivoting of the small dense system.
    static std::vector<double> Solve(std::vector<std::vector<double>> a, std::vector<double> r) {
        const size_t q = r.size();
        for (size_t c = 0; c < q; ++c) {
            size_t pivot = c;
            for (size_t i = c + 1; i < q; ++i)
                if (std::fabs(a[i][c]) > std::fabs(a[pivot][c]))
                    pivot = i;
            std::swap(a[c], a[pivot]);
            std::swap(r[c], r[pivot]);
            for (size_t i = c + 1; i < q; ++i) {
                const double f = a[i][c] / a[c][c];
                for (size_t k = c; k < q; ++k)
                    a[i][k] -= f * a[c][k];
                r[i] -= f * r[c];
            }
        }
        std::vector<double> x(q, 0.0);
        for (size_t c = q; c-- > 0;) {
            double sum = r[c];
            for (size_t k = c + 1; k < q; ++k)
                sum -= a[c][k] * x[k];
            x[c] = sum / a[c][c];
        }
        return x;
    }
    std::vector<double> knots_;
    std::vector<double> h_;
    std::vector<std::vector<double>> m_;
};

// The piecewise-linear map through the points (x, y), x rising, from 0 to 1.
double MapThrough(const std::vector<std::pair<double, double>>& points, double x) {
    for (size_t i = 1; i < points.size(); ++i)
        if (x <= points[i].first || i + 1 == points.size()) {
            const auto& [x0, y0] = points[i - 1];
            const auto& [x1, y1] = points[i];
            return x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y1;
        }
    return x;
}

// Places from 0 to 1 at even steps with the given ones among them.
std::vector<double> GridPlaces(const std::vector<double>& given, int steps) {
    std::vector<double> places;
    for (int i = 0; i <= steps; ++i)
        places.push_back(double(i) / steps);
    for (double g : given)
        places.push_back(std::clamp(g, 0.0, 1.0));
    std::sort(places.begin(), places.end());
    std::vector<double> out;
    for (double p : places)
        if (out.empty() || p - out.back() > 1e-4)
            out.push_back(p);
        else if (std::find(given.begin(), given.end(), p) != given.end())
            out.back() = p;
    return out;
}

// The reparametrisation of one curve so that it meets the other family at the common places.
std::vector<std::pair<double, double>> Reparam(const std::vector<double>& common,
                                               const std::vector<double>& own) {
    std::vector<std::pair<double, double>> map{{0.0, 0.0}};
    for (size_t j = 0; j < common.size(); ++j)
        if (common[j] > map.back().first + 1e-9 && own[j] > map.back().second - 1e-9)
            map.push_back({common[j], own[j]});
    if (map.back().first < 1 - 1e-9)
        map.push_back({1.0, 1.0});
    return map;
}

} // namespace

namespace {

// Each closed curve of one family starts where it crosses the other family's first curve, runs the way the
// other family goes, and ends there again: only where the other family's first and last curves cross it in
// one point (a ring of curves that repeats its first) can it take its place in the net. Its places of those
// two crossings are 0 and 1.
void SeamClosedCurves(std::vector<NetCurve>& curves, const std::vector<std::vector<gp_Pnt>>& crossing,
                      bool byRow, std::vector<std::vector<double>>& places, double gap) {
    for (size_t i = 0; i < curves.size(); ++i) {
        NetCurve& c = curves[i];
        if (!c.IsClosed())
            continue;
        auto at = [&](size_t k) -> const gp_Pnt& { return byRow ? crossing[i][k] : crossing[k][i]; };
        const size_t n = byRow ? crossing[i].size() : crossing.size();
        if (at(0).Distance(at(n - 1)) > gap)
            Fail(KERN_NOT_AVAILABLE,
                 "a closed curve of a net must meet the other family's first and last curves in one point");
        c.StartAt(at(0));
        if (n > 3 && c.PlaceOf(at(1)) > c.PlaceOf(at(n - 2)))
            c.Reverse();
        for (size_t k = 0; k < n; ++k)
            places[i][k] = k == 0 ? 0 : k == n - 1 ? 1 : c.PlaceOf(at(k));
    }
}

// The mean place along the curves of the family, points left out: none of them has a place of its own.
std::vector<double> CommonPlaces(const std::vector<NetCurve>& curves,
                                 const std::vector<std::vector<double>>& places, size_t count) {
    std::vector<double> common(count, 0.0);
    size_t used = 0;
    for (size_t i = 0; i < curves.size(); ++i) {
        if (curves[i].IsPoint())
            continue;
        ++used;
        for (size_t k = 0; k < count; ++k)
            common[k] += places[i][k];
    }
    if (used == 0)
        Fail(KERN_SHEET_FAILED, "a family of the net has no curve, only points");
    for (double& c : common)
        c /= double(used);
    return common;
}

} // namespace

TopoDS_Shape NetSheet(const std::vector<TopoDS_Wire>& uWires, const std::vector<TopoDS_Wire>& vWires,
                      double gap) {
    if (uWires.size() < 2 || vWires.size() < 2)
        Fail(KERN_BAD_SIZE, "a net needs two curves each way");
    const size_t m = uWires.size(), n = vWires.size();
    std::vector<NetCurve> u, v;
    for (const TopoDS_Wire& w : uWires)
        u.emplace_back(w);
    for (const TopoDS_Wire& w : vWires)
        v.emplace_back(w);
    // Where each u curve meets each v curve.
    std::vector<std::vector<gp_Pnt>> crossing(m, std::vector<gp_Pnt>(n));
    for (size_t i = 0; i < m; ++i)
        for (size_t j = 0; j < n; ++j) {
            double distance = 0;
            if (!NetCrossing(u[i], v[j], crossing[i][j], distance) || distance > gap)
                Fail(KERN_SHEET_FAILED, "two curves of the net do not cross");
        }
    // Each open curve turned to meet the other family in its order.
    for (size_t i = 0; i < m; ++i)
        if (!u[i].IsClosed() && u[i].PlaceOf(crossing[i][0]) > u[i].PlaceOf(crossing[i][n - 1]))
            u[i].Reverse();
    for (size_t j = 0; j < n; ++j)
        if (!v[j].IsClosed() && v[j].PlaceOf(crossing[0][j]) > v[j].PlaceOf(crossing[m - 1][j]))
            v[j].Reverse();
    std::vector<std::vector<double>> sigma(m, std::vector<double>(n)), tau(n, std::vector<double>(m));
    for (size_t i = 0; i < m; ++i)
        for (size_t j = 0; j < n; ++j) {
            sigma[i][j] = u[i].PlaceOf(crossing[i][j]);
            tau[j][i] = v[j].PlaceOf(crossing[i][j]);
        }
    SeamClosedCurves(u, crossing, true, sigma, gap);
    SeamClosedCurves(v, crossing, false, tau, gap);
    const std::vector<double> commonSigma = CommonPlaces(u, sigma, n), commonTau = CommonPlaces(v, tau, m);
    for (size_t j = 1; j < n; ++j)
        if (commonSigma[j] <= commonSigma[j - 1] + 1e-6)
            Fail(KERN_SHEET_FAILED, "the curves of the net do not cross in order");
    for (size_t i = 1; i < m; ++i)
        if (commonTau[i] <= commonTau[i - 1] + 1e-6)
            Fail(KERN_SHEET_FAILED, "the curves of the net do not cross in order");
    const std::vector<double> sPlaces = GridPlaces(commonSigma, 24), tPlaces = GridPlaces(commonTau, 24);
    const size_t ns = sPlaces.size(), nt = tPlaces.size();
    // The u curves at the grid's places along them, the v curves likewise, and the spline weights.
    std::vector<std::vector<gp_XYZ>> uAt(m), vAt(n);
    for (size_t i = 0; i < m; ++i) {
        const auto map = Reparam(commonSigma, sigma[i]);
        for (double s : sPlaces)
            uAt[i].push_back(u[i].At(MapThrough(map, s)).XYZ());
    }
    for (size_t j = 0; j < n; ++j) {
        const auto map = Reparam(commonTau, tau[j]);
        for (double t : tPlaces)
            vAt[j].push_back(v[j].At(MapThrough(map, t)).XYZ());
    }
    // A family whose last curve is its first again closes round smoothly.
    auto ring = [&](bool uFamily) {
        const size_t count = uFamily ? n : m;
        for (size_t k = 0; k < count; ++k) {
            const gp_Pnt& first = uFamily ? crossing[0][k] : crossing[k][0];
            const gp_Pnt& last = uFamily ? crossing[m - 1][k] : crossing[k][n - 1];
            if (first.Distance(last) > gap)
                return false;
        }
        return true;
    };
    const PeriodicWeights roundU(commonTau), roundV(commonSigma);
    const bool ringU = ring(true), ringV = ring(false);
    std::vector<std::vector<double>> ws, wt;
    for (double s : sPlaces)
        ws.push_back(ringV ? roundV.At(s) : SplineWeights(commonSigma, s));
    for (double t : tPlaces)
        wt.push_back(ringU ? roundU.At(t) : SplineWeights(commonTau, t));
    TColgp_Array2OfPnt grid(1, int(ns), 1, int(nt));
    for (size_t a = 0; a < ns; ++a)
        for (size_t b = 0; b < nt; ++b) {
            gp_XYZ p(0, 0, 0);
            for (size_t i = 0; i < m; ++i)
                p += uAt[i][a] * wt[b][i];
            for (size_t j = 0; j < n; ++j)
                p += vAt[j][b] * ws[a][j];
            for (size_t i = 0; i < m; ++i)
                for (size_t j = 0; j < n; ++j)
                    p -= crossing[i][j].XYZ() * (wt[b][i] * ws[a][j]);
            grid.SetValue(int(a) + 1, int(b) + 1, gp_Pnt(p));
        }
    GeomAPI_PointsToBSplineSurface fit;
    fit.Interpolate(grid);
    if (!fit.IsDone())
        Fail(KERN_SHEET_FAILED, "no surface runs through the net");
    BRepBuilderAPI_MakeFace face(fit.Surface(), 1e-6);
    if (!face.IsDone())
        Fail(KERN_SHEET_FAILED, "no face is made of the net's surface");
    return OneFaceSheet(face.Face());
}

outcome api_net_wires(int u_count, BODY* u_wires[], int v_count, BODY* v_wires[], BODY*& body, logical,
                      logical, double gap, void*) {
    return Guarded([&] {
        if (u_count < 2 || v_count < 2 || !u_wires || !v_wires)
            Fail(KERN_BAD_SIZE, "a net needs two wires each way");
        if (!std::isfinite(gap) || gap < 0)
            Fail(KERN_BAD_SIZE, "the gap of a net must be a number not below 0");
        std::vector<TopoDS_Wire> u, v;
        for (int i = 0; i < u_count; ++i)
            u.push_back(SectionWire(u_wires[i]));
        for (int i = 0; i < v_count; ++i)
            v.push_back(SectionWire(v_wires[i]));
        body = NewBody(NetSheet(u, v, std::max(gap * SPAresfit, 10 * SPAresabs)));
    });
}

namespace {

std::vector<TopoDS_Wire> RecordWires(int count, const Loft_Connected_Coedge_List sections[]) {
    std::vector<TopoDS_Wire> wires;
    for (int i = 0; i < count; ++i) {
        const Loft_Connected_Coedge_List& r = sections[i];
        if (r.n_list < 1 || !r.coedge_list)
            Fail(KERN_EMPTY_LIST, "a section record has no coedges");
        wires.push_back(WireOfEdges(std::vector<ENTITY*>(r.coedge_list, r.coedge_list + r.n_list)));
    }
    return wires;
}

} // namespace

outcome api_net_sections(int u_count, Loft_Connected_Coedge_List u_sections[], int v_count,
                         Loft_Connected_Coedge_List v_sections[], BODY*& body, logical, double tolerance,
                         void*) {
    return Guarded([&] {
        if (u_count < 2 || v_count < 2 || !u_sections || !v_sections)
            Fail(KERN_BAD_SIZE, "a net needs two sections each way");
        if (!std::isfinite(tolerance) || tolerance < 0)
            Fail(KERN_BAD_SIZE, "the tolerance of a net must be a number not below 0");
        body = NewBody(NetSheet(RecordWires(u_count, u_sections), RecordWires(v_count, v_sections),
                                std::max(tolerance, 10 * SPAresabs)));
    });
}

namespace {

// A face in model space with the other faces of its body.
struct PlacedFace {
    TopoDS_Face face;
    TopoDS_Shape whole;
};

PlacedFace PlacedFaceOf(FACE* face) {
    CheckEntity(face);
    if (!is_FACE(face))
        Fail(KERN_WRONG_TYPE, "a face was expected", face);
    const SPAtransf t = BodyTransf(RootOf(face));
    PlacedFace placed{TopoDS::Face(ShapeOf(face)), Data(RootOf(face)).shape};
    if (!t.identity()) {
        const TopLoc_Location move(ToTrsf(t));
        placed.face = TopoDS::Face(placed.face.Moved(move));
        placed.whole = placed.whole.Moved(move);
    }
    return placed;
}

gp_Vec NormalAt(const TopoDS_Face& face, const gp_Pnt& p) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    GeomAPI_ProjectPointOnSurf project(p, surface);
    if (project.NbPoints() < 1)
        return gp_Vec(0, 0, 0);
    double u, v;
    project.LowerDistanceParameters(u, v);
    gp_Pnt at;
    gp_Vec du, dv;
    surface->D1(u, v, at, du, dv);
    gp_Vec n = du.Crossed(dv);
    if (n.Magnitude() <= 1e-12)
        return gp_Vec(0, 0, 0);
    n.Normalize();
    return face.Orientation() == TopAbs_REVERSED ? -n : n;
}

// How the loft leaves the face at a point of its boundary: continuing the neighbouring face across the
// boundary edge there, away from the face's side; along the face's normal where it has no neighbour.
std::function<gp_Vec(const gp_Pnt&)> LeavingDirection(const PlacedFace& f, bool arriving) {
    return [f, arriving](const gp_Pnt& p) {
        const gp_Vec normal = NormalAt(f.face, p);
        gp_Vec d = normal;
        TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
        TopExp::MapShapesAndAncestors(f.whole, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
        double nearest = 1e300;
        for (TopExp_Explorer e(f.face, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge edge = TopoDS::Edge(e.Current());
            BRepExtrema_DistShapeShape dist(BRepBuilderAPI_MakeVertex(p).Vertex(), edge);
            if (!dist.IsDone() || dist.Value() >= nearest)
                continue;
            nearest = dist.Value();
            const int index = edgeFaces.FindIndex(edge);
            if (index == 0)
                continue;
            for (const TopoDS_Shape& other : edgeFaces(index)) {
                if (other.IsSame(f.face))
                    continue;
                double first, last;
                Handle(Geom_Curve) c = BRep_Tool::Curve(edge, first, last);
                if (c.IsNull())
                    continue;
                double param = first;
                GeomAPI_ProjectPointOnCurve onEdge(p, c);
                if (onEdge.NbPoints() > 0)
                    param = onEdge.LowerDistanceParameter();
                gp_Pnt at;
                gp_Vec along;
                c->D1(param, at, along);
                gp_Vec across = NormalAt(TopoDS::Face(other), p).Crossed(along);
                if (across.Magnitude() <= 1e-9)
                    continue;
                across.Normalize();
                if (across.Dot(normal) < 0)
                    across.Reverse();
                d = across.Dot(normal) > 1e-3 ? across : normal;
            }
        }
        return arriving ? -d : d;
    };
}

TopoDS_Shape LoftBetween(FACE* first, double m1, FACE* second, double m2) {
    const PlacedFace a = PlacedFaceOf(first), b = PlacedFaceOf(second);
    const TopoDS_Wire wa = BRepTools::OuterWire(a.face), wb = BRepTools::OuterWire(b.face);
    if (wa.IsNull() || wb.IsNull())
        Fail(KERN_EMPTY_BODY, "a face to loft has no boundary");
    std::vector<std::optional<SectionTangent>> tangents(2);
    if (std::fabs(m1) > 1e-12)
        tangents[0] = SectionTangent{0, m1, LeavingDirection(a, false)};
    if (std::fabs(m2) > 1e-12)
        tangents[1] = SectionTangent{0, m2, LeavingDirection(b, true)};
    // Flat faces are closed by the caps the skin makes over its own ends; others are sewn to the sheet.
    try {
        return TangentSkin({wa, wb}, tangents, true);
    } catch (const acis_exception&) {
    }
    const TopoDS_Shape sheet = TangentSkin({wa, wb}, tangents, false);
    BRepBuilderAPI_Sewing sew(1e-3);
    sew.Add(sheet);
    sew.Add(BRepBuilderAPI_Copy(a.face).Shape());
    sew.Add(BRepBuilderAPI_Copy(b.face).Shape());
    sew.Perform();
    const TopoDS_Shape sewn = sew.SewedShape();
    return sewn.IsNull() ? sheet : SolidIfClosed(sewn);
}

} // namespace

outcome api_loft_faces(FACE* first, double first_magnitude, FACE* second, double second_magnitude,
                       int guide_count, EDGE* guides[], BODY*& body, skin_options*, void*) {
    return Guarded([&] {
        if (guide_count > 0 && guides)
            Fail(KERN_NOT_AVAILABLE, "a loft between faces does not follow guides");
        body = NewBody(LoftBetween(first, first_magnitude, second, second_magnitude));
    });
}

outcome api_loft_faces(FACE* first, double first_magnitude, FACE* second, double second_magnitude,
                       BODY*& body, logical, logical, logical, logical, logical, void*) {
    return Guarded([&] { body = NewBody(LoftBetween(first, first_magnitude, second, second_magnitude)); });
}

outcome api_copy_entity_contents(ENTITY* entity, ENTITY*& copy, const SPAtransf& transf) {
    return Guarded([&] {
        CheckEntity(entity);
        if (is_BODY(entity)) {
            ENTITY* made = nullptr;
            outcome r = api_copy_entity(entity, made);
            if (r.ok() && !transf.identity())
                r = api_apply_transf(made, transf);
            if (!r.ok())
                sys_error(r.error_number());
            copy = made;
            return;
        }
        if (!is_FACE(entity) && !is_EDGE(entity))
            Fail(KERN_WRONG_TYPE, "only bodies, faces and edges are copied", entity);
        TopoDS_Shape placed = ShapeOf(entity);
        const SPAtransf t = BodyTransf(RootOf(entity)) * transf;
        BRepBuilderAPI_Copy copier(placed, Standard_True, Standard_False);
        TopoDS_Shape made = copier.Shape();
        if (!t.identity())
            made = BRepBuilderAPI_Transform(made, ToTrsf(t), Standard_True).Shape();
        ENTITY* root = nullptr;
        if (is_EDGE(entity)) {
            root = NewBareEdge(made);
        } else {
            root = NewBody(OneFaceSheet(made));
        }
        // The copy's face and edges carry the originals' attributes, the ids among them.
        auto copyAttribs = [](const ENTITY* from, ENTITY* to) {
            if (!to)
                return;
            for (ATTRIB* a = from->attrib(); a; a = a->next())
                if (ATTRIB* c = a->make_copy())
                    c->move(to);
        };
        if (is_FACE(entity)) {
            TopExp_Explorer faces(made, TopAbs_FACE);
            copyAttribs(entity, HandleOf(root, faces.Current(), kFace));
            TopExp_Explorer mine(made, TopAbs_EDGE);
            for (TopExp_Explorer theirs(placed, TopAbs_EDGE); theirs.More() && mine.More();
                 theirs.Next(), mine.Next())
                if (ENTITY* edge = HandleOf(RootOf(entity), theirs.Current(), kEdge))
                    copyAttribs(edge, HandleOf(root, mine.Current(), kEdge));
        } else {
            copyAttribs(entity, root);
        }
        copy = root;
    });
}
