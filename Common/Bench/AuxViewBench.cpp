// A model view in hidden-line mode of a drilled plate of some 2,000 edges: regenerating the view (the
// hidden lines made into curves that keep the ids of their model edges, and the view's generated members
// replaced by them), against the precise hidden-line computation alone on the same part. Goal: 1.5.
#include "BenchSupport.h"
#include "DrawingBench.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"
#include "Views/AuxViewEntity.h"

#include "Kernel/Api.h"
#include "Kernel/PreciseHiddenLine.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The hidden-line benchmark's plate, with a grid of 26 x 26 holes: three edges a hole and twelve of the
// plate make 2,040 edges.
constexpr int kRows = 26;
constexpr int kColumns = 26;
constexpr double kPitch = 2.0;
constexpr double kRadius = 0.6;
constexpr double kGoal = 1.5;

BODY* DrilledPlate() {
    BODY* plate = nullptr;
    if (!api_make_cuboid(kColumns * kPitch, kRows * kPitch, 2, plate).ok())
        std::abort();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const SPAposition base((c - (kColumns - 1) / 2.0) * kPitch, (r - (kRows - 1) / 2.0) * kPitch, -2);
            BODY* drill = nullptr;
            if (!api_solid_cylinder_cone(base, base + SPAvector(0, 0, 4), kRadius, kRadius, kRadius, nullptr,
                                         drill)
                     .ok() ||
                !api_subtract(drill, plate).ok())
                std::abort();
        }
    return plate;
}

const Vec3 kEye{30, -40, 25};

void BarePrecise(BODY* part) {
    ENTITY_LIST bodies, results;
    bodies.add(part);
    if (!api_phlv5_compute(bodies, nullptr, SPAposition(kEye.x, kEye.y, kEye.z), SPAposition(0, 0, 0), 0,
                           results, nullptr)
             .ok() ||
        results.count() == 0)
        std::abort();
    for (int i = 0; i < results.count(); ++i)
        api_del_entity(results[i]);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    if (!LoadStringTable())
        return 1;
    bench::DrawingScope drawing;
    if (AcisStartModeller() != 1)
        return 1;
    auto* solid = new SolidEntity;
    BODY* part = DrilledPlate();
    if (AcisAttachBody(solid, part, 1) != 1)
        return 1;
    gDrawing->AddEntity(solid);
    ViewRecord source;
    source.SetCamera(kEye, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    auto* view = new AuxViewEntity(&source, Vec3{-30, 30, 0}, Vec3{30, -30, 0}, 1.0);
    view->attributes.subtype = kAuxModelView;
    view->settings.displayMode = 7;
    gDrawing->AddEntity(view);
    CreateLink(solid, view, kLinkAuxSource, 0, kLinkPlain);
    // The first regeneration makes the members; the timed ones replace them, as a change of the model does.
    if (view->Regenerate() != 1)
        return 1;
    DynArray members;
    CollectLinkedTo(view, kLinkAuxView, members);
    std::printf("part of %d edges seen as %d curves\n", 12 + 3 * kRows * kColumns, members.GetCount());
    const bench::Timings t = bench::Interleaved(
        runs, [&] { view->Regenerate(); }, [&] { BarePrecise(static_cast<BODY*>(AcisGetEntity(solid))); });
    return bench::ReportGoal("model view regeneration", t, kGoal) ? 0 : 1;
}
