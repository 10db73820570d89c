// The surface utility commands without a window: plane sections and their layers, body and curve
// intersections, projections onto bodies and onto planes, each in one undo group or none.
#include "Solids/SurfaceUtilsCommands.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/ProjectedCurves.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kUtilsPi = 3.14159265358979323846;

class SurfaceUtilsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
    }
    void TearDown() override {
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    SolidEntity* Sphere(double radius) {
        auto* solid = new SolidEntity;
        solid->attributes.subtype = 16;
        BODY* body = nullptr;
        api_solid_sphere(SPAposition(0, 0, 0), radius, body);
        AcisAttachBody(solid, body, 1);
        drawing.AddEntity(solid);
        return solid;
    }
    InfinitePlaneEntity* Plane(const Vec3& normal, const Vec3& point, int subtype = 10) {
        auto* plane = new InfinitePlaneEntity;
        plane->attributes.subtype = uint8_t(subtype);
        plane->normal = normal;
        plane->SetPoints(&point, 1);
        drawing.AddEntity(plane);
        return plane;
    }
    LineEntity* Line(const Vec3& a, const Vec3& b) {
        auto* line = new LineEntity(a, b);
        drawing.AddEntity(line);
        return line;
    }
    static std::string Utf8(const String& text) {
        char out[200];
        text.ToUtf8(out, 200);
        return out;
    }
    static std::string LayerName(const LayerTree& layers, uint16_t id) {
        String name;
        return Utf8(layers.GetLayerName(id, name));
    }
    static std::string Text(uint32_t number) { return Utf8(StringRef(StringNo(number)).GetString()); }
    static DynArray ListOf(const std::vector<DrawingEntity*>& entities) {
        DynArray list;
        for (DrawingEntity* e : entities)
            list.Append(e);
        return list;
    }
    // The results the owner links to with the kind.
    static std::vector<DrawingEntity*> Results(DrawingEntity* owner, int kind) {
        std::vector<DrawingEntity*> out;
        DrawingEntity* result = nullptr;
        for (int n = 1; FindLinkedTo(owner->links, kind, n, &result); ++n)
            out.push_back(result);
        return out;
    }
    static DrawingEntity* OwnerOf(DrawingEntity* result, int kind) {
        DrawingEntity* owner = nullptr;
        FindLinkedFrom(result->links, kind, 1, &owner);
        return owner;
    }
    std::vector<DrawingEntity*> Live(int kind) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity->Kind() == kind && !node->entity->IsErased())
                out.push_back(node->entity);
        return out;
    }

    UndoList undo;
    SelectionSet selection;
};

TEST_F(SurfaceUtilsTest, APlaneThroughASpheresCentreGivesOneCircleUnderASectionOwner) {
    SolidEntity* sphere = Sphere(1);
    InfinitePlaneEntity* plane = Plane(Vec3{0, 0, 1}, Vec3{0, 0, 0});
    DynArray planes = ListOf({plane}), targets = ListOf({sphere});
    const int32_t groups = undo.CountGroups();
    ASSERT_EQ(SectionWithPlanes(&planes, &targets, false), 1);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    std::vector<DrawingEntity*> owners = Live(15);
    ASSERT_EQ(owners.size(), 1u);
    DrawingEntity* owner = owners[0];
    EXPECT_EQ(owner->attributes.subtype, 52);
    EXPECT_EQ(owner->attributes.ownerState, kOwnerConsumed);
    const std::vector<DrawingEntity*> circles = Results(owner, 37);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(static_cast<CurveEntity*>(circles[0])->GetLength(0, 1), 2 * kUtilsPi, 1e-6);
    // The plane comes first among the owner's inputs, the sphere second: the rebuild reads them so.
    DrawingEntity* input = nullptr;
    ASSERT_TRUE(FindLinkedFrom(owner->links, 37, 1, &input));
    EXPECT_EQ(input, plane);
    ASSERT_TRUE(FindLinkedFrom(owner->links, 37, 2, &input));
    EXPECT_EQ(input, sphere);
    // Shown, the owner keeps its circle: it has no body to build for its display.
    auto* section = static_cast<SurfaceEntity*>(owner);
    section->EnsureDisplayData();
    section->RegenGeometry(0, 0, 0);
    EXPECT_EQ(Results(owner, 37), circles);
    EXPECT_FALSE(circles[0]->IsErased());
    undo.Undo(1, 0);
    EXPECT_TRUE(Live(15).empty());
}

TEST_F(SurfaceUtilsTest, ACurveCutByAPlaneGivesPointsUnderAnOwnedPointAndAMissGivesNothing) {
    InfinitePlaneEntity* plane = Plane(Vec3{1, 0, 0}, Vec3{2, 0, 0});
    struct Case {
        const char* name;
        Vec3 a, b;
        int points;
    } cases[] = {{"crossing", {0, 0, 0}, {5, 1, 0}, 1}, {"beside", {3, 0, 0}, {5, 0, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineEntity* line = Line(c.a, c.b);
        DynArray planes = ListOf({plane}), targets = ListOf({line});
        const int32_t groups = undo.CountGroups();
        EXPECT_EQ(SectionWithPlanes(&planes, &targets, false), c.points);
        EXPECT_EQ(undo.CountGroups(), groups + (c.points ? 1 : 0));
        if (!c.points)
            continue;
        DrawingEntity* owner = nullptr;
        ASSERT_TRUE(FindLinkedTo(line->links, 24, 1, &owner));
        EXPECT_EQ(owner->Kind(), 8);
        EXPECT_EQ(owner->attributes.subtype, 20);
        EXPECT_EQ(owner->attributes.ownerState, kOwnerConsumed);
        const std::vector<DrawingEntity*> points = Results(owner, 24);
        ASSERT_EQ(points.size(), 1u);
        ExpectPoint(points[0]->points[0], 2, 0.4, 0, 1e-6);
    }
}

TEST_F(SurfaceUtilsTest, APlaneOfAnotherSubtypeDoesNotCut) {
    SolidEntity* sphere = Sphere(1);
    DynArray planes = ListOf({Plane(Vec3{0, 0, 1}, Vec3{0, 0, 0}, 0)}), targets = ListOf({sphere});
    EXPECT_EQ(SectionWithPlanes(&planes, &targets, false), 0);
    EXPECT_TRUE(Live(15).empty());
}

TEST_F(SurfaceUtilsTest, WithThePlaneLayersEachPlanesSectionLandsOnALayerNamedAfterIt) {
    LayerTree layers{true};
    LayerTree* saved = gLayers;
    gLayers = &layers;
    const uint16_t work = layers.GetWorkLayer();
    SolidEntity* sphere = Sphere(1);
    InfinitePlaneEntity* plane = Plane(Vec3{0, 0, 1}, Vec3{0, 0, 0.5});
    DynArray planes = ListOf({plane}), targets = ListOf({sphere});
    ASSERT_EQ(SectionWithPlanes(&planes, &targets, true), 1);
    EXPECT_EQ(layers.GetWorkLayer(), work) << "the work layer is put back";
    DrawingEntity* circle = Results(Live(15)[0], 37)[0];
    const std::string name = LayerName(layers, circle->GetLayer());
    // The z axis's text, then the position.
    EXPECT_EQ(name.rfind(Text(1528), 0), 0u) << name;
    EXPECT_NE(name.find("0.5", Text(1528).size()), std::string::npos) << name;
    // The plane moved onto the layer that holds the planes' layers, under the work layer.
    EXPECT_EQ(layers.GetParentId(circle->GetLayer()), plane->GetLayer());
    EXPECT_EQ(layers.GetParentId(plane->GetLayer()), work);
    EXPECT_EQ(LayerName(layers, plane->GetLayer()), Text(4804));
    undo.ClearAll();
    gLayers = saved;
}

TEST_F(SurfaceUtilsTest, BodiesThatMeetGiveCurvesUnderAnOwnerAndApartNothingNorAGroup) {
    struct Case {
        const char* name;
        double radius;
        bool meet;
    } cases[] = {{"overlapping", 7, true}, {"apart", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity* block = MakeTenBlock(drawing);
        SolidEntity* sphere = Sphere(c.radius);
        const int32_t groups = undo.CountGroups();
        const int32_t made = IntersectBodies(block, sphere);
        EXPECT_EQ(made > 0, c.meet) << made;
        EXPECT_EQ(undo.CountGroups(), groups + (c.meet ? 1 : 0));
        for (DrawingEntity* owner : Live(15)) {
            EXPECT_EQ(owner->attributes.subtype, 51);
            EXPECT_EQ(int32_t(Results(owner, 36).size()), made);
            owner->attributes.erased = kErasedUndoable;
        }
    }
}

TEST_F(SurfaceUtilsTest, ACurveThroughABodyGivesItsPointsUnderAnOwner) {
    SolidEntity* block = MakeTenBlock(drawing);
    LineEntity* line = Line(Vec3{-20, 1, 1}, Vec3{20, 1, 1});
    DynArray curves = ListOf({line}), targets = ListOf({block});
    EXPECT_EQ(IntersectCurvesWithBodies(&curves, &targets), 2);
    ASSERT_EQ(Live(15).size(), 1u);
    DrawingEntity* owner = Live(15)[0];
    EXPECT_EQ(owner->attributes.subtype, 53);
    std::vector<double> xs;
    for (DrawingEntity* point : Results(owner, 38))
        xs.push_back(std::fabs(point->points[0].x));
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], 5, 1e-6);
    EXPECT_NEAR(xs[1], 5, 1e-6);
}

// Whichever way the source runs, the projection onto the block's top runs that way too.
TEST_F(SurfaceUtilsTest, ProjectionsRunTheWayTheirCurvesDo) {
    SolidEntity* block = MakeTenBlock(drawing);
    for (double sense : {1.0, -1.0}) {
        SCOPED_TRACE(sense);
        LineEntity* line = Line(Vec3{-3 * sense, 0, 20}, Vec3{3 * sense, 0, 20});
        DynArray curves = ListOf({line});
        const int32_t before = int32_t(Live(15).size());
        ASSERT_GE(ProjectCurvesOntoBody(&curves, block, Vec3{0, 0, 1}, Vec3{0, 0, 0}), 1);
        ASSERT_EQ(int32_t(Live(15).size()), before + 1);
        auto* owner = static_cast<SurfaceEntity*>(Live(15).back());
        EXPECT_EQ(owner->attributes.subtype, 50);
        ASSERT_EQ(owner->pointCount, 2);
        auto* projected = static_cast<CurveEntity*>(Results(owner, 40)[0]);
        Vec3 start, end;
        projected->Evaluate(0, 0, &start, nullptr);
        projected->Evaluate(0, 1, &end, nullptr);
        EXPECT_GT((end.x - start.x) * sense, 0);
        EXPECT_NEAR(start.z, 5, 1e-6);
        // Already running that way, it is left alone; running against it, it is turned round.
        EXPECT_EQ(OrientProjectedCurve(line, projected, 0), 0);
        LineEntity* against = Line(Vec3{3 * sense, 0, 5}, Vec3{-3 * sense, 0, 5});
        EXPECT_EQ(OrientProjectedCurve(line, against, 0), 1);
        against->Evaluate(0, 0, &start, nullptr);
        EXPECT_NEAR(start.x, -3 * sense, 1e-9);
    }
}

TEST_F(SurfaceUtilsTest, ThePlaneProjectionCopiesOrReplacesItsCurves) {
    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy);
        LineEntity* line = Line(Vec3{0, 0, 5}, Vec3{4, 3, 5});
        InfinitePlaneEntity* follower = Plane(Vec3{0, 0, 1}, Vec3{9, 9, 9}, 0);
        CreateLink(line, follower, 24, 0, 1);
        DynArray list = ListOf({line});
        const size_t lines = Live(9).size();
        const int32_t groups = undo.CountGroups();
        ASSERT_EQ(ProjectOntoPlane(&list, Vec3{0, 0, 2}, Vec3{0, 0, 1}, nullptr, copy), 1);
        EXPECT_EQ(undo.CountGroups(), groups + 1);
        ASSERT_EQ(Live(9).size(), lines + 1);
        DrawingEntity* made = Live(9).back();
        ExpectPoint(made->points[0], 0, 0, 1, 1e-6);
        EXPECT_EQ(made->attributes.ownerState, kOwnerFree);
        EXPECT_EQ(line->attributes.ownerState, copy ? kOwnerFree : kOwnerConsumed);
        DrawingEntity* linkedFrom = nullptr;
        FindLinkedFrom(follower->links, 24, 1, &linkedFrom);
        EXPECT_EQ(linkedFrom, copy ? static_cast<DrawingEntity*>(line) : made);
        undo.Undo(1, 0);
        EXPECT_EQ(line->attributes.ownerState, kOwnerFree);
        EXPECT_EQ(Live(9).size(), lines);
    }
}

TEST_F(SurfaceUtilsTest, ALinkedProjectionThatDoesNotBuildIsLeftUnlinkedAndErased) {
    auto* empty = NewConstructionSurface(225);
    drawing.AddEntity(empty);
    LineEntity* line = Line(Vec3{0, 0, 5}, Vec3{1, 0, 5});
    DynArray curves = ListOf({line});
    const int32_t groups = undo.CountGroups();
    EXPECT_EQ(ProjectCurvesLinked(&curves, empty, Vec3{0, 0, 1}, Vec3{0, 0, 0}), nullptr);
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_EQ(empty->attributes.ownerState, kOwnerFree);
    EXPECT_EQ(line->links, nullptr);
    EXPECT_EQ(empty->links, nullptr);
    for (EntityListNode* node = drawing.head; node; node = node->next) {
        if (node->entity->Kind() == 15 && node->entity->attributes.subtype == 60) {
            EXPECT_EQ(node->entity->attributes.erased, kErasedUndoable);
        }
    }
}

TEST_F(SurfaceUtilsTest, ALinkedProjectionOntoASolidUsesTheSolidUpInOneGroup) {
    SolidEntity* block = MakeTenBlock(drawing);
    LineEntity* line = Line(Vec3{-3, 0, 20}, Vec3{3, 0, 20});
    DynArray curves = ListOf({line});
    const int32_t groups = undo.CountGroups();
    DrawingEntity* linked = ProjectCurvesLinked(&curves, block, Vec3{0, 0, 1}, Vec3{0, 0, 0});
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->Kind(), 4);
    EXPECT_EQ(linked->attributes.subtype, 46);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(block->attributes.ownerState, kOwnerConsumed);
    // The line is imprinted on the block's top: edges more.
    ENTITY_LIST before, after;
    api_get_edges(block->body, before);
    api_get_edges(static_cast<SolidEntity*>(linked)->body, after);
    EXPECT_GT(after.count(), before.count());
    undo.Undo(1, 0);
    EXPECT_EQ(block->attributes.ownerState, kOwnerFree);
    EXPECT_TRUE(linked->IsErased());
}

TEST_F(SurfaceUtilsTest, APickedEdgeGivesASelectedCurveAlongItInOneGroup) {
    SolidEntity* block = MakeTenBlock(drawing);
    ENTITY_LIST edges;
    api_get_edges(block->body, edges);
    ASSERT_GT(edges.count(), 0);
    selection.records.assign(2, PickRecord());
    selection.records[0].entity = block;
    selection.records[0].pickKind = kPickEdge;
    selection.records[0].hitItems = {AcisGetId(edges[0])};
    selection.records[0].hitCount = 1;
    selection.recordCount = 1;
    const int32_t groups = undo.CountGroups();
    ASSERT_EQ(ExtractPickedCurves(), 1);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    ASSERT_EQ(selection.recordCount, 1);
    DrawingEntity* curve = selection.Record(0).entity;
    ASSERT_NE(curve, block);
    EXPECT_EQ(curve->attributes.ownerState, kOwnerFree);
    EXPECT_NEAR(static_cast<CurveEntity*>(curve)->GetLength(0, 1), 10, 1e-6);
    undo.Undo(1, 0);
    EXPECT_TRUE(curve->IsErased());
}

TEST_F(SurfaceUtilsTest, ABallSeenFromAboveHasItsEquatorForSilhouette) {
    DynArray entities = ListOf({Sphere(1)});
    const int32_t groups = undo.CountGroups();
    const int32_t made = MakeSilhouettes(&entities, Vec3{0, 0, 10}, Vec3{0, 0, 0});
    ASSERT_GE(made, 1);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    double length = 0;
    for (int32_t i = 0; i < selection.recordCount; ++i) {
        auto* curve = static_cast<CurveEntity*>(selection.Record(i).entity);
        length += curve->GetLength(0, 1);
        Vec3 start;
        curve->Evaluate(0, 0, &start, nullptr);
        EXPECT_NEAR(start.z, 0, 1e-6);
    }
    EXPECT_EQ(selection.recordCount, made);
    EXPECT_NEAR(length, 2 * kUtilsPi, 1e-3);
}

} // namespace
