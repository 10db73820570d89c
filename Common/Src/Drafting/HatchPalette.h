// The Cross Hatch palette: the pattern library, a preview of the chosen pattern, its scale and
// rotation, and applying it to the selection; the hatch command and its menu items.
#pragma once

#include "Drafting/HatchPattern.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class DialogControl;
class EditBox;
class ListBox;
class ComboBox;
class SelectionSet;
struct HatchLibraryList;
class HatchPreviewControl;

class CrossHatchPalette : public DialogBase {
public:
    CrossHatchPalette();
    void OnEvent(int32_t id, vekEvent& event) override;

    // Shows the pattern, scale and rotation of the selected hatches; with none only redraws the preview.
    int16_t SyncWithSelection(SelectionSet* selection);
    // Shows a pattern's place in the library (none: leaves the lists), the scale (0: empty field) and the
    // rotation (999: empty field).
    void ShowPattern(const char16_t* name, double scale, double rotation);
    void Apply();
    bool ReadScaleAndRotation(double* scale, double* rotation);
    // The fields read as numbers; with a caption a bad value is reported and the field focused.
    bool ReadScale(double* out, const char16_t* caption);
    bool ReadRotation(double* out, const char16_t* caption);
    void UpdateApplyButton();
    void RedrawPreview();

    const HatchPattern& WorkPattern() const { return workPattern; }
    bool InDefaultMode() const { return defaultMode != 0; }

private:
    void OnOpen();
    void FillLibraryList(DialogControl* control, HatchLibraryList* list);
    void SelectFile(bool forced);
    void SelectGroup(bool forced);
    void SelectPattern(bool forced);
    void OnFieldChanged(int32_t id);

    HatchPattern workPattern;
    int16_t defaultMode = 1;
    bool filesListed = false;
    HatchLibraryList* groupList = nullptr;
    HatchLibraryList* patternList = nullptr;
    ComboBox* fileCombo = nullptr;
    ListBox* groupBox = nullptr;
    ListBox* patternBox = nullptr;
    HatchPreviewControl* preview = nullptr;
    EditBox* rotationField = nullptr;
    EditBox* scaleField = nullptr;
};

// Hatches the selection with the pattern: selected hatches take it (unless onlyNew), the other
// hatchable entities bound one new hatch. One undo group; warnings for what cannot be hatched.
int16_t HatchSelection(SelectionSet* selection, double scale, double rotation, const HatchPattern& pattern,
                       bool onlyNew);
// Re-synchronises the shown palette with the selection (1) or only redraws its preview (0).
void UpdateCrossHatchPalette(int mode);
// 0 opens the palette, 1 hatches the selection with the default pattern; 99 with argument 99 deletes
// the palette (shut-down).
int32_t OnHatchCommand(int16_t command, int16_t argument = 0);
// Enables the Hatch Selection item while something hatchable is selected.
void UpdateHatchMenuItem(bool enable);

extern CrossHatchPalette* gCrossHatchPalette;
