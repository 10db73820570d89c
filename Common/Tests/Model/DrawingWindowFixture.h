// A drawing shown in a drawing window of 200 x 200 pixels through a top view (one world unit a pixel,
// y up), with the selection, preferences and render options installed; and a stand-in line entity
// that draws and hit-tests itself through the drawing primitives.
#pragma once

#include "Dialogs/PreferencesManager.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct SysDC;

constexpr int kCanvasSize = 200;

// A line from its first to its second point, drawn with SYS_DrawLine in the entity's pen.
class LineStandIn : public DrawingEntity {
public:
    LineStandIn(int kind, const Vec3& a, const Vec3& b, const RgbColor& color);
    void Draw(int mode) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
};

class DrawingWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    LineStandIn* AddLine(const Vec3& a, const Vec3& b, const RgbColor& color = RgbColor{0, 0, 255},
                         int kind = 9);
    // The canvas pixel as 0xRRGGBB at a world point of the view plane.
    int32_t PixelAt(double x, double y) const;
    std::vector<int32_t> Snapshot() const;

    AppState state;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    PreferencesManager prefs;
    SelectionSet selection;
    EntityList list;
    ViewRecord view;
    int32_t window = -1;
    SysDC* canvas = nullptr;

private:
    EntityList* savedDrawing_ = nullptr;
    AppState* savedState_ = nullptr;
    RenderOptions* savedOptions_ = nullptr;
    PreferencesManager* savedPrefs_ = nullptr;
    SelectionSet* savedSelection_ = nullptr;
};
