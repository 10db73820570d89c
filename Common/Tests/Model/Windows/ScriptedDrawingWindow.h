// A frame with one drawing window of 200 x 150 pixels, seen from above at 10 pixels per unit with the
// world origin at its centre, and a script of mouse and key events played into it while the code under
// test waits for input; three lines: A across row 30, B across row 60 (both from column 20 to 80) and a
// long C across row 100 (columns 20 to 180).
#pragma once

#include "Dialogs/PreferencesManager.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/WindowRecord.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class LineEntity;
class QWidget;

using Step = std::pair<int, std::function<void()>>;

class ScriptedDrawingWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void Drain();
    static Vec3 World(int x, int y) { return Vec3{-10 + x / 10.0, 7.5 - y / 10.0, 0}; }
    LineEntity* Line(int x0, int y0, int x1, int y1);

    // Steps played one after another while the code under test waits; each waits its delay (ms) first,
    // and until every event sent before it was read.
    void Script(std::vector<Step> steps);
    std::function<void()> Mouse(QEvent::Type type, int x, int y);
    // A press and release at one pixel.
    std::vector<Step> Click(int x, int y);
    // A fence dragged from one corner to the other.
    std::vector<Step> Fence(int x0, int y0, int x1, int y1);
    std::vector<Step> Shift(bool down);
    // Escape, which ends a wait that should already have ended, so that a fault fails instead of hanging.
    std::vector<Step> Bail();
    // Drops the steps not yet played.
    void EndScript();

    AppState state;
    PreferencesManager prefs;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    SelectionSet selection;
    WindowRecord record;
    QWidget* drawing = nullptr;
    ViewRecord view;
    EntityList list;
    SnapManager snaps;
    LineEntity* a = nullptr;
    LineEntity* b = nullptr;
    LineEntity* c = nullptr;

private:
    void PlayNext();

    std::vector<Step> script;
    size_t next = 0;
    int waits = 0;
    bool pressed = false;
    int modifiers = 0; // the keyboard modifiers the events report
    int savedDoubleClick = 400;
    std::unique_ptr<QObject> scriptOwner = std::make_unique<QObject>();
};

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts);
