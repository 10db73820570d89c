// Precise hidden lines over the engine's exact hidden-line algorithm: the bodies are placed and loaded
// together, and each edge's visible and hidden intervals come back on the body edge they lie on, or on an
// outline curve of a curved face.
#include "Kernel/PreciseHiddenLine.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <HLRAlgo_EdgeIterator.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_Data.hxx>
#include <HLRBRep_EdgeData.hxx>
#include <HLRBRep_FaceData.hxx>
#include <HLRBRep_FaceIterator.hxx>
#include <HLRBRep_ShapeBounds.hxx>
#include <HLRTopoBRep_Data.hxx>
#include <HLRTopoBRep_OutLiner.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListIteratorOfListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>
#include <map>
#include <memory>

namespace {

// Curves that are not straight are sampled this often over each piece.
constexpr int kCurveSamples = 33;

// One loaded body: its placement and the handles of its placed sub-shapes.
struct LoadedBody {
    BODY* body = nullptr;
    TopoDS_Shape shape; // as loaded, placed
    gp_Trsf place;
    bool placed = false;
    std::map<const TopoDS_TShape*, EDGE*> edges;
    std::map<const EDGE*, TopoDS_Edge> placedEdges;
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    std::vector<FACE*> facesInDataOrder; // the algorithm's face order within this body
};

// What the faces say of one edge of the algorithm.
struct EdgeFaces {
    FACE* face = nullptr;
    bool internal = false; // an outline the algorithm made inside a curved face
    bool outline = false;  // a real edge on the outline of one of its faces
    bool seam = false;     // the seam of a closed surface, met twice by one face
};

// The engine puts a body's faces in this order: faces of shells, then faces outside shells, each once.
std::vector<TopoDS_Shape> FacesInDataOrder(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> order;
    TopTools_MapOfShape seen;
    for (TopExp_Explorer shell(shape, TopAbs_SHELL); shell.More(); shell.Next())
        for (TopExp_Explorer face(shell.Current(), TopAbs_FACE); face.More(); face.Next())
            if (seen.Add(face.Current()))
                order.push_back(face.Current());
    for (TopExp_Explorer face(shape, TopAbs_FACE, TopAbs_SHELL); face.More(); face.Next())
        if (seen.Add(face.Current()))
            order.push_back(face.Current());
    return order;
}

LoadedBody Load(BODY* body, const TopoDS_Shape& placed) {
    LoadedBody loaded;
    loaded.body = body;
    loaded.shape = placed;
    const SPAtransf t = BodyTransf(body);
    loaded.placed = !t.identity();
    if (loaded.placed)
        loaded.place = ToTrsf(t);
    const Topology& topo = *Data(body).topology;
    // The placed shape has the body's structure, so its sub-shapes come in the order of the handles.
    TopTools_IndexedMapOfShape edges, faces;
    TopExp::MapShapes(placed, TopAbs_EDGE, edges);
    TopExp::MapShapes(placed, TopAbs_FACE, faces);
    if (edges.Extent() == static_cast<int>(topo.lists[kEdge].size())) {
        for (int k = 1; k <= edges.Extent(); ++k) {
            auto* handle = static_cast<EDGE*>(topo.lists[kEdge][k - 1]);
            loaded.edges[edges(k).TShape().get()] = handle;
            loaded.placedEdges[handle] = TopoDS::Edge(edges(k));
        }
    }
    TopExp::MapShapesAndAncestors(placed, TopAbs_EDGE, TopAbs_FACE, loaded.edgeFaces);
    const bool sameFaces = faces.Extent() == static_cast<int>(topo.lists[kFace].size());
    for (const TopoDS_Shape& f : FacesInDataOrder(placed)) {
        const int k = faces.FindIndex(f);
        loaded.facesInDataOrder.push_back(sameFaces && k > 0 ? static_cast<FACE*>(topo.lists[kFace][k - 1])
                                                             : nullptr);
    }
    return loaded;
}

// How far the placement stretches a parameter of this curve (lines follow a scale, others do not).
double ParameterScale(const TopoDS_Edge& edge, const gp_Trsf& t) {
    double first = 0, last = 0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(edge, first, last);
    return c.IsNull() ? 1.0 : c->ParametricTransformation(t);
}

void Sample(const Adaptor3d_Curve& c, double t0, double t1, std::vector<float>& out) {
    const int n = c.GetType() == GeomAbs_Line ? 2 : kCurveSamples;
    for (int i = 0; i < n; ++i) {
        const gp_Pnt p = c.Value(t0 + (t1 - t0) * i / (n - 1));
        out.push_back(static_cast<float>(p.X()));
        out.push_back(static_cast<float>(p.Y()));
        out.push_back(static_cast<float>(p.Z()));
    }
}

// Faces meeting along an edge at a smaller angle than this meet smoothly (normals within |cos| 0.99).
const double kSmoothEdgeAngle = std::acos(0.99);

// True when the body edge lies between two faces that meet tangentially along it.
bool BetweenTangentFaces(const LoadedBody& body, EDGE* edge) {
    const auto placed = body.placedEdges.find(edge);
    if (placed == body.placedEdges.end())
        return false;
    const TopTools_ListOfShape* faces = body.edgeFaces.Seek(placed->second);
    if (!faces || faces->Extent() != 2 || faces->First().IsSame(faces->Last()))
        return false;
    return BRepLib::ContinuityOfFaces(placed->second, TopoDS::Face(faces->First()),
                                      TopoDS::Face(faces->Last()), kSmoothEdgeAngle) >= GeomAbs_G1;
}

// The kind of the visible pieces of an edge; hidden pieces take the next code.
short VisibleKind(HLRBRep_EdgeData& ed, const EdgeFaces& faces) {
    if (faces.seam && !faces.internal)
        return 2;
    if (faces.internal || faces.outline || !ed.Rg1Line())
        return 0;
    return ed.RgNLine() ? 2 : 4;
}

} // namespace

PHLV5_EDGE::PHLV5_EDGE() = default;

PHLV5_EDGE::~PHLV5_EDGE() {
    delete own_edge_;
}

CURVE* PHLV5_EDGE::GetCurve() const {
    return edge_ ? edge_->geometry() : nullptr;
}

void PHLV5_EDGE::Set(BODY* body, FACE* face, EDGE* edge, EDGE* ownEdge, REVBIT sense, double start,
                     double end) {
    body_ = body;
    face_ = face;
    own_edge_ = ownEdge;
    edge_ = ownEdge ? ownEdge : edge;
    sense_ = sense;
    param_start_ = start;
    param_end_ = end;
}

outcome api_phlv5_compute(const ENTITY_LIST& bodies, void*, const SPAposition& eye, const SPAposition& target,
                          logical, ENTITY_LIST& results, const phlv5_options*) {
    return Guarded([&] {
        CheckFinite(eye, "eye point");
        CheckFinite(target, "target point");
        const SPAvector sight = eye - target;
        if (sight.len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "eye and target coincide");
        if (bodies.count() == 0)
            Fail(KERN_EMPTY_LIST, "no bodies to compute hidden lines of");
        for (int i = 0; i < bodies.count(); ++i)
            CheckBody(bodies[i]);

        Handle(HLRBRep_Algo) algo = new HLRBRep_Algo;
        std::vector<LoadedBody> loaded;
        for (int i = 0; i < bodies.count(); ++i) {
            BODY* body = static_cast<BODY*>(bodies[i]);
            const TopoDS_Shape placed = PlacedShape(body);
            loaded.push_back(Load(body, placed));
            algo->Add(placed);
        }
        // The viewing frame looks from its +Z towards its origin at the target.
        const gp_Ax2 frame(gp_Pnt(target.x(), target.y(), target.z()),
                           gp_Dir(sight.x(), sight.y(), sight.z()));
        algo->Projector(HLRAlgo_Projector(frame));
        algo->Update();
        algo->Hide();
        PollInterrupt();

        Handle(HLRBRep_Data) ds = algo->DataStructure();
        if (ds.IsNull())
            return;
        // Results are made outside the bulletin: the caller owns and deletes them.
        RecordingPaused paused;
        std::vector<std::unique_ptr<PHLV5_EDGE>> made;
        for (int s = 1; s <= algo->NbShapes(); ++s) {
            LoadedBody& body = loaded[static_cast<size_t>(s - 1)];
            Standard_Integer v1, v2, e1, e2, f1, f2;
            algo->ShapeBounds(s).Bounds(v1, v2, e1, e2, f1, f2);
            // The algorithm splits edges where an outline meets them; the pieces lie on their edge's
            // curve and stand for that edge.
            const HLRTopoBRep_Data& split = algo->ShapeBounds(s).Shape()->DataStructure();
            std::vector<std::pair<const TopoDS_TShape*, EDGE*>> pieces;
            for (TopExp_Explorer e(body.shape, TopAbs_EDGE); e.More(); e.Next()) {
                const TopoDS_Edge& original = TopoDS::Edge(e.Current());
                const auto found = body.edges.find(original.TShape().get());
                if (found == body.edges.end() || !split.EdgeHasSplE(original))
                    continue;
                for (TopTools_ListIteratorOfListOfShape it(split.EdgeSplE(original)); it.More(); it.Next())
                    pieces.emplace_back(it.Value().TShape().get(), found->second);
            }
            body.edges.insert(pieces.begin(), pieces.end());
            std::map<int, EdgeFaces> edgeFaces;
            for (int f = f1; f <= f2; ++f) {
                const size_t local = static_cast<size_t>(f - f1);
                FACE* face = local < body.facesInDataOrder.size() ? body.facesInDataOrder[local] : nullptr;
                HLRBRep_FaceIterator it;
                for (it.InitEdge(ds->FDataArray().ChangeValue(f)); it.MoreEdge(); it.NextEdge()) {
                    EdgeFaces& known = edgeFaces[it.Edge()];
                    if (!known.face)
                        known.face = face;
                    known.internal = known.internal || it.Internal();
                    known.outline = known.outline || it.OutLine();
                    known.seam = known.seam || it.Double();
                }
            }
            for (int e = e1; e <= e2; ++e) {
                HLRBRep_EdgeData& ed = ds->EDataArray().ChangeValue(e);
                if (!ed.Selected() || ed.Vertical())
                    continue;
                const EdgeFaces& faces = edgeFaces[e];
                const TopoDS_Edge& placedEdge = TopoDS::Edge(ds->EdgeMap()(e));
                const auto source = body.edges.find(placedEdge.TShape().get());
                EDGE* edge = faces.internal || source == body.edges.end() ? nullptr : source->second;
                // An outline is kept as an edge of its own in the body's own coordinates, like body edges.
                TopoDS_Edge ownShape = edge ? TopoDS::Edge(ShapeOf(edge)) : placedEdge;
                double scale = 1.0;
                if (body.placed) {
                    if (edge) {
                        scale = 1.0 / ParameterScale(ownShape, body.place);
                    } else {
                        const gp_Trsf back = body.place.Inverted();
                        scale = ParameterScale(placedEdge, back);
                        ownShape =
                            TopoDS::Edge(BRepBuilderAPI_Transform(placedEdge, back, Standard_True).Shape());
                    }
                }
                double rangeStart = 0, rangeEnd = 0;
                BRep_Tool::Range(ownShape, rangeStart, rangeEnd);
                short visibleKind = VisibleKind(ed, faces);
                // The engine knows an edge as smooth only when its data says so; the faces tell.
                if (visibleKind == 0 && edge && !faces.outline && BetweenTangentFaces(body, edge))
                    visibleKind = 4;
                const HLRBRep_Curve& geometry = ed.Geometry();
                // The status intervals are parameters of the placed 3D curve.
                const auto add = [&](double t0, double t1, short kind) {
                    auto result = std::make_unique<PHLV5_EDGE>();
                    EDGE* own = edge ? nullptr : NewBareEdge(ownShape);
                    result->Set(body.body, faces.face, edge, own, FORWARD, rangeStart, rangeEnd);
                    Sample(geometry.GetCurve(), t0, t1, result->Points());
                    phlv5_segment segment;
                    segment.visibility = kind;
                    segment.start = t0 * scale;
                    segment.end = t1 * scale;
                    segment.reference = edge;
                    result->Segments().push_back(segment);
                    made.push_back(std::move(result));
                };
                double start, end;
                Standard_ShortReal startTol, endTol;
                HLRAlgo_EdgeIterator it;
                for (it.InitVisible(ed.Status()); it.MoreVisible(); it.NextVisible()) {
                    it.Visible(start, startTol, end, endTol);
                    add(start, end, visibleKind);
                }
                for (it.InitHidden(ed.Status()); it.MoreHidden(); it.NextHidden()) {
                    it.Hidden(start, startTol, end, endTol);
                    add(start, end, static_cast<short>(visibleKind + 1));
                }
            }
        }
        for (auto& result : made)
            results.add(result.release());
    });
}
