// The profile pick of the profile commands and the checks that refuse what cannot be a profile.
#include "Solids/ProfilePick.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFace.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Drafting/Fonts.h"
#include "Foundation/DynArray.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectedEntities.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/MessageBox.h"
#include "Solids/ProfileChain.h"
#include "Solids/ProfileCommands.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>
#include <new>

namespace {

// Turns the current selection into one profile entity: a text as it stands, a sheet made from a
// picked face, or a surface chained from picked curves. PickProfile prepares the request and
// BuildProfileFromSelection chooses the case, with curves having to pass the coplanar and closed
// checks before they are chained. Sheets and chained surfaces enter the drawing as consumed
// entities, so a caller that ends up not using one has to pass it to DiscardProfile. A caller that
// goes on calls LinkProfileCurves while the selection still holds the picks.
constexpr int kFaceSheetSubtype = 57;
constexpr int kPickedProfileLink = 77;
constexpr int kFaceOwnerLink = 66;
// Serves both as the least length of a direction and as the least cosine between a direction and a
// profile normal.
constexpr double kLeastDirection = 0.0001;

void Refuse(uint32_t text, uint32_t caption) {
    ShowMessageBox(1, StringRef(text).GetString(), StringRef(caption).GetString());
}

void DeselectEverything() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

bool IsBodyKind(const DrawingEntity* entity) {
    return entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind;
}

// The picked face of a record: its first item when the pick named a face.
int32_t PickedFace(const PickRecord& record) {
    // 0 stands for no face, and MakeFaceSheetProfile refuses it, so a body picked without a face
    // yields no profile.
    return record.pickKind == kPickFace && record.FirstItem() != -1 ? record.FirstItem() : 0;
}

} // namespace

bool HasSelectedPickableCurve() {
    return HasSelectedCurves(true, nullptr);
}

// The request is modified in place, so callers pass a copy of the default one. If the selection
// itself fails, faceId is not written; callers give it a value beforehand.
bool PickProfile(SelectRequest& request, DrawingEntity** profile, int32_t* faceId, bool allowText) {
    *profile = nullptr;
    // The polygon call with mode 3 replaces the mask and has to stay ahead of the calls with mode
    // 1, which add to it.
    KindMask::Change(request.kindMask, kPolygonKind, 3);
    for (int kind : {1, kSolidKind, kSurfaceKind, kGroupKind})
        KindMask::Change(request.kindMask, kind, 1);
    if (allowText)
        KindMask::Change(request.kindMask, kTextKind, 1);
    // A solid or surface gives the face under the cursor.
    request.partFlags = 4;
    // Curves selected before the command are its profile: they are taken at once, and a refusal of them
    // only clears the selection.
    const bool quiet = HasSelectedPickableCurve();
    if (quiet)
        request.takeCurrent = 1;
    if (!gSelection || !gSelection->SelectCandidates(request, 1))
        return false;
    return BuildProfileFromSelection(profile, faceId, quiet);
}

bool BuildProfileFromSelection(DrawingEntity** profile, int32_t* faceId, bool quiet) {
    *profile = nullptr;
    *faceId = 0;
    if (!gSelection)
        return false;
    // Groups are expanded before the loops, because those look at the kind and family of the
    // single records.
    ExpandSubPicks(kGroupKind);
    SelectionSet& set = *gSelection;
    // One open curve that was already selected cannot enclose a profile, so it is dropped without
    // a message. A closed one, such as a circle, goes on to the normal checks.
    if (quiet && set.recordCount == 1) {
        DrawingEntity* only = set.Record(0).entity;
        if (only && !only->IsErased() && only->GetFamily() == kCurveFamily &&
            !static_cast<CurveEntity*>(only)->IsClosed()) {
            DeselectEverything();
            return false;
        }
    }
    // The first solid, surface or text in record order decides the result. With a line, a face and
    // another line selected, the face becomes the profile and both lines are ignored.
    for (int32_t i = 0; i < set.recordCount; ++i) {
        const PickRecord& record = set.Record(i);
        DrawingEntity* entity = record.entity;
        if (!entity || entity->IsErased())
            continue;
        if (IsBodyKind(entity)) {
            *faceId = PickedFace(record);
            if (entity->Kind() == kSolidKind && entity->attributes.subtype == kContainerSubtype)
                return false;
            return MakeFaceSheetProfile(entity, *faceId, profile);
        }
        // A text is returned as the profile itself, with no new entity made; DiscardProfile relies
        // on this when it leaves texts alone.
        if (entity->Kind() == kTextKind) {
            *profile = entity;
            if (CheckTextProfile(entity))
                return true;
            *profile = nullptr;
            DeselectEverything();
            return false;
        }
    }
    DynArray curves;
    for (int32_t i = 0; i < set.recordCount; ++i) {
        DrawingEntity* entity = set.Record(i).entity;
        if (entity && !entity->IsErased() &&
            (entity->GetFamily() == kCurveFamily || entity->GetFamily() == kPolygonKind))
            curves.Append(entity);
    }
    if (!CheckProfileCoplanar(&curves)) {
        DeselectEverything();
        return false;
    }
    // The free ends are marked on the window as it is now, not under a repaint still to come.
    PumpPaintMessages();
    SYS_PaintPendingDrawingWindows();
    if (!CheckProfileClosed(&curves, true)) {
        // Curves taken from an earlier selection are cleared without a message, while a fresh pick
        // gets the message and keeps its selection.
        if (quiet)
            DeselectEverything();
        else
            Refuse(StringNo(1020), StringNo(1021));
        return false;
    }
    // An empty curve list makes no surface and leaves by the same exit as a failed allocation.
    auto* surface = curves.GetCount() > 0 ? new (std::nothrow) SurfaceEntity : nullptr;
    if (!surface) {
        CheckProfileCrossing(&curves);
        return false;
    }
    surface->attributes.subtype = 36;
    surface->optionA = 10;
    // The surface is not in the drawing yet, so a failed chain can simply be deleted.
    if (!ChainProfileCurves(&curves, surface, faceId, 0)) {
        if (quiet)
            DeselectEverything();
        else
            Refuse(StringNo(5025), StringNo(1021));
        delete surface;
        return false;
    }
    // The surface joins the drawing only once it is chained. The face id handed back with it is 0,
    // whatever ChainProfileCurves wrote there.
    surface->attributes.ownerState = kOwnerConsumed;
    if (gDrawing)
        gDrawing->AddEntity(surface);
    *profile = surface;
    *faceId = 0;
    return true;
}

bool MakeFaceSheetProfile(DrawingEntity* owner, int32_t faceId, DrawingEntity** sheet) {
    *sheet = nullptr;
    if (faceId == 0 || !owner)
        return false;
    auto* made = new (std::nothrow) SurfaceEntity;
    if (!made)
        return false;
    // The link and the drawing entry are made before the sheet is built, so the failure path has
    // to take back both.
    CreateLink(owner, made, kFaceOwnerLink, 0, 1);
    made->attributes.subtype = kFaceSheetSubtype;
    made->attributes.ownerState = kOwnerConsumed;
    made->paramValues[0] = faceId;
    if (gDrawing)
        gDrawing->AddEntity(made);
    // On failure a sheet held by the drawing is unlinked and marked erased, since the list still
    // points at it. Without a drawing nothing else owns it, and it is deleted.
    if (!AcisMakeSheetFromFaces(owner, &faceId, made)) {
        DetachAllLinks(made, false, false);
        made->attributes.erased = kErasedUndoable;
        if (!gDrawing)
            delete made;
        return false;
    }
    *sheet = made;
    return true;
}

// Texts and container solids are the user's own entities and are left as they are; null is
// accepted. Other profiles are unlinked first and then marked erased, with undo kept possible.
void DiscardProfile(DrawingEntity* profile) {
    if (!profile || profile->Kind() == kTextKind ||
        (profile->Kind() == kSolidKind && profile->attributes.subtype == kContainerSubtype))
        return;
    DetachAllLinks(profile, false, false);
    profile->attributes.erased = kErasedUndoable;
}

void LinkProfileCurves(DrawingEntity* profile, DynArray* out) {
    if (!gSelection ||
        (profile && profile->Kind() == kSolidKind && profile->attributes.subtype == kContainerSubtype))
        return;
    // A face sheet is left out because it is already linked to its owner, and a text because it is
    // its own profile. The out list still receives the picked entities in both cases, and also
    // when the profile is null.
    const bool linked =
        profile && profile->Kind() != kTextKind &&
        !(profile->Kind() == kSurfaceKind && profile->attributes.subtype == kFaceSheetSubtype);
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        DrawingEntity* entity = gSelection->Record(i).entity;
        if (!entity)
            continue;
        if (linked && entity != profile)
            CreateLink(entity, profile, kPickedProfileLink, 0, 1);
        if (out)
            out->Append(entity);
    }
}

bool CheckDraftFace(DrawingEntity* first, int32_t faceId) {
    // A zero draft angle, or an entity that is neither solid nor surface, passes without looking
    // at the face. Otherwise face kinds 0 and 1 pass and the rest are refused with a message.
    if (gProfileValues.draftAngle == 0 || !first || !IsBodyKind(first))
        return true;
    Vec3 point, direction;
    double reserved1 = 0, reserved2 = 0;
    const int16_t kind =
        AcisGetFaceGeometry(first, faceId, &point, &direction, &reserved1, &reserved2, nullptr);
    if (kind == 0 || kind == 1)
        return true;
    Refuse(StringNo(2046), StringNo(1038));
    return false;
}

bool CheckExtrudeDirection(DrawingEntity* profile, const Vec3& vector, int16_t mode) {
    if (mode != 2)
        return true;
    // Very short vectors are refused outright, and so are directions lying almost in the profile's
    // plane. With a normal along Z, (5, 0, 0) gives a product of 0 and fails, while (5, 0, 1)
    // gives about 0.196 and passes. The absolute value lets both sides of the plane through. When
    // no normal can be had, the length alone decides.
    bool accepted = vector.Length() >= kLeastDirection;
    Vec3 normal;
    if (accepted && profile && GetEntityNormal(profile, &normal)) {
        Vec3 unit, unitNormal;
        Vec3(vector).Normalize(unit);
        normal.Normalize(unitNormal);
        accepted = std::fabs(Dot(unit, unitNormal)) >= kLeastDirection;
    }
    if (!accepted)
        Refuse(StringNo(4125), StringNo(1));
    return accepted;
}

bool CheckProfileCoplanar(const DynArray* curves) {
    if (CheckCurvesCoplanar(curves, 1))
        return true;
    Refuse(StringNo(5021), StringNo(5022));
    return false;
}

// The result is false with or without an overlap; what an overlap adds is the message.
// BuildProfileFromSelection calls it when it has already given up on a profile.
bool CheckProfileCrossing(const DynArray* curves) {
    if (curves && FindOverlappingCurves(curves, 1))
        Refuse(StringNo(1018), StringNo(1019));
    return false;
}

bool CheckTextProfile(DrawingEntity* text) {
    if (TextFontAvailable(text))
        return true;
    Refuse(StringNo(5023), StringNo(5024));
    return false;
}
