// The Object Info pages of the pattern features: the counts, spacings and option of every selected
// pattern of one kind, written into each pattern that does not hold them yet. And the deformed-face page,
// whose weights and refinement each have a slider that follows its edit.
#pragma once

#include "Dialogs/EditPage.h"
#include "UserIo/Buttons.h"

#include <cstdint>
#include <vector>

class MultiValueCheckBox;
class NumberEdit;
class SliderControl;

constexpr int32_t kLinearPatternPageCode = 100;
constexpr int32_t kCircularPatternPageCode = 101;
constexpr int32_t kRadialPatternPageCode = 102;
constexpr int32_t kCylindricalPatternPageCode = 103;
constexpr int32_t kSphericalPatternPageCode = 104;
constexpr int32_t kEdgePatternPageCode = 106;
constexpr int32_t kPolarGridPatternPageCode = 108;
constexpr int32_t kDeformPageCode = 70;

// What one pattern page shows: its subtype and its rows, each a spacing (P1-P3) or a count (option A, B
// or D), then optionally the check box of option C.
struct PatternPageForm {
    int32_t typeCode;
    int subtype;
    struct Row {
        int32_t id;
        uint32_t label;
        bool length;
        int index; // the parameter (lengths) or option word (counts)
    };
    std::vector<Row> rows;
    int32_t optionBox; // 0: none
    int32_t countGap;  // extra units above the first count row
};

class PatternEditPage : public SolidEditPage {
public:
    PatternEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags, PatternPageForm form);

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    struct Field {
        NumberEdit* edit;
        bool length;
        int index;
    };
    PatternPageForm mForm;
    std::vector<Field> mFields;
    MultiValueCheckBox* mOption = nullptr;
};

// The seven pattern pages, in the dialog's order (the polar grid's after the circular one's).
std::vector<PatternPageForm> PatternPageForms();

class SolidDeformEditPage : public SolidEditPage {
public:
    SolidDeformEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool ShowValues() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    RadioGroup& Constraints() { return mConstraints; }

private:
    NumberEdit* mPressure = nullptr;
    NumberEdit* mEdits[3] = {nullptr, nullptr, nullptr}; // stretch weight, bend weight, refinement
    SliderControl* mSliders[3] = {nullptr, nullptr, nullptr};
    RadioGroup mConstraints;
};

// The radio button of a deformed face's fixed-boundary flag (option B) and area mode (option C), and the
// two options a button stands for.
int32_t DeformRadioFor(int16_t optionB, int16_t optionC);
void DeformOptionsFor(int32_t radio, int16_t* optionB, int16_t* optionC);
