// The rebuilders of solids by subtype.
#include "Solids/SolidRegeneration.h"

#include "AcisGEI/AcisBlend.h"
#include "AcisGEI/AcisDmFeature.h"
#include "AcisGEI/AcisExtrusionFeatures.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisMatch.h"
#include "AcisGEI/AcisPatch.h"
#include "AcisGEI/AcisPattern.h"
#include "AcisGEI/AcisRib.h"
#include "AcisGEI/AcisSol.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "AcisGEI/AcisSolCells.h"
#include "AcisGEI/AcisSolStitch.h"
#include "AcisGEI/AcisWarp.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Model/TransformedCopy.h"
#include "Solids/AssemblyConstraint.h"
#include "Solids/CellularSolids.h"
#include "Solids/HoleRegeneration.h"
#include "Solids/ImprintedCurvesSolid.h"
#include "Solids/LocalFaceRegeneration.h"
#include "Solids/ShellRegeneration.h"
#include "Solids/SkinRegeneration.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidSplits.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/TwoRailSweep.h"

namespace {

bool IdNotInList(int32_t id, const DynArray& ids) {
    for (int i = 0; i < ids.GetCount(); ++i)
        if (*static_cast<const int32_t*>(ids.At(i)) == id)
            return false;
    return true;
}

} // namespace

int16_t CollectFeatureFaceIds(SolidEntity* solid, DynArray* ids) {
    if (!solid || !ids)
        return 1;
    DrawingEntity* parent = nullptr;
    if (!FindLinkedFrom(solid->links, kLinkAnyKind, 1, &parent) || !parent) {
        AcisCollectIds(solid, kIdFaces, ids);
        return 1;
    }
    if (solid->attributes.subtype == 244) {
        ids->Append(&solid->refId1);
        return 1;
    }
    DynArray before(sizeof(int32_t), 10), after(sizeof(int32_t), 10);
    AcisCollectIds(parent, kIdFaces, &before);
    AcisCollectIds(solid, kIdFaces, &after);
    for (int i = 0; i < after.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(after.At(i));
        if (IdNotInList(id, before))
            ids->Append(&id);
    }
    return 1;
}

int16_t RegeneratePrimitive(SolidEntity* solid) {
    if (!solid || !solid->IsPrimitive())
        return -1;
    const int s = solid->attributes.subtype;
    NormalisePrimitiveValues(solid);
    if (SubtypeInRange(s, 100, 102))
        return AcisMakeSphere(solid);
    if (SubtypeInRange(s, 120, 122))
        return AcisMakeCuboid(solid);
    if (SubtypeInRange(s, 130, 132))
        return AcisMakePyramid(solid);
    if (SubtypeInRange(s, 135, 137))
        return AcisMakePrism(solid);
    if (SubtypeInRange(s, 140, 142) || SubtypeInRange(s, 160, 162))
        return AcisMakeCylinderCone(solid);
    if (SubtypeInRange(s, 150, 152))
        return AcisMakeTorus(solid);
    if (SubtypeInRange(s, 163, 165))
        return AcisLawSolid(solid);
    // Subtype 110: the closed outline swept along its normal with its draft.
    return AcisExtrudePolygonSolid(solid);
}

namespace {

// A text profile is swept as the planar faces of its letters: a temporary surface covered by the text's
// curves stands in for it while `sweep` runs, and goes afterwards with the curves. A text without curves
// cannot be rebuilt (0).
template <class Sweep>
int16_t SweepTextProfile(DrawingEntity* text, Sweep sweep) {
    DynArray curves;
    static_cast<TextEntity*>(text)->ToCurves(&curves, nullptr);
    int16_t result = 0;
    if (curves.GetCount() > 0) {
        SurfaceEntity holder;
        if (AcisProfileFaces(&curves, &holder))
            result = sweep(&holder);
    }
    for (int i = 0; i < curves.GetCount(); ++i)
        static_cast<DrawingEntity*>(curves.At(i))->DeleteThis(1);
    return result;
}

bool IsText(const DrawingEntity* entity) {
    return entity && entity->Kind() == kTextKind;
}

} // namespace

namespace {

bool IsContainer(const DrawingEntity* entity) {
    return entity->Kind() == 4 && entity->attributes.subtype == kContainerSubtype;
}

bool IsCurve(DrawingEntity* entity) {
    return entity->GetFamily() == 1;
}

// The path curves chained end to end from the first and turned to run one way; curves that do not join
// the chain are left out.
void ChainPath(DynArray* curves) {
    DynArray chained;
    ChainCurves(curves, &chained, 0, kChainTolerance, 1);
    OrientCurveChain(&chained, kChainTolerance);
    curves->RemoveAll();
    for (int i = 0; i < chained.GetCount(); ++i)
        curves->Append(chained.At(i));
}

// The free, shown curves a container solid holds (link kind 115), chained.
void AppendContainerCurves(DrawingEntity* container, DynArray* out) {
    DynArray members;
    DrawingEntity* member = nullptr;
    for (int n = 1; FindLinkedFrom(container->links, 115, n, &member) && member; ++n, member = nullptr)
        if (IsCurve(member) && member->attributes.ownerState == 0 &&
            member->attributes.erased == kErasedNone &&
            member->attributes.layer != static_cast<SolidEntity*>(container)->optionWords[3])
            members.Append(member);
    DynArray chained;
    ChainCurves(&members, &chained, 0, kChainTolerance, 1);
    for (int i = 0; i < chained.GetCount(); ++i)
        out->Append(chained.At(i));
}

void AppendGroupCurves(DrawingEntity* group, DynArray* out) {
    DynArray members;
    CollectGroupMembers(group, &members, true, nullptr);
    for (int i = 0; i < members.GetCount(); ++i) {
        auto* member = static_cast<DrawingEntity*>(members.At(i));
        if (IsCurve(member) && member->Kind() != 8)
            out->Append(member);
    }
}

// A point entity's first point, or null.
const Vec3* FirstPointOfLinked(SolidEntity* solid, int kind) {
    DrawingEntity* linked = nullptr;
    if (FindLinkedFrom(solid->links, kind, 1, &linked) && linked && linked->points && linked->pointCount > 0)
        return &linked->points[0];
    return nullptr;
}

int16_t RegenerateRevolve(SolidEntity* solid) {
    DrawingEntity* profile = nullptr;
    DrawingEntity* axis = nullptr;
    FindLinkedFrom(solid->links, 32, 1, &profile);
    FindLinkedFrom(solid->links, 32, 2, &axis);
    if (!profile)
        return 0;
    Vec3 point{0, 0, 0}, direction{0, 0, 1};
    if (axis && IsCurve(axis)) {
        Vec3 tangent{0, 0, 0};
        static_cast<CurveEntity*>(axis)->Evaluate(2, 0.0, &point, &tangent);
        tangent.Normalize(direction);
        const Vec3 both[2] = {point, direction};
        solid->SetPoints(both, 2);
    } else if (solid->points && solid->pointCount >= 2) {
        point = solid->points[0];
        (solid->points[1] - solid->points[0]).Normalize(direction);
    }
    if (IsText(profile)) {
        solid->optionWords[0] = 1;
        return SweepTextProfile(
            profile, [&](SurfaceEntity* holder) { return AcisRevolveFace(holder, direction, point, solid); });
    }
    return AcisRevolveFace(profile, direction, point, solid);
}

int16_t RegeneratePathSweep(SolidEntity* solid) {
    DrawingEntity* profile = nullptr;
    FindLinkedFrom(solid->links, 30, 1, &profile);
    if (!profile)
        return 0;
    DynArray path;
    DrawingEntity* extra = nullptr;
    DrawingEntity* input = nullptr;
    for (int n = 2; FindLinkedFrom(solid->links, 30, n, &input) && input; ++n, input = nullptr) {
        if (IsCurve(input))
            path.Append(input);
        else if (input->Kind() == 22)
            AppendGroupCurves(input, &path);
        else if (IsContainer(input))
            AppendContainerCurves(input, &path);
        else
            extra = input;
    }
    ChainPath(&path);
    if (path.GetCount() == 0)
        return 0;
    auto* first = static_cast<CurveEntity*>(path.At(0));
    if (solid->pointCount == 2) {
        Vec3 ends[2];
        first->Evaluate(1, solid->paramValues[5], &ends[0], nullptr);
        first->Evaluate(1, solid->paramValues[6], &ends[1], nullptr);
        solid->SetPoints(ends, 2);
    }
    const Vec3* reference = FirstPointOfLinked(solid, 72);
    if (IsText(profile))
        return SweepTextProfile(profile, [&](SurfaceEntity* holder) {
            return AcisSweepAlongPath(holder, &path, solid, reference, extra);
        });
    return AcisSweepAlongPath(profile, &path, solid, reference, extra);
}

// The cut swept along a path: every curve among the inputs of kind 58, group members other than points
// included, chained.
int16_t RegenerateSweptCut(SolidEntity* solid) {
    DynArray path;
    DrawingEntity* input = nullptr;
    for (int n = 1; FindLinkedFrom(solid->links, 58, n, &input) && input; ++n, input = nullptr) {
        if (input->Kind() == 22)
            AppendGroupCurves(input, &path);
        else if (IsCurve(input))
            path.Append(input);
    }
    ChainPath(&path);
    return path.GetCount() > 0 ? AcisSweepPipe(&path, solid) : 0;
}

// The inputs of the kind from the second on; groups give their member curves.
void CollectProfileInputs(SolidEntity* solid, int kind, DynArray* out) {
    DrawingEntity* input = nullptr;
    for (int n = 2; FindLinkedFrom(solid->links, kind, n, &input) && input; ++n, input = nullptr) {
        if (input->Kind() == 22)
            AppendGroupCurves(input, out);
        else
            out->Append(input);
    }
}

int16_t RegenerateEdgePathSweep(SolidEntity* solid) {
    DrawingEntity* body = nullptr;
    FindLinkedFrom(solid->links, 111, 1, &body);
    DynArray curves;
    CollectProfileInputs(solid, 111, &curves);
    if (!body || curves.GetCount() == 0)
        return 0;
    Vec3 reference = solid->points && solid->pointCount > 0 ? solid->points[0] : Vec3{0, 0, 0};
    return AcisSweepProfileAlongEdges(body, solid, &curves, &reference);
}

int16_t RegenerateRib(SolidEntity* solid) {
    DrawingEntity* sheet = nullptr;
    FindLinkedFrom(solid->links, 110, 1, &sheet);
    DynArray curves;
    CollectProfileInputs(solid, 110, &curves);
    const int last = curves.GetCount() - 1;
    if (last >= 0 && IsContainer(static_cast<DrawingEntity*>(curves.At(last))))
        curves.RemoveAll();
    if (!sheet || curves.GetCount() == 0)
        return 0;
    return AcisThickenSheet(sheet, solid, &curves, solid->xAxis);
}

} // namespace

int16_t RegenerateSweptProfile(SolidEntity* solid) {
    const int s = solid ? solid->attributes.subtype : 0;
    if (s == 4) {
        // The profile is the first extrusion input; a positive third value names a face of the second.
        DrawingEntity* profile = nullptr;
        DrawingEntity* upTo = nullptr;
        FindLinkedFrom(solid->links, 31, 1, &profile);
        if (solid->paramValues[2] > 0)
            FindLinkedFrom(solid->links, 31, 2, &upTo);
        if (IsText(profile))
            return SweepTextProfile(profile,
                                    [&](SurfaceEntity* holder) { return AcisExtrudeToBody(solid, holder); });
        return AcisExtrudeFeature(profile, upTo, solid);
    }
    if (s == 1)
        return RegenerateRevolve(solid);
    if (s == 3)
        return RegeneratePathSweep(solid);
    if (s == 241)
        return RegenerateThickenedProfile(solid);
    if (s == 245) {
        // Two rails and the profile curves, all of kind 116; the construction mode is the scaling mode.
        DrawingEntity* rail1 = nullptr;
        DrawingEntity* rail2 = nullptr;
        FindLinkedFrom(solid->links, 116, 1, &rail1);
        FindLinkedFrom(solid->links, 116, 2, &rail2);
        DynArray profiles;
        CollectTwoRailProfiles(solid->links, 116, &profiles);
        return RegenerateSubtype245(solid, rail1, rail2, &profiles, solid->optionWords[1]) ? 1 : 0;
    }
    return -1;
}

namespace {

// The booleans: the blank and tools are the solid's inputs of the subtype's link kind, in order.
int16_t RegenerateBoolean(SolidEntity* solid) {
    const int s = solid->attributes.subtype;
    const int kind = s == 200 ? 49 : s == 201 ? 50 : 51;
    DrawingEntity* first = nullptr;
    FindLinkedFrom(solid->links, kind, 1, &first);
    DynArray tools;
    DrawingEntity* tool = nullptr;
    for (int n = 2; FindLinkedFrom(solid->links, kind, n, &tool) && tool; ++n, tool = nullptr)
        tools.Append(tool);
    if (s == 200) {
        if (tools.GetCount() > 0)
            return AcisUniteBodies(first, &tools, solid);
        // A union without tools is no longer a union: the solid keeps its body as a plain body.
        if (first)
            UnlinkPair(first, solid);
        solid->attributes.subtype = 16;
        return 1;
    }
    if (s == 201)
        return first ? AcisSubtractEntities(first, &tools, solid) : 0;
    DrawingEntity* second = tools.GetCount() > 0 ? static_cast<DrawingEntity*>(tools.At(0)) : nullptr;
    return first && second ? AcisIntersectBodies(first, second, solid, 1) : 0;
}

} // namespace

int16_t RegenerateBlendOrLocalFeature(SolidEntity* solid) {
    const int s = solid ? solid->attributes.subtype : 0;
    // Nothing rebuilds these: they keep the body they were given or read, marked failed.
    if (s == 208 || s == 209)
        return 0;
    if (SubtypeInRange(s, 200, 202))
        return RegenerateBoolean(solid);
    if (s == 218 || s == 219) {
        // The base body first, the profile second, linked by the feature's own kind.
        DrawingEntity* base = nullptr;
        DrawingEntity* profile = nullptr;
        FindLinkedFrom(solid->links, s == 218 ? 59 : 60, 1, &base);
        FindLinkedFrom(solid->links, s == 218 ? 59 : 60, 2, &profile);
        if (!base || !profile)
            return 0;
        auto sweep = [&](DrawingEntity* shape) {
            return s == 218 ? AcisSweepWithDraft(base, shape, solid) : AcisSweepToFace(base, shape, solid);
        };
        if (IsText(profile))
            return SweepTextProfile(profile, [&](SurfaceEntity* holder) { return sweep(holder); });
        return sweep(profile);
    }
    if (s == 206)
        return RegenerateEdgePathSweep(solid);
    if (s == 227)
        return RegenerateRib(solid);
    if (s == 217)
        return RegenerateSweptCut(solid);
    // Fillets, chamfers and rounds find their base solid and items themselves.
    if (s == 175 || s == 176 || s == 177 || s == 211)
        return AcisRegenFillet(solid);
    if (s == 210)
        return AcisBlendEdges(solid);
    if (s == 221)
        return AcisBlendFaceEdges(solid);
    if (s == 222)
        return AcisConstantRounds(solid);
    if (s == 235)
        return AcisBlendDriver(solid);
    if (s == 236)
        return AcisBodyBlend(solid);
    if (const int16_t made = RegenerateHoleOrBoss(solid); made != -1)
        return made;
    return -1;
}

namespace {

// The deformation features: the body they deform is their first input of the feature's link kind.
int16_t RegenerateDeformation(SolidEntity* solid) {
    const int s = solid->attributes.subtype;
    DrawingEntity* body = nullptr;
    DrawingEntity* self = solid;
    switch (s) {
    case 50: {
        FindLinkedFrom(solid->links, 102, 1, &body);
        DrawingEntity* axis = nullptr;
        // A second input gives the bend axis and root by its first two points.
        if (FindLinkedFrom(solid->links, 102, 2, &axis) && axis && axis->points && solid->points) {
            solid->xAxis = Vec3{axis->points[1].x - axis->points[0].x, axis->points[1].y - axis->points[0].y,
                                axis->points[1].z - axis->points[0].z};
            solid->points[0] = axis->points[0];
        }
        return body ? AcisBendEntity(body, solid) : 0;
    }
    case 51:
    case 52:
        FindLinkedFrom(solid->links, s == 51 ? 103 : 104, 1, &body);
        if (!body || !solid->points)
            return 0;
        return s == 51 ? AcisTwistEntity(body, solid->points, solid->paramValues, &self)
                       : AcisStretchEntity(body, solid->points, solid->paramValues, &self);
    case 54: {
        DrawingEntity* curve = nullptr;
        FindLinkedFrom(solid->links, 102, 1, &body);
        FindLinkedFrom(solid->links, 102, 2, &curve);
        return body && curve ? AcisBendToCurve(body, curve, solid) : 0;
    }
    case 56:
        FindLinkedFrom(solid->links, 128, 1, &body);
        if (!body || !solid->points)
            return 0;
        return AcisBulgeEntity(body, solid->points, &self);
    default:
        return -1;
    }
}

} // namespace

int16_t RegenerateFeature(SolidEntity* solid) {
    // A plain body has nothing to rebuild from: it stands when it has its body.
    if (solid && solid->attributes.subtype == 16)
        return solid->body ? 1 : 0;
    if (solid && solid->attributes.subtype == kAssemblyConstraintSubtype)
        return RecomputeAssemblyConstraint(solid) && solid->body ? 1 : 0;
    if (solid) {
        const int16_t deformed = RegenerateDeformation(solid);
        if (deformed != -1)
            return deformed;
    }
    if (solid && solid->attributes.subtype == 205)
        return RegenerateSplitSolid(solid);
    if (solid && solid->attributes.subtype == 46)
        return RegenerateImprintedCurves(solid);
    // The patterns find their seed themselves.
    if (solid && SubtypeInRange(solid->attributes.subtype, 57, 65))
        return AcisPatternDriver(solid);
    if (solid && solid->attributes.subtype == 246)
        return RegenerateSubtractOrIntersect(solid);
    // A deformed face: its base is the first input of the feature's link, its points and curves the rest.
    if (solid && solid->attributes.subtype == 244) {
        constexpr int kDeformationLink = 94;
        DrawingEntity* base = nullptr;
        FindLinkedFrom(solid->links, kDeformationLink, 1, &base);
        if (!base)
            return 0;
        DynArray items;
        DrawingEntity* item = nullptr;
        for (int n = 2; FindLinkedFrom(solid->links, kDeformationLink, n, &item) && item; ++n, item = nullptr)
            items.Append(item);
        return AcisRegenDeformation(base, solid, items.GetCount() > 0 ? &items : nullptr);
    }
    // A covered patch with guides: the face of its source named by the stored id, covered again.
    if (solid && solid->attributes.subtype == 248) {
        DrawingEntity* input = nullptr;
        FindLinkedFrom(solid->links, 127, 1, &input);
        return input ? AcisRefitFace(input, solid) : 0;
    }
    // A face made tangent to the faces around it: of the linked solid or surface, named by the stored id.
    if (solid && solid->attributes.subtype == 247) {
        DrawingEntity* input = nullptr;
        FindLinkedFrom(solid->links, 112, 1, &input);
        return input ? AcisMakeFaceTangent(input, solid) : 0;
    }
    if (solid) {
        const int16_t shelled = RegenerateShellOrOffset(solid);
        if (shelled != -1)
            return shelled;
    }
    if (const int16_t local = RegenerateLocalFaceFeature(solid); local != -1)
        return local;
    if (const int16_t skin = RegenerateSkinOrLoft(solid); skin != -1)
        return skin;
    // A transformed copy follows its source through the transform its kind-66 link carries.
    if (solid && solid->attributes.subtype == 220)
        return RegenerateTransformedCopy(solid) > 0 ? 1 : 0;
    // A trim: the body is the first input of kind 113, the cutters the others.
    if (solid && solid->attributes.subtype == 228) {
        constexpr int kTrimLink = 113;
        DrawingEntity* body = nullptr;
        FindLinkedFrom(solid->links, kTrimLink, 1, &body);
        DynArray cutters;
        DrawingEntity* cutter = nullptr;
        for (int n = 2; FindLinkedFrom(solid->links, kTrimLink, n, &cutter) && cutter; ++n, cutter = nullptr)
            cutters.Append(cutter);
        return body ? AcisSubtractReversedCopy(body, &cutters, solid) : 0;
    }
    // A stitched solid sews the faces of its kind-63 inputs again.
    if (solid && solid->attributes.subtype == 223)
        return AcisRegenStitchFeature(solid);
    // Minimal until the feature operations are built: every other subtype keeps its body.
    return 1;
}
