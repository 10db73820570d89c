// Facets of a plain surface of 40 x 40 poles for display (SurfaceEntity::Facet into its face list),
// against the engine's mesher over the same face with its normal tolerance and a deflection that makes as
// many triangles as ours, within 1 %.
#include "BenchSupport.h"

#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
#include "Solids/FaceList.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include "Kernel/Api.h"
#include "Kernel/Facet.h"
#include "Kernel/KernelPrivate.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kPoles = 40;
constexpr int kDegree = 3;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;
// How far apart the two sides' triangle counts may be: the engine's count moves in steps as its deflection
// changes, and rarely lands on ours exactly.
constexpr double kCountTolerance = 0.01;

// A wavy bicubic sheet of 40 x 40 poles over a 100 x 100 square, clamped at its ends.
void FillWaves(SurfacePointGrid& grid, std::vector<double>& knots, std::vector<Vec3>& poles) {
    knots.clear();
    for (int i = 0; i < kDegree; ++i)
        knots.push_back(0);
    for (int i = 0; i <= kPoles - kDegree; ++i)
        knots.push_back(double(i) / (kPoles - kDegree));
    for (int i = 0; i < kDegree; ++i)
        knots.push_back(1);
    poles.clear();
    for (int i = 0; i < kPoles; ++i)
        for (int j = 0; j < kPoles; ++j)
            poles.push_back(Vec3{100.0 * i / (kPoles - 1), 100.0 * j / (kPoles - 1),
                                 8 * std::sin(i * 0.5) * std::cos(j * 0.4)});
    grid.Clear();
    grid.dimension = 3;
    grid.countU = grid.countV = kPoles;
    grid.degreeU = grid.degreeV = kDegree;
    grid.knotCountU = grid.knotCountV = int32_t(knots.size());
    grid.knotsU = grid.knotsV = knots.data();
    grid.controlPoints = poles.data();
}

int64_t Triangles(const TopoDS_Shape& shape) {
    int64_t n = 0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        TopLoc_Location loc;
        if (Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), loc))
            n += t->NbTriangles();
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 9);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    AppState state;
    gAppState = &state;
    AcisStartModeller();
    EntityList drawing;
    gDrawing = &drawing;
    SurfacePointGrid grid;
    std::vector<double> knots;
    std::vector<Vec3> poles;
    FillWaves(grid, knots, poles);
    auto* surface = new SurfaceEntity;
    surface->attributes.subtype = 225;
    if (!AcisSurfaceFromControlPoints(&grid, surface) || !surface->body)
        return 1;
    drawing.AddEntity(surface);

    int64_t ours = 0;
    auto facet = [&] {
        surface->FreeFacets();
        if (!surface->Facet())
            std::abort();
        // Triangles, a quadrilateral counting as two.
        ours = 0;
        for (int f = 0; f < surface->faceList->GetFaceCount(); ++f) {
            const int32_t* records = surface->faceList->GetFaceIndices(f);
            for (int i = 0; records && i < surface->faceList->GetFacetCount(f); ++i)
                ours += records[size_t(i) * kFacetWords + 3] < 0 ? 1 : 2;
        }
    };
    facet();
    // The tolerances the faceting took: those of the refinement that meshed the face last (the face's own,
    // else the body's), as the kernel turns them into the mesher's.
    ENTITY_LIST faces;
    api_get_faces(surface->body, faces);
    REFINEMENT* refinement = gSplineFaceRefinement ? gSplineFaceRefinement : gBodyRefinement;
    Bnd_Box box;
    BRepBndLib::Add(ShapeOf(surface->body), box);
    const double size = std::sqrt(box.SquareExtent());
    const double normal = refinement ? refinement->get_normal_tol() : 15;
    double deflection =
        refinement && refinement->get_surface_tol() > 0 ? refinement->get_surface_tol() : 0.002 * size;
    if (refinement && refinement->get_max_edge_length() > 0)
        deflection = std::min(deflection, refinement->get_max_edge_length() / 8);
    IMeshTools_Parameters p;
    p.Angle = (normal > 0 ? std::min(normal, 90.0) : 15.0) * M_PI / 180;
    p.Deflection = std::max(deflection, 1e-6);
    p.MinSize = std::max(p.Deflection * 0.1, 1e-7);
    p.Relative = Standard_False;
    p.InParallel = Standard_False;
    const TopoDS_Shape engine = BRepBuilderAPI_Copy(ShapeOf(faces[0])).Shape();
    const auto mesh = [&](const IMeshTools_Parameters& parameters) {
        BRepTools::Clean(engine);
        BRepMesh_IncrementalMesh(engine, parameters);
        return Triangles(engine);
    };
    int64_t bare = mesh(p);
    std::printf(
        "%lld triangles ours, %lld the engine's with the same tolerances (deflection %.4g, angle %.3g "
        "degrees)\n",
        static_cast<long long>(ours), static_cast<long long>(bare), p.Deflection, p.Angle * 180 / M_PI);
    // The same work on both sides: the engine's deflection (its angle kept) is moved until its count is
    // within the tolerance of ours, doubled or halved until the two counts lie on either side, then by
    // halving the interval between a deflection that gives more triangles and one that gives fewer.
    const auto close = [&](int64_t n) { return std::llabs(n - ours) <= kCountTolerance * double(ours); };
    const auto at = [&](double deflection) {
        p.Deflection = deflection;
        p.MinSize = std::max(deflection * 0.1, 1e-7);
        return mesh(p);
    };
    double more = p.Deflection, fewer = p.Deflection; // deflections giving more and fewer triangles
    if (bare > ours) {
        for (int i = 0; i < 10 && bare > ours && !close(bare); ++i) {
            more = fewer;
            bare = at(fewer *= 2);
        }
    } else {
        for (int i = 0; i < 10 && bare < ours && !close(bare); ++i) {
            fewer = more;
            bare = at(more /= 2);
        }
    }
    for (int i = 0; i < 40 && !close(bare); ++i) {
        const double middle = (more + fewer) / 2;
        bare = at(middle);
        (bare > ours ? more : fewer) = middle;
    }
    std::printf("the engine's mesher at deflection %.4g, angle %.3g degrees: %lld triangles\n", p.Deflection,
                p.Angle * 180 / M_PI, static_cast<long long>(bare));
    const bench::Timings timings = bench::Interleaved(runs, facet, [&] { bare = mesh(p); });
    const bool same = bench::SameCountWithin("triangles", ours, bare, kCountTolerance);
    const bool met = bench::ReportGoal(
        "facets of a 40 x 40-pole surface, against the engine's mesher on the same face", timings, kGoal);
    drawing.Clear(true);
    gDrawing = nullptr;
    AcisStopModeller();
    gAppState = nullptr;
    return met && same ? 0 : 1;
}
