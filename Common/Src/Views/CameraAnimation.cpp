// The camera animation key: its record, extents, marker, copies and undo.
#include "Views/CameraAnimation.h"

#include "Curves/CurveEntity.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cstring>

namespace {

// Raising this also means widening the version bound in ReadData, which accepts 1 to 4, and adding
// a gated read there for the new fields.
constexpr int16_t kRecordVersion = 4;
// Indexed by subtype. The zeros at 0 and 4 are gaps, so check IsNamedKind before indexing.
constexpr uint32_t kKeyNames[6] = {0, 5601, 5602, 5603, 0, 5604};
constexpr uint32_t kOtherKeyName = 5144;

// One buffer serves all keys: the next capture overwrites what an earlier returned pointer shows.
CameraAnimation::Fields gCapturedFields;

const void* CaptureAnimationFields(DrawingEntity* entity) {
    gCapturedFields = static_cast<CameraAnimation*>(entity)->fields;
    return &gCapturedFields;
}

// The kind and length checks come before the cast and the byte copy. Because the block is copied
// as raw bytes, Fields must not gain members that own memory, such as a String.
void RestoreAnimationFields(DrawingEntity* entity, const void* block, int32_t length) {
    if (!entity || entity->Kind() != kCameraAnimationKind || !block ||
        length != int32_t(sizeof(CameraAnimation::Fields)))
        return;
    std::memcpy(static_cast<void*>(&static_cast<CameraAnimation*>(entity)->fields), block,
                sizeof(CameraAnimation::Fields));
}

// The path curve: the first kind-132 link, made by the curve.
CurveEntity* PathCurve(const DrawingEntity& key) {
    // Erased curves are passed over, so a later live link can still match. The first live match
    // ends the search, and the result is null if that entity is not a curve.
    for (const EntityLink* link = key.links; link; link = link->next)
        if (link->kind == kAnimationPathLink && link->end == 2 && link->other && !link->other->IsErased())
            return dynamic_cast<CurveEntity*>(link->other);
    return nullptr;
}

} // namespace

CameraAnimation::CameraAnimation() {
    attributes.kind = kCameraAnimationKind;
    // Without a current coordinate system both axes stay zero vectors. The origin keeps its zero
    // default in either case.
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(fields.xAxis);
        gCurrentCoordSystem->GetYAxis(fields.yAxis);
    }
}

DrawingEntity* CreateCameraAnimation() {
    return new CameraAnimation;
}

bool CameraAnimation::IsNamedKind() const {
    const int s = attributes.subtype;
    return s == 1 || s == 2 || s == 3 || s == 5;
}

bool CameraAnimation::SetValue1(double value) {
    fields.value1 = value;
    return true;
}

bool CameraAnimation::SetValue2(double value) {
    fields.value2 = value;
    return true;
}

// The outputs are filled even when the answer is false, so a caller has to test the result rather
// than the values.
bool CameraAnimation::GetTriple1(double& a, double& b, double& c) const {
    a = fields.triple1.x, b = fields.triple1.y, c = fields.triple1.z;
    return attributes.subtype == 2;
}

bool CameraAnimation::SetTriple1(double a, double b, double c) {
    fields.triple1 = Vec3{a, b, c};
    return attributes.subtype == 2;
}

// Like the other setters, this changes the field alone: recording undo beforehand and regenerating
// afterwards are left to the caller.
bool CameraAnimation::SetUpVector(const Vec3& up) {
    fields.upVector = up;
    return attributes.subtype == 5;
}

bool CameraAnimation::GetUpVector(Vec3& up) const {
    up = fields.upVector;
    return attributes.subtype == 5;
}

bool CameraAnimation::SetValue5(double value) {
    fields.value5 = value;
    return attributes.subtype == 5;
}

bool CameraAnimation::SetValue6(double value) {
    fields.value6 = value;
    return attributes.subtype == 5;
}

// ReadData takes the values in exactly this order, which differs from the order in Fields. The
// scratch vectors are not stored.
int16_t CameraAnimation::WriteData(FILE* file, int16_t encoding, int) {
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kRecordVersion);
    WriteValueGroupStart(file, encoding, u"Animate");
    WriteDoubleValue(file, encoding, fields.value1);
    WriteDoubleValue(file, encoding, fields.value2);
    fields.triple1.Write(file, encoding);
    fields.triple2.Write(file, encoding);
    fields.xAxis.WriteChunk(file, encoding, u"XAXIS");
    fields.yAxis.WriteChunk(file, encoding, u"YAXIS");
    fields.origin.WriteChunk(file, encoding, u"Origin");
    WriteShortValue(file, encoding, fields.countWord);
    WriteDoubleValue(file, encoding, fields.value5);
    WriteDoubleValue(file, encoding, fields.value6);
    // Stored as a bool, so any nonzero flag comes back as 1.
    WriteBoolValue(file, encoding, fields.flag != 0);
    WriteDoubleValue(file, encoding, fields.value3);
    WriteDoubleValue(file, encoding, fields.value4);
    fields.upVector.WriteChunk(file, encoding, u"CAMERA_UPVEC");
    fields.triple3.Write(file, encoding);
    WriteValueGroupEnd(file, encoding);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t CameraAnimation::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The count is compared with this starting value instead of zero, so failures from earlier
    // reads are not blamed on this record.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    // The size and version have already been consumed when this rejects a record, so the file
    // position has moved.
    if (version <= 0 || version >= 5)
        return kRecordNotThis;
    // Read into a copy: a damaged record leaves the key as it was, and fields of later versions keep
    // their defaults.
    Fields read = fields;
    ReadValueGroupStart(file, encoding);
    read.value1 = ReadDoubleValue(file, encoding);
    read.value2 = ReadDoubleValue(file, encoding);
    read.triple1.Read(file, encoding);
    read.triple2.Read(file, encoding);
    ReadVectorGroup(file, encoding, read.xAxis);
    ReadVectorGroup(file, encoding, read.yAxis);
    ReadVectorGroup(file, encoding, read.origin);
    read.countWord = ReadShortValue(file, encoding);
    // A version 2 record, for example, supplies value5 and value6 but skips the next two blocks,
    // so value4 stays 1.0 in a newly made key.
    if (version >= 2) {
        read.value5 = ReadDoubleValue(file, encoding);
        read.value6 = ReadDoubleValue(file, encoding);
    }
    if (version >= 3) {
        read.flag = ReadBoolValue(file, encoding) ? 1 : 0;
        read.value3 = ReadDoubleValue(file, encoding);
        read.value4 = ReadDoubleValue(file, encoding);
        ReadVectorGroup(file, encoding, read.upVector);
    }
    if (version >= 4)
        read.triple3.Read(file, encoding);
    ReadValueGroupEnd(file, encoding);
    // One check covers all the reads since the version, and the key is changed after it passes.
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    fields = read;
    return kRecordDone;
}

// Kind 5 records nothing, and the shared handler gets the first try at the rest. What it declines
// is dropped unless it is kind 7, which stores the key's whole data.
void CameraAnimation::RecordUndo(int itemKind, intptr_t mode) {
    if (itemKind == 5 || RecordCommonUndoItem(this, itemKind, mode) || !gUndoList || itemKind != 7)
        return;
    gUndoList->RecordData(this, CaptureAnimationFields(this), int32_t(sizeof(Fields)), RestoreAnimationFields,
                          CaptureAnimationFields);
    // The points lie outside Fields, so the block recorded above does not cover them.
    gUndoList->RecordPoints(this);
}

void CameraAnimation::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    if (pointCount < 1 || !points)
        return;
    if (pointCount >= 2) {
        ExtendBoundingBox(points, pointCount, 0, static_cast<uint8_t>(mode), minimum, maximum);
        return;
    }
    // A lone key keeps a size on the screen, so that it can be fitted and picked at any zoom.
    double d = 0;
    // Two screen positions 3 pixels apart are taken to world space and their distance is the half
    // size. At 0.5 units per pixel d is 1.5. With no current view d stays 0 and the box shrinks to
    // the point.
    if (gCurrentView) {
        Vec3 a, b;
        gCurrentView->ScreenToWorld(0, 0, &a.x, &a.y, &a.z);
        gCurrentView->ScreenToWorld(3, 0, &b.x, &b.y, &b.z);
        d = (b - a).Length();
    }
    const Vec3 p = points[0];
    // Two opposite corners are enough to span the cube: for p = (10, 0, 0) and d = 1.5 they are
    // (8.5, -1.5, -1.5) and (11.5, 1.5, 1.5).
    const Vec3 cube[3] = {p, Vec3{p.x - d, p.y - d, p.z - d}, Vec3{p.x + d, p.y + d, p.z + d}};
    ExtendBoundingBox(cube, 3, 0, static_cast<uint8_t>(mode), minimum, maximum);
}

DrawingEntity* CameraAnimation::Duplicate(const ::Transform* transform) {
    auto* copy = new CameraAnimation;
    copy->attributes.subtype = attributes.subtype;
    copy->fields = fields;
    copy->SetPoints(points, pointCount);
    // A key without points, or a point copy that came out short, gives no duplicate: the
    // half-built copy is deleted and the caller gets null.
    if (copy->pointCount < 1 || copy->pointCount != pointCount) {
        copy->DeleteThis(1);
        return nullptr;
    }
    if (transform)
        for (int32_t i = 0; i < copy->pointCount; ++i)
            TransformPoint(copy->points[i], copy->points[i], *transform);
    copy->attributes.CopyWithNewId(&attributes);
    copy->SetName(String());
    // Runs last because extents and snap points have to follow the transformed points.
    copy->Regenerate();
    return copy;
}

int16_t CameraAnimation::Regenerate() {
    if (IsNamedKind()) {
        // A live path overrides the stored point on each regeneration, so a named key moved by
        // hand returns to the curve. With no path, or when Evaluate fails, the old point stays.
        if (CurveEntity* path = PathCurve(*this)) {
            Vec3 p;
            if (path->Evaluate(2, 0.25, &p, nullptr))
                SetPoints(&p, 1);
        }
    }
    // Extents and snap points are rebuilt after the point may have changed; done earlier, they
    // would describe the old position.
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    attributes.dirty = 0;
    return 1;
}

void CameraAnimation::Draw(int mode) {
    if (pointCount < 1 || !points || !gCurrentView)
        return;
    // Normal drawing of a selected key becomes highlighting, while other modes pass through
    // unchanged.
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x, &y);
    SetEntityDrawPen(this, mode, nullptr);
    if (IsNamedKind()) {
        // Offsets are in pixels, so the marker keeps its size at any zoom. A key at (100, 100)
        // gets a square from 98 to 102 and its icon at (104, 80).
        SYS_DrawRectOutline(x - 2, y - 2, x + 2, y + 2);
        gToolIcons.DrawIconAlpha("ANIMATE_AVATAR.bmp", 0, x + 4, y - 20);
    }
    if (gAppState)
        gAppState->somethingDrawn = 1;
    // Grips also appear for a selected key in the remaining modes, but not at all when
    // highlighting is done by colour.
    if (!HighlightByColor() && (mode == kDrawHighlight || mode == -kDrawHighlight || attributes.selected))
        DrawEntityGrips(this, mode);
}

String& CameraAnimation::GetDefaultName(String& out, bool withId) {
    const int subtype = attributes.subtype;
    // This test keeps the table index within 0 to 5 and off its zero entries. Subtype 4 gets the
    // general text followed by " 4", and with id 12 requested, "_12" after that.
    if (IsNamedKind())
        out = StringRef(kKeyNames[subtype]).GetString();
    else
        out.Format(u"%s %hd", StringRef(kOtherKeyName).GetString(), static_cast<int16_t>(subtype));
    if (withId)
        out.AppendFormat(u"_%ld", attributes.entityId);
    return out;
}
