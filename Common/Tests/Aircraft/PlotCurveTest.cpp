// The plot of slope and curvature: the sampled values, the inflection markers and the scale field.
#include "Aircraft/PlotCurve.h"

#include "AircraftFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class PlotCurveTest : public AircraftKernelFixture {
protected:
    // Both globals outlive a test, and the scale test leaves them changed, so each test starts
    // from the same values.
    void SetUp() override {
        AircraftKernelFixture::SetUp();
        gPlotScale = 1;
        gPlotShown = false;
    }
    DrawingEntity* Add(DrawingEntity* e) {
        drawing.AddEntity(e);
        return e;
    }
    DrawingEntity* SCurve() {
        // The points are symmetric about (5, 0), so the curve bends one way before it and the
        // other way after it, with the inflection there.
        const Vec3 points[5] = {{0, 0, 0}, {2.5, 1, 0}, {5, 0, 0}, {7.5, -1, 0}, {10, 0, 0}};
        BSplineEntity* spline = nullptr;
        EXPECT_TRUE(MakeBSplineThroughPoints(points, 5, 1, &spline));
        return Add(spline);
    }
    int Count(int kind) const {
        int n = 0;
        // Erased entities can still be in the list and must not count, since a replot takes the
        // old plot back.
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->Kind() == kind && !node->entity->IsErased();
        return n;
    }
    // The curvature plot lines' heights now in the drawing, in order.
    std::vector<double> PlotHeights(const std::string& label) const {
        // The label tells the curvature plot from the slope plot. The y values are gathered over
        // all matching plots, so a second live plot would show as 200 heights and not 100.
        std::vector<double> out;
        for (EntityListNode* node = drawing.head; node; node = node->next) {
            DrawingEntity* e = node->entity;
            if (!e->IsErased() && e->Kind() == 9 && Utf8(e->GetLabelText()) == label)
                for (int i = 0; i < e->pointCount; ++i)
                    out.push_back(e->points[i].y);
        }
        return out;
    }
};

TEST_F(PlotCurveTest, SlopeAndCurvatureOfLinesAndArcs) {
    std::vector<Vec3> slope, curvature;
    // The line rises 5 over 10, so the slope is 0.5 throughout and the curvature 0. The last of
    // the 100 samples is the end point itself.
    ASSERT_TRUE(CurvePlotPoints(Add(new LineEntity(Vec3{0, 0, 0}, Vec3{10, 5, 0})), 1, slope, curvature));
    ASSERT_EQ(slope.size(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        EXPECT_NEAR(slope[i].y, 0.5, 1e-9) << i;
        EXPECT_NEAR(curvature[i].y, 0, 1e-9) << i;
    }
    EXPECT_NEAR(slope[99].x, 10, 1e-9);

    // An arc of radius 2 whose y extent is 1 (from 1 to 2): curvature 1/2, times the scale, within
    // three times the scale times the extent.
    DrawingEntity* arc = Add(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 30, 150));
    // The heights expected are 0.5, 1 and 5, against limits of 3, 6 and 30. Only their size is
    // compared, as the sign depends on the side to which the arc bends.
    for (double scale : {1.0, 2.0, 10.0}) {
        ASSERT_TRUE(CurvePlotPoints(arc, scale, slope, curvature));
        for (const Vec3& q : curvature)
            EXPECT_NEAR(std::fabs(q.y), std::min(0.5 * scale, 3 * scale * 1), 1e-6) << scale;
        EXPECT_TRUE(std::all_of(curvature.begin(), curvature.end(), [&](const Vec3& q) {
            return q.y * curvature[0].y > 0;
        })) << "no change of sign on an arc";
    }

    // A quarter circle of radius 4 starts going straight up: slope 10 there.
    ASSERT_TRUE(CurvePlotPoints(Add(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 4, 0, 90)),
                                1, slope, curvature));
    // The tangent at angle 0 is vertical and has no finite slope, so the plot must hold a bounded
    // value there; either sign passes.
    EXPECT_NEAR(std::fabs(slope[0].y), 10, 1e-9);
}

TEST_F(PlotCurveTest, SCurveChangesSignOnceAndGetsOneMarker) {
    DrawingEntity* s = SCurve();
    std::vector<Vec3> slope, curvature;
    ASSERT_TRUE(CurvePlotPoints(s, 1, slope, curvature));
    int changes = 0;
    // A height of exactly 0 counts as not positive, so the run 1, 0, -1 is one change and not two.
    for (size_t i = 1; i < curvature.size(); ++i)
        changes += (curvature[i].y > 0) != (curvature[i - 1].y > 0);
    EXPECT_EQ(changes, 1);

    DynArray plots;
    // PlotOneCurve is called directly here, so the test opens the undo group itself; PlotCurves in
    // the next test leaves one group without that.
    BeginUndo(u"plot");
    PlotOneCurve(s, 1, plots);
    EndUndo();
    EXPECT_EQ(plots.GetCount(), 2);
    ASSERT_EQ(Count(8), 1) << "one red point";
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (node->entity->Kind() == 8) {
            // A hundred samples over 10 in x lie about 0.1 apart on average, so the marker may be
            // some two samples off the true inflection.
            EXPECT_NEAR(node->entity->points[0].x, 5, 0.2);
            EXPECT_NEAR(node->entity->points[0].y, 0, 0.05);
            EXPECT_EQ(node->entity->attributes.lineAttributes.color.red, 192);
        }
}

TEST_F(PlotCurveTest, ScaleFieldReplotsOnlyItsOwnNewestGroup) {
    DrawingEntity* s = SCurve();
    DynArray picked;
    picked.Append(s);
    ASSERT_TRUE(PlotCurves(picked));
    // PlotCurves is called directly, so the test sets the flag itself before it changes the scale.
    gPlotShown = true;
    ASSERT_EQ(undo.CountGroups(), 1);
    const std::vector<double> before = PlotHeights(TextOf(5867));
    ASSERT_EQ(before.size(), 100u);

    PlotScaleChanged(W("2"), false);
    EXPECT_EQ(gPlotScale, 2);
    EXPECT_EQ(undo.CountGroups(), 1) << "the old plot was taken back";
    const std::vector<double> doubled = PlotHeights(TextOf(5867));
    ASSERT_EQ(doubled.size(), 100u);
    // The limit on the heights grows with the scale as well, so even a height cut off at the limit
    // doubles exactly.
    for (size_t i = 0; i < 100; ++i)
        EXPECT_NEAR(doubled[i], 2 * before[i], 1e-9) << i;

    // Another change after the plot: the scale is kept, nothing is undone or drawn.
    BeginUndo(u"other");
    // Recorded between BeginUndo and EndUndo, the line forms a group above the plot's. Undoing the
    // newest group would now take back this line and not the plot.
    DrawingEntity* other = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 1, 0}));
    other->RecordUndo(4, 0);
    EndUndo();
    PlotScaleChanged(W("3"), false);
    EXPECT_EQ(gPlotScale, 3);
    EXPECT_EQ(undo.CountGroups(), 2);
    EXPECT_FALSE(other->IsErased());
    // These are still the heights drawn at scale 2, as the change to 3 only stored the number.
    EXPECT_EQ(PlotHeights(TextOf(5867)).size(), 100u);

    PlotScaleChanged(W("-1"), false);
    EXPECT_EQ(gPlotScale, 3) << "0 or less is ignored";
}

} // namespace
