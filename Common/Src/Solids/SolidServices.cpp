// Solid and surface services.
#include "Solids/SolidServices.h"

#include "Model/DrawingEntity.h"

// Minimal until solid entities are built: it will test the entity's kernel body.
bool SolidHasBody(const DrawingEntity*) {
    return true;
}

// Minimal until solid entities are built: it will free the solid's kernel body.
void ReleaseSolidBody(DrawingEntity*) {}

// Minimal until solid entities are built: it will regenerate the solid's feature history.
int16_t RegenerateSolidHistory(DrawingEntity*, int) {
    return 1;
}

// Minimal until solid entities are built: it will copy the shading byte and display values.
void CopySolidDisplayProperties(const DrawingEntity*, DrawingEntity*) {}

// Minimal until solid entities are built: it will copy the solid's own attributes too.
void CopyEntityAttributes(const DrawingEntity* source, DrawingEntity* target) {
    CopyEntityProperties(source, target);
}

// Minimal until solid entities are built: it will rebuild the body's shaded facets.
void RefreshShadedBody(DrawingEntity*) {}

// Minimal until assembly constraints are built: it will move the kind-96 links.
void TransferAssemblyConstraints(DrawingEntity*, DrawingEntity*, int) {}

// Minimal until surface entities are built: it will rebuild the surface from its points.
void UpdateSurfaceFromPoints(DrawingEntity*) {}

// Minimal until infinite planes are built: it will answer the plane's flag byte.
uint8_t* InfinitePlaneFlag(DrawingEntity*) {
    return nullptr;
}

// Minimal until solid entities are built: it will test the solid's feature history.
bool HasConstructionHistory(const DrawingEntity*) {
    return false;
}

// Minimal until solid entities are built: it will clear the bits of the solid flag byte.
void ClearSolidFlagBits(DrawingEntity*, uint8_t) {}

// Minimal until solid entities are built: it will store the copy mode of a solid or surface.
void SetCopyMode(DrawingEntity*, int16_t) {}

// Minimal until solid entities are built: it will answer the three layer ids a subtype-237 solid stores.
int16_t* SolidStoredLayerIds(DrawingEntity*) {
    return nullptr;
}
