// Facet files as File > Open reads them: refused with the drawing as it was, or read into meshes whose
// faces name their own vertices.
#include "MeshFiles.h"

#include "Files/MeshTranslators.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadMeshInput(data, size, ".fac", ImportFacetFile, "facet");
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("mixed.fac",
              "FACET FILE Morvelta\r\n2\r\nMesh 1\r\n9\r\n5 0 0\r\n     0.00000      0.00000      0.00000\r\n"
              "     1.00000      0.00000      0.00000\r\n     1.00000      1.00000      0.00000\r\n"
              "     0.00000      1.00000      0.00000\r\n     0.50000      0.50000      1.00000\r\n"
              "2\r\nAllFaces\r\n2 3\r\n1 2 5 4\r\n2 3 5 4\r\nAllFaces\r\n1 4\r\n1 2 3 4 12\r\n"
              "Solid 2\r\n9\r\n3 0 0\r\n0 0 3\r\n1 0 3\r\n0 1 3\r\n1\r\nAllFaces\r\n1 30\r\n0 1 2\r\n");
    seeds.Add("no-colour.fac",
              "FACET FILE other\r\n1\r\nplate\r\n9\r\n4 0 0\r\n0 0 0\r\n2 0 0\r\n2 2 0\r\n0 2 0\r\n1\r\n"
              "AllFaces\r\n2 3\r\n1 2 3 -1\r\n1 3 4 -1\r\n");
}
