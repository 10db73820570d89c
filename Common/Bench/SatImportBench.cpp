// File > Import of a SAT file of 2,000 solids (restore, units scaling, one solid entity each in the
// drawing), against reading the same shapes with the engine's own text reader and mapping their faces,
// edges and vertices.
#include "BenchSupport.h"

#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSatFile.h"
#include "Files/DrawingFileName.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/SysFolders.h"

#include "Kernel/Api.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBodies = 2000;
// No goal was set when the benchmark came: that of opening solids in a drawing.
constexpr double kGoal = 1.5;

std::string EngineBytes(const TopoDS_Shape& shape) {
    std::ostringstream os(std::ios::binary);
    BRepTools::Write(shape, os, Standard_False, Standard_False, TopTools_FormatVersion_CURRENT);
    return os.str();
}

// One body as the engine's reader gives it, with the maps of its faces, edges and vertices that stand for
// our handles.
struct EngineBody {
    TopoDS_Shape shape;
    TopTools_IndexedMapOfShape faces, edges, vertices;
};

void EngineRead(const std::string& bytes, EngineBody& body) {
    std::istringstream is(bytes, std::ios::binary);
    BRepTools::Read(body.shape, is, BRep_Builder());
    TopExp::MapShapes(body.shape, TopAbs_FACE, body.faces);
    TopExp::MapShapes(body.shape, TopAbs_EDGE, body.edges);
    TopExp::MapShapes(body.shape, TopAbs_VERTEX, body.vertices);
    if (body.faces.Extent() != 6)
        std::abort();
}

// The engine's reading of every body. The bodies are all held until the last is read and then freed, as
// the import's drawing holds its solids until it is cleared: a body freed before the next is read would
// hand its memory straight to the next one, which no import can do.
void EngineReadAll(const std::vector<std::string>& engine) {
    std::vector<EngineBody> bodies(engine.size());
    for (size_t i = 0; i < engine.size(); ++i)
        EngineRead(engine[i], bodies[i]);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    if (!LoadStringTable())
        return 1;
    AppState state;
    gAppState = &state;
    LayerTree layers(true);
    gLayers = &layers;
    if (AcisStartModeller() != 1)
        return 1;

    // The file: 2,000 boxes in one entity list, as the SAT export writes them.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("satimport-" + std::to_string(::getpid()) + ".sat");
    ENTITY_LIST list;
    std::vector<std::string> engine;
    for (int i = 0; i < kBodies; ++i) {
        BODY* box = nullptr;
        if (!api_make_cuboid(1 + 0.001 * i, 2, 3, box).ok() ||
            !api_apply_transf(box, translate_transf(SPAvector(4.0 * i, 0, 0))).ok())
            return 1;
        list.add(box);
        engine.push_back(EngineBytes(
            BRepPrimAPI_MakeBox(gp_Pnt(4.0 * i, 0, 0), gp_Pnt(4.0 * i + 1 + 0.001 * i, 2, 3)).Shape()));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || !api_save_entity_list(file, 1, list).ok())
        return 1;
    std::fclose(file);
    for (int i = 0; i < list.count(); ++i)
        api_del_entity(list[i]);

    const std::u16string wide = path.u16string();
    const DrawingFileName reference = DrawingFileName::FromPath(wide.c_str());
    // The solids the import made: the engine reads every one of its bodies or stops the run.
    long long imported = 0;
    auto import = [&] {
        EntityList drawing;
        gDrawing = &drawing;
        if (AcisImportSatFile(reference, nullptr, 1, nullptr, 0) != 1)
            std::abort();
        imported = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            ++imported;
        drawing.Clear(true);
        gDrawing = nullptr;
    };
    auto bare = [&] { EngineReadAll(engine); };
    const bool met = bench::ReportGoal("import 2,000 solids from a SAT file",
                                       bench::Interleaved(runs, import, bare), kGoal);
    const bool same = bench::SameCount("solids", imported, static_cast<long long>(engine.size()));
    // The kernel's restore alone, without the drawing entities made from it.
    const bench::Timings restore = bench::Interleaved(
        runs,
        [&] {
            std::FILE* in = std::fopen(path.c_str(), "rb");
            ENTITY_LIST restored;
            if (!in || !api_restore_entity_list(in, 1, restored).ok())
                std::abort();
            std::fclose(in);
            for (int i = 0; i < restored.count(); ++i)
                api_del_entity(restored[i]);
        },
        bare);
    bench::Report("restore 2,000 solids of a SAT file (not judged)", restore.oursMedian, restore.bareMedian);
    std::filesystem::remove(path);
    AcisStopModeller();
    gLayers = nullptr;
    gAppState = nullptr;
    UnloadStringTable();
    return met && same ? 0 : 1;
}
