// The aircraft tests' set-up: shipped texts, an application state, preferences with a drawing unit, a
// drawing, and a scratch installation folder whose "Airfoil" folder the test fills.
#pragma once

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

constexpr double kTestPi = 3.141592653589793;

// One metre in the program's model unit (inches).
constexpr double kMetre = 1 / 0.0254;

class AircraftFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the scratch installation folder as it stands (line ends included); its path.
    std::string WriteInstallFile(const std::string& relative, const std::string& text);
    std::string InstallPath(const std::string& relative) const { return root + "/" + relative; }
    void SetUnit(int16_t unit) { prefs.unitsGroup->unit = unit; }
    // The program's frame, which dialogs open over; closed by TearDown.
    void OpenFrame();

    AppState* state = nullptr;
    PreferencesManager prefs;
    EntityList drawing;
    std::string root;

private:
    StringTable* savedTable_ = nullptr;
    AppState* savedState_ = nullptr;
    PreferencesManager* savedPrefs_ = nullptr;
    EntityList* savedDrawing_ = nullptr;
    bool frameOpen_ = false;
};

// The fixture with an undo list of its own for the drawing, and no drawing context left over from the
// palette tests (which leave that of a palette they destroyed).
class AircraftUndoFixture : public AircraftFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    UndoList undo;

private:
    UndoList* savedUndo_ = nullptr;
};

// The undo fixture with the modelling kernel running, for the tools that build and evaluate curves, and
// the line style table that their pens go into.
class AircraftKernelFixture : public AircraftUndoFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The view that the entities' boxes are measured in.
    ViewRecord view;

private:
    bool ownStyles_ = false;
    ViewRecord* savedView_ = nullptr;
};

// The through points of an interpolating curve (its two slope points left off); empty for none.
std::vector<Vec3> ThroughPoints(const DrawingEntity* curve);

// A wide text from UTF-8, and back.
String W(const std::string& utf8);
std::string Utf8(const String& text);
// The text of a string-table number.
std::string TextOf(uint32_t number);
