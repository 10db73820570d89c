// 3D Studio files as File > Import reads them: refused with the drawing as it was, or read into meshes
// whose facets name their own points.
#include "MeshFiles.h"

#include "Files/MeshTranslators.h"

#include <cstring>
#include <string>

namespace {

std::string StudioFuzzLE(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
    return out;
}

std::string StudioFuzzChunk(uint16_t id, const std::string& data) {
    return StudioFuzzLE(id, 2) + StudioFuzzLE(uint32_t(data.size() + 6), 4) + data;
}

std::string StudioFuzzFloat(float value) {
    uint32_t word;
    std::memcpy(&word, &value, 4);
    return StudioFuzzLE(word, 4);
}

// A red material and a square of two triangles that name it.
std::string StudioFuzzSquare() {
    const std::string colour = StudioFuzzChunk(0x0011, "\xFF\x00\x00");
    const std::string material = StudioFuzzChunk(0xAFFF, StudioFuzzChunk(0xA000, std::string("red", 4)) +
                                                             StudioFuzzChunk(0xA010, colour));
    std::string points = StudioFuzzLE(4, 2);
    const float xyz[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    for (float v : xyz)
        points += StudioFuzzFloat(v);
    std::string faces = StudioFuzzLE(2, 2);
    const int corners[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; i += 3)
        faces += StudioFuzzLE(corners[i], 2) + StudioFuzzLE(corners[i + 1], 2) +
                 StudioFuzzLE(corners[i + 2], 2) + StudioFuzzLE(7, 2);
    faces += StudioFuzzChunk(0x4130, std::string("red", 4) + StudioFuzzLE(2, 2) + StudioFuzzLE(0, 2) +
                                         StudioFuzzLE(1, 2));
    const std::string object = StudioFuzzChunk(
        0x4000, std::string("square", 7) + StudioFuzzChunk(0x4100, StudioFuzzChunk(0x4110, points) +
                                                                       StudioFuzzChunk(0x4120, faces)));
    const std::string scale = StudioFuzzChunk(0x0100, StudioFuzzFloat(2));
    return StudioFuzzChunk(0x4D4D, StudioFuzzChunk(0x3D3D, scale + material + object));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadMeshInput(
        data, size, ".3ds", [](const DrawingFileName& file) { return Import3dsFile(file, nullptr); }, "3DS");
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("square.3ds", StudioFuzzSquare());
    // A chunk length below its header's six bytes once stopped the chunk walk from advancing.
    seeds.Add("regress-short-chunk.3ds",
              StudioFuzzChunk(0x4D4D, StudioFuzzLE(0x3D3D, 2) + StudioFuzzLE(2, 4)));
}
