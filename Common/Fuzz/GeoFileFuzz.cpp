// The airplane configuration reader: whatever the file holds, the import either finishes or is
// abandoned (every question is answered No), every point it made is finite, and the undo of an
// abandoned import leaves neither entities nor layers behind.
#include "FuzzSupport.h"

#include "Aircraft/AirplaneImport.h"
#include "Foundation/String.h"
#include "Model/LayerTree.h"
#include "UserIo/UndoList.h"

#include <string>

namespace {

const std::string kGeoData = MORVELTA_TEST_DATA "/Aircraft/";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings(); // the questions are shipped texts
    // The sections that the seeds name, beside the file, where the import looks first.
    static const bool foils = [] {
        for (const char* name : {"geo-section.dat", "geo-contour.dat"})
            fuzz::WriteScratch(std::string("plane/") + name, fuzz::ReadPath(kGeoData + name));
        return true;
    }();
    (void)foils;
    fuzz::WriteScratch("plane/config.geo", data, size);
    fuzz::AnsweredBoxes boxes;
    fuzz::KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    const int layers = drawing.layers.CountLayers(kAllLayerTypes, true, -1);
    const bool opened = drawing.undo.InitList(u"Import") != 0;
    const int16_t done = ImportAirplaneFile(fuzz::ScratchString("plane/config.geo").Text());
    FUZZ_CHECK(done == 0 || done == 1, "a result other than 0 or 1");
    FUZZ_CHECK(drawing.PointsFinite(), "a point that is not finite");
    const bool recorded = opened && drawing.undo.CloseList() == 1;
    if (!done) {
        if (recorded)
            drawing.undo.Undo(1, 2);
        FUZZ_CHECK(drawing.Shown() == 0, "an abandoned import left entities");
        FUZZ_CHECK(drawing.layers.CountLayers(kAllLayerTypes, true, -1) == layers,
                   "an abandoned import left layers");
    }
    return 0;
}

// The test configurations: a two-panel wing and a symmetric body of points, lines and conics.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("wing", fuzz::ReadPath(kGeoData + "two-panel-wing.geo"));
    seeds.Add("body", fuzz::ReadPath(kGeoData + "body-sections.geo"));
}
