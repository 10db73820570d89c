// Entity display: lines in a drawing window, the selected look on top, and feedback that erases itself.
#include "Model/EntityDisplay.h"

#include "DrawingWindowFixture.h"
#include "Model/DrawingPasses.h"
#include "Platform/SysDraw.h"

namespace {

// Draws entities into the canvas and judges the result by its pixels, as 0xRRGGBB values. Single
// pixels, read at world points through PixelAt, show which colour lies on top or how wide a pen
// is; whole snapshots show that a drawing step left no trace or did nothing. The tests reach the
// drawing code through RedrawDrawing, through an entity's Display with a mode, or through
// DrawEntityGrips directly. A second fixture does the same for plain entities that have no Draw of
// their own.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlue = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kRed = 0xFF0000;

class EntityDisplayTest : public DrawingWindowFixture {};

TEST_F(EntityDisplayTest, ALineDrawsInTheDrawingWindow) {
    AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    ASSERT_EQ(PixelAt(100, 100), kWhite);
    RedrawDrawing(1);
    EXPECT_EQ(PixelAt(100, 100), kBlue);
    // One pixel inside the end at x 20, so the line is seen to reach its end without depending on
    // how the last pixel is treated.
    EXPECT_EQ(PixelAt(21, 100), kBlue);
    EXPECT_EQ(PixelAt(100, 110), kWhite);
}

TEST_F(EntityDisplayTest, ASelectedLineDrawsInTheHighlightColourOnTop) {
    LineStandIn* under = AddLine(Vec3{100, 20, 0}, Vec3{100, 180, 0}, RgbColor{0, 0, 255});
    AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0}, RgbColor{0, 255, 0});
    RedrawDrawing(1);
    EXPECT_EQ(PixelAt(100, 100), kGreen); // the later entity lies on top

    selection.SelectEntity(under, false, 1, true);
    RedrawDrawing(1);
    // The vertical line was added first and lay under the green one at the crossing. Red there
    // shows that selected entities are painted after the others, whatever their place in the list.
    EXPECT_EQ(PixelAt(100, 100), kRed);
    EXPECT_EQ(PixelAt(100, 50), kRed);
    EXPECT_EQ(PixelAt(50, 100), kGreen);
}

TEST_F(EntityDisplayTest, HighlightByGripsKeepsTheEntityColour) {
    // With mode 0 the selection is shown by grips, so the line keeps its own pen; the fixture's
    // default 1 would turn it red.
    prefs.SelectMode = 0;
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    line->attributes.selected = 1;
    line->Display(kDrawNormal);
    EXPECT_EQ(PixelAt(100, 100), kBlue);
}

TEST_F(EntityDisplayTest, ErasingFeedbackLeavesNoTrace) {
    AddLine(Vec3{10, 10, 0}, Vec3{190, 190, 0});
    RedrawDrawing(1);
    // Added after the redraw and not drawn yet, so the snapshot below shows the first line alone.
    LineStandIn* feedback = AddLine(Vec3{10, 150, 0}, Vec3{190, 30, 0}, RgbColor{0, 128, 0});
    const std::vector<int32_t> before = Snapshot();
    for (int mode : {kDrawInvert, -kDrawInvert}) {
        feedback->Display(mode);
        // The first call must change the picture, or the second comparison would also pass for a
        // mode that draws nothing. The second call inverts the same pixels again and so restores
        // them, also where the two lines cross.
        EXPECT_NE(Snapshot(), before) << "mode " << mode;
        feedback->Display(mode);
        EXPECT_EQ(Snapshot(), before) << "mode " << mode;
    }
}

TEST_F(EntityDisplayTest, GripsDrawnTwiceLeaveNoTrace) {
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    // DrawEntityGrips is called here without Display or RedrawDrawing around it, so the test
    // supplies the drawing context itself.
    DrawingContextScope scope(canvas);
    const std::vector<int32_t> before = Snapshot();
    DrawEntityGrips(line, 2);
    // The line itself has not been drawn, so a pixel at its ends that is not white can come only
    // from the grips.
    EXPECT_NE(PixelAt(20, 100), kWhite);
    EXPECT_NE(PixelAt(180, 100), kWhite);
    DrawEntityGrips(line, 2);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(EntityDisplayTest, PenWidthFollowsTheLineWidth) {
    LineStandIn* wide = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    wide->attributes.lineAttributes.lineWidth = 5;
    LineStandIn* thin = AddLine(Vec3{20, 50, 0}, Vec3{180, 50, 0});
    thin->attributes.lineAttributes.lineWidth = 0.5f; // a thin pen is still one pixel
    RedrawDrawing(1);
    // A pen of 5 pixels centred on y 100 covers 98 to 102, so 102 is blue and 104 is clear of it.
    EXPECT_EQ(PixelAt(100, 102), kBlue);
    EXPECT_EQ(PixelAt(100, 104), kWhite);
    EXPECT_EQ(PixelAt(100, 50), kBlue);
    EXPECT_EQ(PixelAt(100, 51), kWhite);
}

TEST_F(EntityDisplayTest, InvalidateModesNeverDraw) {
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0});
    const std::vector<int32_t> before = Snapshot();
    line->Display(kDrawInvalidate);
    line->Display(kDrawErase);
    // Neither mode may touch the canvas at once, although the line was never drawn and any stroke
    // would show.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(InvalidateEntityArea(line), 1);
}

TEST_F(EntityDisplayTest, ModeTwentyDrawsEvenInAShadedDisplay) {
    options.StaticMode = 4;
    constexpr int kSolid = 4; // solids are repainted in a shaded display, not drawn at once
    LineStandIn* line = AddLine(Vec3{20, 100, 0}, Vec3{180, 100, 0}, RgbColor{0, 0, 255}, kSolid);
    line->Display(kDrawNormal);
    // In a shaded display kDrawNormal leaves a kind 4 entity to the later repaint, so the canvas
    // stays white until kDrawAlways draws it.
    EXPECT_EQ(PixelAt(100, 100), kWhite);
    line->Display(kDrawAlways);
    EXPECT_EQ(PixelAt(100, 100), kBlue);
}

} // namespace

namespace {

// The base entity's own drawing: its points or float points as polylines.
class BaseDrawTest : public DrawingWindowFixture {
protected:
    // Uses DrawingEntity itself, so Display ends in the base class's drawing and not in
    // LineStandIn::Draw. The points are left to the caller, and the extents are not computed here.
    DrawingEntity* AddPlain(int kind, int subtype) {
        auto* entity = new DrawingEntity;
        entity->attributes.kind = static_cast<uint8_t>(kind);
        entity->attributes.subtype = static_cast<uint8_t>(subtype);
        entity->attributes.lineAttributes.color = RgbColor{0, 0, 255};
        list.AddEntity(entity);
        return entity;
    }
};

TEST_F(BaseDrawTest, APolylineOfSubtypeTwoDrawsItsPointsInPairs) {
    DrawingEntity* polyline = AddPlain(9, 2);
    const Vec3 points[5] = {{20, 20, 0}, {60, 20, 0}, {20, 60, 0}, {60, 60, 0}, {100, 100, 0}};
    polyline->SetPoints(points, 5);
    polyline->Display(kDrawNormal);
    EXPECT_EQ(PixelAt(40, 20), kBlue);
    EXPECT_EQ(PixelAt(40, 60), kBlue);
    // (40, 40) is the middle of the stretch from (60, 20) to (20, 60), which a joined polyline
    // would draw; (80, 80) lies on the way to the fifth point.
    EXPECT_EQ(PixelAt(40, 40), kWhite) << "no segment joins the pairs";
    EXPECT_EQ(PixelAt(80, 80), kWhite) << "the odd last point is left out";
}

TEST_F(BaseDrawTest, FloatPointsBeyondTheScratchBufferDrawAsSegments) {
    // Five points do not fit in a buffer of four, so the outline cannot be converted in one go.
    state.scratchCapacity = 4;
    DrawingEntity* outline = AddPlain(27, 0);
    const Vec3 points[5] = {{20, 20, 0}, {60, 20, 0}, {60, 60, 0}, {20, 60, 0}, {20, 100, 0}};
    outline->SetFloatPoints(points, 0, 5);
    outline->Display(kDrawNormal);
    EXPECT_EQ(Snapshot(), std::vector<int32_t>(kCanvasSize * kCanvasSize, kWhite)) << "mode 0 draws nothing";

    outline->floatPointMode = 1;
    outline->Display(kDrawNormal);
    // The middles of the four segments, so a stretch lost in splitting the outline shows up by its
    // point.
    for (const Vec3& middle : {Vec3{40, 20, 0}, Vec3{60, 40, 0}, Vec3{40, 60, 0}, Vec3{20, 80, 0}})
        EXPECT_EQ(PixelAt(middle.x, middle.y), kBlue) << middle.x << ", " << middle.y;
}

TEST_F(BaseDrawTest, DeselectingWithGripsErasesThemAgain) {
    prefs.SelectMode = 0;
    DrawingEntity* line = AddPlain(9, 0);
    const Vec3 ends[2] = {{20, 100, 0}, {180, 100, 0}};
    line->SetPoints(ends, 2);
    // AddPlain computes no extents, unlike the constructor of LineStandIn.
    line->UpdateExtents(17);
    RedrawDrawing(1);
    const std::vector<int32_t> plain = Snapshot();
    selection.SelectEntity(line, false, 1, true);
    RedrawDrawing(1);
    EXPECT_NE(Snapshot(), plain) << "a selected entity shows its grips";
    // No redraw follows, so the deselection itself has to take the grips off the canvas.
    selection.DeselectEntity(line, 0, true, true);
    EXPECT_EQ(Snapshot(), plain);
    EXPECT_EQ(selection.recordCount, 0);
}

} // namespace
