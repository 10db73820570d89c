// The Object Info pages of skins: the options of skin solids and of skin surfaces (closure, arc length,
// no twist, simplification, alignment, perpendicular take-off) and the draft at the first and the last
// profile. Both pages show the same controls in the same roles.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class MultiValueCheckBox;
class NumberEdit;

constexpr int32_t kSkinPageCode = 99;
constexpr int32_t kSkinOptionsPageCode = 84;

// The controls both skin pages show, their enabling and the counts of guided and unguided skins.
class SkinOptionFields {
public:
    // The boxes in field order and the draft edits.
    enum Box { kClosed, kSimplify, kPerpendicular, kAlign, kArcLength, kNoTwist, kDraft, kBoxCount };
    enum Edit { kStartAngle, kEndAngle, kStartMagnitude, kEndMagnitude, kEditCount };

    // The controls of a page whose first box has the id `firstId`; the boxes stand `boxStep` apart, the
    // draft rows `rowStep` apart from `rowTop`, each label `labelWidth` wide.
    void Build(EditPage& page, ObjectInfoDialog* dialog, int32_t firstId, int32_t boxStep, int32_t rowTop,
               int32_t rowStep, int32_t labelRight);
    void Reset();
    // Arc length and no twist only without guides; the draft edits unless the draft box is unchecked.
    void ApplyEnabling();
    // A click that the closed or the draft box passes on; whether it was one of those.
    bool OnClick(int32_t id);
    // One skin's options and draft values (0, 0, 1.0 and 1.0 stand for no draft).
    void Merge(const int16_t (&options)[kBoxCount], const double (&draft)[kEditCount], bool guided);

    // What the user changed: each box and each edit read once.
    struct Changes {
        bool box[kBoxCount] = {};
        int16_t value[kBoxCount] = {};
        bool edit[kEditCount] = {};
        bool mixed[kEditCount] = {};
        double number[kEditCount] = {};
        bool Any() const;
        // The number an edit gives when drafting is switched on: its default while it shows differing
        // values untouched.
        double DraftValue(int edit) const;
    };
    Changes Read();

    MultiValueCheckBox* box[kBoxCount] = {};
    NumberEdit* edit[kEditCount] = {};
    int32_t guidedCount = 0;
    int32_t unguidedCount = 0;
};

// Skin solids (kind 4, subtype 224), a picked face standing for its skin.
class SkinEditPage : public SolidEditPage {
public:
    SkinEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    SkinOptionFields mFields;
};

// Skin surfaces (kind 15, subtype 13).
class SkinOptionsEditPage : public EditPage {
public:
    SkinOptionsEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    SkinOptionFields mFields;
};
