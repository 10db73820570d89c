// Grid surface files as File > Open reads them: whatever the counts and lines, the reader either refuses
// with a reason and nothing allocated, or gives exactly rows x columns finite points; the import adds at
// most one plain surface, in one undo group that takes it back.
#include "FuzzSupport.h"

#include "Files/DrawingFileName.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Solids/GridSurfaceFile.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

void CheckReader(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    FUZZ_CHECK(file, "the scratch file does not open");
    int32_t rows = 0, columns = 0, failure = 0;
    Vec3* points = nullptr;
    const int16_t read = ReadSurfacePointGrid(file, &rows, &columns, &points, &failure);
    std::fclose(file);
    if (!read) {
        FUZZ_CHECK(!points && failure != 0, "a refused file gave points or no reason");
        return;
    }
    FUZZ_CHECK(points && failure == 0 && rows > 0 && columns > 0, "a read grid is empty");
    for (int64_t i = 0; i < int64_t{rows} * columns; ++i)
        FUZZ_CHECK(std::isfinite(points[i].x) && std::isfinite(points[i].y) && std::isfinite(points[i].z),
                   "a point read is not finite");
    FreeBlock(points);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("in.dat", data, size);
    CheckReader(fuzz::ScratchPath("in.dat"));
    fuzz::AnsweredBoxes boxes;
    fuzz::KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    const DrawingFileName file = DrawingFileName::FromPath(fuzz::ScratchString("in.dat").Text());
    const int16_t added = ImportGridSurfaceFile(file);
    FUZZ_CHECK(drawing.Shown() == added, "the import added other than its one surface");
    if (added) {
        FUZZ_CHECK(drawing.undo.CountGroups() == 1, "the import is not one undo group");
        drawing.undo.Undo(1, 0);
        FUZZ_CHECK(drawing.Shown() == 0, "undo left the imported surface");
    }
    return 0;
}

// There is no writer of grid files in the program: the seeds are files as scripts write them.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("six.dat", "3 2\r\n0 0 0\r\n0 10 0.5\r\n\r\n# middle\r\n10 0 1\r\n10 10 1.5\r\n20 0 0\r\n"
                         "20 10 0.5\r\n");
    seeds.Add("square.dat", "4 4\n0 0 0\n0 1 0\n0 2 0\n0 3 0\n1 0 1\n1 1 1\n1 2 1\n1 3 1\n2 0 0\n2 1 0\n"
                            "2 2 0\n2 3 0\n3 0 1\n3 1 1\n3 2 1\n3 3 1\n");
    seeds.Add("seven.dat", "3 2\n0 0 0\n0 1 0\n1 0 0\n1 1 0\n2 0 0\n2 1 0\n3 0 0\n");
    // A finite point far beyond the largest model, which the fit once took.
    seeds.Add("regress-point-1e300.dat",
              "3 2\r\n0 0 0\r\n0 10 0.5\r\n10 0 1e300\r\n10 10 1.5\r\n20 0 0\r\n20 10 0.5\r\n");
}
