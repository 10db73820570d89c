// OBJ files as File > Open reads them: refused with the drawing as it was, or read into one mesh whose
// faces name its own vertices.
#include "MeshFiles.h"

#include "Files/MeshTranslators.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadMeshInput(data, size, ".obj", ImportObjFile, "OBJ");
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("references.obj",
              "# a square and a fan\nmtllib none.mtl\ng part one\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
              "vt 0 0\nvn 0 0 1\nusemtl red\nf 1/1/1 2/1/1 3//1 4\nv 0 0 2\nv 1 0 2\nv 1 1 2\n"
              "v 0.5 1.5 2\nv 0 1 2\nfo 5 6 7 8 9\nf 1 2 3\n");
    seeds.Add("only-comments.obj", "# nothing\nvt 0.5 0.5\nvt 1 1\n");
    // A value beyond what a mesh point holds once made the mesh's point infinite.
    seeds.Add("regress-vertex-beyond-float.obj", "v 1e999 0 0\nv 0 1 0\nv 0 0 4e38\nf 1 2 3\n");
}
