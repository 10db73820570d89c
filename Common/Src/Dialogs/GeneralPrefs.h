// The general preferences (group 14): tool tips, shortcut keys, cursors, automatic regeneration,
// remembered dialog and palette positions, the axis at start-up, the view convention and the nudge
// distance. The group also saves and restores the layout of the frame, drawing window and palettes.
#pragma once

#include "Dialogs/PrefsGroup.h"

class GeneralPrefs : public PrefsGroup {
public:
    GeneralPrefs();
    void Load() override;
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;
    // Saves the window layout when "SavePalletPos" is set.
    void OnQuit() override;

    // The axis display's state while the program runs, with the View menu's check mark.
    void SetAxisDisplayed(int16_t on);

    // Writes the layout of the frame, the drawing window, the palettes and the colour palettes, and the
    // open state of the modeless windows, into the user's preferences file.
    void SaveWindowPositions();
    // Applies the layout of the user's file, or of the shipped first layout when the user's file has
    // none.
    void RestoreWindowPositions();
    // Deletes the layout from the user's file, so that the next restore takes the shipped one.
    void ClearWindowPositions();
    // Places a new drawing window at the table place from "DrawWin" of the user's file.
    void PlaceDrawingWindow(int index);

    int16_t axisDisplayed = 1;
    int16_t ToolTips = 1;
    int16_t ShortCutKeys = 1;
    int16_t ToolCursors = 1;
    int16_t AutoRegen = 1;
    int16_t SaveDlgPos = 1;
    int16_t SavePalletPos = 1;
    int16_t AxisOnStartup = 1;
    int16_t AerospaceViewDefs = 0;
    double NudgeDistance = 0.0; // inches

private:
    int16_t mWritten[8] = {1, 1, 1, 1, 1, 1, 1, 0};
    double mNudgeDistanceWritten = 0.0;
};

// Places the drawing window at table place `index` (0-99) from "DrawWin" of the file's layout:
// maximised when the key is missing or empty, minimised for "Iconic", else left, top, width, height.
void PlaceDrawingWindowFromFile(int index, const char16_t* file);
