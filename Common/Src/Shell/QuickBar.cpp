// The prompt bar's window and its six input fields: how values are shown, typed, read back at full
// precision, converted between the drawing unit and inches, and handed to the running tool.
#include "Shell/QuickBar.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/SelectionSet.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindows.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Tools/Calculator.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/PointInput.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"
#include "Views/WorkPlanes.h"

#include <cmath>

QuickBar* gQuickBar = nullptr;
String gPromptError;
int16_t gPromptFieldsBusy = 0;
int16_t gNetworkUserFolders = 0;

namespace {

constexpr int32_t kLabelId = 10000;
constexpr int32_t kEditId = 10006;
constexpr int32_t kMenuId = 10012;
constexpr int32_t kReadoutId = 10015;
constexpr int32_t kHintLineId = 10024;
constexpr int32_t kToolIconId = 10018;
constexpr int32_t kHintButtonId = 10022;
constexpr int32_t kHelpButtonId = 10023;
// The toolkit's key code of Escape in an edit.
constexpr int16_t kKeyEndTool = 5;

bool IsValidType(uint8_t t) {
    return t >= 1 && t <= 13;
}
bool IsLengthType(uint8_t t) {
    return t >= 5 && t <= 11;
}
bool IsConvertedType(uint8_t t) {
    return t >= 5 && t <= 13;
}
bool IsRealLike(uint8_t t) {
    return t == kFieldReal || IsConvertedType(t);
}

bool DecimalAnglesShown() {
    return !gPrefsManager || !gPrefsManager->unitsGroup || gPrefsManager->unitsGroup->decimalAngles;
}
bool ValueUnitsShown() {
    return gPrefsManager && gPrefsManager->unitsGroup && gPrefsManager->unitsGroup->valueUnits;
}

// A fixed-point text without its trailing zeros (and without a point left bare).
void TrimZeros(String& text) {
    if (text.FindOneOf(u".,") < 0 || text.FindOneOf(u"eE") >= 0)
        return;
    text.TrimRightChars(u"0");
    text.TrimRightChars(u".,");
}

void ReplaceFirstComma(String& text) {
    const int at = text.Find(u',');
    if (at >= 0)
        text.SetAt(at, u'.');
}

// The text for the callback: plain numbers with "." as decimal point at full precision.
void FormatForCallback(uint8_t type, double value, String& out) {
    out.Clear();
    if (type == kFieldWhole) {
        out.Format(u"%ld", static_cast<int32_t>(std::trunc(value)));
        return;
    }
    FormatReal(value, &out, 0, 16);
    TrimZeros(out);
    ReplaceFirstComma(out);
}

bool FieldIsEmpty(const QuickBar& bar, int field) {
    String text;
    bar.Edit(field)->GetText(text);
    return text.IsEmpty();
}

DialogControl* MakeLabel(QuickBar* bar, int32_t id, const IntRect& rect, const char16_t* text) {
    auto* label =
        new DialogControl(bar, kKindLabel, id, 0, SYS_CreateStatic(bar->Window(), id, rect, text, 0));
    bar->AddControl(label);
    return label;
}

} // namespace

QuickBar::QuickBar()
    // A tool window without caption inside the frame's strip above the drawing windows; a free one
    // while there is no frame.
    : DialogBase(nullptr, u"", IntRect{0, 1, 440, 75},
                 kDialogNoTitle | (SYS_FrameExists() ? kDialogChild : kDialogNoOwner), 0, u"QuickBar") {
    SYS_GetSystemColor(13, &hintStartColour);
    for (int i = 0; i < kPromptFields; ++i) {
        values[i] = kNoFieldValue;
        types[i] = 1;
        labels[i] = MakeLabel(this, kLabelId + i, IntRect{1 + 73 * i, 36, 66 + 73 * i, 49}, u"lbl");
        highlighted[i] = 1;
        auto* edit = new EditBox(this, kEditId + i, 0, u"", IntRect{1 + 73 * i, 51, 66 + 73 * i, 72}, 0);
        AddControl(edit);
        edits[i] = edit;
        labels[i]->Show(false);
        edit->Show(false);
    }
    // The Enter key in an edit presses the default button, which lies outside the window.
    AddControl(new PushButton(this, kIdOk, 0x1, u"", IntRect{-20, -20, -2, -2}));
    CreateSubToolPalette();
    LoadSubToolSettings();
    RunModal();
}

QuickBar::~QuickBar() {
    delete progress;
    progress = nullptr;
    ReleaseSubToolPalette();
    if (gQuickBar == this)
        gQuickBar = nullptr;
}

namespace {

// The face of the bar's texts; sizes are given in pixels of the points the bar names.
constexpr const char16_t* kBarFace = u"Sans";

DialogControl* MakeText(QuickBar* bar, int32_t id, const IntRect& rect, const char16_t* text, int32_t points,
                        int16_t style, ControlFlags flags = 0) {
    auto* label =
        new DialogControl(bar, kKindLabel, id, 0, SYS_CreateStatic(bar->Window(), id, rect, text, flags));
    bar->AddControl(label);
    label->SetFontByName(kBarFace, points, style);
    return label;
}

} // namespace

void QuickBar::Layout(int32_t width) {
    if (!laidOut) {
        laidOut = true;
        const uint32_t tips[3] = {5583, 5584, 5585};
        const RgbColor colours[3] = {{255, 0, 0}, {0, 160, 0}, {0, 0, 255}};
        for (int row = 0; row < 3; ++row) {
            const int32_t top = 11 + 20 * row;
            // Captions keep their own colour (0x20).
            DialogControl* caption = MakeText(this, -1, IntRect{928, top, 948, top + 13},
                                              StringRef(2521 + row).GetString().Text(), 12, 1, 0x20);
            SYS_SetControlTextColor(caption->Window(), colours[row].red, colours[row].green,
                                    colours[row].blue);
            caption->SetTipText(StringRef(tips[row]).GetString().Text(), 0);
            readouts[row] = MakeText(this, kReadoutId + row, IntRect{951, top, 1021, top + 13}, u"", 12, 0);
            readouts[row]->SetTipText(StringRef(tips[row]).GetString().Text(), 0);
        }
        // The tool icon draws itself (one 64-pixel image) and takes presses: the sub-tool flyout.
        toolIcon =
            new DialogControl(this, kKindOwnerDraw, kToolIconId, 0,
                              SYS_CreateOwnerDrawWindow(Window(), kToolIconId, IntRect{5, 2, 69, 66}, 0));
        AddControl(toolIcon);
        toolName = MakeText(this, 10019, IntRect{82, 4, 264, 29}, u"", 18, 1);
        toolNamePoints = 18;
        promptLine = MakeText(this, 10020, IntRect{82, 51, 455, 67}, u"", 12, 0);
        objectName = MakeText(this, 10021, IntRect{485, 8, 915, 21}, u"", 10, 0);
        objectName->Show(false);
        // The hint switch runs its eight frames one timer tick apart: from the last to the first when
        // it is switched on, from the first to the last when off.
        auto* hints = new AnimatedIconButton(this, kHintButtonId, 0, IntRect{456, 5, 477, 26});
        for (const char* frame : {"TOOLHINTON.bmp", "TOOLHINT2.bmp", "TOOLHINT2.bmp", "TOOLHINT3.bmp",
                                  "TOOLHINT3.bmp", "TOOLHINT4.bmp", "TOOLHINT4.bmp", "TOOLHINTOFF.bmp"})
            hints->AddIcon(frame);
        hints->StepTimer().SetIntervalHundredths(2);
        hints->SetIndex(hintsShown ? 0 : hints->Count() - 1);
        hintButton = hints;
        AddControl(hintButton);
        hintButton->SetTipText(StringRef(hintsShown ? 5587 : 5588).GetString().Text(), 0);
        auto* help = new AnimatedIconButton(this, kHelpButtonId, 0, IntRect{456, 48, 477, 69});
        help->AddIcon("TOOLHELP.bmp");
        helpButton = help;
        AddControl(helpButton);
        helpButton->SetTipText(StringRef(5589).GetString().Text(), 0);
        helpButton->Show(false);
        for (int i = 0; i < 3; ++i) {
            // The hint lines fade through their own text colour (0x20).
            hintLines[i] =
                MakeText(this, kHintLineId + i, IntRect{264, 5 + 15 * i, 451, 20 + 15 * i}, u"", 10, 0, 0x20);
            hintLines[i]->SetTipText(StringRef(5586).GetString().Text(), 0);
            hintColours[i] = hintStartColour;
            SYS_SetControlTextColor(hintLines[i]->Window(), hintStartColour.red, hintStartColour.green,
                                    hintStartColour.blue);
            hintLines[i]->Show(hintsShown);
        }
        for (int i = 0; i < kOptionMenus; ++i) {
            const int32_t left = 485 + 135 * i;
            menus[i].combo = new ComboBox(this, kMenuId + i, 0, IntRect{left, 5, left + 125, 255});
            AddControl(menus[i].combo);
            menus[i].combo->Show(false);
        }
    }
    // Only the readouts follow the width: their right edge is W - 5, at least 70 pixels wide.
    for (int row = 0; row < 3; ++row) {
        const int32_t top = 11 + 20 * row;
        const int32_t left = 951;
        int32_t right = width - 5;
        if (right < left + 70)
            right = left + 70;
        readouts[row]->SetRect(IntRect{left, top, right, top + 13}, 1, 0);
    }
}

void QuickBar::OnEvent(int32_t id, vekEvent& event) {
    switch (event.reason) {
    case kEventDialogOpening: {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        int16_t flag = 0;
        SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 1);
        IntRect rect;
        GetRect(&rect, 0);
        const int32_t width = right - left > 0 ? right - left : rect.Width();
        // Palettes and painted controls fill with the face colour from now on.
        SYS_GetSystemColor(8, &gHintEndColour);
        SYS_GetSystemColor(8, &gFaceColor);
        SetRect(IntRect{0, 1, width, 1 + rect.Height()}, 0, 0);
        Layout(width);
        break;
    }
    case kEventMoved: {
        IntRect rect;
        GetRect(&rect, 0);
        if (rect.left != 0 || rect.top != 1)
            MoveTo(IntPoint{0, 1}, 0);
        break;
    }
    case kEventSizeChanged: {
        IntRect rect;
        GetRect(&rect, 0);
        Layout(rect.Width());
        break;
    }
    case kEventEditSetFocus:
        if (id >= kEditId && id < kEditId + kPromptFields) {
            const int field = id - kEditId;
            HighlightLabel(field, false);
            HighlightLabel(firstField, false);
            if (activeField < kPromptFields)
                HighlightLabel(activeField, false);
            activeField = static_cast<uint8_t>(field);
            lastFocused = static_cast<uint8_t>(field);
        }
        break;
    case kEventKeyDown:
        // Escape (and Ctrl+E, which types the same code) in a field ends the running tool, as it does
        // in a drawing window; the edit would otherwise keep it and the tool would go on waiting.
        if (id < kEditId || id >= kEditId + kPromptFields ||
            (event.detail != kKeyEndTool && event.detail != 27))
            return;
        if (event.detail == kKeyEndTool && (callback || !commandName.IsEmpty())) {
            EndToolByKey();
            SYS_WakeEventPump();
        }
        break;
    case kEventEditKillFocus:
        if (id >= kEditId && id < kEditId + kPromptFields)
            AcceptPromptFields(1);
        break;
    case kEventCloseRequest:
        // Releasing Escape asks a dialog to close; the prompt bar stays, Escape only ends the tool.
        break;
    case kEventButtonClick:
        if (id != kIdOk)
            return;
        AcceptPromptFields(0);
        break;
    case kEventAnimationStarted:
    case kEventAnimationStepped:
    case kEventAnimationAtEnd:
    case kEventAnimationStopped:
        if (id == kHintButtonId) {
            // A run backwards (direction 1) switches the hints on.
            auto* hints = static_cast<AnimatedIconButton*>(hintButton);
            if (event.reason == kEventAnimationStarted) {
                hintsShown = static_cast<AnimatedButtonEvent&>(event).direction == 1;
                hintButton->SetTipText(StringRef(hintsShown ? 5587 : 5588).GetString().Text(), 0);
            }
            OnHintAnimation(event.reason, hintsShown, hints->CurrentIndex(), hints->Count());
        } else if (id == kHelpButtonId && event.reason == kEventAnimationStopped) {
            ShowToolHelpIfAny();
        } else {
            return;
        }
        break;
    case kEventPaint:
        if (id != kDialogId)
            return;
        DrawSeparators();
        break;
    case kEventOwnerDraw:
        if (id != kToolIconId)
            return;
        DrawToolIcon();
        break;
    case kEventMouseButton:
        // A press on the tool icon opens the sub-tool row next to it.
        if (id != kToolIconId || !(event.state & kStatePrimaryPress) || subTools.count <= 0)
            return;
        OpenSubToolFlyout(event.x, event.y);
        break;
    case kEventMouseMove:
        // Over the labels, readouts and hint lines the readout goes back to the origin.
        if (event.control && event.control->Kind() == kKindLabel)
            ShowCoordinateValues(nullptr);
        else
            return;
        break;
    case kEventListSelChange:
        if (id >= kMenuId && id < kMenuId + kOptionMenus) {
            int32_t index = -1;
            menus[id - kMenuId].combo->NativeGetSelection(&index, nullptr);
            OnOptionChosen(id - kMenuId, static_cast<int16_t>(index));
        }
        break;
    default:
        return;
    }
    event.handled = 1;
}

void QuickBar::DrawSeparators() {
    // Etched lines between the tool, prompt, field and readout areas, 5 pixels short of both edges.
    RgbColor shadow, light;
    SYS_GetSystemColor(5, &shadow);
    SYS_GetSystemColor(7, &light);
    for (const int32_t x : {75, 478, 921}) {
        SYS_SetColorRGB(shadow);
        SYS_FillRect(2, x, 5, x + 1, 69, 0);
        SYS_SetColorRGB(light);
        SYS_FillRect(2, x + 1, 5, x + 2, 69, 0);
    }
}

void QuickBar::HighlightLabel(int field, bool on) {
    if (field < 0 || field >= kPromptFields)
        return;
    // A highlighted label is written in the system's highlight colour.
    highlighted[field] = on ? 1 : 0;
    RgbColor colour;
    SYS_GetSystemColor(on ? 9 : 13, &colour);
    SYS_SetControlTextColor(labels[field]->Window(), colour.red, colour.green, colour.blue);
    labels[field]->Redraw(true);
}

void QuickBar::FormatFieldValue(int field, double value, bool forCallback, String& out) const {
    out.Clear();
    const uint8_t t = types[field];
    if (forCallback) {
        FormatForCallback(t, value, out);
        return;
    }
    if (IsLengthType(t) && (GetDrawingUnit() == kUnitFeetInches || ValueUnitsShown())) {
        FormatLength(UnitToInches(value, kUnitDrawing), kUnitDrawing, 3, 0, -1, out, true);
        out.Trim();
        return;
    }
    if (IsRealLike(t)) {
        FormatReal(value, &out, 0, 0);
        TrimZeros(out);
    } else if (t == kFieldWhole) {
        out.Format(u"%ld", static_cast<int32_t>(std::trunc(value)));
    } else if (t == kFieldAngle) {
        if (DecimalAnglesShown()) {
            FormatReal(value, &out, 0, 0);
            TrimZeros(out);
        } else {
            FormatAngleDMS(value, &out, 2 | 4);
        }
    }
}

void QuickBar::SetFieldValue(int field, double value) {
    if (std::fabs(value - values[field]) > 1e-8) {
        String text;
        FormatFieldValue(field, value, false, text);
        edits[field]->SetText(text.Text());
    }
    values[field] = value;
}

namespace {

// The text as a number of the field's type: an angle through the angle reader, every other number
// through the calculator (expressions, variables, macros, units). A text the calculator reads only in
// part (a closing parenthesis that closes nothing) is no number: `rest` receives what it left.
bool ReadNumber(uint8_t type, const String& text, double* value, String* rest) {
    double read = 0;
    if (type == kFieldAngle) {
        if (!ParseAngleDMS(text, &read, nullptr, nullptr, nullptr))
            return false;
    } else {
        String unread;
        const bool evaluated = EvaluateStatement(text.Text(), &read, &unread, kUnitDrawing);
        if (rest)
            *rest = unread;
        if (!evaluated || !unread.IsEmpty())
            return false;
    }
    // An infinite or undefined size would spread into everything built from it.
    if (!std::isfinite(read))
        return false;
    *value = read;
    return true;
}

} // namespace

bool QuickBar::ParseFieldValue(int field, double* value) {
    gPromptError.Clear();
    if (field < 0 || field >= kPromptFields || !IsValidType(types[field]) || !edits[field])
        return false;
    const uint8_t t = types[field];
    String text;
    edits[field]->GetText(text);
    if (IsRealLike(t))
        text = WithDecimalPoints(text);
    double read = 0;
    String rest;
    // An empty field is bad input like any other: it holds no number to hand on.
    if (text.IsEmpty() || !ReadNumber(t, text, &read, &rest)) {
        if (t == kFieldAngle) {
            gPromptError = StringRef(948).GetString();
        } else {
            // The field's label tells which field it is, also when it is empty.
            String label;
            labels[field]->GetText(label);
            gPromptError.Format(u"%s%c%s %s", StringRef(949).GetString(), u'\n', label, text);
            gPromptError.Trim();
            if (!rest.IsEmpty())
                gPromptError.AppendFormat(u"%c%cat%c%s", u'\n', u'\n', u'\n', rest);
        }
        return false;
    }
    // A field the user left as shown hands over its stored value, not the rounded text on screen.
    String shown;
    FormatFieldValue(field, values[field], false, shown);
    double shownValue = 0;
    if (!shown.IsEmpty() && ReadNumber(t, WithDecimalPoints(shown), &shownValue, nullptr) &&
        std::fabs(shownValue - read) <= 1e-8)
        read = values[field];
    if (IsConvertedType(t))
        read = UnitToInches(read, kUnitDrawing);
    *value = read;
    return true;
}

int16_t QuickBar::GetValue(int field, String& out) {
    out.Clear();
    gPromptError.Clear();
    if (field < 0 || field > 5) {
        gPromptError = String(u"QBAR.GetValue: Invalid Index");
        return 0;
    }
    const uint8_t t = types[field];
    if (!IsValidType(t)) {
        gPromptError = String(u"QBAR.GetValue: Invalid Field Type");
        return 0;
    }
    if (t == kFieldText) {
        edits[field]->GetText(out);
        return out.IsEmpty() ? 0 : 1;
    }
    double value = 0;
    if (!ParseFieldValue(field, &value))
        return 0;
    FormatForCallback(t == kFieldAngle ? kFieldReal : t, value, out);
    return 1;
}

void QuickBar::NextPromptField() {
    if (activeField >= kPromptFields)
        activeField = firstField;
    else
        activeField = static_cast<uint8_t>(activeField + 1 < fieldCount ? activeField + 1 : 0);
    FocusField(activeField);
}

void QuickBar::FocusField(int field) {
    HighlightLabel(field, false);
    edits[field]->SetFocus();
    static_cast<EditBox*>(edits[field])->SelectAll();
}

// The global functions.

void DefinePromptField(int count, const String* labels, const double* values, const uint8_t* types,
                       int16_t active) {
    QuickBar* bar = gQuickBar;
    if (!bar)
        return;
    if (count > kPromptFields)
        count = kPromptFields;
    if (count < 0)
        count = 0;
    bar->fieldCount = static_cast<uint8_t>(count);
    int32_t left = 485;
    for (int i = 0; i < count; ++i) {
        bar->types[i] = types ? types[i] : 1;
        if (labels)
            bar->labels[i]->SetText(labels[i].Text());
        const int32_t width = bar->types[i] == kFieldText ? 97 : 65;
        bar->labels[i]->SetRect(IntRect{left, 31, left + width, 44}, 1, 0);
        bar->edits[i]->SetRect(IntRect{left, 46, left + width, 67}, 1, 0);
        bar->labels[i]->Show(true);
        bar->edits[i]->Show(true);
        left += width + 8;
    }
    // Defining starts afresh: every value is shown again.
    for (int i = 0; i < count; ++i)
        bar->values[i] = kNoFieldValue;
    double zeros[kPromptFields] = {};
    SetPromptFieldValues(values ? values : zeros, labels);
    if (active >= 0 && active < count)
        bar->firstField = static_cast<uint8_t>(active);
    bar->HighlightLabel(bar->firstField, true);
    if (!bar->laidOut) {
        IntRect rect;
        bar->GetRect(&rect, 0);
        bar->Layout(rect.Width());
    }
}

void SetPromptFieldValues(const double* values, const String* texts) {
    QuickBar* bar = gQuickBar;
    if (!bar || !values)
        return;
    const int count = bar->fieldCount;
    for (int i = 0; i < count; ++i) {
        const uint8_t t = bar->types[i];
        if ((t == kFieldPointX || t == kFieldVectorX) && i + 2 < count && bar->types[i + 1] == t + 1 &&
            bar->types[i + 2] == t + 2) {
            Vec3 p{values[i], values[i + 1], values[i + 2]};
            if (bar->coordinateMode == 2 && gCurrentCoordSystem) {
                Vec3 local;
                p = t == kFieldPointX ? gCurrentCoordSystem->PointToLocal(p, local)
                                      : gCurrentCoordSystem->VectorToLocal(p, local);
            }
            bar->SetFieldValue(i, InchesToUnit(p.x, kUnitDrawing));
            bar->SetFieldValue(i + 1, InchesToUnit(p.y, kUnitDrawing));
            bar->SetFieldValue(i + 2, InchesToUnit(p.z, kUnitDrawing));
            i += 2;
        } else if (t == kFieldText) {
            bar->edits[i]->SetText(texts ? texts[count + i].Text() : u"");
            bar->values[i] = values[i];
        } else {
            bar->SetFieldValue(i, IsConvertedType(t) ? InchesToUnit(values[i], kUnitDrawing) : values[i]);
        }
    }
}

void SetPromptCallback(PromptFieldCallback callback) {
    QuickBar* bar = gQuickBar;
    if (!bar)
        return;
    bar->callback = callback;
    if (callback) {
        for (int i = 0; i < kPromptFields; ++i) {
            const bool defined = i < bar->fieldCount;
            bar->labels[i]->Show(defined);
            bar->edits[i]->Show(defined);
            bar->edits[i]->Enable(defined);
        }
        bar->HighlightLabel(bar->firstField, true);
        return;
    }
    bar->fieldCount = 0;
    bar->firstField = 0;
    bar->activeField = kPromptFields;
    bar->promptEntity = nullptr;
    for (int i = 0; i < kPromptFields; ++i) {
        bar->values[i] = kNoFieldValue;
        bar->labels[i]->Show(false);
        bar->edits[i]->Show(false);
        bar->edits[i]->Enable(false);
        bar->HighlightLabel(i, false);
    }
}

void SetActivePromptField(int field) {
    QuickBar* bar = gQuickBar;
    if (!bar)
        return;
    if (bar->activeField < kPromptFields) {
        bar->HighlightLabel(bar->activeField, false);
        static_cast<EditBox*>(bar->edits[bar->activeField])->SelectRange(-1, -1);
    }
    bar->activeField = kPromptFields;
    if (field < 0 || field > 5)
        field = 0;
    bar->HighlightLabel(bar->firstField, false);
    bar->firstField = static_cast<uint8_t>(field);
    bar->HighlightLabel(field, true);
    bar->lastFocused = static_cast<uint8_t>(field);
}

void FocusPromptField(int field) {
    QuickBar* bar = gQuickBar;
    if (!bar || field < 0 || field >= bar->fieldCount)
        return;
    // Inside a callback the bar's own bookkeeping after the call would take the focus away again.
    if (bar->callbackDepth > 0)
        bar->focusAfterCallback = static_cast<uint8_t>(field);
    else
        bar->FocusField(field);
}

int16_t SetPromptFieldType(int field, int type) {
    QuickBar* bar = gQuickBar;
    if (!bar || field < 0 || field >= bar->fieldCount || type < 1 || type > 13)
        return 0;
    if (bar->types[field] == kFieldText) {
        String text;
        bar->edits[field]->GetText(text);
        bar->values[field] = text.ToDouble();
    }
    bar->types[field] = static_cast<uint8_t>(type);
    return 1;
}

void SetPromptEntity(DrawingEntity* entity) {
    if (!gQuickBar)
        return;
    gQuickBar->promptEntity = entity;
    if (entity && gSelection)
        gSelection->SelectEntity(entity, true, 125, true);
}

void AttachPromptEntity(DrawingEntity* entity) {
    if (gQuickBar)
        gQuickBar->promptEntity = entity;
}

DrawingEntity* GetPromptEntity(int check) {
    if (!gQuickBar)
        return nullptr;
    DrawingEntity* entity = gQuickBar->promptEntity;
    if (entity && check && !entity->IsPickable(false))
        return nullptr;
    return entity;
}

void HighlightPromptEntity(int on) {
    QuickBar* bar = gQuickBar;
    if (!bar || !bar->promptEntity)
        return;
    if (on) {
        if (gSelection)
            gSelection->SelectEntity(bar->promptEntity, true, 125, true);
    } else if (bar->autoRelease) {
        if (gSelection)
            gSelection->DeselectAll(true);
        bar->promptEntity = nullptr;
    }
}

void SetPromptEntityAutoRelease(int on) {
    if (gQuickBar)
        gQuickBar->autoRelease = static_cast<int16_t>(on ? 1 : 0);
}

int16_t SetPromptCoordinateMode(int mode, int redraw) {
    QuickBar* bar = gQuickBar;
    if (!bar || !gCurrentCoordSystem)
        return 0;
    const int16_t previous = bar->coordinateMode;
    BatchSelectionUpdate(1);
    bar->coordinateMode = (mode == 0 || mode == 2) ? 2 : 1;
    if (mode == 0) {
        // Mode 0 first takes the named plane as the current coordinate system.
        const String name = StringRef(4668).GetString();
        CoordSystem* named = FindOrCreateCoordSystem(&name, kAnyCoordSubtype, 0, false);
        if (named && named != gCurrentCoordSystem) {
            gCurrentCoordSystem->CopyGeometry(*named);
            gCurrentCoordSystem->attributes.entityId = named->attributes.entityId;
            gCurrentCoordSystem->attributes.subtype = named->attributes.subtype;
        }
    }
    gCurrentCoordSystem->UpdateWorldAxes();
    if (redraw && gCurrentView)
        gCurrentView->ViewCommand(1);
    RefreshWorkPlaneMenus(nullptr);
    // The fields start again with the same callback, so their values show in the new frame.
    SetPromptCallback(bar->callback);
    BatchSelectionUpdate(2);
    return previous;
}

int16_t KeyToPromptField(int key) {
    QuickBar* bar = gQuickBar;
    if (!bar || !bar->callback)
        return 0;
    if (key == 9) {
        bar->NextPromptField();
        return 1;
    }
    if (key == 13) {
        AcceptPromptFields(0);
        return 1;
    }
    if (key == u'+' || key == u'-' || key == u'.' || (key >= u'0' && key <= u'9')) {
        bar->NextPromptField();
        const int target = bar->activeField < kPromptFields ? bar->activeField : bar->firstField;
        const char16_t text[2] = {static_cast<char16_t>(key), 0};
        bar->edits[target]->SetFocus();
        bar->edits[target]->SetText(text);
        static_cast<EditBox*>(bar->edits[target])->SelectRange(1, 1);
        bar->lastFocused = static_cast<uint8_t>(target);
        return 1;
    }
    return 0;
}

void SetPromptObjectName(const char16_t* text) {
    QuickBar* bar = gQuickBar;
    if (!bar || !bar->objectName)
        return;
    const bool shown = text && text[0];
    bar->objectName->SetText(shown ? text : u"");
    bar->objectName->Show(shown);
}

void ResizePromptBar(int32_t width) {
    QuickBar* bar = gQuickBar;
    if (!bar)
        return;
    IntRect rect;
    bar->GetRect(&rect, 0);
    bar->SetRect(IntRect{rect.left, rect.top, rect.left + width, rect.bottom}, 0, 0);
    bar->Layout(width);
}

void AcceptPromptFields(int16_t mode) {
    if (gPromptFieldsBusy)
        return;
    gPromptFieldsBusy = 1;
    QuickBar* bar = gQuickBar;
    if (bar && bar->callback) {
        String texts[kPromptFields];
        bool complete = true;
        int failed = -1;
        for (int i = 0; i < bar->fieldCount && complete; ++i) {
            const uint8_t t = bar->types[i];
            if (t == kFieldPointX || t == kFieldVectorX) {
                double xyz[3] = {};
                if (i + 2 >= bar->fieldCount || bar->types[i + 1] != t + 1 || bar->types[i + 2] != t + 2) {
                    gPromptError.Clear();
                    complete = false;
                    break;
                }
                for (int k = 0; k < 3 && complete; ++k)
                    if (!bar->ParseFieldValue(i + k, &xyz[k])) {
                        failed = i + k;
                        complete = false;
                    }
                if (!complete)
                    break;
                Vec3 p{xyz[0], xyz[1], xyz[2]};
                if (bar->coordinateMode == 2 && gCurrentCoordSystem) {
                    Vec3 world;
                    p = t == kFieldPointX ? gCurrentCoordSystem->LocalToWorldPoint(p, world)
                                          : gCurrentCoordSystem->LocalToWorldVector(p, world);
                }
                FormatForCallback(kFieldReal, p.x, texts[i]);
                FormatForCallback(kFieldReal, p.y, texts[i + 1]);
                FormatForCallback(kFieldReal, p.z, texts[i + 2]);
                i += 2;
            } else if (!bar->GetValue(i, texts[i])) {
                if (t != kFieldText)
                    failed = i;
                complete = false;
            }
        }
        bar->focusAfterCallback = kPromptFields;
        if (complete) {
            // A Ctrl press in a field (Ctrl+A selects its text) reaches the modifier hooks when the pump
            // next asks for an event, and its release only after this Enter: told of the keys held now,
            // a tool that took the press for its copy mode is out of it again before the value applies.
            SYS_OnModifierKeys();
            ++bar->callbackDepth;
            bar->callback(texts, bar->types, bar->lastFocused, mode);
            --bar->callbackDepth;
        } else if (!gPromptError.IsEmpty() && !(mode != 0 && failed >= 0 && FieldIsEmpty(*bar, failed))) {
            // Nothing is made or changed. The bad text stays in its field, which gets the focus back so
            // that the user corrects it; putting the old value back would let the next Enter build from
            // a value the user did not mean. A field emptied while moving between fields is still being
            // typed: only Enter reports it.
            SYS_MessageBox(bar->Window(), 1, gPromptError.Text(), StringRef(948).GetString().Text());
            if (failed >= 0)
                bar->focusAfterCallback = static_cast<uint8_t>(failed);
        }
        bar->activeField = kPromptFields;
        bar->HighlightLabel(bar->firstField, true);
        if (mode == 0)
            HighlightPromptEntity(0);
        const uint8_t focus = bar->focusAfterCallback;
        bar->focusAfterCallback = kPromptFields;
        if (focus < bar->fieldCount && bar->callback)
            bar->FocusField(focus);
    }
    if (gAppState) {
        gAppState->enterDown = 0;
        gAppState->escapeDown = 0;
        gAppState->spaceDown = 0;
        gAppState->tabDown = 0;
    }
    gPromptFieldsBusy = 0;
}
