// Measures of bodies: boxes, areas, volumes and mass properties of the placed geometry.
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <math.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

SPAbox PartBox(const ENTITY* part, const SPAtransf* transf, logical tight) {
    if (!part || part->is_dead() || Data(part).shape.IsNull())
        return SPAbox();
    try {
        Bnd_Box box;
        if (tight)
            BRepBndLib::AddOptimal(Data(part).shape, box, Standard_False, Standard_False);
        else
            BRepBndLib::Add(Data(part).shape, box, Standard_False);
        if (box.IsVoid())
            return SPAbox();
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        SPAbox out(SPAposition(x0, y0, z0), SPAposition(x1, y1, z1));
        return transf ? out * *transf : out;
    } catch (const Standard_Failure&) {
        return SPAbox();
    }
}

bool HasFreeFormEdges(const TopoDS_Shape& shape) {
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
        const GeomAbs_CurveType type = BRepAdaptor_Curve(TopoDS::Edge(e.Current())).GetType();
        if (type == GeomAbs_BSplineCurve || type == GeomAbs_BezierCurve || type == GeomAbs_OtherCurve)
            return true;
    }
    return false;
}

// The placed shape, only to be measured: a move or turn is carried as a location on the body's own
// shape instead of copying all of it; a scale or mirror still makes a moved copy.
TopoDS_Shape MeasuredShape(const ENTITY* root) {
    const TRANSFORM* t = Data(root).transform.get();
    if (!t || t->transform().identity())
        return Data(root).shape;
    return BRepBuilderAPI_Transform(Data(root).shape, ToTrsf(t->transform()), Standard_False).Shape();
}

} // namespace

namespace {

// One face's share of a volume's properties about a point, summed over the points of a rule: the volume,
// its first moments and its second moments (products of inertia with the sign the engine gives them).
struct Share {
    double mass = 0, x = 0, y = 0, z = 0, xx = 0, yy = 0, zz = 0, xy = 0, xz = 0, yz = 0;

    // The cone from the point to the surface element at `d` from it, of normal `n` and weight `w`.
    void Add(const gp_XYZ& d, const gp_Vec& n, double w) {
        const double cone = d.Dot(n.XYZ()) * w;
        mass += cone / 3;
        x += d.X() * cone / 4;
        y += d.Y() * cone / 4;
        z += d.Z() * cone / 4;
        const double second = cone / 5;
        xy -= d.X() * d.Y() * second;
        xz -= d.X() * d.Z() * second;
        yz -= d.Y() * d.Z() * second;
        xx += (d.Y() * d.Y() + d.Z() * d.Z()) * second;
        yy += (d.X() * d.X() + d.Z() * d.Z()) * second;
        zz += (d.X() * d.X() + d.Y() * d.Y()) * second;
    }
};

// A share as the engine's figures, to be added to the others as the engine adds its own.
class ShareFigures : public GProp_GProps {
public:
    ShareFigures(const gp_Pnt& about, const Share& s) : GProp_GProps(about) {
        dim = s.mass;
        if (std::fabs(s.mass) > 1e-30)
            g = gp_Pnt(s.x / s.mass, s.y / s.mass, s.z / s.mass);
        inertia = gp_Mat(s.xx, s.xy, s.xz, s.xy, s.yy, s.yz, s.xz, s.yz, s.zz);
    }
};

// Gauss points on each piece of a span: enough for the few turns of one span of a spline or a third of
// a circle to far below any accuracy asked for; and fewer, for a second estimate on the same pieces whose
// difference from the first bounds the first's error.
constexpr int kPieceOrder = 10, kCheckOrder = 7;

// The pieces of [a, b]: split at the knots inside it, each span then into `split` equal parts.
std::vector<double> Pieces(double a, double b, const TColStd_Array1OfReal& knots, int split) {
    std::vector<double> ends{a};
    for (int i = knots.Lower(); i <= knots.Upper(); ++i)
        if (knots(i) > ends.back() + Precision::PConfusion() && knots(i) < b - Precision::PConfusion())
            ends.push_back(knots(i));
    ends.push_back(b);
    std::vector<double> pieces{a};
    for (size_t i = 1; i < ends.size(); ++i)
        for (int k = 1; k <= split; ++k)
            pieces.push_back(ends[i - 1] + (ends[i] - ends[i - 1]) * k / split);
    return pieces;
}

// The places along the loaded boundary curve, from a to b, where what is summed across the surface may
// turn sharply: the curve's own knots, and where the curve crosses a knot of the surface in either
// direction (found between samples of the curve, then by halving).
TColStd_Array1OfReal BoundaryKnots(const BRepGProp_Face& face, double a, double b,
                                   const TColStd_Array1OfReal& curveKnots, const TColStd_Array1OfReal& uKnots,
                                   const TColStd_Array1OfReal& vKnots) {
    constexpr int kSamples = 16;
    std::vector<double> places;
    for (int i = curveKnots.Lower(); i <= curveKnots.Upper(); ++i)
        if (curveKnots(i) > a && curveKnots(i) < b)
            places.push_back(curveKnots(i));
    std::vector<double> samples{a};
    for (double p : places)
        samples.push_back(p);
    samples.push_back(b);
    const auto at = [&](double l) { return face.Value2d(l); };
    std::vector<double> crossings;
    for (size_t s = 1; s < samples.size(); ++s)
        for (int k = 0; k < kSamples; ++k) {
            double from = samples[s - 1] + (samples[s] - samples[s - 1]) * k / kSamples;
            double to = samples[s - 1] + (samples[s] - samples[s - 1]) * (k + 1) / kSamples;
            const gp_Pnt2d p = at(from), q = at(to);
            for (int direction = 0; direction < 2; ++direction) {
                const TColStd_Array1OfReal& knots = direction == 0 ? uKnots : vKnots;
                const double x0 = direction == 0 ? p.X() : p.Y(), x1 = direction == 0 ? q.X() : q.Y();
                for (int i = knots.Lower(); i <= knots.Upper(); ++i) {
                    const double knot = knots(i);
                    if ((x0 - knot) * (x1 - knot) >= 0)
                        continue;
                    double lo = from, hi = to;
                    for (int n = 0; n < 50 && hi - lo > Precision::PConfusion(); ++n) {
                        const double mid = (lo + hi) / 2;
                        const double x = direction == 0 ? at(mid).X() : at(mid).Y();
                        ((x - knot) * (x0 - knot) > 0 ? lo : hi) = mid;
                    }
                    crossings.push_back((lo + hi) / 2);
                }
            }
        }
    places.insert(places.end(), crossings.begin(), crossings.end());
    std::sort(places.begin(), places.end());
    TColStd_Array1OfReal knots(1, std::max<int>(1, int(places.size())));
    knots.Init(a);
    for (size_t i = 0; i < places.size(); ++i)
        knots(int(i) + 1) = places[i];
    return knots;
}

// The face's share integrated as the engine's quick rule does, over the face's boundary in its parameters
// and across the surface from its first u parameter, but piece by piece: each span between the knots of
// the surface and of the boundary curves cut into `split` parts, with a Gauss rule of `order` points on
// each. The number of points that takes; kCannot when the face cannot be integrated so, kTooMany when it
// would take more than `most` points.
constexpr long kCannot = -1, kTooMany = -2;

long PiecewiseShare(BRepGProp_Face& face, BRepGProp_Domain& domain, bool natural, const gp_Pnt& about,
                    int split, int order, long most, Share& share) {
    double u1, u2, v1, v2;
    face.Bounds(u1, u2, v1, v2);
    if (Precision::IsInfinite(u1) || Precision::IsInfinite(u2) || Precision::IsInfinite(v1) ||
        Precision::IsInfinite(v2))
        return kCannot;
    math_Vector nodes(1, order), weights(1, order);
    math::GaussPoints(order, nodes);
    math::GaussWeights(order, weights);
    TColStd_Array1OfReal uKnots(1, face.SUIntSubs() + 1);
    face.UKnots(uKnots);
    share = Share();
    long points = 0;
    bool tooMany = false;
    // Across the surface at v from its first u parameter to `to`, each point weighted by `weight`.
    const auto across = [&](double v, double to, double weight) {
        if (tooMany || to - u1 < Precision::PConfusion())
            return;
        const std::vector<double> pieces = Pieces(u1, to, uKnots, split);
        if (points + long(pieces.size() - 1) * order > most) {
            tooMany = true;
            return;
        }
        for (size_t p = 1; p < pieces.size(); ++p) {
            const double mid = (pieces[p] + pieces[p - 1]) / 2, half = (pieces[p] - pieces[p - 1]) / 2;
            for (int i = 1; i <= order; ++i) {
                gp_Pnt at;
                gp_Vec normal;
                face.Normal(mid + half * nodes(i), v, at, normal);
                share.Add(at.XYZ() - about.XYZ(), normal, weight * half * weights(i));
            }
            points += order;
        }
    };
    // Along [from, to] with its knots, `at` answering each place's v, end of the span across and weight.
    const auto along = [&](double from, double to, const TColStd_Array1OfReal& knots, const auto& at) {
        const std::vector<double> pieces = Pieces(from, to, knots, split);
        for (size_t p = 1; p < pieces.size() && !tooMany; ++p) {
            const double mid = (pieces[p] + pieces[p - 1]) / 2, half = (pieces[p] - pieces[p - 1]) / 2;
            for (int i = 1; i <= order; ++i) {
                double v, end, rate;
                at(mid + half * nodes(i), v, end, rate);
                if (std::fabs(rate) > Precision::PConfusion())
                    across(v, end, rate * half * weights(i));
            }
        }
    };
    TColStd_Array1OfReal vKnots(1, face.SVIntSubs() + 1);
    face.VKnots(vKnots);
    if (natural) {
        along(v1, v2, vKnots, [&](double l, double& v, double& end, double& rate) {
            v = l;
            end = u2;
            rate = 1;
        });
        return tooMany ? kTooMany : points;
    }
    for (domain.Init(); domain.More(); domain.Next()) {
        if (!face.Load(domain.Value()))
            return kCannot;
        const double l1 = face.FirstParameter(), l2 = face.LastParameter();
        if (!(std::fabs(l2 - l1) > Precision::PConfusion()))
            continue;
        TColStd_Array1OfReal curveKnots(1, face.LIntSubs() + 1);
        face.LKnots(curveKnots);
        const TColStd_Array1OfReal lKnots =
            BoundaryKnots(face, std::min(l1, l2), std::max(l1, l2), curveKnots, uKnots, vKnots);
        along(std::min(l1, l2), std::max(l1, l2), lKnots,
              [&](double l, double& v, double& end, double& rate) {
                  gp_Pnt2d uv;
                  gp_Vec2d d;
                  face.D12d(l, uv, d);
                  v = std::clamp(uv.Y(), v1, v2);
                  end = std::clamp(uv.X(), u1, u2);
                  rate = l2 < l1 ? -d.Y() : d.Y();
              });
    }
    return tooMany ? kTooMany : points;
}

// Whether the engine's quick rule integrates the face to the last few digits: a plane, cylinder, cone,
// sphere or torus bounded by lines and conics in its parameters, where what it sums turns smoothly and
// slowly enough for its fixed points.
bool QuickRuleExact(const TopoDS_Face& face) {
    switch (BRepAdaptor_Surface(face, Standard_False).GetType()) {
    case GeomAbs_Plane:
    case GeomAbs_Cylinder:
    case GeomAbs_Cone:
    case GeomAbs_Sphere:
    case GeomAbs_Torus:
        break;
    default:
        return false;
    }
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(edge))
            continue;
        const GeomAbs_CurveType type = BRepAdaptor_Curve2d(edge, face).GetType();
        if (type != GeomAbs_Line && type != GeomAbs_Circle && type != GeomAbs_Ellipse)
            return false;
    }
    return true;
}

// The most points one rule may take on one face, a few hundred times what the engine's quick rule takes on
// a spline face (a tenth of a second or so): past it a face is not checked, or not integrated finer (the
// error reached is reported instead).
constexpr long kMostPoints = 4000000;

// The point the engine takes the faces' shares about: the mean of the shape's vertices.
gp_Pnt MiddleOfVertices(const TopoDS_Shape& shape) {
    gp_XYZ sum(0, 0, 0);
    int n = 0;
    for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next(), ++n)
        sum += BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).XYZ();
    return gp_Pnt(n > 0 ? sum / n : sum);
}

} // namespace

double MeasuredVolume(const TopoDS_Shape& shape, double accuracy, GProp_GProps& props) {
    // Each face's share of the volume is taken about one point, as the engine's quick rule takes it, and
    // by that rule. A thin body's faces have shares far larger than the volume between them, so a small
    // error on each is a large one on the whole: each face is given its part of the error allowed on the
    // volume, in proportion to its share, and a face whose share the quick rule may miss by more is
    // integrated piece by piece, finer until two rules agree to that part.
    gp_Pnt origin(0, 0, 0);
    origin.Transform(shape.Location());
    props = GProp_GProps(origin);
    const gp_Pnt about = MiddleOfVertices(shape);
    struct Face {
        TopoDS_Face face;
        BRepGProp_Vinert quick;
    };
    std::vector<Face> faces;
    double volume = 0, shares = 0;
    TopLoc_Location unused;
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face& face = TopoDS::Face(e.Current());
        if ((face.Orientation() != TopAbs_FORWARD && face.Orientation() != TopAbs_REVERSED) ||
            BRep_Tool::Surface(face, unused).IsNull())
            continue;
        BRepGProp_Face surface(face);
        BRepGProp_Vinert quick;
        quick.SetLocation(about);
        if (face.NbChildren() == 0) {
            quick.Perform(surface);
        } else {
            BRepGProp_Domain domain(face);
            quick.Perform(surface, domain);
        }
        volume += quick.Mass();
        shares += std::fabs(quick.Mass());
        faces.push_back({face, quick});
    }
    double error = 0;
    for (const Face& f : faces) {
        const double allowed =
            shares > 0 ? accuracy * std::fabs(volume) * std::fabs(f.quick.Mass()) / shares : 0;
        if (QuickRuleExact(f.face)) {
            props.Add(f.quick);
            continue;
        }
        BRepGProp_Face surface(f.face);
        BRepGProp_Domain domain;
        const bool natural = f.face.NbChildren() == 0;
        if (!natural)
            domain.Init(f.face);
        Share share;
        long points = PiecewiseShare(surface, domain, natural, about, 1, kPieceOrder, kMostPoints, share);
        if (points == kTooMany) {
            // A face of so many spans that a check would cost far more than the quick rule keeps its figures.
            props.Add(f.quick);
            continue;
        }
        if (points < 0) {
            props.Add(f.quick);
            error += std::fabs(f.quick.Mass());
            continue;
        }
        double apart = std::fabs(share.mass - f.quick.Mass());
        if (apart <= allowed) {
            props.Add(f.quick);
            error += apart;
            continue;
        }
        // The quick rule missed its share: the pieces' own figures are kept if a rule of fewer points on
        // the same pieces agrees with them, else the pieces are halved until two rules agree. Where there
        // is no room to halve them the figures stay as they are, of the error the quick rule showed.
        Share coarser;
        if (points * 4 <= kMostPoints &&
            PiecewiseShare(surface, domain, natural, about, 1, kCheckOrder, kMostPoints, coarser) >= 0) {
            apart = std::fabs(coarser.mass - share.mass);
            if (apart <= allowed) {
                props.Add(ShareFigures(about, share));
                error += apart;
                continue;
            }
        }
        for (int split = 2; points * 4 <= kMostPoints; split *= 2) {
            Share finer;
            points = PiecewiseShare(surface, domain, natural, about, split, kPieceOrder, kMostPoints, finer);
            if (points < 0)
                break;
            apart = std::fabs(finer.mass - share.mass);
            share = finer;
            if (apart <= allowed)
                break;
        }
        props.Add(ShareFigures(about, share));
        error += apart;
    }
    const double measured = std::fabs(props.Mass());
    return measured > 0 ? error / measured : error > 0 ? 1.0 : 0.0;
}

double VolumeOf(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

SPAbox get_body_box(const BODY* body, const SPAtransf* transf, logical tight) {
    return PartBox(body, transf, tight);
}

outcome api_body_mass_pr(BODY* body, const SPAposition&, const SPAunit_vector&, int selector,
                         double requested_accuracy, double& volume, SPAposition& centroid, tensor& inertia,
                         double principal_moments[3], SPAunit_vector principal_axes[3],
                         double& achieved_accuracy, double) {
    return Guarded([&] {
        CheckBody(body);
        if (selector < 0 || selector > 2)
            Fail(KERN_BAD_SIZE, "selector");
        TopoDS_Shape shape = MeasuredShape(body);
        // An empty body (a boolean that left nothing) has nothing to measure; a sheet has no volume.
        if (!TopExp_Explorer(shape, TopAbs_FACE).More()) {
            volume = 0;
            centroid = SPAposition();
            achieved_accuracy = 0;
            return;
        }
        if (!TopExp_Explorer(shape, TopAbs_SOLID).More())
            Fail(KERN_PROPS_FAILED, "the body has no solid", body);
        // A body bounded by free-form curves (the caps of skins and lofts) is measured to a set precision, as
        // the figures shown to the user are taken to be.
        const double asked = requested_accuracy > 0 ? requested_accuracy : 1e-6;
        GProp_GProps props;
        const double reached =
            MeasuredVolume(shape, HasFreeFormEdges(shape) ? std::min(asked, 1e-7) : asked, props);
        volume = props.Mass();
        achieved_accuracy = std::max(asked, reached);
        if (selector == 2)
            return;
        gp_Pnt c = props.CentreOfMass();
        centroid = SPAposition(c.X(), c.Y(), c.Z());
        if (selector == 1)
            return;
        gp_Mat m = props.MatrixOfInertia();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                inertia.set_element(i, j, m(i + 1, j + 1));
        GProp_PrincipalProps principal = props.PrincipalProperties();
        principal.Moments(principal_moments[0], principal_moments[1], principal_moments[2]);
        const gp_Vec axes[3] = {principal.FirstAxisOfInertia(), principal.SecondAxisOfInertia(),
                                principal.ThirdAxisOfInertia()};
        for (int i = 0; i < 3; ++i)
            principal_axes[i] = SPAunit_vector(axes[i].X(), axes[i].Y(), axes[i].Z());
    });
}

outcome api_ent_area(ENTITY* entity, double requested_accuracy, double& area, double& achieved_accuracy) {
    return Guarded([&] {
        CheckEntity(entity);
        if (!is_BODY(entity) && !is_FACE(entity))
            Fail(KERN_WRONG_TYPE, "a body or a face was expected", entity);
        ENTITY* root = RootOf(entity);
        TopoDS_Shape shape = Data(entity).shape;
        if (TRANSFORM* t = Data(root).transform.get())
            shape = BRepBuilderAPI_Transform(shape, ToTrsf(t->transform()), Standard_True).Shape();
        GProp_GProps props;
        BRepGProp::SurfaceProperties(shape, props);
        area = props.Mass();
        achieved_accuracy = requested_accuracy > 0 ? requested_accuracy : 1e-6;
    });
}

SPAbox get_face_box(const FACE* face, const SPAtransf* transf, logical tight) {
    return PartBox(face, transf, tight);
}

SPAbox get_edge_box(const EDGE* edge, const SPAtransf* transf, logical tight) {
    return PartBox(edge, transf, tight);
}

outcome api_planar_face_pr(FACE* face, double requested_accuracy, double& area, SPAposition& centroid,
                           double& first_moment, double& second_moment, SPAunit_vector& first_axis,
                           SPAunit_vector& second_axis, double& achieved_accuracy) {
    return Guarded([&] {
        CheckEntity(face);
        if (!is_FACE(face))
            Fail(KERN_WRONG_TYPE, "not a face", face);
        if (!face->geometry() || face->geometry()->equation().type() != plane_type)
            Fail(KERN_WRONG_TYPE, "the face is not planar", face);
        GProp_GProps props;
        BRepGProp::SurfaceProperties(Data(face).shape, props);
        area = props.Mass();
        const gp_Pnt c = props.CentreOfMass();
        centroid = SPAposition(c.X(), c.Y(), c.Z());
        // Of the three principal axes of a flat area, the one along the normal holds the sum of the other
        // two moments; the two that lie in the plane are the ones asked for.
        const SPAunit_vector n = planar_face_normal(face);
        const gp_Dir normal(n.x(), n.y(), n.z());
        const GProp_PrincipalProps principal = props.PrincipalProperties();
        double moments[3];
        principal.Moments(moments[0], moments[1], moments[2]);
        const gp_Vec axes[3] = {principal.FirstAxisOfInertia(), principal.SecondAxisOfInertia(),
                                principal.ThirdAxisOfInertia()};
        int order[3] = {0, 1, 2};
        std::sort(order, order + 3, [&](int a, int b) {
            return std::fabs(axes[a].Normalized().Dot(gp_Vec(normal))) <
                   std::fabs(axes[b].Normalized().Dot(gp_Vec(normal)));
        });
        int first = order[0], second = order[1];
        if (moments[second] < moments[first])
            std::swap(first, second);
        first_moment = moments[first];
        second_moment = moments[second];
        const gp_Vec a = axes[first].Normalized(), b = axes[second].Normalized();
        first_axis = SPAunit_vector(a.X(), a.Y(), a.Z());
        second_axis = SPAunit_vector(b.X(), b.Y(), b.Z());
        achieved_accuracy = requested_accuracy > 0 ? requested_accuracy : 1e-6;
    });
}
