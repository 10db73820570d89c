// A native drawing of 1,000 cones, binary and text: opening it through the drawing file's own reader,
// against reading the file's bytes and the same 1,000 bodies with the engine's own readers on as many
// threads, mapping their faces, edges and vertices; and saving it, against the engine's own writers of the
// same bodies and writing their bytes to a file.
#include "BenchSupport.h"
#include "DrawingBench.h"
#include "EngineShapes.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kCones = 1000;
constexpr double kOpenGoal = 1.5;
constexpr double kSaveGoal = 2.0;

SPAposition Base(int i) {
    return SPAposition(3.0 * (i % 40), 3.0 * (i / 40), 0);
}

void AddCones() {
    for (int i = 0; i < kCones; ++i) {
        BODY* cone = nullptr;
        const SPAposition base = Base(i);
        if (!api_solid_cylinder_cone(base, base + SPAvector(0, 0, 2), 1, 1, 0.5, nullptr, cone).ok())
            std::abort();
        auto* solid = new SolidEntity;
        if (AcisAttachBody(solid, cone, 1) != 1)
            std::abort();
        solid->UpdateExtents(3);
        gDrawing->AddEntity(solid);
    }
}

// Opens the file into a drawing of its own; the number of solids read with a body.
int Open(const std::string& path, int type) {
    bench::DrawingScope drawing;
    if (!bench::OpenDrawing(path, type))
        return 0;
    int solids = 0;
    for (EntityListNode* node = drawing.list.head; node; node = node->next)
        solids += node->entity->Kind() == 4 && static_cast<SolidEntity*>(node->entity)->body;
    return solids;
}

// One body as the engine's reader gives it, with the maps that stand for our handles.
struct EngineBody {
    TopoDS_Shape shape;
    TopTools_IndexedMapOfShape faces, edges, vertices;
};

void EngineRead(const std::string& bytes, bool text, EngineBody& body) {
    std::istringstream is(bytes, std::ios::binary);
    if (text)
        BRepTools::Read(body.shape, is, BRep_Builder());
    else
        BinTools::Read(body.shape, is);
    TopExp::MapShapes(body.shape, TopAbs_FACE, body.faces);
    TopExp::MapShapes(body.shape, TopAbs_EDGE, body.edges);
    TopExp::MapShapes(body.shape, TopAbs_VERTEX, body.vertices);
    if (body.faces.Extent() != 3)
        std::abort();
}

// As many threads as the drawing's reader takes for the bodies of `shapes` shapes: up to four workers
// beside the reading thread, none below three.
size_t ReadThreads(size_t shapes) {
    const unsigned cores = std::thread::hardware_concurrency();
    const size_t workers = std::min<size_t>({cores > 1 ? cores - 1 : 0, 4, shapes > 0 ? shapes - 1 : 0});
    return 1 + (workers >= 3 ? workers : 0);
}

// The file's bytes read from disk, as the reader reads them, then the bodies read on as many threads as it
// takes: the same work as the open, in the engine's own form.
int BareOpen(const std::string& path, const std::vector<std::string>& engine, bool text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char block[1 << 16];
    for (size_t n; file && (n = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, n);
    if (!file || bytes.empty())
        std::abort();
    std::fclose(file);
    std::vector<EngineBody> bodies(engine.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < engine.size();)
            EngineRead(engine[i], text, bodies[i]);
    };
    std::vector<std::thread> workers;
    for (size_t w = 1; w < ReadThreads(engine.size()); ++w)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    int read = 0;
    for (const EngineBody& body : bodies)
        read += body.faces.Extent() == 3;
    return read;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    if (!LoadStringTable())
        return 1;
    bench::DrawingScope drawing;
    if (AcisStartModeller() != 1)
        return 1;
    const std::string folder = "/tmp/drawing-solids-bench-" + std::to_string(getpid());
    if (std::system(("mkdir -p " + folder).c_str()) != 0)
        return 1;
    std::vector<TopoDS_Shape> shapes;
    for (int i = 0; i < kCones; ++i) {
        const SPAposition base = Base(i);
        shapes.push_back(
            BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(base.x(), base.y(), 0), gp::DZ()), 1.0, 0.5, 2.0).Shape());
    }
    AddCones();
    bool met = true;
    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        const bool text = type == kFileTextDrawing;
        const std::string path = folder + (text ? "/cones.mvt" : "/cones.mvu");
        if (!bench::SaveDrawing(path, type) || Open(path, type) != kCones) {
            std::fprintf(stderr, "the drawing of cones did not save and open again\n");
            return 1;
        }
        std::vector<std::string> engine;
        for (const TopoDS_Shape& shape : shapes)
            engine.push_back(bench::EngineBytes(shape, text));
        int opened = 0, bareOpened = 0;
        const bench::Timings open = bench::Interleaved(
            runs, [&] { opened = Open(path, type); }, [&] { bareOpened = BareOpen(path, engine, text); });
        met = bench::SameCount("solids opened", opened, bareOpened) && met;
        met = bench::ReportGoal(text ? "open a drawing of 1,000 cones, text"
                                     : "open a drawing of 1,000 cones, binary",
                                open, kOpenGoal) &&
              met;
        // Against the engine's writing of the same bodies, and writing its bytes to a file.
        const std::string plain = folder + "/plain";
        const bench::Timings save = bench::Interleaved(
            runs,
            [&] {
                if (!bench::SaveDrawing(path, type))
                    std::abort();
            },
            [&] {
                std::string bytes;
                for (const TopoDS_Shape& shape : shapes)
                    bytes += bench::EngineBytes(shape, text);
                std::FILE* file = std::fopen(plain.c_str(), "wb");
                if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
                    std::abort();
                std::fclose(file);
            });
        met = bench::ReportGoal(text ? "save a drawing of 1,000 cones, text"
                                     : "save a drawing of 1,000 cones, binary",
                                save, kSaveGoal) &&
              met;
    }
    std::system(("rm -rf " + folder).c_str());
    drawing.list.Clear(true);
    AcisStopModeller();
    return met ? 0 : 1;
}
