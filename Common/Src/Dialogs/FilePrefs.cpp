// The file preferences: their keys, the automatic save and the recent-files list.
#include "Dialogs/FilePrefs.h"

#include "Dialogs/PreferencesDialog.h"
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
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"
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

namespace {

constexpr int32_t kFirstFlagBox = 400; // 400-404
constexpr int32_t kRecentCount = 405;
constexpr int32_t kShowPathBox = 406;
constexpr int32_t kAutoSaveBox = 407;
constexpr int32_t kCommandsEdit = 409;
constexpr int32_t kMinutesEdit = 412;
constexpr int32_t kTmpFilesEdit = 415;
constexpr int kFlagStrings[5] = {2619, 2620, 2621, 2622, 5461};

// The file page: how drawings are saved, the length of the recent-files list and the auto save.
class FilePrefsPage : public PrefsPage {
public:
    FilePrefsPage(PreferencesDialog* dialog, FilePrefs* group) : PrefsPage(dialog, group, 0), mFiles(group) {
        AddToList();
        for (int i = 0; i < 5; ++i)
            AddCheckBox(kFirstFlagBox + i, kFlagStrings[i], IntRect{4, 2 + 17 * i, 216, 15 + 17 * i});
        AddGroupBox(StringRef(2623).GetString().Text(), IntRect{0, 88, 220, 136});
        AddLabel(-1, StringRef(2624).GetString().Text(), IntRect{6, 106, 90, 119});
        mCount = AddComboBox(kRecentCount, IntRect{94, 102, 150, 300});
        AddCheckBox(kShowPathBox, 2625, IntRect{6, 120, 214, 133});
        AddGroupBox(u"", IntRect{0, 140, 220, 240});
        AddCheckBox(kAutoSaveBox, 2626, IntRect{6, 150, 214, 163});
        const struct {
            int32_t id;
            int before, after;
        } rows[] = {{kCommandsEdit, 2628, 2627}, {kMinutesEdit, 2630, 2629}, {kTmpFilesEdit, 2632, 2631}};
        for (int i = 0; i < 3; ++i) {
            const int32_t top = 168 + 24 * i;
            AddLabel(rows[i].id - 1, StringRef(rows[i].before).GetString().Text(),
                     IntRect{20, top + 4, 80, top + 17});
            AddEdit(rows[i].id, IntRect{84, top, 140, top + 21});
            AddLabel(rows[i].id + 1, StringRef(rows[i].after).GetString().Text(),
                     IntRect{144, top + 4, 214, top + 17});
        }
        FillRecentCountList();
        Revert();
    }

    void Revert() override {
        const FilePrefs& f = *mFiles;
        mFlags[0] = f.NativeOnly;
        mFlags[1] = f.ClearUndoOnSave;
        mFlags[2] = f.CompactFile;
        mFlags[3] = f.NetFileSharing;
        mFlags[4] = f.PreviewImage;
        mShowPath = f.ShowPath;
        mAutoSave = f.AutoSave;
        mMaxFiles = f.MenuMaxFiles;
        mCommands = f.AutoSaveCommands;
        mMinutes = f.AutoSaveMinutes;
        mTmpFiles = f.MaxTmpFiles;
        FillControls();
    }

    void LoadDefaults() override {
        const char16_t* keys[5] = {u"NativeOnly", u"ClearUndoOnSave", u"CompactFile", u"NetFileSharing",
                                   u"PreviewImage"};
        // Restored defaults leave the display data out (CompactFile off).
        const int16_t defaults[5] = {0, 0, 0, 0, 1};
        for (int i = 0; i < 5; ++i)
            mFlags[i] = mFiles->GetBool(keys[i], defaults[i], true);
        mMaxFiles = mFiles->GetULong(u"MenuMaxFiles", 5, true);
        mShowPath = mFiles->GetBool(u"ShowPath", 0, true);
        mAutoSave = mFiles->GetBool(u"AutoSave", 0, true);
        mCommands = mFiles->GetULong(u"AutoSaveCommands", 0, true);
        mMinutes = mFiles->GetULong(u"AutoSaveMinutes", 0, true);
        mTmpFiles = mFiles->GetULong(u"MaxTmpFiles", 5, true);
        FillControls();
    }

    void Save() override {
        int16_t* flags[5] = {&mFiles->NativeOnly, &mFiles->ClearUndoOnSave, &mFiles->CompactFile,
                             &mFiles->NetFileSharing, &mFiles->PreviewImage};
        for (int i = 0; i < 5; ++i)
            *flags[i] = IsChecked(kFirstFlagBox + i) ? 1 : 0;
        mFiles->ShowPath = IsChecked(kShowPathBox) ? 1 : 0;
        mFiles->AutoSave = IsChecked(kAutoSaveBox) ? 1 : 0;
        ReadCount(kCommandsEdit, mFiles->AutoSaveCommands);
        ReadCount(kMinutesEdit, mFiles->AutoSaveMinutes);
        ReadCount(kTmpFilesEdit, mFiles->MaxTmpFiles);
        int32_t index = -1;
        if (mCount && mCount->NativeGetSelection(&index, nullptr) && index >= 0)
            mFiles->MenuMaxFiles = static_cast<uint32_t>(index);
        SaveGroup();
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupDialog)
            return;
        if (id == kRecentCount && event.reason == kEventListSelChange) {
            EnableShowPath();
            event.handled = 1;
        } else if (id == kAutoSaveBox && event.reason == kEventCheckClick) {
            EnableAutoSaveRows(IsChecked(kAutoSaveBox));
            event.handled = 1;
        }
    }

private:
    void FillRecentCountList() {
        if (!mCount)
            return;
        mCount->AddItem(StringRef(1877).GetString().Text(), 0);
        for (int32_t n = 1; n <= FilePrefs::kRecentFilePlaces; ++n) {
            String text;
            text.Format(u"%d", n);
            mCount->AddItem(text.Text(), n);
        }
    }

    void FillControls() {
        for (int i = 0; i < 5; ++i)
            SetChecked(kFirstFlagBox + i, mFlags[i] != 0);
        SetChecked(kShowPathBox, mShowPath != 0);
        SetChecked(kAutoSaveBox, mAutoSave != 0);
        if (DialogControl* edit = FindControl(kCommandsEdit))
            edit->SetTextULong(mCommands);
        if (DialogControl* edit = FindControl(kMinutesEdit))
            edit->SetTextULong(mMinutes);
        if (DialogControl* edit = FindControl(kTmpFilesEdit))
            edit->SetTextUShort(static_cast<uint16_t>(mTmpFiles));
        if (mCount && !mCount->NativeSelectIndex(static_cast<int32_t>(mMaxFiles)))
            mCount->NativeSelectIndex(0);
        EnableShowPath();
        EnableAutoSaveRows(mAutoSave != 0);
    }

    void EnableShowPath() {
        int32_t index = 0;
        if (mCount && mCount->NativeGetSelection(&index, nullptr))
            Dialog()->EnableControl(kShowPathBox, index > 0);
    }

    void EnableAutoSaveRows(bool on) {
        for (int32_t id = kCommandsEdit - 1; id <= kTmpFilesEdit + 1; ++id)
            Dialog()->EnableControl(id, on);
    }

    // A whole number; a negative one counts by its magnitude, text that is no number changes nothing.
    void ReadCount(int32_t id, uint32_t& value) {
        uint32_t n = 0;
        bool negative = false;
        if (DialogControl* edit = FindControl(id); edit && edit->GetULong(&n, true, &negative))
            value = n;
    }

    FilePrefs* mFiles;
    ComboBox* mCount = nullptr;
    int16_t mFlags[5] = {};
    int16_t mShowPath = 0;
    int16_t mAutoSave = 0;
    uint32_t mMaxFiles = 5;
    uint32_t mCommands = 0;
    uint32_t mMinutes = 0;
    uint32_t mTmpFiles = 5;
};

} // namespace

void FilePrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new FilePrefsPage(dialog, this);
}

bool IsCompactFileOn() {
    if (gPrefsManager && gPrefsManager->fileGroup)
        return gPrefsManager->fileGroup->CompactFile != 0;
    return true;
}
