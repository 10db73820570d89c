// The actions of the entity context menu: hiding, selection, resolution, colour, layer, text settings,
// transparency, clip planes, solid copies and construction lines, each an undoable step of its own.
#include "Shell/ContextMenuActions.h"

#include "Curves/LineEntity.h"
#include "Dialogs/ObjectInfo.h"
#include "Drafting/AttributePalettes.h"
#include "Drafting/FontChooser.h"
#include "Drafting/LayerChooser.h"
#include "Drafting/TextMenus.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysColorChooser.h"
#include "Shell/EntityContextMenu.h"
#include "Shell/MenuBar.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidServices.h"
#include "Tools/ChangeTypeDialog.h"
#include "Tools/EditTools.h"
#include "Tools/SelectMask.h"
#include "UserIo/DialogValues.h"
#include "UserIo/StrokeGestures.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/RenderOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRotation.h"

namespace {

constexpr int kStateUndisplay = 3;
constexpr int kStateDelete = 1;
constexpr int kStateTransparency = 14;
constexpr int kStateClipPlane = 15;

const char16_t* UndoName(uint32_t number, String& keep) {
    StringRef ref(number);
    keep = ref.GetString();
    return keep.Text();
}

// Opens an undo group named by the numbered text; closes it when it goes out of scope.
class UndoScope {
public:
    explicit UndoScope(uint32_t number) {
        String name;
        if (gUndoList)
            gUndoList->InitList(UndoName(number, name));
    }
    ~UndoScope() {
        if (gUndoList)
            gUndoList->CloseList();
    }
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;
};

// The attribute block recorded as unselected, so that undo never brings back a stale selection mark.
void RecordAttributesUnselected(DrawingEntity* entity) {
    const uint8_t selected = entity->attributes.selected;
    entity->attributes.selected = 0;
    entity->RecordUndo(kUndoAttributes, 0);
    entity->attributes.selected = selected;
}

} // namespace

void RedrawWindowView() {
    if (gWindowView)
        gWindowView->ViewCommand(1);
}

bool CarriesTransparency(int kind) {
    return kind == 3 || kind == 4 || kind == 15 || kind == 26;
}

void HideEntity(DrawingEntity* entity) {
    UndoScope undo(StringNo(515));
    entity->attributes.selected = 0;
    entity->Display(0);
    entity->RecordUndo(kUndoStateChange, kStateUndisplay);
}

void HideOtherEntities(DrawingEntity* entity) {
    String name;
    BeginUndo(UndoName(StringNo(517), name));
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* other = node->entity;
        if (other == entity || !other->IsPickable(false) || !IsInActiveAuxView(other))
            continue;
        other->RecordUndo(kUndoStateChange, kStateUndisplay);
        other->attributes.selected = 0;
    }
    EndUndo();
    RedrawWindowView();
}

void ToggleEntitySelection(DrawingEntity* entity) {
    if (!gSelection)
        return;
    if (entity->attributes.selected)
        gSelection->DeselectEntity(entity, 1, true, true);
    else
        gSelection->SelectEntity(entity, false, 1, true);
}

void SelectCurveChainFrom(DrawingEntity* entity) {
    if (!gSelection)
        return;
    if (!entity->attributes.selected)
        gSelection->SelectEntity(entity, false, 1, true);
    BatchSelectionUpdate(1);
    gSelection->SelectConnectedCurves();
    BatchSelectionUpdate(2);
}

void ApplyResolutionChoice(DrawingEntity* entity, int16_t item) {
    static const int kLevels[] = {4, 5, 3, 2, 1};
    const int level = item >= 1 && item <= 5 && item != 4 ? kLevels[item - 1] : 2;
    UndoScope undo(StringNo(899));
    RecordAttributesUnselected(entity);
    entity->Display(0);
    entity->SetResolutionLevel(level);
    if (entity->Kind() == 7)
        entity->RegenGeometry(1, 0, 0);
    entity->Display(1);
}

void ApplyColorChoice(DrawingEntity* entity, int16_t item) {
    RgbColor color;
    if (item == 10) {
        entity->GetColor(color);
        if (SYS_ChooseColor(nullptr, &color, -1) == 0)
            return;
    } else if (item >= 1 && item <= 9) {
        color = ContextMenuColors[item - 1];
    } else {
        return;
    }
    entity->Display(0);
    {
        UndoScope undo(StringNo(937));
        RecordAttributesUnselected(entity);
        entity->SetColor(color);
        entity->Display(1);
    }
    SelectMaskNotify(4);
    UpdateAttributePalettes(1);
}

void ApplyLayerChoice(DrawingEntity* entity, uint16_t layer) {
    if (!gLayers || !gLayers->FindLayer(layer))
        return;
    {
        UndoScope undo(StringNo(2121));
        if (!gLayers->IsLayerVisible(layer)) {
            if (gSelection)
                gSelection->DeselectEntity(entity, 1, true, true);
            entity->Display(0);
        }
        entity->RecordUndo(kUndoAttributes, 0);
        entity->SetLayer(layer);
    }
    SelectMaskNotify(2);
}

namespace {

// Depth first through the members and nested groups; stops at the first member that carries the flag.
bool FindTransparencyTarget(DrawingEntity* group, int depth) {
    for (int i = 0; depth < 64; ++i) {
        DrawingEntity* member = GroupMemberAt(group, i);
        if (!member)
            return false;
        if (CarriesTransparency(member->Kind()))
            return true;
        if (member->Kind() == 22 && FindTransparencyTarget(member, depth + 1))
            return true;
    }
    return false;
}

void SetGroupTransparency(DrawingEntity* group, uint8_t value, int depth) {
    for (int i = 0; depth < 64; ++i) {
        DrawingEntity* member = GroupMemberAt(group, i);
        if (!member)
            return;
        if (CarriesTransparency(member->Kind())) {
            member->RecordUndo(kUndoStateChange, kStateTransparency);
            member->displayOption = value;
        } else if (member->Kind() == 22) {
            SetGroupTransparency(member, value, depth + 1);
        }
    }
}

} // namespace

bool GroupHasTransparencyTarget(DrawingEntity* group) {
    return group && FindTransparencyTarget(group, 0);
}

void ToggleTransparency(DrawingEntity* entity) {
    {
        UndoScope undo(StringNo(4725));
        entity->RecordUndo(kUndoStateChange, kStateTransparency);
        entity->displayOption = entity->displayOption ? 0 : 1;
        if (entity->Kind() == 22)
            SetGroupTransparency(entity, entity->displayOption, 0);
    }
    if (gRenderOptions && gRenderOptions->UseTransparency)
        RedrawWindowView();
}

void ToggleClipPlane(DrawingEntity* entity) {
    uint8_t* flag = InfinitePlaneFlag(entity);
    if (!flag)
        return;
    {
        UndoScope undo(StringNo(4928));
        entity->RecordUndo(kUndoStateChange, kStateClipPlane);
        *flag = *flag ? 0 : 1;
    }
    if (gRenderOptions && gRenderOptions->UseClipPlanes)
        RedrawWindowView();
}

void LookAtPlane(DrawingEntity* plane) {
    if (!gWindowView || plane->Kind() != kInfinitePlaneKind || plane->pointCount < 1)
        return;
    StoreWorkingView();
    const Vec3& eye = plane->points[0];
    Vec3 along;
    ScaleToLength(along, static_cast<InfinitePlaneEntity*>(plane)->normal, 100.0);
    Vec3 x, y;
    MakePerpendicularAxes(static_cast<InfinitePlaneEntity*>(plane)->normal, x, y);
    gWindowView->SetCamera(eye, eye + along, y);
    RedrawWindowView();
    if (gTrackball)
        gTrackball->Refresh(1);
}

void CopySolidBody(DrawingEntity* solid) {
    DrawingEntity* copy = nullptr;
    if (!CopyEntityBody(solid, &copy, nullptr) || !copy)
        return;
    if (gSelection)
        gSelection->DeselectAll(true);
    {
        UndoScope undo(StringNo(5967));
        if (gDrawing)
            gDrawing->AddEntity(copy);
        copy->RecordUndo(kUndoCreation, 0);
        const int32_t flags = 15;
        CopyResultSolidProperties(solid, copy, &flags);
    }
    if (gSelection)
        gSelection->SelectEntity(copy, false, 1, true);
}

void CopySolidChain(DrawingEntity* solid, bool separate) {
    DynArray copies;
    if (!SolidChainCopies(solid, &copies) || copies.GetCount() == 0)
        return;
    auto copy = [&](int i) { return static_cast<DrawingEntity*>(copies.At(i)); };
    UndoScope undo(StringNo(5966));
    const int count = copies.GetCount();
    for (int i = 0; i < count; ++i)
        copy(i)->RecordUndo(kUndoCreation, 0);
    DrawingEntity* last = copy(count - 1);
    last->attributes.ownerState = 0;
    const int32_t flags = 15;
    CopyResultSolidProperties(solid, last, &flags);
    for (int i = 0; i < count && gDrawing; ++i)
        gDrawing->AddEntity(copy(i));
    if (separate)
        solid->RecordUndo(kUndoStateChange, kStateDelete);
}

void RunConstructionLineChoice(int16_t item, int32_t windowX, int32_t windowY) {
    static const int16_t kGestures[] = {kStrokeHorizontal, kStrokeVertical, kStrokeRotated};
    if (item >= 1 && item <= 3) {
        const StrokePoint at{windowX, windowY};
        ExecuteStroke(kGestures[item - 1], at, at);
    } else if (item == 4) {
        HideConstructionLines();
    }
}

void RunEntityMenuChoice(EntityMenu& menu, int16_t group, int16_t item, int32_t windowX, int32_t windowY) {
    DrawingEntity* entity = menu.entity;
    if (!entity)
        return;
    switch (group) {
    case kEntityMenuGroup:
        break;
    case kResolutionMenuGroup:
        ApplyResolutionChoice(entity, item);
        return;
    case kColorMenuGroup:
        ApplyColorChoice(entity, item);
        return;
    case kLayerMenuGroup:
        if (item == 254)
            ChooseEntityLayer(entity);
        else if (item >= 1 && size_t(item) <= menu.layerIds.size())
            ApplyLayerChoice(entity, menu.layerIds[size_t(item - 1)]);
        return;
    case kFontMenuGroup:
        if (item == 255) {
            ShowFontChooser(1);
        } else {
            UndoScope undo(StringNo(711));
            SetTextFontByMenuIndex(item, entity);
        }
        return;
    case kTextSizeMenuGroup: {
        UndoScope undo(StringNo(713));
        SetTextSizeByMenuIndex(item, entity);
        return;
    }
    case kTextStyleMenuGroup: {
        UndoScope undo(StringNo(712));
        SetTextStyleByMenuIndex(item, entity);
        return;
    }
    case kConstructionMenuGroup:
        RunConstructionLineChoice(item, windowX, windowY);
        return;
    default:
        return;
    }

    switch (item) {
    case 1:
        HideEntity(entity);
        break;
    case 2:
        HideOtherEntities(entity);
        break;
    case 6:
        BatchSelectionUpdate(1);
        ObjectInfoCommand(1);
        if (gSelection)
            gSelection->SelectEntity(entity, true, 1, false);
        BatchSelectionUpdate(2);
        break;
    case 7:
        RunChangeType(entity);
        break;
    case 8:
        ToggleEntitySelection(entity);
        break;
    case 9:
        SelectCurveChainFrom(entity);
        break;
    case 10: {
        String label;
        entity->GetLabel(label);
        StringRef prompt(1617);
        if (RunInputStringDialog(prompt.GetString(), &label))
            entity->SetLabel(label);
        break;
    }
    case 20: {
        if (entity->attributes.subtype != 220)
            break;
        bool combined = false;
        DrawingEntity* result = SolidLinkedResult(entity, &combined);
        if (result && gSelection)
            gSelection->SelectEntity(result, false, 1, true);
        break;
    }
    case 21:
    case 23:
        // Separating works only on the combined solid itself, duplicating on any solid of a chain.
        if (item == 23 || entity->attributes.subtype == 220)
            CopySolidChain(entity, item == 21);
        break;
    case 22:
        CopySolidBody(entity);
        break;
    case 24:
        ToggleTransparency(entity);
        break;
    case 25:
        ToggleClipPlane(entity);
        break;
    case 26:
        LookAtPlane(entity);
        break;
    case 27:
        UngroupEntity(entity);
        RedrawWindowView();
        break;
    default:
        break;
    }
}
