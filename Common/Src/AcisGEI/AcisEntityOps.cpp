// Kernel body operations of entities.
#include "AcisGEI/AcisEntityOps.h"

// Minimal until the kernel wrapper is built: it will copy the source's body into the target.
int16_t AcisCopyEntityTo(DrawingEntity*, DrawingEntity*, int) {
    return 0;
}

// Minimal until the kernel wrapper is built: it will translate the entity's body.
int16_t AcisMoveEntity(DrawingEntity*, const Vec3&) {
    return 0;
}

// Minimal until the kernel wrapper is built: it will rotate the entity's body.
int16_t AcisRotateEntity(DrawingEntity*, const Vec3&, const Vec3&, double) {
    return 0;
}

// Minimal until the kernel wrapper is built: it will scale the entity's body.
int16_t AcisScaleEntity(DrawingEntity*, const Transform&) {
    return 0;
}

// Minimal until the kernel wrapper is built: it will mirror the entity's body.
int16_t AcisMirrorEntity(DrawingEntity*, const Vec3&, const Vec3&) {
    return 0;
}

// Minimal until the kernel wrapper is built: it will transform the entity's body by the matrix.
int16_t AcisTransformEntity(DrawingEntity*, const Transform&) {
    return 0;
}
