// The cover over edges of several bodies without sewing, and the gap report along an edge.
#include "Kernel/AdvancedCover.h"

#include "KernelTestSupport.h"

#include "Kernel/LocalOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The face of the body through the point.
FACE* FaceThrough(BODY* body, const SPAposition& p) {
    for (ENTITY* f : Faces(body))
        if (Distance(f, p) < 1e-9)
            return static_cast<FACE*>(f);
    return nullptr;
}

// The edge of the entity through the point.
EDGE* EdgeThrough(ENTITY* e, const SPAposition& p) {
    for (ENTITY* edge : Edges(e))
        if (Distance(edge, p) < 1e-9)
            return static_cast<EDGE*>(edge);
    return nullptr;
}

// The top face of a w x 2 x 1 block about (x, 0, 0) as a sheet: its top at z = 0.5.
BODY* TopSheet(double x, double w) {
    BODY* box = Box(w, 2, 1, SPAvector(x, 0, 0));
    FACE* faces[1] = {FaceThrough(box, SPAposition(x, 0, 0.5))};
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_sheet_from_ff(1, faces, sheet).ok());
    api_del_entity(box);
    return sheet;
}

double Degrees(double radians) {
    return radians * 180 / kPi;
}

} // namespace

// Between two faces of a block the faces meet without a gap at a right angle.
TEST(KernelCoverGaps, EdgeOfABlockIsARightAngleWithoutGap) {
    BODY* box = Box(2, 2, 2, SPAvector(0, 0, 0));
    EDGE* edge = EdgeThrough(box, SPAposition(1, 0, 1));
    ASSERT_NE(edge, nullptr);
    acovr_gap_report report;
    ASSERT_TRUE(acover_report_gaps(edge, report).ok());
    EXPECT_LT(report.get_pos_gap(), 1e-9);
    EXPECT_NEAR(report.get_tan_gap(), kPi / 2, 1e-9);
    api_del_entity(box);
}

// A free edge is measured against the free edge of another face that runs alongside it, and has no gap
// where none does.
TEST(KernelCoverGaps, FreeEdgeMeasuresTheGapToItsPartner) {
    struct Case {
        double gap;
        SPAposition on; // a point of the measured edge
        double expected;
    } cases[] = {{0.01, SPAposition(1, 0, 0.5), 0.01},
                 {0.005, SPAposition(1, 0, 0.5), 0.005},
                 {0.01, SPAposition(-1, 0, 0.5), 0},
                 {1.0, SPAposition(1, 0, 0.5), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        BODY* first = TopSheet(0, 2);
        BODY* second = TopSheet(2 + c.gap, 2);
        ASSERT_TRUE(api_combine_body(second, first).ok());
        EDGE* edge = EdgeThrough(first, c.on);
        ASSERT_NE(edge, nullptr);
        acovr_gap_report report;
        ASSERT_TRUE(acover_report_gaps(edge, report).ok());
        EXPECT_NEAR(report.get_pos_gap(), c.expected, 1e-7);
        EXPECT_EQ(report.get_tan_gap(), 0);
        api_del_entity(first);
    }
    BODY* alone = TopSheet(0, 2);
    acovr_gap_report report;
    ASSERT_TRUE(acover_report_gaps(EdgeThrough(alone, SPAposition(1, 0, 0.5)), report).ok());
    EXPECT_EQ(report.get_pos_gap(), 0);
    api_del_entity(alone);
}

// Bare edges given in any order are covered by one face, and the edges are left as they were; edges that
// do not close are refused.
TEST(KernelCoverGaps, NoStitchCoverSpansBareEdgesInAnyOrder) {
    const SPAposition corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    EDGE* lines[4] = {};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(api_mk_ed_line(corners[i], corners[(i + 1) % 4], lines[i]).ok());
    ENTITY_LIST edges;
    for (int i : {2, 0, 3, 1})
        edges.add(lines[i]);
    FACE* face = nullptr;
    const outcome covered = api_advanced_cover_no_stitch(face, edges);
    ASSERT_TRUE(covered.ok()) << Detail(covered);
    ASSERT_NE(face, nullptr);
    double area = 0, accuracy = 0;
    ASSERT_TRUE(api_ent_area(face, 0.001, area, accuracy).ok());
    EXPECT_NEAR(area, 4, 0.01);
    EXPECT_LT(Distance(face, SPAposition(1, 1, 0)), 1e-4);
    // Three of the four sides do not close.
    ENTITY_LIST open;
    for (int i : {0, 1, 2})
        open.add(lines[i]);
    FACE* none = nullptr;
    EXPECT_EQ(api_advanced_cover_no_stitch(none, open).error_number(), KERN_COVER_FAILED);
    EXPECT_EQ(none, nullptr);
    for (EDGE* line : lines) {
        EXPECT_EQ(get_owner(line), line);
        api_del_entity(line);
    }
    api_del_entity(face);

    ENTITY_LIST noEdges;
    FACE* nothing = nullptr;
    EXPECT_FALSE(api_advanced_cover_no_stitch(nothing, noEdges).ok());
    EXPECT_EQ(nothing, nullptr);
}

// The rim of a frustum whose top was taken out is covered without joining the frustum: held through the
// rim only, the cover meets the sides at the frustum's angle; held tangent, it meets them within 2
// degrees along the rim (the corners, where the sides kink, cannot be met tangent both ways).
TEST(KernelCoverGaps, NoStitchCoverHeldTangentToTheNeighbours) {
    struct Case {
        acovr_continuity_level continuity;
        double leastAngle, mostAngle;
    } cases[] = {{acovr_G0, 30, 60}, {acovr_G1, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continuity);
        BODY* frustum = nullptr;
        ASSERT_TRUE(api_make_pyramid(1, 2, 2, 1, 4, frustum).ok());
        BODY* top = nullptr;
        ASSERT_TRUE(api_unhook_face(FaceThrough(frustum, SPAposition(0, 0, 0.5)), top).ok());
        api_del_entity(top);
        ASSERT_EQ(Faces(frustum).size(), 5u);
        ENTITY_LIST rim;
        for (ENTITY* edge : Edges(frustum)) {
            ENTITY_LIST faces;
            api_get_faces(edge, faces);
            if (faces.count() == 1)
                rim.add(edge);
        }
        ASSERT_EQ(rim.count(), 4);
        acovr_edge_constraint constraint;
        constraint.set_continuity(c.continuity);
        constraint.set_position_tolerance(0.0075);
        constraint.set_tangent_tolerance(0.013089969389957472);
        acovr_options options;
        options.set_boundary_constraints(rim, constraint);
        options.set_max_spans(100);
        FACE* face = nullptr;
        const outcome covered = api_advanced_cover_no_stitch(face, rim, &options);
        ASSERT_TRUE(covered.ok()) << Detail(covered);
        EXPECT_EQ(Faces(frustum).size(), 5u);

        FACE* faces[1] = {face};
        BODY* sheet = nullptr;
        ASSERT_TRUE(api_sheet_from_ff(1, faces, sheet).ok());
        api_del_entity(face);
        ASSERT_TRUE(api_stitch(frustum, sheet).ok());
        EDGE* edge = nullptr;
        for (ENTITY* e : Edges(frustum)) {
            ENTITY_LIST faces;
            api_get_faces(e, faces);
            auto* candidate = static_cast<EDGE*>(e);
            if (faces.count() == 2 && std::fabs(candidate->start()->geometry()->coords().z() - 0.5) < 1e-6 &&
                std::fabs(candidate->end()->geometry()->coords().z() - 0.5) < 1e-6)
                edge = candidate;
        }
        ASSERT_NE(edge, nullptr);
        acovr_gap_report report;
        ASSERT_TRUE(acover_report_gaps(edge, report).ok());
        EXPECT_LT(report.get_pos_gap(), 0.0075);
        EXPECT_GE(Degrees(report.get_tan_gap()), c.leastAngle);
        EXPECT_LE(Degrees(report.get_tan_gap()), c.mostAngle);
        api_del_entity(frustum);
    }
}
