// The drawing with a feature control frame that the acceptance suite opens in the real program: it is
// what the writer writes, and a frame read from it is laid out again when it is first drawn.
#include "Drafting/GdtDimension.h"

#include "Drafting/Fonts.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/TextEntity.h"
#include "EntityFileSupport.h"
#include "Model/EntityAttributes.h"
#include "Platform/SysFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class GdtDrawingFileTest : public EntityFileFixture {
protected:
    void SetUp() override {
        EntityFileFixture::SetUp();
        savedStyles = gLineStyleTable;
        gLineStyleTable = &styles; // a drawing file carries the line-style table, as the program writes it
    }
    void TearDown() override {
        gLineStyleTable = savedStyles;
        EntityFileFixture::TearDown();
    }

    LineStyleTable styles;
    LineStyleTable* savedStyles = nullptr;
};

// One row with a datum under a feature line, lettered large enough to read on the screen.
void AddShownFrame(EntityList& list) {
    DimensionStyle style;
    style.Init(-1);
    style.InitStandard(3);
    style.fontId = FontNameToId(W("Arial"));
    style.fontHeight = 0.6;
    style.arrowLeader = 0.5;
    style.arrowLength = 0.25;
    style.arrowHeight = 0.1;
    style.units = kUnitInch;
    style.linearNumDec = 2;
    style.textPlacement = 2;
    style.textToleranceType = 1;
    GdtFrame frame;
    frame.toleranceType = 1;
    frame.nominalValue = 1.5;
    frame.isReference = 1;
    frame.showAllAround = 1;
    frame.rows[0].characteristic = 8;
    frame.rows[0].tolerance = 0.25;
    frame.rows[0].datums[0].kind = 1;
    frame.rows[0].datums[0].letter = u"A";
    style.gdtFrameSlot = &frame;
    auto* d = new GdtDimension(style);
    style.gdtFrameSlot = nullptr;
    d->SetTextPlane(Vec3{1, 0, 0}, Vec3{0, 1, 0});
    const Vec3 points[2] = {{-6, -2, 0}, {-4, 1, 0}};
    d->SetPoints(points, 2);
    d->Regenerate();
    list.AddEntity(d);
}

} // namespace

// Run the tests with MORVELTA_UPDATE_FIXTURES=1 to write the drawing again after a change of the record.
TEST_F(GdtDrawingFileTest, TheShippedFrameDrawingReadsBackAndLaysOutAgain) {
    const String families[] = {W("Arial")};
    const bool trueType[] = {true};
    SYS_FillFontList(families, trueType, 1);
    const std::string shipped = std::string(MORVELTA_TEST_DATA) + "/Drafting/FeatureControlFrame.mvu";
    if (std::getenv("MORVELTA_UPDATE_FIXTURES")) {
        ResetEntityIdCounter();
        AddShownFrame(drawing);
        // The drawing opens in the view it is saved in: one that frames the frame, as the window it was
        // made in would.
        view.SetViewWindow(Vec3{-10, -5, -100}, Vec3{2, 3, 100});
        ASSERT_TRUE(SaveDrawing());
        std::filesystem::copy_file(DrawingPath(), shipped, std::filesystem::copy_options::overwrite_existing);
        drawing.Clear(true);
    }
    std::filesystem::copy_file(shipped, DrawingPath(), std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(OpenDrawing());
    const std::vector<DrawingEntity*> read = OfKind(kDimensionKind);
    ASSERT_EQ(read.size(), 1u);
    auto* d = static_cast<DimensionEntity*>(read[0]);
    ASSERT_EQ(d->attributes.subtype, kDimGdtFrame);
    GdtFrame* frame = GdtDimension::FrameOf(*d);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rows[0].characteristic, 8);
    EXPECT_DOUBLE_EQ(frame->rows[0].tolerance, 0.25);
    EXPECT_EQ(frame->isReference, 1);
    EXPECT_EQ(frame->rowHeight, 0) << "the layout is not in the file";
    d->Draw(1);
    EXPECT_GT(frame->rowHeight, 0) << "drawn, the frame is laid out again";
    ASSERT_NE(d->GetSubEntity(7), nullptr);
    EXPECT_EQ(std::u16string(d->GetSubEntity(7)->GetText()), u" REF");
    EXPECT_EQ(std::u16string(d->GetSubEntity(15)->GetText()), u"A");
}
