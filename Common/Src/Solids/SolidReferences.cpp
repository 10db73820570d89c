// A feature's references to the faces and edges of its parent, kept across rebuilds of the parent: the
// kernel may renumber what a feature names by id, so the feature remembers what each looked like and looks
// for it again by id, by geometry and by position.
#include "Solids/SolidReferences.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"

#include <cmath>

namespace {

// The face evaluation reads 1000 plus a fraction as that fraction of the face's parameter box.
constexpr double kFaceMiddle = 1000.5;
// The reach within which MatchEdge looks for an edge at each recorded end point.
constexpr double kEdgeEndTolerance = 0.0005;
// The distance allowed between a recorded face point and a pick or a face's middle, and between
// the planes that MatchFace compares.
constexpr double kFacePointTolerance = 0.001;
// Applied to each component of two directions by itself, not to the angle between them.
constexpr double kDirectionTolerance = 1e-6;
// Link kinds, as FindLinkedFrom expects them. 53 and 57 also occur as subtypes, in Excluded and
// IsPattern, where they have nothing to do with these.
constexpr int kLinkBlendParent = 53;
constexpr int kLinkHoleParent = 55;
constexpr int kLinkBossParent = 57;
constexpr int kLinkShellParent = 79;
constexpr int kLinkSecondFace = 92;
constexpr int kLinkContainer = 115;

// Such solids are passed over on both sides: MatchReferenceGeometry reports success and
// RecordReferenceGeometry leaves any records they hold untouched.
bool Excluded(const SolidEntity& solid) {
    const int s = solid.attributes.subtype;
    return s == 53 || s == 205 || (solid.solidFlags & kSolidBodyFromOwner);
}

bool IsPattern(int s) {
    return s >= 57 && s <= 65;
}

bool IsBlendFeature(int s) {
    return s == 175 || s == 176 || s == 211 || s == 222 || s == 235;
}

bool IsListedFaceFeature(int s) {
    return s == 231 || s == 233 || s == 234 || s == 239;
}

// Subtype 236 in its form 3 keeps its edge in integer 5 of each table rather than in the key.
bool EdgeInIntegerFive(const SolidEntity& feature) {
    return feature.attributes.subtype == 236 && feature.optionWords[0] == 3;
}

// A null entity gives null, so calls can be nested. PlacementParent follows two container links
// for subtype 237 this way, and a missing first link simply ends in null.
DrawingEntity* LinkedParent(const DrawingEntity* entity, int kind) {
    DrawingEntity* other = nullptr;
    if (entity)
        FindLinkedFrom(entity->links, kind, 1, &other);
    return other;
}

SolidParamTable* TableAt(SolidEntity* feature, int index) {
    return feature->paramTables ? static_cast<SolidParamTable*>(feature->paramTables->At(index)) : nullptr;
}

int TableCount(const SolidEntity* feature) {
    return feature->paramTables ? feature->paramTables->GetCount() : 0;
}

int RecordCount(const SolidEntity* feature) {
    return feature->refGeometry ? feature->refGeometry->GetCount() : 0;
}

ReferenceGeometry* RecordAt(SolidEntity* feature, int index) {
    return feature->refGeometry ? static_cast<ReferenceGeometry*>(feature->refGeometry->At(index)) : nullptr;
}

// The array is made with the first record, with the same element size that ReadData uses for it.
void AppendRecord(SolidEntity* feature, const ReferenceGeometry& record) {
    if (!feature->refGeometry)
        feature->refGeometry = new DynArray(sizeof(ReferenceGeometry), 10);
    feature->refGeometry->Append(&record);
}

int32_t EdgeIdOf(const SolidEntity& feature, const SolidParamTable& table) {
    return EdgeInIntegerFive(feature) ? int32_t(table.Get(5)) : table.key;
}

// The table's item takes its new id, and so does the feature's pick of the same id.
void RenameItem(SolidEntity* feature, SolidParamTable& table, int32_t id) {
    // The picks are compared with the old key, so this has to run before the key changes. When 12
    // becomes 40, the picks of 12 become 40; with the key set first, the loop would look for 40
    // and leave the picks at 12.
    for (int i = 0; i < feature->itemList.GetCount(); ++i) {
        auto* item = static_cast<FeatureItem*>(feature->itemList.At(i));
        if (item->id == table.key)
            item->id = id;
    }
    table.key = id;
}

// Opposite directions do not count as the same: (0, 0, 1) and (0, 0, -1) differ by 2 in z.
bool SameDirection(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) <= kDirectionTolerance && std::fabs(a.y - b.y) <= kDirectionTolerance &&
           std::fabs(a.z - b.z) <= kDirectionTolerance;
}

double PointGap(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// What the kernel says of a face: its kind, defining point and direction, value and the body's face count.
struct FaceShape {
    int32_t kind = 0;
    Vec3 point{0, 0, 0};
    Vec3 direction{0, 0, 0};
    double value = 0;
    int32_t count = 0;
};

bool ReadFaceShape(DrawingEntity* parent, int32_t faceId, FaceShape& shape) {
    double second = 0;
    shape.kind = AcisGetFaceGeometry(parent, faceId, &shape.point, &shape.direction, &shape.value, &second,
                                     &shape.count);
    return shape.kind != kFaceNoAnswer;
}

// The face still has the recorded kind, face count and neighbours.
bool FaceUnchanged(DrawingEntity* parent, int32_t faceId, const ReferenceGeometry& record, FaceShape& shape) {
    // The count is that of the whole body, so a parent that had 6 faces and now has 7 fails here
    // even when this face itself is as before, and the caller goes on to search by geometry.
    if (!ReadFaceShape(parent, faceId, shape) || shape.kind != record.kind || shape.count != record.count)
        return false;
    int32_t edge = 0, neighbour = 0;
    AcisGetFaceNeighbour(parent, faceId, &edge, &neighbour);
    return edge == record.idA && neighbour == record.idB;
}

// The layout the match functions rely on: point 0 is the place on the face at u and v, point 1 the
// normal there, point 2 the defining point and point 3 the defining direction. Nothing is appended
// unless both kernel queries succeed, so a failure leaves no half-filled record.
int16_t CaptureFaceAt(DrawingEntity* parent, int32_t faceId, double u, double v, SolidEntity* feature) {
    FaceShape shape;
    ReferenceGeometry record;
    record.Init();
    if (!parent || !ReadFaceShape(parent, faceId, shape) ||
        !AcisEvalEntityFace(parent, faceId, u, v, record.points[0], record.points[1]))
        return 0;
    record.points[2] = shape.point;
    record.points[3] = shape.direction;
    AcisGetFaceNeighbour(parent, faceId, &record.idA, &record.idB);
    record.value = shape.value;
    record.kind = shape.kind;
    record.itemId = faceId;
    record.count = shape.count;
    AppendRecord(feature, record);
    return 1;
}

// The parent of a hole, a boss or a sketch: the solid its placement face belongs to.
DrawingEntity* PlacementParent(const SolidEntity* feature) {
    switch (feature->attributes.subtype) {
    case 212:
    case 213:
    case 214:
        return LinkedParent(feature, kLinkHoleParent);
    case 215:
        return LinkedParent(feature, kLinkBossParent);
    case 237:
        return LinkedParent(LinkedParent(feature, kLinkContainer), kLinkContainer);
    default:
        return nullptr;
    }
}

// Must name the same subtypes as the switch in PlacementParent. One missing there would have no
// parent, so its face could be neither captured nor matched.
bool HasPlacementFace(int s) {
    return (s >= 212 && s <= 215) || s == 237;
}

// The face a predecessor-face feature refers to in its second reference (subtype 225): the face of the
// entity linked for it, or of the predecessor.
DrawingEntity* SecondFaceParent(const SolidEntity* feature) {
    DrawingEntity* second = nullptr;
    if (FindLinkedFrom(feature->links, kLinkSecondFace, 2, &second) && second)
        return second;
    return FindHistoryPredecessor(feature, 1);
}

// A pattern with refId1 of -1 names no face. It fits none of the later groups either, so nothing
// is recorded for it and matching reports success.
bool RefersToPredecessorFace(const SolidEntity& feature) {
    const int s = feature.attributes.subtype;
    return (IsPattern(s) && feature.refId1 != -1) || s == 221 || s == 243 || s == 244 || s == 225;
}

// Only the faces of an even-walled shell that are open (no wall) are re-found.
bool ShellFaceToMatch(SolidEntity* shell, int32_t faceId, bool varying) {
    if (varying)
        return true;
    // The shell's own thickness is the starting value for a face without one of its own. A
    // resulting thickness of 0 counts as open, even when the open mark is not set.
    double thickness = shell->paramValues[0];
    int16_t open = 0;
    GetShellFaceParams(shell, faceId, &thickness, &open);
    return open || thickness == 0;
}

// Record i belongs to table i, because CaptureShellFaces appends one record for each table in
// order. The first face that is not found ends the match with 0, and the tables before it already
// carry their new ids.
int16_t MatchShellFaces(DrawingEntity* parent, SolidEntity* shell) {
    const bool varying = ShellHasVaryingThickness(shell);
    for (int i = 0; i < RecordCount(shell) && i < TableCount(shell); ++i) {
        SolidParamTable* table = TableAt(shell, i);
        // A walled face of an even shell keeps its old key, so losing it does not fail the match.
        if (!ShellFaceToMatch(shell, table->key, varying))
            continue;
        const int32_t id = MatchFace(parent, i, shell);
        if (id == 0)
            return 0;
        RenameItem(shell, *table, id);
    }
    return 1;
}

// The taper, remove, move and offset face features: what cannot be found keeps its old id.
void MatchListedFaces(DrawingEntity* parent, SolidEntity* feature) {
    for (int i = 0; i < RecordCount(feature) && i < TableCount(feature); ++i)
        if (const int32_t id = MatchFace(parent, i, feature))
            RenameItem(feature, *TableAt(feature, i), id);
}

int16_t MatchPredecessorFaces(SolidEntity* feature) {
    DrawingEntity* parent = FindHistoryPredecessor(feature, 1);
    // Without a predecessor or a record there is nothing to compare, which counts as success and
    // leaves the ids alone.
    if (!parent || RecordCount(feature) < 1)
        return 1;
    const int32_t first = MatchFace(parent, 0, feature);
    if (first == 0)
        return 0;
    // Set before the second face is looked for, so subtype 225 can return 0 with refId1 already
    // renewed. With a single record only this first face is matched.
    feature->refId1 = first;
    if (feature->attributes.subtype != 225 || RecordCount(feature) < 2)
        return 1;
    const int32_t second = MatchFace(SecondFaceParent(feature), 1, feature);
    if (second == 0)
        return 0;
    feature->refId2 = second;
    return 1;
}

} // namespace

// ---- Capturing ----

void CaptureEdges(DrawingEntity* parent, SolidEntity* feature) {
    if (!parent || !feature)
        return;
    for (int i = 0; i < TableCount(feature); ++i) {
        const int32_t id = EdgeIdOf(*feature, *TableAt(feature, i));
        ReferenceGeometry record;
        record.Init();
        // An edge the kernel does not answer for is left out, which makes the records fewer than
        // the tables. MatchBlendEdges sees the unequal counts and then changes nothing.
        if (!AcisGetEdgeInfo(parent, id, &record.kind, &record.points[0], &record.points[1],
                             &record.points[2], &record.points[3], &record.value, &record.count) ||
            !AcisFaceIdsOfEdge(parent, id, &record.idA, &record.idB))
            continue;
        record.itemId = id;
        AppendRecord(feature, record);
    }
}

// Captured at the face's middle, because MatchFace evaluates its candidates at that same middle
// and compares the points.
int16_t CaptureFace(DrawingEntity* parent, int32_t faceId, SolidEntity* feature) {
    return feature ? CaptureFaceAt(parent, faceId, kFaceMiddle, kFaceMiddle, feature) : 0;
}

// Captured at the feature's own u and v, in values 5 and 6, not at the middle, so that
// MatchPlacementFace can pick at the very place where the feature sits.
int16_t CapturePlacementFace(DrawingEntity* parent, SolidEntity* feature) {
    return feature ? CaptureFaceAt(parent, feature->refId1, feature->paramValues[5], feature->paramValues[6],
                                   feature)
                   : 0;
}

// Stops at the first face that fails and keeps the records made before it: with four tables and a
// failure at the third, two records remain, and they still pair with the first two tables.
int16_t CaptureShellFaces(DrawingEntity* parent, SolidEntity* feature) {
    if (!feature)
        return 0;
    for (int i = 0; i < TableCount(feature); ++i)
        if (!CaptureFace(parent, TableAt(feature, i)->key, feature))
            return 0;
    return 1;
}

int16_t CaptureListedFaces(DrawingEntity* parent, SolidEntity* feature) {
    if (!feature)
        return 0;
    // The feature's refId1 follows the last face in the list; an empty list leaves it as it was.
    if (TableCount(feature) > 0)
        feature->refId1 = TableAt(feature, TableCount(feature) - 1)->key;
    return CaptureShellFaces(parent, feature);
}

// The order of the records counts: MatchPredecessorFaces reads record 0 for refId1 and record 1
// for refId2. A missing predecessor gives 0, since no face can be captured without a parent.
int16_t CapturePredecessorFaces(SolidEntity* feature) {
    if (!feature)
        return 0;
    DrawingEntity* parent = FindHistoryPredecessor(feature, 1);
    if (!CaptureFace(parent, feature->refId1, feature))
        return 0;
    if (feature->attributes.subtype != 225)
        return 1;
    return CaptureFace(SecondFaceParent(feature), feature->refId2, feature);
}

// ---- Finding again ----

int32_t MatchEdge(DrawingEntity* parent, ReferenceGeometry& record) {
    if (!parent)
        return 0;
    ReferenceGeometry now;
    now.Init();
    // The old id stands when the count and both adjoining faces, in the same order, are as
    // recorded. The record is then left unrefreshed.
    if (AcisGetEdgeInfo(parent, record.itemId, &now.kind, &now.points[0], &now.points[1], &now.points[2],
                        &now.points[3], &now.value, &now.count) &&
        AcisFaceIdsOfEdge(parent, record.itemId, &now.idA, &now.idB) && now.count == record.count &&
        now.idA == record.idA && now.idB == record.idB)
        return record.itemId;
    // Next the edge is looked for by its recorded geometry, whatever its id is now.
    int32_t id = AcisFindMatchingEdge(parent, record.kind, record.points[0], record.points[1],
                                      record.points[2], record.points[3], record.value);
    if (id == 0) {
        // An edge found at both ends is taken. If the ends find different edges, say 14 and 17, or
        // none, the last resort is the edge shared by the two recorded faces.
        const int32_t atStart = AcisFindEdgeNearPoint(parent, -1, record.points[0], kEdgeEndTolerance);
        const int32_t atEnd = AcisFindEdgeNearPoint(parent, -1, record.points[1], kEdgeEndTolerance);
        id = atStart != 0 && atStart == atEnd ? atStart : AcisSharedEdgeId(parent, record.idA, record.idB);
    }
    if (id == 0)
        return 0;
    // The record takes the edge's present shape, so the next rebuild is compared with this one.
    // The face ids and the item id are left for MatchBlendEdges to set.
    if (AcisGetEdgeInfo(parent, id, &now.kind, &now.points[0], &now.points[1], &now.points[2], &now.points[3],
                        &now.value, &now.count)) {
        for (int k = 0; k < 4; ++k)
            record.points[k] = now.points[k];
        record.value = now.value;
        record.kind = now.kind;
        record.count = now.count;
    }
    return id;
}

int16_t MatchBlendEdges(DrawingEntity* parent, SolidEntity* feature) {
    // Tables and records pair by index, so with unequal counts no pair can be relied on; the
    // feature keeps its ids and this counts as success.
    if (!feature || RecordCount(feature) != TableCount(feature))
        return 1;
    for (int i = 0; i < TableCount(feature); ++i) {
        ReferenceGeometry& record = *RecordAt(feature, i);
        const int32_t id = MatchEdge(parent, record);
        if (id == 0)
            return 0;
        int32_t first = 0, second = 0;
        AcisFaceIdsOfEdge(parent, id, &first, &second);
        SolidParamTable& table = *TableAt(feature, i);
        // In this form the key holds something other than the edge, so it and the feature's picks
        // stay as they are.
        if (EdgeInIntegerFive(*feature))
            table.Set(5, id);
        else
            RenameItem(feature, table, id);
        // The table and the record take the same face ids, so that the quick test in MatchEdge can
        // succeed next time if the parent does not change.
        table.Set(7, first);
        table.Set(8, second);
        record.idA = first;
        record.idB = second;
        record.itemId = id;
    }
    return 1;
}

// Tries the recorded id, then a pick at the recorded point, then each face's middle, then each
// face's defining geometry, and returns the first face that fits. Unlike MatchEdge it leaves the
// record unchanged; the caller stores the id. 0 means that the face is lost.
int32_t MatchFace(DrawingEntity* parent, int index, SolidEntity* feature) {
    const ReferenceGeometry* record = feature ? RecordAt(feature, index) : nullptr;
    if (!parent || !record)
        return 0;
    FaceShape last;
    if (FaceUnchanged(parent, record->itemId, *record, last))
        return record->itemId;
    Vec3 hit{0, 0, 0};
    double u = 0, v = 0;
    int32_t picked = -1;
    if (PickEntityFace(parent, record->points[0], hit, &u, &v, &picked) && picked != -1) {
        ReadFaceShape(parent, picked, last);
        // The pick must land on the recorded point and the face must have the recorded direction,
        // since the pick may answer with another face.
        if (PointGap(hit, record->points[0]) <= kFacePointTolerance &&
            SameDirection(last.direction, record->points[3]))
            return picked;
    }
    // A parent that is not a solid gives a count of 0, which keeps both loops below from touching
    // the null pointer.
    const SolidEntity* solid = AsSolid(parent);
    const int faces = solid ? solid->faceIds.GetCount() : 0;
    for (int i = 0; i < faces; ++i) {
        const int32_t id = *static_cast<const int32_t*>(solid->faceIds.At(i));
        Vec3 middle{0, 0, 0}, normal{0, 0, 0};
        FaceShape shape;
        if (AcisEvalEntityFace(parent, id, kFaceMiddle, kFaceMiddle, middle, normal) &&
            PointGap(middle, record->points[0]) <= kFacePointTolerance && ReadFaceShape(parent, id, shape) &&
            shape.kind == record->kind)
            return id;
    }
    const Vec3& c = record->points[2];
    const Vec3& d = record->points[3];
    for (int i = 0; i < faces; ++i) {
        const int32_t id = *static_cast<const int32_t*>(solid->faceIds.At(i));
        FaceShape shape;
        if (!ReadFaceShape(parent, id, shape) || shape.kind != record->kind ||
            !SameDirection(shape.direction, d))
            continue;
        // The distance between the two defining points along the recorded direction, so a shift
        // within the plane does not matter. With c (0, 0, 5) and d (0, 0, 1), a face point of (3,
        // 4, 5) gives 0 and fits, while (0, 0, 6) gives 1 and does not. Of several faces in one
        // plane the first in faceIds is taken.
        const double off =
            (shape.point.x - c.x) * d.x + (shape.point.y - c.y) * d.y + (shape.point.z - c.z) * d.z;
        if (std::fabs(off) <= kFacePointTolerance)
            return id;
    }
    return last.kind == record->kind ? record->itemId : 0;
}

int16_t MatchPlacementFace(DrawingEntity* parent, SolidEntity* feature) {
    const ReferenceGeometry* record = feature ? RecordAt(feature, 0) : nullptr;
    // No record means nothing to compare and counts as success, but a record without a parent to
    // search is a lost reference.
    if (!record)
        return 1;
    if (!parent)
        return 0;
    FaceShape shape;
    if (FaceUnchanged(parent, record->itemId, *record, shape))
        return 1;
    Vec3 hit{0, 0, 0};
    double u = 0, v = 0;
    int32_t picked = -1;
    if (PickEntityFace(parent, record->points[0], hit, &u, &v, &picked) && picked != -1 &&
        PointGap(hit, record->points[0]) <= kFacePointTolerance && ReadFaceShape(parent, picked, shape) &&
        SameDirection(shape.direction, record->points[3])) {
        // u and v change together with the id, because they are parameters of the picked face and
        // the old pair would name another place on it.
        feature->refId1 = picked;
        feature->paramValues[5] = u;
        feature->paramValues[6] = v;
        return 1;
    }
    Vec3 point{0, 0, 0}, normal{0, 0, 0};
    // The face was not recognised. The old id, u and v are kept, and the match succeeds if they
    // can still be evaluated on the parent.
    return AcisEvalEntityFace(parent, feature->refId1, feature->paramValues[5], feature->paramValues[6],
                              point, normal)
               ? 1
               : 0;
}

// ---- By subtype ----

int16_t SolidEntity::MatchReferenceGeometry() {
    // A result of 0 means that a reference could not be found again; 1 also covers solids that
    // have none. The groups are tested in the same order as in RecordReferenceGeometry, so that
    // each feature is matched by the counterpart of what captured it.
    if (Excluded(*this))
        return 1;
    const int s = attributes.subtype;
    if (RefersToPredecessorFace(*this))
        return MatchPredecessorFaces(this);
    if (IsBlendFeature(s) || EdgeInIntegerFive(*this))
        return MatchBlendEdges(LinkedParent(this, kLinkBlendParent), this);
    if (HasPlacementFace(s))
        return MatchPlacementFace(PlacementParent(this), this);
    if (s == 230)
        return MatchShellFaces(LinkedParent(this, kLinkShellParent), this);
    // The result is 1 whether or not each of these faces was found.
    if (IsListedFaceFeature(s))
        MatchListedFaces(LinkedParent(this, kLinkAnyKind), this);
    return 1;
}

void SolidEntity::RecordReferenceGeometry() {
    if (Excluded(*this))
        return;
    // The capture functions append, so the old records must go first. Three old and three new ones
    // would make six for three tables, and records would no longer pair with tables by index. The
    // pointer is cleared because AppendRecord makes a new array only when it is null.
    delete refGeometry;
    refGeometry = nullptr;
    const int s = attributes.subtype;
    if (RefersToPredecessorFace(*this))
        CapturePredecessorFaces(this);
    else if (IsBlendFeature(s) || EdgeInIntegerFive(*this))
        CaptureEdges(LinkedParent(this, kLinkBlendParent), this);
    else if (HasPlacementFace(s))
        CapturePlacementFace(PlacementParent(this), this);
    else if (s == 230)
        CaptureShellFaces(LinkedParent(this, kLinkShellParent), this);
    else if (IsListedFaceFeature(s))
        CaptureListedFaces(FindHistoryPredecessor(this, 1), this);
}
