// The hotspot (kind 28): a clickable label at one point of the drawing, drawn in a small box of screen
// pixels beside the point whatever the zoom. Clicking its box while a point is asked for switches the
// work layer, isolates a named layer, changes the standard view or zooms to the whole drawing.
#pragma once

#include "Foundation/String.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

constexpr uint8_t kHotspotKind = 28;

// Action bits, run in this order: 0x01, else 0x02, else 0x08; then 0x10; then 0x04.
constexpr uint32_t kHotspotNextLayer = 0x01;
constexpr uint32_t kHotspotPreviousLayer = 0x02;
constexpr uint32_t kHotspotZoomAll = 0x04;
constexpr uint32_t kHotspotIsolateLayer = 0x08;
constexpr uint32_t kHotspotStandardView = 0x10;

// The label box in window pixels.
struct HotspotBox {
    int32_t left, top, right, bottom;
};

class HotspotEntity : public DrawingEntity {
public:
    // Kind 28 with the label "HOT", the layer name "Layer1", width, actions and view code 0.
    HotspotEntity();
    ~HotspotEntity() override;

    // Record version 2 (counted wide texts) for file version 9 and above, else 1 (32 8-bit characters).
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    // 101; 100 for encoding 4, an unknown record version or a damaged record (the hotspot keeps its
    // fields, and the reader keeps the record as a placeholder).
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // 7 records an image of the own fields and the points; 8 releases an image's texts.
    void RecordUndo(int itemKind, intptr_t mode) override;
    // A copy with the transformed anchor and a new id, deselected and regenerated, not in the drawing.
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;

    // 1 when the window pixel lies strictly inside the label box (measured width), after running the
    // actions; else 0.
    int16_t Activate(int32_t x, int32_t y);
    // The label box about the anchor's pixel in the current view; `forDrawing` replaces a measured width
    // of 0 by the label's length x 10. False without a current view or an anchor.
    bool GetLabelBox(bool forDrawing, HotspotBox* box);

    String label{u"HOT"};
    int16_t labelWidth = 0; // pixels; 0: measured from the label
    uint32_t actions = 0;
    int16_t viewCode = 0;
    String layerName{u"Layer1"};
};

// The standard view that view code 1 to 4 chooses (3, 4, 5, 9); 0 for any other code.
int StandardViewOfCode(int viewCode);

// The Point tool's receiver of typed coordinates: moves the prompt bar's entity to them, or makes a new
// hotspot there.
void OnPointPromptInput(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
