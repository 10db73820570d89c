// Facets of 1,000 cones for display: the meshing pass on all cores followed by the faceting, against each
// solid faceted one by one, as a shaded redraw did before (not judged); and one by one against the
// engine's own mesher over the same cones one by one with the tolerances the faceting took.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Views/ShadedDisplay.h"

#include "AcisGEI/AcisFacets.h"
#include "Kernel/Api.h"
#include "Kernel/Facet.h"
#include "Kernel/KernelPrivate.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kCones = 1000;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;

std::vector<SolidEntity*> Solids(const EntityList& drawing) {
    std::vector<SolidEntity*> solids;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        solids.push_back(static_cast<SolidEntity*>(node->entity));
    return solids;
}

void FreeAll(const std::vector<SolidEntity*>& solids) {
    for (SolidEntity* solid : solids)
        solid->FreeFacets();
}

int64_t FacetAll(const std::vector<SolidEntity*>& solids) {
    int64_t triangles = 0;
    for (SolidEntity* solid : solids) {
        if (!solid->Facet())
            std::abort();
        // Triangles, a quadrilateral counting as two, as the engine's mesher would split it.
        for (int f = 0; f < solid->faceList->GetFaceCount(); ++f) {
            const int32_t* records = solid->faceList->GetFaceIndices(f);
            for (int i = 0; records && i < solid->faceList->GetFacetCount(f); ++i)
                triangles += records[size_t(i) * kFacetWords + 3] < 0 ? 1 : 2;
        }
    }
    return triangles;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    AppState state;
    gAppState = &state;
    AcisStartModeller();
    EntityList drawing;
    gDrawing = &drawing;
    std::vector<TopoDS_Shape> engine;
    for (int i = 0; i < kCones; ++i) {
        BODY* cone = nullptr;
        const double x = 3.0 * (i % 40), y = 3.0 * (i / 40);
        if (!api_solid_cylinder_cone(SPAposition(x, y, 0), SPAposition(x, y, 2), 1, 1, 0.5, nullptr, cone)
                 .ok())
            return 1;
        auto* solid = new SolidEntity;
        if (AcisAttachBody(solid, cone, 0) != 1)
            return 1;
        solid->UpdateExtents(3);
        drawing.AddEntity(solid);
        engine.push_back(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(x, y, 0), gp::DZ()), 1.0, 0.5, 2.0).Shape());
    }
    const std::vector<SolidEntity*> solids = Solids(drawing);
    int64_t serialTriangles = 0, batchTriangles = 0;
    const bench::Timings cores = bench::Interleaved(
        runs,
        [&] {
            FreeAll(solids);
            PrepareShadedFacets();
            batchTriangles = FacetAll(solids);
        },
        [&] {
            FreeAll(solids);
            serialTriangles = FacetAll(solids);
        });
    std::printf("(%u cores)\n", std::thread::hardware_concurrency());
    bool met =
        bench::SameCount("triangles on all cores, against one by one", batchTriangles, serialTriangles);
    bench::Report("facets of 1,000 cones, on all cores against one by one (ours both; not judged)",
                  cores.oursMedian, cores.bareMedian);
    // What of the new path stays one by one: the faceting that fills the face lists after the pass.
    FreeAll(solids);
    PrepareShadedFacets();
    const double after = bench::Median(1, [&] { FacetAll(solids); });
    std::printf("  of which the faceting after the pass, one by one: %.3f ms\n", 1e3 * after);
    // The engine's mesher with the tolerances the faceting took: those of the body's refinement, as the
    // kernel turns them into the mesher's, each cone's deflection from its own box.
    REFINEMENT* refinement = gBodyRefinement;
    const double normal = refinement ? refinement->get_normal_tol() : 15;
    std::vector<IMeshTools_Parameters> parameters;
    for (const TopoDS_Shape& shape : engine) {
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        double deflection = refinement && refinement->get_surface_tol() > 0
                                ? refinement->get_surface_tol()
                                : 0.002 * std::sqrt(box.SquareExtent());
        if (refinement && refinement->get_max_edge_length() > 0)
            deflection = std::min(deflection, refinement->get_max_edge_length() / 8);
        IMeshTools_Parameters p;
        p.Angle = (normal > 0 ? std::min(normal, 90.0) : 15.0) * M_PI / 180;
        p.Deflection = std::max(deflection, 1e-6);
        p.MinSize = std::max(p.Deflection * 0.1, 1e-7);
        p.Relative = Standard_False;
        p.InParallel = Standard_False;
        parameters.push_back(p);
    }
    int64_t engineTriangles = 0;
    const bench::Timings serial = bench::Interleaved(
        runs,
        [&] {
            FreeAll(solids);
            serialTriangles = FacetAll(solids);
        },
        [&] {
            engineTriangles = 0;
            for (size_t i = 0; i < engine.size(); ++i) {
                const TopoDS_Shape& shape = engine[i];
                BRepTools::Clean(shape);
                BRepMesh_IncrementalMesh(shape, parameters[i]);
                for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
                    TopLoc_Location loc;
                    if (Handle(Poly_Triangulation) t =
                            BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), loc))
                        engineTriangles += t->NbTriangles();
                }
            }
        });
    met = bench::SameCount("triangles one by one, against the engine's mesher", serialTriangles,
                           engineTriangles) &&
          met;
    met = bench::ReportGoal("facets of 1,000 cones one by one, against the engine's mesher one by one",
                            serial, kGoal) &&
          met;
    drawing.Clear(true);
    gDrawing = nullptr;
    AcisStopModeller();
    gAppState = nullptr;
    return met ? 0 : 1;
}
