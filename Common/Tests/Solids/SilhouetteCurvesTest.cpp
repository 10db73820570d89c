// The display curves of a solid read from a drawing: the silhouettes made as the drawing opens are the very
// ones that a view asks for later from the same eye, and the ones the solid had before it was saved; the
// curves a solid leaves at open for their first use are those it would have made at once.
#include "Files/FileValues.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Solids/SilhouettesWait.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <functional>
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

        state.extentsValid = 1;
        gCurrentView = &view;
        read->EnsureDisplayCurves();
        ExpectSame(PointsOf(read->silhouetteCurves), direct);
        ExpectSame(PointsOf(read->edgeCurves), PointsOf(cone->edgeCurves));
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

// A solid opened without a view and not yet used saves what one regenerated at once saves; its first use,
// whatever it is, finds the edge and iso curves and extents that regenerating it at once would have given,
// and a turn moves the curves with the body once, not twice.
TEST_F(SilhouetteCurvesTest, CurvesLeftAtOpenAreMadeAtFirstUseAsAtOnce) {
    Transform turn;
    MakeRotationAboutLine(Vec3{1, 2, 0}, Vec3{1, 0, 0}, 90, turn);
    const struct {
        const char* name;
        // The use, and the corners of the box it measured (none when it measures nothing).
        std::function<std::vector<Vec3>(SolidEntity&)> use;
    } rows[] = {
        {"drawn", [](SolidEntity& solid) { return solid.EnsureDisplayCurves(), std::vector<Vec3>(); }},
        {"its body asked for", [](SolidEntity& solid) { return solid.EnsureBody(), std::vector<Vec3>(); }},
        {"measured",
         [](SolidEntity& solid) {
             Vec3 low{1e30, 1e30, 1e30}, high{-1e30, -1e30, -1e30};
             solid.AccumulateExtents(2, low, high);
             return std::vector<Vec3>{low, high};
         }},
        {"coloured",
         [](SolidEntity& solid) {
             RgbColor red;
             red.red = 200, red.green = 10, red.blue = 20;
             return solid.SetColor(red), std::vector<Vec3>();
         }},
        {"turned",
         [&](SolidEntity& solid) { return solid.Transform(2, turn, nullptr), std::vector<Vec3>(); }},
    };
    SolidEntity* cone = MakeCone(drawing, Vec3{3, -1, 0.5});
    cone->isoU = 2;
    cone->isoV = 1;
    gCurrentView = nullptr;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            const std::unique_ptr<SolidEntity> atOnce = ReadBack(cone, encoding);
            const std::unique_ptr<SolidEntity> opened = ReadBack(cone, encoding);
            ASSERT_TRUE(atOnce && opened);
            atOnce->RegenGeometry(1, 0, 0);
            {
                const SilhouettesWaitForAView opening;
                opened->RegenGeometry(1, 0, 0);
                opened->UpdateExtents(17);
            }
            Bytes saved[2];
            for (int i = 0; i < 2; ++i) {
                std::FILE* file = std::tmpfile();
                ASSERT_EQ((i ? opened : atOnce)->WriteData(file, int16_t(encoding), 13), kRecordDone);
                saved[i] = Contents(file);
                std::fclose(file);
            }
            EXPECT_EQ(saved[1], saved[0]);

            const std::vector<Vec3> wanted = row.use(*atOnce);
            const std::vector<Vec3> got = row.use(*opened);
            ASSERT_GT(atOnce->edgeCurves.GetCount(), 0);
            ASSERT_GT(atOnce->isoCurves.GetCount(), 0);
            ExpectSame(PointsOf(opened->edgeCurves), PointsOf(atOnce->edgeCurves));
            ExpectSame(PointsOf(opened->isoCurves), PointsOf(atOnce->isoCurves));
            for (int i = 0; i < opened->edgeCurves.GetCount() && i < atOnce->edgeCurves.GetCount(); ++i) {
                const RgbColor& got = (*static_cast<DrawingEntity**>(opened->edgeCurves.At(i)))
                                          ->attributes.lineAttributes.color;
                const RgbColor& wanted = (*static_cast<DrawingEntity**>(atOnce->edgeCurves.At(i)))
                                             ->attributes.lineAttributes.color;
                EXPECT_EQ(got.red, wanted.red) << "curve " << i;
                EXPECT_EQ(got.green, wanted.green) << "curve " << i;
                EXPECT_EQ(got.blue, wanted.blue) << "curve " << i;
            }
            ASSERT_EQ(got.size(), wanted.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].x, wanted[i].x);
                EXPECT_EQ(got[i].y, wanted[i].y);
                EXPECT_EQ(got[i].z, wanted[i].z);
            }
        }
    }
}

} // namespace
