// The wing tool's outline: the four lines of a planform, where the span, sweep and plane put them.
#include "Aircraft/WingPlanformTool.h"

#include "Aircraft/AirfoilPlacement.h"
#include "Aircraft/WingPlanform.h"
#include "AircraftFixture.h"
#include "Curves/LineEntity.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One planform of span 10, root chord 3 and tip chord 1 in a given position. The five expected
// points go round from the root's leading edge to its trailing edge, then to the tip's trailing
// and leading edges, and close on the first.
struct OutlineCase {
    const char* name;
    int16_t vertTail;
    double sweep;
    int16_t choice;
    Vec3 origin;
    Vec3 expected[5];
};

// A wing is drawn as one half, so its tip is 5 out, while a vertical tail takes the full 10. A
// sweep of 45 degrees moves the tip back by 5 * tan 45 = 5, which puts its edges at x = 5 and 6.
const OutlineCase kOutlines[] = {
    {"wing", 0, 0, 1, {0, 0, 0}, {{0, 0, 0}, {3, 0, 0}, {1, -5, 0}, {0, -5, 0}, {0, 0, 0}}},
    {"vertical tail", 1, 0, 1, {0, 0, 0}, {{0, 0, 0}, {3, 0, 0}, {1, -10, 0}, {0, -10, 0}, {0, 0, 0}}},
    {"swept 45", 0, 45, 1, {0, 0, 0}, {{0, 0, 0}, {3, 0, 0}, {6, -5, 0}, {5, -5, 0}, {0, 0, 0}}},
    {"moved", 0, 0, 7, {1, 2, 3}, {{1, 2, 3}, {4, 2, 3}, {2, -3, 3}, {1, -3, 3}, {1, 2, 3}}},
    // The x-z plane: the span runs from -y onto +z.
    {"x-z plane", 0, 0, 2, {0, 0, 0}, {{0, 0, 0}, {3, 0, 0}, {1, 0, 5}, {0, 0, 5}, {0, 0, 0}}},
};

TEST(WingPlanformOutline, PointsFollowSpanSweepAndPlane) {
    for (const OutlineCase& c : kOutlines) {
        // The fields are set directly and Calculate is not called, so the outline must rest on the
        // leading-edge sweep given here.
        WingPlanform planform;
        planform.Span = 10;
        planform.RootChord = 3;
        planform.TipChord = 1;
        planform.SweepLE = c.sweep;
        planform.IsVertTail = c.vertTail;
        Vec3 points[5];
        WingPlanformOutline(planform, c.origin, WingPlaneNormal(c.choice), points);
        for (int i = 0; i < 5; ++i)
            EXPECT_LT(PointDistance(points[i], c.expected[i]), 1e-12)
                << c.name << " point " << i << ": " << points[i].x << ", " << points[i].y << ", "
                << points[i].z;
    }
}

// The work-plane choice of both tools: a Z axis along +x (airfoil) or -y (wing) is turned round, so that
// the section or outline keeps its side of the plane.
TEST(WorkPlaneChoice, TurnsTheAxisThatPointsTheWrongWay) {
    // The global is pointed at this local and must be put back before the test ends. The checks
    // are EXPECTs, so a failure does not skip that.
    CoordSystem plane;
    CoordSystem* saved = gCurrentCoordSystem;
    gCurrentCoordSystem = &plane;
    struct Case {
        Vec3 z, airfoil, wing;
    };
    const Case cases[] = {
        {{1, 0, 0}, {-1, 0, 0}, {1, 0, 0}},
        {{0, -1, 0}, {0, -1, 0}, {0, 1, 0}},
        {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Choice 4 takes its normal from this axis. The first two rows each turn for one tool and
        // stay for the other, and +z stays for both.
        plane.worldZ = c.z;
        EXPECT_LT(PointDistance(AirfoilPlaneNormal(4), c.airfoil), 1e-12) << c.z.x << c.z.y << c.z.z;
        EXPECT_LT(PointDistance(WingPlaneNormal(4), c.wing), 1e-12) << c.z.x << c.z.y << c.z.z;
    }
    gCurrentCoordSystem = saved;
}

using WingOutlineLinesTest = AircraftUndoFixture;

TEST_F(WingOutlineLinesTest, FourLabelledLinesInOneUndoGroup) {
    const Vec3 outline[5] = {{0, 0, 0}, {3, 0, 0}, {1, -5, 0}, {0, -5, 0}, {0, 0, 0}};
    AddWingOutlineLines(outline);
    std::vector<LineEntity*> lines;
    // Erased entities are passed over, and the kind is checked before the cast. The lines are
    // collected in drawing order, which the checks below rely on.
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (node->entity && node->entity->Kind() == 9 && !node->entity->IsErased())
            lines.push_back(static_cast<LineEntity*>(node->entity));
    ASSERT_EQ(lines.size(), 4u);
    // The third line runs against the outline, from the tip's leading edge to its trailing edge.
    // The other three follow it.
    const Vec3 expected[4][2] = {
        {{0, 0, 0}, {3, 0, 0}}, {{3, 0, 0}, {1, -5, 0}}, {{0, -5, 0}, {1, -5, 0}}, {{0, -5, 0}, {0, 0, 0}}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_GE(lines[size_t(i)]->pointCount, 2);
        EXPECT_LT(PointDistance(lines[size_t(i)]->points[0], expected[i][0]), 1e-12) << i;
        EXPECT_LT(PointDistance(lines[size_t(i)]->points[1], expected[i][1]), 1e-12) << i;
        // The labels are four consecutive texts, 5765 to 5768, in the order of the lines.
        EXPECT_EQ(Utf8(lines[size_t(i)]->GetLabelText()), TextOf(5765 + uint32_t(i)));
    }
    ASSERT_EQ(undo.CountGroups(), 1);
    // One undo step has to remove the whole outline. The line pointers are still read afterwards,
    // as the undone lines are marked erased.
    undo.Undo(1, 0);
    for (LineEntity* line : lines)
        EXPECT_TRUE(line->IsErased());
}

} // namespace
