// Picking solids and surfaces through their facets in a view: the faces under the pick box's centre, nearest
// the eye first, and the box of their facet points.
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ViewRecord.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class SolidFacetPickTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        view.SetScreenRect(0, 0, 160, 120);
        // Looking straight down on the x-y plane.
        view.SetCamera(Vec3{1, 1, 50}, Vec3{1, 1, 0}, Vec3{0, 1, 0});
        view.SetViewWindow(Vec3{-4, -3, -50}, Vec3{4, 3, 50});
        gCurrentView = &view;
    }
    void TearDown() override {
        gCurrentView = nullptr;
        SolidTest::TearDown();
    }

    // A small pick box around where a world point shows in the view.
    PickBox BoxAround(const Vec3& world) {
        Vec3 p = world;
        view.ProjectPoints(1, &p);
        return PickBox{p.x - 0.01, p.y - 0.01, p.x + 0.01, p.y + 0.01};
    }

    ViewRecord view;
};

void AddFace(FaceListClass& list, int32_t id, const std::vector<Vec3>& corners) {
    list.BeginFace(id, 4, 1, 1);
    for (const Vec3& c : corners)
        list.AddPointXYZ(id, c.x, c.y, c.z);
    const int32_t points[4] = {0, 1, 2, corners.size() == 4 ? 3 : -1};
    const int32_t normals[4] = {0, 0, 0, corners.size() == 4 ? 0 : -1};
    list.AddFacet(id, points, normals);
}

// Face 11: a square quad at height 0; face 22: a triangle over its lower-right half at height 1; face 33 far
// away at height 5.
std::unique_ptr<SurfaceEntity> LayeredSurface() {
    auto surface = std::make_unique<SurfaceEntity>();
    AddFace(*surface->faceList, 11, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    AddFace(*surface->faceList, 22, {{0, 0, 1}, {2, 0, 1}, {2, 2, 1}});
    AddFace(*surface->faceList, 33, {{10, 10, 5}, {11, 10, 5}, {11, 11, 5}});
    return surface;
}

TEST_F(SolidFacetPickTest, FacesUnderTheBoxCentreNearestTheEyeFirst) {
    auto surface = LayeredSurface();
    SelectRequest request;
    for (const bool perspective : {false, true}) {
        SCOPED_TRACE(perspective ? "perspective" : "parallel");
        view.SetPerspective(perspective);

        // Both layers lie under (1.5, 0.5): the upper one comes first, each with its own point.
        PickRecord record;
        PickBox box = BoxAround(Vec3{1.5, 0.5, 1});
        ASSERT_EQ(PickSolidFacets(surface.get(), &request, &box, &record), 1);
        ASSERT_EQ(record.hitCount, 2);
        EXPECT_EQ(record.entity, surface.get());
        EXPECT_EQ(record.pickKind, kPickFace);
        EXPECT_EQ(record.hitItems[0], 22);
        EXPECT_EQ(record.hitItems[1], 11);
        EXPECT_NEAR(record.hitPoints[0].x, 1.5, 1e-6);
        EXPECT_NEAR(record.hitPoints[0].y, 0.5, 1e-6);
        EXPECT_NEAR(record.hitPoints[0].z, 1, 1e-9);
        EXPECT_NEAR(record.hitPoints[1].z, 0, 1e-9);
        EXPECT_EQ(record.hitParams[0], 0.5);
        EXPECT_EQ(record.hitParams[1], 0.5);

        // The faces met elsewhere, nearest first: the quad's second triangle alone over its upper-left
        // half; on the quad's diagonal both its triangles (and the triangle's edge) are met, yet each face
        // is one hit; nothing away from them.
        const struct {
            Vec3 at;
            std::vector<int32_t> faces;
        } cases[] = {{{0.5, 1.5, 0}, {11}}, {{0.5, 0.5, 0}, {22, 11}}, {{5, 5, 0}, {}}};
        for (const auto& c : cases) {
            ResetPickRecord(record);
            box = BoxAround(c.at);
            EXPECT_EQ(PickSolidFacets(surface.get(), &request, &box, &record), c.faces.empty() ? 0 : 1);
            EXPECT_EQ(
                std::vector<int32_t>(record.hitItems.begin(), record.hitItems.begin() + record.hitCount),
                c.faces);
        }
    }
}

TEST_F(SolidFacetPickTest, FacetExtentsCoverEveryFace) {
    auto surface = LayeredSurface();
    Vec3 minimum{1e12, 1e12, 1e12}, maximum{-1e12, -1e12, -1e12};
    AccumulateFacetExtents(surface.get(), 2, minimum, maximum);
    EXPECT_EQ(minimum.x, 0);
    EXPECT_EQ(minimum.y, 0);
    EXPECT_EQ(minimum.z, 0);
    EXPECT_EQ(maximum.x, 11);
    EXPECT_EQ(maximum.y, 11);
    EXPECT_EQ(maximum.z, 5);

    // Measured in the view, the plan view keeps the sizes across the screen and puts the depth along z.
    minimum = Vec3{1e12, 1e12, 1e12}, maximum = Vec3{-1e12, -1e12, -1e12};
    AccumulateFacetExtents(surface.get(), 4, minimum, maximum);
    EXPECT_NEAR(maximum.x - minimum.x, 11, 1e-9);
    EXPECT_NEAR(maximum.y - minimum.y, 11, 1e-9);
    EXPECT_NEAR(maximum.z - minimum.z, 5, 1e-9);

    // An entity without a face list leaves the box alone.
    SolidEntity bare;
    AccumulateFacetExtents(&bare, 2, minimum, maximum);
    EXPECT_NEAR(maximum.x - minimum.x, 11, 1e-9);
}

TEST_F(SolidFacetPickTest, SolidPickedThroughItsFacets) {
    // Seen from above, the cone's top disc (radius 0.5 at height 3) lies over its base disc.
    SolidEntity* cone = MakeCone(drawing);
    ASSERT_TRUE(cone->Facet());
    SelectRequest request;
    request.partFlags = 32;
    PickRecord record;
    PickBox box = BoxAround(Vec3{0.2, 0.1, 3});
    ASSERT_TRUE(cone->PickTest(&request, &box, &record));
    EXPECT_EQ(record.pickKind, kPickFace);
    ASSERT_EQ(record.hitCount, 2);
    EXPECT_NEAR(record.hitPoints[0].z, 3, 1e-6);
    EXPECT_NEAR(record.hitPoints[1].z, 0, 1e-6);
    EXPECT_NE(record.hitItems[0], record.hitItems[1]);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(cone->faceList->FindFace(record.hitItems[size_t(i)]), nullptr);

    // The facet box of the cone: its base circle of radius 2 up to its top at height 3.
    Vec3 minimum{1e12, 1e12, 1e12}, maximum{-1e12, -1e12, -1e12};
    AccumulateFacetExtents(cone, 2, minimum, maximum);
    EXPECT_NEAR(minimum.z, 0, 1e-6);
    EXPECT_NEAR(maximum.z, 3, 1e-6);
    EXPECT_NEAR(minimum.x, -2, 0.05);
    EXPECT_NEAR(maximum.x, 2, 0.05);
    EXPECT_NEAR(maximum.y, 2, 0.05);
}

} // namespace
