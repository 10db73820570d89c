// A drawing shown in a 200 x 200 pixel window through a top view (one inch a pixel, y up), with the
// selection, layers, undo list, preferences and render options the context menus work on.
#pragma once

#include "Dialogs/PreferencesManager.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "UserIo/UndoList.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cstdint>

class CircleEntity;
class LineEntity;
class MenuItem;
class PopupMenu;
struct Vec3;

class ContextMenuFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Entities added to the drawing with their extents up to date.
    LineEntity* AddLine(const Vec3& a, const Vec3& b);
    CircleEntity* AddArc(const Vec3& centre, double radius, double start, double end);
    // The window pixel of a world point.
    void PixelOf(const Vec3& point, int32_t* x, int32_t* y) const;
    // The popup's item of group and number, searched through its sub-menus; null when absent.
    static MenuItem* Item(const PopupMenu& popup, int16_t group, int16_t n);

    AppState state;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    PreferencesManager prefs;
    SelectionSet selection;
    EntityList list;
    LayerTree layers{true};
    UndoList undo;
    ViewRecord view;
    int32_t window = -1;

private:
    EntityList* savedDrawing_ = nullptr;
    AppState* savedState_ = nullptr;
    RenderOptions* savedOptions_ = nullptr;
    PreferencesManager* savedPrefs_ = nullptr;
    SelectionSet* savedSelection_ = nullptr;
    LayerTree* savedLayers_ = nullptr;
    UndoList* savedUndo_ = nullptr;
    ViewRecord* savedView_ = nullptr;
};
