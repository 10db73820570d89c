// The drawing of the acceptance suite's image scenario: a green picture of 16 x 12 pixels stretched over
// its frame from (0, 3) to (4, 0) and two short grey lines beside it, written as a native drawing file and
// read back; MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Model anew.
#include "Drafting/RasterMarkerEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Platform/SysBitmapPlanes.h"
#include "Platform/SysImages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int16_t kWidth = 16, kHeight = 12;

// One run of the plane's value over the whole picture.
SysBitmap* GreenPicture() {
    const uint8_t red[2] = {kWidth * kHeight, 0}, green[2] = {kWidth * kHeight, 160},
                  blue[2] = {kWidth * kHeight, 0};
    SysBitmap* bitmap = nullptr;
    int16_t kind = 0;
    DecodeBitmapPlanes(red, green, blue, 2, 2, 2, kWidth, kHeight, &bitmap, &kind);
    return bitmap;
}

using StretchedImageDrawingFile = DrawingFileTest;

TEST_F(StretchedImageDrawingFile, WritesAndReadsBack) {
    const fs::path path = folder / "StretchedImage.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Images");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        SysBitmap* picture = GreenPicture();
        ASSERT_NE(picture, nullptr);
        auto* image = RasterMarkerEntity::Create(picture, 4 * kWidth * kHeight, kRasterBitmap, nullptr,
                                                 kWidth, kHeight, kRasterShowImage);
        image->stretched = 1;
        const Vec3 corners[2] = {Vec3{0, 3, 0}, Vec3{4, 0, 0}};
        image->SetPoints(corners, 2);
        image->SetLayer(layer);
        source.drawing.list.AddEntity(image);
        // Short grey lines below left and above right of the picture widen the drawing's extents, so that
        // the drawing zoomed to them leaves room round the picture for a fence.
        source.AddLine({{-2, -1.5, 0}, {-1.8, -1.5, 0}}, RgbColor{128, 128, 128}, layer);
        source.AddLine({{5.8, 4.5, 0}, {6, 4.5, 0}}, RgbColor{128, 128, 128}, layer);
        ASSERT_TRUE(source.Write(path));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(path));
    auto* image = dynamic_cast<RasterMarkerEntity*>(copy.At(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->stretched, 1);
    EXPECT_EQ(image->pixelWidth, kWidth);
    EXPECT_EQ(image->pixelHeight, kHeight);
    ASSERT_NE(image->GetBitmap(), nullptr);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(SYS_GetBitmapInfo(image->GetBitmap(), &width, &height, nullptr));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    ASSERT_EQ(image->pointCount, 2);
    EXPECT_EQ(image->points[1].x, 4.0);
    EXPECT_EQ(copy.At(3), nullptr);
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Model" / "StretchedImage.mvu");
}

} // namespace
