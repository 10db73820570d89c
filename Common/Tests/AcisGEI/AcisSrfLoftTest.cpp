// Lofts of surface entities: through sections of curves and of surfaces' edges, between two sections, and
// from edges to a point along a law; what they report and what they refuse.
#include "AcisGEI/AcisSrfLoft.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/FaceOps.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Tests three lofts: through a list of sections, between two sections, and from edges to an apex.
// Each test builds its inputs as entities the fixture owns, calls the loft with an empty surface
// entity as target, and then measures the body bound to that target. Options, edge ids and the
// apex travel in the target's own fields, so they must be set before the call. Refusals are
// checked through the scripted message boxes and through a target that still has no body.
class AcisSrfLoftTest : public AcisTest {
protected:
    void TearDown() override {
        // Entities go while the modeller still runs, because the base TearDown stops it and some
        // of them hold kernel bodies.
        entities_.clear();
        lists_.clear();
        AcisTest::TearDown();
    }
    // Takes ownership and hands the same pointer back, so a new entity can be created inside an
    // argument list.
    DrawingEntity* Keep(DrawingEntity* entity) {
        entities_.emplace_back(entity);
        return entity;
    }
    DrawingEntity* Circle(double radius, double z) { return Keep(::Circle(Vec3{0, 0, z}, radius).release()); }
    // Without a body the surface stays empty, which is the form the lofts take as their target.
    SurfaceEntity* Surface(BODY* body = nullptr) {
        auto* surface = new SurfaceEntity;
        Keep(surface);
        if (body)
            AcisAttachBody(surface, body, 0);
        return surface;
    }
    // A surface holding the flat disk of the radius about (0, 0, z); the id of its rim in `rim`.
    SurfaceEntity* Disk(double radius, double z, int32_t* rim) {
        // The kernel makes a bare face first; it needs a body around it before it can be attached
        // to an entity.
        FACE* face = nullptr;
        EXPECT_TRUE(api_make_planar_disk(SPAposition(0, 0, z), SPAunit_vector(0, 0, 1), radius, face).ok());
        BODY* sheet = nullptr;
        EXPECT_TRUE(api_mk_by_faces(nullptr, 1, &face, sheet).ok());
        SurfaceEntity* surface = Surface(sheet);
        *rim = AcisGetId(Edges(sheet).at(0));
        return surface;
    }
    // The fixture owns the list itself; the entities in it are owned through Keep.
    DynArray* List(const std::vector<DrawingEntity*>& entities) {
        auto* list = new DynArray;
        lists_.emplace_back(list);
        for (DrawingEntity* e : entities)
            list->Append(e);
        return list;
    }
    std::vector<std::unique_ptr<DrawingEntity>> entities_;
    std::vector<std::unique_ptr<DynArray>> lists_;
};

const surface& SurfaceOf(DrawingEntity* entity) {
    return static_cast<FACE*>(Faces(BodyOf(entity)).at(0))->geometry()->equation();
}

// The unit direction in which the loft runs across its sections at the point on it.
SPAvector Across(DrawingEntity* entity, const SPAposition& at) {
    // d holds the two first derivatives: d[0] along u, which follows a section, and d[1] along v,
    // which leads from one section to the next.
    const surface& s = SurfaceOf(entity);
    SPAposition p;
    SPAvector d[2];
    s.eval(s.param(at), p, d);
    // Inverting a point that is off the surface still gives parameters, so evaluating them again
    // proves that the point lies on the loft.
    EXPECT_LT((p - at).len(), 1e-3);
    return (1 / d[1].len()) * d[1];
}

double DistanceTo(DrawingEntity* entity, const SPAposition& point) {
    SPAposition closest;
    double distance = 1e9;
    EXPECT_TRUE(api_entity_point_distance(BodyOf(entity), point, closest, distance).ok());
    return distance;
}

TEST_F(AcisSrfLoftTest, OptionWordsOrientOnlyTheEndSectionsTheyName) {
    SurfaceEntity* loft = Surface();
    // A 0 in optionA orients the first section along its plane's normal, while the 1 in optionB
    // leaves the last one free.
    loft->optionA = 0;
    loft->optionB = 1;
    loft->paramValues[0] = loft->paramValues[1] = 1;
    MarkBoxes();
    ASSERT_EQ(AcisLoftSections(List({Circle(1, 0), Circle(2, 1), Circle(1.2, 2)}), nullptr, loft), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    // The absolute value accepts either sense of the normal. The free end leans inward, as the
    // radius falls from 2 to 1.2 over the last step.
    EXPECT_GT(std::fabs(Across(loft, SPAposition(1, 0, 0)).z()), 0.9999);
    EXPECT_LT(std::fabs(Across(loft, SPAposition(1.2, 0, 2)).z()), 0.99);
    for (ENTITY* face : Faces(BodyOf(loft)))
        EXPECT_EQ(static_cast<FACE*>(face)->sides(), DOUBLE_SIDED);
}

TEST_F(AcisSrfLoftTest, ManySectionsKeepTheFirst99AndTheLast) {
    std::vector<DrawingEntity*> circles;
    // The radii swing between 0.8 and 1.2, so a left-out circle shows as a distance from the loft.
    // Only circle 119 has radius 3, which proves that the last section itself was kept.
    for (int i = 0; i < 120; ++i)
        circles.push_back(Circle(i == 119 ? 3 : 1 + 0.2 * std::sin(i), i));
    SurfaceEntity* loft = Surface();
    loft->optionA = loft->optionB = 1;
    ASSERT_EQ(AcisLoftSections(List(circles), nullptr, loft), 1);
    EXPECT_NEAR(get_body_box(BodyOf(loft)).high().z(), 119, 1e-6);
    EXPECT_LT(DistanceTo(loft, SPAposition(3, 0, 119)), 1e-4);
    // Index 98 is the 99th section, the last of the leading run; its radius is 1 + 0.2 * sin(98),
    // about 0.885.
    EXPECT_LT(DistanceTo(loft, SPAposition(0, 1 + 0.2 * std::sin(98), 98)), 1e-4);
    // Sections 99 to 118 are not among them: the loft runs from the 99th straight on to the last.
    EXPECT_GT(DistanceTo(loft, SPAposition(0, 1 + 0.2 * std::sin(105), 105)), 0.01);
}

TEST_F(AcisSrfLoftTest, TooFewSectionsAreReportedOnce) {
    SurfaceEntity* loft = Surface();
    // The line of no points gives no edge and is skipped, leaving one section.
    MarkBoxes();
    EXPECT_EQ(AcisLoftSections(List({Circle(1, 0), Keep(new LineEntity)}), nullptr, loft), 0);
    // The report took the single answer that MarkBoxes left waiting.
    EXPECT_FALSE(NoBoxSinceMark());
    EXPECT_EQ(BodyOf(loft), nullptr);
}

TEST_F(AcisSrfLoftTest, ALoftBetweenTwoSectionsContinuesASurfaceAcrossItsEdge) {
    int32_t rim = 0;
    SurfaceEntity* disk = Disk(1, 0, &rim);
    SurfaceEntity* loft = Surface();
    loft->paramValues[0] = loft->paramValues[1] = 1;
    // The first section is a surface, so the loft needs the id of the edge to start from; the
    // circle supplies its own curve.
    loft->paramValues[2] = rim;
    MarkBoxes();
    ASSERT_EQ(AcisLoftCoedges(disk, Circle(2, 2), nullptr, loft), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    // Out of the disk's rim, level as the disk runs; up at the circle, along its plane's normal.
    const SPAvector out = Across(loft, SPAposition(0, 1, 0));
    // No absolute value here: the direction must point away from the disk, not back into it.
    EXPECT_GT(out.y(), 0.9999);
    EXPECT_GT(Across(loft, SPAposition(2, 0, 2)).z(), 0.9999);
    // The loft goes into a body of its own and leaves the disk's sheet with its one face.
    EXPECT_EQ(Faces(BodyOf(disk)).size(), 1u);
}

TEST_F(AcisSrfLoftTest, ASectionThatGivesNoEdgeEndsTheLoftSilently) {
    int32_t rim = 0;
    SurfaceEntity* disk = Disk(1, 0, &rim);
    SurfaceEntity* loft = Surface();
    // The rim id is valid, so the line without points is what ends this first call.
    loft->paramValues[2] = rim;
    MarkBoxes();
    EXPECT_EQ(AcisLoftCoedges(disk, Keep(new LineEntity), nullptr, loft), 0);
    // An edge id below 1 names no edge of a surface.
    loft->paramValues[2] = 0;
    EXPECT_EQ(AcisLoftCoedges(disk, Circle(2, 1), nullptr, loft), 0);
    // One mark covers both calls, so neither of them may have shown a box.
    EXPECT_TRUE(NoBoxSinceMark());
    EXPECT_EQ(BodyOf(loft), nullptr);
    EXPECT_EQ(Faces(BodyOf(disk)).size(), 1u);
}

TEST_F(AcisSrfLoftTest, ALawLoftClosesOnItsApex) {
    int32_t rim = 0;
    SurfaceEntity* disk = Disk(2, 0, &rim);
    SurfaceEntity* loft = Surface();
    const Vec3 apex{0, 0, 1.5};
    loft->SetPoints(&apex, 1);
    // The law loft is given its edge id in bodyIndex, where the loft between two sections has it
    // in paramValues[2].
    loft->bodyIndex = rim;
    loft->paramValues[0] = loft->paramValues[1] = 1;
    MarkBoxes();
    ASSERT_EQ(AcisLawLoft(loft, List({disk})), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    EXPECT_NEAR(get_body_box(BodyOf(loft)).high().z(), 1.5, 1e-6);
    const surface& dome = SurfaceOf(loft);
    const SPAinterval u = dome.param_range_u(SPAbox()), v = dome.param_range_v(SPAbox());
    // At the end of v the surface shrinks to a point: whatever the u, here 0, 40 and 80 percent of
    // its range, the evaluation must land on the apex.
    for (double f : {0.0, 0.4, 0.8}) {
        SPAposition top;
        dome.eval(SPApar_pos(u.start_pt() + f * (u.end_pt() - u.start_pt()), v.end_pt()), top);
        EXPECT_LT((top - SPAposition(0, 0, 1.5)).len(), 1e-9);
    }
    // The other end still meets the rim, checked at a point on the circle of radius 2.
    EXPECT_LT(DistanceTo(loft, SPAposition(0, -2, 0)), 1e-4);
}

TEST_F(AcisSrfLoftTest, ALawLoftOfMoreThanTenItemsIsRefused) {
    std::vector<DrawingEntity*> disks;
    int32_t rim = 0;
    // Eleven disks are one more than the limit. They are stacked at z = 0 to 10, below the apex at
    // 20.
    for (int i = 0; i < 11; ++i)
        disks.push_back(Disk(1, i, &rim));
    SurfaceEntity* loft = Surface();
    const Vec3 apex{0, 0, 20};
    loft->SetPoints(&apex, 1);
    // The refusal shows a box, which needs its answer scripted before the call.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisLawLoft(loft, List(disks)), 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Numbered(5016));
    EXPECT_EQ(BodyOf(loft), nullptr);
}

TEST_F(AcisSrfLoftTest, APointWireHasOneEdgeAtThePoint) {
    EDGE* point = AcisPointWire(Vec3{1, 2, 3});
    ASSERT_NE(point, nullptr);
    // Start and end are the same vertex, so the edge has no length and stands for the point alone.
    EXPECT_EQ(point->start(), point->end());
    const SPAposition at = point->start()->geometry()->coords();
    EXPECT_LT((at - SPAposition(1, 2, 3)).len(), 1e-12);
    // No entity owns this wire, so the test finds the topmost owner of the edge and deletes the
    // whole body through it.
    ENTITY* owner = nullptr;
    ASSERT_TRUE(api_get_owner(point, owner).ok());
    api_del_entity(owner);
}

} // namespace
