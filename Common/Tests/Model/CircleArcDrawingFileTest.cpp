// The drawing of the context-menu scenario of the acceptance suite, written as a native drawing file and
// read back; MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Model anew.
#include "Curves/CircleEntity.h"
#include "FixtureDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Adds the circle to the drawing in the colour, 5 pixels wide, on the layer.
CircleEntity* Place(FixtureDrawing& drawing, CircleEntity* circle, const RgbColor& color, uint16_t layer) {
    circle->attributes.lineAttributes.SetColor(color);
    circle->attributes.lineAttributes.lineWidth = 5;
    circle->SetLayer(layer);
    drawing.drawing.list.AddEntity(circle);
    return circle;
}

TEST(CircleArcDrawingFile, WritesAndReadsBack) {
    const fs::path folder = fs::temp_directory_path() / ("circlearc-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "CircleArc.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Curves");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        // An orange full circle of radius 1 about (2, 2) and a magenta half circle of radius 1 about
        // (5, 2) through (5, 3).
        Place(source, new CircleEntity(Vec3{2, 2, 0}, 1.0, Vec3{0, 0, 1}), RgbColor{255, 128, 0}, layer);
        const Vec3 start{6, 2, 0}, mid{5, 3, 0}, end{4, 2, 0}, centre{5, 2, 0}, normal{0, 0, 1};
        Place(source, new CircleEntity(kArcThreePoints, &mid, &centre, &start, &end, &normal),
              RgbColor{255, 0, 255}, layer);
        ASSERT_TRUE(source.Write(path));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(path));
    const double sweeps[] = {360.0, 180.0};
    for (int i = 0; i < 2; ++i) {
        DrawingEntity* entity = copy.At(i);
        ASSERT_NE(entity, nullptr);
        ASSERT_EQ(entity->Kind(), 10);
        EXPECT_EQ(static_cast<CircleEntity*>(entity)->GetRadius(), 1.0);
        EXPECT_EQ(static_cast<CircleEntity*>(entity)->GetSweepAngle(), sweeps[i]);
    }
    EXPECT_EQ(copy.At(2), nullptr);
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Model" / "CircleArc.mvu");
    fs::remove_all(folder);
}

} // namespace
