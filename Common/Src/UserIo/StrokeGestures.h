// Stroke gestures in the drawing windows: with Ctrl and Shift held a dragged rectangle picks a quick
// action by its direction and size (construction lines, zoom in, zoom out, previous view, the display
// toggle of the clicked entity).
#pragma once

#include <cstdint>

// Stroke codes.
constexpr int16_t kStrokeNone = 0;
constexpr int16_t kStrokeHorizontal = 1;
constexpr int16_t kStrokeVertical = 3;
constexpr int16_t kStrokeZoomIn = 5;
constexpr int16_t kStrokePrevious = 6;
constexpr int16_t kStrokeZoomOut = 8;
constexpr int16_t kStrokeClick = 9;
constexpr int16_t kStrokeRotated = 10;

struct StrokePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The code 1, 3, 5, 6, 8 or 9 of a drag from (x0, y0) to (x1, y1), y growing downwards.
int16_t ClassifyStroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The direction cursor of a drag (21 while tool cursors are off).
int32_t StrokeCursor(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Follows a drag while Ctrl and Shift are held; true when a stroke was recognised. A key that ends the
// tracking reports a stroke with code 0, which performs nothing.
bool TrackStroke(StrokePoint* start, StrokePoint* end, int16_t* code);
// Performs the action of a stroke; answers the action's result.
int ExecuteStroke(int16_t code, const StrokePoint& start, const StrokePoint& end);
// The Ctrl+Shift hook: while the chord is held and strokes are allowed, tracks and performs one; 1
// when it did.
int ZoomWindowHook(int arg);
