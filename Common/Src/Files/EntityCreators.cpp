// The entity creators of the drawing reader: an empty entity of the kind's class reads its own record.
#include "Files/DrawingBody.h"

#include "Curves/CurveEntity.h"
#include "Drafting/BomTableEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/IconMarkerEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/HotspotEntity.h"
#include "Model/StringPairEntity.h"
#include "Model/UnknownKindEntity.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/AuxViewEntity.h"
#include "Views/CameraAnimation.h"
#include "Views/CoordSystem.h"
#include "Views/LightEntity.h"
#include "Views/LightingRecord.h"

namespace {

// The bare entity: the common record and nothing else.
constexpr int kBareKind = 27;

// Reads the record into the entity and hands it to the drawing on success. The record must be of the
// kind its code announced: other code relies on an entity's kind to know its class.
int16_t ReadInto(DrawingEntity* entity, FILE* file, int16_t type, int kind) {
    if (!entity)
        return kRecordFailed;
    int16_t result = entity->Read(file, type);
    if (result == kRecordDone && entity->Kind() != kind)
        result = kRecordFailed;
    if (result == kRecordDone && gDrawing) {
        gDrawing->AddEntity(entity);
        return result;
    }
    entity->DeleteThis(1);
    return result == kRecordDone ? kRecordFailed : result;
}

} // namespace

int16_t CreateCurveEntityForRead(FILE* file, int16_t type, int kind) {
    if (DrawingEntity* curve = CreateCurveEntityOfKind(kind))
        return ReadInto(curve, file, type, kind);
    return CreateUnknownKindEntity(file, type, kind);
}

int16_t CreateSurfaceEntityForRead(FILE* file, int16_t type, int kind) {
    if (kind == kMeshKind)
        return ReadInto(new MeshEntity, file, type, kind);
    if (kind == kInfinitePlaneKind)
        return ReadInto(new InfinitePlaneEntity, file, type, kind);
    if (kind == kSurfaceKind)
        return ReadInto(new SurfaceEntity, file, type, kind);
    return CreateUnknownKindEntity(file, type, kind);
}

int16_t CreateSolidEntityForRead(FILE* file, int16_t type, int kind) {
    return ReadInto(new SolidEntity, file, type, kind);
}

int16_t CreateDraftingEntityForRead(FILE* file, int16_t type, int kind) {
    if (kind == kTextKind)
        return ReadInto(CreateTextEntity(), file, type, kind);
    if (kind == kHotspotKind)
        return ReadInto(new HotspotEntity, file, type, kind);
    if (kind == kStringPairKind)
        return ReadInto(CreateStringPairEntity(), file, type, kind);
    if (kind == kDimensionKind)
        return ReadInto(CreateDimensionEntity(), file, type, kind);
    if (kind == kRasterMarkerKind)
        return ReadInto(CreateRasterMarkerEntity(), file, type, kind);
    if (kind == kIconMarkerKind)
        return ReadInto(CreateIconMarkerEntity(), file, type, kind);
    if (kind == kHatchKind)
        return ReadInto(CreateHatchEntity(), file, type, kind);
    if (kind == kPolygonEntityKind)
        return ReadInto(CreatePolygonEntity(), file, type, kind);
    return CreateUnknownKindEntity(file, type, kind);
}

int16_t CreateOtherEntityForRead(FILE* file, int16_t type, int kind) {
    if (kind == kBareKind) {
        auto* entity = new DrawingEntity;
        entity->attributes.kind = kBareKind;
        return ReadInto(entity, file, type, kind);
    }
    if (kind == kLightingRecordKind)
        return ReadInto(new LightingRecord, file, type, kind);
    if (kind == kCoordSystemKind)
        return ReadInto(new CoordSystem, file, type, kind);
    if (kind == kLightKind)
        return ReadInto(new LightEntity, file, type, kind);
    if (kind == kSymbolKind)
        return ReadInto(CreateSymbolInstanceEntity(), file, type, kind);
    if (kind == kGroupKind)
        return ReadInto(new GroupEntity, file, type, kind);
    if (kind == kCameraAnimationKind)
        return ReadInto(CreateCameraAnimation(), file, type, kind);
    // A view record of a later version answers 100: the body reader keeps it as it stands.
    if (kind == kAuxViewKind)
        return ReadInto(CreateAuxViewEntity(), file, type, kind);
    if (kind == kBomKind)
        return ReadInto(CreateBomTableEntity(), file, type, kind);
    // View records (kind 23) never join the drawing's list: such a record is kept as a placeholder.
    return CreateUnknownKindEntity(file, type, kind);
}

int16_t CreateUnknownKindEntity(FILE* file, int16_t type, int kind) {
    auto* entity = static_cast<UnknownKindEntity*>(CreateUnknownKindEntity());
    int16_t result = entity->Read(file, type);
    // The placeholder is written back under the kind its record holds: a record that holds another kind
    // than its code announced would be saved into a file that does not open again.
    if (result == kRecordDone && entity->storedKind != kind)
        result = kRecordFailed;
    if (result == kRecordDone && gDrawing) {
        gDrawing->AddEntity(entity);
        return result;
    }
    entity->DeleteThis(1);
    // A placeholder takes any layout: a record it cannot take is damaged.
    return kRecordFailed;
}
