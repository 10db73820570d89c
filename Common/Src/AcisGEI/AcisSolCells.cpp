// Cellular booleans and cuts with a tool: the split of two solids into every region they bound, and the
// cut of a solid by a curve, plane, sheet or solid that keeps one side or one piece.
#include "AcisGEI/AcisSolCells.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisGEI/AcisTransform.h"
#include "Curves/CurveEntity.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Platform/SysDraw.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Cells.h"
#include "Kernel/Separate.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr int kGroupFamily = 22;
// The radius of the disk that stands for an infinite plane, unless the base reaches further.
constexpr double kPlaneDiskRadius = 300.0;

void DeleteBodyList(std::initializer_list<BODY*> bodies) {
    for (BODY* body : bodies)
        if (body)
            api_del_entity(body);
}

SPAbox BodyBox(BODY* body) {
    return get_body_box(body, body->transform() ? &body->transform()->transform() : nullptr, 0);
}

// How far a tool swept from the wire must reach each way to cross the base from wherever the wire lies:
// the largest of the base box's diagonal, the wire box's diagonal, the distance from the wire box's low
// corner to the base box's high corner, and the diagonal of the box round both (no point of the wire is
// further than that from any point of the base); 50 when the base has no box.
double ToolReach(DrawingEntity* base, BODY* wire) {
    Vec3 low, high;
    if (!AcisGetEntityBox(base, 0, low, high))
        return 50.0;
    const SPAbox box = BodyBox(wire);
    Vec3 wireLow, wireHigh;
    AcisPointFromPosition(wireLow, box.low());
    AcisPointFromPosition(wireHigh, box.high());
    const Vec3 bothLow{std::min(low.x, wireLow.x), std::min(low.y, wireLow.y), std::min(low.z, wireLow.z)};
    const Vec3 bothHigh{std::max(high.x, wireHigh.x), std::max(high.y, wireHigh.y),
                        std::max(high.z, wireHigh.z)};
    return std::max({PointDistance(wireLow, high), PointDistance(low, high), PointDistance(wireLow, wireHigh),
                     PointDistance(bothLow, bothHigh)});
}

// The wire moved back by the reach and swept twice the reach along the direction.
BODY* SweepToolWire(BODY* wire, DrawingEntity* base, const Vec3& direction) {
    const double reach = ToolReach(base, wire);
    Vec3 unit;
    Vec3(direction).Normalize(unit);
    api_apply_transf(wire, translate_transf(SPAvector(-reach * unit.x, -reach * unit.y, -reach * unit.z)));
    sweep_options options;
    BODY* swept = nullptr;
    const outcome made = api_sweep_with_options(
        wire, SPAvector(2 * reach * unit.x, 2 * reach * unit.y, 2 * reach * unit.z), &options, swept);
    if (!made.ok()) {
        api_del_entity(wire);
        return nullptr;
    }
    return swept ? swept : wire;
}

// A disk for the plane large enough to pass beyond every corner of the body's box, so that the cut goes
// right across whatever the size of the base.
BODY* PlaneDisk(DrawingEntity* plane, BODY* base) {
    double radius = kPlaneDiskRadius;
    if (plane->pointCount > 0 && plane->points) {
        const SPAbox box = BodyBox(base);
        const Vec3& origin = plane->points[0];
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 at{corner & 1 ? box.high().x() : box.low().x(),
                          corner & 2 ? box.high().y() : box.low().y(),
                          corner & 4 ? box.high().z() : box.low().z()};
            radius = std::max(radius, 2 * PointDistance(origin, at) + 1);
        }
    }
    return AcisMakePlanarDisk(plane, radius);
}

// The sheet tool of a cut and whether it is to be oriented afterwards; null when the family gives none.
// A solid tool is handled before this is asked.
BODY* SheetTool(DrawingEntity* tool, DynArray* tools, DrawingEntity* base, BODY* baseBody,
                SolidEntity* feature, bool reverseSurface, bool* orient) {
    *orient = false;
    BODY* made = nullptr;
    switch (tool->GetFamily()) {
    case kCurveFamily:
    case kPolygonKind:
    case kGroupFamily:
        made = tools && tools->GetCount() > 1 ? AcisMakeCutToolFromCurves(tools, base, feature->xAxis)
                                              : AcisMakeCutToolFromCurve(feature, tool, base, feature->xAxis);
        // A closed planar curve sweeps into a solid, which needs no side chosen.
        *orient = made && !AcisIsBodyClosed(made, 0);
        return made;
    case kInfinitePlaneKind:
        made = PlaneDisk(tool, baseBody);
        if (made)
            api_reverse_body(made);
        return made;
    case kSurfaceKind:
        if (!AcisCopyBody(tool, &made) || !made)
            return nullptr;
        if (reverseSurface)
            api_reverse_body(made);
        *orient = true;
        return made;
    default:
        return nullptr;
    }
}

} // namespace

int16_t AcisSubtractOrIntersect(DrawingEntity* a, DrawingEntity* b, int16_t filter, DynArray* pieces) {
    outcome cellular(0);
    if (AcisCellularBoolean(a, b, filter, pieces, cellular))
        return 1;
    if (AcisInterruptMarked())
        return 0;
    BODY* copies[6] = {};
    for (int i = 0; i < 6; ++i)
        if (!AcisCopyBody(i < 3 ? a : b, &copies[i]) || !copies[i] || AcisInterruptMarked()) {
            for (BODY* copy : copies)
                DeleteBodyList({copy});
            return 0;
        }
    BODY *a1 = copies[0], *a2 = copies[1], *a3 = copies[2], *b1 = copies[3], *b2 = copies[4], *b3 = copies[5];
    // A minus B into A1, A and B into B2, B minus A into B3; each tool is used up by its boolean.
    outcome made = api_subtract(b1, a1);
    if (made.ok()) {
        b1 = nullptr;
        made = api_intersect(a2, b2);
    }
    if (made.ok()) {
        a2 = nullptr;
        made = api_subtract(a3, b3);
    }
    if (!made.ok()) {
        AcisReportError(made, nullptr);
        DeleteBodyList({a1, a2, a3, b1, b2, b3});
        return 0;
    }
    AcisSeparateIntoArray(a1, pieces);
    AcisSeparateIntoArray(b2, pieces);
    AcisSeparateIntoArray(b3, pieces);
    return static_cast<int16_t>(pieces->GetCount());
}

int16_t AcisCellularBoolean(DrawingEntity* a, DrawingEntity* b, int16_t filter, DynArray* pieces,
                            outcome& result) {
    if (!a || !b || !pieces)
        return 0;
    BODY* tool = nullptr;
    BODY* blank = nullptr;
    if (!AcisCopyBody(a, &tool) || !tool)
        return 0;
    if (!AcisCopyBody(b, &blank) || !blank) {
        DeleteBodyList({tool});
        return 0;
    }
    BODY* none = nullptr;
    result = api_boolean(tool, blank, BOOL_CELLULAR_UNION, NDBOOL_KEEP_NEITHER, none);
    if (!result.ok()) {
        DeleteBodyList({tool, blank});
        return 0;
    }
    ENTITY_LIST bodies;
    bodies.add(blank);
    result = api_ct_attach(bodies);
    if (!result.ok()) {
        DeleteBodyList({blank});
        return 0;
    }
    ENTITY_LIST cells;
    get_all_cells(bodies, cells);
    for (int i = 0; i < cells.count(); ++i) {
        BODY* piece = nullptr;
        result = api_ct_copy_cell(static_cast<CELL*>(cells[i]), piece);
        if (!result.ok())
            continue;
        if (AcisIsCellAcceptable(a, piece, filter))
            pieces->Append(piece);
        else
            api_del_entity(piece);
    }
    // The cells go with the body that held them.
    DeleteBodyList({blank});
    return 1;
}

int16_t AcisIsCellAcceptable(DrawingEntity* a, BODY* piece, int16_t filter) {
    ENTITY* own = AcisGetEntity(a);
    if (filter == 0 || !own || !piece)
        return 1;
    ENTITY_LIST ownFaces, pieceFaces;
    api_get_faces(own, ownFaces);
    api_get_faces(piece, pieceFaces);
    if (ownFaces.count() == 0 || pieceFaces.count() == 0)
        return 1;
    std::set<int32_t> ownIds;
    for (int i = 0; i < ownFaces.count(); ++i)
        ownIds.insert(AcisGetId(ownFaces[i]));
    bool foreignFace = false;
    for (int i = 0; i < pieceFaces.count() && !foreignFace; ++i)
        foreignFace = ownIds.count(AcisGetId(pieceFaces[i])) == 0;
    if (!foreignFace)
        return 1;
    // A face from B: the piece is one of A's only when none of its edges keeps clear of A.
    ENTITY_LIST edges;
    api_get_edges(piece, edges);
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        if (!edge->geometry())
            continue;
        edge_entity_rel* relation = nullptr;
        const bool tested = api_edent_rel(edge, own, relation).ok();
        const bool clear = tested && relation && relation->flag() == 1;
        delete relation;
        if (clear)
            return 0;
    }
    return 1;
}

int16_t AcisSeparateIntoArray(BODY* body, DynArray* pieces) {
    int count = 0;
    BODY** lumps = nullptr;
    if (!body || !api_separate_body(body, count, lumps).ok()) {
        // Nothing can be handed on: the body goes rather than being lost.
        DeleteBodyList({body});
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        BODY* lump = lumps[i];
        if (!AcisCheckBody(lump)) {
            BODY* healed = nullptr;
            const int16_t repaired = AcisHealOneBody(lump, &healed, 0);
            api_del_entity(lump);
            if (!repaired || !healed)
                continue;
            lump = healed;
        }
        pieces->Append(lump);
    }
    delete[] lumps;
    return 1;
}

int16_t AcisCutWithTool(DrawingEntity* base, DynArray* tools, SolidEntity* feature) {
    if (!tools || !feature)
        return 0;
    auto* tool = static_cast<DrawingEntity*>(tools->At(0));
    if (feature->optionWords[1] == 0)
        return AcisCutWithSheet(base, tool, feature);
    BODY* copy = nullptr;
    if (!tool || !AcisCopyBody(base, &copy) || !copy)
        return 0;
    if (tool->GetFamily() == kSolidKind) {
        DeleteBodyList({copy});
        return AcisKeepPieceNearPoint(base, tool, feature);
    }
    bool orient = false;
    BODY* cutter = SheetTool(tool, tools, base, copy, feature, feature->optionWords[1] >= 2, &orient);
    if (!cutter) {
        DeleteBodyList({copy});
        return 0;
    }
    AcisMakeSheetSingleSided(cutter);
    const int16_t reversed = feature->optionWords[0] != 0 ? 1 : 0;
    if (reversed)
        api_reverse_body(cutter);

    BODY* result = nullptr;
    BODY* used = nullptr;
    outcome made = api_copy_body(copy, result);
    if (made.ok())
        made = api_copy_body(cutter, used);
    if (made.ok())
        made = api_subtract(used, result);
    if (!made.ok()) {
        AcisReportError(made, feature);
        DeleteBodyList({copy, cutter, result, used});
        return 0;
    }
    if (orient)
        AcisOrientCutTool(reversed, 0, tool, feature->xAxis, cutter, copy, &result);
    DeleteBodyList({copy, cutter});
    AcisAttachBody(feature, result, 0);
    return 1;
}

int16_t AcisSubtractReversedCopy(DrawingEntity* body, DynArray* cutters, SolidEntity* feature) {
    if (!body || !AcisGetEntity(body) || !cutters || cutters->GetCount() < 1)
        return 0;
    return AcisCutWithTool(body, cutters, feature);
}

int16_t AcisCutWithSheet(DrawingEntity* base, DrawingEntity* tool, SolidEntity* feature) {
    if (!tool || !feature)
        return 0;
    BODY* copy = nullptr;
    if (!AcisCopyBody(base, &copy) || !copy)
        return 0;
    const int family = tool->GetFamily();
    BODY* cutter = nullptr;
    switch (family) {
    case kCurveFamily:
    case kGroupFamily:
        cutter = AcisMakeCutToolFromCurve(feature, tool, base, feature->xAxis);
        break;
    case kInfinitePlaneKind:
        cutter = PlaneDisk(tool, copy);
        if (cutter)
            api_reverse_body(cutter);
        break;
    case kSolidKind:
        DeleteBodyList({copy});
        return AcisKeepPieceNearPoint(base, tool, feature);
    case kSurfaceKind:
        if (AcisCopyBody(tool, &cutter) && cutter)
            api_reverse_body(cutter);
        break;
    default:
        break;
    }
    if (!cutter) {
        DeleteBodyList({copy});
        return 0;
    }
    if (feature->optionWords[0] != 0)
        api_reverse_body(cutter);
    // Outside the kernel's block, as the faces are only marked.
    ENTITY_LIST faces;
    api_get_faces(cutter, faces);
    for (int i = 0; i < faces.count(); ++i) {
        auto* face = static_cast<FACE*>(faces[i]);
        if (face->sides() == DOUBLE_SIDED && face->cont() == BOTH_OUTSIDE)
            face->set_sides(SINGLE_SIDED);
    }
    const outcome made = api_subtract(cutter, copy);
    if (!made.ok()) {
        AcisReportError(made, feature);
        DeleteBodyList({copy, cutter});
        return 0;
    }
    AcisAttachBody(feature, copy, 0);
    return 1;
}

BODY* AcisMakeCutToolFromCurve(SolidEntity*, DrawingEntity* curve, DrawingEntity* base,
                               const Vec3& direction) {
    BODY* wire = nullptr;
    if (!curve || !base || !AcisMakeWire(curve, &wire) || !wire)
        return nullptr;
    return SweepToolWire(wire, base, direction);
}

BODY* AcisMakeCutToolFromCurves(DynArray* curves, DrawingEntity* base, const Vec3& direction) {
    EDGE* first = nullptr;
    BODY* wire = nullptr;
    if (!curves || curves->GetCount() == 0 || !base || !AcisMakeWireFromCurves(curves, 1, &first, &wire) ||
        !wire)
        return nullptr;
    return SweepToolWire(wire, base, direction);
}

int16_t AcisKeepPieceNearPoint(DrawingEntity* base, DrawingEntity* tool, SolidEntity* feature) {
    if (!feature)
        return 0;
    DynArray pieces;
    outcome split(0);
    if (!AcisCellularBoolean(base, tool, 0, &pieces, split)) {
        // A body that could not be copied was reported by the copy.
        if (!split.ok())
            AcisReportError(split, nullptr);
        return 0;
    }
    const Vec3 pick{feature->paramValues[2], feature->paramValues[3], feature->paramValues[4]};
    int nearest = -1;
    double best = 100000000.0;
    for (int i = 0; i < pieces.GetCount(); ++i) {
        Vec3 on;
        double u = 0, v = 0;
        int32_t faceId = -1;
        if (!AcisPickFace(static_cast<BODY*>(pieces.At(i)), pick, on, &u, &v, &faceId))
            continue;
        const double distance = PointDistance(on, pick);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    int kept = nearest;
    if (nearest >= 0 && feature->optionWords[0] != 0) {
        kept = nearest + feature->optionWords[0];
        if (kept < 0 || kept >= pieces.GetCount()) {
            feature->optionWords[0] = 0;
            kept = nearest;
        }
    }
    for (int i = 0; i < pieces.GetCount(); ++i)
        if (i != kept)
            api_del_entity(static_cast<BODY*>(pieces.At(i)));
    if (kept < 0) {
        AcisReportError(split.ok() ? outcome(KERN_FAILED) : split, nullptr);
        return 0;
    }
    AcisAttachBody(feature, static_cast<BODY*>(pieces.At(kept)), 0);
    return 1;
}

void AcisOrientCutTool(int16_t reversed, int16_t draw, DrawingEntity* tool, const Vec3& direction,
                       BODY* toolBody, BODY* baseBody, BODY** result) {
    if (!tool || !toolBody || !baseBody || !result || !*result)
        return;
    api_change_body_trans(*result, nullptr, 0);
    Vec3 centre;
    if (!AcisEdgeMidpointCentroid(*result, draw, centre))
        return;
    Vec3 normal{0, 0, 0};
    const int family = tool->GetFamily();
    if (family == kSurfaceKind) {
        Vec3 on, position, faceNormal;
        double u = 0, v = 0;
        int32_t faceId = -1;
        if (!AcisPickFace(toolBody, centre, on, &u, &v, &faceId) ||
            !AcisEvalFace(toolBody, faceId, u, v, position, faceNormal))
            return;
        faceNormal.Normalize(normal);
        // The tool body was turned round for the reversed flag after its side was chosen, and the flag is
        // weighed below: the normal that chooses is the tool's own, as a curve tool's is.
        if (reversed)
            normal.Negate(normal);
    } else if (family == kCurveFamily) {
        auto* curve = dynamic_cast<CurveEntity*>(tool);
        Vec3 at, tangent{0, 0, 0};
        if (!curve)
            return;
        curve->ClosestPoint(0, centre, &at, &tangent, nullptr);
        Vec3 unit;
        tangent.Normalize(unit);
        Cross(direction, unit).Normalize(normal);
    } else {
        // A polygon or group tool has no one normal: the cut stays as the subtraction made it.
        return;
    }
    Vec3 nearest;
    double u = 0, v = 0;
    int32_t faceId = -1;
    if (!AcisPickFace(toolBody, centre, nearest, &u, &v, &faceId))
        return;
    if (draw) {
        DrawPointCross(centre);
        DrawPointCross(nearest);
    }
    Vec3 towards;
    (nearest - centre).Normalize(towards);
    const double side = Dot(normal, towards);
    if ((!reversed && side >= 0) || (reversed && side <= 0))
        return;
    api_reverse_body(toolBody);
    BODY* other = nullptr;
    if (api_boolean(toolBody, baseBody, BOOL_SUBTRACTION, NDBOOL_KEEP_BOTH, other).ok() && other) {
        api_del_entity(*result);
        *result = other;
    }
}

int16_t AcisEdgeMidpointCentroid(BODY* body, int16_t draw, Vec3& out) {
    ENTITY_LIST edges;
    if (!body || !api_get_edges(body, edges).ok() || edges.count() == 0)
        return 0;
    Vec3 sum{0, 0, 0};
    int counted = 0;
    outcome own(0);
    AcisApiBlock(own, [&] {
        for (int i = 0; i < edges.count(); ++i) {
            auto* edge = static_cast<EDGE*>(edges[i]);
            // A wire's edge may run against its curve, its parameters then negated.
            const double middle =
                (edge->start_param() + edge->end_param()) / 2 * (edge->sense() == REVERSED ? -1 : 1);
            if (draw) {
                SYS_SetPen(1, 2, 1);
                SYS_SetColorIndex(3);
                AcisDrawEntity(edge, nullptr);
            }
            if (!edge->geometry() || AcisEdgeLength(edge) <= 0.00001)
                continue;
            Vec3 at;
            AcisPointFromPosition(at, edge->geometry()->equation().eval_position(middle));
            sum = sum + at;
            ++counted;
        }
    });
    if (counted == 0)
        return 0;
    out = (1.0 / counted) * sum;
    if (draw)
        DrawPointCross(out);
    return 1;
}
