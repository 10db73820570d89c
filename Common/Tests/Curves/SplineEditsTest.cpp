// The spline palette's point edits: the minimum vertex counts, polyline vertex removal and the refusal
// to fair a curve the user will not have converted.
#include "Curves/SplineEdits.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Curves/SplineEntity.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "UserIo/UndoList.h"

#include "CurveFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The line is not in any list when it is returned. The caller must either add it to one or delete
// it.
LineEntity* Polyline(const std::vector<Vec3>& points) {
    auto* line = new LineEntity();
    line->SetPoints(points.data(), int32_t(points.size()));
    line->Regenerate();
    return line;
}

} // namespace

TEST(SplineEdits, PolylineVertexRemoval) {
    CurveFixture fixture;
    const struct {
        std::vector<Vec3> points;
        Vec3 removed;
        int32_t left;
    } cases[] = {
        // Two vertices pass the check but stay; a third one can go; a point on no vertex changes nothing.
        {{{0, 0, 0}, {1, 0, 0}}, {1, 0, 0}, 2},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, 0, 0}, 2},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, 0.5, 0}, 3},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1 + 5e-7, 0, 0}, 2},
    };
    // The call returns true in all four cases, even where no vertex goes, so the result tells that
    // the minimum count check passed and not that a vertex was removed. The last case is 5e-7 off
    // its vertex and still hits it, while 0.5 off is a miss.
    for (const auto& c : cases) {
        LineEntity* line = Polyline(c.points);
        EXPECT_TRUE(RemoveCurvePointChecked(line, c.removed));
        EXPECT_EQ(line->pointCount, c.left);
        // After the middle of three vertices is gone, the old third one must have moved down to
        // index 1.
        if (c.left == 2 && c.points.size() == 3)
            ExpectPoint(line->points[1], 1, 1, 0);
        line->DeleteThis(1);
    }
}

TEST(SplineEdits, MinimumVertexCounts) {
    CurveFixture fixture;
    const Vec3 open[4] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    const Vec3 doubled[4] = {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {3, 1, 0}};
    // The two curves differ in their middle pair alone: the second has both middle vertices at (1,
    // 1, 0). That raises its minimum from 4 to 5.
    BSplineEntity control(open, 4, 3), controlDoubled(doubled, 4, 3);
    EXPECT_EQ(MinimumVertexCount(&control), 4);
    EXPECT_EQ(MinimumVertexCount(&controlDoubled), 5);
    // A control-point curve of four vertices keeps them all when its middle pair is one doubled point.
    EXPECT_FALSE(RemoveCurvePointChecked(&controlDoubled, doubled[1]));
    // Four vertices are below the minimum of 5, so the removal is refused with false and the count
    // stays, unlike the two-vertex polyline, which passes its check.
    EXPECT_EQ(controlDoubled.pointCount, 4);

    // The fourth vertex repeats the first to close the triangle.
    LineEntity* closed = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}});
    EXPECT_EQ(MinimumVertexCount(closed), 3);
    closed->DeleteThis(1);
    CircleEntity circle;
    // The minimum for a circle is set far above the two points a circle is given here, which rules
    // out removal by vertex count.
    EXPECT_EQ(MinimumVertexCount(&circle), 10000);
}

TEST(SplineEdits, RefusedConversionLeavesTheCircleAndNoUndoGroup) {
    CurveFixture fixture;
    UndoList undo;
    UndoList* saved = gUndoList;
    // The edits record into the global undo list, so a local one is put in its place for counting
    // and must be taken out again before it goes out of scope.
    gUndoList = &undo;
    auto* circle = new CircleEntity();
    const Vec3 rim[2] = {{0, 0, 0}, {1, 0, 0}};
    circle->SetPoints(rim, 2);
    circle->Regenerate();
    fixture.list.AddEntity(circle);
    // Copied after Regenerate, so the comparison below starts from the points as the circle itself
    // settled them.
    const std::vector<Vec3> before(circle->points, circle->points + circle->pointCount);
    // The answer has to be scripted before the call, since FairCurve asks its question while it
    // runs.
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_EQ(FairCurve(circle, 0.1), 0);
    SYS_EndScriptedAnswers();
    // A result of 0 could also come from an earlier failure; the recorded Yes/No box shows that
    // the refusal caused it.
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo) << "the conversion was not asked";
    EXPECT_EQ(undo.CountGroups(), 0);
    ASSERT_EQ(circle->pointCount, int32_t(before.size()));
    for (size_t i = 0; i < before.size(); ++i)
        ExpectPoint(circle->points[i], before[i]);
    // The circle is still the one entity in the list, so no converted curve was left behind.
    EXPECT_EQ(fixture.list.head->entity, circle);
    EXPECT_EQ(fixture.list.head->next, nullptr);
    gUndoList = saved;
}

TEST(SplineEdits, ElevationRaisesTheDegreeInOneGroupMovesTheLinksAndUndoes) {
    CurveFixture fixture;
    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    const Vec3 points[4] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 0}};
    BSplineEntity* spline = nullptr;
    ASSERT_EQ(MakeBSplineThroughPoints(points, 4, 1, &spline), 1);
    fixture.list.AddEntity(spline);
    // A line made from the spline (as a pipe's path is linked to its pipe).
    LineEntity* follower = Polyline({{0, 0, 0}, {0, 1, 0}});
    fixture.list.AddEntity(follower);
    ASSERT_TRUE(CreateLink(spline, follower, 58, 0, 0));
    NurbDataClass before;
    // The degree must be read before the elevation, because the old curve is erased by it.
    ASSERT_TRUE(AcisEdgeToNurbData(spline, &before, 1));

    // The test opens the group and ElevateCurve works inside it, so the new curve, the erased old
    // one and the moved link are undone in one step.
    BeginUndo(u"Elevate");
    ASSERT_EQ(ElevateCurve(spline), 1);
    EndUndo();
    EXPECT_EQ(undo.CountGroups(), 1);
    // The follower was at the tail before, so the raised curve shows up as a new last entity
    // rather than as a change to the spline in place.
    ASSERT_NE(fixture.list.tail->entity, spline);
    DrawingEntity* raised = fixture.list.tail->entity;
    ASSERT_EQ(raised->Kind(), 16);
    NurbDataClass after;
    ASSERT_TRUE(AcisEdgeToNurbData(raised, &after, 1));
    EXPECT_EQ(after.degree, before.degree + 1);
    // The old curve is marked erased but kept, which is what lets Undo bring the same object back.
    EXPECT_TRUE(spline->IsErased());
    EXPECT_FALSE(raised->IsErased());
    DrawingEntity* source = nullptr;
    ASSERT_TRUE(FindLinkedFrom(follower->links, 58, 1, &source));
    EXPECT_EQ(source, raised) << "the line still follows the old curve";

    // Undo must restore two things together: the old curve's state and the source of the
    // follower's link. Restoring just the first would leave the line tied to a curve that is no
    // longer there.
    undo.Undo(1, 0);
    EXPECT_FALSE(spline->IsErased()) << "Undo did not bring the old curve back";
    ASSERT_TRUE(FindLinkedFrom(follower->links, 58, 1, &source));
    EXPECT_EQ(source, spline) << "after Undo the line does not follow the old curve";
    gUndoList = saved;
}
