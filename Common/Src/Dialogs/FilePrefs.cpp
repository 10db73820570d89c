// The file preferences: their keys, the automatic save and the recent-files list.
#include "Dialogs/FilePrefs.h"

#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/OpenSave.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysFiles.h"
#include "Platform/WindowRecord.h"
#include "Shell/MenuBar.h"
#include "Views/WindowTable.h"

namespace {

constexpr uint32_t kMaxTmpFilesLimit = 10;
constexpr char16_t kRecentSection[] = u"RecentFiles";

// The File menu: its command group, the item the recent files follow, and the first item id.
constexpr int16_t kFileMenuGroup = 129;
constexpr int32_t kLastFixedItemId = 33049;
constexpr int32_t kRecentItemIdBase = 33050;
constexpr int16_t kRecentItemBase = 26;
// An item text of this length or more has its middle folders shortened on the main menu bar.
constexpr int kMaxItemLength = 100;

bool IsEmptyEntry(const DrawingFileName& entry) {
    return entry.name.IsEmpty() && entry.folder.IsEmpty();
}

// Exact comparison: on a case-sensitive file system "Part.mvd" and "part.mvd" are two files.
bool SameFile(const DrawingFileName& a, const DrawingFileName& b) {
    return a.name.Equals(b.name) && a.folder.Equals(b.folder);
}

void ClearEntry(DrawingFileName& entry) {
    entry = DrawingFileName();
}

FilePrefs* FileGroup() {
    return gPrefsManager ? gPrefsManager->fileGroup : nullptr;
}

} // namespace

FilePrefs::FilePrefs()
    : PrefsGroup(1, 13, StringRef(3501).GetString(), kPrefsVendorName), mTimer(AutoSaveTimerCallback, 0) {
    Load();
    mRecentFiles = new DrawingFileName[kRecentFilePlaces];
    LoadRecentFiles();
    BuildRecentFilesMenus();
    mTimer.SetIntervalMinutes(static_cast<int32_t>(AutoSaveMinutes));
    mTimer.SetOneShot(true);
}

FilePrefs::~FilePrefs() {
    SaveRecentFiles();
    delete[] mRecentFiles;
}

void FilePrefs::Load() {
    NativeOnly = GetBool(u"NativeOnly", 0, false);
    ClearUndoOnSave = GetBool(u"ClearUndoOnSave", 0, false);
    CompactFile = GetBool(u"CompactFile", 1, false);
    NetFileSharing = GetBool(u"NetFileSharing", 0, false);
    PreviewImage = GetBool(u"PreviewImage", 1, false);
    MenuMaxFiles = GetULong(u"MenuMaxFiles", 5, false);
    ShowPath = GetBool(u"ShowPath", 0, false);
    AutoSave = GetBool(u"AutoSave", 0, false);
    AutoSaveCommands = GetULong(u"AutoSaveCommands", 0, false);
    AutoSaveMinutes = GetULong(u"AutoSaveMinutes", 0, false);
    MaxTmpFiles = GetULong(u"MaxTmpFiles", 5, false);
    mNativeOnlyWritten = NativeOnly;
    mClearUndoOnSaveWritten = ClearUndoOnSave;
    mCompactFileWritten = CompactFile;
    mNetFileSharingWritten = NetFileSharing;
    mPreviewImageWritten = PreviewImage;
    mMenuMaxFilesWritten = MenuMaxFiles;
    mShowPathWritten = ShowPath;
    mAutoSaveWritten = AutoSave;
    mAutoSaveCommandsWritten = AutoSaveCommands;
    mAutoSaveMinutesWritten = AutoSaveMinutes;
    mMaxTmpFilesWritten = MaxTmpFiles;
    if (MaxTmpFiles > kMaxTmpFilesLimit)
        MaxTmpFiles = kMaxTmpFilesLimit;
}

void FilePrefs::Save() {
    WriteVersion();
    String path;
    GetUserFile(path);
    const char16_t* section = mGroupName.Text();
    struct Flag {
        const char16_t* key;
        int16_t& value;
        int16_t& written;
    } flags[] = {
        {u"NativeOnly", NativeOnly, mNativeOnlyWritten},
        {u"ClearUndoOnSave", ClearUndoOnSave, mClearUndoOnSaveWritten},
        {u"CompactFile", CompactFile, mCompactFileWritten},
        {u"NetFileSharing", NetFileSharing, mNetFileSharingWritten},
        {u"PreviewImage", PreviewImage, mPreviewImageWritten},
    };
    for (Flag& flag : flags) {
        if (flag.value == flag.written)
            continue;
        IniPutBool(section, flag.key, flag.value != 0, path.Text());
        flag.written = flag.value;
        if (&flag.value == &NetFileSharing)
            ApplyNetFileSharing();
    }

    bool countChanged = MenuMaxFiles != mMenuMaxFilesWritten;
    if (countChanged) {
        IniPutULong(section, u"MenuMaxFiles", MenuMaxFiles, path.Text());
        mMenuMaxFilesWritten = MenuMaxFiles;
        SetMaxRecentFiles(static_cast<uint8_t>(MenuMaxFiles & 0xff));
    }
    if (ShowPath != mShowPathWritten) {
        IniPutBool(section, u"ShowPath", ShowPath != 0, path.Text());
        mShowPathWritten = ShowPath;
        BuildRecentFilesMenus();
    } else if (countChanged) {
        BuildRecentFilesMenus();
    }

    bool timingChanged = false;
    if (AutoSave != mAutoSaveWritten) {
        IniPutBool(section, u"AutoSave", AutoSave != 0, path.Text());
        mAutoSaveWritten = AutoSave;
        timingChanged = true;
    }
    if (AutoSaveCommands != mAutoSaveCommandsWritten) {
        IniPutULong(section, u"AutoSaveCommands", AutoSaveCommands, path.Text());
        mAutoSaveCommandsWritten = AutoSaveCommands;
        timingChanged = true;
    }
    if (AutoSaveMinutes != mAutoSaveMinutesWritten) {
        IniPutULong(section, u"AutoSaveMinutes", AutoSaveMinutes, path.Text());
        mAutoSaveMinutesWritten = AutoSaveMinutes;
        mTimer.SetIntervalMinutes(static_cast<int32_t>(AutoSaveMinutes));
        timingChanged = true;
    }
    if (timingChanged)
        mTimer.SetActive(AutoSave && mChangeCount != 0 && AutoSaveMinutes != 0);

    if (MaxTmpFiles != mMaxTmpFilesWritten) {
        if (MaxTmpFiles > kMaxTmpFilesLimit)
            MaxTmpFiles = kMaxTmpFilesLimit;
        IniPutULong(section, u"MaxTmpFiles", MaxTmpFiles, path.Text());
        mMaxTmpFilesWritten = MaxTmpFiles;
    }
}

void FilePrefs::ApplyNetFileSharing() {
    // A file that was read-only when it was opened stays as it was.
    for (int place = 0; place < kWindowPlaces; ++place) {
        WindowRecord* window = gWindows[place];
        if (!window || window->kind != kDrawingWindowKind || window->file.readOnly)
            continue;
        String path = window->file.folder + window->file.name;
        SYS_SetFileReadOnly(path.Text(), NetFileSharing != 0);
    }
}

int16_t FilePrefs::CountCommand() {
    if (!AutoSave || mSuspendCount != 0)
        return 0;
    ++mChangeCount;
    if (AutoSaveCommands != 0 && mChangeCount >= AutoSaveCommands) {
        mTimer.Stop();
        SaveDrawingCommand(1, 10);
        mChangeCount = 0;
        return 1;
    }
    if (mChangeCount == 1 && AutoSaveMinutes != 0)
        mTimer.SetActive(true);
    return 0;
}

void FilePrefs::ResetCommandCount(bool clear) {
    if (clear)
        mChangeCount = 0;
    else if (mChangeCount > 0)
        --mChangeCount;
    if (mChangeCount == 0 && mTimer.IsActive())
        mTimer.Stop();
}

bool FilePrefs::Suspend() {
    return mSuspendCount++ == 0;
}

bool FilePrefs::Resume() {
    if (mSuspendCount > 0)
        --mSuspendCount;
    return mSuspendCount == 0;
}

void SuspendAutoSave() {
    if (FilePrefs* group = FileGroup())
        group->Suspend();
}

void ResumeAutoSave() {
    if (FilePrefs* group = FileGroup())
        group->Resume();
}

int32_t AutoSaveTimerCallback(int32_t code) {
    if (code != kTimerFired)
        return 0;
    if (gDrawing && gAppState && gAppState->currentWindow >= 0)
        SaveDrawingCommand(1, 10);
    // Whether or not it saved, the next change starts a new period.
    if (FilePrefs* group = FileGroup())
        group->ResetCommandCount(true);
    return 0;
}

// The recent-files list.

int FilePrefs::KeptPlaces() const {
    return MenuMaxFiles > static_cast<uint32_t>(kRecentFilePlaces) ? kRecentFilePlaces
                                                                   : static_cast<int>(MenuMaxFiles);
}

bool FilePrefs::FindRecentFile(const DrawingFileName& file, int& position) const {
    position = 0;
    int kept = KeptPlaces();
    if (kept == 0)
        return false;
    while (!IsEmptyEntry(mRecentFiles[position])) {
        if (SameFile(mRecentFiles[position], file))
            return true;
        if (++position >= kept)
            break;
    }
    if (position == kept)
        position = kept - 1;
    return false;
}

int16_t FilePrefs::InsertRecentFile(const DrawingFileName& file) {
    if (KeptPlaces() == 0)
        return 1;
    int position;
    FindRecentFile(file, position);
    for (int k = position - 1; k >= 0; --k)
        mRecentFiles[k + 1] = mRecentFiles[k];
    mRecentFiles[0] = file;
    return 1;
}

int16_t FilePrefs::DeleteRecentEntry(int index) {
    int kept = KeptPlaces();
    if (index < 0 || index >= kept)
        return 0;
    for (int k = index; k + 1 < kept; ++k)
        mRecentFiles[k] = mRecentFiles[k + 1];
    ClearEntry(mRecentFiles[kept - 1]);
    return 1;
}

int16_t FilePrefs::AddRecentFile(const DrawingFileName& file) {
    return InsertRecentFile(file) && BuildRecentFilesMenus() ? 1 : 0;
}

int16_t FilePrefs::GetRecentFile(int index, DrawingFileName& out) const {
    if (index < 0 || index >= kRecentFilePlaces || IsEmptyEntry(mRecentFiles[index]))
        return 0;
    out = mRecentFiles[index];
    return 1;
}

int16_t FilePrefs::RemoveRecentFile(int index) {
    return DeleteRecentEntry(index) && BuildRecentFilesMenus() ? 1 : 0;
}

bool FilePrefs::SetMaxRecentFiles(uint8_t count) {
    if (count > kRecentFilePlaces)
        return false;
    if (count != MenuMaxFiles) {
        MenuMaxFiles = count;
        BuildRecentFilesMenus();
    }
    return true;
}

int FilePrefs::CountRecentFiles() const {
    int count = 0;
    while (count < kRecentFilePlaces && !IsEmptyEntry(mRecentFiles[count]))
        ++count;
    return count;
}

int16_t FilePrefs::LoadRecentFiles() {
    String path;
    GetUserFile(path);
    // From the last number to the first, each inserted at the top: the stored order comes back, and
    // repeats and places beyond MenuMaxFiles fall away.
    for (int n = kRecentFilePlaces; n >= 1; --n) {
        String key, folder, name;
        key.Format(u"FilePath%02d", n);
        IniGetString(kRecentSection, key.Text(), u"", &folder, path.Text());
        key.Format(u"FileName%02d", n);
        IniGetString(kRecentSection, key.Text(), u"", &name, path.Text());
        if (folder.IsEmpty() || name.IsEmpty())
            continue;
        DrawingFileName entry;
        entry.folder = folder;
        entry.name = name;
        InsertRecentFile(entry);
    }
    return 1;
}

int16_t FilePrefs::SaveRecentFiles() {
    int count = CountRecentFiles();
    String path;
    GetUserFile(path);
    IniDeleteSection(kRecentSection, path.Text());
    for (int i = count - 1; i >= 0; --i) {
        String key;
        key.Format(u"FilePath%02d", i + 1);
        IniPutString(kRecentSection, key.Text(), mRecentFiles[i].folder.Text(), path.Text());
        key.Format(u"FileName%02d", i + 1);
        IniPutString(kRecentSection, key.Text(), mRecentFiles[i].name.Text(), path.Text());
    }
    return 1;
}

int16_t FilePrefs::BuildRecentFilesMenus() {
    if (!gMainMenuBar || !gSecondMenuBar || !gMainMenuBar->menus || !gSecondMenuBar->menus)
        return 0;
    MenuBar* bars[] = {gMainMenuBar, gSecondMenuBar};
    if (!gMainMenuBar->menus->FindSubMenu(kFileMenuGroup))
        return 1;
    for (MenuBar* bar : bars) {
        Menu* fileMenu = bar->menus->FindSubMenu(kFileMenuGroup);
        if (!fileMenu)
            continue;
        MenuItem* last = fileMenu->FindItem(kLastFixedItemId);
        int position = last ? fileMenu->IndexOfItem(last) : -1;
        if (position > 0)
            bar->TruncateMenu(kFileMenuGroup, position + 1);
        DrawingFileName entry;
        for (int i = 0; i < KeptPlaces() && GetRecentFile(i, entry); ++i) {
            if (i == 0)
                fileMenu->AppendSeparator();
            int number = i + 1;
            String text;
            if (bar == gMainMenuBar) {
                FormatRecentFileItem(entry, number, ShowPath != 0, text);
            } else {
                text.Format(u"&%d ", number);
                text += ShowPath ? entry.folder + entry.name : entry.name;
            }
            fileMenu->AppendItem(new MenuItem(text, kRecentItemIdBase + number, 0, 0, MenuCommandCallback,
                                              kFileMenuGroup,
                                              static_cast<int16_t>(kRecentItemBase + number)));
        }
    }
    return 1;
}

void FormatRecentFileItem(const DrawingFileName& entry, int number, bool showPath, String& out) {
    out.Format(u"&%d ", number);
    if (!showPath) {
        out += entry.name;
        return;
    }
    out += entry.folder;
    out += entry.name;
    int length = out.Length();
    if (length < kMaxItemLength)
        return;
    // Folders are separated by '/' here; the cut keeps the first folders and the last ones.
    int half = length / 2;
    int c = half - 1 >= 0 ? out.ReverseFind(u'/', half - 1) : -1;
    int d = out.Find(u'/', half);
    if (c <= 0 || d <= 0)
        return;
    bool dMoves = true, cMoves = true;
    while (d - c - 1 < length - (kMaxItemLength - 4) && (dMoves || cMoves)) {
        if (dMoves) {
            int next = d + 1 < length ? out.Find(u'/', d + 1) : -1;
            if (next < 0)
                dMoves = false;
            else
                d = next;
        }
        if (d - c - 1 >= length - (kMaxItemLength - 4))
            break;
        if (cMoves) {
            int previous = c > 0 ? out.ReverseFind(u'/', c - 1) : -1;
            if (previous < 0)
                cMoves = false;
            else
                c = previous;
        }
    }
    if (d - c - 1 > 0)
        out.Delete(c + 1, d - c - 1);
    out.Insert(u"...", c + 1);
}
