// The Mass Properties dialog: items, materials, units and density, and what OK writes to the drawing.
#include "Dialogs/MassPropertiesDialog.h"

#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/InquiryMarkers.h"
#include "Dialogs/MassPropItem.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Utf8Text.h"
#include "Model/EntityList.h"
#include "Platform/SysControls.h"
#include "Platform/SysFileDialog.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

#include <cmath>

namespace {

// Some ids are the first of a run. The three centroid fields take 109 to 111, and each later row
// has its label first and its three fields right after it, so 112 is followed by 113 to 115. The
// constructor, RefreshValues and the hiding of rows compute ids from this layout, so a new id must
// not be put inside a run.
constexpr int32_t kItemList = 101;
constexpr int32_t kMaterialList = 102;
constexpr int32_t kMassField = 103;
constexpr int32_t kMassUnitLabel = 104;
constexpr int32_t kVolumeField = 105;
constexpr int32_t kVolumeUnitLabel = 106;
constexpr int32_t kDensityLabel = 107;
constexpr int32_t kDensityField = 108;
constexpr int32_t kCentroidFields = 109;
constexpr int32_t kInertiaLabel = 112;
constexpr int32_t kInertiaFields = 113;
constexpr int32_t kProductsLabel = 116;
constexpr int32_t kProductFields = 117;
constexpr int32_t kPrincipalLabel = 120;
constexpr int32_t kPrincipalFields = 121;
constexpr int32_t kAxisRows = 124; // label, then three fields, for each of the three axes
constexpr int32_t kUnitsList = 136;
constexpr int32_t kGramsOuncesBox = 137;
constexpr int32_t kReportBox = 138;
constexpr int32_t kCentroidPointsBox = 139;
constexpr int32_t kPrincipalAxesBox = 140;

constexpr int16_t kSignificant = 200;
constexpr int kGroupMarkerStyle = 12;
const char16_t kMassSection[] = u"Mass Properties";
const char16_t kUnitsKey[] = u"CurUnits";
const char16_t kGramsKey[] = u"UseGramsOunces";

// Three value columns of the rows below the centroid.
IntRect Column(int column, int top) {
    // The columns are 73 wide with a gap of 3: 143 to 216, 219 to 292, 295 to 368. The centroid
    // row uses them too.
    static const int kLeft[3] = {143, 219, 295};
    static const int kRight[3] = {216, 292, 368};
    return IntRect{kLeft[column], top, kRight[column], top + 21};
}

// The texts of the grams/ounces column, by unit: inch, foot, feet-inches, millimetre, centimetre, metre.
const char16_t* GramsOuncesText(int16_t unit, bool inertia) {
    static const char16_t* const kDensity[] = {u"oz/in3", u"oz/ft3", u"oz/ft3", u"g/mm3", u"g/cm3", u"g/m3"};
    static const char16_t* const kInertia[] = {u"oz-in2", u"oz-ft2", u"oz-ft2", u"g-mm2", u"g-cm2", u"g-m2"};
    // Yards and decimetres have no slot in the two tables, so they are answered before the range
    // check, which would turn them away.
    if (unit == kUnitYard)
        return inertia ? u"oz-ft2" : u"oz/ft3";
    if (unit == kUnitDecimetre)
        return inertia ? u"g-dm2" : u"g/dm3";
    // Null is a normal answer: GetDensityUnitText and GetInertiaUnitText then fall back on the
    // general unit names.
    if (unit < 1 || unit > 6)
        return nullptr;
    return inertia ? kInertia[unit - 1] : kDensity[unit - 1];
}

// Counts characters, not UTF-16 units, so that a label is padded and cut at character boundaries.
int32_t CharacterCount(const String& text) {
    int32_t count = 0;
    for (int i = 0; i < text.Length(); ++i)
        if (text[i] < 0xDC00 || text[i] > 0xDFFF)
            ++count;
    return count;
}

// The label right-aligned in `width` characters and cut to that many (the report's "%*.*s", done by
// characters so that UTF-8 text is never cut inside a character).
String PadLabel(const String& label, int32_t width) {
    String cut;
    int32_t taken = 0;
    for (int i = 0; i < label.Length(); ++i) {
        const char16_t c = label[i];
        const bool starts = c < 0xDC00 || c > 0xDFFF;
        // The loop may stop only where a new character starts. With width 1 and a leading
        // surrogate pair, the high half makes taken 1, the low half is still appended, and the
        // next character ends the loop.
        if (starts && taken == width)
            break;
        if (starts)
            ++taken;
        cut.AppendChar(c);
    }
    String out;
    for (int32_t i = taken; i < width; ++i)
        out.AppendChar(u' ');
    out += cut;
    return out;
}

} // namespace

// A null or empty list still builds a whole dialog, only without items; OnOpen then reports that
// and ends it. The list is read here only, and the pointer to it is not kept.
MassPropertiesDialog::MassPropertiesDialog(DynArray* solids, int32_t a, int32_t b)
    : DialogBase(nullptr, NumberedText(2762).Text(), IntRect{80, 98, 590, 403}, kModal | ControlFlags(a), b,
                 kMassSection) {
    const int32_t count = solids ? solids->GetCount() : 0;
    MassPropItem* group = nullptr;
    // The group goes in first, so it has index 0 and is what OnOpen shows at the start. Three
    // solids give four items: the group at 0 and the solids at 1 to 3. A single solid gets no
    // group and is itself item 0.
    if (count >= 2) {
        group = new MassPropItem(nullptr);
        mItems.Append(group);
    }
    for (int32_t i = 0; i < count; ++i) {
        auto* item = new MassPropItem(static_cast<DrawingEntity*>(solids->At(i)));
        mItems.Append(item);
        if (group)
            group->AddMember(item);
    }
    mMaterials = new MaterialTable;
    // The unit has to be known before the grams/ounces box is made below, whose text depends on
    // it. OnOpen may replace it by the stored unit.
    mUnit = GetDrawingUnit();

    AddControl(new Label(this, -1, kRightAligned, IntRect{9, 10, 74, 23}, NumberedText(2847).Text()));
    mItemList = new ComboBox(this, kItemList, 0, IntRect{79, 6, 362, 305});
    AddControl(mItemList);
    AddControl(new Label(this, -1, kRightAligned, IntRect{9, 34, 74, 47}, NumberedText(2763).Text()));
    mMaterialList = new ComboBox(this, kMaterialList, 0, IntRect{79, 30, 362, 305});
    AddControl(mMaterialList);
    AddControl(new BoxControl(this, -1, kEtched, IntRect{6, 57, 365, 59}));
    AddControl(new Label(this, -1, kRightAligned, IntRect{9, 69, 74, 82}, NumberedText(2764).Text()));
    // Volumes, masses, densities and inertia are no lengths: their fields are bound to no unit.
    AddControl(new EditBox(this, kVolumeField, kReadOnly, u"99.9999", IntRect{79, 65, 142, 86}, 0));
    AddControl(new Label(this, kVolumeUnitLabel, 0, IntRect{147, 69, 192, 82}, NumberedText(2765).Text()));
    AddControl(new Label(this, -1, kRightAligned, IntRect{9, 94, 74, 107}, NumberedText(2766).Text()));
    AddControl(new EditBox(this, kMassField, kReadOnly, u"99.9999", IntRect{79, 90, 142, 111}, 0));
    AddControl(new Label(this, kMassUnitLabel, 0, IntRect{147, 94, 192, 107}, NumberedText(2767).Text()));
    AddControl(
        new Label(this, kDensityLabel, kRightAligned, IntRect{197, 82, 292, 95}, NumberedText(2768).Text()));
    mDensityField = new EditBox(this, kDensityField, 0, u"", IntRect{297, 79, 362, 100}, 0);
    AddControl(mDensityField);
    AddControl(new BoxControl(this, -1, kEtched, IntRect{6, 118, 365, 120}));
    AddControl(new Label(this, -1, kRightAligned, IntRect{9, 130, 139, 143}, NumberedText(2769).Text()));
    for (int i = 0; i < 3; ++i)
        AddControl(new EditBox(this, kCentroidFields + i, kReadOnly, u"99.9999", Column(i, 126), -1));
    // Each row needs four consecutive ids: the label's, then the label's plus 1 to 3 for its
    // fields. The axis rows therefore start at 124, 128 and 132.
    const struct {
        int32_t label;
        uint32_t text;
        int top;
    } rows[] = {{kInertiaLabel, 2778, 151}, {kProductsLabel, 2779, 176}, {kPrincipalLabel, 2780, 201},
                {kAxisRows, 2770, 226},     {kAxisRows + 4, 2771, 251},  {kAxisRows + 8, 2772, 276}};
    for (const auto& row : rows) {
        AddControl(new Label(this, row.label, kRightAligned, IntRect{9, row.top + 4, 139, row.top + 17},
                             NumberedText(row.text).Text()));
        for (int i = 0; i < 3; ++i)
            AddControl(new EditBox(this, row.label + 1 + i, kReadOnly, u"99.9999", Column(i, row.top), 0));
    }
    AddControl(new GroupBox(this, -1, 0, IntRect{377, 136, 504, 203}, NumberedText(2407).Text()));
    mUnitsList = new ComboBox(this, kUnitsList, 0, IntRect{384, 153, 497, 353});
    AddControl(mUnitsList);
    mGramsOuncesBox =
        new CheckBox(this, kGramsOuncesBox, 0, NumberedText(IsMetricUnit(mUnit) ? 5071 : 5072).Text(),
                     IntRect{384, 180, 497, 195});
    AddControl(mGramsOuncesBox);
    AddControl(new GroupBox(this, -1, 0, IntRect{377, 218, 504, 297}, NumberedText(2773).Text()));
    mCentroidPointsBox =
        new CheckBox(this, kCentroidPointsBox, 0, NumberedText(2774).Text(), IntRect{385, 237, 496, 252});
    AddControl(mCentroidPointsBox);
    mReportBox = new CheckBox(this, kReportBox, 0, NumberedText(2775).Text(), IntRect{385, 256, 496, 271});
    AddControl(mReportBox);
    mPrincipalAxesBox =
        new CheckBox(this, kPrincipalAxesBox, 0, NumberedText(4134).Text(), IntRect{385, 275, 496, 290});
    AddControl(mPrincipalAxesBox);
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{419, 12, 504, 38}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{419, 50, 504, 76}));
    for (int16_t unit = kUnitInch; unit <= kUnitMetre; ++unit) {
        String name;
        // OnOpen makes the name of the drawing's unit with the same arguments, because it selects
        // the list row by its text.
        GetUnitName(unit, 1, name, true);
        mUnitsList->AddItem(name.Text(), unit);
    }
    // The controls that name the unit keep the room of every unit's texts: what lies to their right would
    // otherwise move sideways whenever another unit is shown.
    const int16_t shownUnit = mUnit, shownGrams = mGramsOunces;
    for (int16_t unit = kUnitInch; unit <= kUnitMetre; ++unit) {
        for (int16_t grams = 0; grams < 2; ++grams) {
            // UnitLabelTexts takes its unit and mass choice from these two members, so they are
            // set to each combination in turn just to collect the texts.
            mUnit = unit;
            mGramsOunces = grams;
            for (const auto& [id, text] : UnitLabelTexts())
                if (DialogControl* control = FindControl(id))
                    SYS_KeepRoomForText(control->Window(), text.Text());
        }
    }
    // The real choice must be back before the layout is finished; otherwise the dialog would go on
    // with the last combination of the loop, metres with grams.
    mUnit = shownUnit;
    mGramsOunces = shownGrams;
    FinishLayout(0x10000000, nullptr);
}

// The dialog owns the group and the single items alike. The group only refers to its members, so
// deleting every entry of mItems frees each item once. Going backwards leaves the group, at index
// 0, until last.
MassPropertiesDialog::~MassPropertiesDialog() {
    for (int32_t i = mItems.GetCount() - 1; i >= 0; --i)
        delete GetItem(i);
    delete mMaterials;
}

// Gives the texts for the current mUnit and mGramsOunces. The constructor uses them to reserve
// room and RefreshValues to write the labels, so a control whose text depends on the unit belongs
// in this list to get both.
std::vector<std::pair<int32_t, String>> MassPropertiesDialog::UnitLabelTexts() const {
    std::vector<std::pair<int32_t, String>> out = {{kVolumeUnitLabel, GetVolumeUnitText()},
                                                   {kMassUnitLabel, GetMassUnitText()}};
    const String density = GetDensityUnitText(), inertia = GetInertiaUnitText();
    const struct {
        int32_t id;
        uint32_t text;
        const String* unit;
    } labels[] = {{kDensityLabel, 2768, &density},
                  {kInertiaLabel, 2778, &inertia},
                  {kProductsLabel, 2779, &inertia},
                  {kPrincipalLabel, 2780, &inertia}};
    for (const auto& label : labels) {
        String text;
        text.Format(u"%s (%s)", NumberedText(label.text).Text(), label.unit->Text());
        out.emplace_back(label.id, text);
    }
    out.emplace_back(kGramsOuncesBox, NumberedText(IsMetricUnit(mUnit) ? 5071 : 5072));
    return out;
}

// Items give masses in pounds or kilograms; this factor turns them into what is shown. With
// grams/ounces on, 2.5 kg shows as 2500 and 2 lb as 32. Densities and moments carry a mass too and
// need the same factor, and a typed density is divided by it.
double MassPropertiesDialog::GetMassFactor() const {
    if (!mGramsOunces)
        return 1;
    return IsMetricUnit(mUnit) ? 1000 : 16;
}

String MassPropertiesDialog::GetVolumeUnitText() const {
    return GetVolumeUnitName(mUnit);
}

String MassPropertiesDialog::GetMassUnitText() const {
    const bool metric = IsMetricUnit(mUnit);
    if (mGramsOunces)
        return NumberedText(metric ? 5073 : 5074);
    return NumberedText(metric ? 3772 : 3773);
}

String MassPropertiesDialog::GetDensityUnitText() const {
    const char16_t* text = mGramsOunces ? GramsOuncesText(mUnit, false) : nullptr;
    return text ? String(text) : GetDensityUnitName(mUnit);
}

String MassPropertiesDialog::GetInertiaUnitText() const {
    const char16_t* text = mGramsOunces ? GramsOuncesText(mUnit, true) : nullptr;
    return text ? String(text) : GetInertiaUnitName(mUnit);
}

void MassPropertiesDialog::SetValue(int32_t id, double value, int16_t unit) {
    if (DialogControl* field = FindControl(id))
        field->SetDouble(value, kSignificant, kDefaultFormat, unit);
}

void MassPropertiesDialog::OnEvent(int32_t id, vekEvent& event) {
    const uint32_t reason = event.reason;
    if (id == kDialogId && reason == kEventDialogOpening) {
        OnOpen();
    } else if (id == kItemList && reason == kEventListSelChange) {
        OnItemSelected();
    } else if (id == kMaterialList && reason == kEventListSelChange) {
        OnMaterialSelected();
    } else if (id == kUnitsList && reason == kEventListSelChange) {
        OnUnitsSelected();
    } else if (id == kGramsOuncesBox && reason == kEventCheckClick) {
        OnGramsOuncesToggled();
    } else if (id == kDensityField && reason == kEventTextChange) {
        OnDensityEdited();
    } else if (id == kIdOk && reason == kEventButtonClick) {
        OnOK();
    } else if (id == kIdCancel && reason == kEventButtonClick) {
        OnCancel();
    } else {
        return;
    }
    // Reached only after one of the handlers above has run. Other events leave through the else
    // branch with the flag untouched.
    event.handled = 1;
}

void MassPropertiesDialog::OnOpen() {
    // This check comes before any use of GetItem(0), which needs at least one item.
    if (mItems.GetCount() == 0) {
        MessageBox(1, NumberedText(4135).Text(), nullptr);
        EndModal(0);
        return;
    }
    for (int32_t i = 0; i < mItems.GetCount(); ++i)
        mItemList->AddItem(GetItem(i)->GetName().Text(), i);
    EnableControl(kItemList, mItems.GetCount() >= 2);
    // This row must stay the first one: ShowItem and OnDensityEdited select index 0 for an item
    // without a material. Its value of -1 is also the id of such an item.
    mMaterialList->AddItem(NumberedText(2998).Text(), -1);
    int32_t cursor = -1;
    for (MaterialEntry* entry = mMaterials->First(&cursor); entry; entry = mMaterials->Next(&cursor)) {
        const String display = entry->GetDisplayName(true);
        mMaterialList->AddItem(display.Text(), entry->GetId());
    }

    const String& file = GetSettingsFile();
    const String& section = GetSectionName();
    String units;
    int16_t code = mUnit;
    IniGetString(section.Text(), kUnitsKey, u"", &units, file.Text());
    // A stored unit that can be parsed replaces the drawing's; otherwise the text becomes the name
    // of the drawing's unit. Either way the text and mUnit belong together for the selection
    // below.
    if (units.IsEmpty() || !ParseUnitName(units, &code))
        GetUnitName(mUnit, 1, units, true);
    else
        mUnit = code;
    // The list holds only the units from inch to metre. If the text cannot be selected or the unit
    // lies outside that range, as for a drawing in yards with nothing stored, row and unit both go
    // to inches, so that they agree.
    if (!mUnitsList->NativeSelectText(units.Text()) || mUnit < kUnitInch || mUnit > kUnitMetre) {
        mUnitsList->NativeSelectIndex(0);
        mUnit = kUnitInch;
    }
    mGramsOunces = IniGetBool(section.Text(), kGramsKey, 0, file.Text()) ? 1 : 0;
    mGramsOuncesBox->SetCheck(mGramsOunces);

    // The current item is set before the row is selected, so a selection event for row 0 would
    // find nothing to change. ShowItem gets true because the constructor made the labels without
    // their units.
    mCurrentItem = GetItem(0);
    mItemList->NativeSelectIndex(0);
    ShowItem(true);
}

void MassPropertiesDialog::ShowItem(bool withLabels) {
    // The old highlight has to go before the new one comes. A group highlights all its members, so
    // turning it off afterwards would also take the highlight from a member that has just been
    // selected.
    if (mShownItem && mShownItem != mCurrentItem)
        mShownItem->Highlight(false);
    mCurrentItem->Highlight(true);
    bool densityDiffers = false, materialDiffers = false;
    // Unit 0 gives pounds per cubic inch, the unit of the material table, so the two densities can
    // be compared directly below.
    const double density = mCurrentItem->GetDensity(0, &densityDiffers);
    const int16_t id = mCurrentItem->GetMaterialId(&materialDiffers);
    mCurrentMaterial = mMaterials->FindById(id);
    // An id alone does not make the material current: its density must also match the item's. A
    // solid with a known material id but another density is shown without a material.
    if (mCurrentMaterial && std::fabs(mCurrentMaterial->GetDensity() - density) >= kSameDensity)
        mCurrentMaterial = nullptr;
    if (densityDiffers)
        mDensityField->SetText(u"");
    else
        SetValue(kDensityField, VolumeWeightToUnit(density, mUnit) * GetMassFactor(), 0);
    if (mCurrentMaterial) {
        const String display = mCurrentMaterial->GetDisplayName(true);
        if (mMaterialList->NativeSelectText(display.Text())) {
            RefreshValues(withLabels);
            mShownItem = mCurrentItem;
            return;
        }
    }
    // A group of mixed materials is kept apart from row 0, which would say that the item has no
    // material at all.
    if (materialDiffers)
        mMaterialList->NativeSelectText(nullptr);
    else
        mMaterialList->NativeSelectIndex(0);
    RefreshValues(withLabels);
    mShownItem = mCurrentItem;
}

// Asks the current item for every value again in the dialog's unit. Without labels the density
// field is left alone, since the call may come from OnDensityEdited while the user is typing in
// that field.
void MassPropertiesDialog::RefreshValues(bool withLabels) {
    MassPropItem* item = mCurrentItem;
    if (!item)
        return;
    const double factor = GetMassFactor();
    if (withLabels) {
        SetValue(kDensityField, item->GetDensity(mUnit) * factor, 0);
        for (const auto& [id, text] : UnitLabelTexts())
            SetControlText(id, text.Text());
    }
    SetValue(kVolumeField, item->GetVolume(mUnit), 0);
    SetValue(kMassField, item->GetMass(mUnit) * factor, 0);
    // The centroid is a length in the dialog's unit, which may differ from the drawing's.
    const Vec3 centroid = item->GetCentroid(mUnit);
    SetValue(kCentroidFields, centroid.x, mUnit);
    SetValue(kCentroidFields + 1, centroid.y, mUnit);
    SetValue(kCentroidFields + 2, centroid.z, mUnit);
    // Components 0 to 2 are xx, yy, zz and 3 to 5 are yz, zx, xy. For i = 1, field 114 gets yy,
    // field 118 gets zx and field 122 the second principal moment.
    for (int i = 0; i < 3; ++i) {
        SetValue(kInertiaFields + i, item->GetInertia(i, mUnit) * factor, 0);
        SetValue(kProductFields + i, item->GetInertia(3 + i, mUnit) * factor, 0);
        SetValue(kPrincipalFields + i, item->GetPrincipalMoment(i, mUnit) * factor, 0);
    }
    const MassProperties& properties = item->GetProperties();
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < 3; ++i)
            SetValue(kAxisRows + 4 * axis + 1 + i, properties.principalAxes[axis][i], 0);
    // Ids 120 to 135 are the principal moments and the three axis rows, labels included. They are
    // hidden for a group, which has no principal values, and shown again for a single solid.
    for (int32_t id = kPrincipalLabel; id <= kAxisRows + 11; ++id)
        ShowControl(id, !item->IsGroup());
}

void MassPropertiesDialog::OnItemSelected() {
    int32_t index = -1;
    if (!mItemList->NativeGetSelection(&index, nullptr) || index < 0 || index >= mItems.GetCount())
        return;
    if (GetItem(index) == mCurrentItem)
        return;
    mCurrentItem = GetItem(index);
    ShowItem(false);
}

void MassPropertiesDialog::OnMaterialSelected() {
    String text;
    if (!mMaterialList->NativeGetSelectedText(text))
        return;
    // The row's text has the category in front, which FindByName drops. The bare name is enough,
    // because the table keeps only one material of a name.
    MaterialEntry* entry = mMaterials->FindByName(text);
    if (entry && entry != mCurrentMaterial) {
        mCurrentMaterial = entry;
        ApplyMaterial();
    }
}

void MassPropertiesDialog::ApplyMaterial() {
    const double density = mCurrentMaterial ? mCurrentMaterial->GetDensity() : 0;
    const int16_t id = mCurrentMaterial ? mCurrentMaterial->GetId() : -1;
    SetValue(kDensityField, VolumeWeightToUnit(density, mUnit) * GetMassFactor(), 0);
    // On a group this reaches all the members. Only the items change here; the solids in the
    // drawing are written by OnOK.
    mCurrentItem->SetDensity(density);
    mCurrentItem->SetMaterialId(id);
    RefreshValues(false);
}

void MassPropertiesDialog::OnUnitsSelected() {
    String text;
    int16_t code = 0;
    if (!mUnitsList->NativeGetSelectedText(text) || !ParseUnitName(text, &code) || code == mUnit)
        return;
    mUnit = code;
    RefreshValues(true);
    // The choice is stored at once, so Cancel does not take it back. The text is the list's own,
    // which lets OnOpen select the row by it next time.
    IniPutString(GetSectionName().Text(), kUnitsKey, text.Text(), GetSettingsFile().Text());
}

void MassPropertiesDialog::OnGramsOuncesToggled() {
    mGramsOunces = mGramsOuncesBox->IsChecked() ? 1 : 0;
    RefreshValues(true);
    IniPutBool(GetSectionName().Text(), kGramsKey, mGramsOunces != 0, GetSettingsFile().Text());
}

void MassPropertiesDialog::OnDensityEdited() {
    // The dialog's own writing of the field is no edit of the user's.
    if (mDensityField->GetTextChangedFlag()) {
        // The flag is used up by one event, so the next one counts as typing. Without this return,
        // ApplyMaterial's own write to the field would come back here and clear the material just
        // chosen.
        mDensityField->ClearTextChangedFlag();
        return;
    }
    double value = 0;
    // While the text is no number, the mass field shows a message and the item keeps its last
    // density.
    if (!mDensityField->GetDouble(&value)) {
        SetControlText(kMassField, NumberedText(809).Text());
        return;
    }
    // Undoes the display conversion in reverse order. In metres with grams, a typed 7850000 g/m3
    // is first divided to 7850 kg/m3 and then becomes about 0.2836 pounds per cubic inch, the unit
    // that items store.
    const double density = VolumeWeightFromUnit(value / GetMassFactor(), mUnit);
    mCurrentItem->SetDensity(density);
    mCurrentItem->SetMaterialId(-1);
    mMaterialList->NativeSelectIndex(0);
    // OnMaterialSelected ignores the entry that is already current, so without this the user could
    // not pick the same material again after typing a density.
    mCurrentMaterial = nullptr;
    RefreshValues(false);
}

void MassPropertiesDialog::WriteItemsBack(bool points, bool axes) {
    bool opened = false;
    for (int32_t i = 0; i < mItems.GetCount(); ++i) {
        MassPropItem* item = GetItem(i);
        // The group is passed over because its members are in the same list and already carry what
        // was set on the group. All changed solids share one undo group, opened at the first of
        // them: two changed out of five give one group with two recorded items.
        if (!item->IsGroup() && item->IsChanged()) {
            if (!opened) {
                BeginUndo(NumberedText(5964).Text());
                opened = true;
            }
            item->ApplyToSolid(true);
        }
        // Markers are placed in inches whatever unit the dialog shows; mUnit affects only the
        // displayed values and the report.
        const Vec3 centroid = item->GetCentroid(0);
        if (points) {
            auto* point = new PointEntity(&centroid);
            if (item->IsGroup())
                point->attributes.lineAttributes.SetStartArrow(kGroupMarkerStyle);
            AddInquiryMarker(point, opened, NumberedText(4136).Text());
        }
        if (axes && !item->IsGroup()) {
            static const int kColors[3][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
            const MassProperties& properties = item->GetProperties();
            for (int axis = 0; axis < 3; ++axis) {
                // The line runs from the centroid along the axis vector: centroid (1, 2, 0) and
                // axis (0, 1, 0) give the end (1, 3, 0). Axes 0, 1 and 2 are red, blue and green.
                const Vec3 end{centroid.x + properties.principalAxes[axis][0],
                               centroid.y + properties.principalAxes[axis][1],
                               centroid.z + properties.principalAxes[axis][2]};
                auto* line = new LineEntity(centroid, end);
                line->SetColorRgb(kColors[axis][0], kColors[axis][1], kColors[axis][2]);
                AddInquiryMarker(line, opened, NumberedText(4136).Text());
            }
        }
    }
    if (opened)
        EndUndo();
}

// The report comes from the items, not from the drawing, and its failure or cancellation does not
// stop the dialog from closing with 1. The highlight must go on both ways out, since it changes
// how the solid is drawn.
void MassPropertiesDialog::OnOK() {
    WriteItemsBack(mCentroidPointsBox->IsChecked(), mPrincipalAxesBox->IsChecked());
    if (mReportBox->IsChecked())
        WriteReport();
    if (mShownItem)
        mShownItem->Highlight(false);
    EndModal(1);
}

void MassPropertiesDialog::OnCancel() {
    if (mShownItem)
        mShownItem->Highlight(false);
    EndModal(0);
}

void MassPropertiesDialog::WriteReport() {
    DrawingFileName name;
    // Cancelling the file choice skips the report only; the changes to the drawing are already
    // written by then.
    if (!SYS_SaveFileDialog(kLogFormat, name))
        return;
    String path;
    name.GetFullPath(path);
    std::FILE* file = OpenDrawingFile(kLogFileType, kFileModeWrite, path.Text(), nullptr);
    if (!file)
        return;
    for (int32_t i = 0; i < mItems.GetCount(); ++i)
        FormatMassPropertiesReport(file, GetItem(i));
    CloseDrawingFile(file, kLogFileType);
}

// Measures the labels 4140 to 4148, the ones that the report's rows use, so that the colons line
// up in any language. A row with a label outside this range could be cut if that label is much
// longer.
int32_t MassPropertiesDialog::GetReportLabelWidth() const {
    int32_t longest = 0;
    for (uint32_t number = 4140; number <= 4148; ++number) {
        const int32_t length = CharacterCount(NumberedText(number));
        if (length > longest)
            longest = length;
    }
    return longest;
}

void MassPropertiesDialog::FormatMassPropertiesReport(std::FILE* file, MassPropItem* item) {
    if (!file || !item)
        return;
    // The 3 extra characters indent even the longest label, and no label of the measured range is
    // ever cut.
    const int32_t width = GetReportLabelWidth() + 3;
    const double factor = GetMassFactor();
    const String rule(u"-----------------------------------------------------------");
    auto row = [&](uint32_t label, const String& values, bool emptyAfter) {
        String line = PadLabel(NumberedText(label), width);
        line += u":";
        line += values;
        WriteUtf8Line(file, line, emptyAfter);
    };
    auto three = [](double a, double b, double c) {
        String text;
        text.Format(u"%12.5lf %12.5lf %12.5lf", a, b, c);
        return text;
    };

    WriteUtf8Line(file, rule, false);
    String title;
    title.Format(u"%s %s", NumberedText(3468).Text(), item->GetName().Text());
    WriteUtf8Line(file, title, false);
    WriteUtf8Line(file, rule, false);

    String text;
    text.Format(u"%12.5lf %s ", item->GetVolume(mUnit), GetVolumeUnitText().Text());
    row(4140, text, false);

    bool densityDiffers = false, materialDiffers = false;
    const double density = item->GetDensity(mUnit, &densityDiffers);
    const int16_t id = item->GetMaterialId(&materialDiffers);
    const MaterialEntry* material = mMaterials->FindById(id);
    String remark;
    // The remark needs one density and one known material for the whole item. A mixed group gets
    // the mass alone.
    if (density > 0 && !densityDiffers && !materialDiffers && material) {
        const String display = material->GetDisplayName(true);
        // The density has the same factor as the mass: 0.00785 kg/cm3 with grams on is printed as
        // 7.850000 g/cm3.
        remark.Format(u"  @ %lf %s  %s", density * factor, GetDensityUnitText().Text(), display.Text());
    }
    text.Format(u"%12.5lf %s%s", item->GetMass(mUnit) * factor, GetMassUnitText().Text(), remark.Text());
    row(4141, text, false);

    const Vec3 centroid = item->GetCentroid(mUnit);
    row(4142, three(centroid.x, centroid.y, centroid.z), true);
    const String inertia = GetInertiaUnitText();
    text = three(item->GetIxx(mUnit) * factor, item->GetIyy(mUnit) * factor, item->GetIzz(mUnit) * factor);
    text.AppendFormat(u" (%s)", inertia.Text());
    row(4143, text, false);
    text = three(item->GetIyz(mUnit) * factor, item->GetIzx(mUnit) * factor, item->GetIxy(mUnit) * factor);
    text.AppendFormat(u" (%s)", inertia.Text());
    row(4144, text, true);
    // A group's report ends with the products of inertia, as the dialog hides its principal rows.
    if (item->IsGroup())
        return;
    text = three(item->GetPrincipalMoment1(mUnit) * factor, item->GetPrincipalMoment2(mUnit) * factor,
                 item->GetPrincipalMoment3(mUnit) * factor);
    text.AppendFormat(u" (%s)", inertia.Text());
    row(4145, text, false);
    const MassProperties& properties = item->GetProperties();
    for (int axis = 0; axis < 3; ++axis) {
        const double* v = properties.principalAxes[axis];
        text = three(v[0], v[1], v[2]);
        text += u" ";
        // Axes 0 to 2 take the labels 4146 to 4148. Only the last one asks for an empty line,
        // which parts this item from the next.
        row(4146 + axis, text, axis == 2);
    }
}

// The dialog ends with 1 on OK and with 0 on Cancel or when there are no solids. Its items and
// materials are freed when this function returns.
int16_t ShowMassProperties(DynArray* solids) {
    MassPropertiesDialog dialog(solids, 0, 1);
    return dialog.RunModal();
}
