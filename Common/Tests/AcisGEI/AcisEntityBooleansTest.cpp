// Booleans of solids and surfaces bound to a result entity, surfaces joined by healing, curves imprinted
// along a direction, and the sheet skinned from a curve to its flange.
#include "AcisGEI/AcisEntityBooleans.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/FaceOps.h"

#include <memory>
#include <vector>

namespace {

class AcisEntityBooleansTest : public AcisEntitiesTest {
protected:
    SolidEntity* Solid(BODY* body) {
        auto* solid = Own(new SolidEntity);
        AcisAttachBody(solid, body, 1);
        return solid;
    }
    // A surface of one face of a 10 x 10 x 10 box at the origin, by its place in the box's face order.
    SurfaceEntity* BoxFace(int which) {
        BODY* box = BoxAt(0, 0, 0, 10, 10, 10);
        FACE* face = static_cast<FACE*>(Faces(box)[size_t(which)]);
        BODY* sheet = nullptr;
        EXPECT_TRUE(api_sheet_from_ff(1, &face, sheet).ok());
        api_del_entity(box);
        return Holding(sheet);
    }
    // A join target with the join command's starting settings.
    SurfaceEntity* JoinTarget() {
        SurfaceEntity* target = Holding(nullptr);
        target->optionA = 0;
        target->paramValues[0] = 0.5;
        target->paramValues[2] = 0.5;
        target->paramValues[3] = 1;
        return target;
    }
};

} // namespace

TEST_F(AcisEntityBooleansTest, ASurfaceSubtractedFromASolidLeavesTheSolidAsTheBlank) {
    SolidEntity* block = Solid(BoxAt(0, 0, 0, 10, 10, 10));
    // A sheet across the block at z = 5, facing up: a one-sided curved or flat sheet takes away its back.
    SurfaceEntity* sheet = Holding(FlatSheet({-5, -5, 5}, {15, -5, 5}, {-5, 15, 5}));
    SolidEntity* result = Own(new SolidEntity);
    MarkBoxes();
    ASSERT_EQ(AcisBooleanEntities(block, sheet, 1, result), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    // The result is the block's solid, not a sheet; the inputs keep their bodies.
    EXPECT_TRUE(AcisIsBodyClosed(AcisGetEntity(result), 0));
    EXPECT_GT(BodyVolume(result), 0);
    EXPECT_NEAR(BodyVolume(block), 1000, 1e-6);
    EXPECT_EQ(Faces(AcisGetEntity(sheet)).size(), 1u);
}

TEST_F(AcisEntityBooleansTest, ABooleanWithNothingToBindLeavesTheResultAsItWas) {
    struct Case {
        const char* name;
        double secondX; // where the second block starts
        bool withResult;
    } cases[] = {{"disjoint blocks intersected", 50, true}, {"no result entity", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity* a = Solid(BoxAt(0, 0, 0, 10, 10, 10));
        SolidEntity* b = Solid(BoxAt(c.secondX, 0, 0, 10, 10, 10));
        SolidEntity* result = Solid(BoxAt(0, 0, 0, 1, 2, 3));
        MarkBoxes();
        EXPECT_EQ(AcisBooleanEntities(a, b, 2, c.withResult ? result : nullptr), 0);
        EXPECT_TRUE(NoBoxSinceMark());
        EXPECT_NEAR(BodyVolume(result), 6, 1e-9);
    }
}

TEST_F(AcisEntityBooleansTest, BooleansOfSolidsByOperationCode) {
    struct Case {
        int16_t operation;
        double volume;
    } cases[] = {{0, 1500}, {1, 500}, {2, 500}, {7, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        SolidEntity* a = Solid(BoxAt(0, 0, 0, 10, 10, 10));
        SolidEntity* b = Solid(BoxAt(5, 0, 0, 10, 10, 10));
        SolidEntity* result = Own(new SolidEntity);
        ASSERT_EQ(AcisBooleanEntities(a, b, c.operation, result), 1);
        EXPECT_NEAR(BodyVolume(result), c.volume, 1e-6);
    }
}

TEST_F(AcisEntityBooleansTest, SheetsJoinIntoAClosedOrAnOpenBody) {
    struct Case {
        const char* name;
        std::vector<int> faces;
        int16_t result;
    } cases[] = {{"four sides and two caps", {0, 1, 2, 3, 4, 5}, 2}, {"two neighbours", {0, 2}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynArray sheets;
        for (int i : c.faces)
            sheets.Append(BoxFace(i));
        SurfaceEntity* target = JoinTarget();
        MarkBoxes();
        EXPECT_EQ(AcisJoinSurfaces(&sheets, target), c.result);
        EXPECT_TRUE(NoBoxSinceMark());
        EXPECT_EQ(Faces(AcisGetEntity(target)).size(), c.faces.size());
    }
}

TEST_F(AcisEntityBooleansTest, AJoinWithoutABodyInTheListMakesNothing) {
    DynArray sheets;
    sheets.Append(BoxFace(0));
    sheets.Append(Holding(nullptr));
    SurfaceEntity* target = JoinTarget();
    EXPECT_EQ(AcisJoinSurfaces(&sheets, target), 0);
    EXPECT_EQ(AcisGetEntity(target), nullptr);
}

TEST_F(AcisEntityBooleansTest, CurvesAreProjectedAlongTheDirection) {
    SolidEntity* block = Solid(BoxAt(0, 0, 0, 10, 10, 4));
    SolidEntity* target = Own(new SolidEntity);
    DynArray curves;
    curves.Append(Own(new LineEntity(Vec3{3, -2, 50}, Vec3{3, 12, 50})));
    curves.Append(Own(new LineEntity(Vec3{7, -2, 50}, Vec3{7, 12, 50})));
    const double down[3] = {0, 0, -1};
    ASSERT_EQ(AcisImprintCurves(block, target, down, &curves), 1);
    // The top is cut in three by the two shadows.
    EXPECT_EQ(Faces(AcisGetEntity(target)).size(), 8u);
    EXPECT_NEAR(BodyVolume(target), 400, 1e-6);
    // A curve that falls on nothing fails the imprint once, and the target keeps its body.
    DynArray away;
    away.Append(Own(new LineEntity(Vec3{30, -2, 50}, Vec3{30, 12, 50})));
    OneReport report;
    EXPECT_EQ(AcisImprintCurves(block, target, down, &away), 0);
    EXPECT_TRUE(report.Came());
    EXPECT_EQ(Faces(AcisGetEntity(target)).size(), 8u);
}

TEST_F(AcisEntityBooleansTest, AFlangeSkinsFromTheCurveAcrossTheFace) {
    SurfaceEntity* plate = Holding(FlatSheet({-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}));
    LineEntity* edge = Own(new LineEntity(Vec3{-4, 0, 0}, Vec3{4, 0, 0}));
    SurfaceEntity* target = Holding(nullptr);
    MarkBoxes();
    ASSERT_EQ(AcisSkinCurveToOffset(plate, edge, 0, 0, 2, 0, target), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    double area = 0, accuracy = 0;
    ASSERT_TRUE(api_ent_area(AcisGetEntity(target), 0.001, area, accuracy).ok());
    EXPECT_NEAR(area, 16, 0.05);
}

TEST_F(AcisEntityBooleansTest, AFlangeThatCrossesItselfIsReportedOnceAndBindsNothing) {
    SurfaceEntity* plate = Holding(FlatSheet({-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}));
    // A loop that crosses itself at the origin: its flange a little way across crosses itself too.
    const Vec3 through[] = {{-4, -2, 0}, {0, 0, 0}, {3, 2, 0}, {4, 0, 0}, {3, -2, 0}, {0, 0, 0}, {-4, 2, 0}};
    BSplineEntity* loop = nullptr;
    ASSERT_EQ(MakeBSplineThroughPoints(through, 7, 1, &loop), 1);
    Own(loop);
    SurfaceEntity* target = Holding(BoxAt(0, 0, 0, 1, 1, 1));
    OneReport report;
    EXPECT_EQ(AcisSkinCurveToOffset(plate, loop, 0, 0, 0.1, 0, target), 0);
    EXPECT_TRUE(report.Came());
    EXPECT_NE(Text(SYS_LastScriptedBox().text).find(u"crosses itself"), std::u16string::npos);
    EXPECT_NEAR(BodyVolume(target), 1, 1e-9);
}

TEST_F(AcisEntityBooleansTest, SurfacesBringTheirCurvedFacesOneSidedToABoolean) {
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 4), 2, 2, 2, nullptr, cylinder).ok());
    std::vector<FACE*> faces;
    for (ENTITY* f : Faces(cylinder))
        faces.push_back(static_cast<FACE*>(f));
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(int(faces.size()), faces.data(), sheet).ok());
    ASSERT_TRUE(api_body_to_2d(sheet).ok());
    api_del_entity(cylinder);
    SurfaceEntity* surface = Holding(sheet);
    BODY* brought = AcisEntityToSheetBody(surface);
    ASSERT_NE(brought, nullptr);
    ASSERT_NE(brought, AcisGetEntity(surface));
    // The wall turns one-sided; the flat caps stay two-sided. The surface's own sheet is left alone.
    for (ENTITY* f : Faces(brought)) {
        auto* face = static_cast<FACE*>(f);
        EXPECT_EQ(face->sides(), face->geometry()->identity(2) == PLANE_TYPE ? DOUBLE_SIDED : SINGLE_SIDED);
    }
    for (ENTITY* f : Faces(AcisGetEntity(surface)))
        EXPECT_EQ(static_cast<FACE*>(f)->sides(), DOUBLE_SIDED);
    api_del_entity(brought);
    // A solid brings no sheet.
    EXPECT_EQ(AcisEntityToSheetBody(Solid(BoxAt(0, 0, 0, 1, 1, 1))), nullptr);
}
