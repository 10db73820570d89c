// The native drawing file with 100,000 lines, binary and text: building the lines and saving them, and
// opening the file, against building the same line entities in the drawing and writing or reading the
// file's own bytes with fwrite and fread. Also the heap that the opened lines hold, a line.
#include "BenchSupport.h"
#include "DrawingBench.h"

#include "Curves/LineEntity.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int kLines = 100000;

Vec3 Start(int i) {
    return Vec3{0.5 * i, 0.25 * i, 0};
}
Vec3 End(int i) {
    return Vec3{0.5 * i + 3, 0.25 * i - 1, 0};
}

// The lines as the reader leaves them: line entities made, regenerated and appended to the drawing.
void BuildLines() {
    for (int i = 0; i < kLines; ++i) {
        const Vec3 ends[2] = {Start(i), End(i)};
        MakeLineEntity(ends, 2);
    }
}

bool Save(const std::string& path, int type) {
    bench::DrawingScope drawing;
    BuildLines();
    return bench::SaveDrawing(path, type);
}

// Opens the file; the heap its entities hold comes back in `held`.
bool Open(const std::string& path, int type, size_t* held = nullptr) {
    bench::DrawingScope drawing;
    const size_t before = mallinfo2().uordblks;
    const bool read = bench::OpenDrawing(path, type);
    if (held)
        *held = mallinfo2().uordblks - before;
    return read;
}

// The heap that the lines hold, a line, when they are built in memory without a file.
size_t HeapOfBuiltLine() {
    bench::DrawingScope drawing;
    const size_t before = mallinfo2().uordblks;
    BuildLines();
    return (mallinfo2().uordblks - before) / kLines;
}

std::string Contents(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char buffer[65536];
    for (size_t n; file && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    if (file)
        std::fclose(file);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    const std::string folder = "/tmp/drawing-bench-" + std::to_string(getpid());
    const std::string plain = folder + "/plain";
    if (std::system(("mkdir -p " + folder).c_str()) != 0)
        return 1;
    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        const bool text = type == kFileTextDrawing;
        const std::string path = folder + (text ? "/lines.mvt" : "/lines.mvu");
        if (!Save(path, type) || !Open(path, type)) {
            std::fprintf(stderr, "the drawing of lines did not save and open again\n");
            return 1;
        }
        const std::string bytes = Contents(path);
        // Each run of ours is followed by one of the bare call, so that a change in the machine's speed
        // while they run weighs on both alike.
        const auto [save, bareSave] = bench::MedianPair(
            runs, [&] { Save(path, type); },
            [&] {
                bench::DrawingScope drawing;
                BuildLines();
                std::FILE* file = std::fopen(plain.c_str(), "wb");
                if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
                    std::abort();
                std::fclose(file);
            });
        bench::Report(text ? "save 100,000 lines, text" : "save 100,000 lines, binary", save, bareSave);
        const auto [open, bareOpen] = bench::MedianPair(
            runs, [&] { Open(path, type); },
            [&] {
                // The file's bytes through one block, as large as the reader's own.
                bench::DrawingScope drawing;
                static char block[1 << 20];
                std::FILE* file = std::fopen(path.c_str(), "rb");
                size_t read = 0;
                for (size_t n; file && (n = std::fread(block, 1, sizeof block, file)) > 0;)
                    read += n;
                if (!file || read == 0)
                    std::abort();
                std::fclose(file);
                BuildLines();
            });
        bench::Report(text ? "open 100,000 lines, text" : "open 100,000 lines, binary", open, bareOpen);
        size_t held = 0;
        Open(path, type, &held);
        std::printf("  %zu bytes in the file, %zu bytes of heap a line opened, %zu a line built\n",
                    bytes.size(), held / kLines, HeapOfBuiltLine());
    }
    std::system(("rm -rf " + folder).c_str());
    return 0;
}
