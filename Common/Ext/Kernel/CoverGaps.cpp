// The gap report of a covered face: how far apart, and at what angle, the face and what it should meet
// lie along one edge, sampled along it.
#include "Kernel/AdvancedCover.h"

#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSamples = 16;
// A free edge has a partner only when one runs this close to its middle, as a share of its length.
constexpr double kPartnerReach = 0.1;

// The point of the face's side of the edge at the edge's parameter, and the face's outward normal there.
bool SideAt(const TopoDS_Edge& edge, const TopoDS_Face& face, double t, gp_Pnt& point, gp_Dir& normal) {
    const BRepAdaptor_Curve2d onFace(edge, face);
    const gp_Pnt2d uv = onFace.Value(t);
    const BRepAdaptor_Surface surface(face);
    BRepLProp_SLProps props(surface, uv.X(), uv.Y(), 1, Precision::Confusion());
    point = props.Value();
    if (!props.IsNormalDefined())
        return false;
    normal = face.Orientation() == TopAbs_REVERSED ? props.Normal().Reversed() : props.Normal();
    return true;
}

double DistanceTo(const gp_Pnt& p, const TopoDS_Shape& shape) {
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(p).Vertex(), shape);
    return distance.IsDone() ? distance.Value() : 0.0;
}

} // namespace

outcome acover_report_gaps(EDGE* edge, acovr_gap_report& report) {
    report.set_gaps(0, 0);
    return Guarded([&] {
        CheckEntity(edge);
        if (!is_EDGE(edge))
            Fail(KERN_WRONG_TYPE, "gaps are reported along an edge", edge);
        const TopoDS_Edge& own = TopoDS::Edge(Data(edge).shape);
        if (BRep_Tool::Degenerated(own))
            return;
        const TopoDS_Shape& shape = Data(RootOf(edge)).shape;
        TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
        TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
        std::vector<TopoDS_Face> faces;
        if (const int at = edgeFaces.FindIndex(own))
            for (const TopoDS_Shape& f : edgeFaces(at))
                if (std::none_of(faces.begin(), faces.end(),
                                 [&](const TopoDS_Face& k) { return k.IsSame(f); }))
                    faces.push_back(TopoDS::Face(f));
        const BRepAdaptor_Curve curve(own);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        double position = 0, angle = 0;
        if (faces.size() >= 2) {
            // The two faces' sides of a shared edge, against each other and against the edge itself.
            // Midpoints of equal steps: at an end the edge meets another, where a join may kink.
            for (int i = 0; i < kSamples; ++i) {
                const double t = first + (last - first) * (i + 0.5) / kSamples;
                const gp_Pnt onEdge = curve.Value(t);
                gp_Pnt a, b;
                gp_Dir na, nb;
                const bool normals = SideAt(own, faces[0], t, a, na) & SideAt(own, faces[1], t, b, nb);
                position = std::max({position, a.Distance(b), a.Distance(onEdge), b.Distance(onEdge)});
                if (normals)
                    angle = std::max(angle, na.Angle(nb));
            }
        } else if (faces.size() == 1) {
            // A free edge against the free edges of the body's other faces that run alongside it.
            TopoDS_Compound others;
            BRep_Builder builder;
            builder.MakeCompound(others);
            bool any = false;
            for (int i = 1; i <= edgeFaces.Extent(); ++i) {
                const TopTools_ListOfShape& on = edgeFaces(i);
                if (on.Extent() == 1 && !on.First().IsSame(faces[0]) && !edgeFaces.FindKey(i).IsSame(own)) {
                    builder.Add(others, edgeFaces.FindKey(i));
                    any = true;
                }
            }
            const double length = GCPnts_AbscissaPoint::Length(curve);
            if (any && DistanceTo(curve.Value((first + last) / 2), others) <= kPartnerReach * length)
                for (int i = 0; i <= kSamples; ++i)
                    position = std::max(
                        position, DistanceTo(curve.Value(first + (last - first) * i / kSamples), others));
        }
        report.set_gaps(position, angle);
    });
}
