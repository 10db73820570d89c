// The solve of a deformable model: a flat 10 x 10 face split into 20 x 20 cubic elements with its boundary
// held, bulged by a pressure through the kernel layer, against the engine's own plate surface filling the
// same square boundary.
#include "BenchSupport.h"

#include "Kernel/Api.h"
#include "Kernel/Deform.h"
#include "Kernel/FaceOps.h"

#include <GC_MakeSegment.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomPlate_BuildPlateSurface.hxx>
#include <GeomPlate_CurveConstraint.hxx>
#include <Geom_TrimmedCurve.hxx>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kElements = 20;

BODY* FlatSheet() {
    // The poles run through y first, then x. Degree 1 with the knots 0 0 1 1 gives parameters from
    // 0 to 1 over a side of length 10, and the split points in Ours are fractions of that range.
    const SPAposition poles[4] = {SPAposition(0, 0, 0), SPAposition(0, 10, 0), SPAposition(10, 0, 0),
                                  SPAposition(10, 10, 0)};
    const double knots[4] = {0, 0, 1, 1};
    FACE* face = nullptr;
    BODY* body = nullptr;
    if (!api_mk_fa_spl_ctrlpts(1, 0, 0, 0, 2, 1, 0, 0, 0, 2, poles, nullptr, 1e-6, 4, knots, 4, knots, 1e-9,
                               face)
             .ok())
        std::abort();
    FACE* faces[1] = {face};
    if (!api_mk_by_faces(nullptr, 1, faces, body).ok())
        std::abort();
    return body;
}

// Every run works on the same body, so the deformable model is removed at the end; otherwise the
// next run would start from a sheet already split and loaded.
void Ours(BODY* body) {
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    ATTRIB_DM2ACIS* dm = nullptr;
    if (!api_dm_get_attrib_dm2acis(faces[0], dm).ok())
        std::abort();
    std::vector<SPApar_pos> points;
    // The points lie on the diagonal, (0.05, 0.05) to (0.95, 0.95). Each cuts both directions, so
    // 19 points give 20 x 20 elements.
    for (int k = 1; k < kElements; ++k)
        points.emplace_back(double(k) / kElements, double(k) / kElements);
    dm->Split_dmod(2, static_cast<int>(points.size()), points.data(), 2);
    dm->Add_dist_press(1, nullptr, nullptr, 1, -1);
    dm->Solve_dmod(1, 1);
    api_dm_remove_attrib_dm2acis(dm);
}

void Bare() {
    GeomPlate_BuildPlateSurface plate(3, 15, 2);
    const gp_Pnt corners[4] = {gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(0, 10, 0)};
    for (int k = 0; k < 4; ++k) {
        // The corners go round the square, and the modulo closes it: side 3 runs from (0, 10) back
        // to (0, 0).
        Handle(Geom_TrimmedCurve) side = GC_MakeSegment(corners[k], corners[(k + 1) % 4]).Value();
        Handle(GeomAdaptor_Curve) adaptor = new GeomAdaptor_Curve(side);
        // Order 0 holds position only, with no tangency, at 4 * 20 = 80 points a side.
        plate.Add(new GeomPlate_CurveConstraint(adaptor, 0, 4 * kElements));
    }
    plate.Perform();
    if (!plate.IsDone())
        std::abort();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 7);
    // Set before any deformable model exists, because the sheet itself is made with degree 1.
    api_dm_auto_elevate(1);
    BODY* body = FlatSheet();
    const auto [ours, bare] = bench::MedianPair(
        runs, [&] { Ours(body); }, [] { Bare(); });
    // The ratio has no goal here: the exit code is 0 however it comes out, and a failed step ends
    // the program through abort instead.
    bench::Report("20 x 20-element patch under pressure", ours, bare);
    api_del_entity(body);
    return 0;
}
