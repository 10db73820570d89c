// The silhouette curves of a solid read from a drawing: those made as the drawing opens are the very ones
// that a view asks for later from the same eye, and the ones the solid had before it was saved.
#include "Files/FileValues.h"
#include "Model/DrawingEntity.h"
#include "Solids/SilhouettesWait.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Curves = std::vector<std::vector<Vec3>>;

Curves PointsOf(const DynArray& list) {
    Curves out;
    for (int i = 0; i < list.GetCount(); ++i) {
        const DrawingEntity* curve = *static_cast<DrawingEntity* const*>(list.At(i));
        out.emplace_back(curve->points, curve->points + curve->pointCount);
    }
    return out;
}

void ExpectSame(const Curves& a, const Curves& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t c = 0; c < a.size(); ++c) {
        ASSERT_EQ(a[c].size(), b[c].size()) << "curve " << c;
        for (size_t p = 0; p < a[c].size(); ++p) {
            EXPECT_EQ(a[c][p].x, b[c][p].x) << "curve " << c << " point " << p;
            EXPECT_EQ(a[c][p].y, b[c][p].y) << "curve " << c << " point " << p;
            EXPECT_EQ(a[c][p].z, b[c][p].z) << "curve " << c << " point " << p;
        }
    }
}

// The solid's record written and read back into a new solid, as saving and opening a drawing do; null when
// either fails.
std::unique_ptr<SolidEntity> ReadBack(SolidEntity* solid, int encoding) {
    std::FILE* file = std::tmpfile();
    auto read = std::make_unique<SolidEntity>();
    read->attributes.subtype = solid->attributes.subtype;
    const bool written = solid->WriteData(file, int16_t(encoding), 13) == kRecordDone;
    std::rewind(file);
    const bool ok = written && read->ReadData(file, int16_t(encoding)) == kRecordDone;
    std::fclose(file);
    return ok ? std::move(read) : nullptr;
}

class SilhouetteCurvesTest : public SolidTest {
protected:
    void TearDown() override {
        gCurrentView = nullptr;
        SolidTest::TearDown();
    }
    ViewRecord view;
};

TEST_F(SilhouetteCurvesTest, CurvesMadeAtOpenAreThoseMadeLaterForTheSameEye) {
    // The cone narrows upwards: seen from straight above or below no face turns away, from the side and
    // from a corner its slanted face does.
    struct Row {
        const char* name;
        bool inView;
        Vec3 eye, target;
        bool curves;
    } const rows[] = {
        {"no view", false, {}, {}, false},
        {"from above", true, {0, 0, 40}, {0, 0, 0}, false},
        {"from below", true, {0, 0, -40}, {0, 0, 0}, false},
        {"from the side", true, {40, 0, 1.5}, {0, 0, 1.5}, true},
        {"from a corner", true, {30, -20, 25}, {0, 0, 1}, true},
        {"from a corner, off the axis", true, {-25, 35, -10}, {3, 2, 1}, true},
    };
    SolidEntity* cone = MakeCone(drawing, Vec3{3, -1, 0.5});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view.SetCamera(row.eye, row.target, Vec3{0, 0, 1});
        gCurrentView = row.inView ? &view : nullptr;
        cone->RegenGeometry(1, 0, 0);
        const Curves before = PointsOf(cone->silhouetteCurves);
        EXPECT_EQ(!before.empty(), row.curves);

        // Opened: the record read back and regenerated as the drawing reader does.
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            const std::unique_ptr<SolidEntity> read = ReadBack(cone, encoding);
            ASSERT_TRUE(read);
            read->RegenGeometry(1, 0, 0);
            read->UpdateExtents(17);
            const Curves atOpen = PointsOf(read->silhouetteCurves);
            ExpectSame(atOpen, before);

            // Later: the view finds them out of date and has them made again.
            read->silhouetteViewStamp = uint8_t(CurrentViewStamp() ^ 1);
            read->EnsureDisplayCurves();
            ExpectSame(PointsOf(read->silhouetteCurves), atOpen);
        }
    }
}

// A drawing opens before any view shows it: its solids leave their silhouettes to the first view that draws
// them, which makes the very curves and extents a solid regenerated for that view has, and has the
// drawing's extents measured again.
TEST_F(SilhouetteCurvesTest, SilhouettesLeftToTheFirstViewAreThoseItWouldHaveMade) {
    const struct {
        const char* name;
        Vec3 eye, target;
    } rows[] = {{"from the side", {40, 0, 1.5}, {0, 0, 1.5}},
                {"from a corner", {30, -20, 25}, {0, 0, 1}},
                {"from above", {0, 0, 40}, {0, 0, 0}}};
    SolidEntity* cone = MakeCone(drawing, Vec3{3, -1, 0.5});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        view.SetCamera(row.eye, row.target, Vec3{0, 0, 1});
        gCurrentView = &view;
        cone->RegenGeometry(1, 0, 0);
        cone->UpdateExtents(17);
        const Curves direct = PointsOf(cone->silhouetteCurves);
        ASSERT_TRUE(cone->extents);

        const std::unique_ptr<SolidEntity> read = ReadBack(cone, kFileBinaryDrawing);
        ASSERT_TRUE(read);
        gCurrentView = nullptr;
        {
            const SilhouettesWaitForAView opening;
            read->RegenGeometry(1, 0, 0);
            read->UpdateExtents(17);
        }
        EXPECT_EQ(read->silhouetteCurves.GetCount(), 0);
        EXPECT_GT(read->edgeCurves.GetCount(), 0);

        state.extentsValid = 1;
        gCurrentView = &view;
        read->EnsureDisplayCurves();
        ExpectSame(PointsOf(read->silhouetteCurves), direct);
        EXPECT_EQ(state.extentsValid, 0);
        ASSERT_TRUE(read->extents);
        for (const auto& [got, wanted] : {std::pair(read->extents->worldMin, cone->extents->worldMin),
                                          std::pair(read->extents->worldMax, cone->extents->worldMax)}) {
            EXPECT_EQ(got.x, wanted.x);
            EXPECT_EQ(got.y, wanted.y);
            EXPECT_EQ(got.z, wanted.z);
        }
    }
}

} // namespace
