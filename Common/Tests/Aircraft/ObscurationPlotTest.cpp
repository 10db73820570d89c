// The obscuration plot: the angles of a vertex seen from the viewpoint, the refinement of thin mesh
// triangles and the chart that one plot draws on a layer of its own in one undo group.
#include "Aircraft/ObscurationPlot.h"

#include "AircraftFixture.h"
#include "Drafting/TextEntity.h"
#include "Model/EntityKinds.h"
#include "Model/LayerTree.h"
#include "Solids/FaceList.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/MeshEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(ObscurationAngles, ChartPlacesOfVerticesAroundTheViewpoint) {
    const double offDiagonal = std::atan2(10, std::hypot(10, 10)) * 180 / M_PI;
    const struct {
        Vec3 p, v;
        double azimuth, elevation;
    } cases[] = {
        {{-10, 0, 0}, {0, 0, 0}, 0, 0},
        {{-10, 10, 0}, {0, 0, 0}, 45, 0},
        {{-10, -10, 0}, {0, 0, 0}, -45, 0},
        {{0, 0, 10}, {0, 0, 0}, 0, 90},
        {{0, 0, -10}, {0, 0, 0}, 0, -90},
        // Behind the viewpoint at its height.
        {{10, 0, 0}, {0, 0, 0}, 180, 0},
        {{-9, 2, 3}, {1, 2, 3}, 0, 0},
        // Off the x axis the elevation is against the horizontal distance (35.26, not 45).
        {{-10, 10, 10}, {0, 0, 0}, 45, offDiagonal},
        {{10, 0, 10}, {0, 0, 0}, 180, 45},
    };
    for (const auto& c : cases) {
        double azimuth = 99, elevation = 99;
        ObscurationAngles(c.p, c.v, &azimuth, &elevation);
        EXPECT_NEAR(azimuth, c.azimuth, 1e-9) << c.p.x << " " << c.p.y << " " << c.p.z;
        EXPECT_NEAR(elevation, c.elevation, 1e-9) << c.p.x << " " << c.p.y << " " << c.p.z;
    }
}

std::vector<int32_t> ObscuredTriangles(std::initializer_list<std::array<int32_t, 3>> corners) {
    std::vector<int32_t> records;
    for (const auto& t : corners) {
        const int32_t record[kFacetWords] = {t[0], t[1], t[2], -1, 0, 0, 0, -1, 0, 0};
        records.insert(records.end(), record, record + kFacetWords);
    }
    return records;
}

TEST(RefineMeshVertices, ThinTrianglesGainTheirEdgeMidpoints) {
    const Vec3f points[] = {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {0, 10, 0}, {5, 8.66f, 0}};
    // Near-equilateral (10, 10, 10): its own vertices only.
    const auto even = ObscuredTriangles({{0, 1, 4}});
    EXPECT_EQ(RefineMeshVertices(points, 5, even.data(), 1).size(), 5u);
    // Sides 10, 5.10 and 5.10: no ratio above 4 either.
    const auto flat = ObscuredTriangles({{0, 1, 2}});
    EXPECT_EQ(RefineMeshVertices(points, 5, flat.data(), 1).size(), 5u);
    // Sides 10, 1 and 10.05: the three midpoints follow the vertices.
    const Vec3f sliver[] = {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}};
    const auto thin = ObscuredTriangles({{0, 1, 2}});
    const std::vector<Vec3> refined = RefineMeshVertices(sliver, 3, thin.data(), 1);
    ASSERT_EQ(refined.size(), 6u);
    EXPECT_LT(PointDistance(refined[3], Vec3{5, 0, 0}), 1e-6);
    EXPECT_LT(PointDistance(refined[4], Vec3{10, 0.5, 0}), 1e-6);
    EXPECT_LT(PointDistance(refined[5], Vec3{5, 0.5, 0}), 1e-6);
    // A corner outside the point list is passed over; a degenerate triangle too.
    const auto bad = ObscuredTriangles({{0, 1, 7}, {0, 0, 1}});
    EXPECT_EQ(RefineMeshVertices(sliver, 3, bad.data(), 2).size(), 3u);
}

TEST(RefineMeshVertices, StopsAtTenTimesTheVertexCount) {
    const Vec3f sliver[] = {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}};
    std::vector<int32_t> many;
    for (int i = 0; i < 20; ++i) {
        const auto one = ObscuredTriangles({{0, 1, 2}});
        many.insert(many.end(), one.begin(), one.end());
    }
    EXPECT_EQ(RefineMeshVertices(sliver, 3, many.data(), 20).size(), 30u);
}

class ObscurationPlotTest : public AircraftUndoFixture {
protected:
    void SetUp() override {
        AircraftUndoFixture::SetUp();
        savedLayers_ = gLayers;
        gLayers = &layers;
    }
    void TearDown() override {
        undo.ClearAll();
        drawing.Clear(true);
        gLayers = savedLayers_;
        AircraftUndoFixture::TearDown();
    }
    std::vector<DrawingEntity*> Shown(int kind) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && !node->entity->IsErased() && node->entity->Kind() == kind)
                out.push_back(node->entity);
        return out;
    }
    DrawingEntity* AddSelected(DrawingEntity* entity) {
        drawing.AddEntity(entity);
        entity->attributes.selected = 1;
        return entity;
    }

    LayerTree layers{true};

private:
    LayerTree* savedLayers_ = nullptr;
};

TEST_F(ObscurationPlotTest, AnInfinitePlaneAloneGivesTheChartWithoutPoints) {
    AddSelected(new InfinitePlaneEntity);
    EXPECT_EQ(MakeObscurationPlot(Vec3{0, 0, 0}), 0);
    EXPECT_TRUE(Shown(kPointKind).empty());
    const auto lines = Shown(kLineKind);
    ASSERT_EQ(lines.size(), 56u);
    // 37 lines across the azimuths, 19 across the elevations, the outer and middle ones not grey.
    int grey = 0;
    std::set<double> azimuths, elevations;
    for (DrawingEntity* line : lines) {
        const Vec3 a = line->points[0], b = line->points[1];
        if (a.x == b.x) {
            azimuths.insert(a.x);
            EXPECT_EQ(std::fabs(a.y - b.y), 180) << a.x;
        } else {
            elevations.insert(a.y);
            EXPECT_EQ(std::fabs(a.x - b.x), 360) << a.y;
        }
        const RgbColor& c = line->attributes.lineAttributes.color;
        grey += c.red == 128 && c.green == 128 && c.blue == 128;
    }
    EXPECT_EQ(azimuths.size(), 37u);
    EXPECT_EQ(elevations.size(), 19u);
    EXPECT_EQ(*azimuths.begin(), -180);
    EXPECT_EQ(*elevations.rbegin(), 90);
    EXPECT_EQ(grey, 56 - 3 - 3);
    const auto texts = Shown(kTextKind);
    ASSERT_EQ(texts.size(), 9u);
    int rotated = 0;
    for (DrawingEntity* e : texts) {
        auto* text = static_cast<TextEntity*>(e);
        EXPECT_EQ(text->GetFont(), 32000);
        EXPECT_NEAR(text->GetHeight(nullptr, true), 9, 1e-6);
        if (std::string(Utf8(String(text->GetText()))) == "Elevation") {
            ++rotated;
            EXPECT_EQ(text->attributes.subtype, kTextInPlane);
            EXPECT_NEAR(text->GetAngle(), 90, 1e-4);
            EXPECT_LT(PointDistance(text->points[0], Vec3{-200, -25, 0}), 1e-9);
        }
    }
    EXPECT_EQ(rotated, 1);
    // On a layer of its own, which is the work layer and the only one shown.
    const uint16_t layer = lines[0]->attributes.layer;
    String name;
    EXPECT_EQ(Utf8(layers.GetLayerName(layer, name)), TextOf(110));
    EXPECT_EQ(layers.GetWorkLayer(), layer);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(ObscurationPlotTest, MeshVerticesArePlottedAndOneUndoRemovesThePlot) {
    const double corners[] = {-10, 0, 0, -10, 10, 0, 0, 0, 10};
    AddSelected(new MeshEntity(corners, 3, Vec3{1, 0, 0}));
    // A second plot's layer gets a name of its own.
    ASSERT_EQ(MakeObscurationPlot(Vec3{0, 0, 0}), 3);
    const auto points = Shown(kPointKind);
    ASSERT_EQ(points.size(), 3u);
    const Vec3 expected[] = {{0, 0, 0}, {45, 0, 0}, {0, 90, 0}};
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(PointDistance(points[size_t(i)]->points[0], expected[i]), 1e-9) << i;

    const uint16_t first = points[0]->attributes.layer;
    // The plot isolated its layer: the mesh's layer is shown again to plot it once more.
    layers.SetAllLayersVisible(true, kAllLayerTypes, true, -1);
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (node->entity->Kind() == kMeshKind)
            node->entity->attributes.selected = 1;
    ASSERT_EQ(MakeObscurationPlot(Vec3{0, 0, 0}), 3);
    const uint16_t second = Shown(kPointKind).back()->attributes.layer;
    EXPECT_NE(second, first);
    undo.Undo(1, 0);
    EXPECT_EQ(Shown(kPointKind).size(), 3u);
    undo.Undo(1, 0);
    EXPECT_TRUE(Shown(kPointKind).empty());
    EXPECT_TRUE(Shown(kLineKind).empty());
    EXPECT_TRUE(Shown(kTextKind).empty());
    EXPECT_FALSE(layers.FindLayer(first));
}

} // namespace
