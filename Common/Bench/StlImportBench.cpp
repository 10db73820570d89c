// File > Import of a binary STL file of 1,000,000 facets written by the numpy STL library: the import into
// one mesh entity of the drawing, against the engine's own STL reader of the same file into its
// triangulation. The goal is a ratio of at most 1.5.
#include "BenchSupport.h"

#include "Files/DrawingFileName.h"
#include "Files/MeshTranslators.h"
#include "Model/EntityList.h"
#include "Solids/MeshEntity.h"

#include <Message_ProgressRange.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kFacets = 1000000;
constexpr double kGoal = 1.5;

// The facets of a 1000-wide grid of small sloped triangles, written binary by the library.
bool WriteLibraryFile(const std::string& path) {
    const std::string script =
        "import sys, numpy as np\n"
        "from stl import mesh, Mode\n"
        "n, path = int(sys.argv[1]), sys.argv[2]\n"
        "i = np.arange(n)\n"
        "x = 0.01 * (i % 1000); y = 0.01 * (i // 1000)\n"
        "m = mesh.Mesh(np.zeros(n, dtype=mesh.Mesh.dtype))\n"
        "m.vectors[:, 0, 0] = x; m.vectors[:, 0, 1] = y\n"
        "m.vectors[:, 1, 0] = x + 0.01; m.vectors[:, 1, 1] = y\n"
        "m.vectors[:, 2, 0] = x; m.vectors[:, 2, 1] = y + 0.01; m.vectors[:, 2, 2] = 0.005\n"
        "m.update_normals()\n"
        "m.save(path, mode=Mode.BINARY)\n";
    const std::string scriptPath = path + ".py";
    if (std::FILE* out = std::fopen(scriptPath.c_str(), "w")) {
        std::fputs(script.c_str(), out);
        std::fclose(out);
    }
    // The distribution's interpreter, where the library is installed, isolated from what lies beside it.
    const std::string command =
        "/usr/bin/python3 -I " + scriptPath + " " + std::to_string(kFacets) + " " + path + " 2>/dev/null";
    const bool written = std::system(command.c_str()) == 0;
    std::remove(scriptPath.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    char folderName[] = "/tmp/stlbench-XXXXXX";
    if (!mkdtemp(folderName))
        return 1;
    const std::string path = std::string(folderName) + "/grid.stl";
    if (!WriteLibraryFile(path)) {
        std::printf("the numpy STL library did not run (Debian python3-stl)\n");
        rmdir(folderName);
        return 1;
    }
    const std::u16string wide(path.begin(), path.end());
    const DrawingFileName file = DrawingFileName::FromPath(wide.c_str());
    const bench::Timings t = bench::Interleaved(
        runs,
        [&] {
            EntityList drawing;
            gDrawing = &drawing;
            if (ImportStlFile(file, nullptr) != 1 || !drawing.head ||
                static_cast<MeshEntity*>(drawing.head->entity)->facetCount != kFacets)
                std::abort();
            drawing.Clear(true);
            gDrawing = nullptr;
        },
        [&] {
            Handle(Poly_Triangulation) triangles = RWStl::ReadFile(path.c_str(), Message_ProgressRange());
            if (triangles.IsNull() || triangles->NbTriangles() != kFacets)
                std::abort();
        });
    std::remove(path.c_str());
    rmdir(folderName);
    return bench::ReportGoal("import a binary STL file of 1,000,000 facets", t, kGoal) ? 0 : 1;
}
