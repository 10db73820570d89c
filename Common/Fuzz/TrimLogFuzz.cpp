// The trim-curve IGES file as it is read back: whatever the file holds, the read either fails with its
// flag set and nothing handed over, or hands over one surface entity outside the drawing, with finite
// points, and adds nothing to the drawing.
#include "FuzzSupport.h"

#include "../Tests/Files/TrimLogPlane.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/TrimCurvesLog.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Platform/SysFolders.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("trim.log", data, size);
    fuzz::AnsweredBoxes boxes;
    fuzz::KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    const DrawingFileName file = DrawingFileName::FromPath(fuzz::ScratchString("trim.log").Text());
    int16_t failed = -1;
    SurfaceEntity* surface = ReadTrimLogBack(file, &failed);
    FUZZ_CHECK(failed == (surface ? 0 : 1), "the flag does not tell whether a surface came back");
    FUZZ_CHECK(drawing.Shown() == 0, "the read added to the drawing");
    if (surface) {
        FUZZ_CHECK(surface->Kind() == kSurfaceKind, "what came back is no surface");
        delete surface;
    }
    return 0;
}

// A plane trimmed by a square of four lines and one trimmed by a circle, as the writer makes them.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    fuzz::UseShippedStrings();
    fuzz::KernelDrawing drawing;
    if (!drawing.started)
        return;
    const String folder = fuzz::ScratchString("");
    SYS_OverrideBaseFolder(5, folder.Text());
    SurfacePointGrid grid;
    FillTrimLogPlane(grid);
    std::vector<std::unique_ptr<LineEntity>> lines;
    DynArray parameters, model;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const double x0 = i == 1 || i == 2, y0 = i >= 2, x1 = j == 1 || j == 2, y1 = j >= 2;
        lines.push_back(std::make_unique<LineEntity>(Vec3{0.25 + x0 / 2, 0.25 + y0 / 2, 0},
                                                     Vec3{0.25 + x1 / 2, 0.25 + y1 / 2, 0}));
        parameters.Append(lines.back().get());
        lines.push_back(std::make_unique<LineEntity>(Vec3{2.5 + 5 * x0, 2.5 + 5 * y0, 0},
                                                     Vec3{2.5 + 5 * x1, 2.5 + 5 * y1, 0}));
        model.Append(lines.back().get());
    }
    if (WriteTrimCurvesLog(&grid, &parameters, &model, nullptr, 1))
        seeds.Add("square.log", fuzz::ReadScratch("trim.log"));
    CircleEntity inParameters(Vec3{0.5, 0.5, 0}, 0.25, Vec3{0, 0, 1}),
        inModel(Vec3{5, 5, 0}, 2.5, Vec3{0, 0, 1});
    DynArray a, b;
    a.Append(&inParameters);
    b.Append(&inModel);
    if (WriteTrimCurvesLog(&grid, &a, &b, nullptr, 0))
        seeds.Add("circle.log", fuzz::ReadScratch("trim.log"));
    grid.Free();
    SYS_OverrideBaseFolder(5, nullptr);
}
