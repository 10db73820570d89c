// The snap preferences (group 12): creates the snap manager and keeps its hit radius, percent point and
// angle lists, and the colours and transparency of the snap feedback.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Model/RgbColor.h"

#include <cstdint>

class SnapManager;

// The snap manager's two angle lists with their counts.
struct SnapAngleBlock {
    int16_t alignCount = 0;
    int16_t creationCount = 0;
    double alignAngles[10] = {};
    double creationAngles[10] = {};

    void CopyFrom(const SnapManager& snaps);
    void CopyTo(SnapManager& snaps) const;
};

class SnapPrefs : public PrefsGroup {
public:
    // Creates the snap manager (when there is none yet) and loads its settings.
    SnapPrefs();
    // Deletes the snap manager this group created; it lives as long as the preferences.
    ~SnapPrefs() override;
    void Load() override;
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;

    // Reads name00, name01 ... until 999 or ten entries; the built-in list when name00 is missing.
    void ReadAngleList(double* list, int16_t* count, const char16_t* name, const double* defaults,
                       int16_t defaultCount);
    // Rewrites the list's keys when its count or one of its angles changed; true when written.
    bool WriteAngleList(const double* list, int16_t count, const char16_t* name, const double* written,
                        int16_t writtenCount);

    uint8_t hitRadiusWritten = 12;
    double percentWritten = 0.0;
    SnapAngleBlock anglesWritten;
    RgbColor SnapTxtColor{0, 0, 0};
    RgbColor SnapBGColor{255, 255, 0};
    int16_t SnapBGTransPct = 80;

private:
    SnapManager* mCreated = nullptr;
};

// The built-in angle lists.
extern const double kDefaultAlignAngles[2];
extern const double kDefaultCreationAngles[2];
