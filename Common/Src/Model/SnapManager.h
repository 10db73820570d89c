// The snap manager: turns the cursor in a drawing window into the point a tool receives, with the
// per-entity snap-point caches, the geometric snaps, alignment and tracking, and the marker and label
// feedback drawn with the inverting pen.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class DrawingEntity;
class CurveEntity;

using SnapKind = int16_t;

constexpr SnapKind SnapNone = 0;
constexpr SnapKind SnapMidpoint = 1;
constexpr SnapKind SnapEndPoint = 2;
constexpr SnapKind SnapOnEntity = 3;
constexpr SnapKind SnapIntersection = 4;
constexpr SnapKind SnapFacePoint = 5;
constexpr SnapKind SnapInputPoint = 7;
constexpr SnapKind SnapCentre = 8;
constexpr SnapKind SnapGridPoint = 9;
constexpr SnapKind SnapQuadrant = 10;
constexpr SnapKind SnapTangent = 11;
constexpr SnapKind SnapPerpendicular = 12;
constexpr SnapKind SnapDefinitionPoint = 13;
constexpr SnapKind SnapPercentPoint = 14;
constexpr SnapKind SnapAlignment = 18;
constexpr SnapKind SnapOrigin = 19;

constexpr int kSnapModeCount = 22;

// One entity's cached snap points: consecutive groups of a header entry (x the point count, y the
// snap code) followed by that many world points.
class SnapPointCache {
public:
    int32_t count = 0;
    Vec3* entries = nullptr;
};

// The outcome of one search.
struct SnapResult {
    Vec3 point;
    Vec3 normal;
    int32_t screenX = -1, screenY = -1; // -1: nothing drawn
    int32_t cursorX = 0, cursorY = 0;
    SnapKind kind = SnapNone;
    int32_t faceId = 0;
    int16_t faceFlag = 0;
};

// One alignment line: a base point, a point on the line, the angle key and the label code.
struct AlignmentLine {
    Vec3 base, linePoint;
    double key = 0.0;
    int16_t code = 0;
};

// Scratch record of one alignment search: at most four candidates (a fifth slot is a spare).
struct AlignmentCandidates {
    int16_t count = 0;
    int16_t normalLine = 0;
    AlignmentLine items[5];
    double distances[5] = {};
    Vec3 cursorPoint; // the cursor carried onto the base's plane
};

// Axis locks.
constexpr int16_t kLockNone = 0, kLockX = 1, kLockY = 2, kLockZ = 4;

class SnapManager {
public:
    SnapManager();
    virtual ~SnapManager();
    SnapManager(const SnapManager&) = delete;
    SnapManager& operator=(const SnapManager&) = delete;

    // --- Modes and switches (a negative index addresses the active set, -100 standing for mode 0) ---
    static bool IsValidMode(int index) { return index >= 0 && index < kSnapModeCount; }
    int SetModeFlag(int index, bool on, bool notify);
    bool IsModeOn(int index) const;
    void ToggleModeFlag(int index);
    void SelectOnlyMode(int index, bool notify);
    void SyncModeFlags();
    void SetSnapEnabled(int which, bool on);
    void DisableSnap(int which) { SetSnapEnabled(which, false); }
    void ToggleSnapEnabled(int which) { SetSnapEnabled(which, !IsSnapEnabled(which)); }
    bool IsSnapEnabled(int which) const { return (which == 0 ? toolSnap : userSnap) != 0; }
    int16_t SetProjectToWorkPlane(int16_t value);
    int16_t SetWorkPlaneOnly(int16_t value);
    // The two options the snap filters dialog shows: -1 reads; another value sets (non-zero on) and
    // refreshes the dialog. The re-sync option is the project-to-work-plane option.
    int16_t ResyncOption(int16_t value);
    int16_t WorkPlaneOnlyOption(int16_t value);
    // active[kind], and for quadrants and definition points also active[1].
    bool IsKindActive(int kind) const;

    // --- Snap-point caches ---
    SnapPointCache* GetSnapPointCache(DrawingEntity* entity, bool reset);
    // Append form (points given) adds a group and answers null; find form (points null) answers the
    // first point of the first group with the code and its count.
    Vec3* AddSnapPoints(SnapPointCache* cache, int code, const Vec3* points, int32_t* count);
    Vec3* AddSnapPointsFromFloats(SnapPointCache* cache, int code, const Vec3f* points, int32_t* count);
    void BuildEntitySnapPoints(DrawingEntity* entity);
    // The points of every group of one snap code in the entity's cache.
    void CollectSnapPoints(DrawingEntity* entity, int code, std::vector<Vec3>& out);
    void RebuildAllSnapCaches();

    // --- Search and result ---
    void SnapAtCursor(int32_t* x, int32_t y, bool lowStart);
    Vec3 GetSnapPoint() const { return current.point; }
    SnapKind GetSnapKind() const { return current.kind; }
    // Only for face snaps: a frame whose third axis is the face normal.
    bool GetSnapFrame(Vec3 frame[3]) const;
    DrawingEntity* GetSnappedEntity() const { return hitEntity; }
    DrawingEntity* GetSnapSourceEntity() const { return pointEntity; }
    // The cursor position of the last search in the current window's pixels.
    void GetCursorPixel(int32_t* x, int32_t* y) const;
    void ClearState();
    void ResetTracking(int mode);
    // The snap state after the picture changed, as ResetTracking: 1 erases the markers and forgets the
    // snap, 2 forgets without erasing, 10 shows the markers again on a picture that a redraw just wiped.
    void SetMode(int mode) { ResetTracking(mode); }
    void ShowSnapFeedback(int mode);
    // Forgets where the snap marker was drawn, so that the next one is not erased first.
    void ResetMarker() { drawn.screenX = drawn.screenY = -1; }
    // The point input's last accepted point (1), or the origin at the start and end of an input (0).
    void SetLastPickedPoint(const Vec3& point, int16_t flag) {
        lastPickedPoint = point;
        lastPickedFlag = flag;
    }
    // The follow-up on the snapped entity after a point was taken by a plain click.
    void ClickTracking();

    // --- Services of the curve tools ---

    // The curve of a curve snap: the entity the search met second, else the one it met first.
    DrawingEntity* GetSecondSnappedEntity() const { return secondHitEntity ? secondHitEntity : hitEntity; }
    // A tracking origin with two direction points from it; tracking is on from then.
    void SetTrackingFrame(const Vec3& origin, const Vec3& direction1, const Vec3& direction2) {
        SetConstructionAxis(origin, direction1, direction2);
    }
    // The reference point for relative (tangent and perpendicular) snapping and its on flag.
    void SetReferencePoint(const Vec3& point, bool on) { SetFromPoint(point, on); }
    // Whether the point's window pixel lies less than the aperture from (x, y) in x and in y.
    bool IsWithinAperture(int32_t x, int32_t y, const Vec3& point) const {
        return IsPointNearCursor(x, y, point);
    }
    // The polyline tool's last segment as the reference entity (the second snapped entity from now on);
    // with the tangent mode on and a last snap that is not a centre, tracking lines along the reference
    // curve's tangent and in-plane perpendicular at the last snap point (the construction axis). Whether
    // they were made.
    bool UpdateTrackingFromEntity(DrawingEntity* reference);
    // Draws (mode 1) or erases (mode 0) a tangent (11) or perpendicular (12) marker with the inverting pen at
    // the window pixel in the current window; nothing without one.
    void DrawSnapMarker(int mode, int32_t x, int32_t y, int code) const;

    // --- Geometric snaps ---
    void SetFromPoint(const Vec3& point, bool on);
    void SetRecentPoints(const Vec3* points, int n);
    bool IsPointNearCursor(int32_t x, int32_t y, const Vec3& point) const;
    void RememberSnapEntity(int slot, DrawingEntity* entity, bool alsoPointPair);
    bool PassesWorkPlaneFilter(DrawingEntity* entity) const;

    // --- Alignment and tracking ---
    void AddTrackedPoint(const Vec3& point);
    void TrackEntityVertices(DrawingEntity* entity);
    bool AddMarkedCentre(const Vec3& point);
    void SetConstructionAxis(const Vec3& origin, const Vec3& direction1, const Vec3& direction2);
    bool BuildConstructionAxis();
    int16_t GetAxisLock() const { return axisLock; }
    bool AddAlignmentLine(const Vec3& base, const Vec3& point, int16_t code, double key);

    // --- Fields ---
    uint8_t userModes[kSnapModeCount];
    uint8_t activeModes[kSnapModeCount];
    uint8_t toolSnap = 1; // enable 0
    uint8_t userSnap = 1; // enable 1
    int16_t alignAngleCount = 2;
    int16_t creationAngleCount = 2;
    int16_t constructionAxisFlag = 0;
    double creationAngles[10] = {45.0, -45.0};
    double alignAngles[10] = {0.0, 90.0};
    Vec3 constructionAxis[3];
    int16_t alignmentCount = 0;
    AlignmentLine alignmentLines[10];
    int16_t alignmentIntersection = 0;
    int16_t drawnAlignmentCount = 0;
    AlignmentLine drawnAlignmentLines[10];
    int16_t onLineTextPending = 0;
    int16_t intersectionTextDrawn = 0;
    Vec3 drawnAlignmentPoint;
    int16_t drawnFaceFlag = 0;
    int16_t trackedCount = 0;
    Vec3 trackedPoints[10];
    int16_t markedCentreCount = 0;
    Vec3 markedCentres[10];
    SnapResult current, drawn, faceCandidate;
    double percentFraction = 0.0;
    int16_t recentCount = 0;
    Vec3 recentPoints[15];
    DrawingEntity* hitEntity = nullptr;
    DrawingEntity* secondHitEntity = nullptr;
    DrawingEntity* pointEntity = nullptr;
    DrawingEntity* secondPointEntity = nullptr;
    uint8_t filterMode = 0; // 0 all, 1 not selected or marked, 2 only those, 3 not auxiliary or locked
    uint8_t hitRadius = 12;
    uint8_t recordInputPoints = 1;
    uint8_t fromPointOn = 0;
    Vec3 fromPoint;
    Vec3 lastPickedPoint;
    int16_t lastPickedFlag = 0;
    int16_t markerSwitch = 1;
    int16_t labelSwitch = 1;
    int16_t projectToWorkPlane = 0;
    int16_t workPlaneOnly = 0;
    int16_t trackingSwitch = 1;
    int16_t axisLock = kLockNone;
    // The grid spacing of the work plane, in inches.
    double gridSpacing = 1.0;
    // Whether the world axes are shown (the origin is offered only then).
    bool axesShown = false;
    // Reads whether a key is held; the platform's key state unless replaced.
    bool (*keyDown)(int32_t virtualKey);

private:
    // A two-point line kept for intersecting alignment lines with the entity under the cursor.
    DrawingEntity* tempLine = nullptr;
    // State of one running search.
    double best = 0.0;
    double searchDepth = 0.0; // depth of the current cached point
    uint8_t found[kSnapModeCount] = {};
    Vec3 candidates[kSnapModeCount];
    int32_t cursorX = 0, cursorY = 0;

    bool PassesSearchTests(DrawingEntity* entity, bool forFace);
    int16_t SearchEntityPoints();
    int16_t SearchCachedPoints(DrawingEntity* entity);
    bool SearchOnEntities();
    int16_t SnapOnCurve(DrawingEntity* entity);
    int16_t FromPointSnaps(CurveEntity* curve, const Vec3& nearest);
    bool SearchIntersection();
    bool SearchInputPoints();
    void SearchGrid(bool foundEarlier);
    void ProjectOntoWorkPlane();
    void MarkCentreUnder();
    void ReadAxisLock();
    bool SearchAlignment();
    bool AxisLockSnap();
    bool IntersectTwoAlignmentLines(const Vec3* collected);
    bool NearestAngleLine(const double* angles, int count, const Vec3& base, Vec3& q, double* angle) const;
    void CandidatesFromBases(const Vec3* bases, int n, bool inputPoints, AlignmentCandidates& list);
    void CandidatesFromConstructionAxis(AlignmentCandidates& list);
    // The construction axis from the curve's closest point to `at`: its tangent and in-plane
    // perpendicular. False when the entity is not a curve.
    bool AxisFromCurve(DrawingEntity* entity, const Vec3& at);
    void AddAlignmentCandidate(const Vec3& base, const Vec3& linePoint, double key, int16_t code,
                               AlignmentCandidates& list) const;
    void DrawAlignment(int penMode);
    void EraseAlignment();
    void DrawMarker(const SnapResult& result) const;
    void DrawLabel(const SnapResult& result) const;
    void DrawMarkedCentres() const;
    void Forget();
    bool ScreenOf(const Vec3& p, int32_t* sx, int32_t* sy) const;
    bool WithinAperture(const Vec3& p, double* d) const;
    double EyeDistance(const Vec3& p) const;
    Vec3 ViewDirection() const;
    void WorkPlane(Vec3& origin, Vec3& x, Vec3& y, Vec3& z) const;
    Vec3 ProjectAlongView(const Vec3& p) const;
};

// Created by the snap preferences group; null before.
extern SnapManager* gSnapManager;

void FreeSnapPointCache(SnapPointCache* cache);

// Draws the line through two world points dotted with the given pen mode; extended across the view.
void DrawExtendedLine(const Vec3& a, const Vec3& b, bool extend, int16_t penMode);
