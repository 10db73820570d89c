// The assembly command: in each of its four modes the user picks a face (or a point) of the part to move
// and one of the part it goes to; the command records the relation as an assembly constraint, whose
// regeneration places the moved part, or with Ctrl held at the second pick of a mate or align moves the
// part once and records nothing else.
#include "Solids/AssemblyCommand.h"

#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/HelpContext.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/AssemblyConstraint.h"
#include "Solids/AssemblyPalette.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <new>

// In inches: the length field shows it in the drawing's unit and hands back what is typed in inches.
double gAssemblyOffset = 0.0;
// Read once both parts are picked: 0 records a constraint, any other value moves the part a single
// time.
int16_t gAssemblyMoveMode = 0;
// Kept from one mode to the next, so AssemblyCtrlHook can tell a new press from one it has already
// handled.
int32_t gAssemblyCtrlTime = -1;

namespace {

// Cosine limit for unit vectors that count as parallel. It allows about 0.26 degrees, and below
// that no turn is made.
constexpr double kAssemblyFacing = 0.99999;
constexpr double kEdgePointTolerance = 0.0001;
constexpr double kSphereCentreTolerance = 0.00001;
// The second value of an edge-point reference: the constraint takes the point at the first value for a
// second value above one half, and (0, 1) names a sphere's face, so a point at the edge's start needs a
// value other than 1.
constexpr double kEdgePointMark = 0.75;

void AssemblyPrompt(uint32_t text) {
    ShowPrompt(1, 0, StringRef(text).GetString());
}

// Both arguments are string table ids, the message first and the caption second.
void AssemblyWarning(uint32_t text, uint32_t caption) {
    ShowMessageBox(1, StringRef(text).GetString(), StringRef(caption).GetString());
}

// Each call needs a matching CloseAssemblyGroup on every path. With no undo list both do nothing,
// so callers need not test for one.
void OpenAssemblyGroup(uint32_t text) {
    if (gUndoList)
        gUndoList->InitList(StringRef(text).GetString().Text());
}

void CloseAssemblyGroup() {
    if (gUndoList)
        gUndoList->CloseList();
}

// One part: solids only, one entity, the mode's cursor; with faces the pick reports the face under the
// cursor and its parameters. False when nothing was picked or the command was left.
bool PickAssemblyPart(uint16_t cursor, bool faces, uint32_t prompt, AssemblyFacePick* pick) {
    // The mode loops also stop when there is no selection, so this false does not make them spin.
    if (!gSelection)
        return false;
    // The restrictions below are made on a copy of the default request.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    if (faces)
        request.partFlags = 4;
    request.selectMode = 1;
    request.picksWanted = 1;
    request.maxPicks = 1;
    request.cursorId = cursor;
    AssemblyPrompt(prompt);
    // Clears what an earlier pick left, so that the count tested next belongs to this pick.
    gSelection->recordCount = 0;
    // A pending command voids the pick even when a record was made.
    if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount < 1 || gCommandState)
        return false;
    const PickRecord& first = gSelection->Record(0);
    // The kind test is what makes the cast to SolidEntity below valid.
    if (!first.entity || first.entity->Kind() != kSolidKind)
        return false;
    pick->part = static_cast<SolidEntity*>(first.entity);
    // The face id and its two parameters are what the constraint stores later, so that the same
    // spot can be found again on the face after the part has changed.
    pick->face = first.FirstItem();
    pick->u = first.hitParams[0];
    pick->v = first.hitParams[1];
    return true;
}

// One snapped point of a connection; false when the command was left.
bool AskConnectPoint(uint32_t prompt, Vec3* point) {
    AssemblyPrompt(prompt);
    InputContext input(1, 1);
    SetHelpContext(230);
    input.RunAndMeasure(1);
    if (gCommandState || input.count < 1 || !input.points)
        return false;
    *point = input.points[0];
    return true;
}

// Links the moved part (first) and the fixed part's result solid (second), in that order.
void LinkConstraintParts(AssemblyConstraint* constraint, DrawingEntity* first, DrawingEntity* second) {
    // The order of the two links carries meaning: regeneration takes the first linked part as the
    // moving one and the second as the fixed one. Swapping the calls would move the wrong part.
    CreateLink(first, constraint, kLinkConstraint, 0, 4);
    DrawingEntity* result = GetResultSolid(second, true);
    // Without a result solid the picked part itself is linked.
    CreateLink(result ? result : second, constraint, kLinkConstraint, 0, 1);
}

// Adds and places the constraint; on success one undo group records its creation and the moved part's
// body before it became owned. A constraint that cannot be placed is unlinked and erased.
bool CommitConstraint(AssemblyConstraint* constraint, SolidEntity* first, uint32_t undoText) {
    // The constraint joins the drawing before it is known whether it can be placed. From here on
    // the drawing holds it, so callers must not delete it, and the failure path marks it erased
    // instead.
    if (gDrawing)
        gDrawing->AddEntity(constraint);
    if (constraint->Regenerate() <= 0 || !constraint->body) {
        // The links go first, or both parts would stay tied to an erased constraint.
        DetachAllLinks(constraint, false, false);
        constraint->attributes.erased = kErasedUndoable;
        return false;
    }
    // The constraint has its own placed copy of the part's body, so the part gives way to it on
    // the screen.
    first->Display(0);
    CopyEntityAttributes(first, constraint);
    // The group is opened only after the placement succeeded, so a failed attempt leaves no empty
    // entry in the undo list.
    OpenAssemblyGroup(undoText);
    constraint->RecordUndo(4, 0);
    first->RecordUndo(6, 2);
    CloseAssemblyGroup();
    constraint->Display(1);
    return true;
}

// Null when memory runs out. The caller owns the result until CommitConstraint adds it to the
// drawing.
AssemblyConstraint* NewConstraint(int16_t kind) {
    auto* constraint = new (std::nothrow) AssemblyConstraint;
    if (constraint)
        constraint->SetKind(kind);
    return constraint;
}

Vec3 PartCentroid(SolidEntity* part) {
    Vec3 centre{0, 0, 0};
    return part->GetCentroid(centre);
}

// Turns the target about its centroid so that a lies along b.
void TurnPartOnto(SolidEntity* target, const Vec3& a, const Vec3& b) {
    // MakeRotationOnto answers false when the directions already agree, and the part then stays as
    // it is. For opposite directions it gives a half turn about an axis square to them. Its test
    // for parallel is an absolute limit on the cross product, hence the unit vectors.
    Transform turn;
    if (MakeRotationOnto(UnitVector(a), UnitVector(b), PartCentroid(target), turn))
        target->Transform(2, turn, nullptr);
}

void MovePartBy(SolidEntity* target, const Vec3& by) {
    Transform move;
    move.Translate(move, by.x, by.y, by.z);
    move.SetKind(kTransformTranslation);
    target->Transform(2, move, nullptr);
}

// The entity a move changes: the part itself, recorded before it moves so that Undo puts it back.
SolidEntity* MoveTarget(SolidEntity* part) {
    // Callers must test for null, since a missing part is passed through.
    if (!part)
        return nullptr;
    part->Display(0);
    // Must come before any transform, because the record holds the state that Undo brings back.
    part->RecordUndo(7, 0);
    return part;
}

// Lays the target's face onto the plane of the fixed face, `offset` along its normal, after turning the
// target so that the normals are opposed (mate) or the same (align).
bool PlaceFaceOnPlane(SolidEntity* target, const AssemblyFacePick& first, const AssemblyFacePick& second,
                      double offset, bool opposed) {
    Vec3 p1, n1, p2, n2;
    // Both faces are evaluated before anything is turned, so a failure here leaves the target
    // where it was.
    if (!AcisEvalEntityFace(target, first.face, first.u, first.v, p1, n1) ||
        !AcisEvalEntityFace(second.part, second.face, second.u, second.v, p2, n2))
        return false;
    n1 = UnitVector(n1);
    n2 = UnitVector(n2);
    // For a mate the dot product should be near -1. With both normals at (0, 0, 1) it is 1, so -n1
    // is turned onto n2 and the part makes a half turn. With n1 at (0, 0, -1) it is -1 and no turn
    // is needed.
    if (opposed && Dot(n1, n2) > -kAssemblyFacing)
        TurnPartOnto(target, -1.0 * n1, n2);
    else if (!opposed && Dot(n1, n2) < kAssemblyFacing)
        TurnPartOnto(target, n1, n2);
    // The turn about the centroid has carried the picked point elsewhere, so it is read again
    // before the shift is worked out.
    if (!AcisEvalEntityFace(target, first.face, first.u, first.v, p1, n1))
        return false;
    Vec3 foot;
    // The shift runs along the fixed normal only, so the part keeps its sideways position. With p1
    // = (3, 4, 10), the plane z = 2, n2 = (0, 0, 1) and an offset of 0.5, the foot is (3, 4, 2)
    // and the move (0, 0, -7.5), which leaves the point at z = 2.5.
    ProjectPointToPlane(foot, p1, n2, p2);
    MovePartBy(target, (foot - p1) + offset * n2);
    return true;
}

// Gives a point on the face's axis and the axis direction. False for a face that is neither cone
// nor cylinder, which AlignMove uses to tell axes from planes.
bool AxisOfFace(DrawingEntity* part, int32_t face, Vec3* point, Vec3* direction) {
    double reserved1 = 0, reserved2 = 0;
    return AcisGetFaceGeometry(part, face, point, direction, &reserved1, &reserved2, nullptr) == kFaceCone;
}

// Both faces cones or cylinders: the target's axis made parallel to the fixed one and moved onto it.
bool AlignAxesMove(SolidEntity* target, const AssemblyFacePick& first, const AssemblyFacePick& second) {
    Vec3 a1, d1, a2, d2;
    if (!AxisOfFace(target, first.face, &a1, &d1) || !AxisOfFace(second.part, second.face, &a2, &d2))
        return false;
    d1 = UnitVector(d1);
    d2 = UnitVector(d2);
    // An axis has no preferred sense, so the nearer one is taken and the part never turns by more
    // than 90 degrees. A dot product of -1 becomes 1 here and needs no turn at all.
    if (Dot(d1, d2) < 0)
        d1 = -1.0 * d1;
    if (Dot(d1, d2) < kAssemblyFacing)
        TurnPartOnto(target, d1, d2);
    // The turn moves the axis point as well, unless the axis runs through the centroid, so it is
    // read afresh.
    if (!AxisOfFace(target, first.face, &a1, &d1))
        return false;
    Vec3 nearest;
    // Moving to the nearest point of the fixed axis shifts the part square to that axis. Its
    // position along the axis is left alone.
    ProjectPointToLine(a1, a2, a2 + d2, nearest);
    MovePartBy(target, nearest - a1);
    target->Regenerate();
    target->Display(1);
    return true;
}

int16_t FaceKindOf(DrawingEntity* part, int32_t face) {
    Vec3 point, direction;
    double reserved1 = 0, reserved2 = 0;
    return AcisGetFaceGeometry(part, face, &point, &direction, &reserved1, &reserved2, nullptr);
}

// A missed pick makes the mode loops continue, which comes back to this test: they start again at
// the first pick unless another command is waiting.
bool EndAssemblyLoop() {
    return gCommandState != 0 || !gSelection;
}

// The hooks of the mate and align modes, removed on every way out.
class AssemblyModeHooks {
public:
    explicit AssemblyModeHooks(bool withCtrl) {
        DefineAssemblyOffsetField();
        if (withCtrl) {
            // Clears a flag left over from an earlier mode, which would otherwise turn the first
            // pair of picks into a move.
            gAssemblyMoveMode = 0;
            hook_.Install(AssemblyCtrlHook);
        }
    }
    // Runs on each return from a mode, so the early returns after a failed check need no clean-up
    // of their own.
    ~AssemblyModeHooks() {
        hook_.Restore();
        SetPromptCallback(nullptr);
    }

private:
    CtrlHookScope hook_;
};

} // namespace

// Compares identity: two picks on one solid are refused, since a part cannot be placed against
// itself.
bool CheckDifferentParts(const DrawingEntity* first, const DrawingEntity* second) {
    if (first != second)
        return true;
    AssemblyWarning(3331, 3332);
    return false;
}

bool CheckPlanarFace(DrawingEntity* part, int32_t face) {
    if (FaceKindOf(part, face) == kFacePlane)
        return true;
    AssemblyWarning(3335, 3336);
    return false;
}

// The first pick ignores the required kind and its result becomes the required kind of the second.
// A plane picked first and a cylinder second gives the warning and 0. Callers use 0 as false,
// which works because the accepted kinds are 1 to 3.
int16_t CheckAssemblyFaceKind(DrawingEntity* part, int32_t face, int16_t required, int pickNumber) {
    const int16_t kind = FaceKindOf(part, face);
    if (pickNumber == 1) {
        if (kind == kFacePlane || kind == kFaceCone || kind == kFaceSphere)
            return kind;
        AssemblyWarning(3340, 3341);
        return 0;
    }
    if (kind == required)
        return kind;
    AssemblyWarning(3342, 3341);
    return 0;
}

bool CheckSamePart(const DrawingEntity* part, const DrawingEntity* other) {
    if (part == other)
        return true;
    AssemblyWarning(3344, 3332);
    return false;
}

// With no match only the id is set and the two parameters keep the caller's values. The first
// matching curve in list order wins.
void FindEdgeReferenceAtPoint(SolidEntity* part, const Vec3& point, int32_t* id, double* p1, double* p2) {
    *id = -1;
    if (!part)
        return;
    // The edge curves may not have been built yet, and an empty list would match nothing.
    if (part->edgeCurves.GetCount() == 0)
        part->RegenGeometry(1, 0, 0);
    for (int i = 0; i < part->edgeCurves.GetCount(); ++i) {
        auto* curve = dynamic_cast<CurveEntity*>(EntityAt(&part->edgeCurves, i));
        if (!curve)
            continue;
        // The body's edge curves are drawn as polylines: the kernel says whether the edge is a circle.
        Vec3 centre;
        double radius = 0, sweep = 0;
        Vec3 normal;
        bool circle = false;
        if (auto* arc = dynamic_cast<CircleEntity*>(curve)) {
            centre = arc->GetCenter();
            circle = true;
        } else {
            circle = AcisCircleEdgeById(part, curve->edgeId, &centre, &radius, &sweep, &normal) != 0;
        }
        // The centre is tried before the curve itself. The pair (0.5, 0.5) makes the constraint
        // take the circle's centre, because its second value is not above one half.
        if (circle && (centre - point).Length() < kEdgePointTolerance) {
            *id = curve->edgeId;
            *p1 = *p2 = 0.5;
            return;
        }
        Vec3 nearest, tangent;
        // Starts outside the accepted range of 0 to 1, so only a parameter set by the curve can
        // pass the test below. A point halfway along an edge gives (0.5, 0.75), told from a
        // circle's centre by the second value alone.
        double t = -1;
        if (curve->ClosestPoint(0, point, &nearest, &tangent, &t) &&
            (nearest - point).Length() < kEdgePointTolerance && t >= 0 && t <= 1) {
            *id = curve->edgeId;
            *p1 = t;
            *p2 = kEdgePointMark;
            return;
        }
    }
}

// Matches only when the point is the sphere's centre, not a point on its surface. The parameters
// are untouched otherwise.
void FindSphereCentreReference(SolidEntity* part, const Vec3& point, int32_t face, int32_t* id, double* p1,
                               double* p2) {
    *id = -1;
    Vec3 centre, direction;
    double reserved1 = 0, reserved2 = 0;
    if (AcisGetFaceGeometry(part, face, &centre, &direction, &reserved1, &reserved2, nullptr) !=
            kFaceSphere ||
        (centre - point).Length() >= kSphereCentreTolerance)
        return;
    *id = face;
    *p1 = 0.0;
    *p2 = 1.0;
}

bool ResolveConnectReferences(AssemblyConstraint* constraint, SolidEntity* first, const Vec3& firstPoint,
                              SolidEntity* second, const Vec3& secondPoint, int32_t firstFace,
                              int32_t secondFace) {
    int32_t id1 = -1, id2 = -1;
    double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    // Edges are tried first. The picked face is consulted only for a point that lies on no edge
    // and at no circle's centre.
    FindEdgeReferenceAtPoint(first, firstPoint, &id1, &a1, &b1);
    FindEdgeReferenceAtPoint(second, secondPoint, &id2, &a2, &b2);
    if (id1 == -1 && firstFace != -1)
        FindSphereCentreReference(first, firstPoint, firstFace, &id1, &a1, &b1);
    if (id2 == -1 && secondFace != -1)
        FindSphereCentreReference(second, secondPoint, secondFace, &id2, &a2, &b2);
    // Both points must match before the constraint is changed or linked, so on false the caller
    // can simply delete it.
    if (id1 == -1 || id2 == -1) {
        AssemblyWarning(3333, 3334);
        return false;
    }
    constraint->SetFirstReference(id1, a1, b1);
    constraint->SetSecondReference(id2, a2, b2);
    constraint->SetConnectFlag(1);
    LinkConstraintParts(constraint, first, second);
    return true;
}

AssemblyConstraint* CreateMateConstraint(const AssemblyFacePick& first, const AssemblyFacePick& second) {
    AssemblyConstraint* constraint = NewConstraint(kConstraintMate);
    if (!constraint)
        return nullptr;
    // The parameters of the picked points fix where each face is evaluated at every later
    // regeneration.
    constraint->SetFirstReference(first.face, first.u, first.v);
    constraint->SetSecondReference(second.face, second.u, second.v);
    constraint->SetOffset(gAssemblyOffset);
    // The links must exist before the commit, whose regeneration finds the two parts through them.
    LinkConstraintParts(constraint, first.part, second.part);
    return CommitConstraint(constraint, first.part, 3339) ? constraint : nullptr;
}

AssemblyConstraint* CreateAlignConstraint(const AssemblyFacePick& first, const AssemblyFacePick& second,
                                          int16_t faceKind) {
    // Whatever is neither plane nor cone becomes a centre alignment. The align mode passes only
    // kinds that CheckAssemblyFaceKind has let through, so that leaves the sphere.
    const int16_t kind = faceKind == kFacePlane  ? kConstraintPlanarAlign
                         : faceKind == kFaceCone ? kConstraintAxialAlign
                                                 : kConstraintCentreAlign;
    AssemblyConstraint* constraint = NewConstraint(kind);
    if (!constraint)
        return nullptr;
    constraint->SetFirstReference(first.face, first.u, first.v);
    constraint->SetSecondReference(second.face, second.u, second.v);
    // Planar align shares its placement with mate, offset included. Zero keeps the planes flush
    // whatever was last typed in the field.
    constraint->SetOffset(0.0);
    LinkConstraintParts(constraint, first.part, second.part);
    return CommitConstraint(constraint, first.part, 3343) ? constraint : nullptr;
}

AssemblyConstraint* CreateInsertConstraint(SolidEntity* first, SolidEntity* second, int32_t axisFace1,
                                           int32_t axisFace2, const AssemblyFacePick& plane1,
                                           const AssemblyFacePick& plane2) {
    AssemblyConstraint* constraint = NewConstraint(kConstraintInsert);
    if (!constraint)
        return nullptr;
    // The two references name the planar faces. The axis faces travel separately below, since the
    // regeneration first aligns the axes and then mates the planes.
    constraint->SetFirstReference(plane1.face, plane1.u, plane1.v);
    constraint->SetSecondReference(plane2.face, plane2.u, plane2.v);
    constraint->SetOffset(gAssemblyOffset);
    // Face ids are kept as doubles in two spare parameters and cast back on regeneration. A double
    // holds every 32-bit integer exactly, so no id is altered.
    constraint->paramValues[5] = double(axisFace1);
    constraint->paramValues[6] = double(axisFace2);
    LinkConstraintParts(constraint, first, second);
    return CommitConstraint(constraint, first, 5460) ? constraint : nullptr;
}

bool MateMove(const AssemblyFacePick& first, const AssemblyFacePick& second, double offset) {
    OpenAssemblyGroup(3339);
    SolidEntity* target = MoveTarget(first.part);
    // The target is already recorded at this point, so the move falls into the same undo group as
    // the record.
    const bool moved = target && PlaceFaceOnPlane(target, first, second, offset, true);
    if (moved) {
        target->Regenerate();
        target->Display(1);
    } else if (target) {
        target->Display(1);
    }
    CloseAssemblyGroup();
    return moved;
}

bool AlignMove(const AssemblyFacePick& first, const AssemblyFacePick& second) {
    OpenAssemblyGroup(3343);
    SolidEntity* target = MoveTarget(first.part);
    bool moved = false;
    if (target) {
        // Axes are tried first. With two planes this fails before anything is moved, so the plane
        // branch starts from the untouched part.
        moved = AlignAxesMove(target, first, second);
        if (!moved && FaceKindOf(target, first.face) == kFacePlane &&
            FaceKindOf(second.part, second.face) == kFacePlane) {
            moved = PlaceFaceOnPlane(target, first, second, 0.0, false);
            if (moved)
                target->Regenerate();
        }
        target->Display(1);
    }
    CloseAssemblyGroup();
    return moved;
}

// Also called after an edit of a constraint, so that the field shows the stored value again.
void DefineAssemblyOffsetField() {
    const String label = StringRef(222).GetString();
    const double value = gAssemblyOffset;
    const uint8_t type = 11;
    DefinePromptField(1, &label, &value, &type, -1);
    SetPromptCallback(OffsetFieldCallback);
}

void OffsetFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (!texts)
        return;
    // Kept even when no constraint is changed below, as later mates and inserts start from it.
    gAssemblyOffset = texts[0].ToDouble();
    // With a flag set the value is only remembered and the constraint in the prompt is left alone.
    if (flag)
        return;
    DrawingEntity* entity = GetPromptEntity(1);
    // Kind and subtype together make the cast below valid. The prompt's entity is the one a mode
    // last handed to SetPromptEntity.
    if (entity && entity->Kind() == kSolidKind && entity->attributes.subtype == kAssemblyConstraintSubtype) {
        auto* constraint = static_cast<AssemblyConstraint*>(entity);
        OpenAssemblyGroup(3338);
        constraint->Display(4);
        // Recorded before the new offset is set, so the record holds the old one. When the part
        // cannot be placed at the new offset, the Undo below brings that state back.
        constraint->RecordUndo(7, 0);
        CloseAssemblyGroup();
        constraint->SetOffset(gAssemblyOffset);
        if (constraint->Regenerate() > 0)
            constraint->Display(1);
        else if (gUndoList)
            gUndoList->Undo(1, 2);
    }
    DefineAssemblyOffsetField();
}

// A press value of -1 or 0 stands for no press. A new value, say 5012, is stored and turns the
// move mode on. The same 5012 on the next call changes nothing, and a later call with flag 0 and
// no press turns the mode off.
int AssemblyCtrlHook(int flag) {
    const int32_t press = CtrlState();
    if (flag == 0 && (press == -1 || press == 0)) {
        gAssemblyMoveMode = 0;
        ShowPrompt(5, 0, String());
    } else if (press != gAssemblyCtrlTime) {
        gAssemblyCtrlTime = press;
        gAssemblyMoveMode = 1;
    }
    return 1;
}

// A failed part pick starts the round again, while a missing point, a repeated part or an
// unmatched point leaves the mode. RunAssemblyCommand enters it again as long as its sub-tool
// stays current.
void AssemblyConnectMode() {
    while (!EndAssemblyLoop()) {
        AssemblyFacePick first, second;
        if (!PickAssemblyPart(222, false, 3023, &first))
            continue;
        SetSelectionMode(0);
        Vec3 firstPoint, secondPoint;
        if (!AskConnectPoint(3024, &firstPoint))
            break;
        if (!PickAssemblyPart(222, false, 3025, &second))
            continue;
        if (!CheckDifferentParts(first.part, second.part))
            break;
        if (!AskConnectPoint(3026, &secondPoint))
            break;
        // Created only after all four picks, so leaving the mode earlier has nothing to free.
        AssemblyConstraint* constraint = NewConstraint(kConstraintConnect);
        if (!constraint)
            break;
        if (!ResolveConnectReferences(constraint, first.part, firstPoint, second.part, secondPoint,
                                      first.face, second.face)) {
            // Neither linked nor in the drawing yet, so it still belongs to this function.
            delete constraint;
            break;
        }
        // No delete here: the drawing holds the constraint by now, and CommitConstraint has marked
        // a failed one as erased.
        if (!CommitConstraint(constraint, first.part, 3337))
            break;
    }
    // Reached from each break as well, so the selection mode set for the point picks does not
    // outlast the mode.
    SetSelectionMode(0);
}

void AssemblyMateMode() {
    // Must live for the whole loop, because its destructor removes the Ctrl hook and the prompt
    // callback.
    AssemblyModeHooks hooks(true);
    while (!EndAssemblyLoop()) {
        AssemblyFacePick first, second;
        if (!PickAssemblyPart(224, true, 3021, &first))
            continue;
        if (!CheckPlanarFace(first.part, first.face))
            return;
        if (!PickAssemblyPart(224, true, 3022, &second))
            continue;
        if (!CheckPlanarFace(second.part, second.face) || !CheckDifferentParts(first.part, second.part))
            return;
        // Tested after the second pick, so the state of Ctrl at that moment decides and not the
        // one at the first pick.
        if (gAssemblyMoveMode) {
            MateMove(first, second, gAssemblyOffset);
        } else if (AssemblyConstraint* constraint = CreateMateConstraint(first, second)) {
            // From now on a value typed in the offset field changes this constraint, until another
            // takes its place.
            SetPromptEntity(constraint);
        }
    }
}

void AssemblyAlignMode() {
    AssemblyModeHooks hooks(true);
    while (!EndAssemblyLoop()) {
        AssemblyFacePick first, second;
        if (!PickAssemblyPart(223, true, 3027, &first))
            continue;
        // The kind found here binds the second pick and later selects the kind of constraint.
        const int16_t kind = CheckAssemblyFaceKind(first.part, first.face, 0, 1);
        if (!kind)
            return;
        if (!PickAssemblyPart(223, true, 3028, &second))
            continue;
        if (!CheckAssemblyFaceKind(second.part, second.face, kind, 2) ||
            !CheckDifferentParts(first.part, second.part))
            return;
        if (gAssemblyMoveMode) {
            AlignMove(first, second);
        } else if (AssemblyConstraint* constraint = CreateAlignConstraint(first, second, kind)) {
            SetPromptEntity(constraint);
        }
    }
}

void AssemblyInsertMode() {
    // Installs the offset field without the Ctrl hook, because an insert is always recorded as a
    // constraint.
    AssemblyModeHooks hooks(false);
    while (!EndAssemblyLoop()) {
        AssemblyFacePick axis1, axis2, plane1, plane2;
        if (!PickAssemblyPart(225, true, 3029, &axis1))
            continue;
        if (!CheckAssemblyFaceKind(axis1.part, axis1.face, 0, 1))
            return;
        if (!PickAssemblyPart(225, true, 3030, &axis2))
            continue;
        // The second axis face must be a cone or cylinder, whatever the first one was.
        if (!CheckAssemblyFaceKind(axis2.part, axis2.face, kFaceCone, 2) ||
            !CheckDifferentParts(axis1.part, axis2.part))
            return;
        if (!PickAssemblyPart(225, true, 3031, &plane1))
            continue;
        if (!CheckPlanarFace(plane1.part, plane1.face))
            return;
        if (!PickAssemblyPart(225, true, 3032, &plane2))
            continue;
        if (!CheckPlanarFace(plane2.part, plane2.face))
            return;
        // A constraint links one moving and one fixed part, so each plane has to lie on the same
        // solid as the axis picked for its side.
        if (!CheckSamePart(axis1.part, plane1.part) || !CheckSamePart(axis2.part, plane2.part))
            return;
        if (AssemblyConstraint* constraint =
                CreateInsertConstraint(axis1.part, axis2.part, axis1.face, axis2.face, plane1, plane2))
            SetPromptEntity(constraint);
    }
}

namespace {

// The command in the mode of the sub-tool given, or with none the one the prompt bar restores.
void RunAssemblyCommand(int16_t* mode) {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"assembly");
        // The order of these four calls gives the sub-tools the numbers 0 to 3, which the switch
        // below and the palette's cells rely on.
        bar->AddSubTool(u"ASSEMBLY_CONNECT.bmp", StringRef(3346).GetString().Text(), 0);
        bar->AddSubTool(u"ASSEMBLY_MATE.bmp", StringRef(3348).GetString().Text(), 1);
        bar->AddSubTool(u"ASSEMBLY_ALIGN.bmp", StringRef(3350).GetString().Text(), 0);
        bar->AddSubTool(u"ASSEMBLY_INSERT.bmp", StringRef(3352).GetString().Text(), 0);
        bar->ActivateSubTools(mode);
        bar->MirrorSubToolImage(30, 2, 100, 16);
    }
    // Without a bar there is no sub-tool to read, so the loop just waits until a command is
    // pending.
    while (bar ? bar->CheckInterrupt() == 0 : gCommandState == 0) {
        // Each mode returns here when it ends, and the sub-tool is read anew. A change of sub-tool
        // therefore takes effect on the next pass.
        switch (bar ? bar->GetCurrentSubTool() : -1) {
        case 0:
            AssemblyConnectMode();
            break;
        case 1:
            AssemblyMateMode();
            break;
        case 2:
            AssemblyAlignMode();
            break;
        case 3:
            AssemblyInsertMode();
            break;
        default:
            WaitForCommand();
            break;
        }
    }
    SetHelpContext(1);
    if (bar)
        bar->EndCommand();
}

} // namespace

void AssemblyCommand() {
    RunAssemblyCommand(nullptr);
}

void AssemblyPaletteCommand(int16_t cell) {
    // The bar gets a pointer to this local, which stays valid because the call below returns only
    // when the command ends.
    int16_t mode = cell;
    // A cell outside 0 to 3 gives null, the same as starting the command without a palette.
    RunAssemblyCommand(cell >= 0 && cell < 4 ? &mode : nullptr);
}
