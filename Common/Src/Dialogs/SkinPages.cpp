// The skin page of skin solids and the skin options page of skin surfaces. A solid keeps its options in
// state bits and its draft through the skin accessors; a surface keeps them in its construction values,
// its draft angles with 360 added while drafting is on.
#include "Dialogs/SkinPages.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>

namespace {

constexpr int kSkinSurfaceKind = 15;
constexpr int kSkinSurfaceSubtype = 13;
constexpr int kSolidGuideLink = 109;
constexpr int kSurfaceGuideLink = 108;
constexpr double kDraftDefaults[SkinOptionFields::kEditCount] = {0, 0, 1.0, 1.0};
constexpr double kSurfaceDraftOn = 360;

// Creation order of the boxes and their texts.
constexpr struct {
    SkinOptionFields::Box box;
    uint32_t text;
} kBoxRows[SkinOptionFields::kBoxCount] = {
    {SkinOptionFields::kClosed, 3555},  {SkinOptionFields::kArcLength, 3558},
    {SkinOptionFields::kNoTwist, 3559}, {SkinOptionFields::kSimplify, 3556},
    {SkinOptionFields::kAlign, 3557},   {SkinOptionFields::kPerpendicular, 4701},
    {SkinOptionFields::kDraft, 4702},
};

// The draft rows in creation order, with their label texts; a row's label id is its edit's id less 1.
constexpr struct {
    SkinOptionFields::Edit edit;
    uint32_t label;
} kDraftRows[SkinOptionFields::kEditCount] = {
    {SkinOptionFields::kStartAngle, 2117},
    {SkinOptionFields::kStartMagnitude, 4703},
    {SkinOptionFields::kEndAngle, 2118},
    {SkinOptionFields::kEndMagnitude, 4704},
};

int32_t EditOffset(SkinOptionFields::Edit edit) {
    return 8 + 2 * edit;
}

// The solid's state bit of each option box (none for the draft box).
constexpr uint32_t kSolidBits[SkinOptionFields::kDraft] = {
    kSkinClosed, kSkinSimplify, kSkinPerpendicular, kSkinAlignDirections, kSkinArcLength, kSkinNoTwist};

double SolidDraftValue(const SolidEntity* skin, int edit) {
    switch (edit) {
    case SkinOptionFields::kStartAngle:
        return SkinSolid::GetStartAngle(skin);
    case SkinOptionFields::kEndAngle:
        return SkinSolid::GetEndAngle(skin);
    case SkinOptionFields::kStartMagnitude:
        return SkinSolid::GetStartMagnitude(skin);
    default:
        return SkinSolid::GetEndMagnitude(skin);
    }
}

void SetSolidDraftValue(SolidEntity* skin, int edit, double value) {
    switch (edit) {
    case SkinOptionFields::kStartAngle:
        SkinSolid::SetStartAngle(skin, value);
        break;
    case SkinOptionFields::kEndAngle:
        SkinSolid::SetEndAngle(skin, value);
        break;
    case SkinOptionFields::kStartMagnitude:
        SkinSolid::SetStartMagnitude(skin, value);
        break;
    default:
        SkinSolid::SetEndMagnitude(skin, value);
        break;
    }
}

bool SurfaceDrafts(const SurfaceEntity* s) {
    return std::fabs(s->paramValues[4]) > 180 || std::fabs(s->paramValues[5]) > 180;
}

// The stored draft value of a surface as the page shows it: angles without the 360 added.
double& SurfaceDraftSlot(SurfaceEntity* s, int edit) {
    switch (edit) {
    case SkinOptionFields::kStartAngle:
        return s->paramValues[4];
    case SkinOptionFields::kEndAngle:
        return s->paramValues[5];
    case SkinOptionFields::kStartMagnitude:
        return s->xAxis.x;
    default:
        return s->xAxis.y;
    }
}

bool IsAngleEdit(int edit) {
    return edit == SkinOptionFields::kStartAngle || edit == SkinOptionFields::kEndAngle;
}

// Undo recorded once, before a skin's first write.
class SkinWrite {
public:
    explicit SkinWrite(DrawingEntity* entity) : mEntity(entity) {}
    void Touch() {
        if (!mWritten)
            mEntity->RecordUndo(7, 0);
        mWritten = true;
    }
    // Marks the skin and its dependants when anything was written.
    ~SkinWrite() {
        if (mWritten)
            MarkDependentsDirty(1, mEntity, 1);
    }

private:
    DrawingEntity* mEntity;
    bool mWritten = false;
};

} // namespace

// --- The shared controls ---

void SkinOptionFields::Build(EditPage& page, ObjectInfoDialog* dialog, int32_t firstId, int32_t boxStep,
                             int32_t rowTop, int32_t rowStep, int32_t labelRight) {
    int32_t top = 3;
    for (const auto& row : kBoxRows) {
        auto* b = new MultiValueCheckBox(dialog, firstId + row.box, 0, StringRef(row.text).GetText(),
                                         IntRect{4, top, 194, top + boxStep});
        // The closed and draft boxes change what else can be edited, so the page hears their clicks.
        b->SetKeepUnhandled(row.box == kClosed || row.box == kDraft);
        page.AddControl(b, false);
        box[row.box] = b;
        top += boxStep;
    }
    const bool labelsLow = rowStep == 24;
    for (const auto& row : kDraftRows) {
        const int32_t id = firstId + EditOffset(row.edit);
        const int32_t labelTop = labelsLow ? rowTop + 3 : rowTop;
        AddPageLabel(page, dialog, id - 1, {14, labelTop, labelRight, labelTop + rowStep}, row.label, 0);
        edit[row.edit] = AddPageNumber(page, dialog, id, {104, rowTop, 184, rowTop + rowStep}, 0);
        rowTop += rowStep;
    }
}

void SkinOptionFields::Reset() {
    guidedCount = 0;
    unguidedCount = 0;
}

void SkinOptionFields::ApplyEnabling() {
    const bool unguided = guidedCount == 0;
    box[kArcLength]->Enable(unguided);
    box[kNoTwist]->Enable(unguided);
    const bool draft = !box[kDraft]->IsUnchecked();
    for (NumberEdit* e : edit)
        e->Enable(draft);
}

bool SkinOptionFields::OnClick(int32_t id) {
    if (id != box[kClosed]->Id() && id != box[kDraft]->Id())
        return false;
    ApplyEnabling();
    return true;
}

void SkinOptionFields::Merge(const int16_t (&options)[kBoxCount], const double (&draft)[kEditCount],
                             bool guided) {
    for (int i = 0; i < kBoxCount; ++i)
        box[i]->AddValue(options[i]);
    for (int i = 0; i < kEditCount; ++i)
        edit[i]->AddValue(draft[i]);
    ++(guided ? guidedCount : unguidedCount);
}

bool SkinOptionFields::Changes::Any() const {
    return std::any_of(std::begin(box), std::end(box), [](bool b) { return b; }) ||
           std::any_of(std::begin(edit), std::end(edit), [](bool b) { return b; });
}

double SkinOptionFields::Changes::DraftValue(int i) const {
    return !edit[i] && mixed[i] ? kDraftDefaults[i] : number[i];
}

SkinOptionFields::Changes SkinOptionFields::Read() {
    Changes c;
    for (int i = 0; i < kBoxCount; ++i)
        c.box[i] = box[i]->GetChanged(&c.value[i]);
    for (int i = 0; i < kEditCount; ++i) {
        c.edit[i] = edit[i]->GetValue(&c.number[i]);
        c.mixed[i] = edit[i]->IsMixed();
    }
    return c;
}

// --- Skin solids ---

SkinEditPage::SkinEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kSkinPageCode, title, flags) {
    // Labels as wide as the skin options page's, so that "Start Magnitude" shows whole.
    mFields.Build(*this, dialog, 4340, 18, 135, 24, 94);
}

void SkinEditPage::Reset() {
    SolidEditPage::Reset();
    mFields.Reset();
}

bool SkinEditPage::ShowValues() {
    if (!SolidEditPage::ShowValues())
        return false;
    mFields.ApplyEnabling();
    return true;
}

void SkinEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (event.reason == kEventCheckClick && mFields.OnClick(id))
        event.handled = 1;
}

bool SkinEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    if (!SkinSolid::IsSkin(entity))
        return Refuse();
    auto* skin = static_cast<SolidEntity*>(entity);
    int16_t options[SkinOptionFields::kBoxCount] = {};
    for (int i = 0; i < SkinOptionFields::kDraft; ++i)
        options[i] = SkinSolid::HasOptionBit(skin, kSolidBits[i]) ? 1 : 0;
    const bool draft = SkinSolid::HasDraftAngles(skin);
    options[SkinOptionFields::kDraft] = draft ? 1 : 0;
    double values[SkinOptionFields::kEditCount] = {0, 0, 1.0, 1.0};
    if (draft)
        for (int i = 0; i < SkinOptionFields::kEditCount; ++i)
            values[i] = SolidDraftValue(skin, i);
    DrawingEntity* guide = nullptr;
    const bool guided = FindLinkedFrom(skin->links, kSolidGuideLink, 1, &guide) != 0 && guide;
    mFields.Merge(options, values, guided);
    AppendEntity(entity);
    return mActive != 0;
}

void SkinEditPage::Apply() {
    const SkinOptionFields::Changes c = mFields.Read();
    if (!c.Any())
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* skin = static_cast<SolidEntity*>(entity);
        SkinWrite write(skin);
        auto option = [&](int box) {
            const bool on = c.value[box] != 0;
            if (c.box[box] && on != SkinSolid::HasOptionBit(skin, kSolidBits[box])) {
                write.Touch();
                SkinSolid::SetOptionBit(skin, kSolidBits[box], on);
            }
        };
        option(SkinOptionFields::kClosed);
        option(SkinOptionFields::kAlign);
        option(SkinOptionFields::kSimplify);
        option(SkinOptionFields::kPerpendicular);
        // Arc length and no twist apply to open skins only.
        if (!SkinSolid::HasOptionBit(skin, kSkinClosed)) {
            option(SkinOptionFields::kArcLength);
            option(SkinOptionFields::kNoTwist);
        }
        const bool had = SkinSolid::HasDraftAngles(skin);
        const bool draftChanged = c.box[SkinOptionFields::kDraft];
        const bool draftOn = c.value[SkinOptionFields::kDraft] != 0;
        auto writeValue = [&](int i, double value) {
            if (RealsDiffer(value, SolidDraftValue(skin, i))) {
                write.Touch();
                SetSolidDraftValue(skin, i, value);
            }
        };
        if (draftChanged && draftOn && !had) {
            for (int i = 0; i < SkinOptionFields::kEditCount; ++i)
                writeValue(i, c.DraftValue(i));
        } else if (draftChanged && !draftOn && had) {
            write.Touch();
            SkinSolid::SetDraftAngles(skin, false, 0, 0);
        } else if (!draftChanged && had) {
            for (int i = 0; i < SkinOptionFields::kEditCount; ++i)
                if (c.edit[i])
                    writeValue(i, c.number[i]);
        }
    }
}

// --- Skin surfaces ---

SkinOptionsEditPage::SkinOptionsEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSkinOptionsPageCode, title, flags) {
    mFields.Build(*this, dialog, 3900, 16, 115, 22, 94);
}

void SkinOptionsEditPage::Reset() {
    EditPage::Reset();
    mFields.Reset();
}

bool SkinOptionsEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    mFields.ApplyEnabling();
    return true;
}

void SkinOptionsEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (event.reason == kEventCheckClick && mFields.OnClick(id))
        event.handled = 1;
}

bool SkinOptionsEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    auto* s = entity->Kind() == kSkinSurfaceKind && entity->attributes.subtype == kSkinSurfaceSubtype
                  ? dynamic_cast<SurfaceEntity*>(entity)
                  : nullptr;
    if (!s)
        return Refuse();
    const bool draft = SurfaceDrafts(s);
    int16_t options[SkinOptionFields::kBoxCount] = {};
    options[SkinOptionFields::kArcLength] = s->paramValues[0] != 0;
    options[SkinOptionFields::kNoTwist] = s->paramValues[1] != 0;
    options[SkinOptionFields::kAlign] = s->paramValues[2] != 0;
    options[SkinOptionFields::kSimplify] = s->paramValues[3] != 0;
    options[SkinOptionFields::kPerpendicular] = s->constructionValue != 0;
    options[SkinOptionFields::kClosed] = s->optionB != 0;
    options[SkinOptionFields::kDraft] = draft;
    double values[SkinOptionFields::kEditCount] = {0, 0, 1.0, 1.0};
    if (draft) {
        values[SkinOptionFields::kStartAngle] = s->paramValues[4] - kSurfaceDraftOn;
        values[SkinOptionFields::kEndAngle] = s->paramValues[5] - kSurfaceDraftOn;
        values[SkinOptionFields::kStartMagnitude] = s->xAxis.x;
        values[SkinOptionFields::kEndMagnitude] = s->xAxis.y;
    }
    DrawingEntity* guide = nullptr;
    const bool guided = FindLinkedFrom(s->links, kSurfaceGuideLink, 1, &guide) != 0 && guide;
    mFields.Merge(options, values, guided);
    AppendEntity(entity);
    return mActive != 0;
}

void SkinOptionsEditPage::Apply() {
    SkinOptionFields::Changes c = mFields.Read();
    for (int i : {SkinOptionFields::kStartAngle, SkinOptionFields::kEndAngle})
        c.number[i] = std::clamp(c.number[i], -90.0, 90.0);
    if (!c.Any())
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* s = static_cast<SurfaceEntity*>(entity);
        SkinWrite write(s);
        auto sw = [&](int box, double& slot) {
            const bool on = c.value[box] != 0;
            if (c.box[box] && on != (slot != 0)) {
                write.Touch();
                slot = on ? 1.0 : 0.0;
            }
        };
        if (c.box[SkinOptionFields::kClosed] &&
            (c.value[SkinOptionFields::kClosed] != 0) != (s->optionB != 0)) {
            write.Touch();
            s->optionB = c.value[SkinOptionFields::kClosed] ? 2 : 0;
        }
        sw(SkinOptionFields::kAlign, s->paramValues[2]);
        sw(SkinOptionFields::kSimplify, s->paramValues[3]);
        const bool perpendicular = c.value[SkinOptionFields::kPerpendicular] != 0;
        if (c.box[SkinOptionFields::kPerpendicular] && perpendicular != (s->constructionValue != 0)) {
            write.Touch();
            s->constructionValue = perpendicular ? 1 : 0;
        }
        if (s->optionA == 0) {
            sw(SkinOptionFields::kArcLength, s->paramValues[0]);
            sw(SkinOptionFields::kNoTwist, s->paramValues[1]);
        }
        const bool drafts = SurfaceDrafts(s);
        const bool draftChanged = c.box[SkinOptionFields::kDraft];
        const bool draftOn = c.value[SkinOptionFields::kDraft] != 0;
        auto writeValue = [&](int i, double shown) {
            const double stored = IsAngleEdit(i) ? shown + kSurfaceDraftOn : shown;
            double& slot = SurfaceDraftSlot(s, i);
            if (RealsDiffer(stored, slot)) {
                write.Touch();
                slot = stored;
            }
        };
        if (draftChanged && draftOn && !drafts) {
            for (int i = 0; i < SkinOptionFields::kEditCount; ++i)
                writeValue(i, c.DraftValue(i));
        } else if (draftChanged && !draftOn && drafts) {
            for (int i = 0; i < SkinOptionFields::kEditCount; ++i) {
                const double off = IsAngleEdit(i) ? 0.0 : 1.0;
                double& slot = SurfaceDraftSlot(s, i);
                if (RealsDiffer(off, slot)) {
                    write.Touch();
                    slot = off;
                }
            }
        } else if (!draftChanged && drafts) {
            for (int i = 0; i < SkinOptionFields::kEditCount; ++i)
                if (c.edit[i])
                    writeValue(i, c.number[i]);
        }
    }
}
