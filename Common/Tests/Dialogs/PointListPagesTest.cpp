// The pages with a point list (splines, arbitrary polygons, slabs, meshes) and the conic, polygon, helix
// and mesh curve pages: rows collected and listed, a row's edit kept when the user moves on, only moved
// vertices written (a closed outline's closing point with its first), refused input written nowhere, and
// one undo record per Apply.
#include "AcisGEI/AcisChecks.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/ConicEntity.h"
#include "Dialogs/ConicPolygonHelixPages.h"
#include "Dialogs/DisplayPage.h"
#include "Dialogs/MeshCurvePage.h"
#include "Dialogs/SplinePages.h"
#include "Dialogs/VertexListPages.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "PageTestSupport.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/CoordSystem.h"

#include <cmath>

namespace {

std::string Words(uint32_t number) {
    return Narrow(StringRef(number).GetString());
}

std::string Coordinates(double x, double y, double z) {
    String a, b, c;
    FormatReal(x, &a, 0, 0);
    FormatReal(y, &b, 0, 0);
    FormatReal(z, &c, 0, 0);
    return Narrow(a) + ", " + Narrow(b) + ", " + Narrow(c);
}

// How far a point lies from where it should.
double Off(const Vec3& point, const Vec3& expected) {
    return PointDistance(point, expected);
}

class PointListPagesTest : public PageTest {
protected:
    // The 4 by 3 rectangle at the origin as a slab 2 thick.
    SolidEntity* Slab(double thickness = 2, double draft = 0) {
        const Vec3 corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
        return Add(new ExtrudedPolygonSolid(4, corners, thickness, draft));
    }
    // A through-point spline of the points, laid out by its first regeneration.
    BSplineEntity* Spline(const std::vector<Vec3>& points) {
        auto* spline = Add(new BSplineEntity(points.data(), int32_t(points.size()), 1));
        EXPECT_GT(spline->Regenerate(), 0);
        return spline;
    }
    BSplineEntity* FivePointSpline() {
        return Spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    }
    PolygonEntity* Polygon(uint8_t subtype, const std::vector<Vec3>& points, double sides = 0) {
        auto* polygon = Add(new PolygonEntity);
        polygon->attributes.subtype = subtype;
        polygon->shape = sides;
        polygon->SetPoints(points.data(), int32_t(points.size()));
        return polygon;
    }
    ACurveEntity* Helix(int16_t kind) {
        auto* helix = Add(new ACurveEntity);
        helix->attributes.subtype = 10;
        helix->s2 = kind;
        helix->r[0] = 0.5; // pitch
        helix->r[1] = 2;   // diameter
        helix->r[3] = 3;   // axis length
        const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 3}};
        helix->SetPoints(axis, 2);
        return helix;
    }
    MeshEntity* CurveMesh(uint8_t subtype, int16_t method, double count) {
        auto* mesh = Add(new MeshEntity);
        mesh->attributes.subtype = subtype;
        mesh->samplingLaw = method;
        mesh->parameters[1] = count;
        return mesh;
    }
    void ApplyOnly(EditPage* page) {
        BeginUndo(u"Apply");
        page->Apply();
        EndUndo();
    }
    void SelectRow(EditPage* page, int32_t list, int32_t index) {
        ASSERT_TRUE(ControlOf<ListBox>(list)->SelectIndex(index));
        vekEvent event(kEventListSelChange, 0);
        page->OnCommand(list, event);
    }
    void ClickBox(EditPage* page, int32_t id) {
        vekEvent event(kEventCheckClick, 0);
        page->OnCommand(id, event);
    }
    std::string Row(int32_t list, int32_t index) {
        String text;
        ControlOf<ListBox>(list)->GetItemText(index, text);
        return Narrow(text);
    }
    int32_t Rows(int32_t list) {
        int32_t count = -1;
        ControlOf<ListBox>(list)->GetCount(&count);
        return count;
    }
    bool Enabled(int32_t id) { return SYS_IsWindowEnabled(dialog->FindControl(id)->Window()); }
    // The page shown in the open dialog, as its tab shows it.
    void ShowPage(EditPage* page) {
        if (!dialog->IsOpen())
            dialog->RunModal();
        page->Show(true, false);
    }
    bool Visible(int32_t id) { return dialog->FindControl(id)->IsVisible(); }
    double Volume(SolidEntity* solid) {
        double volume = -1;
        EXPECT_EQ(AcisGetBodyVolume(solid->body, &volume), 1);
        return volume;
    }
    // Applies with a box expected; the box's caption and text.
    SysShownBox ApplyRefused(EditPage* page) {
        gUndoList->ClearAll();
        SYS_ScriptBoxAnswer(SysButtonOk);
        ApplyOnly(page);
        return SYS_LastScriptedBox();
    }
};

// --- Slabs ---

TEST_F(PointListPagesTest, ASlabListsItsFourCornersAndMovingTheFirstMovesTheClosingPointInOneUndo) {
    SolidEntity* slab = Slab();
    ASSERT_EQ(slab->pointCount, 5);
    const double before = Volume(slab);
    EXPECT_NEAR(before, 24, 1e-6);
    const std::vector<int32_t> tabs = Fill({slab});
    ASSERT_EQ(tabs, (std::vector<int32_t>{kSlabPageCode, kDisplayPageCode, kEntDataPageCode}));
    EXPECT_EQ(Rows(1009), 4);
    EXPECT_EQ(Row(1009, 2), Coordinates(4, 3, 0));
    EXPECT_EQ(Narrow(TextOf(1002)), Words(2375) + " 1 / 4");

    Type(1003, u"-1");
    dialog->ApplyChanges();
    EXPECT_LT(Off(slab->points[0], Vec3{-1, 0, 0}), 1e-12);
    EXPECT_LT(Off(slab->points[4], Vec3{-1, 0, 0}), 1e-12) << "the profile stays closed";
    EXPECT_LT(Off(slab->points[3], Vec3{0, 3, 0}), 1e-12);
    EXPECT_NEAR(Volume(slab), 2 * (12 + 1.5), 1e-6) << "the rectangle became a trapezoid";
    ASSERT_EQ(UndoGroups(), 1);
    EXPECT_EQ(CountLastItems(7, slab), 1);
    gUndoList->Undo(1, 0);
    EXPECT_LT(Off(slab->points[0], Vec3{0, 0, 0}), 1e-12);
    EXPECT_LT(Off(slab->points[4], Vec3{0, 0, 0}), 1e-12);
    EXPECT_NEAR(Volume(slab), before, 1e-6);
}

TEST_F(PointListPagesTest, TwoSlabsShowTheirSharedThicknessWithoutAListAndAnUntouchedApplyWritesNothing) {
    SolidEntity* thin = Slab(1, 5);
    SolidEntity* thick = Slab(2, 5);
    auto* page = PageOf<SolidSlabEditPage>(kSlabPageCode);
    ASSERT_TRUE(Offer(page, {thin, thick}));
    ShowPage(page);
    EXPECT_TRUE(TextOf(1000).IsEmpty()) << "thicknesses 1 and 2 differ";
    double angle = 0;
    ASSERT_TRUE(ControlOf<EditBox>(1001)->GetAngle(&angle, 0, 0, 0));
    EXPECT_DOUBLE_EQ(angle, 5);
    for (int32_t id : {1002, 1003, 1006, 1009})
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(page->Rows().rows.empty());
    Type(1001, u"5");
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);

    Type(1001, u"7");
    ApplyOnly(page);
    EXPECT_DOUBLE_EQ(thin->paramValues[1], 7);
    EXPECT_DOUBLE_EQ(thick->paramValues[1], 7);
    EXPECT_DOUBLE_EQ(thin->paramValues[0], 1) << "the blank thickness is left to each";
    EXPECT_DOUBLE_EQ(thick->paramValues[0], 2);
}

// --- Splines ---

TEST_F(PointListPagesTest, TwoSplinesOfDifferentStartStatusesShowAMixedBoxThatAClickUnchecks) {
    BSplineEntity* on = FivePointSpline();
    BSplineEntity* off = FivePointSpline();
    on->slopeStatus[0] = 1;
    off->slopeStatus[0] = 0;
    auto* page = PageOf<SplineEditPage>(kSplinePageCode);
    ASSERT_TRUE(Offer(page, {on, off}));
    ShowPage(page);
    for (int32_t id : {500, 501, 502, 503})
        EXPECT_TRUE(Visible(id)) << id;
    for (int32_t id : {504, 505, 511})
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(page->Points().rows.empty());
    auto* start = ControlOf<CheckBox>(501);
    EXPECT_TRUE(start->IsIndeterminate());
    EXPECT_FALSE(Enabled(500));
    ClickBox(page, 501);
    EXPECT_TRUE(start->IsUnchecked());
    EXPECT_FALSE(Enabled(500));
    ClickBox(page, 501);
    EXPECT_TRUE(start->IsChecked());
    EXPECT_TRUE(Enabled(500));

    ApplyOnly(page);
    EXPECT_EQ(on->slopeStatus[0], 1);
    EXPECT_EQ(off->slopeStatus[0], 1);
    EXPECT_EQ(CountLastItems(7, off), 1);
}

TEST_F(PointListPagesTest, ARowEditedThenLeftIsRelistedAtTheSameScrollAndOnlyItsVertexIsWritten) {
    BSplineEntity* spline = FivePointSpline();
    const std::vector<Vec3> before(spline->points, spline->points + spline->pointCount);
    auto* page = PageOf<SplineEditPage>(kSplinePageCode);
    ASSERT_TRUE(Offer(page, {spline}));
    EXPECT_EQ(Rows(511), 5) << "the slope handles are not listed";
    EXPECT_EQ(Narrow(TextOf(504)), Words(2375) + " 1 / 5");
    ASSERT_TRUE(ControlOf<ListBox>(511)->SetTopIndex(1));
    int32_t top = -1;
    ControlOf<ListBox>(511)->GetTopIndex(&top);
    SelectRow(page, 511, 1);
    Type(505, u"1.5");
    SelectRow(page, 511, 2);
    EXPECT_EQ(Row(511, 1), Coordinates(1.5, 1, 0));
    int32_t after = -1;
    ControlOf<ListBox>(511)->GetTopIndex(&after);
    EXPECT_EQ(after, top);
    EXPECT_EQ(Narrow(TextOf(504)), Words(2375) + " 3 / 5");

    gUndoList->ClearAll();
    ApplyOnly(page);
    for (int32_t i = 0; i < spline->pointCount; ++i)
        EXPECT_LT(Off(spline->points[i], i == 1 ? Vec3{1.5, 1, 0} : before[size_t(i)]), 1e-12) << i;
    EXPECT_EQ(CountLastItems(7, spline), 1);
}

TEST_F(PointListPagesTest, AnAngleTypedAsShownIsNoChangeAndADegenerateSplineListsNoRows) {
    BSplineEntity* spline = FivePointSpline();
    spline->slopeStatus[0] = 1;
    auto* page = PageOf<SplineEditPage>(kSplinePageCode);
    ASSERT_TRUE(Offer(page, {spline}));
    const String shown = TextOf(500);
    ASSERT_FALSE(shown.IsEmpty());
    Type(500, shown.Text());
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);

    const Vec3 two[2] = {{0, 0, 0}, {1, 0, 0}};
    auto* degenerate = Add(new BSplineEntity);
    degenerate->SetPoints(two, 2);
    ASSERT_TRUE(Offer(page, {degenerate}));
    EXPECT_EQ(Rows(511), 0);
    EXPECT_TRUE(page->Points().rows.empty());
}

TEST_F(PointListPagesTest, AControlPointSplineRecordsItsPointsAndAnAnchorSplineListsHalfItsVertices) {
    const Vec3 points[6] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {5, 1, 0}, {6, 0, 0}};
    auto* control = Add(new BSplineEntity(points, 6, 3));
    auto* vector = PageOf<VectorSplEditPage>(kVectorSplinePageCode);
    ASSERT_TRUE(Offer(vector, {control}));
    EXPECT_EQ(Rows(2507), 6);
    EXPECT_EQ(Narrow(TextOf(2500)), Words(2375) + " 1 / 6");
    Type(2502, u"-1");
    gUndoList->ClearAll();
    ApplyOnly(vector);
    EXPECT_LT(Off(control->points[0], Vec3{0, -1, 0}), 1e-12);
    EXPECT_EQ(CountLastItems(2, control), 1);

    auto* anchors = Add(new BSplineEntity);
    anchors->attributes.subtype = 4;
    anchors->SetPoints(points, 6);
    auto* bez = PageOf<BezSplineEditPage>(kBezSplinePageCode);
    ASSERT_TRUE(Offer(bez, {anchors}));
    EXPECT_EQ(Rows(3657), 3);
    anchors->attributes.flagByte |= 0x1;
    ASSERT_TRUE(Offer(bez, {anchors}));
    EXPECT_EQ(Rows(3657), 6) << "all vertices shown";
    // One spline only: a second entity takes the tab away.
    EXPECT_FALSE(Offer(bez, {anchors, control}));
    EXPECT_FALSE(Offer(vector, {control, anchors}));
}

// --- Conics ---

TEST_F(PointListPagesTest, ConicRhoIsClampedIntoItsRange) {
    const Vec3 three[3] = {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}};
    ConicEntity* conic = MakeConicRho(three, 0.7);
    ASSERT_NE(conic, nullptr);
    Add(conic);
    auto* page = PageOf<ConicEditPage>(kConicPageCode);
    const struct {
        const char16_t* typed;
        double stored;
    } cases[] = {{u"0.3", 0.501}, {u"1.2", 0.999}, {u"0.6", 0.6}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Offer(page, {conic}));
        Type(2100, c.typed);
        ApplyOnly(page);
        EXPECT_DOUBLE_EQ(conic->rho, c.stored) << Narrow(String(c.typed));
    }
    ASSERT_TRUE(Offer(page, {conic}));
    Type(2104, u"5");
    ApplyOnly(page);
    EXPECT_LT(Off(conic->points[1], Vec3{5, 0, 0}), 1e-12);
    EXPECT_LT(Off(conic->points[0], Vec3{0, 0, 0}), 1e-12);
}

// --- Polygons ---

TEST_F(PointListPagesTest, AHexagonsNewDiameterPutsItsRadiusPointOnTheWorkPlanesXAxis) {
    PolygonEntity* hexagon = Polygon(kPolygonInscribed, {{1, 1, 0}, {1, 3, 0}}, 6);
    auto* page = PageOf<PolygonEditPage>(kPolygonPageCode);
    ASSERT_TRUE(Offer(page, {hexagon}));
    EXPECT_EQ(Narrow(TextOf(552)), "4");
    EXPECT_EQ(Narrow(TextOf(553)), "6");
    Type(552, u"10");
    ApplyOnly(page);
    Vec3 x{1, 0, 0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetXAxis(x);
    EXPECT_NEAR(PointDistance(hexagon->points[1], hexagon->points[0] + 5.0 * x), 0, 1e-12);
    EXPECT_EQ(hexagon->attributes.subtype, kPolygonInscribed);
    EXPECT_LT(Off(hexagon->points[0], Vec3{1, 1, 0}), 1e-12) << "the centre stays";
}

TEST_F(PointListPagesTest, CircumscribedChosenChangesTheSubtypeOfEveryNSidedPolygonWithNoNumberChanged) {
    PolygonEntity* a = Polygon(kPolygonInscribed, {{0, 0, 0}, {1, 0, 0}}, 6);
    PolygonEntity* b = Polygon(kPolygonInscribed, {{5, 0, 0}, {7, 0, 0}}, 5);
    auto* page = PageOf<PolygonEditPage>(kPolygonPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_TRUE(TextOf(553).IsEmpty()) << "six and five sides differ";
    ASSERT_TRUE(ControlOf<ComboBox>(554)->NativeSelectIndex(0));
    ApplyOnly(page);
    EXPECT_EQ(a->attributes.subtype, kPolygonCircumscribed);
    EXPECT_EQ(b->attributes.subtype, kPolygonCircumscribed);
    EXPECT_DOUBLE_EQ(a->shape, 6);
    EXPECT_DOUBLE_EQ(b->shape, 5);
    EXPECT_LT(Off(b->points[1], Vec3{7, 0, 0}), 1e-12);
}

TEST_F(PointListPagesTest, ASideCountBelowThreeIsRefusedWithABoxAndNothingIsWritten) {
    PolygonEntity* hexagon = Polygon(kPolygonInscribed, {{0, 0, 0}, {1, 0, 0}}, 6);
    auto* page = PageOf<PolygonEditPage>(kPolygonPageCode);
    for (const char16_t* typed : {u"2", u"0", u"-4", u"1"}) {
        ASSERT_TRUE(Offer(page, {hexagon}));
        Type(553, typed);
        ASSERT_TRUE(ControlOf<ComboBox>(550)->NativeSelectIndex(0));
        const SysShownBox box = ApplyRefused(page);
        EXPECT_EQ(Narrow(box.caption), Words(2388)) << Narrow(String(typed));
        EXPECT_NE(Narrow(box.text).find(Narrow(String(typed))), std::string::npos) << Narrow(box.text);
        EXPECT_EQ(UndoGroups(), 0);
        EXPECT_DOUBLE_EQ(hexagon->shape, 6);
        EXPECT_EQ(hexagon->outline, 1) << "nothing of a refused Apply is written";
    }
    ASSERT_TRUE(Offer(page, {hexagon}));
    Type(553, u"8");
    ApplyOnly(page);
    EXPECT_DOUBLE_EQ(hexagon->shape, 8);
}

TEST_F(PointListPagesTest, TheFirstVertexOfAnArbitraryPolygonMovesItsClosingVertexToo) {
    PolygonEntity* outline = Polygon(kPolygonArbitrary, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}});
    auto* page = PageOf<PolygonEditPage>(kPolygonPageCode);
    ASSERT_TRUE(Offer(page, {outline}));
    EXPECT_EQ(Rows(569), 3);
    EXPECT_EQ(Narrow(TextOf(562)), Words(2375) + " 1 / 3");
    Type(564, u"-1");
    ApplyOnly(page);
    EXPECT_LT(Off(outline->points[0], Vec3{0, -1, 0}), 1e-12);
    EXPECT_LT(Off(outline->points[3], Vec3{0, -1, 0}), 1e-12);
    EXPECT_LT(Off(outline->points[1], Vec3{2, 0, 0}), 1e-12);
}

TEST_F(PointListPagesTest, ThePointGroupBoxAdoptsOnlyThePointControls) {
    auto* page = PageOf<PolygonEditPage>(kPolygonPageCode);
    ASSERT_TRUE(page->Adopt(dialog.get()));
    DialogControl* group = dialog->FindControl(562);
    for (int32_t id = 563; id <= 569; ++id)
        EXPECT_EQ(dialog->FindControl(id)->Parent(), group) << id;
    for (int32_t id : {552, 553, 554, 555, 556, 557, 558, 559, 560, 561})
        EXPECT_NE(dialog->FindControl(id)->Parent(), group) << id;
}

// --- Helices ---

TEST_F(PointListPagesTest, ATaperOf90OrMinus95IsIgnoredAndTheLastHelixOfferedDecidesTheEdits) {
    ACurveEntity* helix = Helix(0);
    auto* page = PageOf<HelixEditPage>(kHelixPageCode);
    for (const char16_t* typed : {u"90", u"-95"}) {
        ASSERT_TRUE(Offer(page, {helix}));
        Type(2653, typed);
        gUndoList->ClearAll();
        ApplyOnly(page);
        EXPECT_EQ(UndoGroups(), 0) << Narrow(String(typed));
        EXPECT_DOUBLE_EQ(helix->r[2], 0);
    }
    ASSERT_TRUE(Offer(page, {helix}));
    Type(2653, u"-30");
    ApplyOnly(page);
    EXPECT_DOUBLE_EQ(helix->r[2], -30);

    ACurveEntity* spiral = Helix(1);
    ACurveEntity* path = Helix(2);
    const struct {
        std::vector<DrawingEntity*> offered;
        bool length, taper;
    } cases[] = {{{helix, spiral}, false, false}, {{spiral, path}, false, true}, {{path, helix}, true, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Offer(page, c.offered));
        ShowPage(page);
        EXPECT_EQ(Visible(2652), c.length);
        EXPECT_EQ(Visible(2653), c.taper);
        EXPECT_TRUE(Visible(2650));
    }
}

TEST_F(PointListPagesTest, AZeroDiameterPitchOrAxisLengthIsRefusedWithABoxNamingIt) {
    ACurveEntity* helix = Helix(0);
    auto* page = PageOf<HelixEditPage>(kHelixPageCode);
    for (int32_t id : {2650, 2651, 2652}) {
        ASSERT_TRUE(Offer(page, {helix}));
        Type(id, u"0");
        Type(2653, u"10");
        const SysShownBox box = ApplyRefused(page);
        EXPECT_EQ(Narrow(box.caption), Words(2388)) << id;
        EXPECT_NE(Narrow(box.text).find('0'), std::string::npos) << Narrow(box.text);
        EXPECT_EQ(UndoGroups(), 0) << id;
        EXPECT_DOUBLE_EQ(helix->r[0], 0.5);
        EXPECT_DOUBLE_EQ(helix->r[1], 2);
        EXPECT_DOUBLE_EQ(helix->r[3], 3);
        EXPECT_DOUBLE_EQ(helix->r[2], 0) << "nothing of a refused Apply is written";
    }
    ASSERT_TRUE(Offer(page, {helix}));
    Type(2652, u"5");
    ApplyOnly(page);
    EXPECT_DOUBLE_EQ(helix->r[3], 5);
    EXPECT_LT(Off(helix->points[1], Vec3{0, 0, 5}), 1e-12) << "the axis end agrees with the length";
}

// --- Meshes ---

TEST_F(PointListPagesTest, AMeshOfThreeCornersListsThemAndOneOfEightShowsOnlyItsCounts) {
    const double xyz[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    auto* triangle = Add(new MeshEntity(xyz, 3, Vec3{0, 0, 1}));
    auto* page = PageOf<MeshArbEditPage>(kMeshArbPageCode);
    ASSERT_TRUE(Offer(page, {triangle}));
    ShowPage(page);
    EXPECT_EQ(Rows(607), 3);
    EXPECT_EQ(Narrow(TextOf(600)), Words(2375) + " 1 of 3");
    EXPECT_EQ(Narrow(TextOf(609)), "3");
    EXPECT_EQ(Narrow(TextOf(611)), "1");
    EXPECT_TRUE(Visible(607));
    Type(602, u"-3");
    ApplyOnly(page);
    EXPECT_LT(Off(triangle->points[0], Vec3{0, -3, 0}), 1e-12);
    EXPECT_EQ(CountLastItems(7, triangle), 1);

    auto* big = Add(new MeshEntity);
    std::vector<Vec3> eight(8, Vec3{1, 1, 1});
    big->DrawingEntity::SetPoints(eight.data(), 8);
    ASSERT_TRUE(Offer(page, {big}));
    ShowPage(page);
    EXPECT_EQ(Rows(607), 0);
    for (int32_t id : {600, 601, 607})
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_FALSE(Offer(page, {triangle, big})) << "one mesh only";
}

TEST_F(PointListPagesTest, AMeshCountOf12IsStoredAsADoubleAndCountsBelow2OrTextRecordNothing) {
    MeshEntity* strip = CurveMesh(4, 1, 5);
    auto* page = PageOf<MeshCcrvEditPage>(kMeshCurvePageCode);
    ASSERT_TRUE(Offer(page, {strip}));
    ShowPage(page);
    EXPECT_FALSE(Enabled(650)) << "a strip mesh has no method";
    EXPECT_EQ(Narrow(TextOf(651)), "5");
    Type(651, u"12");
    ApplyOnly(page);
    EXPECT_DOUBLE_EQ(strip->parameters[1], 12.0);
    for (const char16_t* typed : {u"1", u"0", u"many"}) {
        ASSERT_TRUE(Offer(page, {strip}));
        Type(651, typed);
        gUndoList->ClearAll();
        ApplyOnly(page);
        EXPECT_EQ(UndoGroups(), 0) << Narrow(String(typed));
        EXPECT_DOUBLE_EQ(strip->parameters[1], 12.0);
    }

    MeshEntity* sections = CurveMesh(5, 3, 12);
    ASSERT_TRUE(Offer(page, {strip, sections}));
    ShowPage(page);
    EXPECT_TRUE(Enabled(650));
    EXPECT_EQ(Narrow(TextOf(653)), "???");
    ASSERT_TRUE(ControlOf<ComboBox>(650)->NativeSelectIndex(3));
    ApplyOnly(page);
    EXPECT_EQ(sections->samplingLaw, 4);
    EXPECT_EQ(strip->samplingLaw, 1) << "only a mesh over several curves takes a method";
}

} // namespace
