// SAT files as File > Import reads them: a file is either refused, leaving the drawing as it was, or read
// into entities with finite points that export again.
#include "FuzzSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSatFile.h"
#include "Curves/CircleEntity.h"
#include "Curves/PointEntity.h"
#include "Files/DrawingFileName.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A drawing of its own with the kernel started, for as long as it lives.
struct Drawing {
    Drawing() {
        gDrawing = &list;
        gLayers = &layers;
        gAppState = &state;
        started = AcisStartModeller() == 1;
        // The kernel's error box puts the tool's cursor back, which needs the windowing system: the
        // reports are the user's, not what this target checks.
        AcisEnableErrorReports(0);
    }
    ~Drawing() {
        list.Clear(true);
        AcisEnableErrorReports(1);
        if (started)
            AcisStopModeller();
        gDrawing = nullptr;
        gLayers = nullptr;
        gAppState = nullptr;
    }
    int Count() const {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            ++n;
        return n;
    }
    AppState state;
    EntityList list;
    LayerTree layers{true};
    bool started = false;
};

bool Finite(const DrawingEntity* entity) {
    for (int32_t i = 0; i < entity->pointCount; ++i) {
        const Vec3& p = entity->points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

std::string Export(const std::string& name) {
    const std::string path = fuzz::ScratchPath(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string();
    AcisExportSatFile(file, 1, 1, 1, 16, 0, 10, 0, 1, 0);
    std::fclose(file);
    return fuzz::ReadPath(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("in.sat", data, size);
    fuzz::AnsweredBoxes boxes;
    Drawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    const DrawingFileName file = DrawingFileName::FromPath(fuzz::ScratchString("in.sat").Text());
    if (!AcisImportSatFile(file, nullptr, 1, nullptr, 0)) {
        FUZZ_CHECK(drawing.Count() == 0, "a refused file left entities in the drawing");
        return 0;
    }
    for (EntityListNode* node = drawing.list.head; node; node = node->next)
        FUZZ_CHECK(Finite(node->entity), "an imported point is not finite");
    if (drawing.Count() > 0)
        FUZZ_CHECK(!Export("again.sat").empty(), "what was imported does not export again");
    return 0;
}

// A box alone, then with a circle and a point, exported as the SAT export writes them.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    fuzz::UseShippedStrings();
    fuzz::AnsweredBoxes boxes;
    Drawing drawing;
    BODY* box = nullptr;
    if (!drawing.started || !api_make_cuboid(1, 2, 3, box).ok())
        return;
    auto* solid = new SolidEntity;
    AcisAttachBody(solid, box, 1);
    solid->SetColor(RgbColor{200, 40, 10});
    drawing.list.AddEntity(solid);
    seeds.Add("box.sat", Export("box.sat"));
    auto* circle = new CircleEntity(Vec3{5, 0, 0}, 1, Vec3{0, 0, 1});
    drawing.list.AddEntity(circle);
    drawing.list.AddEntity(new PointEntity(7, 8, 9));
    seeds.Add("three.sat", Export("three.sat"));
}
