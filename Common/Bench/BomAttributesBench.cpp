// The computed fields of 200 solids' bill-of-materials records (volume, weight, density, area and the
// centre of gravity) refreshed by UpdateBomAttributes, against the same engine property calls made
// directly on the very same shapes: the volume integration for the volume and again for the centre of
// gravity, and the surface integration for the area.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "Drafting/BomTableEntity.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kSolids = 200;
// Ours may take at most this many times the engine calls alone.
constexpr double kBomGoal = 1.2;

// Solid n: a block or a cylinder, each a little apart in size.
BODY* Solid(int n) {
    const double size = 1 + 0.01 * n;
    BODY* body = nullptr;
    const outcome made = n % 2 == 0
                             ? api_make_cuboid(size, 2 * size, 3 * size, body)
                             : api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2 * size),
                                                       size, size, size, nullptr, body);
    if (!made.ok())
        std::abort();
    return body;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    if (!api_start_modeller(0).ok())
        return 1;
    BomTableEntity templ;
    templ.title = String(u"Standard");
    for (const char16_t* keyword : {u"volume", u"weight", u"density", u"area", u"cgx", u"cgy", u"cgz"})
        templ.AddBomField(String(keyword), String(keyword));
    std::vector<std::unique_ptr<SolidEntity>> solids;
    std::vector<std::unique_ptr<DrawingEntity>> records;
    std::vector<TopoDS_Shape> shapes;
    for (int n = 0; n < kSolids; ++n) {
        solids.emplace_back(new SolidEntity);
        solids.back()->SetDensity(0.284);
        AcisAttachBody(solids.back().get(), Solid(n), 1);
        shapes.push_back(ShapeOf(solids.back()->body));
        records.emplace_back(templ.Duplicate(nullptr));
        CreateLink(solids.back().get(), records.back().get(), kLinkBomRecord, 0, kLinkDependent);
    }
    double ours = 0, bare = 0;
    const auto oursFields = [&] {
        ours = 0;
        for (size_t i = 0; i < solids.size(); ++i) {
            UpdateBomAttributes(solids[i].get());
            const auto* record = static_cast<BomTableEntity*>(records[i].get());
            ours += record->values[1] + record->values[3] + record->values[4];
        }
    };
    const auto bareCalls = [&] {
        bare = 0;
        for (const TopoDS_Shape& shape : shapes) {
            GProp_GProps volume, mass, area;
            BRepGProp::VolumeProperties(shape, volume);
            BRepGProp::VolumeProperties(shape, mass);
            BRepGProp::SurfaceProperties(shape, area);
            bare += 0.284 * volume.Mass() + area.Mass() + mass.CentreOfMass().X();
        }
    };
    const bench::Timings t = bench::Interleaved(runs, oursFields, bareCalls);
    std::printf("%d solids: ours %.6f, bare %.6f\n", kSolids, ours, bare);
    const bool met = bench::ReportGoal(
        "bill-of-materials fields of 200 solids, against the same engine calls", t, kBomGoal);
    for (auto& record : records)
        record->DetachLinks(false, false);
    return met ? 0 : 1;
}
