// Faceting over the engine's incremental mesher: refinements choose its tolerances, and each face's
// triangles are handed to the program's mesh manager.
#include "Kernel/Facet.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBndLib.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <cstdint>
#include <set>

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
        REFINEMENT* own = Live(Data(root).refinement);
        REFINEMENT* bodyRefinement = own ? own : Live(gDefaultRefinement);
        const TopoDS_Shape& target = Data(entity).shape;
        Handle(InterruptProgress) progress = new InterruptProgress;
        BRepMesh_IncrementalMesh mesher(target, Parameters(bodyRefinement, size), progress->Start());
        progress->RaiseIfInterrupted();
        if (!mesher.IsDone())
            Fail(KERN_FACET_FAILED, "the mesher failed", entity);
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
        BRepTools::Clean(Data(entity).shape);
    });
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
