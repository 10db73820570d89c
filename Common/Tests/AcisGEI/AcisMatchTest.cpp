// Surfaces matched to a neighbour and faces made tangent to the faces around them.
#include "AcisGEI/AcisMatch.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Foundation/SafeMath.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/AdvancedCover.h"
#include "Kernel/FaceOps.h"
#include "Kernel/LocalOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class AcisMatchTest : public AcisEntitiesTest {
protected:
    // A solid of plain-body subtype holding the body.
    SolidEntity* SolidHolding(BODY* body) {
        auto* solid = Own(new SolidEntity);
        solid->attributes.subtype = 16;
        AcisAttachBody(solid, body, 1);
        return solid;
    }
    SolidEntity* Feature(int32_t id, int16_t mode, int16_t edgeForm) {
        auto* feature = Own(new SolidEntity);
        feature->attributes.subtype = 247;
        feature->refId1 = id;
        feature->optionWords[0] = mode;
        feature->optionWords[1] = edgeForm;
        return feature;
    }
};

ENTITY* FaceThrough(ENTITY* body, const SPAposition& p) {
    for (ENTITY* f : Faces(body))
        if (DistanceTo(f, p) < 1e-6)
            return f;
    return nullptr;
}

// The gaps at the edge through the point of the two bodies' copies sewn together.
acovr_gap_report JoinedGaps(ENTITY* a, ENTITY* b, const SPAposition& on) {
    BODY* first = nullptr;
    BODY* second = nullptr;
    EXPECT_TRUE(api_copy_body(static_cast<BODY*>(a), first).ok());
    EXPECT_TRUE(api_copy_body(static_cast<BODY*>(b), second).ok());
    EXPECT_TRUE(api_stitch(first, second).ok());
    acovr_gap_report report;
    report.set_gaps(-1, -1);
    for (ENTITY* edge : Edges(first)) {
        ENTITY_LIST faces;
        api_get_faces(edge, faces);
        if (faces.count() == 2 && DistanceTo(edge, on) < 1e-3) {
            EXPECT_TRUE(acover_report_gaps(static_cast<EDGE*>(edge), report).ok());
        }
    }
    api_del_entity(first);
    return report;
}

} // namespace

// Planes and splines straight one way (a flat face, a cylinder made a spline) are not curved; a cylinder
// is.
TEST_F(AcisMatchTest, OnlyCurvedFacesStartACover) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cylinder).ok());
    BODY* boxCopy = nullptr;
    BODY* cylinderCopy = nullptr;
    ASSERT_TRUE(api_copy_body(box, boxCopy).ok());
    ASSERT_TRUE(api_copy_body(cylinder, cylinderCopy).ok());
    ENTITY* boxSpline = nullptr;
    ENTITY* cylinderSpline = nullptr;
    ASSERT_TRUE(api_convert_to_spline(boxCopy, boxSpline).ok());
    ASSERT_TRUE(api_convert_to_spline(cylinderCopy, cylinderSpline).ok());
    ENTITY* side = FaceThrough(cylinder, SPAposition(1, 0, 1));
    ENTITY* splineSide = FaceThrough(cylinderSpline, SPAposition(1, 0, 1));
    ASSERT_NE(side, nullptr);
    ASSERT_NE(splineSide, nullptr);
    EXPECT_EQ(AcisIsCurvedFace(static_cast<FACE*>(Faces(box)[0])), 0);
    EXPECT_EQ(AcisIsCurvedFace(static_cast<FACE*>(Faces(boxSpline)[0])), 0);
    EXPECT_EQ(AcisIsCurvedFace(static_cast<FACE*>(side)), 1);
    // Straight along its axis: degree 1 that way.
    EXPECT_EQ(AcisIsCurvedFace(static_cast<FACE*>(splineSide)), 0);
    EXPECT_EQ(AcisIsCurvedFace(nullptr), 0);
    std::vector<ENTITY*> made = {box, cylinder, boxCopy, cylinderCopy, boxSpline, cylinderSpline};
    std::sort(made.begin(), made.end());
    made.erase(std::unique(made.begin(), made.end()), made.end());
    for (ENTITY* e : made)
        api_del_entity(e);
}

// A flat second surface lies beside the first with a gap along its first edge. Covered (mode 0: a flat
// face counts as trimmed) it is bound without a gap check; deformed (mode 1) a gap of 0.01 fails with one
// report and the feature keeps its body, while 0.005 binds.
TEST_F(AcisMatchTest, GapAfterDeformationDecidesTheMatch) {
    struct Case {
        int16_t mode;
        double gap;
        int16_t result;
    } cases[] = {{0, 0.01, 1}, {1, 0.01, 0}, {1, 0.005, 1}, {2, 0.01, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " gap " << c.gap);
        SurfaceEntity* first =
            Holding(FlatSheet(SPAposition(-2, 0, 0), SPAposition(-2, 2, 0), SPAposition(0, 0, 0)));
        SurfaceEntity* second = Holding(
            FlatSheet(SPAposition(c.gap, 0, 0), SPAposition(c.gap, 2, 0), SPAposition(2 + c.gap, 0, 0)));
        SurfaceEntity* feature =
            Holding(FlatSheet(SPAposition(9, 9, 9), SPAposition(10, 9, 9), SPAposition(9, 10, 9)));
        BODY* before = feature->body;
        if (c.result == 1) {
            NoBoxesFromHereOn();
            EXPECT_EQ(AcisMatchSurface(first, second, 0, c.mode, feature), 1);
            ASSERT_NE(feature->body, before);
            ASSERT_EQ(Faces(feature->body).size(), 1u);
            EXPECT_LT(DistanceTo(feature->body, SPAposition(1 + c.gap, 1, 0)), 1e-4);
        } else {
            OneReport report;
            EXPECT_EQ(AcisMatchSurface(first, second, 0, c.mode, feature), 0);
            EXPECT_TRUE(report.Came());
            EXPECT_EQ(feature->body, before);
        }
        SYS_EndScriptedAnswers();
    }
}

// A flat surface joined to a flat one at an angle is rebuilt to meet it tangentially: the normals across
// the joined edge differ by at most 0.75 degrees; the feature's value changes nothing.
TEST_F(AcisMatchTest, MatchedSurfaceMeetsTheFirstTangentially) {
    SurfaceEntity* first =
        Holding(FlatSheet(SPAposition(-2, 0, 0), SPAposition(-2, 2, 0), SPAposition(0, 0, 0)));
    SurfaceEntity* second =
        Holding(FlatSheet(SPAposition(0, 0, 0), SPAposition(0, 2, 0), SPAposition(2, 0, 1)));
    std::vector<double> heights;
    for (int32_t value : {0, 7}) {
        SurfaceEntity* feature = Own(new SurfaceEntity);
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisMatchSurface(first, second, value, 0, feature), 1);
        SYS_EndScriptedAnswers();
        // Over the middle half of the joined edge; towards its ends the straight side edges, which the
        // rebuilt face keeps, rise at the old angle.
        ENTITY* face = Faces(feature->body)[0];
        ENTITY* flat = Faces(first->body)[0];
        for (double y = 0.5; y <= 1.5; y += 0.125)
            EXPECT_LE(NormalAngleAt(face, flat, SPAposition(0, y, 0)), 0.75) << y;
        const acovr_gap_report gaps = JoinedGaps(first->body, feature->body, SPAposition(0, 1, 0));
        EXPECT_GE(gaps.get_tan_gap(), 0);
        EXPECT_LT(gaps.get_pos_gap(), 0.001);
        // The far edge stays where it was.
        EXPECT_LT(DistanceTo(feature->body, SPAposition(2, 1, 1)), 1e-3);
        SPAposition foot;
        double distance = 0;
        ASSERT_TRUE(api_entity_point_distance(feature->body, SPAposition(1, 1, 5), foot, distance).ok());
        heights.push_back(foot.z());
    }
    EXPECT_NEAR(heights[0], heights[1], 1e-9);
}

// Missing pieces give 0 without a report and leave the feature's body.
TEST_F(AcisMatchTest, MissingPiecesFailSilently) {
    SurfaceEntity* sheet =
        Holding(FlatSheet(SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(0, 1, 0)));
    SurfaceEntity* empty = Holding(nullptr);
    SolidEntity* box = SolidHolding(BoxAt(0, 0, 0, 2, 2, 2));
    MarkBoxes();
    EXPECT_EQ(AcisMatchSurface(empty, sheet, 0, 0, Own(new SurfaceEntity)), 0);
    EXPECT_EQ(AcisMatchSurface(sheet, empty, 0, 0, Own(new SurfaceEntity)), 0);
    EXPECT_EQ(AcisMakeFaceTangent(empty, Feature(1, 0, 0)), 0);
    SolidEntity* noFace = Feature(999999, 0, 0);
    EXPECT_EQ(AcisMakeFaceTangent(box, noFace), 0);
    EXPECT_EQ(noFace->body, nullptr);
    EXPECT_EQ(AcisMakeFaceTangent(box, Feature(999999, 1, 1)), 0);
    EXPECT_TRUE(NoBoxSinceMark());
    SYS_EndScriptedAnswers();
}

// Face form, mode 0: the top of a frustum covered again tangent to its sides, a dome over it; the body
// stays closed and keeps its face ids.
TEST_F(AcisMatchTest, TopOfAFrustumCoveredTangentToItsSides) {
    BODY* frustum = nullptr;
    ASSERT_TRUE(api_make_pyramid(1, 2, 2, 1, 4, frustum).ok());
    const double volume = Volume(frustum);
    SolidEntity* base = SolidHolding(frustum);
    const int32_t top = AcisGetId(FaceThrough(base->body, SPAposition(0, 0, 0.5)));
    SolidEntity* feature = Feature(top, 0, 0);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisMakeFaceTangent(base, feature), 1);
    SYS_EndScriptedAnswers();
    ASSERT_NE(feature->body, nullptr);
    EXPECT_NE(feature->body, base->body);
    EXPECT_GT(Volume(feature->body), volume * 1.05);
    ENTITY* dome = AcisFindFaceById(feature->body, top, 0);
    ASSERT_NE(dome, nullptr);
    EXPECT_GT(DistanceTo(dome, SPAposition(0, 0, 0.5)), 0.05);
    // At the middle of each rim edge the dome meets the side (not at the corners, where the sides kink).
    for (ENTITY* edge : Edges(dome)) {
        ENTITY_LIST faces;
        api_get_faces(edge, faces);
        ASSERT_EQ(faces.count(), 2);
        const curve& c = static_cast<EDGE*>(edge)->geometry()->equation();
        const SPAposition middle = c.eval_position((c.param_start() + c.param_end()) / 2);
        EXPECT_LT(NormalAngleAt(faces[0], faces[1], middle), 2.0);
    }
    std::vector<int32_t> before = FaceIds(base->body), after = FaceIds(feature->body);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

// The forms that join the face to its neighbours in position only deform it with them; without loads the
// shape stays, the faces keep their ids. A cylinder's side, closed on itself, cannot be covered again in
// mode 0, so it is deformed too.
TEST_F(AcisMatchTest, DeformedFormsKeepTheShape) {
    struct Case {
        int16_t mode;
        int16_t edgeForm;
        bool cylinder;
    } cases[] = {{2, 0, false}, {0, 1, false}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " edge form " << c.edgeForm);
        BODY* body = nullptr;
        if (c.cylinder)
            ASSERT_TRUE(
                api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, body)
                    .ok());
        else
            body = BoxAt(0, 0, 0, 2, 2, 2);
        const double volume = Volume(body);
        SolidEntity* base = SolidHolding(body);
        const SPAposition on = c.cylinder ? SPAposition(1, 0, 1) : SPAposition(1, 1, 2);
        int32_t id = AcisGetId(FaceThrough(base->body, on));
        if (c.edgeForm)
            for (ENTITY* edge : Edges(base->body))
                if (DistanceTo(edge, SPAposition(1, 0, 2)) < 1e-9)
                    id = AcisGetId(edge);
        SolidEntity* feature = Feature(id, c.mode, c.edgeForm);
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisMakeFaceTangent(base, feature), 1);
        SYS_EndScriptedAnswers();
        ASSERT_NE(feature->body, nullptr);
        EXPECT_NEAR(Volume(feature->body), volume, volume * 0.01);
        EXPECT_NE(
            AcisFindFaceById(feature->body, c.edgeForm ? AcisGetId(FaceThrough(base->body, on)) : id, 0),
            nullptr);
    }
}

namespace {

// A cone cut off at radius 1 (base radius 2, height 2): its side rises at 63.4 degrees from the flat top.
BODY* Frustum() {
    BODY* body = nullptr;
    EXPECT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 2, 2, 1, nullptr, body).ok());
    return body;
}

// The largest angle between the normals of the two faces of each edge of the face, over the middle half
// of each edge; with `only`, just at that edge.
double LargestKink(ENTITY* face, ENTITY* only = nullptr) {
    double largest = 0;
    for (ENTITY* edge : Edges(face)) {
        if (only && edge != only)
            continue;
        ENTITY_LIST faces;
        api_get_faces(edge, faces);
        EXPECT_EQ(faces.count(), 2);
        if (faces.count() != 2)
            continue;
        const curve& c = static_cast<EDGE*>(edge)->geometry()->equation();
        for (double f = 0.25; f <= 0.75 + 1e-9; f += 0.05) {
            const SPAposition p = c.eval_position(c.param_start() + (c.param_end() - c.param_start()) * f);
            largest = std::max(largest, NormalAngleAt(faces[0], faces[1], p));
        }
    }
    return largest;
}

// The largest distance of points of the original cone's side at heights 0.5 to 1.5 from the body.
double SideDrift(ENTITY* body) {
    double largest = 0;
    for (double z = 0.5; z <= 1.5 + 1e-9; z += 0.25)
        for (int k = 0; k < 8; ++k) {
            const double a = (22.5 + 45 * k) * kPi / 180, r = 2 - z / 2;
            largest = std::max(largest, DistanceTo(body, SPAposition(r * std::cos(a), r * std::sin(a), z)));
        }
    return largest;
}

} // namespace

// Face form, mode 1: the frustum's top is deformed (the side held still) into a dome that meets the side
// tangentially all round its rim.
TEST_F(AcisMatchTest, TopOfAFrustumDeformedTangentToItsHeldSide) {
    SolidEntity* base = SolidHolding(Frustum());
    const double volume = Volume(base->body);
    const int32_t top = AcisGetId(FaceThrough(base->body, SPAposition(0, 0, 2)));
    SolidEntity* feature = Feature(top, 1, 0);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisMakeFaceTangent(base, feature), 1);
    SYS_EndScriptedAnswers();
    ASSERT_NE(feature->body, nullptr);
    ENTITY* dome = AcisFindFaceById(feature->body, top, 0);
    ASSERT_NE(dome, nullptr);
    EXPECT_GT(Volume(feature->body), volume * 1.02);
    EXPECT_GT(DistanceTo(dome, SPAposition(0, 0, 2)), 0.1);
    EXPECT_LT(LargestKink(dome), 0.75);
    // The side is held: it keeps its shape.
    EXPECT_LT(SideDrift(feature->body), 1e-4);
}

// The multi-face types differ on the same frustum. Edge form, mode 1 (type 2): the named rim edge's faces
// and their neighbours are free, so both sides of every tangent link move to meet between them: the side
// bends too. Face form, mode 0 on a cylinder's side (closed on itself, the cover fails, type 3): the
// side's edges are only joined in position to held neighbours, so nothing moves and its rims keep their
// right angle.
TEST_F(AcisMatchTest, FrustumTangencyTypesDiffer) {
    {
        SolidEntity* base = SolidHolding(Frustum());
        ENTITY* rim = nullptr;
        for (ENTITY* edge : Edges(base->body))
            if (DistanceTo(edge, SPAposition(0, 1, 2)) < 1e-9)
                rim = edge;
        ASSERT_NE(rim, nullptr);
        const int32_t rimId = AcisGetId(rim);
        SolidEntity* feature = Feature(rimId, 1, 1);
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisMakeFaceTangent(base, feature), 1);
        SYS_EndScriptedAnswers();
        ASSERT_NE(feature->body, nullptr);
        ENTITY* edge = AcisFindEdgeById(feature->body, rimId, 0);
        ASSERT_NE(edge, nullptr);
        ENTITY_LIST faces;
        api_get_faces(edge, faces);
        ASSERT_EQ(faces.count(), 2);
        EXPECT_LT(LargestKink(faces[0], edge), 0.75);
        EXPECT_GT(SideDrift(feature->body), 1e-2);
    }
    {
        BODY* cylinder = nullptr;
        ASSERT_TRUE(
            api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cylinder)
                .ok());
        SolidEntity* base = SolidHolding(cylinder);
        const double volume = Volume(base->body);
        const int32_t side = AcisGetId(FaceThrough(base->body, SPAposition(1, 0, 1)));
        SolidEntity* feature = Feature(side, 0, 0);
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisMakeFaceTangent(base, feature), 1);
        SYS_EndScriptedAnswers();
        ASSERT_NE(feature->body, nullptr);
        EXPECT_NEAR(Volume(feature->body), volume, volume * 1e-3);
        ENTITY* top = FaceThrough(feature->body, SPAposition(0, 0, 2));
        ASSERT_NE(top, nullptr);
        for (ENTITY* edge : Edges(top)) {
            ENTITY_LIST faces;
            api_get_faces(edge, faces);
            ASSERT_EQ(faces.count(), 2);
            const curve& c = static_cast<EDGE*>(edge)->geometry()->equation();
            const SPAposition p = c.eval_position((c.param_start() + c.param_end()) / 2);
            EXPECT_NEAR(NormalAngleAt(faces[0], faces[1], p), 90, 0.1);
        }
    }
}

// Deformed (mode 1), a flat surface joined to a flat one at an angle is rebuilt to meet it tangentially
// as well: the normals across the joined edge differ by at most 0.75 degrees over its middle half.
TEST_F(AcisMatchTest, DeformedMatchMeetsTheFirstTangentially) {
    SurfaceEntity* first =
        Holding(FlatSheet(SPAposition(-2, 0, 0), SPAposition(-2, 2, 0), SPAposition(0, 0, 0)));
    SurfaceEntity* second =
        Holding(FlatSheet(SPAposition(0, 0, 0), SPAposition(0, 2, 0), SPAposition(2, 0, 1)));
    SurfaceEntity* feature = Own(new SurfaceEntity);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisMatchSurface(first, second, 0, 1, feature), 1);
    SYS_EndScriptedAnswers();
    ENTITY* face = Faces(feature->body)[0];
    ENTITY* flat = Faces(first->body)[0];
    for (double y = 0.5; y <= 1.5; y += 0.125)
        EXPECT_LE(NormalAngleAt(face, flat, SPAposition(0, y, 0)), 0.75) << y;
    const acovr_gap_report gaps = JoinedGaps(first->body, feature->body, SPAposition(0, 1, 0));
    EXPECT_LT(gaps.get_pos_gap(), 0.001);
}
