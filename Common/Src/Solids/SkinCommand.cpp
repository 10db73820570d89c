// The solid skin command: the picked profiles become sections (a chain of open curves a group of its
// own), linked with the guides to a skin solid whose regeneration skins them through the kernel.
#include "Solids/SkinCommand.h"

#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/BlendOptionDialogs.h"
#include "Solids/FeatureSolids.h"
#include "Solids/ProfileChain.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "UserIo/UndoList.h"

#include <new>

SkinSettings gSkinSettings;

namespace {

constexpr int kSkinProfileLink = 64;
constexpr int kSkinSolidGuideLink = 109;
constexpr int kGroupMemberLink = 34;
constexpr int kMostSkinProfiles = 50;
constexpr double kSkinCurveClosed = 0.0001;

DrawingEntity* ProfileAt(DynArray* list, int32_t i) {
    return static_cast<DrawingEntity*>(list->At(i));
}

bool IsClosedProfileCurve(DrawingEntity* entity) {
    auto* curve = static_cast<CurveEntity*>(entity);
    Vec3 start{}, end{};
    curve->Evaluate(1, 0, &start, nullptr);
    curve->Evaluate(1, 1, &end, nullptr);
    return PointDistance(start, end) < kSkinCurveClosed;
}

// A group of the chain's curves, owned, in the drawing; null when memory is short.
DrawingEntity* MakeChainGroup(DynArray* chain) {
    auto* group = new (std::nothrow) GroupEntity;
    if (!group)
        return nullptr;
    group->attributes.subtype = 1;
    group->attributes.ownerState = kOwnerConsumed;
    if (gDrawing)
        gDrawing->AddEntity(group);
    for (int32_t i = 0; i < chain->GetCount(); ++i)
        CreateLink(ProfileAt(chain, i), group, kGroupMemberLink, 0, 1);
    return group;
}

// Groups made for a skin that was not built: their members set free, out of the drawing and deleted.
void RemoveMadeGroups(DynArray* groups) {
    for (int32_t i = 0; i < groups->GetCount(); ++i) {
        DrawingEntity* group = ProfileAt(groups, i);
        group->DetachLinks(false, false);
        if (gDrawing)
            gDrawing->RemoveEntity(group);
        delete group;
    }
    groups->RemoveAll(1, 0);
}

void WriteSkinSettings(SkinSolid* skin) {
    const SkinSettings& s = gSkinSettings;
    SkinSolid::SetOptionBit(skin, kSkinArcLength, s.arcLength != 0);
    SkinSolid::SetOptionBit(skin, kSkinNoTwist, s.noTwist != 0);
    SkinSolid::SetOptionBit(skin, kSkinAlignDirections, s.align != 0);
    SkinSolid::SetOptionBit(skin, kSkinSimplify, s.simplify != 0);
    SkinSolid::SetOptionBit(skin, kSkinClosed, s.closed != 0);
    SkinSolid::SetOptionBit(skin, kSkinPerpendicular, s.perpendicular != 0);
    SkinSolid::SetDraftAngles(skin, s.anglesOn != 0, s.angle1, s.angle2);
}

int RunSkinSettingsDialog(ModifierHook self, bool fullForm) {
    EditSkinOptions(gSkinSettings, fullForm, true);
    SetCtrlHook(self);
    return 1;
}

SelectRequest SkinRequest(int16_t mode) {
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kPolygonKind, 3);
    KindMask::Change(request.kindMask, 1, 1);
    KindMask::Change(request.kindMask, kGroupKind, 1);
    if (mode == 1)
        KindMask::Change(request.kindMask, kPointKind, 2);
    request.picksWanted = 2;
    request.linkedSolids = 1;
    request.cursorId = mode == 0 ? 296 : 297;
    return request;
}

void SelectedEntities(DynArray* out) {
    for (int32_t i = 0; i < gSelection->recordCount; ++i)
        if (DrawingEntity* entity = gSelection->Record(i).entity)
            out->Append(entity);
}

} // namespace

int SkinProfilesCtrlHook(int argument) {
    SetCtrlHook(nullptr);
    if (argument == 0 && CtrlState() == -1)
        return RunSkinSettingsDialog(SkinProfilesCtrlHook, true);
    SetCtrlHook(SkinProfilesCtrlHook);
    return 1;
}

int SkinGuidesCtrlHook(int argument) {
    SetCtrlHook(nullptr);
    if (argument == 0 && CtrlState() == -1)
        return RunSkinSettingsDialog(SkinGuidesCtrlHook, false);
    SetCtrlHook(SkinGuidesCtrlHook);
    return 1;
}

int16_t CollectSkinProfiles(DynArray* profiles) {
    if (!gSelection || gSelection->recordCount < 2)
        return 0;
    if (gSelection->recordCount > kMostSkinProfiles) {
        ShowMessageBox(1, StringRef(3366).GetString(), StringRef(1260).GetString());
        return 0;
    }
    SelectedEntities(profiles);
    return 1;
}

void PrepareSkinSections(DynArray* profiles, DynArray* sections, DynArray* madeGroups) {
    const int32_t count = profiles->GetCount();
    for (int32_t i = 0; i < count; ++i) {
        DrawingEntity* entity = ProfileAt(profiles, i);
        if (entity->GetFamily() != kCurveFamily || IsClosedProfileCurve(entity)) {
            sections->Append(entity);
            continue;
        }
        DynArray rest, chains;
        for (int32_t j = i; j < count; ++j)
            rest.Append(ProfileAt(profiles, j));
        int16_t found = 0;
        SplitIntoChains(&rest, 0, &chains, &found, 0);
        if (found >= 1) {
            auto* chain = static_cast<DynArray*>(chains.At(0));
            if (DrawingEntity* group = MakeChainGroup(chain)) {
                sections->Append(group);
                madeGroups->Append(group);
            }
            i += chain->GetCount() - 1;
        }
        for (int32_t c = 0; c < chains.GetCount(); ++c)
            delete static_cast<DynArray*>(chains.At(c));
    }
}

SkinSolid* MakeSkinSolid(DynArray* sections, DynArray* guides) {
    auto* skin = new (std::nothrow) SkinSolid;
    if (!skin)
        return nullptr;
    WriteSkinSettings(skin);
    for (int32_t i = 0; i < sections->GetCount(); ++i)
        CreateLink(ProfileAt(sections, i), skin, kSkinProfileLink, 0, 1);
    for (int32_t i = 0; guides && i < guides->GetCount(); ++i) {
        skin->optionWords[0] = 1;
        skin->optionWords[1] = 1;
        CreateLink(ProfileAt(guides, i), skin, kSkinSolidGuideLink, 0, 1);
    }
    skin->paramValues[1] = 1.0;
    return skin;
}

SkinSolid* BuildSkinSolid(DynArray* profiles, DynArray* guides) {
    DynArray sections, groups;
    PrepareSkinSections(profiles, &sections, &groups);
    SkinSolid* skin = MakeSkinSolid(&sections, guides);
    if (!skin) {
        RemoveMadeGroups(&groups);
        return nullptr;
    }
    if (skin->Regenerate() <= 0) {
        // Unlinked first, so that no section keeps a link to a skin that is gone.
        DetachAllLinks(skin, false, false);
        delete skin;
        RemoveMadeGroups(&groups);
        return nullptr;
    }
    if (gDrawing)
        gDrawing->AddEntity(skin);
    if (!skin->body) {
        DetachAllLinks(skin, false, false);
        skin->attributes.erased = kErasedUndoable;
        RemoveMadeGroups(&groups);
        return nullptr;
    }
    BeginUndo(StringRef(1176).GetString().Text());
    skin->RecordUndo(4, 0);
    EndUndo();
    skin->Display(1);
    return skin;
}

void SkinMode(int16_t mode) {
    gSkinSettings.perpendicular = 0;
    gSkinSettings.anglesOn = 0;
    CtrlHookScope hook;
    while (gCommandState == 0 && gSelection) {
        hook.Install(mode == 0 ? SkinProfilesCtrlHook : SkinGuidesCtrlHook);
        ShowPrompt(1, 0, StringRef(mode == 0 ? 1261 : 5649).GetString());
        SelectRequest request = SkinRequest(mode);
        DynArray profiles, guides;
        bool picked = gSelection->SelectCandidates(request, 1) && CollectSkinProfiles(&profiles);
        if (picked && mode == 1) {
            gSelection->DeselectAll(true);
            ShowPrompt(1, 0, StringRef(4034).GetString());
            request.picksWanted = 1;
            picked = gSelection->SelectCandidates(request, 1);
            if (picked)
                SelectedEntities(&guides);
        }
        SkinSolid* skin = picked ? BuildSkinSolid(&profiles, &guides) : nullptr;
        gSelection->DeselectAll(true);
        if (skin)
            SetPromptEntity(skin);
    }
    hook.Restore();
    SetSelectionMode(0);
}

void SkinCommand() {
    static const SolidCommandMode kSkinModes[] = {{u"SOLID_SKIN.bmp", 1301}, {u"SOLID_SKIN_CURVE.bmp", 5530}};
    static const SolidCommandSpec spec{u"soliduio_skin", kSkinModes, 2, 0, 0, 26, 6, 20, SkinMode};
    try {
        RunSolidCommand(spec);
    } catch (...) {
        if (gQuickBar)
            gQuickBar->EndCommand();
        throw;
    }
}
