// The mean geometric chord: its construction on tapered and cranked wings, and the band and label it
// is drawn with.
#include "Aircraft/MeanChord.h"

#include "AircraftFixture.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/TextEntity.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

bool Near(const Vec3& a, const Vec3& b, double tolerance) {
    return PointDistance(a, b) < tolerance;
}

// The root chord is 2, the tip chord 1 and the span 4. The mean chord lies at 4/3 * (1 + 2 * 0.5)
// / (1 + 0.5) = 16/9 from the root, where the chord has shrunk to 2 - (16/9) / 4 = 14/9. The
// leading edge is straight along y, so its x stays 0.
TEST(MeanGeometricChord, TaperedWingOfTaperOneHalf) {
    const Vec3 root[2] = {{0, 0, 0}, {2, 0, 0}};
    const Vec3 tip[2] = {{0, -4, 0}, {1, -4, 0}};
    Vec3 mgc[2], normal;
    ASSERT_TRUE(MeanGeometricChord(root, tip, mgc, normal));
    EXPECT_TRUE(Near(mgc[0], Vec3{0, -16.0 / 9, 0}, 1e-12)) << mgc[0].x << ", " << mgc[0].y;
    EXPECT_TRUE(Near(mgc[1], Vec3{14.0 / 9, -16.0 / 9, 0}, 1e-12)) << mgc[1].x << ", " << mgc[1].y;
    // (2/3) c_r (1 + l + l^2) / (1 + l) with l = 1/2.
    EXPECT_NEAR(PointDistance(mgc[0], mgc[1]), 2.0 / 3 * 2 * 1.75 / 1.5, 1e-12);
    // Only the direction of the normal is checked. It is brought to unit length first, so the
    // function is free to return any length.
    EXPECT_LT(PointDistance(UnitVector(normal), Vec3{0, 0, -1}), 1e-12);
}

TEST(MeanGeometricChord, ParallelDiagonalGivesNothing) {
    // Root and tip chords on one line: the diagonal and the mid-chord line coincide.
    const Vec3 root[2] = {{0, 0, 0}, {2, 0, 0}};
    const Vec3 tip[2] = {{4, 0, 0}, {5, 0, 0}};
    Vec3 mgc[2] = {{7, 7, 7}, {7, 7, 7}}, normal;
    EXPECT_FALSE(MeanGeometricChord(root, tip, mgc, normal));
}

struct CrankCase {
    const char* name;
    Vec3 normal;
    Vec3 root[2], crank[2], tip[2];
};

// A crank on the straight line between root and tip gives the tapered wing back, in the x-y plane and
// in a wing plane tilted about x (its chords reversed as picked).
TEST(EquivalentTaperedWing, CrankOnTheStraightLineGivesTheSameChord) {
    const double c = std::cos(0.3), s = std::sin(0.3);
    // Turns the flat wing by 0.3 radians about the x axis. Only x and y enter, so the points given
    // to it must lie in z = 0. Lengths and x values are unchanged, which lets both rows share one
    // expectation.
    const auto tilt = [&](const Vec3& p) { return Vec3{p.x, p.y * c, p.y * s}; };
    const CrankCase cases[] = {
        {"flat", {0, 0, 1}, {{0, 0, 0}, {2, 0, 0}}, {{0, -2, 0}, {1.5, -2, 0}}, {{0, -4, 0}, {1, -4, 0}}},
        {"tilted and reversed",
         UnitVector(Cross(tilt({1, 0, 0}), tilt({0, 1, 0}))),
         {tilt({2, 0, 0}), tilt({0, 0, 0})},
         {tilt({1.5, -2, 0}), tilt({0, -2, 0})},
         {tilt({1, -4, 0}), tilt({0, -4, 0})}},
    };
    for (const CrankCase& k : cases) {
        Vec3 wing[4];
        ASSERT_TRUE(EquivalentTaperedWing(k.normal, k.root, k.crank, k.tip, wing)) << k.name;
        // The equivalent wing comes as four points, the root chord in the first two and the tip
        // chord in the last two, so wing + 2 is the tip. In both rows the crank's chord of 1.5
        // halfway out is the mean of 2 and 1, so the equivalent wing is the plain taper.
        Vec3 fromCrank[2], fromTaper[2], n;
        ASSERT_TRUE(MeanGeometricChord(wing, wing + 2, fromCrank, n)) << k.name;
        // Puts the end of smaller x first, since the reversed row lists its chords from back to
        // front. Without this the comparison would hold the leading point against the trailing
        // one.
        const Vec3 root[2] = {k.root[1].x < k.root[0].x ? k.root[1] : k.root[0],
                              k.root[1].x < k.root[0].x ? k.root[0] : k.root[1]};
        const Vec3 tip[2] = {k.tip[1].x < k.tip[0].x ? k.tip[1] : k.tip[0],
                             k.tip[1].x < k.tip[0].x ? k.tip[0] : k.tip[1]};
        ASSERT_TRUE(MeanGeometricChord(root, tip, fromTaper, n)) << k.name;
        EXPECT_TRUE(Near(fromCrank[0], fromTaper[0], 1e-9)) << k.name;
        EXPECT_TRUE(Near(fromCrank[1], fromTaper[1], 1e-9)) << k.name;
    }
}

using MeanChordMarksTest = AircraftUndoFixture;

TEST_F(MeanChordMarksTest, BandOfTwentyInOneGroupAndALabelOverTheChord) {
    const Vec3 mgc[2] = {{0, 0, 0}, {10, 0, 0}};
    BeginUndo(u"marks");
    DrawMeanChordMarks(mgc, Vec3{0, 0, -1});
    EndUndo();
    GroupEntity* group = nullptr;
    std::vector<PolygonEntity*> polygons;
    TextEntity* label = nullptr;
    for (EntityListNode* node = drawing.head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        // The drawing's entities are sorted by kind: 22 the group, 7 the polygons, 5 the text. The
        // group and the label keep the last one found, the polygons are collected in drawing
        // order.
        if (e->Kind() == 22)
            group = static_cast<GroupEntity*>(e);
        else if (e->Kind() == 7)
            polygons.push_back(static_cast<PolygonEntity*>(e));
        else if (e->Kind() == 5)
            label = static_cast<TextEntity*>(e);
    }
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(polygons.size(), 20u);
    int linked = 0, black = 0;
    for (PolygonEntity* p : polygons) {
        // Members are numbered from 0, and a null member ends the group. One link for each of the
        // 20 polygons adds up to 20.
        for (int k = 0; GroupMemberAt(group, k); ++k)
            linked += GroupMemberAt(group, k) == p;
        black += p->fillColor.red == 0;
        EXPECT_EQ(p->fillPattern, 1);
    }
    EXPECT_EQ(linked, 20) << "every band polygon belongs to the group";
    // Ten segments on two sides with alternating colours leave exactly half of the polygons black.
    EXPECT_EQ(black, 10);
    // Segments 0 and 9 are rectangles, the others triangles; the first side (d x n = -y here) starts white.
    EXPECT_EQ(polygons[0]->attributes.subtype, 1);
    // The polygons come in pairs, one for each side, so index 2 is the first side of segment 1 and
    // therefore a triangle.
    EXPECT_EQ(polygons[2]->attributes.subtype, 5);
    EXPECT_EQ(polygons[0]->fillColor.red, 255);
    EXPECT_NEAR(polygons[2]->points[1].y, 0.125, 1e-12) << "the band is 0.125 wide on each side";

    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->GetHeight(nullptr, true), 0.5, 1e-6);
    EXPECT_EQ(Utf8(String(label->GetText())).substr(0, 3), "c =");
    ASSERT_NE(label->points, nullptr);
    EXPECT_NEAR(label->points[0].y, 0.25, 1e-12) << "0.25 off the chord on the band's first side";
    // The text's point is its left end, so half its width is added to reach the middle, which must
    // be at x = 5 on a chord of 10.
    EXPECT_NEAR(label->points[0].x + label->GetWidth() / 2, 5, 1e-9) << "centred over the chord";

    // Group, polygons and label are drawn in one undo step. Undoing marks them erased without
    // deleting them, which is why the pointers can still be asked here.
    ASSERT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_TRUE(group->IsErased() && label->IsErased() && polygons[19]->IsErased());
}

} // namespace
