// The edge display preferences: three display records kept under stored names.
#include "Dialogs/EdgePrefs.h"

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesDialog.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Model/DrawingEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ColorButton.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/RenderOptions.h"

namespace {

// Keeps display settings for three object classes, answers queries about them by entity kind, and
// offers a page to edit them. Load fills current from the settings and copies it to written; Save
// compares the two and writes just the fields that differ. The page works on a third set, mWork,
// so its edits reach current only when the page is saved. Resolution, silhouette and edge mode are
// stored as names, and the tables below translate between name, value and list position.
constexpr int kClassStrings[kEdgeClassCount] = {4071, 1579, 2176};

// Position and value are different things here: position 0 holds value 4 and position 1 holds
// value 5. Code that takes an index from a list has to go through TableValue to get the value to
// store.
constexpr EdgeNamedValue kResolutionNames[] = {{2106, 4}, {2107, 5}, {2108, 3}, {2109, 2}, {2110, 1}};
constexpr EdgeNamedValue kSilhouetteNames[] = {{2413, 0}, {2414, 1}, {2415, 2}};
constexpr EdgeNamedValue kEdgeModeNames[] = {{4067, 0}, {4068, 1}, {4069, 2}, {4070, 3}};

struct TableInfo {
    const EdgeNamedValue* entries;
    int size;
};

// The sizes are written by hand and must match the arrays above. mNames has room for five names
// per table, so a longer table needs a larger array in the class too.
TableInfo Info(EdgePrefs::Table table) {
    switch (table) {
    case EdgePrefs::kResolutionTable:
        return {kResolutionNames, 5};
    case EdgePrefs::kSilhouetteTable:
        return {kSilhouetteNames, 3};
    default:
        return {kEdgeModeNames, 4};
    }
}

// The display modes in which edges take the entity's own colour: wireframe, the two hidden-line modes
// and mode 12.
bool DrawsOwnColour(int mode) {
    return mode == 1 || mode == 7 || mode == 8 || mode == 12;
}

} // namespace

// The order matters: Load builds its keys from mClassNames and matches stored text against mNames,
// so both must be filled first. Load is virtual, but a call from the constructor runs this class's
// version.
EdgePrefs::EdgePrefs() : PrefsGroup(1, 17, StringRef(3499).GetString(), kPrefsVendorName) {
    for (int i = 0; i < kEdgeClassCount; ++i)
        mClassNames[i] = StringRef(kClassStrings[i]).GetString();
    for (int t = 0; t < 3; ++t) {
        TableInfo info = Info(static_cast<Table>(t));
        for (int i = 0; i < info.size; ++i)
            mNames[t][i] = StringRef(info.entries[i].stringNumber).GetString();
    }
    Load();
}

// For class 1 and "IsoU" the key is the name of class 1, an underscore and IsoU; for class -1 it
// is plain "IsoU". Because the class name comes from the string table, a changed class name also
// changes the keys under which settings are looked up.
String EdgePrefs::MakeKey(int classIndex, const char16_t* suffix) const {
    String key;
    if (classIndex < 0 || classIndex >= kEdgeClassCount || !suffix || !*suffix)
        key = suffix ? suffix : u"";
    else
        key.Format(u"%s_%s", mClassNames[classIndex].Text(), suffix);
    return key;
}

int EdgePrefs::TableSize(Table table) const {
    return Info(table).size;
}

// The position is not checked here or in TableValue, so callers keep it from 0 to TableSize - 1.
// Slots of mNames past a short table's size hold empty strings.
const String& EdgePrefs::TableName(Table table, int position) const {
    return mNames[table][position];
}

uint8_t EdgePrefs::TableValue(Table table, int position) const {
    return Info(table).entries[position].value;
}

// The default covers text that matches no entry, so a misspelt name in the settings has the same
// effect as a missing one.
uint8_t EdgePrefs::ValueOfName(Table table, const String& text, uint8_t defaultValue) const {
    for (int i = 0; i < TableSize(table); ++i) {
        if (EqualsNoCase(text.Text(), mNames[table][i].Text(), -1))
            return TableValue(table, i);
    }
    return defaultValue;
}

int EdgePrefs::PositionOfValue(Table table, uint8_t value) const {
    for (int i = 0; i < TableSize(table); ++i) {
        if (TableValue(table, i) == value)
            return i;
    }
    return -1;
}

void EdgePrefs::ReadRecord(int c, EdgeDisplayRecord& record, bool systemOnly) {
    // A freshly built record supplies the fallback for each field, which keeps the defaults in one
    // place, the member initialisers of EdgeDisplayRecord.
    const EdgeDisplayRecord defaults;
    String text;
    auto named = [&](const char16_t* suffix, Table table, uint8_t defaultValue) {
        // The string is shared by the three named reads, so it is cleared to keep one read's text
        // out of the next.
        text.Clear();
        GetString(MakeKey(c, suffix).Text(), u"", text, systemOnly);
        return text.IsEmpty() ? defaultValue : ValueOfName(table, text, defaultValue);
    };
    record.resolution = named(u"Resolution", kResolutionTable, defaults.resolution);
    record.isoU = GetShort(MakeKey(c, u"IsoU").Text(), defaults.isoU, systemOnly);
    record.isoV = GetShort(MakeKey(c, u"IsoV").Text(), defaults.isoV, systemOnly);
    record.silhouette = named(u"Silhouette", kSilhouetteTable, defaults.silhouette);
    record.edgeMode = named(u"EdgeMode", kEdgeModeTable, defaults.edgeMode);
    GetColor(MakeKey(c, u"EdgeColor").Text(), defaults.edgeColor, record.edgeColor, systemOnly);
}

void EdgePrefs::Load() {
    for (int c = 0; c < kEdgeClassCount; ++c) {
        ReadRecord(c, current[c], false);
        // With both copies equal, a Save straight after Load writes none of the record fields, and
        // defaults that were merely filled in are not put into the user's file.
        written[c] = current[c];
    }
}

void EdgePrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    if (path.IsEmpty() || mGroupName.IsEmpty())
        return;
    const char16_t* section = mGroupName.Text();
    auto putName = [&](int c, const char16_t* suffix, Table table, uint8_t value) {
        // A value that no table entry carries has no name to store, so nothing is written for it.
        const int position = PositionOfValue(table, value);
        if (position >= 0)
            IniPutString(section, MakeKey(c, suffix).Text(), TableName(table, position).Text(), path.Text());
    };
    for (int c = 0; c < kEdgeClassCount; ++c) {
        EdgeDisplayRecord& now = current[c];
        EdgeDisplayRecord& copy = written[c];
        // Each field is compared by itself and its written copy is updated after the put. A second
        // Save without further edits therefore writes no fields, and changing isoU alone touches
        // one key.
        if (now.resolution != copy.resolution) {
            putName(c, u"Resolution", kResolutionTable, now.resolution);
            copy.resolution = now.resolution;
        }
        if (now.isoU != copy.isoU) {
            IniPutShort(section, MakeKey(c, u"IsoU").Text(), now.isoU, path.Text());
            copy.isoU = now.isoU;
        }
        if (now.isoV != copy.isoV) {
            IniPutShort(section, MakeKey(c, u"IsoV").Text(), now.isoV, path.Text());
            copy.isoV = now.isoV;
        }
        if (now.silhouette != copy.silhouette) {
            putName(c, u"Silhouette", kSilhouetteTable, now.silhouette);
            copy.silhouette = now.silhouette;
        }
        if (now.edgeMode != copy.edgeMode) {
            putName(c, u"EdgeMode", kEdgeModeTable, now.edgeMode);
            copy.edgeMode = now.edgeMode;
        }
        if (now.edgeColor.Differs(copy.edgeColor)) {
            IniPutColor(section, MakeKey(c, u"EdgeColor").Text(), now.edgeColor.red, now.edgeColor.green,
                        now.edgeColor.blue, path.Text());
            copy.edgeColor = now.edgeColor;
        }
    }
}

// Returns a pointer into current, so the getters follow a saved page at once. Null means the kind
// has no class, and each getter then returns its own fixed fallback.
const EdgeDisplayRecord* EdgePrefs::RecordOfKind(int kind) const {
    switch (kind) {
    case 1:
    case 9:
    case 10:
    case 11:
    case 12:
    case 16:
    case 17:
        return &current[0];
    case 15:
        return &current[1];
    case 4:
        return &current[2];
    default:
        return nullptr;
    }
}

uint8_t EdgePrefs::GetResolution(int kind) const {
    const EdgeDisplayRecord* record = RecordOfKind(kind);
    return record ? record->resolution : 2;
}

int16_t EdgePrefs::GetIsoU(int kind) const {
    const EdgeDisplayRecord* record = RecordOfKind(kind);
    return record ? record->isoU : 0;
}

int16_t EdgePrefs::GetIsoV(int kind) const {
    const EdgeDisplayRecord* record = RecordOfKind(kind);
    return record ? record->isoV : 0;
}

uint8_t EdgePrefs::GetSilhouette(int kind) const {
    const EdgeDisplayRecord* record = RecordOfKind(kind);
    return record ? record->silhouette : 2;
}

// Chooses the class by its own test and not through RecordOfKind: kinds 3 and 15 use class 1 and
// kind 4 uses class 2. In the own-colour drawing modes the kind is not looked at.
int16_t EdgePrefs::GetEdgeColor(DrawingEntity* entity, RgbColor& out) const {
    if (!entity)
        return 0;
    if (gRenderOptions && DrawsOwnColour(gRenderOptions->DrawingMode)) {
        entity->GetColor(out);
        return 1;
    }
    int c;
    if (entity->Kind() == 3 || entity->Kind() == 15)
        c = 1;
    else if (entity->Kind() == 4)
        c = 2;
    else
        return 0;
    // Without a colour group, modes 0 and 1 leave out as the caller set it although the result is
    // 1, so the caller should fill it beforehand.
    const ColorPrefs* colors = gPrefsManager ? gPrefsManager->colorGroup : nullptr;
    switch (current[c].edgeMode) {
    case 0:
        if (colors)
            out = colors->foreground;
        break;
    case 1:
        if (colors)
            out = colors->background;
        break;
    case 2:
        entity->GetColor(out);
        break;
    case 3:
        out = current[c].edgeColor;
        break;
    default:
        break;
    }
    return 1;
}

namespace {

// UpdateVisibility walks the ids from 802 to 809 as one run, labels 804 and 806 included, so these
// controls must keep consecutive numbers.
constexpr int32_t kResolutionList = 800;
constexpr int32_t kClassList = 801;
constexpr int32_t kIsoULabel = 802;
constexpr int32_t kIsoU = 803;
constexpr int32_t kIsoV = 805;
constexpr int32_t kSilhouetteList = 807;
constexpr int32_t kEdgeModeLabel = 808;
constexpr int32_t kEdgeModeList = 809;
constexpr int32_t kChooseEdgeColor = 810;
constexpr int32_t kEdgeColorButton = 811;
constexpr int32_t kEdgeColorName = 812;
constexpr char16_t kLastClassKey[] = u"LastObjType";

// The edge display page: one object class at a time, the others' edits kept until the dialog ends.
class EdgePrefsPage : public PrefsPage {
public:
    EdgePrefsPage(PreferencesDialog* dialog, EdgePrefs* group) : PrefsPage(dialog, group, 0), mEdges(group) {
        AddToList();
        AddLabel(813, StringRef(2605).GetString().Text(), IntRect{4, 3, 89, 16});
        mClasses = AddComboBox(kClassList, IntRect{95, 0, 212, 243});
        AddGroupBox(StringRef(2606).GetString().Text(), IntRect{0, 26, 220, 203});
        AddLabel(-1, StringRef(2111).GetString().Text(), IntRect{4, 46, 89, 59});
        mLists[EdgePrefs::kResolutionTable] = AddComboBox(kResolutionList, IntRect{95, 43, 212, 286});
        AddLabel(kIsoULabel, StringRef(2410).GetString().Text(), IntRect{4, 72, 89, 85});
        AddEdit(kIsoU, IntRect{95, 69, 212, 90});
        AddLabel(804, StringRef(2411).GetString().Text(), IntRect{4, 98, 89, 111});
        AddEdit(kIsoV, IntRect{95, 95, 212, 116});
        AddLabel(806, StringRef(2412).GetString().Text(), IntRect{4, 124, 89, 137});
        mLists[EdgePrefs::kSilhouetteTable] = AddComboBox(kSilhouetteList, IntRect{95, 121, 212, 364});
        AddLabel(kEdgeModeLabel, StringRef(2607).GetString().Text(), IntRect{4, 150, 89, 163});
        mLists[EdgePrefs::kEdgeModeTable] = AddComboBox(kEdgeModeList, IntRect{95, 147, 212, 390});
        AddButton(kChooseEdgeColor, 2597, IntRect{16, 173, 66, 192});
        mColor = AddColorButton(kEdgeColorButton, RgbColor{}, IntRect{70, 171, 91, 192});
        AddLabel(kEdgeColorName, u"", IntRect{95, 176, 212, 189});

        // Filling and selecting in the lists could raise selection events. While this flag is set
        // OnEvent ignores them, so a half-built page is not read back into mWork.
        mSyncing = true;
        for (int c = 0; c < kEdgeClassCount; ++c) {
            if (mClasses)
                mClasses->AddItem(group->ClassName(c).Text(), c);
        }
        for (int t = 0; t < 3; ++t) {
            const auto table = static_cast<EdgePrefs::Table>(t);
            for (int i = 0; mLists[t] && i < group->TableSize(table); ++i)
                mLists[t]->AddItem(group->TableName(table, i).Text(), i);
        }
        String last;
        IniGetString(dialog->GetSectionName().Text(), kLastClassKey, u"", &last,
                     dialog->GetSettingsFile().Text());
        // The page reopens on the class whose name was stored at the last save. An empty or
        // unknown name leaves mClass at 0.
        for (int c = 0; c < kEdgeClassCount; ++c) {
            if (!last.IsEmpty() && last.Equals(group->ClassName(c)))
                mClass = c;
        }
        if (mClasses)
            mClasses->NativeSelectIndex(mClass);
        mSyncing = false;
        Revert();
    }

    int EditedClass() const { return mClass; }

    // Goes back to the group's current values, not to the file, and drops the edits of all three
    // classes.
    void Revert() override {
        for (int c = 0; c < kEdgeClassCount; ++c)
            mWork[c] = mEdges->current[c];
        Sync();
    }

    // Reads the shipped settings into the working records only; current stays as it is until Save,
    // so Revert can still undo this.
    void LoadDefaults() override {
        for (int c = 0; c < kEdgeClassCount; ++c)
            mEdges->ReadRecord(c, mWork[c], true);
        Sync();
    }

    void Show(bool show, bool focus) override {
        PrefsPage::Show(show, focus);
        // Runs after the base call so that hiding the controls that do not suit the class and mode
        // has the last word.
        if (show)
            UpdateVisibility();
        ShowColorNameOfMode();
    }

    void Save() override {
        // Resolution, silhouette and the two iso edits raise no event that is followed here, so
        // the class on display must be collected before the records are copied.
        StoreControls();
        for (int c = 0; c < kEdgeClassCount; ++c)
            mEdges->current[c] = mWork[c];
        String title;
        if (mClasses && mClasses->NativeGetSelectedText(title) && !title.IsEmpty())
            IniPutString(Dialog()->GetSectionName().Text(), kLastClassKey, title.Text(),
                         Dialog()->GetSettingsFile().Text());
        // EdgePrefs::Save writes from current, so the working records have to be copied there
        // first.
        SaveGroup();
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        if (mSyncing)
            return;
        int32_t index = -1;
        if (id == kClassList && event.reason == kEventListSelChange) {
            if (mClasses && mClasses->NativeGetSelection(&index, nullptr) && index >= 0 && index != mClass) {
                // Must come before mClass changes, because StoreControls writes to mWork[mClass];
                // the other way round, the old class's values would land in the new class's
                // record.
                StoreControls();
                mClass = index;
                Sync();
            }
        } else if (id == kEdgeModeList && event.reason == kEventListSelChange) {
            if (mLists[2] && mLists[2]->NativeGetSelection(&index, nullptr) && index >= 0) {
                const uint8_t mode = mEdges->TableValue(EdgePrefs::kEdgeModeTable, index);
                if (mode != mWork[mClass].edgeMode) {
                    mWork[mClass].edgeMode = mode;
                    // Only the displayed colour changes here. The record keeps its edgeColor, so
                    // going from mode 3 to 0 and back to 3 brings the chosen colour up again.
                    if (mColor)
                        mColor->SetColor(ColorOfMode(mWork[mClass]));
                    UpdateVisibility();
                    ShowColorNameOfMode();
                }
            }
        } else if (id == kChooseEdgeColor && event.reason == kEventButtonClick) {
            if (mColor)
                mColor->ChooseColor(true);
        } else if (id == kEdgeColorButton && event.reason == kEventColorChosen) {
            if (mColor)
                mWork[mClass].edgeColor = mColor->GetColor();
            ShowColorNameOfMode();
        } else {
            return;
        }
        event.handled = 1;
    }

private:
    // The colour shown for a record's edge mode: foreground, background, grey for the entity's own
    // colour, or the record's edge colour.
    static RgbColor ColorOfMode(const EdgeDisplayRecord& record) {
        const ColorPrefs* colors = gPrefsManager ? gPrefsManager->colorGroup : nullptr;
        switch (record.edgeMode) {
        case 0:
            return colors ? colors->foreground : RgbColor{};
        case 1:
            return colors ? colors->background : RgbColor{};
        case 2:
            return RgbColor{192, 192, 192};
        default:
            return record.edgeColor;
        }
    }

    void SelectValue(EdgePrefs::Table table, uint8_t value) {
        if (!mLists[table])
            return;
        const int position = mEdges->PositionOfValue(table, value);
        // A value missing from the table selects the first entry. For resolution 5 the position is
        // 1, which is the entry selected.
        mLists[table]->NativeSelectIndex(position < 0 ? 0 : position);
    }

    // Brings the controls in line with the edited class's record. The flag covers just the part
    // that sets controls, so that these changes are not taken for user edits.
    void Sync() {
        mSyncing = true;
        const EdgeDisplayRecord& r = mWork[mClass];
        SelectValue(EdgePrefs::kResolutionTable, r.resolution);
        if (DialogControl* edit = FindControl(kIsoU))
            edit->SetTextShort(r.isoU);
        if (DialogControl* edit = FindControl(kIsoV))
            edit->SetTextShort(r.isoV);
        SelectValue(EdgePrefs::kSilhouetteTable, r.silhouette);
        SelectValue(EdgePrefs::kEdgeModeTable, r.edgeMode);
        if (mColor)
            mColor->SetColor(ColorOfMode(r));
        mSyncing = false;
        UpdateVisibility();
        ShowColorNameOfMode();
    }

    void UpdateVisibility() {
        if (!IsShown())
            return;
        // Class 0 uses the resolution list alone, so everything from 802 to 812 is hidden for it.
        // For class 1 in mode 0 the colour and its name are shown, but the button to choose one is
        // not, as that needs mode 3.
        const bool solidish = mClass != 0;
        for (int32_t id = kIsoULabel; id <= kEdgeModeList; ++id)
            Dialog()->ShowControl(id, solidish);
        const uint8_t mode = mWork[mClass].edgeMode;
        Dialog()->ShowControl(kChooseEdgeColor, solidish && mode == 3);
        Dialog()->ShowControl(kEdgeColorButton, solidish && mode != 2);
        Dialog()->ShowControl(kEdgeColorName, solidish && mode != 2);
    }

    void ShowColorNameOfMode() {
        if (mColor)
            ShowColorName(kEdgeColorName, 2608, mColor->GetColor());
    }

    // The controls into the edited class's working record.
    void StoreControls() {
        EdgeDisplayRecord& r = mWork[mClass];
        // The same values as the defaults of EdgeDisplayRecord, in table order; they apply when a
        // list is absent or has no selection.
        const uint8_t defaults[3] = {5, 2, 3};
        uint8_t* fields[3] = {&r.resolution, &r.silhouette, &r.edgeMode};
        for (int t = 0; t < 3; ++t) {
            int32_t index = -1;
            const auto table = static_cast<EdgePrefs::Table>(t);
            if (mLists[t] && mLists[t]->NativeGetSelection(&index, nullptr) && index >= 0 &&
                index < mEdges->TableSize(table))
                *fields[t] = mEdges->TableValue(table, index);
            else
                *fields[t] = defaults[t];
        }
        if (DialogControl* edit = FindControl(kIsoU))
            edit->GetShort(&r.isoU);
        if (DialogControl* edit = FindControl(kIsoV))
            edit->GetShort(&r.isoV);
        // In the other modes the button shows a foreground, background or grey colour, which must
        // not replace the stored edgeColor. The test relies on edgeMode having been set by the
        // loop above.
        if (mColor && r.edgeMode == 3)
            r.edgeColor = mColor->GetColor();
    }

    EdgePrefs* mEdges;
    ComboBox* mClasses = nullptr;
    ComboBox* mLists[3] = {};
    ColorButton* mColor = nullptr;
    EdgeDisplayRecord mWork[kEdgeClassCount];
    int mClass = 0;
    bool mSyncing = false;
};

} // namespace

// Keeps no pointer to the page: the constructor is given the dialog and this group, and calls
// AddToList itself.
void EdgePrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new EdgePrefsPage(dialog, this);
}
