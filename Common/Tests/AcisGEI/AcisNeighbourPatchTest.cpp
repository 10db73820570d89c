// Patches between neighbours: boundaries of curves and of neighbouring surfaces' edges filled with one face,
// tangent to the neighbours.
#include "AcisGEI/AcisNeighbourPatch.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/LocalOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class AcisNeighbourPatchTest : public AcisEntitiesTest {
protected:
    // Lines between the corners in order, into `list`.
    void AddLines(DynArray& list, const std::vector<Vec3>& corners) {
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            list.Append(Own(new LineEntity(corners[i], corners[i + 1])));
    }
};

ENTITY* Through(const std::vector<ENTITY*>& entities, const SPAposition& p) {
    for (ENTITY* e : entities)
        if (DistanceTo(e, p) < 1e-6)
            return e;
    return nullptr;
}

// Item record i of the patch names the neighbour's edge with the id.
void NameEdge(SurfaceEntity* patch, int32_t i, int32_t edgeId) {
    patch->SetParameter(5, i, edgeId, nullptr, nullptr);
}

// A body with its top and bottom faces (those through the points) taken out.
BODY* Opened(BODY* body, std::vector<SPAposition> points) {
    for (const SPAposition& p : points) {
        BODY* unhooked = nullptr;
        EXPECT_TRUE(api_unhook_face(static_cast<FACE*>(Through(Faces(body), p)), unhooked).ok());
        api_del_entity(unhooked);
    }
    return body;
}

} // namespace

TEST_F(AcisNeighbourPatchTest, ItemParamsAreFoundByIndex) {
    SurfaceEntity patch;
    NameEdge(&patch, 0, 11);
    NameEdge(&patch, 3, 33);
    ASSERT_NE(SurfaceEntity::FindItemParams(&patch, 3), nullptr);
    EXPECT_EQ(SurfaceEntity::FindItemParams(&patch, 3)->Get(5), 33);
    EXPECT_EQ(SurfaceEntity::FindItemParams(&patch, 0)->Get(5), 11);
    EXPECT_EQ(SurfaceEntity::FindItemParams(&patch, 1), nullptr);
    EXPECT_EQ(SurfaceEntity::FindItemParams(nullptr, 0), nullptr);
}

// A boundary of curves alone is covered, healed alone and covered again: one face spanning it, whatever
// the flattening value (out of 0 ... 1 it is 0.65). A tiny boundary, whose first cover has almost no
// area, is healed as an open sheet first. The curves' usage marks come back as they were.
TEST_F(AcisNeighbourPatchTest, CurvesAloneAreCoveredHealedAndCoveredAgain) {
    struct Case {
        double size, flattening;
    } cases[] = {{2, -1}, {2, 2}, {2, 0.3}, {0.002, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " flattening " << c.flattening);
        const double s = c.size;
        DynArray boundary, guides;
        AddLines(boundary, {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, 0}});
        for (int i = 0; i < boundary.GetCount(); ++i)
            static_cast<DrawingEntity*>(boundary.At(i))->attributes.linkCount = static_cast<int16_t>(5 + i);
        auto* patch = Own(new SurfaceEntity);
        patch->paramValues[0] = c.flattening;
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisPatchFromBoundary(patch, &boundary, &guides), 1);
        SYS_EndScriptedAnswers();
        ASSERT_NE(patch->body, nullptr);
        ASSERT_EQ(Faces(patch->body).size(), 1u);
        EXPECT_EQ(Edges(patch->body).size(), 4u);
        EXPECT_NEAR(Area(patch->body), s * s, s * s * 0.01);
        EXPECT_LT(DistanceTo(patch->body, SPAposition(s / 2, s / 2, 0)), s * 1e-3);
        for (int i = 0; i < boundary.GetCount(); ++i)
            EXPECT_EQ(static_cast<DrawingEntity*>(boundary.At(i))->attributes.linkCount, 5 + i);
    }
}

// A one-face neighbour gives its body to the stitch list once, however many of its edges bound the patch;
// an L round two edges of a square sheet is filled in the sheet's plane.
TEST_F(AcisNeighbourPatchTest, OneFaceNeighbourIsStitchedOnce) {
    SurfaceEntity* square =
        Holding(FlatSheet(SPAposition(0, 0, 0), SPAposition(2, 0, 0), SPAposition(0, 2, 0)));
    const int32_t top = AcisGetId(Through(Edges(square->body), SPAposition(1, 2, 0)));
    const int32_t right = AcisGetId(Through(Edges(square->body), SPAposition(2, 1, 0)));
    ENTITY_LIST stitch;
    EXPECT_NE(AcisNeighbourEdge(square, top, stitch), nullptr);
    square->attributes.linkCount = 1;
    EXPECT_NE(AcisNeighbourEdge(square, right, stitch), nullptr);
    EXPECT_EQ(stitch.count(), 1);
    EXPECT_EQ(AcisNeighbourEdge(square, 999999, stitch), nullptr);
    for (int i = 0; i < stitch.count(); ++i)
        api_del_entity(stitch[i]);
    square->attributes.linkCount = 0;

    DynArray boundary, guides;
    boundary.Append(square);
    boundary.Append(square);
    AddLines(boundary, {{2, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 2, 0}});
    auto* patch = Own(new SurfaceEntity);
    NameEdge(patch, 0, top);
    NameEdge(patch, 1, right);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisPatchFromBoundary(patch, &boundary, &guides), 1);
    SYS_EndScriptedAnswers();
    EXPECT_NEAR(Area(patch->body), 12, 0.12);
    EXPECT_LT(DistanceTo(patch->body, SPAposition(3, 3, 0)), 1e-3);
    EXPECT_GT(DistanceTo(patch->body, SPAposition(1, 1, 0)), 0.5);
    EXPECT_EQ(square->attributes.linkCount, 0);
}

// The top rim of a cone whose ends were taken out is capped by a patch that meets the cone within 0.75
// degrees all round.
TEST_F(AcisNeighbourPatchTest, PatchMeetsTheConeItCaps) {
    BODY* cone = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 1), 2, 2, 1, nullptr, cone).ok());
    SurfaceEntity* side = Holding(Opened(cone, {SPAposition(0, 0, 1), SPAposition(0, 0, 0)}));
    ASSERT_EQ(Faces(side->body).size(), 1u);
    ENTITY* rim = Through(Edges(side->body), SPAposition(1, 0, 1));
    ASSERT_NE(rim, nullptr);
    DynArray boundary, guides;
    boundary.Append(side);
    auto* patch = Own(new SurfaceEntity);
    NameEdge(patch, 0, AcisGetId(rim));
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisPatchFromBoundary(patch, &boundary, &guides), 1);
    SYS_EndScriptedAnswers();
    ASSERT_EQ(Faces(patch->body).size(), 1u);
    ENTITY* cap = Faces(patch->body)[0];
    EXPECT_GT(DistanceTo(cap, SPAposition(0, 0, 1)), 0.05);
    for (int k = 0; k < 12; ++k) {
        const double a = 2 * kPi * (k + 0.5) / 12;
        const SPAposition onRim(std::cos(a), std::sin(a), 1);
        EXPECT_LT(DistanceTo(cap, onRim), 1e-3) << k;
        EXPECT_LE(NormalAngleAt(cap, Faces(side->body)[0], onRim), 0.75) << k;
    }
}

// With guides the patch is one cover, not sewn: a neighbour's edges hold it tangent to the neighbour,
// curves along the same rim only in position.
TEST_F(AcisNeighbourPatchTest, GuidedPatchIsTangentToSurfacesOnly) {
    BODY* frustum = nullptr;
    ASSERT_TRUE(api_make_pyramid(1, 2, 2, 1, 4, frustum).ok());
    SurfaceEntity* sides = Holding(Opened(frustum, {SPAposition(0, 0, 0.5)}));
    const std::vector<Vec3> corners = {{1, 0, 0.5}, {0, 1, 0.5}, {-1, 0, 0.5}, {0, -1, 0.5}, {1, 0, 0.5}};
    for (bool surfaces : {true, false}) {
        SCOPED_TRACE(surfaces ? "surface edges" : "curves");
        DynArray boundary, guides;
        auto* patch = Own(new SurfaceEntity);
        if (surfaces) {
            for (int i = 0; i < 4; ++i) {
                const Vec3& a = corners[i];
                const Vec3& b = corners[i + 1];
                boundary.Append(sides);
                ENTITY* edge =
                    Through(Edges(sides->body), SPAposition((a.x + b.x) / 2, (a.y + b.y) / 2, 0.5));
                ASSERT_NE(edge, nullptr);
                NameEdge(patch, i, AcisGetId(edge));
            }
        } else {
            AddLines(boundary, corners);
        }
        guides.Append(Own(new PointEntity(0, 0, 0.5)));
        const int faces = static_cast<int>(Faces(sides->body).size());
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisPatchFromBoundary(patch, &boundary, &guides), 1);
        SYS_EndScriptedAnswers();
        EXPECT_EQ(static_cast<int>(Faces(sides->body).size()), faces);
        ENTITY* cover = Faces(patch->body)[0];
        EXPECT_LE(DistanceTo(cover, SPAposition(0, 0, 0.5)), 0.0075);
        const SPAposition middle(0.5, 0.5, 0.5);
        const double angle = NormalAngleAt(cover, Through(Faces(sides->body), middle), middle);
        if (surfaces)
            EXPECT_LE(angle, 2.0);
        else
            EXPECT_GE(angle, 30.0);
    }
}

// Nothing to bound, or a boundary that does not close, gives 0 without a report; more than 40 edges are
// refused with a message; a guided cover that fails is reported once. The patch keeps its body and the
// boundary its usage marks.
TEST_F(AcisNeighbourPatchTest, FailuresLeaveThePatchAsItWas) {
    SurfaceEntity* patch =
        Holding(FlatSheet(SPAposition(9, 9, 9), SPAposition(10, 9, 9), SPAposition(9, 10, 9)));
    BODY* before = patch->body;
    const std::vector<int32_t> ids = FaceIds(before);
    DynArray empty, guides, open;
    AddLines(open, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}});
    MarkBoxes();
    EXPECT_EQ(AcisPatchFromBoundary(patch, &empty, &guides), 0);
    EXPECT_EQ(AcisPatchFromBoundary(patch, &open, &guides), 0);
    EXPECT_EQ(AcisPatchFromBoundary(nullptr, &open, &guides), 0);
    EXPECT_TRUE(NoBoxSinceMark());
    SYS_EndScriptedAnswers();

    std::vector<Vec3> ring;
    for (int i = 0; i <= 41; ++i)
        ring.push_back(Vec3{std::cos(2 * kPi * i / 41), std::sin(2 * kPi * i / 41), 0});
    DynArray many;
    AddLines(many, ring);
    static_cast<DrawingEntity*>(many.At(7))->attributes.linkCount = 3;
    {
        OneReport report;
        EXPECT_EQ(AcisPatchFromBoundary(patch, &many, &guides), 0);
        EXPECT_TRUE(report.Came());
    }
    SYS_EndScriptedAnswers();
    EXPECT_EQ(static_cast<DrawingEntity*>(many.At(7))->attributes.linkCount, 3);
    EXPECT_EQ(static_cast<DrawingEntity*>(many.At(8))->attributes.linkCount, 0);

    guides.Append(Own(new PointEntity(0.5, 0.5, 0)));
    for (DynArray* boundary : {&empty, &open}) {
        OneReport report;
        EXPECT_EQ(AcisPatchFromBoundary(patch, boundary, &guides), 0);
        EXPECT_TRUE(report.Came());
        SYS_EndScriptedAnswers();
    }
    EXPECT_EQ(patch->body, before);
    EXPECT_EQ(FaceIds(patch->body), ids);
}
