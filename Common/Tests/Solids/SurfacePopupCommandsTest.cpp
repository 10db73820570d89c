// The surface palette's commands without a window: revolves, tubes, vector sweeps, planes along a curve,
// covers and nets built from a selection, changed through their typed values and taken back by undo.
#include "Solids/SurfacePopupCommands.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisId.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Units.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysSound.h"
#include "Platform/WindowRecord.h"
#include "Shell/CommandState.h"
#include "Shell/QuickBar.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidTools.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceFeatureFields.h"
#include "Solids/SurfacePalettes.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include "Kernel/Api.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr double kPopupPi = 3.14159265358979323846;

// The commands work through globals, so SetUp points gUndoList and gSelection at this fixture's
// own members and resets the values that one command leaves for the next. TearDown unhooks them
// again before the members are destroyed.
class SurfacePopupTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        // The tests count on these starting values: a full turn gives the areas expected of a
        // fresh revolve, and five planes give the spacings worked out further down.
        gRevolveAngle = 360;
        gPlaneCount = 5;
        gSurfaceDefaults = SurfaceCommandDefaults();
        // This list holds plain entity pointers that outlast a command, so it is emptied before
        // and after each test; otherwise a typed value could reach surfaces of an earlier drawing.
        gLastSurfaces.RemoveAll(1, 0);
        gEditedSurface = nullptr;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        gLastSurfaces.RemoveAll(1, 0);
        gEditedSurface = nullptr;
        // The list is cleared while gUndoList still points at it and before the base fixture is
        // taken down.
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    // The line goes into the drawing without a RecordUndo call here. A test that wants it in an
    // undo group of its own has to open and close that group itself.
    DrawingEntity* Line(const Vec3& a, const Vec3& b) {
        auto* line = new LineEntity(a, b);
        drawing.AddEntity(line);
        return line;
    }
    DrawingEntity* Polyline(const std::vector<Vec3>& points) {
        auto* line = new LineEntity(points.data(), int32_t(points.size()));
        drawing.AddEntity(line);
        return line;
    }
    // Replaces the whole selection with whole-entity picks. The records array is one longer than
    // recordCount, so a blank record follows the last pick; an empty list gives a count of 0 and
    // that one blank record. Edge picks are made by changing a record afterwards.
    void Select(const std::vector<DrawingEntity*>& entities) {
        selection.records.assign(entities.size() + 1, PickRecord());
        for (size_t i = 0; i < entities.size(); ++i) {
            selection.records[i].entity = entities[i];
            selection.records[i].pickKind = kPickWhole;
        }
        selection.recordCount = static_cast<int32_t>(entities.size());
    }
    // Entities flagged as erased can still be in the drawing's list, so they are skipped. The
    // tests pass 15 for surfaces, 16 for curves and 2 for planes.
    int Present(int kind) const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->Kind() == kind && !node->entity->IsErased() ? 1 : 0;
        return n;
    }
    // Keeps the order of the drawing's list, which the plane tests rely on when they compare
    // positions by index.
    std::vector<DrawingEntity*> Live(int kind) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity->Kind() == kind && !node->entity->IsErased())
                out.push_back(node->entity);
        return out;
    }
    // Calls a field callback directly, as if values had been typed. The texts are taken by value
    // and padded to six, so a caller may give just the fields it needs and its own list stays
    // unchanged. The edited argument is the zero-based index of the field that changed.
    static void Type(PromptFieldCallback callback, std::vector<String> texts, uint8_t edited = 0) {
        texts.resize(6);
        const uint8_t types[6] = {};
        callback(texts.data(), types, edited, 0);
    }

    UndoList undo;
    SelectionSet selection;
};

// Three lines beside the Z axis at radius 1, 2 and 3, 2 long, revolved about the axis.
TEST_F(SurfacePopupTest, ThreeProfilesRevolveInOneGroupAndOneAngleChangesThemAll) {
    std::vector<DrawingEntity*> lines;
    for (double r : {1.0, 2.0, 3.0})
        lines.push_back(Line(Vec3{r, 0, 0}, Vec3{r, 0, 2}));
    Select(lines);
    const Vec3 axis[2] = {Vec3{0, 0, 0}, Vec3{0, 0, 5}};
    // Group counts are compared with a baseline taken just before the command, so whatever the
    // setup recorded does not matter.
    const int32_t groups = undo.CountGroups();
    ASSERT_EQ(BuildRevolveSurfaces(axis), 3);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    ASSERT_EQ(gLastSurfaces.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* surface = static_cast<SurfaceEntity*>(gLastSurfaces.At(i));
        EXPECT_EQ(surface->attributes.subtype, 12);
        // Starts as null so that a link that is not found fails the comparison instead of reading
        // an unset pointer.
        DrawingEntity* profile = nullptr;
        FindLinkedFrom(surface->links, 20, 1, &profile);
        EXPECT_EQ(profile, lines[i]);
        EXPECT_NEAR(KernelArea(surface), 4 * kPopupPi * (i + 1), 1e-3);
    }
    // No surface is taken up for editing, so the angle goes to all the last-made ones. Half a turn
    // halves each area, to 2 pi, 4 pi and 6 pi, and the three changes share one group.
    Type(RevolveAngleCallback, {String(u"180")});
    EXPECT_EQ(undo.CountGroups(), groups + 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(KernelArea(static_cast<SurfaceEntity*>(gLastSurfaces.At(i))), 2 * kPopupPi * (i + 1),
                    1e-3);
    // The first undo takes back only the angle. The surfaces stay in gLastSurfaces and can be
    // measured again; the second undo removes them.
    undo.Undo(1, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(KernelArea(static_cast<SurfaceEntity*>(gLastSurfaces.At(i))), 4 * kPopupPi * (i + 1),
                    1e-3);
    undo.Undo(1, 0);
    EXPECT_EQ(Present(15), 0);
}

TEST_F(SurfacePopupTest, APickedSurfaceEdgeRevolvesWithItsEdgeCurveAndOneUndoRemovesBoth) {
    Select({Line(Vec3{1, 0, 0}, Vec3{1, 0, 2})});
    const Vec3 axis[2] = {Vec3{0, 0, 0}, Vec3{0, 0, 1}};
    ASSERT_EQ(BuildRevolveSurfaces(axis), 1);
    auto* wall = static_cast<SurfaceEntity*>(gLastSurfaces.At(0));
    ENTITY_LIST edges;
    api_get_edges(wall->body, edges);
    ASSERT_GT(edges.count(), 0);
    // Select resets the records to whole picks, so the edge pick has to be written after it. The
    // edge is named by its kernel id, not by its position in the edge list.
    Select({wall});
    selection.records[0].pickKind = kPickEdge;
    selection.records[0].hitItems = {AcisGetId(edges[0])};
    selection.records[0].hitCount = 1;
    // The first wall is already counted here, so the second revolve must add exactly one surface,
    // and one curve taken from the picked edge.
    const int curves = Present(16), surfaces = Present(15);
    // This axis runs along Y at x = 5, clear of the wall, whose x stays between -1 and 1.
    // Whichever edge comes first in the list, it does not touch the axis.
    const Vec3 other[2] = {Vec3{5, 0, 0}, Vec3{5, 1, 0}};
    ASSERT_EQ(BuildRevolveSurfaces(other), 1);
    EXPECT_EQ(Present(16), curves + 1);
    EXPECT_EQ(Present(15), surfaces + 1);
    undo.Undo(1, 0);
    EXPECT_EQ(Present(16), curves);
    EXPECT_EQ(Present(15), surfaces);
}

TEST_F(SurfacePopupTest, TubeSubtypeFollowsThePathsPlanarityAndTheDiameterFieldChangesIt) {
    gSurfaceDefaults.tubeRadius = 0.5;
    SurfaceEntity* straight = BuildTube(Line(Vec3{0, 0, 0}, Vec3{10, 0, 0}), nullptr);
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->attributes.subtype, 20);
    // The wall of a tube is 2 * pi * radius * length: 2 * pi * 0.5 * 10 = 10 pi.
    EXPECT_NEAR(KernelArea(straight), 10 * kPopupPi, 1e-2);
    // A spline that climbs as it winds: not in one plane.
    const Vec3 winding[] = {{0, 0, 0}, {3, 1, 1}, {6, 0, 2}, {9, 2, 4}};
    BSplineEntity* spline = nullptr;
    ASSERT_EQ(MakeBSplineThroughPoints(winding, 4, 1, &spline), 1);
    drawing.AddEntity(spline);
    SurfaceEntity* bent = BuildTube(spline, nullptr);
    ASSERT_NE(bent, nullptr);
    EXPECT_EQ(bent->attributes.subtype, 32);
    // The bent tube was made last, so the straight one has to be named here for the typed diameter
    // to reach it.
    gEditedSurface = straight;
    const int32_t groups = undo.CountGroups();
    Type(TubeDiameterCallback, {String(u"2")});
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    // The field takes a diameter but the surface stores a radius: a typed 2 becomes 1.0, and the
    // area doubles to 2 * pi * 1 * 10 = 20 pi.
    EXPECT_EQ(straight->paramValues[0], 1.0);
    EXPECT_NEAR(KernelArea(straight), 20 * kPopupPi, 2e-2);
    // Setting up the field for a surface leaves that surface's radius as the default for tubes.
    DefineTubeField(straight);
    EXPECT_EQ(gSurfaceDefaults.tubeRadius, 1.0);
}

// Editing X, Y or Z makes the length the vector's; editing the length keeps the direction.
TEST_F(SurfacePopupTest, VectorSweepFieldsKeepLengthAndDirectionApart) {
    Select({Line(Vec3{0, 0, 0}, Vec3{1, 0, 0})});
    SurfaceEntity* sweep = BuildVectorSweep(Vec3{0, 0, 0}, Vec3{0, 0, 2});
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->attributes.subtype, 28);
    // The profile is 1 long and at right angles to the vector, so the area equals the sweep
    // length. The later checks use this to show that the body was rebuilt as well as the stored
    // values.
    EXPECT_NEAR(KernelArea(sweep), 2, 1e-6);
    struct Case {
        std::vector<String> texts;
        uint8_t edited;
        Vec3 direction;
        double length;
    };
    // The texts are X, Y, Z and length. With field 1 (Y) edited, the typed length 1 gives way to
    // sqrt(0 + 9 + 16) = 5. With field 3 (length) edited, 2 is kept and 0, 3, 4 supply only the
    // direction 0, 0.6, 0.8.
    const Case cases[] = {
        {{String(u"0"), String(u"3"), String(u"4"), String(u"1")}, 1, Vec3{0, 0.6, 0.8}, 5},
        {{String(u"0"), String(u"3"), String(u"4"), String(u"2")}, 3, Vec3{0, 0.6, 0.8}, 2},
    };
    for (const Case& c : cases) {
        Type(SweepVectorCallback, c.texts, c.edited);
        EXPECT_NEAR(sweep->paramValues[0], c.length, 1e-9) << int(c.edited);
        // The direction is stored as a unit vector in xAxis, apart from the length in
        // paramValues[0].
        ExpectPoint(sweep->xAxis, c.direction.x, c.direction.y, c.direction.z, 1e-9);
        EXPECT_NEAR(KernelArea(sweep), c.length, 1e-6);
    }
    // A zero vector changes nothing.
    const int32_t groups = undo.CountGroups();
    // The length of 2 does not help, since 0, 0, 0 gives no direction to apply it to. The edit is
    // dropped before a group is recorded.
    Type(SweepVectorCallback, {String(u"0"), String(u"0"), String(u"0"), String(u"2")}, 0);
    EXPECT_EQ(undo.CountGroups(), groups);
}

// A plane's first point is where it stands on the curve, so for a curve along X these values are
// the distances from its start.
std::vector<double> PlaneXs(const std::vector<DrawingEntity*>& planes) {
    std::vector<double> xs;
    for (DrawingEntity* plane : planes)
        xs.push_back(plane->points[0].x);
    return xs;
}

TEST_F(SurfacePopupTest, PlanesAlongAnOpenCurveReachBothEndsAndAlongAClosedOneStopShortOfTheStart) {
    DrawingEntity* open = Line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    // MakePlanesAlongCurve is run inside a group opened by the caller, so that one undo removes
    // the whole set. ReplaceLastPlanes, used further down, is called without one and still adds a
    // group.
    undo.InitList(u"planes");
    ASSERT_EQ(MakePlanesAlongCurve(open), 5);
    undo.CloseList();
    std::vector<double> xs = PlaneXs(Live(2));
    // On an open curve n planes leave n - 1 gaps: 10 / (5 - 1) = 2.5, with one plane on each end.
    const double expected[] = {0, 2.5, 5, 7.5, 10};
    ASSERT_EQ(xs.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-6);
    // Each plane stands across the curve; the normal checked here is the line's own direction.
    ExpectPoint(static_cast<InfinitePlaneEntity*>(Live(2)[1])->normal, 1, 0, 0, 1e-6);
    undo.Undo(1, 0);
    EXPECT_EQ(Present(2), 0);
    // A closed square of side 5 starting at the origin: at 0, 4, 8, 12 and 16 along its 20.
    DrawingEntity* square =
        Polyline({Vec3{0, 0, 0}, Vec3{5, 0, 0}, Vec3{5, 5, 0}, Vec3{0, 5, 0}, Vec3{0, 0, 0}});
    undo.InitList(u"planes");
    ASSERT_EQ(MakePlanesAlongCurve(square), 5);
    undo.CloseList();
    const std::vector<DrawingEntity*> planes = Live(2);
    // On a closed curve n planes leave n gaps: 20 / 5 = 4, because a plane at 20 would fall on the
    // first one. Distance 8 is 3 up the second side, 12 is 2 along the third, and 16 is 1 down the
    // fourth.
    const Vec3 at[] = {{0, 0, 0}, {4, 0, 0}, {5, 3, 0}, {3, 5, 0}, {0, 4, 0}};
    for (int i = 0; i < 5; ++i)
        ExpectPoint(planes[i]->points[0], at[i].x, at[i].y, at[i].z, 1e-6);
}

// A new count replaces exactly the planes the last run made; what the user did in between stays.
TEST_F(SurfacePopupTest, APlaneCountChangeReplacesOnlyTheLastPlanes) {
    DrawingEntity* curve = Line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    undo.InitList(u"planes");
    MakePlanesAlongCurve(curve);
    undo.CloseList();
    DrawingEntity* between = Line(Vec3{0, 5, 0}, Vec3{1, 5, 0});
    undo.InitList(u"line");
    // Puts the line in a group of its own after the planes. The planes are then no longer the
    // newest group, so replacing them by undoing the last group would take the line instead.
    between->RecordUndo(4, 0);
    undo.CloseList();
    // Counts out of range are clamped with a beep; each replaces the planes along the last curve.
    const int beeps = SYS_BeepCount();
    // 300 is held to 255 and 0 to 1. The single plane left after both shows that the second run
    // removed all 255 of the first.
    Type(PlaneCountCallback, {String(u"300")});
    EXPECT_EQ(gPlaneCount, 255);
    EXPECT_EQ(SYS_BeepCount(), beeps + 1);
    Type(PlaneCountCallback, {String(u"0")});
    EXPECT_EQ(gPlaneCount, 1);
    EXPECT_EQ(SYS_BeepCount(), beeps + 2);
    EXPECT_EQ(Present(2), 1);
    // Sets the count without the field callback, so that ReplaceLastPlanes is tested by itself.
    // Removing the old plane and adding three form one group, and one undo brings back the single
    // plane.
    gPlaneCount = 3;
    const int32_t groups = undo.CountGroups();
    ASSERT_EQ(ReplaceLastPlanes(curve), 3);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(Present(2), 3);
    EXPECT_FALSE(between->IsErased());
    undo.Undo(1, 0);
    EXPECT_EQ(Present(2), 1);
    EXPECT_FALSE(between->IsErased());
}

TEST_F(SurfacePopupTest, CoverRefusesOverlappingAndOpenBoundariesWithTheirBoxes) {
    // The answer has to be queued before the call that raises the box, and each refusal gets its
    // own.
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The second line, from 1 to 3, lies wholly inside the first, from 0 to 4. The next selection
    // instead shares a corner at 4, 0 but leaves both outer ends free.
    Select({Line(Vec3{0, 0, 0}, Vec3{4, 0, 0}), Line(Vec3{1, 0, 0}, Vec3{3, 0, 0})});
    DynArray chain, made;
    EXPECT_FALSE(ChainCoverBoundary(&chain, &made));
    SYS_ScriptBoxAnswer(SysButtonOk);
    Select({Line(Vec3{0, 0, 0}, Vec3{4, 0, 0}), Line(Vec3{4, 0, 0}, Vec3{4, 4, 0})});
    EXPECT_FALSE(ChainCoverBoundary(&chain, &made));
    EXPECT_EQ(made.GetCount(), 0);
    // A closed square chains and covers with area 16.
    Select({Line(Vec3{0, 0, 0}, Vec3{4, 0, 0}), Line(Vec3{4, 4, 0}, Vec3{4, 0, 0}),
            Line(Vec3{4, 4, 0}, Vec3{0, 4, 0}), Line(Vec3{0, 0, 0}, Vec3{0, 4, 0})});
    // The second and fourth sides are drawn against the direction of travel, so chaining must
    // match ends whichever way a line runs. The count of 4 also shows that the two refusals left
    // nothing behind in the reused array.
    ASSERT_TRUE(ChainCoverBoundary(&chain, &made));
    EXPECT_EQ(chain.GetCount(), 4);
    SurfaceEntity* cover = BuildCoverSurface(&chain, nullptr, &made);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->attributes.subtype, 14);
    EXPECT_NEAR(KernelArea(cover), 16, 1e-6);
}

TEST_F(SurfacePopupTest, ANetThroughTwoFamiliesLinksThemInOrder) {
    DynArray first, second;
    for (double x : {0.0, 4.0})
        first.Append(Line(Vec3{x, 0, 0}, Vec3{x, 4, 0}));
    for (double y : {0.0, 4.0})
        second.Append(Line(Vec3{0, y, 0}, Vec3{4, y, 0}));
    SurfaceEntity* net = BuildNetSurface(&first, &second, nullptr);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->attributes.subtype, 251);
    // The options hold the number of curves in each family.
    EXPECT_EQ(net->optionA, 2);
    EXPECT_EQ(net->optionB, 2);
    EXPECT_NEAR(KernelArea(net), 16, 1e-3);
    DrawingEntity* third = nullptr;
    // The links number the first family and then the second. With two curves in the first, number
    // 3 is the first curve of the second.
    FindLinkedFrom(net->links, 76, 3, &third);
    EXPECT_EQ(third, second.At(0));
}

TEST_F(SurfacePopupTest, ANetRefusesACurveInBothFamilies) {
    // Without the shared line in the second family, the curves would still cross as a net does.
    // The refusal comes before any group or surface is recorded.
    DrawingEntity* shared = Line(Vec3{0, 0, 0}, Vec3{0, 4, 0});
    DynArray first, second;
    first.Append(shared);
    first.Append(Line(Vec3{4, 0, 0}, Vec3{4, 4, 0}));
    second.Append(Line(Vec3{0, 0, 0}, Vec3{4, 0, 0}));
    second.Append(shared);
    SYS_ScriptBoxAnswer(SysButtonOk);
    const int32_t groups = undo.CountGroups();
    EXPECT_EQ(BuildNetSurface(&first, &second, nullptr), nullptr);
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_EQ(Present(15), 0);
}

// A vector sweep of no length has no body: nothing is left and no group is recorded.
TEST_F(SurfacePopupTest, ASurfaceThatDoesNotBuildLeavesNothing) {
    Select({Line(Vec3{0, 0, 0}, Vec3{0, 0, 2})});
    const int32_t groups = undo.CountGroups();
    SYS_ScriptBoxAnswer(SysButtonOk);
    // Both ends of the vector are the same point, so the sweep has length 0.
    EXPECT_EQ(BuildVectorSweep(Vec3{1, 1, 1}, Vec3{1, 1, 1}), nullptr);
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_EQ(Present(15), 0);
    // Counts every kind of entity, so a leftover helper curve would show too. Only the profile
    // line may remain.
    int entities = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        entities += node->entity->IsErased() ? 0 : 1;
    EXPECT_EQ(entities, 1);
}

TEST_F(SurfacePopupTest, StartingLengthsFollowTheDrawingUnit) {
    struct Case {
        int16_t unit;
        double tube, draft, sweep;
    };
    // The expected lengths are in inches whatever the drawing unit, hence the division by 2.54 or
    // 25.4. Centimetre and millimetre drawings start alike: 0.5 cm and 5 mm are both about 0.197.
    const Case cases[] = {
        {kUnitCentimetre, 0.5 / 2.54, 2.0 / 2.54, 1.0 / 2.54},
        {kUnitMillimetre, 5 / 25.4, 20 / 25.4, 10 / 25.4},
        {kUnitInch, 1.0, 2.0, 1.0},
    };
    for (const Case& c : cases) {
        // Starts each unit from fresh defaults, so that a value set for the previous unit cannot
        // pass for this one.
        gSurfaceDefaults = SurfaceCommandDefaults();
        InitSurfaceCommandDefaults(c.unit);
        EXPECT_NEAR(gSurfaceDefaults.tubeRadius, c.tube, 1e-9) << c.unit;
        EXPECT_NEAR(gSurfaceDefaults.draftValue, c.draft, 1e-9) << c.unit;
        EXPECT_NEAR(gSurfaceDefaults.sweepZ, c.sweep, 1e-9) << c.unit;
        EXPECT_NEAR(gSurfaceDefaults.sweepLength, c.sweep, 1e-9) << c.unit;
    }
}

TEST_F(SurfacePopupTest, APathSweepAnswersItsModeAndOption) {
    // This surface is not added to the drawing, so the test owns it and deletes it at the end.
    SurfaceEntity* sweep = NewConstructionSurface(21);
    sweep->optionA = 2;
    sweep->optionB = 3;
    SurfaceSweepFields fields;
    ASSERT_TRUE(GetSurfaceSweepFields(sweep, &fields));
    EXPECT_EQ(fields.optionWord, 2);
    EXPECT_EQ(fields.secondOptionWord, 3);
    EXPECT_EQ(fields.draft, 90.0);
    // Subtype 28 is the vector sweep, which has fields of its own. The same object is refused once
    // it carries that subtype, though its options are unchanged.
    sweep->attributes.subtype = 28;
    EXPECT_FALSE(GetSurfaceSweepFields(sweep, &fields));
    delete sweep;
}

// Taking a surface up for editing forgets the last-made surfaces; only the subtypes with fields are edited.
TEST_F(SurfacePopupTest, EditingASurfaceForgetsTheLastMadeOnes) {
    Select({Line(Vec3{1, 0, 0}, Vec3{1, 0, 2})});
    const Vec3 axis[2] = {Vec3{0, 0, 0}, Vec3{0, 0, 1}};
    ASSERT_EQ(BuildRevolveSurfaces(axis), 1);
    auto* revolve = static_cast<SurfaceEntity*>(gLastSurfaces.At(0));
    SurfaceEntity* cover = NewConstructionSurface(14);
    drawing.AddEntity(cover);
    // A cover is not taken up for editing, yet the call still empties the last-made list. From
    // here a typed angle can reach the revolve only through gEditedSurface.
    EditSurfaceOnQuickBar(cover);
    EXPECT_EQ(gLastSurfaces.GetCount(), 0);
    EXPECT_EQ(gEditedSurface, nullptr);
    EditSurfaceOnQuickBar(revolve);
    EXPECT_EQ(gEditedSurface, revolve);
    // The angle typed changes the surface taken up, in one group.
    const int32_t groups = undo.CountGroups();
    Type(RevolveAngleCallback, {String(u"90")});
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    // A quarter of the full wall: 4 pi * 90 / 360 = pi.
    EXPECT_NEAR(KernelArea(revolve), kPopupPi, 1e-3);
}

// With the prompt bar: the sweep-path choices.
class SurfacePopupBarTest : public SurfacePopupTest {
protected:
    void SetUp() override {
        SurfacePopupTest::SetUp();
        // The window classes must be registered before the bar is created. If this fails, the test
        // body is skipped but TearDown still runs.
        ASSERT_TRUE(SYS_InitDialogClasses());
        gQuickBar = new QuickBar();
        // The surfaces draw through the recording backend of these tests, which knows only its own contexts.
        gCurrentDC = nullptr;
    }
    void TearDown() override {
        // The callback is cleared while the bar still exists, and the base fixture is taken down
        // last.
        SetPromptCallback(nullptr);
        delete gQuickBar;
        gQuickBar = nullptr;
        gCurrentDC = nullptr;
        SurfacePopupTest::TearDown();
    }
};

// A rigid profile between two points is not offered: the option menu goes back to its first entry.
TEST_F(SurfacePopupBarTest, RigidBetweenTwoPointsPutsTheOptionBack) {
    gQuickBar->SetCommandName(u"surfuio_sweeppath");
    // The menus become prompt fields 0 and 1 in the order they are added, and the calls below
    // address them by those indexes.
    gQuickBar->AddOptionMenu(1, 1, 60, u"mode");
    gQuickBar->AddOptionMenu(1, 1, 63, u"option");
    struct Case {
        int16_t mode, option;
        bool allowed;
        int16_t optionAfter;
    };
    // Only mode 3 together with option 3 is refused. The other two rows change one of the pair at
    // a time and must leave the option as it was chosen.
    for (const Case c : {Case{3, 3, false, 1}, Case{3, 2, true, 2}, Case{1, 3, true, 3}}) {
        SetPromptFieldChoice(0, c.mode);
        SetPromptFieldChoice(1, c.option);
        // This call also resets the menu, so it has to come before the choice is read back.
        EXPECT_EQ(SweepPathChoicesAllowed(), c.allowed) << c.mode << " " << c.option;
        EXPECT_EQ(GetPromptFieldChoice(1), c.optionAfter) << c.mode << " " << c.option;
    }
}

// The count typed for the attached curve replaces the planes the last run made, and nothing else.
TEST_F(SurfacePopupBarTest, ATypedPlaneCountReplacesThePlanesOfTheAttachedCurve) {
    DrawingEntity* curve = Line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    undo.InitList(u"planes");
    MakePlanesAlongCurve(curve);
    undo.CloseList();
    DrawingEntity* between = Line(Vec3{0, 5, 0}, Vec3{1, 5, 0});
    undo.InitList(u"line");
    between->RecordUndo(4, 0);
    undo.CloseList();
    // Attaching the curve to the prompt bar tells the count callback which curve to place planes
    // along.
    SetPromptEntity(curve);
    Type(PlaneCountCallback, {String(u"2")});
    EXPECT_EQ(PlaneXs(Live(2)), (std::vector<double>{0, 10}));
    EXPECT_FALSE(between->IsErased());
    // A count out of range, held to 1, replaces the two.
    Type(PlaneCountCallback, {String(u"0")});
    // A single plane stands at the start of the curve; there is no gap to divide the length into.
    EXPECT_EQ(PlaneXs(Live(2)), (std::vector<double>{0}));
    EXPECT_EQ(gPlaneCount, 1);
    // Each typed count is its own group, so the undos step back from 1 plane to 2 and then to the
    // original 5, passing over the line's group.
    undo.Undo(1, 0);
    EXPECT_EQ(Present(2), 2);
    undo.Undo(1, 0);
    EXPECT_EQ(Present(2), 5);
    EXPECT_FALSE(between->IsErased());
}

// The tool asks for its next pick after each count, which detaches the curve from the prompt bar: a second
// typed count still replaces the planes along the curve the last ones were made along.
TEST_F(SurfacePopupBarTest, ASecondTypedPlaneCountStillReplacesThePlanes) {
    DrawingEntity* curve = Line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    undo.InitList(u"planes");
    MakePlanesAlongCurve(curve);
    undo.CloseList();
    SetPromptEntity(curve);
    // 200 is within the limit of 255, so it is used as typed.
    Type(PlaneCountCallback, {String(u"200")});
    EXPECT_EQ(Live(2).size(), 200u);
    SetPromptEntity(nullptr);
    Type(PlaneCountCallback, {String(u"3")});
    EXPECT_EQ(PlaneXs(Live(2)), (std::vector<double>{0, 5, 10}));
    // Once that curve is gone, a count changes nothing.
    curve->attributes.erased = kErasedUndoable;
    // The curve is flagged as erased, so the three planes stay as they are instead of being
    // replaced by four.
    Type(PlaneCountCallback, {String(u"4")});
    EXPECT_EQ(Live(2).size(), 3u);
}

// Each cell of the Surface palette started with a line selected while another command is pending, so that
// its command returns at once: only the vector sweep, which sweeps the curves selected before it, keeps
// the selection.
TEST_F(SurfacePopupTest, OnlyTheVectorSweepCellKeepsTheSelection) {
    BuildSurfacePopup();
    ASSERT_NE(gSurfacePopup, nullptr);
    // The number is kept now because the palette is gone by the time its window record is cleaned
    // up.
    const int16_t window = gSurfacePopup->windowNumber;
    DrawingEntity* line = Line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    const struct {
        int16_t cell;
        const char* tool;
        bool keeps;
    } cases[] = {
        {0, "planes", false},     {1, "net", false},
        {2, "skin", false},       {3, "cover", false},
        {4, "revolve", false},    {5, "vector sweep", true},
        {6, "path sweep", false}, {7, "two-curve sweep", false},
        {8, "tube", false},
    };
    // A cell added to the palette fails here until the table gets a row that says whether it keeps
    // the selection.
    EXPECT_EQ(gSurfacePopup->cellCount, int16_t(std::size(cases))) << "a cell is missing from the table";
    for (const auto& c : cases) {
        // Selected afresh for each cell, since most of them clear the selection.
        Select({line});
        gSurfacePopup->selectedCell = c.cell; // as a click on the cell leaves it, without drawing it
        gCommandState = 1;
        SurfaceTool();
        gCommandState = 0;
        EXPECT_EQ(selection.recordCount, c.keeps ? 1 : 0) << c.tool;
    }
    DestroyPopupPalettes();
    gSurfacePopup = nullptr;
    // The window's record is looked up separately after the palettes are destroyed. If it is still
    // in the table, it is taken out first and then deleted, so that the table does not keep a
    // dangling pointer.
    WindowRecord* record = nullptr;
    if (window >= 0 && FindWindowRecord(window, &record) && record) {
        RemoveWindowRecord(window);
        delete record;
    }
}

} // namespace
