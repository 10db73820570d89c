// The area and centre-of-gravity curves: sections of boxes across x, measured loop by loop.
#include "Aircraft/AreaCurve.h"

#include "AircraftFixture.h"
#include "Curves/CurveEntity.h"
#include "Drafting/LineStyleTable.h"
#include "Model/LayerTree.h"
#include "Solids/MeshEntity.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A closed box mesh from (x0, y0, z0) to (x1, y1, z1), selected and in the drawing.
MeshEntity* AddBox(EntityList& drawing, const Vec3& low, const Vec3& high) {
    auto* mesh = new MeshEntity;
    std::vector<double> xyz;
    for (int k = 0; k < 8; ++k)
        xyz.insert(xyz.end(), {k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z});
    mesh->SetPoints(xyz.data(), 8);
    const std::array<std::array<int32_t, 4>, 6> quads = {
        {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}};
    std::vector<int32_t> records;
    for (const auto& q : quads) {
        records.insert(records.end(), q.begin(), q.end());
        records.insert(records.end(), {0, 0, 0, 0, 0, 0});
    }
    mesh->SetFacets(records.data(), int32_t(quads.size()));
    mesh->Regenerate();
    drawing.AddEntity(mesh);
    mesh->attributes.selected = 1;
    return mesh;
}

using AreaCurveTest = AircraftKernelFixture;

TEST_F(AreaCurveTest, BoxGivesElevenEqualAreasAndACentroidAlongItsAxis) {
    AddBox(drawing, Vec3{0, -1, 0}, Vec3{10, 1, 3});
    CurveEntity *area = nullptr, *cg = nullptr;
    BuildAreaCurves(11, 0.1, &area, &cg);
    const std::vector<Vec3> areas = ThroughPoints(area), centroids = ThroughPoints(cg);
    ASSERT_EQ(areas.size(), 11u);
    ASSERT_EQ(centroids.size(), 11u);
    for (size_t i = 0; i < areas.size(); ++i) {
        // The end stations are measured on nudged planes but keep their own x.
        EXPECT_NEAR(areas[i].x, double(i), 1e-9) << i;
        EXPECT_NEAR(areas[i].y, 0, 1e-12) << i;
        EXPECT_NEAR(areas[i].z, 0.6, 1e-9) << i;
        EXPECT_NEAR(centroids[i].y, 0, 1e-9) << i;
        EXPECT_NEAR(centroids[i].z, 1.5, 1e-9) << i;
        EXPECT_NEAR(centroids[i].x, double(i), 0.011) << i;
    }
    EXPECT_EQ(Utf8(area->GetLabelText()), TextOf(5863));
    EXPECT_EQ(Utf8(cg->GetLabelText()), TextOf(5864));
    const LineStyle* pen = gLineStyleTable->At(area->attributes.lineAttributes.penIndex);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(Utf8(pen->name), TextOf(5863));
    EXPECT_EQ(area->attributes.lineAttributes.color.green, 128);
    EXPECT_EQ(cg->attributes.lineAttributes.GetLineType(), 8);

    // A second run finds its pens and makes no more.
    const int styles = gLineStyleTable->Count();
    BuildAreaCurves(3, 0.1, &area, &cg);
    EXPECT_EQ(gLineStyleTable->Count(), styles);
}

struct SectionCase {
    const char* name;
    std::vector<std::pair<Vec3, Vec3>> boxes;
    double area;
    Vec3 centroid;
};

// Separate bodies at one station are measured each on its own and added, centroids weighted by area.
TEST_F(AreaCurveTest, SeparateSectionsAddUp) {
    const SectionCase cases[] = {
        {"one box", {{{0, -1, 0}, {10, 1, 3}}}, 6, {5, 0, 1.5}},
        {"fuselage and nacelle",
         {{{0, -1, 0}, {10, 1, 3}}, {{2, 4, 0}, {8, 5, 1}}},
         7,
         {5, (6 * 0 + 1 * 4.5) / 7, (6 * 1.5 + 1 * 0.5) / 7}},
    };
    for (const SectionCase& c : cases) {
        drawing.Clear(true);
        for (const auto& box : c.boxes)
            AddBox(drawing, box.first, box.second);
        double area = 0;
        Vec3 centroid;
        ASSERT_TRUE(SectionAreaAt(Vec3{5, 0, 0}, Vec3{1, 0, 0}, area, centroid)) << c.name;
        EXPECT_NEAR(area, c.area, 1e-9) << c.name;
        EXPECT_LT(PointDistance(centroid, c.centroid), 1e-9) << c.name;
    }
}

TEST_F(AreaCurveTest, StationsThatMissTheBodiesAreLeftOut) {
    // Two boxes with a gap from 4 to 6: the station at 5 cuts nothing.
    AddBox(drawing, Vec3{0, 0, 0}, Vec3{4, 1, 1});
    AddBox(drawing, Vec3{6, 0, 0}, Vec3{10, 2, 1});
    CurveEntity *area = nullptr, *cg = nullptr;
    BuildAreaCurves(11, 1, &area, &cg);
    const std::vector<Vec3> areas = ThroughPoints(area);
    ASSERT_EQ(areas.size(), 10u);
    for (const Vec3& p : areas) {
        EXPECT_NE(p.x, 5);
        EXPECT_NEAR(p.z, p.x < 5 ? 1 : 2, 1e-9) << p.x;
    }
    // An inner station is not nudged.
    double a = 0;
    Vec3 c;
    EXPECT_FALSE(MeasureSection(-1, Vec3{5, 0, 0}, Vec3{1, 0, 0}, 1, a, c));
}

TEST_F(AreaCurveTest, NothingMeasuredMakesNoCurve) {
    MeshEntity* box = AddBox(drawing, Vec3{0, 0, 0}, Vec3{4, 1, 1});
    box->attributes.selected = 0;
    CurveEntity *area = reinterpret_cast<CurveEntity*>(1), *cg = nullptr;
    BuildAreaCurves(5, 1, &area, &cg);
    EXPECT_EQ(area, nullptr);
    EXPECT_EQ(cg, nullptr);
    EXPECT_EQ(drawing.head->next, nullptr) << "the drawing holds the box alone";
}

} // namespace

namespace {

// Each run puts its curves on a layer of its own, named apart from the earlier runs' and alone shown;
// undoing the run takes its layer away.
TEST_F(AreaCurveTest, EachRunMakesItsOwnLayer) {
    LayerTree layers(true);
    LayerTree* saved = gLayers;
    gLayers = &layers;
    const uint16_t first = CreateToolLayer(75);
    ASSERT_NE(first, kNoLayer);
    EXPECT_EQ(layers.GetWorkLayer(), first);
    BeginUndo(u"second run");
    const uint16_t second = CreateToolLayer(75);
    ASSERT_NE(second, kNoLayer);
    ASSERT_NE(second, first);
    EXPECT_TRUE(IsolateLayer(second, 1));
    EndUndo();
    String a, b;
    layers.GetLayerName(first, a);
    layers.GetLayerName(second, b);
    EXPECT_EQ(Utf8(a), TextOf(75));
    EXPECT_NE(Utf8(b), Utf8(a));
    EXPECT_EQ(Utf8(b).rfind(TextOf(75), 0), 0u) << Utf8(b);
    EXPECT_TRUE(layers.IsLayerVisible(second));
    EXPECT_FALSE(layers.IsLayerVisible(first));

    undo.Undo(1, 0);
    EXPECT_FALSE(layers.FindLayer(second)) << "undone with its run";
    gLayers = saved;
}

} // namespace
