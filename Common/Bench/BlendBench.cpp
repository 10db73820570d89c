// Rounds and chamfers: all 12 edges of a block and the 48 upright edges of a plate with 12 square bosses,
// through the kernel's blend calls (which also carry every face's and edge's handle through the change),
// against the engine's own fillet and chamfer builders on the same edges of the same shapes; and on the
// plate, rounds marked with three constant radii in turn and rounds from one radius to another, fixed
// together, against the engine's fillet builder given each edge's radius or radii; and every edge of a
// block and of a plate with 40 drilled holes rounded by the regeneration of a subtype-235 solid, as the
// fillet command's constant round writes it, against the engine's fillet builder on the same edges.
#include "BenchSupport.h"

#include "AcisGEI/AcisBlend.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Blends.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kBlock = 10.0;
constexpr double kBoss = 2.0;
constexpr double kBossHeight = 3.0;
constexpr double kPlateTop = 2.0;

// The centres of the 4 x 3 bosses on the 40 x 30 plate.
std::vector<std::pair<double, double>> BossCentres() {
    std::vector<std::pair<double, double>> centres;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            centres.push_back({-15.0 + 10.0 * col, -10.0 + 10.0 * row});
    return centres;
}

// An upright edge of a boss: it runs along z above the plate.
bool BossEdge(const gp_Pnt& a, const gp_Pnt& b) {
    return std::fabs(a.X() - b.X()) < 1e-9 && std::fabs(a.Y() - b.Y()) < 1e-9 && a.Z() > kPlateTop - 1e-9 &&
           b.Z() > kPlateTop - 1e-9;
}

BODY* OurBlock() {
    BODY* block = nullptr;
    if (!api_make_cuboid(kBlock, kBlock, kBlock, block).ok())
        std::abort();
    return block;
}

BODY* OurPlate() {
    BODY* plate = nullptr;
    if (!api_make_cuboid(40, 30, 4, plate).ok())
        std::abort();
    for (const auto& c : BossCentres()) {
        BODY* boss = nullptr;
        if (!api_make_cuboid(kBoss, kBoss, kBossHeight, boss).ok() ||
            !api_apply_transf(boss,
                              translate_transf(SPAvector(c.first, c.second, kPlateTop + kBossHeight / 2)))
                 .ok() ||
            !api_unite(boss, plate).ok())
            std::abort();
    }
    return plate;
}

ENTITY_LIST OurEdges(BODY* body, bool bossesOnly) {
    ENTITY_LIST all, picked;
    api_get_edges(body, all);
    for (int i = 0; i < all.count(); ++i) {
        auto* e = static_cast<EDGE*>(all[i]);
        const curve& c = e->geometry()->equation();
        double t0 = 0, t1 = 0;
        c.param_range(t0, t1);
        SPAposition a = c.eval_position(t0), b = c.eval_position(t1);
        if (!bossesOnly || BossEdge(gp_Pnt(a.x(), a.y(), a.z()), gp_Pnt(b.x(), b.y(), b.z())))
            picked.add(e);
    }
    return picked;
}

TopoDS_Shape BareBlock() {
    return BRepPrimAPI_MakeBox(gp_Pnt(-kBlock / 2, -kBlock / 2, -kBlock / 2), kBlock, kBlock, kBlock).Shape();
}

TopoDS_Shape BarePlate() {
    TopTools_ListOfShape args, tools;
    args.Append(BRepPrimAPI_MakeBox(gp_Pnt(-20, -15, -2), 40, 30, 4).Shape());
    for (const auto& c : BossCentres())
        tools.Append(BRepPrimAPI_MakeBox(gp_Pnt(c.first - kBoss / 2, c.second - kBoss / 2, kPlateTop), kBoss,
                                         kBoss, kBossHeight)
                         .Shape());
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(args);
    fuse.SetTools(tools);
    fuse.Build();
    if (!fuse.IsDone())
        std::abort();
    return fuse.Shape();
}

std::vector<TopoDS_Edge> BareEdges(const TopoDS_Shape& shape, bool bossesOnly) {
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    std::vector<TopoDS_Edge> picked;
    for (int i = 1; i <= edges.Extent(); ++i) {
        BRepAdaptor_Curve c(TopoDS::Edge(edges(i)));
        if (!bossesOnly || BossEdge(c.Value(c.FirstParameter()), c.Value(c.LastParameter())))
            picked.push_back(TopoDS::Edge(edges(i)));
    }
    return picked;
}

// Rounds whose radii the edges carry are held to this ratio against the engine's fillet builder given
// each edge's radii directly.
constexpr double kMarkedGoal = 1.2;
// The regenerated rounds are held to this ratio against the engine's fillet builder on the same edges.
constexpr double kRegeneratedGoal = 1.3;

// One comparison: `ours` blends a fresh copy of the body made before the clock starts.
bool Compare(const char* name, int runs, BODY* original, bool bossesOnly, bool chamfer, double size,
             const TopoDS_Shape& bare) {
    std::vector<BODY*> copies(runs + 1, nullptr);
    for (BODY*& c : copies)
        if (!api_copy_body(original, c).ok())
            std::abort();
    std::vector<ENTITY_LIST> lists;
    for (BODY* c : copies)
        lists.push_back(OurEdges(c, bossesOnly));
    size_t next = 0;
    const size_t expected = static_cast<size_t>(lists[0].count());
    const std::vector<TopoDS_Edge> bareEdges = BareEdges(bare, bossesOnly);
    if (bareEdges.size() != expected)
        std::abort();
    // One fresh copy a run of ours, the warm-up's included.
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            const ENTITY_LIST& edges = lists[next++];
            outcome o = chamfer ? api_chamfer_edges(edges, size) : api_blend_edges(edges, size);
            if (!o.ok() || static_cast<size_t>(edges.count()) != expected)
                std::abort();
        },
        [&] {
            if (chamfer) {
                BRepFilletAPI_MakeChamfer make(bare);
                for (const TopoDS_Edge& e : bareEdges)
                    make.Add(size, e);
                make.Build();
                if (!make.IsDone())
                    std::abort();
            } else {
                BRepFilletAPI_MakeFillet make(bare);
                for (const TopoDS_Edge& e : bareEdges)
                    make.Add(size, e);
                make.Build();
                if (!make.IsDone())
                    std::abort();
            }
        });
    for (BODY* c : copies)
        api_del_entity(c);
    std::printf("%zu edges: ", expected);
    return bench::ReportGoal(name, timings, kMarkedGoal);
}

// The radii of the marked rounds: three in turn along the list of edges, or two, one at each end.
constexpr double kThreeRadii[3] = {0.2, 0.3, 0.4};
constexpr double kStartRadius = 0.2;
constexpr double kEndRadius = 0.4;

// Marks the edges of the plate's bosses with constant radii in turn, or with two-end radii, and fixes
// the marks of the body at once.
void MarkAndFix(BODY* body, const ENTITY_LIST& edges, bool twoEnds) {
    if (twoEnds) {
        var_radius* made = nullptr;
        if (!api_make_radius_two_ends(kStartRadius, kEndRadius, made).ok())
            std::abort();
        std::unique_ptr<var_radius> radius(made);
        if (!api_set_abh_blends(edges, radius.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                 .ok())
            std::abort();
    } else {
        for (int k = 0; k < 3; ++k) {
            ENTITY_LIST group;
            for (int i = k; i < edges.count(); i += 3)
                group.add(edges[i]);
            if (!api_set_const_rounds(group, kThreeRadii[k], 0.0, 0.0, 0.0, 0.0, 1, 1, 0.0, 0.0, 0).ok())
                std::abort();
        }
    }
    ENTITY_LIST graph;
    graph.add(body);
    if (!api_fix_blends(graph).ok())
        std::abort();
}

// One comparison of marked rounds on the plate's bosses: each run fixes a fresh copy made before the
// clock starts. True when the goal is met.
bool CompareMarked(const char* name, int runs, BODY* original, bool twoEnds, const TopoDS_Shape& bare) {
    std::vector<BODY*> copies(runs + 1, nullptr);
    for (BODY*& c : copies)
        if (!api_copy_body(original, c).ok())
            std::abort();
    std::vector<ENTITY_LIST> lists;
    for (BODY* c : copies)
        lists.push_back(OurEdges(c, true));
    const std::vector<TopoDS_Edge> bareEdges = BareEdges(bare, true);
    if (bareEdges.size() != static_cast<size_t>(lists[0].count()))
        std::abort();
    size_t next = 0;
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            MarkAndFix(copies[next], lists[next], twoEnds);
            ++next;
        },
        [&] {
            BRepFilletAPI_MakeFillet make(bare);
            for (size_t i = 0; i < bareEdges.size(); ++i) {
                if (twoEnds)
                    make.Add(kStartRadius, kEndRadius, bareEdges[i]);
                else
                    make.Add(kThreeRadii[i % 3], bareEdges[i]);
            }
            make.Build();
            if (!make.IsDone())
                std::abort();
        });
    for (BODY* c : copies)
        api_del_entity(c);
    std::printf("%zu edges: ", bareEdges.size());
    return bench::ReportGoal(name, timings, kMarkedGoal);
}

// The plate of the regenerated rounds: 8 x 5 holes drilled through it.
constexpr int kHoleRows = 5;
constexpr int kHoleColumns = 8;
constexpr double kHolePitch = 4.0;
constexpr double kHoleRadius = 0.8;
constexpr double kDrilledThickness = 2.0;

SPAposition HoleBase(int r, int c) {
    return SPAposition((c - (kHoleColumns - 1) / 2.0) * kHolePitch, (r - (kHoleRows - 1) / 2.0) * kHolePitch,
                       -kDrilledThickness);
}

BODY* OurDrilledPlate() {
    BODY* plate = nullptr;
    if (!api_make_cuboid(kHoleColumns * kHolePitch, kHoleRows * kHolePitch, kDrilledThickness, plate).ok())
        std::abort();
    for (int r = 0; r < kHoleRows; ++r)
        for (int c = 0; c < kHoleColumns; ++c) {
            const SPAposition base = HoleBase(r, c);
            BODY* drill = nullptr;
            if (!api_solid_cylinder_cone(base, base + SPAvector(0, 0, 2 * kDrilledThickness), kHoleRadius,
                                         kHoleRadius, kHoleRadius, nullptr, drill)
                     .ok() ||
                !api_subtract(drill, plate).ok())
                std::abort();
        }
    return plate;
}

TopoDS_Shape BareDrilledPlate() {
    const TopoDS_Shape plate =
        BRepPrimAPI_MakeBox(
            gp_Pnt(-kHoleColumns * kHolePitch / 2, -kHoleRows * kHolePitch / 2, -kDrilledThickness / 2),
            kHoleColumns * kHolePitch, kHoleRows * kHolePitch, kDrilledThickness)
            .Shape();
    TopoDS_Compound drills;
    BRep_Builder builder;
    builder.MakeCompound(drills);
    for (int r = 0; r < kHoleRows; ++r)
        for (int c = 0; c < kHoleColumns; ++c) {
            const SPAposition base = HoleBase(r, c);
            builder.Add(drills,
                        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(base.x(), base.y(), base.z()), gp::DZ()),
                                                 kHoleRadius, 2 * kDrilledThickness)
                            .Shape());
        }
    BRepAlgoAPI_Cut cut(plate, drills);
    if (!cut.IsDone())
        std::abort();
    return cut.Shape();
}

// The edges between two different faces: a cylinder's seam rounds nothing.
std::vector<TopoDS_Edge> BareSharpEdges(const TopoDS_Shape& shape) {
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
    std::vector<TopoDS_Edge> picked;
    for (int i = 1; i <= faces.Extent(); ++i)
        if (faces(i).Extent() == 2)
            picked.push_back(TopoDS::Edge(faces.FindKey(i)));
    return picked;
}

// The link kind from a blend solid to the solid it rounds.
constexpr int kBlendBaseLink = 53;

// A subtype-235 solid that rounds every edge between two faces of the base, each item keyed by the edge's id
// with its two faces, as the fillet command's first constant option writes it.
SolidEntity* NewRound(SolidEntity* base, double radius, std::vector<FeatureItem>& items) {
    auto* blend = new BlendSolid;
    blend->attributes.subtype = 235;
    CreateLink(base, blend, kBlendBaseLink, 0, 4);
    DynArray ids(sizeof(int32_t), 16);
    AcisCollectIds(base, 2, &ids);
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(ids.At(i));
        // A hole's seam has its wall on both sides.
        ENTITY_LIST faces;
        api_get_faces(AcisFindEdgeById(AcisGetEntity(base), id, 0), faces);
        if (faces.count() != 2 || !AcisIsSharpEdge(base, id))
            continue;
        int32_t face1 = 0, face2 = 0;
        AcisFaceIdsOfEdge(base, id, &face1, &face2);
        SetBlendFeatureParams(blend, id, face1, face2, radius, 1);
        items.push_back(FeatureItem{Vec3{0, 0, 0}, id});
    }
    for (FeatureItem& item : items)
        blend->itemList.Append(&item);
    blend->paramValues[0] = radius;
    blend->optionWords[3] = 24;
    return blend;
}

// One comparison of a regenerated round: each run rebuilds the blend solid's body from its base.
// Returns our time over the engine's.
bool CompareRegenerated(const char* name, int runs, EntityList& drawing, BODY* body, double radius,
                        const TopoDS_Shape& bare) {
    auto* base = new SolidEntity;
    base->attributes.subtype = 16;
    BODY* copy = nullptr;
    if (!api_copy_body(body, copy).ok() || AcisAttachBody(base, copy, 1) != 1)
        std::abort();
    drawing.AddEntity(base);
    std::vector<FeatureItem> items;
    SolidEntity* blend = NewRound(base, radius, items);
    drawing.AddEntity(blend);
    const std::vector<TopoDS_Edge> bareEdges = BareSharpEdges(bare);
    if (bareEdges.size() != items.size()) {
        std::fprintf(stderr, "%s: %zu edges of ours, %zu of the engine's\n", name, items.size(),
                     bareEdges.size());
        std::abort();
    }
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            if (blend->Regenerate() <= 0 || !blend->body) {
                std::fprintf(stderr, "%s: the regeneration failed\n", name);
                std::abort();
            }
        },
        [&] {
            BRepFilletAPI_MakeFillet make(bare);
            for (const TopoDS_Edge& e : bareEdges)
                make.Add(radius, e);
            make.Build();
            if (!make.IsDone()) {
                std::fprintf(stderr, "%s: the engine's fillet failed\n", name);
                std::abort();
            }
        });
    // Both rounded the same edges alike: the volumes agree.
    BRepFilletAPI_MakeFillet make(bare);
    for (const TopoDS_Edge& e : bareEdges)
        make.Add(radius, e);
    GProp_GProps props;
    BRepGProp::VolumeProperties(make.Shape(), props);
    double ourVolume = 0, accuracy = 0, moments[3];
    SPAposition centroid;
    tensor inertia;
    SPAunit_vector axes[3];
    if (!api_body_mass_pr(static_cast<BODY*>(AcisGetEntity(blend)), SPAposition(0, 0, 0),
                          SPAunit_vector(0, 0, 1), 2, 1e-6, ourVolume, centroid, inertia, moments, axes,
                          accuracy)
             .ok() ||
        std::fabs(ourVolume - props.Mass()) > 1e-4 * props.Mass()) {
        std::fprintf(stderr, "%s: volume %.6f, the engine's %.6f\n", name, ourVolume, props.Mass());
        std::abort();
    }
    std::printf("%zu edges: ", items.size());
    return bench::ReportGoal(name, timings, kRegeneratedGoal);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 7);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    LoadStringTable();
    AppState state;
    gAppState = &state;
    EntityList drawing;
    gDrawing = &drawing;
    if (AcisStartModeller() != 1)
        return 1;
    BODY* block = OurBlock();
    BODY* plate = OurPlate();
    const TopoDS_Shape bareBlock = BareBlock(), barePlate = BarePlate();
    // The plain rounds and chamfers are held to the marked rounds' goal: the same builder, without marks.
    bool met = Compare("rounds of a block", runs, block, false, false, 1.0, bareBlock);
    met = Compare("chamfers of a block", runs, block, false, true, 1.0, bareBlock) && met;
    met = Compare("rounds of a plate with bosses", runs, plate, true, false, 0.3, barePlate) && met;
    met = Compare("chamfers of a plate with bosses", runs, plate, true, true, 0.3, barePlate) && met;
    met = CompareMarked("rounds of three radii on a plate with bosses", runs, plate, false, barePlate) && met;
    met = CompareMarked("two-end rounds on a plate with bosses", runs, plate, true, barePlate) && met;
    BODY* drilled = OurDrilledPlate();
    met = CompareRegenerated("subtype-235 rounds of a block", runs, drawing, block, 1.0, bareBlock) && met;
    met = CompareRegenerated("subtype-235 rounds of a plate with 40 holes", runs, drawing, drilled, 0.2,
                             BareDrilledPlate()) &&
          met;
    drawing.Clear(true);
    gDrawing = nullptr;
    api_del_entity(block);
    api_del_entity(plate);
    api_del_entity(drilled);
    AcisStopModeller();
    gAppState = nullptr;
    return met ? 0 : 1;
}
