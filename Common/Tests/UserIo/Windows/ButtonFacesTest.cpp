// Button faces and control frames drawn into a memory canvas: the rings and fill land where the style
// says, a hidden frame still shrinks the rectangle, and an inverted rectangle draws nothing.
#include "UserIo/ButtonFaces.h"
#include "Model/RgbColor.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"

#include <gtest/gtest.h>

namespace {

// Draws frames and button faces on a 40 by 40 memory canvas and reads single pixels back to see
// where each ring and the fill landed. SetUp makes the canvas the current drawing context, which
// matters because the drawing calls take no context argument. Expected colours are packed with red
// in the high byte and blue in the low one, and system colours are looked up when checked instead
// of being written out as numbers.
int32_t Rgb(int r, int g, int b) {
    return (r << 16) | (g << 8) | b;
}

int32_t System(int code) {
    RgbColor c;
    SYS_GetSystemColor(code, &c);
    return Rgb(c.red, c.green, c.blue);
}

class ButtonFacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc = SYS_CreateMemoryContext(40, 40);
        ASSERT_NE(dc, nullptr);
        SYS_SetDrawingContext(dc);
    }
    void TearDown() override { SYS_DeleteMemoryContext(dc); }
    int32_t At(int x, int y) const { return SYS_GetContextPixel(dc, x, y); }

    SysDC* dc = nullptr;
};

TEST_F(ButtonFacesTest, AnOutlinedFrameWithOneRingFillsInsideWithTheGivenColour) {
    const RgbColor red{200, 10, 10};
    const IntRect rect{5, 5, 20, 20};
    // Both edges belong to the rectangle: the outline takes 5 and 20, the ring 6 and 19, and the
    // fill 7 to 18. Pixel 21 is therefore the first one outside.
    DrawControlFrame(rect, 0x200 | 0x2 | 0x100, &red);
    EXPECT_EQ(At(5, 5), System(2)) << "outline";
    EXPECT_EQ(At(6, 10), System(7)) << "ring: highlight on the left";
    EXPECT_EQ(At(19, 10), System(0)) << "ring: shadow on the right";
    EXPECT_EQ(At(7, 7), Rgb(200, 10, 10));
    EXPECT_EQ(At(18, 18), Rgb(200, 10, 10)) << "the fill includes the remaining edges";
    EXPECT_EQ(At(21, 21), Rgb(255, 255, 255));
    EXPECT_EQ(rect.left, 5) << "the caller's rectangle is unchanged";
}

TEST_F(ButtonFacesTest, AHiddenFrameStillShrinksSoTheFillLandsInside) {
    const RgbColor green{10, 200, 10};
    // Three pixels go on each side although none is drawn, so the fill runs from 5 + 3 = 8 to 20 -
    // 3 = 17, and 7 and 18 stay white.
    DrawControlFrame(IntRect{5, 5, 20, 20}, 0x10000 | 0x200 | 0x100, &green);
    EXPECT_EQ(At(5, 5), Rgb(255, 255, 255));
    EXPECT_EQ(At(7, 7), Rgb(255, 255, 255)) << "outline and two rings take three pixels";
    EXPECT_EQ(At(8, 8), Rgb(10, 200, 10));
    EXPECT_EQ(At(17, 17), Rgb(10, 200, 10));
    EXPECT_EQ(At(18, 18), Rgb(255, 255, 255));
}

TEST_F(ButtonFacesTest, AnInvertedRectangleDrawsNothing) {
    // One call is inverted across and the other down, so each axis is tested by itself.
    DrawControlFrame(IntRect{20, 5, 5, 20}, 0x200, nullptr);
    DrawControlFrame(IntRect{5, 20, 20, 5}, 0x200, nullptr);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(At(x, y), Rgb(255, 255, 255));
}

TEST_F(ButtonFacesTest, AButtonFaceOrdersItsCornersAndPressedStylesAreGrey) {
    // The lower right corner is passed first; outline pixels at both 4,4 and 30,30 show that the
    // corners were put in order.
    DrawButtonFace(30, 30, 4, 4, 10);
    EXPECT_EQ(At(4, 4), System(2));
    EXPECT_EQ(At(30, 30), System(2));
    EXPECT_EQ(At(10, 10), Rgb(128, 128, 128));
    EXPECT_EQ(At(5, 10), System(0)) << "the pressed look: the light line in shadow";
}

} // namespace
