// Transforms of kernel entities.
#include "AcisGEI/AcisTransform.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisTaper.h"
#include "AcisGEI/AcisWire.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Views/WindowTable.h"

#include "Kernel/Api.h"

#include <cmath>

namespace {

// The transform about a point: to the origin, the change, and back.
SPAtransf About(const Vec3& point, const SPAtransf& change) {
    // The factors apply from left to right, so their order matters. Scaling by 2 about x = 10
    // takes x = 12 to 2, then 4, then 14.
    return translate_transf(-AcisVector(point)) * change * translate_transf(AcisVector(point));
}

// The common last step of the transforms here: it absorbs a null entity, so callers may pass on
// whatever AcisGetEntity gave, and it reports a kernel failure.
int16_t Apply(ENTITY* kernelEntity, const SPAtransf& transf) {
    if (!kernelEntity)
        return 0;
    outcome result = api_apply_transf(kernelEntity, transf);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    return 1;
}

SPAunit_vector UnitRow(const Transform& t, int row) {
    // The unit vector normalises the row: (2, 0, 0) becomes (1, 0, 0).
    return SPAunit_vector(t.m[row][0], t.m[row][1], t.m[row][2]);
}

} // namespace

int16_t AcisTransformEntity(DrawingEntity* entity, const Transform& transform) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    AcisInterruptGuard guard;
    guard.Suspend(0);
    // Saved so that the caller's setting comes back afterwards rather than a fixed value. The
    // transform's answer is held in `done`, so the restore happens after a failure too.
    uint8_t busy = gAppState ? gAppState->busyFeedback : 0;
    if (gAppState)
        gAppState->busyFeedback = 0;
    int16_t done = AcisTransformKernelEntity(kernelEntity, transform);
    if (gAppState)
        gAppState->busyFeedback = busy;
    return done;
}

int16_t AcisTransformKernelEntity(ENTITY* kernelEntity, const Transform& transform) {
    if (!kernelEntity)
        return 0;
    SPAtransf transf;
    // The record keeps its translation in row 3 and its axes in rows 0 to 2.
    switch (transform.GetKind()) {
    case kTransformTranslation:
        transf = translate_transf(SPAvector(transform.m[3][0], transform.m[3][1], transform.m[3][2]));
        break;
    case kTransformCoordinateSystem:
        transf =
            coordinate_transf(AcisPosition(transform.origin), SPAunit_vector(AcisVector(transform.xAxis)),
                              SPAunit_vector(AcisVector(transform.yAxis)));
        break;
    default: {
        SPAmatrix matrix(UnitRow(transform, 0), UnitRow(transform, 1), UnitRow(transform, 2));
        SPAvector translation(transform.m[3][0], transform.m[3][1], transform.m[3][2]);
        // The kernel is told about the reflection through a flag, so a record that is not of the
        // mirror kind still has its diagonal checked. The scale is passed as 1.0 because the rows
        // are already unit vectors.
        logical reflect = transform.GetKind() == kTransformMirror || IsPrincipalReflection(transform);
        transf =
            restore_transf(matrix, translation, 1.0, transform.GetKind() == kTransformRotation, reflect, 0);
        break;
    }
    }
    return Apply(kernelEntity, transf);
}

int16_t AcisMirrorEntity(DrawingEntity* entity, Vec3 point, Vec3 normal, const Transform& transform) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    // So short a normal gives no dependable direction to reflect in.
    if (AcisVector(normal).len() < 0.0001)
        return AcisTransformKernelEntity(kernelEntity, transform);
    return Apply(kernelEntity, About(point, reflect_transf(AcisVector(normal))));
}

// Equal factors change the entity in place; unequal ones replace its body. If the warp fails, the
// entity keeps the body it had.
int16_t AcisScaleEntity(DrawingEntity* entity, const Transform& transform) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    Vec3 centre;
    transform.GetOrigin(centre);
    double sx = transform.m[0][0], sy = transform.m[1][1], sz = transform.m[2][2];
    // All three pairs are compared because small differences add up: 1, 1.0000009 and 1.0000018
    // pass the first two tests, but the outer pair differs by 1.8e-6 and counts as unequal.
    if (std::fabs(sx - sy) < 1e-6 && std::fabs(sy - sz) < 1e-6 && std::fabs(sx - sz) < 1e-6)
        return Apply(kernelEntity, About(centre, scale_transf(sx)));
    // A kernel transform scales alike in every direction; other scales warp a new body.
    BODY* warped = nullptr;
    if (!AcisSpaceWarp(kernelEntity, &warped, centre, sx, sy, sz) || !warped)
        return 0;
    // Binds the new body to the drawing entity; until here it belongs to this function.
    AcisAttachBody(entity, warped, 0);
    return 1;
}

int16_t AcisRotateEntity(DrawingEntity* entity, const Vec3& centre, const Vec3& axis, double degrees) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    // The rotation itself turns about an axis through the origin; About moves the centre there and
    // back.
    return Apply(kernelEntity, About(centre, rotate_transf(degrees * kDegToRad, AcisVector(axis))));
}

int16_t AcisMoveEntity(DrawingEntity* entity, const Vec3& vector) {
    // No null check is needed here, since Apply answers 0 for an entity without a kernel entity.
    return AcisTranslateKernelEntity(AcisGetEntity(entity), vector);
}

int16_t AcisAlignEntity(DrawingEntity* entity, const Vec3& origin, const Vec3& xDirection,
                        const Vec3& yDirection) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    // The directions are normalised here, so they may have any length except zero.
    return Apply(kernelEntity, coordinate_transf(AcisPosition(origin), SPAunit_vector(AcisVector(xDirection)),
                                                 SPAunit_vector(AcisVector(yDirection))));
}

int16_t AcisTranslateKernelEntity(ENTITY* kernelEntity, const Vec3& vector) {
    return Apply(kernelEntity, translate_transf(AcisVector(vector)));
}

int16_t IsPrincipalReflection(const Transform& transform) {
    double a = transform.m[0][0], b = transform.m[1][1], c = transform.m[2][2];
    // Compares exactly, without tolerance: a diagonal of (-0.9999999, 1, 1) answers 0. Terms off
    // the diagonal are not looked at.
    return (a == -1 && b == 1 && c == 1) || (a == 1 && b == -1 && c == 1) || (a == 1 && b == 1 && c == -1);
}

void AcisDrawEntity(ENTITY* kernelEntity, DrawingEntity* entity) {
    if (!kernelEntity)
        return;
    // Without an application state only the refresh is skipped; the entity is still drawn.
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
    // Remains the identity for a body passed in directly, for an entity that no body owns, and for
    // an owner without a transform.
    SPAtransf placement;
    if (!is_BODY(kernelEntity)) {
        ENTITY* owner = nullptr;
        if (api_get_owner(kernelEntity, owner).ok() && is_BODY(owner))
            if (TRANSFORM* transform = static_cast<BODY*>(owner)->transform())
                placement = transform->transform();
    }
    AcisDrawWireframe(kernelEntity, placement, entity, 0);
}
