// Drawing auxiliary views: the contents through the view's own projection inside its frame, shaded
// contents clipped to the frame, the frame with its tab and handles, the detail circle, the label, and a
// plain outline when the sheet is not seen head-on.
#include "Views/AuxViewEntity.h"

#include "Curves/CircleEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/Geometry.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Solids/SolidHistory.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"
#include "Views/SortedTriangles.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws auxiliary views, from the walk over the drawing down to the frame handles.
// RedrawVisibleAuxViews calls Draw for the views that are shown, and Draw chooses between the full
// contents and a 3D outline. The contents go through the view's own ViewRecord, which stands in as
// gCurrentView meanwhile, and are either shaded through a temporary drawing list or drawn member
// by member. Much of the work borrows globals such as gDrawing, gCurrentView and activeAuxView, so
// a new early return must come before the swap or put the old value back.
constexpr int kCirclePoints = 200;
constexpr int32_t kLabelFontSize = 10;
// Set while the shaded path that skips the view's own redraw is running, so that a nested shaded
// draw does not enter that path again.
bool gShadedAuxViewUnderWay = false;

bool LayerVisible(DrawingEntity* e) {
    // Without a layer tree everything counts as visible.
    return !gLayers || gLayers->IsLayerVisible(e->GetLayer());
}

Vec3 OwnLookDirection(const ViewRecord& view) {
    Vec3 d = view.ref - view.eye;
    const double l = d.Length();
    // When eye and reference point coincide there is no direction to normalise, so the view is
    // taken to look down the negative Z axis.
    return l > 1e-14 ? (1.0 / l) * d : Vec3{0, 0, -1};
}

void DrawDetailCircle(AuxViewEntity& view) {
    // Points 2 and 3 hold the circle's centre and a point on it, so at least four points are
    // needed.
    if (view.pointCount < 4 || !view.settings.ownView)
        return;
    const double radius = (view.points[3] - view.points[2]).Length();
    const Vec3 normal = OwnLookDirection(*view.settings.ownView);
    Vec3 circle[kCirclePoints + 1];
    SampleCirclePoints(view.points[2], radius, &normal, kCirclePoints, circle);
    // The extra slot repeats the first sample, which closes the polyline: 200 samples make 201
    // points.
    circle[kCirclePoints] = circle[0];
    DrawPolyline(kCirclePoints + 1, circle, &view.attributes.lineAttributes, 2);
}

void DrawGroupMembers(DrawingEntity* group) {
    DynArray members;
    CollectGroupMembers(group, &members, true, nullptr);
    for (int i = 0; i < members.GetCount(); ++i)
        if (DrawingEntity* m = EntityAt(&members, i); m && !m->IsErased())
            m->Draw(kDrawNormal);
}

void DrawAuxViewMembers(AuxViewEntity& view) {
    const int subtype = view.attributes.subtype;
    // Views of these two subtypes skip their linked members altogether; only the detail circle
    // below can still be drawn for them.
    if (subtype != 3 && subtype != 5) {
        for (int kind : {kLinkAuxView, kLinkAuxMember, kLinkAuxPasted}) {
            DynArray members;
            CollectLinkedTo(&view, kind, members);
            for (int i = 0; i < members.GetCount(); ++i) {
                DrawingEntity* e = EntityAt(&members, i);
                if (e->IsPickable(false) && LayerVisible(e))
                    e->Draw(kDrawNormal);
            }
        }
        DynArray own;
        CollectLinkedFrom(&view, kLinkAuxOwnCurve, own);
        for (int i = 0; i < own.GetCount(); ++i) {
            DrawingEntity* e = EntityAt(&own, i);
            if (!e->attributes.displayed)
                continue;
            if (e->Kind() == kGroupKind) {
                e->Draw(kDrawNormal);
            } else if (e->attributes.ownerState == 0 || e->attributes.ownerState == 2) {
                // Owned curves and bodies in owner states 0 and 2 are drawn as they are. A solid
                // of subtype 53 in another state is replaced by the top solid of its result, and
                // anything else in another state is left out.
                e->Draw(kDrawNormal);
            } else if (e->Kind() == kSolidKind && e->attributes.subtype == 53) {
                DrawingEntity* result = nullptr;
                if (FindLinkedTo(e->links, kLinkResultSolid, 1, &result) && result)
                    FindTopSolid(result, false)->Draw(kDrawNormal);
            }
        }
    }
    if (subtype == kAuxDetailView)
        DrawDetailCircle(view);
}

// Every member but bodies, lights and views, groups opened up, drawn over the shaded picture.
void DrawFlatMembers(DynArray& members) {
    for (int i = 0; i < members.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&members, i);
        const int kind = e->Kind();
        if (e->IsErased() || kind == kSolidKind || kind == kSurfaceKind || kind == 25 || kind == kAuxViewKind)
            continue;
        if (kind == kGroupKind)
            DrawGroupMembers(e);
        else
            e->Draw(kDrawNormal);
    }
}

// Holds what DrawAuxViewShaded overwrites on a member and must put back. The line type scale is
// not kept here, because it is multiplied on the way in and divided on the way out.
struct SavedMember {
    DrawingEntity* entity;
    uint16_t layer;
    int32_t auxViewId;
};

// Shades the view by making gDrawing a temporary list of its entities, so that code walking the
// drawing meets these alone. The members are altered for the duration and restored from the saved
// records. Everything between the swap and the end has to run through to the restoring code: the
// entities are borrowed, and the list is local.
void DrawAuxViewShaded(AuxViewEntity& view) {
    AuxViewSettings& s = view.settings;
    DynArray members;
    for (int kind : {kLinkAuxView, kLinkAuxMember, kLinkAuxPasted})
        CollectLinkedTo(&view, kind, members);
    CollectLinkedFrom(&view, kLinkAuxOwnCurve, members);
    // The shaded options' mode is the picture's mode for output; the view's own redraw changes it.
    const int savedMode = gRenderOptions ? gRenderOptions->DrawingMode : s.displayMode;
    EntityList* savedDrawing = gDrawing;
    EntityList temporary;
    gDrawing = &temporary;
    std::vector<SavedMember> saved;
    for (int i = 0; i < members.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&members, i);
        if (e->Kind() == kSolidKind && e->attributes.subtype == 53) {
            DrawingEntity* result = nullptr;
            if (FindLinkedTo(e->links, kLinkResultSolid, 1, &result) && result)
                e = FindTopSolid(result, false);
        }
        // An entity can be reached through several links, or as the result of more than one solid.
        // Taking it twice would save the already changed layer and id 0 as its originals, and
        // scale its line type twice.
        if (temporary.FindNode(e))
            continue;
        saved.push_back({e, e->attributes.layer, e->attributes.auxViewId});
        e->attributes.layer = view.attributes.layer;
        // With id 0 the entity no longer counts as a view member in IsAuxViewMember, and it takes
        // the view's layer so that both share one layer.
        e->attributes.auxViewId = 0;
        // At view scale 0.5 a line type scale of 2 becomes 1 here, and the division at the end
        // brings it back to 2.
        e->attributes.lineAttributes.lineTypeScale *= float(s.scale);
        temporary.AddEntity(e);
    }
    // A stale section is regenerated against the real drawing, since the temporary list holds only
    // this view's entities. This comes before the display list is read, so the loop below sees the
    // list as regeneration leaves it.
    if (view.attributes.subtype == kAuxSectionView && !s.sectionOnly && view.sectionStale) {
        gDrawing = savedDrawing;
        view.sectionStale = 0;
        view.Regenerate();
        gDrawing = &temporary;
    }
    for (int i = 0; i < view.displayList.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&view.displayList, i);
        e->attributes.auxViewId = 0;
        temporary.AddEntity(e);
    }
    const bool quiet = gAppState && gAppState->quietMode;
    // On screen, an opaque view is shaded by its own view record. Quiet mode and views that are
    // not opaque take the other branch.
    if (!quiet && s.opaque && s.ownView) {
        ViewRecord* own = s.ownView;
        // The view's own redraw draws no world axes.
        GeneralPrefs* general = gPrefsManager ? gPrefsManager->generalGroup : nullptr;
        const auto axes = general ? general->axisDisplayed : 0;
        if (general)
            general->axisDisplayed = 0;
        // The shading is confined to the view's frame; the call with -1 after the redraw lifts the
        // limit again, so later drawing is not cut off.
        SYS_Set3DClipRect(int16_t(own->SMinX), int16_t(own->SMinY), int16_t(own->SMaxX), int16_t(own->SMaxY));
        own->Redraw(s.displayMode, 0);
        SYS_Set3DClipRect(-1, 0, 0, 0);
        if (general)
            general->axisDisplayed = axes;
        // The flat members below are projected through the current view, so it is set to the
        // view's own record once more after the redraw.
        gCurrentView = own;
        if (SysDC* dc = CurrentWindowContext()) {
            DrawingContextScope scope(dc);
            if (view.attributes.subtype == kAuxDetailView)
                DrawDetailCircle(view);
            DrawFlatMembers(members);
        }
    } else if (!gShadedAuxViewUnderWay) {
        gShadedAuxViewUnderWay = true;
        // Only quiet mode renders bodies here, in the picture's mode saved at the start and not in
        // the view's display mode. Otherwise this branch adds just the circle and the flat
        // members.
        if (quiet) {
            DynArray shaded;
            for (EntityListNode* node = temporary.head; node; node = node->next)
                shaded.Append(node->entity);
            RenderEntityListForOutput(savedMode, shaded);
        }
        if (view.attributes.subtype == kAuxDetailView)
            DrawDetailCircle(view);
        DrawFlatMembers(members);
        gShadedAuxViewUnderWay = false;
    }
    for (const SavedMember& m : saved) {
        m.entity->attributes.auxViewId = m.auxViewId;
        if (s.scale != 0)
            m.entity->attributes.lineAttributes.lineTypeScale /= float(s.scale);
        m.entity->attributes.layer = m.layer;
    }
    // The list lends its entities: they stay where they belong.
    while (temporary.head)
        temporary.Unlink(temporary.head);
    gDrawing = savedDrawing;
    // The extents are refreshed only once the real drawing is back; before that, gDrawing points
    // to the temporary list.
    RefreshAllExtents(1);
    if (gRenderOptions)
        gRenderOptions->DrawingMode = uint8_t(savedMode);
}

void DrawAuxViewLabel(AuxViewEntity& view) {
    ViewRecord* own = view.settings.ownView;
    if (!own)
        return;
    String name;
    view.GetName(name);
    SYS_SelectFont(0, kLabelFontSize, 0, 0);
    int32_t height = 0;
    const int32_t width = SYS_GetTextExtent(name, &height);
    if (gAppState)
        SYS_SetColorRGB(gAppState->lineAttributes.color);
    // The name is centred on the frame and placed 4 units up from its lower edge. For a frame from
    // 100 to 300 and a text 60 wide, it starts at 200 - 30 = 170.
    SYS_DrawText((own->SMinX + own->SMaxX) / 2 - width / 2, own->SMaxY - 4, name, 0);
}

void DrawAuxViewOutline3D(AuxViewEntity& view) {
    if (view.pointCount < 2)
        return;
    Vec3 u, v;
    MakePerpendicularAxes(view.settings.sheetNormal, u, v);
    // The first two points are opposite corners of the frame. The other two come from projecting
    // each corner onto the line through the other along u: with u along x, corners (0, 0) and (4,
    // 3) give (4, 0) and (0, 3).
    const Vec3 p0 = view.points[0], p1 = view.points[1];
    Vec3 c1, c3;
    ProjectPointToLine(p1, p0, p0 + u, c1);
    ProjectPointToLine(p0, p1, p1 + u, c3);
    Vec3 outline[5] = {p0, c1, p1, c3, p0};
    DrawPolyline(5, outline, nullptr, 2);
}

void DrawAuxViewContents(AuxViewEntity& view, int mode) {
    // The frame's screen box is brought up to date first, because the clipping, the fill and the
    // label all rely on it.
    view.UpdateScreenFrame();
    ViewRecord* own = view.settings.ownView;
    if (!own)
        return;
    int32_t left = own->SMinX, top = own->SMinY, right = own->SMaxX, bottom = own->SMaxY;
    // A frame wholly outside the window ends the drawing here, before any global is changed. The
    // clipped box serves only the fill below; the frame and label use the unclipped one.
    if (!ClipFrameToWindow(left, top, right, bottom))
        return;
    ViewRecord* saved = gCurrentView;
    gCurrentView = own;
    if (view.IsShaded()) {
        DrawAuxViewShaded(view);
    } else {
        // The fill must precede the members, or it would cover them.
        if (view.settings.opaque)
            SYS_FillRect(1, left, top, right, bottom, 0);
        DrawAuxViewMembers(view);
    }
    // An active or selected view shows its frame even when its frame setting is off.
    if (view.settings.active || view.settings.showFrame || view.attributes.selected)
        view.DrawFrame(mode, true, false);
    gCurrentView = saved;
    if (view.settings.showLabel) {
        SetEntityDrawPen(&view, mode, nullptr);
        DrawAuxViewLabel(view);
    }
    if (gAppState && gAppState->currentWindow >= 0)
        SYS_RefreshWindow(gAppState->currentWindow);
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->UpdateWorldAxes();
}

} // namespace

// Trims the box in place to a window whose origin is 0, 0, and returns false with the box
// unchanged when they do not meet. In a window of 800 by 600, a box from (-50, -20) to (900, 700)
// becomes (1, 0) to (800, 599).
bool ClipFrameToWindow(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
    int32_t width = 0, height = 0;
    const bool quiet = gAppState && gAppState->quietMode;
    const int16_t window = gAppState ? gAppState->currentWindow : -1;
    // Quiet mode, or having no window, takes the size from the window's view record instead of
    // asking the system.
    if ((quiet || window < 0) && gWindowView) {
        width = gWindowView->SMaxX - gWindowView->SMinX, height = gWindowView->SMaxY - gWindowView->SMinY;
    } else {
        int32_t l = 0, t = 0, r = 0, b = 0;
        SYS_GetWindowRect(window, &l, &t, &r, &b);
        width = r - l, height = b - t;
    }
    if (right < 0 || left > width || bottom < 0 || top > height)
        return false;
    if (left < 0)
        left = 1;
    if (right > width)
        right = width;
    if (top < 0)
        top = 0;
    if (bottom > height)
        bottom = height - 1;
    return true;
}

void AuxViewEntity::Draw(int mode) {
    DrawingEntity* savedContext = gAppState ? gAppState->activeAuxView : nullptr;
    // While it draws, the view poses as the one being edited, so that IsInActiveAuxView accepts
    // its members. The previous view is put back at the end.
    if (gAppState)
        gAppState->activeAuxView = this;
    // A selected view asked for a normal draw is highlighted instead; other modes pass through
    // unchanged.
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    SetEntityDrawPen(this, mode, nullptr);
    const bool quiet = gAppState && gAppState->quietMode;
    const bool window = gAppState && gAppState->currentWindow >= 0;
    // The contents need both a head-on sheet and somewhere to go, either quiet output or a window.
    // Failing either, only the outline is drawn.
    if (SeenHeadOn(0.99999 + 1e-12) && (quiet || window))
        DrawAuxViewContents(*this, mode);
    else
        DrawAuxViewOutline3D(*this);
    if (gAppState)
        gAppState->somethingDrawn = 1;
    if (attributes.stateBits & 1)
        DrawVertexHandles(2, mode);
    // Grips mark the view only when highlighting is not done by colour. The negated highlight mode
    // draws them too.
    if (!HighlightByColor() && (mode == kDrawHighlight || mode == -kDrawHighlight || attributes.selected))
        DrawEntityGrips(this, mode);
    if (gAppState)
        gAppState->activeAuxView = savedContext;
}

// Draws the border straight in screen coordinates from the own view's box, so UpdateScreenFrame
// must have run for the current view position. The mode picks both colour and pen mode, and the
// handle fill follows the pen mode.
void AuxViewEntity::DrawFrame(int mode, bool withHandles, bool wasActive) {
    ViewRecord* own = settings.ownView;
    if (!own)
        return;
    // A frame that is switched off stays out of quiet output, even for an active or selected view.
    if (!settings.showFrame && gAppState && gAppState->quietMode)
        return;
    const int32_t L = own->SMinX, T = own->SMinY, R = own->SMaxX, B = own->SMaxY;
    const RgbColor entityColour = gAppState ? gAppState->lineAttributes.color : RgbColor{};
    int16_t penMode = 1;
    switch (mode) {
    case 1:
        if (settings.active)
            SYS_SetColorIndex(2);
        else
            SYS_SetColorRGB(entityColour);
        break;
    case 0: {
        RgbColor own;
        if (settings.showFrame)
            SYS_SetColorRGB(GetColor(own));
        else
            SYS_SetColorRGB(entityColour);
        penMode = 0;
        break;
    }
    case 10:
        SYS_SetColorRGB(HighlightColor());
        break;
    default:
        SYS_SetColorIndex(0);
        penMode = 2;
        break;
    }
    if (attributes.selected) {
        SYS_SetPen(penMode, 1, 1);
        SYS_DrawLine(L, T, L, B);
        // One unit is taken off on the right and bottom so that these lines fall inside the box.
        SYS_DrawLine(R - 1, T, R - 1, B);
        SYS_DrawLine(L, T, R, T);
        SYS_DrawLine(L, B - 1, R, B - 1);
    } else {
        SYS_SetPen(penMode, 1, 1000);
        SYS_DrawLine(L, T, L, B);
        SYS_DrawLine(R - 1, T, R - 1, B);
        SYS_SetPen(penMode, 1, 1001);
        SYS_DrawLine(L, T, R, T);
        SYS_DrawLine(L, B - 1, R, B - 1);
    }
    // The wasActive argument brings the tab and handles along even when the active setting is
    // already off.
    if (withHandles && (settings.active || wasActive)) {
        SYS_SetPen(penMode, 1, 1);
        SYS_DrawRectOutline(L, T, L + 20, T + 10);
        const int32_t mx = (L + R) / 2, my = (T + B) / 2;
        // Handle squares inside the frame, in the order of HitTestFrame's codes 1 to 8.
        const int32_t at[8][2] = {{L, T},      {R - 4, T},      {R - 4, B - 4},  {L, B - 4},
                                  {mx - 2, T}, {R - 4, my - 2}, {mx - 2, B - 4}, {L, my - 2}};
        // Each handle is 4 units square and drawn inward from its corner: with a right edge at
        // 100, the right-hand handles span 96 to 100.
        for (const auto& p : at)
            SYS_FillRect(penMode == 2 ? 3 : 2, p[0], p[1], p[0] + 4, p[1] + 4, 0);
    }
    // The pen goes back to plain settings so that the frame's mode and line style do not carry
    // over into later drawing.
    SYS_SetPen(1, 1, 1);
}

void RedrawVisibleAuxViews() {
    if (!gDrawing)
        return;
    bool drawn = false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        AuxViewEntity* view = AsAuxView(node->entity);
        // Skips entities that are not views, and views that are erased, owned, not displayed or on
        // a hidden layer.
        if (!view || view->IsErased() || view->attributes.ownerState != 0 || !view->attributes.displayed ||
            !LayerVisible(view))
            continue;
        view->Draw(kDrawNormal);
        drawn = true;
    }
    // The flag is raised only if at least one view was drawn, and it is not cleared here
    // otherwise.
    if (drawn && gAppState)
        gAppState->auxViewsShown = 1;
}
