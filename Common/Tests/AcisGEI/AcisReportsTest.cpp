// Distances between entities, reversal of spline curves, iso-lines and faulty coedges as curves, the check
// reports, topology counts and ellipses from their axes.
#include "AcisGEI/AcisReports.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Solids/SolidEntity.h"

#include <cmath>
#include <memory>

namespace {

using AcisReportsTest = AcisTest;

// Copies the coordinates out, so the result outlives the vertex. The reversal test depends on this
// when it records both ends before the edge is replaced.
Vec3 At(VERTEX* vertex) {
    const SPAposition& p = vertex->geometry()->coords();
    return Vec3{p.x(), p.y(), p.z()};
}

// Deletes the drawing entities a list holds.
void DeleteAll(DynArray& list) {
    // The list stores pointers by value and At gives the address of a slot, hence the double
    // pointer. Only the entities are freed: the list keeps its count and its now dangling
    // pointers, so it must not be read afterwards.
    for (int i = 0; i < list.GetCount(); ++i)
        delete *static_cast<DrawingEntity**>(list.At(i));
}

TEST_F(AcisReportsTest, TopologyCountsOfABox) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 1);
    // Indexed by kind. A box has 12 edges, each shared by two faces, which gives 24 coedges, and 8
    // corners.
    const int32_t expected[] = {0, 1, 1, 6, 6, 0, 12, 24, 8, 0, 0, 0, 0};
    for (int16_t kind = 0; kind <= 12; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(AcisCountTopology(&solid, kind), expected[kind]);
    }
    // A solid without a body counts as zero. Kind 4 is asked for because it gives 6 for the box,
    // so a zero here means something.
    SolidEntity bare;
    EXPECT_EQ(AcisCountTopology(&bare, 4), 0);
}

TEST_F(AcisReportsTest, NearestPointsOfTwoCrossingLines) {
    // Seen from above the lines cross at (5, 0), but the second runs at height 3. The nearest
    // points therefore lie inside both lines, not at their ends.
    LineEntity a(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    LineEntity b(Vec3{5, -5, 3}, Vec3{5, 5, 3});
    Vec3 onA, onB;
    double distance = 0;
    ASSERT_EQ(AcisMinDistance(&a, &b, &onA, &onB, &distance), 1);
    ExpectNear(onA, Vec3{5, 0, 0});
    ExpectNear(onB, Vec3{5, 0, 3});
    EXPECT_NEAR(distance, 3, 1e-9);

    // A line and a placed solid: the nearest point lies on the face it faces.
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 1);
    // The body is lifted to z 10 to 11 while the line stays at z 0, so the gap is 10. The line
    // runs under the box from x 0 to 1 and every point there is equally near, which is why only z
    // is checked.
    ASSERT_TRUE(api_apply_transf(AcisGetEntity(&solid), translate_transf(SPAvector(0, 0, 10))).ok());
    ASSERT_EQ(AcisMinDistance(&a, &solid, &onA, &onB, &distance), 1);
    EXPECT_NEAR(distance, 10, 1e-9);
    EXPECT_NEAR(onB.z, 10, 1e-9);
    SolidEntity bare;
    // A marker value, to show that a failed call leaves the caller's distance untouched.
    distance = -1;
    EXPECT_EQ(AcisMinDistance(&a, &bare, &onA, &onB, &distance), 0);
    EXPECT_EQ(distance, -1);
}

TEST_F(AcisReportsTest, AReversedSplineRunsBackAndKeepsItsId) {
    const SPAposition through[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    EDGE* spline = nullptr;
    ASSERT_TRUE(
        api_mk_ed_cubic(4, through, SPAunit_vector(0, 0, 0), SPAunit_vector(0, 0, 0), 0, spline).ok());
    CurveEntity* raw = nullptr;
    ASSERT_EQ(AcisEdgeToCurveEntity(spline, SPAtransf(), 4, 2, &raw), 1);
    // The source edge goes first, so everything below works on what the curve entity itself holds.
    api_del_entity(spline);
    std::unique_ptr<CurveEntity> curve(raw);
    auto* before = static_cast<EDGE*>(AcisGetEntity(curve.get()));
    ASSERT_TRUE(is_EDGE(before));
    AcisSetId(before, 77);
    // Ends and length are measured now because the old edge is not read after the reversal; only
    // its address is compared.
    const Vec3 start = At(before->start()), end = At(before->end());
    const double length = AcisEdgeLength(before);

    AcisReverseCurve(curve.get());
    auto* after = static_cast<EDGE*>(AcisGetEntity(curve.get()));
    ASSERT_TRUE(is_EDGE(after));
    // The reversal gives the entity a new edge, so an edge pointer fetched earlier has to be
    // fetched again. The id must be carried over to the new edge.
    ASSERT_NE(after, before);
    EXPECT_EQ(AcisGetId(after), 77);
    ExpectNear(At(after->start()), end);
    ExpectNear(At(after->end()), start);
    EXPECT_NEAR(AcisEdgeLength(after), length, 1e-6);
}

TEST_F(AcisReportsTest, SplineCutToARangeOrKeptWholeForItsNegatedRange) {
    const SPAposition through[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    EDGE* spline = nullptr;
    ASSERT_TRUE(
        api_mk_ed_cubic(4, through, SPAunit_vector(0, 0, 0), SPAunit_vector(0, 0, 0), 0, spline).ok());
    // The copy is owned here, while the spline taken from it is only borrowed, so the copy is
    // deleted after the last cut.
    curve* copy = spline->geometry()->equation().trans_curve();
    bs3_curve whole = dynamic_cast<intcurve*>(copy)->cur();
    double t0 = 0, t1 = 0;
    bs3_curve_range(whole, t0, t1);
    struct Case {
        double low, high, wantLow, wantHigh;
    };
    const double mid = (t0 + t1) / 2;
    // With a whole range of 0 to 3, asking for -3 to 0 gives the full 0 to 3 back. The halves keep
    // their original parameters: the upper one runs from 1.5 to 3 and does not restart at 0.
    const Case cases[] = {{t0, t1, t0, t1}, {-t1, -t0, t0, t1}, {mid, t1, mid, t1}, {t0, mid, t0, mid}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        bs3_curve cut = AcisBs3CurveToRange(whole, c.low, c.high);
        ASSERT_NE(cut, nullptr);
        double a = 0, b = 0;
        bs3_curve_range(cut, a, b);
        EXPECT_NEAR(a, c.wantLow, 1e-9);
        EXPECT_NEAR(b, c.wantHigh, 1e-9);
        bs3_curve_delete(cut);
    }
    delete copy;
    api_del_entity(spline);
}

TEST_F(AcisReportsTest, IsoLinesAsCurvesOfTheSolid) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 1);
    struct Case {
        int nu, nv;
        int16_t answer;
        int curves;
    };
    // The counts are per face, times six: 3 lines give 18, 2 give 12, and 1 in each direction
    // gives 12 again. Asking for none answers 0.
    const Case cases[] = {{0, 0, 0, 0}, {3, 0, 1, 18}, {0, 2, 1, 12}, {1, 1, 1, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nu * 10 + c.nv);
        DynArray list(sizeof(DrawingEntity*), 8);
        EXPECT_EQ(AcisMakeIsoCurves(&solid, c.nu, c.nv, &list), c.answer);
        EXPECT_EQ(list.GetCount(), c.curves);
        for (int i = 0; i < list.GetCount(); ++i) {
            auto* line = *static_cast<DrawingEntity**>(list.At(i));
            EXPECT_EQ(line->attributes.layer, solid.attributes.layer);
        }
        DeleteAll(list);
    }
    DynArray list(sizeof(DrawingEntity*), 8);
    EXPECT_EQ(AcisMakeIsoCurves(nullptr, 3, 3, &list), 0);
}

TEST_F(AcisReportsTest, CheckReportsNameTheLastProblemFound) {
    SolidEntity sound;
    AcisAttachBody(&sound, BoxAt(0, 0, 0, 1, 1, 1), 1);
    String report(u"earlier");
    EXPECT_EQ(AcisCheckFaceReport(&sound, &report), 1);
    EXPECT_TRUE(report.IsEmpty());
    LineEntity line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    // The edge report leaves earlier text alone when nothing is wrong, unlike the face report
    // above, which empties it.
    report = u"earlier";
    EXPECT_EQ(AcisCheckEdgeReport(&line, &report), 1);
    EXPECT_EQ(Text(report), u"earlier");

    // A covered bow tie crosses itself.
    const Vec3 bow[] = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
    BODY* sheet = nullptr;
    ASSERT_EQ(AcisMakeWireFromPoints(bow, 4, 1, &sheet), 1);
    FACE* face = nullptr;
    ASSERT_EQ(AcisCoverWires(sheet, Vec3{0, 0, 1}, &face), 1);
    SolidEntity faulty;
    AcisAttachBody(&faulty, sheet, 1);
    EXPECT_EQ(AcisCheckFaceReport(&faulty, &report), 5);
    EXPECT_EQ(Text(report), Numbered(25) + u": " + Numbered(19) + u"\n");
    // An empty text 19 would let the comparison above pass without any problem being named.
    EXPECT_FALSE(Numbered(19).empty());

    DynArray curves(sizeof(DrawingEntity*), 8);
    AcisFaultyCoedgeCurves(&faulty, &curves);
    EXPECT_GT(curves.GetCount(), 0);
    DeleteAll(curves);
    DynArray none(sizeof(DrawingEntity*), 8);
    AcisFaultyCoedgeCurves(&sound, &none);
    EXPECT_EQ(none.GetCount(), 0);

    // No body answers 0, which keeps it apart from the 1 of a sound solid.
    SolidEntity bare;
    EXPECT_EQ(AcisCheckFaceReport(&bare, &report), 0);
}

TEST_F(AcisReportsTest, EllipseFromCentreAndAxes) {
    const Vec3 centre{1, 2, 0}, normal{0, 0, 1}, major{3, 0, 0};
    CurveEntity* raw = nullptr;
    // A zero in place of the 0.5 used below, or a missing centre, is refused with 0.
    EXPECT_EQ(AcisEllipseFromAxes(&raw, &centre, &normal, &major, 0, 0, M_PI), 0);
    EXPECT_EQ(AcisEllipseFromAxes(&raw, nullptr, &normal, &major, 0.5, 0, M_PI), 0);
    ASSERT_EQ(AcisEllipseFromAxes(&raw, &centre, &normal, &major, 0.5, 0, M_PI), 1);
    std::unique_ptr<CurveEntity> ellipse(raw);
    EDGE* edge = AcisGetEntityEdge(ellipse.get());
    ASSERT_NE(edge, nullptr);
    // The ends are the centre plus and minus the major axis: 1 + 3 = 4 at angle 0 and 1 - 3 = -2
    // at pi.
    ExpectNear(At(edge->start()), Vec3{4, 2, 0});
    ExpectNear(At(edge->end()), Vec3{-2, 2, 0});
}

} // namespace

// The refit of an edge is kept only within the tolerance: a quarter circle of radius 3 comes back as a new
// curve on the circle to 0.005, and not at all when asked for 1e-12.
TEST_F(AcisReportsTest, RepairRefitsACurveWithinTheToleranceOrGivesNothing) {
    // The middle point lies at 45 degrees, about (2.121, 2.121), which is again 3 from the origin.
    const Vec3 start{3, 0, 0}, middle{3 * std::sqrt(0.5), 3 * std::sqrt(0.5), 0}, end{0, 3, 0},
        normal{0, 0, 1};
    CircleEntity arc(8, &middle, nullptr, &start, &end, &normal);
    const struct {
        double tolerance;
        int16_t result;
    } cases[] = {{0.005, 1}, {1e-12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tolerance);
        DrawingEntity* repaired = nullptr;
        ASSERT_EQ(AcisRepairCurveEntity(&arc, c.tolerance, &repaired), c.result);
        EXPECT_EQ(repaired != nullptr, c.result == 1);
        if (!repaired)
            continue;
        Vec3 p, tangent;
        // Several parameters are sampled, since a refit can meet the circle at some points and
        // stray between them. The arc is centred on the origin, so hypot gives the radius
        // directly.
        for (double t : {0.0, 0.3, 0.5, 1.0}) {
            ASSERT_EQ(static_cast<CurveEntity*>(repaired)->Evaluate(0, t, &p, &tangent), 1);
            EXPECT_NEAR(std::hypot(p.x, p.y), 3, c.tolerance) << t;
        }
        // The result is a separate entity that the caller must free; the arc itself stays.
        EXPECT_NE(repaired, &arc);
        repaired->DeleteThis(1);
    }
    // A line built without points has nothing to refit: the answer is 0 and the output pointer
    // stays null.
    LineEntity noEdge;
    DrawingEntity* none = nullptr;
    EXPECT_EQ(AcisRepairCurveEntity(&noEdge, 0.005, &none), 0);
    EXPECT_EQ(none, nullptr);
}
