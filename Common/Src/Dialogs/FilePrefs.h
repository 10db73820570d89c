// The file preferences (group 13): how drawings are saved and opened, the automatic save after a
// number of changes or minutes, and the recent-files list of the File menu.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Foundation/Timer.h"

#include <cstdint>

class DrawingFileName;

class FilePrefs : public PrefsGroup {
public:
    // The recent-files list always has this many places; "MenuMaxFiles" says how many are used.
    static constexpr int kRecentFilePlaces = 20;

    // Reads the keys and the recent files, builds the recent-file menu items.
    FilePrefs();
    // Writes the recent files back.
    ~FilePrefs() override;

    void Load() override;
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;

    // A change of the active drawing: counts it and starts the timer at the first change; 1 when the
    // count reached "AutoSaveCommands" and an auto save was asked for.
    int16_t CountCommand();
    // clear: the count becomes 0; else one change is taken off (an undo group left the lists). A count
    // of 0 stops the running timer.
    void ResetCommandCount(bool clear);
    // Nesting of open and save operations, during which changes are not counted. Suspend answers
    // whether nothing suspended before; Resume whether nothing suspends any more.
    bool Suspend();
    bool Resume();
    uint32_t GetChangeCount() const { return mChangeCount; }
    Timer& GetAutoSaveTimer() { return mTimer; }

    // The recent-files list. Entry 0 is the latest; two entries are the same file when name and folder
    // are equal character for character (file systems here tell case apart).
    int16_t AddRecentFile(const DrawingFileName& file);
    // 1 and the entry for a used place 0-19, else 0.
    int16_t GetRecentFile(int index, DrawingFileName& out) const;
    int16_t RemoveRecentFile(int index);
    // Refuses more than 20; a change rebuilds the menus.
    bool SetMaxRecentFiles(uint8_t count);
    // The position of the first empty entry (0-20).
    int CountRecentFiles() const;
    int16_t RefreshRecentFilesMenu() { return BuildRecentFilesMenus(); }
    // Section "RecentFiles" of the user's file: read with the stored order kept, written as a whole.
    int16_t LoadRecentFiles();
    int16_t SaveRecentFiles();
    // Puts the shown entries after the File menu's item 33049 of both menu bars; 0 without menu bars.
    int16_t BuildRecentFilesMenus();

    int16_t NativeOnly = 0;
    int16_t ClearUndoOnSave = 0;
    int16_t CompactFile = 1;
    int16_t NetFileSharing = 0;
    int16_t PreviewImage = 1;
    uint32_t MenuMaxFiles = 5; // recent files kept and shown, 0-20
    int16_t ShowPath = 0;
    int16_t AutoSave = 0;
    uint32_t AutoSaveCommands = 0; // changes before an auto save; 0 never by count
    uint32_t AutoSaveMinutes = 0;  // minutes after the first change; 0 never by time
    uint32_t MaxTmpFiles = 5;      // numbered auto-save files used in turn, 0-10

private:
    // Found: the equal entry's place; else the first empty place or the last kept one.
    bool FindRecentFile(const DrawingFileName& file, int& position) const;
    int16_t InsertRecentFile(const DrawingFileName& file);
    int16_t DeleteRecentEntry(int index);
    // MenuMaxFiles as a count of places, never above the array.
    int KeptPlaces() const;
    void ApplyNetFileSharing();

    uint32_t mChangeCount = 0;
    Timer mTimer;
    int16_t mNativeOnlyWritten = 0;
    int16_t mClearUndoOnSaveWritten = 0;
    int16_t mCompactFileWritten = 1;
    int16_t mNetFileSharingWritten = 0;
    int16_t mPreviewImageWritten = 1;
    uint32_t mMenuMaxFilesWritten = 5;
    int16_t mShowPathWritten = 0;
    int16_t mAutoSaveWritten = 0;
    int16_t mSuspendCount = 0;
    uint32_t mAutoSaveCommandsWritten = 0;
    uint32_t mAutoSaveMinutesWritten = 0;
    uint32_t mMaxTmpFilesWritten = 5;
    DrawingFileName* mRecentFiles = nullptr;
};

// Brackets of the native-file code around open, insert and save; nothing without the file group.
void SuspendAutoSave();
void ResumeAutoSave();
// The auto-save timer's callback: acts on code 2 (fired).
int32_t AutoSaveTimerCallback(int32_t code);
// The main menu bar's text of a recent-file item: "&", the number, a blank and the file name, or the
// full path with its middle folders replaced by "..." when the item would reach 100 characters.
void FormatRecentFileItem(const DrawingFileName& entry, int number, bool showPath, String& out);
// "CompactFile": whether entity records carry their display data (facets and display curves); on
// without the preferences manager.
bool IsCompactFileOn();
