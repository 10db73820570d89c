// The balloon, feature-control, section-line and centre-mark pages. Lengths are shown in the drawing's
// unit; a balloon's size, its leader, a frame's leader and a centre mark's size are kept without the
// view scale, a section line's offset with it.
#include "Dialogs/DimensionFamilyPages.h"

#include "Dialogs/ObjectInfo.h"
#include "Drafting/BalloonDimension.h"
#include "Drafting/CenterMarkDimension.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/FeatureControlDialog.h"
#include "Drafting/GdtDimension.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/SectionLineDimension.h"
#include "Drafting/TextEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/WideText.h"
#include "Model/EntityKinds.h"
#include "Model/Regeneration.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Lets four property pages show what the selected dimensions have in common and write back only
// what was edited. AddEntity admits the page's own subtypes: the first entity gives the reference
// values, and later ones either raise a flag where they differ or feed the number fields.
// ShowValues then puts the merged state into the controls, with differing texts and picks left
// blank. Clicks and list picks are noted in page members by OnCommand, and Apply compares the
// controls with the remembered values before it walks mEntities. The order matters: Reset must
// clear the flags before a new selection is added, and Apply relies on the reference values that
// ShowValues left.
constexpr int32_t kShapeCombo = 3301;
constexpr int32_t kBalloonSizeLabel = 3302;
constexpr int32_t kBalloonSizeEdit = 3303;
constexpr int32_t kFirstTextEdit = 3305;
constexpr int32_t kSecondTextLabel = 3306;
constexpr int32_t kSecondTextEdit = 3307;
constexpr int32_t kBalloonAssociative = 3310;
constexpr int32_t kFrameUnitCombo = 4003;
// Indexed in step with mZeros, ZeroOf and SetZero: 0 and 1 are the dimension's leading and
// trailing zeros, 2 and 3 the tolerance's. The gap at 4007 is the id of the tolerance row's label.
constexpr int32_t kFrameZeroBoxes[4] = {4005, 4006, 4008, 4009};
constexpr int32_t kFrameButton = 4010;
constexpr int32_t kSectionTextEdit = 3500;
constexpr int32_t kSectionFlip = 3501;
constexpr int32_t kSectionAssociative = 3503;
// The order is that of the items in the shape list, since OnCommand turns a list index straight
// into an entry here: index 3 is subtype 87. Every value must fit the uint8_t of mShape and stay
// clear of 255, which stands for no common shape.
constexpr int kBalloonShapes[] = {84, 85, 86, 87, 88, 89, 90, 91, 103};
constexpr int kLeaderNote = 103;
// The most characters a section line's label is taken with.
constexpr int kSectionTextChars = 255;

// Returns null unless the kind, the page's subtype test and the dynamic_cast all succeed. The
// pages append only entities that passed here, which is what allows Apply to use a plain
// static_cast.
DimensionEntity* FamilyDimension(DrawingEntity* entity, bool (*takes)(int)) {
    if (!entity || entity->Kind() != kDimensionKind || !takes(entity->attributes.subtype))
        return nullptr;
    return dynamic_cast<DimensionEntity*>(entity);
}

// Must accept the same subtypes as kBalloonShapes lists; a subtype accepted here but not listed
// there could be shown but not picked.
bool IsBalloon(int subtype) {
    return (subtype >= 84 && subtype <= 91) || subtype == kLeaderNote;
}

// Subtypes with a second text in sub-entity slot 1. AddEntity, OnCommand and Apply all ask this,
// so the visible row and the written slot agree.
bool HasTwoTexts(int subtype) {
    return subtype == 90 || subtype == 91;
}

bool IsFrame(int subtype) {
    return subtype == kDimGdtFrame;
}

bool IsSectionLine(int subtype) {
    return subtype >= 99 && subtype <= 101;
}

bool IsCenterMark(int subtype) {
    return subtype == 82;
}

// Ignores letter case, so "a" and "A" count as the same text, both when entities are merged and
// when an edit is looked for.
bool SameText(const String& a, const String& b) {
    return CompareStringsNoCase(a.Text(), b.Text()) == 0;
}

// The text of a sub-entity slot, and whether there is one.
bool SubText(const DimensionEntity& d, int slot, String& out) {
    // The output is assigned in either case: a missing slot and a slot without text both give an
    // empty string, and only the return value tells them apart.
    const TextEntity* text = d.GetSubEntity(slot);
    out = text && text->GetText() ? text->GetText() : u"";
    return text != nullptr;
}

// Creates the check box and stores it in the field, so that the field's later Show and Click have
// a control to work on.
void AddBox(EditPage& page, ObjectInfoDialog* dialog, PageFlagBox& field, int32_t id, uint32_t text,
            const IntRect& rect) {
    field.box = new CheckBox(dialog, id, 0x1, StringRef(text).GetText(), rect);
    page.AddControl(field.box, false);
}

int16_t AssociativeOf(const DimensionEntity& d) {
    return d.IsAssociative() ? 1 : 0;
}

// Writes a flagged associativity that differs; whether it wrote.
bool WriteAssociative(DimensionEntity& d, const PageFlagBox& field) {
    if (!field.flag || field.value == AssociativeOf(d))
        return false;
    d.SetAssociative(field.value != 0);
    return true;
}

// Index 3 is handled by the default branch, so callers must keep to 0 to 3. The mapping has to
// match SetZero, or a box would read one setting and write another.
int16_t ZeroOf(const DimensionEntity& d, int i) {
    switch (i) {
    case 0:
        return d.GetDimLeadingZeros();
    case 1:
        return d.GetDimTrailingZeros();
    case 2:
        return d.GetTolLeadingZeros();
    default:
        return d.GetTolTrailingZeros();
    }
}

void SetZero(DimensionEntity& d, int i, int16_t value) {
    switch (i) {
    case 0:
        d.SetDimLeadingZeros(value);
        break;
    case 1:
        d.SetDimTrailingZeros(value);
        break;
    case 2:
        d.SetTolLeadingZeros(value);
        break;
    default:
        d.SetTolTrailingZeros(value);
        break;
    }
}

// Undo recorded before the first write: the style record, the sub-entities and the frame.
void Record(DimensionEntity* d) {
    d->RecordUndo(7, 0);
}

} // namespace

// --- Balloons ---

DimensionBalloonEditPage::DimensionBalloonEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                   int32_t flags)
    : EditPage(dialog, kBalloonPageCode, title, flags) {
    AddPageLabel(*this, dialog, 3300, {4, 6, 65, 19}, 2202);
    mShapeCombo = new ComboBox(dialog, kShapeCombo, 0, IntRect{70, 2, 195, 262});
    AddControl(mShapeCombo, false);
    // Items go in by array order and carry no shape data of their own (each gets 0), so the
    // position in the list is the only link back to the subtype.
    for (int shape : kBalloonShapes) {
        String name;
        GetSubtypeName(shape, name);
        mShapeCombo->AddItem(name.Text(), 0);
    }
    AddPageLabel(*this, dialog, kBalloonSizeLabel, {4, 28, 65, 41}, 2203);
    mSize = AddPageNumber(*this, dialog, kBalloonSizeEdit, {70, 24, 133, 45}, -1);
    AddPageLabel(*this, dialog, 3308, {4, 50, 65, 63}, 2206);
    mLeader = AddPageNumber(*this, dialog, 3309, {70, 46, 133, 67}, -1);
    AddPageLabel(*this, dialog, 3304, {4, 72, 65, 85}, 2204);
    AddPageEdit(*this, dialog, kFirstTextEdit, {70, 68, 196, 89}, 0);
    AddPageLabel(*this, dialog, kSecondTextLabel, {4, 94, 65, 107}, 2205);
    AddPageEdit(*this, dialog, kSecondTextEdit, {70, 90, 196, 111}, 0);
    AddBox(*this, dialog, mAssociative, kBalloonAssociative, 4064, {23, 116, 194, 129});
}

// 255 matches no balloon subtype, so the page starts without a shape. The texts are emptied too,
// because a selection without a second text would otherwise keep the previous one's.
void DimensionBalloonEditPage::Reset() {
    EditPage::Reset();
    mShapeFlag = 0;
    mShape = 255;
    mSizeApplies = mText1Flag = mText2Flag = mHasSecondText = 0;
    mAssociative.Reset();
    mText1 = u"";
    mText2 = u"";
}

// A null entity or an inactive page changes nothing and just reports the page's state. An entity
// of another family goes to Refuse, before any value has been merged.
bool DimensionBalloonEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    DimensionEntity* balloon = FamilyDimension(entity, IsBalloon);
    if (!balloon)
        return Refuse();
    const int subtype = balloon->attributes.subtype;
    // Has to be read before AppendEntity, after which the list is no longer empty and the
    // reference values could not be told from later ones.
    const bool first = mEntities.empty();
    mSize->AddValue(InchesToUnit(BalloonDimension::GetBalloonSize(*balloon), -1));
    mLeader->AddValue(InchesToUnit(balloon->GetArrowLeader(true), -1));
    String text;
    const bool hasText = SubText(*balloon, 0, text);
    if (first) {
        mShape = uint8_t(subtype);
        mText1 = text;
    } else {
        if (subtype != mShape)
            mShapeFlag = 1;
        // A balloon without a first text does not make the texts differ; Apply skips the first
        // text of such a balloon as well.
        if (hasText && !SameText(text, mText1))
            mText1Flag = 1;
    }
    // The reference for the second text is the first balloon that can have one, not the first
    // selected. With subtypes 84, 90 and 91 selected, mText2 comes from the 90 and the 91 is
    // compared with it.
    if (HasTwoTexts(subtype)) {
        String second;
        SubText(*balloon, 1, second);
        if (!mHasSecondText)
            mText2 = second;
        else if (!SameText(second, mText2))
            mText2Flag = 1;
        mHasSecondText = 1;
    }
    mAssociative.Merge(AssociativeOf(*balloon), first);
    // One balloon that is not a note is enough to enable the size row; Apply leaves the notes out
    // when it writes the typed size.
    if (subtype != kLeaderNote)
        mSizeApplies = 1;
    AppendEntity(entity);
    return mActive != 0;
}

bool DimensionBalloonEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // Differing shapes and texts are shown blank whichever tab is selected; from here on the flags say
    // that the user changed the field.
    if (mShapeFlag) {
        mShapeCombo->NativeSelectText(nullptr);
        // With 255 as the remembered shape, whichever shape the user picks differs from it and is
        // taken as a change.
        mShape = 255;
    } else {
        String name;
        GetSubtypeName(mShape, name);
        mShapeCombo->NativeSelectText(name.Text());
    }
    // The remembered text becomes empty along with the control, so a field left blank compares
    // equal in Apply and the differing texts stay as they are.
    if (mText1Flag)
        mText1 = u"";
    mOwner->SetControlText(kFirstTextEdit, mText1.Text());
    if (mText2Flag)
        mText2 = u"";
    mOwner->SetControlText(kSecondTextEdit, mText2.Text());
    mAssociative.Show();
    // Clearing the flags ends their use as "the entities differ". If they stayed set, Apply would
    // take a mixed selection for an edited one and write blanks over its texts.
    mShapeFlag = mText1Flag = mText2Flag = 0;
    ShowRows();
    return true;
}

// Also follows a pick in the shape list, so the rows match the chosen shape before it is applied.
// Picking 90 brings up the second text; picking 103 hides it and disables the size.
void DimensionBalloonEditPage::ShowRows() {
    if (!mOwner)
        return;
    mOwner->EnableControl(kBalloonSizeLabel, mSizeApplies != 0);
    mOwner->EnableControl(kBalloonSizeEdit, mSizeApplies != 0);
    mOwner->ShowControl(kSecondTextLabel, mHasSecondText != 0);
    mOwner->ShowControl(kSecondTextEdit, mHasSecondText != 0);
}

// The rows are settled after the base call, so that showing the page's controls does not leave an
// unwanted second-text row visible.
void DimensionBalloonEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (show)
        ShowRows();
}

void DimensionBalloonEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == kShapeCombo && event.reason == kEventListSelChange) {
        // The shape is the item's own: a name search would take "Triangle" for "Inverted Triangle".
        int32_t index = -1;
        const int count = int(sizeof(kBalloonShapes) / sizeof(kBalloonShapes[0]));
        // A failed query or an index outside the list gives 0, which no balloon uses, and the test
        // below then ignores the event's selection.
        const int shape = mShapeCombo->NativeGetSelection(&index, nullptr) && index >= 0 && index < count
                              ? kBalloonShapes[index]
                              : 0;
        // Picking the shape already held is not a change. Going from 84 to 85 and back leaves the
        // flag set, but Apply compares each entity's subtype and then finds nothing to write.
        if (shape != 0 && shape != mShape) {
            mShape = uint8_t(shape);
            mShapeFlag = 1;
            mHasSecondText = HasTwoTexts(shape) ? 1 : 0;
            mSizeApplies = shape != kLeaderNote ? 1 : 0;
            ShowRows();
        }
        event.handled = 1;
    } else if (id == kBalloonAssociative && event.reason == kEventCheckClick) {
        mAssociative.Click();
        event.handled = 1;
    }
}

void DimensionBalloonEditPage::Apply() {
    double size = 0, leader = 0;
    const bool sizeChanged = mSize->GetValue(&size);
    const bool leaderChanged = mLeader->GetValue(&leader);
    String text1, text2;
    // The flag is raised only when the control's text could be read and differs from what was
    // shown, so a failed read is not taken for an emptied field.
    if (mOwner->GetControlText(kFirstTextEdit, text1) && !SameText(text1, mText1))
        mText1Flag = 1;
    if (mOwner->GetControlText(kSecondTextEdit, text2) && !SameText(text2, mText2))
        mText2Flag = 1;
    // Leaves before any undo is recorded or any dependent is marked when nothing on the page was
    // edited.
    if (!mShapeFlag && !sizeChanged && !leaderChanged && !mText1Flag && !mText2Flag && !mAssociative.flag)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* balloon = static_cast<DimensionEntity*>(entity);
        String own;
        const bool hasText = SubText(*balloon, 0, own);
        Record(balloon);
        // The shape is the entity's subtype, which the dimension's own undo record does not hold.
        if (mShapeFlag && balloon->attributes.subtype != mShape) {
            // Must come before the assignment, so that the record holds the old subtype.
            balloon->RecordUndo(3, 0);
            balloon->attributes.subtype = mShape;
        }
        // Read again after the change of shape, so that the size and text rules below follow the
        // new shape. A balloon turned into a note no longer takes the typed size.
        const int subtype = balloon->attributes.subtype;
        // The stored size is converted to the shown unit before the comparison, so both sides are
        // in one unit, and a balloon that already has the typed size is not rewritten.
        if (subtype != kLeaderNote && sizeChanged &&
            RealsDiffer(size, InchesToUnit(BalloonDimension::GetBalloonSize(*balloon), -1)))
            BalloonDimension::SetBalloonSize(*balloon, UnitToInches(size, -1));
        if (leaderChanged && RealsDiffer(leader, InchesToUnit(balloon->GetArrowLeader(true), -1)))
            balloon->SetArrowLeader(UnitToInches(leader, -1), true);
        if (mText1Flag && hasText && !SameText(own, text1))
            balloon->SetSubText(0, text1.Text());
        if (HasTwoTexts(subtype)) {
            String second;
            const bool hasSecond = SubText(*balloon, 1, second);
            // A balloon that has just become a datum target has no second text yet, so one is
            // written even if the user typed nothing. An existing one is replaced only when the
            // field was edited and the text differs.
            if (!hasSecond || (mText2Flag && !SameText(second, text2)))
                balloon->SetSubText(1, text2.Text());
        } else {
            // A note is as wide as its text; no shape but a datum target has a second text.
            const TextEntity* note = subtype == kLeaderNote ? balloon->GetSubEntity(0) : nullptr;
            // The width is taken after the first text was written above, so it is that of the new
            // text.
            if (note)
                BalloonDimension::SetBalloonSize(*balloon, note->GetWidth());
            balloon->DeleteSubEntity(1);
        }
        WriteAssociative(*balloon, mAssociative);
        MarkDependentsDirty(1, balloon, 1);
    }
    // The applied texts become the reference for the next comparison; without this, the same texts
    // would count as edited again.
    mText1 = text1;
    mText2 = text2;
}

// --- Feature-control frames ---

FeatureControlEditPage::FeatureControlEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kFeatureControlPageCode, title, flags), mFrame(std::make_unique<GdtFrame>()) {
    AddPageLabel(*this, dialog, 4000, {4, 9, 65, 22}, 2206);
    mLeader = AddPageNumber(*this, dialog, 4001, {70, 5, 133, 26}, 0);
    AddPageLabel(*this, dialog, 4002, {4, 31, 65, 44}, 2407);
    mUnitCombo = AddPageUnitCombo(*this, dialog, kFrameUnitCombo, IntRect{70, 27, 196, 224});
    AddPageLabel(*this, dialog, 4004, {4, 53, 63, 66}, 5040);
    AddBox(*this, dialog, mZeros[0], kFrameZeroBoxes[0], 5042, {68, 53, 132, 67});
    AddBox(*this, dialog, mZeros[1], kFrameZeroBoxes[1], 5043, {133, 53, 196, 67});
    AddPageLabel(*this, dialog, 4007, {4, 68, 63, 81}, 5041);
    AddBox(*this, dialog, mZeros[2], kFrameZeroBoxes[2], 5042, {68, 68, 132, 82});
    AddBox(*this, dialog, mZeros[3], kFrameZeroBoxes[3], 5043, {133, 68, 196, 82});
    AddControl(new PushButton(dialog, kFrameButton, 0, StringRef(2435).GetText(), IntRect{70, 127, 154, 149}),
               false);
}

FeatureControlEditPage::~FeatureControlEditPage() = default;

// The units and the frame need no clearing, because the first entity added overwrites both.
void FeatureControlEditPage::Reset() {
    EditPage::Reset();
    mFrameChanged = 0;
    mUnitsDiffers = 0;
    for (PageFlagBox& zero : mZeros)
        zero.Reset();
}

bool FeatureControlEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    DimensionEntity* frame = FamilyDimension(entity, IsFrame);
    if (!frame)
        return Refuse();
    const bool first = mEntities.empty();
    if (first) {
        // The page works on its own copy of the first entity's frame, so the dialog can change it
        // without touching the drawing. An entity without a frame gives a default one.
        const GdtFrame* own = GdtDimension::FrameOf(*frame);
        *mFrame = own ? *own : GdtFrame();
    }
    mLeader->AddValue(InchesToUnit(frame->GetArrowLeader(true), -1));
    const int16_t units = frame->GetUnits(false);
    if (first)
        mUnits = units;
    else if (units != mUnits)
        mUnitsDiffers = 1;
    // The zero settings are merged box by box, so one box can show a mixed state while the other
    // three show a common value.
    for (int i = 0; i < 4; ++i)
        mZeros[i].Merge(ZeroOf(*frame, i), first);
    AppendEntity(entity);
    return mActive != 0;
}

bool FeatureControlEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    if (mUnitsDiffers) {
        mUnitCombo->NativeSelectText(nullptr);
        // Replaces the first frame's unit by a marker, so that picking that very unit still counts
        // as a change and reaches the other frames.
        mUnits = -1000;
    } else {
        mUnitCombo->SelectByData(mUnits);
    }
    for (PageFlagBox& zero : mZeros)
        zero.Show();
    return true;
}

void FeatureControlEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    // The frame can be edited only for a single entity, since the page holds one frame copy and
    // Apply would write it to all the selected ones.
    if (show && mOwner)
        mOwner->EnableControl(kFrameButton, mEntities.size() == 1);
}

void FeatureControlEditPage::OnCommand(int32_t id, vekEvent& event) {
    for (int i = 0; i < 4; ++i)
        if (id == kFrameZeroBoxes[i] && event.reason == kEventCheckClick) {
            mZeros[i].Click();
            event.handled = 1;
            return;
        }
    if (id == kFrameButton && event.reason == kEventButtonClick) {
        event.handled = 1;
        EditFrame();
    }
}

void FeatureControlEditPage::EditFrame() {
    // Repeats the condition that enables the button, so the dialog does not open for several
    // frames even if a click arrives.
    if (mEntities.size() != 1 || !mOwner)
        return;
    ObjectInfoDialog* owner = mOwner;
    FeatureControlDialog frameDialog(mFrame.get(), 0, 0x4000001);
    // The owner is disabled while the modal dialog runs and must be enabled again on every way
    // out, whether the dialog was accepted or cancelled.
    owner->Enable(false);
    if (frameDialog.RunModal() == 1 && frameDialog.StoreFrame(mFrame.get())) {
        // Set before the apply call, because Apply leaves early when neither this flag nor another
        // field shows a change.
        mFrameChanged = 1;
        // Applied as the Apply button applies, so that the batch's end refills the page.
        owner->ApplyAsButton();
    }
    owner->Enable(true);
}

void FeatureControlEditPage::Apply() {
    double leader = 0;
    const bool leaderChanged = mLeader->GetValue(&leader);
    bool unitChanged = false;
    int32_t unit = 0;
    // The new unit is remembered at once, so a second Apply with the same pick finds no change.
    if (mUnitCombo->GetSelectedData(&unit) && unit != mUnits) {
        mUnits = int16_t(unit);
        unitChanged = true;
    }
    bool zeroChanged = false;
    for (const PageFlagBox& zero : mZeros)
        zeroChanged = zeroChanged || zero.flag != 0;
    if (!mFrameChanged && !leaderChanged && !unitChanged && !zeroChanged)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* frame = static_cast<DimensionEntity*>(entity);
        Record(frame);
        bool written = false;
        if (leaderChanged && RealsDiffer(leader, InchesToUnit(frame->GetArrowLeader(true), -1))) {
            frame->SetArrowLeader(UnitToInches(leader, -1), true);
            written = true;
        }
        if (unitChanged) {
            frame->SetUnits(mUnits);
            written = true;
        }
        // A box counts only if it is flagged, and is written only where the frame's own setting
        // differs. With values 1, 0 and 1 and the box set to 1, just the second frame is written.
        for (int i = 0; i < 4; ++i)
            if (mZeros[i].flag && mZeros[i].value != ZeroOf(*frame, i)) {
                SetZero(*frame, i, mZeros[i].value);
                written = true;
            }
        GdtFrame* own = GdtDimension::FrameOf(*frame);
        // A frame entity without a frame of its own is passed over; its other edits are still
        // applied.
        if (mFrameChanged && own) {
            *own = *mFrame;
            // The tolerance type is held in the style as well as in the frame, so both are written
            // together to keep them in agreement.
            frame->style.textToleranceType = mFrame->toleranceType;
            written = true;
        }
        // Dependents are marked only for frames that really took a write, unlike on the other
        // pages, which mark each entity they walk.
        if (written)
            MarkDependentsDirty(1, frame, 1);
    }
    // Cleared so that a later Apply, for instance of the leader alone, does not write the frame
    // copy again.
    mFrameChanged = 0;
}

// --- Section lines ---

DimensionSectionEditPage::DimensionSectionEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                   int32_t flags)
    : EditPage(dialog, kSectionLinePageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {8, 9, 70, 22}, 439);
    AddPageEdit(*this, dialog, kSectionTextEdit, {76, 6, 194, 29}, 0);
    AddPageLabel(*this, dialog, -1, {8, 29, 70, 52}, 2403);
    mOffset = AddPageNumber(*this, dialog, 3502, {76, 29, 194, 52}, -1);
    mFlip = new CheckBox(dialog, kSectionFlip, 0x1, StringRef(2201).GetText(), IntRect{8, 59, 102, 82});
    AddControl(mFlip, false);
    AddBox(*this, dialog, mAssociative, kSectionAssociative, 5829, {8, 86, 194, 99});
}

// The label and the flip state keep their old values here; the first section line added replaces
// them.
void DimensionSectionEditPage::Reset() {
    EditPage::Reset();
    mTextDiffers = 0;
    mFlipFlag = 0;
    mFlipShowsMixed = false;
    mAssociative.Reset();
}

bool DimensionSectionEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    DimensionEntity* line = FamilyDimension(entity, IsSectionLine);
    if (!line)
        return Refuse();
    const bool first = mEntities.empty();
    const int16_t flipped = SectionLineDimension::IsReversed(*line) ? 1 : 0;
    if (first) {
        // The label is copied from the local buffer into mText and cut to 255 characters, the same
        // limit that Apply puts on typed text.
        char16_t buffer[kValueTextChars] = {};
        mText = line->GetText(buffer);
        mText.Truncate(kSectionTextChars);
        mFlipped = flipped;
    } else {
        // Two section lines never share one label.
        mTextDiffers = 1;
        if (flipped != mFlipped)
            mFlipFlag = 1;
    }
    mAssociative.Merge(AssociativeOf(*line), first);
    mOffset->AddValue(InchesToUnit(line->GetFirstOffset(false), -1));
    AppendEntity(entity);
    return mActive != 0;
}

bool DimensionSectionEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // The label can be edited only for a single section line. For several it is blank and
    // disabled, and Apply does not read it.
    mOwner->EnableControl(kSectionTextEdit, mTextDiffers == 0);
    mOwner->SetControlText(kSectionTextEdit, mTextDiffers ? u"" : mText.Text());
    mFlipShowsMixed = mFlipFlag != 0;
    // A mixed state is kept as -1, which equals neither 0 nor 1, so settling the box either way
    // counts as a change in Apply.
    if (mFlipFlag)
        mFlipped = -1;
    mFlip->SetCheck(mFlipFlag ? -1 : mFlipped);
    mAssociative.Show();
    return true;
}

void DimensionSectionEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (event.reason != kEventCheckClick)
        return;
    if (id == kSectionFlip) {
        SettleThreeStateClick(mFlip, mFlipShowsMixed);
        event.handled = 1;
    } else if (id == kSectionAssociative) {
        mAssociative.Click();
        event.handled = 1;
    }
}

void DimensionSectionEditPage::Apply() {
    bool textChanged = false;
    if (mTextDiffers == 0) {
        String typed;
        if (!mOwner->GetControlText(kSectionTextEdit, typed) || SameText(typed, mText)) {
            mTextDiffers = 1;
        } else {
            mText = typed;
            mText.Truncate(kSectionTextChars);
            textChanged = true;
        }
    }
    bool flipChanged = false;
    // A box still in its third state is neither checked nor unchecked, so a mixed selection keeps
    // each line's own direction. If the box went from mixed to checked, mFlipped goes from -1 to 1
    // and the lines not yet reversed are turned.
    if (mFlip->IsChecked() && mFlipped != 1) {
        mFlipped = 1;
        flipChanged = true;
    } else if (mFlip->IsUnchecked() && mFlipped != 0) {
        mFlipped = 0;
        flipChanged = true;
    }
    double offset = 0;
    const bool offsetChanged = mOffset->GetValue(&offset);
    // Converted even when no offset could be read; the value is then not used, as the write below
    // depends on offsetChanged.
    const double inches = UnitToInches(offset, -1);
    if (!textChanged && !flipChanged && !offsetChanged && !mAssociative.flag)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* line = static_cast<DimensionEntity*>(entity);
        Record(line);
        if (textChanged)
            line->SetText(mText.Text());
        // SetReversed is called only for lines whose direction differs from the wanted one, so
        // lines that already face the right way are left alone.
        if (flipChanged && (mFlipped != 0) != SectionLineDimension::IsReversed(*line))
            SectionLineDimension::SetReversed(*line, mFlipped != 0);
        if (offsetChanged && inches != line->GetFirstOffset(false))
            line->SetFirstOffset(inches, false);
        WriteAssociative(*line, mAssociative);
        MarkDependentsDirty(1, line, 1);
    }
    if (textChanged)
        mTextDiffers = 0;
}

// --- Centre marks ---

DimensionCenterEditPage::DimensionCenterEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                 int32_t flags)
    : EditPage(dialog, kCenterMarkPageCode, title, flags) {
    AddPageLabel(*this, dialog, 3350, {8, 9, 92, 22}, 2197);
    mSize = AddPageNumber(*this, dialog, 3351, {98, 6, 194, 29}, -1);
}

// The size is the only value merged, and this page adds no flags of its own: a difference between
// marks is left to the number field.
bool DimensionCenterEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    DimensionEntity* mark = FamilyDimension(entity, IsCenterMark);
    if (!mark)
        return Refuse();
    mSize->AddValue(InchesToUnit(mark->GetNextOffset(true), -1));
    AppendEntity(entity);
    return mActive != 0;
}

void DimensionCenterEditPage::Apply() {
    double size = 0;
    if (!mSize->GetChangedValue(&size))
        return;
    // All the marks get the new size without a comparison with their own, so marks that already
    // have it are recorded and written as well.
    for (DrawingEntity* entity : mEntities) {
        auto* mark = static_cast<DimensionEntity*>(entity);
        Record(mark);
        // Kept as a positive length whatever its sign.
        CenterMarkDimension::SetExtension(*mark, UnitToInches(size, -1), true);
        MarkDependentsDirty(1, mark, 1);
    }
}
