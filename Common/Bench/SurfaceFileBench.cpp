// File > Open of a drawing of 200 fitted surfaces until the first shaded redraw can draw them: saved with
// "CompactFile" on (facets and display curves read from the records), against the same drawing saved
// without it (display curves built and bodies faceted after reading).
#include "BenchSupport.h"
#include "DrawingBench.h"

#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFolders.h"
#include "Solids/FaceList.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ShadedDisplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSurfaces = 200;
constexpr int kGrid = 7; // points a side of each fitted grid
constexpr double kFitTolerance = 0.01;

// A wavy sheet through 9 x 9 points over a 4 x 4 square, each surface placed and rippled differently so
// that its faceting and its display curves are real work.
bool AddSurfaces() {
    for (int s = 0; s < kSurfaces; ++s) {
        const double x0 = 5.0 * (s % 20), y0 = 5.0 * (s / 20);
        std::vector<double> xyz;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                const double u = 4.0 * i / (kGrid - 1), v = 4.0 * j / (kGrid - 1);
                xyz.push_back(x0 + u);
                xyz.push_back(y0 + v);
                xyz.push_back(0.4 * std::sin(1.2 * u + 0.1 * s) * std::cos(0.9 * v - 0.05 * s));
            }
        auto* surface = new SurfaceEntity;
        surface->attributes.subtype = kSurfacePlain;
        surface->isoLinesU = surface->isoLinesV = 4;
        if (!AcisFitSurface(kGrid, kGrid, kFitTolerance, xyz.data(), surface) || !surface->Regenerate()) {
            surface->DeleteThis(1);
            return false;
        }
        gDrawing->AddEntity(surface);
        if (!surface->EnsureDisplayData() || !EnsureFacets(surface))
            return false;
    }
    return true;
}

// Makes a surface ready for a first shaded redraw, as the redraw itself would: its display data built and
// its body faceted. Whether it has both.
bool ReadyToDraw(SurfaceEntity* surface) {
    return surface->EnsureDisplayData() && EnsureFacets(surface) && surface->edgeCurves.GetCount() > 0;
}

// Opens the file into a drawing of its own and readies every surface; the number of surfaces ready. As
// in File > Open, no view shows the drawing while it is read; the view comes for the first redraw.
int OpenReady(const std::string& path) {
    bench::DrawingScope drawing;
    gCurrentView = nullptr;
    int ready = 0;
    const bool read = bench::OpenDrawing(path, kFileBinaryDrawing);
    gCurrentView = &drawing.view;
    if (read)
        for (EntityListNode* node = drawing.list.head; node; node = node->next)
            if (auto* surface = dynamic_cast<SurfaceEntity*>(node->entity))
                ready += ReadyToDraw(surface);
    gCurrentView = nullptr;
    return ready;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    if (!LoadStringTable())
        return 1;
    PreferencesManager prefs;
    gPrefsManager = &prefs;
    bench::DrawingScope drawing;
    gCurrentView = &drawing.view;
    if (AcisStartModeller() != 1)
        return 1;
    const std::string folder = "/tmp/surface-file-bench-" + std::to_string(getpid());
    if (std::system(("mkdir -p " + folder).c_str()) != 0)
        return 1;
    if (!AddSurfaces()) {
        std::fprintf(stderr, "the surfaces could not be fitted and shown\n");
        return 1;
    }
    const std::string compact = folder + "/compact.mvu", full = folder + "/plain.mvu";
    prefs.fileGroup->CompactFile = 1;
    const bool savedCompact = bench::SaveDrawing(compact, kFileBinaryDrawing);
    prefs.fileGroup->CompactFile = 0;
    const bool savedPlain = bench::SaveDrawing(full, kFileBinaryDrawing);
    gCurrentView = nullptr;
    if (!savedCompact || !savedPlain || OpenReady(compact) != kSurfaces || OpenReady(full) != kSurfaces) {
        std::fprintf(stderr, "the drawing of surfaces did not save and open ready to draw\n");
        return 1;
    }
    const auto [withData, without] = bench::MedianPair(
        runs, [&] { OpenReady(compact); }, [&] { OpenReady(full); });
    bench::Report("open 200 surfaces ready to draw, CompactFile on against off", withData, without);
    std::system(("rm -rf " + folder).c_str());
    drawing.list.Clear(true);
    AcisStopModeller();
    gPrefsManager = nullptr;
    return 0;
}
