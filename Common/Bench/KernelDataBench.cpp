// Saved kernel data of 1,000 cones, binary and text: restoring them one body at a time as a drawing
// does, against reading the same bodies with the engine's own readers and mapping their faces, edges
// and vertices; and saving them against the engine's own writers.
#include "BenchSupport.h"
#include "EngineShapes.h"

#include "Kernel/Api.h"

#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp_Ax2.hxx>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCones = 1000;
// No goal was set when the benchmark came: those of opening and saving solids in a drawing.
constexpr double kOpenGoal = 1.5;
constexpr double kSaveGoal = 2.0;

// One body's saved data as a string, taken with its explicit size because binary data may contain
// zero bytes.
std::string Saved(BODY* body, bool text) {
    ENTITY_LIST list;
    list.add(body);
    char* bytes = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&bytes, &size);
    api_save_entity_list(file, text, list);
    // Closing comes before the copy: only a flush or close brings bytes and size up to date. The
    // buffer stays allocated after that and is freed here.
    std::fclose(file);
    std::string saved(bytes, size);
    std::free(bytes);
    return saved;
}

// The stream is opened for reading only, so the const_cast never leads to a write into the saved
// string. Anything but exactly one restored entity ends the program, so a failed restore cannot
// pass for a quick one.
void Restore(const std::string& saved, bool text) {
    std::FILE* file = fmemopen(const_cast<char*>(saved.data()), saved.size(), "rb");
    ENTITY_LIST list;
    if (!api_restore_entity_list(file, text, list).ok() || list.count() != 1)
        std::abort();
    std::fclose(file);
    // Without this each run would leave another 1,000 bodies behind.
    api_del_entity(list[0]);
}

// Has the measures of the kernel layer's cone i in main: radius 1 at the base, 0.5 at the top,
// height 2. Cones stand 3 apart, leaving a gap of 1 between bases.
TopoDS_Shape EngineCone(int i) {
    return BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(3.0 * i, 0, 0), gp::DZ()), 1.0, 0.5, 2.0).Shape();
}

void EngineRead(const std::string& bytes, bool text) {
    std::istringstream is(bytes, std::ios::binary);
    TopoDS_Shape shape;
    if (text)
        BRepTools::Read(shape, is, BRep_Builder());
    else
        BinTools::Read(shape, is);
    // The maps hold a shared edge once: a cone has 3 edges (two circles and the seam), though
    // going face by face would meet 6. The 3 faces checked below are the side and two discs.
    TopTools_IndexedMapOfShape faces, edges, vertices;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    if (faces.Extent() != 3)
        std::abort();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    std::vector<BODY*> bodies;
    std::vector<TopoDS_Shape> shapes;
    for (int i = 0; i < kCones; ++i) {
        BODY* cone = nullptr;
        if (!api_solid_cylinder_cone(SPAposition(3.0 * i, 0, 0), SPAposition(3.0 * i, 0, 2), 1, 1, 0.5,
                                     nullptr, cone)
                 .ok())
            return 1;
        // Both lists are filled in step, so the same index means the same cone on either side.
        bodies.push_back(cone);
        shapes.push_back(EngineCone(i));
    }
    bool met = true;
    for (bool text : {false, true}) {
        // Both sets of bytes are made before timing starts, one string a cone, so the open figures
        // contain no saving.
        std::vector<std::string> saved, engine;
        for (int i = 0; i < kCones; ++i) {
            saved.push_back(Saved(bodies[size_t(i)], text));
            engine.push_back(bench::EngineBytes(shapes[size_t(i)], text));
        }
        const bench::Timings open = bench::Interleaved(
            runs,
            [&] {
                for (const std::string& s : saved)
                    Restore(s, text);
            },
            [&] {
                for (const std::string& e : engine)
                    EngineRead(e, text);
            });
        met = bench::ReportGoal(text ? "open 1,000 cones, text" : "open 1,000 cones, binary", open,
                                kOpenGoal) &&
              met;
        // The strings are dropped at once; our side's time includes opening the memory stream and
        // copying its bytes out.
        const bench::Timings save = bench::Interleaved(
            runs,
            [&] {
                for (BODY* body : bodies)
                    Saved(body, text);
            },
            [&] {
                for (const TopoDS_Shape& shape : shapes)
                    bench::EngineBytes(shape, text);
            });
        met = bench::ReportGoal(text ? "save 1,000 cones, text" : "save 1,000 cones, binary", save,
                                kSaveGoal) &&
              met;
    }
    return met ? 0 : 1;
}
