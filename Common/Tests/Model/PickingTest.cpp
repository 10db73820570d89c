// Picking: window and crossing selection, candidates under the cursor and the nearest to the eye.
#include "Model/Picking.h"

#include "DrawingWindowFixture.h"

namespace {

// The helpers turn world coordinates into whole screen pixels and those into a PickBox, so a test
// can state its geometry in world units while the picking code gets what a mouse would give it.
// Edges may be off by the rounding to a pixel.
class PickingTest : public DrawingWindowFixture {
protected:
    // The pick box of a world rectangle of the top view.
    PickBox WorldBox(double x0, double y0, double x1, double y1) {
        // The left top pixel comes from x0 with the larger y1, the right bottom one from x1 with
        // y0, since screen y grows downwards.
        int32_t l, t, r, b;
        view.WorldToScreen(x0, y1, 0.0, &l, &t);
        view.WorldToScreen(x1, y0, 0.0, &r, &b);
        return PickBoxFromScreenRect(l, t, r, b);
    }
    // A click at a world point: the 8-pixel aperture round it.
    void ClickAt(double x, double y, SelectRequest& request) {
        // The same pixel square is passed twice, as raw coordinates and as a pick box, and the two
        // must agree. The request is the caller's own, so flags changed between clicks hold for
        // the next one.
        int32_t px, py;
        view.WorldToScreen(x, y, 0.0, &px, &py);
        PickBox box = PickBoxFromScreenRect(px - 4, py - 4, px + 4, py + 4);
        PickEntitiesAtCursor(px - 4, py - 4, px + 4, py + 4, &box, &request, request.selectMode);
    }
};

// The crossing line passes through the 50 to 100 window at y = 70 but has both ends outside it, at
// x = 20 and x = 180, so it must be left out here.
TEST_F(PickingTest, AWindowTakesOnlyWhatItEncloses) {
    prefs.selectionGroup->entireExtents = 1;
    LineStandIn* inside = AddLine(Vec3{60, 60, 0}, Vec3{90, 90, 0});
    LineStandIn* crossing = AddLine(Vec3{20, 70, 0}, Vec3{180, 70, 0});
    LineStandIn* outside = AddLine(Vec3{150, 150, 0}, Vec3{190, 190, 0});
    SelectRequest request = selection.defaultRequest;
    PickBox box = WorldBox(50, 50, 100, 100);
    BoxSelect(&box, &request);
    EXPECT_EQ(inside->attributes.selected, 1);
    EXPECT_EQ(crossing->attributes.selected, 0);
    EXPECT_EQ(outside->attributes.selected, 0);
    EXPECT_EQ(selection.recordCount, 1);
}

TEST_F(PickingTest, ACrossingWindowTakesWhatItCrosses) {
    prefs.selectionGroup->entireExtents = 0;
    LineStandIn* inside = AddLine(Vec3{60, 60, 0}, Vec3{90, 90, 0});
    LineStandIn* crossing = AddLine(Vec3{20, 70, 0}, Vec3{180, 70, 0});
    LineStandIn* outside = AddLine(Vec3{150, 150, 0}, Vec3{190, 190, 0});
    LineStandIn* diagonalPast = AddLine(Vec3{20, 120, 0}, Vec3{120, 180, 0}); // its box overlaps, not it
    SelectRequest request = selection.defaultRequest;
    PickBox box = WorldBox(50, 50, 100, 100);
    BoxSelect(&box, &request);
    EXPECT_EQ(inside->attributes.selected, 1);
    EXPECT_EQ(crossing->attributes.selected, 1);
    EXPECT_EQ(outside->attributes.selected, 0);
    EXPECT_EQ(diagonalPast->attributes.selected, 0);
    EXPECT_EQ(selection.recordCount, 2);
}

// All twelve lines coincide, so only the order they were added in tells them apart. Candidate 0 is
// lines[11] and candidate 9 is lines[2]; the two oldest are dropped.
TEST_F(PickingTest, AtMostTenCandidatesAndTheTopmostFirst) {
    std::vector<LineStandIn*> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back(AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0}));
    SelectRequest request = selection.defaultRequest;
    int32_t px, py;
    view.WorldToScreen(100, 100, 0.0, &px, &py);
    PickBox box = PickBoxFromScreenRect(px - 4, py - 4, px + 4, py + 4);
    // An assertion that stops the test, because the loop below reads ten candidates.
    ASSERT_EQ(CollectPickCandidates(px - 4, py - 4, &box, &request, 1), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(selection.candidates[i].entity, lines[static_cast<size_t>(11 - i)]) << "candidate " << i;
}

// Seen from the top the three lines cover the same pixels and differ only in z: 0, 50 and 20. The
// highest is added second, so neither the first nor the last added would pass for it.
TEST_F(PickingTest, TheCandidateNearestToTheEyeIsKept) {
    LineStandIn* low = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    LineStandIn* high = AddLine(Vec3{20, 100, 50}, Vec3{180, 100, 50});
    LineStandIn* middle = AddLine(Vec3{20, 100, 20}, Vec3{180, 100, 20});
    SelectRequest request = selection.defaultRequest;
    request.nearestOnly = 1;
    ClickAt(100, 100, request);
    EXPECT_EQ(high->attributes.selected, 1);
    EXPECT_EQ(low->attributes.selected, 0);
    EXPECT_EQ(middle->attributes.selected, 0);
    EXPECT_EQ(selection.recordCount, 1);
}

// Both lines lie at z = 0, so depth cannot decide and the one added last wins.
TEST_F(PickingTest, OfEquallyNearCandidatesTheTopmostIsKept) {
    LineStandIn* first = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    LineStandIn* top = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    SelectRequest request = selection.defaultRequest;
    request.nearestOnly = 1;
    ClickAt(100, 100, request);
    EXPECT_EQ(top->attributes.selected, 1);
    EXPECT_EQ(first->attributes.selected, 0);
}

TEST_F(PickingTest, ASecondClickDeselectsUnlessNoToggle) {
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    SelectRequest request = selection.defaultRequest;
    request.nearestOnly = 1;
    ClickAt(100, 100, request);
    ASSERT_EQ(line->attributes.selected, 1);
    ClickAt(100, 100, request);
    EXPECT_EQ(line->attributes.selected, 0);
    EXPECT_EQ(selection.recordCount, 0);

    // The line is unselected at this point. The first click selects it and the second must leave
    // it so; if clicks still toggled, the pair would end at 0.
    request.noToggle = 1;
    ClickAt(100, 100, request);
    ClickAt(100, 100, request);
    EXPECT_EQ(line->attributes.selected, 1);
}

TEST_F(PickingTest, AClickBesideEveryEntityPicksNothing) {
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    SelectRequest request = selection.defaultRequest;
    request.nearestOnly = 1;
    ClickAt(100, 120, request);
    EXPECT_EQ(line->attributes.selected, 0);
    EXPECT_EQ(selection.recordCount, 0);
}

// Calls PickSegments directly, without selecting anything. The hit's x is near the middle of the
// box, 100, with a tolerance of 1 for pixel rounding; its y is that of the line itself and so is
// held to 1e-9.
TEST_F(PickingTest, HitsRecordTheirPointOnTheSegment) {
    LineStandIn* line = AddLine(Vec3{0, 100, 0}, Vec3{200, 100, 0});
    SelectRequest request = selection.defaultRequest;
    PickBox box = WorldBox(96, 96, 104, 104);
    PickRecord record;
    ASSERT_EQ(PickSegments(line, &request, &box, &record), 1);
    EXPECT_EQ(record.pickKind, kPickSegment);
    EXPECT_EQ(record.hitCount, 1);
    EXPECT_NEAR(record.hitPoints[0].x, 100, 1.0);
    EXPECT_NEAR(record.hitPoints[0].y, 100, 1e-9);
}

} // namespace

namespace {

TEST_F(PickingTest, InAddModeAnEntitySelectedByReplaceIsNoCandidate) {
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    selection.SelectEntity(line, false, 1, true);
    SelectRequest request = selection.defaultRequest;
    int32_t px, py;
    view.WorldToScreen(100, 100, 0.0, &px, &py);
    PickBox box = PickBoxFromScreenRect(px - 4, py - 4, px + 4, py + 4);
    // Only the last argument, the select mode, differs between the two calls. The second shows
    // that the line is still within reach of the box, so the 0 comes from the mode.
    EXPECT_EQ(CollectPickCandidates(px - 4, py - 4, &box, &request, 2), 0);
    EXPECT_EQ(CollectPickCandidates(px - 4, py - 4, &box, &request, 1), 1);
}

TEST_F(PickingTest, AVertexPickTogglesItsMarkAndLeavesTheEntityUnselected) {
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    line->attributes.displayFlags |= 1; // control points shown
    SelectRequest request = selection.defaultRequest;
    request.nearestOnly = 1;
    // The click falls on the line's start, which is vertex 0. The mark has a selection record and
    // is counted although the entity's own selected flag stays 0; the second click takes away both
    // mark and record.
    ClickAt(20, 100, request);
    EXPECT_EQ(line->attributes.selected, 0);
    ASSERT_EQ(line->vertexMarkCount, 1);
    EXPECT_EQ(line->vertexMarks[0].vertex, 0);
    EXPECT_EQ(selection.recordCount, 1);
    EXPECT_EQ(CountSelectedEntities(1), 1);

    ClickAt(20, 100, request);
    EXPECT_EQ(line->vertexMarkCount, 0);
    EXPECT_EQ(selection.recordCount, 0);
}

TEST_F(PickingTest, LockedAndFilteredEntitiesAreNotPicked) {
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    SelectRequest request = selection.defaultRequest;
    request.nearestOnly = 1;
    KindMask::Change(request.kindMask, 9, 2);
    ClickAt(100, 100, request);
    EXPECT_EQ(line->attributes.selected, 0);
    // Starting again from the default request clears the kind filter, so that auxState alone keeps
    // the line from being picked. The last click leaves auxState at 1 and gets through by
    // includeAuxFlagged.
    request = selection.defaultRequest;
    request.nearestOnly = 1;
    line->attributes.auxState = 1;
    ClickAt(100, 100, request);
    EXPECT_EQ(line->attributes.selected, 0);
    request.includeAuxFlagged = 1;
    ClickAt(100, 100, request);
    EXPECT_EQ(line->attributes.selected, 1);
}

} // namespace

namespace {

// In an oblique view the box of a world box's corners is loose; the inside pass measures exactly.
TEST_F(PickingTest, AnObliqueEntityWhoseLooseBoxSticksOutIsStillInside) {
    view.SetCamera(Vec3{100, 100, 100}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    view.SetViewWindow(Vec3{-50, -50, 0}, Vec3{50, 50, 0});
    // A line along the line of sight shows as a point at the view's origin.
    LineStandIn* line = AddLine(Vec3{0, 0, 0}, Vec3{10, 10, 10});
    // Makes sure the case is a real one: corners of the line's world box such as (10, 0, 0) fall
    // about 10 / sqrt(2) = 7.07 to the side in a parallel view, well outside the pick box of -1 to
    // 1, though the line itself does not.
    ASSERT_LT(line->extents->viewMin.x, -1.0);
    SelectRequest request = selection.defaultRequest;
    PickBox box{-1, -1, 1, 1};
    PickRecord record;
    EXPECT_TRUE(EntityInsideBox(&request, line, &box, &record));
    EXPECT_EQ(record.pickKind, kPickWhole);
    // This box overlaps the loose box but not the point the line shows as, so a test against the
    // loose box alone could not tell them apart.
    PickBox beside{5, 5, 9, 9};
    EXPECT_FALSE(EntityInsideBox(&request, line, &beside, &record));
}

} // namespace
