// Covers of curves, planar disks and the regions that curves enclose around a pick.
#include "AcisGEI/AcisSrf.h"

#include "AcisGEI/AcisBody.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SurfaceEntity.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

class AcisSrfCoverTest : public AcisTest {
protected:
    void TearDown() override {
        entities_.clear();
        AcisTest::TearDown();
    }
    DynArray* Lines(const std::vector<Vec3>& corners) {
        auto* list = new DynArray;
        lists_.emplace_back(list);
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            entities_.emplace_back(new LineEntity(corners[i], corners[i + 1]));
            list->Append(entities_.back().get());
        }
        return list;
    }
    DynArray* Circles(const std::vector<double>& radii) {
        auto* list = new DynArray;
        lists_.emplace_back(list);
        for (double r : radii) {
            entities_.emplace_back(Circle(Vec3{0, 0, 0}, r));
            list->Append(entities_.back().get());
        }
        return list;
    }

    std::vector<std::unique_ptr<DrawingEntity>> entities_;
    std::vector<std::unique_ptr<DynArray>> lists_;
};

// Takes the curves out of the list; each curve's length.
std::vector<double> TakeLengths(DynArray& curves) {
    std::vector<double> lengths;
    while (curves.GetCount()) {
        auto* curve = static_cast<CurveEntity*>(curves.At(0));
        lengths.push_back(curve->GetLength(0, 1));
        delete curve;
        curves.RemoveAt(0);
    }
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

TEST_F(AcisSrfCoverTest, ClosedRectangleGivesOneDoubleSidedFace) {
    DynArray* rectangle = Lines({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {0, 0, 0}});
    BODY* body = nullptr;
    ASSERT_EQ(AcisCoverCurves(rectangle, &body), 1);
    ASSERT_NE(body, nullptr);
    const std::vector<ENTITY*> faces = Faces(body);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(static_cast<FACE*>(faces[0])->sides(), DOUBLE_SIDED);
    EXPECT_EQ(Edges(body).size(), 4u);
    EXPECT_NEAR(Area(body), 6, 1e-9);

    // Bound to an entity when covered.
    SurfaceEntity surface;
    ASSERT_EQ(AcisCoverOrPatch(rectangle, nullptr, &surface), 1);
    ASSERT_NE(AcisGetEntity(&surface), nullptr);
    EXPECT_NEAR(Area(AcisGetEntity(&surface)), 6, 1e-9);
    api_del_entity(body);
}

// A bow tie crosses itself: its one cover has no area, its two regions have 0.5 between them.
TEST_F(AcisSrfCoverTest, OutlineWithoutAreaIsCoveredByItsRegions) {
    DynArray* bowTie = Lines({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
    BODY* body = nullptr;
    ASSERT_EQ(AcisCoverCurves(bowTie, &body), 1);
    EXPECT_EQ(Faces(body).size(), 2u);
    EXPECT_NEAR(Area(body), 0.5, 1e-9);
    EXPECT_EQ(static_cast<FACE*>(Faces(body)[0])->sides(), DOUBLE_SIDED);
    api_del_entity(body);

    // Open curves enclose nothing, and the patch of last resort is not there yet: nothing comes back.
    DynArray* open = Lines({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    body = nullptr;
    EXPECT_EQ(AcisCoverCurves(open, &body), 0);
    EXPECT_EQ(body, nullptr);
    SurfaceEntity surface;
    EXPECT_EQ(AcisCoverOrPatch(open, nullptr, &surface), 0);
    EXPECT_EQ(AcisGetEntity(&surface), nullptr);
}

TEST_F(AcisSrfCoverTest, PlanarDiskOnlyOnAnInfinitePlane) {
    InfinitePlaneEntity plane;
    plane.attributes.subtype = kInfinitePlaneSymbol;
    const Vec3 origin{1, 2, 3};
    plane.SetPoints(&origin, 1);
    plane.normal = Vec3{0, 0, 2};
    BODY* disk = AcisMakePlanarDisk(&plane, 4);
    ASSERT_NE(disk, nullptr);
    EXPECT_NEAR(Area(disk), 16 * M_PI, 1e-6);
    EXPECT_NEAR(planar_face_normal(static_cast<FACE*>(Faces(disk)[0])).z(), 1, 1e-12);
    EXPECT_NEAR(PlacedCentre(disk).z(), 3, 1e-9);
    api_del_entity(disk);

    plane.attributes.subtype = kInfinitePlaneFrame;
    EXPECT_EQ(AcisMakePlanarDisk(&plane, 4), nullptr);
    LineEntity line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    EXPECT_EQ(AcisMakePlanarDisk(&line, 4), nullptr);
}

TEST_F(AcisSrfCoverTest, PickedRegionGivesItsBoundaryCurves) {
    const double pi = M_PI;
    struct Case {
        std::vector<double> radii;
        Vec3 pick;
        int16_t result;
        std::vector<double> lengths;
    } cases[] = {
        {{1, 2}, {1.5, 0, 0}, 1, {2 * pi, 4 * pi}}, // the ring: both circles
        {{1, 2}, {0.5, 0, 0}, 1, {2 * pi}},         // the inner disk
        {{1, 2}, {0, 5, 0}, 1, {4 * pi}},           // outside: the loop that is not the rim
        {{500}, {3, 0, 0}, 1, {1000 * pi}},         // larger than the least disk, not cut by it
    };
    for (const Case& c : cases) {
        DynArray out;
        EXPECT_EQ(AcisPlanarRegion(Circles(c.radii), c.pick, nullptr, Vec3{0, 0, 1}, &out), c.result);
        const std::vector<double> lengths = TakeLengths(out);
        ASSERT_EQ(lengths.size(), c.lengths.size()) << c.pick.x << " " << c.pick.y;
        for (size_t i = 0; i < lengths.size(); ++i)
            EXPECT_NEAR(lengths[i], c.lengths[i], 1e-3 * c.lengths[i]);
    }
    // Curves that enclose nothing.
    DynArray out;
    EXPECT_EQ(AcisPlanarRegion(Lines({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), Vec3{0.5, 0.2, 0}, nullptr,
                               Vec3{0, 0, 1}, &out),
              0);
    EXPECT_EQ(out.GetCount(), 0);
    // No plane to cut the regions from: nothing is found, and that is not taken as done.
    EXPECT_EQ(AcisPlanarRegion(Circles({1, 2}), Vec3{1.5, 0, 0}, nullptr, Vec3{0, 0, 0}, &out), 0);
    EXPECT_EQ(out.GetCount(), 0);
}

} // namespace
