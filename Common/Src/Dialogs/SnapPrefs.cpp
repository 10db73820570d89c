// The snap preferences: the snap manager's user settings in the preferences files.
#include "Dialogs/SnapPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/SnapManager.h"

#include <cmath>

namespace {

// A stored angle of this value ends a list.
constexpr double kListEnd = 999.0;
constexpr int kMaxAngles = 10;

String AngleKey(const char16_t* name, int number) {
    String key;
    key.Format(u"%s%02d", name, number);
    return key;
}

} // namespace

const double kDefaultAlignAngles[2] = {0.0, 90.0};
const double kDefaultCreationAngles[2] = {45.0, -45.0};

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

SnapPrefs::SnapPrefs() : PrefsGroup(1, 12, StringRef(3500).GetString(), kPrefsVendorName) {
    // One that exists already is kept rather than replaced and leaked.
    if (!gSnapManager) {
        mCreated = new SnapManager();
        gSnapManager = mCreated;
    }
    Load();
}

SnapPrefs::~SnapPrefs() {
    if (mCreated && gSnapManager == mCreated)
        gSnapManager = nullptr;
    delete mCreated;
}

void SnapPrefs::ReadAngleList(double* list, int16_t* count, const char16_t* name, const double* defaults,
                              int16_t defaultCount) {
    double value = GetDouble(AngleKey(name, 0).Text(), kListEnd, false);
    if (value == kListEnd) {
        for (int i = 0; i < defaultCount; ++i)
            list[i] = defaults[i];
        *count = defaultCount;
        return;
    }
    int n = 0;
    while (value != kListEnd && n < kMaxAngles) {
        list[n++] = value;
        if (n < kMaxAngles)
            value = GetDouble(AngleKey(name, n).Text(), kListEnd, false);
    }
    *count = static_cast<int16_t>(n);
}

void SnapPrefs::Load() {
    SnapManager& snaps = *gSnapManager;
    snaps.hitRadius = static_cast<uint8_t>(GetUShort(u"HitRadius", 12, false));
    hitRadiusWritten = snaps.hitRadius;
    snaps.percentFraction = GetDouble(u"PercentPoint", 0.0, false) / 100.0;
    percentWritten = snaps.percentFraction;
    ReadAngleList(snaps.alignAngles, &snaps.alignAngleCount, u"AlignAngle", kDefaultAlignAngles, 2);
    ReadAngleList(snaps.creationAngles, &snaps.creationAngleCount, u"CreationAngle", kDefaultCreationAngles,
                  2);
    anglesWritten.CopyFrom(snaps);
    GetColor(u"SnapTxtColor", RgbColor{0, 0, 0}, SnapTxtColor, false);
    GetColor(u"SnapBGColor", RgbColor{255, 255, 0}, SnapBGColor, false);
    uint16_t transparency = GetUShort(u"SnapBGTransPct", 80, false);
    SnapBGTransPct = static_cast<int16_t>(transparency > 100 ? 100 : transparency);
}

bool SnapPrefs::WriteAngleList(const double* list, int16_t count, const char16_t* name, const double* written,
                               int16_t writtenCount) {
    bool changed = count != writtenCount;
    for (int i = 0; !changed && i < count && i < kMaxAngles; ++i)
        changed = std::fabs(list[i] - written[i]) >= 3.6e-5;
    if (!changed)
        return false;
    const String& path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    // Only this list's keys go; the section's other keys stay.
    for (int i = 0; i < kMaxAngles; ++i)
        IniPutString(section, AngleKey(name, i).Text(), nullptr, path.Text());
    for (int i = 0; i < count && i < kMaxAngles; ++i)
        IniPutReal(section, AngleKey(name, i).Text(), list[i], path.Text());
    return true;
}

void SnapPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    SnapManager& snaps = *gSnapManager;
    if (snaps.hitRadius != hitRadiusWritten) {
        hitRadiusWritten = snaps.hitRadius;
        IniPutULong(section, u"HitRadius", snaps.hitRadius, path.Text());
    }
    if (std::fabs(snaps.percentFraction - percentWritten) >= 1e-8) {
        percentWritten = snaps.percentFraction;
        IniPutReal(section, u"PercentPoint", snaps.percentFraction * 100.0, path.Text());
    }
    bool listWritten = WriteAngleList(snaps.alignAngles, snaps.alignAngleCount, u"AlignAngle",
                                      anglesWritten.alignAngles, anglesWritten.alignCount);
    listWritten |= WriteAngleList(snaps.creationAngles, snaps.creationAngleCount, u"CreationAngle",
                                  anglesWritten.creationAngles, anglesWritten.creationCount);
    if (listWritten)
        anglesWritten.CopyFrom(snaps);
    IniPutColor(section, u"SnapTxtColor", SnapTxtColor.red, SnapTxtColor.green, SnapTxtColor.blue,
                path.Text());
    IniPutColor(section, u"SnapBGColor", SnapBGColor.red, SnapBGColor.green, SnapBGColor.blue, path.Text());
    IniPutULong(section, u"SnapBGTransPct", static_cast<uint32_t>(SnapBGTransPct), path.Text());
}
