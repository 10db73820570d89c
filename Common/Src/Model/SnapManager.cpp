// The snap manager: its mode flags, the ordered search at the cursor, the cached-point search and the
// marker and label feedback, drawn with the inverting pen so that drawing again removes it.
#include "Model/SnapManager.h"

#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysWindowNumbers.h"
#include "Tools/SnapFilters.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdlib>

// Runs the snap search for a cursor pixel and shows its result. SnapAtCursor resets the per-search
// state, tries entity points, curves, input points, intersections, alignments and the grid in that
// order, and leaves the outcome in current; best carries the closest squared pixel distance from
// one search to the next. Two flag sets control it: userModes holds the user's choice, activeModes
// is what the point searches consult, and SyncModeFlags rebuilds the second from the first.
// Drawing inverts pixels, so drawn keeps a copy of what was last shown and ShowSnapFeedback(0)
// must draw that copy again before new feedback appears.
SnapManager* gSnapManager = nullptr;

namespace {

// Label text and boldness of each snap kind; 0 for none.
struct SnapLabel {
    uint32_t text;
    bool bold;
};

// Kinds 6 and 13 share one text. A kind not listed gets text 0, which DrawLabel takes as no label
// of its own.
SnapLabel LabelOfKind(int kind) {
    switch (kind) {
    case 1:
        return {StringNo(3122), true};
    case 2:
        return {StringNo(3124), true};
    case 3:
        return {StringNo(3129), false};
    case 4:
        return {StringNo(3121), true};
    case 5:
        return {StringNo(3130), false};
    case 6:
        return {StringNo(3120), true};
    case 7:
        return {StringNo(3128), true};
    case 8:
        return {StringNo(3123), true};
    case 9:
        return {StringNo(3126), true};
    case 10:
        return {StringNo(3125), true};
    case 11:
        return {StringNo(3132), false};
    case 12:
        return {StringNo(3133), false};
    case 13:
        return {StringNo(3120), true};
    case 14:
        return {StringNo(3127), true};
    case 19:
        return {StringNo(3119), true};
    case 20:
        return {StringNo(3131), false};
    default:
        return {0, false};
    }
}

// Falls back to gEmptyString while there is no string table, so callers need no test of their own.
const String& Text(uint32_t number) {
    return gStringTable ? gStringTable->Lookup(number) : gEmptyString;
}

} // namespace

SnapManager::SnapManager() : keyDown(SYS_IsKeyDown) {
    // Both sets start equal, with every mode on except 5 and 21.
    for (int i = 0; i < kSnapModeCount; ++i)
        userModes[i] = activeModes[i] = (i == 5 || i == 21) ? 0 : 1;
}

// The manager owns tempLine; deleting it while null does nothing.
SnapManager::~SnapManager() {
    delete tempLine;
}

// --- Modes and switches ---

int SnapManager::SetModeFlag(int index, bool on, bool notify) {
    // A negative index changes activeModes only: -7 means mode 7, and -100 stands for mode 0,
    // which has no negative form. Such an override lasts until the next SyncModeFlags. The old
    // value is returned so that a caller can put it back.
    if (index < 0) {
        int i = index == -100 ? 0 : -index;
        if (!IsValidMode(i))
            return 0;
        int old = activeModes[i];
        activeModes[i] = on ? 1 : 0;
        return old;
    }
    // An invalid index returns 0, the same as a mode that was off.
    if (!IsValidMode(index))
        return 0;
    int old = userModes[index];
    userModes[index] = on ? 1 : 0;
    // The snap filters dialog mirrors the user's flags.
    if (notify && old != userModes[index])
        RefreshSnapFiltersDialog();
    // Runs even if the flag did not change, so each call with a valid non-negative index also
    // discards overrides made through negative indexes.
    SyncModeFlags();
    return old;
}

// Uses the index scheme of SetModeFlag: negative asks for the flag in force, non-negative for the
// user's choice, which can be on while userSnap is off.
bool SnapManager::IsModeOn(int index) const {
    if (index < 0) {
        int i = index == -100 ? 0 : -index;
        return IsValidMode(i) && activeModes[i] != 0;
    }
    return IsValidMode(index) && userModes[index] != 0;
}

void SnapManager::ToggleModeFlag(int index) {
    if (!IsValidMode(index))
        return;
    userModes[index] = userModes[index] ? 0 : 1;
    RefreshSnapFiltersDialog();
    SyncModeFlags();
}

void SnapManager::SelectOnlyMode(int index, bool notify) {
    if (index < 0) {
        // The override path returns without SyncModeFlags, which would bring the user's modes
        // straight back.
        int i = index == -100 ? 0 : -index;
        if (!IsValidMode(i))
            return;
        for (uint8_t& flag : activeModes)
            flag = 0;
        activeModes[i] = 1;
        return;
    }
    if (!IsValidMode(index))
        return;
    for (uint8_t& flag : userModes)
        flag = 0;
    userModes[index] = 1;
    if (notify)
        RefreshSnapFiltersDialog();
    SyncModeFlags();
}

// Overwrites every active flag, including temporary overrides. With userSnap off all of them
// become 0, while userModes keeps the choice for when snapping is switched on again.
void SnapManager::SyncModeFlags() {
    for (int i = 0; i < kSnapModeCount; ++i)
        activeModes[i] = (userSnap && userModes[i]) ? 1 : 0;
}

// Switch 0 belongs to the tool and leaves the mode flags alone; any other value sets the user's
// switch, on which activeModes depends, hence the sync. SnapAtCursor gives up searching only when
// both switches are off.
void SnapManager::SetSnapEnabled(int which, bool on) {
    if (which == 0) {
        toolSnap = on ? 1 : 0;
        return;
    }
    userSnap = on ? 1 : 0;
    SyncModeFlags();
    RefreshSnapFiltersDialog();
}

// -1 only reads the value. Other values are stored as given and the dialog is not refreshed,
// whereas ResyncOption reduces them to 0 or 1 and refreshes it.
int16_t SnapManager::SetProjectToWorkPlane(int16_t value) {
    if (value != -1)
        projectToWorkPlane = value;
    return projectToWorkPlane;
}

// Same contract as SetProjectToWorkPlane; WorkPlaneOnlyOption is the variant that refreshes the
// dialog.
int16_t SnapManager::SetWorkPlaneOnly(int16_t value) {
    if (value != -1)
        workPlaneOnly = value;
    return workPlaneOnly;
}

int16_t SnapManager::ResyncOption(int16_t value) {
    if (value == -1)
        return projectToWorkPlane;
    projectToWorkPlane = value ? 1 : 0;
    RefreshSnapFiltersDialog();
    return projectToWorkPlane;
}

int16_t SnapManager::WorkPlaneOnlyOption(int16_t value) {
    if (value == -1)
        return workPlaneOnly;
    workPlaneOnly = value ? 1 : 0;
    RefreshSnapFiltersDialog();
    return workPlaneOnly;
}

bool SnapManager::IsKindActive(int kind) const {
    if (!IsValidMode(kind) || !activeModes[kind])
        return false;
    // These two kinds also depend on mode 1: switching that off silences them even while their own
    // flags are on.
    return (kind != SnapQuadrant && kind != SnapDefinitionPoint) || activeModes[1];
}

// --- View and work-plane helpers ---

bool SnapManager::ScreenOf(const Vec3& p, int32_t* sx, int32_t* sy) const {
    // Without a view the outputs are left untouched, so callers must initialise them.
    if (!gCurrentView)
        return false;
    gCurrentView->WorldToScreen(p.x, p.y, p.z, sx, sy);
    return true;
}

// Tests a square around the cursor with strict bounds: with hitRadius 5, offsets of 4 and 4 are
// inside and give d = 32, while an offset of 5 is outside. With a view present, d is filled in
// even for a point outside, and SearchGrid relies on that.
bool SnapManager::WithinAperture(const Vec3& p, double* d) const {
    int32_t sx = 0, sy = 0;
    if (!ScreenOf(p, &sx, &sy))
        return false;
    double dx = sx - cursorX, dy = sy - cursorY;
    if (d)
        *d = dx * dx + dy * dy;
    return std::fabs(dx) < hitRadius && std::fabs(dy) < hitRadius;
}

// The same square test as WithinAperture, but around a given pixel instead of the stored cursor.
bool SnapManager::IsPointNearCursor(int32_t x, int32_t y, const Vec3& point) const {
    int32_t sx = 0, sy = 0;
    if (!ScreenOf(point, &sx, &sy))
        return false;
    return std::abs(sx - x) < hitRadius && std::abs(sy - y) < hitRadius;
}

Vec3 SnapManager::ViewDirection() const {
    Vec3 d = gCurrentView->ref - gCurrentView->eye, unit;
    d.Normalize(unit);
    // A zero-length direction would make every depth 0 and stop any projection, so it is replaced
    // by a look straight down z.
    if (unit.Length() == 0.0)
        unit.Set(0, 0, -1);
    return unit;
}

// Depth along the line of sight: smaller is nearer the viewer.
double SnapManager::EyeDistance(const Vec3& p) const {
    return Dot(p - gCurrentView->eye, ViewDirection());
}

// Without a current coordinate system the plane is the world XY plane through the origin.
void SnapManager::WorkPlane(Vec3& origin, Vec3& x, Vec3& y, Vec3& z) const {
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetOrigin(origin);
        gCurrentCoordSystem->GetXAxis(x);
        gCurrentCoordSystem->GetYAxis(y);
        gCurrentCoordSystem->GetZAxis(z);
        return;
    }
    origin.Set(0, 0, 0);
    x.Set(1, 0, 0);
    y.Set(0, 1, 0);
    z.Set(0, 0, 1);
}

Vec3 SnapManager::ProjectAlongView(const Vec3& p) const {
    Vec3 origin, x, y, z, out;
    WorkPlane(origin, x, y, z);
    Vec3 dir = ViewDirection();
    // A view direction in the plane cannot reach it: the point stays.
    if (std::fabs(Dot(dir, z)) < 1e-6)
        return p;
    // Moves the point along the line of sight, so it stays under the same pixel: looking along (0,
    // 0, -1) at the world plane, (3, 4, 10) becomes (3, 4, 0).
    return IntersectLinePlane(out, p, dir, z, origin);
}

// --- Search ---

void SnapManager::GetCursorPixel(int32_t* x, int32_t* y) const {
    *x = current.cursorX;
    *y = current.cursorY;
}

// Valid only for a face snap; otherwise returns false and leaves frame untouched. The face normal
// becomes the third axis and the other two are built perpendicular to it.
bool SnapManager::GetSnapFrame(Vec3 frame[3]) const {
    if (current.kind != SnapFacePoint)
        return false;
    Vec3 normal = current.normal;
    normal.Normalize(frame[2]);
    MakePerpendicularAxes(frame[2], frame[0], frame[1]);
    return true;
}

void SnapManager::SnapAtCursor(int32_t* x, int32_t y, bool lowStart) {
    // Squared pixels, so the limits are about 721 and 787 pixels. They are set before the early
    // return, which leaves the previous result in current.
    best = lowStart ? 520000.0 : 620000.0;
    if (!gDrawing || !gCurrentView || !gAppState)
        return;
    *x = std::abs(*x);
    cursorX = *x;
    cursorY = y;
    current.kind = SnapNone;
    current.faceFlag = 0;
    Vec3 world;
    gCurrentView->ScreenToWorld(*x, y, &world.x, &world.y, &world.z);
    // The unsnapped point on the work plane is the default result, and SnapOnCurve also measures
    // from it, so it must be set before the searches.
    current.point = ProjectAlongView(world);
    current.cursorX = *x;
    current.cursorY = y;
    hitEntity = secondHitEntity = pointEntity = secondPointEntity = nullptr;
    if (!toolSnap && !userSnap) {
        // -1 marks a result without feedback; ShowSnapFeedback tests for it.
        current.screenX = -1;
        return;
    }

    // Busy feedback is off for the duration of the search and put back at the end. A return added
    // in between would have to restore both it and trackingSwitch.
    uint8_t savedBusy = gAppState->busyFeedback;
    gAppState->busyFeedback = 0;
    if (gAppState->extentsStale)
        RefreshAllExtents(1);

    // Removes the old marker using drawn, which still describes the last feedback although current
    // has been reset.
    ShowSnapFeedback(0);
    for (uint8_t& flag : found)
        flag = 0;
    int16_t savedTracking = trackingSwitch;
    ReadAxisLock();
    alignmentCount = 0;
    alignmentIntersection = 0;

    // The curves are searched only if no cached entity point was found, so an end or centre under
    // the cursor wins over a plain point on a curve.
    if (SearchEntityPoints() || SearchOnEntities())
        MarkCentreUnder();
    if (activeModes[SnapInputPoint])
        SearchInputPoints();

    bool anyFound = false;
    for (uint8_t flag : found)
        anyFound = anyFound || flag;
    bool foundEarlier = anyFound;
    if (anyFound) {
        bool crossed = false;
        // Intersections start from the curves the on-entity search met. With on-entity snapping off that
        // search leaves the point where it was, so the curves it remembered are enough to start from.
        bool onEntityMet =
            current.kind == SnapOnEntity || (!activeModes[SnapOnEntity] && found[SnapOnEntity]);
        if (activeModes[SnapIntersection] && onEntityMet)
            crossed = SearchIntersection();
        // A crossing settles the point, so alignment is tried after one only while the axis lock
        // is on.
        if (!crossed || axisLock)
            SearchAlignment();
    } else {
        foundEarlier = SearchAlignment();
    }
    if (userModes[SnapGridPoint])
        SearchGrid(foundEarlier);
    current.faceFlag = 0;
    if (projectToWorkPlane)
        ProjectOntoWorkPlane();

    // The pixel is computed after grid and projection have had their say, so the marker stands at
    // the final point.
    ScreenOf(current.point, &current.screenX, &current.screenY);
    ShowSnapFeedback(1);
    if (current.faceFlag)
        current.kind = SnapFacePoint;

    gAppState->busyFeedback = savedBusy;
    trackingSwitch = savedTracking;
}

// Decides whether an entity may take part in the search at the cursor. forFace skips the
// work-plane test and the group-member rules, but filter mode 3 refuses every face request.
bool SnapManager::PassesSearchTests(DrawingEntity* entity, bool forFace) {
    const EntityAttributes& a = entity->attributes;
    bool marked = a.selected || entity->vertexMarkCount > 0;
    // Mode 1 keeps unmarked entities, mode 2 marked ones, and mode 3 drops those with an auxiliary
    // state or on a locked layer. Other values filter nothing here.
    switch (filterMode) {
    case 1:
        if (marked)
            return false;
        break;
    case 2:
        if (!marked)
            return false;
        break;
    case 3:
        if (forFace || a.auxState || (gLayers && gLayers->IsLayerLocked(entity->GetLayer())))
            return false;
        break;
    default:
        break;
    }
    if (!forFace && !PassesWorkPlaneFilter(entity))
        return false;
    if (entity->IsErased() || !a.displayed || (a.ownerState != 0 && a.ownerState != 2))
        return false;
    // For a group member the visibility of its own layer is not tested; the layers of its groups
    // are checked below instead.
    bool member = a.ownerState == 2 && !forFace;
    if (!member && gLayers && !gLayers->IsLayerVisible(entity->GetLayer()))
        return false;
    if (!entity->HitScreenBox(int16_t(cursorX), int16_t(cursorY), hitRadius))
        return false;
    // A member counts only while every group that holds it is itself shown.
    if (member)
        for (int n = 1;; ++n) {
            // Links are numbered from 1 and the loop ends when no further group is found. Erased
            // groups are passed over, so they cannot hide a member.
            DrawingEntity* group = nullptr;
            if (!FindLinkedTo(entity->links, kLinkGroupMember, n, &group) || !group)
                break;
            const EntityAttributes& g = group->attributes;
            if (group->IsErased())
                continue;
            if ((g.ownerState != 0 && g.ownerState != 2) || !g.displayed ||
                (gLayers && !gLayers->IsLayerVisible(group->GetLayer())))
                return false;
        }
    if (!IsInActiveAuxView(entity))
        return false;
    return !gSelection || EntityPassesFilter(entity, gSelection->defaultRequest, true);
}

// Each success in SearchCachedPoints tightens searchDepth, so a later entity replaces the point
// only if its candidate is no deeper. The returned kind therefore matches the point left in
// current.
int16_t SnapManager::SearchEntityPoints() {
    Vec3 saved = current.point;
    SnapKind savedKind = current.kind;
    searchDepth = 1e300; // farther than any real candidate
    int16_t result = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !PassesSearchTests(entity, false))
            continue;
        int16_t kind = SearchCachedPoints(entity);
        if (!kind)
            continue;
        result = kind;
        // The first two entities that supply a point fill the slots in drawing order; later ones
        // change the point but not the slots.
        if (!hitEntity)
            hitEntity = entity;
        else if (!secondHitEntity)
            secondHitEntity = entity;
        if (!pointEntity)
            pointEntity = entity;
        else if (!secondPointEntity)
            secondPointEntity = entity;
    }
    if (!result) {
        current.point = saved;
        current.kind = savedKind;
    }
    return result;
}

int16_t SnapManager::SearchCachedPoints(DrawingEntity* entity) {
    SnapPointCache* cache = GetSnapPointCache(entity, false);
    if (!cache || !cache->entries)
        return 0;
    Vec3 origin, ax, ay, normal;
    WorkPlane(origin, ax, ay, normal);
    bool haveCandidate = false;
    Vec3 candidate;
    double candidateDepth = 0.0;
    SnapKind candidateKind = SnapNone;
    // The cache is a flat array of runs: a header whose x is the number of points and y their
    // kind, then the points. A header (2, 4) at index 0 owns entries 1 and 2, and the next header
    // is at 3.
    for (int32_t i = 0; i < cache->count;) {
        int32_t n = int32_t(cache->entries[i].x);
        int code = int(cache->entries[i].y);
        const Vec3* points = cache->entries + i + 1;
        // Advances before any test, so a run of an inactive kind is skipped as a whole.
        i += n + 1;
        if (!IsKindActive(code))
            continue;
        for (int32_t k = 0; k < n; ++k) {
            const Vec3& p = points[k];
            if (workPlaneOnly && std::fabs(SignedPlaneDistance(p, normal, origin)) > 0.0001)
                continue;
            double d = 0.0;
            // The slack of 2 squared pixels lets a point that is almost as close compete on depth.
            if (!WithinAperture(p, &d) || d > best + 2.0)
                continue;
            double depth = EyeDistance(p);
            // Among points that pass, the one nearer the viewer wins; at equal depth the later one
            // does.
            if (haveCandidate && depth > candidateDepth)
                continue;
            haveCandidate = true;
            candidate = p;
            candidateDepth = depth;
            candidateKind = SnapKind(code);
            // best only ever falls. Raising it to a candidate inside the slack would let the limit
            // creep outward from point to point.
            if (d <= best)
                best = d;
        }
    }
    if (!haveCandidate || candidateDepth > searchDepth)
        return 0;
    searchDepth = candidateDepth;
    current.point = candidate;
    current.kind = candidateKind;
    AddTrackedPoint(candidate);
    found[candidateKind] = 1;
    candidates[candidateKind] = candidate;
    return candidateKind;
}

// --- State ---

void SnapManager::ClearState() {
    // Drops the recent points and the hit entities, but unlike Forget keeps tracked points and
    // marked centres.
    recentCount = 0;
    hitEntity = secondHitEntity = pointEntity = secondPointEntity = nullptr;
    current.screenX = drawn.screenX = -1;
    alignmentCount = 0;
}

// Only resets state and erases nothing from the screen. Inverted marks still showing must be
// removed first, because the data needed to draw them again is lost here.
void SnapManager::Forget() {
    current.faceFlag = drawn.faceFlag = faceCandidate.faceFlag = 0;
    trackedCount = 0;
    alignmentCount = 0;
    alignmentIntersection = 0;
    drawnAlignmentCount = 0;
    onLineTextPending = intersectionTextDrawn = 0;
    recentCount = 0;
    constructionAxisFlag = 0;
    markedCentreCount = 0;
    current.screenX = drawn.screenX = -1;
}

// A plain click adds nothing to the tracking: the snap that found the point has recorded it already.
void SnapManager::ClickTracking() {}

// Mode 11 only erases the feedback, mode 10 draws it and the marked centres, and neither forgets
// anything. Mode 2 forgets without drawing; all other modes erase first and then forget.
void SnapManager::ResetTracking(int mode) {
    if (mode == 11) {
        ShowSnapFeedback(0);
        return;
    }
    if (mode == 10) {
        ShowSnapFeedback(10);
        DrawMarkedCentres();
        return;
    }
    if (mode != 2) {
        ShowSnapFeedback(0);
        // Inverts the crosses away, and must come before Forget sets markedCentreCount to 0.
        DrawMarkedCentres();
    }
    Forget();
}

// --- Feedback ---

void SnapManager::DrawMarker(const SnapResult& result) const {
    if (result.kind == SnapNone || !gCurrentView)
        return;
    const ViewRecord& v = *gCurrentView;
    if (result.screenX < v.SMinX || result.screenX > v.SMaxX || result.screenY < v.SMinY ||
        result.screenY > v.SMaxY)
        return;
    // A centre that coincides with a marked one already has a cross there, so no second marker is
    // drawn over it.
    if (result.kind == SnapCentre)
        for (int i = 0; i < markedCentreCount; ++i)
            if (PointDistance(markedCentres[i], result.point) < 1e-6)
                return;
    // Selects the inverting pen; the normal one is set again afterwards so that later drawing does
    // not invert.
    SYS_SetPen(2, 1, 1);
    SYS_DrawLine(result.screenX - 3, result.screenY - 3, result.screenX + 3, result.screenY + 3);
    SYS_DrawLine(result.screenX - 3, result.screenY + 3, result.screenX + 3, result.screenY - 3);
    SYS_SetPen(1, 1, 1);
}

void SnapManager::DrawLabel(const SnapResult& result) const {
    SnapLabel label = LabelOfKind(result.kind);
    String text;
    if (label.text)
        text = Text(label.text);
    // Adds the face text after the kind's own text, separated by a space, or alone if the kind has
    // none. SnapFacePoint is left out so that its label is not extended.
    if (result.faceFlag && result.kind != SnapFacePoint) {
        if (!text.IsEmpty())
            text += u" ";
        text += Text(StringNo(3130));
    }
    if (text.IsEmpty())
        return;
    SYS_SetPen(2, 1, 1);
    SYS_DrawLabel(result.screenX + 5, result.screenY + 5, text, label.bold);
    SYS_SetPen(1, 1, 1);
}

void SnapManager::ShowSnapFeedback(int mode) {
    // The feedback goes to the current window's own canvas when there is one.
    SysDC* own =
        gAppState && gAppState->currentWindow >= 0 ? SYS_GetWindowContext(gAppState->currentWindow) : nullptr;
    DrawingContextScope scope(own);
    if (!gCurrentDC || !gCurrentView)
        return;
    SYS_SetColorIndex(0);
    // Any non-zero mode draws current and copies it to drawn. Two such calls without an erase
    // between them would invert the same marker twice and make it vanish.
    if (mode != 0) {
        if (current.screenX != -1) {
            if (markerSwitch)
                DrawMarker(current);
            if (labelSwitch)
                DrawLabel(current);
        }
        if (alignmentCount > 0 || alignmentIntersection)
            DrawAlignment(mode == 10 ? 1 : 2);
        drawn = current;
        return;
    }
    if (drawn.screenX != -1) {
        // The switches are read again here, so changing one while feedback is showing would leave
        // its marker or label on the screen.
        if (markerSwitch)
            DrawMarker(drawn);
        if (labelSwitch)
            DrawLabel(drawn);
    }
    EraseAlignment();
    // Records that nothing is showing; otherwise a second erase would draw the marker back.
    drawn.screenX = -1;
}

// Each call toggles the crosses, so calls must come in pairs with the same list of centres.
void SnapManager::DrawMarkedCentres() const {
    if (!gCurrentDC || !gCurrentView)
        return;
    for (int i = 0; i < markedCentreCount; ++i) {
        int32_t sx = 0, sy = 0;
        ScreenOf(markedCentres[i], &sx, &sy);
        SYS_InvertCross(sx, sy);
    }
}
