// trueSpace COB files as File > Open reads them: refused whole with the drawing as it was, or read into
// meshes whose facets name their own points.
#include "MeshFiles.h"

#include "Files/MeshTranslators.h"

#include <cstring>
#include <string>

namespace {

std::string CobFuzzLE(uint32_t value, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out.push_back(char(value >> (8 * i) & 0xFF));
    return out;
}

std::string CobFuzzFloat(float f) {
    uint32_t word;
    std::memcpy(&word, &f, 4);
    return CobFuzzLE(word, 4);
}

std::string CobFuzzChunk(const char* type, const std::string& data) {
    return std::string(type, 4) + CobFuzzLE(0, 2) + CobFuzzLE(4, 2) + CobFuzzLE(1, 4) + CobFuzzLE(0, 4) +
           CobFuzzLE(uint32_t(data.size()), 4) + data;
}

// A group, a mesh of a triangle, a quad and a hole, and its material with a texture sub-block.
std::string CobFuzzFile() {
    std::string placement;
    for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f,
                    1.f, 0.f, 0.f, 5.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f})
        placement += CobFuzzFloat(v);
    std::string mesh = CobFuzzLE(0, 2) + CobFuzzLE(4, 2) + "Mesh" + placement + CobFuzzLE(4, 4);
    for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1.f, 0.f})
        mesh += CobFuzzFloat(v);
    mesh += CobFuzzLE(0, 4) + CobFuzzLE(3, 4);
    const uint32_t faces[3][4] = {{0, 1, 2, 0}, {0, 1, 2, 3}, {3, 2, 1, 0}};
    const uint32_t counts[3] = {3, 4, 4}, flags[3] = {0, 0, 8};
    for (int f = 0; f < 3; ++f) {
        mesh += CobFuzzLE(flags[f], 1) + CobFuzzLE(counts[f], 2) + (flags[f] ? "" : CobFuzzLE(0, 2));
        for (uint32_t k = 0; k < counts[f]; ++k)
            mesh += CobFuzzLE(faces[f][k], 4) + CobFuzzLE(0, 4);
    }
    std::string material = CobFuzzLE(0, 2) + "fpf" + CobFuzzFloat(1) + CobFuzzFloat(0.5f) + CobFuzzFloat(0);
    for (int k = 0; k < 5; ++k)
        material += CobFuzzFloat(0.5f);
    material += "t:" + CobFuzzLE(0, 1) + CobFuzzLE(3, 2) + "a.b" + std::string(16, '\0');
    std::string header = "Caligari V00.01BLH";
    header.resize(31, ' ');
    return header + '\n' + CobFuzzChunk("Grou", CobFuzzLE(0, 2) + CobFuzzLE(1, 2) + "G" + placement) +
           CobFuzzChunk("PolH", mesh) + CobFuzzChunk("Mat1", material) + CobFuzzChunk("END ", "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadMeshInput(data, size, ".cob", ImportCobFile, "COB");
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("mesh.cob", CobFuzzFile());
}
