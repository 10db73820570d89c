// The Line Pattern dialog (a line type and its dash scale for the selection or the current attributes)
// and the Pen Style dialog (a new user line style, or an edit of one that every entity using it takes
// again), with the combo of line weights it offers.
#pragma once

#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <vector>

class NumberEdit;
class SliderControl;
class ListBox;
class EditBox;
struct LineStyle;

class LinePatternDialog : public DialogBase {
public:
    LinePatternDialog(int16_t pattern, double scale);
    ~LinePatternDialog() override = default;
    void OnEvent(int32_t id, vekEvent& event) override;

    // The list's lines: the names right-aligned to the longest, then a blank and the description.
    static std::vector<String> PatternLines();

    int16_t pattern = 0;
    double scale = 1.0;
    int16_t sliderDriven = 0;

private:
    ListBox* mList = nullptr;
    NumberEdit* mScale = nullptr;
    SliderControl* mSlider = nullptr;
};

// The line weights in the width convention of line attributes: 0 or more screen pixels, negative minus a
// plotted width in inches; the last item (value 9999) asks for another weight.
class PenWeightCombo : public ComboBox {
public:
    PenWeightCombo(SysObject* owner, int32_t id, const IntRect& rect);
    // Skips a weight of zero (within 0.0001) and one already held.
    void AddWeight(float w);
    void AddPlottedWeight(float w);
    // Sorts the weights and refills the list: plotted ones, pixels, then the item for another weight.
    void Fill();
    // Selects the item of the weight; the first item when it has none.
    void SelectWeight(float w);
    bool SelectAt(int32_t position);
    bool SelectByValue(int32_t value);
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

    std::vector<float> weights;
    int16_t metricFlag = 0;
    float selectedWeight = 0.0f;

private:
    void TakeSelection();
    void AskOtherWeight();
    float mPrevious = 0.0f;
    bool mFilled = false;
};

class PenStyleDialog : public DialogBase {
public:
    explicit PenStyleDialog(uint8_t userNumber);
    ~PenStyleDialog() override = default;
    void OnEvent(int32_t id, vekEvent& event) override;
    // Makes or changes the style from the fields; 0 when a field refuses it (the dialog stays open).
    int16_t CreatePenStyle();

    uint8_t userNumber = 0;
    PenWeightCombo* weightList = nullptr;

private:
    void Open();
    ComboBox* mColors = nullptr;
    ComboBox* mLineTypes = nullptr;
    NumberEdit* mScale = nullptr;
};

// On OK writes the chosen pattern and scale back (where given) and answers 1.
int16_t RunLinePatternDialog(int16_t* pattern, double* scale, const char16_t* title);
// The Line Pattern command; `changed` (on OK) 1 when the current attributes keep the new values.
int16_t LinePatternCommand(int16_t* changed);
// The number of selected entities; the line type and shown dash scale of the last one in drawing order,
// else of the current attributes.
int32_t GetSelectionLinePattern(int16_t* lineType, double* scale);
// 1 when the Pen Style dialog ended with OK; 0 at once without a line style table.
int16_t RunPenStyleDialog(uint8_t userNumber);
// User style n (style n + 9); for 0 the current attributes' pen style, null without one.
LineStyle* GetEditedLineStyle(uint8_t userNumber);
