// The light and light shadow pages of the Object Info dialog.
#include "Dialogs/LightPages.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Files/FolderFileList.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/LightEntity.h"

#include <algorithm>

namespace {

// Gathers values from the selected lights into two dialog pages, tracks what the user edits and
// writes the edits back to the lights. AddEntity takes the first light's values and raises a flag
// where a later light differs; ShowValues turns those flags into blank or mixed controls and then
// lowers them, and OnCommand raises them again for edits. Apply must come after ShowValues, or it
// would take a flag that means "mixed" for a change to write. The number edits and the shadow box
// keep track of their own changes, so Apply asks them directly. UpdateControls derives what is
// shown and enabled from the collected state.
constexpr int16_t kTexturesFolder = 17;
// The one shadow type whose softness, resolution and samples the user may edit; for other types
// the sliders display preset values.
constexpr int16_t kCustomShadow = 5;
// Subtype-change undo: the state change that keeps the old subtype.
constexpr intptr_t kSubtypeChange = 10;

// The same ids create the controls, enable or show them through the dialog and tell OnCommand
// which control sent an event.
enum LightControl : int32_t {
    kLightKindLabel = 2450,
    kLightKindCombo = 2451,
    kLightIntensityLabel = 2452,
    kLightIntensity = 2453,
    kLightDecayLabel = 2454,
    kLightDecayCombo = 2455,
    kLightOnBox = 2456,
    kLightConeLabel = 2457,
    kLightCone = 2458,
    kLightPenumbraLabel = 2459,
    kLightPenumbra = 2460,
    kLightExponentLabel = 2461,
    kLightExponent = 2462,
    kLightTextureOnBox = 2463,
    kLightTextureCombo = 2464,
};

enum ShadowControl : int32_t {
    kShadowOnBox = 4320,
    kShadowTypeCombo = 4321,
    kShadowSoftnessLabel = 4322,
    kShadowSoftness = 4324,
    kShadowResolutionLabel = 4325,
    kShadowResolution = 4327,
    kShadowSamplesLabel = 4328,
    kShadowSamples = 4330,
};

// Equal lengths plus a match at position 0 make this a whole-text comparison that ignores case.
// Two empty texts are equal without a search.
bool SameLightText(const String& a, const String& b) {
    return a.Length() == b.Length() && (a.IsEmpty() || a.FindTextNoCase(b.Text()) == 0);
}

// Gives -1 both when the combo cannot report a selection and when it reports none, so callers need
// only test for a value of 0 or more.
int32_t LightPageSelection(ComboBox* combo) {
    int32_t index = -1;
    if (!combo->NativeGetSelection(&index, nullptr))
        return -1;
    return index;
}

// Selects the item showing the code's name; none when the code has no name or no item.
void SelectLightName(ComboBox* combo, const String* name) {
    if (!name || !combo->NativeSelectText(name->Text()))
        combo->NativeSelectIndex(-1);
}

NumberEdit* AddLightNumber(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect, bool angle) {
    NumberEdit* edit = AddPageNumber(page, dialog, id, rect, 0, angle);
    // The spot's edits show when the user makes the lights spots, with or without a value to show.
    edit->SetHideWhenEmpty(0);
    return edit;
}

// Moves an integer slider to the value, kept inside its range.
void SetShadowSliderPosition(SliderControl* slider, int32_t value) {
    uint16_t low = 0, high = 0;
    slider->GetRange(&low, &high);
    // The clamp comes before the cast: a mixed value of -1 cast directly would become 65535, the
    // far end of the slider. With the resolution range of 32 to 2048, -1 gives 32 and 4096 gives
    // 2048.
    slider->SetPosition(static_cast<uint16_t>(std::clamp<int32_t>(value, low, high)));
}

} // namespace

// --- Light ---

LightEditPage::LightEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kLightPageCode, title, flags) {
    mOnBox = new CheckBox(dialog, kLightOnBox, 0x1, StringRef(2420).GetText(), IntRect{47, 6, 210, 19});
    AddControl(mOnBox, false);
    AddPageLabel(*this, dialog, kLightKindLabel, IntRect{4, 29, 49, 42}, 2417);
    mKindCombo = new ComboBox(dialog, kLightKindCombo, 0, IntRect{54, 25, 117, 155});
    AddControl(mKindCombo, false);
    // The texts come from LightKindName, and OnCommand turns the selected text back into a code
    // with LightKindFromName. An item added with some other text would not be found there and its
    // selection would be ignored.
    for (int kind : {kLightDistant, kLightPoint, kLightSpot})
        if (const String* name = LightKindName(kind))
            mKindCombo->AddItem(name->Text(), kind);
    AddPageLabel(*this, dialog, kLightIntensityLabel, IntRect{119, 29, 163, 42}, 2418);
    mIntensity = AddLightNumber(*this, dialog, kLightIntensity, IntRect{168, 25, 210, 46}, false);
    AddPageLabel(*this, dialog, kLightDecayLabel, IntRect{4, 57, 75, 70}, 2419);
    mDecayCombo = new ComboBox(dialog, kLightDecayCombo, 0, IntRect{80, 53, 210, 183});
    AddControl(mDecayCombo, false);
    // Codes without a name are left out, so a decay's position in the list need not equal its
    // code; the decay is therefore selected and read by name, not by index.
    for (int code = 1; code <= 5; ++code)
        if (const String* name = AttenuationName(code))
            mDecayCombo->AddItem(name->Text(), code);
    AddPageLabel(*this, dialog, kLightConeLabel, IntRect{4, 85, 129, 98}, 2422);
    mCone = AddLightNumber(*this, dialog, kLightCone, IntRect{132, 81, 175, 102}, true);
    AddPageLabel(*this, dialog, kLightPenumbraLabel, IntRect{4, 108, 129, 121}, 2423);
    mPenumbra = AddLightNumber(*this, dialog, kLightPenumbra, IntRect{132, 104, 175, 125}, true);
    AddPageLabel(*this, dialog, kLightExponentLabel, IntRect{4, 131, 129, 144}, 2424);
    mExponent = AddLightNumber(*this, dialog, kLightExponent, IntRect{132, 127, 175, 148}, false);
    mTextureOnBox =
        new CheckBox(dialog, kLightTextureOnBox, 0x1, StringRef(2425).GetText(), IntRect{7, 154, 75, 167});
    AddControl(mTextureOnBox, false);
    mTextureCombo = new ComboBox(dialog, kLightTextureCombo, 0, IntRect{80, 150, 210, 280});
    AddControl(mTextureCombo, false);
}

// The base class is reset along with the page's own state, so that the next AddEntity finds an
// empty entity list and takes the first light's values as they are. A kind, decay or switch of -1
// stands for no single value.
void LightEditPage::Reset() {
    EditPage::Reset();
    mKind = mDecay = mOn = -1;
    mTextureOn = 0;
    mKindFlag = mDecayFlag = mOnFlag = mTextureOnFlag = mTextureFlag = 0;
    mTextureName.Clear();
    mHasSpot = 0;
}

// Refuses the page as soon as one entity is not a light; otherwise the light is appended and its
// values merged with those collected so far. A null entity changes nothing and just reports
// whether the page is still active.
bool LightEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* light = dynamic_cast<LightEntity*>(entity);
    if (!light || entity->Kind() != kLightKind)
        return Refuse();
    const int16_t kind = light->attributes.subtype;
    const bool spot = kind == kLightSpot;
    const int16_t textured = light->GetTextureName().IsEmpty() ? 0 : 1;
    // The entity list is still empty for the first light, because AppendEntity runs at the end.
    // Moving that call up would send the first light into the comparing branch, against the values
    // left by Reset.
    if (mEntities.empty()) {
        mKind = kind;
        mIntensity->SetValue(light->intensity);
        mDecay = light->attenuation;
        mOn = light->enabled;
    } else {
        if (kind != mKind)
            mKindFlag = 1;
        mIntensity->AddValue(light->intensity);
        if (light->attenuation != mDecay)
            mDecayFlag = 1;
        if (light->enabled != mOn)
            mOnFlag = 1;
        // Once the switch is mixed its value is dropped at once. Later lights then also differ
        // from -1, which leaves the flag raised.
        if (mOnFlag)
            mOn = -1;
    }
    // Beam and texture values are collected from spots alone. With a point light and two spots
    // selected, the edits and the texture compare the two spots, and the point light does not make
    // them mixed.
    if (spot) {
        mCone->AddValue(light->coneAngle);
        mPenumbra->AddValue(light->penumbraAngle);
        mExponent->AddValue(light->spotExponent);
        // This asks for the first spot, not the first light: a spot may follow several lights of
        // other kinds, and its texture must still be taken over rather than compared.
        if (mHasSpot) {
            if (!SameLightText(light->GetTextureName(), mTextureName))
                mTextureFlag = 1;
            if (textured != mTextureOn)
                mTextureOnFlag = 1;
        } else {
            mTextureName = light->GetTextureName();
            mTextureOn = textured;
            mHasSpot = 1;
        }
    }
    AppendEntity(entity);
    return mActive != 0;
}

// Static and independent of the page's state, so it can fill a combo that belongs to something
// else. With clear false the files are added behind the items already there.
int32_t LightEditPage::FillTextureList(ComboBox* combo, bool clear) {
    if (clear)
        combo->RemoveAll();
    // Redrawing is off while the items are added and must be turned on again before returning, or
    // the combo would stay unpainted.
    combo->SetRedraw(false);
    FolderFileList files(kTexturesFolder, u"", true);
    files.Sort();
    int32_t added = 0;
    String name;
    for (int i = 0; files.GetName(i, name); ++i) {
        // Only the name after the last separator is a texture's stored name.
        int start = 0;
        // The loop runs to the end, so the last separator of either sort wins: for
        // "Textures\Wood/Oak.bmp" start ends at 14 and "Oak.bmp" is listed.
        for (int c = 0; c < name.Length(); ++c)
            if (name[c] == u'\\' || name[c] == u'/')
                start = c + 1;
        combo->AddItem(name.Text() + start, 0);
        ++added;
    }
    combo->SetRedraw(true);
    return added;
}

// Puts the collected values into the controls. Each mixed field is set to -1, or to an empty name,
// before the flags are lowered; afterwards nothing else would tell that the lights differed.
bool LightEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    if (mOnFlag)
        mOn = -1;
    mOnBox->SetCheck(mOnFlag ? -1 : mOn);
    if (mKindFlag)
        mKind = -1;
    SelectLightName(mKindCombo, mKindFlag ? nullptr : LightKindName(mKind));
    if (mDecayFlag)
        mDecay = -1;
    SelectLightName(mDecayCombo, mDecayFlag ? nullptr : AttenuationName(mDecay));
    if (mTextureOnFlag)
        mTextureOn = -1;
    mTextureOnBox->SetCheck(mTextureOnFlag ? -1 : mTextureOn);
    // The list is filled before the texture is selected, since the name can only be selected once
    // its item exists. A texture whose file is not in the folder leaves the combo without a
    // selection.
    FillTextureList(mTextureCombo, true);
    if (mTextureFlag)
        mTextureName.Clear();
    SelectLightName(mTextureCombo, mTextureFlag || mTextureName.IsEmpty() ? nullptr : &mTextureName);
    // From here on a flag tells what the user changed.
    mKindFlag = mDecayFlag = mOnFlag = mTextureOnFlag = mTextureFlag = 0;
    return true;
}

// UpdateControls runs after the base class has shown the page, so that it has the last word on
// whether the spot controls are visible.
void LightEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (show)
        UpdateControls();
}

// Derives everything from mOn, mKind, mDecay, mHasSpot and mTextureOn, so it can be called again
// after any of them changes. It writes none of them.
void LightEditPage::UpdateControls() {
    if (!mDialog)
        return;
    // A mixed switch (-1) counts as on, so lights that are partly off can still be edited
    // together.
    const bool on = mOn != 0;
    for (int32_t id : {kLightKindLabel, kLightIntensityLabel, kLightKindCombo, kLightIntensity})
        mDialog->EnableControl(id, on);
    // A distant light has no decay: the list shows the first code, disabled.
    SelectLightName(mDecayCombo, AttenuationName(mKind == kLightDistant ? 1 : mDecay));
    for (int32_t id : {kLightDecayLabel, kLightDecayCombo})
        mDialog->EnableControl(id, on && mKind != kLightDistant);
    // Visibility follows mHasSpot and not mKind: in a selection of spots and other lights the kind
    // is mixed, yet the spot values must remain editable.
    const bool spot = mHasSpot != 0;
    for (int32_t id : {kLightConeLabel, kLightPenumbraLabel, kLightExponentLabel, kLightCone, kLightPenumbra,
                       kLightExponent, kLightTextureOnBox}) {
        mDialog->ShowControl(id, spot);
        mDialog->EnableControl(id, on);
    }
    mDialog->ShowControl(kLightTextureCombo, spot);
    // A mixed texture switch (-1) leaves the list enabled, so that the lights that have a texture
    // can be given another one.
    mDialog->EnableControl(kLightTextureCombo, on && mTextureOn != 0);
}

void LightEditPage::OnCommand(int32_t id, vekEvent& event) {
    switch (id) {
    case kLightKindCombo:
        if (event.reason == kEventListSelChange) {
            String text;
            bool found = false;
            const int16_t kind =
                mKindCombo->NativeGetSelectedText(text) ? LightKindFromName(text.Text(), &found) : -1;
            // Choosing the kind already shown is no edit. When the lights were mixed, mKind is -1,
            // so any kind found by name counts as one.
            if (found && kind != mKind) {
                mKind = kind;
                mKindFlag = 1;
                // The choice applies to all lights of the page, so mHasSpot is replaced rather
                // than added to: choosing point hides the beam controls even if spots had been
                // collected. UpdateControls must follow to show the result.
                mHasSpot = kind == kLightSpot ? 1 : 0;
                UpdateControls();
            }
        }
        return;
    case kLightDecayCombo:
        if (event.reason == kEventListSelChange) {
            String text;
            bool found = false;
            const int16_t decay =
                mDecayCombo->NativeGetSelectedText(text) ? AttenuationFromName(text.Text(), &found) : 0;
            if (found && decay != mDecay) {
                mDecay = decay;
                mDecayFlag = 1;
            }
        }
        return;
    case kLightOnBox:
    case kLightTextureOnBox:
        if (event.reason == kEventCheckClick) {
            CheckBox* box = id == kLightOnBox ? mOnBox : mTextureOnBox;
            // Only showing mixed values puts the box into its third state; a click never does.
            if (box->IsIndeterminate())
                box->Uncheck();
            const int16_t checked = box->IsChecked() ? 1 : 0;
            if (id == kLightOnBox) {
                mOn = checked;
                // The flag stays raised even when a second click brings back the first state.
                // Apply compares with each light, so such a click leaves lights that already match
                // unwritten.
                mOnFlag = 1;
            } else {
                mTextureOn = checked;
                mTextureOnFlag = 1;
            }
            UpdateControls();
            event.handled = 1;
        }
        return;
    case kLightTextureCombo:
        if (event.reason == kEventListSelChange) {
            String text;
            // Case is ignored, so picking the file "OAK.BMP" for a light that stores "Oak.bmp" is
            // no change.
            if (mTextureCombo->NativeGetSelectedText(text) && !SameLightText(text, mTextureName)) {
                mTextureName = text;
                mTextureFlag = 1;
            }
        }
        return;
    default:
        return;
    }
}

// Writes the edited fields to every light of the page. Numbers are first brought into range once
// for all; each light is then compared field by field, and only lights that really differ have
// their dependents marked dirty.
void LightEditPage::Apply() {
    double intensity = 0, cone = 0, penumbra = 0, exponent = 0;
    const bool intensityChanged = mIntensity->GetValue(&intensity);
    const bool coneChanged = mCone->GetValue(&cone);
    const bool penumbraChanged = mPenumbra->GetValue(&penumbra);
    const bool exponentChanged = mExponent->GetValue(&exponent);
    // A cone of 180 degrees or more is no beam any more; one of 0 none at all.
    if (cone >= 180)
        cone = 179;
    else if (cone <= 0)
        cone = 2;
    penumbra = std::clamp(penumbra, 0.0, cone / 2);
    exponent = std::clamp(exponent, 0.0, 10.0);
    // A change of kind is kept out of this test because it records an undo step of its own;
    // changing nothing but the kind does not record the general one.
    const bool anyChange = mDecayFlag || mOnFlag || mTextureOnFlag || mTextureFlag || intensityChanged ||
                           coneChanged || penumbraChanged || exponentChanged;
    if (!anyChange && !mKindFlag)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* light = static_cast<LightEntity*>(entity);
        bool written = false;
        // Undo is recorded before the first field is written, since it has to hold the old values.
        // It is also recorded for a light that turns out to match already.
        if (anyChange)
            light->RecordUndo(7, 0);
        if (mKindFlag && light->attributes.subtype != mKind) {
            // This record must come before the subtype is overwritten, as it keeps the old one.
            light->RecordUndo(6, kSubtypeChange);
            light->attributes.subtype = static_cast<uint8_t>(mKind);
            written = true;
        }
        if (intensityChanged && RealsDiffer(light->intensity, intensity)) {
            light->intensity = intensity;
            written = true;
        }
        if (mDecayFlag && light->attenuation != mDecay) {
            light->SetAttenuation(mDecay);
            written = true;
        }
        if (mOnFlag && light->enabled != mOn) {
            light->enabled = mOn;
            written = true;
        }
        // The subtype is read from the light after a possible change of kind above. A light that
        // has just become a spot gets the beam values in the same pass, and one that has stopped
        // being a spot is left out.
        if (light->attributes.subtype == kLightSpot) {
            if (coneChanged && RealsDiffer(light->coneAngle, cone)) {
                light->coneAngle = cone;
                written = true;
            }
            // The penumbra stays inside half of this light's own cone, which may differ from the one shown.
            const double ownPenumbra = std::min(penumbra, light->coneAngle / 2);
            if (penumbraChanged && RealsDiffer(light->penumbraAngle, ownPenumbra)) {
                light->penumbraAngle = ownPenumbra;
                written = true;
            }
            if (exponentChanged && RealsDiffer(light->spotExponent, exponent)) {
                light->spotExponent = exponent;
                written = true;
            }
            // Switch off (0) removes the name. Switch on (1) gives a newly chosen name to every
            // spot. A mixed switch (-1) gives the chosen name only to spots that already have a
            // texture, so the others stay without one.
            if (mTextureFlag || mTextureOnFlag) {
                const bool named = !light->GetTextureName().IsEmpty();
                if (mTextureOn == 0) {
                    if (named) {
                        light->SetTextureName(nullptr);
                        written = true;
                    }
                } else if ((mTextureOn == 1 || named) && mTextureFlag &&
                           !SameLightText(light->GetTextureName(), mTextureName)) {
                    light->SetTextureName(mTextureName.Text());
                    written = true;
                }
            }
        }
        if (written)
            MarkDependentsDirty(1, light, 1);
    }
}

// --- Light shadow ---

LightShadowEditPage::LightShadowEditPage(ObjectInfoDialog* dialog, int32_t flags)
    : EditPage(dialog, kLightShadowPageCode, StringRef(5572).GetText(), flags) {
    mShadowBox =
        new MultiValueCheckBox(dialog, kShadowOnBox, 0, StringRef(2421).GetText(), IntRect{7, 6, 129, 22});
    // The click also reaches the page, which enables the other controls by it.
    mShadowBox->SetKeepUnhandled(true);
    AddControl(mShadowBox, false);
    mTypeCombo = new ComboBox(dialog, kShadowTypeCombo, kStyleItemData, IntRect{7, 32, 129, 162});
    AddControl(mTypeCombo, false);
    // Stops at the first code without a name. Type codes thus run from 1 without gaps in the list,
    // and ShowValues relies on this when it selects type 3 at index 2.
    for (int type = 1; const String* name = ShadowEdgeName(type); ++type)
        mTypeCombo->AddItem(name->Text(), type);
    // Builds a label with a slider 15 units below it: with top 58 the label spans 58 to 71 and the
    // slider 73 to 91. The slider is returned so that its range can be set.
    auto slider = [&](int32_t labelId, uint32_t text, int32_t top, int32_t id) {
        AddPageLabel(*this, dialog, labelId, IntRect{4, top, 210, top + 13}, text, 0);
        auto* control = new SliderControl(dialog, id, 0, IntRect{24, top + 15, 210, top + 33});
        AddControl(control, false);
        return control;
    };
    mSoftnessSlider = slider(kShadowSoftnessLabel, 5573, 58, kShadowSoftness);
    mSoftnessSlider->SetRealRange(0.1, 4.1, 1000, 0);
    // A line step is a twentieth of the range and a page step a fifth: 4.0 * 0.05 = 0.2 and 4.0 *
    // 0.2 = 0.8.
    mSoftnessSlider->SetLineStepReal((4.1 - 0.1) * 0.05);
    mSoftnessSlider->SetPageStepReal((4.1 - 0.1) * 0.2);
    mResolutionSlider = slider(kShadowResolutionLabel, 5574, 96, kShadowResolution);
    mResolutionSlider->SetRange(32, 2048, 0);
    mResolutionSlider->SetLineStep(100);
    mResolutionSlider->SetPageStep(403);
    mSamplesSlider = slider(kShadowSamplesLabel, 5575, 134, kShadowSamples);
    mSamplesSlider->SetRange(1, 16, 0);
    mSamplesSlider->SetLineStep(1);
    mSamplesSlider->SetPageStep(2);
}

// The -1 values lie below every slider's range, so they cannot be mistaken for a setting the user
// made.
void LightShadowEditPage::Reset() {
    EditPage::Reset();
    mType = -1;
    mSoftness = -1.0;
    mResolution = mSamples = -1;
    mTypeFlag = mSoftnessFlag = mResolutionFlag = mSamplesFlag = 0;
}

// Follows the same scheme as the light page, except that the shadow switch is handed to its box,
// which merges the values itself. That is why it is added before the test for the first light.
bool LightShadowEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* light = dynamic_cast<LightEntity*>(entity);
    if (!light || entity->Kind() != kLightKind)
        return Refuse();
    mShadowBox->AddValue(light->castsShadows);
    if (mEntities.empty()) {
        mType = light->shadowPreset;
        mSoftness = light->shadowSoftness;
        mSamples = light->shadowQuality;
        mResolution = light->shadowResolution;
    } else {
        if (light->shadowPreset != mType)
            mTypeFlag = 1;
        if (RealsDiffer(light->shadowSoftness, mSoftness))
            mSoftnessFlag = 1;
        if (light->shadowQuality != mSamples)
            mSamplesFlag = 1;
        if (light->shadowResolution != mResolution)
            mResolutionFlag = 1;
    }
    AppendEntity(entity);
    return mActive != 0;
}

// Fills the type list and the sliders, then lowers the flags and lets UpdateControls decide
// whether the collected values or a preset's are displayed.
bool LightShadowEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    if (mTypeFlag) {
        mType = -1;
        mTypeCombo->NativeSelectIndex(-1);
    } else if (mType < 1 || !mTypeCombo->NativeSelectIndex(mType - 1)) {
        // A type the list does not hold shows as the first.
        mType = 1;
        mTypeCombo->NativeSelectIndex(0);
    }
    if (mSoftnessFlag)
        mSoftness = -1.0;
    mSoftnessSlider->SetValue(mSoftness);
    if (mResolutionFlag)
        mResolution = -1;
    SetShadowSliderPosition(mResolutionSlider, mResolution);
    if (mSamplesFlag)
        mSamples = -1;
    SetShadowSliderPosition(mSamplesSlider, mSamples);
    mTypeFlag = mSoftnessFlag = mResolutionFlag = mSamplesFlag = 0;
    // This has to follow the selection of the type, because mType decides what the sliders show
    // and whether they are enabled.
    UpdateControls();
    return true;
}

void LightShadowEditPage::UpdateControls() {
    if (!mDialog)
        return;
    // A mixed box counts as on.
    const bool on = !mShadowBox->IsUnchecked();
    mDialog->EnableControl(kShadowTypeCombo, on);
    // The collected values are put back here, since a preset shown earlier has moved the sliders.
    // For lights with different resolutions the slider stands at 32, but without a flag Apply
    // leaves their own values alone.
    if (mType == kCustomShadow) {
        mSoftnessSlider->SetValue(mSoftness);
        SetShadowSliderPosition(mResolutionSlider, mResolution);
        SetShadowSliderPosition(mSamplesSlider, mSamples);
    } else {
        int32_t resolution = 0, samples = 0;
        double softness = 0, tolerance = 0;
        // The type's own values are shown; the page keeps its collected ones for the custom type.
        if (GetShadowEdgePreset(mType, &resolution, &softness, &samples, &tolerance)) {
            mSoftnessSlider->SetValue(softness);
            SetShadowSliderPosition(mResolutionSlider, resolution);
            SetShadowSliderPosition(mSamplesSlider, samples);
        }
    }
    // Both conditions are needed: with shadows switched off, even the custom type's sliders are
    // disabled.
    const bool custom = on && mType == kCustomShadow;
    for (int32_t id : {kShadowSoftnessLabel, kShadowSoftness, kShadowResolutionLabel, kShadowResolution,
                       kShadowSamplesLabel, kShadowSamples})
        mDialog->EnableControl(id, custom);
}

void LightShadowEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == kShadowOnBox && event.reason == kEventCheckClick) {
        UpdateControls();
        event.handled = 1;
        return;
    }
    if (id == kShadowTypeCombo && event.reason == kEventListSelChange) {
        int32_t type = 0;
        // The index is tested first, so that item data is read only when something is selected.
        // The type comes from the item data, not from the position.
        if (LightPageSelection(mTypeCombo) >= 0 && mTypeCombo->GetSelectedData(&type) && type != mType) {
            mType = static_cast<int16_t>(type);
            mTypeFlag = 1;
            UpdateControls();
        }
        return;
    }
    // Accepts the slider reasons in this range except drag and drop, so the fields are not
    // rewritten for those two events.
    const bool sliderMove = event.reason >= kEventSliderValChange && event.reason <= kEventSliderValMin &&
                            event.reason != kEventSliderValDrag && event.reason != kEventSliderValDrop;
    if (!sliderMove)
        return;
    uint16_t position = 0;
    // The slider writes straight into mSoftness, whereas resolution and samples pass through a
    // 16-bit position into their 32-bit fields.
    if (id == kShadowSoftness && mSoftnessSlider->GetValue(&mSoftness)) {
        mSoftnessFlag = 1;
    } else if (id == kShadowResolution && mResolutionSlider->GetPosition(&position)) {
        mResolution = position;
        mResolutionFlag = 1;
    } else if (id == kShadowSamples && mSamplesSlider->GetPosition(&position)) {
        mSamples = position;
        mSamplesFlag = 1;
    }
}

// Writes only flagged fields, and each only where the light differs. Picking a preset type stores
// the type alone; the light's own softness, resolution and samples stay as they were and return
// when the custom type is chosen.
void LightShadowEditPage::Apply() {
    int16_t shadowOn = 0;
    const bool onChanged = mShadowBox->GetChanged(&shadowOn);
    // shadowOn means something only when GetChanged reports a change, so onChanged guards its use
    // in the loop as well.
    if (!mTypeFlag && !mSoftnessFlag && !mResolutionFlag && !mSamplesFlag && !onChanged)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* light = static_cast<LightEntity*>(entity);
        bool written = false;
        // Recorded for each light before its fields are compared, so the old values are held
        // whichever of them is written below.
        light->RecordUndo(7, 0);
        if (onChanged && light->castsShadows != shadowOn) {
            light->castsShadows = shadowOn;
            written = true;
        }
        if (mTypeFlag && light->shadowPreset != mType) {
            light->shadowPreset = mType;
            written = true;
        }
        if (mSoftnessFlag && RealsDiffer(light->shadowSoftness, mSoftness)) {
            light->shadowSoftness = mSoftness;
            written = true;
        }
        if (mSamplesFlag && light->shadowQuality != mSamples) {
            light->shadowQuality = mSamples;
            written = true;
        }
        if (mResolutionFlag && light->shadowResolution != mResolution) {
            light->shadowResolution = mResolution;
            written = true;
        }
        if (written)
            MarkDependentsDirty(1, light, 1);
    }
}
