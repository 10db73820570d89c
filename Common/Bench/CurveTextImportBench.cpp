// Times the import of a curve text file of 100,000 points in 50 through-spline blocks, against 50
// interpolations made directly with the engine (GeomAPI_Interpolate) through the same points, and prints
// the ratio against its goal (within 1.5).
#include "BenchSupport.h"

#include "Curves/CurveTextFile.h"
#include "Files/DrawingFileName.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "UserIo/UndoList.h"

#include <GeomAPI_Interpolate.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kBlocks = 50;
constexpr int kPointsPerBlock = 2000;
constexpr double kGoal = 1.5;

// Block b waves about y = 3b with amplitude 1, so neighbouring curves lie apart: block 2 stays
// between y = 5 and y = 7. The x step of 0.01 keeps successive points distinct, which an
// interpolation needs.
std::vector<std::vector<gp_Pnt>> MakeBlocks() {
    std::vector<std::vector<gp_Pnt>> blocks(kBlocks);
    for (int b = 0; b < kBlocks; ++b)
        for (int i = 0; i < kPointsPerBlock; ++i)
            blocks[size_t(b)].emplace_back(0.01 * i, std::sin(0.013 * i + b) + 3.0 * b,
                                           0.1 * std::cos(0.007 * i));
    return blocks;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    const auto blocks = MakeBlocks();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "curve-text-bench.spl";
    {
        // The braces around the writing end the stream's life, so the file is flushed and closed
        // before the first import reads it. Binary mode leaves the \r\n as written on every
        // platform.
        std::ofstream out(path, std::ios::binary);
        char line[96];
        for (const auto& block : blocks) {
            out << "THROUGHSPLINE\r\n";
            for (const gp_Pnt& p : block) {
                // Nine significant digits: the import may get coordinates that differ from the
                // bare side's doubles beyond the ninth digit. Three such numbers with their
                // separators fit well within the 96 characters.
                std::snprintf(line, sizeof line, "%.9g %.9g %.9g\r\n", p.X(), p.Y(), p.Z());
                out << line;
            }
        }
    }
    AppState state;
    gAppState = &state;
    const DrawingFileName file = DrawingFileName::FromPath(String(path.u16string().c_str()).Text());
    int ourCurves = 0, bareCurves = 0;
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            // Each run gets an empty drawing, so the count below covers one import and later runs
            // don't work on a longer list.
            EntityList list;
            LayerTree layers(true);
            UndoList undo;
            gDrawing = &list;
            gLayers = &layers;
            gUndoList = &undo;
            ImportCurveTextFile(file);
            ourCurves = 0;
            for (EntityListNode* node = list.head; node; node = node->next)
                ++ourCurves;
            // Emptying the undo list and the drawing is inside the measured function, so its time
            // counts on our side. The globals go back to null because the objects they point to
            // end with this run.
            undo.ClearAll();
            list.Clear(true);
            gDrawing = nullptr;
            gLayers = nullptr;
            gUndoList = nullptr;
        },
        [&] {
            bareCurves = 0;
            for (const auto& block : blocks) {
                Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, int(block.size()));
                // The engine's array counts from 1, so block[0] goes to index 1 and the last of
                // the 2,000 points to index 2000.
                for (size_t i = 0; i < block.size(); ++i)
                    points->SetValue(int(i) + 1, block[i]);
                GeomAPI_Interpolate interpolate(points, Standard_False, 1e-7);
                interpolate.Perform();
                if (interpolate.IsDone())
                    ++bareCurves;
            }
        });
    // Both sides make one curve a block.
    std::printf("curves: ours %d, bare %d\n", ourCurves, bareCurves);
    // ReportGoal stands first so that the ratio is printed even when the counts differ; an import
    // that is fast but loses a block still fails.
    const bool met =
        bench::ReportGoal("curve text import of 100,000 points", timings, kGoal) && ourCurves == bareCurves;
    // The state is a local of main, so the global must let go of it before main returns.
    gAppState = nullptr;
    std::filesystem::remove(path);
    return met ? 0 : 1;
}
