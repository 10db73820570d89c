// The boundary trim: which piece a pick removes or keeps, lines and arcs extended to boundaries, the
// split by one curve, the limit of 50 crossings, the questions for a curve without crossings or with links,
// and one undo group a pass.
#include "Curves/TrimBoundaries.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "TrimFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TrimBoundaries : public TrimFixture {
protected:
    // One pass of the trim tool on a curve picked at the point.
    void Pass(CurveEntity* curve, Vec3 pick, int16_t mode) {
        gTrimMode = mode;
        gTrimUndoOpen = 0;
        Vec3 foot = pick;
        curve->ClosestPoint(0, pick, &foot, nullptr, nullptr);
        TrimHits hits;
        CollectTrimPoints(curve, mode, &hits, foot);
        TrimPickedTarget(curve, foot, &hits, mode);
    }
    // A full circle of radius 5 about the origin crossed by the selected lines x = -3 and x = 3.
    CircleEntity* CircleBetweenLines() {
        Line({-3, -8, 0}, {-3, 8, 0}, true);
        Line({3, -8, 0}, {3, 8, 0}, true);
        return Add(new CircleEntity(Vec3{0, 0, 0}, 5, Vec3{0, 0, 1}));
    }
};

struct CirclePick {
    Vec3 pick;
    Vec3 gone;   // a point of the arc that goes
    double kept; // the sweep of the arc that stays
};

TEST_F(TrimBoundaries, AFullCircleLosesTheArcUnderThePickBetweenTheCrossingsAroundIt) {
    const double between = 2 * std::atan2(3, 4) * 180 / M_PI; // the arc between x = 3 and x = -3 above
    const CirclePick cases[] = {
        {{0, 5, 0}, {0, 5, 0}, 360 - between},         // between the crossings in parameter order
        {{5, 0, 0}, {5, 0, 0}, 360 - (180 - between)}, // before the first: the first and last crossings
        {{-5, 0, 0}, {-5, 0, 0}, 360 - (180 - between)},
    };
    for (const CirclePick& c : cases) {
        CircleEntity* circle = CircleBetweenLines();
        Pass(circle, c.pick, kTrimRemove);
        EXPECT_TRUE(circle->IsErased());
        const auto arcs = Live(kTrimTestCircle);
        ASSERT_EQ(arcs.size(), 1u);
        auto* arc = static_cast<CircleEntity*>(arcs[0]);
        EXPECT_NEAR(arc->GetSweepAngle(), c.kept, 1e-6) << c.pick.x << ", " << c.pick.y;
        Vec3 foot;
        arc->ClosestPoint(0, c.gone, &foot, nullptr, nullptr);
        EXPECT_GT((foot - c.gone).Length(), 0.5) << "the picked arc stayed";
        // One undo group takes the pass back.
        EXPECT_EQ(undo.CountGroups(), 1);
        undo.Undo(1, 0);
        EXPECT_FALSE(circle->IsErased());
        EXPECT_TRUE(arc->IsErased());
        undo.ClearAll();
        fixture.list.Clear(true);
    }
}

TEST_F(TrimBoundaries, ATrimmedBoundaryStaysSelectedAndStillCuts) {
    CircleEntity* circle = CircleBetweenLines();
    circle->attributes.selected = 1;
    CurveEntity* right = Live(kTrimTestLine)[1];
    // The right line loses its part above the circle.
    Pass(right, {3, 6, 0}, kTrimRemove);
    const auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 2u);
    CurveEntity* shorter = lines[1];
    EXPECT_TRUE(HasEnds(shorter, {3, -8, 0}, {3, 4, 0}, 1e-6));
    EXPECT_EQ(shorter->attributes.selected, 1);
    // Its stub still cuts the circle.
    Pass(circle, {0, 5, 0}, kTrimRemove);
    ASSERT_EQ(Live(kTrimTestCircle).size(), 1u);
    EXPECT_LT(static_cast<CircleEntity*>(Live(kTrimTestCircle)[0])->GetSweepAngle(), 359);
}

TEST_F(TrimBoundaries, AnOpenCurveCrossedOnceLosesOrKeepsThePickedSide) {
    for (int16_t mode : {kTrimRemove, kTrimExtend}) {
        Line({5, -5, 0}, {5, 5, 0}, true);
        CurveEntity* line = Line({0, 0, 0}, {8, 0, 0});
        Pass(line, {7, 0, 0}, mode);
        const auto lines = Live(kTrimTestLine);
        ASSERT_EQ(lines.size(), 2u) << mode;
        if (mode == kTrimRemove)
            EXPECT_TRUE(HasEnds(lines[1], {0, 0, 0}, {5, 0, 0}));
        else
            EXPECT_TRUE(HasEnds(lines[1], {5, 0, 0}, {8, 0, 0}));
        undo.ClearAll();
        fixture.list.Clear(true);
    }
}

TEST_F(TrimBoundaries, ExtendStretchesALineToBoundariesBeyondItsEnds) {
    Line({-3, -5, 0}, {-3, 5, 0}, true);
    CurveEntity* right = Line({5, -5, 0}, {5, 5, 0}, true);
    CurveEntity* line = Line({0, 0, 0}, {2, 0, 0});
    Pass(line, {1, 0, 0}, kTrimExtend);
    auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(HasEnds(lines[2], {-3, 0, 0}, {5, 0, 0}));
    EXPECT_EQ(undo.CountGroups(), 1);

    // With a boundary on one side only, the far end stays where it was.
    undo.ClearAll();
    fixture.list.Clear(true);
    Line({5, -5, 0}, {5, 5, 0}, true);
    line = Line({0, 0, 0}, {2, 0, 0});
    Pass(line, {1, 0, 0}, kTrimExtend);
    lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasEnds(lines[1], {0, 0, 0}, {5, 0, 0}));
    (void)right;
}

TEST_F(TrimBoundaries, ExtendLengthensAnArcToTheCrossingNearestThePick) {
    Line({-10, -3, 0}, {10, -3, 0}, true);
    auto* arc = Add(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 5, 0, 90));
    Pass(arc, {5, 0.1, 0}, kTrimExtend);
    const auto arcs = Live(kTrimTestCircle);
    ASSERT_EQ(arcs.size(), 1u);
    const double below = std::atan2(3, 4) * 180 / M_PI;
    EXPECT_NEAR(static_cast<CircleEntity*>(arcs[0])->GetSweepAngle(), 90 + below, 1e-4);
    Vec3 start, end;
    static_cast<CircleEntity*>(arcs[0])->GetEndPoints(&start, &end);
    ExpectNear(start, {4, -3, 0}, 1e-4);
}

TEST_F(TrimBoundaries, SplitWithOneSelectedCurveSplitsByItAlone) {
    Add(new CircleEntity(Vec3{5, 0, 0}, 2, Vec3{0, 0, 1}), true);
    CurveEntity* line = Line({0, 0, 0}, {10, 0, 0});
    Pass(line, {1, 0, 0}, kTrimSplit);
    const auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(HasEnds(lines[0], {0, 0, 0}, {3, 0, 0}, 1e-5));
    EXPECT_TRUE(HasEnds(lines[1], {3, 0, 0}, {7, 0, 0}, 1e-5));
    EXPECT_TRUE(HasEnds(lines[2], {7, 0, 0}, {10, 0, 0}, 1e-5));
}

TEST_F(TrimBoundaries, TheFiftyFirstCrossingIsIgnored) {
    for (int i = 1; i <= 60; ++i)
        Line({i * 0.25, -1, 0}, {i * 0.25, 1, 0}, true);
    CurveEntity* line = Line({0, 0, 0}, {20, 0, 0});
    TrimHits hits;
    CollectTrimPoints(line, kTrimSplit, &hits, Vec3{1, 0, 0});
    EXPECT_EQ(hits.count, 50);
    Pass(line, {1, 0, 0}, kTrimSplit);
    const auto lines = Live(kTrimTestLine);
    ASSERT_EQ(lines.size(), 60u + 51u);
    // The last piece runs from the 50th crossing to the end: the ten crossings after it cut nothing.
    EXPECT_TRUE(HasEnds(lines.back(), {50 * 0.25, 0, 0}, {20, 0, 0}, 1e-6));
}

TEST_F(TrimBoundaries, APickWithoutCrossingsAsksBeforeDeletingTheWholeCurve) {
    Line({5, 5, 0}, {6, 5, 0}, true);
    CurveEntity* line = Line({0, 0, 0}, {2, 0, 0});
    SYS_ScriptBoxAnswer(SysButtonNo);
    Pass(line, {1, 0, 0}, kTrimRemove);
    EXPECT_FALSE(line->IsErased());
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo);
    EXPECT_EQ(undo.CountGroups(), 0);
    SYS_ScriptBoxAnswer(SysButtonYes);
    Pass(line, {1, 0, 0}, kTrimRemove);
    EXPECT_TRUE(line->IsErased());
    EXPECT_EQ(undo.CountGroups(), 1);
    // Extend and split leave a curve without crossings alone, without asking.
    CurveEntity* other = Line({0, 1, 0}, {2, 1, 0});
    Pass(other, {1, 1, 0}, kTrimSplit);
    EXPECT_FALSE(other->IsErased());
}

TEST_F(TrimBoundaries, LinksOnThePickedCurveAskFirstAndNoLeavesIt) {
    Line({-3, -5, 0}, {-3, 5, 0}, true);
    Line({5, -5, 0}, {5, 5, 0}, true);
    CurveEntity* line = Line({0, 0, 0}, {2, 0, 0});
    CurveEntity* follower = Line({0, 3, 0}, {2, 3, 0});
    ASSERT_TRUE(CreateLink(line, follower, 50, 0, 0));

    // No in extend mode: the line was stretched to find its crossings, and is given back whole.
    SYS_ScriptBoxAnswer(SysButtonNo);
    Pass(line, {1, 0, 0}, kTrimExtend);
    EXPECT_FALSE(line->IsErased());
    EXPECT_TRUE(HasEnds(line, {0, 0, 0}, {2, 0, 0}));
    EXPECT_EQ(undo.CountGroups(), 0);

    // Yes: the piece that stays takes the links over.
    SYS_ScriptBoxAnswer(SysButtonYes);
    Pass(line, {1, 0, 0}, kTrimExtend);
    EXPECT_TRUE(line->IsErased());
    const auto lines = Live(kTrimTestLine);
    CurveEntity* piece = lines.back();
    DrawingEntity* linked = nullptr;
    EXPECT_TRUE(FindLinkedTo(piece->links, kLinkAnyKind, 1, &linked));
    EXPECT_EQ(linked, follower);

    // In split mode yes takes the links away first.
    CurveEntity* third = Line({0, -2, 0}, {2, -2, 0});
    ASSERT_TRUE(CreateLink(third, follower, 50, 0, 0));
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(CheckTrimLinks(third, 1, kTrimSplit), 1);
    EXPECT_EQ(third->links, nullptr);
}

TEST_F(TrimBoundaries, CtrlSwapsTrimAndExtendWhileItIsHeld) {
    struct Case {
        ModifierHook hook;
        int16_t held, released;
    };
    const Case cases[] = {{TrimCtrlHook, kTrimExtend, kTrimRemove},
                          {ExtendCtrlHook, kTrimRemove, kTrimExtend}};
    int32_t stamp = 1000;
    for (const Case& c : cases) {
        fixture.state.ctrlTime = 0;
        c.hook(0);
        fixture.state.ctrlTime = ++stamp;
        c.hook(0);
        EXPECT_EQ(gTrimMode, c.held);
        fixture.state.ctrlTime = -1;
        c.hook(0);
        EXPECT_EQ(gTrimMode, c.released);
    }
    fixture.state.ctrlTime = ++stamp;
    SplitCtrlHook(0);
    EXPECT_EQ(gSplitRecolour, 1);
    fixture.state.ctrlTime = -1;
    SplitCtrlHook(0);
    EXPECT_EQ(gSplitRecolour, 0);
}

TEST_F(TrimBoundaries, TheCutPointsAroundThePick) {
    TrimHits hits;
    const double params[4] = {0.6, 0.2, 0.8, 0.4};
    for (int i = 0; i < 4; ++i) {
        hits.params[i] = params[i];
        hits.points[i] = Vec3{params[i], 0, 0};
    }
    struct Case {
        double t;
        bool closed;
        int16_t mode;
        std::vector<double> cuts;
    };
    const Case cases[] = {
        {0.5, false, kTrimRemove, {0.4, 0.6}}, {0.9, false, kTrimRemove, {0.8}},
        {0.1, false, kTrimExtend, {0.2}},      {0.9, true, kTrimRemove, {0.2, 0.8}},
        {0.1, true, kTrimRemove, {0.2, 0.8}},  {0.5, false, kTrimSplit, {0.2, 0.4, 0.6, 0.8}},
    };
    for (const Case& c : cases) {
        hits.count = 4;
        Vec3 cuts[kMaxCurveCrossings];
        const int n = SelectTrimSplitPoints(&hits, c.t, c.closed, c.mode, cuts);
        ASSERT_EQ(n, int(c.cuts.size())) << c.t;
        for (int i = 0; i < n; ++i)
            EXPECT_DOUBLE_EQ(cuts[i].x, c.cuts[size_t(i)]) << c.t;
    }
}

} // namespace
