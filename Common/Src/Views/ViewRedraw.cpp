// Redraw of a drawing window through a view in a display mode: the plain wireframe path and the OpenGL
// shaded path with its entity passes, the entities drawn over the OpenGL picture afterwards.
#include "Views/ViewRedraw.h"

#include "AcisGEI/AcisHiddenLine.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/TextEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/DrawingPasses.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/RgbColor.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Prompt.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"
#include "Views/LineBatches.h"
#include "Views/PrintLayout.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

int16_t gTransparentPass = 0;

namespace {

constexpr uint16_t kStrokeFont = 32000;

// Keeps gCurrentView as it was on entry whatever path the redraw takes.
class CurrentViewScope {
public:
    explicit CurrentViewScope(ViewRecord* view) : saved_(gCurrentView) { gCurrentView = view; }
    ~CurrentViewScope() { Restore(); }
    void Restore() const { gCurrentView = saved_; }
    CurrentViewScope(const CurrentViewScope&) = delete;
    CurrentViewScope& operator=(const CurrentViewScope&) = delete;

private:
    ViewRecord* saved_;
};

// The window's sheet is shown over the drawing: its page frames, outline and paper edge.
bool PrintLayoutShown() {
    return gAppState && gAppState->printLayout && gAppState->printLayout->showSheet;
}

bool GLAvailable() {
    return gAppState && gAppState->openGLUsable;
}

bool IsGouraudFastMode(int mode) {
    return GLAvailable() && mode >= 2 && mode <= 4;
}

// The current window's drawing context, null when there is none.
SysDC* CurrentWindowDC() {
    return gAppState ? SYS_GetWindowContext(gAppState->currentWindow) : nullptr;
}

// Erases the window to its background before a wireframe picture.
void EraseToBackground(const ViewRecord* view) {
    SysDC* dc = CurrentWindowDC();
    if (!dc)
        return;
    DrawingContextScope scope(dc);
    // The background of the colour preferences, as OpenGL clears its frames and the axes erase.
    RgbColor background{255, 255, 255};
    if (gPrefsManager && gPrefsManager->colorGroup)
        background = gPrefsManager->colorGroup->background;
    SYS_SetColorRGB(background);
    SYS_FillRect(2, view->SMinX, view->SMinY, view->SMaxX, view->SMaxY, 0);
}

void DrawWorkPlane() {
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->Draw(1);
}

// An entity that the OpenGL passes leave for drawing over the finished picture.
bool IsDeferred(DrawingEntity* entity) {
    const int kind = entity->Kind();
    const int subtype = entity->attributes.subtype;
    switch (kind) {
    case kTextKind:
        return static_cast<TextEntity*>(entity)->GetFont() != kStrokeFont;
    case kDimensionKind:
        // Its texts are drawn as texts are: after the frame, unless they are stroke lines.
        return !static_cast<DimensionEntity*>(entity)->HasStrokeFontText();
    case 8:
        return subtype == 50 || subtype == 51;
    case 9:
        return subtype == 3;
    case 6:
    case 21:
    case 41:
        return true;
    case 28:
        // A hotspot draws its label box with the window's 2D primitives: inside the OpenGL frame the
        // frame's copy would cover it.
        return true;
    default:
        return false;
    }
}

// Whether the drawing holds something that only an OpenGL frame draws as the shaded modes mean it: faces
// (solids, surfaces, meshes), clip planes, images, lights, groups that may hold any of these. Curves,
// texts, points, fills, hatches and dimensions come out the same on the plain path, which is quicker at
// them and spares a drawing of them the driver, the greater part of the program's memory.
bool DrawingNeedsOpenGL() {
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        const int kind = entity->Kind();
        if (!IsDrawableEntity(entity) || IsDeferred(entity))
            continue;
        if (FamilyOfKind(kind) == kCurveFamily || kind == kTextKind || kind == kPointKind ||
            kind == kPolygonKind || kind == kHatchKind || kind == kDimensionKind)
            continue;
        return true;
    }
    return false;
}

struct PassResult {
    bool deferred = false;
    bool selected = false;
    bool auxView = false;
};

// One entity pass of the frame; `slot` names the pass, whose plain curves are drawn from a vertex buffer
// of its own.
PassResult DrawEntityPass(int pass, int value, int mode, int slot) {
    PassResult result;
    const bool transparency = gRenderOptions && gRenderOptions->UseTransparency;
    LineBatchPass drawn(slot, [](DrawingEntity* entity) { entity->Draw(1); });
    EntitiesAhead ahead(gDrawing ? gDrawing->head : nullptr);
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next, ahead.Step()) {
        DrawingEntity* entity = node->entity;
        // Auxiliary views are drawn after the frame, over the shaded picture.
        if (entity->Kind() == kAuxViewKind && !entity->IsErased()) {
            result.auxView = true;
            continue;
        }
        if (!IsDrawableEntity(entity))
            continue;
        if (entity->attributes.selected)
            result.selected = true;
        const int kind = entity->Kind();
        if (pass == 1 && !entity->attributes.selected && !(kind == 22 && gAppState->transparentMember))
            continue;
        if (kind == 31) {
            result.auxView = true;
            continue;
        }
        if (IsDeferred(entity)) {
            result.deferred = true;
            continue;
        }
        if ((kind == 3 || kind == 4 || kind == 15) && (mode == 7 || mode == 8))
            continue;
        if (kind == 22)
            result.deferred = true;
        gTransparentPass = int16_t(value);
        // With transparency on, the opaque pass takes the entities without the transparency byte and
        // the blended passes those with it.
        const bool marked = entity->displayOption != 0;
        if (!transparency || kind == 22 || (value == 1) == marked)
            drawn.Add(entity);
    }
    drawn.Draw();
    return result;
}

// The entity passes inside an OpenGL frame: 1 or 0 for deferred entities found, 2 or -1 likewise when an
// auxiliary view exists.
int DrawGLPasses(int mode) {
    SYS_GLSetLighting(1);
    if (AxesShown())
        gCurrentView->DrawAxes(1);
    if (PrintLayoutShown())
        gCurrentView->DrawPrintLayout(1);
    gAppState->transparentMember = 0;
    const PassResult a = DrawEntityPass(0, 0, mode, 0);
    PassResult b, c;
    const bool transparency = gRenderOptions && gRenderOptions->UseTransparency;
    if ((gAppState->transparentMember || a.selected) && transparency) {
        ApplyDepthOffset(2, mode);
        SYS_GLSetTransparency(0);
        b = DrawEntityPass(1, 1, mode, 1);
        SYS_GLSetTransparency(1);
        ApplyDepthOffset(3, mode);
    }
    gAppState->transparentMember = 0;
    if (transparency) {
        SYS_GLSetTransparency(0);
        c = DrawEntityPass(0, 1, mode, 2);
        SYS_GLSetTransparency(1);
    }
    if (gRenderOptions && !gRenderOptions->ZBufCurves) {
        // Curves show through the shaded faces.
        SYS_GLSetDepthTest(0);
        for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (IsDrawableEntity(entity) && FamilyOfKind(entity->Kind()) == 1 &&
                !(entity->Kind() == 9 && entity->attributes.subtype == 3))
                entity->Draw(1);
        }
        SYS_GLSetDepthTest(1);
    }
    gTransparentPass = 0;
    ApplyDepthOffset(10, mode);
    DrawWorkPlane();
    const bool deferred = a.deferred || b.deferred || c.deferred;
    if (a.auxView)
        return deferred ? 2 : -1;
    return deferred ? 1 : 0;
}

void DrawDeferredEntities() {
    SysDC* dc = CurrentWindowDC();
    if (!dc)
        return;
    DrawingContextScope scope(dc);
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (IsDrawableEntity(entity) && IsDeferred(entity))
            entity->Draw(1);
        else if (IsDrawableEntity(entity) && entity->Kind() == 22 && entity->attributes.ownerState == 0)
            DrawGroupAnnotations(1, entity);
    }
}

void DefaultPen() {
    SYS_SetColorIndex(0);
    SYS_SetPen(1, 1, 1);
}

// One axis letter as short strokes in pixels around the tip pixel (a, b), drawn on the view plane.
void DrawAxisLetter(const ViewRecord* view, int32_t a, int32_t b, const int (*strokes)[2], int count) {
    if (a < view->SMinX || a > view->SMaxX || b < view->SMinY || b > view->SMaxY)
        return;
    Vec3 points[4];
    for (int i = 0; i < count; ++i)
        view->ScreenToWorld(a + strokes[i][0], b + strokes[i][1], &points[i].x, &points[i].y, &points[i].z);
    DrawPolyline(count, points, nullptr, 2);
}

// A rectangle of the view plane, drawn as a closed polyline of world points.
void DrawViewPlaneRectangle(const ViewRecord* view, double x0, double y0, double x1, double y1) {
    const double corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    Vec3 points[5];
    for (int i = 0; i < 5; ++i)
        view->ViewToWorld(corners[i][0], corners[i][1], 0.0, &points[i].x, &points[i].y, &points[i].z);
    DrawPolyline(5, points, nullptr, 2);
}

} // namespace

void DrawAxisLetterX(const ViewRecord* view, int32_t a, int32_t b) {
    const int first[2][2] = {{1, 0}, {5, -6}}, second[2][2] = {{5, 0}, {1, -6}};
    DrawAxisLetter(view, a, b, first, 2);
    DrawAxisLetter(view, a, b, second, 2);
}

void DrawAxisLetterY(const ViewRecord* view, int32_t a, int32_t b) {
    const int strokes[5][2][2] = {
        {{1, -2}, {1, -6}}, {{4, -2}, {4, -6}}, {{2, -1}, {4, -1}}, {{2, 0}, {2, 2}}, {{0, 2}, {2, 2}}};
    for (const auto& stroke : strokes)
        DrawAxisLetter(view, a, b, stroke, 2);
}

void DrawAxisLetterZ(const ViewRecord* view, int32_t a, int32_t b) {
    const int strokes[4][2] = {{5, 0}, {1, 0}, {5, -5}, {1, -5}};
    DrawAxisLetter(view, a, b, strokes, 4);
}

namespace {

constexpr int kMaxClipPlanes = 6;

// The window's drawing context for drawing outside an OpenGL frame; none inside one or while printing,
// which draw where they are.
SysDC* PlainDrawingContext() {
    return gAppState && (gAppState->directDraw || gAppState->printing) ? nullptr : CurrentWindowDC();
}

// Every pickable infinite plane of subtype 10 marked as clipping becomes an OpenGL clip plane, in list
// order, at most six; the plane keeps the side its normal points to. Answers the count.
int SetUpClipPlanes() {
    SYS_GLSetClipPlane(0, nullptr, false);
    int count = 0;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node && count < kMaxClipPlanes;
         node = node->next) {
        auto* plane = dynamic_cast<InfinitePlaneEntity*>(node->entity);
        if (!plane || plane->attributes.subtype != kInfinitePlaneSymbol || !plane->flagByte ||
            plane->pointCount < 1 || !plane->IsPickable(false))
            continue;
        const Vec3& origin = plane->points[0];
        const Vec3& n = plane->normal;
        const double equation[4] = {n.x, n.y, n.z, -(n.x * origin.x + n.y * origin.y + n.z * origin.z)};
        SYS_GLSetClipPlane(int16_t(count++), equation, true);
    }
    return count;
}

// The hidden-line picture, then every other drawable entity but solids, surfaces and aux views.
void DrawHiddenLineRedraw(int mode) {
    DrawingContextScope scope(PlainDrawingContext());
    DrawHiddenLineView(mode);
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !IsDrawableEntity(entity))
            continue;
        const int kind = entity->Kind();
        if (kind != 4 && kind != 15 && kind != 31)
            entity->Draw(1);
    }
}

} // namespace

void DrawHiddenLineView(int mode) {
    ShowPrompt(4, 0, StringRef(560).GetString());
    DrawingContextScope scope(PlainDrawingContext());
    DefaultPen();
    AcisInteractiveHiddenLine(gCurrentView, mode, 0.1, 0, nullptr, nullptr, nullptr, 0);
    ShowPrompt(5, 0, GetRememberedPrompt());
}

void ApplyShadingOffset(DrawingEntity* entity, int step) {
    if (!entity || !entity->attributes.selected)
        return;
    const int kind = entity->Kind();
    if (kind == 3 || kind == 4 || kind == 15)
        return;
    ApplyDepthOffset(step, gRenderOptions ? gRenderOptions->DrawingMode : 1);
}

void DrawWireframe(ViewRecord* view, int mode, int clear) {
    if (!gAppState || !gPrefsManager)
        return;
    CurrentViewScope current(gWindowView ? gWindowView : view);
    if (clear && !IsGouraudFastMode(mode))
        EraseToBackground(gCurrentView);
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->UpdateDisplayFrame();
    if (!IsGouraudFastMode(mode)) {
        DrawWorkPlane();
        if (AxesShown()) {
            SysDC* dc = CurrentWindowDC();
            DrawingContextScope scope(dc);
            if (dc)
                gCurrentView->DrawAxes(1);
        }
        if (PrintLayoutShown()) {
            SysDC* dc = CurrentWindowDC();
            DrawingContextScope scope(dc);
            if (dc)
                gCurrentView->DrawPrintLayout(1);
        }
    }
    switch (mode) {
    case 1:
        RedrawDrawing(1);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 33:
    case 34:
        RenderShadedView(mode);
        break;
    case 12:
        RedrawDrawing(3);
        break;
    case 13:
        RedrawDrawing(2);
        break;
    case 14: {
        double x0, y0, z0, x1, y1, z1;
        ComputeDrawingExtents(1, x0, y0, z0, x1, y1, z1, 0);
        SysDC* dc = CurrentWindowDC();
        if (dc && x0 <= x1) {
            DrawingContextScope scope(dc);
            DefaultPen();
            DrawBox(Vec3{x0, y0, z0}, Vec3{x1, y1, z1});
        }
        break;
    }
    case 7:
    case 8:
        DrawHiddenLineRedraw(mode);
        break;
    default:
        RedrawDrawing(1);
        break;
    }
    const bool ownAuxView = view && view->IsAuxViewView();
    current.Restore();
    if (!ownAuxView && clear)
        DrawAllAuxViews(mode);
    DefaultPen();
}

void DrawShaded(ViewRecord* view, int mode, int refresh) {
    const int16_t culling = gAppState->backFaceCull;
    if (refresh)
        RefreshWindow(gAppState->currentWindow, 0);
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->UpdateDisplayFrame();
    if (gRenderOptions && gRenderOptions->UseClipPlanes)
        gAppState->backFaceCull = SetUpClipPlanes() == 0 ? 1 : 0;
    int rc = 1;
    bool framed = false;
    if (SYS_GLCommand(1, view, int16_t(mode))) {
        framed = true;
        gAppState->directDraw = 1;
        if (mode == 9) {
            RenderShadedView(9);
        } else {
            if (IsShadedMode(mode))
                PrepareShadedFacets();
            rc = DrawGLPasses(mode);
            if (mode == 7 || mode == 8) {
                SYS_GLSetLighting(1);
                AcisInteractiveHiddenLine(gCurrentView, mode, 0.1, gCurrentView->IsPerspective() ? 1 : 0,
                                          nullptr, nullptr, nullptr, 0);
            }
        }
        gAppState->directDraw = 0;
        SYS_GLCommand(2, view, int16_t(mode));
        SYS_GLCommand(3, view, int16_t(mode));
    }
    if (mode != 9) {
        if (rc > 0)
            DrawDeferredEntities();
        if (framed && (rc == -1 || rc == 2) && !view->IsAuxViewView())
            DrawAllAuxViews(mode);
    }
    DefaultPen();
    if (refresh)
        RefreshWindow(gAppState->currentWindow, 0);
    gAppState->backFaceCull = culling;
}

void ViewRecord::Redraw(int mode, int flag) {
    if (!gAppState || !gAppState->redrawEnabled)
        return;
    if (gAppState->interactiveRedraw && (mode == 1 || mode == 12))
        mode = 16;
    {
        CurrentViewScope current(this);
        gAppState->auxViewsShown = 0;
        if (gRenderOptions)
            gRenderOptions->DrawingMode = uint8_t(mode);
        const bool offScreenOutput = gAppState->printing || gAppState->epsOutput;
        if (mode == 1 || mode == 12 || mode == 33 || mode == 34) {
            DrawWireframe(this, mode, 1);
        } else if (GLAvailable() && !offScreenOutput) {
            if (DrawingNeedsOpenGL())
                DrawShaded(this, mode, flag);
            else
                DrawWireframe(this, 1, 1);
        } else if (mode == 7 || mode == 8) {
            DrawWireframe(this, mode, 1);
        } else {
            DrawWireframe(this, 1, 1);
            DrawWireframe(this, 2, 0);
        }
    }
    if (gSnapManager)
        gSnapManager->SetMode(10);
    if (gAppState->activeAuxView && gCurrentCoordSystem)
        gCurrentCoordSystem->AlignToView();
    gAppState->CallRedrawHook(1);
}

void ViewRecord::DrawAxes(int mode) {
    // The axes belong to the window, not to a print or an EPS page.
    if (!gAppState || !gPrefsManager || !gRenderOptions || gAppState->printing || gAppState->epsOutput)
        return;
    const uint8_t depthTested = gRenderOptions->ZBufCurves;
    gRenderOptions->ZBufCurves = 1;
    ApplyDepthOffset(0, 3);
    RgbColor colour{0, 0, 0};
    if (gPrefsManager->colorGroup)
        colour = mode == 1 ? gPrefsManager->colorGroup->foreground : gPrefsManager->colorGroup->background;
    SYS_SetColorRGB(colour);
    SYS_SetPen(1, 1, 1);
    const double length = GetFrameAxisLength();
    struct Axis {
        Vec3 tip;
        RgbColor colour;
        void (*letter)(const ViewRecord*, int32_t, int32_t);
    };
    const Axis axes[3] = {{Vec3{0, 0, length}, RgbColor{0, 0, 255}, DrawAxisLetterZ},
                          {Vec3{length, 0, 0}, RgbColor{255, 0, 0}, DrawAxisLetterX},
                          {Vec3{0, length, 0}, RgbColor{0, 160, 0}, DrawAxisLetterY}};
    for (const Axis& axis : axes) {
        int32_t a = 0, b = 0;
        PointToScreen(axis.tip, &a, &b);
        if (mode == 1)
            SYS_SetColorRGB(axis.colour);
        axis.letter(this, a, b);
        Vec3 line[2] = {Vec3{0, 0, 0}, axis.tip};
        DrawPolyline(2, line, nullptr, 2);
    }
    ApplyDepthOffset(1, 3);
    gRenderOptions->ZBufCurves = depthTested;
}

void ViewRecord::DrawPrintLayout(int mode) {
    if (!gAppState || gAppState->printing || !gAppState->printLayout || IsAuxViewView())
        return;
    const PrintLayout& layout = *gAppState->printLayout;
    if (!(layout.scale > 0.0))
        return; // a sheet at no scale covers no part of the model
    const double x0 = layout.origin.x, y0 = layout.origin.y;
    double width = 0.0, height = 0.0;
    layout.PageSizeAtScale(width, height, 0.0);

    // The printer pages that make up the sheet; none while the printer's pages are unknown.
    SYS_SetColorRGB(RgbColor{200, 200, 200});
    SYS_SetPen(1, 1, 1);
    int32_t rows = 0, columns = 0;
    double rowStep = 0.0, columnStep = 0.0;
    ComputePrintPages(rows, columns, &rowStep, &columnStep, 0.0, 0.0, -1.0, 0.0);
    for (int32_t i = 0; i < columns; ++i)
        for (int32_t j = 0; j < rows; ++j)
            DrawViewPlaneRectangle(this, x0 + i * columnStep, y0 + j * rowStep, x0 + (i + 1) * columnStep,
                                   y0 + (j + 1) * rowStep);

    if (mode != 2 && mode != -2)
        SYS_SetColorRGB(RgbColor{100, 100, 100});
    DrawViewPlaneRectangle(this, x0, y0, x0 + width, y0 + height);
    Vec3 corner;
    ViewToWorld(x0, y0, 0.0, &corner.x, &corner.y, &corner.z);
    DrawPointDiamond(corner, 1);

    double top = 0.0, left = 0.0, bottom = 0.0, right = 0.0;
    if (GetPrintMargins(top, left, bottom, right, 0.0))
        DrawViewPlaneRectangle(this, x0 - left, y0 - bottom, x0 + width + right, y0 + height + top);
}
