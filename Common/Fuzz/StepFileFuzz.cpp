// STEP files as File > Import reads them: a file is either refused, leaving the drawing and its layers as
// they were, or read into entities with finite points.
#include "ExchangeFiles.h"

#include "Files/CadTranslators.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadExchangeInput(data, size, ".stp", ImportStepFile, "STEP");
    return 0;
}

// A named red box, then with a cylinder, a line and a point, as the STEP export writes them.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    fuzz::WriteExchangeSeeds(seeds, ".stp",
                             [](const DrawingFileName& file) { return ExportStepFile(file, 2); });
}
