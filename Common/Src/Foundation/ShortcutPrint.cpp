// The print-out of the key assignments: the commands of the shortcut table with dot leaders and keys, in
// columns, page by page, under a header that names the key set and counts the pages.
#include "Foundation/ShortcutTable.h"

#include "Drafting/Fonts.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysPrint.h"
#include "Shell/MessageBox.h"
#include "Views/TextPrintScope.h"

#include <cmath>
#include <memory>

namespace {

// Prints the shortcut table as a grid of command names and keys. PrintAssignments first measures
// the longest name in a memory context, derives columns, rows and pages from it, and only then
// opens pages and draws entry by entry. CountShortcutEntries and the drawing loop must leave out
// the same entries, or the page total in the header would not match the pages printed. Text is
// measured with whichever font is selected, so each measurement follows a Select.
constexpr int kPrintPointSize = 10;

float PrintScale() {
    return gAppState && gAppState->printScale > 0.0f ? gAppState->printScale : 1.0f;
}

// What the print-out needs of the table, taken once before the first page.
struct PrintoutPlan {
    int16_t entries = 0;
    int16_t columns = 0;
    int16_t rowsPerColumn = 0;
    int16_t pages = 0;
    int32_t lineHeight = 0;
    int32_t columnStep = 0;
    String leader;
};

// The font of the print-out, sized 10 points at the printer's resolution; style 1 is bold.
struct PrintFont {
    int16_t id = 0;
    int32_t height = 0;
    void Select(int style) const { SYS_SelectFont(id, height, style, 0.0); }
};

// The font stays selected in the current context afterwards, so a caller that draws next selects
// the style it needs again.
int32_t TextWidth(const PrintFont& font, int style, const String& text, int32_t* height = nullptr) {
    font.Select(style);
    int32_t h = 0;
    const int32_t width = SYS_GetTextExtent(text, &h);
    if (height)
        *height = h;
    return width;
}

} // namespace

// With all at 0, commands without a key are left out. Among names of equal length the first one
// wins, and longest stays -1 when nothing is counted.
void CountShortcutEntries(int16_t all, int16_t* count, int16_t* longest, int16_t* longestLength) {
    *count = 0;
    *longest = -1;
    *longestLength = -1;
    if (!gShortcutTable)
        return;
    const ShortcutTable& table = *gShortcutTable;
    for (int i = 0; i < table.count; ++i) {
        const ShortcutEntry& entry = table.entries[size_t(i)];
        if (!all && entry.key == 0)
            continue;
        ++*count;
        if (entry.name.Length() > *longestLength) {
            *longestLength = int16_t(entry.name.Length());
            *longest = int16_t(i);
        }
    }
}

// Covers the strip above y that the text will occupy, so that leader dots drawn earlier do not
// show between the letters. The width comes from the selected font, which must be the one the text
// is drawn in.
void FillTextBackground(int32_t x, int32_t y, int32_t size, const String& text) {
    int32_t height = 0;
    const int32_t width = SYS_GetTextExtent(text, &height);
    const int32_t up = int32_t(std::lround(size * PrintScale()));
    SYS_FillRect(1, x - 1, y - up - 1, x + width + 1, y - 1, 0);
}

bool ShortcutTable::PrintAssignments(int16_t ownerWindow, int16_t all) {
    if (!SYS_PrintDialog(ownerWindow))
        return false;
    SysPrintJob* job = SYS_StartPrintJob(nullptr);
    if (!job)
        return false;

    int32_t resolution = 0, ignored = 0;
    SYS_GetPrinterResolution(job, &ignored, &resolution);
    PrintFont font;
    font.id = FontNameToId(u"Courier New");
    // There are 72 points to the inch: at 600 dots per inch, 10 * 600 / 72 gives 83. The lower
    // bound keeps a very coarse device from getting height 0.
    font.height = std::max<int32_t>(1, kPrintPointSize * resolution / 72);
    const float s = PrintScale();

    int32_t top = 0, bottom = 0, left = 0, right = 0;
    SYS_GetPageRect(job, &top, &bottom, &left, &right);
    // The page edges are inclusive, hence the + 1.
    const int32_t pageWidth = right - left + 1, pageHeight = bottom - top + 1;

    // Measuring needs a context with the font before the first page exists.
    PrintoutPlan plan;
    int16_t longest = -1, longestLength = -1;
    CountShortcutEntries(all, &plan.entries, &longest, &longestLength);
    {
        std::unique_ptr<SysDC, void (*)(SysDC*)> measure(SYS_CreateMemoryContext(1, 1),
                                                         SYS_DeleteMemoryContext);
        // Declared after the context it uses, so it ends before the context is deleted.
        DrawingContextScope scope(measure.get());
        const String longestName = longest >= 0 ? entries[size_t(longest)].name : String(u"M");
        const int32_t nameWidth = TextWidth(font, 0, longestName, &plan.lineHeight);
        // A column holds the longest name, at least four dots and F15, one of the longest key
        // names. With no entries "M" stands in for the name, so the width does not rest on an
        // empty string.
        const int32_t columnWidth = TextWidth(font, 0, String(u"....F15")) + nameWidth;
        plan.columns = columnWidth > 0 ? int16_t(pageWidth / columnWidth) : 0;
        // Entries start at three line heights, below the header drawn at one. A page 66 lines high
        // therefore takes 63 rows.
        plan.rowsPerColumn = plan.lineHeight > 0 ? int16_t(pageHeight / plan.lineHeight - 3) : 0;
    }
    // A page without a whole column or a whole row of entries cannot hold the list.
    if (plan.columns <= 0 || plan.rowsPerColumn <= 0) {
        SYS_EndPrintJob(&job, false);
        ShowMessageBox(1, StringRef(5915).GetString(), String());
        return false;
    }
    const int32_t perPage = int32_t(plan.columns) * plan.rowsPerColumn;
    // Rounds up: 130 entries at 126 a page give (130 + 125) / 126 = 2. At least one page is
    // counted, for the header alone.
    plan.pages = int16_t(std::max<int32_t>(1, (plan.entries + perPage - 1) / perPage));
    // The width left over is shared out between the columns: 4800 units with columns of 1500 give
    // 3 columns, 1600 apart.
    plan.columnStep = pageWidth / plan.columns;
    // The leader is five dots longer than the longest name, so dots remain visible after every
    // name. An empty list has length -1 and counts as 0.
    for (int i = 0; i < std::max<int>(0, longestLength) + 5; ++i)
        plan.leader.Append(u".");

    auto printing = std::make_unique<TextPrintScope>(left, right, top, bottom);

    const int32_t h = plan.lineHeight;
    const int32_t margin = int32_t(std::lround(10 * s));
    String setName = name;
    bool allStarted = true;
    int16_t page = 0;
    int32_t x = margin, y = 3 * h, row = 0, column = 0;
    bool pageOpen = false;
    // With no entry to print the header still shows on one page.
    auto startPage = [&]() {
        if (pageOpen)
            SYS_EndPage(job);
        // Cleared before the next page is tried, so that a failed start leaves no page for the
        // closing code to end a second time.
        pageOpen = false;
        if (!SYS_StartPage(job))
            return false;
        pageOpen = true;
        ++page;
        String header;
        header.Format(u"%s (%s, %s %s)   %s: %d  of  %d", StringRef(4172).GetString().Text(), setName.Text(),
                      StringRef(4173).GetString().Text(), StringRef(all ? 4174 : 4175).GetString().Text(),
                      StringRef(2994).GetString().Text(), int32_t(page), int32_t(plan.pages));
        font.Select(1);
        SYS_DrawText(margin, h, header, 0);
        x = margin;
        y = 3 * h;
        row = 0;
        column = 0;
        return true;
    };
    // Measured in bold because the leader is drawn in bold. Keys on every row start at this
    // distance from the column's left edge.
    const int32_t leaderWidth = TextWidth(font, 1, plan.leader);
    bool first = true;
    for (int i = 0; i < count && allStarted; ++i) {
        const ShortcutEntry& entry = entries[size_t(i)];
        if (!all && entry.key == 0)
            continue;
        // A new page waits until another entry really needs it, so a list that exactly fills its
        // last page is not followed by an empty one.
        if (first || column >= plan.columns) {
            first = false;
            if (!startPage()) {
                allStarted = false;
                break;
            }
        }
        // The order matters: the dots run across the whole row, the background then clears them
        // behind the name, and the name and key go on top. A command without a key gets no dots.
        if (entry.key) {
            font.Select(1);
            SYS_DrawText(x, y, plan.leader, 0);
        }
        font.Select(0);
        FillTextBackground(x, y, kPrintPointSize, entry.name);
        SYS_DrawText(x, y, entry.name, 0);
        if (entry.key) {
            String keyName;
            font.Select(1);
            SYS_DrawText(x + leaderWidth, y, KeyName(entry.key, keyName), 0);
        }
        y += h;
        // Entries run down a column first, then on to the top of the next one.
        if (++row >= plan.rowsPerColumn) {
            row = 0;
            ++column;
            x += plan.columnStep;
            y = 3 * h;
        }
    }
    if (first && allStarted)
        allStarted = startPage();
    if (pageOpen)
        SYS_EndPage(job);

    // The text scope is ended before the job it was set up for.
    printing.reset();
    SYS_EndPrintJob(&job, allStarted);
    return allStarted;
}
