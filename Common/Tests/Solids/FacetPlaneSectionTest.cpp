// The section of a solid's facets by a plane: the segments run round the body's outline in that plane.
#include "Solids/SurfaceEntity.h"

#include "SolidFixture.h"

#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"

#include <cmath>

namespace {

// Points are read two at a time, (0,1) then (2,3), so the jump from one segment's end to the next
// one's start adds no length, and an unpaired last point is ignored.
double PairsLength(const DrawingEntity* line) {
    double total = 0;
    for (int32_t i = 0; i + 1 < line->pointCount; i += 2) {
        const Vec3& a = line->points[i];
        const Vec3& b = line->points[i + 1];
        total += std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
    }
    return total;
}

using FacetPlaneSectionTest = SolidTest;

TEST_F(FacetPlaneSectionTest, CutThroughABlockRunsRoundItsSides) {
    SolidEntity* block = MakeTenBlock(drawing);
    DynArray curves;
    // The normal has length 2 on purpose of the check below: the cut must still lie at z = 1.5, so
    // the result may not depend on a unit normal.
    ASSERT_EQ(SectionFacetsWithPlane(Vec3{0, 0, 1.5}, Vec3{0, 0, 2}, block, &curves), 1);
    ASSERT_EQ(curves.GetCount(), 1);
    auto* line = static_cast<DrawingEntity*>(curves.At(0));
    EXPECT_EQ(line->attributes.kind, 9);
    EXPECT_EQ(line->attributes.subtype, kLineSegmentPairs);
    EXPECT_EQ(line->pointCount % 2, 0);
    // The outline is four sides of 10; a side split into several segments still adds up to the
    // same total.
    EXPECT_NEAR(PairsLength(line), 40.0, 1e-4);
    for (int32_t i = 0; i < line->pointCount; ++i)
        EXPECT_NEAR(line->points[i].z, 1.5, 1e-5);
    line->DeleteThis(1);
}

TEST_F(FacetPlaneSectionTest, PlaneBesideTheBodyGivesNothing) {
    SolidEntity* block = MakeTenBlock(drawing);
    DynArray curves;
    EXPECT_EQ(SectionFacetsWithPlane(Vec3{0, 0, 20}, Vec3{0, 0, 1}, block, &curves), 0);
    // A zero normal defines no plane, and it gives 0 and no curve just like a miss.
    EXPECT_EQ(SectionFacetsWithPlane(Vec3{0, 0, 0}, Vec3{0, 0, 0}, block, &curves), 0);
    EXPECT_EQ(curves.GetCount(), 0);
}

} // namespace
