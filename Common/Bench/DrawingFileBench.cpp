// The native drawing file with 100,000 lines, binary and text: saving the lines, against writing the
// file's own bytes with fwrite, and opening the file, against reading its bytes with fread and building the
// same line entities in the drawing. Also the heap that the opened lines hold, a line.
#include "BenchSupport.h"
#include "DrawingBench.h"

#include "Curves/LineEntity.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr int kLines = 100000;
// Opening lines: at most twice building them and reading the bytes; saving them, with no goal of its own
// when the benchmark came, is held to the one of saving solids: twice writing the bytes.
constexpr double kOpenGoal = 2.0;
constexpr double kSaveGoal = 2.0;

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

int Entities(const EntityList& list) {
    int count = 0;
    for (const EntityListNode* node = list.head; node; node = node->next)
        ++count;
    return count;
}

// Opens the file; the heap its entities hold comes back in `held`, their number in `count`.
bool Open(const std::string& path, int type, size_t* held = nullptr, int* count = nullptr) {
    bench::DrawingScope drawing;
    const size_t before = mallinfo2().uordblks;
    const bool read = bench::OpenDrawing(path, type);
    if (held)
        *held = mallinfo2().uordblks - before;
    if (count)
        *count = Entities(drawing.list);
    return read;
}

// The heap that the lines hold, a line, when they are built in memory without a file.
size_t HeapOfBuiltLine() {
    bench::DrawingScope drawing;
    const size_t before = mallinfo2().uordblks;
    BuildLines();
    return (mallinfo2().uordblks - before) / kLines;
}

// The folder both sides write in. Files in memory (tmpfs) when the system has such a folder: rewriting a
// file on a disk's file system (ext4) makes the next open or close of that file wait until the disk holds
// its earlier contents, for 1 to 20 ms at random, which drowns the work both sides do; in memory they pay
// the same for the same bytes and nothing else.
std::string BenchFolder() {
    constexpr long kTmpfs = 0x01021994;
    struct statfs shm {};
    const bool memory = statfs("/dev/shm", &shm) == 0 && static_cast<long>(shm.f_type) == kTmpfs;
    if (!memory)
        std::printf("  no folder in memory: the files go to /tmp, and its disk weighs on both sides\n");
    return std::string(memory ? "/dev/shm" : "/tmp") + "/drawing-bench-" + std::to_string(getpid());
}

// Removes the folder and what it holds when the benchmark ends, however it ends but by an abort: in memory
// they would stay until the system stops.
struct FolderRemoved {
    std::string folder;
    ~FolderRemoved() { std::system(("rm -rf " + folder).c_str()); }
};

long long FileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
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
    const std::string folder = BenchFolder();
    const std::string plain = folder + "/plain";
    if (mkdir(folder.c_str(), 0700) != 0)
        return 1;
    const FolderRemoved removed{folder};
    bool met = true;
    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        const bool text = type == kFileTextDrawing;
        const std::string path = bench::DrawingPath(folder, "lines", type);
        if (!Save(path, type) || !Open(path, type)) {
            std::fprintf(stderr, "the drawing of lines did not save and open again\n");
            return 1;
        }
        const std::string bytes = Contents(path);
        // The save of lines already built, against writing the same bytes: building them is no part of
        // either.
        bench::Timings save{};
        {
            bench::DrawingScope drawing;
            BuildLines();
            save = bench::Interleaved(
                runs,
                [&] {
                    if (!bench::SaveDrawing(path, type))
                        std::abort();
                },
                [&] {
                    std::FILE* file = std::fopen(plain.c_str(), "wb");
                    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
                        std::abort();
                    std::fclose(file);
                });
        }
        // The file the last save left is the one opened below, and the same size as the bytes written.
        met = bench::SameCount("bytes saved", FileSize(path), FileSize(plain)) && met;
        met = bench::ReportGoal(text ? "save 100,000 lines, text" : "save 100,000 lines, binary", save,
                                kSaveGoal) &&
              met;
        int opened = 0, built = 0;
        const bench::Timings open = bench::Interleaved(
            runs, [&] { Open(path, type, nullptr, &opened); },
            [&] {
                // The file's bytes through one block, as large as the reader's own, and the same lines made.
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
                built = Entities(drawing.list);
            });
        met = bench::SameCount("lines opened", opened, built) && met;
        met = bench::ReportGoal(text ? "open 100,000 lines, text" : "open 100,000 lines, binary", open,
                                kOpenGoal) &&
              met;
        size_t held = 0;
        Open(path, type, &held);
        std::printf("  %zu bytes in the file, %zu bytes of heap a line opened, %zu a line built\n",
                    bytes.size(), held / kLines, HeapOfBuiltLine());
    }
    return met ? 0 : 1;
}
