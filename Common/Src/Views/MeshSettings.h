// The Mesh Parameters dialog: the tolerances that cut a solid or surface into facets for good (by Change
// Type and the faceted exporters), started from the entity's display tolerances, with a count of the
// facets they give.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class DrawingEntity;

// Control ids of the dialog.
constexpr int32_t kMeshAspectEdit = 103;
constexpr int32_t kMeshAspectSlider = 104;
constexpr int32_t kMeshSurfaceEdit = 106;
constexpr int32_t kMeshSurfaceSlider = 107;
constexpr int32_t kMeshNormalEdit = 109;
constexpr int32_t kMeshNormalSlider = 110;
constexpr int32_t kMeshEdgeEdit = 112;
constexpr int32_t kMeshEdgeSlider = 113;
constexpr int32_t kMeshCountButton = 115;
constexpr int32_t kMeshFirstCount = 117;
constexpr int32_t kMeshSecondCount = 119;
constexpr int32_t kMeshRestoreButton = 120;
constexpr int32_t kMeshTriangulate = 121;

class MeshSettings : public DialogBase {
public:
    // Starts from the entity's own facet settings, placed at (x, y).
    MeshSettings(DrawingEntity* entity, int32_t x, int32_t y);
    // The count covers every pickable solid and surface of the drawing, not only the entity.
    void SetAllEntities() { mAllEntities = 1; }

    void OnEvent(int32_t id, vekEvent& event) override;

    // The values after OK; lengths in inches.
    double GetAspectRatio() const { return mAspectRatio; }
    double GetSurfaceTolerance() const { return mSurfaceTolerance; }
    double GetNormalTolerance() const { return mNormalTolerance; }
    double GetMaxEdgeLength() const { return mMaxEdgeLength; }
    int16_t GetIntSetting() const { return mTriangulate; }

private:
    void LoadEntitySettings();
    // Every edit, slider and the check box show the values.
    void ShowValues();
    void ShowValue(int32_t editId, double value);
    void Count();
    // OK needs a number in every edit (the aspect ratio's only while triangulating); the count button
    // also a change since the last count.
    void UpdateButtons();
    // The value an edit shows.
    double* Field(int32_t editId);

    DrawingEntity* mEntity;
    double mAspectRatio = 0;
    double mSurfaceTolerance = 0;
    double mNormalTolerance = 0;
    double mMaxEdgeLength = 0;
    int16_t mTriangulate = 0;
    int16_t mAllEntities = 0;
    int16_t mModified = 1;
    int16_t mSettingText = 0; // 1 while the dialog itself writes an edit
    bool mLengthSlidersScaled = false;
};
