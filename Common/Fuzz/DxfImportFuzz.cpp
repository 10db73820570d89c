// DXF drawings as File > Import reads them through the drawing kit: a file is either refused, leaving the
// drawing and its layers as they were, or read into entities with finite points.
#include "ExchangeFiles.h"

#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadExchangeInput(data, size, ".dxf", ImportDwgDxfFile, "DXF");
    return 0;
}

// The seed drawings as the DXF export writes them (3D solids holding the kernel's data), also in R12,
// where the solids are polyface meshes; the corpus also holds drawings of another writer.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    fuzz::WriteExchangeSeeds(seeds, ".dxf",
                             [](const DrawingFileName& file) { return DXF_Write(file, 0, 2, 1, nullptr); });
    fuzz::WriteExchangeSeeds(seeds, "-r12.dxf", [](const DrawingFileName& file) {
        DwgDxfFormat format(nullptr);
        format.exportKind = 1;
        format.exportVersion = 16;
        return DXF_Write(file, 0, 2, 1, &format);
    });
}
