// The placement box of the primitive commands.
#include "Solids/PrimitiveInput.h"

#include "AcisGEI/AcisPick.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>

// Asks the user on the screen for the points that solid commands need: a placement box in two
// stages, or a face or face point of an existing solid. AskPrimitiveBox runs AskBoxBase and then
// AskBoxHeight; both loop over TrackPoint, work out the corners and hand them to ShowBox.
// gDrawnBox holds the corners drawn last and gBoxPreviewHidden tells whether they are off the
// screen; as drawing inverts, the flag has to change with each toggle. Interruption arrives
// through gCommandState, which the loops test after each tracking step. PickFaceOfSolid goes
// through the selection, while PickPointOnSolidFace casts a ray into the body.
Vec3* gBoxPreview = nullptr;
// AskPrimitiveBox sets this to 1 before any tracking. With 0 the first ShowBox would toggle stale
// corners, and so draw them instead of removing them.
int16_t gBoxPreviewHidden = 0;

namespace {

// The corners of the box on the screen, while gBoxPreview points at them.
Vec3 gDrawnBox[8];

// Applied to each axis by itself; a cursor that moves less than this counts as still and causes no
// redraw.
constexpr double kSameTrackedPoint = 1e-6;
// A smaller rise leaves the top corners where they were, so the box is not flattened into its
// base.
constexpr double kLeastTopOffset = 0.001;

// Compares by axis, not by distance: a move of 9e-7 in both x and y counts as none, although its
// length is about 1.3e-6.
bool Differs(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) >= kSameTrackedPoint || std::fabs(a.y - b.y) >= kSameTrackedPoint ||
           std::fabs(a.z - b.z) >= kSameTrackedPoint;
}

// A negative window number means that no window is current; the result is then null, as it is
// without an app state.
SysDC* CurrentWindowContext() {
    return gAppState && gAppState->currentWindow >= 0 ? SYS_GetWindowContext(gAppState->currentWindow)
                                                      : nullptr;
}

// The inverting pen draws the box away when it is on the screen, or onto the screen when it is not.
void ToggleBox(const Vec3 corners[8]) {
    // The scope lasts for the whole function, so the pen is also put back within the same context.
    DrawingContextScope scope(CurrentWindowContext());
    SetRubberBandPen();
    DrawBoxEdges(corners);
    // Leaves the inverting pen, so that later drawing in this context does not invert as well.
    SYS_SetPen(1, 1, 1);
}

// Shows the box in place of the one drawn last.
void ShowBox(const Vec3 box[8]) {
    // The old box has to be toggled with its own corners before they are overwritten; afterwards
    // its lines could no longer be removed.
    if (!gBoxPreviewHidden)
        ToggleBox(gDrawnBox);
    for (int i = 0; i < 8; ++i)
        gDrawnBox[i] = box[i];
    ToggleBox(gDrawnBox);
    gBoxPreviewHidden = 0;
    // Published only after the drawing, when corners and flag agree; HideBoxPreview reads both.
    gBoxPreview = gDrawnBox;
}

// Does nothing on the screen when the box is already hidden, so a second call cannot bring it
// back.
void EraseBox() {
    if (!gBoxPreviewHidden)
        ToggleBox(gDrawnBox);
    gBoxPreviewHidden = 1;
}

void ShowPromptAfter(const String& base, uint32_t text) {
    String prompt = base;
    prompt += StringRef(text).GetString();
    ShowPrompt(1, 0, prompt);
}

// The mouse messages left of the click that ended a step, so that the next step starts with the button
// up.
void DrainMouse() {
    // Repeats until no message is reported, but gives up when the command is interrupted or the
    // frame is gone, so that it cannot hang on a closing program.
    while (DrainMouseMessages() != 0 && !gCommandState && SYS_FrameExists()) {
    }
}

// One tracking step of the point input: the cursor (snapped) point and whether a button was pressed.
bool TrackPoint(Vec3& point) {
    // Both slots start from the caller's point, so a step that writes no new point reads as a
    // cursor that has not moved.
    Vec3 slots[2] = {point, point};
    int32_t count = 1;
    int16_t button = 0;
    GetPointWithPreview(&count, slots, 0, &button, 0, nullptr);
    point = slots[0];
    return button != 0;
}

// The cursor point moved into the base plane: along the view line, or straight down for a snapped point.
Vec3 OntoBasePlane(const Vec3& point, const Vec3& origin, const Vec3& normal) {
    Vec3 out;
    // Only a free cursor slides along the view line, which keeps the result under the cursor on
    // the screen. A snapped point is a real place in space and drops at right angles to the plane.
    // The same drop serves when there is no view or snap manager.
    if (gCurrentView && gSnapManager && gSnapManager->GetSnapKind() == SnapNone)
        return IntersectLinePlane(out, point, gCurrentView->viewNormal, normal, origin);
    return ProjectPointToPlane(out, point, normal, origin);
}

// Returns 1 with p0, p1, the frame and the eight corners filled. On 0 some of them may already
// have been written, so the caller must not use them.
int16_t AskBoxBase(const String& promptBase, Vec3& p0, Vec3& p1, Vec3 box[8], double height, Vec3 frame[3]) {
    Vec3 lastTracked{1e12, -1e12, 1e12};
    ShowPromptAfter(promptBase, 1142);
    {
        // The block ends this input context before the tracking loop starts asking for points by
        // itself.
        InputContext first(1, 1);
        first.RunAndMeasure(1);
        if (gCommandState || first.count < 1)
            return 0;
        p0 = first.points[0];
    }
    lastTracked = p0;
    // The base plane comes from the snapped geometry if it offers a frame, else from the current
    // coordinate system, else from the world axes set just below.
    if (!gSnapManager || !gSnapManager->GetSnapFrame(frame)) {
        frame[0].Set(1, 0, 0);
        frame[1].Set(0, 1, 0);
        frame[2].Set(0, 0, 1);
        if (gCurrentCoordSystem) {
            gCurrentCoordSystem->GetXAxis(frame[0]);
            gCurrentCoordSystem->GetYAxis(frame[1]);
            gCurrentCoordSystem->GetZAxis(frame[2]);
        }
    }
    ShowPromptAfter(promptBase, 1143);
    gBoxPreviewHidden = 1;
    // Until the cursor has left the first corner there is no base: a click there is not taken.
    p1 = p0;
    bool hasBase = false;
    for (;;) {
        Vec3 cursor = lastTracked;
        const bool clicked = TrackPoint(cursor);
        if (gCommandState)
            break;
        // The comparison uses the point in the plane, so cursor movement that changes nothing in
        // the base is ignored.
        const Vec3 point = OntoBasePlane(cursor, p0, frame[2]);
        if (Differs(point, lastTracked)) {
            p1 = point;
            // Keeps the point from before the squaring. With the squared p1 here, a still cursor
            // would differ from it at each step and redraw without end.
            lastTracked = point;
            if (SYS_IsKeyDown(VK_SHIFT))
                MakeBaseSquare(frame, p0, p1);
            ComputeBoxCorners(p0, p1, height, frame, box);
            ShowBox(box);
            // Tested after the squaring, which can pull p1 back onto p0; a click on such an empty
            // base is not taken.
            hasBase = Differs(p1, p0);
        }
        if (clicked && hasBase)
            break;
    }
    // Runs on interruption too, so no inverted lines stay behind.
    EraseBox();
    if (gCommandState)
        return 0;
    for (int i = 0; i < 8; ++i)
        box[i] = gDrawnBox[i];
    DrainMouse();
    return 1;
}

int16_t AskBoxHeight(const String& promptBase, Vec3 box[8], const Vec3& normal, Vec3& heightPoint) {
    ShowPromptAfter(promptBase, 1144);
    for (int i = 0; i < 8; ++i)
        gDrawnBox[i] = box[i];
    // The box is still hidden at this point; the copied corners get drawn by the first ShowBox.
    gBoxPreview = gDrawnBox;
    DrainMouse();
    // A start value far outside the drawing, so that the first real cursor point counts as a move.
    Vec3 last{1e12, -1e12, 1e12};
    while (!gCommandState) {
        Vec3 cursor = last;
        const bool clicked = TrackPoint(cursor);
        if (gCommandState)
            break;
        // A click passes even without movement, so the user can accept the height at the place
        // where the cursor rests.
        if (!Differs(cursor, last) && !clicked)
            continue;
        // Stored before the drag functions run, because DragBoxHeightOnView moves the cursor onto
        // a vertical and the next comparison needs the tracked point.
        last = cursor;
        // These snap kinds are dragged like a free cursor, along the view line. The remaining
        // kinds give a point whose own height over the base is taken.
        switch (gSnapManager ? gSnapManager->GetSnapKind() : SnapNone) {
        case SnapNone:
        case SnapInputPoint:
        case SnapGridPoint:
        case 16:
        case 17:
        case SnapAlignment:
            DragBoxHeightOnView(box, cursor, normal);
            break;
        default:
            DragBoxHeightToPoint(box, cursor, normal);
            break;
        }
        ShowBox(box);
        heightPoint = cursor;
        if (clicked)
            break;
    }
    EraseBox();
    if (gCommandState)
        return 0;
    DrainMouse();
    return 1;
}

} // namespace

// The height and points are written only on success, so after a 0 *height still holds the default;
// the frame may have changed.
int16_t AskPrimitiveBox(const String& promptBase, Vec3 points[3], double* height, Vec3 frame[3]) {
    // Kept so that the hook of an enclosing command comes back on both outcomes.
    MenuHook previousHook = gAppState ? gAppState->menuHook : nullptr;
    if (gAppState)
        gAppState->SetMenuHook(HideBoxPreview);
    gBoxPreview = nullptr;
    gBoxPreviewHidden = 1;
    const double defaultHeight = *height;
    int16_t result = 0;
    Vec3 box[8];
    Vec3 p0, p1, heightPoint;
    if (AskBoxBase(promptBase, p0, p1, box, defaultHeight, frame)) {
        heightPoint = p1;
        if (AskBoxHeight(promptBase, box, frame[2], heightPoint)) {
            points[0] = p0;
            points[1] = p1;
            points[2] = heightPoint;
            // Must come before the height is measured: with p0 at z 0 and a height point at z -5,
            // the turned normal gives +5 instead of -5.
            OrientBoxFrame(points, frame);
            // A height point on the opposite corner means no height was dragged: the default one stands.
            if (PointDistance(points[2], points[1]) <= 0.0001 && defaultHeight > 0)
                points[2] = points[1] + defaultHeight * frame[2];
            *height = SignedPlaneDistance(points[2], frame[2], points[0]);
            result = 1;
        }
    }
    if (gAppState)
        gAppState->SetMenuHook(previousHook);
    gBoxPreview = nullptr;
    gBoxPreviewHidden = 1;
    return result;
}

// With p0 (0,0,0), p1 (4,3,0), world axes and height 2, corner 1 is (4,0,0), corner 3 is (0,3,0)
// and corner 6, above p1, is (4,3,2). DrawBoxEdges and the drag functions rely on this numbering.
void ComputeBoxCorners(const Vec3& p0, const Vec3& p1, double height, const Vec3 frame[3], Vec3 box[8]) {
    box[0] = p0;
    box[2] = p1;
    ProjectPointToLine(p1, p0, p0 + frame[0], box[1]);
    ProjectPointToLine(p1, p0, p0 + frame[1], box[3]);
    Vec3 offset;
    ScaleToLength(offset, frame[2], height);
    for (int i = 0; i < 4; ++i)
        box[4 + i] = box[i] + offset;
}

// Splits the diagonal into its parts along the two axes and shortens the longer one, keeping its
// direction. From p0 (0,0) a p1 of (5,-3) becomes (3,-3).
void MakeBaseSquare(const Vec3 frame[3], const Vec3& p0, Vec3& p1) {
    Vec3 onX, onY;
    ProjectPointToLine(p1, p0, p0 + frame[0], onX);
    ProjectPointToLine(p1, p0, p0 + frame[1], onY);
    Vec3 sideX = onX - p0;
    Vec3 sideY = onY - p0;
    const double lengthX = sideX.Length(), lengthY = sideY.Length();
    Vec3 cut;
    if (lengthX >= lengthY)
        sideX = sideX.SetLength(cut, lengthY);
    else
        sideY = sideY.SetLength(cut, lengthX);
    p1 = p0 + sideX + sideY;
}

void OrientBoxFrame(const Vec3 points[3], Vec3 frame[3]) {
    if (SignedPlaneDistance(points[2], frame[2], points[0]) >= 0)
        return;
    Vec3 out;
    // X and the normal are both reversed while Y stays; reversing the normal alone would make the
    // frame left-handed.
    frame[0] = frame[0].Negate(out);
    frame[2] = frame[2].Negate(out);
}

void DragBoxHeightOnView(Vec3 box[8], Vec3& cursor, const Vec3& normal) {
    if (!gCurrentView)
        return;
    const Vec3& view = gCurrentView->viewNormal;
    Vec3 planeNormal;
    // The plane holds the vertical and the base side from corner 1 to corner 2. For a normal of
    // (0,0,1) and that side along Y, its normal lies along X.
    Cross(normal, box[1] - box[2]).Normalize(planeNormal);
    if (planeNormal.Length() == 0) {
        // A base without that side: the plane through the vertical that faces the eye.
        Cross(Cross(normal, view), normal).Normalize(planeNormal);
    }
    double best = 1e12;
    Vec3 offset{0, 0, 0}, nearestOfBest = cursor;
    // Tries a parallel plane through each base corner: the view line hits it, the hit is projected
    // onto the corner's vertical, and the corner with the shortest gap sets the height. On a tie
    // the lower corner number stays.
    for (int i = 0; i < 4; ++i) {
        Vec3 hit, nearest;
        IntersectLinePlane(hit, cursor, view, planeNormal, box[i]);
        ProjectPointToLine(hit, box[i], box[i] + normal, nearest);
        const double score = PointDistance(nearest, hit);
        if (score < best) {
            best = score;
            offset = nearest - box[i];
            nearestOfBest = nearest;
        }
    }
    // Set even when the rise is too small to move the top, so the caller's height point still lies
    // on a vertical.
    cursor = nearestOfBest;
    if (offset.Length() > kLeastTopOffset)
        for (int i = 0; i < 4; ++i)
            box[4 + i] = box[i] + offset;
}

void DragBoxHeightToPoint(Vec3 box[8], const Vec3& point, const Vec3& normal) {
    Vec3 onBase;
    // Any base corner would serve, as all four lie in the base plane; only the part of the point
    // along the normal counts.
    ProjectPointToPlane(onBase, point, normal, box[0]);
    const Vec3 offset = point - onBase;
    if (offset.Length() > kLeastTopOffset)
        for (int i = 0; i < 4; ++i)
            box[4 + i] = box[i] + offset;
}

void DrawBoxEdges(const Vec3 corners[8]) {
    if (!gCurrentView)
        return;
    // Four base edges, four top edges, then the verticals. Each must appear once, since an edge
    // inverted twice would vanish.
    static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                      {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    int32_t x[8], y[8];
    for (int i = 0; i < 8; ++i)
        gCurrentView->PointToScreen(corners[i], &x[i], &y[i]);
    for (const auto& edge : kEdges)
        SYS_DrawLine(x[edge[0]], y[edge[0]], x[edge[1]], y[edge[1]]);
}

void SetRubberBandPen() {
    SYS_SetColorRGB(RgbColor{0, 0, 0});
    SYS_SetPen(2, 1, 1);
}

int HideBoxPreview(int, int, int before) {
    // Acts only on the call before the menu command and only on a visible box; otherwise the
    // toggle would draw one.
    if (before != 1 || gBoxPreviewHidden || !gBoxPreview)
        return 0;
    ToggleBox(gDrawnBox);
    gBoxPreviewHidden = 1;
    return 1;
}

namespace {

// Serves both as the tolerance of the ray and as the distance from which a picked point counts as
// off the face.
constexpr double kOffFace = 0.001;
constexpr int kFaceSnapMode = 18;

// The face of the solid's body that the ray meets first (the face of that id only when *faceId is not
// -1), with its point and face parameters; 1 when there is one.
int16_t RayPickFace(SolidEntity* solid, const Vec3& start, const Vec3& direction, int32_t* faceId,
                    Vec3& point, double* u, double* v) {
    if (!solid->body)
        return 0;
    Vec3 unit;
    Vec3 copy = direction;
    // Callers pass unscaled directions, such as the whole eye-to-target vector; one without length
    // finds nothing.
    copy.Normalize(unit);
    if (unit.Length() == 0)
        return 0;
    constexpr int kMostHits = 20;
    Vec3 points[kMostHits];
    int32_t ids[kMostHits];
    int32_t count = 0;
    Vec3 normal;
    if (!AcisRayHitFaces(solid->body, start, unit, kOffFace, points, nullptr, normal, ids, nullptr, &count))
        return 0;
    // The arrays hold 20 hits, so the loop stops there even if the count is larger.
    for (int32_t i = 0; i < count && i < kMostHits; ++i) {
        if (*faceId != -1 && ids[i] != *faceId)
            continue;
        int32_t id = ids[i];
        Vec3 onFace;
        // The face parameters of the hit, from the point on that face.
        if (!AcisPickEntity(solid, points[i], onFace, u, v, &id))
            continue;
        *faceId = ids[i];
        point = points[i];
        return 1;
    }
    return 0;
}

} // namespace

const PickRecord* PickFaceOfSolid(SolidEntity* solid, int mode) {
    if (!gSelection) {
        gCommandState = 1;
        return nullptr;
    }
    // A request of its own, set to one pick of the wanted kind before the selection runs.
    SelectRequest request = gSelection->defaultRequest;
    request.partFlags = 4;
    request.picksWanted = 1;
    request.maxPicks = 1;
    KindMask::Change(request.kindMask, 4, 3);
    ShowPrompt(1, 0, StringRef(mode == 1 ? 1212 : 1213).GetString());
    if (gSelection->SelectCandidates(request, 0) && gSelection->recordCount > 0) {
        const PickRecord& record = gSelection->Record(0);
        if (record.entity != solid) {
            ShowMessageBox(1, StringRef(1214).GetString(), StringRef(1215).GetString());
            // Leaves gCommandState alone, unlike the other null results, so the caller can tell a
            // wrong solid from an ended command and ask again.
            return nullptr;
        }
        return &record;
    }
    gCommandState = 1;
    return nullptr;
}

int16_t PickPointOnSolidFace(SolidEntity* solid, int32_t* faceId, int kind, Vec3& point, double* u,
                             double* v) {
    if (!solid || !faceId)
        return 0;
    const bool faceSnapWasOn = gSnapManager && gSnapManager->IsModeOn(kFaceSnapMode);
    if (gSnapManager)
        gSnapManager->SetModeFlag(kFaceSnapMode, true, false);
    Vec3 slots[2];
    int32_t count = 1;
    int16_t button = 0;
    GetPointWithPreview(&count, slots, 1, &button, 0, nullptr);
    // Restored before the first return after the pick, so an interrupted input does not leave the
    // user's snap setting changed.
    if (gSnapManager)
        gSnapManager->SetModeFlag(kFaceSnapMode, faceSnapWasOn, false);
    if (gCommandState || count < 1)
        return 0;
    const Vec3 picked = slots[0];
    // Towards the scene along the view, starting one view distance in front of the point.
    Vec3 view{0, 0, -1};
    if (gWindowView)
        view = gWindowView->ref - gWindowView->eye;
    // Without a window view a pick at (2,3,5) starts at (2,3,6) and looks down Z.
    const Vec3 start = picked - view;

    if (kind >= 0 && kind <= 3 && gSnapManager && gSnapManager->GetSnapKind() != SnapNone) {
        Vec3 onFace;
        int32_t id = *faceId;
        double pu = 0, pv = 0;
        if (AcisPickEntity(solid, picked, onFace, &pu, &pv, &id) &&
            PointDistance(onFace, picked) > kOffFace &&
            ShowMessageBox(2, StringRef(4604).GetString(), StringRef(4605).GetString()) == 1) {
            // Kind 0 needs no direction: the point found on the face replaces the picked one.
            if (kind == 0) {
                *faceId = id;
                point = onFace;
                if (u)
                    *u = pu;
                if (v)
                    *v = pv;
                return 1;
            }
            Vec3 axis{0, 0, 0};
            (kind == 1 ? axis.x : kind == 2 ? axis.y : axis.z) = 1;
            // Starts one unit before the point. For kind 2 and a pick at (2,3,5) the ray runs from
            // (2,2,5) towards +Y, and the second try from (2,4,5) towards -Y.
            if (RayPickFace(solid, picked - axis, axis, faceId, point, u, v))
                return 1;
            const Vec3 back = -1.0 * axis;
            if (RayPickFace(solid, picked - back, back, faceId, point, u, v))
                return 1;
        }
    }
    // Also reached when the user declines or both axis rays miss.
    return RayPickFace(solid, start, view, faceId, point, u, v);
}

// `count` must not exceed the label array, 2 * kPromptFields, and the three input arrays must each
// hold that many entries.
void DefineFields(int count, const uint32_t* labelNumbers, const double* values, const uint8_t* types,
                  int focus) {
    String labels[2 * kPromptFields];
    for (int i = 0; i < count; ++i)
        labels[i] = StringRef(labelNumbers[i]).GetString();
    DefinePromptField(count, labels, values, types, -1);
    SetActivePromptField(focus);
}
