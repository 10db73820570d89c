// The base pick test of entities: vertices are tested when asked for or when the entity has no display
// polylines, the drawn geometry when asked for; a point on the box's edge is no hit.
#include "Model/Picking.h"

#include "DrawingWindowFixture.h"

namespace {

class BasePickTest : public DrawingWindowFixture {
protected:
    // The view-plane box of half-size h round a world point.
    PickBox BoxAround(const Vec3& world, double h) {
        Vec3 p = world;
        view.ProjectPoints(1, &p);
        return PickBox{p.x - h, p.y - h, p.x + h, p.y + h};
    }
    static void SetPoints(DrawingEntity& entity, std::initializer_list<Vec3> points) {
        entity.SetPoints(points.begin(), static_cast<int32_t>(points.size()));
    }
    static void SetPolyline(DrawingEntity& entity, std::initializer_list<Vec3> points) {
        entity.SetFloatPoints(points.begin(), 0, static_cast<int32_t>(points.size()));
    }
    SelectRequest request = selection.defaultRequest;
    PickRecord record;
};

TEST_F(BasePickTest, AnEntityWithoutPointsOrPolylinesIsNeverHit) {
    DrawingEntity entity;
    PickBox box = BoxAround(Vec3{0, 0, 0}, 1000);
    request.vertexPass = 1;
    EXPECT_EQ(entity.PickTest(&request, &box, &record), 0);
    EXPECT_EQ(record.hitCount, 0);
}

TEST_F(BasePickTest, APointOnTheBoxEdgeIsNoHit) {
    DrawingEntity entity;
    SetPoints(entity, {{10, 10, 0}});
    PickBox box = BoxAround(Vec3{10, 10, 0}, 2);
    box.x0 = box.x0 + 2; // the point now lies on the left edge
    EXPECT_EQ(entity.PickTest(&request, &box, &record), 0);
    box = BoxAround(Vec3{10, 10, 0}, 2);
    EXPECT_NE(entity.PickTest(&request, &box, &record), 0);
    EXPECT_EQ(record.hitCount, 1);
}

TEST_F(BasePickTest, DisplayPolylinesAreTestedOnlyAsAsked) {
    DrawingEntity entity;
    SetPoints(entity, {{10, 10, 0}});
    SetPolyline(entity, {{-20, 0, 0}, {20, 0, 0}});
    PickBox onVertex = BoxAround(Vec3{10, 10, 0}, 2);
    PickBox onPolyline = BoxAround(Vec3{0, 0, 0}, 2);
    struct Case {
        uint8_t vertices, geometry;
        bool vertexHit, polylineHit;
    };
    const Case cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertices * 10 + c.geometry);
        request.vertexPass = c.vertices;
        request.segmentHits = c.geometry;
        PickRecord first, second;
        EXPECT_EQ(entity.PickTest(&request, &onVertex, &first) != 0, c.vertexHit);
        EXPECT_EQ(entity.PickTest(&request, &onPolyline, &second) != 0, c.polylineHit);
    }
}

// The candidate list grows as hits come, so every point inside becomes a candidate.
TEST_F(BasePickTest, EveryHitIsKeptWhenEveryHitIsAskedFor) {
    DrawingEntity entity;
    std::vector<Vec3> points;
    for (int i = 0; i < 14; ++i)
        points.push_back(Vec3{double(i), 0, 0});
    entity.SetPoints(points.data(), static_cast<int32_t>(points.size()));
    PickBox box = BoxAround(Vec3{7, 0, 0}, 50);
    EXPECT_NE(entity.PickTest(&request, &box, &record), 0);
    EXPECT_EQ(record.hitCount, 1);
    request.allHits = 1;
    PickRecord all;
    EXPECT_NE(entity.PickTest(&request, &box, &all), 0);
    EXPECT_EQ(all.hitCount, 14);
    EXPECT_EQ(all.hitItems[13], 13);
}

} // namespace
