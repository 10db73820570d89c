// The Object Info pages that move the corner points of one entity through a vertex list: the slab (with
// the thickness and draft angle of any number of slabs) and the polygon mesh of three or four corners.
#pragma once

#include "Dialogs/EditPage.h"
#include "Dialogs/SplinePages.h"

#include <cstdint>

class EditBox;

constexpr int32_t kMeshArbPageCode = 18;
constexpr int32_t kSlabPageCode = 26;

// Slabs (kind 4, subtype 110), any number: thickness and draft angle; the profile's vertices of one slab.
class SolidSlabEditPage : public SolidEditPage {
public:
    SolidSlabEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    const PointRowList& Rows() const { return mRows; }

private:
    // The profile's vertex count: its points less the closing one.
    int32_t Total() const;

    int16_t mThicknessDiffers = 0;
    double mThickness = 0;
    int16_t mDraftDiffers = 0;
    double mDraft = 0;
    PointRowList mRows;
    EditBox* mThicknessEdit = nullptr;
    EditBox* mDraftEdit = nullptr;
};

// A polygon mesh (kind 3, subtype 1), exactly one: its vertex and face counts, and its points when it was
// made from 3 or 4 corners.
class MeshArbEditPage : public EditPage {
public:
    MeshArbEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    const PointRowList& Rows() const { return mRows; }

private:
    int32_t Total() const;

    int16_t mEditable = 0;
    PointRowList mRows;
};
