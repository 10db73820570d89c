// Illustrator files as File > Import reads them: whatever the lines hold, the scan ends, and every entity
// it leaves in the drawing has finite points.
#include "FuzzSupport.h"

#include "Files/DrawingFileName.h"
#include "Files/MeshTranslators.h"

#include <string>

namespace {

// A layer, a group, a filled path of lines, curves of both kinds, colours and a point text.
std::string IllustratorFuzzFile() {
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%EndSetup\n%AI5_BeginLayer\n(Layer \\(1\\)) Ln\n"
           "0 0 0 1 k\n0.5 G\n0.1 0.2 0.3 0.4 (Spot) 0.5 X\nu\n0 0 m\n72 0 L\n72 72 L\nF\n"
           "0 0 m\n36 72 72 72 108 0 c\n144 36 180 0 v\n216 0 216 36 y\nS\n*u\n0 0 m\n36 36 l\nf\n*U\nU\n"
           "0 To\n1 0 0 1 144 72 0 Tp\n/_Helvetica 24 Tf\n(a\\(b\\)) Tx\nTO\nLB\n%AI5_EndLayer--\n%%EOF\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("in.ai", data, size);
    fuzz::AnsweredBoxes boxes;
    fuzz::KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    ImportIllustratorFile(DrawingFileName::FromPath(fuzz::ScratchString("in.ai").Text()), nullptr);
    FUZZ_CHECK(drawing.PointsFinite(), "an imported Illustrator point is not finite");
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("drawing.ai", IllustratorFuzzFile());
}
