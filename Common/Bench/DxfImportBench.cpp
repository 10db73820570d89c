// File > Import of a DXF drawing of 50,000 entities written by Debian's ezdxf (lines, arcs, circles and
// lightweight polylines on 20 layers): the import into the drawing, against ezdxf's own readfile of the
// same file in a Python process that waits for each turn. The goal is a ratio of at most 1.5.
#include "BenchSupport.h"

#include "AcisGEI/AcisGei.h"
#include "Drafting/LinePatterns.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/SysFolders.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The writer gets this count as its first argument, and each answer from ezdxf must equal it.
constexpr int kEntities = 50000;
constexpr double kGoal = 1.5;

// Entity i takes its kind from i % 4, its layer from i % 20 and its place from a grid 250 wide
// with a spacing of 4. Entity 251 is thus a polyline on L11 starting at (4, 4).
const char kWriter[] = R"PY(
import sys, ezdxf
doc = ezdxf.new('R2018')
msp = doc.modelspace()
for k in range(20):
    doc.layers.add('L%d' % k, color=1 + k % 7)
n = int(sys.argv[1])
for i in range(n):
    layer = {'layer': 'L%d' % (i % 20)}
    x, y = (i % 250) * 4.0, (i // 250) * 4.0
    kind = i % 4
    if kind == 0:
        msp.add_line((x, y), (x + 3, y + 1), dxfattribs=layer)
    elif kind == 1:
        msp.add_arc((x, y), 1.5, 10, 200, dxfattribs=layer)
    elif kind == 2:
        msp.add_circle((x, y), 1.0, dxfattribs=layer)
    else:
        msp.add_lwpolyline([(x, y), (x + 2, y), (x + 2, y + 2)], dxfattribs=layer)
doc.saveas(sys.argv[2])
)PY";

// ezdxf reads the file each time a line comes in, and answers with the count of model-space entities.
const char kReader[] = R"PY(
import sys, ezdxf
for line in sys.stdin:
    doc = ezdxf.readfile(line.strip())
    print(len(doc.modelspace()), flush=True)
)PY";

// Runs the script to its end and gives true only for exit status 0. The shell splits the arguments
// at spaces, which lets the caller pass count and path in one string. The -I switch keeps Python
// environment variables and the user's own packages out.
bool RunPython(const std::string& script, const std::string& arguments) {
    const std::string command = "/usr/bin/python3 -I " + script + " " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// The reader process, fed and answered through pipes.
struct Reader {
    pid_t pid = -1;
    std::FILE* to = nullptr;
    std::FILE* from = nullptr;
    bool Start(const std::string& script) {
        // Paths go to the child through in, counts come back through out; index 0 is the reading
        // end, 1 the writing end.
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return false;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // If the child kept this writing end, its standard input would never reach end of file
            // and its loop would not finish.
            close(in[1]);
            close(out[0]);
            execl("/usr/bin/python3", "python3", "-I", script.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails; _exit leaves without flushing stdio buffers copied
            // from the parent.
            _exit(127);
        }
        close(in[0]);
        // With the parent's copy closed, a child that ends gives end of file on from, so Read
        // returns -1 instead of waiting.
        close(out[1]);
        to = fdopen(in[1], "w");
        from = fdopen(out[0], "r");
        return pid > 0 && to && from;
    }
    long Read(const std::string& path) {
        std::fprintf(to, "%s\n", path.c_str());
        // Without the flush the path could stay in the buffer, with both processes waiting for
        // each other.
        std::fflush(to);
        long count = -1;
        if (std::fscanf(from, "%ld", &count) != 1)
            return -1;
        return count;
    }
    ~Reader() {
        // Closing this stream ends the Python loop, so it must come before waitpid, which would
        // otherwise wait forever.
        if (to)
            std::fclose(to);
        if (from)
            std::fclose(from);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }
};

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    if (!LoadStringTable())
        return 1;
    AppState state;
    gAppState = &state;
    if (AcisStartModeller() != 1)
        return 1;
    LoadLinePatternsFrom(nullptr);

    // The process id keeps runs at the same time in separate folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dxfimport-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "plan.dxf").string();
    const std::string writer = (folder / "write.py").string(), reader = (folder / "read.py").string();
    if (std::FILE* out = std::fopen(writer.c_str(), "w")) {
        std::fputs(kWriter, out);
        std::fclose(out);
    }
    if (std::FILE* out = std::fopen(reader.c_str(), "w")) {
        std::fputs(kReader, out);
        std::fclose(out);
    }
    Reader ezdxf;
    // The reader starts only after the writer has succeeded, so the drawing exists before the
    // first path is sent.
    if (!RunPython(writer, std::to_string(kEntities) + " " + path) || !ezdxf.Start(reader)) {
        std::printf("ezdxf did not run (Debian python3-ezdxf)\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    const std::u16string wide(path.begin(), path.end());
    const DrawingFileName file = DrawingFileName::FromPath(wide.c_str());
    long long imported = 0, read = 0;
    const bench::Timings t = bench::Interleaved(
        runs,
        [&] {
            // Each turn starts with an empty drawing and layer tree, so entities don't pile up
            // between runs.
            EntityList drawing;
            LayerTree layers(true);
            gDrawing = &drawing;
            gLayers = &layers;
            if (ImportDwgDxfFile(file, nullptr) != 1)
                std::abort();
            // Reset each turn, so the count compared at the end is the last import's alone.
            imported = 0;
            for (EntityListNode* node = drawing.head; node; node = node->next)
                imported += node->entity->attributes.ownerState == 0;
            drawing.Clear(true);
            // The globals point at locals of this turn and must not outlive them.
            gDrawing = nullptr;
            gLayers = nullptr;
        },
        [&] {
            read = ezdxf.Read(path);
            // A failed read gives -1 and stops the program here too.
            if (read != kEntities)
                std::abort();
        });
    std::filesystem::remove_all(folder);
    const bool met = bench::ReportGoal("import a DXF drawing of 50,000 entities", t, kGoal);
    const bool same = bench::SameCount("entities", imported, read);
    AcisStopModeller();
    return met && same ? 0 : 1;
}
