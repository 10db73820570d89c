// The surface's regeneration: its body rebuilt from its inputs by the construction its subtype names,
// through the kernel wrapper operations.
#include "Solids/SurfaceRegenerate.h"
#include "AcisGEI/AcisBlend.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisDmFeature.h"
#include "AcisGEI/AcisEntityBooleans.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisImprint.h"
#include "AcisGEI/AcisMatch.h"
#include "AcisGEI/AcisNet.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSections.h"
#include "AcisGEI/AcisSkin.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisGEI/AcisSrfConstruct.h"
#include "AcisGEI/AcisSrfLoft.h"
#include "AcisGEI/AcisSrfOffset.h"
#include "AcisGEI/AcisWarp.h"
#include "Curves/CurveEntity.h"
#include "Curves/PointEntity.h"
#include "Curves/ProjectedCurves.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/ResultEntities.h"
#include "Model/TransformedCopy.h"
#include "Solids/FaceList.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/ProfileChain.h"
#include "Solids/ProfileCommands.h"
#include "Solids/RingSectionNet.h"
#include "Solids/SectionCurves.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"
#include "Solids/TangentCoverNet.h"
#include "Solids/TwoRailSweep.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Regenerate first has the linked inputs brought up to date, hands over to Construct, then settles
// the display, dirty and body state by the answer. Construct chooses a builder by subtype, and the
// builders find their inputs by link kind and an ordinal that starts at 1. Most builders put a
// body into the surface itself; projections, slices, sections, curve intersections and face
// extraction pass their pieces on to linked result entities. An answer above 0 means built or
// nothing to build, and 0 means failed. The functions after the unnamed namespace do the same work
// on a plain DrawingEntity with the same links.
constexpr int kMostIntersectionPoints = 100;
constexpr double kFaceMatchTolerance = 0.001;
// The face evaluation reads 1000 plus a fraction as that fraction of the face's parameter range.
constexpr double kMiddleOfFace = 1000.5;

// The pointer starts as null and the lookup's own answer is not used, so callers test the returned
// entity.
DrawingEntity* SurfaceInput(const DrawingEntity* surface, int kind, int n) {
    DrawingEntity* entity = nullptr;
    FindLinkedFrom(surface->links, kind, n, &entity);
    return entity;
}

// The inputs of the link kind from the ordinal on, until one is missing.
void Inputs(const DrawingEntity* surface, int kind, DynArray& out, int from = 1) {
    // The links are read as one unbroken run: with ordinals 1, 2 and 4 present, only 1 and 2 are
    // appended. The list is added to, not cleared first.
    for (int n = from;; ++n) {
        DrawingEntity* entity = SurfaceInput(surface, kind, n);
        if (!entity)
            return;
        out.Append(entity);
    }
}

// The axis of the surface's first two points, for the constructions that need one.
bool SurfaceAxisOf(const SurfaceEntity* surface, Vec3 axis[2]) {
    // On failure the axis is left unwritten, so the answer has to be tested before the axis is
    // read.
    if (!surface->points || surface->pointCount < 2)
        return false;
    axis[0] = surface->points[0];
    axis[1] = surface->points[1];
    return true;
}

// The second point minus the first, with its length kept: (1, 0, 0) and (1, 0, 5) give (0, 0, 5).
bool DirectionOf(const SurfaceEntity* surface, double direction[3]) {
    Vec3 axis[2];
    if (!SurfaceAxisOf(surface, axis))
        return false;
    direction[0] = axis[1].x - axis[0].x;
    direction[1] = axis[1].y - axis[0].y;
    direction[2] = axis[1].z - axis[0].z;
    return true;
}

// The list is emptied after the deletions so that the caller is not left with pointers to deleted
// entities. Null slots are skipped.
void DeleteEntities(DynArray& list) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (DrawingEntity* entity = EntityAt(&list, i))
            entity->DeleteThis(1);
    list.RemoveAll();
}

// The earlier results of the link kind, for a replacement by match.
void Results(const SurfaceEntity* surface, int kind, DynArray& out) {
    // Follows the links the opposite way from SurfaceInput: there the surface is the user of an
    // entity, here it is what the results were made from.
    DrawingEntity* result = nullptr;
    for (int n = 1; FindLinkedTo(surface->links, kind, n, &result); ++n)
        out.Append(result);
}

// The results of a slice or section by option A: in order, by match, or none kept.
void PlaceResults(SurfaceEntity* surface, DynArray& results, int kind) {
    if (surface->optionA == 0) {
        ReplaceResultEntitiesInOrder(surface, &results, kind);
    } else if (surface->optionA == 2) {
        // The earlier results have to be collected before the call, because the match works on the
        // old and the new list together.
        DynArray old;
        Results(surface, kind, old);
        ReplaceResultEntitiesByMatch(&old, &results, surface, 0, kind);
    } else {
        // With any other option the new pieces get no place in the drawing, so they are deleted
        // here. Results linked earlier are not touched by this branch.
        DeleteEntities(results);
    }
}

// A surface input that gave nothing is no longer used up by this one.
void FreeUnusedInput(DrawingEntity* input) {
    // Reached when an operation produced no pieces. A null input or one of another kind is left
    // alone, so callers can pass the lookup straight in.
    if (input && input->Kind() == 15 && input->attributes.ownerState != 0)
        input->attributes.ownerState = 0;
}

// The sections of the surface skinned without guides.
int16_t SkinSurfaceSections(SurfaceEntity* surface) {
    auto set = std::make_unique<SectionSet>();
    if (!DecomposeEntityCurves(surface, set.get()))
        return 0;
    int16_t result = 0;
    // Sections are read from slot 1 up to slot 199 at most, and empty slots are passed over. Fewer
    // than two sections leave the result at 0, since a skin needs two.
    if (set->count >= 2) {
        DynArray sections;
        for (int i = 1; i <= set->count && i < 200; ++i)
            if (set->sections[i])
                sections.Append(set->sections[i]);
        // The sections are freed next: their own edges go into the wires.
        result = AcisSkinWires(&sections, nullptr, surface, 1, true);
    }
    FreeSections(set.get());
    return result;
}

int16_t SkinCurves(SurfaceEntity* surface) {
    DynArray curves, guides;
    Inputs(surface, 61, curves);
    Inputs(surface, 108, guides);
    if (curves.GetCount() < 2)
        return 0;
    // Option 1 closes the skin by repeating the first section at the end: A, B, C becomes A, B, C,
    // A. The count was tested before this, so the repeat cannot stand in for a missing second
    // section.
    if (surface->optionB == 1)
        curves.Append(EntityAt(&curves, 0));
    DynArray* guideList = guides.GetCount() > 0 ? &guides : nullptr;
    // A closed skin without guides goes to the ring builder, with the repeated section already in
    // its list. With guides it goes on to the ordinary wire skin.
    if (surface->optionB != 10 && !guideList && surface->optionB == 1)
        return MakeRingSectionSurface(&curves, surface);
    return AcisSkinWires(&curves, guideList, surface, 1);
}

int16_t SweepAlongPath(SurfaceEntity* surface) {
    // Profile and paths share link kind 45: ordinal 1 is the profile, and the paths run from
    // ordinal 2 on.
    DrawingEntity* profile = SurfaceInput(surface, 45, 1);
    DynArray paths;
    Inputs(surface, 45, paths, 2);
    if (!profile || paths.GetCount() == 0)
        return 0;
    // A surface with exactly two points has them taken again from the first path, at the
    // parameters in values 4 and 5, so they follow a path that has changed. This comes before the
    // sweep, which is handed the surface.
    if (surface->points && surface->pointCount == 2 && EntityAt(&paths, 0)->GetFamily() == kCurveFamily) {
        auto* first = static_cast<CurveEntity*>(EntityAt(&paths, 0));
        first->Evaluate(0, surface->paramValues[4], &surface->points[0], nullptr);
        first->Evaluate(0, surface->paramValues[5], &surface->points[1], nullptr);
    }
    DrawingEntity* carrier = SurfaceInput(surface, 72, 1);
    // The reference point is optional: it stays null when there is no input of kind 72 or that
    // input has no points.
    const Vec3* reference = carrier && carrier->points && carrier->pointCount > 0 ? carrier->points : nullptr;
    return AcisSweepProfileAlongPath(profile, &paths, surface, reference);
}

int16_t Loft(SurfaceEntity* surface) {
    DynArray curves, guides;
    Inputs(surface, 67, curves);
    Inputs(surface, 108, guides);
    DynArray* guideList = guides.GetCount() > 0 ? &guides : nullptr;
    // A bodyIndex of 0 lofts through the whole list of sections. Other values loft between two
    // inputs, and there one or three curves give 0.
    if (surface->bodyIndex == 0)
        return AcisLoftSections(&curves, guideList, surface);
    if (curves.GetCount() != 2)
        return 0;
    return AcisLoftCoedges(EntityAt(&curves, 0), EntityAt(&curves, 1), guideList, surface);
}

int16_t ProjectCurve(SurfaceEntity* surface) {
    double direction[3];
    if (!DirectionOf(surface, direction))
        return 0;
    DynArray results;
    const int16_t made = ProjectLinkedCurve(surface, direction, &results);
    // With no curves made, the wrapper's answer is passed on as it is and the earlier results are
    // not replaced, so a miss does not remove them.
    if (results.GetCount() == 0) {
        FreeUnusedInput(SurfaceInput(surface, 40, 2));
        return made;
    }
    ReplaceResultEntitiesInOrder(surface, &results, 40);
    DrawingEntity* curve = SurfaceInput(surface, 40, 1);
    for (int i = 0; i < results.GetCount(); ++i)
        OrientProjectedCurve(curve, EntityAt(&results, i), 0);
    return 1;
}

int16_t SliceBodies(SurfaceEntity* surface) {
    DynArray results;
    const int16_t made = SliceLinkedBodies(surface, &results);
    // As in ProjectCurve, an empty list leaves the earlier results in place and frees the second
    // input.
    if (results.GetCount() == 0) {
        FreeUnusedInput(SurfaceInput(surface, 36, 2));
        return made;
    }
    PlaceResults(surface, results, 36);
    return 1;
}

int16_t SectionWithPlane(SurfaceEntity* surface) {
    DynArray results;
    // Success with an empty list still goes on to PlaceResults, unlike in SliceBodies. A mesh the
    // plane misses can end this way, since SectionLinkedBody answers 1 for a mesh whatever it
    // finds.
    if (!SectionLinkedBody(surface, &results))
        return 0;
    PlaceResults(surface, results, 37);
    return 1;
}

int16_t IntersectCurveWithBody(SurfaceEntity* surface) {
    DynArray results;
    if (!IntersectLinkedCurveAndBody(surface, kMostIntersectionPoints, &results))
        return 0;
    ReplaceResultEntitiesInOrder(surface, &results, 38);
    return 1;
}

int16_t ExtractFaces(SurfaceEntity* surface) {
    DrawingEntity* source = SurfaceInput(surface, 74, 1);
    if (!source)
        return 0;
    DynArray picks, bodies;
    Inputs(surface, 74, picks, 2);
    if (!AcisExtractFaces(source, &picks, &bodies, 0))
        return 0;
    // One flag for each extracted body. A piece claims the body whose position equals its
    // bodyIndex, and a body can be claimed once: with bodies 0 to 2 and pieces of index 0, 2 and
    // 5, body 1 is left over and the piece of index 5 goes.
    std::vector<bool> taken(size_t(bodies.GetCount()), false);
    DrawingEntity* result = nullptr;
    for (int n = 1; FindLinkedTo(surface->links, 74, n, &result); ++n) {
        auto* piece = dynamic_cast<SurfaceEntity*>(result);
        if (!piece)
            continue;
        const int index = piece->bodyIndex;
        if (index >= 0 && index < bodies.GetCount() && !taken[size_t(index)]) {
            AcisSetEntity(piece, static_cast<ENTITY*>(bodies.At(index)));
            taken[size_t(index)] = true;
            // The facets were made from the body the piece had before, so they are dropped once
            // the new one is set.
            piece->FreeFacets();
        } else {
            // No face of that index any more: the piece goes.
            piece->Draw(-1);
            // The piece is marked as erased, not deleted. Its linked entities are refreshed while
            // the links still exist, and the links are cut last.
            piece->attributes.erased = kErasedUndoable;
            RefreshLinkedEntities(piece);
            DetachAllLinks(piece, false, false);
        }
    }
    // Bodies no piece took go with a holder of their own.
    for (int i = 0; i < bodies.GetCount(); ++i)
        if (!taken[size_t(i)]) {
            SurfaceEntity holder;
            AcisSetEntity(&holder, static_cast<ENTITY*>(bodies.At(i)));
        }
    return 1;
}

int16_t SheetFromFaces(SurfaceEntity* surface) {
    DrawingEntity* source = SurfaceInput(surface, 66, 1);
    if (!source)
        source = SurfaceInput(surface, 77, 1);
    if (!source) {
        // Subtype 29 has no case in Construct, so later runs take the default, answer 1 and keep
        // the body. This run still reports failure.
        surface->attributes.subtype = 29;
        return 0;
    }
    // Value 0 holds the face id. When no sheet comes from that face, a second try passes -1 in its
    // place.
    int32_t face = int32_t(surface->paramValues[0]);
    if (AcisMakeSheetFromFaces(source, &face, surface))
        return 1;
    face = -1;
    return AcisMakeSheetFromFaces(source, &face, surface);
}

// The bend wrapper reads a solid feature's fields: a solid carrying the surface's values takes the bend,
// and its body moves into the surface.
int16_t Bend(SurfaceEntity* surface) {
    DrawingEntity* source = SurfaceInput(surface, 102, 1);
    DrawingEntity* line = SurfaceInput(surface, 102, 2);
    if (!source || !line || !line->points || line->pointCount < 2)
        return 0;
    // The line's two points are taken over on each run, so the surface follows the line when it
    // moves.
    surface->SetPoints(line->points, 2);
    SolidEntity feature;
    feature.SetPoints(line->points, 1);
    // The x axis is the line's vector from start to end with its length kept; the feature's only
    // point is the line's start.
    feature.xAxis = line->points[1] - line->points[0];
    feature.yAxis = surface->yAxis;
    for (int i = 0; i < 7; ++i)
        feature.paramValues[i] = surface->paramValues[i];
    feature.optionWords[0] = surface->optionA;
    if (!AcisBendEntity(source, &feature))
        return 0;
    AcisCopyEntityTo(&feature, surface, 0);
    // The body decides the answer, because the result of the copy is not looked at.
    return surface->body ? 1 : 0;
}

int16_t Warp(SurfaceEntity* surface, int kind, int subtype) {
    DrawingEntity* source = SurfaceInput(surface, kind, 1);
    Vec3 axis[2];
    if (!source || !SurfaceAxisOf(surface, axis))
        return 0;
    DrawingEntity* result = surface;
    const double values[2] = {surface->paramValues[0], surface->paramValues[1]};
    // Twist and stretch take the axis with values 0 and 1. Bulge, reached with subtype 76, uses
    // the axis alone.
    switch (subtype) {
    case 74:
        return AcisTwistEntity(source, axis, values, &result);
    case 75:
        return AcisStretchEntity(source, axis, values, &result);
    default:
        return AcisBulgeEntity(source, axis, &result);
    }
}

// The match feature: the second surface's face rebuilt to meet the first tangentially; the feature's value
// is passed as an integer and has no effect.
int16_t MatchedSurface(SurfaceEntity* surface) {
    DrawingEntity* first = SurfaceInput(surface, 112, 1);
    DrawingEntity* second = SurfaceInput(surface, 112, 2);
    if (!first || !second)
        return 0;
    // Only the second input is rebuilt here, and only when it holds no edge curves yet. It has to
    // happen before the match, which is handed that surface.
    if (auto* other = dynamic_cast<SurfaceEntity*>(second); other && other->edgeCurves.GetCount() == 0)
        other->RegenGeometry(1, 0, 0);
    return AcisMatchSurface(first, second, int32_t(surface->paramValues[0]), surface->optionA, surface);
}

// The faces of every pickable solid cut by the section plane, covered and combined into one body.
int16_t SectionOfAllSolids(SurfaceEntity* surface) {
    // Reports stay off for the whole scan and are turned on again just before the end, so a return
    // added in between would leave them off.
    AcisEnableErrorReports(0);
    auto* plane = dynamic_cast<InfinitePlaneEntity*>(SurfaceInput(surface, 122, 1));
    if (plane) {
        // The old body goes before the scan. A plane that is erased, has its flagByte clear or
        // cuts nothing therefore leaves the surface without a body, and the answer is still 1.
        // Without a plane the old body stays.
        AcisDeleteBody(surface);
        if (plane->flagByte && !plane->IsErased() && plane->points && plane->pointCount > 0 && gDrawing) {
            const double point[3] = {plane->points[0].x, plane->points[0].y, plane->points[0].z};
            const double normal[3] = {plane->normal.x, plane->normal.y, plane->normal.z};
            bool first = true;
            for (EntityListNode* node = gDrawing->head; node; node = node->next) {
                DrawingEntity* solid = node->entity;
                if (!solid || solid->Kind() != kSolidKind || !solid->IsPickable(false))
                    continue;
                DynArray curves;
                AcisPlanarSection(solid, point, normal, &curves);
                if (curves.GetCount() > 0) {
                    SurfaceEntity profile;
                    profile.attributes.subtype = 36;
                    if (ChainProfileCurves(&curves, &profile, nullptr, 0) && profile.body) {
                        // The first covered section becomes the surface's body and later ones are
                        // combined into it. A section that cannot be chained leaves `first` set:
                        // if solid 1 fails, solid 2 is copied and solid 3 combined with it.
                        if (first)
                            AcisCopyEntityTo(&profile, surface, 0);
                        else
                            AcisCombineBodies(surface, &profile, surface);
                        first = false;
                    }
                }
                // The section curves served only this solid's profile, so they are deleted before
                // the next solid, also when the chaining failed.
                DeleteEntities(curves);
            }
        }
    }
    AcisEnableErrorReports(1);
    return 1;
}

// The middle point of the face and its kind; 0 when the face is not there.
int16_t FaceMiddle(DrawingEntity* solid, int32_t faceId, Vec3& middle) {
    Vec3 point, direction, normal;
    double reserved1 = 0, reserved2 = 0;
    const int16_t kind =
        AcisGetFaceGeometry(solid, faceId, &point, &direction, &reserved1, &reserved2, nullptr);
    // A face that has a kind but cannot be evaluated at its middle also gives 0, so a positive
    // answer means `middle` is filled.
    if (kind <= 0 || !AcisEvalEntityFace(solid, faceId, kMiddleOfFace, kMiddleOfFace, middle, normal))
        return 0;
    return kind;
}

double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The face a face copy follows: the face of the stored id while it keeps its kind and middle point, else
// the face found at that point when it has the kind.
void TrackSourceFace(SurfaceEntity* surface, DrawingEntity* source) {
    // Value 1 holds the face id, values 2 to 4 its middle point and value 5 its kind. A kind of 0
    // or less means that no face has been recorded yet, and the id is then used as it stands.
    double* p = surface->paramValues;
    if (p[5] <= 0)
        return;
    const Vec3 stored{p[2], p[3], p[4]};
    Vec3 middle;
    const int16_t kind = FaceMiddle(source, int32_t(p[1]), middle);
    // Both tests are needed, because an id alone does not show that it still names the same face.
    // With (10, 0, 5) stored, a middle now at (10, 0, 5.0004) keeps the id, and one at (10, 0, 8)
    // starts the search.
    if (kind == int16_t(p[5]) && Distance(middle, stored) <= kFaceMatchTolerance)
        return;
    int32_t found = -1;
    Vec3 at;
    // A pick that lands away from the stored point is turned down, and the old id stays for the
    // offset.
    if (!PickFaceAtPoint(source, stored, &found, &at, nullptr, nullptr) ||
        Distance(at, stored) > kFaceMatchTolerance)
        return;
    Vec3 foundMiddle;
    // Only the kind is compared, not the middle: a face that grew on one side still passes through
    // the old point although its own middle has moved.
    if (FaceMiddle(source, found, foundMiddle) == int16_t(p[5]))
        p[1] = found;
}

void RecordSourceFace(SurfaceEntity* surface, DrawingEntity* source) {
    Vec3 middle;
    const int16_t kind = FaceMiddle(source, int32_t(surface->paramValues[1]), middle);
    // Nothing is written before this test, so a face that cannot be evaluated leaves the earlier
    // record whole.
    if (kind <= 0)
        return;
    surface->paramValues[2] = middle.x;
    surface->paramValues[3] = middle.y;
    surface->paramValues[4] = middle.z;
    surface->paramValues[5] = kind;
}

int16_t CopyOfSource(SurfaceEntity* surface) {
    DrawingEntity* source = SurfaceInput(surface, 62, 1);
    if (!source)
        return 0;
    // Only a solid has a face to follow. The id is settled before the offset, and the new middle
    // is recorded only after the offset succeeded, so a failed run keeps the old record for the
    // next search.
    const bool fromSolid = source->Kind() == kSolidKind;
    if (fromSolid)
        TrackSourceFace(surface, source);
    // The offset is the surface's reason to be: a plain copy would lie on the source's faces.
    if (!AcisOffsetSurface(source, surface) || !surface->body)
        return 0;
    if (fromSolid)
        RecordSourceFace(surface, source);
    return 1;
}

// A plain surface rebuilds its control net while it is shown or asked for.
int16_t PlainSurface(SurfaceEntity* surface) {
    // Without a control net and with no state bits set there is nothing to rebuild, which counts
    // as success.
    if (!surface->controlGrid && surface->attributes.stateBits == 0)
        return 1;
    // The old net is freed and its pointer cleared before loading, so a load that fails does not
    // leave a pointer to a deleted grid.
    if (surface->controlGrid) {
        surface->controlGrid->Free();
        delete surface->controlGrid;
        surface->controlGrid = nullptr;
    }
    return surface->LoadControlPoints();
}

int16_t NetOfCurveFamilies(SurfaceEntity* surface) {
    DynArray curves, u, v;
    Inputs(surface, 76, curves);
    // optionA is the number of curves in the first family: with five curves and optionA 3, the
    // first three go to u and the last two to v. Each family needs at least two, so optionA 4
    // would fail here.
    for (int i = 0; i < curves.GetCount(); ++i)
        (i < surface->optionA ? u : v).Append(EntityAt(&curves, i));
    if (u.GetCount() < 2 || v.GetCount() < 2)
        return 0;
    return AcisNetSurface(&u, &v, surface, 1);
}

// The construction of the subtype: >0 built (or nothing to build), 0 failed.
int16_t Construct(SurfaceEntity* surface) {
    // The subtype is read once, so the change SheetFromFaces may make to it counts from the next
    // run on.
    const int subtype = surface->attributes.subtype;
    switch (subtype) {
    case 11: {
        DynArray curves;
        Inputs(surface, 17, curves);
        return curves.GetCount() >= 2 ? AcisSkinWiresBasic(&curves, surface) : 0;
    }
    case 12: {
        DrawingEntity* profile = SurfaceInput(surface, 20, 1);
        return profile ? AcisRevolveCurve(profile, surface) : 0;
    }
    case 13:
        return SkinCurves(surface);
    case 14: {
        DynArray curves, guides;
        Inputs(surface, 43, curves);
        Inputs(surface, 108, guides);
        if (curves.GetCount() < 1)
            return 0;
        return AcisCoverOrPatch(&curves, guides.GetCount() > 0 ? &guides : nullptr, surface);
    }
    case 23:
        // Options 1 and 3 sweep along two rails; the other values use the same section skin as the
        // subtypes below.
        if (surface->optionA == 1 || surface->optionA == 3)
            return RegenerateTwoRails(surface) ? 1 : 0;
        return SkinSurfaceSections(surface);
    case 15:
    case 17:
    case 24:
    case 26:
    case 31:
    case 32:
    case 56:
    case 59:
    case 61:
    case 65:
    case 68:
        return SkinSurfaceSections(surface);
    case 16:
        return NetOfLinkedDirections(surface, surface->optionA);
    case 20: {
        DrawingEntity* path = SurfaceInput(surface, 44, 1);
        return path ? AcisSweepChainAlongWire(path, surface) : 0;
    }
    case 21:
        return SweepAlongPath(surface);
    case 22:
        return RegenerateTransformedCopy(surface);
    case 25:
        return Loft(surface);
    case 27: {
        DrawingEntity* first = SurfaceInput(surface, 68, 1);
        DrawingEntity* second = SurfaceInput(surface, 68, 2);
        // A value below 1 is filled from optionA. It is written into the surface and so remains,
        // even when a missing input makes this run fail.
        if (surface->paramValues[4] < 1)
            surface->paramValues[4] = surface->optionA;
        if (!first || !second)
            return 0;
        // A surface or solid takes part through the curve of the edge picked on it (its id the sixth
        // value), made for this skin alone.
        DrawingEntity* edge = first->GetFamily() != kCurveFamily
                                  ? MakeEdgeCurveEntity(first, int32_t(surface->paramValues[5]))
                                  : nullptr;
        const int16_t made = AcisSkinTwoCurves(edge ? edge : first, second, surface);
        if (edge) {
            // The links are cut before the delete, so that none is left pointing at the freed
            // curve.
            DetachAllLinks(edge, false, false);
            delete edge;
        }
        return made;
    }
    case 28: {
        DynArray curves;
        Inputs(surface, 45, curves);
        return curves.GetCount() >= 1 ? AcisExtrudeCurves(&curves, surface) : 0;
    }
    case 30: {
        DrawingEntity* first = SurfaceInput(surface, 69, 1);
        DrawingEntity* second = SurfaceInput(surface, 69, 2);
        return first && second ? AcisMakeBlendSheet(first, second, surface) : 0;
    }
    case 33:
    case 34:
    case 35: {
        DrawingEntity* first = SurfaceInput(surface, 75, 1);
        DrawingEntity* second = SurfaceInput(surface, 75, 2);
        // Subtypes 33, 34 and 35 become operation numbers 0, 1 and 2, so the three cases have to
        // stay consecutive.
        return first && second ? AcisBooleanEntities(first, second, int16_t(subtype - 33), surface) : 0;
    }
    case 36:
        return RegenerateProfileSurface(surface) ? 1 : 0;
    case 50:
        return ProjectCurve(surface);
    case 51:
        return SliceBodies(surface);
    case 52:
        return SectionWithPlane(surface);
    case 53:
        return IntersectCurveWithBody(surface);
    case 55:
        return ExtractFaces(surface);
    case 57:
        return SheetFromFaces(surface);
    case 58: {
        DrawingEntity* source = SurfaceInput(surface, 94, 1);
        DynArray constraints;
        Inputs(surface, 94, constraints, 2);
        return source ? AcisRegenDeformation(source, surface, constraints.GetCount() ? &constraints : nullptr)
                      : 0;
    }
    case 60: {
        DrawingEntity* source = SurfaceInput(surface, 106, 1);
        DynArray curves;
        Inputs(surface, 106, curves, 2);
        double direction[3];
        if (!source || !DirectionOf(surface, direction))
            return 0;
        return AcisImprintCurves(source, surface, direction, &curves);
    }
    case 62:
        return MatchedSurface(surface);
    case 63: {
        DynArray boundaries, guides;
        Inputs(surface, 43, boundaries);
        Inputs(surface, 108, guides);
        return BuildTangentCoverNet(surface, &boundaries, &guides);
    }
    case 64: {
        DynArray curves;
        Inputs(surface, 43, curves);
        return AcisLawLoft(surface, &curves);
    }
    case 66: {
        DynArray sheets;
        Inputs(surface, 114, sheets);
        return AcisJoinSurfaces(&sheets, surface);
    }
    case 69: {
        DynArray curves;
        Inputs(surface, 119, curves);
        // This skin asks for three sections, one more than subtype 11 does.
        return curves.GetCount() >= 3 ? AcisSkinWiresPerSection(&curves, surface) : 0;
    }
    case 70:
        return Bend(surface);
    case 71: {
        DrawingEntity* source = SurfaceInput(surface, 102, 1);
        DrawingEntity* curve = SurfaceInput(surface, 102, 2);
        return source && curve ? AcisBendToCurve(source, curve, surface) : 0;
    }
    case 72:
        return SectionOfAllSolids(surface);
    case 74:
        return Warp(surface, 103, 74);
    case 75:
        return Warp(surface, 104, 75);
    case 76:
        return Warp(surface, 128, 76);
    case 223:
        return CopyOfSource(surface);
    case 225:
        return PlainSurface(surface);
    case 251:
        return NetOfCurveFamilies(surface);
    default:
        // Nothing to rebuild: the body stays as it is.
        return 1;
    }
}

} // namespace

// ---- Shared with the older infinite planes of the same subtypes ----

int16_t ProjectLinkedCurve(const DrawingEntity* entity, const double direction[3], DynArray* results) {
    DrawingEntity* curve = SurfaceInput(entity, 40, 1);
    DrawingEntity* target = SurfaceInput(entity, 40, 2);
    if (!curve || !target)
        return 0;
    return AcisProjectWire(curve, target, direction, 0, results);
}

int16_t SliceLinkedBodies(const DrawingEntity* entity, DynArray* results) {
    DrawingEntity* first = SurfaceInput(entity, 36, 1);
    DrawingEntity* second = SurfaceInput(entity, 36, 2);
    if (!first || !second)
        return 0;
    return AcisSliceWithBody(first, second, results);
}

int16_t SectionLinkedBody(const DrawingEntity* entity, DynArray* results) {
    auto* plane = dynamic_cast<InfinitePlaneEntity*>(SurfaceInput(entity, 37, 1));
    DrawingEntity* cut = SurfaceInput(entity, 37, 2);
    // An input of another type than an infinite plane turns into null in the cast and ends here,
    // before `results` is touched.
    if (!plane || !cut || !plane->points || plane->pointCount < 1)
        return 0;
    const Vec3 origin = plane->points[0];
    // A mesh is cut facet by facet and answers 1 even when nothing was hit; other entities answer
    // by the wrapper's success.
    if (cut->Kind() == kMeshKind) {
        SectionFacetsWithPlane(origin, plane->normal, cut, results);
        return 1;
    }
    const double point[3] = {origin.x, origin.y, origin.z};
    const double normal[3] = {plane->normal.x, plane->normal.y, plane->normal.z};
    return AcisPlanarSection(cut, point, normal, results) ? 1 : 0;
}

int16_t IntersectLinkedCurveAndBody(const DrawingEntity* entity, int most, DynArray* results) {
    DrawingEntity* curve = SurfaceInput(entity, 38, 1);
    DrawingEntity* body = SurfaceInput(entity, 38, 2);
    if (!curve || !body || most < 1)
        return 0;
    // The buffer has room for exactly `most` points and the wrapper is given the same limit, so
    // the two must change together. The loop below checks the count against it once more.
    std::vector<Vec3> hits(static_cast<size_t>(most));
    int16_t count = 0;
    if (!AcisIntersectCurveBody(body, curve, int16_t(most), hits.data(), &count))
        return 0;
    for (int16_t i = 0; i < count && i < most; ++i)
        results->Append(new PointEntity(&hits[size_t(i)]));
    return 1;
}

int16_t NetOfLinkedDirections(DrawingEntity* entity, int16_t form) {
    DynArray u, v;
    // The two curves are looked up separately, so a missing ordinal 1 does not hide ordinal 2, as
    // it would with Inputs.
    for (int n : {1, 2})
        if (DrawingEntity* curve = SurfaceInput(entity, 18, n))
            u.Append(curve);
    // Outside form 2, ordinals 3 to 5 are passed over. If the starting ordinal is missing, v stays
    // empty whatever follows it.
    Inputs(entity, 18, v, form == 2 ? 3 : 6);
    return AcisNetSurface(&u, &v, entity, 1);
}

int16_t SurfaceEntity::Regenerate() {
    // While regeneration is off, the call counts as success and changes nothing, the dirty flag
    // included.
    if (RegenerationOff())
        return 1;
    const uint8_t ownerState = attributes.ownerState;
    attributes.ownerState = 1; // not pickable while it is rebuilt
    displayState = kSurfaceRegenerating;
    // The inputs come first because the builders read their geometry. A failure here leaves the
    // body, bodyState and dirty flag as this function found them, unlike a failed construction.
    if (!RegenerateInputs(this)) {
        if (gAppState)
            gAppState->regenerationState = 0;
        attributes.ownerState = ownerState;
        displayState = kSurfaceDisplayNotBuilt;
        return 0;
    }
    // Kept only to compare addresses after the build. It must not be read through, since a builder
    // may have deleted that body.
    BODY* const before = body;
    const int16_t result = Construct(this);
    if (result > 0) {
        bodyState = kSurfaceBodyNormal;
        // Facets, display curves and extents were worked out from the old geometry, so they go
        // before the dependents are marked.
        FreeFacets();
        ClearDisplayCurves();
        delete extents;
        extents = nullptr;
        MarkDependentsDirty(0, this, 1);
        attributes.dirty = 0;
        displayState = kSurfaceDisplayNotBuilt;
        // A new body comes out facing the construction's way; a reversed surface turns it again. A body
        // that stayed is turned already.
        if (reversed && body && body != before)
            AcisReverseCurve(this);
    } else {
        // The dirty flag is cleared after a failure too, but the facets, display curves and
        // extents are kept and the dependents are not marked.
        attributes.dirty = 0;
        bodyState = kSurfaceBodyLost;
        displayState = kSurfaceDisplayNotBuilt;
    }
    attributes.ownerState = ownerState;
    // A negative answer from a wrapper becomes 0, so callers see only 0 or a positive value.
    return result > 0 ? result : 0;
}
