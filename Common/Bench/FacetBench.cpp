// Facets of 1,000 cones for display: each solid faceted one by one, as a shaded redraw did before it meshed
// the drawing's bodies on all cores, against the meshing pass on all cores followed by the same faceting.
// Also the engine's own mesher over the same cones one by one, the bare call behind both.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Views/ShadedDisplay.h"

#include "Kernel/Api.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kCones = 1000;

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
        for (int f = 0; f < solid->faceList->GetFaceCount(); ++f)
            triangles += solid->faceList->GetFacetCount(f);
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
    const auto [serial, batch] = bench::MedianPair(
        runs,
        [&] {
            FreeAll(solids);
            serialTriangles = FacetAll(solids);
        },
        [&] {
            FreeAll(solids);
            PrepareShadedFacets();
            batchTriangles = FacetAll(solids);
        });
    std::printf("%lld triangles one by one, %lld after the pass on all cores (%u cores)\n",
                static_cast<long long>(serialTriangles), static_cast<long long>(batchTriangles),
                std::thread::hardware_concurrency());
    bench::Report("facets of 1,000 cones, on all cores against one by one", batch, serial);
    // What of the new path stays one by one: the faceting that fills the face lists after the pass.
    FreeAll(solids);
    PrepareShadedFacets();
    const double after = bench::Median(1, [&] { FacetAll(solids); });
    std::printf("  of which the faceting after the pass, one by one: %.3f ms\n", 1e3 * after);
    // The engine's mesher with the tolerances of the default refinement (15 degrees, a deflection of
    // 0.002 of the cone's diagonal).
    int64_t engineTriangles = 0;
    const double bare = bench::Median(runs, [&] {
        engineTriangles = 0;
        for (const TopoDS_Shape& shape : engine) {
            BRepTools::Clean(shape);
            BRepMesh_IncrementalMesh(shape, 0.002 * 3.0, Standard_False, 15 * M_PI / 180);
            for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
                TopLoc_Location loc;
                if (Handle(Poly_Triangulation) t =
                        BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), loc))
                    engineTriangles += t->NbTriangles();
            }
        }
    });
    std::printf("%lld triangles from the engine's mesher\n", static_cast<long long>(engineTriangles));
    bench::Report("facets of 1,000 cones one by one, against the engine's mesher one by one", serial, bare);
    bench::Report("facets of 1,000 cones on all cores, against the engine's mesher one by one", batch, bare);
    drawing.Clear(true);
    gDrawing = nullptr;
    AcisStopModeller();
    gAppState = nullptr;
    return 0;
}
