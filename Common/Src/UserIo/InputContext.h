// A tool's request for its defining points with a live preview: the context snaps every cursor
// position, calls the preview callback as the cursor moves and points are accepted, takes a point by a
// click or by press, drag and release, and ends at the maximum count, on an early finish or when
// another command is chosen.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class InputContext;

// Codes of the preview callback.
constexpr int16_t kPreviewMove = 0;     // the cursor moved with no button down
constexpr int16_t kPreviewPress = 1;    // a button went down, or a point was just accepted
constexpr int16_t kPreviewDrag = 2;     // the cursor moved during a drag after an accepted point
constexpr int16_t kPreviewDragEnd = 3;  // the pick ended with a drag
constexpr int16_t kPreviewClickEnd = 4; // the pick ended without a drag
constexpr int16_t kPreviewRedraw = 20;  // the view was redrawn, or the right button finished

// The key code of no key.
constexpr int16_t kNoKey = 126;

using InputPreviewCallback = int16_t (*)(InputContext* context, Vec3 point, int16_t code);

class InputContext {
public:
    InputContext(int16_t minimum, int16_t maximum);
    ~InputContext();
    InputContext(const InputContext&) = delete;
    InputContext& operator=(const InputContext&) = delete;

    // n zeroed point slots, count 0 and no preview entity; 1 on success.
    int AllocPoints(int16_t n);
    // Mode 1 ends at the maximum; mode 2 also on an early finish (right button, Escape with more than
    // the minimum, double click). Answers the finish request. The caller tests gCommandState after it.
    int16_t Run(int16_t mode);
    // As Run, and every point after the third is moved into the plane of the first three.
    int16_t RunPlanar(int16_t mode);
    // As Run, and Enter also ends it once the minimum count of points is given (answered as a finish
    // request); while the cursor moves, a readout beside it shows the distance and angle from the last
    // point taken.
    int16_t RunAndMeasure(int16_t mode);
    int PickPoint(int16_t* dragged);
    int WaitForPoint();
    int16_t TrackCursor(Vec3* point, int16_t* key);
    int TrackDrag();
    int AppendPoint();
    int HighlightSnappedFace(const Vec3& point);

    int16_t planeState = 0; // 0 free, -1 plane from the first pick, 1 fixed
    int16_t spare1 = 0;
    Vec3 planeNormal{0, 0, 1};
    int32_t count = 0;
    int16_t spare2 = 0;
    int16_t minimum = 0;
    int16_t maximum = 0;
    int16_t capacity = 20;
    Vec3* points = nullptr; // capacity + 3 slots; the one after the last holds the cursor point
    Vec3 lastPoint{0, 0, 0};
    int32_t lastPixelX = -1, lastPixelY = -1;
    int16_t lastSnapKind = -1;
    DrawingEntity* lastSnapEntity = nullptr;
    DrawingEntity* previewEntity = nullptr; // the caller's
    int16_t replaceLast = 0;
    uint8_t showPointSquares = 1;
    uint8_t rightButtonFinishes = 0;
    InputPreviewCallback callback = nullptr;
    int32_t callerValue = 0;
    int32_t highlightedId = -1;
    DrawingEntity* highlightedEntity = nullptr;
    uint8_t quietSnapDisplay = 1;
    uint8_t enterFinishes = 0;
    uint8_t measuring = 0;

private:
    void Preview(const Vec3& point, int16_t code);
    void ShowMeasure(const Vec3& cursor, int32_t px, int32_t py) const;
};
