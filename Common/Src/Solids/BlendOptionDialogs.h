// The two small modal dialogs of the advanced options of the blend and skin commands. Neither keeps a
// setting of its own: the caller fills the values, runs the dialog and reads the values back after OK.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class CheckBox;
class DialogControl;

// Three check boxes (two in the short form, without box 103): 102 follow the smooth edge chain, 104
// remote intersections, 103 ask for a guide curve.
class AdvancedBlendOptionsDialog : public DialogBase {
public:
    AdvancedBlendOptionsDialog(int16_t shortForm, SysObject* parent, ControlFlags style);
    ~AdvancedBlendOptionsDialog() override = default;
    void OnEvent(int32_t id, vekEvent& event) override;

    int16_t shortForm;
    int16_t box102 = 1;
    int16_t box103 = 0;
    int16_t box104 = 0;

private:
    CheckBox* check102 = nullptr;
    CheckBox* check104 = nullptr;
    CheckBox* check103 = nullptr;
};

// Seven check boxes (six in the short form, without box 107) and two number fields that box 108 enables.
// Box 107 checked stands for boxes 103 and 104: they are unchecked and disabled while it is, and their
// stored values come back when it is unchecked.
class AdvancedSkinOptionsDialog : public DialogBase {
public:
    AdvancedSkinOptionsDialog(int16_t shortForm, SysObject* parent, ControlFlags style);
    ~AdvancedSkinOptionsDialog() override = default;
    void OnEvent(int32_t id, vekEvent& event) override;

    int16_t shortForm;
    int16_t box103 = 1;
    int16_t box104 = 1;
    int16_t box105 = 1;
    int16_t box106 = 0;
    // No caller of the short form sets it: it starts unchecked.
    int16_t box102 = 0;
    int16_t box107 = 0;
    int16_t box108 = 0;
    double firstNumber = 0;
    double secondNumber = 0;

private:
    CheckBox* Box(int32_t id) const;
    void EnableNumbers(bool on);
    void RestoreBoxes103And104();

    CheckBox* check103 = nullptr;
    CheckBox* check104 = nullptr;
    CheckBox* check105 = nullptr;
    CheckBox* check106 = nullptr;
    CheckBox* check102 = nullptr;
    CheckBox* check107 = nullptr;
    CheckBox* check108 = nullptr;
    DialogControl* edit109 = nullptr;
    DialogControl* edit111 = nullptr;
};

// The values the skin commands keep for the skin dialog: boxes 103-106 the first four, 107 closed, 102
// perpendicular, 108 the angles with the two number fields.
struct SkinOptionValues {
    int16_t arcLength = 1;
    int16_t noTwist = 1;
    int16_t align = 1;
    int16_t simplify = 0;
    int16_t closed = 0;
    int16_t perpendicular = 0;
    int16_t anglesOn = 0;
    double angle1 = 0;
    double angle2 = 0;
};
// Runs the dialog on the values, full or short form (without box 107), and takes them back after OK; the
// full form's closed and perpendicular only there. Box 102 starts unchecked unless showPerpendicular.
void EditSkinOptions(SkinOptionValues& values, bool fullForm, bool showPerpendicular);
