// The classification of strokes by direction and size, and their direction cursors.
#include "UserIo/StrokeGestures.h"

#include <gtest/gtest.h>

TEST(StrokeGestures, TheClassificationTableHolds) {
    struct Case {
        int dx, dy;
        int16_t code;
    };
    // Up to 4 both ways is no stroke, code 9. The straight codes 1 and 3 need a length above 20
    // and a sideways part of at most about a fifth: 6 against 30 is still straight, 7 is not, and
    // (20, 3) is too short.
    const Case cases[] = {
        {0, 0, 9},     {4, -4, 9},   {-4, 4, 9},    {5, 0, 6},     {0, 5, 8},     {0, -5, 6},
        {100, 19, 1},  {100, 21, 5}, {-100, 19, 1}, {-100, 21, 8}, {100, -21, 6}, {100, 0, 1},
        {6, -30, 3},   {7, -30, 6},  {-6, 30, 3},   {0, 100, 3},   {30, 30, 5},   {-30, 30, 8},
        {-30, -30, 6}, {30, -30, 6}, {21, 4, 1},    {-21, 0, 1},   {20, 3, 5},    {0, 21, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyStroke(200, 200, 200 + c.dx, 200 + c.dy), c.code) << c.dx << "," << c.dy;
}

// The last stroke, of one unit each way, is too small to have a direction and gets a cursor of its
// own.
TEST(StrokeGestures, EachDirectionShowsItsCursor) {
    EXPECT_EQ(StrokeCursor(0, 0, 100, 0), 408);
    EXPECT_EQ(StrokeCursor(0, 0, 0, 100), 407);
    EXPECT_EQ(StrokeCursor(0, 0, 50, 50), 409);
    EXPECT_EQ(StrokeCursor(0, 0, 50, -50), 411);
    EXPECT_EQ(StrokeCursor(0, 0, -50, 50), 410);
    EXPECT_EQ(StrokeCursor(0, 0, 1, 1), 21);
}
