// The preferences manager: the one owner of the preference groups. Other parts read a group's
// values through gPrefsManager and the manager's field for the group, at the moment of use.
#pragma once

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/FilePrefs.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/GridPrefs.h"
#include "Dialogs/InterfacePrefs.h"
#include "Dialogs/NumberEntryPrefs.h"
#include "Dialogs/SelectionPrefs.h"
#include "Dialogs/SnapPrefs.h"
#include "Dialogs/UnitsPrefs.h"
#include "Files/DrawingFileName.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"

#include <cstdint>

class PrefsGroup;

// Walks the groups: Begin with the count, Item for each group until one answers false, then End,
// whose result the walk returns.
class PrefsGroupVisitor {
public:
    virtual ~PrefsGroupVisitor() = default;
    virtual void Begin(int count, void* argument) = 0;
    virtual bool Item(PrefsGroup* group, void* argument) = 0;
    virtual int16_t End(void* argument) = 0;
};

class PreferencesManager {
public:
    // Creates the ten groups, each reading its keys, in the order of the group list.
    PreferencesManager();
    // Deletes the groups in list order.
    ~PreferencesManager();
    PreferencesManager(const PreferencesManager&) = delete;
    PreferencesManager& operator=(const PreferencesManager&) = delete;

    // Appends a group to the list, which owns it; null is ignored.
    void AddGroup(PrefsGroup* group);
    int16_t VisitGroups(PrefsGroupVisitor& visitor, void* argument);
    // Reads "SelectMode" and "ModelStartScale" of section "Misc" of the user's file only, then starts
    // every group; false when the user's file path cannot be formed.
    bool RestoreMiscSettings();
    // Runs the Preferences dialog over the groups; 1 after OK, 0 after Close. Ends the running tool.
    int16_t OpenPreferencesDialog();
    int GetGroupCount() const { return mGroups.GetCount(); }
    PrefsGroup* GetGroup(int index) const { return static_cast<PrefsGroup*>(mGroups.At(index)); }

    ColorPrefs* colorGroup = nullptr;
    EdgePrefs* edgeGroup = nullptr;
    FilePrefs* fileGroup = nullptr;
    GeneralPrefs* generalGroup = nullptr;
    GridPrefs* gridGroup = nullptr;
    SelectionPrefs* selectionGroup = nullptr;
    UnitsPrefs* unitsGroup = nullptr;
    SnapPrefs* snapGroup = nullptr;
    NumberEntryPrefs* numberEntryGroup = nullptr;
    InterfacePrefs* interfaceGroup = nullptr;
    int16_t SelectMode = 0;       // 1: selected entities in the selection colour; 0: with grips
    double ModelStartScale = 0.0; // the start scale of new views
    String userName;              // the author of exported files and summaries
    String company;
    DrawingFileName defaultFolder;  // the folder offered for new drawings
    DrawingFileName currentDrawing; // the file of the drawing in the active window
    DrawingFileName lastInsertion;  // the file and options of the last insertion, offered again
    int32_t lastInsertionOptions = 0;

private:
    template <typename Group>
    Group* Create(Group*& field);

    DynArray mGroups; // owns the groups, in creation order
};

// The one manager; null before start-up creates it and after tear-down.
extern PreferencesManager* gPrefsManager;

// The General preference that regenerates dependent entities after each edit; false without a manager.
bool AutoRegenOn();
// The General preference that shows the coordinate axes in the drawing windows.
bool AxesShown();
// The General preference for the aircraft definitions of the standard views.
bool AircraftViews();

// Start-up: creates the manager, restores the Misc settings and starts the groups, and sets the
// default folder and the untitled current drawing in the documents folder. Answers 1.
int16_t CreatePreferencesManager();
// Every quit request, before the windows close: each group's OnQuit in list order.
void SaveAllPreferenceGroups();
// Tear-down: deletes the manager and its groups.
void DeletePreferencesManager();
