// The recording drawing backend: calls are logged in the current context, nothing without one.
#include "Platform/Recording/SysDrawRecording.h"

#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"

#include <gtest/gtest.h>

// Draws into a memory context and compares the log kept for it with the expected lines. A call
// made before any context is current returns 0 and leaves no trace, and neither does an empty
// text. The scope makes the context current and leaves none current when it ends, while the log
// stays readable until it is cleared.
TEST(SysDrawRecording, CallsAreLoggedInTheCurrentContext) {
    SysDC* dc = SYS_CreateMemoryContext(100, 100);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(SYS_DrawLine(1, 2, 3, 4), 0); // no context yet
    {
        DrawingContextScope scope(dc);
        SYS_SetPen(2, 1, 1);
        SYS_DrawLine(1, 2, 3, 4);
        const int32_t xs[] = {0, 10, 10}, ys[] = {0, 0, 10};
        SYS_FillPolygon(4, 3, xs, ys, 1);
        SYS_DrawText(5, 6, String(u"Hi"), 1);
        SYS_DrawText(5, 6, String(), 1); // an empty text draws nothing
        SYS_SetColorRGB(RgbColor{1, 2, 3});
    }
    EXPECT_EQ(gCurrentDC, nullptr);
    // The polygon line puts the last argument before the points and omits the count of 3.
    const std::vector<std::string> expected = {"SetPen 2 1 1", "DrawLine 1 2 3 4",
                                               "FillPolygon 4 1 0,0 10,0 10,10", "DrawText 5 6 1 Hi",
                                               "SetColorRGB 1 2 3"};
    EXPECT_EQ(SYS_RecordedCalls(dc), expected);
    SYS_ClearRecordedCalls(dc);
    EXPECT_TRUE(SYS_RecordedCalls(dc).empty());
    SYS_DeleteMemoryContext(dc);
}
