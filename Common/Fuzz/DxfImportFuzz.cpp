// DXF drawings as File > Import reads them through the drawing kit: a file is either refused, leaving the
// drawing and its layers as they were, or read into entities with finite points.
#include "ExchangeFiles.h"

#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"

#include "DwgKit/OdDbBlockReference.h"
#include "DwgKit/OdStreamBuf.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadExchangeInput(data, size, ".dxf", ImportDwgDxfFile, "DXF");
    return 0;
}

// The seed drawings as the DXF export writes them (3D solids holding the kernel's data), also in R12,
// where the solids are polyface meshes, and one as the kit writes a placed block with its attributes, an
// attribute definition, an image and a model viewport; the corpus also holds drawings of another writer.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    fuzz::WriteExchangeSeeds(seeds, ".dxf",
                             [](const DrawingFileName& file) { return DXF_Write(file, 0, 2, 1, nullptr); });
    fuzz::WriteExchangeSeeds(seeds, "-r12.dxf", [](const DrawingFileName& file) {
        DwgDxfFormat format(nullptr);
        format.exportKind = 1;
        format.exportVersion = 16;
        return DXF_Write(file, 0, 2, 1, &format);
    });
    OdDbDatabase database;
    const size_t block = database.addBlock("Bolt", OdGePoint3d{1, 0, 0});
    auto line = std::make_unique<OdDbLine>();
    line->start = {1, 0, 0}, line->end = {2, 1, 0};
    database.appendToBlock(block, std::move(line));
    auto definition = std::make_unique<OdDbAttributeDefinition>();
    definition->tag = "SIZE", definition->height = 0.2;
    database.appendToBlock(block, std::move(definition));
    auto reference = std::make_unique<OdDbBlockReference>();
    reference->blockName = "Bolt", reference->position = {3, 4, 0}, reference->scale = {-1, 2, 1};
    auto attribute = std::make_unique<OdDbAttribute>();
    attribute->tag = "SIZE", attribute->textString = "M8", attribute->height = 0.25;
    reference->attributes.push_back(std::move(attribute));
    database.appendToModelSpace(std::move(reference));
    auto image = std::make_unique<OdDbRasterImage>();
    image->imageDefId = database.addImageDefinition("photo.png", 64, 32);
    image->u = {0.1, 0, 0}, image->v = {0, 0.1, 0}, image->width = 64, image->height = 32;
    database.appendToModelSpace(std::move(image));
    auto viewport = std::make_unique<OdDbViewport>();
    viewport->number = 2, viewport->viewHeight = 20;
    database.appendToPaperSpace(std::move(viewport));
    OdTextStream stream;
    database.writeDxf(stream, kDwgVersionR2000, 16);
    seeds.Add("references.dxf", stream.text);
}
