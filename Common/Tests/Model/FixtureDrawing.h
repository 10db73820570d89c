// Drawings that tests write as native drawing files, for the acceptance suite and for reading back: a
// drawing of its own with its layer tree, window view and line-style table, as the program has them.
#pragma once

#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "TestEntity.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

class DrawingEntity;
class LineEntity;
class SolidEntity;
struct Vec3;

class FixtureDrawing {
public:
    FixtureDrawing();
    ~FixtureDrawing();
    FixtureDrawing(const FixtureDrawing&) = delete;
    FixtureDrawing& operator=(const FixtureDrawing&) = delete;
    DrawingEntity* At(int index) const;
    // A line through the points, 5 pixels wide, on the layer.
    LineEntity* AddLine(const std::vector<Vec3>& points, const RgbColor& color, uint16_t layer);
    // Writes the drawing as a drawing file of version 13 (binary unless the text type is given); the
    // binary file asks to be shown zoomed to its extents. False when the file cannot be written.
    bool Write(const std::filesystem::path& path, int16_t type = 2);
    // Reads the file of the type into this (empty) drawing; false when it does not read.
    bool Read(const std::filesystem::path& path, int16_t type = 2);

    DrawingFixture drawing;
    LayerTree layers;
    ViewRecord view;

private:
    LayerTree* savedLayers_;
    ViewRecord* savedView_;
    bool ownTable_;
};

// With MORVELTA_UPDATE_FIXTURES set, copies the written file over the shipped fixture.
void UpdateShippedFixture(const std::filesystem::path& written, const std::filesystem::path& fixture);

// Adds the curve to the drawing on the work layer, 3 pixels wide in the colour.
DrawingEntity* PlaceCurve(FixtureDrawing& drawing, DrawingEntity* curve, const RgbColor& color);

// A cone solid standing on `base` along y: base diameter 2, top diameter 1, height 3, regenerated.
SolidEntity* FixtureCone(const Vec3& base);

// A test of drawing files: the shipped numbered texts loaded and a temporary folder of its own, removed
// afterwards.
class DrawingFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path folder;
};
