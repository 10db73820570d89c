// The surface feature and local palettes' commands without a window: offsets of planes and faces changed
// through their typed value and the Ctrl flip, and the spline edits that replace a surface, taken back by
// undo.
#include "Solids/SurfaceFeatureCommands.h"
#include "Solids/SurfaceLocalCommands.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSkin.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysSound.h"
#include "Shell/QuickBar.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/ProfileCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePalettes.h"
#include "Solids/SurfacePointGrid.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <cmath>
#include <vector>

namespace {

class SurfaceFeatureTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        gSurfaceDefaults = SurfaceCommandDefaults();
        gOffsetSurfaces.RemoveAll(1, 0);
        gEditedSurface = nullptr;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        gOffsetSurfaces.RemoveAll(1, 0);
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    // The selection holds the records: an entity with the picked items (faces or edges).
    void Select(const std::vector<std::pair<DrawingEntity*, std::vector<int32_t>>>& picks) {
        selection.records.assign(picks.size() + 1, PickRecord());
        for (size_t i = 0; i < picks.size(); ++i) {
            PickRecord& record = selection.records[i];
            record.entity = picks[i].first;
            record.pickKind = picks[i].second.empty() ? kPickWhole : kPickFace;
            record.hitItems = picks[i].second;
            record.hitCount = int32_t(picks[i].second.size());
        }
        selection.recordCount = int32_t(picks.size());
    }
    std::vector<DrawingEntity*> Live(int kind) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity->Kind() == kind && !node->entity->IsErased())
                out.push_back(node->entity);
        return out;
    }
    InfinitePlaneEntity* Plane(const Vec3& point, const Vec3& normal) {
        auto* plane = new InfinitePlaneEntity;
        plane->attributes.subtype = kInfinitePlaneSymbol;
        plane->normal = normal;
        plane->SetPoints(&point, 1);
        drawing.AddEntity(plane);
        return plane;
    }
    // The face of the entity's body under the point.
    static int32_t FaceAt(DrawingEntity* entity, const Vec3& point) {
        Vec3 foot;
        double u = 0, v = 0;
        int32_t face = -1;
        AcisPickEntity(entity, point, foot, &u, &v, &face);
        return face;
    }
    // How far the point lies from the entity's body.
    static double DistanceFrom(DrawingEntity* entity, const Vec3& point) {
        Vec3 foot;
        double u = 0, v = 0;
        int32_t face = -1;
        if (!AcisPickEntity(entity, point, foot, &u, &v, &face))
            return -1;
        return (foot - point).Length();
    }
    static void Type(PromptFieldCallback callback, std::vector<String> texts) {
        texts.resize(6);
        const uint8_t types[6] = {};
        callback(texts.data(), types, 0, 0);
    }

    UndoList undo;
    SelectionSet selection;
};

// With the prompt bar, which the offsets are attached to.
class SurfaceOffsetBarTest : public SurfaceFeatureTest {
protected:
    void SetUp() override {
        SurfaceFeatureTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        gQuickBar = new QuickBar();
        gCurrentDC = nullptr;
    }
    void TearDown() override {
        SetPromptCallback(nullptr);
        delete gQuickBar;
        gQuickBar = nullptr;
        gCurrentDC = nullptr;
        SurfaceFeatureTest::TearDown();
    }
};

// A plane z = 0 and the top face (z = 5) of a 10 block picked together at the offset 0.25.
TEST_F(SurfaceOffsetBarTest, APlaneAndASolidFaceOffsetInOneGroupAndATypedValueMovesBoth) {
    InfinitePlaneEntity* plane = Plane(Vec3{0, 0, 0}, Vec3{0, 0, 1});
    SolidEntity* block = MakeTenBlock(drawing);
    const int32_t top = FaceAt(block, Vec3{0, 0, 5});
    ASSERT_GE(top, 0);
    Select({{plane, {}}, {block, {top}}});
    const int32_t groups = undo.CountGroups();
    ASSERT_EQ(BuildOffsets(), 2);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    ASSERT_EQ(Live(2).size(), 2u);
    auto* copy = static_cast<InfinitePlaneEntity*>(Live(2)[1]);
    EXPECT_NEAR(copy->points[0].z, 0.25, 1e-9);
    ASSERT_EQ(Live(15).size(), 1u);
    auto* offset = static_cast<SurfaceEntity*>(Live(15)[0]);
    EXPECT_EQ(offset->attributes.subtype, 223);
    EXPECT_NEAR(KernelArea(offset), 100, 1e-6);
    EXPECT_NEAR(DistanceFrom(offset, Vec3{1, 2, 5.25}), 0, 1e-6);
    EXPECT_EQ(selection.recordCount, 2);

    EXPECT_EQ(GetPromptEntity(1), copy);
    Type(OffsetValueCallback, {String(u"1")});
    EXPECT_EQ(undo.CountGroups(), groups + 2);
    EXPECT_NEAR(copy->points[0].z, 1, 1e-9);
    EXPECT_NEAR(DistanceFrom(offset, Vec3{1, 2, 6}), 0, 1e-6);
    // The typed value changed that pick; a second one changes nothing more.
    Type(OffsetValueCallback, {String(u"2")});
    EXPECT_EQ(undo.CountGroups(), groups + 2);
    undo.Undo(1, 0);
    EXPECT_NEAR(copy->points[0].z, 0.25, 1e-9);
    EXPECT_NEAR(DistanceFrom(offset, Vec3{1, 2, 5.25}), 0, 1e-6);
    undo.Undo(1, 0);
    EXPECT_EQ(Live(2).size(), 1u);
    EXPECT_EQ(Live(15).size(), 0u);
}

TEST_F(SurfaceOffsetBarTest, TheCtrlFlipPutsTheOffsetsOnTheOtherSideInAGroupOfItsOwn) {
    InfinitePlaneEntity* plane = Plane(Vec3{0, 0, 1}, Vec3{0, 0, 1});
    SolidEntity* block = MakeTenBlock(drawing);
    Select({{plane, {}}, {block, {FaceAt(block, Vec3{0, 0, 5})}}});
    ASSERT_EQ(BuildOffsets(), 2);
    auto* copy = static_cast<InfinitePlaneEntity*>(Live(2)[1]);
    auto* offset = static_cast<SurfaceEntity*>(Live(15)[0]);
    const int32_t groups = undo.CountGroups();
    state.ctrlTime = -1;
    EXPECT_EQ(OffsetFlipCtrlHook(0), 1);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_NEAR(gSurfaceDefaults.offsetValue, -0.25, 1e-12);
    EXPECT_NEAR(copy->points[0].z, 0.75, 1e-9);
    EXPECT_NEAR(DistanceFrom(offset, Vec3{1, 2, 4.75}), 0, 1e-6);
    // Ctrl going down flips nothing.
    state.ctrlTime = 5;
    OffsetFlipCtrlHook(0);
    EXPECT_NEAR(copy->points[0].z, 0.75, 1e-9);
    undo.Undo(1, 0);
    EXPECT_NEAR(copy->points[0].z, 1.25, 1e-9);
    EXPECT_NEAR(DistanceFrom(offset, Vec3{1, 2, 5.25}), 0, 1e-6);
}

int gSkinWires = 0;

// A flat sheet through the corner with the two sides, made from its 2 x 2 control points.
SurfaceEntity* FlatSheet(EntityList& drawing, const Vec3& corner, const Vec3& u, const Vec3& v) {
    SurfacePointGrid grid;
    grid.Clear();
    grid.countU = grid.countV = 2;
    grid.degreeU = grid.degreeV = 1;
    grid.knotCountU = grid.knotCountV = 4;
    double knots[4] = {0, 0, 1, 1};
    double weights[4] = {1, 1, 1, 1};
    Vec3 points[4] = {corner, corner + v, corner + u, corner + u + v};
    grid.knotsU = grid.knotsV = knots;
    grid.weights = weights;
    grid.controlPoints = points;
    auto* sheet = new SurfaceEntity;
    sheet->attributes.subtype = kSurfacePlain;
    EXPECT_TRUE(AcisSurfaceFromControlPoints(&grid, sheet));
    drawing.AddEntity(sheet);
    return sheet;
}

// A curve picked first and then an edge of a sheet: the draft skins from the sheet's edge y = 0 to the line
// 1 below and 1 aside of it, a band 3 long and the square root of 2 wide.
TEST_F(SurfaceFeatureTest, ADraftFromASheetEdgeToACurveSkinsBetweenThem) {
    SurfaceEntity* sheet = FlatSheet(drawing, Vec3{0, 0, 0}, Vec3{3, 0, 0}, Vec3{0, 3, 0});
    auto* line = new LineEntity(Vec3{0, -1, 1}, Vec3{3, -1, 1});
    drawing.AddEntity(line);
    int32_t front = -1;
    ENTITY_LIST edges;
    api_get_edges(sheet->body, edges);
    for (int i = 0; i < edges.count() && front < 0; ++i) {
        const int32_t id = AcisGetId(edges[i]);
        DrawingEntity* edge = MakeEdgeCurveEntity(sheet, id);
        Vec3 middle, tangent;
        if (edge && static_cast<CurveEntity*>(edge)->Evaluate(1, 0.5, &middle, &tangent) &&
            (middle - Vec3{1.5, 0, 0}).Length() < 1e-6)
            front = id;
        DetachAllLinks(edge, false, false);
        delete edge;
    }
    ASSERT_GE(front, 0);
    SurfaceEntity* draft = BuildDraftSurface(sheet, line, 0, front);
    ASSERT_NE(draft, nullptr);
    EXPECT_NEAR(KernelArea(draft), 3 * std::sqrt(2.0), 1e-3);
}

// Two sheets meeting at a right angle along the y axis, filleted with the trim option held: the fillet
// and the two sheets' change to owned are one step, and a typed radius another.
TEST_F(SurfaceFeatureTest, AFilletWithTheTrimOptionOwnsBothSheetsInItsGroup) {
    SurfaceEntity* floor = FlatSheet(drawing, Vec3{0, 0, 0}, Vec3{3, 0, 0}, Vec3{0, 3, 0});
    SurfaceEntity* wall = FlatSheet(drawing, Vec3{0, 0, 0}, Vec3{0, 0, 3}, Vec3{0, 3, 0});
    Select({{floor, {}}, {wall, {}}});
    selection.records[0].hitPoints[0] = Vec3{1.5, 1.5, 0};
    selection.records[1].hitPoints[0] = Vec3{0, 1.5, 1.5};
    gFilletTrimOption = 1;
    const int32_t groups = undo.CountGroups();
    SurfaceEntity* fillet = BuildFilletSurface();
    gFilletTrimOption = 0;
    ASSERT_NE(fillet, nullptr);
    EXPECT_EQ(fillet->attributes.subtype, 30);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(floor->attributes.ownerState, 1);
    EXPECT_EQ(wall->attributes.ownerState, 1);
    // A typed radius rebuilds the fillet taken up for editing in a step of its own.
    gEditedSurface = fillet;
    const double area = KernelArea(fillet);
    Type(FilletRadiusCallback, {String(u"0.25")});
    gEditedSurface = nullptr;
    EXPECT_EQ(undo.CountGroups(), groups + 2);
    EXPECT_NEAR(fillet->paramValues[0], 0.25, 1e-12);
    EXPECT_NE(KernelArea(fillet), area);
    undo.Undo(1, 0);
    EXPECT_NEAR(fillet->paramValues[0], 0.5, 1e-12);
    undo.Undo(1, 0);
    EXPECT_EQ(floor->attributes.ownerState, 0);
    EXPECT_EQ(wall->attributes.ownerState, 0);
}

// A draft between two parallel lines 1 apart skins through the count of sections it stores, each a blend
// of the two lines, and keeps their flat square.
TEST_F(SurfaceFeatureTest, ADraftBetweenTwoCurvesSkinsThroughItsSectionCount) {
    auto* a = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    auto* b = new LineEntity(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    drawing.AddEntity(a);
    drawing.AddEntity(b);
    AcisSetSkinWatcher([](const AcisSkinCall& call) { gSkinWires = call.wires; });
    for (int sections : {2, 5}) {
        gSkinWires = 0;
        SurfaceEntity* draft = BuildDraftSurface(a, b, sections, 0);
        ASSERT_NE(draft, nullptr) << sections;
        EXPECT_EQ(draft->attributes.subtype, 27);
        EXPECT_EQ(gSkinWires, sections);
        EXPECT_NEAR(KernelArea(draft), 1, 1e-6);
    }
    AcisSetSkinWatcher(nullptr);
}

// The tangent value typed changes the cover in a step of its own, which undo takes back.
TEST_F(SurfaceOffsetBarTest, ATypedTangentValueIsUndoable) {
    SurfaceEntity* cover = NewConstructionSurface(63);
    cover->paramValues[0] = 0.65;
    drawing.AddEntity(cover);
    AttachPromptEntity(cover);
    const int32_t groups = undo.CountGroups();
    Type(TangentValueCallback, {String(u"0.3")});
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_NEAR(cover->paramValues[0], 0.3, 1e-12);
    undo.Undo(1, 0);
    EXPECT_NEAR(cover->paramValues[0], 0.65, 1e-12);
    // Outside 0 to 1 the value changes no cover.
    AttachPromptEntity(cover);
    Type(TangentValueCallback, {String(u"1.5")});
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_NEAR(cover->paramValues[0], 0.65, 1e-12);
}

// A plain spline sheet over 0 <= x, y <= 3 made from a 4 x 4 grid of control points (degree 3 each way,
// knots 0 and 1 only).
class SurfaceLocalTest : public SurfaceFeatureTest {
protected:
    SurfaceEntity* Sheet() {
        SurfacePointGrid grid;
        grid.Clear();
        grid.countU = grid.countV = 4;
        grid.degreeU = grid.degreeV = 3;
        grid.knotCountU = grid.knotCountV = 8;
        static double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
        static double weights[16];
        static Vec3 points[16];
        for (int i = 0; i < 16; ++i) {
            weights[i] = 1;
            points[i] = Vec3{double(i / 4), double(i % 4), 0};
        }
        grid.knotsU = grid.knotsV = knots;
        grid.weights = weights;
        grid.controlPoints = points;
        auto* sheet = new SurfaceEntity;
        sheet->attributes.subtype = kSurfacePlain;
        EXPECT_TRUE(AcisSurfaceFromControlPoints(&grid, sheet));
        drawing.AddEntity(sheet);
        return sheet;
    }
    static std::vector<double> Knots(DrawingEntity* entity, bool v = false) {
        SurfacePointGrid grid;
        grid.Clear();
        std::vector<double> out;
        if (AcisDumpSplineSurface(entity, &grid))
            out = v ? std::vector<double>(grid.knotsV, grid.knotsV + grid.knotCountV)
                    : std::vector<double>(grid.knotsU, grid.knotsU + grid.knotCountU);
        grid.Free();
        return out;
    }
    static std::vector<double> KnotsU(DrawingEntity* entity) { return Knots(entity); }
};

TEST_F(SurfaceLocalTest, ALinkedSurfaceAsksBeforeItIsReplacedAndAnUnlinkedOneDoesNot) {
    SurfaceEntity* sheet = Sheet();
    EXPECT_EQ(ConfirmBreakLinks(sheet, StringNo(5781), StringNo(3389)), 1);
    SurfaceEntity* dependent = NewConstructionSurface(223);
    drawing.AddEntity(dependent);
    CreateLink(sheet, dependent, 62, 0, 2);
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_EQ(ConfirmBreakLinks(sheet, StringNo(5781), StringNo(3389)), 0);
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo);
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(ConfirmBreakLinks(sheet, StringNo(5781), StringNo(3389)), 1);
}

TEST_F(SurfaceLocalTest, AKnotInsideTheSheetReplacesItAndUndoBringsItBack) {
    SurfaceEntity* sheet = Sheet();
    const int32_t groups = undo.CountGroups();
    ASSERT_TRUE(InsertKnotAtPoint(sheet, Vec3{1.5, 1.5, 0}));
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(sheet->attributes.erased, kErasedUndoable);
    const std::vector<DrawingEntity*> live = Live(15);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->attributes.subtype, kSurfacePlain);
    EXPECT_NEAR(KernelArea(live[0]), 9, 1e-6);
    EXPECT_GT(KnotsU(live[0]).size(), KnotsU(sheet).size());
    undo.Undo(1, 0);
    EXPECT_FALSE(sheet->IsErased());
    EXPECT_EQ(Live(15).size(), 1u);
}

// On the edge x = 0 (the first u knot) only the knot line of constant v goes in.
TEST_F(SurfaceLocalTest, AKnotOnTheFirstUKnotAddsOnlyTheConstantVLine) {
    SurfaceEntity* sheet = Sheet();
    const int beeps = SYS_BeepCount();
    ASSERT_TRUE(InsertKnotAtPoint(sheet, Vec3{0, 1.5, 0}));
    EXPECT_EQ(SYS_BeepCount(), beeps);
    const std::vector<DrawingEntity*> live = Live(15);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(Knots(live[0]).size(), Knots(sheet).size());
    const std::vector<double> v = Knots(live[0], true);
    ASSERT_EQ(v.size(), Knots(sheet, true).size() + 1);
    EXPECT_NEAR(v[4], 0.5, 1e-6);
}

// A count of 1 splits nothing but still replaces the sheet; 3 puts two knot lines in each way.
TEST_F(SurfaceLocalTest, UniformKnotsReplaceTheSheetWithCountMinusOneLinesEachWay) {
    for (const int16_t count : {1, 3}) {
        SurfaceEntity* sheet = Sheet();
        ASSERT_TRUE(InsertUniformKnots(sheet, count)) << count;
        EXPECT_EQ(sheet->attributes.erased, kErasedUndoable);
        DrawingEntity* result = Live(15).back();
        EXPECT_NEAR(KernelArea(result), 9, 1e-6);
        EXPECT_EQ(Knots(result).size(), Knots(sheet).size() + size_t(count - 1)) << count;
        EXPECT_EQ(Knots(result, true).size(), Knots(sheet, true).size() + size_t(count - 1)) << count;
    }
}

TEST_F(SurfaceLocalTest, AKnotOnAKnotCrossingBeepsAndChangesNothing) {
    SurfaceEntity* sheet = Sheet();
    const int32_t groups = undo.CountGroups();
    const int beeps = SYS_BeepCount();
    // The corner (0, 0) lies on four u knots and four v knots.
    EXPECT_FALSE(InsertKnotAtPoint(sheet, Vec3{0, 0, 0}));
    EXPECT_EQ(SYS_BeepCount(), beeps + 16);
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_FALSE(sheet->IsErased());
}

TEST_F(SurfaceLocalTest, UntrimAndElevateReplaceTheSheetByAPlainOne) {
    SurfaceEntity* sheet = Sheet();
    ASSERT_TRUE(UntrimSurface(sheet));
    std::vector<DrawingEntity*> live = Live(15);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(KernelArea(live[0]), 9, 1e-6);
    ASSERT_TRUE(ElevateSurface(static_cast<SurfaceEntity*>(live[0])));
    live = Live(15);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(KernelArea(live[0]), 9, 1e-6);
    SurfacePointGrid grid;
    grid.Clear();
    ASSERT_TRUE(AcisDumpSplineSurface(live[0], &grid));
    EXPECT_EQ(grid.degreeU, 4);
    grid.Free();
}

} // namespace
