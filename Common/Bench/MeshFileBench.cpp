// A mesh of 1,000,000 triangles built with a reserve count, written as its binary record and read back,
// against the numpy STL library building, writing and reading the same triangles as a binary STL file.
#include "BenchSupport.h"

#include "Files/FileValues.h"
#include "Solids/MeshEntity.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kTriangles = 1000000;

// Triangle i: a small sloped triangle on a 1000-wide grid, the same in both runs.
void Corners(int i, double* xyz) {
    const double x = 0.01 * (i % 1000), y = 0.01 * (i / 1000);
    const double c[9] = {x, y, 0, x + 0.01, y, 0, x, y + 0.01, 0.005};
    for (int k = 0; k < 9; ++k)
        xyz[k] = c[k];
}

// The library's own build, binary write and read of the same triangles; the median seconds it measured,
// or a negative value when it could not run.
double LibraryTime(int runs, const std::string& path) {
    const std::string script = "import sys, time, numpy as np\n"
                               "from stl import mesh, Mode\n"
                               "n, path, runs = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])\n"
                               "i = np.arange(n)\n"
                               "x = 0.01 * (i % 1000); y = 0.01 * (i // 1000)\n"
                               "v = np.zeros((n, 3, 3), dtype=np.float32)\n"
                               "v[:, 0, 0] = x; v[:, 0, 1] = y\n"
                               "v[:, 1, 0] = x + 0.01; v[:, 1, 1] = y\n"
                               "v[:, 2, 0] = x; v[:, 2, 1] = y + 0.01; v[:, 2, 2] = 0.005\n"
                               "times = []\n"
                               "for _ in range(runs):\n"
                               "    t = time.perf_counter()\n"
                               "    m = mesh.Mesh(np.zeros(n, dtype=mesh.Mesh.dtype))\n"
                               "    m.vectors[:] = v\n"
                               "    m.update_normals()\n"
                               "    m.save(path, mode=Mode.BINARY)\n"
                               "    back = mesh.Mesh.from_file(path)\n"
                               "    assert len(back.vectors) == n\n"
                               "    times.append(time.perf_counter() - t)\n"
                               "print(sorted(times)[len(times) // 2])\n";
    const std::string scriptPath = path + ".py";
    if (std::FILE* out = std::fopen(scriptPath.c_str(), "w")) {
        std::fputs(script.c_str(), out);
        std::fclose(out);
    }
    // The distribution's interpreter, where the library is installed, whatever python3 is first on the path;
    // isolated, so that nothing beside the script can stand in for a standard module.
    const std::string command = "/usr/bin/python3 -I " + scriptPath + " " + std::to_string(kTriangles) + " " +
                                path + " " + std::to_string(runs);
    double seconds = -1;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf", &seconds) != 1)
            seconds = -1;
        pclose(pipe);
    }
    std::remove(scriptPath.c_str());
    std::remove(path.c_str());
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    char folderName[] = "/tmp/meshbench-XXXXXX";
    if (!mkdtemp(folderName))
        return 1;
    const std::string folder = folderName;
    const std::string record = folder + "/mesh.record", stl = folder + "/mesh.stl";
    long bytes = 0;
    const double ours = bench::Median(runs, [&] {
        MeshEntity mesh;
        double xyz[9];
        for (int i = 0; i < kTriangles; ++i) {
            Corners(i, xyz);
            if (!mesh.AddPolygon(3, xyz, kTriangles))
                std::abort();
        }
        std::FILE* file = std::fopen(record.c_str(), "w+b");
        if (!file || mesh.WriteData(file, kFileBinaryDrawing, 13) != 101)
            std::abort();
        bytes = std::ftell(file);
        std::rewind(file);
        MeshEntity back;
        if (back.ReadData(file, kFileBinaryDrawing) != 101 || back.facetCount != kTriangles)
            std::abort();
        std::fclose(file);
    });
    std::remove(record.c_str());
    const double library = LibraryTime(runs, stl);
    rmdir(folder.c_str());
    std::printf("record of %d triangles: %ld bytes\n", kTriangles, bytes);
    if (library <= 0) {
        std::printf("the numpy STL library did not run (Debian python3-stl)\n");
        return 1;
    }
    bench::Report("1,000,000-triangle mesh built, written and read", ours, library);
    return 0;
}
