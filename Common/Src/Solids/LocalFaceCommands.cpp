// The local face commands: each picks faces of a solid (and for some a second face, a direction or
// points), builds the feature solid of its operation linked to the solid, and asks again until another
// command is chosen. Draft, offset, move and parting line leave their last feature on the prompt bar so
// that a typed value changes it in an undo group of its own.
#include "Solids/LocalFaceCommands.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionEntries.h"
#include "Model/SelectionSet.h"
#include "Platform/SysEvents.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <new>

// The picking loops here run until gCommandState becomes non-zero or the selection is gone, and
// gSelection is the channel between picking and building. A pick leaves its records there, the
// Build functions copy the face ids into a new feature solid, and CommitLocalFaceFeature
// regenerates it and records the undo group. A feature must therefore be linked and filled in
// before the commit, and the selection must still hold the faces when a Build function that reads
// it is called. The prompt-bar callbacks work later on the solid that SetPromptEntity left behind,
// by changing its stored values and regenerating it.
double gDraftAngle = -2.0;
// Both angles outlive the command that set them: they seed the prompt fields and the parameters of
// the next feature. The draft command uses only gDraftAngle, so a value typed there also becomes
// the first parting angle.
double gPartingAngle2 = -2.0;

namespace {

void ShowLocalPrompt(uint32_t text) {
    ShowPrompt(1, 0, StringRef(text).GetString());
}

// Falls back to the world Z axis (0, 0, 1) when there is no current coordinate system.
Vec3 CurrentZAxis() {
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    return z;
}

// The command's face pick: solids only, faces, the counts and the cursor.
SelectRequest LocalFaceRequest(int16_t wanted, int16_t most, uint16_t cursor) {
    // Works on a copy, so the kind mask and pick limits set here do not leak into the selection's
    // default request.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    request.partFlags = 4;
    request.selectMode = 1;
    request.picksWanted = wanted;
    request.maxPicks = most;
    request.cursorId = cursor;
    return request;
}

// The solid of the selection's first entry, or null.
SolidEntity* PickedSolid(int32_t* face) {
    if (!gSelection || gSelection->recordCount < 1)
        return nullptr;
    // Only the first record is examined. When it is not a solid the result is null and *face keeps
    // the caller's value, so callers set it beforehand.
    const PickRecord& first = gSelection->Record(0);
    if (!first.entity || first.entity->Kind() != kSolidKind)
        return nullptr;
    if (face)
        *face = first.FirstItem();
    return static_cast<SolidEntity*>(first.entity);
}

bool PickFaces(int16_t most, uint16_t cursor, uint32_t text) {
    SelectRequest request = LocalFaceRequest(1, most, cursor);
    ShowLocalPrompt(text);
    // Old records are cleared first, because the count is tested after the pick and leftovers from
    // an earlier pick would pass as new faces.
    gSelection->recordCount = 0;
    return gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0;
}

// The feature's face items: the first entry's face as its picked face, then one item an entry with the
// value, every picked face first given an entry of its own.
void StorePickedFaces(SolidEntity* feature, double value) {
    if (!gSelection || gSelection->recordCount < 1)
        return;
    // Read before the expansion, while record 0 is still the entry as the user picked it.
    feature->refId1 = gSelection->Record(0).FirstItem();
    // Each record yields just one id through FirstItem, so an entry that holds several faces would
    // lose all but its first without this step.
    ExpandSelectionEntries();
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        const int32_t face = gSelection->Record(i).FirstItem();
        // The item value is not always an angle: the offset command stores its distance here and
        // the move command stores 0. A negative id means the record carries no face and is
        // skipped.
        if (face >= 0)
            SetDraftItemAngle(feature, face, -1, value);
    }
}

// A new feature of the subtype on the picked faces of the source, linked from it by the kind; null
// without a pick.
LocalFaceSolid* NewLocalFaceSolid(SolidEntity* source, int kind, int16_t subtype) {
    // Checked before anything is allocated or linked, so callers may pass the result of
    // PickedSolid straight in, null included.
    if (!source || !gSelection || gSelection->recordCount < 1)
        return nullptr;
    auto* feature = new (std::nothrow) LocalFaceSolid;
    if (!feature)
        return nullptr;
    // The link kind and the subtype go together: the rebuilder picks its case by subtype and then
    // looks for the source under that case's own kind, for instance 80 for subtype 231 and 83 for
    // 234. A mismatched pair would leave it without an input.
    CreateLink(source, feature, kind, 0, 4);
    feature->attributes.subtype = subtype;
    return feature;
}

// Gives every face item of the feature the value.
void SetAllItems(SolidEntity* feature, double value) {
    const int count = FeatureItemCount(feature);
    for (int i = 0; i < count; ++i) {
        int32_t id = -1;
        // The id is fetched by position and the value then stored by id, so the set of faces stays
        // the same and only their values change.
        if (FeatureItemId(feature, i, &id))
            SetDraftItemAngle(feature, id, -1, value);
    }
}

SolidEntity* PromptSolid() {
    // The kind test guards the static_cast, and a null result makes a field edit do nothing to the
    // drawing.
    DrawingEntity* entity = GetPromptEntity(1);
    return entity && entity->Kind() == kSolidKind ? static_cast<SolidEntity*>(entity) : nullptr;
}

// The field edit's undo group of the solid's values, then the change and its rebuild; a failed rebuild
// is taken back.
template <typename Change>
void EditPromptSolid(uint32_t undoText, Change change) {
    SolidEntity* solid = PromptSolid();
    if (!solid)
        return;
    solid->Display(4);
    if (gUndoList)
        gUndoList->InitList(StringRef(undoText).GetString().Text());
    // The values are recorded and the group closed before the change runs, so the group holds the
    // old state. That is what lets the failure branch below restore the solid with a single undo.
    solid->RecordUndo(7, 0);
    if (gUndoList)
        gUndoList->CloseList();
    change(solid);
    if (solid->Regenerate() > 0)
        solid->Display(1);
    else if (gUndoList)
        gUndoList->Undo(1, 2);
}

void DefineOneField(uint32_t label, double value, uint8_t type) {
    const String text = StringRef(label).GetString();
    DefinePromptField(1, &text, &value, &type, -1);
}

void DefineMoveFields(const Vec3& d) {
    // The label order fixes the order of the texts that MoveFacesFieldCallback receives: x, y,
    // then z.
    const String labels[3] = {StringRef(150).GetString(), StringRef(151).GetString(),
                              StringRef(152).GetString()};
    const double values[3] = {d.x, d.y, d.z};
    const uint8_t types[3] = {8, 9, 10};
    DefinePromptField(3, labels, values, types, -1);
}

void DefinePartingFields() {
    const String labels[2] = {StringRef(1255).GetString(), StringRef(1256).GetString()};
    // The order must match PartingLineFieldCallback, which reads texts[0] as the shared draft
    // angle and texts[1] as the second parting angle.
    const double values[2] = {gDraftAngle, gPartingAngle2};
    const uint8_t types[2] = {4, 4};
    DefinePromptField(2, labels, values, types, -1);
}

// The direction line of the last draft pass is marked to be purged.
void DropDirectionLine(LineEntity*& line) {
    // The pointer is taken by reference and cleared, so calling this again, or before a line was
    // ever drawn, is harmless.
    if (!line)
        return;
    line->Display(4);
    line->attributes.erased = kErasedPurge;
    line = nullptr;
}

void EndLocalFaceCommand(bool withFields) {
    // Only the commands that installed a callback pass true; remove, replace and match have no
    // fields and leave the callback alone.
    if (withFields)
        SetPromptCallback(nullptr);
    SetSelectionMode(0);
}

} // namespace

bool CommitLocalFaceFeature(SolidEntity* source, SolidEntity* feature, uint32_t undoText) {
    if (!source || !feature)
        return false;
    source->Display(0);
    if (gDrawing)
        gDrawing->AddEntity(feature);
    // Regeneration has to report a positive result and also leave a body; either one missing
    // counts as failure. This runs before the undo group is opened, so a failed feature leaves no
    // empty group behind.
    if (feature->Regenerate() <= 0 || !feature->body) {
        // Unlinking frees the source from a feature that never came to exist. The source was
        // already drawn off above and is not redrawn here, so a caller that wants it visible has
        // to display it, as RemoveFacesCommand does.
        DetachAllLinks(feature, false, false);
        feature->attributes.erased = kErasedUndoable;
        return false;
    }
    if (gUndoList)
        gUndoList->InitList(StringRef(undoText).GetString().Text());
    // Source and feature are recorded in the same group, so one undo takes back both the new
    // feature and the change to the source.
    CopyEntityAttributes(source, feature);
    source->RecordUndo(6, 2);
    feature->RecordUndo(4, 0);
    if (gUndoList)
        gUndoList->CloseList();
    return true;
}

SolidEntity* BuildOffsetFaces(SolidEntity* source) {
    LocalFaceSolid* feature = NewLocalFaceSolid(source, 85, 239);
    if (!feature)
        return nullptr;
    // The distance is kept twice, as the feature's parameter and on each face item;
    // OffsetFacesFieldCallback has to update both for the same reason.
    feature->paramValues[0] = gFeatureDefaults.offsetLength;
    StorePickedFaces(feature, gFeatureDefaults.offsetLength);
    return CommitLocalFaceFeature(source, feature, 1173) ? feature : nullptr;
}

SolidEntity* BuildMoveFaces(SolidEntity* source, const Vec3& from, const Vec3& to) {
    LocalFaceSolid* feature = NewLocalFaceSolid(source, 83, 234);
    if (!feature)
        return nullptr;
    // The move is stored as two points, not as a vector. From (1, 2, 3) to (1, 2, 8) means a shift
    // of (0, 0, 5), and the first point stays available as the anchor for later field edits.
    const Vec3 points[2] = {from, to};
    feature->SetPoints(points, 2);
    StorePickedFaces(feature, 0);
    return CommitLocalFaceFeature(source, feature, 1174) ? feature : nullptr;
}

SolidEntity* BuildDraftFaces(SolidEntity* source, const Vec3& direction, const Vec3& base) {
    LocalFaceSolid* feature = NewLocalFaceSolid(source, 80, 231);
    if (!feature)
        return nullptr;
    feature->SetPoints(&base, 1);
    // The feature's xAxis field carries the draft direction here, and its single point is the base
    // of the draft.
    feature->xAxis = direction;
    feature->paramValues[0] = gDraftAngle;
    StorePickedFaces(feature, gDraftAngle);
    return CommitLocalFaceFeature(source, feature, 1172) ? feature : nullptr;
}

SolidEntity* BuildReplaceFaces(SolidEntity* source, int32_t face, DrawingEntity* other, int32_t otherFace) {
    if (!source || !other)
        return nullptr;
    auto* feature = new (std::nothrow) SolidEntity;
    if (!feature)
        return nullptr;
    // The source is linked first and the other entity second, under the same kind, so the order of
    // the two calls is what tells them apart.
    CreateLink(source, feature, 92, 0, 4);
    CreateLink(other, feature, 92, 0, 4);
    feature->attributes.subtype = 243;
    // The ids arrive as arguments because the selection no longer holds the first face: the second
    // pick has overwritten it.
    feature->refId1 = face;
    feature->refId2 = otherFace;
    if (!CommitLocalFaceFeature(source, feature, 1170))
        return nullptr;
    feature->Display(1);
    return feature;
}

SolidEntity* BuildMatchFaces(SolidEntity* source, int32_t face, DrawingEntity* other, int32_t otherFace) {
    if (!source || !other)
        return nullptr;
    auto* feature = new (std::nothrow) SolidEntity;
    if (!feature)
        return nullptr;
    CreateLink(source, feature, 92, 0, 4);
    // Both faces may lie on one solid; the link made above then serves for both and no second one
    // is added.
    if (other != source) {
        // When the other solid has a result solid, the link goes to that result; otherwise it goes
        // to the picked entity itself.
        DrawingEntity* result = GetResultSolid(other, true);
        CreateLink(result ? result : other, feature, 92, 0, 1);
    }
    feature->attributes.subtype = 225;
    feature->refId1 = face;
    feature->refId2 = otherFace;
    feature->optionWords[0] = 1;
    if (!CommitLocalFaceFeature(source, feature, 3065))
        return nullptr;
    feature->Display(1);
    return feature;
}

bool PickFaceOfEntity(DrawingEntity** entity, int32_t* faceId, uint32_t text, uint16_t cursor) {
    if (!gSelection)
        return false;
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSurfaceKind, 3);
    KindMask::Change(request.kindMask, kSolidKind, 1);
    request.partFlags = 4;
    request.selectMode = 1;
    request.picksWanted = 1;
    request.maxPicks = 1;
    request.cursorId = cursor;
    ShowLocalPrompt(text);
    // This discards the records of the preceding face pick, so the caller must have saved its
    // solid and face id already.
    gSelection->recordCount = 0;
    if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount < 1)
        return false;
    const PickRecord& first = gSelection->Record(0);
    if (!first.entity)
        return false;
    *entity = first.entity;
    *faceId = first.FirstItem();
    return true;
}

Vec3 PickDraftDirection(Vec3* direction, LineEntity** line) {
    // The coordinate system's axis and origin are the starting values, and they stand whenever the
    // pick is empty or the edge or face query fails.
    Vec3 dir = CurrentZAxis();
    Vec3 base{0, 0, 0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetOrigin(base);
    if (gSelection) {
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, kSolidKind, 3);
        request.partFlags = 6;
        // No pick is required, which lets the user accept the default axis.
        request.picksWanted = 0;
        request.maxPicks = 1;
        request.cursorId = 301;
        ShowLocalPrompt(3066);
        gSelection->DeselectAll(true);
        if (gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0) {
            const PickRecord& pick = gSelection->Record(0);
            if (pick.pickKind == kPickEdge) {
                Vec3 start, end, startTangent, endTangent;
                double length = 0;
                int32_t type = 0, edges = 0;
                if (AcisGetEdgeInfo(pick.entity, pick.FirstItem(), &type, &start, &end, &startTangent,
                                    &endTangent, &length, &edges)) {
                    // An edge gives its tangent at the start point, so for a curved edge the
                    // direction is that of its beginning, not an average.
                    dir = startTangent;
                    base = start;
                }
            } else if (pick.pickKind == kPickFace) {
                Vec3 point, normal;
                // The normal is evaluated at the parameters of the hit, so on a curved face the
                // direction depends on where the user clicked.
                if (AcisEvalEntityFace(pick.entity, pick.FirstItem(), pick.hitParams[0], pick.hitParams[1],
                                       point, normal)) {
                    dir = normal;
                    base = point;
                }
            }
        }
    }
    // No line is drawn once another command has been chosen, or when the caller passes no place to
    // return it. The base point is used only for this line and is not handed back.
    if (!gCommandState && line) {
        // The line is a tenth of the view width, so it looks the same size at any zoom. With view
        // limits of -50 and 50 in x it is 10 long, its arrow 2.5 long and 1.25 wide.
        const double length = gCurrentView ? 0.1 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x) : 1.0;
        Vec3 along;
        ScaleToLength(along, dir, length);
        auto* shown = new (std::nothrow) LineEntity(base, base + along);
        if (shown) {
            if (gDrawing)
                gDrawing->AddEntity(shown);
            LineAttributes& attributes = shown->attributes.lineAttributes;
            attributes.SetArrowLength(float(0.25 * length));
            attributes.SetArrowWidth(float(0.125 * length));
            attributes.SetEndArrow(2);
            attributes.SetEndArrowFlag(true);
            if (gAppState)
                shown->SetColor(gAppState->lineAttributes.color);
            shown->Display(1);
            *line = shown;
        }
    }
    Vec3 unit;
    // The drawn length has no influence on the result: the unit vector comes from the original
    // direction.
    dir.Normalize(unit);
    if (direction)
        *direction = unit;
    return unit;
}

void DraftAngleFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double angle = texts[0].ToDouble();
    // Remembered before the flag is tested, so even a call that edits nothing sets the angle for
    // the next draft.
    gDraftAngle = angle;
    if (flag)
        return;
    EditPromptSolid(1184, [angle](SolidEntity* solid) {
        // The parameter and the face items hold the same angle and are changed together; setting
        // only one would leave the feature with two different values.
        solid->paramValues[0] = angle;
        SetAllItems(solid, angle);
    });
}

void OffsetFacesFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double distance = texts[0].ToDouble();
    gFeatureDefaults.offsetLength = distance;
    if (flag)
        return;
    EditPromptSolid(1185, [distance](SolidEntity* solid) {
        solid->paramValues[0] = distance;
        SetAllItems(solid, distance);
    });
}

void PartingLineFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    gDraftAngle = texts[0].ToDouble();
    gPartingAngle2 = texts[1].ToDouble();
    if (flag)
        return;
    EditPromptSolid(1187, [](SolidEntity* solid) {
        // A parting line feature is created without face items, so its two parameters are all
        // there is to change.
        solid->paramValues[0] = gDraftAngle;
        solid->paramValues[1] = gPartingAngle2;
    });
}

void MoveFacesFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (flag)
        return;
    const Vec3 d{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    EditPromptSolid(1186, [d](SolidEntity* solid) {
        // Only the end point moves. With a first point of (1, 2, 3), typing 0, 0, 5 gives (1, 2,
        // 3) and (1, 2, 8), and typing 0, 0, 7 next gives (1, 2, 10): the typed values are the
        // total shift and do not add up over edits. A solid without points starts from the origin.
        const Vec3 from = solid->points && solid->pointCount > 0 ? solid->points[0] : Vec3{0, 0, 0};
        const Vec3 points[2] = {from, from + d};
        solid->SetPoints(points, 2);
    });
}

void RemoveFacesCommand() {
    while (gSelection) {
        if (PickFaces(1000, 307, 1240)) {
            SolidEntity* source = PickedSolid(nullptr);
            SolidEntity* feature = source ? MakeRemoveFacesSolid(source) : nullptr;
            if (feature) {
                if (CommitLocalFaceFeature(source, feature, 1169)) {
                    feature->Display(1);
                } else {
                    // The commit drew the source off before it failed, so it is deselected and
                    // displayed again to leave the screen as it was.
                    gSelection->DeselectEntity(source, 1, true, true);
                    source->Display(1);
                }
            }
        }
        if (gCommandState)
            break;
    }
    EndLocalFaceCommand(false);
}

// The replace and match commands: a face of a solid, then the face it takes its shape from.
template <typename Build>
void RunTwoFaceCommand(uint16_t cursor, uint32_t first, uint32_t second, Build build) {
    while (gSelection) {
        int32_t face = -1;
        if (PickFaces(1, cursor, first)) {
            // The solid and face id are copied out now, because the second pick reuses the same
            // selection records.
            SolidEntity* source = PickedSolid(&face);
            DrawingEntity* other = nullptr;
            int32_t otherFace = -1;
            // The second pick is not started when the first one gave no solid, and a pick that
            // fails simply starts the pair again.
            if (source && PickFaceOfEntity(&other, &otherFace, second, cursor))
                build(source, face, other, otherFace);
        }
        if (gCommandState)
            break;
    }
    EndLocalFaceCommand(false);
}

void ReplaceFacesCommand() {
    RunTwoFaceCommand(308, 1242, 1241, BuildReplaceFaces);
}

void MatchFacesCommand() {
    RunTwoFaceCommand(303, 2044, 2045, BuildMatchFaces);
}

void OffsetFacesCommand() {
    DefineOneField(222, gFeatureDefaults.offsetLength, 11);
    SetPromptCallback(OffsetFacesFieldCallback);
    while (gSelection) {
        if (PickFaces(1000, 306, 1250))
            if (SolidEntity* feature = BuildOffsetFaces(PickedSolid(nullptr)))
                SetPromptEntity(feature);
        if (gCommandState)
            break;
    }
    EndLocalFaceCommand(true);
}

void MoveFacesCommand() {
    DefineMoveFields(Vec3{0, 0, 0});
    SetPromptCallback(MoveFacesFieldCallback);
    while (gSelection) {
        if (PickFaces(1000, 304, 1251)) {
            // Only the solid is saved here. The faces stay in the selection while the two points
            // are entered, and BuildMoveFaces reads them from there.
            SolidEntity* source = PickedSolid(nullptr);
            ShowLocalPrompt(1252);
            InputContext input(2, 2);
            SetHelpContext(305);
            input.Run(1);
            if (!gCommandState && source && input.count >= 2 && input.points) {
                const Vec3 from = input.points[0];
                const Vec3 to = input.points[1];
                if (SolidEntity* feature = BuildMoveFaces(source, from, to)) {
                    SetPromptEntity(feature);
                    // The fields start at zero and now show the picked shift, so a typed change
                    // begins from what the user sees.
                    DefineMoveFields(to - from);
                }
            }
        }
        if (gCommandState)
            break;
    }
    EndLocalFaceCommand(true);
}

void DraftFacesCommand() {
    Vec3 direction = CurrentZAxis();
    DefineOneField(1247, gDraftAngle, 4);
    SetPromptCallback(DraftAngleFieldCallback);
    LineEntity* line = nullptr;
    while (gSelection) {
        // Each pass stores a new line in the same pointer, so the previous one has to be dropped
        // first or it would stay in the drawing.
        DropDirectionLine(line);
        while (SYS_PumpMouseMessages() != 0) {
        }
        PickDraftDirection(&direction, &line);
        if (gCommandState)
            break;
        // PickFaces empties the selection, so the edge or face picked for the direction is not
        // drafted along with the others.
        if (PickFaces(1000, 301, 1248)) {
            SolidEntity* source = PickedSolid(nullptr);
            SetHelpContext(302);
            ShowLocalPrompt(1249);
            InputContext input(1, 1);
            input.RunAndMeasure(1);
            // The point entered here becomes the base of the draft; the position of the direction
            // pick is not reused for it.
            if (!gCommandState && source && input.count >= 1 && input.points)
                if (SolidEntity* feature = BuildDraftFaces(source, direction, input.points[0]))
                    SetPromptEntity(feature);
        }
        if (gCommandState)
            break;
    }
    // Covers the exits by break, which leave the loop with the last line still shown.
    DropDirectionLine(line);
    EndLocalFaceCommand(true);
}

void PartingLineCommand() {
    DefinePartingFields();
    SetPromptCallback(PartingLineFieldCallback);
    while (gSelection) {
        SelectRequest solidPick = LocalFaceRequest(1, 1, 309);
        // Here the solid itself is wanted, so the default part flags replace the face value that
        // LocalFaceRequest set.
        solidPick.partFlags = gSelection->defaultRequest.partFlags;
        solidPick.multiPickKey = 0;
        ShowLocalPrompt(1257);
        gSelection->recordCount = 0;
        SolidEntity* solid = nullptr;
        if (gSelection->SelectCandidates(solidPick, 1))
            solid = PickedSolid(nullptr);
        if (solid) {
            // The curve request starts as a copy of the solid's and differs in its kind, its limit
            // of 1000 picks and its multi-pick key. The solid is already held in a local variable,
            // so clearing the records below does not lose it.
            SelectRequest curvePick = solidPick;
            KindMask::Change(curvePick.kindMask, 1, 3);
            curvePick.multiPickKey = 1;
            curvePick.maxPicks = 1000;
            ShowLocalPrompt(1258);
            gSelection->recordCount = 0;
            if (gSelection->SelectCandidates(curvePick, 1) && gSelection->recordCount > 0) {
                auto* feature = new (std::nothrow) SolidEntity;
                if (feature) {
                    feature->xAxis = CurrentZAxis();
                    const Vec3 base{0, 0, 0};
                    feature->SetPoints(&base, 1);
                    // The solid must be linked before the curves: RegenerateEdgeTaper takes the
                    // first input of kind 81 as the body and those from the second on as parting
                    // curves. With three curves picked, the body is input 1 and the curves are 2,
                    // 3 and 4.
                    CreateLink(solid, feature, 81, 0, 4);
                    for (int32_t i = 0; i < gSelection->recordCount; ++i)
                        if (DrawingEntity* curve = gSelection->Record(i).entity)
                            CreateLink(curve, feature, 81, 0, 4);
                    feature->attributes.subtype = 232;
                    feature->paramValues[0] = gDraftAngle;
                    feature->paramValues[1] = gPartingAngle2;
                    if (CommitLocalFaceFeature(solid, feature, 1175)) {
                        feature->Display(1);
                        SetPromptEntity(feature);
                    } else {
                        // The selection holds the curves at this point, so a failed feature drops
                        // the whole selection, not a single entity.
                        gSelection->DeselectAll(true);
                    }
                }
            }
        }
        if (gCommandState)
            break;
    }
    EndLocalFaceCommand(true);
}
