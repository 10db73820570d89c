// The hotspot entity: its record, undo image, label box, drawing and actions.
#include "Model/HotspotEntity.h"

#include "Drafting/TextStyle.h"
#include "Files/FileValues.h"
#include "Foundation/CodePage.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RecordBounds.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Shell/QuickBar.h"
#include "UserIo/RectOps.h"
#include "UserIo/UndoList.h"
#include "Views/NamedViews.h"
#include "Views/ViewRecord.h"

#include <cstring>

namespace {

constexpr int kFixedTextChars = 32; // the 8-bit texts of record version 1, terminator included
constexpr int kLabelFontSize = 10;
constexpr int kZoomAllCommand = 24;

// The own fields as undo keeps them. The texts are shared copies owned by whoever holds the image:
// the undo item, until it restores them into the hotspot or frees them through RecordUndo (8).
struct HotspotImage {
    String* label;
    int16_t labelWidth;
    uint32_t actions;
    int16_t viewCode;
    String* layerName;
};

// One static image serves all captures, and the next capture overwrites its two pointers without
// freeing them. The texts must therefore have been taken over by an undo item, or released, before
// another capture runs.
HotspotImage gCaptured;

// Returns the address of the shared image, or null for null or an entity of another kind. The two
// texts are new heap copies, so later edits to the hotspot do not change what the image holds.
const void* CaptureHotspot(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kHotspotKind)
        return nullptr;
    auto* hotspot = static_cast<HotspotEntity*>(entity);
    gCaptured = {new String(hotspot->label), hotspot->labelWidth, hotspot->actions, hotspot->viewCode,
                 new String(hotspot->layerName)};
    return &gCaptured;
}

void ReleaseImage(const HotspotImage& image) {
    delete image.label;
    delete image.layerName;
}

// The kind test makes the downcast valid, and the length test turns away data that is not exactly
// one image, whose bytes would otherwise be used as text pointers.
void RestoreHotspot(DrawingEntity* entity, const void* data, int32_t length) {
    if (!entity || entity->Kind() != kHotspotKind || !data || length != int32_t(sizeof(HotspotImage)))
        return;
    auto* hotspot = static_cast<HotspotEntity*>(entity);
    HotspotImage image;
    std::memcpy(&image, data, sizeof image);
    // The texts are assigned by value, so the hotspot keeps its own strings when the image's two
    // are deleted below. Releasing must stay the last step.
    hotspot->label = *image.label;
    hotspot->labelWidth = image.labelWidth;
    hotspot->actions = image.actions;
    hotspot->viewCode = image.viewCode;
    hotspot->layerName = *image.layerName;
    // The undo list frees the image's bytes after this: the texts are taken over here.
    ReleaseImage(image);
}

// Always writes 32 bytes: at most 31 characters, then zeros from the cleared array. A label of 40
// characters is stored as its first 31 and one zero, while "HOT" is followed by 29 zeros.
void WriteFixedText(FILE* file, int16_t encoding, const String& text) {
    char bytes[kFixedTextChars] = {};
    const int n = text.Length() < kFixedTextChars - 1 ? text.Length() : kFixedTextChars - 1;
    for (int i = 0; i < n; ++i)
        bytes[i] = WideToSingleByte(text[i]);
    WriteCharArray(file, encoding, bytes, kFixedTextChars);
}

void ReadFixedText(FILE* file, int16_t encoding, String& text) {
    char bytes[kFixedTextChars + 1] = {};
    ReadCharArray(file, encoding, bytes, kFixedTextChars);
    // A field filled to its last byte has no terminator, so the 32nd byte is forced to zero and at
    // most 31 characters are taken.
    bytes[kFixedTextChars - 1] = 0;
    text.AssignNarrow(bytes);
}

// A counted wide text of at most 31 characters kept; false when its length cannot be right.
bool ReadCountedLabel(FILE* file, int16_t encoding, const RecordBounds& bounds, String& text) {
    // The stored count is tested before anything is read by it. The position is tested again after
    // the read, so a text that leaves the record also counts as damage.
    if (!bounds.CountedTextFits(file, encoding))
        return false;
    char16_t units[kFixedTextChars] = {};
    ReadCountedWideText(file, encoding, units, kFixedTextChars);
    text = units;
    return bounds.Holds(file);
}

} // namespace

HotspotEntity::HotspotEntity() {
    attributes.kind = kHotspotKind;
    attributes.subtype = 0;
}

HotspotEntity::~HotspotEntity() = default;

int StandardViewOfCode(int viewCode) {
    switch (viewCode) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 5;
    case 4:
        return 9;
    default:
        return 0;
    }
}

// The start returned by BeginSizedRecord goes back to EndSizedRecord, so nothing may return
// between the two. The order and widths of the fields must match ReadData, which has only the
// version to tell it the form of the texts.
int16_t HotspotEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const long start = BeginSizedRecord(file, encoding);
    const int16_t version = fileVersion >= 9 ? 2 : 1;
    WriteShortValue(file, encoding, version);
    if (version == 1)
        WriteFixedText(file, encoding, label);
    else
        WriteCountedString(file, encoding, label);
    WriteShortValue(file, encoding, labelWidth);
    WriteLongValue(file, encoding, static_cast<int32_t>(actions));
    WriteShortValue(file, encoding, viewCode);
    if (version == 1)
        WriteFixedText(file, encoding, layerName);
    else
        WriteCountedString(file, encoding, layerName);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t HotspotEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // Failed reads are counted, not reported one by one. The count taken here is compared once at
    // the end, so a failure in any value read between rejects the whole record.
    const uint32_t failures = ValueReadFailureCount();
    RecordBounds bounds;
    if (!bounds.Begin(file, encoding))
        return DamagedRecord(u"hotspot", u"its length does not fit the file");
    const int16_t version = ReadShortValue(file, encoding);
    if (version != 1 && version != 2)
        return kRecordNotThis;

    // Read into locals so that a damaged record leaves the hotspot as it was.
    String newLabel, newLayer;
    bool good = true;
    if (version == 1)
        ReadFixedText(file, encoding, newLabel);
    else
        good = ReadCountedLabel(file, encoding, bounds, newLabel);
    // After a bad label the file position means nothing, so the remaining reads are skipped and
    // the zeros are never stored, because the test below returns first.
    const int16_t newWidth = good ? ReadShortValue(file, encoding) : 0;
    const uint32_t newActions = good ? static_cast<uint32_t>(ReadLongValue(file, encoding)) : 0;
    const int16_t newViewCode = good ? ReadShortValue(file, encoding) : 0;
    if (good && version == 1)
        ReadFixedText(file, encoding, newLayer);
    else if (good)
        good = ReadCountedLabel(file, encoding, bounds, newLayer);
    if (!good || !bounds.Holds(file) || ValueReadFailureCount() != failures)
        return DamagedRecord(u"hotspot", u"a text runs past the record's end");

    label = newLabel;
    labelWidth = newWidth;
    actions = newActions;
    viewCode = newViewCode;
    layerName = newLayer;
    return kRecordDone;
}

void HotspotEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (itemKind == 8) {
        // For kind 8 the mode argument carries the address of an undo image. Only the two texts
        // are deleted here; the image's own bytes are left alone.
        if (mode) {
            HotspotImage image;
            std::memcpy(&image, reinterpret_cast<const void*>(mode), sizeof image);
            ReleaseImage(image);
        }
        return;
    }
    if (RecordCommonUndoItem(this, itemKind, mode) || !gUndoList || itemKind != 7)
        return;
    const void* image = CaptureHotspot(this);
    if (!gUndoList->RecordData(this, image, int32_t(sizeof(HotspotImage)), RestoreHotspot, CaptureHotspot))
        ReleaseImage(gCaptured); // no item took the copies
    // The image holds no coordinates, so the anchor is recorded as a separate item. Without it,
    // undo would bring back the label and actions but not the position.
    gUndoList->RecordPoints(this);
}

DrawingEntity* HotspotEntity::Duplicate(const ::Transform* transform) {
    if (!points || pointCount < 1)
        return nullptr;
    auto* copy = new HotspotEntity;
    Vec3 anchor = points[0];
    if (transform)
        TransformPoint(anchor, points[0], *transform);
    copy->SetPoints(&anchor, 1);
    // The copy is useless without its single anchor, so it is discarded when SetPoints did not
    // leave exactly one point.
    if (!copy->points || copy->pointCount != 1) {
        copy->DeleteThis(1);
        return nullptr;
    }
    copy->attributes.CopyWithNewId(&attributes);
    copy->label = label;
    copy->labelWidth = labelWidth;
    copy->actions = actions;
    copy->viewCode = viewCode;
    copy->layerName = layerName;
    // Cleared after the attributes are copied, so that the original's selected state cannot carry
    // over.
    copy->attributes.selected = 0;
    copy->Regenerate();
    return copy;
}

// Builds no outline, because the label box depends on the view and is worked out at each draw and
// click.
int16_t HotspotEntity::Regenerate() {
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

bool HotspotEntity::GetLabelBox(bool forDrawing, HotspotBox* box) {
    if (!gCurrentView || !points || pointCount < 1)
        return false;
    int32_t sx = 0, sy = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &sx, &sy);
    // A stored width wins over measuring. With labelWidth 40 the half width is 40 / 2 + 10 = 30,
    // giving a box 60 pixels wide and 20 high. If "HOT" measures 0, drawing assumes 30 and gets a
    // half of 25, while a click test keeps 0 and gets 10.
    int32_t width = labelWidth;
    if (width == 0) {
        TextStyle font;
        font.fontId = 0;
        font.pixelSize = kLabelFontSize;
        font.style = 0;
        int32_t height = 0;
        width = SYS_GetTextExtentWithFont(font, label, &height);
        if (width == 0 && forDrawing)
            width = label.Length() * 10;
    }
    const int32_t half = width / 2 + 10;
    *box = {sx - half, sy - 10, sx + half, sy + 10};
    return true;
}

void HotspotEntity::Draw(int mode) {
    if ((gAppState && gAppState->printing) || !gCurrentView)
        return;
    if (gAppState)
        gAppState->somethingDrawn = 1;
    SetEntityDrawPen(this, mode, nullptr);
    SYS_SelectFont(0, kLabelFontSize, 0, 0.0);
    HotspotBox box;
    // Success also guarantees that there is an anchor, which the projection below reads without a
    // test of its own.
    if (!GetLabelBox(true, &box))
        return;
    int32_t sx = 0, sy = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &sx, &sy);
    // Mode 0 paints the box over in the background colour, 2 and -2 draw the bare outline, and any
    // other mode draws the frame with the label.
    if (mode == 0) {
        SYS_SetColorRGB(BackgroundColor());
        SYS_FillRect(2, box.left, box.top, box.right, box.bottom, 0);
    } else if (mode == 2 || mode == -2) {
        SYS_DrawRectOutline(box.left, box.top, box.right, box.bottom);
    } else {
        DrawRectFrame(box.left, box.top, box.right, box.bottom, 0);
        SetEntityDrawPen(this, mode, nullptr);
        SYS_DrawText(box.left + 5, sy + 5, label, 0);
    }
}

int16_t HotspotEntity::Activate(int32_t x, int32_t y) {
    HotspotBox box;
    if (!GetLabelBox(false, &box))
        return 0;
    // Pixels on the box's edge do not count as a hit.
    if (!(box.left < x && x < box.right && box.top < y && y < box.bottom))
        return 0;
    // At most one layer action runs, the first that matches, whereas the view actions are tested
    // independently. Actions 0x13 step to the next layer, ignore the previous-layer bit, then set
    // the standard view.
    if (actions & kHotspotNextLayer) {
        SelectNextWorkLayer(1);
    } else if (actions & kHotspotPreviousLayer) {
        SelectPreviousWorkLayer(1);
    } else if ((actions & kHotspotIsolateLayer) && gLayers) {
        // An unknown layer name leaves the layers as they are. Mode 3 isolates without asking the
        // user for a layer and redraws without the zoom command that mode 1 sends.
        const uint16_t layer = gLayers->FindLayerByNameAny(layerName, true, 0xffff);
        if (layer != kNoLayer)
            IsolateLayer(layer, 3);
    }
    if (actions & kHotspotStandardView) {
        if (const int view = StandardViewOfCode(viewCode))
            SelectStandardView(view);
    }
    // Runs last, so that the zoom applies to the view direction chosen just above.
    if ((actions & kHotspotZoomAll) && gCurrentView)
        gCurrentView->ViewCommand(kZoomAllCommand);
    // A click inside the box returns 1 even when no action bit was set or an action found nothing
    // to do.
    return 1;
}

void OnPointPromptInput(const String* texts, const uint8_t*, uint8_t, int16_t) {
    // Texts 0, 1 and 2 are X, Y and Z, all converted before anything is changed.
    const double value[3] = {texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    DrawingEntity* entity = GetPromptEntity(1);
    if (entity) {
        entity->Display(4);
        BeginUndo(StringRef(StringNo(919)).GetString().Text());
        // Recorded before SetPoints, so that the item holds the old coordinates.
        entity->RecordUndo(7, 0);
    } else {
        // Leaves before an undo group is opened, so none is left without its EndUndo.
        if (!gDrawing)
            return;
        entity = new HotspotEntity;
        gDrawing->AddEntity(entity);
        BeginUndo(StringRef(StringNo(920)).GetString().Text());
        entity->RecordUndo(4, 0);
    }
    EndUndo();
    const Vec3 point{value[0], value[1], value[2]};
    // Replaces whatever points the entity had by the typed one. Regenerate follows so that extents
    // and snap points match it before it is displayed.
    entity->SetPoints(&point, 1);
    entity->Regenerate();
    entity->Display(1);
    const String labels[3] = {StringRef(StringNo(134)).GetString(), StringRef(StringNo(135)).GetString(),
                              StringRef(StringNo(136)).GetString()};
    DefinePromptField(3, labels, value, nullptr, -1);
}
