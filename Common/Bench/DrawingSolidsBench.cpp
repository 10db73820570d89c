// Native drawings of 100 and of 1,000 cones, binary and text: opening one through the drawing file's own
// reader, against reading the file's bytes and the same bodies with the engine's own reader, one after
// another as the engine reads them, mapping their faces, edges and vertices; and saving it, against the
// engine's own writers of the same bodies and writing their bytes to a file.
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
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kOpenGoal = 1.5;
constexpr double kSaveGoal = 2.0;

SPAposition Base(int i) {
    return SPAposition(3.0 * (i % 40), 3.0 * (i / 40), 0);
}

void AddCones(int cones) {
    for (int i = 0; i < cones; ++i) {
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

// The file's bytes read from disk, as the reader reads them, then the bodies read by the engine: the same
// work as the open, in the engine's own form.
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
    for (size_t i = 0; i < engine.size(); ++i)
        EngineRead(engine[i], text, bodies[i]);
    int read = 0;
    for (const EngineBody& body : bodies)
        read += body.faces.Extent() == 3;
    return read;
}

// The engine's writing of the bodies and writing its bytes to a file; the number of bodies written.
int BareSave(const std::string& path, const std::vector<TopoDS_Shape>& shapes, bool text) {
    std::string bytes;
    for (const TopoDS_Shape& shape : shapes)
        bytes += bench::EngineBytes(shape, text);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        std::abort();
    std::fclose(file);
    return static_cast<int>(shapes.size());
}

// Opens and saves a drawing of `cones` cones of the type against the engine's own; false when a goal is
// missed or the two did not do the same work.
bool Compare(const std::string& folder, int cones, int type, int runs) {
    const bool text = type == kFileTextDrawing;
    const std::string count = cones == 100 ? "100" : "1,000";
    const std::string kind = text ? ", text" : ", binary";
    bench::DrawingScope drawing;
    AddCones(cones);
    std::vector<TopoDS_Shape> shapes;
    std::vector<std::string> engine;
    for (int i = 0; i < cones; ++i) {
        const SPAposition base = Base(i);
        shapes.push_back(
            BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(base.x(), base.y(), 0), gp::DZ()), 1.0, 0.5, 2.0).Shape());
        engine.push_back(bench::EngineBytes(shapes.back(), text));
    }
    const std::string path = bench::DrawingPath(folder, "cones", type);
    if (!bench::SaveDrawing(path, type) || Open(path, type) != cones) {
        std::fprintf(stderr, "the drawing of cones did not save and open again\n");
        return false;
    }
    bool met = true;
    int opened = 0, bareOpened = 0;
    const bench::Timings open = bench::Interleaved(
        runs, [&] { opened = Open(path, type); }, [&] { bareOpened = BareOpen(path, engine, text); });
    met = bench::SameCount("solids opened", opened, bareOpened) && met;
    met = bench::ReportGoal(("open a drawing of " + count + " cones" + kind).c_str(), open, kOpenGoal) && met;
    const std::string plain = folder + "/plain";
    int bareSaved = 0;
    const bench::Timings save = bench::Interleaved(
        runs,
        [&] {
            if (!bench::SaveDrawing(path, type))
                std::abort();
        },
        [&] { bareSaved = BareSave(plain, shapes, text); });
    // What the last save wrote must open again, every solid with its body.
    met = bench::SameCount("solids saved", Open(path, type), bareSaved) && met;
    met = bench::ReportGoal(("save a drawing of " + count + " cones" + kind).c_str(), save, kSaveGoal) && met;
    return met;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 7);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    if (!LoadStringTable())
        return 1;
    bench::DrawingScope drawing;
    if (AcisStartModeller() != 1)
        return 1;
    const std::string folder = "/tmp/drawing-solids-bench-" + std::to_string(getpid());
    if (std::system(("mkdir -p " + folder).c_str()) != 0)
        return 1;
    bool met = true;
    // A small drawing takes as many runs as the large one takes time.
    for (int cones : {100, 1000})
        for (int type : {kFileBinaryDrawing, kFileTextDrawing})
            met = Compare(folder, cones, type, cones == 100 ? 10 * runs : runs) && met;
    std::system(("rm -rf " + folder).c_str());
    drawing.list.Clear(true);
    AcisStopModeller();
    return met ? 0 : 1;
}
