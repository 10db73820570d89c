// The grid preferences: unit-dependent defaults, the start-up read and the incremental write.
#include "Dialogs/GridPrefs.h"

#include "Dialogs/PreferencesDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/SnapManager.h"
#include "Shell/MenuBar.h"
#include "UserIo/Buttons.h"
#include "UserIo/ColorButton.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/ViewRecord.h"

namespace {

// The grid's menu item (work-plane commands).
constexpr int kGridMenuGroup = 133;
constexpr int kGridMenuItem = 16;
// Spacings at or below this are unusable: the grid display divides by them.
constexpr double kTinySpacing = 1e-6;

// Changes the menu's mark and nothing else; callers keep the state in gridShown themselves, so a
// missing menu bar loses nothing.
void CheckGridItem(int16_t on) {
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kGridMenuGroup, kGridMenuItem, on != 0);
}

// The three components start uninitialised and are used only after a successful read; otherwise
// the fallback comes back whole, never mixed with half-read parts.
RgbColor ReadColor(const char16_t* section, const char16_t* key, const RgbColor& fallback,
                   const char16_t* file) {
    RgbColor color = fallback;
    uint8_t r, g, b;
    if (IniGetColor(section, key, &r, &g, &b, file))
        color = RgbColor{r, g, b};
    return color;
}

} // namespace

// Fills `out` completely from one file, with built-in values for absent keys. OnStartup uses the
// result as fallbacks for the user's file, the page as its defaults. The snap spacing is derived
// here, not read: GridDX 1.0 with SnapDiv 4 gives 0.25.
void ReadGridDefaults(const char16_t* section, const char16_t* file, GridValues& out, uint16_t* divisions) {
    const bool metric = IsMetricUnit(GetDrawingUnit());
    // Lengths are kept in inches. A metric drawing starts with 100 / 25.4, about 3.937 inches or
    // 100 mm, in 10 divisions of 10 mm; others start with 1 inch in 4 divisions of 0.25.
    const double spacing = metric ? 100.0 / 25.4 : 1.0;
    const uint16_t defaultDivisions = metric ? 10 : 4;
    out.gridDX = IniGetReal(section, u"GridDX", spacing, file);
    out.gridDY = IniGetReal(section, u"GridDY", spacing, file);
    uint16_t div = IniGetUShort(section, u"SnapDiv", defaultDivisions, nullptr, file);
    // Keeps the two divisions below from dividing by zero; the caller gets the corrected count as
    // well.
    if (div == 0)
        div = 1;
    out.snapDX = out.gridDX / div;
    out.snapDY = out.gridDY / div;
    out.sizeX = IniGetUShort(section, u"SizeX", 5, nullptr, file);
    out.sizeY = IniGetUShort(section, u"SizeY", 5, nullptr, file);
    out.gridColor = ReadColor(section, u"GridColor", RgbColor{150, 150, 150}, file);
    // Turns whatever counts as true into exactly 1, because Save compares the flags as numbers.
    out.displayAsDots = IniGetBool(section, u"DisplayAsDots", 0, file) ? 1 : 0;
    out.gridOnAtStart = IniGetBool(section, u"GridOnAtStart", 0, file) ? 1 : 0;
    out.snapOnAtStart = IniGetBool(section, u"SnapOnAtStart", 0, file) ? 1 : 0;
    // The page passes null here, since it works the count back from the spacings.
    if (divisions)
        *divisions = div;
}

// Reads nothing yet, unlike the general group; the stored values arrive in OnStartup.
GridPrefs::GridPrefs() : PrefsGroup(1, 15, StringRef(3503).GetString(), kPrefsVendorName) {}

// Gathers the stored settings and leaves out running state such as gridShown. A new setting must
// be added here and in SetValues, or the page and the comparison copy `written` will miss it.
GridValues GridPrefs::Values() const {
    GridValues v;
    v.gridDX = gridDX;
    v.gridDY = gridDY;
    v.snapDX = snapDX;
    v.snapDY = snapDY;
    v.sizeX = sizeX;
    v.sizeY = sizeY;
    v.displayAsDots = displayAsDots;
    v.gridOnAtStart = gridOnAtStart;
    v.snapOnAtStart = snapOnAtStart;
    v.gridColor = gridColor;
    return v;
}

// Plain assignment, with no range check, file write or menu mark. Save finds the changes
// afterwards by comparing with `written`.
void GridPrefs::SetValues(const GridValues& v) {
    gridDX = v.gridDX;
    gridDY = v.gridDY;
    snapDX = v.snapDX;
    snapDY = v.snapDY;
    sizeX = v.sizeX;
    sizeY = v.sizeY;
    displayAsDots = v.displayAsDots;
    gridOnAtStart = v.gridOnAtStart;
    snapOnAtStart = v.snapOnAtStart;
    gridColor = v.gridColor;
}

// Reads in two layers: the shipped file supplies fallbacks, then the user's file overrides them
// key by key. The user's file therefore needs to hold just the keys that were changed.
void GridPrefs::OnStartup() {
    gridBoxMin = Vec3();
    gridBoxMax = Vec3();
    String shipped;
    GetSystemFile(shipped);
    GridValues d;
    uint16_t divisions = 1;
    // Has to run before the user's keys are read, because `d` and `divisions` are the fallbacks
    // for them.
    ReadGridDefaults(mGroupName.Text(), shipped.Text(), d, &divisions);

    String user;
    GetUserFile(user);
    const char16_t* section = mGroupName.Text();
    const char16_t* file = user.Text();
    gridDX = IniGetReal(section, u"GridDX", d.gridDX, file);
    // The negated form also catches NaN, which a test with <= would let through, besides zero and
    // negative spacings.
    if (!(gridDX > kTinySpacing))
        gridDX = 1.0;
    gridDY = IniGetReal(section, u"GridDY", d.gridDY, file);
    if (!(gridDY > kTinySpacing))
        gridDY = 1.0;
    // The fallback follows the user's own grid spacing, not the shipped snap spacing, so gridDX
    // must be settled first. A user's GridDX of 2.0 with 4 shipped divisions and no SnapDX gives
    // 0.5.
    snapDX = IniGetReal(section, u"SnapDX", gridDX / divisions, file);
    if (!(snapDX > kTinySpacing))
        snapDX = gridDX / divisions;
    snapDY = IniGetReal(section, u"SnapDY", gridDY / divisions, file);
    if (!(snapDY > kTinySpacing))
        snapDY = gridDY / divisions;
    sizeX = IniGetUShort(section, u"SizeX", d.sizeX, nullptr, file);
    sizeY = IniGetUShort(section, u"SizeY", d.sizeY, nullptr, file);
    displayAsDots = IniGetBool(section, u"DisplayAsDots", d.displayAsDots, file) ? 1 : 0;
    gridOnAtStart = IniGetBool(section, u"GridOnAtStart", d.gridOnAtStart, file) ? 1 : 0;
    // Sets the running state and the menu mark from the start-up choice. From then on they are
    // separate: ToggleGrid changes gridShown and leaves gridOnAtStart alone.
    SetGridShown(gridOnAtStart);
    snapOnAtStart = IniGetBool(section, u"SnapOnAtStart", d.snapOnAtStart, file) ? 1 : 0;
    if (gSnapManager)
        gSnapManager->SetModeFlag(SnapGridPoint, snapOnAtStart != 0, false);
    gridColor = ReadColor(section, u"GridColor", d.gridColor, file);
    // Taken after the checks above, so Save compares against the values in use rather than the raw
    // text of the file.
    written = Values();
}

// Writes just the keys that differ from `written` and brings that copy up to date as it goes, so a
// second call without changes writes no setting again.
void GridPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    // The checks precede the comparisons, so a grid spacing of 0 or NaN becomes 1 inch before it
    // can reach the file.
    if (!(gridDX > kTinySpacing))
        gridDX = 1.0;
    if (!(gridDY > kTinySpacing))
        gridDY = 1.0;
    if (!(snapDX > kTinySpacing))
        snapDX = 0.25 * written.gridDX;
    if (!(snapDY > kTinySpacing))
        snapDY = 0.25 * written.gridDY;

    bool redraw = false;
    // `copy` refers to the field in `written`. Going from 1.0 to 2.0 writes the key once and sets
    // the copy to 2.0, so the next call returns early. `redraws` marks keys whose change asks for
    // a new picture; the snap spacing doesn't.
    auto real = [&](const char16_t* key, double value, double& copy, bool redraws) {
        if (value == copy)
            return;
        IniPutReal(section, key, value, path.Text());
        copy = value;
        redraw |= redraws;
    };
    real(u"GridDX", gridDX, written.gridDX, true);
    real(u"GridDY", gridDY, written.gridDY, true);
    real(u"SnapDX", snapDX, written.snapDX, false);
    real(u"SnapDY", snapDY, written.snapDY, false);
    auto size = [&](const char16_t* key, uint16_t value, uint16_t& copy) {
        if (value == copy)
            return;
        IniPutUShort(section, key, value, path.Text());
        copy = value;
    };
    size(u"SizeX", sizeX, written.sizeX);
    size(u"SizeY", sizeY, written.sizeY);
    // Same scheme for switches: dots or lines ask for a redraw, while the two start-up switches
    // don't.
    auto flag = [&](const char16_t* key, int16_t value, int16_t& copy, bool redraws) {
        if (value == copy)
            return;
        IniPutBool(section, key, value != 0, path.Text());
        copy = value;
        redraw |= redraws;
    };
    flag(u"DisplayAsDots", displayAsDots, written.displayAsDots, true);
    flag(u"GridOnAtStart", gridOnAtStart, written.gridOnAtStart, false);
    flag(u"SnapOnAtStart", snapOnAtStart, written.snapOnAtStart, false);
    if (gridColor.Differs(written.gridColor)) {
        IniPutColor(section, u"GridColor", gridColor.red, gridColor.green, gridColor.blue, path.Text());
        written.gridColor = gridColor;
        redraw = true;
    }
    // One redraw at the end serves however many keys changed, and it is skipped when there is no
    // current view.
    if (redraw && gCurrentView)
        gCurrentView->ViewCommand(kRedrawView);
}

// Answers the former state, so a caller can hide the grid for a while and put it back. It neither
// redraws the view nor writes a preference.
int16_t GridPrefs::SetGridShown(int16_t shown) {
    const int16_t previous = gridShown;
    gridShown = shown;
    CheckGridItem(shown);
    return previous;
}

// Answers the new state, whereas SetGridShown answers the old one.
int16_t GridPrefs::ToggleGrid() {
    gridShown = gridShown ? 0 : 1;
    CheckGridItem(gridShown);
    return gridShown;
}

namespace {

// The edits have the odd ids 601-611, and each one's label takes the id just below, so a new
// control must not use 600-610 even ids.
constexpr int32_t kSpacingX = 601;
constexpr int32_t kSpacingY = 603;
constexpr int32_t kDivisionsX = 605;
constexpr int32_t kDivisionsY = 607;
constexpr int32_t kSizeX = 609;
constexpr int32_t kSizeY = 611;
constexpr int32_t kDots = 612;
constexpr int32_t kLines = 613;
constexpr int32_t kGridAtStart = 614;
constexpr int32_t kSnapAtStart = 615;
constexpr int32_t kChooseColor = 616;
constexpr int32_t kColorButtonId = 617;
constexpr int32_t kColorName = 618;

// The grid page: spacing and snap divisions, look and size, colour and the start-up switches.
class GridPrefsPage : public PrefsPage {
public:
    // The controls are built first and Revert fills them last, since SyncControls looks them up by
    // id and through the stored pointers.
    GridPrefsPage(PreferencesDialog* dialog, GridPrefs* group) : PrefsPage(dialog, group, 0), mGrid(group) {
        AddToList();
        // Two columns with a gap of 4: in a pane 220 wide the left one ends at 108 and the right
        // one starts at 112.
        const int32_t half = PaneWidth() / 2;
        const IntRect left{0, 0, half - 2, 65}, right{half + 2, 0, PaneWidth(), 65};
        // A box with two label and field rows, 24 pixels apart.
        auto box = [&](const IntRect& r, int title, int32_t firstId, int firstLabel, int secondLabel) {
            AddGroupBox(StringRef(title).GetString().Text(), r);
            const int32_t mid = (r.left + r.right) / 2;
            // For the box starting at id 601, row 0 gets label 600 and edit 601, and row 1 gets
            // label 602 and edit 603.
            for (int row = 0; row < 2; ++row) {
                const int32_t top = r.top + 16 + 24 * row;
                AddLabel(firstId - 1 + 2 * row, StringRef(row ? secondLabel : firstLabel).GetString().Text(),
                         IntRect{r.left + 6, top + 4, mid, top + 17});
                AddEdit(firstId + 2 * row, IntRect{mid + 2, top, r.right - 6, top + 21});
            }
        };
        box(left, 2649, kSpacingX, 150, 151);
        box(right, 2650, kDivisionsX, 2651, 2652);
        const IntRect look{0, 69, half - 2, 134}, size{half + 2, 69, PaneWidth(), 134};
        AddGroupBox(StringRef(2653).GetString().Text(), look);
        mDots = AddRadio(kDots, 2654, IntRect{6, 87, half - 8, 102}, true);
        mLines = AddRadio(kLines, 2655, IntRect{6, 111, half - 8, 126}, false);
        box(size, 2656, kSizeX, 2657, 2658);
        AddGroupBox(StringRef(2661).GetString().Text(), IntRect{0, 138, PaneWidth(), 191});
        AddButton(kChooseColor, 2597, IntRect{6, 158, 62, 177});
        mColor = AddColorButton(kColorButtonId, RgbColor{}, IntRect{68, 156, 90, 178});
        AddLabel(kColorName, u"", IntRect{94, 160, PaneWidth() - 6, 173});
        AddCheckBox(kGridAtStart, 2659, IntRect{4, 197, PaneWidth(), 210});
        AddCheckBox(kSnapAtStart, 2660, IntRect{4, 215, PaneWidth(), 228});
        Revert();
    }

    // Discards what was typed by copying the group's present values again.
    void Revert() override {
        mValues = mGrid->Values();
        SyncControls();
    }

    // Replaces the page's values with the shipped ones; the group stays unchanged until Save.
    void LoadDefaults() override {
        String shipped;
        mGrid->GetSystemFile(shipped);
        ReadGridDefaults(mGrid->GetGroupName().Text(), shipped.Text(), mValues, nullptr);
        SyncControls();
    }

    void Save() override {
        const int16_t unit = GetDrawingUnit();
        double value = 0.0;
        // A field that can't be read as a number leaves the group's spacing as it was.
        if (ReadNumber(kSpacingX, &value))
            mGrid->gridDX = UnitToInches(value, unit);
        if (ReadNumber(kSpacingY, &value))
            mGrid->gridDY = UnitToInches(value, unit);
        // Comes after both spacings, because the snap is stored as a length and not as a count: 2
        // inches in 4 divisions gives 0.5.
        mGrid->snapDX = mGrid->gridDX / Divisions(kDivisionsX);
        mGrid->snapDY = mGrid->gridDY / Divisions(kDivisionsY);
        uint16_t cells = 0;
        if (DialogControl* edit = FindControl(kSizeX); edit && edit->GetUShort(&cells))
            mGrid->sizeX = cells;
        if (DialogControl* edit = FindControl(kSizeY); edit && edit->GetUShort(&cells))
            mGrid->sizeY = cells;
        mGrid->displayAsDots = mDots && mDots->IsChecked() ? 1 : 0;
        mGrid->gridOnAtStart = IsChecked(kGridAtStart) ? 1 : 0;
        mGrid->snapOnAtStart = IsChecked(kSnapAtStart) ? 1 : 0;
        // The colour comes from mValues, which OnEvent keeps current; the other settings are read
        // from their controls.
        mGrid->gridColor = mValues.gridColor;
        SaveGroup();
    }

    // A click on the choose button opens the choice; mValues takes the colour only on the
    // colour-chosen event, which also renews the name shown beside it.
    void OnEvent(int32_t id, vekEvent& event) override {
        if (id == kChooseColor && event.reason == kEventButtonClick) {
            if (mColor)
                mColor->ChooseColor(true);
            event.handled = 1;
        } else if (id == kColorButtonId && event.reason == kEventColorChosen) {
            if (mColor)
                mValues.gridColor = mColor->GetColor();
            ShowColorName(kColorName, 2662, mValues.gridColor);
            event.handled = 1;
        }
    }

private:
    void SyncControls() {
        const int16_t unit = GetDrawingUnit();
        SetNumber(kSpacingX, InchesToUnit(mValues.gridDX, unit));
        SetNumber(kSpacingY, InchesToUnit(mValues.gridDY, unit));
        // The page shows a count but the group stores lengths, so the count is worked back: 1.0 /
        // 0.25 gives 4. The cast cuts off the fraction, and 1e-9 lifts a quotient such as
        // 9.9999999999 to 10 instead of letting it drop to 9. A snap spacing of 0 gives 1.
        const auto divisions = [](double grid, double snap) {
            return snap > 0 ? static_cast<uint16_t>(grid / snap + 1e-9) : uint16_t{1};
        };
        if (DialogControl* edit = FindControl(kDivisionsX))
            edit->SetTextUShort(divisions(mValues.gridDX, mValues.snapDX));
        if (DialogControl* edit = FindControl(kDivisionsY))
            edit->SetTextUShort(divisions(mValues.gridDY, mValues.snapDY));
        if (DialogControl* edit = FindControl(kSizeX))
            edit->SetTextUShort(mValues.sizeX);
        if (DialogControl* edit = FindControl(kSizeY))
            edit->SetTextUShort(mValues.sizeY);
        if (mDots && mLines)
            mValues.displayAsDots ? CheckRadio(mDots, mLines) : CheckRadio(mLines, mDots);
        SetChecked(kGridAtStart, mValues.gridOnAtStart != 0);
        SetChecked(kSnapAtStart, mValues.snapOnAtStart != 0);
        if (mColor)
            mColor->SetColor(mValues.gridColor);
        ShowColorName(kColorName, 2662, mValues.gridColor);
    }

    // Expects a value already converted to the drawing's unit.
    void SetNumber(int32_t id, double value) {
        if (DialogControl* edit = FindControl(id))
            edit->SetDouble(value, 0, -99, -99);
    }

    // False both for a missing field and for text that is no number, so Save treats the two alike.
    bool ReadNumber(int32_t id, double* value) {
        DialogControl* edit = FindControl(id);
        return edit && edit->GetDouble(value);
    }

    // A division count of 0, or one that is no number, counts as 1.
    double Divisions(int32_t id) {
        uint16_t n = 0;
        DialogControl* edit = FindControl(id);
        if (!edit || !edit->GetUShort(&n) || n == 0)
            n = 1;
        return n;
    }

    GridPrefs* mGrid;
    // Lengths in inches, as in the group. Typing in the fields doesn't update this copy; Revert,
    // LoadDefaults and a chosen colour do.
    GridValues mValues;
    RadioButton* mDots = nullptr;
    RadioButton* mLines = nullptr;
    ColorButton* mColor = nullptr;
};

} // namespace

// The page enters itself through AddToList, so nothing is stored here; the group it points to has
// to outlive it.
void GridPrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new GridPrefsPage(dialog, this);
}
