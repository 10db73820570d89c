// Copies along a path (placement, turn, the retyped count) and the stretch and twist warps (warp
// entities in their sources' place, undo, regeneration in place, failures).
#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidEntity.h"
#include "Tools/PathWarpTools.h"
#include "Tools/TransformEngine.h"
#include "Tools/XFormTools.h"
#include "ToolsFixture.h"
#include "UserIo/DialogBase.h"

#include <cmath>
#include <vector>

namespace {

// The tools under test pass their state through globals such as gCommandState, gWarpPoints and
// gXformTargets, so the fixture resets the command state before and after each test.
class PathWarpTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        gQuickBar = new QuickBar();
        gCommandState = 0;
    }
    void TearDown() override {
        // The prompt entity is let go first, before the quick bar is deleted and the base fixture
        // takes down the drawing.
        SetPromptEntity(nullptr);
        delete gQuickBar;
        gQuickBar = nullptr;
        gCommandState = 0;
        ToolsFixture::TearDown();
    }
    // Selecting matters to the tests that call CollectTransformTargets; CopyAlongPath can also be
    // given its targets directly.
    LineEntity* AddCurve(const Vec3& a, const Vec3& b, bool selected) {
        auto* line = new LineEntity(a, b);
        line->SetLayer(layers.GetWorkLayer());
        list.AddEntity(line);
        if (selected)
            selection.SelectEntity(line, false, 1, false);
        return line;
    }
    SolidEntity* AddCone() {
        auto* cone = new SolidEntity;
        cone->attributes.subtype = 160;
        const Vec3 base{0, 0, 0};
        cone->SetPoints(&base, 1);
        cone->paramValues[0] = 2;
        cone->paramValues[1] = 1;
        cone->paramValues[2] = 0.5;
        cone->paramValues[3] = 3;
        // A result above zero means the body was built. This needs a running modeller, so tests
        // start it before calling AddCone.
        EXPECT_GT(cone->Regenerate(), 0);
        list.AddEntity(cone);
        selection.SelectEntity(cone, false, 1, false);
        return cone;
    }
    // The lines of the drawing other than the given ones, in drawing order.
    std::vector<LineEntity*> OtherLines(const DrawingEntity* a, const DrawingEntity* b) const {
        std::vector<LineEntity*> out;
        // Erased entities stay in the list, so they are skipped here; otherwise copies already
        // replaced would still be counted.
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity != a && node->entity != b && !node->entity->IsErased() &&
                node->entity->attributes.kind == kLineKind)
                out.push_back(static_cast<LineEntity*>(node->entity));
        return out;
    }
    std::vector<SolidEntity*> Solids(int subtype) const {
        std::vector<SolidEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (!node->entity->IsErased() && node->entity->attributes.kind == kSolidKind &&
                node->entity->attributes.subtype == subtype)
                out.push_back(static_cast<SolidEntity*>(node->entity));
        return out;
    }
    // Undo records and the selection refer to entities, so both are emptied before the entities
    // are destroyed.
    void Empty() {
        undo.ClearAll();
        selection.DeselectAll(false);
        list.Clear(true);
    }
    // Unlike Solids, this counts erased entities too, so a warp solid that was added and then
    // erased would also show.
    int Count() const {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            ++n;
        return n;
    }
    // Takes the place of the user's picks: the points are set, the targets are gathered from the
    // selection, then the warp runs with the angles in gTwistStartAngle and gTwistEndAngle.
    void Twist(const Vec3& from, const Vec3& to) {
        gWarpPoints[0] = from;
        gWarpPoints[1] = to;
        CollectTransformTargets();
        TwistTargets();
    }
};

// Compares x and y; z is not looked at.
void ExpectAt(const Vec3& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

} // namespace

TEST_F(PathWarpTest, CopiesSitEvenlyAlongThePathAndTurnTheReferenceDirectionOntoIt) {
    struct Case {
        Vec3 direction;
        int count;
        // Where the copies' two ends land: a copy of the upright source stays upright when the reference
        // runs along the path, and lies along the path when the reference is upright.
        std::vector<std::vector<double>> ends;
    };
    const Case cases[] = {
        {Vec3{1, 0, 0}, 3, {{0, -1, 0, 1}, {5, -1, 5, 1}, {10, -1, 10, 1}}},
        {Vec3{0, 1, 0}, 3, {{-1, 0, 1, 0}, {4, 0, 6, 0}, {9, 0, 11, 0}}},
        {Vec3{-1, 0, 0}, 2, {{0, -1, 0, 1}, {10, -1, 10, 1}}},
        {Vec3{1, 0, 0}, 1, {{0, -1, 0, 1}}},
    };
    // Copies lie 10 / (count - 1) apart: three at 0, 5 and 10, two at 0 and 10, a single one at
    // the start. An upright reference turns the source end (0, -1) to (-1, 0). A reference
    // opposite to the path leaves the two ends where they were; they do not swap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        LineEntity* source = AddCurve(Vec3{0, -1, 0}, Vec3{0, 1, 0}, true);
        LineEntity* path = AddCurve(Vec3{0, 0, 0}, Vec3{10, 0, 0}, false);
        DynArray targets;
        targets.Append(source);
        // The path is itself among the targets and must not be copied; a copy of it would raise
        // the number of lines found.
        targets.Append(path);
        BeginUndo(u"copy");
        CopyAlongPath(&targets, c.count, path, Vec3{0, 0, 0}, c.direction);
        EndUndo();
        const std::vector<LineEntity*> copies = OtherLines(source, path);
        ASSERT_EQ(copies.size(), c.ends.size());
        for (size_t i = 0; i < copies.size(); ++i) {
            ExpectAt(copies[i]->points[0], c.ends[i][0], c.ends[i][1]);
            ExpectAt(copies[i]->points[1], c.ends[i][2], c.ends[i][3]);
            EXPECT_EQ(copies[i]->GetLayer(), source->GetLayer());
        }
        ExpectAt(source->points[0], 0, -1);
        // The next case adds its own source and path, so lines left over would be counted as
        // copies.
        Empty();
    }
}

TEST_F(PathWarpTest, ARetypedCountReplacesTheCopiesOnlyWhileNothingElseWasDone) {
    for (bool otherCommand : {false, true}) {
        SCOPED_TRACE(otherCommand);
        LineEntity* source = AddCurve(Vec3{0, -1, 0}, Vec3{0, 1, 0}, true);
        LineEntity* path = AddCurve(Vec3{0, 0, 0}, Vec3{10, 0, 0}, false);
        CollectTransformTargets();
        gPathCurve = path;
        gXformLastCentre = Vec3{0, 0, 0};
        gPathDirection = Vec3{1, 0, 0};
        gPathCopyCount = 3;
        gXformLastState = 0;
        BeginUndo(u"copy");
        CopyAlongPath(gXformTargets, 3, path, gXformLastCentre, gPathDirection);
        EndUndo();
        // Remembers how many undo groups there were right after the copy. Any later command adds a
        // group, and the callback can tell from the difference that the copies are no longer the
        // last thing done.
        gPathUndoCount = undo.CountGroups();
        gXformLastState = 3;
        if (otherCommand) {
            BeginUndo(u"other");
            source->RecordUndo(2, 0);
            EndUndo();
        }
        const int32_t groups = undo.CountGroups();
        const String two[1] = {u"2"};
        PathCountCallback(two, nullptr, 0, 0);
        // The typed number is taken over in both cases, even when the copies themselves are left
        // alone.
        EXPECT_EQ(gPathCopyCount, 2);
        const std::vector<LineEntity*> copies = OtherLines(source, path);
        if (otherCommand) {
            // After another command the callback sets the command state to 1 and leaves the three
            // old copies and the undo groups untouched.
            EXPECT_EQ(gCommandState, 1);
            EXPECT_EQ(undo.CountGroups(), groups);
            EXPECT_EQ(copies.size(), 3u);
        } else {
            EXPECT_EQ(gCommandState, 0);
            ASSERT_EQ(copies.size(), 2u);
            // Of three copies the second stood at 5; now it stands at 10. The row was laid out
            // anew, not cut short.
            ExpectAt(copies[1]->points[0], 10, -1);
        }
        gCommandState = 0;
        Empty();
    }
}

TEST_F(PathWarpTest, StretchDistanceIsHowFarTheThirdPointLiesBeyondTheSecond) {
    struct Case {
        Vec3 third;
        double distance;
    };
    const Case cases[] = {
        {Vec3{15, 0, 0}, 5},
        {Vec3{12, 4, 0}, 2},
        {Vec3{5, 3, 0}, 0},
        {Vec3{-2, 0, 0}, 0},
    };
    // The third point is measured along the axis from the second: (12, 4, 0) gives 12 - 10 = 2 and
    // its sideways 4 does not count. (5, 3, 0) would give -5, which is held at 0.
    for (const Case& c : cases) {
        EXPECT_NEAR(StretchDistance(Vec3{0, 0, 0}, Vec3{10, 0, 0}, c.third), c.distance, 1e-12);
        // The result is also left in gStretchDistance, where the stretch test below reads it.
        EXPECT_NEAR(gStretchDistance, c.distance, 1e-12);
    }
}

TEST_F(PathWarpTest, ATwistedConeIsHiddenBehindItsTwistSolidUntilUndone) {
    ASSERT_EQ(AcisStartModeller(), 1);
    SolidEntity* cone = AddCone();
    gTwistStartAngle = 0;
    gTwistEndAngle = 90;
    const int32_t groups = undo.CountGroups();
    Twist(Vec3{0, 0, 0}, Vec3{0, 0, 3});
    const std::vector<SolidEntity*> twists = Solids(51);
    ASSERT_EQ(twists.size(), 1u);
    SolidEntity* twist = twists[0];
    // The source is not erased but marked as consumed and can no longer be picked, so undo can
    // bring it back.
    EXPECT_EQ(cone->attributes.ownerState, kOwnerConsumed);
    EXPECT_FALSE(cone->IsPickable(false));
    EXPECT_NE(twist->attributes.selected, 0);
    EXPECT_DOUBLE_EQ(twist->paramValues[1], 90);
    DrawingEntity* source = nullptr;
    // The twist refers to its source through a link of kind 103; a stretch uses 104.
    EXPECT_TRUE(FindLinkedFrom(twist->links, 103, 1, &source));
    EXPECT_EQ(source, cone);
    ASSERT_EQ(undo.CountGroups(), groups + 1);
    // Undo names are cut to kUndoNameLength, so the expected text has to be cut likewise.
    EXPECT_EQ(undo.GroupFromEnd(1)->name, NumberedText(StringNo(3094)).Mid(0, kUndoNameLength));

    // New angles regenerate the same twist solid.
    SetPromptEntity(twist);
    // The prompt entity tells the callback which solid to change. Both angles are handed over as
    // text, start before end.
    const String angles[2] = {u"10", u"45"};
    TwistFieldCallback(angles, nullptr, 0, 0);
    EXPECT_EQ(Solids(51).size(), 1u);
    EXPECT_DOUBLE_EQ(twist->paramValues[0], 10);
    EXPECT_DOUBLE_EQ(twist->paramValues[1], 45);

    // The change of angles is a step of its own: the first undo takes the end angle from 45 back
    // to 90, the second removes the twist and frees the cone.
    undo.Undo(1, 0);
    EXPECT_DOUBLE_EQ(twist->paramValues[1], 90);
    undo.Undo(1, 0);
    EXPECT_TRUE(cone->IsPickable(false));
    EXPECT_TRUE(Solids(51).empty());
}

TEST_F(PathWarpTest, AWarpTheKernelCannotBuildLeavesTheSourceAndAddsNothing) {
    ASSERT_EQ(AcisStartModeller(), 1);
    SolidEntity* cone = AddCone();
    const int32_t groups = undo.CountGroups();
    const int32_t entities = Count();
    // An axis of no length gives the twist nothing to turn about; the kernel says so once.
    SYS_ScriptBoxAnswer(SysButtonOk);
    Twist(Vec3{1, 1, 1}, Vec3{1, 1, 1});
    // The failed warp leaves no trace: no entity, not even an erased one, no link on the cone and
    // no empty undo group.
    EXPECT_EQ(Count(), entities);
    EXPECT_TRUE(cone->IsPickable(false));
    EXPECT_FALSE(cone->links);
    EXPECT_EQ(undo.CountGroups(), groups);
}

TEST_F(PathWarpTest, AStretchPointShortOfTheAxisEndStretchesByNothing) {
    ASSERT_EQ(AcisStartModeller(), 1);
    SolidEntity* cone = AddCone();
    gWarpPoints[0] = Vec3{0, 0, 0};
    gWarpPoints[1] = Vec3{0, 0, 3};
    // The axis ends at z = 3 and this point lies at 1.5, so the distance of -1.5 is held at 0. The
    // stretch solid is still built and the cone consumed, unlike a warp the kernel refuses.
    gWarpPoints[2] = Vec3{0, 0, 1.5};
    CollectTransformTargets();
    StretchTargets();
    EXPECT_EQ(gStretchDistance, 0.0);
    const std::vector<SolidEntity*> stretches = Solids(52);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0]->paramValues[0], 0.0);
    EXPECT_EQ(stretches[0]->paramValues[1], 0.0);
    DrawingEntity* source = nullptr;
    EXPECT_TRUE(FindLinkedFrom(stretches[0]->links, 104, 1, &source));
    EXPECT_EQ(source, cone);
    EXPECT_EQ(cone->attributes.ownerState, kOwnerConsumed);
}
