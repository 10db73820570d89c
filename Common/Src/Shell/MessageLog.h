// The message log: numbered diagnostic lines with a level and the module that wrote them, collected in a
// modeless window that pops up for errors and can print, save, clear and delete its lines.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class ListBox;
class PushButton;
struct SysPrintJob;

// Levels of a line; any other value is refused.
constexpr int16_t kLogNone = 0;
constexpr int16_t kLogDebug = 1;
constexpr int16_t kLogInfo = 2;
constexpr int16_t kLogWarning = 4;
constexpr int16_t kLogError = 8;
constexpr int16_t kLogCritical = 16;

// One line of the log, kept by value in the window's array.
struct LogEntry {
    char16_t text[256];  // cut to 255 characters
    char16_t source[64]; // the module: the source text after its last path separator, cut to 63
    int16_t level;
    int32_t number; // the caller's number; -1 for none
    int32_t data;   // the owner's value for the line; 0 when added
};

// The level's name ("DEBUG" ...); empty for level 0, null for a level that does not exist.
const char16_t* LogLevelName(int16_t level);

// Fills an entry from the caller's texts (text and module cut as the entry holds them); false for a null
// text or a level that does not exist.
bool MakeLogEntry(LogEntry& entry, int16_t level, const char16_t* text, const char16_t* source,
                  int32_t number);

// The line text of an entry: with `withLevel` the level's name in brackets first (padded to `levelWidth`
// when that is larger than the name; none for level 0); then "source[number]  text" when the entry has a
// module and a number of 0 or more, else the text alone.
void FormatLogLine(const LogEntry& entry, String& out, bool withLevel, int32_t levelWidth);

// The page plan of a printed log: lines per page are the page height over the line height less three
// (the header takes the top); false, with nothing planned, when a page holds fewer than four lines.
struct LogPrintPlan {
    int32_t linesPerPage = 0;
    int32_t pages = 0;
};
bool PlanLogPrint(int32_t pageHeight, int32_t lineHeight, int32_t lines, LogPrintPlan& plan);

class MessageLogWindow : public DialogBase {
public:
    // The window over the frame with the flags given (the log itself uses sizable with a system menu).
    explicit MessageLogWindow(ControlFlags flags);
    ~MessageLogWindow() override;

    void OnEvent(int32_t id, vekEvent& event) override;

    // Adds a line; the new line's number counted from 1, 0 when the text is null or the level unknown.
    // The oldest line goes first when the line limit is reached; a level at or above the pop-up level
    // shows the window.
    int32_t AddEntry(int16_t level, const char16_t* text, const char16_t* source, int32_t number);
    // The data value of a line counted from 0; 0 for a line that does not exist.
    void SetLineData(int32_t line, int32_t value);
    int32_t GetLineData(int32_t line) const;
    // 0 lifts the limit; otherwise the oldest lines beyond it go now.
    void SetLineLimit(int32_t limit);
    int32_t LineLimit() const { return mLineLimit; }
    void ClearAll();
    void DeleteLine(int32_t line);
    int32_t LineCount() const { return mEntries.GetCount(); }
    const LogEntry* Entry(int32_t line) const { return static_cast<const LogEntry*>(mEntries.At(line)); }
    // The list's text of a line (with its level); empty for a line that does not exist.
    String LineText(int32_t line) const;
    int32_t SelectedLine() const { return mSelected; }

    // Writes every line without its level to a file the user chooses; false when nothing was written.
    bool Save();
    // Prints every line under a page header "<title> - Page n of m"; false when nothing was printed. A page
    // that holds fewer than four lines is refused with a message before any page starts.
    bool Print();
    // Shows the window (opening it when it is not open yet).
    void ShowLog();

protected:
    // Enables Delete while a line is selected; Print, Save and Clear while there are lines.
    virtual void UpdateButtons();
    // The list's selection changed: the selected line is remembered.
    virtual void OnSelectionChanged();
    void Layout(int32_t width, int32_t height);
    // Selects a line (or none with -1) without an event from the list.
    void SelectLine(int32_t line);
    ListBox* List() const { return mList; }
    // Draws the pages of a print-out the job has room for; false when a page could not start or end.
    bool PrintPages(SysPrintJob* job, int16_t font, int32_t lineHeight, const LogPrintPlan& plan,
                    int32_t centre);

    DynArray mEntries;
    int16_t mPopupLevel = kLogError;
    int32_t mSelected = -1;
    int32_t mLineLimit = 0;
    String mTitle;
    ListBox* mList = nullptr;
    PushButton* mButtons[4] = {nullptr, nullptr, nullptr, nullptr};
};

// The one message-log window; null until the settings asked for it.
extern MessageLogWindow* gMessageLog;

// Adds a line to the message log. The first call of the run reads "msglog.ini" (section "Message Log":
// ForceCreate makes the window, MaxItems limits its lines, ForceShow shows it); without a window the line
// is dropped.
void LogMessage(int16_t level, const char16_t* text, const char16_t* source, int32_t number);
void LogDebug(const String& message, const char16_t* source, int number);

// Tear-down: deletes the window, and lets the next log call read the settings again.
void DestroyMessageLog();
