// The preferences manager: creation of the groups in their fixed order, start-up, quit and tear-down.
#include "Dialogs/PreferencesManager.h"

#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesDialog.h"
#include "Dialogs/PrefsGroup.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"

#include <new>

PreferencesManager* gPrefsManager = nullptr;

bool AutoRegenOn() {
    return gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->AutoRegen != 0;
}

bool AxesShown() {
    return gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->axisDisplayed;
}

bool AircraftViews() {
    return gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->AerospaceViewDefs;
}

namespace {

constexpr char16_t kMiscSection[] = u"Misc";
// The product's folder under the user's documents, offered for new drawings.
constexpr int16_t kDocumentsFolderKind = -3;
// The location fields of a file record that names no file on disk yet.
constexpr int16_t kClearedLocation = -255;

} // namespace

template <typename Group>
Group* PreferencesManager::Create(Group*& field) {
    // A group that cannot be had leaves its field null and is not listed.
    field = new (std::nothrow) Group();
    AddGroup(field);
    return field;
}

PreferencesManager::PreferencesManager() {
    // The list order is the order of the Preferences dialog's pages and of every call to all groups.
    Create(colorGroup);
    Create(edgeGroup);
    Create(snapGroup);
    Create(fileGroup);
    Create(generalGroup);
    Create(gridGroup);
    Create(numberEntryGroup);
    Create(selectionGroup);
    Create(unitsGroup);
    Create(interfaceGroup);
}

PreferencesManager::~PreferencesManager() {
    for (int i = 0; i < mGroups.GetCount(); ++i)
        delete GetGroup(i);
    mGroups.RemoveAll();
}

void PreferencesManager::AddGroup(PrefsGroup* group) {
    if (group)
        mGroups.Append(group);
}

int16_t PreferencesManager::VisitGroups(PrefsGroupVisitor& visitor, void* argument) {
    visitor.Begin(mGroups.GetCount(), argument);
    for (int i = 0; i < mGroups.GetCount(); ++i) {
        if (!visitor.Item(GetGroup(i), argument))
            break;
    }
    return visitor.End(argument);
}

bool PreferencesManager::RestoreMiscSettings() {
    String path;
    bool formed = GetSystemFilePath(kUserSettingsFolder, kUserPrefsFile, &path) != nullptr;
    if (formed) {
        SelectMode = IniGetBool(kMiscSection, u"SelectMode", 1, path.Text()) ? 1 : 0;
        ModelStartScale = IniGetReal(kMiscSection, u"ModelStartScale", 1.0, path.Text());
    }
    for (int i = 0; PrefsGroup* group = GetGroup(i); ++i)
        group->OnStartup();
    return formed;
}

int16_t PreferencesManager::OpenPreferencesDialog() {
    int16_t result;
    {
        PreferencesDialog dialog(this);
        result = dialog.RunModal();
    }
    gCommandState = 1;
    return result;
}

int16_t CreatePreferencesManager() {
    gPrefsManager = new PreferencesManager();
    gPrefsManager->RestoreMiscSettings();

    DrawingFileName& folder = gPrefsManager->defaultFolder;
    GetInstallFolder(kDocumentsFolderKind, folder.folder);
    folder.fileInfo1 = 0;
    folder.fileInfo2 = 0;

    DrawingFileName& current = gPrefsManager->currentDrawing;
    current = folder;
    current.name = StringRef(605).GetString();
    current.fileInfo1 = kClearedLocation;
    current.fileInfo2 = kClearedLocation;
    return 1;
}

void SaveAllPreferenceGroups() {
    if (!gPrefsManager)
        return;
    for (int i = 0; PrefsGroup* group = gPrefsManager->GetGroup(i); ++i)
        group->OnQuit();
}

void DeletePreferencesManager() {
    delete gPrefsManager;
    gPrefsManager = nullptr;
}
