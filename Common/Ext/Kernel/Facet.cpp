// Faceting over the engine's incremental mesher: refinements choose its tolerances, and each face's
// triangles are handed to the program's mesh manager.
#include "Kernel/Facet.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBndLib.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <set>
#include <thread>
#include <unordered_set>

namespace {

std::set<const ENTITY*>& LiveRefinements() {
    static std::set<const ENTITY*> live;
    return live;
}

REFINEMENT* gDefaultRefinement = nullptr;
MESH_MANAGER* gMeshManager = nullptr;

REFINEMENT* Live(ENTITY* r) {
    return r && LiveRefinements().count(r) ? static_cast<REFINEMENT*>(r) : nullptr;
}

// The mesher's tolerances from a refinement; `size` is the diagonal of the body's box.
IMeshTools_Parameters Parameters(const REFINEMENT* r, double size) {
    IMeshTools_Parameters p;
    double normal = r ? r->get_normal_tol() : 15;
    p.Angle = (normal > 0 ? std::min(normal, 90.0) : 15.0) * M_PI / 180;
    double deflection = r && r->get_surface_tol() > 0 ? r->get_surface_tol() : 0.002 * size;
    // The mesher has no edge-length limit of its own: a facet no longer than L lies within about L/8 of a
    // surface curved like the body, so the limit tightens the deflection.
    if (r && r->get_max_edge_length() > 0)
        deflection = std::min(deflection, r->get_max_edge_length() / 8);
    p.Deflection = std::max(deflection, 1e-6);
    p.Relative = Standard_False;
    p.InParallel = Standard_False;
    p.MinSize = std::max(p.Deflection * 0.1, 1e-7);
    return p;
}

// The refinement in force for a top-level entity: its own, else the default.
REFINEMENT* BodyRefinement(ENTITY* root) {
    REFINEMENT* own = Live(Data(root).refinement);
    return own ? own : Live(gDefaultRefinement);
}

bool SameTolerances(const PreparedMesh& prepared, const IMeshTools_Parameters& p) {
    return prepared.angle == p.Angle && prepared.deflection == p.Deflection && prepared.minSize == p.MinSize;
}

// True when a batch left triangles on the body that its faceting with `p` would make again: the same
// shape, the same tolerances and every face's triangulation still the one the batch made.
bool PreparedFor(const PreparedMesh* prepared, const TopoDS_Shape& shape, const IMeshTools_Parameters& p) {
    if (!prepared || !prepared->done || !prepared->shape.IsEqual(shape) || !SameTolerances(*prepared, p))
        return false;
    size_t i = 0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next(), ++i) {
        TopLoc_Location loc;
        if (i >= prepared->triangulations.size() ||
            BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), loc).get() !=
                prepared->triangulations[i].get())
            return false;
    }
    return i == prepared->triangulations.size();
}

// Lets a batch's stop reach a mesher already running.
class StopProgress : public Message_ProgressIndicator {
public:
    explicit StopProgress(const std::atomic<bool>& stop) : stop_(stop) {}
    Standard_Boolean UserBreak() override { return stop_.load(std::memory_order_relaxed); }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

private:
    const std::atomic<bool>& stop_;
};

// Meshes one prepared body on the calling thread. Nothing here touches the kernel's tables: only the
// shape, which no other job shares. A body that fails or is stopped is left clean, to be meshed again
// (and its failure reported) by its own faceting.
void MeshPrepared(PreparedMesh& prepared, const std::atomic<bool>& stop) {
    try {
        IMeshTools_Parameters p;
        p.Angle = prepared.angle;
        p.Deflection = prepared.deflection;
        p.MinSize = prepared.minSize;
        p.Relative = Standard_False;
        p.InParallel = Standard_False;
        Handle(StopProgress) progress = new StopProgress(stop);
        BRepMesh_IncrementalMesh mesher(prepared.shape, p, progress->Start());
        if (mesher.IsDone() && !progress->UserBreak()) {
            for (TopExp_Explorer faces(prepared.shape, TopAbs_FACE); faces.More(); faces.Next()) {
                TopLoc_Location loc;
                prepared.triangulations.push_back(
                    BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), loc));
            }
            prepared.done = true;
            return;
        }
    } catch (...) {
        // Nothing may leave a helper thread; the body's own faceting meets the failure again and reports it.
    }
    prepared.triangulations.clear();
    try {
        BRepTools::Clean(prepared.shape);
    } catch (...) {
    }
}

void Announce(ENTITY* faceHandle, const TopoDS_Face& face) {
    TopLoc_Location loc;
    Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, loc);
    MESH_MANAGER* mm = gMeshManager;
    mm->begin_mesh_output(faceHandle, nullptr, nullptr);
    int nodes = tri.IsNull() ? 0 : tri->NbNodes();
    int triangles = tri.IsNull() ? 0 : tri->NbTriangles();
    mm->announce_counts(triangles, nodes, 3 * triangles);
    if (nodes > 0 && triangles > 0) {
        const gp_Trsf& place = loc.Transformation();
        BRepGProp_Face surface(face);
        std::vector<void*> handles(nodes + 1);
        for (int i = 1; i <= nodes; ++i) {
            gp_Pnt p = tri->Node(i).Transformed(place);
            gp_Vec n(0, 0, 0);
            SPApar_pos uv;
            if (tri->HasUVNodes()) {
                gp_Pnt2d t = tri->UVNode(i);
                uv = SPApar_pos(t.X(), t.Y());
                gp_Pnt on;
                surface.Normal(t.X(), t.Y(), on, n);
            }
            // A degenerate point (a cone's apex) has no normal; the receiver repairs zero normals.
            SPAunit_vector normal =
                n.Magnitude() > 1e-12 ? SPAunit_vector(n.X(), n.Y(), n.Z()) : SPAunit_vector();
            handles[i] = mm->announce_indexed_node(i - 1, uv, SPAposition(p.X(), p.Y(), p.Z()), normal);
        }
        bool reversed = face.Orientation() == TopAbs_REVERSED;
        for (int t = 1; t <= triangles; ++t) {
            int a, b, c;
            tri->Triangle(t).Get(a, b, c);
            if (reversed)
                std::swap(b, c);
            mm->start_indexed_polygon(t - 1, 3);
            mm->announce_indexed_polynode(t - 1, 0, handles[a]);
            mm->announce_indexed_polynode(t - 1, 1, handles[b]);
            mm->announce_indexed_polynode(t - 1, 2, handles[c]);
            mm->end_indexed_polygon(t - 1);
        }
    }
    mm->end_mesh_output(faceHandle, nullptr, nullptr);
}

// The shape's own TShape as the kind the builder makes, or null for any other kind. The exact type is
// compared first: a body's every face and edge is asked as it is freed, and a cast that searches the
// class tree costs more than the question.
template <class Kind>
const Kind* TShapeAs(const TopoDS_Shape& shape) {
    const TopoDS_TShape* own = shape.TShape().get();
    if (own && own->DynamicType() == STANDARD_TYPE(Kind))
        return static_cast<const Kind*>(own);
    return dynamic_cast<const Kind*>(own);
}

// Whether the shape of a top-level entity holds anything the engine's cleaning takes away: a face's
// triangles, or an edge's polygon. Looked at through the entity's own maps of its faces and edges, so that
// a body never faceted (most of those deleted, every one read from a drawing) is not walked for nothing.
bool HoldsPolygons(const Topology& topo) {
    if (topo.maps[kFace].Extent() == 0 && topo.maps[kEdge].Extent() == 0)
        return true; // nothing mapped: the cleaning walks the shape itself
    for (int i = 1; i <= topo.maps[kFace].Extent(); ++i) {
        const auto* face = TShapeAs<BRep_TFace>(topo.maps[kFace](i));
        if (!face || face->NbTriangulations() > 0 || !face->ActiveTriangulation().IsNull())
            return true;
    }
    for (int i = 1; i <= topo.maps[kEdge].Extent(); ++i) {
        const auto* edge = TShapeAs<BRep_TEdge>(topo.maps[kEdge](i));
        if (!edge)
            return true;
        for (BRep_ListOfCurveRepresentation::Iterator it(edge->Curves()); it.More(); it.Next())
            if (it.Value()->IsPolygon3D() || it.Value()->IsPolygonOnTriangulation() ||
                it.Value()->IsPolygonOnSurface())
                return true;
    }
    return false;
}

} // namespace

double BoxSize(const TopoDS_Shape& s) {
    Bnd_Box box;
    BRepBndLib::Add(s, box, Standard_False);
    if (box.IsVoid())
        return 1;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    double d = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
    return d > 0 ? d : 1;
}

REFINEMENT::REFINEMENT() {
    LiveRefinements().insert(this);
}

REFINEMENT::~REFINEMENT() {
    LiveRefinements().erase(this);
    if (gDefaultRefinement == this)
        gDefaultRefinement = nullptr;
}

MESH_MANAGER::~MESH_MANAGER() = default;
void MESH_MANAGER::begin_mesh_output(ENTITY*, ENTITY*, ENTITY*) {}
void MESH_MANAGER::end_mesh_output(ENTITY*, ENTITY*, ENTITY*) {}
void MESH_MANAGER::announce_counts(int, int, int) {}
logical MESH_MANAGER::need_indexed_polygons() {
    return 1;
}
void* MESH_MANAGER::announce_indexed_node(int node, const SPApar_pos&, const SPAposition&,
                                          const SPAunit_vector&) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(node));
}
void MESH_MANAGER::start_indexed_polygon(int, int, int) {}
void MESH_MANAGER::announce_indexed_polynode(int, int, void*) {}
void MESH_MANAGER::end_indexed_polygon(int) {}
logical MESH_MANAGER::need_global_indexed_polygons() {
    return 0;
}
logical MESH_MANAGER::need_precount_of_global_indexed_polygons() {
    return 0;
}

outcome api_create_refinement(REFINEMENT*& refinement) {
    refinement = new REFINEMENT;
    return outcome();
}

outcome api_set_default_refinement(REFINEMENT* refinement) {
    gDefaultRefinement = refinement;
    return outcome();
}

outcome api_set_entity_refinement(ENTITY* entity, REFINEMENT* refinement, logical apply_to_descendants) {
    return Guarded([&] {
        CheckEntity(entity);
        if (!is_BODY(entity) && !is_FACE(entity))
            Fail(KERN_WRONG_TYPE, "a body or a face was expected", entity);
        Data(entity).refinement = refinement;
        if (apply_to_descendants && is_BODY(entity))
            for (ENTITY* f : Data(entity).topology->lists[kFace])
                Data(f).refinement = refinement;
    });
}

outcome api_set_mesh_manager(MESH_MANAGER* manager) {
    gMeshManager = manager;
    return outcome();
}

outcome api_facet_entity(ENTITY* entity) {
    return Guarded([&] {
        CheckEntity(entity);
        if (!is_BODY(entity) && !is_FACE(entity))
            Fail(KERN_WRONG_TYPE, "a body or a face was expected", entity);
        ENTITY* root = RootOf(entity);
        std::vector<ENTITY*> faces =
            is_BODY(entity) ? Data(root).topology->lists[kFace] : std::vector<ENTITY*>{entity};
        if (faces.empty())
            return;
        double size = BoxSize(Data(root).shape);
        REFINEMENT* bodyRefinement = BodyRefinement(root);
        const TopoDS_Shape& target = Data(entity).shape;
        const IMeshTools_Parameters parameters = Parameters(bodyRefinement, size);
        // Triangles made ahead serve this faceting only; whatever happens they are not used again.
        std::shared_ptr<PreparedMesh> prepared;
        if (entity == root && Data(root).topology)
            prepared = std::move(Data(root).topology->prepared);
        if (!PreparedFor(prepared.get(), target, parameters)) {
            Handle(InterruptProgress) progress = new InterruptProgress;
            BRepMesh_IncrementalMesh mesher(target, parameters, progress->Start());
            progress->RaiseIfInterrupted();
            if (!mesher.IsDone())
                Fail(KERN_FACET_FAILED, "the mesher failed", entity);
        }
        // Faces with a refinement of their own are meshed again with it.
        for (ENTITY* f : faces)
            if (REFINEMENT* r = Live(Data(f).refinement); r && r != bodyRefinement) {
                BRepTools::Clean(Data(f).shape);
                BRepMesh_IncrementalMesh again(Data(f).shape, Parameters(r, size));
            }
        if (!gMeshManager)
            return;
        for (ENTITY* f : faces) {
            PollInterrupt();
            Announce(f, TopoDS::Face(Data(f).shape));
        }
    });
}

outcome api_delete_entity_facets(ENTITY* entity, logical) {
    return Guarded([&] {
        CheckEntity(entity);
        if (!is_BODY(entity) && !is_FACE(entity))
            Fail(KERN_WRONG_TYPE, "a body or a face was expected", entity);
        const Topology* topo = Data(entity).topology.get();
        if (topo)
            Data(entity).topology->prepared.reset();
        if (!topo || HoldsPolygons(*topo))
            BRepTools::Clean(Data(entity).shape);
    });
}

// ---- Facet batches ----

struct FacetBatch::Jobs {
    std::vector<std::shared_ptr<PreparedMesh>> list;
    // The engine shapes of the faces, edges and vertices of the bodies added.
    std::unordered_set<const void*> taken;
};

FacetBatch::FacetBatch() : jobs_(new Jobs) {}
FacetBatch::~FacetBatch() = default;

bool FacetBatch::add(ENTITY* body) {
    if (!body || !is_BODY(body) || body->is_dead() || !Data(body).topology || Data(body).shape.IsNull())
        return false;
    try {
        const TopoDS_Shape& shape = Data(body).shape;
        std::vector<const void*> parts;
        for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
            for (TopExp_Explorer e(shape, kind); e.More(); e.Next())
                parts.push_back(e.Current().TShape().get());
        for (const void* part : parts)
            if (jobs_->taken.count(part))
                return false;
        jobs_->taken.insert(parts.begin(), parts.end());
        const IMeshTools_Parameters p = Parameters(BodyRefinement(body), BoxSize(shape));
        auto prepared = std::make_shared<PreparedMesh>();
        prepared->shape = shape;
        prepared->angle = p.Angle;
        prepared->deflection = p.Deflection;
        prepared->minSize = p.MinSize;
        Data(body).topology->prepared = prepared;
        jobs_->list.push_back(std::move(prepared));
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

void FacetBatch::mesh(int threads) {
    std::vector<std::shared_ptr<PreparedMesh>> list = std::move(jobs_->list);
    jobs_.reset(new Jobs);
    if (threads < 0)
        threads = std::max(1, int(std::thread::hardware_concurrency())) - 1;
    threads = std::min(threads, int(list.size()) - 1);
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    const auto work = [&](bool polls) {
        for (size_t i; !stop.load() && (i = next.fetch_add(1)) < list.size();) {
            // Only the caller's thread asks the user's interrupt checker: it may open a box.
            if (polls)
                try {
                    PollInterrupt();
                } catch (const acis_exception&) {
                    stop = true;
                    break;
                }
            MeshPrepared(*list[i], stop);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 0; t < threads; ++t)
        helpers.emplace_back(work, false);
    work(true);
    for (std::thread& helper : helpers)
        helper.join();
}

int FacetEntity(ENTITY* entity, logical, int* polygons, int* nodes) {
    MESH_MANAGER* announcing = gMeshManager;
    gMeshManager = nullptr;
    outcome r = api_facet_entity(entity);
    gMeshManager = announcing;
    int polys = 0, points = 0;
    if (r.ok())
        for (ENTITY* f :
             is_BODY(entity) ? Data(entity).topology->lists[kFace] : std::vector<ENTITY*>{entity}) {
            TopLoc_Location loc;
            Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(TopoDS::Face(Data(f).shape), loc);
            if (!tri.IsNull()) {
                polys += tri->NbTriangles();
                points += tri->NbNodes();
            }
        }
    if (polygons)
        *polygons = polys;
    if (nodes)
        *nodes = points;
    return polys;
}

int WriteRAWEntityFacets(const ENTITY_LIST& list, FILE* file) {
    if (!file)
        return 0;
    int written = 0;
    for (int i = 0; i < list.count(); ++i) {
        ENTITY* e = list[i];
        if (!e || e->is_dead() || !is_BODY(e))
            continue;
        gp_Trsf place = ToTrsf(BodyTransf(e));
        for (ENTITY* f : Data(e).topology->lists[kFace]) {
            const TopoDS_Face& face = TopoDS::Face(Data(f).shape);
            TopLoc_Location loc;
            Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, loc);
            if (tri.IsNull())
                continue;
            gp_Trsf t = place * loc.Transformation();
            for (int k = 1; k <= tri->NbTriangles(); ++k) {
                int a, b, c;
                tri->Triangle(k).Get(a, b, c);
                if (face.Orientation() == TopAbs_REVERSED)
                    std::swap(b, c);
                const int corners[3] = {a, b, c};
                for (int n = 0; n < 3; ++n) {
                    gp_Pnt p = tri->Node(corners[n]).Transformed(t);
                    std::fprintf(file, "%.9g %.9g %.9g%s", p.X(), p.Y(), p.Z(), n == 2 ? "\r\n" : " ");
                }
                ++written;
            }
        }
    }
    return written;
}
