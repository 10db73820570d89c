// What the eye dropper copies from one entity to others (line attributes, colour, render material,
// layer), and the small modeless dialog that sets it.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

struct EyeDropperFilter {
    int16_t lineFont = 1; // "LineFont"
    int16_t color = 1;    // "Color"
    int16_t renMat = 1;   // "RenMat"
    int16_t layer = 1;    // "Layer"

    void SetAll() { SetAllTo(1); }
    void SetAllTo(int16_t v) { lineFont = color = renMat = layer = v; }
    // Whether the eye dropper copies anything.
    bool AnyOn() const { return lineFont || color || renMat || layer; }
    // Each flag from its key (absent: on); all four off reads as all on.
    void Load(const char16_t* section, const char16_t* file);
    // Each flag as "TRUE" or "FALSE".
    void Save(const char16_t* section, const char16_t* file) const;
    void CopyFrom(const EyeDropperFilter& other) { *this = other; }
    bool Equals(const EyeDropperFilter& other) const {
        return lineFont == other.lineFont && color == other.color && renMat == other.renMat &&
               layer == other.layer;
    }
};

// The program's one filter.
extern EyeDropperFilter gEyeDropperFilter;

// The "Eye Dropper Filter" dialog over a record: its boxes edit the record at once; Save, enabled while
// some flag is on and the record differs from what was saved, stores it in the dialogs settings file.
class EyeDropperFilterDialog : public DialogBase {
public:
    explicit EyeDropperFilterDialog(EyeDropperFilter* filter);
    void OnEvent(int32_t id, vekEvent& event) override;

private:
    void UpdateSaveButton();

    EyeDropperFilter* mFilter;
    EyeDropperFilter mSaved;
};
