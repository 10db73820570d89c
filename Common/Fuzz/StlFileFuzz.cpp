// STL files as File > Import reads them, text or binary: refused with the drawing as it was, or read into
// meshes of finite points.
#include "MeshFiles.h"

#include "Files/MeshTranslators.h"

#include <cstring>
#include <string>

namespace {

// Packs one 50-byte facet: the normal in bytes 0 to 11, the nine vertex floats in 12 to 47. The
// last two bytes stay spaces, so that field is 0x2020, not zero. `nine` must point to nine floats.
std::string StlRecord(const float* nine) {
    std::string out(50, ' ');
    const float normal[3] = {0, 0, 1};
    std::memcpy(&out[0], normal, 12);
    std::memcpy(&out[12], nine, 36);
    return out;
}

// `count` is written as given and never checked against `records`, so a seed can disagree with
// itself. The size is 84 + 50 * records bytes.
std::string BinaryStl(int records, uint32_t count) {
    std::string out = "Created by Morvelta";
    out.resize(80, ' ');
    out.append(reinterpret_cast<const char*>(&count), 4);
    for (int i = 0; i < records; ++i) {
        const float nine[9] = {float(i), 0, 0, float(i) + 1, 0, 0, float(i), 1, 0.5f};
        out += StlRecord(nine);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadMeshInput(
        data, size, ".stl", [](const DrawingFileName& file) { return ImportStlFile(file, nullptr); }, "STL");
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    // Mixes CRLF and LF line ends, and ends with a facet of zero normal whose three vertices
    // coincide.
    seeds.Add("two-solids.stl",
              "solid first\r\n facet normal 0 0 1\r\n  outer loop\r\n   vertex 0 0 0\r\n   vertex 1 0 0\r\n"
              "   vertex 0 1 0\r\n  endloop\r\n endfacet\r\nendsolid first\r\n"
              "solid second\n facet normal 0 0 -1\n outer loop\n vertex 0 0 5\n vertex 0 1 5\n vertex 1 0 5\n"
              " endloop\n endfacet\n facet normal 0 0 0\n outer loop\n vertex 0 0 5\n vertex 0 0 5\n"
              " vertex 0 0 5\n endloop\n endfacet\nendsolid\n");
    // Has no endsolid line, and runs a whole facet along one line.
    seeds.Add("unclosed.stl", "solid\nfacet normal 1 0 0 outer loop vertex 0 0 0 vertex 0 1 0 vertex 0 0 1e3 "
                              "endloop endfacet\n");
    seeds.Add("binary.stl", BinaryStl(3, 3));
    // Holds 284 bytes, where a count of 2 accounts for 184.
    seeds.Add("binary-count-differs.stl", BinaryStl(4, 2));
}
