// Regenerating whole solid histories and lists of solids, with progress and messages that name the solid,
// its result solid and its layer; walking a history's chain.
#include "AcisGEI/AcisBody.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidServices.h"

namespace {

constexpr uint32_t kTextRegenerating = StringNo(931);
constexpr uint32_t kTextRegenerationFailed = StringNo(5174);
constexpr uint32_t kTextReferenceLost = StringNo(5175);
constexpr uint32_t kTextCheckedRegenerationFailed = StringNo(5176);
constexpr uint32_t kTextHistoryFailed = StringNo(5177);

SolidEntity* SolidAt(const DynArray& list, int i) {
    auto* entity = static_cast<DrawingEntity*>(list.At(i));
    return entity && entity->Kind() == 4 ? dynamic_cast<SolidEntity*>(entity) : nullptr;
}

// "<text>:<solid's name>".
String NamedMessage(uint32_t text, DrawingEntity* solid) {
    String message;
    String name = solid->GetNameText();
    message.Format(u"%s:%s", StringRef(text).GetString().Text(), name.Text());
    return message;
}

// "<text>:<solid's name> (<result solid's name> Layer=<layer of the list's last solid>)", shown as a
// message of kind 3.
void ShowChainMessage(uint32_t text, SolidEntity* solid, DrawingEntity* result, const DynArray& list) {
    String resultName, layerName;
    if (result)
        resultName = result->GetNameText();
    DrawingEntity* last = static_cast<DrawingEntity*>(list.At(list.GetCount() - 1));
    if (gLayers && last)
        gLayers->GetLayerName(last->GetLayer(), layerName);
    if (layerName.IsEmpty())
        layerName = u"???????";
    String message = NamedMessage(text, solid);
    message.AppendFormat(u" (%s Layer=%s)", resultName.Text(), layerName.Text());
    ShowHistoryMessage(message, 3);
}

// A solid needs work when it is marked, or when it has no body (a split node, which never has one of its
// own, only when marked).
bool NeedsWork(const SolidEntity& solid) {
    if (solid.attributes.dirty)
        return true;
    return !solid.body && solid.attributes.subtype != 205;
}

} // namespace

void ShowHistoryMessage(const String& text, int kind) {
    const uint32_t caption = kind == 1 ? StringNo(4633) : kind == 2 ? StringNo(4050) : StringNo(606);
    ShowMessageBox(1, text, StringRef(caption).GetString());
}

void MarkChainFailed(const DynArray* list) {
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (SolidEntity* solid = SolidAt(*list, i); solid && solid->attributes.dirty) {
            solid->attributes.dirty = 0;
            solid->solidFlags |= kSolidRegenFailed;
        }
}

int16_t RegenerateSolidHistory(DrawingEntity* entity, int showProgress) {
    DrawingEntity* baseEntity = FindBaseSolid(entity);
    auto* base = baseEntity && baseEntity->Kind() == 4 ? dynamic_cast<SolidEntity*>(baseEntity) : nullptr;
    if (!base)
        return 0;
    DynArray list;
    if (base->attributes.dirty || !base->body)
        list.Append(base);
    CollectSolidChain(base, &list);
    DrawingEntity* result = GetResultSolid(base, false);
    if (list.GetCount() == 1 && SolidAt(list, 0) && SolidAt(list, 0)->attributes.subtype == 53) {
        // Only the history's result waits (the feature on top was undone, say): it takes the body of the
        // solid now on top, else it would keep the undone feature's.
        SolidAt(list, 0)->RegenerateResult();
        SolidAt(list, 0)->attributes.dirty = 0;
        return 1;
    }
    bool regenerated = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        SolidEntity* solid = SolidAt(list, i);
        if (!solid)
            continue;
        if (showProgress) {
            String text = StringRef(kTextRegenerating).GetString();
            text.AppendFormat(u" %s", solid->GetNameText().Text());
            ShowProgress(text, list.GetCount(), i + 1);
        }
        if (!NeedsWork(*solid))
            continue;
        // The references are looked for in the inputs as they will be rebuilt, not as they were last
        // built: a solid listed before the solid it is built on would else look in a body that is out of
        // date. An input that cannot be rebuilt fails the solid's own regeneration below.
        const bool inputsReady = RegenerateInputs(solid) != 0;
        if (inputsReady && solid->refGeometry && !solid->MatchReferenceGeometry()) {
            ShowChainMessage(kTextReferenceLost, solid, result, list);
            if (showProgress)
                EndProgress(1);
            return 0;
        }
        const bool shown = solid->IsPickable(false);
        if (shown)
            solid->Display(0);
        if (solid->Regenerate() <= 0) {
            ShowChainMessage(kTextHistoryFailed, solid, result, list);
            MarkChainFailed(&list);
            if (showProgress)
                EndProgress(1);
            return 0;
        }
        regenerated = true;
        if (shown)
            solid->Display(1);
    }
    if (regenerated && result)
        result->Regenerate();
    if (showProgress)
        EndProgress(1);
    return 1;
}

int16_t RegenerateSolidList(const DynArray* list) {
    for (int i = 0; list && i < list->GetCount(); ++i) {
        SolidEntity* solid = SolidAt(*list, i);
        if (!solid)
            continue;
        if (!solid->MatchReferenceGeometry()) {
            ShowHistoryMessage(NamedMessage(kTextReferenceLost, solid), 1);
            return 0;
        }
        if (solid->Regenerate() <= 0) {
            ShowHistoryMessage(NamedMessage(kTextRegenerationFailed, solid), 1);
            return 0;
        }
    }
    return AutoRegenOn() ? RegenerateDrawing(0) : 1;
}

int16_t RegenerateSolidListChecked(const DynArray* list) {
    bool failed = false;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        SolidEntity* solid = SolidAt(*list, i);
        if (!solid)
            continue;
        // A solid that had already failed fails again without a second report.
        const bool failedBefore = solid->RegenerationFailed();
        if (!(solid->solidFlags & kSolidBodyFromOwner) && !solid->MatchReferenceGeometry()) {
            failed = true;
            if (!failedBefore)
                ShowHistoryMessage(NamedMessage(kTextReferenceLost, solid), 2);
            continue;
        }
        if (solid->Regenerate() <= 0) {
            failed = true;
            if (!failedBefore)
                ShowHistoryMessage(NamedMessage(kTextCheckedRegenerationFailed, solid), 2);
        }
    }
    if (failed)
        return 0;
    return AutoRegenOn() ? RegenerateDrawing(0) : 1;
}

DrawingEntity* IsInHistoryChain(DrawingEntity* a, DrawingEntity* b) {
    DrawingEntity* at = FindBaseSolid(a);
    if (at == a)
        return a;
    for (int step = 0; at && step < 99999; ++step) {
        if (at == a)
            return a;
        if (at == b)
            return b;
        at = FindHistorySuccessor(at, 1, true);
    }
    return nullptr;
}

int16_t TakeBodyFromTop(SolidEntity* solid) {
    if (!solid)
        return 0;
    if (solid->body)
        return 1;
    DrawingEntity* giver = nullptr;
    SolidEntity* top = FindTopSolid(solid);
    if (top && top != solid && top->body)
        giver = top;
    else if (auto* result = dynamic_cast<SolidEntity*>(GetResultSolid(solid, false)); result && result->body)
        giver = result;
    if (!giver)
        return 0;
    AcisCopyEntityTo(giver, solid, 0);
    return solid->body ? 1 : 0;
}
