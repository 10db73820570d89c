// The skin solid through 30 circular sections, rebuilt as the solid skin command leaves it, against the
// engine's own skinning of the same 30 circles (goal: at most 1.3 times); and the regeneration of a
// stitched solid from 600 sheets that close a cube of side 10 (each side cut into 10 x 10 unit squares),
// against the engine's sewing of the same faces followed by its solid fixing (goal: at most 1.3 times).
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSections = 30;
constexpr int kSide = 10;
constexpr double kGoal = 1.3;

// The radius of section k: a gentle swell along the axis.
double SectionRadius(int k) {
    return 1.0 + 0.3 * std::sin(k * 0.4);
}

bool CompareSkin(int runs) {
    EntityList& drawing = *gDrawing;
    auto* skin = new SkinSolid;
    SkinSolid::SetOptionBit(skin, kSkinArcLength, true);
    SkinSolid::SetOptionBit(skin, kSkinNoTwist, true);
    SkinSolid::SetOptionBit(skin, kSkinAlignDirections, true);
    skin->paramValues[1] = 1.0;
    for (int k = 0; k < kSections; ++k) {
        auto* circle =
            new CircleEntity(Vec3{0, 0, double(k)}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, SectionRadius(k), 0, 360);
        drawing.AddEntity(circle);
        CreateLink(circle, skin, 64, 0, 1);
    }
    drawing.AddEntity(skin);
    std::vector<TopoDS_Wire> wires;
    for (int k = 0; k < kSections; ++k) {
        const gp_Circ circ(gp_Ax2(gp_Pnt(0, 0, k), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0)), SectionRadius(k));
        wires.push_back(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circ).Edge()).Wire());
    }
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            if (skin->Regenerate() != 1 || !skin->body)
                std::abort();
        },
        [&] {
            BRepOffsetAPI_ThruSections thru(Standard_True, Standard_False, 1e-6);
            for (const TopoDS_Wire& wire : wires)
                thru.AddWire(wire);
            thru.Build();
            if (!thru.IsDone())
                std::abort();
        });
    return bench::ReportGoal("skin through 30 circles", timings, kGoal);
}

// The unit square (i, j) of side `face` (0-5: -x, +x, -y, +y, -z, +z) of the cube from the origin to
// (10, 10, 10): the centre of the unit cube whose outer face it is, and that face's outward normal.
void SquareCell(int face, int i, int j, double centre[3], double normal[3]) {
    const int axis = face / 2;
    const bool high = face % 2 == 1;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    centre[axis] = high ? kSide - 0.5 : 0.5;
    centre[u] = i + 0.5;
    centre[v] = j + 0.5;
    normal[0] = normal[1] = normal[2] = 0;
    normal[axis] = high ? 1 : -1;
}

// The 600 sheets as surfaces of the drawing, each one unit square of the cube's sides.
void OurSheetSurfaces(std::vector<SurfaceEntity*>& sheets) {
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) {
                double c[3], n[3];
                SquareCell(face, i, j, c, n);
                BODY* box = nullptr;
                if (!api_make_cuboid(1, 1, 1, box).ok())
                    std::abort();
                api_apply_transf(box, translate_transf(SPAvector(c[0], c[1], c[2])));
                api_change_body_trans(box, nullptr, 0);
                ENTITY_LIST faces;
                api_get_faces(box, faces);
                BODY* sheet = nullptr;
                for (int f = 0; f < faces.count() && !sheet; ++f) {
                    auto* candidate = static_cast<FACE*>(faces[f]);
                    const SPAunit_vector d = planar_face_normal(candidate);
                    if (d.x() * n[0] + d.y() * n[1] + d.z() * n[2] > 0.99) {
                        FACE* one[1] = {candidate};
                        if (!api_sheet_from_ff(1, one, sheet).ok())
                            std::abort();
                    }
                }
                api_del_entity(box);
                auto* surface = new SurfaceEntity;
                if (!sheet || AcisAttachBody(surface, sheet, 1) != 1)
                    std::abort();
                gDrawing->AddEntity(surface);
                sheets.push_back(surface);
            }
}

TopoDS_Shape BareSheets() {
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) {
                double c[3], n[3];
                SquareCell(face, i, j, c, n);
                const TopoDS_Shape box =
                    BRepPrimAPI_MakeBox(gp_Pnt(c[0] - 0.5, c[1] - 0.5, c[2] - 0.5), 1, 1, 1).Shape();
                // The face of the side, copied on its own as our sheets are.
                for (TopExp_Explorer ex(box, TopAbs_FACE); ex.More(); ex.Next()) {
                    TopoDS_Vertex first, last;
                    gp_Pnt mid(0, 0, 0);
                    int count = 0;
                    for (TopExp_Explorer vx(ex.Current(), TopAbs_VERTEX); vx.More(); vx.Next(), ++count) {
                        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(vx.Current()));
                        mid.SetXYZ(mid.XYZ() + p.XYZ());
                    }
                    mid.SetXYZ(mid.XYZ() / count);
                    const double out[3] = {mid.X() - c[0], mid.Y() - c[1], mid.Z() - c[2]};
                    if (out[0] * n[0] + out[1] * n[1] + out[2] * n[2] > 0.4)
                        builder.Add(all, BRepBuilderAPI_Copy(ex.Current()).Shape());
                }
            }
    return all;
}

bool CompareStitch(int runs) {
    std::vector<SurfaceEntity*> sheets;
    OurSheetSurfaces(sheets);
    auto* stitched = new SolidEntity;
    stitched->attributes.subtype = 223;
    stitched->optionWords[1] = 1;
    stitched->optionWords[3] = 1;
    stitched->paramValues[0] = 0.1;
    stitched->paramValues[1] = 1.0;
    stitched->paramValues[2] = 0.1;
    for (SurfaceEntity* sheet : sheets)
        CreateLink(sheet, stitched, 63, 0, 1);
    gDrawing->AddEntity(stitched);
    const TopoDS_Shape bare = BareSheets();
    TopoDS_Solid bareSolid;
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            if (stitched->Regenerate() != 1 || stitched->optionWords[2] != 1)
                std::abort();
        },
        [&] {
            BRepBuilderAPI_Sewing sew(0.1);
            sew.Add(bare);
            sew.Perform();
            TopExp_Explorer shell(sew.SewedShape(), TopAbs_SHELL);
            if (!shell.More())
                std::abort();
            ShapeFix_Solid fix;
            bareSolid = fix.SolidFromShell(TopoDS::Shell(shell.Current()));
            if (bareSolid.IsNull())
                std::abort();
        });
    // Both sides start from the same 600 faces and must end with the same closed solid's faces.
    TopTools_IndexedMapOfShape bareIn, bareOut;
    TopExp::MapShapes(bare, TopAbs_FACE, bareIn);
    TopExp::MapShapes(bareSolid, TopAbs_FACE, bareOut);
    ENTITY_LIST ourOut;
    api_get_faces(AcisGetEntity(stitched), ourOut);
    const bool sameIn = bench::SameCount("stitch input faces", long(sheets.size()), bareIn.Extent());
    const bool sameOut = bench::SameCount("stitch solid faces", ourOut.count(), bareOut.Extent());
    const bool met = bench::ReportGoal("stitch 600 sheets into a solid", timings, kGoal);
    return met && sameIn && sameOut;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    AppState state;
    gAppState = &state;
    EntityList drawing;
    gDrawing = &drawing;
    if (!AcisStartModeller())
        return 1;
    const bool skin = CompareSkin(runs);
    const bool stitch = CompareStitch(runs);
    AcisStopModeller();
    return skin && stitch ? 0 : 1;
}
