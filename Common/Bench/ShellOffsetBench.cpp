// Shells and offsets of a block drilled with 1, 20 and 100 holes: the kernel layer's hollow (top open)
// and whole-body offset, with its copy, handle re-pointing and checks, against the engine's own thick
// solid and offset of the same shape.
#include "BenchSupport.h"

#include "Kernel/Api.h"
#include "Kernel/Shelling.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// With a radius of 0.5, a pitch of 3 leaves 2.0 of material between neighbouring holes. Walls of
// 0.2 around two facing holes take 0.4 of it, so they never meet, and an offset of 0.1 outward
// narrows a hole to radius 0.4 without closing it.
constexpr double kPitch = 3.0;
constexpr double kRadius = 0.5;
constexpr double kHeight = 4.0;
constexpr double kWall = 0.2;
constexpr double kOffset = 0.1;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;

// Holes in rows of five (one hole alone in the middle).
int Columns(int count) {
    return count < 5 ? count : 5;
}

// One pitch of margin at both ends: 6 long for a single hole, 18 for 20 or 100 holes.
double Length(int count) {
    return (Columns(count) + 1) * kPitch;
}

// Adding 4 before dividing rounds the number of rows up: 1 hole gives 1 row and width 6, 20 give 4
// and 15, 100 give 20 and 63.
double Width(int count) {
    return ((count + 4) / 5 + 1) * kPitch;
}

gp_Pnt HoleAt(int i, int count) {
    const int columns = Columns(count);
    // Row by row from the corner at the origin: hole 7 of 20 is in column 2, row 1, at (9, 6). The
    // start at z = -1 lies below the block, so no end cap coincides with its bottom.
    return gp_Pnt((i % columns + 1) * kPitch, (i / columns + 1) * kPitch, -1);
}

// Builds the block with one corner at the origin, as BareBlock does, so that HoleAt serves both.
// OurTop compares vertex coordinates as stored, so the move has to be in the geometry and not in a
// transform of the body. The caller deletes the result.
BODY* OurBlock(int count) {
    BODY* block = nullptr;
    if (!api_make_cuboid(Length(count), Width(count), kHeight, block).ok() ||
        !api_apply_transf(block,
                          translate_transf(SPAvector(Length(count) / 2, Width(count) / 2, kHeight / 2)))
             .ok() ||
        !api_change_body_trans(block, nullptr).ok())
        std::abort();
    for (int i = 0; i < count; ++i) {
        const gp_Pnt p = HoleAt(i, count);
        BODY* hole = nullptr;
        // From z = -1 to 5, through the whole block of 0 to 4 with 1 to spare at both ends.
        if (!api_solid_cylinder_cone(SPAposition(p.X(), p.Y(), p.Z()), SPAposition(p.X(), p.Y(), kHeight + 1),
                                     kRadius, kRadius, kRadius, nullptr, hole)
                 .ok() ||
            !api_subtract(hole, block).ok())
            std::abort();
    }
    return block;
}

TopoDS_Shape BareBlock(int count) {
    TopoDS_Shape block = BRepPrimAPI_MakeBox(Length(count), Width(count), kHeight).Shape();
    BRep_Builder builder;
    TopoDS_Compound holes;
    builder.MakeCompound(holes);
    // All holes go into one compound and are cut in a single operation; this work is outside the
    // timings.
    for (int i = 0; i < count; ++i)
        builder.Add(
            holes,
            BRepPrimAPI_MakeCylinder(gp_Ax2(HoleAt(i, count), gp::DZ()), kRadius, kHeight + 2).Shape());
    BRepAlgoAPI_Cut cut(block, holes);
    if (!cut.IsDone())
        std::abort();
    return cut.Shape();
}

// The face of the block's top: the plane at the block's height.
FACE* OurTop(BODY* body) {
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    for (int i = 0; i < faces.count(); ++i) {
        ENTITY_LIST vertices;
        api_get_vertices(faces[i], vertices);
        // A face without vertices must not pass as the top merely because no vertex contradicts
        // it.
        bool top = vertices.count() > 0;
        for (int k = 0; k < vertices.count(); ++k)
            top = top &&
                  std::fabs(static_cast<VERTEX*>(vertices[k])->geometry()->coords().z() - kHeight) < 1e-9;
        if (top)
            return static_cast<FACE*>(faces[i]);
    }
    std::abort();
}

// The walls of the block and of the holes also have vertices at z = 0, so only the face lying
// wholly at the block's height passes.
TopoDS_Face BareTop(const TopoDS_Shape& shape) {
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        bool top = true;
        for (TopExp_Explorer v(e.Current(), TopAbs_VERTEX); v.More(); v.Next())
            top = top && std::fabs(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).Z() - kHeight) < 1e-9;
        if (top)
            return TopoDS::Face(e.Current());
    }
    std::abort();
}

bool Compare(int count, int runs) {
    BODY* block = OurBlock(count);
    const TopoDS_Shape bare = BareBlock(count);
    const TopoDS_Face bareTop = BareTop(bare);
    api_set_int_option("lop_check_invert", 1);

    const bench::Timings shell = bench::Interleaved(
        runs,
        [&] {
            // Hollowing changes the body in place, so each run works on a fresh copy, and the open
            // face must be looked up in that copy: a face of `block` would belong to another body.
            BODY* copy = nullptr;
            if (!api_copy_body(block, copy).ok())
                std::abort();
            FACE* open[] = {OurTop(copy)};
            if (!api_hollow_body(copy, 1, open, -kWall, SPAposition(0, 0, 0), SPAposition(0, 0, 0)).ok())
                std::abort();
            api_del_entity(copy);
        },
        [&] {
            BRepOffsetAPI_MakeThickSolid thick;
            TopTools_ListOfShape open;
            open.Append(bareTop);
            // The engine leaves `bare` as it is and builds a new shape, so no copy is needed here.
            // The intersection join extends neighbouring faces until they meet instead of rounding
            // the gap with arcs.
            thick.MakeThickSolidByJoin(bare, open, -kWall, 1e-6, BRepOffset_Skin, Standard_False,
                                       Standard_False, GeomAbs_Intersection);
            if (!thick.IsDone())
                std::abort();
        });
    bool met = bench::ReportGoal(("shell of a block with " + std::to_string(count) + " holes").c_str(), shell,
                                 kGoal);

    const bench::Timings offset = bench::Interleaved(
        runs,
        [&] {
            BODY* copy = nullptr;
            if (!api_copy_body(block, copy).ok() ||
                !api_offset_body(copy, kOffset, SPAposition(0, 0, 0), SPAposition(0, 0, 0)).ok())
                std::abort();
            api_del_entity(copy);
        },
        [&] {
            BRepOffsetAPI_MakeOffsetShape made;
            made.PerformByJoin(bare, kOffset, 1e-6, BRepOffset_Skin, Standard_False, Standard_False,
                               GeomAbs_Intersection);
            if (!made.IsDone())
                std::abort();
        });
    // The report stands before `met`, so the offset is still printed when the shell has missed its
    // goal.
    met = bench::ReportGoal(("offset of a block with " + std::to_string(count) + " holes").c_str(), offset,
                            kGoal) &&
          met;
    api_del_entity(block);
    return met;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    bool met = true;
    // Compare comes first in the && for the same reason: a miss at 1 hole must not skip 20 and
    // 100. The exit code is 0 only when all six goals are met.
    for (int count : {1, 20, 100})
        met = Compare(count, runs) && met;
    return met ? 0 : 1;
}
