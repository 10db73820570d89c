// The snap preferences: the snap manager's user settings in the preferences files.
#include "Dialogs/SnapPrefs.h"

#include "Dialogs/PreferencesDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Model/SnapManager.h"
#include "Platform/SysAlerts.h"
#include "UserIo/SysObject.h"

#include <cmath>

namespace {

// A stored angle of this value ends a list.
constexpr double kListEnd = 999.0;
// Matches the ten slots of both arrays in SnapAngleBlock, so the copy loops, the reader and the
// writer stay inside them.
constexpr int kMaxAngles = 10;

// Pads the number to two digits: AlignAngle and 3 give AlignAngle03. Reader and writer both build
// their keys here, so a changed format would orphan the stored lists.
String AngleKey(const char16_t* name, int number) {
    String key;
    key.Format(u"%s%02d", name, number);
    return key;
}

} // namespace

// Used by Load when the first key of a list is missing, and by LoadDefaults on the page.
const double kDefaultAlignAngles[2] = {0.0, 90.0};
const double kDefaultCreationAngles[2] = {45.0, -45.0};

// Copies all ten slots whatever the counts are. Slots past a count may hold leftovers, so only the
// count tells which angles are valid.
void SnapAngleBlock::CopyFrom(const SnapManager& snaps) {
    alignCount = snaps.alignAngleCount;
    creationCount = snaps.creationAngleCount;
    for (int i = 0; i < kMaxAngles; ++i) {
        alignAngles[i] = snaps.alignAngles[i];
        creationAngles[i] = snaps.creationAngles[i];
    }
}

void SnapAngleBlock::CopyTo(SnapManager& snaps) const {
    snaps.alignAngleCount = alignCount;
    snaps.creationAngleCount = creationCount;
    for (int i = 0; i < kMaxAngles; ++i) {
        snaps.alignAngles[i] = alignAngles[i];
        snaps.creationAngles[i] = creationAngles[i];
    }
}

// The manager has to exist before Load, which writes straight through gSnapManager.
SnapPrefs::SnapPrefs() : PrefsGroup(1, 12, StringRef(3500).GetString(), kPrefsVendorName) {
    // One that exists already is kept rather than replaced and leaked.
    if (!gSnapManager) {
        // mCreated records ownership: it stays null when another manager was found, and the
        // destructor then deletes nothing.
        mCreated = new SnapManager();
        gSnapManager = mCreated;
    }
    Load();
}

SnapPrefs::~SnapPrefs() {
    // The global is cleared only while it still points to the manager created here, so a manager
    // installed later by someone else is left in place.
    if (mCreated && gSnapManager == mCreated)
        gSnapManager = nullptr;
    delete mCreated;
}

void SnapPrefs::ReadAngleList(double* list, int16_t* count, const char16_t* name, const double* defaults,
                              int16_t defaultCount) {
    // The end mark doubles as the default, so a missing first key and a stored 999 look the same
    // and both lead to the built-in list.
    double value = GetDouble(AngleKey(name, 0).Text(), kListEnd, false);
    if (value == kListEnd) {
        for (int i = 0; i < defaultCount; ++i)
            list[i] = defaults[i];
        *count = defaultCount;
        return;
    }
    int n = 0;
    // With keys 00 = 0, 01 = 90 and no key 02, two angles are stored, the third read yields 999
    // and the count becomes 2. A gap in the numbering therefore ends the list.
    while (value != kListEnd && n < kMaxAngles) {
        list[n++] = value;
        // After the tenth angle no further key is read; the count limit ends the loop.
        if (n < kMaxAngles)
            value = GetDouble(AngleKey(name, n).Text(), kListEnd, false);
    }
    *count = static_cast<int16_t>(n);
}

void SnapPrefs::Load() {
    SnapManager& snaps = *gSnapManager;
    snaps.hitRadius = static_cast<uint8_t>(GetUShort(u"HitRadius", 12, false));
    // The written copies remember what the file is known to hold, so that Save can skip values
    // that have not changed since.
    hitRadiusWritten = snaps.hitRadius;
    // The file holds percent, the manager a fraction: 50 is loaded as 0.5. Save multiplies by 100
    // again.
    snaps.percentFraction = GetDouble(u"PercentPoint", 0.0, false) / 100.0;
    percentWritten = snaps.percentFraction;
    ReadAngleList(snaps.alignAngles, &snaps.alignAngleCount, u"AlignAngle", kDefaultAlignAngles, 2);
    ReadAngleList(snaps.creationAngles, &snaps.creationAngleCount, u"CreationAngle", kDefaultCreationAngles,
                  2);
    // Taken after both lists are read, since it is the state that WriteAngleList compares with.
    anglesWritten.CopyFrom(snaps);
    GetColor(u"SnapTxtColor", RgbColor{0, 0, 0}, SnapTxtColor, false);
    GetColor(u"SnapBGColor", RgbColor{255, 255, 0}, SnapBGColor, false);
    // The value is unsigned, so only the upper end needs a limit: 130 becomes 100.
    uint16_t transparency = GetUShort(u"SnapBGTransPct", 80, false);
    SnapBGTransPct = static_cast<int16_t>(transparency > 100 ? 100 : transparency);
}

bool SnapPrefs::WriteAngleList(const double* list, int16_t count, const char16_t* name, const double* written,
                               int16_t writtenCount) {
    bool changed = count != writtenCount;
    // Angles are compared only when the counts agree. A difference below 3.6e-5 counts as
    // unchanged, so 45.00001 against 45 causes no rewrite.
    for (int i = 0; !changed && i < count && i < kMaxAngles; ++i)
        changed = std::fabs(list[i] - written[i]) >= 3.6e-5;
    if (!changed)
        return false;
    const String& path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    // Only this list's keys go; the section's other keys stay.
    for (int i = 0; i < kMaxAngles; ++i)
        IniPutString(section, AngleKey(name, i).Text(), nullptr, path.Text());
    // Runs after all ten keys are removed. If a list shrinks from four angles to two, keys 02 and
    // 03 would otherwise survive and be read back as part of it.
    for (int i = 0; i < count && i < kMaxAngles; ++i)
        IniPutReal(section, AngleKey(name, i).Text(), list[i], path.Text());
    return true;
}

// Radius, percent and angle lists are written only when they differ from the remembered state;
// colours and transparency are written on each call.
void SnapPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    SnapManager& snaps = *gSnapManager;
    if (snaps.hitRadius != hitRadiusWritten) {
        hitRadiusWritten = snaps.hitRadius;
        IniPutULong(section, u"HitRadius", snaps.hitRadius, path.Text());
    }
    // A tolerance is used because dividing and multiplying by 100 can leave tiny rounding
    // differences.
    if (std::fabs(snaps.percentFraction - percentWritten) >= 1e-8) {
        percentWritten = snaps.percentFraction;
        IniPutReal(section, u"PercentPoint", snaps.percentFraction * 100.0, path.Text());
    }
    bool listWritten = WriteAngleList(snaps.alignAngles, snaps.alignAngleCount, u"AlignAngle",
                                      anglesWritten.alignAngles, anglesWritten.alignCount);
    // The |= evaluates the call even when the first list was written; a short-circuiting || would
    // skip the second list.
    listWritten |= WriteAngleList(snaps.creationAngles, snaps.creationAngleCount, u"CreationAngle",
                                  anglesWritten.creationAngles, anglesWritten.creationCount);
    // Refreshed only after both comparisons, because it replaces the remembered state of both
    // lists at once.
    if (listWritten)
        anglesWritten.CopyFrom(snaps);
    IniPutColor(section, u"SnapTxtColor", SnapTxtColor.red, SnapTxtColor.green, SnapTxtColor.blue,
                path.Text());
    IniPutColor(section, u"SnapBGColor", SnapBGColor.red, SnapBGColor.green, SnapBGColor.blue, path.Text());
    IniPutULong(section, u"SnapBGTransPct", static_cast<uint32_t>(SnapBGTransPct), path.Text());
}

namespace {

// The edit ids leave a gap of one, since each label takes the id just below its edit: 300 for the
// radius, 302 for the alignment angles.
constexpr int32_t kHitRadius = 301;
constexpr int32_t kAlignAngles = 303;
constexpr int32_t kCreationAngles = 305;
constexpr int32_t kPercentPoint = 307;

// The snap page: the hit radius, the two angle lists and the percent point.
class SnapPrefsPage : public PrefsPage {
public:
    SnapPrefsPage(PreferencesDialog* dialog, SnapPrefs* group) : PrefsPage(dialog, group, 0), mSnaps(group) {
        AddToList();
        const int32_t ids[4] = {kHitRadius, kAlignAngles, kCreationAngles, kPercentPoint};
        for (int i = 0; i < 4; ++i) {
            // Rows stand 30 apart, with tops at 4, 34, 64 and 94.
            const int32_t top = 4 + 30 * i;
            AddLabel(ids[i] - 1, StringRef(2610 + i).GetString().Text(), IntRect{0, top + 4, 110, top + 17});
            AddEdit(ids[i], IntRect{114, top, 220, top + 21});
        }
        // Needs the controls made above, because FillControls looks them up by id and skips those
        // it can't find.
        Revert();
    }

    // Goes back to the live settings in the manager and the group, not to the file.
    void Revert() override {
        mRadius = gSnapManager->hitRadius;
        mFraction = gSnapManager->percentFraction;
        mAngles.CopyFrom(*gSnapManager);
        mTransparency = mSnaps->SnapBGTransPct;
        FillControls();
    }

    // Changes only the page's own copies and the controls; the manager keeps its values until
    // Save.
    void LoadDefaults() override {
        mRadius = static_cast<uint8_t>(mSnaps->GetUShort(u"HitRadius", 12, true));
        mFraction = mSnaps->GetDouble(u"PercentPoint", 0.0, true) / 100.0;
        // The lists go back to the built-in angles; the shipped file is not read for them.
        mAngles.alignCount = 2;
        mAngles.creationCount = 2;
        for (int i = 0; i < 2; ++i) {
            mAngles.alignAngles[i] = kDefaultAlignAngles[i];
            mAngles.creationAngles[i] = kDefaultCreationAngles[i];
        }
        // Transparency has no control on this page. It travels in mTransparency and reaches the
        // group in Save.
        const uint16_t transparency = mSnaps->GetUShort(u"SnapBGTransPct", 80, true);
        mTransparency = static_cast<int16_t>(transparency > 100 ? 100 : transparency);
        FillControls();
    }

    void Save() override {
        SnapManager& snaps = *gSnapManager;
        uint32_t radius = 0;
        bool negative = false;
        if (DialogControl* edit = FindControl(kHitRadius); edit && edit->GetULong(&radius, true, &negative))
            snaps.hitRadius = static_cast<uint8_t>(radius);
        double percent = 0.0;
        if (DialogControl* edit = FindControl(kPercentPoint))
            edit->GetDouble(&percent);
        // An entry out of range is reported and then limited: -5 is saved as 0, 150 as 100.
        if (percent < 0 || percent > 100) {
            String text;
            text.Format(u"%s\r%s", StringRef(2615).GetString().Text(),
                        StringRef(percent < 0 ? 2616 : 2617).GetString().Text());
            SYS_Alert(1, text.Text(), StringRef(3500).GetString().Text());
            percent = percent < 0 ? 0.0 : 100.0;
        }
        ReadList(kAlignAngles, snaps.alignAngles, &snaps.alignAngleCount);
        ReadList(kCreationAngles, snaps.creationAngles, &snaps.creationAngleCount);
        mSnaps->SnapBGTransPct = mTransparency;
        // Compared before the assignment, so the rebuild runs only when the fraction really moves.
        if (std::fabs(percent / 100.0 - snaps.percentFraction) >= 1e-8) {
            snaps.percentFraction = percent / 100.0;
            // Percent points are cached with every entity's snap points.
            snaps.RebuildAllSnapCaches();
        }
        // Comes last, once the manager and the group hold the new values that SnapPrefs::Save
        // reads.
        SaveGroup();
    }

private:
    void FillControls() {
        if (DialogControl* edit = FindControl(kHitRadius))
            edit->SetTextULong(mRadius);
        String text;
        if (DialogControl* edit = FindControl(kPercentPoint))
            edit->SetDouble(mFraction * 100.0, 0, -99, -99);
        text.Clear();
        FormatAngleList(mAngles.alignAngles, mAngles.alignCount, &text);
        if (DialogControl* edit = FindControl(kAlignAngles))
            edit->SetText(text.Text());
        text.Clear();
        FormatAngleList(mAngles.creationAngles, mAngles.creationCount, &text);
        if (DialogControl* edit = FindControl(kCreationAngles))
            edit->SetText(text.Text());
    }

    // Parses directly into the manager's array, with 10 as its capacity. Without the control, list
    // and count stay as they are.
    void ReadList(int32_t id, double* list, int16_t* count) {
        DialogControl* edit = FindControl(id);
        if (!edit)
            return;
        String text;
        edit->GetText(text);
        int n = 0;
        ParseAngleList(text, list, 10, &n);
        *count = static_cast<int16_t>(n);
    }

    SnapPrefs* mSnaps;
    uint8_t mRadius = 12;
    double mFraction = 0.0;
    SnapAngleBlock mAngles;
    int16_t mTransparency = 80;
};

} // namespace

void SnapPrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    // The page enters itself through AddToList in its constructor, so the pointer is not kept
    // here.
    new SnapPrefsPage(dialog, this);
}
