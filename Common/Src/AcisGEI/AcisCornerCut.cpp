// The corner cut: a flat face through points along the edges that meet at a corner, taken away from the
// solid at a convex corner and added at a concave one.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Blends.h"

#include <cmath>
#include <vector>

namespace {

// The polygon holds one point for each edge and the closing point.
constexpr int kMostCornerEdges = 9;

bool NearPoint(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}

int FaceCount(BODY* body) {
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    return faces.count();
}

} // namespace

Vec3 AcisPointAlongEdge(EDGE* edge, double distance, int16_t fromEnd) {
    Vec3 point{0, 0, 0};
    // After a kernel error the answer is the edge's start.
    AcisEvalEdgeAt(edge, edge && edge->sense() == REVERSED ? 1.0 : 0.0, &point, nullptr);
    outcome own;
    AcisApiBlock(own, [&] {
        CURVE* geometry = edge ? edge->geometry() : nullptr;
        if (!geometry)
            return;
        const curve& c = geometry->equation();
        double a = 0, b = 0;
        c.param_range(a, b);
        const double length = std::fabs(c.length(a, b));
        const double wanted = fromEnd ? length - distance : distance;
        // Measured from where the edge starts: the curve's start, or its end for a reversed edge.
        const double t = edge->sense() == REVERSED ? c.length_param(b, -wanted) : c.length_param(a, wanted);
        SPAtransf placement;
        AcisGetBodyTransform(edge, placement);
        AcisPointFromPosition(point, c.eval_position(t) * placement);
    });
    return point;
}

int16_t AcisCornerSheetSide(FACE* face, const ENTITY_LIST& edges, int16_t* convex) {
    int16_t same = 0;
    outcome own;
    AcisApiBlock(own, [&] {
        SPAunit_vector n = planar_face_normal(face);
        double sum[3] = {0, 0, 0};
        for (int i = 0; i < edges.count(); ++i) {
            auto* edge = static_cast<EDGE*>(edges[i]);
            CURVE* geometry = edge->geometry();
            if (!geometry)
                continue;
            const curve& c = geometry->equation();
            double a = 0, b = 0;
            c.param_range(a, b);
            const SPAposition p = c.eval_position((a + b) / 2);
            ENTITY_LIST faces;
            api_get_faces(edge, faces);
            if (faces.count() > 0) {
                auto* first = static_cast<FACE*>(faces[0]);
                SPAunit_vector normal;
                if (AcisPlacedSurfaceNormal(first, p, &normal)) {
                    const double sign = first->sense() == REVERSED ? -1 : 1;
                    sum[0] += sign * normal.x();
                    sum[1] += sign * normal.y();
                    sum[2] += sign * normal.z();
                }
            }
            const int kind = bl_edge_mid_convex(edge);
            *convex = kind == 1 || kind == 3;
        }
        const double count = edges.count() > 0 ? edges.count() : 1;
        const double dot = n.x() * sum[0] / count + n.y() * sum[1] / count + n.z() * sum[2] / count;
        same = dot >= 0 ? 1 : 0;
    });
    return same;
}

outcome AcisApplyCornerSheet(int16_t convex, int16_t same, BODY* sheet, BODY*& solid) {
    outcome own(0);
    const int before = FaceCount(solid);
    BODY* solidCopy = nullptr;
    BODY* sheetCopy = nullptr;
    api_copy_body(solid, solidCopy);
    api_copy_body(sheet, sheetCopy);
    // A concave corner's tool is the solid that fills it (made by AcisCornerCut): it is never turned.
    if (same && convex)
        api_reverse_body(sheet);
    own = convex ? api_subtract(sheet, solid) : api_unite(sheet, solid);
    // A boolean uses its tool up; a failed one leaves it.
    if (!own.ok())
        AcisDeleteUnboundBody(sheet);
    if (FaceCount(solid) >= before || !solidCopy || !sheetCopy) {
        AcisDeleteUnboundBody(solidCopy);
        AcisDeleteUnboundBody(sheetCopy);
        return own;
    }
    // The cut took faces away: the sheet faced the wrong way. Again on the copies, turned the other way.
    if (!same && convex)
        api_reverse_body(sheetCopy);
    own = convex ? api_subtract(sheetCopy, solidCopy) : api_unite(sheetCopy, solidCopy);
    if (!own.ok())
        AcisDeleteUnboundBody(sheetCopy);
    if (own.ok()) {
        AcisDeleteUnboundBody(solid);
        solid = solidCopy;
    } else {
        AcisDeleteUnboundBody(solidCopy);
    }
    return own;
}

int16_t AcisCornerCut(SolidEntity* feature, BODY*& body) {
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    ENTITY_LIST edges;
    double value = 0;
    if (!AcisEdgeSequence(feature, body, edges, &value))
        return 0;
    // The polygon has room for nine edges: more are refused rather than written past it.
    if (edges.count() > kMostCornerEdges) {
        AcisReportError(outcome(KERN_BAD_SIZE), nullptr);
        return 0;
    }
    const double distance = feature->paramValues[0];
    ENTITY_LIST corners;
    VERTEX* corner = AcisVertexBlends(distance, edges, 1.0, corners);
    if (!corner || !corner->geometry())
        return 0;
    Vec3 v{0, 0, 0};
    AcisPointFromPosition(v, corner->geometry()->coords() * placement);
    std::vector<Vec3> polygon;
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        Vec3 start{0, 0, 0}, end{0, 0, 0};
        AcisEvalEdgeAt(edge, 0.0, &start, nullptr);
        AcisEvalEdgeAt(edge, 1.0, &end, nullptr);
        // An edge that does not end at the corner gives no point and is left out of the polygon.
        if (NearPoint(start, v))
            polygon.push_back(AcisPointAlongEdge(edge, distance, edge->sense() == REVERSED ? 1 : 0));
        else if (NearPoint(end, v))
            polygon.push_back(AcisPointAlongEdge(edge, distance, edge->sense() == REVERSED ? 0 : 1));
    }
    if (polygon.size() < 3)
        return 0;
    polygon.push_back(polygon.front());
    BODY* sheet = nullptr;
    if (!AcisMakeWireFromPoints(polygon.data(), static_cast<int32_t>(polygon.size()), 0, &sheet) || !sheet)
        return 0;
    ENTITY_LIST faces;
    outcome own = api_cover_wires(sheet, nullptr, faces);
    if (own.ok() && faces.count() == 0) {
        AcisDeleteUnboundBody(sheet);
        return 0;
    }
    if (own.ok()) {
        auto* face = static_cast<FACE*>(faces[0]);
        outcome sided;
        AcisApiBlock(sided, [&] { face->set_sides(SINGLE_SIDED); });
        int16_t convex = 0;
        const int16_t same = AcisCornerSheetSide(face, edges, &convex);
        if (!convex) {
            // A flat sheet united with the solid adds nothing to it: the pocket behind the sheet is filled
            // by the sheet swept to the corner (what the prism holds beyond the pocket is inside the solid).
            const SPAunit_vector n = planar_face_normal(face);
            const double depth =
                (v.x - polygon[0].x) * n.x() + (v.y - polygon[0].y) * n.y() + (v.z - polygon[0].z) * n.z();
            own = api_sw_face_vec(face, 0, SPAvector(depth * n.x(), depth * n.y(), depth * n.z()), 0.0, 0);
        }
        if (own.ok())
            own = AcisApplyCornerSheet(convex, same, sheet, body);
        else
            AcisDeleteUnboundBody(sheet);
        if (own.ok())
            return 1;
    } else {
        AcisDeleteUnboundBody(sheet);
    }
    AcisReportError(own, nullptr);
    return 0;
}
