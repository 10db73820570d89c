// The conic entity: regeneration by construction subtype, Rho and the shoulder point, breaking into
// four-point conics, the undo snapshot and the "Conic" record.
#include "Curves/ConicEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "Curves/CurveGeometry.h"
#include "Curves/SplineEntity.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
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

#include <cmath>
#include <cstring>

namespace {

// ReadData accepts this number and no other, so raising it turns away every record written with
// the old one.
constexpr int16_t kConicRecordVersion = 1;

// The conic's own data apart from its points, kept copyable byte by byte because RestoreConic uses
// memcpy and checks the stored length against this size. A new field must also go into BlockOf and
// ApplyBlock, or undo and Duplicate would lose it.
struct ConicBlock {
    double rho;
    Vec3 slopeControl, shoulder, xAxis;
};

ConicBlock BlockOf(const ConicEntity& c) {
    return {c.rho, c.slopeControl, c.shoulder, c.xAxis};
}

void ApplyBlock(ConicEntity& c, const ConicBlock& b) {
    c.rho = b.rho, c.slopeControl = b.slopeControl, c.shoulder = b.shoulder, c.xAxis = b.xAxis;
}

// The one snapshot the undo list copies from.
ConicBlock gConicSnapshot;

// The block lives in one static that the next capture overwrites, so its bytes must be copied
// before another conic is recorded.
const void* CaptureConic(DrawingEntity* entity) {
    gConicSnapshot = BlockOf(*static_cast<ConicEntity*>(entity));
    return &gConicSnapshot;
}

// Puts back the block alone: the defining points are not touched here and nothing is regenerated.
void RestoreConic(DrawingEntity* entity, const void* block, int32_t length) {
    // A stale item must never write a conic's block into another kind of entity.
    if (!entity || entity->Kind() != 11 || length != int32_t(sizeof(ConicBlock)))
        return;
    ConicBlock b;
    std::memcpy(&b, block, sizeof b);
    ApplyBlock(*static_cast<ConicEntity*>(entity), b);
}

// Where the unbounded lines a-b and c-d meet; false when they do not.
bool MeetLines(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3* out) {
    const Vec3 pair[4] = {a, b, c, d};
    return IntersectSegments(pair, *out, nullptr, 0, 1) != 0;
}

} // namespace

// Without a current work plane the X-Axis keeps its default of (1, 0, 0).
ConicEntity::ConicEntity() {
    attributes.kind = 11;
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetXAxis(xAxis);
}

// --- Rho and the shoulder ---

void ConicEntity::SetRhoValue(double value) {
    // Stricter than ValidateRho: 0.5005 is raised to 0.501 here, while ValidateRho leaves it as it
    // is.
    rho = value < 0.501 ? 0.501 : value > 0.999 ? 0.999 : value;
}

int16_t ConicEntity::ValidateRho(double* value, int16_t clamp) {
    if (!value)
        return 0;
    if (clamp) {
        if (*value <= 0.5)
            *value = 0.501;
        else if (*value >= 1)
            *value = 0.999;
    }
    // Tested after the clamp, so 0.2 with clamp becomes 0.501 and gives 1, while 0.2 without it
    // gives 0. NaN gives 0 either way, because every comparison with it is false.
    return *value >= 0.5 && *value <= 1 ? 1 : 0;
}

int16_t ConicEntity::SetRho(double value) {
    const int16_t valid = ValidateRho(&value, 1);
    // With four points Rho is a derived value, and Regenerate would overwrite one stored in rho.
    // Moving points[3] instead makes RhoFromShoulder arrive at the wanted Rho on the next
    // Regenerate.
    if (attributes.subtype == kConicFourPoints) {
        if (HasPoints(4))
            ShoulderFromRho(&points[3], value);
    } else {
        SetRhoValue(value);
    }
    return valid;
}

void ConicEntity::ShoulderFromRho(Vec3* out, double value) const {
    if (!out || !HasPoints(2))
        return;
    const Vec3 a = Apex();
    // l is the apex reflected through the chord's middle. With ends (0,0) and (4,0), apex (2,2)
    // and a value of 0.75, l is (2,-2) and the shoulder lands on (2,1), halfway between chord and
    // apex.
    const Vec3 l = points[0] + points[1] - a;
    *out = l + value * (a - l);
}

// Takes the shares of three triangle areas around the shoulder, gets the conic's weight w from
// them and maps w to Rho. With ends (0,0) and (4,0), apex (2,2) and shoulder (2,1), the cross
// products have lengths 2, 4 and 2, the shares are 0.25, 0.5 and 0.25, w is 0.5 / (2 * 0.25) = 1,
// and Rho is 1.5 / 2 = 0.75. This undoes ShoulderFromRho.
double ConicEntity::RhoFromShoulder() const {
    if (!HasPoints(2))
        return 1.0;
    const Vec3& p0 = points[0];
    const Vec3& p1 = points[1];
    const Vec3 a = Apex();
    // After an edit of the fourth point the shoulder field lags behind until Regenerate copies it,
    // so the point itself is read.
    const Vec3 s = attributes.subtype == kConicFourPoints && HasPoints(4) ? points[3] : shoulder;
    double t0 = Cross(a - s, p1 - s).Length();
    double ta = Cross(p0 - s, p1 - s).Length();
    double t1 = Cross(p0 - s, a - s).Length();
    const double sum = t0 + ta + t1;
    // All three areas vanish when the points lie on one line, and the shares could not be formed.
    if (sum < 1e-6)
        return 1.0;
    t0 /= sum, ta /= sum, t1 /= sum;
    const double q = 2 * std::sqrt(t0 * t1);
    double w = 1000;
    // q reaches zero when the shoulder lies on a line through the apex and one end. w then stays
    // at 1000, which gives a Rho of about 0.9995 instead of a division by zero.
    if (q >= 1e-7)
        w = std::min(1000.0, std::max(0.001, ta / q));
    double value = (w + 0.5) / (w + 1);
    ValidateRho(&value, 1);
    return value;
}

// --- Regeneration ---

int16_t ConicEntity::Regenerate() {
    if (!RegenerateInputs(this))
        return 0;
    switch (attributes.subtype) {
    case kConicTwoPoints: {
        if (!HasPoints(2))
            return 0;
        // The apex is the corner of a right angle: the start tangent runs along xAxis, and the end
        // tangent w is perpendicular to it in the plane of chord and axis. From (0,0) to (4,2)
        // with xAxis (1,0,0), e is (0,0,-2), w is (0,-2,0) and the apex is (4,0).
        const Vec3 d = points[1] - points[0];
        const Vec3 e = Cross(d, xAxis);
        // e shrinks to nothing when the ends coincide or the end lies on the start tangent; no
        // plane is then defined.
        if (e.Length() <= 0.0001)
            return 0;
        const Vec3 w = Cross(e, xAxis);
        if (w.Length() <= 0.0001)
            return 0;
        Vec3 apex;
        if (!MeetLines(points[0], points[0] + xAxis, points[1], points[1] + w, &apex))
            return 0;
        // Must precede ShoulderFromRho, because Apex() reads slopeControl for this subtype.
        slopeControl = apex;
        ShoulderFromRho(&shoulder, rho);
        break;
    }
    case kConicApex:
        if (!HasPoints(3))
            return 0;
        slopeControl = points[2];
        ShoulderFromRho(&shoulder, rho);
        break;
    case kConicFourPoints:
        if (!HasPoints(4))
            return 0;
        shoulder = points[3];
        slopeControl = points[2];
        rho = RhoFromShoulder();
        break;
    default:
        break;
    }
    // The edge is built at once, without busy feedback and without the Escape poll: an interrupted
    // build would leave the conic without an edge.
    const uint8_t busy = gAppState ? gAppState->busyFeedback : 1;
    const uint8_t escape = gAppState ? gAppState->escapeAllowed : 1;
    if (gAppState)
        gAppState->busyFeedback = gAppState->escapeAllowed = 0;
    const int16_t built = AcisRebuildCurveEdge(this);
    // The flags go back before the result is tested, so a failed build restores them too.
    if (gAppState) {
        gAppState->busyFeedback = busy;
        gAppState->escapeAllowed = escape;
    }
    if (!built)
        return 0;
    return FinishRegeneration();
}

ConicEntity* MakeConicRho(const Vec3 points[3], double rho, bool working) {
    auto* conic = new ConicEntity;
    conic->working = working;
    conic->attributes.subtype = kConicApex;
    conic->SetPoints(points, 3);
    // Needed before Regenerate, which derives this subtype's shoulder from rho; a new conic starts
    // with 0.
    conic->SetRhoValue(rho);
    if (!conic->Regenerate()) {
        conic->DeleteThis(1);
        return nullptr;
    }
    return conic;
}

ConicEntity* MakeConicFromFourPoints(const Vec3 points[4], bool working) {
    auto* conic = new ConicEntity;
    conic->working = working;
    conic->attributes.subtype = kConicFourPoints;
    conic->SetPoints(points, 4);
    // Regenerate sets these as well, but it can stop early, and the conic is returned even then.
    conic->shoulder = points[3];
    conic->slopeControl = points[2];
    conic->SetRhoValue(conic->RhoFromShoulder());
    conic->Regenerate();
    return conic;
}

// The same formula as ShoulderFromRho for callers that have points but no entity. The value is not
// limited here.
Vec3 ConicShoulderPoint(const Vec3& start, const Vec3& end, const Vec3& apex, double value) {
    return (start + end - apex) + value * (2.0 * apex - start - end);
}

// --- Display ---

void ConicEntity::Draw(int mode) {
    DrawingEntity::Draw(mode);
    const uint8_t s = attributes.subtype;
    // The dashed lines run from both ends to the picked apex. A two-point conic has no apex among
    // its points, so it gets none.
    if ((s == kConicApex || s == kConicFourPoints) && (attributes.displayFlags & 1) && HasPoints(3)) {
        int penMode = mode == 4 ? 0 : mode;
        if (mode == 1 && attributes.selected)
            penMode = 10;
        SetEntityDrawPen(this, penMode, nullptr);
        DrawDashedLine(points[0], points[2]);
        DrawDashedLine(points[1], points[2]);
    }
    if (attributes.displayFlags & 2)
        DrawCurvatureComb(mode);
    if (attributes.displayFlags & 4)
        DrawParameterMarks(mode);
}

// --- Curve operations ---

void ConicEntity::BreakAtPoint(int16_t, double t, const Vec3*) {
    // Cleared before any return, so that TrimToPoint cannot take the pieces of an earlier break
    // for its own.
    gBreakFirstCurve = nullptr;
    gBreakSecondCurve = nullptr;
    if (!HasPoints(2))
        return;
    Vec3 b, tangent;
    if (!Evaluate(2, t, &b, &tangent) || tangent.Length() < 1e-12)
        return;
    const Vec3 apex = slopeControl;
    Vec3 a1, a2, mid1, mid2;
    // Each piece needs a point of the curve between its own ends to fix its Rho. A break at t =
    // 0.4 takes them at 0.2 and 0.7.
    Evaluate(1, t / 2, &mid1, nullptr);
    Evaluate(1, (t + 1) / 2, &mid2, nullptr);
    CurveEntity** results[2] = {&gBreakFirstCurve, &gBreakSecondCurve};
    ConicEntity* pieces[2] = {nullptr, nullptr};
    // A piece keeps the old tangent at the old end and has the curve's tangent at the break, so
    // its apex is where these two lines meet. If they do not meet, that piece stays null.
    if (MeetLines(points[0], apex, b, b + tangent, &a1)) {
        const Vec3 first[4] = {points[0], b, a1, mid1};
        pieces[0] = MakeConicFromFourPoints(first);
    }
    if (MeetLines(points[1], apex, b, b + tangent, &a2)) {
        // This piece starts at the conic's end and runs back to the break point, against the
        // conic's own direction.
        const Vec3 second[4] = {points[1], b, a2, mid2};
        pieces[1] = MakeConicFromFourPoints(second);
    }
    for (int i = 0; i < 2; ++i) {
        if (!pieces[i])
            continue;
        if (gDrawing)
            gDrawing->AddEntity(pieces[i]);
        pieces[i]->attributes.lineAttributes = attributes.lineAttributes;
        *results[i] = pieces[i];
    }
}

int16_t ConicEntity::TrimToPoint(const Vec3* point, int16_t end) {
    if (!point)
        return 0;
    double t = 0;
    ClosestPoint(0, *point, nullptr, nullptr, &t);
    // So close to an end, one piece would have almost no length; the conic is left alone.
    if (t < 0.00001 || t > 0.9999)
        return 0;
    BreakAtPoint(1, t, point);
    CurveEntity* trimmed = end == 1 ? gBreakFirstCurve : gBreakSecondCurve;
    // The pieces' creation and both erasures go into the caller's undo group, so that an undo brings the
    // conic back whole.
    for (CurveEntity* piece : {gBreakFirstCurve, gBreakSecondCurve})
        if (piece)
            piece->RecordUndo(4, 0);
    for (DrawingEntity* gone : {static_cast<DrawingEntity*>(this), static_cast<DrawingEntity*>(trimmed)}) {
        if (!gone)
            continue;
        gone->RecordUndo(6, 1);
        // Set only when recording the undo item has not already left the entity erased.
        if (!gone->IsErased())
            gone->attributes.erased = kErasedPurge;
    }
    return 2;
}

CurveEntity* ConicEntity::ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t) {
    if (!origin || !normal)
        return nullptr;
    Vec3 own{0, 0, 1};
    GetEntityNormal(this, &own);
    // For unit normals this means parallel planes, within about 0.08 degrees and whichever way the
    // normals face. The projection then keeps the shape, so projecting the defining points is
    // enough and the result stays a conic.
    if (std::fabs(Dot(own, *normal)) > 0.999999) {
        ::Transform identity;
        auto* copy = static_cast<ConicEntity*>(Duplicate(&identity));
        if (!copy)
            return nullptr;
        // The point goes in as a temporary copy, so that input and output are separate objects.
        for (int32_t i = 0; i < copy->pointCount; ++i)
            ProjectPointToPlane(copy->points[i], Vec3(copy->points[i]), *normal, *origin);
        copy->Regenerate();
        return copy;
    }
    return ProjectCurveBySampling(this, *origin, *normal);
}

// --- Transformation and copies ---

namespace {

void TransformConicData(ConicEntity& c, const ::Transform& t) {
    Vec3 moved[2] = {c.shoulder, c.slopeControl};
    TransformPoints(2, moved, t);
    c.shoulder = moved[0];
    c.slopeControl = moved[1];
    // The axis is a direction, so it is turned but not shifted. It returns to unit length because
    // the 0.0001 limits in Regenerate measure products that grow with it.
    Vec3 axis[1] = {c.xAxis};
    RotateDirections(1, axis, t);
    c.xAxis = UnitVector(axis[0]);
}

} // namespace

void ConicEntity::Transform(int mode, const ::Transform& t, void*) {
    // Without marked vertices or points there is nothing to move singly, so every mode becomes 2
    // and the whole conic is transformed.
    if (vertexMarkCount == 0 || !points || pointCount == 0)
        mode = 2;
    if (mode == 1) {
        // Marked vertices take only the translation, held in the matrix's fourth row. The apex and
        // shoulder fields are not moved here, since Regenerate derives them from the points.
        const Vec3 d{t.m[3][0], t.m[3][1], t.m[3][2]};
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            const int32_t v = vertexMarks[i].vertex;
            if (v >= 0 && v < pointCount)
                points[v] = points[v] + d;
        }
    } else if (mode == 2 || mode == 3) {
        if (points && pointCount > 0)
            TransformPoints(pointCount, points, t);
        TransformConicData(*this, t);
    } else {
        return;
    }
    Regenerate();
    // Mode 3 makes the same move as mode 2 but leaves the dependents unmarked.
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

DrawingEntity* ConicEntity::Duplicate(const ::Transform* transform) {
    if (!points || pointCount == 0)
        return nullptr;
    auto* copy = new (std::nothrow) ConicEntity;
    if (!copy)
        return nullptr;
    // Subtype, points and block must all be in place before the closing Regenerate, which chooses
    // its construction by subtype and reads the rest.
    copy->attributes.subtype = attributes.subtype;
    copy->SetPoints(points, pointCount);
    ApplyBlock(*copy, BlockOf(*this));
    if (transform) {
        TransformPoints(copy->pointCount, copy->points, *transform);
        TransformConicData(*copy, *transform);
    }
    copy->attributes.CopyWithNewId(&attributes);
    copy->Regenerate();
    return copy;
}

void ConicEntity::RecordUndo(int itemKind, intptr_t mode) {
    RecordUndoWithData(itemKind, mode, int32_t(sizeof(ConicBlock)), RestoreConic, CaptureConic);
}

// --- Record ---

int16_t ConicEntity::WriteData(FILE* file, int16_t encoding, int) {
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kConicRecordVersion);
    // ReadData walks the same groups in the same order, with Rho nested inside "Conic", so a
    // change here needs its counterpart there.
    WriteValueGroupStart(file, encoding, u"Conic");
    WriteValueGroupStart(file, encoding, u"Rho");
    WriteDoubleValue(file, encoding, rho);
    WriteValueGroupEnd(file, encoding);
    slopeControl.WriteChunk(file, encoding, u"Slope Control");
    shoulder.WriteChunk(file, encoding, u"Should");
    xAxis.WriteChunk(file, encoding, u"X-Axis");
    WriteValueGroupEnd(file, encoding);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t ConicEntity::ReadData(FILE* file, int16_t encoding) {
    int16_t version = 0;
    long recordEnd = 0;
    const int16_t head = ReadCurveRecordHead(file, encoding, &version, &recordEnd);
    if (head != kRecordDone)
        return head;
    if (version != kConicRecordVersion)
        return kRecordNotThis;
    // ReadDoubleValue hands back no status; a failed read shows only as a change in this count.
    const uint32_t failures = ValueReadFailureCount();
    // Read into a copy, so that a damaged record leaves the conic as it was.
    ConicBlock read = BlockOf(*this);
    bool ok = true;
    ReadValueGroupStart(file, encoding);
    ReadValueGroupStart(file, encoding);
    read.rho = ReadDoubleValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    // The read stands before "&& ok" so that it runs even after an earlier failure.
    ok = ReadVectorGroup(file, encoding, read.slopeControl) && ok;
    ok = ReadVectorGroup(file, encoding, read.shoulder) && ok;
    ok = ReadVectorGroup(file, encoding, read.xAxis) && ok;
    ReadValueGroupEnd(file, encoding);
    if (!ok || ValueReadFailureCount() != failures)
        return kRecordFailed;
    ApplyBlock(*this, read);
    return kRecordDone;
}
