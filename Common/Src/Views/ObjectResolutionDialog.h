// The "Object Resolution" dialog: the resolution level and the display settings shared by the selected
// curves, solids and surfaces, each shown blank or indeterminate where the entities differ.
#pragma once

#include "UserIo/DialogBase.h"
#include "UserIo/MultiValue.h"

#include <cstdint>

class ObjectResolutionDialog : public DialogBase {
public:
    ObjectResolutionDialog();
    void OnEvent(int32_t id, vekEvent& event) override;

    // Filling, entity by entity, before the run: every entity its level, solids and surfaces their
    // counts, display-style flag and override mark, curves their flag.
    void AddLevel(int level) { mLevel.Add(static_cast<int16_t>(level)); }
    void AddSurfaceValues(int16_t uCount, int16_t vCount, bool style, bool overrideMark);
    void AddCurveFlag(bool flag) { mCurveFlag.Add(flag ? 1 : 0); }

    // After an accepting run: each value, and whether it differs from what the dialog showed at
    // opening (a mixed value the user left alone is unchanged). The level comes clamped into 1..5, or
    // -1 when none was chosen.
    int GetLevel(bool* changed);
    int16_t GetUCount(bool* changed) { return Changed(mU, changed); }
    int16_t GetVCount(bool* changed) { return Changed(mV, changed); }
    int16_t GetStyleFlag(bool* changed) { return Changed(mStyle, changed); }
    int16_t GetOverrideMark(bool* changed) { return Changed(mOverride, changed); }
    int16_t GetCurveFlag(bool* changed) { return Changed(mCurveFlag, changed); }

private:
    static int16_t Changed(MultiValue<int16_t>& value, bool* changed);
    void OnOpen();
    void OnCount(int32_t id);
    void OnKeepEqual();
    // Takes the level buttons and the check boxes as the user left them.
    void ReadBoxes();

    MultiValue<int16_t> mLevel, mU, mV, mStyle, mOverride, mCurveFlag;
    bool mSurfaces = false; // a solid or surface reported its values
    bool mKeepEqual = false;
    int32_t mLastCount = 0; // the count field edited last
};
