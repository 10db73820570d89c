// The surface's undo items and the snapshot of its data record.
#include "Model/Regeneration.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include <cstring>
#include <vector>

namespace {

// The values of the data record. The undo list keeps the block as bytes, so the buffers, face list, body,
// curve lists and grid stay out of it and the parameter records follow the head as plain values.
struct SurfaceSnapshotHead {
    uint32_t mark;
    int32_t constructionValue, bodyIndex;
    int16_t optionA, optionB, isoLinesU, isoLinesV;
    Vec3 xAxis, yAxis;
    double paramValues[7];
    uint8_t reversed, displayStyle, facetMode, displayState, bodyState;
    uint32_t silhouetteTicks;
    int16_t viewStamp;
    int32_t parameterCount; // SolidParamTable records after the head
};

// Tells a surface snapshot from another kind's block.
constexpr uint32_t kSurfaceSnapshotMark = 0x53524653;

std::vector<char> gSurfaceSnapshot;

const void* CaptureSurfaceSnapshot(DrawingEntity* entity, int32_t* length) {
    const void* data = SurfaceEntity::SnapshotForUndo(entity);
    *length = data ? int32_t(gSurfaceSnapshot.size()) : 0;
    return data;
}

void RestoreSurfaceSnapshot(DrawingEntity* entity, const void* data, int32_t length) {
    SurfaceEntity::RestoreUndoSnapshot(entity, data, length);
}

} // namespace

const void* SurfaceEntity::SnapshotForUndo(DrawingEntity* entity) {
    auto* surface = entity && entity->Kind() == 15 ? dynamic_cast<SurfaceEntity*>(entity) : nullptr;
    if (!surface)
        return nullptr;
    SurfaceSnapshotHead head{};
    head.mark = kSurfaceSnapshotMark;
    head.constructionValue = surface->constructionValue;
    head.bodyIndex = surface->bodyIndex;
    head.optionA = surface->optionA, head.optionB = surface->optionB;
    head.isoLinesU = surface->isoLinesU, head.isoLinesV = surface->isoLinesV;
    head.xAxis = surface->xAxis, head.yAxis = surface->yAxis;
    std::memcpy(head.paramValues, surface->paramValues, sizeof head.paramValues);
    head.reversed = surface->reversed, head.displayStyle = surface->displayStyle;
    head.facetMode = surface->facetMode, head.displayState = surface->displayState;
    head.bodyState = surface->bodyState;
    head.silhouetteTicks = surface->silhouetteTicks;
    head.viewStamp = surface->viewStamp;
    head.parameterCount = surface->paramTables ? surface->paramTables->GetCount() : 0;
    const size_t records = size_t(head.parameterCount) * sizeof(SolidParamTable);
    gSurfaceSnapshot.assign(sizeof head + records, 0);
    std::memcpy(gSurfaceSnapshot.data(), &head, sizeof head);
    for (int32_t i = 0; i < head.parameterCount; ++i)
        std::memcpy(gSurfaceSnapshot.data() + sizeof head + size_t(i) * sizeof(SolidParamTable),
                    surface->paramTables->At(i), sizeof(SolidParamTable));
    return gSurfaceSnapshot.data();
}

int16_t SurfaceEntity::RestoreUndoSnapshot(DrawingEntity* entity, const void* data, int32_t length) {
    auto* surface = entity && entity->Kind() == 15 ? dynamic_cast<SurfaceEntity*>(entity) : nullptr;
    if (!surface || !data || length < int32_t(sizeof(SurfaceSnapshotHead)))
        return 0;
    SurfaceSnapshotHead head;
    std::memcpy(&head, data, sizeof head);
    if (head.mark != kSurfaceSnapshotMark || head.parameterCount < 0 ||
        size_t(length) != sizeof head + size_t(head.parameterCount) * sizeof(SolidParamTable))
        return 0;
    // The body and the display curves stay until the regeneration replaces them.
    surface->FreeFacets();
    surface->constructionValue = head.constructionValue;
    surface->bodyIndex = head.bodyIndex;
    surface->optionA = head.optionA, surface->optionB = head.optionB;
    surface->isoLinesU = head.isoLinesU, surface->isoLinesV = head.isoLinesV;
    surface->xAxis = head.xAxis, surface->yAxis = head.yAxis;
    std::memcpy(surface->paramValues, head.paramValues, sizeof head.paramValues);
    surface->reversed = head.reversed, surface->displayStyle = head.displayStyle;
    surface->facetMode = head.facetMode, surface->displayState = head.displayState;
    surface->bodyState = head.bodyState;
    surface->silhouetteTicks = head.silhouetteTicks;
    surface->viewStamp = head.viewStamp;
    delete surface->paramTables;
    surface->paramTables = nullptr;
    if (head.parameterCount > 0) {
        surface->paramTables = new DynArray(sizeof(SolidParamTable), 10);
        const char* at = static_cast<const char*>(data) + sizeof head;
        for (int32_t i = 0; i < head.parameterCount; ++i) {
            SolidParamTable record;
            std::memcpy(&record, at + size_t(i) * sizeof(SolidParamTable), sizeof record);
            surface->paramTables->Append(&record);
        }
    }
    // A plain surface has nothing to rebuild itself from: only what depends on it follows.
    MarkDependentsDirty(surface->attributes.subtype == kSurfacePlain ? 0 : 1, surface, 0);
    return 1;
}

void SurfaceEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (!gUndoList || itemKind == 5 || itemKind == 8)
        return;
    switch (itemKind) {
    case 6:
        gUndoList->RecordStateChange(this, int32_t(mode));
        if (mode == 2) {
            // Owned by another entity: the secondary points and the facets are not needed while it is.
            SetFloatPoints(nullptr, 0, 0);
            FreeFacets();
        }
        return;
    case 7: {
        int32_t length = 0;
        const void* data = CaptureSurfaceSnapshot(this, &length);
        gUndoList->RecordData(this, data, length, RestoreSurfaceSnapshot, CaptureSurfaceSnapshot);
        gUndoList->RecordPoints(this);
        return;
    }
    default:
        RecordCommonUndoItem(this, itemKind, mode);
        return;
    }
}
