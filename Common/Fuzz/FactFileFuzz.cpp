// FACT files as File > Import reads them: refused whole with the drawing as it was, or read into meshes
// whose facets name their own points, points and lines, all of finite coordinates.
#include "FuzzSupport.h"

#include "Files/DrawingFileName.h"
#include "Files/MeshTranslators.h"
#include "Foundation/String.h"
#include "Model/EntityKinds.h"
#include "Solids/MeshEntity.h"

#include <cstring>
#include <string>

namespace {

std::string FactFuzzBE(uint32_t value, int n) {
    std::string out;
    for (int i = n - 1; i >= 0; --i)
        out.push_back(char(value >> (8 * i) & 0xFF));
    return out;
}

std::string FactFuzzSized(const char* id, const std::string& data) {
    return std::string(id, 4) + FactFuzzBE(uint32_t(data.size()), 4) + data;
}

// A group of four points: a triangle, a quad of another colour, a point and a line, after a material.
std::string FactFuzzGroup() {
    std::string info(858, '\0');
    info[40] = 4;
    info.replace(41, 4, "Part");
    std::string cord;
    const float xyz[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    for (float v : xyz) {
        uint32_t word;
        std::memcpy(&word, &v, 4);
        cord += FactFuzzBE(word, 4);
    }
    // Each element: kind 0, a byte, red, green and blue, four 1-based corners.
    const std::string elements = std::string("\0\0\0\x50\x10\x20\x01\x02\x03\x00", 10) +
                                 std::string("\0\0\0\x60\x10\x20\x01\x02\x03\x04", 10) +
                                 std::string("\0\0\0\x70\x10\x20\x04\x00\x00\x00", 10) +
                                 std::string("\0\0\0\x01\x02\x03\x01\x03\x00\x00", 10);
    const std::string material = "GMATvers" + FactFuzzBE(4, 4) + FactFuzzBE(1, 4) + "ambc" +
                                 FactFuzzBE(32, 4) + std::string(32, '\0') + "rddl" + FactFuzzBE(8, 4) +
                                 std::string(8, '\0');
    const std::string header = "FHDR" + FactFuzzSized("TVER", FactFuzzBE(0xFFFFFFFFu, 4) + FactFuzzBE(0, 4));
    const std::string group = "GRUP" + FactFuzzSized("FORM", "GHDR" + FactFuzzSized("GINF", info)) +
                              material + FactFuzzSized("CORD", cord) + FactFuzzSized("ELEM", elements);
    return FactFuzzSized("FORM", "3DFL" + FactFuzzSized("FORM", header) + FactFuzzSized("FORM", group));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("in.fact", data, size);
    fuzz::AnsweredBoxes boxes;
    fuzz::KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    drawing.state.modified = 0;
    if (!ReadFactFile(DrawingFileName::FromPath(fuzz::ScratchString("in.fact").Text()))) {
        FUZZ_CHECK(drawing.Shown() == 0, "a refused FACT file left entities in the drawing");
        return 0;
    }
    FUZZ_CHECK(drawing.PointsFinite(), "an imported FACT point is not finite");
    for (EntityListNode* node = drawing.list.head; node; node = node->next) {
        const int kind = node->entity->Kind();
        FUZZ_CHECK(kind == kMeshKind || kind == kPointKind || kind == kLineKind,
                   "a FACT file made another entity than a mesh, point or line");
        if (kind == kMeshKind)
            FUZZ_CHECK(static_cast<MeshEntity*>(node->entity)->IsConsistent(),
                       "a mesh of a FACT file names a point it does not hold");
    }
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("group.fact", FactFuzzGroup());
    seeds.Add("foreign-start.fact", "junk" + FactFuzzGroup());
}
