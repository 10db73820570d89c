// The Airfoil Wizard and its two pages.
#include "Aircraft/AirfoilWizard.h"

#include "Aircraft/AirfoilData.h"
#include "Aircraft/NacaAirfoil.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/StaticControls.h"
#include "UserIo/TabControl.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>

namespace {

// The controls of both pages are created on the one wizard window, and FindControl and the event
// handlers go by id alone, so an id must be unique across the dialog and both pages.
enum : int32_t {
    kTabs = 101,
    kShowPoints = 102,
    kFileList = 301,
    kSeriesCombo = 401,
    kDesignationEdit = 402,
    kSpacingCombo = 403,
    kPointsEdit = 404,
};

// Series names by code 1..6 (code 5 is named but not offered) and the offered order.
constexpr uint32_t kSeriesText[7] = {
    0, StringNo(100), StringNo(102), StringNo(104), StringNo(107), StringNo(5378), StringNo(109)};
// These codes become the item data of the series combo, so an entry's position in the list means
// nothing: the fifth entry carries code 6, not 5. Selecting and reading back go through the code.
constexpr int16_t kOfferedSeries[] = {1, 2, 3, 4, 6};
constexpr uint32_t kSpacingText[5] = {0, StringNo(5379), StringNo(5380), StringNo(5381), StringNo(5382)};
// Indexed by series code, as kSeriesText is. Entry 0 only fills the place so that code 1 sits at
// index 1; the loops over the table start at 1.
const char16_t* const kDefaultDesignations[7] = {u"",      u"2412",   u"23012", u"241012",
                                                 u"22110", u"241211", u"0.10"};

// The code whose text matches (any case), or the default.
int16_t CodeOfText(const String& text, const uint32_t* texts, int16_t last, int16_t fallback) {
    // Starts at 1 because entry 0 of the text tables is no real text number. An empty, unknown or
    // differently worded text matches nothing and gives the fallback, so a damaged setting cannot
    // yield a code outside 1 to `last`.
    for (int16_t code = 1; code <= last; ++code)
        if (EqualsNoCase(text.Text(), NumberedText(texts[code]).Text(), -1))
            return code;
    return fallback;
}

// The settings key of a series' designation.
String DesignationKey(int16_t series) {
    // The key holds the series' displayed name, not its code. Hook6 and Hook7 must both build it
    // here, or a designation would be written under one key and looked for under another.
    String key(u"EquDigits_");
    key.Append(NumberedText(kSeriesText[series]));
    return key;
}

// The page's area: the tab control's page area less 20 pixels of height, at the page's corner.
IntRect PageArea(const IntRect& tabs) {
    // The result starts at 0, 0, so it is relative to the page and not to the dialog. For the
    // wizard's tabs {5, 5, 245, 245} it is 240 - 8 = 232 wide and 240 - 28 - 20 = 192 high.
    return IntRect{0, 0, tabs.right - tabs.left - 8, tabs.bottom - tabs.top - 28 - 20};
}

} // namespace

// --- File page ---

AirfoilFilePage::AirfoilFilePage(AirfoilWizardDialog* wizard, const IntRect& area)
    : DialogPane(wizard, kAirfoilFilePage, NumberedText(StringNo(5376)).Text(), 0), mWizard(wizard) {
    AddControl(new DialogControl(
                   wizard, kKindGroupBox, -1, kStyleContainer,
                   SYS_CreateGroupBox(wizard->Window(), -1, area, NumberedText(StringNo(5377)).Text(), 0)),
               false);
    AddControl(new ListBox(wizard, kFileList, 0,
                           IntRect{area.left + 5, area.top + 19, area.right - 5, area.bottom - 5}),
               false);
}

// Fills the wizard's shared section from fileName. It does not repaint: a caller that changes the
// file while the page is showing calls Refresh afterwards, as OnEvent does.
void AirfoilFilePage::LoadSection() {
    if (fileName.IsEmpty()) {
        // An empty library: nothing to preview, and no file to blame.
        mWizard->section.Reset();
        return;
    }
    String path;
    GetFolderFilePath(kAirfoilFolderKind, fileName.Text(), &path);
    mWizard->section.LoadFile(path.Text());
}

// Both pages write to the same wizard section, so the page coming into view has to load its own
// again; otherwise the preview would still show the section of the page just left. Hiding leaves
// the section alone.
void AirfoilFilePage::Show(bool show, bool focus) {
    DialogPane::Show(show, focus);
    if (show)
        LoadSection();
}

void AirfoilFilePage::Hook6() {
    IniGetString(mWizard->GetSectionName().Text(), u"FileName", u"", &fileName,
                 mWizard->GetSettingsFile().Text());
}

void AirfoilFilePage::Hook7() {
    IniPutString(mWizard->GetSectionName().Text(), u"FileName", fileName.Text(),
                 mWizard->GetSettingsFile().Text());
}

// Runs after Hook6, whose fileName it tries to select. If the library cannot be provided, the list
// stays empty and fileName is kept, so the remembered name survives to the next Hook7.
void AirfoilFilePage::Hook8() {
    auto* list = static_cast<ListBox*>(FindControl(kFileList));
    if (!list)
        return;
    list->Clear();
    if (!AirfoilLibrary::Ensure())
        return;
    String name;
    for (int i = 0; i < AirfoilLibrary::Count(); ++i)
        if (AirfoilLibrary::GetName(i, name, false))
            list->AddItem(name.Text());
    // A remembered file that is no longer in the library falls through to the first entry, and
    // fileName follows it. List, preview and the setting written later then name the same file.
    // With no first entry fileName becomes empty, which LoadSection takes as nothing to preview.
    if (!fileName.IsEmpty() && list->SelectText(fileName.Text()))
        return;
    if (AirfoilLibrary::GetName(0, name, false)) {
        list->SelectIndex(0);
        fileName = name;
    } else {
        fileName = String();
    }
}

void AirfoilFilePage::OnEvent(int32_t id, vekEvent& event) {
    if (id != kFileList)
        return;
    // A double click ends the dialog with 1, the same result as the OK button.
    if (event.reason == kEventListDoubleClick) {
        mWizard->EndModal(1);
        event.handled = 1;
    } else if (event.reason == kEventListSelChange) {
        auto* list = static_cast<ListBox*>(FindControl(kFileList));
        String text;
        int32_t index = -1;
        if (list && list->GetSelection(&index, &text)) {
            // fileName has to change before LoadSection, which reads it, and Refresh comes last
            // because it judges the OK button by the newly loaded section.
            fileName = text;
            LoadSection();
            mWizard->Refresh();
        }
        event.handled = 1;
    }
}

// --- Equation page ---

AirfoilEquationPage::AirfoilEquationPage(AirfoilWizardDialog* wizard, const IntRect& area)
    : DialogPane(wizard, kAirfoilEquationPage, NumberedText(StringNo(5383)).Text(), 0), mWizard(wizard) {
    // Gives each series a usable designation even before Hook6 has read the settings.
    for (int16_t code = 1; code <= 6; ++code)
        designations[code] = kDefaultDesignations[code];
    const int32_t w = area.right - area.left;
    // Builds one 84 pixel high box with a combo and a labelled edit control. Two of them fit the
    // 192 pixels of PageArea: the first covers 0 to 84, the second, starting at 94, ends at 178.
    auto group = [&](int32_t top, uint32_t title, int32_t comboId, uint32_t label, int32_t editId) {
        AddControl(new DialogControl(wizard, kKindGroupBox, -1, kStyleContainer,
                                     SYS_CreateGroupBox(wizard->Window(), -1,
                                                        IntRect{area.left, top, area.right, top + 84},
                                                        NumberedText(title).Text(), 0)),
                   false);
        AddControl(new ComboBox(wizard, comboId, kStyleItemData,
                                IntRect{area.left + 10, top + 20, area.left + w - 10, top + 140}),
                   false);
        AddControl(new Label(wizard, -1, 0, IntRect{area.left + 10, top + 55, area.left + 100, top + 68},
                             NumberedText(label).Text()),
                   false);
        AddControl(new EditBox(wizard, editId, 0, u"",
                               IntRect{area.left + 105, top + 51, area.left + w - 10, top + 72}, 0),
                   false);
    };
    group(area.top, StringNo(5384), kSeriesCombo, StringNo(5385), kDesignationEdit);
    group(area.top + 94, StringNo(5386), kSpacingCombo, StringNo(5387), kPointsEdit);
    // FindControl works here only because group() has already added both combos; the items cannot
    // be filled in before those two calls.
    auto* seriesCombo = static_cast<ComboBox*>(FindControl(kSeriesCombo));
    for (int16_t code : kOfferedSeries)
        seriesCombo->AddItem(NumberedText(kSeriesText[code]).Text(), code);
    auto* spacingCombo = static_cast<ComboBox*>(FindControl(kSpacingCombo));
    for (int16_t code = 1; code <= 4; ++code)
        spacingCombo->AddItem(NumberedText(kSpacingText[code]).Text(), code);
}

void AirfoilEquationPage::Generate() {
    // Clamped before the cast, since a plain cast would wrap: a typed 70000 would become 4464,
    // whereas this gives 32767. pointCount itself keeps what was typed.
    const int16_t count = int16_t(std::clamp<int32_t>(pointCount, -32768, 32767));
    // A series outside 1 to 6 takes the designation of series 1, so the array is never read at its
    // unused entry 0 or past its end.
    mWizard->section.Generate(series, spacing, count,
                              designations[series >= 1 && series <= 6 ? series : 1].Text());
}

void AirfoilEquationPage::Show(bool show, bool focus) {
    DialogPane::Show(show, focus);
    if (show)
        Generate();
}

// Every value has a fallback: a missing designation takes the series' default, an unknown series
// name gives code 1, an unknown spacing name code 2, and a missing count 20. `valid` is only there
// to satisfy the call.
void AirfoilEquationPage::Hook6() {
    const String& section = mWizard->GetSectionName();
    const String& file = mWizard->GetSettingsFile();
    for (int16_t code = 1; code <= 6; ++code)
        IniGetString(section.Text(), DesignationKey(code).Text(), kDefaultDesignations[code],
                     &designations[code], file.Text());
    String text;
    IniGetString(section.Text(), u"EquType", u"", &text, file.Text());
    series = CodeOfText(text, kSeriesText, 6, 1);
    IniGetString(section.Text(), u"EquCoordSpc", u"", &text, file.Text());
    spacing = CodeOfText(text, kSpacingText, 4, 2);
    int16_t valid = 0;
    pointCount = IniGetLong(section.Text(), u"EquNumPts", 20, &valid, file.Text());
}

void AirfoilEquationPage::Hook7() {
    const String& section = mWizard->GetSectionName();
    const String& file = mWizard->GetSettingsFile();
    for (int16_t code = 1; code <= 6; ++code)
        IniPutString(section.Text(), DesignationKey(code).Text(), designations[code].Text(), file.Text());
    // Series and spacing are stored by name, the form CodeOfText turns back into a code in Hook6.
    // Codes out of range are written as the same fallbacks that reading uses, 1 and 2.
    IniPutString(section.Text(), u"EquType",
                 NumberedText(kSeriesText[series >= 1 && series <= 6 ? series : 1]).Text(), file.Text());
    IniPutString(section.Text(), u"EquCoordSpc",
                 NumberedText(kSpacingText[spacing >= 1 && spacing <= 4 ? spacing : 2]).Text(), file.Text());
    IniPutLong(section.Text(), u"EquNumPts", pointCount, file.Text());
}

void AirfoilEquationPage::Hook8() {
    auto* seriesCombo = static_cast<ComboBox*>(FindControl(kSeriesCombo));
    if (seriesCombo && !seriesCombo->SelectByData(series))
        seriesCombo->NativeSelectIndex(0);
    auto* spacingCombo = static_cast<ComboBox*>(FindControl(kSpacingCombo));
    if (spacingCombo && !spacingCombo->SelectByData(spacing))
        spacingCombo->NativeSelectIndex(0);
    // Setting these texts from the program can raise text change events of its own; OnEvent
    // recognizes them by the control's flag and does not treat them as typing.
    mWizard->SetControlText(kDesignationEdit, designations[series >= 1 && series <= 6 ? series : 1].Text());
    mWizard->SetControlLong(kPointsEdit, pointCount);
}

// A case that changes a value breaks out of the switch to the common end, which generates the
// section, refreshes the dialog and marks the event handled. A case that returns early leaves
// section and preview as they were.
void AirfoilEquationPage::OnEvent(int32_t id, vekEvent& event) {
    DialogControl* control = FindControl(id);
    switch (id) {
    case kSeriesCombo: {
        int32_t code = 0;
        if (event.reason != kEventListSelChange || !static_cast<ComboBox*>(control)->GetSelectedData(&code))
            return;
        series = int16_t(code);
        // Each series keeps its own designation. After typing 4415 for series 1, choosing series 2
        // shows that series' text, and going back to series 1 shows 4415 again.
        mWizard->SetControlText(kDesignationEdit, designations[series].Text());
        break;
    }
    case kDesignationEdit: {
        if (event.reason != kEventTextChange)
            return;
        // The flag is read first and cleared in either case. Left set, it would make the user's
        // next keystroke look like a change by the program, and that keystroke would be dropped.
        const bool byProgram = control->GetTextChangedFlag() != 0;
        control->ClearTextChangedFlag();
        if (byProgram)
            return;
        String text;
        control->GetText(text);
        designations[series >= 1 && series <= 6 ? series : 1] = text;
        break;
    }
    case kSpacingCombo: {
        int32_t code = 0;
        if (event.reason != kEventListSelChange || !static_cast<ComboBox*>(control)->GetSelectedData(&code))
            return;
        spacing = int16_t(code);
        break;
    }
    case kPointsEdit: {
        if (event.reason != kEventTextChange)
            return;
        const bool byProgram = control->GetTextChangedFlag() != 0;
        control->ClearTextChangedFlag();
        if (byProgram)
            return;
        // Text that is not a number counts as 0 instead of keeping the last good count, so the
        // preview answers to what the field really holds.
        int32_t value = 0;
        if (!control->GetLong(&value))
            value = 0;
        pointCount = value;
        break;
    }
    default:
        return;
    }
    Generate();
    mWizard->Refresh();
    event.handled = 1;
}

// --- The dialog ---

AirfoilWizardDialog::AirfoilWizardDialog()
    : DialogBase(nullptr, NumberedText(StringNo(5388)).Text(), IntRect{0, 0, 500, 288}, kModal, 0,
                 u"Airfoil Wizard") {
    // Without a window no control is made and mTabs stays null, which the destructor, GetPageCode
    // and OnEvent test before using the tabs.
    if (!Window())
        return;
    const IntRect tabsRect{5, 5, 245, 245};
    mTabs = new TabControl(this, kTabs, kStyleContainer, tabsRect);
    AddControl(mTabs);
    AddControl(new DialogControl(
        this, kKindGroupBox, -1, kStyleContainer,
        SYS_CreateGroupBox(Window(), -1, IntRect{255, 5, 495, 219}, NumberedText(StringNo(2211)).Text(), 0)));
    AddControl(new CheckBox(this, kShowPoints, 0, NumberedText(StringNo(5389)).Text(),
                            IntRect{303, 224, 447, 240}, &showCrvPts));
    AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                              IntRect{119, 260, 235, 283}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(2221)).Text(), IntRect{265, 260, 381, 283}));
    const IntRect area = PageArea(tabsRect);
    mFilePage = new AirfoilFilePage(this, area);
    mEquationPage = new AirfoilEquationPage(this, area);
    mTabs->AddPage(mFilePage);
    mTabs->AddPage(mEquationPage);

    // The settings are read only once both pages belong to the tab control, because
    // ForEachPaneHook6 reaches the pages through it. The controls themselves are filled later,
    // when the dialog opens.
    IniGetString(GetSectionName().Text(), u"InputType", u"", &inputType, GetSettingsFile().Text());
    showCrvPts = IniGetBool(GetSectionName().Text(), u"ShowCrvPts", 0, GetSettingsFile().Text()) ? 1 : 0;
    mTabs->ForEachPaneHook6();
    FinishLayout(0x10000000, nullptr);
}

AirfoilWizardDialog::~AirfoilWizardDialog() {
    // With no tabs the constructor stopped before reading the settings, so writing here would
    // replace the user's stored choices with the members' initial values.
    if (!mTabs)
        return;
    IniPutString(GetSectionName().Text(), u"InputType", inputType.Text(), GetSettingsFile().Text());
    IniPutBool(GetSectionName().Text(), u"ShowCrvPts", showCrvPts != 0, GetSettingsFile().Text());
    mTabs->ForEachPaneHook7();
}

int32_t AirfoilWizardDialog::GetPageCode() const {
    const DialogPane* pane = mTabs ? mTabs->Panes().CurrentPane() : nullptr;
    return pane ? pane->Id() : 0;
}

String AirfoilWizardDialog::GetFileName() const {
    return mFilePage ? mFilePage->fileName : String();
}

int16_t AirfoilWizardDialog::GetSeriesType() const {
    return mEquationPage ? mEquationPage->series : 1;
}

int16_t AirfoilWizardDialog::GetSpacing() const {
    return mEquationPage ? mEquationPage->spacing : 1;
}

int16_t AirfoilWizardDialog::GetPointCount() const {
    // The same clamp as in Generate, so the placement asks for the count the preview was made
    // with.
    return mEquationPage ? int16_t(std::clamp<int32_t>(mEquationPage->pointCount, -32768, 32767)) : 20;
}

String AirfoilWizardDialog::GetDesignation(int16_t series) const {
    if (!mEquationPage)
        return String();
    if (series == 0)
        series = mEquationPage->series;
    if (series < 1 || series > 6)
        series = 1;
    return mEquationPage->designations[series];
}

void AirfoilWizardDialog::Refresh() {
    // Either side is enough. With 3 upper points and no lower ones OK is enabled; with 2 on each
    // side it is not, and PaintPreview, using the same test, shows the message instead.
    EnableControl(kIdOk, section.upper.count > 2 || section.lower.count > 2);
    InvalidateRect(mPreview, true);
}

void AirfoilWizardDialog::PaintPreview() {
    SYS_SetColorIndex(0);
    if (section.upper.count > 2 || section.lower.count > 2) {
        section.DrawPreview(mPreview, showCrvPts);
        return;
    }
    const String text = section.message.IsEmpty() ? NumberedText(StringNo(42)) : section.message;
    SYS_SetColorIndex(2);
    SYS_SelectFont(0, 10, 0, 0);
    // Word by word into the preview's width, line under line.
    const int32_t width = mPreview.right - mPreview.left - 8;
    int32_t height = 0;
    SYS_GetTextExtent(String(u"Ag"), &height);
    int32_t y = mPreview.top + 4 + height;
    String line, word;
    auto flush = [&] {
        if (!line.IsEmpty())
            SYS_DrawText(mPreview.left + 4, y, line, 0);
        y += height + 2;
        line = String();
    };
    // Runs one step past the end and sees a space there, so the last word is completed like the
    // others. Only a space ends a word, and several in a row count as one.
    for (int i = 0; i <= text.Length(); ++i) {
        const char16_t c = i < text.Length() ? text[i] : u' ';
        if (c != u' ') {
            word.AppendChar(c);
            continue;
        }
        if (word.IsEmpty())
            continue;
        String candidate = line;
        if (!candidate.IsEmpty())
            candidate.AppendChar(u' ');
        candidate.Append(word);
        int32_t h = 0;
        // Testing `line` first keeps a word wider than the preview from causing an empty line: it
        // simply stands alone on its own line, uncut.
        if (!line.IsEmpty() && SYS_GetTextExtent(candidate, &h) > width) {
            flush();
            line = word;
        } else {
            line = candidate;
        }
        word = String();
    }
    // The loop draws a line only when the next word no longer fits, so the last line is still
    // waiting here.
    flush();
    SYS_SelectFont(0, 12, 0, 0);
}

void AirfoilWizardDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId) {
        if (event.reason == kEventDialogOpening && mTabs) {
            // The pages' Hook8 comes before a page is selected, because it may replace fileName,
            // and the file page's Show loads whatever fileName then holds.
            mTabs->PaneHook8(true);
            // inputType is a page title. If it is empty or matches no page, the first page is
            // taken and its title stored, so the destructor writes a name that exists.
            if (inputType.IsEmpty() || !mTabs->SelectPageByName(inputType.Text())) {
                mTabs->SelectPage(0);
                if (const DialogPane* first = mTabs->Panes().FindPane(0))
                    inputType = first->GetTitle();
            }
            Refresh();
            event.handled = 1;
        } else if (event.reason == kEventPaint) {
            PaintPreview();
        }
        return;
    }
    if (id == kIdOk && event.reason == kEventButtonClick) {
        EndModal(1);
        event.handled = 1;
        return;
    }
    if (id == kIdCancel && event.reason == kEventButtonClick) {
        EndModal(0);
        event.handled = 1;
        return;
    }
    if (id == kTabs && event.reason == kEventTabChanged) {
        if (const DialogPane* pane = mTabs->Panes().CurrentPane())
            inputType = pane->GetTitle();
        Refresh();
        return;
    }
    // The check box was given the address of showCrvPts, so nothing is assigned here; the preview
    // only has to be drawn again.
    if (id == kShowPoints && event.reason == kEventCheckClick) {
        Refresh();
        event.handled = 1;
        return;
    }
    // Whatever the dialog does not handle itself goes to the pages, which is how their OnEvent
    // receives list, combo and edit events.
    if (mTabs)
        mTabs->ForwardToPane(this, id, event);
}

String AirfoilWizardDialog::ControlKey(const DialogControl* control, int32_t& counter) {
    // A page's controls get the page's name in their key, so equal numbers on the two pages stay
    // apart. The counter is raised before use: at 4, a control of the equation page becomes
    // "AirfoilEqu c5".
    const char16_t* page = nullptr;
    if (mFilePage && mFilePage->IndexOf(control))
        page = u"AirfoilFile";
    else if (mEquationPage && mEquationPage->IndexOf(control))
        page = u"AirfoilEqu";
    if (!page)
        return NextControlKey(counter);
    ++counter;
    return String().Format(u"%s c%d", page, counter);
}
