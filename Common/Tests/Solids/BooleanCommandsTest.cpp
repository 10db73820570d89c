// The Boolean and split commands' steps after their picks, on two 2-inch cubes overlapping by half: the
// result solid's subtype, links and volume, the undo group that owns the inputs, and the refusals that
// leave the drawing as it was.
#include "SolidFixture.h"

#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/BooleanCommands.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/TrimCommand.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <vector>

namespace {

// The commands reach the undo list and the selection through globals, so the fixture owns both
// objects and points the globals at them for the length of one test.
class BooleanCommandsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        // Eight slots are allocated once and Pick does not grow them, so a test can pick at most
        // eight entities.
        selection.records.assign(8, PickRecord());
        // This setting outlives a test, and one test below turns it on without turning it off
        // again.
        SetSubtractKeepsTools(false);
        // The cubes 0 <= x <= 2 and 1 <= x <= 3, both 0 <= y, z <= 2.
        left = Cube(1);
        right = Cube(2);
    }
    void TearDown() override {
        // The undo groups are dropped while the drawing and the global pointer to the list are
        // still in place; the base fixture is torn down last.
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }

    // Makes a 2-inch cube centred on the given x, with y and z running from 0 to 2. Cube(11), for
    // example, covers x from 10 to 12. The cube goes into the drawing and is not deleted by the
    // tests.
    SolidEntity* Cube(double centreX) {
        auto* cube = new BlockSolid(Vec3{centreX, 1, 0}, 2, 2, 2);
        drawing.AddEntity(cube);
        EXPECT_NEAR(BodyVolume(cube), 8, 1e-9);
        return cube;
    }
    // Replaces the current picks. Order matters: the first entity becomes link 1 of a Boolean
    // result and is the body that a subtract cuts, while the second is the tool.
    void Pick(const std::vector<DrawingEntity*>& entities) {
        selection.recordCount = 0;
        for (DrawingEntity* entity : entities) {
            PickRecord& record = selection.records[size_t(selection.recordCount++)];
            // Clearing the slot first keeps fields of an earlier pick from leaking into this one.
            record = PickRecord();
            record.entity = entity;
            record.pickKind = kPickWhole;
        }
    }
    // Returns the last match in list order, or null. Erased entities count too, which lets tests
    // inspect a result that a command built and then withdrew. The cast checks only the subtype,
    // so pass one that only solids in the drawing use.
    SolidEntity* Last(int subtype) const {
        SolidEntity* found = nullptr;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && node->entity->attributes.subtype == subtype)
                found = static_cast<SolidEntity*>(node->entity);
        return found;
    }
    // Unlike Last, this skips erased entities, so pieces taken away by undo no longer appear.
    std::vector<SolidEntity*> All(int subtype) const {
        std::vector<SolidEntity*> found;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && node->entity->attributes.subtype == subtype && !node->entity->IsErased())
                found.push_back(static_cast<SolidEntity*>(node->entity));
        return found;
    }
    // An infinite plane through the point with the normal, added to the drawing.
    InfinitePlaneEntity* Plane(const Vec3& point, const Vec3& normal) {
        auto* plane = new InfinitePlaneEntity;
        plane->attributes.subtype = 10;
        plane->SetPoints(&point, 1);
        plane->normal = normal;
        drawing.AddEntity(plane);
        return plane;
    }

    UndoList undo;
    SelectionSet selection;
    SolidEntity* left = nullptr;
    SolidEntity* right = nullptr;
};

} // namespace

TEST_F(BooleanCommandsTest, EachBooleanOwnsBothCubesInOneUndoGroup) {
    // Each cube has volume 8 and the overlap is 1 x 2 x 2 = 4. Subtype 200 is the union, 8 + 8 - 4
    // = 12; 201 is the difference, 8 - 4 = 4; 202 is the intersection, 4.
    const struct {
        int subtype;
        int linkKind;
        double volume;
    } cases[] = {{200, 49, 12}, {201, 50, 4}, {202, 51, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtype);
        Pick({left, right});
        ASSERT_EQ(BuildBooleanResult(c.subtype), 1);
        SolidEntity* result = Last(c.subtype);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(BodyVolume(result), c.volume, 1e-6);
        DrawingEntity* first = nullptr;
        DrawingEntity* second = nullptr;
        // The two links are told apart by their number: 1 for the first pick and 2 for the second.
        FindLinkedFrom(result->links, c.linkKind, 1, &first);
        FindLinkedFrom(result->links, c.linkKind, 2, &second);
        EXPECT_EQ(first, left);
        EXPECT_EQ(second, right);
        EXPECT_EQ(left->attributes.ownerState, kOwnerConsumed);
        EXPECT_EQ(right->attributes.ownerState, kOwnerConsumed);
        EXPECT_EQ(undo.CountGroups(), 1);
        // The next case picks the same two cubes, so this undo must free them first.
        undo.Undo(1, 0);
        EXPECT_TRUE(result->IsErased());
        EXPECT_EQ(left->attributes.ownerState, kOwnerFree) << "undo gives the inputs back";
        EXPECT_EQ(right->attributes.ownerState, kOwnerFree);
        // Emptying the list makes the count of one group valid again for the next case.
        undo.ClearAll();
    }
}

TEST_F(BooleanCommandsTest, TheSameBodyTwiceOrAloneBuildsNothing) {
    for (const std::vector<DrawingEntity*>& picks :
         {std::vector<DrawingEntity*>{left, left}, std::vector<DrawingEntity*>{left}}) {
        for (int subtype : {200, 201, 202}) {
            Pick(picks);
            EXPECT_EQ(BuildBooleanResult(subtype), 0) << subtype;
            // Last also sees erased solids, so null means that no result was ever added to the
            // drawing, not merely that one was removed.
            EXPECT_EQ(Last(subtype), nullptr);
        }
    }
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(left->attributes.ownerState, kOwnerFree);
}

TEST_F(BooleanCommandsTest, SubtractKeepingToolsOwnsOnlyTheFirstBody) {
    SetSubtractKeepsTools(true);
    Pick({left, right});
    ASSERT_EQ(BuildBooleanResult(201), 1);
    // The volume matches the ordinary subtract; only the state of the second cube differs.
    EXPECT_NEAR(BodyVolume(Last(201)), 4, 1e-6);
    EXPECT_EQ(left->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(right->attributes.ownerState, kOwnerFree) << "the tool stays in the drawing";
    undo.Undo(1, 0);
    EXPECT_EQ(left->attributes.ownerState, kOwnerFree);
    EXPECT_EQ(right->attributes.ownerState, kOwnerFree);
}

TEST_F(BooleanCommandsTest, AnIntersectionOfApartCubesAsksAndNoRemovesIt) {
    // This cube starts at x = 10 while the left one ends at x = 2, so their intersection is empty.
    SolidEntity* far = Cube(11);
    // No comes first because it leaves both cubes free, so the same pair can be picked again for
    // Yes. The solid erased by the first pass stays in the drawing's list.
    for (SysBoxButton answer : {SysButtonNo, SysButtonYes}) {
        SCOPED_TRACE(answer);
        // The answer has to be queued before the build, since the question is asked inside
        // BuildBooleanResult.
        SYS_ScriptBoxAnswer(answer);
        Pick({left, far});
        const int16_t built = BuildBooleanResult(202);
        EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(1146).GetString());
        SolidEntity* result = Last(202);
        ASSERT_NE(result, nullptr);
        if (answer == SysButtonNo) {
            EXPECT_EQ(built, 0);
            EXPECT_EQ(result->attributes.erased, kErasedUndoable);
            // A refused result is erased but also unlinked, and with no undo group nothing can
            // bring it back with links to the cubes.
            EXPECT_EQ(result->links, nullptr);
            EXPECT_EQ(far->attributes.ownerState, kOwnerFree);
            EXPECT_EQ(undo.CountGroups(), 0);
        } else {
            EXPECT_EQ(built, 1);
            EXPECT_FALSE(result->IsErased());
            EXPECT_EQ(undo.CountGroups(), 1);
        }
    }
}

TEST_F(BooleanCommandsTest, APlaneThroughTheCubeSplitsItIntoTwoHalves) {
    // The plane x = 1 cuts the cube that runs from x = 0 to 2, so each half is 1 x 2 x 2 = 4.
    InfinitePlaneEntity* plane = Plane(Vec3{1, 0, 0}, Vec3{1, 0, 0});
    ASSERT_TRUE(SplitByCutter(left, plane));
    const std::vector<SolidEntity*> pieces = All(204);
    ASSERT_EQ(pieces.size(), 2u);
    for (SolidEntity* piece : pieces)
        EXPECT_NEAR(BodyVolume(piece), 4, 1e-6);
    // The two pieces have subtype 204. A separate solid of subtype 205 holds the links to the
    // source and the cutter, and is itself marked consumed.
    SolidEntity* split = Last(205);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->optionWords[0], 1);
    EXPECT_EQ(split->attributes.ownerState, kOwnerConsumed);
    DrawingEntity* source = nullptr;
    DrawingEntity* cutter = nullptr;
    FindLinkedFrom(split->links, 52, 1, &source);
    FindLinkedFrom(split->links, 52, 2, &cutter);
    EXPECT_EQ(source, left);
    EXPECT_EQ(cutter, plane);
    EXPECT_EQ(left->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(undo.CountGroups(), 1);
    // The split solid rebuilds the same halves.
    ASSERT_EQ(split->Regenerate(), 1);
    for (SolidEntity* piece : All(204))
        EXPECT_NEAR(BodyVolume(piece), 4, 1e-6);
    // Pieces, split solid and ownership share one group, so a single step removes both halves and
    // frees the cube.
    undo.Undo(1, 0);
    EXPECT_EQ(All(204).size(), 0u);
    EXPECT_EQ(left->attributes.ownerState, kOwnerFree);
}

TEST_F(BooleanCommandsTest, ACutterThatMissesOrIsTheSolidMakesNothing) {
    // The plane x = 5 lies beyond the cube, which ends at x = 2.
    InfinitePlaneEntity* missing = Plane(Vec3{5, 0, 0}, Vec3{1, 0, 0});
    EXPECT_FALSE(SplitByCutter(left, missing));
    EXPECT_FALSE(SplitByCutter(left, left));
    EXPECT_EQ(All(204).size(), 0u);
    EXPECT_EQ(Last(205), nullptr);
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(left->attributes.ownerState, kOwnerFree);
}

TEST_F(BooleanCommandsTest, ASolidCutterSplitsIntoItsRegionsWithinTheSolid) {
    // The right cube covers x from 1 to 3, so the left one divides into the part outside it, 0 to
    // 1, and the part inside, 1 to 2. The cutter's own remainder beyond x = 2 yields no piece.
    ASSERT_TRUE(SplitByCutter(left, right));
    std::vector<double> volumes;
    for (SolidEntity* piece : All(204))
        volumes.push_back(BodyVolume(piece));
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_NEAR(volumes[0] + volumes[1], 8, 1e-6);
    // With a sum of 8, one piece of 4 fixes the other at 4 as well, whichever order they come in.
    EXPECT_NEAR(volumes[0], 4, 1e-6);
}

TEST_F(BooleanCommandsTest, ATrimByAPlaneKeepsOneSideAndTheFlipTheOther) {
    InfinitePlaneEntity* plane = Plane(Vec3{1, 0, 0}, Vec3{1, 0, 0});
    // The trim solid is put together by hand here, so Regenerate is tested apart from the command.
    // The next test passes the same point, 0.5, 1, 2, and the same direction to BuildTrimSolid.
    auto* trim = new SolidEntity;
    trim->attributes.subtype = 228;
    trim->xAxis = Vec3{0, 0, 1};
    trim->optionWords[1] = 2;
    trim->paramValues[2] = 0.5, trim->paramValues[3] = 1, trim->paramValues[4] = 2;
    drawing.AddEntity(trim);
    // Both links share kind 113 and differ in the last argument: 4 for the solid being trimmed, 1
    // for a cutter. They must exist before Regenerate, which finds its inputs through them.
    CreateLink(left, trim, 113, 0, 4);
    CreateLink(plane, trim, 113, 0, 1);
    ASSERT_EQ(trim->Regenerate(), 1);
    // Both halves have volume 4, so volume cannot tell which one was kept. The middle of the
    // bounding box can: 0.5 for the half from 0 to 1, and 1.5 for the half from 1 to 2.
    auto middleX = [&] {
        Vec3 low, high;
        EXPECT_EQ(AcisGetEntityBox(trim, 0, low, high), 1);
        return 0.5 * (low.x + high.x);
    };
    EXPECT_NEAR(BodyVolume(trim), 4, 1e-6) << "half the cube on one side of x = 1";
    const double side = middleX();
    // Either half is accepted here, as both middles lie 0.5 from the plane.
    EXPECT_NEAR(std::fabs(side - 1), 0.5, 1e-6);
    trim->optionWords[0] = 1;
    ASSERT_EQ(trim->Regenerate(), 1);
    EXPECT_NEAR(BodyVolume(trim), 4, 1e-6);
    // The two middles mirror each other about x = 1, so 0.5 must become 1.5, or 1.5 become 0.5.
    EXPECT_NEAR(middleX(), 2 - side, 1e-6) << "the flip keeps the other half";
    // Without cutters there is nothing to trim by.
    DetachAllLinks(plane, false, false);
    EXPECT_EQ(trim->Regenerate(), 0);
}

TEST_F(BooleanCommandsTest, TheTrimCommandsSolidFlipsItsSideInOneUndoStep) {
    InfinitePlaneEntity* plane = Plane(Vec3{1, 0, 0}, Vec3{1, 0, 0});
    DrawingEntity* cutters[] = {plane};
    // The first cutter picked as the solid builds nothing.
    EXPECT_EQ(BuildTrimSolid(reinterpret_cast<SolidEntity*>(plane), cutters, 1, Vec3{}, Vec3{0, 0, 1}, 0),
              nullptr);
    SolidEntity* trim = BuildTrimSolid(left, cutters, 1, Vec3{0.5, 1, 2}, Vec3{0, 0, 1}, 0);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->attributes.subtype, 228);
    EXPECT_NEAR(BodyVolume(trim), 4, 1e-6);
    EXPECT_EQ(left->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(undo.CountGroups(), 1);
    // The flip records a group of its own on top of the one that made the trim. The first undo
    // therefore only restores the side, and the second removes the trim and frees the cube.
    FlipTrimSolid(trim);
    EXPECT_EQ(trim->optionWords[0], 1);
    EXPECT_EQ(undo.CountGroups(), 2);
    undo.Undo(1, 0);
    EXPECT_EQ(trim->optionWords[0], 0) << "Undo gives the first side back";
    undo.Undo(1, 0);
    EXPECT_TRUE(trim->IsErased());
    EXPECT_EQ(left->attributes.ownerState, kOwnerFree);
}

TEST_F(BooleanCommandsTest, ACurveCutterShowsTenArrows) {
    LineEntity line(Vec3{0, 0, 0}, Vec3{9, 0, 0});
    EXPECT_EQ(DrawCurveTrimArrows(&line, Vec3{0, 0, 1}), 10);
}

// A surface cutter shows an arrow at every corner of its facets: a triangle and a quad give seven; any
// other kind of cutter none.
TEST_F(BooleanCommandsTest, ASurfaceCutterShowsAnArrowAtEachFacetCorner) {
    SurfaceEntity surface;
    // The numbers 5, 2 and 5 match the five points, two facets and five normals added below. The 7
    // names the face, and the later calls must repeat it.
    surface.BeginFace(7, 5, 2, 5);
    const double corners[5][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {3, 0, 0}};
    for (const auto& c : corners) {
        surface.AddPointXYZ(7, c[0], c[1], c[2]);
        surface.AddNormal(7, Vec3f{0, 0, 1});
    }
    // The -1 marks the missing fourth corner of the triangle. Corners 1 and 2 belong to both
    // facets and count in each, so 4 + 3 = 7 arrows come from only five points.
    const int32_t quad[4] = {0, 1, 2, 3}, triangle[4] = {1, 4, 2, -1};
    // Points and normals were added in pairs, so the same indices serve for both.
    surface.AddFacet(7, quad, quad);
    surface.AddFacet(7, triangle, triangle);
    surface.facetMode = 0;
    EXPECT_EQ(DrawTrimArrows(&surface, Vec3{0, 0, 1}), 7);
    SolidEntity solid;
    EXPECT_EQ(DrawTrimArrows(&solid, Vec3{0, 0, 1}), 0);
}

// A trim whose tool cannot be made leaves the drawing as it was: the solid free, whole and unlinked, no
// undo step, and the trim solid erased with no links. Neither cutter reaches the kernel's booleans, so
// no kernel failure is reported either.
TEST_F(BooleanCommandsTest, ATrimThatDoesNotRegenerateIsErasedUnlinkedAndUnrecorded) {
    auto* line = new LineEntity(Vec3{1, -1, 1}, Vec3{1, 3, 1});
    drawing.AddEntity(line);
    // A surface of facets only has no kernel body to cut with.
    auto* facets = new SurfaceEntity;
    facets->BeginFace(7, 4, 1, 4);
    // The quad lies in x = 1 and reaches past the cube on every side, so the failure cannot come
    // from a cutter that misses.
    for (const Vec3& c : {Vec3{1, -1, -1}, Vec3{1, 3, -1}, Vec3{1, 3, 3}, Vec3{1, -1, 3}}) {
        facets->AddPointXYZ(7, c.x, c.y, c.z);
        facets->AddNormal(7, Vec3f{1, 0, 0});
    }
    const int32_t quad[4] = {0, 1, 2, 3};
    facets->AddFacet(7, quad, quad);
    facets->facetMode = 0;
    drawing.AddEntity(facets);
    const struct {
        const char* what;
        DrawingEntity* cutter;
        Vec3 direction;
    } cases[] = {{"a line across the cube before any trim direction is chosen", line, Vec3{0, 0, 0}},
                 {"a surface of facets only", facets, Vec3{0, 0, 1}}};
    for (const auto& c : cases) {
        const int32_t reports = gAcisReportsShown;
        // The first case leaves its erased trim in the drawing, where Last still finds it.
        // Comparing with this earlier one shows that the second case made a trim of its own.
        SolidEntity* earlier = Last(228);
        DrawingEntity* cutters[] = {c.cutter};
        EXPECT_EQ(BuildTrimSolid(left, cutters, 1, Vec3{0.5, 1, 2}, c.direction, 0), nullptr) << c.what;
        SolidEntity* trim = Last(228);
        ASSERT_NE(trim, earlier) << c.what;
        EXPECT_EQ(trim->attributes.erased, kErasedUndoable) << c.what;
        EXPECT_EQ(trim->links, nullptr) << c.what;
        // Links are checked from both ends: the trim holds none, and neither the cube nor the
        // cutter still has a node leading to it.
        EXPECT_EQ(FindLinkNodeTo(left, trim), nullptr) << c.what;
        EXPECT_EQ(FindLinkNodeTo(c.cutter, trim), nullptr) << c.what;
        EXPECT_EQ(left->attributes.ownerState, kOwnerFree) << c.what;
        EXPECT_FALSE(left->IsErased()) << c.what;
        EXPECT_NEAR(BodyVolume(left), 8, 1e-9) << c.what;
        EXPECT_EQ(undo.CountGroups(), 0) << c.what;
        EXPECT_EQ(gAcisReportsShown, reports) << c.what;
    }
}
