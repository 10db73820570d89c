// The drawing of the conic, ellipse and spline scenario of the acceptance suite: conics, ellipses and
// splines written as a native drawing file and read back, and a copy whose spline has an odd vertex
// count, which is refused. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in
// Common/Tests/Data/Curves anew.
#include "Curves/ConicEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/SplineEntity.h"
#include "FixtureDrawing.h"
#include "Platform/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Conics in blue on the left, ellipses in green in the middle, splines in red on the right; with
// oddSpline the last spline keeps one handle too few.
void AddCurves(FixtureDrawing& drawing, bool oddSpline) {
    String layerName(u"Curves");
    drawing.layers.SetWorkLayer(drawing.layers.CreateLayer(&layerName, kRootLayer, false));
    const RgbColor blue{0, 0, 255}, green{0, 150, 0}, red{220, 0, 0};
    const Vec3 upper[3] = {{-6, 0, 0}, {-2, 0, 0}, {-4, 4, 0}};
    PlaceCurve(drawing, MakeConicRho(upper, 0.7), blue);
    const Vec3 lower[4] = {{-6, -4, 0}, {-2, -1, 0}, {-6, -1, 0}, {-4.5, -2, 0}};
    PlaceCurve(drawing, MakeConicFromFourPoints(lower), blue);
    auto* box = new EllipseEntity;
    box->attributes.subtype = kEllipseCentreCorner;
    const Vec3 corner[2] = {{0, 2, 0}, {1.5, 3, 0}};
    box->SetPoints(corner, 2);
    PlaceCurve(drawing, box, green);
    PlaceCurve(drawing, new EllipseEntity(Vec3{0, -2, 0}, Vec3{0, 1.5, 0}, Vec3{0, 0, 1}, 0.5, 0, 270, 2),
               green);
    auto* wave = new SplineEntity;
    const Vec3 through[5] = {{2, 3, 0}, {3, 4, 0}, {4, 2, 0}, {5, 4, 0}, {6, 3, 0}};
    wave->SetThroughPoints(5, through, nullptr);
    PlaceCurve(drawing, wave, red);
    auto* hook = new SplineEntity;
    const Vec3 hookPoints[3] = {{2, -4, 0}, {4, -1, 0}, {6, -4, 0}};
    hook->SetThroughPoints(3, hookPoints, nullptr);
    hook->slopes[1].status = kSlopeExplicit;
    PlaceCurve(drawing, hook, red);
    for (EntityListNode* node = drawing.drawing.list.head; node; node = node->next)
        node->entity->Regenerate();
    if (oddSpline)
        hook->pointCount -= 1;
}

TEST(CurveKindsDrawingFile, WritesReadsBackAndRefusesAnOddSpline) {
    const fs::path folder = fs::temp_directory_path() / ("curvekinds-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "ConicsEllipsesSplines.mvu", damaged = folder / "SplineOddVertices.mvu";
    {
        FixtureDrawing source;
        AddCurves(source, false);
        ASSERT_TRUE(source.Write(path));
    }
    {
        FixtureDrawing source;
        AddCurves(source, true);
        ASSERT_TRUE(source.Write(damaged));
        // Restores the count so that the spline frees what it owns.
        static_cast<SplineEntity*>(source.At(5))->pointCount += 1;
    }
    {
        FixtureDrawing copy;
        ASSERT_TRUE(copy.Read(path));
        const int kinds[6] = {11, 11, 13, 13, 12, 12};
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(copy.At(i), nullptr) << i;
            EXPECT_EQ(copy.At(i)->Kind(), kinds[i]) << i;
            EXPECT_EQ(copy.At(i)->Regenerate(), 1) << i;
            EXPECT_GT(copy.At(i)->floatPointCount, 1) << i;
        }
        auto* conic = static_cast<ConicEntity*>(copy.At(0));
        EXPECT_DOUBLE_EQ(conic->rho, 0.7);
        auto* arc = static_cast<EllipseEntity*>(copy.At(3));
        EXPECT_EQ(arc->GetEndAngle(), 270);
        auto* hook = static_cast<SplineEntity*>(copy.At(5));
        ASSERT_EQ(hook->slopes.size(), 3u);
        EXPECT_EQ(hook->slopes[1].status, kSlopeExplicit);
    }
    {
        FixtureDrawing copy;
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(copy.Read(damaged));
        EXPECT_EQ(copy.At(0), nullptr);
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Curves" / "ConicsEllipsesSplines.mvu");
    UpdateShippedFixture(damaged, fs::path(MORVELTA_TEST_DATA) / "Curves" / "SplineOddVertices.mvu");
    fs::remove_all(folder);
}

} // namespace
