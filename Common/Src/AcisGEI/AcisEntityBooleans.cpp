// New bodies for a program entity made of other entities: booleans of solids, surfaces and polygons,
// surfaces joined by healing, curves imprinted on a body, and the sheet skinned from a curve to its offset.
#include "AcisGEI/AcisEntityBooleans.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisImprint.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Shell/MessageBox.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"
#include "Kernel/FaceOps.h"
#include "Kernel/Imprint.h"
#include "Kernel/LocalOps.h"

#include <cmath>
#include <vector>

namespace {

// Builds new bodies out of copies of existing entities' bodies and binds the outcome to a target
// entity. The boolean, join, imprint and skin functions share one course: copy or build kernel
// bodies, run the kernel call on them, delete the leftovers, and hand the result over with
// AcisAttachBody as the last kernel step. Because the binding comes last, a failure before it
// deletes the temporaries and returns 0 with the target's body untouched. AcisEntityToSheetBody
// prepares the operands of a boolean that has no solid in it.
constexpr double kLeastDirection = 0.00001;

void DeleteBodies(const std::vector<BODY*>& bodies) {
    for (BODY* body : bodies)
        if (body)
            api_del_entity(body);
}

} // namespace

BODY* AcisEntityToSheetBody(DrawingEntity* entity) {
    if (!entity)
        return nullptr;
    if (entity->Kind() == kPolygonKind) {
        BODY* wire = nullptr;
        if (!AcisMakeWire(entity, &wire) || !wire)
            return nullptr;
        Vec3 normal{0, 0, 1};
        static_cast<PolygonEntity*>(entity)->GetNormal(normal);
        FACE* face = nullptr;
        BODY* sheet = nullptr;
        // The sheet stays null when the cover fails, so both outcomes share the cleanup of the
        // wire and the return below.
        if (AcisCoverWires(wire, normal, &face) && face && api_mk_by_faces(nullptr, 1, &face, sheet).ok()) {
            // A sheet that takes part in a boolean acts on the side its face looks to.
            ENTITY_LIST faces;
            api_get_faces(sheet, faces);
            for (int i = 0; i < faces.count(); ++i)
                static_cast<FACE*>(faces[i])->set_sides(SINGLE_SIDED);
        }
        api_del_entity(wire);
        return sheet;
    }
    if (entity->Kind() == kSurfaceKind) {
        BODY* copy = nullptr;
        if (!AcisCopyBody(entity, &copy))
            return nullptr;
        ENTITY_LIST faces;
        api_get_faces(copy, faces);
        for (int i = 0; i < faces.count(); ++i) {
            auto* face = static_cast<FACE*>(faces[i]);
            // Flat faces keep their sides. In a surface with one cylindrical and one planar face,
            // both two-sided with both sides outside, the cylindrical one alone becomes one-sided.
            if (face->geometry() && face->geometry()->identity(2) != PLANE_TYPE &&
                face->sides() == DOUBLE_SIDED && face->cont() == BOTH_OUTSIDE)
                face->set_sides(SINGLE_SIDED);
        }
        return copy;
    }
    return nullptr;
}

int16_t AcisBooleanEntities(DrawingEntity* first, DrawingEntity* second, int16_t operation,
                            DrawingEntity* result) {
    if (!first || !second)
        return 0;
    BODY* blank = nullptr;
    BODY* tool = nullptr;
    // One solid is enough to send both operands through the plain body copy. Without one, an
    // entity that is neither polygon nor surface yields null and the call ends with 0.
    if (first->Kind() == kSolidKind || second->Kind() == kSolidKind) {
        AcisCopyBody(first, &blank);
        AcisCopyBody(second, &tool);
    } else {
        blank = AcisEntityToSheetBody(first);
        tool = AcisEntityToSheetBody(second);
    }
    // Either operand may have been made while the other was not; DeleteBodies skips the null one.
    if (!blank || !tool) {
        DeleteBodies({blank, tool});
        return 0;
    }
    // The second body is the tool, used up by a boolean that succeeds; the first holds the result.
    outcome done(0);
    // The kernel takes the tool first and changes the blank, so with operation 1 a box as first
    // and a cylinder as second leave the box with the cylinder cut out. An unlisted operation
    // deletes the tool and passes the first body on unchanged, since the outcome still holds its
    // starting value of success.
    switch (operation) {
    case 0:
        done = api_unite(tool, blank);
        break;
    case 1:
        done = api_subtract(tool, blank);
        break;
    case 2:
        done = api_intersect(tool, blank);
        break;
    default:
        api_del_entity(tool);
        break;
    }
    if (!done.ok()) {
        AcisReportError(done, nullptr);
        DeleteBodies({blank, tool});
        return 0;
    }
    ENTITY_LIST faces;
    api_get_faces(blank, faces);
    // Intersecting two bodies that lie apart can succeed and still leave nothing, so success of
    // the call alone does not justify binding.
    if (!result || faces.count() == 0) {
        api_del_entity(blank);
        return 0;
    }
    AcisAttachBody(result, blank, 0);
    return 1;
}

int16_t AcisJoinSurfaces(DynArray* entities, DrawingEntity* target) {
    auto* surface = static_cast<SurfaceEntity*>(target);
    if (!entities || !target || entities->GetCount() == 0)
        return 0;
    ENTITY_LIST copies;
    std::vector<BODY*> made;
    for (int i = 0; i < entities->GetCount(); ++i) {
        BODY* copy = nullptr;
        // One entity without a body stops the whole join, and the copies made so far are deleted
        // here because no one else holds them.
        if (!AcisCopyBody(static_cast<DrawingEntity*>(entities->At(i)), &copy)) {
            DeleteBodies(made);
            return 0;
        }
        made.push_back(copy);
        copies.add(copy);
    }
    HealOptions options;
    options.simplify = surface->optionA;
    options.stitchTolerance = surface->paramValues[0];
    options.geometryTolerance = surface->paramValues[2];
    options.makeTolerant = static_cast<int16_t>(surface->paramValues[3]);
    options.splitFailedBodies = 0;
    options.checkResult = 1;
    ENTITY_LIST healed;
    const int16_t joined = AcisHealToSingleBody(copies, healed, &options);
    // The healing works on copies of its own: the inputs are ours to delete.
    std::vector<BODY*> leftovers;
    // A copy that turns up in the healed list is left out, as it would otherwise be deleted here
    // and used or deleted again below.
    for (BODY* copy : made)
        if (healed.lookup(copy) < 0)
            leftovers.push_back(copy);
    DeleteBodies(leftovers);
    auto* body = healed.count() > 0 ? static_cast<BODY*>(healed[0]) : nullptr;
    if (joined == 0 || !body) {
        for (int i = 0; i < healed.count(); ++i)
            api_del_entity(healed[i]);
        return 0;
    }
    // A body that fails the kernel's check would break every operation built on it later: the user is told,
    // and the target keeps its body.
    if (joined == -2) {
        ShowMessageBox(3, StringRef(kTextHealedBodyUnsound).GetString(),
                       StringRef(kTextSolidFromFaces).GetString());
        for (int i = 0; i < healed.count(); ++i)
            api_del_entity(healed[i]);
        return 0;
    }
    // The target takes one body, the first healed one; further ones would have no owner.
    for (int i = 1; i < healed.count(); ++i)
        api_del_entity(healed[i]);
    AcisAttachBody(target, body, 0);
    return AcisIsBodyClosed(body, 0) ? 2 : 1;
}

int16_t AcisImprintCurves(DrawingEntity* source, DrawingEntity* target, const double direction[3],
                          DynArray* curves) {
    BODY* work = nullptr;
    if (!target || !direction || !curves || !AcisCopyBody(source, &work))
        return 0;
    const Vec3 along{direction[0], direction[1], direction[2]};
    outcome result(0);
    for (int i = 0; i < curves->GetCount(); ++i) {
        auto* curve = static_cast<DrawingEntity*>(curves->At(i));
        BODY* wire = nullptr;
        // A curve that gives no wire is passed over and leaves the outcome of the curve before it
        // standing.
        if (!AcisMakeWire(curve, &wire) || !wire)
            continue;
        // A direction of (0, 0, 2) projects along (0, 0, 1), so its length has no effect on the
        // reach. One shorter than 0.00001 cannot be made a unit vector reliably and means
        // imprinting in place.
        if (along.Length() >= kLeastDirection) {
            result = api_project_wire(wire, work, AcisUnitVectorFromPoint(along), kProjectionReach);
        } else {
            // The plain kernel imprint is the second attempt, made when AcisImprintWire fails on
            // the same curve.
            result = AcisImprintWire(curve, work, target);
            if (!result.ok())
                result = api_imprint(work, wire);
        }
        api_del_entity(wire);
    }
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        api_del_entity(work);
        return 0;
    }
    AcisAttachBody(target, work, 0);
    return 1;
}

int16_t AcisSkinCurveToOffset(DrawingEntity* source, DrawingEntity* curve, int32_t edgeId,
                              double firstSetting, double secondSetting, double thirdSetting,
                              DrawingEntity* target) {
    BODY* work = nullptr;
    if (!source || !target || !AcisCopyBody(source, &work))
        return 0;
    // A given curve stays the caller's. One made from the edge is tracked in fromEdge as well, so
    // that exactly that one is deleted at the end.
    CurveEntity* first = static_cast<CurveEntity*>(curve);
    CurveEntity* fromEdge = nullptr;
    if (!first) {
        auto* edge = static_cast<EDGE*>(AcisFindEdgeById(work, edgeId, 0));
        SPAtransf placement;
        AcisGetBodyTransform(edge, placement);
        if (!edge ||
            !AcisEdgeToCurveEntity(edge, placement, 4, source->attributes.resolutionLevel, &fromEdge) ||
            !fromEdge) {
            api_del_entity(work);
            return 0;
        }
        first = fromEdge;
    }
    int16_t bound = 0;
    CurveEntity* second = nullptr;
    // The settings change places here: settings 30, 5 and 1 arrive as distance 5, turn 30 and side
    // 1.
    if (FlangeCurveFromEdge(source, first, secondSetting, firstSetting, static_cast<int16_t>(thirdSetting),
                            &second) &&
        second) {
        BODY* wires[2] = {nullptr, nullptr};
        // The flange wire must pass the body check before the self-intersection test; if it does
        // not, the function returns 0 without a report.
        if (AcisMakeWire(first, &wires[0]) && AcisMakeWire(second, &wires[1]) && wires[0] && wires[1] &&
            AcisCheckBody(wires[1])) {
            outcome result = api_check_wire_self_inters(wires[1]);
            BODY* sheet = nullptr;
            if (result.ok()) {
                ENTITY_LIST sections;
                sections.add(wires[0]);
                sections.add(wires[1]);
                result = api_skin_wires(2, sections, nullptr, sheet, 1, 0, 1, 0, 0, 0);
            }
            // The skinned sheet is made two-sided before it is bound, and a failure of this step
            // counts as a failure of the skin.
            if (result.ok() && sheet)
                result = api_body_to_2d(sheet);
            if (result.ok() && sheet) {
                AcisAttachBody(target, sheet, 0);
                bound = 1;
            } else {
                AcisReportError(result, nullptr);
                if (sheet)
                    api_del_entity(sheet);
            }
        }
        DeleteBodies({wires[0], wires[1]});
        second->DeleteThis(1);
    }
    if (fromEdge)
        fromEdge->DeleteThis(1);
    api_del_entity(work);
    return bound;
}
