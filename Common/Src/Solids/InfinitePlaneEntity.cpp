// The infinite plane.
#include "Solids/InfinitePlaneEntity.h"

InfinitePlaneEntity::InfinitePlaneEntity() {
    attributes.kind = kInfinitePlaneKind;
    attributes.subtype = 0;
}
