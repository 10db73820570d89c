// Tapers, edge tapers and scaling.
#include "AcisGEI/AcisTaper.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Platform/SysDraw.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"
#include "Kernel/Law.h"
#include "Kernel/LocalOps.h"
#include "Kernel/Separate.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

// The kernel takes at most this many faces in one taper, and an edge taper this many parting edges.
constexpr size_t kMostTaperFaces = 200;
// Both edge tapers stop collecting at this count without an error: parting edges beyond it stay
// untapered while the rest are tapered.
constexpr size_t kMostPartingEdges = 300;
// String table ids for the warning box of AcisEdgeTaperByCurves, shown when no curve yields a
// parting edge.
constexpr uint32_t kTextNoPartingEdge = 32;
constexpr uint32_t kTextEdgeTaperCaption = 33;

// The taper angle of the feature's faces, degrees: the face value of the last face that has one.
double FaceTaperAngle(SolidEntity* feature, const std::vector<int32_t>& ids) {
    // Stays 0 when no id has a parameter table, which AcisTaperFaces then treats as no taper at
    // all. Later entries overwrite earlier ones: face values 3 and 5 tilt all the faces by 5.
    double angle = 0;
    for (int32_t id : ids)
        if (SolidParamTable* table = FindSolidParamTable(feature, id))
            angle = table->Get(3);
    return angle;
}

// The feature's faces found on the body by their ids, in the order of the face list; `ids` gets the id of
// every entry, found or not.
std::vector<FACE*> TaperFaces(SolidEntity* feature, BODY* body, std::vector<int32_t>& ids) {
    std::vector<FACE*> faces;
    const int items = FeatureItemCount(feature);
    for (int i = 0; i < items; ++i) {
        // Reset for each item, so an entry whose id is not filled in is recorded as 0 rather than
        // as the previous entry's id.
        int32_t id = 0;
        FeatureItemId(feature, i, &id);
        ids.push_back(id);
        ENTITY* face = AcisFindFaceById(body, id, 0);
        // Past the limit the ids are still collected and only the faces are dropped, so the last
        // angle in the list can come from a face that is not itself tapered.
        if (face && faces.size() < kMostTaperFaces)
            faces.push_back(static_cast<FACE*>(face));
    }
    return faces;
}

// The two faces on either side of an edge; false unless there are at least two.
bool EdgeSides(EDGE* edge, FACE*& first, FACE*& last) {
    ENTITY_LIST faces;
    api_get_faces(edge, faces);
    // An edge with one face, such as the border of a sheet, has no second side to tilt. With more
    // than two faces the first and last of the kernel's list are taken and those between are
    // ignored.
    if (faces.count() < 2)
        return false;
    first = static_cast<FACE*>(faces[0]);
    last = static_cast<FACE*>(faces[faces.count() - 1]);
    return true;
}

} // namespace

// The work is done on a copy of the source body. Until AcisAttachBody binds that copy to the
// feature it belongs to this function, so each failing exit after the copy exists has to delete
// it.
outcome AcisTaperFaces(DrawingEntity* source, SolidEntity* feature) {
    // Starts as an error, so the early returns below count as failures for a caller that tests
    // ok().
    outcome result(1);
    BODY* copy = nullptr;
    if (!source || !feature || !feature->points || !AcisCopyBody(source, &copy) || !copy)
        return result;
    std::vector<int32_t> ids;
    std::vector<FACE*> faces = TaperFaces(feature, copy, ids);
    const double angle = FaceTaperAngle(feature, ids);
    // Tested before the empty face list, so a feature with angle 0 succeeds even when none of its
    // faces is found.
    if (std::fabs(angle) < 1e-7) {
        AcisAttachBody(feature, copy, 0);
        AcisTransferIds(AcisGetEntity(source), copy, 3);
        // A fresh outcome means success; `result` still holds the initial error here.
        return outcome();
    }
    if (faces.empty()) {
        api_del_entity(copy);
        return result;
    }
    // The kernel takes radians: a face value of 90 is passed as about 1.5708. All faces go in one
    // call, so they succeed or fail together.
    result = api_taper_faces(static_cast<int>(faces.size()), faces.data(), AcisPosition(feature->points[0]),
                             AcisUnitVectorFromPoint(feature->xAxis), angle * kDegToRad, kOrigin, kOrigin, 1);
    if (!result.ok()) {
        api_del_entity(copy);
        return result;
    }
    AcisAttachBody(feature, copy, 0);
    AcisTransferIds(AcisGetEntity(source), copy, 3);
    return result;
}

// Does the reporting that AcisTaperFaces leaves to its caller; only the answer 1 or 0 goes further
// up.
int16_t AcisRegenTaper(DrawingEntity* source, SolidEntity* feature) {
    if (!source || !feature)
        return 0;
    const outcome result = AcisTaperFaces(source, feature);
    if (result.ok())
        return 1;
    AcisShowErrorEntity(&result);
    AcisReportError(result, feature);
    return 0;
}

int16_t AcisRegenEdgeTaper(DrawingEntity* source, DynArray* curves, DrawingEntity* tool,
                           SolidEntity* feature) {
    // The tool takes precedence: when there is one, the curves are not looked at.
    if (tool)
        return AcisEdgeTaperFaces(source, tool, feature);
    return AcisEdgeTaperByCurves(source, curves, feature);
}

// The relation test judges the edge as a whole, and the containment test then judges its two ends
// separately, so an edge must pass both.
int16_t AcisIsEdgeOnTool(EDGE* edge, BODY* tool) {
    edge_entity_rel* relation = nullptr;
    const outcome related = api_edent_rel(edge, tool, relation);
    // Has to be evaluated before the delete, since it reads the relation object. The object is
    // released here on every path; deleting a null pointer does nothing.
    const bool on = related.ok() && relation && relation->relation() == 2;
    delete relation;
    if (!on)
        return 0;
    // Vertex coordinates are local to the body that owns the edge. The placement brings them into
    // model space before they are tested against the tool.
    SPAtransf placement;
    AcisGetBodyTransform(edge, placement);
    for (VERTEX* vertex : {edge->start(), edge->end()}) {
        // A missing end cannot rule the edge out; it is simply not tested.
        if (!vertex || !vertex->geometry())
            continue;
        point_containment containment = point_unknown;
        api_point_in_body(vertex->geometry()->coords() * placement, tool, containment, 1);
        // Only a definite "outside" rejects the edge. Points inside, on the boundary, or still
        // unknown after the call are accepted.
        if (containment == point_outside)
            return 0;
    }
    return 1;
}

// Imprints the cut on a copy of the source, gathers the edges along the cut with the face on
// either side, then tapers one side after the other. The tool is copied too, so neither input body
// is changed.
int16_t AcisEdgeTaperFaces(DrawingEntity* source, DrawingEntity* tool, SolidEntity* feature) {
    if (!source || !tool || !feature)
        return 0;
    BODY* copy = nullptr;
    BODY* toolCopy = nullptr;
    if (!AcisCopyBody(source, &copy) || !copy)
        return 0;
    if (!AcisCopyBody(tool, &toolCopy) || !toolCopy) {
        api_del_entity(copy);
        return 0;
    }
    // Every exit from here on goes through this. The tool copy is always discarded; the source
    // copy is kept only for a nonzero answer, because by then it is bound to the feature.
    auto finish = [&](int16_t answer) {
        api_del_entity(toolCopy);
        if (!answer)
            api_del_entity(copy);
        return answer;
    };
    // Taken before the imprint, so that edges which the cut adds can be told from those the body
    // already had.
    ENTITY_LIST before;
    api_get_edges(copy, before);
    BODY* graph = nullptr;
    outcome result = api_slice(copy, toolCopy, nullptr, graph);
    if (result.ok())
        result = api_imprint(copy, graph);
    // The graph is needed only for the imprint, and is deleted whether slice and imprint succeeded
    // or not.
    if (graph)
        api_del_entity(graph);
    if (!result.ok()) {
        AcisShowErrorEntity(&result);
        AcisReportError(result, nullptr);
        return finish(0);
    }
    // The parting edges are the new edges on the tool; each side list takes the face ahead of the parting
    // line along the taper direction first, so that each angle tilts the same side of every edge.
    const Vec3 direction = feature->xAxis;
    std::vector<FACE*> ahead, behind;
    std::vector<EDGE*> parting;
    ENTITY_LIST after;
    api_get_edges(copy, after);
    for (int i = 0; i < after.count() && parting.size() < kMostPartingEdges; ++i) {
        EDGE* edge = static_cast<EDGE*>(after[i]);
        FACE* first = nullptr;
        FACE* last = nullptr;
        // Being new is not enough. Cutting a box across gives four edges along the cut, but also
        // splits the four upright edges, and the pieces of those do not lie on the tool. EdgeSides
        // comes last and fills `first` and `last`, which are valid only once the whole test has
        // passed.
        if (before.lookup(edge) >= 0 || !AcisIsEdgeOnTool(edge, toolCopy) || !EdgeSides(edge, first, last))
            continue;
        // A 1 means that `last` lies further along the direction, so the swap puts the further
        // face first. On a tie the kernel's order stays.
        if (AcisIsFaceAhead(first, last, direction))
            std::swap(first, last);
        // The three lists run in parallel: entry i of each belongs to the same parting edge, and
        // the taper calls rely on that. A face bordering several parting edges appears once for
        // each.
        ahead.push_back(first);
        behind.push_back(last);
        parting.push_back(edge);
    }
    if (parting.empty())
        return finish(0);
    // The two sides get opposite signs: values 5 and 5 become about +0.0873 and -0.0873 radians.
    // AcisEdgeTaperByCurves uses the reverse signs.
    const double a1 = feature->paramValues[0] * kDegToRad;
    const double a2 = -(feature->paramValues[1] * kDegToRad);
    const SPAunit_vector along = AcisUnitVectorFromPoint(direction);
    const int count = static_cast<int>(parting.size());
    if (!api_edge_taper_faces(count, ahead.data(), parting.data(), along, a1, kOrigin, kOrigin, 1).ok())
        return finish(0);
    // A second value of 0 becomes -0.0 above, which still compares equal to 0, so the second taper
    // is skipped.
    if (a2 != 0 &&
        !api_edge_taper_faces(count, behind.data(), parting.data(), along, a2, kOrigin, kOrigin, 1).ok())
        return finish(0);
    // Must come before finish(1), which keeps the copy on the understanding that the feature now
    // holds it.
    AcisAttachBody(feature, copy, 0);
    return finish(1);
}

// Compares range, length and middle point in turn and stops at the first difference. The curves
// are evaluated without any body placement, so both edges must be given in the same space.
int16_t AcisEdgesCoincide(EDGE* a, EDGE* b) {
    if (!a || !b || !a->geometry() || !b->geometry())
        return 0;
    int16_t answer = 1;
    outcome own;
    AcisApiBlock(own, [&] {
        const double s1 = a->start_param(), e1 = a->end_param();
        const double s2 = b->start_param(), e2 = b->end_param();
        // Makes the match depend on parametrisation: an edge running 0 to 10 does not match one
        // along the same path that runs -10 to 0.
        if (std::fabs(s1 - s2) > 1e-6 || std::fabs(e1 - e2) > 1e-6) {
            answer = 0;
            return;
        }
        const curve& ca = a->geometry()->equation();
        const curve& cb = b->geometry()->equation();
        if (std::fabs(ca.length(s1, e1) - cb.length(s2, e2)) > 1e-6) {
            answer = 0;
            return;
        }
        // Separates edges that agree in range and length but lie elsewhere, such as two equal arcs
        // bulging to opposite sides. For a range of 0 to 10 both are evaluated at 5.
        const SPAvector gap = ca.eval_position(0.5 * (s1 + e1)) - cb.eval_position(0.5 * (s2 + e2));
        if (gap.len() > 0.00001)
            answer = 0;
    });
    return answer;
}

// Lays an iso-parametric curve across the face and takes the middle of its first edge. The origin
// is written first, so a caller gets a defined point on every path.
Vec3& AcisFaceIsoMidPoint(Vec3& out, FACE* face) {
    AcisMakePoint(out, 0, 0, 0);
    if (!face || !face->geometry())
        return out;
    outcome own;
    AcisApiBlock(own, [&] {
        SPAtransf placement;
        AcisGetBodyTransform(face, placement);
        const SPAbox box = get_face_box(face);
        // This kernel's u-iso runs along u at a fixed v: the middle of the v range crosses the face.
        const SPAinterval range = face->geometry()->equation().param_range_v(box);
        // Holds temporary edges, created in model space because the placement is passed in. For a
        // v range of 0 to 4 the curve is laid at v = 2. Holes or notches can break it into several
        // edges, of which only the first is measured.
        ENTITY_LIST edges;
        api_face_u_iso(0.5 * (range.start_pt() + range.end_pt()), face, placement, edges);
        if (edges.count() > 0) {
            EDGE* edge = static_cast<EDGE*>(edges[0]);
            if (edge->geometry()) {
                const double middle = 0.5 * (edge->start_param() + edge->end_param());
                AcisPointFromPosition(out, edge->geometry()->equation().eval_position(middle));
            }
        }
        // The iso edges are new entities belonging to this function, so all are deleted, including
        // those that were not measured.
        for (int i = 0; i < edges.count(); ++i)
            api_del_entity(edges[i]);
    });
    return out;
}

// Projects both face middles on the direction and compares them. With direction (0, 0, 2), middles
// at z = 1 and z = 3 give 0.5 and 1.5, so the answer is 1. The direction need not be of unit
// length, since the division scales both sides alike.
int16_t AcisIsFaceAhead(FACE* a, FACE* b, const Vec3& direction) {
    Vec3 pa, pb;
    AcisFaceIsoMidPoint(pa, a);
    AcisFaceIsoMidPoint(pb, b);
    const double length2 = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
    auto along = [&](const Vec3& p) {
        // A zero direction gives 0 for both faces instead of dividing by zero.
        return length2 <= 1e-9 ? 0.0 : (p.x * direction.x + p.y * direction.y + p.z * direction.z) / length2;
    };
    // Strictly greater, so faces level with each other answer 0 and callers leave their order
    // alone.
    return along(pb) > along(pa) ? 1 : 0;
}

// Unlike the tool version, which finds its parting edges by comparing edge lists, this one matches
// the edges of the imprinted copy against the curves. All changes are made to the copy, and each
// failure deletes it.
int16_t AcisEdgeTaperByCurves(DrawingEntity* source, DynArray* curves, SolidEntity* feature) {
    outcome result(1);
    BODY* copy = nullptr;
    if (!source || !curves || !feature || !AcisCopyBody(source, &copy) || !copy)
        return 0;
    // All curves are imprinted before any edge is looked up, because a later imprint can split an
    // edge that an earlier curve made.
    for (int i = 0; i < curves->GetCount(); ++i) {
        BODY* wire = nullptr;
        if (!AcisMakeWire(static_cast<DrawingEntity*>(curves->At(i)), &wire) || !wire) {
            api_del_entity(copy);
            return 0;
        }
        result = api_imprint(copy, wire);
        if (!result.ok()) {
            // Draws the offending curve so that the user can see which one failed; the wire must
            // therefore be deleted only afterwards.
            SYS_SetPen(1, 2, 1);
            SYS_SetColorIndex(3);
            AcisDrawEntity(wire, nullptr);
            AcisReportError(result, nullptr);
            api_del_entity(wire);
            api_del_entity(copy);
            return 0;
        }
        api_del_entity(wire);
    }
    // Each curve picks the first edge of the copy that it coincides with and that lies between two faces;
    // of its two faces the one ahead along the taper direction goes to the first side.
    const Vec3 direction = feature->xAxis;
    std::vector<FACE*> firstSide, secondSide;
    std::vector<EDGE*> parting;
    ENTITY_LIST edges;
    api_get_edges(copy, edges);
    for (int i = 0; i < curves->GetCount() && parting.size() < kMostPartingEdges; ++i) {
        // The curve's own kernel edge is used for matching, as the wire built for the imprint is
        // already gone. A curve without an edge is passed over.
        EDGE* curveEdge = AcisGetEntityEdge(static_cast<DrawingEntity*>(curves->At(i)));
        if (!curveEdge)
            continue;
        for (int j = 0; j < edges.count(); ++j) {
            EDGE* edge = static_cast<EDGE*>(edges[j]);
            ENTITY_LIST faces;
            // Exactly two faces are required here, while EdgeSides accepts more.
            if (!AcisEdgesCoincide(curveEdge, edge) || !api_get_faces(edge, faces).ok() || faces.count() != 2)
                continue;
            FACE* f0 = static_cast<FACE*>(faces[0]);
            FACE* f1 = static_cast<FACE*>(faces[1]);
            if (AcisIsFaceAhead(f0, f1, direction))
                std::swap(f0, f1);
            firstSide.push_back(f0);
            secondSide.push_back(f1);
            parting.push_back(edge);
            // One edge for each curve: without the break a curve could add several edges.
            break;
        }
    }
    if (parting.empty()) {
        api_del_entity(copy);
        ShowMessageBox(3, StringRef(kTextNoPartingEdge).GetString(),
                       StringRef(kTextEdgeTaperCaption).GetString());
        return 0;
    }
    // Values 5 and 5 give about -0.0873 for the side ahead and +0.0873 for the side behind.
    const double a1 = -(feature->paramValues[0] * kDegToRad);
    const double a2 = feature->paramValues[1] * kDegToRad;
    const SPAunit_vector along = AcisUnitVectorFromPoint(direction);
    const int count = static_cast<int>(parting.size());
    // A side whose angle is 0 is left as it is; either side may be the only one tapered.
    for (const auto& [faces, angle] : {std::make_pair(&firstSide, a1), std::make_pair(&secondSide, a2)}) {
        if (angle == 0)
            continue;
        result =
            api_edge_taper_faces(count, faces->data(), parting.data(), along, angle, kOrigin, kOrigin, 1);
        // A failure on either side throws the whole copy away, so a body with just one of two
        // requested sides tapered is never bound.
        if (!result.ok()) {
            AcisReportError(result, nullptr);
            api_del_entity(copy);
            return 0;
        }
    }
    AcisAttachBody(feature, copy, 0);
    return 1;
}

std::string AcisScaleLawText(double sx, double sy, double sz) {
    // Sized text: any factor, however long its digits, fits.
    std::ostringstream text;
    // Factors 2, 1 and 0.5 give "vec(2.000000x,1.000000y,0.500000z)". Fixed notation keeps
    // exponents out of the text, and anything beyond six decimals is rounded away.
    text << std::fixed << std::setprecision(6) << "vec(" << sx << "x," << sy << "y," << sz << "z)";
    return text.str();
}

// Turns the factors into a law and warps a spline copy with it. `body` is written only on success,
// and the caller then owns the new body.
int16_t AcisSpaceWarp(ENTITY* kernelEntity, BODY** body, Vec3 centre, double sx, double sy, double sz) {
    if (!kernelEntity || !body)
        return 0;
    // Built before the copy, so text that the kernel cannot parse leaves nothing else to undo.
    // Once made, the law is released with remove() on every path.
    law* scale = nullptr;
    if (!api_str_to_law(AcisScaleLawText(sx, sy, sz).c_str(), &scale, nullptr, 0).ok() || !scale)
        return 0;
    // A spline copy of a body; a face converts into a new sheet of its own.
    BODY* copy = nullptr;
    ENTITY* converted = nullptr;
    if (is_BODY(kernelEntity)) {
        if (api_copy_body(static_cast<BODY*>(kernelEntity), copy).ok() &&
            !api_convert_to_spline(copy, converted).ok()) {
            // The copy exists but could not be converted; clearing the pointer sends it to the
            // common failure exit below.
            api_del_entity(copy);
            copy = nullptr;
        }
    } else if (api_convert_to_spline(kernelEntity, converted).ok() && is_BODY(converted)) {
        copy = static_cast<BODY*>(converted);
    }
    if (!copy) {
        scale->remove();
        return 0;
    }
    const SPAvector toCentre(centre.x, centre.y, centre.z);
    // The law scales about the origin, so the centre is moved there first and back afterwards.
    // With centre x = 5 and factor 3, a point at x = 7 goes to 2, then 6, then 11.
    api_apply_transf(copy, translate_transf(-toCentre));
    const outcome warped = api_space_warp(copy, scale);
    scale->remove();
    if (!warped.ok()) {
        AcisShowErrorEntity(&warped);
        AcisReportError(warped, nullptr);
        api_del_entity(copy);
        return 0;
    }
    api_apply_transf(copy, translate_transf(toCentre));
    *body = copy;
    return 1;
}

// Always goes through the warp, even for three equal factors, unlike AcisScaleEntity.
int16_t AcisRegenScale(DrawingEntity* source, SolidEntity* feature) {
    BODY* copy = nullptr;
    if (!source || !feature || !AcisCopyBody(source, &copy) || !copy)
        return 0;
    BODY* scaled = nullptr;
    const int16_t done = AcisSpaceWarp(copy, &scaled, Vec3{0, 0, 0}, feature->paramValues[0],
                                       feature->paramValues[1], feature->paramValues[2]);
    // AcisSpaceWarp makes a body of its own, so this intermediate copy is finished with whether
    // the warp succeeded or not.
    api_del_entity(copy);
    if (!done || !scaled)
        return 0;
    AcisAttachBody(feature, scaled, 0);
    return 1;
}
