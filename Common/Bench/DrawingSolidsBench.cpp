// A native drawing of 1,000 cones, binary and text: opening it through the drawing file's own reader,
// against reading the same 1,000 bodies with the engine's own readers and mapping their faces, edges and
// vertices; and saving it, against the engine's own writers of the same bodies.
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

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kCones = 1000;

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
        const auto [open, bareOpen] = bench::MedianPair(
            runs, [&] { Open(path, type); },
            [&] {
                std::vector<EngineBody> bodies(engine.size());
                for (size_t i = 0; i < engine.size(); ++i)
                    EngineRead(engine[i], text, bodies[i]);
            });
        bench::Report(text ? "open a drawing of 1,000 cones, text" : "open a drawing of 1,000 cones, binary",
                      open, bareOpen);
        const auto [save, bareSave] = bench::MedianPair(
            runs, [&] { bench::SaveDrawing(path, type); },
            [&] {
                for (const TopoDS_Shape& shape : shapes)
                    bench::EngineBytes(shape, text);
            });
        bench::Report(text ? "save a drawing of 1,000 cones, text" : "save a drawing of 1,000 cones, binary",
                      save, bareSave);
    }
    std::system(("rm -rf " + folder).c_str());
    drawing.list.Clear(true);
    AcisStopModeller();
    return 0;
}
