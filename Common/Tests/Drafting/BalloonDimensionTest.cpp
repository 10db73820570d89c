// Balloons: where the frame stands for each direction of the leader, the texts in it, the display points
// of the divided shapes, explode with the frame, and the balloon following the curve it points at.
#include "Drafting/BalloonDimension.h"

#include "Curves/LineEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The balloons lie in the plane z = 0, so z is checked against 0 every time. The default tolerance
// suits double precision results; display points need a wider one.
void ExpectPointXY(const Vec3& p, double x, double y, const std::string& what, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, tolerance) << what;
    EXPECT_NEAR(p.y, y, tolerance) << what;
    EXPECT_NEAR(p.z, 0, tolerance) << what;
}

// Builds a balloon whose leader runs from p0, on the object, to the knee p1; the leader argument
// is the length of the shoulder after the knee. The size defaults to 1, so the expected frames
// reach 0.5 to each side of their centre. Nothing is regenerated here, so tests that read display
// points must call Regenerate themselves.
std::unique_ptr<DimensionEntity> MakeBalloon(uint8_t subtype, const Vec3& p0, const Vec3& p1, double leader,
                                             double size = 1) {
    auto d = std::make_unique<DimensionEntity>();
    d->attributes.subtype = subtype;
    d->style.fontId = int16_t(kStrokeFontId);
    d->style.fontHeight = 0.25;
    d->style.arrowLength = 0.18;
    d->style.arrowHeight = 0.06;
    d->style.arrowType = 1;
    d->style.arrowLeader = leader;
    BalloonDimension::SetBalloonSize(*d, size);
    const Vec3 points[2] = {p0, p1};
    d->SetPoints(points, 2);
    return d;
}

// One case of frame placement: v is the end of the leader including its shoulder, and the two
// corners are those of the frame's bounding box, with y growing upwards.
struct Placement {
    const char* what;
    uint8_t subtype;
    Vec3 p0, p1;
    double leader;
    Vec3 v, topLeft, bottomRight;
};

class BalloonDimensionTest : public DraftingFixture {};

TEST_F(BalloonDimensionTest, TheFrameStandsWhereTheLeaderPoints) {
    // Three times this, 0.003 in y over 3 in x, is enough to take the frame from beside V to above
    // or below it.
    const double slight = 1e-3;
    // V is p1 moved along x by the shoulder, away from p0. With p1 = (3, 3) and a shoulder of 0.5,
    // V is (3.5, 3) and the frame spans (3.5, 3.5) to (4.5, 2.5). A shoulder of 0.0005 still moves
    // V, to 3.0005, but the frame is placed as if there were none, above V from x = 2.5005 to
    // 3.5005. A shoulder of -0.5 takes V back to 2.5, with the frame still on its right.
    const Placement cases[] = {
        {"p0 = p1: the box above p1", 85, {2, 2, 0}, {2, 2, 0}, 0, {2, 2, 0}, {1.5, 3, 0}, {2.5, 2, 0}},
        {"p0 = p1: the circle centred on p1",
         84,
         {2, 2, 0},
         {2, 2, 0},
         0,
         {2, 2, 0},
         {1.5, 2.5, 0},
         {2.5, 1.5, 0}},
        {"p0 = p1: the divided circle centred on p1",
         90,
         {2, 2, 0},
         {2, 2, 0},
         0,
         {2, 2, 0},
         {1.5, 2.5, 0},
         {2.5, 1.5, 0}},
        {"the circle continues the leader",
         84,
         {0, 0, 0},
         {0, 3, 0},
         0,
         {0, 3, 0},
         {-0.5, 4, 0},
         {0.5, 3, 0}},
        {"exactly along +X: right of V", 85, {0, 0, 0}, {3, 0, 0}, 0, {3, 0, 0}, {3, 0.5, 0}, {4, -0.5, 0}},
        {"exactly along +X, octagon", 88, {0, 0, 0}, {3, 0, 0}, 0, {3, 0, 0}, {3, 0.5, 0}, {4, -0.5, 0}},
        {"exactly along +X, note", 103, {0, 0, 0}, {3, 0, 0}, 0, {3, 0, 0}, {3, 0.5, 0}, {4, -0.5, 0}},
        {"slightly above +X: above V",
         86,
         {0, 0, 0},
         {3, 3 * slight, 0},
         0,
         {3, 3 * slight, 0},
         {2.5, 1 + 3 * slight, 0},
         {3.5, 3 * slight, 0}},
        {"slightly below +X: below V",
         91,
         {0, 0, 0},
         {3, -3 * slight, 0},
         0,
         {3, -3 * slight, 0},
         {2.5, -3 * slight, 0},
         {3.5, -1 - 3 * slight, 0}},
        {"a shoulder: right of its end",
         87,
         {0, 0, 0},
         {3, 3, 0},
         0.5,
         {3.5, 3, 0},
         {3.5, 3.5, 0},
         {4.5, 2.5, 0}},
        {"leftward: left of V", 85, {0, 0, 0}, {-3, 1, 0}, 0, {-3, 1, 0}, {-4, 1.5, 0}, {-3, 0.5, 0}},
        {"leftward with a shoulder",
         103,
         {0, 0, 0},
         {-3, 1, 0},
         0.5,
         {-3.5, 1, 0},
         {-4.5, 1.5, 0},
         {-3.5, 0.5, 0}},
        {"0.0005 is no shoulder",
         85,
         {0, 0, 0},
         {3, 3, 0},
         0.0005,
         {3.0005, 3, 0},
         {2.5005, 4, 0},
         {3.5005, 3, 0}},
        {"a negative shoulder turns back",
         85,
         {0, 0, 0},
         {3, 0, 0},
         -0.5,
         {2.5, 0, 0},
         {2.5, 0.5, 0},
         {3.5, -0.5, 0}},
    };
    for (const Placement& c : cases) {
        auto d = MakeBalloon(c.subtype, c.p0, c.p1, c.leader);
        Vec3 tl, br;
        // A cosine cannot be 2, so the check for at most 1 below fails if ComputeLeader leaves the
        // value unset.
        double cos = 2;
        const Vec3 v = BalloonDimension::ComputeLeader(*d, &cos, &tl, &br);
        ExpectPointXY(v, c.v.x, c.v.y, std::string(c.what) + ": V");
        ExpectPointXY(tl, c.topLeft.x, c.topLeft.y, std::string(c.what) + ": top left");
        ExpectPointXY(br, c.bottomRight.x, c.bottomRight.y, std::string(c.what) + ": bottom right");
        EXPECT_LE(cos, 1) << c.what;
    }
}

TEST_F(BalloonDimensionTest, TheObroundSitsBesideTheLeader) {
    auto d = MakeBalloon(89, {0, 0, 0}, {0, 3, 0}, 0);
    Vec3 tl, br;
    // The cosine output is optional and null is passed for it. For the upright leader the centre
    // is (0, 3 + 0.3) and the half size 0.5, which puts the top left at (-0.5, 3.8).
    BalloonDimension::ComputeLeader(*d, nullptr, &tl, &br);
    // Centre p1 + 0.3 s D, not moved sideways for an upright leader.
    ExpectPointXY(tl, -0.5, 3.8, "upright");
    d = MakeBalloon(89, {0, 0, 0}, {3, 0, 0.0}, 0);
    // Along +X: 0.3 s along the leader and 0.2 s more to the right.
    BalloonDimension::ComputeLeader(*d, nullptr, &tl, &br);
    // The centre is at x = 3 + 0.3 + 0.2 = 3.5, so the left edge, half a size back, lies exactly
    // on the end of the leader at 3.
    ExpectPointXY(tl, 3, 0.5, "rightward");
}

TEST_F(BalloonDimensionTest, DividedShapesEndTheirLineAcrossTheFrame) {
    // When the line crosses the frame, its end is the knee plus the shoulder plus the size of 1,
    // in the direction of the leader: 3 + 0.5 + 1 = 4.5, or -4.5 leftward. Even 0.0005 is enough
    // for that here, giving 4.0005, although frame placement does not count it as a shoulder. Zero
    // and negative shoulders leave the end at the knee.
    struct {
        const char* what;
        double leader;
        Vec3 p1, end;
    } cases[] = {
        {"no shoulder: the knee", 0, {3, 3, 0}, {3, 3, 0}},
        {"0.0005: across the frame", 0.0005, {3, 3, 0}, {4.0005, 3, 0}},
        {"a shoulder, rightward", 0.5, {3, 3, 0}, {4.5, 3, 0}},
        {"a shoulder, leftward", 0.5, {-3, 3, 0}, {-4.5, 3, 0}},
        {"a negative shoulder: the knee", -0.5, {3, 3, 0}, {3, 3, 0}},
    };
    for (const auto& c : cases) {
        auto d = MakeBalloon(91, {0, 0, 0}, c.p1, c.leader);
        ASSERT_EQ(d->Regenerate(), 1) << c.what;
        // The count is asserted before index 2 is read, since that display point is the end of the
        // line under test.
        ASSERT_EQ(d->floatPointCount, 5) << c.what;
        const Vec3f& end = d->floatPoints[2];
        // Display points are single precision.
        ExpectPointXY(Vec3{end.x, end.y, end.z}, c.end.x, c.end.y, c.what, 1e-6);
    }
}

TEST_F(BalloonDimensionTest, TextsSitInTheFrame) {
    // A circle balloon along +X with a shoulder: its box spans (3.5, 0.5)-(4.5, -0.5), centre (4, 0).
    auto d = MakeBalloon(84, {0, 0, 0}, {3, 0, 0}, 0.5);
    TextEntity* text = d->SetSubText(0, u"7");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(d->Regenerate(), 1);
    // The size is taken from the text after Regenerate, so the expected position follows the
    // font's real measures rather than fixed numbers.
    const double w = text->GetWidth();
    const double h = text->GetHeightParts(nullptr, nullptr, true);
    // The text point is its lower left corner, hence half the width and half the height back from
    // the centre at (4, 0).
    ExpectPointXY(text->points[0], 4 - w / 2, -h / 2, "centred on the circle");

    // A note leftward puts its text left of V, one twentieth of its width away.
    auto note = MakeBalloon(kDimNote, {0, 0, 0}, {-3, 0, 0}, 0.5);
    TextEntity* noteText = note->SetSubText(0, u"NOTE");
    ASSERT_EQ(note->Regenerate(), 1);
    const double nw = noteText->GetWidth();
    const double nh = noteText->GetHeightParts(nullptr, nullptr, true);
    // V is at x = -3.5. The text needs its own width plus the gap of 0.05 of it, so it starts 1.05
    // widths to the left; vertically it is lowered by 0.46 of its height.
    ExpectPointXY(noteText->points[0], -3.5 - 1.05 * nw, -0.46 * nh, "the note left of V");

    // A divided circle without its second text leaves its first where it was.
    auto target = MakeBalloon(kDimDatumTarget, {0, 0, 0}, {3, 0, 0}, 0.5);
    TextEntity* upper = target->SetSubText(0, u"A");
    // A new text may have no point yet, so the origin stands in for it both before and after, and
    // the comparison holds in either case.
    const Vec3 before = upper->pointCount > 0 ? upper->points[0] : Vec3{0, 0, 0};
    ASSERT_EQ(target->Regenerate(), 1);
    ExpectPointXY(upper->pointCount > 0 ? upper->points[0] : Vec3{0, 0, 0}, before.x, before.y, "not moved");
}

TEST_F(BalloonDimensionTest, WithOnePointOnlyItsTextStaysWhereItIs) {
    auto d = MakeBalloon(84, {0, 0, 0}, {0, 0, 0}, 0);
    const Vec3 at{-4, -2, 0};
    // Overrides the two points given by MakeBalloon. With a single point there is no direction to
    // place a frame by, and Regenerate still has to succeed.
    d->SetPoints(&at, 1);
    TextEntity* text = d->SetSubText(0, u"ITEM");
    text->SetPoints(&at, 1);
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectPointXY(text->points[0], -4, -2, "the text kept");
    EXPECT_EQ(d->floatPointCount, 0) << "no leader and no frame";
    // The list holds pointers to new entities, and the caller has to delete them after Explode, as
    // each exploding test here does.
    DynArray list(sizeof(DrawingEntity*), 4);
    EXPECT_EQ(d->Explode(list), 1) << "the text only";
    for (int i = 0; i < list.GetCount(); ++i)
        (*static_cast<DrawingEntity**>(list.At(i)))->DeleteThis(1);
}

// Exploded, a balloon gives its texts, the leader with its terminator, the shoulder, the frame as one
// closed polyline, and the lines drawn with the frame: a triangle's connector and a divider that no
// shoulder stands in for.
TEST_F(BalloonDimensionTest, ExplodeKeepsTheLeaderAndTheFrame) {
    // The vertex counts include the repeated first point that closes the outline: 5 for a box, 4
    // for a triangle, 9 for an octagon, and 0 for the note, which has no frame. A datum target
    // with a shoulder of 0.5 has its shoulder run on across the frame to 3 + 0.5 + 1 = 4.5, so no
    // divider is added; without a shoulder the divider is a line of its own.
    struct {
        uint8_t subtype;
        double leader;
        int frameVertices;
        int frameLines;
        Vec3 shoulderEnd;
    } cases[] = {
        {85, 0.5, 5, 0, {3.5, 3, 0}},  {84, 0.5, 32, 0, {3.5, 3, 0}},      {86, 0.5, 4, 1, {3.5, 3, 0}},
        {86, 0, 4, 0, {3, 3, 0}},      {87, 0, 4, 1, {3, 3, 0}},           {88, 0.5, 9, 0, {3.5, 3, 0}},
        {89, 0.5, 42, 0, {3.5, 3, 0}}, {90, 0.5, 32, 0, {4.5, 3, 0}},      {90, 0, 32, 1, {3, 3, 0}},
        {91, 0, 5, 1, {3, 3, 0}},      {kDimNote, 0.5, 0, 0, {3.5, 3, 0}},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.subtype) + " leader " + std::to_string(c.leader);
        auto d = MakeBalloon(c.subtype, {0, 0, 0}, {3, 3, 0}, c.leader);
        d->SetSubText(0, u"A");
        ASSERT_EQ(d->Regenerate(), 1) << what;
        DynArray list(sizeof(DrawingEntity*), 8);
        const int32_t added = d->Explode(list);
        std::vector<DrawingEntity*> parts;
        for (int i = 0; i < list.GetCount(); ++i)
            parts.push_back(*static_cast<DrawingEntity**>(list.At(i)));
        // The fixed 3 are the text, the leader and the shoulder. The shoulder is there even at
        // length 0, when both its points are the knee. Type 90 without a shoulder thus gives 3 + 1
        // + 1 = 5 parts.
        ASSERT_EQ(added, 3 + (c.frameVertices ? 1 : 0) + c.frameLines) << what;
        ASSERT_EQ(int(parts.size()), added) << what;
        EXPECT_EQ(parts[0]->Kind(), kTextKind);
        for (size_t i = 1; i < parts.size(); ++i)
            EXPECT_EQ(parts[i]->Kind(), 9) << what << ": plain lines only, part " << i;
        // The order of the parts matters to the checks: text first, then leader, shoulder, frame
        // and any extra lines. The leader carries arrow 1, the type set in MakeBalloon.
        const LineAttributes& leader = parts[1]->attributes.lineAttributes;
        EXPECT_TRUE(leader.GetStartArrowFlag());
        EXPECT_EQ(leader.GetStartArrow(), 1);
        ExpectPointXY(parts[1]->points[0], 0, 0, what + ": the leader starts on the object");
        ExpectPointXY(parts[2]->points[0], 3, 3, what + ": the shoulder starts at the knee");
        ExpectPointXY(parts[2]->points[1], c.shoulderEnd.x, c.shoulderEnd.y,
                      what + ": and ends at display point 2");
        // Every line after the leader must be without arrows, or the terminator would be drawn
        // again on the shoulder or the frame.
        for (size_t i = 2; i < parts.size(); ++i) {
            const LineAttributes& look = parts[i]->attributes.lineAttributes;
            EXPECT_FALSE(look.GetStartArrowFlag() || look.GetEndArrowFlag()) << what << ": part " << i;
        }
        if (c.frameVertices) {
            const DrawingEntity* frame = parts[3];
            // Stops the test on a different count, because the vertex loop below indexes the
            // frame's points up to the expected number.
            ASSERT_EQ(frame->pointCount, c.frameVertices) << what;
            EXPECT_NEAR(PointDistance(frame->points[0], frame->points[frame->pointCount - 1]), 0, 1e-9)
                << what << ": the frame is closed";
            // 64 points leave room for the largest outline in the table, the 42 of type 89. The
            // exploded frame has to match this drawn outline vertex by vertex.
            Vec3 drawn[64];
            ASSERT_EQ(BalloonDimension::FrameOutline(*d, drawn), c.frameVertices) << what;
            for (int i = 0; i < c.frameVertices; ++i)
                EXPECT_NEAR(PointDistance(frame->points[i], drawn[i]), 0, 1e-6) << what << ": vertex " << i;
        }
        for (DrawingEntity* part : parts)
            part->DeleteThis(1);
    }
}

// The divider of a datum target without a shoulder spans the circle through its centre.
TEST_F(BalloonDimensionTest, AnExplodedDividerSpansTheFrame) {
    auto d = MakeBalloon(90, {0, 0, 0}, {3, 3, 0}, 0);
    d->SetSubText(0, u"A");
    d->SetSubText(1, u"B");
    ASSERT_EQ(d->Regenerate(), 1);
    DynArray list(sizeof(DrawingEntity*), 8);
    // Both texts come before the lines, which moves the divider to the last place, index 5.
    ASSERT_EQ(d->Explode(list), 6) << "two texts, the leader, the shoulder, the circle and the divider";
    std::vector<DrawingEntity*> parts;
    for (int i = 0; i < list.GetCount(); ++i)
        parts.push_back(*static_cast<DrawingEntity**>(list.At(i)));
    // The circle continues the leader: its centre is half the size on along it.
    const double r = 0.5, along = 3 + r / std::sqrt(2.0);
    const DrawingEntity* divider = parts[5];
    ASSERT_EQ(divider->pointCount, 2);
    ExpectPointXY(divider->points[0], along - r, along, "the divider's start", 1e-6);
    ExpectPointXY(divider->points[1], along + r, along, "the divider's end", 1e-6);
    for (DrawingEntity* part : parts)
        part->DeleteThis(1);
}

TEST_F(BalloonDimensionTest, DraggingMovesTheFrameAndTheObjectMovesTheWhole) {
    auto d = MakeBalloon(84, {0, 0, 0}, {3, 3, 0}, 0.5);
    ASSERT_EQ(d->Regenerate(), 1);
    ::Transform move;
    move.SetIdentity();
    // Row 3 of the matrix holds the translation, so this moves by 1 along x. Only the knee takes
    // it, going from (3, 3) to (4, 3).
    move.m[3][0] = 1;
    d->Transform(1, move, nullptr);
    ExpectPointXY(d->points[0], 0, 0, "the leader stays on the object");
    ExpectPointXY(d->points[1], 4, 3, "the knee follows the drag");

    // Linked from a line by kind 11: the leader's start goes to the line's nearest point and the knee
    // keeps its offset.
    auto line = std::make_unique<LineEntity>(Vec3{-5, 2, 0}, Vec3{5, 2, 0});
    ASSERT_TRUE(CreateLink(line.get(), d.get(), 11, 0, 1));
    ASSERT_EQ(d->Regenerate(), 1);
    // The nearest point to (0, 0) on the line y = 2 is (0, 2). The knee was (4, 3) away from the
    // start and keeps that offset, ending at (4, 5).
    ExpectPointXY(d->points[0], 0, 2, "on the line");
    ExpectPointXY(d->points[1], 4, 5, "the knee moved with it");
    // The link is taken off while both entities still exist, before the unique_ptrs destroy the
    // line and then the balloon.
    d->DetachLinks(false, false);
}

} // namespace
