// Faces split by curves, planes and bodies into sheets, the curve imprints that repeat the construction of
// projected, intersection and section curves, and curves projected onto bodies.
#include "AcisGEI/AcisImprint.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCurveJoin.h"
#include "AcisGEI/AcisEntityBooleans.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/FaceOps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

class AcisImprintTest : public AcisEntitiesTest {
protected:
    // The 10 x 10 square surface about the origin in z = 0.
    SurfaceEntity* Square() { return Holding(FlatSheet({-5, -5, 0}, {5, -5, 0}, {-5, 5, 0})); }
    LineEntity* Line(const Vec3& a, const Vec3& b) { return Own(new LineEntity(a, b)); }
    InfinitePlaneEntity* Plane(const Vec3& point, const Vec3& normal) {
        auto* plane = Own(new InfinitePlaneEntity);
        plane->attributes.subtype = 10;
        plane->SetPoints(&point, 1);
        plane->normal = normal;
        return plane;
    }
    // A record entity linked to the curve by the kind, with the inputs linked to it in order.
    void Record(DrawingEntity* curve, int kind, std::vector<DrawingEntity*> inputs,
                std::vector<Vec3> points = {}) {
        auto* record = Own(new LineEntity);
        if (!points.empty())
            record->SetPoints(points.data(), int32_t(points.size()));
        for (DrawingEntity* input : inputs)
            ASSERT_TRUE(CreateLink(input, record, kind, 0, 0));
        ASSERT_TRUE(CreateLink(record, curve, kind, 0, 0));
    }
    void TearDown() override {
        for (BODY* body : sheets_)
            api_del_entity(body);
        AcisEntitiesTest::TearDown();
    }
    std::vector<BODY*> Sheets(const DynArray& bodies) {
        std::vector<BODY*> out;
        for (int i = 0; i < bodies.GetCount(); ++i)
            out.push_back(static_cast<BODY*>(bodies.At(i)));
        sheets_.insert(sheets_.end(), out.begin(), out.end());
        return out;
    }
    std::vector<BODY*> sheets_;
};

int gImprintKeyPolls = 0;
int32_t ImprintEscapeWaiting() {
    ++gImprintKeyPolls;
    return 27;
}

} // namespace

TEST_F(AcisImprintTest, EachToolKindSplitsTheSquareIntoTwoNumberedDoubleSidedSheets) {
    struct Case {
        const char* name;
        DrawingEntity* tool;
    };
    SurfaceEntity* square = Square();
    // A wall across the square at x = 0, for the intersection curve.
    SurfaceEntity* wall = Holding(FlatSheet({0, -8, -3}, {0, 8, -3}, {0, -8, 3}));
    // The intersection, section and projected curves are too short to split the square themselves: the
    // construction they record does it.
    LineEntity* intersection = Line({0, -1, 0}, {0, 1, 0});
    Record(intersection, 36, {square, wall});
    LineEntity* section = Line({0, -1, 0}, {0, 1, 0});
    Record(section, 37, {Plane({0, 0, 0}, {1, 0, 0}), square});
    LineEntity* projected = Line({0, -1, 0}, {0, 1, 0});
    Record(projected, 40, {Line({0, -6, 3}, {0, 6, 3}), square}, {{0, 0, 1}, {0, 0, 0}});
    const Case cases[] = {
        {"curve on the face", Line({0, -5, 0}, {0, 5, 0})},
        {"curve 0.5 off the face", Line({0, -5, 0.5}, {0, 5, 0.5})},
        {"plane", Plane({0, 0, 0}, {1, 0, 0})},
        {"intersection curve", intersection},
        {"section curve", section},
        {"projected curve", projected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynArray tools, bodies;
        tools.Append(c.tool);
        MarkBoxes();
        ASSERT_EQ(AcisExtractFaces(square, &tools, &bodies, 0), 1);
        EXPECT_TRUE(NoBoxSinceMark());
        const std::vector<BODY*> sheets = Sheets(bodies);
        ASSERT_EQ(sheets.size(), 2u);
        for (BODY* sheet : sheets) {
            ASSERT_EQ(Faces(sheet).size(), 1u);
            auto* face = static_cast<FACE*>(Faces(sheet)[0]);
            EXPECT_EQ(face->sides(), DOUBLE_SIDED);
            EXPECT_NE(AcisGetId(face), kNoId);
            for (ENTITY* edge : Edges(sheet))
                EXPECT_NE(AcisGetId(edge), kNoId);
            EXPECT_NEAR(Area(face), 50, 1e-6);
        }
        // The sheets come in the order of the split body's faces: both halves, one on each side.
        EXPECT_LT(PlacedCentre(sheets[0]).x() * PlacedCentre(sheets[1]).x(), 0);
        // The surface itself is left as it was.
        EXPECT_EQ(Faces(AcisGetEntity(square)).size(), 1u);
    }
}

TEST_F(AcisImprintTest, PlanesSplitABodyLargerThanTheFixedDisk) {
    // 3000 across: a disk of radius 1000 (or a square of 1000) about the plane's point would cut it only in
    // part.
    SurfaceEntity* wide = Holding(FlatSheet({-1500, -1500, 0}, {1500, -1500, 0}, {-1500, 1500, 0}));
    LineEntity* section = Line({0, -1, 0}, {0, 1, 0});
    Record(section, 37, {Plane({0, 0, 0}, {1, 0, 0}), wide});
    for (DrawingEntity* tool :
         {static_cast<DrawingEntity*>(Plane({0, 0, 0}, {1, 0, 0})), static_cast<DrawingEntity*>(section)}) {
        DynArray tools, bodies;
        tools.Append(tool);
        ASSERT_EQ(AcisExtractFaces(wide, &tools, &bodies, 0), 1);
        EXPECT_EQ(Sheets(bodies).size(), 2u);
    }
}

TEST_F(AcisImprintTest, NoToolsOrNoBodyGiveNothing) {
    DynArray none, bodies, one;
    one.Append(Line({0, -5, 0}, {0, 5, 0}));
    EXPECT_EQ(AcisExtractFaces(Square(), &none, &bodies, 0), 0);
    EXPECT_EQ(AcisExtractFaces(Holding(nullptr), &one, &bodies, 0), 0);
    EXPECT_EQ(bodies.GetCount(), 0);
}

TEST_F(AcisImprintTest, EscapeDuringASplitGivesNothingAndNoReport) {
    SurfaceEntity* square = Square();
    DynArray tools, bodies;
    tools.Append(Plane({0, 0, 0}, {1, 0, 0}));
    AcisSetKeySource(ImprintEscapeWaiting);
    gImprintKeyPolls = 0;
    gAcisInterruptCountdown = 1;
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(AcisExtractFaces(square, &tools, &bodies, 0), 0);
    AcisSetKeySource(nullptr);
    EXPECT_GE(gImprintKeyPolls, 1);
    // The only box was the question; a report after it would have found no answer waiting.
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Numbered(14));
    EXPECT_EQ(bodies.GetCount(), 0);
    EXPECT_EQ(Faces(AcisGetEntity(square)).size(), 1u);
}

TEST_F(AcisImprintTest, ProjectingAlongADirectionGivesTheNewEdgesAsCurves) {
    // The block as made, and lifted 10 by its placement: the curves come back where the top lies.
    for (double lift : {0.0, 10.0}) {
        SCOPED_TRACE(lift);
        SolidEntity block;
        BODY* body = BoxAt(-5, -5, 0, 10, 10, 4);
        if (lift != 0) {
            ASSERT_TRUE(api_apply_transf(body, translate_transf(SPAvector(0, 0, lift))).ok());
        }
        AcisAttachBody(&block, body, 1);
        // 100 above the block: a reach of the direction's length 5 would not get there.
        LineEntity* line = Line({-2, -8, 100}, {-2, 8, 100});
        const double direction[3] = {0, 0, -5};
        DynArray curves;
        ASSERT_EQ(AcisProjectWire(line, &block, direction, 0, &curves), 1);
        // Only the new edge across the top: the top's border edges it split carry their ids.
        ASSERT_EQ(curves.GetCount(), 1);
        auto* made = static_cast<CurveEntity*>(curves.At(0));
        Own(made);
        Vec3 a{0, 0, 0}, b{0, 0, 0};
        made->Evaluate(1, 0, &a, nullptr);
        made->Evaluate(1, 1, &b, nullptr);
        EXPECT_NEAR(a.x, -2, 1e-6);
        EXPECT_NEAR(a.z, 4 + lift, 1e-6);
        EXPECT_NEAR(b.z, 4 + lift, 1e-6);
        EXPECT_NEAR(std::fabs(b.y - a.y), 10, 1e-6);
        // The block itself is left as it was.
        EXPECT_EQ(Faces(AcisGetEntity(&block)).size(), 6u);
    }
}

TEST_F(AcisImprintTest, ProjectingWithoutADirectionFitsTheNearestPoints) {
    SurfaceEntity* square = Square();
    LineEntity* line = Line({-4, -3, 2}, {4, 3, 2});
    const double none[3] = {0, 0, 0};
    DynArray curves;
    ASSERT_EQ(AcisProjectWire(line, square, none, 0, &curves), 1);
    ASSERT_EQ(curves.GetCount(), 1);
    auto* spline = static_cast<CurveEntity*>(curves.At(0));
    Own(spline);
    EXPECT_EQ(spline->Kind(), kBSplineKind);
    for (double t : {0.0, 0.5, 1.0}) {
        Vec3 p{0, 0, 0};
        spline->Evaluate(1, t, &p, nullptr);
        EXPECT_NEAR(p.z, 0, 1e-6);
        EXPECT_NEAR(p.y, 0.75 * p.x, 1e-4);
    }
}

TEST_F(AcisImprintTest, ACurveIsLaidOntoAFaceOfTheBody) {
    SolidEntity cylinder;
    BODY* body = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, -5), SPAposition(0, 0, 5), 2, 2, 2, nullptr, body).ok());
    AcisAttachBody(&cylinder, body, 1);
    int32_t wall = kNoId;
    for (ENTITY* f : Faces(body))
        if (static_cast<FACE*>(f)->geometry()->identity(2) == CONE_TYPE)
            wall = AcisGetId(f);
    LineEntity* line = Line({2.5, 0, -3}, {2.5, 0, 3});
    CurveEntity* laid = nullptr;
    ASSERT_EQ(AcisProjectCurveToFace(line, &cylinder, wall, &laid), 1);
    Own(laid);
    for (double t : {0.0, 0.5, 1.0}) {
        Vec3 p{0, 0, 0};
        laid->Evaluate(1, t, &p, nullptr);
        EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-6);
    }
    CurveEntity* none = nullptr;
    EXPECT_EQ(AcisProjectCurveToFace(line, &cylinder, 424242, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(AcisImprintTest, SplitFacesKeepTheirIdOnOnePieceAndNewEdgesAreNumberedAfresh) {
    SurfaceEntity* square = Square();
    const std::vector<int32_t> before = EdgeIds(AcisGetEntity(square));
    const int32_t face = FaceIds(AcisGetEntity(square))[0];
    SurfaceEntity* target = Holding(nullptr);
    DynArray curves;
    curves.Append(Line({0, -5, 0}, {0, 5, 0}));
    const double none[3] = {0, 0, 0};
    ASSERT_EQ(AcisImprintCurves(square, target, none, &curves), 1);
    // One piece keeps the face's id; the other carried a copy, made a derived id when it was bound.
    std::vector<int32_t> faces = FaceIds(AcisGetEntity(target));
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(faces, (std::vector<int32_t>{face, face + kDerivedIdStep}));
    // The imprinted edge came without an id and was given a fresh one; the split border edges carry theirs.
    int fresh = 0;
    for (int32_t id : EdgeIds(AcisGetEntity(target))) {
        const int32_t base = id % kDerivedIdStep;
        if (std::find(before.begin(), before.end(), base) == before.end()) {
            ++fresh;
            EXPECT_GT(id, *std::max_element(before.begin(), before.end()));
            EXPECT_LT(id, kDerivedIdStep);
        }
    }
    EXPECT_EQ(fresh, 1);
}
