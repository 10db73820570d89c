// The message log: its lines, its window and its settings.
#include "Shell/MessageLog.h"

#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Utf8Text.h"
#include "Platform/SysFileDialog.h"
#include "UserIo/Buttons.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Turns each logging call into a fixed-size entry, keeps the entries in the window's array and
// shows the same lines in a list box. LogMessage is the way in: it reads the settings once, makes
// the window if they ask for it and passes the line to AddEntry. The array and the list box are
// changed together, index for index, and the selected line is shifted with them; a change made to
// only one would put Delete on the wrong line. The same formatting serves the list and the saved
// file, which differ only in the level.
MessageLogWindow* gMessageLog = nullptr;

namespace {

constexpr int32_t kListId = 102;
constexpr int32_t kFirstButton = 103;
constexpr int32_t kPrintId = 103;
constexpr int32_t kSaveId = 104;
constexpr int32_t kClearId = 105;
constexpr int32_t kDeleteId = 106;

constexpr char16_t kSettingsFile[] = u"msglog.ini";
constexpr char16_t kSection[] = u"Message Log";

// "msglog.ini", read once a run.
struct LogSettings {
    // Stays false until the settings folder is known, so that LogMessage repeats the attempt on
    // its next call.
    bool read = false;
    bool create = false;
    bool show = false;
    // 0 means no limit, as in SetLineLimit.
    int32_t maxItems = 100;
};
LogSettings gSettings;

// Copies at most `size` - 1 units and terminates.
void CopyCut(char16_t* to, int size, const char16_t* from) {
    // The size must be at least 1, since the terminator is written in any case. A null text gives
    // an empty string; with a size of 256 the loop stops at n = 255 and the terminator takes the
    // last unit.
    int n = 0;
    if (from)
        for (; n < size - 1 && from[n]; ++n)
            to[n] = from[n];
    to[n] = 0;
}

} // namespace

const char16_t* LogLevelName(int16_t level) {
    // The levels are single values, not a mask: 3 has no name, and the null returned for it is
    // what makes MakeLogEntry refuse the line.
    switch (level) {
    case kLogNone:
        return u"";
    case kLogDebug:
        return u"DEBUG";
    case kLogInfo:
        return u"INFO";
    case kLogWarning:
        return u"WARNING";
    case kLogError:
        return u"ERROR";
    case kLogCritical:
        return u"CRITICAL";
    default:
        return nullptr;
    }
}

bool MakeLogEntry(LogEntry& entry, int16_t level, const char16_t* text, const char16_t* source,
                  int32_t number) {
    if (!text || !LogLevelName(level))
        return false;
    std::memset(&entry, 0, sizeof entry);
    CopyCut(entry.text, 256, text);
    // Callers pass their source file's path: only its last part names the module, whichever separator
    // the path was written with.
    const char16_t* module = source;
    for (const char16_t* c = source; c && *c; ++c)
        if (*c == u'\\' || *c == u'/')
            module = c + 1;
    // "src/Shell/Box.cpp" is kept as "Box.cpp". A null source, or one that ends in a separator,
    // leaves the module empty, and FormatLogLine then shows no number either.
    CopyCut(entry.source, 64, module);
    entry.level = level;
    entry.number = number;
    entry.data = 0;
    return true;
}

void FormatLogLine(const LogEntry& entry, String& out, bool withLevel, int32_t levelWidth) {
    out.Clear();
    const char16_t* name = LogLevelName(entry.level);
    // Level 0 has no name and shows no brackets: its lines read as their text alone.
    if (withLevel && name && *name) {
        String level(name);
        // The padding goes inside the bracket: "INFO" with a width of 8 gives "[INFO    ] ". A
        // width of 0 adds nothing, and a longer name is not cut.
        for (int32_t i = level.Length(); i < levelWidth; ++i)
            level.AppendChar(u' ');
        out.Format(u"[%s] ", level);
    }
    // Module and number are shown together or not at all, so a number of -1 hides the module as
    // well.
    if (entry.source[0] && entry.number >= 0) {
        String module;
        module.Format(u"%s[%d]  ", entry.source, entry.number);
        out.Append(module);
    }
    out.Append(entry.text);
}

bool PlanLogPrint(int32_t pageHeight, int32_t lineHeight, int32_t lines, LogPrintPlan& plan) {
    plan = LogPrintPlan();
    if (lineHeight <= 0 || pageHeight <= 0)
        return false;
    const int32_t perPage = pageHeight / lineHeight - 3;
    // A page without room for one line would make the page count divide by nothing: refused.
    if (perPage <= 0)
        return false;
    plan.linesPerPage = perPage;
    // Rounded up, so a part-filled last page counts. A page height of 3000 and a line height of 50
    // give 60 - 3 = 57 lines; 100 lines then need (100 + 56) / 57 = 2 pages. The three lines taken
    // off match PrintPages, which starts its text at three line heights.
    plan.pages = lines > 0 ? (lines + perPage - 1) / perPage : 0;
    return true;
}

MessageLogWindow::MessageLogWindow(ControlFlags flags)
    : DialogBase(nullptr, StringRef(3580).GetString().Text(), IntRect{50, 50, 569, 269}, flags, 0,
                 u"Message Log"),
      mEntries(sizeof(LogEntry), 10), mTitle(StringRef(3580).GetString()) {
    // The controls are made with empty rectangles; the Layout call at the end gives them their
    // places.
    mList = new ListBox(this, kListId, 0, IntRect{0, 0, -1, -1});
    AddControl(mList);
    const uint32_t texts[4] = {3581, 3582, 3583, 3584};
    for (int i = 0; i < 4; ++i) {
        // The ids run on from kFirstButton, so the order of the texts must stay that of kPrintId,
        // kSaveId, kClearId and kDeleteId.
        mButtons[i] = new PushButton(this, kFirstButton + i, 0, StringRef(texts[i]).GetString().Text(),
                                     IntRect{0, 0, -1, -1});
        AddControl(mButtons[i]);
    }
    SetSizeLimits(390, 165, 0, 0);
    // The size of the rectangle given to the base class: 569 - 50 by 269 - 50.
    Layout(519, 219);
}

MessageLogWindow::~MessageLogWindow() = default;

void MessageLogWindow::Layout(int32_t width, int32_t height) {
    SetControlRect(kListId, IntRect{5, 5, width - 5, height - 32});
    // The 50 covers the left margin of 10, three gaps of 9 and the rest at the right. A width of
    // 519 gives buttons 117 wide starting at 10, 136, 262 and 388.
    const int32_t b = (width - 50) / 4;
    const int32_t top = height - 26, bottom = height - 5;
    for (int i = 0; i < 4; ++i) {
        const int32_t left = 10 + i * (b + 9);
        SetControlRect(kFirstButton + i, IntRect{left, top, left + b, bottom});
    }
}

String MessageLogWindow::LineText(int32_t line) const {
    String text;
    if (const LogEntry* entry = Entry(line))
        FormatLogLine(*entry, text, true, 0);
    return text;
}

int32_t MessageLogWindow::AddEntry(int16_t level, const char16_t* text, const char16_t* source,
                                   int32_t number) {
    LogEntry entry;
    if (!MakeLogEntry(entry, level, text, source, number))
        return 0;
    // The scroll position is read before any line is removed, because the new position is worked
    // out from it.
    int32_t top = 0;
    if (mList)
        mList->GetTopIndex(&top);
    // Removing one line is enough: SetLineLimit has already cut the log to the limit, and each
    // call adds a single line.
    if (mLineLimit > 0 && mEntries.GetCount() >= mLineLimit) {
        mEntries.RemoveAt(0);
        if (mList)
            mList->DeleteItem(0);
        // If the oldest line was the selected one, 0 becomes -1, which means no selection.
        if (mSelected >= 0)
            --mSelected;
        --top;
    }
    mEntries.Append(&entry);
    const int32_t line = mEntries.GetCount();
    if (mList) {
        String shown;
        FormatLogLine(entry, shown, true, 0);
        mList->AddItem(shown.Text());
        // The view follows the new lines.
        mList->SetTopIndex(std::max<int32_t>(0, top + 1));
    }
    // Comes after the line is in the list, so the window opens with it. With the default pop-up
    // level, errors and critical lines do this.
    if (level >= mPopupLevel)
        ShowLog();
    UpdateButtons();
    return line;
}

void MessageLogWindow::SetLineData(int32_t line, int32_t value) {
    // Lines count from 0 here, while AddEntry answers a number from 1: its result must be lowered
    // by one first. Line numbers also fall when older lines are removed.
    if (auto* entry = static_cast<LogEntry*>(mEntries.At(line)))
        entry->data = value;
}

int32_t MessageLogWindow::GetLineData(int32_t line) const {
    const LogEntry* entry = Entry(line);
    return entry ? entry->data : 0;
}

void MessageLogWindow::SetLineLimit(int32_t limit) {
    mLineLimit = limit;
    if (limit <= 0)
        return;
    while (mEntries.GetCount() > limit) {
        mEntries.RemoveAt(0);
        if (mList)
            mList->DeleteItem(0);
        if (mSelected >= 0)
            --mSelected;
    }
    UpdateButtons();
}

void MessageLogWindow::ClearAll() {
    mEntries.RemoveAll();
    if (mList)
        mList->Clear();
    mSelected = -1;
    UpdateButtons();
}

void MessageLogWindow::DeleteLine(int32_t line) {
    // Also takes the -1 of an empty selection, which makes Delete without a selected line do
    // nothing.
    if (line < 0 || line >= mEntries.GetCount())
        return;
    mEntries.RemoveAt(line);
    if (mList)
        mList->DeleteItem(line);
    if (mSelected == line)
        mSelected = -1;
    else if (mSelected > line)
        --mSelected;
    UpdateButtons();
}

void MessageLogWindow::ShowLog() {
    if (IsOpen())
        SYS_ShowWindow(mWindow, true);
    else
        RunModal();
}

void MessageLogWindow::SelectLine(int32_t line) {
    if (mList)
        mList->SelectIndex(line);
    // The selection is read back from the list rather than taken from the argument, so mSelected
    // holds what the list really selected.
    OnSelectionChanged();
}

void MessageLogWindow::OnSelectionChanged() {
    int32_t index = -1;
    if (!mList || !mList->GetSelection(&index, nullptr))
        index = -1;
    mSelected = index;
    UpdateButtons();
}

void MessageLogWindow::UpdateButtons() {
    const bool lines = mEntries.GetCount() > 0;
    EnableControl(kPrintId, lines);
    EnableControl(kSaveId, lines);
    EnableControl(kClearId, lines);
    EnableControl(kDeleteId, mSelected >= 0);
}

bool MessageLogWindow::Save() {
    if (mEntries.GetCount() == 0)
        return false;
    DrawingFileName file;
    if (!SYS_SaveFileDialog(kLogFormat, file))
        return false;
    String path;
    file.GetFullPath(path);
    // From here on the stream must reach CloseDrawingFile, so the loop has no early return.
    std::FILE* out = OpenDrawingFile(kLogFileType, kFileModeWrite, path.Text(), nullptr);
    if (!out)
        return false;
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        String line;
        FormatLogLine(*Entry(i), line, false, 0);
        WriteUtf8Line(out, line);
    }
    // Asked before closing, because the stream can't be used afterwards.
    const bool written = std::ferror(out) == 0;
    CloseDrawingFile(out, kLogFileType);
    return written;
}

void MessageLogWindow::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId) {
        switch (event.reason) {
        case kEventDialogOpening:
            UpdateButtons();
            break;
        case kEventCloseRequest:
            Close();
            event.handled = 1;
            break;
        case kEventSizeChanged:
            // Only a size change is read as a DialogEvent; the other reasons use the plain event.
            Layout(static_cast<DialogEvent&>(event).newWidth, static_cast<DialogEvent&>(event).newHeight);
            event.handled = 1;
            break;
        default:
            break;
        }
        return;
    }
    if (id == kListId && event.reason == kEventListSelChange) {
        OnSelectionChanged();
        event.handled = 1;
        return;
    }
    if (id == kListId && event.reason == kEventListDoubleClick) {
        SetLineLimit(0);
        event.handled = 1;
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    switch (id) {
    case kPrintId:
        Print();
        break;
    case kSaveId:
        Save();
        break;
    case kClearId:
        ClearAll();
        break;
    case kDeleteId:
        DeleteLine(mSelected);
        mSelected = -1;
        UpdateButtons();
        break;
    default:
        return;
    }
    event.handled = 1;
}

void LogMessage(int16_t level, const char16_t* text, const char16_t* source, int32_t number) {
    if (!gSettings.read) {
        String path;
        // Before the folders are known nothing can be read: the next call tries again.
        if (!GetFolderFilePath(3, kSettingsFile, &path))
            return;
        gSettings.read = true;
        gSettings.create = IniGetBool(kSection, u"ForceCreate", 0, path.Text());
        gSettings.show = IniGetBool(kSection, u"ForceShow", 0, path.Text());
        // A negative MaxItems becomes 0 and so lifts the limit.
        gSettings.maxItems =
            std::max<int32_t>(0, IniGetLong(kSection, u"MaxItems", 100, nullptr, path.Text()));
    }
    // A line logged before the frame exists cannot have a window yet; the window comes with the first
    // call that can make it, rather than never.
    if (!gMessageLog && gSettings.create) {
        auto* window = new MessageLogWindow(kDialogSizable | kDialogSystemMenu);
        // Without a native window the object is deleted and gMessageLog stays null; this line is
        // dropped and the next call tries again.
        if (window->Window()) {
            gMessageLog = window;
            gMessageLog->SetLineLimit(gSettings.maxItems);
            if (gSettings.show)
                gMessageLog->ShowLog();
        } else {
            delete window;
        }
    }
    if (gMessageLog)
        gMessageLog->AddEntry(level, text, source, number);
}

void LogDebug(const String& message, const char16_t* source, int number) {
    LogMessage(kLogDebug, message.Text(), source, number);
}

void DestroyMessageLog() {
    delete gMessageLog;
    gMessageLog = nullptr;
    // Clears the read flag too; otherwise the next call would build a window from the old
    // settings.
    gSettings = LogSettings();
}
