// The font chooser: a small modeless bar with the choices of the Fonts, Style and Size menus in one row.
// Its choices run the menu commands; the menus keep its controls and title in step.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class SelectFontDlg : public DialogBase {
public:
    SelectFontDlg();
    void OnEvent(int32_t id, vekEvent& event) override;

    // Selects a list's entry (-1 none) without running a command.
    void Select(int32_t list, int32_t index);
    void SetChecks(uint8_t style);
    // Disabling also empties the lists' selections and unchecks the boxes.
    void SetEnabled(bool enabled);

    int32_t mFontIndex = 1; // Fonts menu index last selected
    int32_t mSizeIndex = 1; // Size menu item last selected
    int16_t mChecks[3] = {0, 0, 0};
};

// The open chooser, or null.
extern SelectFontDlg* gFontChooser;

// Shows (non-zero, made when there is none) or deletes (0) the chooser.
void ShowFontChooser(int16_t show);
// Codes: 0 enable (value), 1 font index, 2 size item, 3 style bits, 6 title (1 current text settings, 2
// dimension settings, 3 the selection); ignored while no chooser is open. 4 at start-up opens it when it
// was open at the last shut-down; 5 at shut-down remembers whether it is open.
void FontChooserNotify(int16_t code, int32_t value);
// The shell's name for FontChooserNotify.
void FontChooserCommand(int16_t code, int32_t argument);
