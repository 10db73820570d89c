// Blend sheets (surface subtype 30): the round between two other entities, a surface or a solid's face
// each, made as a sheet of its own without changing them: from the seam of their union, else as a cross
// blend at the sheet's help point, then with the other convexity under looser resolutions.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/Vec3.h"
#include "Platform/SysDraw.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Blends.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kSheetSolidKind = 4;
constexpr int kSheetSurfaceKind = 15;

// The midpoint of the sheet's two stored points, its help point; false unless it has exactly two.
bool SheetHelpPoint(const SurfaceEntity* sheet, Vec3* help) {
    if (!sheet || sheet->Kind() != kSheetSurfaceKind || sheet->pointCount != 2 || !sheet->points)
        return false;
    *help = 0.5 * (sheet->points[0] + sheet->points[1]);
    return true;
}

// A solid input's working body: a one-face sheet of its face with the id, in place of the copy.
BODY* SheetOfStoredFace(BODY* copy, int32_t faceId) {
    auto* face = static_cast<FACE*>(AcisFindFaceById(copy, faceId, 0));
    BODY* sheet = nullptr;
    if (face) {
        FACE* faces[1] = {face};
        if (!api_sheet_from_ff(1, faces, sheet).ok())
            sheet = nullptr;
    }
    AcisDeleteUnboundBody(copy);
    return sheet;
}

// The faces of the body that no id was given to: the blend's own.
std::vector<FACE*> SheetNewFaces(BODY* body) {
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    std::vector<FACE*> fresh;
    for (int i = 0; i < faces.count(); ++i)
        if (AcisGetId(faces[i]) == -1)
            fresh.push_back(static_cast<FACE*>(faces[i]));
    return fresh;
}

// Binds the body, made double-sided, to the sheet entity.
int16_t SheetBind(SurfaceEntity* sheet, BODY* body) {
    api_body_to_2d(body);
    return AcisAttachBody(sheet, body, 0);
}

} // namespace

int16_t AcisSheetInputBodies(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* sheet,
                             BODY** firstBody, BODY** secondBody) {
    *firstBody = *secondBody = nullptr;
    BODY* bodies[2] = {nullptr, nullptr};
    DrawingEntity* inputs[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        if (!AcisCopyBody(inputs[i], &bodies[i])) {
            AcisDeleteUnboundBody(bodies[0]);
            return 0;
        }
        if (inputs[i]->Kind() == kSheetSurfaceKind && static_cast<SurfaceEntity*>(inputs[i])->reversed)
            api_reverse_body(bodies[i]);
        else if (inputs[i]->Kind() == kSheetSolidKind)
            bodies[i] = SheetOfStoredFace(bodies[i], int32_t(sheet->paramValues[2 + i]));
        if (!bodies[i]) {
            AcisDeleteUnboundBody(bodies[0]);
            return 0;
        }
    }
    *firstBody = bodies[0];
    *secondBody = bodies[1];
    return 1;
}

void AcisOrientTowardHelpPoint(SurfaceEntity* sheet, BODY* body) {
    Vec3 help{0, 0, 0};
    if (!body || !SheetHelpPoint(sheet, &help))
        return;
    // The working body's own face near the point, as the body now faces (its input reversed or cut
    // down to one face already).
    SurfaceEntity holder;
    AcisSetEntity(&holder, body);
    Vec3 point{0, 0, 0}, normal{0, 0, 0};
    const int16_t found = PickPointNormal(&holder, help, &point, &normal);
    AcisSetEntity(&holder, nullptr);
    if (!found)
        return;
    const Vec3 towards = help - point;
    if (Dot(normal, towards) < 0)
        api_reverse_body(body);
}

int AcisNewSeamEdges(BODY* united, const ENTITY_LIST& firstEdges, const ENTITY_LIST& secondEdges,
                     ENTITY_LIST& seams) {
    ENTITY_LIST edges;
    api_get_edges(united, edges);
    for (int i = 0; i < edges.count(); ++i) {
        if (firstEdges.lookup(edges[i]) >= 0 || secondEdges.lookup(edges[i]) >= 0)
            continue;
        ENTITY_LIST faces;
        api_get_faces(edges[i], faces);
        if (faces.count() != 2)
            continue;
        seams.add(edges[i]);
        SYS_SetColorIndex(2);
        SYS_SetPen(1, 2, 1);
        AcisDrawEntity(edges[i], nullptr);
    }
    return seams.count();
}

int16_t AcisAttachNewFaces(BODY* body, SurfaceEntity* sheet) {
    // All the blend's faces go into the one sheet (not each in turn, leaving only the last).
    std::vector<FACE*> fresh = SheetNewFaces(body);
    if (fresh.empty())
        return 0;
    BODY* made = nullptr;
    if (!api_sheet_from_ff(static_cast<int>(fresh.size()), fresh.data(), made).ok() || !made)
        return 0;
    return SheetBind(sheet, made);
}

int16_t AcisBlendSheet(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* sheet) {
    BODY* b1 = nullptr;
    BODY* b2 = nullptr;
    if (!AcisSheetInputBodies(first, second, sheet, &b1, &b2))
        return 0;
    // The copies took the reverse flag already.
    AcisPrepareSheetBody(first, b1, true);
    AcisPrepareSheetBody(second, b2, true);
    AcisOrientTowardHelpPoint(sheet, b1);
    AcisOrientTowardHelpPoint(sheet, b2);
    ENTITY_LIST edges1, edges2;
    api_get_edges(b1, edges1);
    api_get_edges(b2, edges2);
    if (!api_unite(b2, b1).ok()) {
        AcisDeleteUnboundBody(b1);
        AcisDeleteUnboundBody(b2);
        return 0;
    }
    ENTITY_LIST seam;
    if (AcisNewSeamEdges(b1, edges1, edges2, seam) == 0) {
        AcisDeleteUnboundBody(b1);
        return 0;
    }
    const double radius = sheet->paramValues[0];
    BODY* made = nullptr;
    outcome own = api_set_const_rounds(seam, radius, 0.0, 0.0, 0.0, 0.0, 1, 1, 0.0, 0.0, 0);
    if (own.ok())
        own = api_make_blend_sheet(seam, made);
    if (!own.ok()) {
        var_radius* constant = nullptr;
        api_make_radius_constant(radius, constant);
        std::unique_ptr<var_radius> r(constant);
        own = api_set_abh_blends(seam, r.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 1, 1, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
        if (own.ok())
            own = api_make_blend_sheet(seam, made);
    }
    if (!own.ok()) {
        // No blend sheet: the union rounded carries the blend, whose new faces become the sheet.
        own = api_blend_edges(seam, radius);
        if (own.ok()) {
            std::vector<FACE*> fresh = SheetNewFaces(b1);
            if (fresh.empty() ||
                !api_sheet_from_ff(static_cast<int>(fresh.size()), fresh.data(), made).ok() || !made)
                own = outcome(KERN_SHEET_FAILED);
        }
    }
    AcisDeleteUnboundBody(b1);
    if (!own.ok() || !made) {
        AcisDeleteUnboundBody(made);
        return 0;
    }
    return SheetBind(sheet, made);
}

int16_t AcisSheetCrossBlend(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* sheet, int attempt) {
    const bl_convexity convexity = attempt == 1 ? bl_concave : bl_convex;
    // Looser for the whole second attempt, and back on every way out of it.
    std::optional<AcisResolutionScope> loose;
    if (attempt == 2)
        loose.emplace(0.0005, 0.005);
    Vec3 help{0, 0, 0};
    const bool hasHelp = SheetHelpPoint(sheet, &help);
    BODY* b1 = nullptr;
    BODY* b2 = nullptr;
    if (!AcisSheetInputBodies(first, second, sheet, &b1, &b2))
        return 0;
    AcisOrientTowardHelpPoint(sheet, b1);
    AcisOrientTowardHelpPoint(sheet, b2);
    // One face of each input: the first of each, taken before they are put together.
    ENTITY_LIST faces1, faces2;
    api_get_faces(b1, faces1);
    api_get_faces(b2, faces2);
    ENTITY* face1 = faces1[0];
    ENTITY* face2 = faces2[0];
    outcome own = api_combine_body(b2, b1);
    if (!own.ok())
        AcisDeleteUnboundBody(b2);
    if (own.ok() && (!face1 || !face2 || face1->is_dead() || face2->is_dead()))
        own = outcome(KERN_EMPTY_LIST);
    if (own.ok()) {
        const SPAposition at(help.x, help.y, help.z);
        own =
            api_set_ee_cr_blend(b1, face1, face2, convexity, hasHelp ? &at : nullptr, sheet->paramValues[0]);
    }
    if (own.ok()) {
        ENTITY_LIST bodies;
        bodies.add(b1);
        own = api_fix_blends(bodies);
    }
    loose.reset();
    if (!own.ok()) {
        if (attempt == 2 && own.error_number() != KERN_INTERRUPTED && !AcisInterruptMarked())
            AcisReportError(own, nullptr);
        AcisDeleteUnboundBody(b1);
        return 0;
    }
    if (attempt == 2)
        AcisMakeTolerant(b1);
    if (sheet->optionA != 0)
        return SheetBind(sheet, b1);
    const int16_t bound = AcisAttachNewFaces(b1, sheet);
    AcisDeleteUnboundBody(b1);
    return bound;
}

int16_t AcisMakeBlendSheet(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* sheet) {
    if (!first || !second || !sheet)
        return 0;
    if (sheet->optionA == 0 && AcisBlendSheet(first, second, sheet))
        return 1;
    if (AcisSheetCrossBlend(first, second, sheet, 1))
        return 1;
    return AcisSheetCrossBlend(first, second, sheet, 2);
}
