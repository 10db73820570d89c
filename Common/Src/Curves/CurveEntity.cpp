// The curve entity base: the curve operations for every kind through the kernel edge, with exact answers
// for points and polylines, and the edge-id sub-record; the curve kinds that keep a kernel entity of
// their own.
#include "Curves/CurveEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/ConicEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/EdgeIdRecord.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Curves/PointEntity.h"
#include "Curves/SplineEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Files/RecordValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/EntityRecord.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The two results of the last BreakAtPoint, in the curve's order as the split lists them. Both are
// null after a break that failed, and the next call overwrites them, so a caller has to take them
// before breaking another curve.
CurveEntity* gBreakFirstCurve = nullptr;
CurveEntity* gBreakSecondCurve = nullptr;

namespace {

// Upper bound on the samples of one curvature comb, whatever the application setting asks for.
constexpr int kMaxCombTeeth = 4000;
// A caller that puts exactly this value into *parameter before ClosestPoint asks for the kernel's
// own parameter instead of the 0 to 1 one.
constexpr double kKernelParameterRequest = -10.0;

// Kernel evaluation runs without busy feedback and without the Escape poll; both come back as they were
// on every path.
class QuietKernelScope {
public:
    // Both flags are saved even when only the busy feedback is switched off, because the
    // destructor writes both back. Scopes may nest, as when ClosestPoint calls Evaluate: the inner
    // one then restores the quiet state of the outer one, not the original state.
    explicit QuietKernelScope(bool interruptsToo) {
        if (!gAppState)
            return;
        busy_ = gAppState->busyFeedback;
        escape_ = gAppState->escapeAllowed;
        gAppState->busyFeedback = 0;
        if (interruptsToo)
            gAppState->escapeAllowed = 0;
    }
    ~QuietKernelScope() {
        if (!gAppState)
            return;
        gAppState->busyFeedback = busy_;
        gAppState->escapeAllowed = escape_;
    }
    QuietKernelScope(const QuietKernelScope&) = delete;
    QuietKernelScope& operator=(const QuietKernelScope&) = delete;

private:
    uint8_t busy_ = 1;
    uint8_t escape_ = 1;
};

// Pieces of a split: the curves appended to the list from `from` on.
CurveEntity* PieceAt(DynArray& pieces, int index) {
    return static_cast<CurveEntity*>(pieces.At(index));
}

// Destroys the curves but leaves their pointers in the list, so entries from `from` on must not be
// read afterwards.
void DeletePieces(DynArray& pieces, int from) {
    for (int i = from; i < pieces.GetCount(); ++i) {
        if (CurveEntity* piece = PieceAt(pieces, i))
            piece->DeleteThis(1);
    }
}

} // namespace

CurveEntity::CurveEntity() {
    attributes.resolutionLevel = static_cast<uint8_t>(DefaultResolutionLevel());
}

// A preference outside 1 to 5 is not clamped but replaced by 2: both 0 and 9 give 2. The same
// level applies when the preferences are not loaded yet.
int CurveEntity::DefaultResolutionLevel() {
    int level = 2;
    if (gPrefsManager && gPrefsManager->edgeGroup)
        level = gPrefsManager->edgeGroup->GetResolution(1);
    return (level >= 1 && level <= 5) ? level : 2;
}

CurveEntity::~CurveEntity() {
    AcisDeleteBody(this);
    kernelEdge = nullptr;
}

// Item kind 7 stores a kind's extra data together with the points. The capture runs during this
// call, so it has to come before the change that undo should take back. The length must describe
// what capture returns, since both are handed to the undo list side by side.
void CurveEntity::RecordUndoWithData(int itemKind, intptr_t mode, int32_t length, UndoRestoreData restore,
                                     UndoCaptureData capture) {
    if (itemKind == 7) {
        if (!gUndoList)
            return;
        gUndoList->RecordData(this, capture(this), length, restore, capture);
        gUndoList->RecordPoints(this);
        return;
    }
    if (itemKind == 5 || itemKind > 7)
        return;
    // The qualified name bypasses virtual dispatch, so an override of RecordUndo that forwards to
    // RecordUndoWithData is not entered again.
    CurveEntity::RecordUndo(itemKind, mode);
}

void CurveEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (!gUndoList)
        return;
    // Only creation (4) and state change (6) use the mode. Kind 7 arriving here has no capture
    // functions with it, so it records the points alone.
    switch (itemKind) {
    case 1:
        gUndoList->RecordWholeEntity(this);
        break;
    case 2:
    case 7:
        gUndoList->RecordPoints(this);
        break;
    case 3:
        gUndoList->RecordAttributes(this);
        break;
    case 4:
        gUndoList->RecordCreation(this, static_cast<int32_t>(mode));
        break;
    case 6:
        gUndoList->RecordStateChange(this, static_cast<int32_t>(mode));
        break;
    default:
        break;
    }
}

// The order matters: extents and snap points are derived from the geometry, so that is rebuilt
// first, and dependents are marked once this curve is up to date. The dirty flag is cleared last,
// which also covers one raised by an earlier step. A working curve gets no snap points.
int16_t CurveEntity::FinishRegeneration() {
    RegenGeometry(0, 0, 0);
    UpdateExtents(17);
    if (gSnapManager && !working)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

// Reads the size and version that open a curve record. Raw encoding is turned down before anything
// is read, so the file position is unchanged for another reader. *version and *recordEnd are
// meaningful only when kRecordDone comes back.
int16_t ReadCurveRecordHead(FILE* file, int16_t encoding, int16_t* version, long* recordEnd) {
    if (!file)
        return kRecordFailed;
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The value readers return plain numbers, so a failed read shows only as a change of this
    // count between here and the check below.
    const uint32_t failures = ValueReadFailureCount();
    // Taken before the size is read, so the size counts from the start of its own field: a start
    // of 1000 and a size of 64 give a record end of 1064. An end of 0 means it is not known.
    const long start = TellDrawingFile(file);
    const int32_t size = ReadRecordSize(file, encoding);
    *version = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    *recordEnd = size > 0 && start >= 0 ? start + long(size) : 0;
    return kRecordDone;
}

// The new level has to be stored before the display is rebuilt. Mode 0 leaves extents and snap
// points as they are.
void CurveEntity::SetResolutionLevel(int level) {
    DrawingEntity::SetResolutionLevel(level);
    RegenGeometry(0, 0, 0);
}

// Points and polylines need no kernel display and leave at once, even in mode 2. For the others,
// mode 2 also refreshes the extents and snap points; in mode 0 that is left to the caller, as in
// FinishRegeneration.
void CurveEntity::RegenGeometry(int mode, int, int) {
    if (IsPointKind() || IsPolylineKind())
        return;
    if (!working)
        AcisRebuildCurveDisplay(this);
    if (mode == 2) {
        UpdateExtents(17);
        if (gSnapManager && !working)
            gSnapManager->BuildEntitySnapPoints(this);
    }
}

int16_t CurveEntity::Evaluate(int16_t, double t, Vec3* point, Vec3* tangent) {
    Vec3 p{0, 0, 0}, d{0, 0, 0};
    if (IsPointKind()) {
        if (points && pointCount > 0)
            p = points[0];
        if (point)
            *point = p;
        if (tangent)
            *tangent = Vec3{1, 0, 0};
        return 1;
    }
    QuietKernelScope quiet(true);
    // The kernel writes into locals, so the caller's variables keep their values when the
    // evaluation fails.
    int16_t result = AcisEvalCurveEntityAt(this, t, &p, &d);
    if (result) {
        if (point)
            *point = p;
        if (tangent)
            *tangent = d;
    }
    return result;
}

// Each kind of curve has its own way to the foot: direct projection for polylines, the kernel for
// the rest. Extend 0 holds the answer to the curve, extend 1 also accepts its prolongation. The
// three outputs may be null, but *parameter is an input as well, so a caller that passes one must
// initialise it.
uint8_t CurveEntity::ClosestPoint(int16_t extend, Vec3 point, Vec3* nearest, Vec3* tangent,
                                  double* parameter) {
    Vec3 localNearest, localTangent;
    double localParameter = 0;
    if (!nearest)
        nearest = &localNearest;
    if (!tangent)
        tangent = &localTangent;
    if (!parameter)
        parameter = &localParameter;
    // Tested before the reset below, which would wipe out the request. A request also switches off
    // the clamping to the ends on the kernel path.
    const bool kernelParameter = *parameter == kKernelParameterRequest;
    const bool clamp = !kernelParameter;
    if (!kernelParameter)
        *parameter = 0;
    *nearest = Vec3{0, 0, 0};
    *tangent = Vec3{0, 0, 0};
    uint8_t result = 1;
    const int32_t n = points ? pointCount : 0;

    if (IsPointKind()) {
        if (n > 0)
            *nearest = points[0];
        *parameter = 0;
        return 1;
    }
    // Fewer than two points give no segment to project on: the single point, if there is one, is
    // the answer, with a zero tangent.
    if (IsPolylineKind() && n < 2) {
        if (n == 1)
            *nearest = points[0];
        *parameter = 0;
        return 1;
    }
    // For a line from (0,0) to (10,0) and the point (12,3), t is 1.2 and the foot (12,0). Extend 0
    // turns this into (10,0) with parameter 1 and result 0; extend 1 keeps the foot and 1.2.
    if (IsPolylineKind() && n == 2) {
        Vec3 foot;
        double t = ProjectPointToLine(point, points[0], points[1], foot);
        *nearest = foot;
        *tangent = UnitVector(points[1] - points[0]);
        *parameter = t;
        if (extend == 0 && t < 0) {
            *nearest = points[0];
            *parameter = 0;
            result = 0;
        } else if (extend == 0 && t > 1) {
            *nearest = points[1];
            *parameter = 1;
            result = 0;
        }
    } else if (IsPolylineKind() && attributes.subtype == 2) {
        double best = 200000;
        // Subtype 2 holds separate segments as pairs of points, hence the step of two: the gap
        // between one pair and the next is not part of the curve. The parameter counts within the
        // segment that wins, not along the whole set.
        for (int32_t i = 0; i + 1 < n; i += 2) {
            Vec3 foot;
            double t = ProjectPointToLine(point, points[i], points[i + 1], foot);
            if (t < 0 || t > 1)
                continue;
            double d = PointDistance(point, foot);
            if (d < best) {
                best = d;
                *nearest = foot;
                *tangent = UnitVector(points[i + 1] - points[i]);
                *parameter = t;
            }
        }
        if (extend == 0 && *parameter < 0) {
            *nearest = points[0];
            result = 0;
        } else if (extend == 0 && *parameter > 1) {
            *nearest = points[n - 1];
            result = 0;
        }
    } else if (IsPolylineKind()) {
        double best = 1e12;
        int32_t winner = 0;
        Vec3 winnerFoot = points[0];
        // Feet are held to their own segment, so a point outside a bend finds the vertex. The
        // strict comparison leaves a tie, such as a shared vertex, with the earlier segment.
        for (int32_t i = 0; i + 1 < n; ++i) {
            Vec3 foot;
            double t = ProjectPointToLine(point, points[i], points[i + 1], foot);
            if (t < 0)
                foot = points[i];
            else if (t > 1)
                foot = points[i + 1];
            double d = PointDistance(point, foot);
            if (d < best) {
                best = d;
                winner = i;
                winnerFoot = foot;
            }
        }
        // Prolongs an end segment as a straight line. The parameter is then a fraction of that
        // segment, below 0 before its first point and above 1 past its second.
        auto unclamped = [&](int32_t segment) {
            Vec3 foot;
            *parameter = ProjectPointToLine(point, points[segment], points[segment + 1], foot);
            *nearest = foot;
            *tangent = UnitVector(points[segment + 1] - points[segment]);
        };
        // Only when the nearest place is the polyline's very first or last point does extend 1
        // leave the curve. With (0,0), (10,0), (10,10) and the point (-3,1), the foot becomes
        // (-3,0) with parameter -0.3.
        if (winner == 0 && std::fabs(best - PointDistance(point, points[0])) < 0.0001 && extend == 1) {
            unclamped(0);
        } else if (winner == n - 2 && std::fabs(best - PointDistance(point, points[n - 1])) < 0.0001 &&
                   extend == 1) {
            unclamped(n - 2);
        } else {
            // On the curve the parameter is the share of the whole length. With (0,0), (10,0),
            // (10,10) and the point (12,5), the foot is (10,5), 15 along a length of 20, so 0.75.
            double along = PointDistance(points[winner], winnerFoot);
            for (int32_t i = 0; i < winner; ++i)
                along += PointDistance(points[i], points[i + 1]);
            double total = GetLength(0, 1);
            // Guards the division when all the points practically coincide.
            if (total > 0.0001)
                *parameter = along / total;
            *nearest = winnerFoot;
            *tangent = UnitVector(points[winner + 1] - points[winner]);
        }
    } else {
        // Only the busy feedback is switched off here; Escape stays as the caller had it during
        // the search.
        QuietKernelScope quiet(false);
        if (!AcisClosestPointOnCurve(this, point, nearest, tangent, parameter))
            return 0;
        if (clamp && extend == 0) {
            if (*parameter < 0) {
                // The end is evaluated again so that nearest and tangent both belong to it, not to
                // the place on the prolongation.
                Evaluate(2, 0, nearest, tangent);
                *parameter = 0;
                result = 0;
            } else if (*parameter > 1) {
                Evaluate(2, 1, nearest, tangent);
                *parameter = 1;
                result = 0;
            }
        }
    }
    // A parameter off the curve is no hit on it; the kernel's own parameter is not normalised, so it
    // says nothing about the ends.
    if (clamp && extend == 0 && *parameter < 0)
        result = 0;
    if (clamp && *parameter > 1)
        result = 0;
    return result;
}

// Cuts the curve at the place picked and leaves the two parts in the break globals. This curve is
// neither changed nor removed, and no undo is recorded here, so both are up to the caller.
void CurveEntity::BreakAtPoint(int16_t, double, const Vec3* point) {
    gBreakFirstCurve = nullptr;
    gBreakSecondCurve = nullptr;
    if (!point)
        return;
    DynArray pieces;
    AcisSplitCurveAtPick(this, *point, &pieces);
    // Fewer than two pieces means that nothing was cut; a lone piece would only duplicate this
    // curve, so it is deleted and the globals stay null.
    if (pieces.GetCount() < 2) {
        DeletePieces(pieces, 0);
        return;
    }
    // Only two results can be handed over, so further pieces are destroyed before the first two
    // are published.
    DeletePieces(pieces, 2);
    gBreakFirstCurve = PieceAt(pieces, 0);
    gBreakSecondCurve = PieceAt(pieces, 1);
    for (CurveEntity* piece : {gBreakFirstCurve, gBreakSecondCurve}) {
        // Without a drawing the pieces are still made and regenerated, and then only the globals
        // refer to them.
        if (gDrawing)
            gDrawing->AddEntity(piece);
        piece->Regenerate();
    }
}

// Length between two parameters, 0 and 1 for the whole curve. A kernel failure also gives 0, so
// callers that divide by the length have to test it first.
double CurveEntity::GetLength(double t0, double t1) {
    if (IsPointKind())
        return 0;
    double length = 0;
    return AcisCurveLength(this, &length, t0, t1) ? length : 0;
}

int16_t CurveEntity::PointAtLength(double length, Vec3* point, Vec3* tangent, double* parameter) {
    Vec3 p, d;
    double localParameter = 0;
    if (!point)
        point = &p;
    if (!tangent)
        tangent = &d;
    if (!parameter)
        parameter = &localParameter;
    *parameter = 0;
    // Length 0 goes straight to the start, without a search or a kernel call.
    if (length == 0) {
        Evaluate(2, 0, point, tangent);
        return 1;
    }
    if (IsPolylineKind()) {
        double sum = 0;
        for (int32_t i = 0; points && i + 1 < pointCount; ++i) {
            double segment = PointDistance(points[i], points[i + 1]);
            // With two segments of 10 and a length of 15, the first is passed (sum 10) and the
            // second is entered at (15-10)/10 = 0.5. Segments of zero length are passed over, as
            // they would divide by zero.
            if (segment > 0 && sum + segment >= length) {
                Vec3 at;
                LerpPoint((length - sum) / segment, points[i], points[i + 1], at);
                // Supplies the tangent and turns the place into the parameter that ClosestPoint
                // uses for this curve, 0.75 in that example.
                ClosestPoint(0, at, point, tangent, parameter);
                return 1;
            }
            sum += segment;
        }
        *parameter = 1;
        // A length beyond the polyline's total stops at its end.
        Evaluate(2, 1, point, tangent);
        return 1;
    }
    AcisPointAtCurveLength(this, length, parameter, point, tangent);
    return 1;
}

// Mode 1 takes both distance and side from the pick, mode 3 only the side; otherwise the signed
// distance is used as given. The new curve belongs to the caller, and null means that there is no
// normal or the kernel made none.
CurveEntity* CurveEntity::Offset(int16_t mode, double, double distance, const Vec3* normal,
                                 const Vec3* pickPoint) {
    if (!normal)
        return nullptr;
    if ((mode == 1 || mode == 3) && pickPoint) {
        Vec3 nearest, tangent;
        ClosestPoint(0, *pickPoint, &nearest, &tangent, nullptr);
        Vec3 side = UnitVector(Cross(*normal, tangent));
        Vec3 toPick = UnitVector(*pickPoint - nearest);
        distance = mode == 1 ? PointDistance(*pickPoint, nearest) : std::fabs(distance);
        // A negative distance goes to the side of normal x tangent. With normal Z, tangent X and a
        // pick at (4,3) over a line on the X axis, that side is +Y, so mode 1 turns the distance 3
        // into -3.
        if (Dot(side, toPick) > 0)
            distance = -distance;
    }
    CurveEntity* result = nullptr;
    AcisOffsetCurveInPlane(this, *normal, distance, &result);
    return result;
}

// The base cannot trim; 0 tells callers such as ExtendCurveToPoint that the curve is unchanged.
int16_t CurveEntity::TrimToPoint(const Vec3*, int16_t) {
    return 0;
}

// Does nothing in the base and leaves both outputs unwritten, so callers have to initialise them.
void CurveEntity::ParamToSegment(double, double*, int16_t*) {}

// Mode 1 only shows the direction with marks; mode 0 reverses the stored points. The display is
// not rebuilt here, so a caller that reverses has to regenerate the curve itself.
int16_t CurveEntity::Reverse(int16_t mode) {
    if (mode == 1) {
        DrawParameterMarks(1);
        return 1;
    }
    if (mode != 0 || !points)
        return 1;
    if (IsPolylineKind()) {
        ReversePoints(points, pointCount);
    } else if (attributes.kind == 11 && pointCount >= 2) {
        // A conic's ends are its first two points; one made from two points takes its start tangent
        // from the old end, the part of the chord across the old start tangent.
        auto* conic = dynamic_cast<ConicEntity*>(this);
        if (conic && attributes.subtype == kConicTwoPoints) {
            // Has to be worked out before the swap, from the old start. With a chord (10,5) and an
            // old tangent (1,0), the part across is (0,5), so the new tangent is (0,1). A chord
            // along the old tangent has no such part, and the axis is kept.
            const Vec3 d = points[1] - points[0];
            const Vec3 x = UnitVector(conic->xAxis);
            const Vec3 across = d - Dot(d, x) * x;
            if (across.Length() > 1e-12)
                conic->xAxis = UnitVector(across);
        }
        std::swap(points[0], points[1]);
    }
    return 1;
}

// Tries the most exact way first: moving a spline's own points, then the kernel, then sampling.
// The result is a new curve that belongs to the caller, and this one is not touched.
CurveEntity* CurveEntity::ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) {
    if (!origin || !normal)
        return nullptr;
    if (attributes.kind == 17 && GetLength(0, 1) > 0.0001) {
        Vec3 planeNormal;
        GetCurvePlane(this, &planeNormal, nullptr);
        // When the curve's plane is parallel to the target, to within about 0.08 degrees,
        // projecting is a plain shift, so moving the defining points keeps the shape. The absolute
        // value also accepts opposite normals.
        if (std::fabs(Dot(planeNormal, *normal)) > 0.999999) {
            ::Transform identity;
            identity.SetIdentity();
            auto* copy = static_cast<CurveEntity*>(Duplicate(&identity));
            if (copy) {
                bool apart = true;
                for (int32_t i = 0; i < copy->pointCount; ++i) {
                    ProjectPointToPlane(copy->points[i], copy->points[i], *normal, *origin);
                    // Neighbouring points that fall together would spoil the spline, so such a
                    // copy is dropped and the kernel projects the original instead.
                    if (i > 0 && PointDistance(copy->points[i - 1], copy->points[i]) < 0.0001)
                        apart = false;
                }
                if (apart) {
                    copy->Regenerate();
                    return copy;
                }
                copy->DeleteThis(1);
            }
        }
    }
    if (IsPointKind()) {
        Vec3 at{0, 0, 0};
        if (points && pointCount > 0)
            ProjectPointToPlane(at, points[0], *normal, *origin);
        return new PointEntity(&at);
    }
    CurveEntity* result = nullptr;
    // Sampling also steps in when the kernel reports success but hands back no curve.
    if (!AcisProjectCurveToPlane(this, *origin, *normal, reportErrors, &result) || !result)
        result = ProjectCurveBySampling(this, *origin, *normal);
    return result;
}

// Finds where lines from the point touch the curve, in the work plane, or with world Z as normal
// when there is no current coordinate system. The found points are filtered in place and the
// return value equals *count.
int16_t CurveEntity::TangentPointsFrom(Vec3 point, Vec3* found, int16_t* count) {
    if (IsPointKind() || IsPolylineKind() || !found || !count) {
        if (count)
            *count = 0;
        return 0;
    }
    Vec3 normal{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(normal);
    AcisTangentLineFromPoint(this, point, normal, found, count);
    int16_t kept = std::max<int16_t>(*count, 0);
    for (int16_t i = 0; i < kept;) {
        Vec3 nearest;
        ClosestPoint(0, found[i], &nearest, nullptr, nullptr);
        // Drops answers that lie off the curve itself, such as on the prolongation of an arc. The
        // rest move down one place, so i stays put to test the one that moved in; order is kept.
        if (PointDistance(nearest, found[i]) > 0.01) {
            std::copy(found + i + 1, found + kept, found + i);
            --kept;
        } else {
            ++i;
        }
    }
    *count = kept;
    return kept;
}

// Mode 1 cuts at at[0]; mode 2 cuts at at[0] and at[1], so the array must then hold two points.
// Pieces are appended to what the list already holds and belong to the caller; this curve stays
// whole.
void CurveEntity::SplitAtPoints(const Vec3* at, int16_t mode, DynArray* pieces) {
    if (!at || !pieces)
        return;
    if (mode == 1) {
        AcisSplitCurveAtPick(this, at[0], pieces);
        return;
    }
    if (mode != 2)
        return;
    DynArray first;
    AcisSplitCurveAtPick(this, at[0], &first);
    DynArray second;
    if (first.GetCount() == 2) {
        pieces->Append(first.At(0));
        // The second point is looked for only in the part after the first cut, so the points are
        // expected in the curve's own order. Both cuts made, the list gains three pieces.
        PieceAt(first, 1)->SplitAtPoints(&at[1], 1, &second);
        // The second piece is only scaffolding once it has been split again.
        PieceAt(first, 1)->DeleteThis(1);
    } else {
        // When the first point makes no cut, the second is tried on the whole curve, which can
        // still give two pieces.
        DeletePieces(first, 0);
        AcisSplitCurveAtPick(this, at[1], &second);
    }
    if (second.GetCount() == 2) {
        pieces->Append(second.At(0));
        pieces->Append(second.At(1));
    } else {
        DeletePieces(second, 0);
    }
}

void CurveEntity::DrawCurvatureComb(int drawMode) {
    if (!gAppState)
        return;
    // The minimum is taken as a double, before narrowing to int. Fewer than two samples are
    // refused because the parameter step divides by n - 1.
    int n = static_cast<int>(std::min<double>(gAppState->combSamples, kMaxCombTeeth));
    if (n < 2)
        return;
    SetEntityDrawPen(this, drawMode, nullptr);
    std::vector<Vec3> comb;
    comb.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / (n - 1);
        Vec3 p, k;
        // A sample that cannot be evaluated leaves out its tooth, and the outline runs straight
        // between its neighbours.
        if (!AcisEvalCurveEntity(this, t, &p, &k))
            continue;
        // Each tooth runs from the curve against k, with a length of combScale times that of k.
        // Its tip is kept for the line that joins the teeth.
        Vec3 tooth[2] = {p, p - gAppState->combScale * k};
        DrawPolyline(2, tooth, nullptr, 2);
        comb.push_back(tooth[1]);
    }
    if (comb.size() >= 2)
        DrawPolyline(static_cast<int>(comb.size()), comb.data(), nullptr, 2);
}

void CurveEntity::DrawParameterMarks(int drawMode) {
    if (!gCurrentView)
        return;
    // Marks scale with the view: in one 50 wide the arrows are 5 long and the plane's normal 7.5,
    // so they stay readable at any zoom.
    double size = 0.1 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    // A polyline is marked at its two ends only; other curves at ten places, one ninth of the
    // parameter range apart.
    int n = IsPolylineKind() ? 2 : 10;
    SetEntityDrawPen(this, drawMode, nullptr);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / (n - 1);
        Vec3 p, d;
        if (!Evaluate(2, t, &p, &d))
            continue;
        DrawDirectionArrow(p, d, size);
        // The diamond shows which end is the start.
        if (i == 0)
            DrawPointDiamond(p, 1);
    }
    if (!IsPolylineKind()) {
        Vec3 start, normal;
        if (Evaluate(1, 0, &start, nullptr)) {
            GetCurvePlane(this, &normal, nullptr);
            DrawDirectionArrow(start, normal, 1.5 * size);
        }
    }
}

int16_t CurveEntity::WriteEdgeId(FILE* file, int16_t encoding, int) {
    return WriteEdgeIdRecord(file, encoding, edgeId);
}

int16_t CurveEntity::ReadEdgeId(FILE* file, int16_t encoding) {
    return ReadEdgeIdRecord(file, encoding, &edgeId);
}

// Compares only the two ends, so a point counts as closed too. A curve that cannot be evaluated
// counts as open.
bool CurveEntity::IsClosed() {
    Vec3 start, end;
    if (!Evaluate(1, 0, &start, nullptr) || !Evaluate(1, 1, &end, nullptr))
        return false;
    return PointDistance(start, end) < 0.00001;
}

void CurveEntity::SetEvenSpacing(bool on) {
    if (on)
        attributes.SetStateBits(kStateEvenSpacing);
    else
        attributes.ClearStateBits(kStateEvenSpacing);
}

int16_t WriteEdgeIdRecord(FILE* file, int16_t encoding, int32_t edgeId) {
    // The generic lambda lets one body write the record for whichever sink the encoding selects.
    // The announced size has to match the values in it, so a new field must be added to the sum as
    // well.
    WriteWithValueSink(file, encoding, [&](auto& values) {
        // A binary one holds its version and the id.
        values.SizedRecord(2 + 4, [&](auto& record) {
            record.Short(kEdgeIdRecordVersion);
            record.GroupStart(u"CURVE");
            record.GroupStart(u"Edge Id");
            record.Long(edgeId);
            record.GroupEnd();
            record.GroupEnd();
        });
    });
    return kRecordDone;
}

int16_t ReadEdgeIdRecord(FILE* file, int16_t encoding, int32_t* edgeId) {
    return ReadWithValueSource(
        file, encoding, [&](auto& values) { return ReadEdgeIdRecord(values, file, encoding, edgeId); });
}

// Makes an empty entity for a kind number, to be filled by the caller, who owns it. Numbers not
// listed, 14 and 15 among them, give null, so the result has to be tested.
DrawingEntity* CreateCurveEntityOfKind(int kind) {
    switch (kind) {
    case 8:
        return new PointEntity;
    case 9:
        return new LineEntity;
    case 10:
        return new CircleEntity;
    case 11:
        return new ConicEntity;
    case 12:
        return new SplineEntity;
    case 13:
        return new EllipseEntity;
    case 16:
        return new ACurveEntity;
    case 17:
        return new BSplineEntity;
    default:
        return nullptr;
    }
}
