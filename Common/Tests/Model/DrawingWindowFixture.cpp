// The drawing-window fixture of the display, selection and picking tests.
#include "DrawingWindowFixture.h"

#include "Model/EntityDisplay.h"
#include "Model/Picking.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"

LineStandIn::LineStandIn(int kind, const Vec3& a, const Vec3& b, const RgbColor& color) {
    attributes.kind = static_cast<uint8_t>(kind);
    const Vec3 ends[2] = {a, b};
    SetPoints(ends, 2);
    attributes.lineAttributes.color = color;
    UpdateExtents(17);
}

void LineStandIn::Draw(int mode) {
    // Mode 4 becomes 0 before the selection is looked at, so a selected line asked for mode 4 gets
    // the pen of mode 0, not that of mode 10.
    if (mode == 4)
        mode = 0;
    if (attributes.selected && mode == 1)
        mode = 10;
    SetEntityDrawPen(this, mode, nullptr);
    int32_t x1, y1, x2, y2;
    gCurrentView->PointToScreen(points[0], &x1, &y1);
    gCurrentView->PointToScreen(points[1], &x2, &y2);
    SYS_DrawLine(x1, y1, x2, y2);
}

int16_t LineStandIn::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    // Vertices go first, so near an end point the vertex wins over the segment.
    if (PickVertices(this, request, box, record))
        return 1;
    return request->segmentHits ? PickSegments(this, request, box, record) : 0;
}

void DrawingWindowFixture::SetUp() {
    savedDrawing_ = gDrawing, savedState_ = gAppState, savedOptions_ = gRenderOptions;
    savedPrefs_ = gPrefsManager, savedSelection_ = gSelection;
    gDrawing = &list;
    gAppState = &state;
    gRenderOptions = &options;
    gPrefsManager = &prefs;
    gSelection = &selection;
    gLastSelectRequest = selection.defaultRequest;
    prefs.SelectMode = 1;
    prefs.colorGroup->background = RgbColor{255, 255, 255};
    prefs.selectionGroup->selectColor = RgbColor{255, 0, 0};

    SYS_ClearWindowTable();
    window = SYS_CreateCanvasWindow(0, 0, kCanvasSize, kCanvasSize);
    ASSERT_GE(window, 0);
    canvas = SYS_GetWindowContext(window);
    ASSERT_NE(canvas, nullptr);
    state.currentWindow = static_cast<int16_t>(window);

    view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, kCanvasSize, kCanvasSize);
    view.SetViewWindow(Vec3{0, 0, 0}, Vec3{kCanvasSize, kCanvasSize, 0});
    gWindowView = gCurrentView = &view;
}

void DrawingWindowFixture::TearDown() {
    list.Clear(true);
    gWindowView = gCurrentView = nullptr;
    // A failed assertion in SetUp still leads to TearDown, so the window number can be negative
    // here.
    if (window >= 0)
        SYS_DestroyWindowNumber(window);
    SYS_SetDrawingContext(nullptr);
    gDrawing = savedDrawing_, gAppState = savedState_, gRenderOptions = savedOptions_;
    gPrefsManager = savedPrefs_, gSelection = savedSelection_;
}

LineStandIn* DrawingWindowFixture::AddLine(const Vec3& a, const Vec3& b, const RgbColor& color, int kind) {
    auto* line = new LineStandIn(kind, a, b, color);
    list.AddEntity(line);
    return line;
}

int32_t DrawingWindowFixture::PixelAt(double x, double y) const {
    int32_t px, py;
    view.WorldToScreen(x, y, 0.0, &px, &py);
    return SYS_GetContextPixel(canvas, px, py);
}

std::vector<int32_t> DrawingWindowFixture::Snapshot() const {
    std::vector<int32_t> pixels;
    // Row by row: pixel (3, 2) lands at index 2 * 200 + 3 = 403.
    for (int y = 0; y < kCanvasSize; ++y)
        for (int x = 0; x < kCanvasSize; ++x)
            pixels.push_back(SYS_GetContextPixel(canvas, x, y));
    return pixels;
}
