// A drawing with its application state, preferences, shipped texts and a scratch installation folder,
// installed for the length of a drafting test.
#pragma once

#include "../Model/RecordFiles.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class DraftingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file (CR LF line ends) under the scratch installation folder; answers its path.
    std::string WriteInstallFile(const std::string& relative, const std::string& text);
    // The scratch folder's path of a file.
    std::string InstallPath(const std::string& relative) const;
    void SetUnit(int16_t unit) { prefs.unitsGroup->unit = unit; }

    AppState* state = nullptr;
    PreferencesManager prefs;
    EntityList drawing;
    std::string root;

private:
    StringTable* savedTable_ = nullptr;
    AppState* savedState_ = nullptr;
    PreferencesManager* savedPrefs_ = nullptr;
    EntityList* savedDrawing_ = nullptr;
};

// A wide text from UTF-8.
String W(const char* utf8);
// Makes the folder of the user's preferences file, as the program's first start does.
void MakeUserSettingsFolder();
