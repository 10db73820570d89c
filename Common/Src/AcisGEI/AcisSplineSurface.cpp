// NURBS data of faces to and from the program's surface record, spline and fitted sheets, and sheets of
// faces.
#include "AcisGEI/AcisSplineSurface.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"

#include <vector>

namespace {

// Moves spline surface data between kernel faces and the plain arrays of a surface record. Reading
// takes an entity's first face, converts it when its surface is analytic, and copies the kernel's
// arrays into blocks the record then holds. Building goes the other way: control points or points
// to fit become a face, which is wrapped in a body, made 2D and attached to a drawing entity. The
// torus rebuild chains both directions through one record, and the split into sheets hands over to
// it for certain entities.
bool IsAnalytic(const SURFACE* s) {
    // Level 2 is the class directly below SURFACE, so a cylinder, which the kernel keeps as a
    // cone, is caught here as well.
    const int kind = s->identity(2);
    return kind == SPHERE_TYPE || kind == CONE_TYPE || kind == PLANE_TYPE || kind == TORUS_TYPE;
}

// Weights and knots pass from the record as they stand, so their lengths must agree with its
// counts: countU * countV weights, knotCountU and knotCountV knots.
outcome MakeFaceFromGrid(const SurfacePointGrid& grid, const SPAposition* positions, FACE*& face) {
    return api_mk_fa_spl_ctrlpts(grid.degreeU, grid.rationalU, grid.formU, grid.poleU, grid.countU,
                                 grid.degreeV, grid.rationalV, grid.formV, grid.poleV, grid.countV, positions,
                                 grid.weights, SPAresabs, grid.knotCountU, grid.knotsU, grid.knotCountV,
                                 grid.knotsV, SPAresabs, face);
}

// The face as a 2D sheet bound to the target.
int16_t BindFaceSheet(FACE* face, DrawingEntity* target) {
    BODY* body = nullptr;
    FACE* faces[1] = {face};
    api_mk_by_faces(nullptr, 1, faces, body);
    // The body stays null when the kernel makes none, and that is the test for failure here.
    if (!body)
        return 0;
    api_body_to_2d(body);
    AcisAttachBody(target, body, 0);
    return 1;
}

} // namespace

int16_t AcisDumpSplineSurface(DrawingEntity* entity, SurfacePointGrid* grid) {
    if (!grid)
        return 0;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    // This changes the entity's own body, not a copy: with the transform folded in, the control
    // points read below need no further mapping.
    if (is_BODY(kernelEntity))
        api_change_body_trans(static_cast<BODY*>(kernelEntity), nullptr, 0);
    FACE* face = FirstFace(kernelEntity);
    if (!face || !face->geometry())
        return 0;
    // The conversion of an analytic face is a sheet of its own, given back once its data are read.
    ENTITY* converted = nullptr;
    if (IsAnalytic(face->geometry())) {
        if (!api_convert_to_spline(face, converted).ok())
            return 0;
        face = FirstFace(converted);
        if (!face || !face->geometry()) {
            api_del_entity(converted);
            return 0;
        }
    }
    int dim = 0, formU = 0, formV = 0, poleU = 0, poleV = 0, countU = 0, countV = 0;
    int degreeU = 0, degreeV = 0, knotCountU = 0, knotCountV = 0;
    logical rationalU = 0, rationalV = 0;
    SPAposition* points = nullptr;
    double *weights = nullptr, *knotsU = nullptr, *knotsV = nullptr;
    // A return inside the block below leaves only the lambda, so this flag tells the code after it
    // whether the arrays were filled.
    bool read = false;
    outcome own;
    AcisApiBlock(own, [&] {
        bs3_surface spline = spline_sur(face->geometry()->equation());
        if (!spline)
            return;
        bs3_surface_to_array(spline, dim, rationalU, rationalV, formU, formV, poleU, poleV, countU, countV,
                             points, weights, degreeU, knotCountU, knotsU, degreeV, knotCountV, knotsV,
                             nullptr);
        bs3_surface_delete(spline);
        read = true;
    });
    // The arrays no longer depend on the converted sheet, so it goes before the check and is
    // released whether or not the read succeeded.
    if (converted)
        api_del_entity(converted);
    if (!read)
        return 0;
    // The cast comes first so that the product is formed in size_t. A 4 x 5 net gives 20 points
    // and 20 weights.
    const size_t n = static_cast<size_t>(countU) * countV;
    auto* controlPoints = static_cast<Vec3*>(AllocBlock(n * sizeof(Vec3)));
    auto* gridWeights = static_cast<double*>(AllocBlock(n * sizeof(double)));
    auto* gridKnotsU = static_cast<double*>(AllocBlock(knotCountU * sizeof(double)));
    auto* gridKnotsV = static_cast<double*>(AllocBlock(knotCountV * sizeof(double)));
    // All four blocks or none: the record is written only when every allocation succeeded.
    const bool allocated = controlPoints && gridWeights && gridKnotsU && gridKnotsV;
    if (allocated) {
        for (size_t i = 0; i < n; ++i) {
            AcisPointFromPosition(controlPoints[i], points[i]);
            // A surface without weights gets 1.0 throughout, so the record holds a full weight
            // array in either case.
            gridWeights[i] = weights ? weights[i] : 1.0;
        }
        for (int i = 0; i < knotCountU; ++i)
            gridKnotsU[i] = knotsU[i];
        for (int i = 0; i < knotCountV; ++i)
            gridKnotsV[i] = knotsV[i];
        grid->dimension = dim;
        grid->rationalU = static_cast<int16_t>(rationalU);
        grid->rationalV = static_cast<int16_t>(rationalV);
        grid->countU = countU;
        grid->countV = countV;
        grid->formU = static_cast<int16_t>(formU);
        grid->formV = static_cast<int16_t>(formV);
        grid->poleU = static_cast<int16_t>(poleU);
        grid->poleV = static_cast<int16_t>(poleV);
        grid->degreeU = static_cast<int16_t>(degreeU);
        grid->degreeV = static_cast<int16_t>(degreeV);
        grid->knotCountU = knotCountU;
        grid->knotCountV = knotCountV;
        // The record takes over the blocks, and pointers it held before are overwritten without
        // being freed, hence the need for a cleared record.
        grid->controlPoints = controlPoints;
        grid->weights = gridWeights;
        grid->knotsU = gridKnotsU;
        grid->knotsV = gridKnotsV;
    } else {
        // Nothing half-filled reaches the record.
        FreeBlock(controlPoints);
        FreeBlock(gridWeights);
        FreeBlock(gridKnotsU);
        FreeBlock(gridKnotsV);
    }
    // The kernel's own arrays are given back on both paths, as the record has copies. The sizes
    // are worked out from the same counts the kernel returned.
    acis_discard(points, 21, n * sizeof(SPAposition));
    acis_discard(weights, 12, n * sizeof(double));
    acis_discard(knotsU, 12, knotCountU * sizeof(double));
    acis_discard(knotsV, 12, knotCountV * sizeof(double));
    return allocated ? 1 : 0;
}

namespace {

// A face through the grid's control points, made without the kernel's argument checks.
outcome FaceFromControlPoints(const SurfacePointGrid& grid, FACE*& face) {
    const size_t n = static_cast<size_t>(grid.countU) * grid.countV;
    std::vector<SPAposition> positions(n);
    for (size_t i = 0; i < n; ++i)
        positions[i] = SPAposition(grid.controlPoints[i].x, grid.controlPoints[i].y, grid.controlPoints[i].z);
    // Checking is a kernel-wide switch, so nothing may return between the two calls, or it would
    // stay off for later operations. It is set to on afterwards, whatever it was before.
    api_checking(0);
    const outcome result = MakeFaceFromGrid(grid, positions.data(), face);
    api_checking(1);
    return result;
}

} // namespace

int16_t AcisSurfaceFromControlPoints(const SurfacePointGrid* grid, DrawingEntity* target) {
    // Counts must be positive before they are cast to size_t, where a negative one would become a
    // huge size. Weights and knots are not looked at here; the caller must have set them.
    if (!grid || !grid->controlPoints || grid->countU <= 0 || grid->countV <= 0)
        return 0;
    FACE* face = nullptr;
    const outcome result = FaceFromControlPoints(*grid, face);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    return BindFaceSheet(face, target);
}

int16_t AcisReplaceSurfaceFromControlPoints(DrawingEntity* target, const SurfacePointGrid* grid) {
    // Unlike the function above, this one insists that the target already holds a body; from there
    // both build and bind the sheet in the same way.
    if (!grid || !grid->controlPoints || grid->countU <= 0 || grid->countV <= 0 || !AcisGetEntity(target))
        return 0;
    FACE* face = nullptr;
    const outcome result = FaceFromControlPoints(*grid, face);
    if (!result.ok())
        return 0;
    return BindFaceSheet(face, target);
}

int16_t AcisFitSurface(int32_t countU, int32_t countV, double tolerance, const double* points,
                       DrawingEntity* target) {
    if (!points || countU <= 0 || countV <= 0)
        return 0;
    const size_t n = static_cast<size_t>(countU) * countV;
    std::vector<SPAposition> positions(n);
    // Point i starts at double 3 * i: with 3 x 2 points there are 18 doubles, and the last point,
    // i = 5, takes 15, 16 and 17.
    for (size_t i = 0; i < n; ++i)
        positions[i] = SPAposition(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    FACE* face = nullptr;
    if (!api_mk_fa_spl_fit(tolerance, countU, countV, positions.data(), nullptr, nullptr, face).ok())
        return 0;
    return BindFaceSheet(face, target);
}

int16_t AcisRebuildTorusSheets(BODY* body, DynArray* bodies) {
    ENTITY* converted = nullptr;
    if (!body || !api_convert_to_spline(body, converted).ok())
        return 0;
    ENTITY_LIST faces;
    api_get_faces(converted, faces);
    // The count also guards the fixed indices 0 and 2 used below.
    if (faces.count() != 4)
        return 0;
    SurfacePointGrid grid;
    grid.Clear();
    SurfaceEntity temporary;
    for (int index : {0, 2}) {
        // A surface entity holds bodies only: the face goes in as a one-face sheet of its own.
        BODY* single = nullptr;
        FACE* one[1] = {static_cast<FACE*>(faces[index])};
        if (api_sheet_from_ff(1, one, single).ok() && single) {
            AcisSetEntity(&temporary, single);
            AcisDumpSplineSurface(&temporary, &grid);
            // The holder lets go of the body before it is deleted, so it is not left pointing at a
            // dead entity.
            AcisSetEntity(&temporary, nullptr);
            api_del_entity(single);
        }
        AcisSurfaceFromControlPoints(&grid, &temporary);
        // Success is read from the holder: it was emptied above, so a body in it now is the
        // rebuilt sheet.
        if (ENTITY* made = AcisGetEntity(&temporary)) {
            if (bodies)
                bodies->Append(made);
            AcisNumberBody(made, 0);
            // Detached again, because the sheet now belongs to the caller's list and the holder is
            // needed for the next face.
            AcisSetEntity(&temporary, nullptr);
        }
        // Each face's arrays are its own: the next dump starts from a cleared record.
        grid.Free();
        grid.Clear();
    }
    // 1 means that the four faces were found; a half that could not be rebuilt is simply absent
    // from the list.
    return 1;
}

int16_t AcisFacesToSheet(DrawingEntity* entity, DynArray* bodies) {
    BODY* working = nullptr;
    if (!AcisCopyBody(entity, &working) || !working)
        return 0;
    // Folded in before the split, so that each sheet made from the copy is already in model
    // coordinates.
    api_change_body_trans(working, nullptr, 0);
    const int subtype = entity->attributes.subtype;
    // These subtypes take the rebuild's answer as final: when it gives 0 there is no fallback to
    // the split by face below.
    if (entity->attributes.kind == 4 && subtype >= 150 && subtype <= 152) {
        const int16_t result = AcisRebuildTorusSheets(working, bodies);
        api_del_entity(working);
        return result;
    }
    ENTITY_LIST faces;
    api_get_faces(working, faces);
    for (int i = 0; i < faces.count(); ++i) {
        BODY* sheet = nullptr;
        FACE* one[1] = {static_cast<FACE*>(faces[i])};
        if (!api_sheet_from_ff(1, one, sheet).ok() || !sheet)
            continue;
        if (bodies)
            bodies->Append(sheet);
        AcisNumberBody(sheet, 0);
    }
    // The sheets are bodies of their own, so the working copy can go without touching them.
    api_del_entity(working);
    return 1;
}
