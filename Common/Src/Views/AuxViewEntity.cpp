// The auxiliary view entity: construction, its "AuxView" record, undo, extents, copies, picking, the mapping
// between its frame and its view window, alignment, centring, scale fitting, names and the active state.
#include "Views/AuxViewEntity.h"

#include "AcisGEI/AcisId.h"
#include "Curves/CurveEntity.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Solids/LinkedSolids.h"
#include "Solids/SolidHistory.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A number in the string table, not a view number: ResetWindowFromFrame turns it into text and
// looks for a named view under that text, so the match depends on the table that is loaded.
constexpr uint32_t kStandardViewName = 565;
constexpr uint32_t kPlainViewName = 3740;
constexpr uint32_t kDetailViewName = 4023;
constexpr uint32_t kSectionViewName = 4024;
constexpr uint32_t kArrowViewName = 4025;
// In screen units and inclusive: a point exactly 3 away from a frame line still hits it, so each
// line has a band 7 units wide.
constexpr int kFrameTolerance = 3;

// One buffer shared by all captures. A second capture overwrites the first, so the address is good
// only until the next call.
AuxViewSettings gCapturedAuxSettings;

// The cast is unchecked, so the entity must be an AuxViewEntity. The block holds the own view as a
// bare pointer, not a copy of the record, which is why the restore below can't take that field
// back.
const void* CaptureAuxSettings(DrawingEntity* entity) {
    gCapturedAuxSettings = static_cast<AuxViewEntity*>(entity)->settings;
    return &gCapturedAuxSettings;
}

// The block comes back whole except for the own view, which stays the one the view holds now.
void RestoreAuxViewSettings(DrawingEntity* entity, const void* block, int32_t length) {
    AuxViewEntity* view = AsAuxView(entity);
    if (!view || !block || length != int32_t(sizeof(AuxViewSettings)))
        return;
    // The pointer in the block may be out of date, since ReadData deletes the own view and
    // installs another. Keeping the present one avoids a dangling pointer and a second delete in
    // the destructor.
    ViewRecord* own = view->settings.ownView;
    std::memcpy(static_cast<void*>(&view->settings), block, sizeof(AuxViewSettings));
    view->settings.ownView = own;
    if (gAppState)
        gAppState->extentsStale = 1;
    view->UpdateExtents(17);
}

// The window box from two sheet corners projected by a view: x from the corners in order, y the other way.
void WindowFromCorners(AuxViewSettings& s, const ViewRecord& by, const Vec3& a, const Vec3& b) {
    // The corners are copied because ProjectPoints works in place. With a projection that keeps x
    // and y, corners (0,10) and (20,0) give x 0 to 20 and y 0 to 10. Corners in another order give
    // a minimum above its maximum, so code that needs the size takes the absolute difference.
    Vec3 p[2] = {a, b};
    by.ProjectPoints(2, p);
    s.windowXMin = p[0].x, s.windowXMax = p[1].x;
    s.windowYMin = p[1].y, s.windowYMax = p[0].y;
}

// Only x and y are written; the depth range in viewMin.z and viewMax.z stays. Without an own view
// this does nothing.
void StoreWindowInOwnView(AuxViewSettings& s) {
    if (!s.ownView)
        return;
    s.ownView->viewMin.x = s.windowXMin, s.ownView->viewMin.y = s.windowYMin;
    s.ownView->viewMax.x = s.windowXMax, s.ownView->viewMax.y = s.windowYMax;
}

// Unit vector from the eye to the reference point: eye (0,0,10) and ref (0,0,0) give (0,0,-1).
// When the two coincide there is no direction to normalise, and straight down the z axis is used
// instead.
Vec3 ViewingDirection(const ViewRecord& view) {
    Vec3 d = view.ref - view.eye;
    const double l = d.Length();
    return l > 1e-14 ? (1.0 / l) * d : Vec3{0, 0, -1};
}

// Makes a view the current one for the length of a scope and puts the old one back on every way
// out, early returns included. A null view leaves the current one in place, so callers need no
// test of their own.
struct CurrentViewSwap {
    explicit CurrentViewSwap(ViewRecord* view) : saved(gCurrentView) {
        if (view)
            gCurrentView = view;
    }
    ~CurrentViewSwap() { gCurrentView = saved; }
    ViewRecord* saved;
};

// The projected extents of the entities in the current view: false when none has any.
bool ProjectedExtents(DynArray& entities, double& x0, double& y0, double& x1, double& y1) {
    // The box starts inside out, so the first measured entity sets all four sides. If no entity
    // contributes, x0 stays above x1 and the result is false; a single point, with x0 equal to x1,
    // still counts.
    x0 = y0 = kUnsetExtent, x1 = y1 = -kUnsetExtent;
    for (int i = 0; i < entities.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&entities, i);
        if (!e)
            continue;
        // Extents are measured again here because viewMin and viewMax depend on the current view,
        // which the caller has just swapped.
        e->UpdateExtents(17);
        if (!e->extents || e->extents->IsViewUnset())
            continue;
        const Vec3& lo = e->extents->viewMin;
        const Vec3& hi = e->extents->viewMax;
        x0 = std::min(x0, lo.x), y0 = std::min(y0, lo.y);
        x1 = std::max(x1, hi.x), y1 = std::max(y1, hi.y);
    }
    return x0 <= x1;
}

} // namespace

AuxViewEntity* AsAuxView(DrawingEntity* entity) {
    // By class, not by kind alone: a record of a later version is kept as a placeholder of kind 31.
    return entity && entity->Kind() == kAuxViewKind ? dynamic_cast<AuxViewEntity*>(entity) : nullptr;
}

DrawingEntity* CreateAuxViewEntity() {
    return new AuxViewEntity;
}

// A new view starts as a detail view, so a creator of another kind must set the subtype
// afterwards.
AuxViewEntity::AuxViewEntity() {
    attributes.kind = kAuxViewKind;
    attributes.subtype = kAuxDetailView;
    if (gAppState)
        attributes.lineAttributes.color = gAppState->lineAttributes.color;
}

// The window box is stored at the size of the frame, not divided by the scale; GetModelWindow
// applies the scale later about the box's centre. A frame 20 wide at scale 2 stores a window 20
// wide but shows 10 units of the model.
AuxViewEntity::AuxViewEntity(ViewRecord* source, const Vec3& corner0, const Vec3& corner1, double scale)
    : AuxViewEntity() {
    if (scale > 0)
        settings.scale = scale;
    if (source) {
        // A duplicate is taken because the destructor deletes the own view; the source record
        // stays with the caller.
        settings.ownView = static_cast<ViewRecord*>(source->Duplicate(nullptr));
        settings.ownView->auxViewFlag = 1;
    }
    const Vec3 corners[2] = {corner0, corner1};
    SetPoints(corners, 2);
    if (source) {
        WindowFromCorners(settings, *source, corner0, corner1);
        StoreWindowInOwnView(settings);
    }
}

AuxViewEntity::~AuxViewEntity() {
    delete settings.ownView;
    // These solids are in no drawing list, so nothing else would release them.
    for (int i = 0; i < displayList.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&displayList, i))
            e->DeleteThis(1);
    // Clears the application's pointer so that it does not outlive the view.
    if (gAppState && gAppState->activeAuxView == this)
        gAppState->activeAuxView = nullptr;
}

// The absolute value accepts a sheet seen from behind as well. The normal is not normalised here,
// so it must have unit length for the limit to mean an angle: 0.99999 allows about a quarter of a
// degree. Without a window view the answer is true.
bool AuxViewEntity::SeenHeadOn(double limit) const {
    if (!gWindowView)
        return true;
    const Vec3 d = ViewingDirection(*gWindowView);
    return std::fabs(Dot(settings.sheetNormal, d)) >= limit;
}

// The order of the values is the format: ReadData takes them back in the same sequence, so a
// change here needs the same change there and a new version number. File versions from 6 on get
// record version 3 with the line styles; file version 5 gets 2, without them.
int16_t AuxViewEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const AuxViewSettings& s = settings;
    const int16_t version = fileVersion >= 6 ? 3 : 2;
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, version);
    WriteValueGroupStart(file, encoding, u"AuxView");
    for (double v : {s.windowXMin, s.windowXMax, s.windowYMin, s.windowYMax, s.scale})
        WriteDoubleValue(file, encoding, v);
    for (int16_t v : {s.reservedWord, s.fitFrame, s.opaque, s.showFrame, s.showLabel, s.reverse})
        WriteShortValue(file, encoding, v);
    // Older readers know no shaded mode of a view: they take 20, the interactive hidden lines.
    WriteShortValue(file, encoding, version == 2 && IsShaded() ? int16_t(20) : s.displayMode);
    WriteShortValue(file, encoding, s.needsRefit);
    for (int16_t v : {s.directionMode, s.hatch, s.sectionOnly, s.flatten})
        WriteShortValue(file, encoding, v);
    for (double v : {s.hiddenWidth, s.reservedValue, s.simplify, s.frozen})
        WriteDoubleValue(file, encoding, v);
    // The reader expects a view record at this place and fails without one, so a view that has no
    // own view writes a default record.
    ViewRecord fallback;
    fallback.auxViewFlag = 1;
    (s.ownView ? s.ownView : &fallback)->Write(file, encoding, fileVersion);
    for (double v : {s.sheetNormal.x, s.sheetNormal.y, s.sheetNormal.z})
        WriteDoubleValue(file, encoding, v);
    if (version == 3)
        for (uint8_t b :
             {s.styles.visible, s.styles.hidden, s.styles.hiddenHole, s.styles.tangent, s.styles.outline})
            WriteShortValue(file, encoding, b);
    WriteValueGroupEnd(file, encoding);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

// Values go into a local copy and a new ViewRecord, and the view itself changes only after the
// last read has succeeded.
int16_t AuxViewEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The read functions return plain values, so errors show only in this running count. Comparing
    // it with the count at entry checks a whole run of reads at once.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version > 3 || version < 1)
        return kRecordNotThis;
    // Read into a copy: a damaged record leaves the view as it was.
    AuxViewSettings r = settings;
    // The copy must not share the present own view, which is deleted only when the new record is
    // accepted.
    r.ownView = nullptr;
    ReadValueGroupStart(file, encoding);
    r.windowXMin = ReadDoubleValue(file, encoding);
    r.windowXMax = ReadDoubleValue(file, encoding);
    r.windowYMin = ReadDoubleValue(file, encoding);
    r.windowYMax = ReadDoubleValue(file, encoding);
    // Zero, negative, infinite or NaN scales are dropped and the view keeps its earlier scale,
    // since the mapping divides by it.
    const double scale = ReadDoubleValue(file, encoding);
    if (scale > 0 && std::isfinite(scale))
        r.scale = scale;
    r.reservedWord = ReadShortValue(file, encoding);
    for (int16_t* v : {&r.fitFrame, &r.opaque, &r.showFrame, &r.showLabel, &r.reverse})
        *v = ReadShortValue(file, encoding);
    r.displayMode = ReadShortValue(file, encoding);
    r.needsRefit = uint8_t(ReadShortValue(file, encoding));
    for (int16_t* v : {&r.directionMode, &r.hatch, &r.sectionOnly, &r.flatten})
        *v = ReadShortValue(file, encoding);
    for (double* v : {&r.hiddenWidth, &r.reservedValue, &r.simplify, &r.frozen})
        *v = ReadDoubleValue(file, encoding);
    // Checked before the own view is allocated, so this return has nothing to release. From here
    // on each failing return must delete `own`.
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    auto* own = new ViewRecord;
    if (own->Read(file, encoding) != kRecordDone) {
        delete own;
        return kRecordFailed;
    }
    own->auxViewFlag = 1;
    // Version 1 has no sheet normal; the view keeps the one it had, which is +z for a new view.
    if (version >= 2) {
        r.sheetNormal.x = ReadDoubleValue(file, encoding);
        r.sheetNormal.y = ReadDoubleValue(file, encoding);
        r.sheetNormal.z = ReadDoubleValue(file, encoding);
    }
    if (version == 3) {
        for (uint8_t* b : {&r.styles.visible, &r.styles.hidden, &r.styles.hiddenHole, &r.styles.tangent,
                           &r.styles.outline})
            *b = uint8_t(ReadShortValue(file, encoding));
    } else {
        // Versions 1 and 2 carry no styles. They start from the defaults, and display modes 10 and
        // 11 each set one style to 255.
        r.styles = HiddenLineStyles();
        if (r.displayMode == 10)
            r.styles.hidden = 255;
        else if (r.displayMode == 11)
            r.styles.hiddenHole = 255;
    }
    ReadValueGroupEnd(file, encoding);
    if (ValueReadFailureCount() != failures) {
        delete own;
        return kRecordFailed;
    }
    // The stored flag was read only to keep the file position right. A loaded view is marked for
    // refitting whatever the file said, and it starts inactive because the active state belongs to
    // the session.
    r.needsRefit = 1;
    r.active = 0;
    delete settings.ownView;
    settings = r;
    settings.ownView = own;
    // A window thinner than 0.001 in either direction can't be used for the mapping, so it is
    // rebuilt from the frame corners. This needs the points to be in place already.
    if (pointCount > 1 && (std::fabs(settings.windowXMax - settings.windowXMin) < 0.001 ||
                           std::fabs(settings.windowYMax - settings.windowYMin) < 0.001))
        ResetWindowFromFrame(true);
    return kRecordDone;
}

// Kind 5 is not recorded at all. Other kinds are offered to the common handler first, and of those
// it leaves, only kind 7 is recorded here.
void AuxViewEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (itemKind == 5 || RecordCommonUndoItem(this, itemKind, mode) || !gUndoList || itemKind != 7)
        return;
    gUndoList->RecordData(this, CaptureAuxSettings(this), int32_t(sizeof(AuxViewSettings)),
                          RestoreAuxViewSettings, CaptureAuxSettings);
    // The frame corners are not part of the settings block, so a step without this would restore
    // the window but not the frame it belongs to.
    gUndoList->RecordPoints(this);
}

void AuxViewEntity::UpdateExtents(int flags) {
    // The frame lies on the sheet: it is measured in the window's view by its two corners.
    CurrentViewSwap swap(gWindowView);
    const int32_t count = pointCount;
    // Points from index 2 on are not frame corners but the detail circle or the viewing arrow, and
    // must not widen the box. The count is only lowered for the call; leaving before it is put
    // back would lose those points.
    pointCount = std::min(count, int32_t(2));
    DrawingEntity::UpdateExtents(flags);
    pointCount = count;
}

// The display list is not copied. Erased sources are not linked to the copy, because
// CollectLinkedFrom skips them.
DrawingEntity* AuxViewEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new AuxViewEntity;
    ViewRecord* ownCopy =
        settings.ownView ? static_cast<ViewRecord*>(settings.ownView->Duplicate(transform)) : nullptr;
    // This also copies the own view pointer, so the line that sets ownCopy must follow; otherwise
    // two destructors would delete the same record.
    copy->settings = settings;
    copy->settings.frozen = 0;
    copy->settings.active = 0;
    copy->settings.ownView = ownCopy;
    if (ownCopy)
        ownCopy->auxViewFlag = 1;
    copy->attributes.CopyWithNewId(&attributes);
    copy->SetPoints(points, pointCount);
    if (transform)
        for (int32_t i = 0; i < copy->pointCount; ++i)
            TransformPoint(copy->points[i], copy->points[i], *transform);
    String text;
    copy->SetName(GetName(text));
    // Only a model view is linked to the sources again and regenerated. The links are made first,
    // so the copy has its sources by the time Regenerate runs. Other subtypes come back without
    // source links.
    if (attributes.subtype == kAuxModelView) {
        DynArray sources;
        CollectLinkedFrom(this, kLinkAuxSource, sources);
        for (int i = 0; i < sources.GetCount(); ++i)
            CreateLink(EntityAt(&sources, i), copy, kLinkAuxSource, 0, kLinkPlain);
        copy->Regenerate();
    }
    return copy;
}

// The view is picked by its two frame corners alone, in the vertex pass, and only when the sheet
// is seen practically head-on. As in UpdateExtents, the count is lowered for the call and then
// restored.
int16_t AuxViewEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !request->vertexPass || !SeenHeadOn(0.99999 + 1e-12))
        return 0;
    const int32_t count = pointCount;
    pointCount = std::min(count, int32_t(2));
    const int16_t hit = PickVertices(this, request, box, record);
    pointCount = count;
    return hit ? 1 : 0;
}

// The stored window gives only the centre; the size is the projected frame divided by the scale.
// With centre (10,5), a 100 by 60 frame and scale 2, the corners are (-15,20) and (35,-10). A
// scale within 1e-6 of zero counts as 1, and with fewer than two points both corners fall on the
// centre.
void AuxViewEntity::GetModelWindow(Vec3& first, Vec3& second) const {
    const double k = std::fabs(settings.scale) > 1e-6 ? 1.0 / settings.scale : 1.0;
    const double cx = (settings.windowXMin + settings.windowXMax) / 2;
    const double cy = (settings.windowYMin + settings.windowYMax) / 2;
    double w = 0, h = 0;
    if (pointCount >= 2 && points) {
        Vec3 p[2] = {points[0], points[1]};
        if (gWindowView)
            gWindowView->ProjectPoints(2, p);
        w = std::fabs(p[1].x - p[0].x), h = std::fabs(p[1].y - p[0].y);
    }
    first = Vec3{cx - k * w / 2, cy + k * h / 2, 0};
    second = Vec3{cx + k * w / 2, cy - k * h / 2, 0};
}

// Maps view plane coordinates to the sheet, taking points[0] as the top-left corner. With the
// window (-15,20) to (35,-10) and a frame from (0,60) to (100,0), the point (10,5) lands on
// (50,30), the middle. Points outside the window are carried on beyond the frame, not clipped; a
// window of no width or height gives no offset in that direction.
Vec3 AuxViewEntity::ViewToSheet(double x, double y) const {
    if (pointCount < 2 || !points)
        return Vec3{0, 0, 0};
    Vec3 a, b;
    GetModelWindow(a, b);
    const Vec3& p0 = points[0];
    const Vec3& p1 = points[1];
    const double dx = std::fabs(b.x - a.x), dy = std::fabs(a.y - b.y);
    const double sx = dx > 0 ? std::fabs(p1.x - p0.x) * (x - a.x) / dx : 0;
    const double sy = dy > 0 ? std::fabs(p1.y - p0.y) * (a.y - y) / dy : 0;
    return Vec3{p0.x + sx, p0.y - sy, 0};
}

void AuxViewEntity::UpdateScreenFrame() {
    ViewRecord* own = settings.ownView;
    if (!own || !gWindowView || pointCount < 2 || !points)
        return;
    int32_t x0, y0, x1, y1;
    gWindowView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x0, &y0);
    gWindowView->WorldToScreen(points[1].x, points[1].y, points[1].z, &x1, &y1);
    // Screen y may run against sheet y, so the corners are sorted instead of relying on their
    // order.
    own->SetScreenRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    Vec3 a, b;
    GetModelWindow(a, b);
    // GetModelWindow returns top-left and bottom-right, while the view wants minimum and maximum.
    // The depth range is passed through unchanged.
    own->SetViewWindow(Vec3{std::min(a.x, b.x), std::min(a.y, b.y), own->viewMin.z},
                       Vec3{std::max(a.x, b.x), std::max(a.y, b.y), own->viewMax.z});
}

// The projecting view is chosen in order: the named standard view if wanted and found, then the
// window view, then a default record. Only the window box changes; the frame corners stay.
void AuxViewEntity::ResetWindowFromFrame(bool useStandardView) {
    ViewRecord* by = gWindowView;
    if (useStandardView) {
        StringRef name(kStandardViewName);
        if (ViewRecord* standard = FindNamedView(name.GetString()))
            by = standard;
    }
    ViewRecord fallback;
    if (!by)
        by = &fallback;
    if (!points || pointCount < 2)
        return;
    WindowFromCorners(settings, *by, points[0], points[1]);
    StoreWindowInOwnView(settings);
}

// Moves the window, not the frame, so the contents slide inside a frame that stays put. Both views
// need an own view.
void AuxViewEntity::AlignWith(AuxViewEntity* other) {
    if (!other || other == this || !settings.ownView || !other->settings.ownView)
        return;
    const double scale = settings.scale > 1e-6 ? settings.scale : 1.0;
    const bool alongArrow = attributes.subtype == kAuxArrowView ||
                            (attributes.subtype == kAuxSectionView && settings.directionMode == 2);
    if (alongArrow) {
        if (pointCount < 4)
            return;
        ViewRecord* ov = other->settings.ownView;
        const Vec3 a = points[3] - points[2];
        // The cross product is square to both the arrow and the other view's line of sight, so it
        // gives the direction in which the two views should line up.
        const Vec3 w = Cross(a, ViewingDirection(*ov));
        double ox, oy, sx, sy, wx, wy, wox, woy;
        ov->WorldToScreenF(0, 0, 0, &ox, &oy);
        settings.ownView->WorldToScreenF(0, 0, 0, &sx, &sy);
        ov->WorldToScreenF(w.x, w.y, w.z, &wx, &wy);
        ov->WorldToScreenF(0, 0, 0, &wox, &woy);
        Vec3 projected;
        // The screen point of this view's origin is dropped onto the line through the other view's
        // origin in that direction.
        ProjectPointToLine(Vec3{sx, sy, 0}, Vec3{ox, oy, 0}, Vec3{wx - wox, wy - woy, 0}, projected);
        double ux, uy, uz, px, py, pz;
        settings.ownView->ScreenToViewPlaneF(sx, sy, &ux, &uy, &uz);
        settings.ownView->ScreenToViewPlaneF(projected.x, projected.y, &px, &py, &pz);
        // The window moves against the wanted shift: to bring the contents 5 units to the right,
        // it goes 5 units to the left.
        settings.windowXMin -= px - ux, settings.windowXMax -= px - ux;
        settings.windowYMin -= py - uy, settings.windowYMax -= py - uy;
        return;
    }
    const Vec3 o = other->GetSheetOrigin();
    const Vec3 s = GetSheetOrigin();
    const double dx = s.x - o.x, dy = s.y - o.y;
    // The larger distance tells how the views are placed: side by side they share a height, one
    // above the other they share an x. With origins at (100,12) and (0,10) and scale 2, dy is 2
    // and the window rises by 1, which lowers this origin by 2 on the sheet to 10.
    if (std::fabs(dx) >= std::fabs(dy)) {
        settings.windowYMin += dy / scale, settings.windowYMax += dy / scale;
        settings.ownView->viewMin.y += dy / scale, settings.ownView->viewMax.y += dy / scale;
    } else {
        settings.windowXMin += dx / scale, settings.windowXMax += dx / scale;
        settings.ownView->viewMin.x += dx / scale, settings.ownView->viewMax.x += dx / scale;
    }
}

namespace {

// The contents box of a view in its own view: the detail circle, or its members' projected extents.
bool AuxContentsBox(AuxViewEntity& view, double& x0, double& y0, double& x1, double& y1) {
    // Extents have to be measured in the own view, not in the view on screen.
    CurrentViewSwap swap(view.settings.ownView);
    if (view.attributes.subtype == kAuxDetailView) {
        // Point 2 is the circle's centre and point 3 lies on its rim. Centre (10,10) and rim
        // (13,14) give radius 5 and a box from 5 to 15 both ways. Members are not looked at.
        if (view.pointCount < 4 || !view.settings.ownView)
            return false;
        Vec3 p[2] = {view.points[2], view.points[3]};
        view.settings.ownView->ProjectPoints(2, p);
        const double r = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
        x0 = p[0].x - r, x1 = p[0].x + r, y0 = p[0].y - r, y1 = p[0].y + r;
        return true;
    }
    DynArray members;
    view.CollectMembers(members);
    if (gAppState)
        gAppState->extentsStale = 1;
    return ProjectedExtents(members, x0, y0, x1, y1);
}

// One side longer than 0.001 is enough, so contents that are a single horizontal line still pass.
bool UsableBox(double x0, double y0, double x1, double y1) {
    for (double v : {x0, y0, x1, y1})
        if (std::fabs(v) >= kUnsetExtent)
            return false;
    return x1 - x0 > 0.001 || y1 - y0 > 0.001;
}

} // namespace

// Shifts the window without resizing it: contents from 0 to 10 and a window from 20 to 40 give -5
// to 15. The own view follows only at the next UpdateScreenFrame.
void AuxViewEntity::CentreOnContents() {
    double x0, y0, x1, y1;
    if (!AuxContentsBox(*this, x0, y0, x1, y1) || !UsableBox(x0, y0, x1, y1))
        return;
    const double dx = (x0 + x1) / 2 - (settings.windowXMin + settings.windowXMax) / 2;
    const double dy = (y0 + y1) / 2 - (settings.windowYMin + settings.windowYMax) / 2;
    settings.windowXMin += dx, settings.windowXMax += dx;
    settings.windowYMin += dy, settings.windowYMax += dy;
}

void AuxViewEntity::FitScaleToFrame() {
    if (!SeenHeadOn(0.99999))
        return;
    double x0, y0, x1, y1;
    if (!AuxContentsBox(*this, x0, y0, x1, y1) || !UsableBox(x0, y0, x1, y1))
        return;
    const double cw = x1 - x0, ch = y1 - y0;
    const double ww = std::fabs(settings.windowXMax - settings.windowXMin);
    const double wh = std::fabs(settings.windowYMax - settings.windowYMin);
    double r = 0;
    // The smaller ratio wins so that both directions fit. A 100 by 50 window over 20 by 25
    // contents gives 5 and 2, so r is 2. Contents without width leave r at 0, and the height alone
    // decides.
    if (cw > 0)
        r = ww / cw;
    if (ch > 0 && (r == 0 || wh / ch < r))
        r = wh / ch;
    // Contents within one percent of the window's size are left alone, which avoids a needless
    // rescale.
    if (r <= 1e-6 || std::fabs(1 - r) <= 0.01)
        return;
    // Leaves a margin: r = 2 becomes scale 1.7, and contents 25 high take 42.5 of the 50
    // available.
    const double s = 0.85 * r;
    // Gets both the old and the new scale, so it must run before settings.scale is overwritten.
    RescaleAuxViewEntities(attributes.entityId, settings.scale, s);
    if (s > 0)
        settings.scale = s;
    CentreOnContents();
}

void AuxViewEntity::FitFrameToContents() {
    if (!SeenHeadOn(0.99999) || !settings.ownView)
        return;
    double x0, y0, x1, y1;
    {
        // The view poses as the active one while its contents are measured. The former one is put
        // back before the result is tested, so no return leaves the wrong view active.
        DrawingEntity* saved = gAppState ? gAppState->activeAuxView : nullptr;
        if (gAppState)
            gAppState->activeAuxView = this;
        const bool found = AuxContentsBox(*this, x0, y0, x1, y1);
        if (gAppState)
            gAppState->activeAuxView = saved;
        if (!found)
            return;
    }
    for (double v : {x0, y0, x1, y1})
        if (std::fabs(v) >= kUnsetExtent)
            return;
    if (!(x1 - x0 > 0.001 || y1 - y0 > 0.001))
        return;
    const double cx = (settings.windowXMin + settings.windowXMax) / 2;
    const double cy = (settings.windowYMin + settings.windowYMax) / 2;
    const double hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    double a0 = cx - hw, a1 = cx + hw, b0 = cy - hh, b1 = cy + hh;
    // Both margins come from the size before widening: contents 20 wide get 3 on each side, 26 in
    // all.
    const double wx = 0.15 * (a1 - a0), wy = 0.15 * (b1 - b0);
    a0 -= wx, a1 += wx, b0 -= wy, b1 += wy;
    if (settings.showLabel) {
        double u0, v0, w0, u1, v1, w1;
        // The label's room is 15 screen units, turned into a view plane length by mapping two
        // screen points and measuring between them. It is added at the bottom only.
        settings.ownView->ScreenToViewPlane(0, 0, &u0, &v0, &w0);
        settings.ownView->ScreenToViewPlane(0, 15, &u1, &v1, &w1);
        b0 -= std::hypot(u1 - u0, v1 - v0);
    }
    // ViewToSheet reads both the frame points and the window, so both corners must be worked out
    // before either is changed below.
    const Vec3 c0 = ViewToSheet(a0, b1), c1 = ViewToSheet(a1, b0);
    points[0] = c0, points[1] = c1;
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double s = settings.scale != 1 ? settings.scale : 1.0;
    // The window is stored at sheet size again, as in the constructor: contents from 0 to 20 at
    // scale 2 give -10 to 30. UpdateScreenFrame comes last because it reads the new corners and
    // the new centre.
    settings.windowXMin = mx - s * hw, settings.windowXMax = mx + s * hw;
    settings.windowYMin = my - s * hh, settings.windowYMax = my + s * hh;
    UpdateScreenFrame();
}

// A null letter counts as empty text. Letter A gives the table's word followed by "A" for a detail
// and by "A-A" for a section or arrow view. A model view takes its own view's name, and any other
// subtype gets the plain word with a colon.
void AuxViewEntity::SetDefaultName(const char16_t* letter) {
    const char16_t* l = letter ? letter : u"";
    String text;
    switch (attributes.subtype) {
    case kAuxDetailView:
        text.Format(u"%s %s", StringRef(kDetailViewName).GetString().Text(), l);
        break;
    case kAuxSectionView:
        text.Format(u"%s %s-%s", StringRef(kSectionViewName).GetString().Text(), l, l);
        break;
    case kAuxArrowView:
        text.Format(u"%s %s-%s", StringRef(kArrowViewName).GetString().Text(), l, l);
        break;
    case kAuxModelView:
        if (settings.ownView)
            text = settings.ownView->name;
        break;
    default:
        text.Format(u"%s:", StringRef(kPlainViewName).GetString().Text());
        break;
    }
    SetName(text);
}

// Compares with the screen box kept in the own view, not with the sheet points, so
// UpdateScreenFrame must have run since the frame last moved.
int AuxViewEntity::HitTestFrame(int32_t x, int32_t y) const {
    if (!settings.ownView)
        return 0;
    const int32_t L = settings.ownView->SMinX, R = settings.ownView->SMaxX;
    const int32_t T = settings.ownView->SMinY, B = settings.ownView->SMaxY;
    const int t = kFrameTolerance;
    if (x < L - t || x > R + t || y < T - t || y > B + t)
        return 0;
    auto near = [t](int32_t a, int32_t b) { return std::abs(a - b) <= t; };
    const bool l = near(x, L), r = near(x, R), top = near(y, T), b = near(y, B);
    // Corners come first, then midpoints, then sides, since a corner also lies on two sides and a
    // midpoint on one. With a box from (0,0) to (100,60), (2,1) gives 1, (50,59) gives 7, (20,61)
    // gives 11 and (50,30) gives 0.
    if (l && top)
        return 1;
    if (r && top)
        return 2;
    if (r && b)
        return 3;
    if (l && b)
        return 4;
    const int32_t mx = (L + R) / 2, my = (T + B) / 2;
    if (top && near(x, mx))
        return 5;
    if (r && near(y, my))
        return 6;
    if (b && near(x, mx))
        return 7;
    if (l && near(y, my))
        return 8;
    if (l)
        return 12;
    if (r)
        return 10;
    if (b)
        return 11;
    if (top)
        return 9;
    return 0;
}

// Appends to the list without clearing it or looking for duplicates, so an entity linked in two of
// these ways appears twice and CountMembers counts it twice. Source solids are left out; other
// sources count as members.
void AuxViewEntity::CollectMembers(DynArray& out) {
    for (int kind : {kLinkAuxView, kLinkAuxPasted, kLinkAuxMember})
        CollectLinkedTo(this, kind, out);
    DynArray sources;
    CollectLinkedFrom(this, kLinkAuxSource, sources);
    for (int i = 0; i < sources.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&sources, i); e && e->Kind() != kSolidKind)
            out.Append(e);
    CollectLinkedFrom(this, kLinkAuxOwnCurve, out);
}

int AuxViewEntity::CountMembers() {
    DynArray members;
    CollectMembers(members);
    return members.GetCount();
}

namespace {

// A pasted curve drawn in the view moves into the view while it is edited and back out afterwards.
void ReattachOwnCurve(AuxViewEntity& view, DrawingEntity* e, bool on) {
    if (!e)
        return;
    // Moving in also puts the curve on the view's layer. Moving out clears only the view id, so
    // the curve keeps that layer.
    if (on) {
        e->attributes.auxViewId = view.attributes.entityId;
        e->attributes.spareByte = 0;
        e->SetLayer(view.GetLayer());
    } else {
        e->attributes.auxViewId = 0;
    }
    e->UpdateExtents(4);
}

} // namespace

void AuxViewEntity::SetActive(bool on) {
    // Read before the flag changes, because the frame's first draw call needs the state the frame
    // was last drawn in.
    const bool was = settings.active != 0;
    settings.active = on ? 1 : 0;
    {
        // The curves' extents are measured in the view they move to. The block ends before the
        // frame is drawn, so drawing runs with the earlier current view restored.
        CurrentViewSwap swap(on ? settings.ownView : gWindowView);
        DynArray own;
        CollectLinkedFrom(this, kLinkAuxOwnCurve, own);
        for (int i = 0; i < own.GetCount(); ++i) {
            DrawingEntity* e = EntityAt(&own, i);
            ReattachOwnCurve(*this, e, on);
            if (e && e->Kind() == kSolidKind && e->attributes.subtype == 53) {
                DrawingEntity* result = nullptr;
                // For such a solid the linked result solid has to move along with it, or the two
                // would belong to different places.
                if (FindLinkedTo(e->links, kLinkResultSolid, 1, &result))
                    ReattachOwnCurve(*this, result, on);
            }
        }
    }
    DrawFrame(0, true, was);
    // A frame that is normally hidden is still drawn while the view is active.
    if (settings.showFrame || on)
        DrawFrame(1, on, false);
    if (!gAppState)
        return;
    if (on)
        gAppState->activeAuxView = this;
    else if (gAppState->activeAuxView == this)
        gAppState->activeAuxView = nullptr;
}

int16_t AuxViewEntity::RebuildSnapPoints() {
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    return 1;
}

void CollectLinkedTo(DrawingEntity* entity, int kind, DynArray& out) {
    if (!entity)
        return;
    // End 1 marks links that this entity made, end 2 in CollectLinkedFrom those made to it.
    // Results are appended in link order, and the list is not cleared first.
    for (EntityLink* link = entity->links; link; link = link->next)
        if (link->kind == kind && link->end == 1 && link->other && !link->other->IsErased() &&
            link->other->Kind() != kAuxViewKind)
            out.Append(link->other);
}

void CollectLinkedFrom(DrawingEntity* entity, int kind, DynArray& out) {
    if (!entity)
        return;
    for (EntityLink* link = entity->links; link; link = link->next)
        if (link->kind == kind && link->end == 2 && link->other && !link->other->IsErased() &&
            link->other->Kind() != kAuxViewKind)
            out.Append(link->other);
}

namespace {

// The first entity of the kind that made a link to `entity`, or that `entity` made one to.
AuxViewEntity* LinkedView(DrawingEntity* entity, int kind, int end) {
    // The first link of the right kind and end decides: if its other entity is not an auxiliary
    // view, the result is null and later links are not tried.
    for (EntityLink* link = entity ? entity->links : nullptr; link; link = link->next)
        if (link->kind == kind && link->end == end && link->other)
            return AsAuxView(link->other);
    return nullptr;
}

} // namespace

// The generating view goes before the one the entity annotates. The record still belongs to that
// view or to the application, so callers must not delete it.
ViewRecord* GetEntityViewRecord(DrawingEntity* entity) {
    AuxViewEntity* view = LinkedView(entity, kLinkAuxView, 2);
    if (!view)
        view = LinkedView(entity, kLinkAuxMember, 2);
    if (view && view->settings.ownView)
        return view->settings.ownView;
    return gCurrentView;
}

bool IsGeneratedByAuxView(DrawingEntity* entity) {
    // The id alone is not enough: a curve drawn in a view also carries it while the view is being
    // edited, but has no generating link.
    return entity && entity->attributes.auxViewId != 0 && LinkedView(entity, kLinkAuxView, 2);
}

void DeactivateAllAuxViews() {
    if (!gDrawing || !gAppState)
        return;
    SwitchAuxViewContext(2);
    // Goes by each view's own flag, not by activeAuxView, because SetActive(true) does not reset
    // the flag of a view that was active before.
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (AuxViewEntity* view = AsAuxView(node->entity); view && view->settings.active)
            view->SetActive(false);
    gAppState->activeAuxView = nullptr;
}

// Anything that is not a curve, or has no view id, comes back unchanged, so the result need not be
// a solid.
DrawingEntity* FindSourceSolid(DrawingEntity* curve) {
    auto* c = dynamic_cast<CurveEntity*>(curve);
    if (!c || curve->attributes.auxViewId == 0)
        return curve;
    AuxViewEntity* view = LinkedView(curve, kLinkAuxView, 2);
    // A detail view is derived from another view, so the solids are looked up among that view's
    // sources, one step up. If there is none, the curve itself is returned.
    if (view && view->attributes.subtype == kAuxDetailView)
        view = LinkedView(view, kLinkAuxSource, 2);
    if (!view)
        return curve;
    DrawingEntity* last = nullptr;
    for (EntityLink* link = view->links; link; link = link->next) {
        if (link->kind != kLinkAuxSource || link->end != 2 || !link->other ||
            link->other->Kind() != kSolidKind)
            continue;
        DrawingEntity* solid = link->other;
        if (solid->attributes.subtype == 53) {
            DrawingEntity* result = nullptr;
            if (FindLinkedTo(solid->links, kLinkResultSolid, 1, &result) && result)
                solid = FindTopSolid(result, false);
        }
        // Remembered before the edge tests, so when no solid carries the edge the last one looked
        // at is returned instead of the curve.
        last = solid;
        DrawingEntity* found = nullptr;
        if (HasLinkedSolid(solid, c->edgeId, &found, 2, 0) && found)
            return found;
        if (AcisEntityHasId(c->edgeId, solid, 2, 0))
            return solid;
    }
    return last ? last : curve;
}
