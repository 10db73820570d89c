// The Interference Check Results dialog, its log file and its printed report.
#include "Dialogs/InterferenceResultsDialog.h"

#include "Dialogs/MeasureDialogs.h"
#include "Drafting/Fonts.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Foundation/Utf8Text.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFrame.h"
#include "Platform/SysPrint.h"
#include "Shell/MessageBox.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ListBox.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/TextPrintScope.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

// Shows the rows of an interference check in a modal dialog, and can write them to a log file or
// print them in pages. ShowInterferenceResults points gInterferenceRows at the caller's rows while
// the dialog runs, because the button handlers get only an event and must find the rows there.
// OnEvent passes Save and Print to those handlers and ends the dialog on OK. The functions that
// write and print take the rows as a parameter and do not depend on the dialog.
const std::vector<String>* gInterferenceRows = nullptr;

namespace {

constexpr int32_t kKeepBox = 103;
constexpr int32_t kRowList = 104;
constexpr int32_t kSaveButton = 101;
constexpr int32_t kPrintButton = 102;
constexpr int kReportPointSize = 10;
constexpr int kRuleLength = 110;
constexpr size_t kLineBuffer = 1024;

// The log writes this text as it is, while the printed report only measures its width and draws a
// line of that length.
String RuleLine() {
    String rule;
    for (int i = 0; i < kRuleLength; ++i)
        rule += u"-";
    return rule;
}

// Printer pixels for a screen pixel: the job's own against the current window; without a window, against
// the screen resolution that printed sizes are measured by.
float PrintScale(SysPrintJob* job) {
    float scale = 0.0f;
    if (SYS_GetPrinterScale(job, &scale, -1) && scale > 0.0f)
        return scale;
    // Second choice when the job gives no usable scale: a 600 dpi printer against a 96 dpi screen
    // gives 6.25. If that fails too, 1.0 leaves the sizes as they are.
    int32_t x = 0, y = 0;
    if (SYS_GetPrinterResolution(job, &x, &y) && y > 0 && SYS_GetScreenDpi() > 0)
        return float(y) / float(SYS_GetScreenDpi());
    return 1.0f;
}

} // namespace

bool WriteInterferenceLog(const String& path, const std::vector<String>& rows) {
    std::FILE* file = OpenDrawingFile(kLogFileType, kFileModeWrite, path.Text(), nullptr);
    if (!file)
        return false;
    String headings;
    headings.Format(u"%-12s  %-12s %-12s  %-9s  %-28s", NumberedText(2987).Text(), NumberedText(2988).Text(),
                    NumberedText(2993).Text(), NumberedText(2990).Text(), NumberedText(2991).Text());
    std::vector<String> lines{NumberedText(2992), String(u" "), headings, RuleLine()};
    lines.insert(lines.end(), rows.begin(), rows.end());
    for (const String& line : lines) {
        // Each line goes through the 1,024-byte line buffer, cut at a whole character when it is longer.
        const std::string bytes = Utf8OfText(line, kLineBuffer - 1) + "\n";
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    // The stream keeps its error flag, so one test covers all the writes above. It has to be read
    // before the file is closed.
    const bool written = std::ferror(file) == 0;
    CloseDrawingFile(file, kLogFileType);
    return written;
}

bool PrintInterferenceRows(const std::vector<String>& rows) {
    SysPrintJob* job = SYS_StartPrintJob(nullptr);
    if (!job)
        return false;
    const int16_t font = FontNameToId(u"Courier New");
    const float s = PrintScale(job);
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    SYS_GetPageRect(job, &top, &bottom, &left, &right);
    // Both edges belong to the page, hence the 1: top 0 and bottom 6599 make 6600.
    const int32_t printableHeight = bottom - top + 1;

    // The line height is that of "A" at the report's size, taken to the printer's scale; measuring needs
    // a context before the first page exists.
    int32_t letterHeight = 0;
    {
        // One pixel is enough because nothing is drawn, only measured. The drawing scope is
        // declared after the context and so ends before the context is deleted.
        std::unique_ptr<SysDC, void (*)(SysDC*)> measure(SYS_CreateMemoryContext(1, 1),
                                                         SYS_DeleteMemoryContext);
        DrawingContextScope scope(measure.get());
        SYS_SelectFont(font, kReportPointSize, 0, 0.0);
        SYS_GetTextExtent(String(u"A"), &letterHeight);
    }
    // A letter 16 high at scale 6.25 gives 100. The lower bound of 1 keeps the next line from
    // dividing by zero.
    const int32_t lineHeight = std::max<int32_t>(1, int16_t(letterHeight * s));
    // Five line heights are kept for the heading block, matching the first row's position at 5 *
    // lineHeight. A height of 6600 with lines of 100 leaves 61 rows.
    const int32_t perPage = std::max<int32_t>(1, printableHeight / lineHeight - 5);
    const int32_t count = int32_t(rows.size());
    // Rounds up: with 61 rows a page, 122 rows need (122 + 60) / 61 = 2 pages and 123 rows need 3.
    const int32_t pages = std::max<int32_t>(1, (count + perPage - 1) / perPage);
    const int32_t size = std::max<int32_t>(1, int32_t(std::lround(kReportPointSize * s)));
    const int32_t margin = int16_t(10 * s);

    // Held by pointer so that it can be released before the print job ends, rather than when the
    // function returns.
    auto printing = std::make_unique<TextPrintScope>(left, right, top, bottom);
    String headings;
    headings.Format(u"%-19s %-19s %-26s %-14s %-28s", NumberedText(2987).Text(), NumberedText(2988).Text(),
                    NumberedText(2993).Text(), NumberedText(2990).Text(), NumberedText(2991).Text());
    const String rule = RuleLine();
    bool allStarted = true, pageOpen = false;
    int32_t y = 0;
    for (int32_t i = 0; i < count; ++i) {
        // With 61 rows a page, this starts a page at rows 0, 61 and 122, closing the one before
        // it. With no rows the loop never runs and no page is started.
        if (i % perPage == 0) {
            if (pageOpen)
                SYS_EndPage(job);
            pageOpen = SYS_StartPage(job);
            // A page that did not start is not ended either, since pageOpen is now false. The rows
            // that remain are given up, and the job is ended with allStarted false.
            if (!pageOpen) {
                allStarted = false;
                break;
            }
            String head;
            head.Format(u"%s   %s: %d / %ld", NumberedText(2992).Text(), NumberedText(2994).Text(),
                        i / perPage + 1, pages);
            // Selected again for each page, because the page before it ended with the font of the
            // rows.
            SYS_SelectFont(font, size, 1, 0.0);
            SYS_DrawText(margin, lineHeight, head, 0);
            SYS_DrawText(margin, 3 * lineHeight, headings, 0);
            const int32_t ruleWidth = SYS_GetTextExtent(rule, nullptr);
            // Lies between the headings at three line heights and the rows at five: with lines of
            // 100 the headings stand at 300, the rule at 350 and the first row at 500.
            const int32_t ruleY = int32_t(3.5 * lineHeight);
            SYS_SetColorIndex(3);
            SYS_SetPen(0, 1, 1);
            SYS_DrawLine(margin, ruleY, margin + ruleWidth, ruleY);
            // The rows go back to black: palette entry 1 is the window's white here, which would print
            // every row invisible.
            SYS_SetColorRGB(RgbColor{0, 0, 0});
            SYS_SelectFont(font, size, 0, 0.0);
            y = 5 * lineHeight;
        }
        SYS_DrawText(margin, y, rows[size_t(i)], 0);
        y += lineHeight;
    }
    // The loop ends a page only when the next one begins, so the last page is still open here.
    if (pageOpen)
        SYS_EndPage(job);
    printing.reset();
    SYS_EndPrintJob(&job, allStarted);
    return allStarted;
}

void SaveInterferenceList(vekEvent& event) {
    if (event.reason != kEventButtonClick)
        return;
    // Set before the rows are looked at, so a click counts as handled even when there are no rows
    // or the user cancels.
    event.handled = 1;
    if (!gInterferenceRows)
        return;
    DrawingFileName file;
    String proposed;
    proposed.Format(u"%s.%s", NumberedText(2989).Text(), u"log");
    file.name = proposed;
    if (!SYS_SaveFileDialog(kLogFormat, file))
        return;
    String path;
    file.GetFullPath(path);
    WriteInterferenceLog(path, *gInterferenceRows);
}

void PrintInterferenceReport(vekEvent& event) {
    if (event.reason != kEventButtonClick)
        return;
    event.handled = 1;
    if (gInterferenceRows)
        PrintInterferenceRows(*gInterferenceRows);
}

// While no frame window exists, the dialog is created with the no-owner flag. The column headings
// are separate labels above the list, so their positions do not follow the list's contents.
InterferenceResultsDialog::InterferenceResultsDialog()
    : DialogBase(nullptr, NumberedText(2984).Text(), IntRect{50, 50, 610, 220},
                 kModal | (SYS_FrameExists() ? 0 : kDialogNoOwner), 0, u"Interference Check Results") {
    AddControl(new Label(this, -1, 0, IntRect{8, 3, 73, 16}, NumberedText(2987).Text()));
    AddControl(new Label(this, -1, 0, IntRect{78, 3, 143, 16}, NumberedText(2988).Text()));
    AddControl(new Label(this, -1, 0, IntRect{148, 3, 228, 16}, NumberedText(2989).Text()));
    AddControl(new Label(this, -1, 0, IntRect{233, 3, 333, 16}, NumberedText(2764).Text()));
    AddControl(new Label(this, -1, 0, IntRect{338, 3, 398, 16}, NumberedText(2991).Text()));
    AddControl(new ListBox(this, kRowList, 0, IntRect{3, 17, 478, 151}));
    AddControl(new CheckBox(this, kKeepBox, 0, NumberedText(2986).Text(), IntRect{62, 154, 478, 167}));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(2985).Text(), IntRect{487, 17, 557, 40}));
    AddControl(new PushButton(this, kSaveButton, 0, NumberedText(2969).Text(), IntRect{487, 72, 557, 95}));
    AddControl(new PushButton(this, kPrintButton, 0, NumberedText(2818).Text(), IntRect{487, 104, 557, 127}));
    FinishLayout(0x10000000, nullptr);
}

InterferenceResultsDialog::~InterferenceResultsDialog() = default;

void InterferenceResultsDialog::OnEvent(int32_t id, vekEvent& event) {
    switch (id) {
    case kIdOk:
        if (event.reason == kEventButtonClick) {
            auto* keep = dynamic_cast<CheckBox*>(FindControl(kKeepBox));
            // Ends with 1 when the box is ticked and 0 when it is not; a box that cannot be found
            // counts as not ticked.
            EndModal(keep && keep->IsChecked() ? 1 : 0);
            event.handled = 1;
        }
        break;
    case kSaveButton:
        SaveInterferenceList(event);
        break;
    case kPrintButton:
        PrintInterferenceReport(event);
        break;
    default:
        break;
    }
}

// Without rows the user gets a message, no dialog is built and the result is 0, the same as for a
// box left unticked.
int16_t ShowInterferenceResults(const std::vector<String>& rows) {
    if (rows.empty()) {
        ShowMessageBox(1, NumberedText(2982), NumberedText(2983));
        return 0;
    }
    InterferenceResultsDialog dialog;
    if (auto* list = dynamic_cast<ListBox*>(dialog.FindControl(kRowList)))
        for (const String& row : rows)
            list->AddItem(row.Text());
    // Only borrowed: the rows belong to the caller. The pointer is set before the modal loop,
    // where the buttons need it, and cleared straight after so that it cannot outlive them.
    gInterferenceRows = &rows;
    const int16_t result = dialog.RunModal();
    gInterferenceRows = nullptr;
    return result;
}
