// Center marks and detail callouts: the cross and arms that follow their circle, the callout's circle by
// resolution level and its label, placed under the circle until it is dragged.
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "DimensionTestStyle.h"
#include "Drafting/CenterMarkDimension.h"
#include "Drafting/DetailCalloutDimension.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Checks the coordinates that center marks and detail callouts draw after they are made, linked,
// moved and regenerated. MarkOn ties a mark to a circle, and Segments breaks a drawn mark up into
// point pairs in their drawing order. Those circles are locals of the tests, so the links are
// undone with DetachLinks while both ends still exist. The callout tests need no owner: they work
// through the callout's points, its vertex marks and Transform. ExpectAt compares two points by
// their distance and names the one that failed.
void ExpectAt(const Vec3& p, const Vec3& expected, const std::string& what, double tolerance = 1e-6) {
    EXPECT_NEAR(PointDistance(p, expected), 0, tolerance)
        << what << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
}

DimensionStyle MarkStyle() {
    DimensionStyle s;
    StrokeDimensionStyle(s);
    return s;
}

std::unique_ptr<CenterMarkDimension> MarkOn(CircleEntity& circle) {
    auto mark = std::make_unique<CenterMarkDimension>(MarkStyle());
    const Vec3 centre = circle.GetCenter();
    mark->SetPoints(&centre, 1);
    // The link comes before Regenerate, which takes the centre and the radius from the circle
    // through it. The point set above is only a starting value.
    EXPECT_TRUE(CreateLink(&circle, mark.get(), kLinkAngularRadial, 0, kLinkPlain));
    EXPECT_EQ(mark->Regenerate(), 1);
    return mark;
}

// The exploded segments of a mark as (from, to) pairs.
std::vector<std::pair<Vec3, Vec3>> Segments(DimensionEntity& d) {
    // The items of this list are the pointers themselves, so At gives the address of a pointer and
    // one more dereference is needed below.
    DynArray list(sizeof(DrawingEntity*), 8);
    d.Explode(list);
    std::vector<std::pair<Vec3, Vec3>> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* line = *static_cast<DrawingEntity**>(list.At(i));
        if (line->Kind() == kLineKind && line->pointCount == 2)
            out.emplace_back(line->points[0], line->points[1]);
        // The exploded entities belong to the caller. Each one is deleted after its points were
        // copied, also when it is not a line.
        line->DeleteThis(1);
    }
    return out;
}

::Transform Shift(double dx, double dy) {
    ::Transform t;
    t.Translate(t, dx, dy, 0);
    return t;
}

class CenterMarkTest : public DraftingFixture {};
class DetailCalloutTest : public DraftingFixture {};

} // namespace

TEST_F(CenterMarkTest, CrossAndArmsInTheirOrder) {
    CircleEntity circle(Vec3{1, 2, 0}, 2, Vec3{0, 0, 1});
    auto mark = MarkOn(circle);
    EXPECT_EQ(mark->style.nextOffset, 1.0) << "a new mark reaches 1 beyond its circle";
    const auto lines = Segments(*mark);
    ASSERT_EQ(lines.size(), 6u);
    const Vec3 c{1, 2, 0};
    // The cross comes first, 0.1 to each side, then the right, left, upper and lower arm. Each arm
    // starts 0.3 from the centre, which leaves a gap of 0.2 after the cross, and ends at radius 2
    // + extension 1 = 3.
    const std::pair<Vec3, Vec3> expected[6] = {
        {c + Vec3{0.1, 0, 0}, c - Vec3{0.1, 0, 0}}, {c - Vec3{0, 0.1, 0}, c + Vec3{0, 0.1, 0}},
        {c + Vec3{0.3, 0, 0}, c + Vec3{3, 0, 0}},   {c - Vec3{0.3, 0, 0}, c - Vec3{3, 0, 0}},
        {c + Vec3{0, 0.3, 0}, c + Vec3{0, 3, 0}},   {c - Vec3{0, 0.3, 0}, c - Vec3{0, 3, 0}},
    };
    for (int i = 0; i < 6; ++i) {
        ExpectAt(lines[size_t(i)].first, expected[i].first, "segment " + std::to_string(i) + " start");
        ExpectAt(lines[size_t(i)].second, expected[i].second, "segment " + std::to_string(i) + " end");
    }
    EXPECT_EQ(mark->GetMeasurement(), 0);
    mark->DetachLinks(false, false);
}

TEST_F(CenterMarkTest, AClickPicksWhatTheMarkDrawsAndNothingBetweenItsArms) {
    ViewRecord view; // ten pixels to the unit
    view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 200, 100);
    view.SetViewWindow(Vec3{0, 0, 0}, Vec3{20, 10, 0});
    // Picking uses the current view through this global. The view is a local, so the pointer is
    // cleared again before the test ends.
    gCurrentView = &view;
    CircleEntity circle(Vec3{10, 5, 0}, 2, Vec3{0, 0, 1});
    auto mark = MarkOn(circle); // arms from 0.3 to 3 on each side
    // The two misses lie halfway between the ends of neighbouring arms: (8.5, 3.5) is the middle
    // of (10, 2) and (7, 5). A pick that took the mark's points as one joined line would hit
    // there.
    const struct Case {
        const char* what;
        Vec3 at;
        bool hit;
    } cases[] = {
        {"the centre", {10, 5, 0}, true},
        {"the left arm", {8, 5, 0}, true},
        {"the upper arm", {10, 7, 0}, true},
        {"the cross", {10.08, 5, 0}, true},
        {"between the lower and the left arm's ends", {8.5, 3.5, 0}, false},
        {"between the left and the upper arm's ends", {8.5, 6.5, 0}, false},
    };
    for (const Case& c : cases) {
        int32_t x = 0, y = 0;
        view.WorldToScreen(c.at.x, c.at.y, 0, &x, &y);
        // One pixel to each side gives a box 0.2 units wide, small enough to tell the arms from
        // the space between them.
        PickBox box = PickBoxFromScreenRect(x - 1, y - 1, x + 1, y + 1);
        SelectRequest request;
        request.vertexPass = 1;
        request.segmentHits = 1;
        PickRecord record;
        EXPECT_EQ(mark->PickTest(&request, &box, &record), c.hit ? 1 : 0) << c.what;
    }
    gCurrentView = nullptr;
    mark->DetachLinks(false, false);
}

TEST_F(CenterMarkTest, FollowsItsCircleAndIgnoresItsOwnMoves) {
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    auto mark = MarkOn(circle);
    const ::Transform move = Shift(3, -1);
    circle.Transform(2, move, nullptr);
    circle.SetRadius(4);
    // The circle is brought up to date first, because the mark reads its new centre and radius in
    // the next step.
    circle.Regenerate();
    ASSERT_EQ(mark->Regenerate(), 1);
    ExpectAt(mark->points[0], Vec3{3, -1, 0}, "centre");
    EXPECT_NEAR(mark->style.firstOffset, 4, 1e-9);
    // Centre 3, radius 4 and extension 1 add up to x = 8.
    ExpectAt(Widened(mark->floatPoints[9]), Vec3{8, -1, 0}, "arm's end at R + e");

    // Linked, the mark moves only with its circle.
    mark->Transform(2, move, nullptr);
    ExpectAt(mark->points[0], Vec3{3, -1, 0}, "after moving the mark alone");
    mark->DetachLinks(false, false);

    // Free, it moves.
    mark->Transform(2, move, nullptr);
    ExpectAt(mark->points[0], Vec3{6, -2, 0}, "a free mark");
    ExpectAt(Widened(mark->floatPoints[0]), Vec3{6, -2, 0}, "its display follows");
}

TEST_F(CenterMarkTest, ExtensionIsKeptPositiveAndAnythingButACircleSendsItToTheOrigin) {
    CenterMarkDimension mark(MarkStyle());
    // The sign is dropped and the size kept, so -2 is stored as 2.
    CenterMarkDimension::SetExtension(mark, -2, true);
    EXPECT_EQ(mark.style.nextOffset, 2.0);
    LineEntity line(Vec3{1, 1, 0}, Vec3{2, 1, 0});
    // Away from the origin, so that the check below shows the point being replaced and not just
    // left alone.
    const Vec3 at{5, 5, 0};
    mark.SetPoints(&at, 1);
    ASSERT_TRUE(CreateLink(&line, &mark, kLinkAngularRadial, 0, kLinkPlain));
    ASSERT_EQ(mark.Regenerate(), 1);
    ExpectAt(mark.points[0], Vec3{0, 0, 0}, "linked to a line");
    mark.DetachLinks(false, false);
}

TEST_F(DetailCalloutTest, CircleByResolutionLevel) {
    DetailCalloutDimension callout(MarkStyle());
    // The first point is the centre and the second lies on the circle, which gives the radius 1.5.
    const Vec3 two[2] = {{0, 0, 0}, {1.5, 0, 0}};
    callout.SetPoints(two, 2);
    // The number of points does not simply rise with the level: 4 gives 250 and 5 gives 125.
    // Setting the level rebuilds the circle at once, as the count is read without regenerating.
    for (const auto& [level, count] : {std::pair{1, 55}, {2, 70}, {3, 95}, {4, 250}, {5, 125}}) {
        callout.SetResolutionLevel(level);
        ASSERT_EQ(callout.floatPointCount, count) << "level " << level;
        for (int i : {0, count / 3, count - 1})
            EXPECT_NEAR(PointDistance(Widened(callout.floatPoints[i]), two[0]), 1.5, 1e-5) << level;
    }
    // A level from a damaged record is no level: the coarsest circle.
    callout.attributes.resolutionLevel = 9;
    callout.RegenGeometry(kPointsFinal, 0, 0);
    ASSERT_EQ(callout.floatPointCount, 50);
    DynArray list(sizeof(DrawingEntity*), 8);
    // 50 points in a row are joined by 49 segments.
    EXPECT_EQ(callout.Explode(list), 49);
    for (int i = 0; i < list.GetCount(); ++i)
        (*static_cast<DrawingEntity**>(list.At(i)))->DeleteThis(1);
}

TEST_F(DetailCalloutTest, LabelStaysWhereItIsDropped) {
    DetailCalloutDimension callout(MarkStyle());
    const Vec3 two[2] = {{2, 2, 0}, {2, 1, 0}};
    callout.SetPoints(two, 2);
    TextEntity* label = callout.SetSubText(0, u"A");
    ASSERT_TRUE(label);
    ASSERT_EQ(callout.Regenerate(), 1);
    // Only two points were set. The third, where the label stands, is added by the regeneration.
    ASSERT_EQ(callout.pointCount, 3);
    const double h = label->GetHeight(nullptr, true), w = label->GetWidth();
    // The label starts half its width left of the centre. It lies the radius 1 and another 1.2
    // text heights below it.
    ExpectAt(callout.points[2], Vec3{2 - w / 2, 2 - 1 - 1.2 * h, 0}, "centred under the circle", 1e-9);
    ExpectAt(label->points[0], callout.points[2], "the label at the callout's third point", 1e-9);

    // The centre dragged alone, the label not yet moved: it is centred again.
    const int32_t centre[1] = {0};
    // Only the centre is marked, so it goes to (3, 2) while the point on the circle stays at (2,
    // 1). The radius becomes the square root of 2, and the label moves down with it.
    callout.SetVertexMarks(1, centre, 1);
    callout.Transform(1, Shift(1, 0), nullptr);
    ExpectAt(callout.points[2], Vec3{3 - w / 2, 2 - std::sqrt(2.0) - 1.2 * h, 0}, "re-centred", 1e-9);
    EXPECT_EQ(callout.style.dimFlags & 0x03, 0);

    const int32_t labelPoint[1] = {2};
    callout.SetVertexMarks(1, labelPoint, 1);
    // Worked out before the move, as Transform changes the point.
    const Vec3 dropped = callout.points[2] + Vec3{2, -3, 0};
    callout.Transform(1, Shift(2, -3), nullptr);
    // Both bits are set once the label itself has been dragged. From then on its place is kept and
    // no longer computed from the circle.
    EXPECT_EQ(callout.style.dimFlags & 0x03, 0x03);
    ExpectAt(callout.points[2], dropped, "dropped", 1e-9);
    callout.SetVertexMarks(0, nullptr, 1);
    ASSERT_EQ(callout.Regenerate(), 1);
    ExpectAt(callout.points[2], dropped, "kept by a later regeneration", 1e-9);
    ExpectAt(label->points[0], dropped, "the label with it", 1e-9);

    // Two vertices marked: the whole callout moves.
    const int32_t both[2] = {0, 1};
    // The label's own vertex is not marked, yet it moves too: marking the centre and the circle's
    // point together shifts the callout as a whole and keeps the dropped label's distance from it.
    callout.SetVertexMarks(2, both, 1);
    callout.Transform(1, Shift(0, 1), nullptr);
    ExpectAt(callout.points[0], Vec3{3, 3, 0}, "centre moved with the rest");
    ExpectAt(callout.points[2], dropped + Vec3{0, 1, 0}, "label moved with the rest");
}
