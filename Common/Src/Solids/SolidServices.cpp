// Solid and surface services.
#include "Solids/SolidServices.h"

// Minimal until solid entities are built: it will test the entity's kernel body.
bool SolidHasBody(const DrawingEntity*) {
    return true;
}

// Minimal until solid entities are built: it will free the solid's kernel body.
void ReleaseSolidBody(DrawingEntity*) {}

// Minimal until solid entities are built: it will follow or create the kind-105 result solid.
DrawingEntity* GetResultSolid(DrawingEntity*, bool) {
    return nullptr;
}

// Minimal until solid entities are built: it will regenerate the solid's feature history.
int16_t RegenerateSolidHistory(DrawingEntity*, int) {
    return 1;
}

// Minimal until solid entities are built: it will copy the shading byte and display values.
void CopySolidDisplayProperties(const DrawingEntity*, DrawingEntity*) {}
