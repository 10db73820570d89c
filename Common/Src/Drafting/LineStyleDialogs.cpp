// The Line Pattern and Pen Style dialogs and the weight combo of the Pen Style dialog.
#include "Drafting/LineStyleDialogs.h"

#include "Drafting/ArrowSizesDialog.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/TextSizeDialog.h"
#include "Foundation/NumberText.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EditCommands.h"
#include "Model/EntityList.h"
#include "Platform/SysDraw.h"
#include "UserIo/Buttons.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/SliderControl.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// Control ids are matched only inside their own dialog's OnEvent, so the two dialogs can both use
// 101 and up: 101 is the pattern list in this one and the style name box in the other.
constexpr int32_t kLinePatternList = 101;
constexpr int32_t kPatternScale = 102;
constexpr int32_t kPatternSlider = 103;
constexpr double kLowestScale = 0.1;

constexpr int32_t kStyleName = 101;
constexpr int32_t kStyleColor = 102;
constexpr int32_t kStyleWeight = 103;
constexpr int32_t kStyleLineType = 104;
constexpr int32_t kStyleScale = 106;
constexpr int32_t kStyleApply = 107;
// Item data of the entry that asks for another weight. The other items carry an index into
// `weights`, so this value must stay above any index the list can reach.
constexpr int32_t kOtherWeight = 9999;

// Both tables hold plain positive sizes. The Pen Style dialog turns them into stored weights,
// which are negative inches: 0.5 mm becomes -0.5 / 25.4, about -0.0197.
const float kMetricWeightsMm[8] = {0.18f, 0.25f, 0.35f, 0.5f, 0.7f, 1.0f, 1.4f, 2.0f};
const float kInchWeights[8] = {0.002, 0.005, 0.01, 0.016, 0.02, 0.032, 0.04, 0.05};

String DialogText(uint32_t number) {
    return NumberedText(number);
}

void MarkHandled(vekEvent& event) {
    event.handled = 1;
}

// Gives -1 both for a missing control and for no selection. The position can stand for a colour
// index or a line type only because those combos are filled in index order.
int32_t SelectedComboPosition(ValueControl* control) {
    int32_t index = -1;
    if (!control || !control->NativeGetSelection(&index, nullptr))
        return -1;
    return index;
}

} // namespace

// The dialog works on its own `pattern` and `scale`, which the caller reads back after an accepted
// run.
LinePatternDialog::LinePatternDialog(int16_t chosen, double chosenScale)
    : DialogBase(nullptr, DialogText(StringNo(2727)).Text(), IntRect{0, 0, 278, 239}, kModal | kDialogNoOwner,
                 0, u"Line Pattern"),
      pattern(chosen), scale(chosenScale) {
    // Without a window no controls are made, which is why OnEvent tests each control pointer
    // before using it.
    if (!Window())
        return;
    FinishLayout(0x10000000, nullptr);
    AddControl(new GroupBox(this, -1, 0, IntRect{5, 1, 191, 181}, DialogText(StringNo(2234)).Text()));
    mList = new ListBox(this, kLinePatternList, 0, IntRect{10, 17, 184, 175});
    AddControl(mList);
    mScale = new NumberEdit(this, kPatternScale, 0, chosenScale, IntRect{14, 201, 59, 223}, 0);
    AddControl(mScale);
    mSlider = new SliderControl(this, kPatternSlider, 0, IntRect{65, 201, 187, 223});
    AddControl(mSlider);
    mSlider->SetRealRange(kLowestScale, 10.0, 99, 0);
    mSlider->SetLineStepReal(0.1);
    mSlider->SetPageStepReal(0.5);
    AddControl(new GroupBox(this, -1, 0, IntRect{5, 184, 191, 233}, DialogText(StringNo(873)).Text()));
    AddControl(new PushButton(this, kIdOk, kDefaultButton, DialogText(StringNo(128)).Text(),
                              IntRect{197, 17, 272, 40}));
    AddControl(
        new PushButton(this, kIdCancel, 0, DialogText(StringNo(129)).Text(), IntRect{197, 48, 272, 71}));
}

// Builds one line per pattern in table order, so a line's position in the list is the pattern's
// index. The first pass finds the longest name, the second puts blanks before shorter ones so that
// the descriptions start after the same number of characters: with a longest name of 10, a name of
// 4 gets 6 blanks.
std::vector<String> LinePatternDialog::PatternLines() {
    std::vector<String> names, descriptions;
    int32_t longest = 0;
    // The loop has no bound of its own; it ends when GetLinePatternNames returns 0 for an index
    // past the table.
    for (int i = 0;; ++i) {
        String name, description;
        if (!GetLinePatternNames(i, name, description))
            break;
        longest = std::max(longest, name.Length());
        names.push_back(name);
        descriptions.push_back(description);
    }
    std::vector<String> lines;
    for (size_t i = 0; i < names.size(); ++i) {
        String line;
        for (int32_t blank = names[i].Length(); blank < longest; ++blank)
            line.Append(u" ");
        String text;
        text.Format(u"%s %s", names[i].Text(), descriptions[i].Text());
        line.Append(text);
        lines.push_back(line);
    }
    return lines;
}

void LinePatternDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kIdOk && event.reason == kEventButtonClick) {
        OnOkButton(this, event);
    } else if (id == kDialogId && event.reason == kEventDialogOpening) {
        if (mList) {
            mList->Clear();
            for (const String& line : PatternLines())
                mList->AddItem(line.Text());
            // Must follow the filling of the list, since the pattern index is used as a list
            // position.
            mList->SelectIndex(pattern);
        }
        if (mScale)
            mScale->SetValue(scale);
        if (mSlider)
            mSlider->SetValue(scale);
        MarkHandled(event);
    } else if (id == kLinePatternList && event.reason == kEventListSelChange) {
        int32_t index = -1;
        // An event without a valid selection leaves the last chosen pattern in place.
        if (mList && mList->GetSelection(&index, nullptr) && index >= 0)
            pattern = int16_t(index);
    } else if (id == kPatternScale && event.reason == kEventTextChange) {
        // Writing the slider's value into the box raises a text change as well. The flag swallows
        // that one change, so the number as shown in the box is not read back into `scale` and the
        // slider is not set again during a drag.
        if (sliderDriven) {
            sliderDriven = 0;
        } else {
            // Text that does not read as a number leaves `scale` as it was. A value below the
            // limit is raised in `scale` and on the slider, but this branch does not rewrite the
            // box, so typing is not disturbed.
            double typed = scale;
            if (GetControlDouble(kPatternScale, &typed)) {
                scale = std::max(typed, kLowestScale);
                if (mSlider)
                    mSlider->SetValue(scale);
            }
        }
        MarkHandled(event);
    } else if (id == kPatternSlider && event.reason >= kEventSliderValChange &&
               event.reason <= kEventSliderPageRightDown) {
        // Set before the box is written below, because the text change it guards against comes
        // from that write.
        sliderDriven = 1;
        double value = scale;
        if (mSlider && mSlider->GetValue(&value))
            scale = value;
        if (mScale)
            mScale->SetValue(scale);
        MarkHandled(event);
    }
}

// Either pointer may be null: the dialog then starts from pattern 0 or scale 1.0 and that result
// is dropped. The caller's values are written only after the dialog is accepted, so a cancel
// leaves them untouched and returns 0.
int16_t RunLinePatternDialog(int16_t* pattern, double* scale, const char16_t* title) {
    LinePatternDialog dialog(pattern ? *pattern : 0, scale ? *scale : 1.0);
    if (title)
        dialog.SetText(title);
    if (dialog.RunModal() != 1)
        return 0;
    if (pattern)
        *pattern = dialog.pattern;
    if (scale)
        *scale = dialog.scale;
    return 1;
}

// Returns how many entities are selected. Each selected one replaces `source`, so with several the
// last in the drawing's list supplies the values; with none they come from the current attributes.
// If both pointers are null it returns 0 without counting.
int32_t GetSelectionLinePattern(int16_t* lineType, double* scale) {
    if (!lineType && !scale)
        return 0;
    int32_t count = 0;
    const LineAttributes* source = gAppState ? &gAppState->lineAttributes : nullptr;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next)
        if (node->entity->attributes.selected) {
            source = &node->entity->attributes.lineAttributes;
            ++count;
        }
    if (lineType)
        *lineType = source ? source->lineType : 0;
    // The dialog shows the scale multiplied by the aux view scale, and LinePatternCommand divides
    // by it again before storing: a stored 0.5 at a view scale of 2 is shown as 1.0 and goes back
    // as 0.5.
    if (scale)
        *scale = (source ? source->lineTypeScale : 1.0) * GetAuxViewScale(0);
    return count;
}

// The current attributes carry the new pattern to the selected entities and are put back if any
// took it. With nothing selected, or nothing changed, the choice stays as the current setting.
// `changed` receives 1 when the current attributes keep the choice and 0 when they were restored;
// a cancel does not write it.
int16_t LinePatternCommand(int16_t* changed) {
    if (!gAppState)
        return 0;
    LineAttributes& current = gAppState->lineAttributes;
    // A copy, not a reference, and taken before the setters below, as it is what the restore
    // relies on.
    const LineAttributes saved = current;
    int16_t lineType = 0;
    double scale = 1.0;
    const int32_t n = GetSelectionLinePattern(&lineType, &scale);
    if (!RunLinePatternDialog(&lineType, &scale, DialogText(n > 0 ? StringNo(3431) : StringNo(3432)).Text()))
        return 0;
    current.SetLineType(lineType);
    current.SetLineTypeScale(float(scale / GetAuxViewScale(0)));
    int16_t keep = 1;
    if (n > 0) {
        const int16_t options[3] = {1, 0, 1}; // line type, not the width, the dash scale
        if (ApplyCurrentAttributes(2, options) > 0) {
            current = saved;
            keep = 0;
        }
    }
    if (changed)
        *changed = keep;
    return 1;
}

// The unit system is read once here, so labels and preset weights stay in the same unit while the
// combo exists.
PenWeightCombo::PenWeightCombo(SysObject* owner, int32_t id, const IntRect& rect)
    : ComboBox(owner, id, kStyleItemData, rect), metricFlag(IsMetricUnit(-1) ? 1 : 0) {}

// A weight's sign tells its kind: negative is a plotted width in inches, positive a width in
// pixels. Zero means no weight and is not listed. Duplicates are found by exact float comparison,
// so values must be computed the same way to merge. The visible list changes only at the next
// Fill.
void PenWeightCombo::AddWeight(float w) {
    if (IsZeroFloat(w) || std::find(weights.begin(), weights.end(), w) != weights.end())
        return;
    weights.push_back(w);
}

// Forces the negative sign, so 0.02 and -0.02 give the same entry.
void PenWeightCombo::AddPlottedWeight(float w) {
    AddWeight(-std::fabs(w));
}

// Sorting moves the entries of `weights`, so indices held from before are no longer valid and all
// items are rebuilt. Each item carries its index as data because the shown order differs from the
// vector's: sorted weights -0.05, -0.01, 1, 2 are shown as -0.01 (index 1), -0.05 (index 0), 1, 2.
void PenWeightCombo::Fill() {
    std::sort(weights.begin(), weights.end());
    RemoveAll();
    mFilled = true;
    const int16_t unit = metricFlag ? kUnitMillimetre : kUnitInch;
    String unitName;
    GetUnitName(unit, 2, unitName, true);
    // The plotted weights, negative, come first from the thinnest.
    std::vector<int32_t> order;
    // Walks backwards because the thickest plotted weight is the most negative and so sorts first.
    for (int32_t i = int32_t(weights.size()) - 1; i >= 0; --i)
        if (weights[size_t(i)] < 0)
            order.push_back(i);
    for (int32_t i = 0; i < int32_t(weights.size()); ++i)
        if (weights[size_t(i)] >= 0)
            order.push_back(i);
    for (int32_t i : order) {
        const float w = weights[size_t(i)];
        String text;
        if (w < 0) {
            // The sign is dropped before conversion: -0.01 gives 0.01 inch, or 0.254 in
            // millimetres.
            FormatReal(InchesToUnit(-w, unit), &text, 0, 3);
            text.Append(unitName);
        } else {
            text.Format(u"%d pixel", int(w));
        }
        AddItem(text.Text(), i);
    }
    AddItem(DialogText(StringNo(1909)).Text(), kOtherWeight);
}

// Copies the list's selection into `selectedWeight` and `mPrevious`. No selection, or data outside
// `weights`, counts as weight 0.
void PenWeightCombo::TakeSelection() {
    int32_t value = -1;
    const bool selected = GetSelectedData(&value);
    // The item that asks for another weight keeps the weight chosen before it until the answer.
    if (selected && value == kOtherWeight)
        return;
    if (!selected || value < 0 || value >= int32_t(weights.size()))
        selectedWeight = 0.0f;
    else
        selectedWeight = weights[size_t(value)];
    mPrevious = selectedWeight;
}

// Reads the selection back at once, so `selectedWeight` is right after a selection made by code
// without waiting for a change event.
bool PenWeightCombo::SelectAt(int32_t position) {
    const bool done = NativeSelectIndex(position);
    TakeSelection();
    return done;
}

bool PenWeightCombo::SelectByValue(int32_t value) {
    const bool done = SelectByData(value);
    TakeSelection();
    return done;
}

// Zero or an unlisted weight selects the first item shown, which need not be `weights[0]`. A
// listed weight is selected by its item data, since its index is not its position.
void PenWeightCombo::SelectWeight(float w) {
    const auto found = std::find(weights.begin(), weights.end(), w);
    if (IsZeroFloat(w) || found == weights.end())
        SelectAt(0);
    else
        SelectByValue(int32_t(found - weights.begin()));
}

// Offers the weight chosen before, or 1 when there was none. When the question is declined the
// selection returns to that earlier weight, so the asking item does not stay selected.
void PenWeightCombo::AskOtherWeight() {
    float value = IsZeroFloat(mPrevious) ? 1.0f : mPrevious;
    if (!AskSizeInPixels(&value, u"Style Pen Weight", -1)) {
        SelectWeight(mPrevious);
    } else {
        if (!IsZeroFloat(value) && std::find(weights.begin(), weights.end(), value) == weights.end()) {
            weights.push_back(value);
            Fill();
        }
        // Selects by value and only after Fill, because the sort there may have moved the new
        // weight from the end.
        SelectWeight(value);
    }
    mPrevious = selectedWeight;
}

void PenWeightCombo::OnControlEvent(DialogBase* dialog, vekEvent& event) {
    if (event.reason == kEventDialogOpening) {
        // The dialog's own opening may have filled and selected already.
        if (!mFilled)
            Fill();
    } else if (event.reason == kEventListSelChange) {
        int32_t value = -1;
        // Tested before TakeSelection, because this item stands for a question and not a weight.
        // The event is marked handled and does not reach the base class.
        if (GetSelectedData(&value) && value == kOtherWeight) {
            AskOtherWeight();
            event.handled = 1;
            return;
        }
        TakeSelection();
    }
    ComboBox::OnControlEvent(dialog, event);
}

// A nonzero number edits that user style, 0 creates a new one. The edit layout is 39 units taller
// to fit the Apply button, and its OK and Cancel row sits lower by the same 39 (276 instead of
// 237).
PenStyleDialog::PenStyleDialog(uint8_t number)
    : DialogBase(nullptr, DialogText(StringNo(5075)).Text(), IntRect{100, 100, 256, number ? 368 + 39 : 368},
                 kModal | kDialogNoOwner, 0, u"Pen Style"),
      userNumber(number) {
    // On this early return `weightList` is not created, and OnEvent takes that as the sign to do
    // nothing.
    if (!Window() || !gLineStyleTable)
        return;
    FinishLayout(0x10000000, nullptr);
    AddControl(new Label(this, -1, 0, IntRect{8, 8, 148, 21}, DialogText(StringNo(5076)).Text()));
    AddControl(new EditBox(this, kStyleName, 0, u"", IntRect{8, 25, 148, 46}, -1));
    AddControl(new Label(this, -1, 0, IntRect{8, 56, 148, 69}, DialogText(StringNo(5077)).Text()));
    mColors = new ComboBox(this, kStyleColor, 0, IntRect{8, 73, 148, 341});
    AddControl(mColors);
    // Added in table order, so that a combo position can be passed to GetRGB as the colour index.
    if (gNamedColors)
        for (int32_t i = 0; i < gNamedColors->Count(); ++i)
            mColors->AddItem(gNamedColors->Entry(i).name.Text(), i);
    AddControl(new Label(this, -1, 0, IntRect{8, 104, 148, 117}, DialogText(StringNo(5078)).Text()));
    weightList = new PenWeightCombo(this, kStyleWeight, IntRect{8, 121, 148, 389});
    AddControl(weightList);
    for (int i = 0; i < 8; ++i) {
        // As the built-in styles hold them, so that their widths add nothing.
        weightList->AddWeight(weightList->metricFlag ? -float(kMetricWeightsMm[i] / 25.4)
                                                     : -float(kInchWeights[i]));
    }
    for (int pixels = 1; pixels <= 4; ++pixels)
        weightList->AddWeight(float(pixels));
    // Styles are numbered from 1. Their widths join the list so that a style already in the table
    // can find its own weight there.
    for (int n = 1; n <= gLineStyleTable->Count(); ++n) {
        const float w = gLineStyleTable->At(n)->width;
        if (w >= 0)
            weightList->AddWeight(float(uint8_t(std::min(w, 255.0f))));
        else
            weightList->AddPlottedWeight(w);
    }
    AddControl(new Label(this, -1, 0, IntRect{8, 152, 148, 165}, DialogText(StringNo(5079)).Text()));
    mLineTypes = new ComboBox(this, kStyleLineType, 0, IntRect{8, 169, 148, 437});
    AddControl(mLineTypes);
    // Line types 0 to 10.
    constexpr uint32_t kLineTypeTexts[11] = {StringNo(5080), StringNo(5081), StringNo(5082), StringNo(5083),
                                             StringNo(5084), StringNo(5085), StringNo(5086), StringNo(5087),
                                             StringNo(5088), StringNo(5089), StringNo(5090)};
    // The position in this combo is the line type itself; CreatePenStyle stores it without a
    // lookup.
    for (int32_t i = 0; i < 11; ++i)
        mLineTypes->AddItem(DialogText(kLineTypeTexts[i]).Text(), i);
    AddControl(new Label(this, 105, 0, IntRect{8, 203, 93, 216}, DialogText(StringNo(873)).Text()));
    mScale = new NumberEdit(this, kStyleScale, 0, 1.0, IntRect{98, 200, 148, 221}, 0);
    AddControl(mScale);
    if (userNumber) {
        AddControl(new PushButton(this, kStyleApply, 0, DialogText(StringNo(2159)).Text(),
                                  IntRect{47, 237, 109, 260}));
        AddControl(
            new PushButton(this, kIdOk, 0, DialogText(StringNo(128)).Text(), IntRect{8, 276, 70, 299}));
        AddControl(
            new PushButton(this, kIdCancel, 0, DialogText(StringNo(129)).Text(), IntRect{86, 276, 148, 299}));
    } else {
        AddControl(new PushButton(this, kIdOk, kDefaultButton, DialogText(StringNo(128)).Text(),
                                  IntRect{8, 237, 70, 260}));
        AddControl(
            new PushButton(this, kIdCancel, 0, DialogText(StringNo(129)).Text(), IntRect{86, 237, 148, 260}));
    }
}

void PenStyleDialog::Open() {
    // The weight list is filled before the edited style's weight is looked for in it.
    weightList->Fill();
    mColors->NativeSelectIndex(0);
    mLineTypes->NativeSelectIndex(0);
    mScale->SetValue(1.0);
    // The defaults set above remain when there is no style to show, as for a new style while the
    // current pen is 0.
    const LineStyle* style = GetEditedLineStyle(userNumber);
    if (!style)
        return;
    // A new style starts from the current pen's settings but not its name, since CreatePenStyle
    // refuses a name already in the table.
    if (userNumber)
        SetControlText(kStyleName, style->name.Text());
    mLineTypes->NativeSelectIndex(style->lineType);
    mScale->SetValue(style->lineTypeScale);
    if (std::find(weightList->weights.begin(), weightList->weights.end(), style->width) !=
        weightList->weights.end())
        weightList->SelectWeight(style->width);
    else
        weightList->selectedWeight = 0.0f;
    if (gNamedColors)
        mColors->NativeSelectIndex(gNamedColors->FindRGB(style->color, 0, 0));
}

// Serves both OK and Apply, for new and edited styles. It returns 1 only once the table holds the
// result; on 0 OnEvent keeps the dialog open so that the entry can be corrected.
int16_t PenStyleDialog::CreatePenStyle() {
    if (!gLineStyleTable)
        return 0;
    int32_t weight = -1;
    const bool hasWeight =
        weightList->GetSelectedData(&weight) && weight >= 0 && weight < int32_t(weightList->weights.size());
    // With no weight selected, or with the asking item selected (its data lies past the end of
    // `weights`), the style gets a plotted width of 0.01 inch.
    const float width = hasWeight ? weightList->weights[size_t(weight)] : -0.01f;
    String name;
    GetControlText(kStyleName, name);
    if (name.IsEmpty()) {
        MessageBox(1, DialogText(StringNo(2963)).Text(), nullptr);
        return 0;
    }
    const int32_t colorAt = SelectedComboPosition(mColors);
    const int32_t lineType = SelectedComboPosition(mLineTypes);
    if (colorAt < 0 || lineType < 0)
        return 0;
    RgbColor color;
    if (gNamedColors)
        gNamedColors->GetRGB(color, colorAt, nullptr);
    double scale = 1.0;
    // Text that does not read as a number counts as scale 1.0 and does not stop the style from
    // being stored.
    if (!GetControlDouble(kStyleScale, &scale))
        scale = 1.0;
    uint8_t found = 0;
    const LineStyle* same = FindLineStyleByName(name.Text(), &found);
    if (userNumber) {
        // `found` counts through the whole table, built-in styles first, while `userNumber` counts
        // only the user's own, hence the offset. A style may therefore keep its own name but not
        // take another's.
        if (same && found != userNumber + kBuiltinLineStyles) {
            MessageBox(1, DialogText(StringNo(2968)).Text(), nullptr);
            return 0;
        }
        gLineStyleTable->Modify(userNumber, name.Text(), color, width, uint8_t(lineType), float(scale));
        const int pen = userNumber + kBuiltinLineStyles;
        // Entities keep line attributes of their own, so those drawn with this pen must have it
        // applied again to take the edited values. This has to follow Modify and come before the
        // redraw.
        for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next)
            if (node->entity->attributes.lineAttributes.penIndex == pen)
                node->entity->attributes.lineAttributes.ApplyPen(node->entity, pen);
        SYS_RefreshWindow(-1);
        if (gWindowView)
            gWindowView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
        return 1;
    }
    if (same) {
        MessageBox(1, DialogText(StringNo(2968)).Text(), nullptr);
        return 0;
    }
    if (!gLineStyleTable->Add(name, color, width, uint8_t(lineType), float(scale))) {
        MessageBox(1, u"Could not create pen style", nullptr);
        return 0;
    }
    return 1;
}

void PenStyleDialog::OnEvent(int32_t id, vekEvent& event) {
    if (!weightList)
        return;
    // The combo may get the opening event before or after this one; Open fills it explicitly and
    // the combo's `mFilled` test prevents a second fill.
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        Open();
    } else if (id == kIdOk && event.reason == kEventButtonClick) {
        if (CreatePenStyle())
            EndModal(1);
        MarkHandled(event);
    } else if (id == kStyleApply && event.reason == kEventButtonClick) {
        // The result is ignored because Apply leaves the dialog open whether or not the style was
        // stored.
        CreatePenStyle();
        MarkHandled(event);
    }
}

// A nonzero number means a user style, placed after the built-in ones in the table. Zero means the
// style of the current pen, or null when that pen is 0. The pointer leads to the table's own
// entry, not a copy.
LineStyle* GetEditedLineStyle(uint8_t number) {
    if (!gLineStyleTable)
        return nullptr;
    if (number)
        return gLineStyleTable->At(number + kBuiltinLineStyles);
    const int pen = gAppState ? gAppState->lineAttributes.penIndex : 0;
    return pen ? gLineStyleTable->At(pen) : nullptr;
}

// Returns 1 only when the dialog closes with OK. Edits stored with Apply stay in the table even if
// the dialog is then cancelled and this returns 0.
int16_t RunPenStyleDialog(uint8_t number) {
    if (!gLineStyleTable)
        return 0;
    PenStyleDialog dialog(number);
    return dialog.RunModal() == 1 ? 1 : 0;
}
