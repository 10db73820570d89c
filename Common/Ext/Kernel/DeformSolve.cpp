// The solve of a deformable model: the displacement of every control point that minimises stretch and
// bending energy less the work of the loads, over the unit domain of each patch by Gauss quadrature per
// element, with held control points taken out and the remaining constraints and links as stiff penalty
// rows (tangent holds turn the surface's slope across a curve into a neighbour's tangent plane), solved by a
// Cholesky factorisation of the matrix's envelope (one factorisation, three coordinates).
#include "Kernel/DeformPrivate.h"

#include <BRep_Tool.hxx>

#include <BSplCLib.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>
#include <gp_Vec2d.hxx>
#include <math.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The rational basis functions of a patch at one parameter pair that are not zero there, with their
// derivatives along the unit domain.
struct Basis {
    std::vector<int> pole; // index i * count v + j within the patch
    std::vector<double> r, rs, rt, rss, rst, rtt;
};

struct PatchBasis {
    const DmPatch* patch = nullptr;
    int countU = 0, countV = 0, degreeU = 0, degreeV = 0;
    TColStd_Array1OfReal flatU, flatV;
    TColStd_Array2OfReal weights;

    explicit PatchBasis(const DmPatch& p)
        : patch(&p), countU(p.surface->NbUPoles()), countV(p.surface->NbVPoles()),
          degreeU(p.surface->UDegree()), degreeV(p.surface->VDegree()), flatU(1, countU + degreeU + 1),
          flatV(1, countV + degreeV + 1), weights(1, countU, 1, countV) {
        p.surface->UKnotSequence(flatU);
        p.surface->VKnotSequence(flatV);
        weights.Init(1.0);
        if (p.surface->IsURational() || p.surface->IsVRational())
            p.surface->Weights(weights);
    }

    // The unit-domain position of a surface parameter pair.
    double S(double u) const { return (u - patch->u0) / (patch->u1 - patch->u0); }
    double T(double v) const { return (v - patch->v0) / (patch->v1 - patch->v0); }

    void Eval(double u, double v, Basis& out) const {
        const int du = std::min(2, degreeU), dv = std::min(2, degreeV);
        math_Matrix nu(1, du + 1, 1, degreeU + 1, 0.0), nv(1, dv + 1, 1, degreeV + 1, 0.0);
        int firstU = 0, firstV = 0;
        u = std::clamp(u, patch->u0, patch->u1);
        v = std::clamp(v, patch->v0, patch->v1);
        BSplCLib::EvalBsplineBasis(du, degreeU + 1, flatU, u, firstU, nu);
        BSplCLib::EvalBsplineBasis(dv, degreeV + 1, flatV, v, firstV, nv);
        const double hu = patch->u1 - patch->u0, hv = patch->v1 - patch->v0;
        auto at = [](const math_Matrix& m, int order, int k) {
            return order < m.RowNumber() ? m(order + 1, k) : 0.0;
        };
        const int n = (degreeU + 1) * (degreeV + 1);
        std::vector<double> a(n), as(n), at_(n), ass(n), ast(n), att(n);
        out.pole.resize(n);
        double w = 0, ws = 0, wt = 0, wss = 0, wst = 0, wtt = 0;
        for (int a1 = 0; a1 <= degreeU; ++a1)
            for (int b1 = 0; b1 <= degreeV; ++b1) {
                const int i = firstU - 1 + a1, j = firstV - 1 + b1;
                const int k = a1 * (degreeV + 1) + b1;
                const double wij = weights(i + 1, j + 1);
                out.pole[k] = i * countV + j;
                a[k] = wij * at(nu, 0, a1 + 1) * at(nv, 0, b1 + 1);
                as[k] = wij * at(nu, 1, a1 + 1) * at(nv, 0, b1 + 1) * hu;
                at_[k] = wij * at(nu, 0, a1 + 1) * at(nv, 1, b1 + 1) * hv;
                ass[k] = wij * at(nu, 2, a1 + 1) * at(nv, 0, b1 + 1) * hu * hu;
                ast[k] = wij * at(nu, 1, a1 + 1) * at(nv, 1, b1 + 1) * hu * hv;
                att[k] = wij * at(nu, 0, a1 + 1) * at(nv, 2, b1 + 1) * hv * hv;
                w += a[k], ws += as[k], wt += at_[k], wss += ass[k], wst += ast[k], wtt += att[k];
            }
        out.r.resize(n), out.rs.resize(n), out.rt.resize(n), out.rss.resize(n), out.rst.resize(n),
            out.rtt.resize(n);
        // The quotient rule for R = A / W, down to second derivatives.
        for (int k = 0; k < n; ++k) {
            const double r = a[k] / w;
            const double rs = (as[k] - r * ws) / w, rt = (at_[k] - r * wt) / w;
            out.r[k] = r;
            out.rs[k] = rs;
            out.rt[k] = rt;
            out.rss[k] = (ass[k] - 2 * rs * ws - r * wss) / w;
            out.rst[k] = (ast[k] - rs * wt - rt * ws - r * wst) / w;
            out.rtt[k] = (att[k] - 2 * rt * wt - r * wtt) / w;
        }
    }

    // The unit-domain range of a pole's support along u (v).
    std::pair<double, double> SupportU(int i) const { return {S(flatU(i + 1)), S(flatU(i + degreeU + 2))}; }
    std::pair<double, double> SupportV(int j) const { return {T(flatV(j + 1)), T(flatV(j + degreeV + 2))}; }
};

// A symmetric matrix stored by rows from each row's first non-zero column to the diagonal.
class EnvelopeMatrix {
public:
    // `store` holds the values; kept by the caller from one solve to the next, so that a large matrix does
    // not take fresh pages from the system every time.
    EnvelopeMatrix(std::vector<int> first, std::vector<double>& store)
        : first_(std::move(first)), start_(first_.size() + 1, 0), values_(store) {
        for (size_t i = 0; i < first_.size(); ++i)
            start_[i + 1] = start_[i] + (static_cast<int>(i) - first_[i] + 1);
        values_.assign(start_.back(), 0.0);
    }
    int Size() const { return static_cast<int>(first_.size()); }
    // Entry (i, j) with j <= i inside the envelope.
    double& At(int i, int j) { return values_[start_[i] + j - first_[i]]; }
    void Add(int i, int j, double value) {
        if (j > i)
            std::swap(i, j);
        At(i, j) += value;
    }
    double MaxDiagonal() {
        double m = 0;
        for (int i = 0; i < Size(); ++i)
            m = std::max(m, At(i, i));
        return m;
    }
    // Factorises in place (L L^T); false when the matrix is not positive definite.
    bool Factorise() {
        for (int i = 0; i < Size(); ++i) {
            double* row = &values_[start_[i]] - first_[i]; // row[k] is entry (i, k)
            for (int j = first_[i]; j < i; ++j) {
                const double* other = &values_[start_[j]] - first_[j];
                double s = row[j];
                for (int k = std::max(first_[i], first_[j]); k < j; ++k)
                    s -= row[k] * other[k];
                row[j] = s / other[j];
            }
            double d = row[i];
            for (int k = first_[i]; k < i; ++k)
                d -= row[k] * row[k];
            if (!(d > 0))
                return false;
            row[i] = std::sqrt(d);
        }
        return true;
    }
    // Solves with the factorisation in place of the right-hand side.
    void Solve(std::vector<double>& b) {
        for (int i = 0; i < Size(); ++i) {
            double s = b[i];
            for (int k = first_[i]; k < i; ++k)
                s -= At(i, k) * b[k];
            b[i] = s / At(i, i);
        }
        for (int i = Size() - 1; i >= 0; --i) {
            b[i] /= At(i, i);
            for (int k = first_[i]; k < i; ++k)
                b[k] -= At(i, k) * b[i];
        }
    }

private:
    std::vector<int> first_;
    std::vector<int> start_;
    std::vector<double>& values_;
};

// A group of unknowns with its dense block of the matrix (row-major).
struct Clique {
    std::vector<int> index; // global pole numbers
    std::vector<double> block;
};

// A penalty row: the poles it reads and their coefficients, and the displacement it asks for there; held
// stiffly, or as a spring of its own weight when that is 0 or more. A tangent row is held as stiffly as
// its coefficients, held poles' too, allow, scaled by `fade`.
struct PenaltyRow {
    std::vector<int> index;
    std::vector<double> coef;
    gp_XYZ rhs;
    double weight = -1;
    bool tangent = false;
    double fade = 1;
};

// One entry of the matrix between two poles (global numbers).
struct Entry {
    int a, b;
    double value;
};

// The basis of one direction of a non-rational patch at the Gauss points of every element: per point its
// first pole, its weight over the unit domain and the values and first two derivatives along the unit
// domain of the degree + 1 functions that are not zero there.
struct GaussLine {
    int degree = 0;
    std::vector<int> first;
    std::vector<double> weight, param, n, d1, d2; // n, d1, d2: degree + 1 per point

    GaussLine(const TColStd_Array1OfReal& flat, int degree, const TColStd_Array1OfReal& knots, double lo,
              double hi)
        : degree(degree) {
        const int g = degree + 1;
        math_Vector x(1, g), w(1, g);
        math::GaussPoints(g, x);
        math::GaussWeights(g, w);
        const int d = std::min(2, degree);
        math_Matrix basis(1, d + 1, 1, degree + 1, 0.0);
        const double h = hi - lo;
        for (int e = knots.Lower(); e < knots.Upper(); ++e) {
            const double a = knots(e), b = knots(e + 1);
            if (b - a <= 0)
                continue;
            for (int k = 1; k <= g; ++k) {
                const double t = 0.5 * (a + b) + 0.5 * (b - a) * x(k);
                int index = 0;
                BSplCLib::EvalBsplineBasis(d, degree + 1, flat, t, index, basis);
                first.push_back(index - 1);
                weight.push_back(w(k) * 0.5 * (b - a) / h);
                param.push_back((t - lo) / h);
                for (int m = 1; m <= degree + 1; ++m) {
                    n.push_back(basis(1, m));
                    d1.push_back(d >= 1 ? basis(2, m) * h : 0.0);
                    d2.push_back(d >= 2 ? basis(3, m) * h * h : 0.0);
                }
            }
        }
    }
    int Points() const { return static_cast<int>(first.size()); }
    // The integrals over the unit domain of products of the functions (or of their derivatives) as dense
    // count x count matrices.
    void Integrals(int count, std::vector<double>& mass, std::vector<double>& slope,
                   std::vector<double>& bend) const {
        mass.assign(count * count, 0.0);
        slope.assign(count * count, 0.0);
        bend.assign(count * count, 0.0);
        for (int q = 0; q < Points(); ++q)
            for (int a = 0; a <= degree; ++a)
                for (int b = 0; b <= degree; ++b) {
                    const int i = first[q] + a, k = first[q] + b, at = q * (degree + 1);
                    mass[i * count + k] += weight[q] * n[at + a] * n[at + b];
                    slope[i * count + k] += weight[q] * d1[at + a] * d1[at + b];
                    bend[i * count + k] += weight[q] * d2[at + a] * d2[at + b];
                }
    }
};

// Stiffness and loads of a non-rational patch: the energy's integrals split into products of integrals
// along u and along v, so the matrix comes from small one-direction matrices.
void TensorPatch(const DmPatch& patch, const std::vector<const DmLoad*>& loads, int offset,
                 const std::vector<int>& freeIndex, std::vector<Entry>& entries,
                 std::vector<double> load[3]) {
    const Handle(Geom_BSplineSurface)& s = patch.surface;
    const int nu = s->NbUPoles(), nv = s->NbVPoles(), pu = s->UDegree(), pv = s->VDegree();
    TColStd_Array1OfReal flatU(1, nu + pu + 1), flatV(1, nv + pv + 1), knotsU(1, s->NbUKnots()),
        knotsV(1, s->NbVKnots());
    s->UKnotSequence(flatU);
    s->VKnotSequence(flatV);
    s->UKnots(knotsU);
    s->VKnots(knotsV);
    const GaussLine lu(flatU, pu, knotsU, patch.u0, patch.u1), lv(flatV, pv, knotsV, patch.v0, patch.v1);
    std::vector<double> mu, su, bu, mv, sv, bv;
    lu.Integrals(nu, mu, su, bu);
    lv.Integrals(nv, mv, sv, bv);
    const double betaCross = 0.5 * (patch.beta[0] + patch.beta[1]);
    entries.reserve(entries.size() + size_t(nu) * nv * (pu + 1) * (2 * pv + 1));
    for (int i = 0; i < nu; ++i)
        for (int k = std::max(0, i - pu); k <= i; ++k)
            for (int j = 0; j < nv; ++j)
                for (int l = std::max(0, j - pv); l <= std::min(nv - 1, j + pv); ++l) {
                    const int a = i * nv + j, b = k * nv + l;
                    if (b > a || freeIndex[offset + a] < 0 || freeIndex[offset + b] < 0)
                        continue;
                    const int iu = i * nu + k, iv = j * nv + l;
                    const double value = patch.alpha[0] * su[iu] * mv[iv] + patch.alpha[1] * mu[iu] * sv[iv] +
                                         patch.beta[0] * bu[iu] * mv[iv] + 2 * betaCross * su[iu] * sv[iv] +
                                         patch.beta[1] * mu[iu] * bv[iv];
                    entries.push_back({offset + a, offset + b, value});
                }
    if (loads.empty())
        return;
    TColgp_Array2OfPnt poles(1, nu, 1, nv);
    s->Poles(poles);
    const double side = patch.reversed ? -1.0 : 1.0;
    for (int qu = 0; qu < lu.Points(); ++qu)
        for (int qv = 0; qv < lv.Points(); ++qv) {
            const int atU = qu * (pu + 1), atV = qv * (pv + 1);
            gp_XYZ ds, dt;
            for (int a = 0; a <= pu; ++a)
                for (int b = 0; b <= pv; ++b) {
                    const gp_XYZ& pole = poles(lu.first[qu] + a + 1, lv.first[qv] + b + 1).XYZ();
                    ds += pole * (lu.d1[atU + a] * lv.n[atV + b]);
                    dt += pole * (lu.n[atU + a] * lv.d1[atV + b]);
                }
            // The area element of the unit domain along the face's outward normal.
            const gp_XYZ area = ds.Crossed(dt) * (side * lu.weight[qu] * lv.weight[qv]);
            double pressure = 0;
            for (const DmLoad* l : loads)
                if (!l->bounded || (lu.param[qu] >= l->low.u && lu.param[qu] <= l->high.u &&
                                    lv.param[qv] >= l->low.v && lv.param[qv] <= l->high.v))
                    pressure += l->pressure;
            for (int a = 0; a <= pu; ++a)
                for (int b = 0; b <= pv; ++b) {
                    const int f = freeIndex[offset + (lu.first[qu] + a) * nv + lv.first[qv] + b];
                    if (f < 0)
                        continue;
                    const double g = pressure * lu.n[atU + a] * lv.n[atV + b];
                    load[0][f] += g * area.X();
                    load[1][f] += g * area.Y();
                    load[2][f] += g * area.Z();
                }
        }
}

const double kBorderTol = 1e-7;

// Which border of the unit domain the pcurve lies on (0: s = 0, 1: s = 1, 2: t = 0, 3: t = 1), with its
// extent along that border; -1 when it lies inside.
int BorderOf(const PatchBasis& pb, const PcurveGeom& c, double& lo, double& hi) {
    const int samples = 9;
    double s[samples], t[samples];
    for (int k = 0; k < samples; ++k) {
        const gp_Pnt2d p = c.curve->Value(c.first + (c.last - c.first) * k / (samples - 1));
        s[k] = pb.S(p.X());
        t[k] = pb.T(p.Y());
    }
    auto all = [&](const double* x, double value) {
        for (int k = 0; k < samples; ++k)
            if (std::fabs(x[k] - value) > kBorderTol)
                return false;
        return true;
    };
    const int border = all(s, 0) ? 0 : all(s, 1) ? 1 : all(t, 0) ? 2 : all(t, 1) ? 3 : -1;
    const double* along = border < 2 ? t : s;
    lo = *std::min_element(along, along + samples);
    hi = *std::max_element(along, along + samples);
    return border;
}

// Holds the poles that decide the border's position over its extent. Its slope stays free: a tangent hold
// asks for it by rows of its own.
void HoldBorder(const PatchBasis& pb, int border, double lo, double hi, std::vector<char>& held, int offset) {
    const bool alongV = border < 2;
    const int count = alongV ? pb.countV : pb.countU;
    for (int k = 0; k < count; ++k) {
        const auto support = alongV ? pb.SupportV(k) : pb.SupportU(k);
        if (support.second <= lo + kBorderTol && !(lo == hi && support.second >= lo - kBorderTol))
            continue;
        if (support.first >= hi - kBorderTol && !(lo == hi && support.first <= hi + kBorderTol))
            continue;
        const int across = border == 0 || border == 2 ? 0 : (alongV ? pb.countU : pb.countV) - 1;
        const int i = alongV ? across : k, j = alongV ? k : across;
        held[offset + i * pb.countV + j] = 1;
    }
}

// The derivative of the basis across the pcurve at t into the face, per unit of 3D length, and the unit
// direction the surface itself leaves the curve in that way.
void CrossSlope(const PatchBasis& pb, const PcurveGeom& c, double t, Basis& basis, std::vector<double>& slope,
                gp_XYZ& leaving) {
    gp_Pnt2d p;
    gp_Vec2d d;
    c.curve->D1(t, p, d);
    gp_Vec2d m(-d.Y() / (pb.patch->u1 - pb.patch->u0), d.X() / (pb.patch->v1 - pb.patch->v0));
    if (m.Magnitude() < 1e-14)
        m = gp_Vec2d(1, 0);
    m.Normalize();
    const double s = pb.S(p.X()), tt = pb.T(p.Y());
    // Into the face: towards the middle of the unit domain.
    if ((0.5 - s) * m.X() + (0.5 - tt) * m.Y() < 0)
        m.Reverse();
    pb.Eval(p.X(), p.Y(), basis);
    gp_Pnt point;
    gp_Vec su, sv;
    pb.patch->surface->D1(std::clamp(p.X(), pb.patch->u0, pb.patch->u1),
                          std::clamp(p.Y(), pb.patch->v0, pb.patch->v1), point, su, sv);
    const gp_Vec across =
        su * (m.X() * (pb.patch->u1 - pb.patch->u0)) + sv * (m.Y() * (pb.patch->v1 - pb.patch->v0));
    const double length = std::max(across.Magnitude(), 1e-12);
    leaving = across.XYZ() / length;
    slope.resize(basis.r.size());
    for (size_t k = 0; k < basis.r.size(); ++k)
        slope[k] = (m.X() * basis.rs[k] + m.Y() * basis.rt[k]) / length;
}

// The unit normal of a surface at a parameter pair (turned with `reversed`); false where it has none.
bool UnitNormal(const Handle(Geom_Surface) & surface, double u, double v, bool reversed, gp_XYZ& normal) {
    gp_Pnt point;
    gp_Vec su, sv;
    surface->D1(u, v, point, su, sv);
    gp_Vec n = su.Crossed(sv);
    if (n.Magnitude() < 1e-12 * std::max(1.0, su.Magnitude() * sv.Magnitude()))
        return false;
    normal = n.XYZ() / n.Magnitude() * (reversed ? -1.0 : 1.0);
    return true;
}

bool PatchNormal(const DmPatch& patch, const gp_Pnt2d& uv, gp_XYZ& normal) {
    return UnitNormal(patch.surface, std::clamp(uv.X(), patch.u0, patch.u1),
                      std::clamp(uv.Y(), patch.v0, patch.v1), patch.reversed, normal);
}

// The face of the body beyond the patch's edge and the edge's curve on it, for a tangent hold to meet;
// false when the edge bounds no other face (a free edge, a seam).
bool FaceBeyondPatch(const DmModel& model, const DmPatch& patch, const TopoDS_Edge& edge, TopoDS_Face& beyond,
                     PcurveGeom& curve) {
    if (edge.IsNull() || !model.root)
        return false;
    for (TopExp_Explorer f(Data(model.root).shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        if (face.IsSame(patch.face))
            continue;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
            if (e.Current().IsSame(edge)) {
                curve.curve =
                    BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), face, curve.first, curve.last);
                if (curve.curve.IsNull())
                    return false;
                beyond = face;
                return true;
            }
    }
    return false;
}

// How much of a tangent row's stiffness it keeps at fraction f along its curve. An open curve's ends
// usually meet the next edge at a corner, where no surface can be tangent to both faces beyond; the rows
// fade out over the last tenth there instead of tearing the surface.
double EndFade(bool closed, double f) {
    if (closed)
        return 1;
    const double d = std::min(f, 1 - f) / 0.1;
    return d >= 1 ? 1 : d * d;
}

int SampleCount(const PatchBasis& pb) {
    return std::max(24, 4 * std::max(pb.countU, pb.countV));
}

} // namespace

void SolveDmModel(DmModel& model) {
    // An edge's curve takes no loads: only faces' patches have unknowns.
    std::vector<std::unique_ptr<PatchBasis>> bases;
    std::vector<int> offset;
    int total = 0;
    for (const DmPatch& p : model.patches) {
        offset.push_back(total);
        bases.push_back(p.surface.IsNull() ? nullptr : std::make_unique<PatchBasis>(p));
        if (!p.surface.IsNull())
            total += p.surface->NbUPoles() * p.surface->NbVPoles();
    }
    if (total == 0)
        return;
    std::vector<char> held(total, 0);
    std::vector<PenaltyRow> rows;
    Basis basis, other;
    std::vector<double> slope, otherSlope;

    auto addRow = [&](int p, const Basis& b, const std::vector<double>& coef, double sign, PenaltyRow& row) {
        for (size_t k = 0; k < b.pole.size(); ++k) {
            row.index.push_back(offset[p] + b.pole[k]);
            row.coef.push_back(sign * coef[k]);
        }
    };
    auto holds = [](const DmConstraint& c) {
        return (c.behaviour & (DM_POSITION_BIT | DM_POSITION_HELD)) != 0;
    };
    // The surface leaving the curve (unit `leaving`) must lie in the plane of `normal`: n . (dS/dw + dD/dw)
    // = 0. Of the slopes that do, the row asks for the surface's own one turned into the plane,
    // dD/dw = -(n . dS/dw) n, which keeps the three coordinates apart (one factorisation for all three).
    auto tangentRow = [&](int p, const Basis& b, const std::vector<double>& coef, const gp_XYZ& leaving,
                          const gp_XYZ& normal, double fade) {
        rows.emplace_back();
        PenaltyRow& row = rows.back();
        addRow(p, b, coef, 1, row);
        row.tangent = true;
        row.rhs = normal * -normal.Dot(leaving);
        row.fade = fade;
    };
    auto freeAt = [&](int p, const Basis& b, const std::vector<double>& coef) {
        for (size_t k = 0; k < b.pole.size(); ++k)
            if (std::fabs(coef[k]) > 1e-14 && !held[offset[p] + b.pole[k]])
                return true;
        return false;
    };
    auto closedCurve = [](const PcurveGeom& g) {
        if (!g.edge.IsNull())
            return TopExp::FirstVertex(g.edge).IsSame(TopExp::LastVertex(g.edge)) != 0;
        return g.curve->Value(g.first).Distance(g.curve->Value(g.last)) < 1e-9;
    };

    // Held poles first: the tangent rows of links look at which side can still move.
    for (const DmConstraint& c : model.constraints) {
        if (model.patches[c.patch].surface.IsNull())
            continue;
        const PatchBasis& pb = *bases[c.patch];
        if (c.kind == kDmArea) {
            for (int i = 0; i < pb.countU; ++i)
                for (int j = 0; j < pb.countV; ++j) {
                    const auto su = pb.SupportU(i), sv = pb.SupportV(j);
                    if (su.first < c.high.u && su.second > c.low.u && sv.first < c.high.v &&
                        sv.second > c.low.v)
                        held[offset[c.patch] + i * pb.countV + j] = 1;
                }
        } else if (c.kind == kDmCurve && holds(c)) {
            double lo = 0, hi = 0;
            const int border = BorderOf(pb, c.curve, lo, hi);
            if (border >= 0)
                HoldBorder(pb, border, lo, hi, held, offset[c.patch]);
        }
    }

    for (const DmConstraint& c : model.constraints) {
        const DmPatch& patch = model.patches[c.patch];
        if (patch.surface.IsNull() || c.kind == kDmArea)
            continue;
        const PatchBasis& pb = *bases[c.patch];
        const bool position = holds(c);
        const bool tangent = (c.behaviour & DM_TANGENT_BIT) != 0;
        if (c.kind == kDmPoint) {
            if (!position)
                continue;
            const double u = patch.u0 + c.low.u * (patch.u1 - patch.u0);
            const double v = patch.v0 + c.low.v * (patch.v1 - patch.v0);
            pb.Eval(u, v, basis);
            rows.emplace_back();
            addRow(c.patch, basis, basis.r, 1, rows.back());
            if (c.placed)
                rows.back().rhs = c.target - patch.surface->Value(u, v).XYZ();
            continue;
        }
        if (!position && !tangent)
            continue;
        const int samples = SampleCount(pb);
        const bool closed = closedCurve(c.curve);
        if (c.kind == kDmCurve) {
            double lo = 0, hi = 0;
            const bool onBorder = BorderOf(pb, c.curve, lo, hi) >= 0;
            if (onBorder && !tangent)
                continue;
            // A tangent hold meets the face beyond its edge; a curve with none keeps the patch's own plane.
            TopoDS_Face beyond;
            PcurveGeom beyondCurve;
            const bool hasBeyond =
                tangent && FaceBeyondPatch(model, patch, c.curve.edge, beyond, beyondCurve);
            const Handle(Geom_Surface) beyondSurface = hasBeyond ? BRep_Tool::Surface(beyond) : nullptr;
            for (int k = 0; k < samples; ++k) {
                const double f = double(k) / (samples - 1);
                const double t = c.curve.first + (c.curve.last - c.curve.first) * f;
                const gp_Pnt2d uv = c.curve.curve->Value(t);
                pb.Eval(uv.X(), uv.Y(), basis);
                if (position && !onBorder) {
                    rows.emplace_back();
                    addRow(c.patch, basis, basis.r, 1, rows.back());
                }
                if (!tangent)
                    continue;
                gp_XYZ normal, leaving;
                const bool known = hasBeyond ? UnitNormal(beyondSurface, beyondCurve.curve->Value(t).X(),
                                                          beyondCurve.curve->Value(t).Y(), false, normal)
                                             : PatchNormal(patch, uv, normal);
                if (!known)
                    continue;
                CrossSlope(pb, c.curve, t, basis, slope, leaving);
                tangentRow(c.patch, basis, slope, leaving, normal, EndFade(closed, f));
            }
            continue;
        }
        // A link: both faces' displacements agree along the shared edge, and with the tangent bit both
        // faces meet one tangent plane there: the held face's own when the other can still move there,
        // else the plane between their normals.
        const DmPatch& otherPatch = model.patches[c.other];
        if (otherPatch.surface.IsNull())
            continue;
        const PatchBasis& ob = *bases[c.other];
        const int linkSamples = std::max(samples, SampleCount(ob));
        gp_XYZ leaving, otherLeaving;
        for (int k = 0; k < linkSamples; ++k) {
            const double f = double(k) / (linkSamples - 1);
            const double t = c.curve.first + (c.curve.last - c.curve.first) * f;
            const gp_Pnt2d uvA = c.curve.curve->Value(t), uvB = c.otherCurve.curve->Value(t);
            pb.Eval(uvA.X(), uvA.Y(), basis);
            ob.Eval(uvB.X(), uvB.Y(), other);
            if (position) {
                rows.emplace_back();
                addRow(c.patch, basis, basis.r, 1, rows.back());
                addRow(c.other, other, other.r, -1, rows.back());
            }
            if (!tangent)
                continue;
            gp_XYZ nA, nB;
            if (!PatchNormal(patch, uvA, nA) || !PatchNormal(otherPatch, uvB, nB))
                continue;
            CrossSlope(pb, c.curve, t, basis, slope, leaving);
            CrossSlope(ob, c.otherCurve, t, other, otherSlope, otherLeaving);
            const bool freeA = freeAt(c.patch, basis, slope), freeB = freeAt(c.other, other, otherSlope);
            gp_XYZ normal = nA + nB;
            if (!freeB || normal.Modulus() < 1e-9)
                normal = nB;
            else if (!freeA)
                normal = nA;
            else
                normal /= normal.Modulus();
            const double fade = EndFade(closed, f);
            tangentRow(c.patch, basis, slope, leaving, normal, fade);
            tangentRow(c.other, other, otherSlope, otherLeaving, normal, fade);
        }
    }

    // Curve loads: springs between the patch along the pcurve and the curve at the same fraction of their
    // ranges, their weights summing to the gain.
    for (const DmCurveLoad& l : model.curveLoads) {
        const DmPatch& patch = model.patches[l.patch];
        if (patch.surface.IsNull())
            continue;
        const PatchBasis& pb = *bases[l.patch];
        const int samples = 2 * SampleCount(pb);
        const double c0 = l.target->FirstParameter(), c1 = l.target->LastParameter();
        for (int k = 0; k < samples; ++k) {
            const double f = double(k) / (samples - 1);
            const gp_Pnt2d uv = l.curve.curve->Value(l.curve.first + (l.curve.last - l.curve.first) * f);
            pb.Eval(uv.X(), uv.Y(), basis);
            rows.emplace_back();
            addRow(l.patch, basis, basis.r, 1, rows.back());
            rows.back().rhs =
                l.target->Value(c0 + (c1 - c0) * f).XYZ() -
                patch.surface
                    ->Value(std::clamp(uv.X(), patch.u0, patch.u1), std::clamp(uv.Y(), patch.v0, patch.v1))
                    .XYZ();
            rows.back().weight = std::max(0.0, l.gain) / samples;
        }
    }

    // Free unknowns, numbered in pole order.
    std::vector<int> freeIndex(total, -1);
    int unknowns = 0;
    for (int i = 0; i < total; ++i)
        if (!held[i])
            freeIndex[i] = unknowns++;
    if (unknowns == 0)
        return;

    // Element stiffness and loads by Gauss quadrature over each element of each patch.
    std::vector<Clique> cliques;
    static thread_local std::vector<Entry> entries;
    entries.clear();
    std::vector<double> load[3] = {std::vector<double>(unknowns, 0.0), std::vector<double>(unknowns, 0.0),
                                   std::vector<double>(unknowns, 0.0)};
    for (size_t p = 0; p < model.patches.size(); ++p) {
        const DmPatch& patch = model.patches[p];
        if (patch.surface.IsNull())
            continue;
        std::vector<const DmLoad*> loads;
        for (const DmLoad& l : model.loads)
            if (l.patch == -1 || l.patch == static_cast<int>(p))
                loads.push_back(&l);
        if (!patch.surface->IsURational() && !patch.surface->IsVRational()) {
            TensorPatch(patch, loads, offset[p], freeIndex, entries, load);
            continue;
        }
        const PatchBasis& pb = *bases[p];
        const int gu = pb.degreeU + 1, gv = pb.degreeV + 1;
        math_Vector xu(1, gu), wu(1, gu), xv(1, gv), wv(1, gv);
        math::GaussPoints(gu, xu);
        math::GaussWeights(gu, wu);
        math::GaussPoints(gv, xv);
        math::GaussWeights(gv, wv);
        TColStd_Array1OfReal knotsU(1, patch.surface->NbUKnots()), knotsV(1, patch.surface->NbVKnots());
        patch.surface->UKnots(knotsU);
        patch.surface->VKnots(knotsV);
        const double betaCross = 0.5 * (patch.beta[0] + patch.beta[1]);
        for (int eu = knotsU.Lower(); eu < knotsU.Upper(); ++eu)
            for (int ev = knotsV.Lower(); ev < knotsV.Upper(); ++ev) {
                const double ua = knotsU(eu), ub = knotsU(eu + 1), va = knotsV(ev), vb = knotsV(ev + 1);
                if (ub - ua <= 0 || vb - va <= 0)
                    continue;
                Clique clique;
                size_t n = 0;
                for (int a = 1; a <= gu; ++a)
                    for (int b = 1; b <= gv; ++b) {
                        const double u = 0.5 * (ua + ub) + 0.5 * (ub - ua) * xu(a);
                        const double v = 0.5 * (va + vb) + 0.5 * (vb - va) * xv(b);
                        const double weight = wu(a) * 0.5 * (ub - ua) / (patch.u1 - patch.u0) * wv(b) * 0.5 *
                                              (vb - va) / (patch.v1 - patch.v0);
                        pb.Eval(u, v, basis);
                        n = basis.pole.size();
                        if (clique.index.empty()) {
                            for (int pole : basis.pole)
                                clique.index.push_back(offset[p] + pole);
                            clique.block.assign(n * n, 0.0);
                        }
                        for (size_t x = 0; x < n; ++x)
                            for (size_t y = 0; y <= x; ++y) {
                                const double e = patch.alpha[0] * basis.rs[x] * basis.rs[y] +
                                                 patch.alpha[1] * basis.rt[x] * basis.rt[y] +
                                                 patch.beta[0] * basis.rss[x] * basis.rss[y] +
                                                 2 * betaCross * basis.rst[x] * basis.rst[y] +
                                                 patch.beta[1] * basis.rtt[x] * basis.rtt[y];
                                clique.block[x * n + y] += weight * e;
                            }
                        if (loads.empty())
                            continue;
                        gp_Pnt point;
                        gp_Vec su, sv;
                        patch.surface->D1(u, v, point, su, sv);
                        gp_Vec normal = su.Crossed(sv);
                        // The area element of the unit domain and the face's outward direction.
                        const gp_Vec area = normal * ((patch.u1 - patch.u0) * (patch.v1 - patch.v0)) *
                                            (patch.reversed ? -1.0 : 1.0);
                        const double s = pb.S(u), t = pb.T(v);
                        for (const DmLoad* l : loads) {
                            if (l->bounded &&
                                (s < l->low.u || s > l->high.u || t < l->low.v || t > l->high.v))
                                continue;
                            for (size_t x = 0; x < n; ++x) {
                                const int f = freeIndex[offset[p] + basis.pole[x]];
                                if (f < 0)
                                    continue;
                                const double g = l->pressure * basis.r[x] * weight;
                                load[0][f] += g * area.X();
                                load[1][f] += g * area.Y();
                                load[2][f] += g * area.Z();
                            }
                        }
                    }
                cliques.push_back(std::move(clique));
            }
    }

    // The envelope: each row reaches back to the lowest unknown it is coupled with.
    std::vector<int> first(unknowns);
    for (int i = 0; i < unknowns; ++i)
        first[i] = i;
    auto reach = [&](const std::vector<int>& index) {
        int low = unknowns;
        for (int g : index)
            if (freeIndex[g] >= 0)
                low = std::min(low, freeIndex[g]);
        for (int g : index)
            if (freeIndex[g] >= 0)
                first[freeIndex[g]] = std::min(first[freeIndex[g]], low);
    };
    for (const Clique& c : cliques)
        reach(c.index);
    for (const Entry& e : entries) {
        const int fa = freeIndex[e.a], fb = freeIndex[e.b];
        first[std::max(fa, fb)] = std::min(first[std::max(fa, fb)], std::min(fa, fb));
    }
    for (const PenaltyRow& r : rows)
        reach(r.index);
    static thread_local std::vector<double> store;
    EnvelopeMatrix matrix(first, store);
    for (const Clique& c : cliques) {
        const size_t n = c.index.size();
        for (size_t x = 0; x < n; ++x)
            for (size_t y = 0; y <= x; ++y) {
                const int fx = freeIndex[c.index[x]], fy = freeIndex[c.index[y]];
                if (fx >= 0 && fy >= 0)
                    matrix.Add(fx, fy, c.block[x * n + y] * (fx == fy && x != y ? 2 : 1));
            }
    }
    for (const Entry& e : entries)
        matrix.Add(freeIndex[e.a], freeIndex[e.b], e.value);
    // Without stretch or bending gains any load would throw the surface away.
    const double stiffness = matrix.MaxDiagonal();
    if (!(stiffness > 1e-12) && (!model.loads.empty() || !model.curveLoads.empty()))
        Fail(KERN_BAD_SIZE, "a deformable model without stiffness cannot carry loads", model.root);
    if (!(stiffness > 1e-12))
        return;
    // Constraints are held a hundred million times stiffer than the surface itself.
    for (const PenaltyRow& r : rows) {
        double norm = 0, whole = 0;
        for (size_t x = 0; x < r.index.size(); ++x) {
            whole += r.coef[x] * r.coef[x];
            if (freeIndex[r.index[x]] >= 0)
                norm += r.coef[x] * r.coef[x];
        }
        if (norm < 1e-24)
            continue;
        // A tangent row that reads mostly held poles (near a held corner) is not made stiffer for it.
        const double w = r.weight >= 0 ? r.weight : 1e8 * stiffness * r.fade / (r.tangent ? whole : norm);
        if (!(w > 0))
            continue;
        for (size_t x = 0; x < r.index.size(); ++x) {
            const int fx = freeIndex[r.index[x]];
            if (fx < 0)
                continue;
            for (int k = 0; k < 3; ++k)
                load[k][fx] += w * r.coef[x] * r.rhs.Coord(k + 1);
            for (size_t y = 0; y <= x; ++y) {
                const int fy = freeIndex[r.index[y]];
                if (fy >= 0)
                    matrix.Add(fx, fy, w * r.coef[x] * r.coef[y] * (fx == fy && x != y ? 2 : 1));
            }
        }
    }
    // A whisper of the default shape's pull keeps a patch that nothing holds solvable.
    for (int i = 0; i < unknowns; ++i)
        matrix.At(i, i) += 1e-10 * stiffness;
    if (!matrix.Factorise())
        Fail(KERN_FAILED, "the deformable model cannot be solved", model.root);
    for (auto& b : load)
        matrix.Solve(b);

    for (size_t p = 0; p < model.patches.size(); ++p) {
        DmPatch& patch = model.patches[p];
        if (patch.surface.IsNull())
            continue;
        const int nv = patch.surface->NbVPoles();
        for (int i = 0; i < patch.surface->NbUPoles(); ++i)
            for (int j = 0; j < nv; ++j) {
                const int f = freeIndex[offset[p] + i * nv + j];
                if (f < 0)
                    continue;
                gp_Pnt pole = patch.surface->Pole(i + 1, j + 1);
                pole.ChangeCoord() += gp_XYZ(load[0][f], load[1][f], load[2][f]);
                patch.surface->SetPole(i + 1, j + 1, pole);
            }
    }
}
