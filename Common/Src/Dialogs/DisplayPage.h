// The Object Info page of how shaded and wireframe geometry is shown: the transparency of solids,
// surfaces, meshes and raster markers, and the iso-line counts and display style of solids and
// surfaces, groups looked through to their members.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class ComboBox;
class MultiValueCheckBox;

constexpr int32_t kDisplayPageCode = 24;

// One value over a group's members: -99 until a member gives one.
struct DisplayValuePair {
    int16_t differs = 0;
    int16_t value = -99;

    void Merge(int value);
};

// What a walk over a group's members found.
struct DisplaySummary {
    int32_t mode = 1; // 1: stop once a solid, a mesh and a surface were seen
    int32_t solids = 0;
    int32_t meshes = 0;
    int32_t rasterMarkers = 0;
    int32_t surfaces = 0;
    DisplayValuePair isoU, isoV, style, transparency;

    // Walks the group's members, nested groups once each (a damaged file may make them a cycle).
    void Collect(const DrawingEntity* group);
    bool HasAny() const { return solids + meshes + rasterMarkers + surfaces > 0; }
};

class DisplayEditPage : public EditPage {
public:
    DisplayEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    // Offers the entry while the page is still inactive too: the page starts inactive and refuses
    // nothing, it only passes over what it cannot edit.
    bool AcceptsEntity(SelectionSet* selection, int32_t index) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    // Takes one value into the page: the first sets it, a later one that is another marks it differing.
    static void MergeInto(int16_t& differs, int16_t& value, int16_t& seen, int incoming);
    // The count the edit holds when it is an integer of 0 or more.
    bool ReadCount(int32_t id, int16_t* count);

    int16_t mIsoUDiffers = 0;
    int16_t mIsoU = 0;
    int16_t mIsoVDiffers = 0;
    int16_t mIsoV = 0;
    int16_t mStyleDiffers = 0;
    int16_t mStyle = 0;
    int16_t mTransparentFlag = 0;
    int16_t mTransparent = 0;
    int16_t mHasSolids = 0;
    int16_t mHasSurfaces = 0;
    int16_t mHasMeshes = 0;
    int16_t mHasRasterMarkers = 0;
    int16_t mHasGroups = 0;
    // Whether a value was taken yet: the iso counts and style are compared only among the entities that
    // have them, so a mesh taken first does not make one solid's counts differ.
    int16_t mSeenIso = 0;
    int16_t mSeenTransparency = 0;
    MultiValueCheckBox* mTransparentBox = nullptr;
    ComboBox* mStyleCombo = nullptr;
};
