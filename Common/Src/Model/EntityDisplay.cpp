// Drawing of entities: the display, draw, vertex-handle and frame-axes slots of the entity base, the
// entity pen, and invalidation of the window area an entity covers.
#include "Model/EntityDisplay.h"

#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolylineDrawing.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// Draws entities in the current window and marks the area they cover for repainting. Display opens
// the drawing context and then either invalidates the entity's area or calls Draw, which sets the
// pen, sends the polylines through ForEachDrawnPolyline and adds handles, grips and vertex marks
// on top. Pen colours come from the entity, its layer, the preferences and a map of ghost colours,
// created on first use and shared by the functions here. The application state, preferences,
// render options and current view may each be absent, and the code then uses a fallback or draws
// less.
std::unordered_map<const DrawingEntity*, RgbColor>& GhostColors() {
    static std::unordered_map<const DrawingEntity*, RgbColor> colors;
    return colors;
}

int ScratchCapacity() {
    return gAppState ? gAppState->scratchCapacity : kScratchCapacity;
}

Vec3 AsDouble(const Vec3f& f) {
    return Vec3{f.x, f.y, f.z};
}

int16_t CurrentWindowNumber() {
    return gAppState ? gAppState->currentWindow : -1;
}

} // namespace

SysDC* CurrentWindowContext() {
    if (!gAppState || gAppState->printing || gAppState->quietMode)
        return nullptr;
    return SYS_GetWindowContext(gAppState->currentWindow);
}

// Static modes 1 and 12 are the unshaded ones; every other value counts as shaded. Without render
// options the mode is taken as 1.
bool IsShadedDisplayMode() {
    const int mode = gRenderOptions ? gRenderOptions->StaticMode : 1;
    return mode != 1 && mode != 12;
}

RgbColor BackgroundColor() {
    if (gPrefsManager && gPrefsManager->colorGroup)
        return gPrefsManager->colorGroup->background;
    return RgbColor{240, 240, 240};
}

RgbColor HighlightColor() {
    if (gPrefsManager && gPrefsManager->selectionGroup)
        return gPrefsManager->selectionGroup->selectColor;
    return RgbColor{255, 0, 0};
}

// When this is false, Draw shows a selection by grips and EntityPenColor leaves the highlight
// colour out.
bool HighlightByColor() {
    return !gPrefsManager || gPrefsManager->SelectMode != 0;
}

// A null colour removes the entry. The key is the entity's address, so an entry should go before
// its entity is freed, or a later entity at the same address would take over the colour.
void SetEntityGhostColor(const DrawingEntity* entity, const RgbColor* color) {
    if (!entity)
        return;
    if (color)
        GhostColors()[entity] = *color;
    else
        GhostColors().erase(entity);
}

// The pointer leads into the map and stays valid only until that entry is erased or the map is
// cleared.
const RgbColor* EntityGhostColor(const DrawingEntity* entity) {
    auto& colors = GhostColors();
    if (colors.empty())
        return nullptr;
    auto found = colors.find(entity);
    return found == colors.end() ? nullptr : &found->second;
}

void ClearEntityGhostColors() {
    GhostColors().clear();
}

// For modes 1, 3, 100 and -10 a ghost colour wins, but only when no colour was given; next comes
// the layer's colour, if the layer uses one, even over a given colour; then the given colour, then
// the entity's own.
RgbColor EntityPenColor(DrawingEntity* entity, int mode, const RgbColor* given, int* style) {
    const LineAttributes& line = entity->attributes.lineAttributes;
    RgbColor color = given ? *given : line.color;
    const uint16_t layer = entity->GetLayer();
    const bool layerColor = gLayers && gLayers->UsesLayerColor(layer);
    auto takeLayerColor = [&] {
        if (layerColor)
            gLayers->GetLayerColor(layer, color);
    };
    int penStyle = 1;
    switch (mode) {
    case 1:
    case 3:
    case 100:
    case -10:
        takeLayerColor();
        if (const RgbColor* ghost = given ? nullptr : EntityGhostColor(entity))
            color = *ghost;
        break;
    // Erasing paints in the background colour, with style 0 to tell the caller so.
    case 0:
    case 4:
        color = BackgroundColor();
        penStyle = 0;
        break;
    case 2:
    case -2:
        takeLayerColor();
        penStyle = 2;
        break;
    case 10:
        if (HighlightByColor())
            color = HighlightColor();
        else
            takeLayerColor();
        break;
    default:
        break;
    }
    if (style)
        *style = penStyle;
    return color;
}

void SetEntityDrawPen(DrawingEntity* entity, int mode, const RgbColor* given) {
    if (!entity)
        return;
    const LineAttributes& line = entity->attributes.lineAttributes;
    int width;
    // A positive width is in pixels already. Zero or less is one pixel on paper; on screen it is
    // converted and held between 1 and 400.
    if (line.lineWidth > 0) {
        width = std::max(1, static_cast<int>(line.lineWidth));
    } else if (gAppState && gAppState->printing) {
        width = 1;
    } else {
        width = std::clamp(WidthToPixels(GetEntityLineWidth(entity, line.lineWidth)), 1, 400);
    }
    // Added after the limit, so the final width can exceed 400.
    if (gAppState && gAppState->extraPenWidth)
        width += gAppState->extraPenWidth;

    int style = 1;
    const RgbColor color = EntityPenColor(entity, mode, given, &style);
    // Only exact white is replaced when printing; 255, 255, 254 keeps its own colour.
    if (gAppState && gAppState->printing && color.red == 255 && color.green == 255 && color.blue == 255)
        SYS_SetColorIndex(0);
    else
        SYS_SetColorRGB(color);
    // An erasing pen is wider in a shaded display, so that no rim of the old image stays.
    if ((mode == 0 || mode == 4) && IsShadedDisplayMode())
        width += 4;
    // Direct drawing takes the width alone, so the pen style worked out above has no effect there.
    if (gAppState && gAppState->directDraw)
        SYS_SetPenWidth(width);
    else
        SYS_SetPen(static_cast<int16_t>(style), static_cast<int16_t>(width), 1);
}

// Extents are built on first need, and the drawing box is updated only at that moment. The result
// is 0 when the entity still has none after the update.
int16_t EnsureEntityExtents(DrawingEntity* entity) {
    if (!entity)
        return 0;
    if (!entity->extents) {
        entity->UpdateExtents(17);
        if (entity->extents)
            UpdateDrawingBox(entity);
    }
    return entity->extents != nullptr;
}

int16_t InvalidateEntityArea(DrawingEntity* entity) {
    if (!EnsureEntityExtents(entity))
        return 0;
    const int16_t window = CurrentWindowNumber();
    if (IsShadedDisplayMode()) {
        SYS_InvalidateWindowRect(window, 0, 0, -1, -1);
        return 1;
    }
    const LineAttributes& line = entity->attributes.lineAttributes;
    // b is the margin for line width and arrowheads in pixels. Widths from 0 to 1 add nothing,
    // since h below already covers them.
    int b = 0;
    if (line.lineWidth > 1)
        b = static_cast<int>(line.lineWidth);
    else if (line.lineWidth < 0)
        b = WidthToPixels(line.lineWidth);
    if (line.GetStartArrowFlag() || line.GetEndArrowFlag()) {
        b = std::max(b, WidthToPixels(2.0 * line.arrowLength));
        b = std::max(b, WidthToPixels(2.0 * line.arrowWidth));
    }
    const EntityExtents& e = *entity->extents;
    int h = (entity->attributes.displayFlags & 1) ? 10 : 5;
    const int kind = entity->attributes.kind;
    // These kinds get a further margin of a fifth of their height. With top 100, bottom 200 and b
    // 5, h grows by 110 / 5 = 22 from 5 to 27, so the area runs from 68 to 232.
    if (kind == 5 || kind == 33)
        h += (e.bottom - e.top + 2 * b) / 5;
    int32_t left, top, right, bottom;
    // Either of the two whole view bits makes the entity's own box irrelevant, and the area of the
    // view is used instead.
    if ((entity->attributes.displayFlags & 6) && gCurrentView) {
        left = gCurrentView->SMinX;
        top = gCurrentView->SMinY;
        right = gCurrentView->SMaxX;
        bottom = gCurrentView->SMaxY;
    } else {
        left = std::max(0, e.left - b - h);
        top = std::max(0, e.top - b - h);
        right = e.right + b + h;
        bottom = e.bottom + b + h;
    }
    SYS_InvalidateWindowRect(window, left, top, right, bottom);
    return 1;
}

// The kind of the first mark decides for the whole list.
void DrawVertexMarks(DrawingEntity* entity, int mode) {
    if (!entity || entity->vertexMarkCount == 0 || entity->vertexMarks[0].kind != 1 || !gCurrentView)
        return;
    const ViewRecord& view = *gCurrentView;
    // The shift scales with the view, 0.75 percent of its width: a view 200 wide moves the marks
    // by 1.5 against the view normal.
    const double shift = 0.0075 * (view.viewMax.x - view.viewMin.x);
    for (int32_t i = 0; i < entity->vertexMarkCount; ++i) {
        const int32_t v = entity->vertexMarks[i].vertex;
        // A mark can name a vertex the entity does not have; it is skipped instead of reading past
        // the array.
        if (v < 0 || v >= entity->pointCount || !entity->points)
            continue;
        const Vec3& p = entity->points[v];
        if (mode == 1 || mode == 2 || mode == -2) {
            SYS_SetColorRGB(HighlightColor());
            const Vec3 moved{p.x - shift * view.viewNormal.x, p.y - shift * view.viewNormal.y,
                             p.z - shift * view.viewNormal.z};
            DrawPointDiamond(moved, mode);
        } else if (mode == 0) {
            int32_t x = 0, y = 0;
            view.PointToScreen(p, &x, &y);
            // Erasing does not draw: it invalidates a small box around the mark. A vertex at 100,
            // 50 gives 96, 46 to 105, 55.
            SYS_InvalidateWindowRect(CurrentWindowNumber(), x - 4, y - 4, x + 5, y + 5);
        }
    }
}

void DrawingEntity::Display(int mode) {
    DrawingContextScope scope(CurrentWindowContext());
    const int kind = attributes.kind;
    // In a shaded display the kinds listed below are not drawn directly but left to the repaint.
    // Other kinds take this way only for kDrawInvalidate, and kDrawAlways skips the branch.
    if (IsShadedDisplayMode() && mode != kDrawAlways) {
        const bool repainted = kind == 3 || kind == 4 || kind == 15 || kind == 21 || kind == 31;
        if (repainted || mode == kDrawInvalidate) {
            InvalidateEntityArea(this);
            return;
        }
    }
    // Must follow the shaded test, which needs to tell kDrawAlways from a normal draw.
    if (mode == kDrawAlways)
        mode = kDrawNormal;
    // Marked vertices show by their marks, not by the selected look of the whole entity.
    const uint8_t selected = attributes.selected;
    // With the flag cleared, Draw does not turn a normal draw into a highlighted one.
    if (vertexMarkCount > 0)
        attributes.selected = 0;
    if (mode == kDrawErase || mode == kDrawInvalidate)
        InvalidateEntityArea(this);
    else
        Draw(mode);
    // Every path after the flag was cleared has to reach this line; an early return in between
    // would lose the entity's selection.
    attributes.selected = selected;
}

// Float points come first and the entity's own points serve only when there are none. The callback
// may overwrite the array it gets, because each call passes a temporary copy.
void ForEachDrawnPolyline(DrawingEntity* entity, const std::function<void(int count, Vec3* points)>& draw) {
    const int kind = entity->attributes.kind;
    // Points and lines are left out because they can be drawn from their own points without float
    // points.
    if (entity->floatPointCount == 0 && kind != kPointKind && kind != kLineKind)
        entity->RegenGeometry(2, 0, 0);
    const int capacity = ScratchCapacity();
    const Vec3f* floats = entity->floatPoints;
    const int32_t floatCount = entity->floatPointCount;
    if (floatCount > 0 && floats) {
        // These modes hold separate segments, two points each. Five points give 0-1 and 2-3, and
        // the odd last one is not drawn.
        if (entity->floatPointMode == 2 || entity->floatPointMode == 6) {
            for (int32_t i = 0; i + 1 < floatCount; i += 2) {
                Vec3 pair[2] = {AsDouble(floats[i]), AsDouble(floats[i + 1])};
                draw(2, pair);
            }
        } else if (floatCount < capacity) {
            if (entity->floatPointMode == 1) {
                std::vector<Vec3> scratch(static_cast<size_t>(floatCount));
                for (int32_t i = 0; i < floatCount; ++i)
                    scratch[static_cast<size_t>(i)] = AsDouble(floats[i]);
                draw(floatCount, scratch.data());
            }
        } else if (entity->floatPointMode == 1) {
            // Too many for the scratch buffer: drawn as consecutive segments.
            for (int32_t i = 0; i + 1 < floatCount; ++i) {
                Vec3 pair[2] = {AsDouble(floats[i]), AsDouble(floats[i + 1])};
                draw(2, pair);
            }
        }
    } else if (entity->pointCount > 0 && entity->points) {
        // Copies: the polyline primitive overwrites its array with view coordinates.
        const Vec3* points = entity->points;
        // This line subtype also stores unconnected pairs, so joining all its points would draw
        // segments that do not belong to it.
        if (kind == kLineKind && entity->attributes.subtype == 2) {
            for (int32_t i = 0; i + 1 < entity->pointCount; i += 2) {
                Vec3 pair[2] = {points[i], points[i + 1]};
                draw(2, pair);
            }
        } else {
            std::vector<Vec3> copy(points, points + std::min(entity->pointCount, capacity));
            draw(static_cast<int>(copy.size()), copy.data());
        }
    }
}

void DrawingEntity::Draw(int mode) {
    if (mode == 4)
        mode = kDrawErase;
    // Only a normal draw becomes a highlight; an erase of a selected entity must stay an erase.
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    SetEntityDrawPen(this, mode, nullptr);
    const LineAttributes* line = &attributes.lineAttributes;
    ForEachDrawnPolyline(this, [line](int count, Vec3* points) { DrawPolyline(count, points, line, 2); });
    if (attributes.displayFlags & 1)
        DrawVertexHandles(2, mode);
    // The selected flag is enough in any mode, so erasing a selected entity reaches its grips too.
    if (!HighlightByColor() && (mode == 10 || mode == -10 || attributes.selected))
        DrawEntityGrips(this, mode);
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
}

int DrawingEntity::DrawVertexHandles(int handleType, int mode) {
    if (handleType != 2 && handleType != 4)
        return 0;
    for (int32_t i = 0; i < pointCount && points; ++i)
        DrawPointDiamond(points[i], mode);
    return pointCount;
}

void DrawingEntity::DrawFrameAxes(int mode) {
    // An entity without a frame of its own shows axes only when the mode asks for them, and
    // showFrames must be on in either case.
    if (!gAppState || !gAppState->showFrames || (!frame && mode != kDrawFrameAxes))
        return;
    EntityFrame f;
    if (!GetFrame(&f))
        return;
    const double length = GetFrameAxisLength();
    const Vec3* axes[3] = {&f.xAxis, &f.yAxis, &f.zAxis};
    const int16_t colors[3] = {2, 4, 3};
    for (int i = 0; i < 3; ++i) {
        Vec3 axis = *axes[i], unit;
        // The axes are brought to unit length so that their drawn length depends on the view and
        // not on the stored vectors.
        axis.Normalize(unit);
        const Vec3 end{f.origin.x + length * unit.x, f.origin.y + length * unit.y,
                       f.origin.z + length * unit.z};
        SYS_SetColorIndex(colors[i]);
        Vec3 line[2] = {f.origin, end};
        DrawPolyline(2, line, nullptr, 2);
        DrawPointSquare(end, 1);
    }
    // The origin comes last, so its square lies over the starts of the axes. Colour index 0 stays
    // set afterwards, and later drawing has to choose its own colour.
    SYS_SetColorIndex(0);
    DrawPointSquare(f.origin, 1);
}

// Takes 9.5 percent of the smaller view side, so the axes keep their apparent size when zooming: a
// view of 200 by 100 gives 9.5. Without a view the length is 0.
double GetFrameAxisLength() {
    if (!gCurrentView)
        return 0.0;
    const double width = std::fabs(gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    const double height = std::fabs(gCurrentView->viewMax.y - gCurrentView->viewMin.y);
    return 0.095 * std::fmin(width, height);
}
