// Sections of bodies by planes and by other bodies with their face tags, points where curves meet
// bodies, the space curve common to two swept curves, and centring a square face on a point.
#include "AcisGEI/AcisSections.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/CurveOps.h"
#include "Kernel/FaceOps.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

// Runs the section, slice and intersection calls on real kernel bodies and checks the curves or
// points they hand back against sizes worked out by hand. The section and slice tests share one
// list, curves_: a call appends to it, the test reads the results by index, and TearDown deletes
// them before the base fixture closes down. Tags are checked against the ids of the body's faces,
// either directly or through ExpectTaggedWithCrossedSides. Several tests also check what a call
// must leave alone, such as the source body, the list on a refusal or the unused output slots.
class AcisSectionsTest : public AcisTest {
protected:
    void TearDown() override {
        ClearCurves();
        AcisTest::TearDown();
    }
    void ClearCurves() {
        // The list holds plain pointers, so the curves are deleted here first and the list emptied
        // after, leaving no dangling entry behind. It also runs between the cases of one test,
        // because curves left from an earlier case would change both the count and the tagging of
        // the next.
        for (int i = 0; i < curves_.GetCount(); ++i)
            static_cast<DrawingEntity*>(curves_.At(i))->DeleteThis(1);
        curves_.RemoveAll();
    }
    CurveEntity* CurveAt(int i) { return static_cast<CurveEntity*>(curves_.At(i)); }

    DynArray curves_;
};

// Here t runs from 0 at the start of the curve to 1 at its end. The tangent is asked for only
// because Evaluate fills both. A failed evaluation is recorded but does not stop the test, so the
// checks that follow may then fail as well.
Vec3 PointAt(CurveEntity* curve, double t) {
    Vec3 p, tangent;
    EXPECT_TRUE(curve->Evaluate(1, t, &p, &tangent));
    return p;
}

double Axis(const Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
double Axis(const SPAposition& p, int axis) {
    return axis == 0 ? p.x() : axis == 1 ? p.y() : p.z();
}

// Each curve tagged with a face of the block that holds the curve's middle and stands across the cut
// plane (the plane's normal along `axis`), and no face tagged twice.
void ExpectTaggedWithCrossedSides(DynArray& curves, int from, BODY* body, int axis) {
    // A face box without the body's transform would be in the body's own space, while the curves
    // are in placed space. For the block moved by 5 along x that would compare curves at x 5 to 7
    // with a box from 0 to 2. A body without a transform keeps the default placement.
    SPAtransf placement;
    if (body->transform())
        placement = body->transform()->transform();
    std::set<int32_t> seen;
    for (int i = from; i < curves.GetCount(); ++i) {
        auto* curve = static_cast<CurveEntity*>(curves.At(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(curve->edgeId, curve->firstFaceId);
        EXPECT_TRUE(seen.insert(curve->firstFaceId).second);
        auto* face = static_cast<FACE*>(AcisFindFaceById(body, curve->firstFaceId, 0));
        // An ASSERT in a helper leaves only the helper, so the calling test goes on after this
        // failure.
        ASSERT_NE(face, nullptr);
        const SPAbox box = get_face_box(face, &placement, 1);
        const Vec3 middle = PointAt(curve, 0.5);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(Axis(middle, k), Axis(box.low(), k) - 1e-6);
            EXPECT_LE(Axis(middle, k), Axis(box.high(), k) + 1e-6);
        }
        // Tells a crossed side from a cap parallel to the plane: a side of the 2 block extends 2
        // along the normal's axis, a cap about 0.
        EXPECT_GT(Axis(box.high(), axis) - Axis(box.low(), axis), 1.0);
    }
}

TEST_F(AcisSectionsTest, APlanarSectionAcrossABlockGivesOneTaggedLinePerCrossedSide) {
    struct Case {
        const char* name;
        Vec3 point, normal;
        int axis;
        double shift; // the block's placement along x (0: none)
    };
    // Each plane goes through the inside of its block. In the last case the block spans x 5 to 7
    // and the plane stands at x = 6; at x = 1, where the unplaced block would be cut, it would
    // miss.
    const Case cases[] = {
        {"across z", {0, 0, 1}, {0, 0, 1}, 2, 0},
        {"across x, normal reversed", {0.5, 0, 0}, {-1, 0, 0}, 0, 0},
        {"placed block across z", {0, 0, 1.5}, {0, 0, 1}, 2, 5},
        {"placed block across x", {6, 0, 0}, {1, 0, 0}, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* box = BoxAt(0, 0, 0, 2, 2, 2);
        if (c.shift != 0) {
            ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(c.shift, 0, 0))).ok());
        }
        SolidEntity block;
        AcisAttachBody(&block, box, 1);
        const std::vector<int32_t> idsBefore = FaceIds(box);
        const double point[3] = {c.point.x, c.point.y, c.point.z};
        const double normal[3] = {c.normal.x, c.normal.y, c.normal.z};
        ASSERT_EQ(AcisPlanarSection(&block, point, normal, &curves_), 1);
        // Each cut of the 2 x 2 x 2 block square to an axis is a 2 x 2 square, hence four curves
        // of length 2, with middles that lie on the plane.
        ASSERT_EQ(curves_.GetCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(CurveAt(i)->Kind(), 9);
            EXPECT_NEAR(CurveAt(i)->GetLength(0, 1), 2, 1e-6);
            EXPECT_NEAR(Axis(PointAt(CurveAt(i), 0.5), c.axis), Axis(c.point, c.axis), 1e-6);
        }
        ExpectTaggedWithCrossedSides(curves_, 0, box, c.axis);
        // The block's own body is untouched.
        EXPECT_EQ(AcisGetEntity(&block), box);
        EXPECT_EQ(FaceIds(box), idsBefore);
        EXPECT_NEAR(Volume(box), 8, 1e-9);
        ClearCurves();
    }
}

TEST_F(AcisSectionsTest, APlaneAcrossASheetGivesOneLineTaggedWithItsFace) {
    FACE* disk = nullptr;
    ASSERT_TRUE(api_make_planar_disk(SPAposition(0, 0, 3), SPAunit_vector(0, 0, 1), 2, disk).ok());
    BODY* sheet = nullptr;
    // The bare face is made into a sheet body first, since an entity is given a BODY.
    ASSERT_TRUE(api_mk_by_faces(nullptr, 1, &disk, sheet).ok());
    SurfaceEntity surface;
    AcisAttachBody(&surface, sheet, 1);
    // The disk lies at z = 3 and the plane x = 1 stands across it. Half the chord is sqrt(2 * 2 -
    // 1 * 1) = sqrt(3), so the whole is about 3.464.
    const double point[3] = {1, 0, 0}, normal[3] = {1, 0, 0};
    ASSERT_EQ(AcisPlanarSection(&surface, point, normal, &curves_), 1);
    ASSERT_EQ(curves_.GetCount(), 1);
    // The chord of the disk of radius 2 at x = 1.
    EXPECT_NEAR(CurveAt(0)->GetLength(0, 1), 2 * std::sqrt(3.0), 1e-6);
    EXPECT_EQ(CurveAt(0)->firstFaceId, FaceIds(sheet)[0]);
    EXPECT_EQ(CurveAt(0)->edgeId, FaceIds(sheet)[0]);
}

TEST_F(AcisSectionsTest, AListThatHeldCurvesBeforeGetsTheSectionButNoTags) {
    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    // This line occupies index 0 before the call, so the four section curves land at 1 to 4. It is
    // deleted with them in TearDown.
    curves_.Append(new LineEntity(Vec3{0, 0, 5}, Vec3{1, 0, 5}));
    const double point[3] = {0, 0, 1}, normal[3] = {0, 0, 1};
    ASSERT_EQ(AcisPlanarSection(&block, point, normal, &curves_), 1);
    ASSERT_EQ(curves_.GetCount(), 5);
    for (int i = 1; i < 5; ++i) {
        // An untagged curve has 0 as its face id but kNoId as its edge id, so the two fields need
        // separate checks.
        EXPECT_EQ(CurveAt(i)->firstFaceId, 0);
        EXPECT_EQ(CurveAt(i)->edgeId, kNoId);
    }
}

TEST_F(AcisSectionsTest, APlaneMissingTheBodyOrWithoutANormalGivesNoCurves) {
    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    const double above[3] = {0, 0, 5}, up[3] = {0, 0, 1}, none[3] = {0, 0, 0};
    // Only the empty list is required of a plane that misses; the return value is left unchecked.
    // A zero normal and an entity without a body must, in contrast, return 0.
    AcisPlanarSection(&block, above, up, &curves_);
    EXPECT_EQ(curves_.GetCount(), 0);
    EXPECT_EQ(AcisPlanarSection(&block, above, none, &curves_), 0);
    EXPECT_EQ(curves_.GetCount(), 0);
    SolidEntity empty;
    EXPECT_EQ(AcisPlanarSection(&empty, above, up, &curves_), 0);
}

TEST_F(AcisSectionsTest, TwoOverlappingBlocksSliceIntoCurvesTaggedWithTheFirstBlocksFaces) {
    SolidEntity first, second;
    BODY* firstBody = BoxAt(0, 0, 0, 2, 2, 2);
    AcisAttachBody(&first, firstBody, 1);
    // The second block pokes out of the first's top face only: the slice runs round that face.
    AcisAttachBody(&second, BoxAt(0.5, 0.5, 1, 1, 1, 3), 1);
    // The second block spans 0.5 to 1.5 in x and y and 1 to 4 in z. Its bottom is inside the first
    // block, so only the plane z = 2 is crossed, in a 1 x 1 square: four curves of length 1, all
    // with the same face tag.
    ASSERT_EQ(AcisSliceWithBody(&first, &second, &curves_), 1);
    ASSERT_EQ(curves_.GetCount(), 4);
    ENTITY* top = nullptr;
    for (ENTITY* face : Faces(firstBody))
        if (FaceAtHeight(face, 2))
            top = face;
    ASSERT_NE(top, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CurveAt(i)->firstFaceId, AcisGetId(top));
        EXPECT_EQ(CurveAt(i)->edgeId, AcisGetId(top));
        EXPECT_NEAR(CurveAt(i)->GetLength(0, 1), 1, 1e-6);
    }
}

TEST_F(AcisSectionsTest, MissingOrRepeatedEntitiesGiveNoSlice) {
    SolidEntity block, empty;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    // One entity given as both arguments is refused just like a null or a bodyless one. The list
    // is checked once at the end, as none of the four calls may add to it.
    EXPECT_EQ(AcisSliceWithBody(&block, &block, &curves_), 0);
    EXPECT_EQ(AcisSliceWithBody(&block, nullptr, &curves_), 0);
    EXPECT_EQ(AcisSliceWithBody(nullptr, &block, &curves_), 0);
    EXPECT_EQ(AcisSliceWithBody(&block, &empty, &curves_), 0);
    EXPECT_EQ(curves_.GetCount(), 0);
}

TEST_F(AcisSectionsTest, SlicingLeavesTheEntitiesBodiesUncleaned) {
    // Two blocks side by side made one: their shared sides leave faces on one plane that a clean would
    // merge.
    BODY* joined = BoxAt(0, 0, 0, 1, 2, 2);
    // The second argument receives the union, so joined is the body to go on with; the first block
    // is used up by the call.
    ASSERT_TRUE(api_unite(BoxAt(1, 0, 0, 1, 2, 2), joined).ok());
    BODY* probe = nullptr;
    ASSERT_TRUE(api_copy_body(joined, probe).ok());
    ASSERT_TRUE(api_clean_body(probe).ok());
    const size_t cleanedFaces = Faces(probe).size();
    api_del_entity(probe);
    // Proves on a cleaned copy that there is something to merge. Without this the id checks below
    // would pass even if the slice did clean the body.
    ASSERT_GT(Faces(joined).size(), cleanedFaces);

    SolidEntity first, second;
    AcisAttachBody(&first, joined, 1);
    // This block spans x 0.5 to 1.5 and so sits across the seam at x = 1, where faces would be
    // merged.
    AcisAttachBody(&second, BoxAt(0.5, 0.5, 1, 1, 1, 3), 1);
    // Ids are compared as well as their number, so a face or edge that was replaced shows up too.
    const std::vector<int32_t> faceIds = FaceIds(joined);
    const std::vector<int32_t> edgeIds = EdgeIds(joined);
    ASSERT_EQ(AcisSliceWithBody(&first, &second, &curves_), 1);
    EXPECT_GT(curves_.GetCount(), 0);
    EXPECT_EQ(FaceIds(joined), faceIds);
    EXPECT_EQ(EdgeIds(joined), edgeIds);
}

TEST_F(AcisSectionsTest, AnInfinitePlaneCutsTheWholeOfALargeBody) {
    SolidEntity block;
    BODY* box = BoxAt(-50, -50, -50, 100, 100, 100);
    AcisAttachBody(&block, box, 1);
    InfinitePlaneEntity plane;
    plane.attributes.subtype = kInfinitePlaneSymbol;
    // Off the block's centre, so that a disk about the point must reach far to one side.
    const Vec3 origin{45, 45, 0};
    plane.SetPoints(&origin, 1);
    plane.normal = Vec3{0, 0, 1};
    ASSERT_EQ(AcisSliceWithBody(&block, &plane, &curves_), 1);
    ASSERT_EQ(curves_.GetCount(), 4);
    double length = 0;
    for (int i = 0; i < 4; ++i)
        length += CurveAt(i)->GetLength(0, 1);
    // The section is a 100 x 100 square, so a cut that stopped short would give less than 4 * 100.
    EXPECT_NEAR(length, 400, 1e-6);
    ExpectTaggedWithCrossedSides(curves_, 0, box, 2);
    // The plane's disk is gone with the slice: the plane still holds no body.
    EXPECT_EQ(AcisGetEntity(&plane), nullptr);
}

TEST_F(AcisSectionsTest, ACurveMeetsABodyAtMostTheAskedNumberOfTimes) {
    struct Case {
        const char* name;
        Vec3 from, to;
        int16_t most;
        // The result and the number of points are separate: a curve that misses, or a call that
        // asks for no points, still returns 1 with a count of 0.
        int16_t result, count;
    };
    const Case cases[] = {
        {"through two faces", {-1, 1, 1}, {3, 1, 1}, 10, 1, 2},
        {"more hits than asked", {-1, 1, 1}, {3, 1, 1}, 1, 1, 1},
        {"none asked", {-1, 1, 1}, {3, 1, 1}, 0, 1, 0},
        {"ending inside", {-1, 1, 1}, {1, 1, 1}, 10, 1, 1},
        {"missing", {-1, 5, 1}, {3, 5, 1}, 10, 1, 0},
    };
    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineEntity line(c.from, c.to);
        const Vec3 untouched{-7, -7, -7};
        // One slot more than the largest number asked for, 10, so points[count] below is a valid
        // slot in every case.
        Vec3 points[11];
        for (Vec3& p : points)
            p = untouched;
        // Starts at a value no call should return, so a count of 0 proves that it was written.
        int16_t count = -1;
        ASSERT_EQ(AcisIntersectCurveBody(&block, &line, c.most, points, &count), c.result);
        ASSERT_EQ(count, c.count);
        for (int i = 0; i < count; ++i) {
            EXPECT_NEAR(points[i].y, 1, 1e-7);
            EXPECT_NEAR(points[i].z, 1, 1e-7);
            // Accepts either face, at x = 0 or x = 2, because the order of the hits, and which one
            // is kept when only one is asked for, is not laid down.
            EXPECT_TRUE(std::fabs(points[i].x) < 1e-7 || std::fabs(points[i].x - 2) < 1e-7);
        }
        // The slot after the last reported point must still hold -7. With one point asked for and
        // two faces in the way, this catches a second hit written past the limit.
        EXPECT_EQ(points[count].x, untouched.x);
    }
}

TEST_F(AcisSectionsTest, ACurveWithoutEdgeOrABodylessTargetGivesNoPoints) {
    SolidEntity block, empty;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    LineEntity line(Vec3{-1, 1, 1}, Vec3{3, 1, 1});
    LineEntity bare; // no points: no edge can be made of it
    Vec3 points[4];
    int16_t count = -1;
    // A curve that yields no edge counts as a call that found nothing and returns 1, while a
    // target without a body returns 0. Both must set the count to 0.
    EXPECT_EQ(AcisIntersectCurveBody(&block, &bare, 4, points, &count), 1);
    EXPECT_EQ(count, 0);
    count = -1;
    EXPECT_EQ(AcisIntersectCurveBody(&empty, &line, 4, points, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(AcisSectionsTest, CurvesDrawnInTheTopAndFrontViewsGiveTheirCommonSpaceCurve) {
    // Seen from the top: half a circle of radius 2 about the z axis. Seen from the front: the line
    // z = x / 2. Together they make the space curve (2 cos t, 2 sin t, cos t), t in 0 ... 180 degrees.
    CircleEntity top(Vec3{0, 0, -10}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 180);
    LineEntity front(Vec3{-5, -10, -2.5}, Vec3{5, -10, 2.5});
    // The vectors are long enough for the sweeps to cross fully: the arc goes from z = -10 to 10
    // and the line from y = -10 to 10, while the common curve needs only z from -1 to 1 and y from
    // 0 to 2.
    const double down[3] = {0, 0, 20}, across[3] = {0, 20, 0};
    CurveEntity* common = nullptr;
    ASSERT_EQ(AcisIntersectSweptCurves(&top, &front, down, across, &common), 1);
    ASSERT_NE(common, nullptr);
    std::unique_ptr<CurveEntity> owned(common);
    for (int i = 0; i <= 10; ++i) {
        const Vec3 p = PointAt(common, i / 10.0);
        // The three checks together pin the curve down: on the cylinder of radius 2, in the half
        // with y not negative, and on the plane z = x / 2.
        EXPECT_NEAR(p.x * p.x + p.y * p.y, 4, 1e-4);
        EXPECT_GE(p.y, -1e-6);
        EXPECT_NEAR(p.z, p.x / 2, 1e-4);
    }
    const Vec3 a = PointAt(common, 0), b = PointAt(common, 1);
    // The ends are (2, 0, 1) and (-2, 0, -1). The absolute value leaves the direction of the curve
    // free.
    EXPECT_NEAR(std::fabs(a.x - b.x), 4, 1e-4);

    // Moved away so that the sweeps no longer meet.
    LineEntity away(Vec3{-5, -10, 20}, Vec3{5, -10, 25});
    // Starts out non-null so that the check below proves the call clears it. The curve itself
    // still belongs to the unique_ptr.
    CurveEntity* none = common;
    EXPECT_EQ(AcisIntersectSweptCurves(&top, &away, down, across, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(AcisSectionsTest, ASquareFaceIsCentredOnAPoint) {
    FACE* face = nullptr;
    ASSERT_TRUE(api_face_plane(SPAposition(0, 0, 0), 4, 2, nullptr, face).ok());
    const double at[3] = {10, 10, 5};
    ASSERT_EQ(AcisCentreFaceOnPoint(face, at), 1);
    ENTITY_LIST vertices;
    ASSERT_TRUE(api_get_vertices(face, vertices).ok());
    ASSERT_EQ(vertices.count(), 4);
    // Vertices 0 and 2 are taken as opposite corners, so their midpoint is the centre of the 4 x 2
    // face. Both are references into the face's geometry and must be read before the face is
    // deleted.
    const SPAposition& p = static_cast<VERTEX*>(vertices[0])->geometry()->coords();
    const SPAposition& q = static_cast<VERTEX*>(vertices[2])->geometry()->coords();
    EXPECT_NEAR((p.x() + q.x()) / 2, 10, 1e-9);
    EXPECT_NEAR((p.y() + q.y()) / 2, 10, 1e-9);
    EXPECT_NEAR((p.z() + q.z()) / 2, 5, 1e-9);
    api_del_entity(face);

    // An edge has two vertices, not four: nothing moves.
    EDGE* edge = nullptr;
    ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 0, 0), SPAposition(1, 0, 0), edge).ok());
    EXPECT_EQ(AcisCentreFaceOnPoint(edge, at), 0);
    EXPECT_NEAR(edge->start()->geometry()->coords().x(), 0, 1e-12);
    api_del_entity(edge);
    EXPECT_EQ(AcisCentreFaceOnPoint(nullptr, at), 0);
}

} // namespace
