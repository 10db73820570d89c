// The IGES and STEP targets' harness and seeds (ExchangeFiles.h).
#include "ExchangeFiles.h"

#include "AcisGEI/AcisBody.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Files/DrawingFileName.h"
#include "Foundation/String.h"
#include "Model/RgbColor.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

namespace fuzz {

namespace {

// Hands the new entity to the drawing's list as a raw pointer and keeps none itself; body, name
// and colour are set first, so the list receives a finished solid.
void AddSeedSolid(KernelDrawing& drawing, BODY* body, const char16_t* name, const RgbColor& colour) {
    auto* solid = new SolidEntity;
    AcisAttachBody(solid, body, 1);
    solid->attributes.subtype = 16;
    solid->SetName(String(name));
    solid->SetColor(colour);
    drawing.list.AddEntity(solid);
}

// Exports whatever the drawing holds at the time of the call and returns the file's bytes, or an
// empty string when the writer returns 0.
std::string WrittenSeed(const std::string& name, ExchangeWriter write) {
    if (!write(DrawingFileName::FromPath(ScratchString(name).Text())))
        return std::string();
    return ReadPath(ScratchPath(name));
}

} // namespace

void ReadExchangeInput(const uint8_t* data, size_t size, const std::string& extension, ExchangeReader read,
                       const std::string& kind) {
    UseShippedStrings();
    const std::string name = "in" + extension;
    // The reader takes a file name, not a buffer, so the input has to be on disk before the call.
    WriteScratch(name, data, size);
    AnsweredBoxes boxes;
    KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    // Counted before the read, so layers a new drawing already has are not blamed on the reader.
    const int32_t layers = drawing.layers.CountLayers(kAllLayerTypes, true, -1);
    if (!read(DrawingFileName::FromPath(ScratchString(name).Text()), nullptr)) {
        FUZZ_CHECK(drawing.Shown() == 0,
                   ("a refused " + kind + " file left entities in the drawing").c_str());
        FUZZ_CHECK(drawing.layers.CountLayers(kAllLayerTypes, true, -1) == layers,
                   ("a refused " + kind + " file left a layer").c_str());
        return;
    }
    // Reached only when the reader returned nonzero; a refused file has already returned above.
    FUZZ_CHECK(drawing.PointsFinite(), ("an imported " + kind + " point is not finite").c_str());
}

void WriteExchangeSeeds(Seeds& seeds, const std::string& extension, ExchangeWriter write) {
    UseShippedStrings();
    AnsweredBoxes boxes;
    KernelDrawing drawing;
    BODY* box = nullptr;
    BODY* cylinder = nullptr;
    // The tests short-circuit, so no body is made unless the kernel started, and any failure
    // leaves both seeds out.
    if (!drawing.started || !api_make_cuboid(1, 2, 3, box).ok() ||
        !api_solid_cylinder_cone(SPAposition(5, 0, 0), SPAposition(5, 0, 2), 1, 1, 1, nullptr, cylinder).ok())
        return;
    AddSeedSolid(drawing, box, u"Box", RgbColor{200, 40, 10});
    // Written before the other entities join the list, so this seed holds one solid, while "parts"
    // holds four entities, the box among them.
    seeds.Add("box" + extension, WrittenSeed("box" + extension, write));
    AddSeedSolid(drawing, cylinder, u"Cylinder", RgbColor{0, 128, 255});
    drawing.list.AddEntity(new LineEntity(Vec3{0, 5, 0}, Vec3{3, 6, 0}));
    drawing.list.AddEntity(new PointEntity(7, 8, 9));
    seeds.Add("parts" + extension, WrittenSeed("parts" + extension, write));
}

} // namespace fuzz
