// Distances, reversal, faulty coedges as curves, the edge and face check reports, topology counts and
// ellipses from their axes.
#include "AcisGEI/AcisReports.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/ACurveEntity.h"
#include "Curves/CurveEntity.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"

#include "Kernel/Api.h"

#include <cmath>
#include <vector>

namespace {

constexpr int16_t kKeepCurves = 6; // AcisEdgeToCurveEntity: free-form curves stay kernel curves

void AppendCurve(DynArray* list, CurveEntity* curve) {
    DrawingEntity* entity = curve;
    list->Append(&entity);
}

} // namespace

int16_t AcisMinDistance(DrawingEntity* a, DrawingEntity* b, Vec3* onA, Vec3* onB, double* distance) {
    if (!a || !b)
        return 0;
    BODY* madeWires[2] = {nullptr, nullptr}; // wires made for polygons, deleted at the end
    ENTITY* kernel[2] = {nullptr, nullptr};
    DrawingEntity* entities[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        kernel[i] = AcisGetEntity(entities[i]);
        if (kernel[i])
            continue;
        const int16_t family = entities[i]->GetFamily();
        if (family == kCurveFamily)
            kernel[i] = AcisGetOrMakeEntity(entities[i]);
        else if (family == kPolygonKind && AcisMakeWire(entities[i], &madeWires[i]))
            kernel[i] = madeWires[i];
    }
    int16_t found = 0;
    if (kernel[0] && kernel[1]) {
        AcisInterruptGuard guard;
        guard.Suspend(0);
        SPAposition pa, pb;
        double d = 0;
        if (api_entity_entity_distance(kernel[0], kernel[1], pa, pb, d).ok()) {
            // Between two curves the kernel's first answer may be a local one; projecting back and forth
            // from it walks to the true nearest points.
            if (a->GetFamily() == kCurveFamily && b->GetFamily() == kCurveFamily) {
                SPAposition pa2, pb2 = pb;
                double d2 = d;
                if (api_entity_point_distance(kernel[0], pb, pa2, d2).ok() && std::fabs(d2 - d) > 0.001) {
                    for (int step = 0; step < 5; ++step) {
                        const bool toB = step % 2 == 0;
                        if (toB)
                            api_entity_point_distance(kernel[1], pa2, pb2, d2);
                        else
                            api_entity_point_distance(kernel[0], pb2, pa2, d2);
                    }
                    pa = pa2;
                    pb = pb2;
                    d = d2;
                }
            }
            if (onA)
                *onA = AcisToVec3(pa);
            if (onB)
                *onB = AcisToVec3(pb);
            if (distance)
                *distance = d;
            found = 1;
        }
    }
    for (BODY* wire : madeWires)
        if (wire)
            api_del_entity(wire);
    return found;
}

int16_t AcisReverseBody(BODY* body) {
    const outcome result = api_reverse_body(body);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    return 1;
}

bs3_curve AcisBs3CurveToRange(bs3_curve curve, double low, double high) {
    bs3_curve copy = bs3_curve_copy(curve);
    if (!copy)
        return nullptr;
    double start = 0, end = 0;
    bs3_curve_range(copy, start, end);
    const bool same = start == low && end == high;
    const bool negated = std::fabs(std::fabs(start) - std::fabs(high)) <= 1e-6 &&
                         std::fabs(std::fabs(end) - std::fabs(low)) <= 1e-6;
    if (same || negated)
        return copy;
    if (bs3_curve before = bs3_curve_split(copy, low))
        bs3_curve_delete(before);
    if (!copy)
        return nullptr;
    bs3_curve middle = bs3_curve_split(copy, high);
    if (copy)
        bs3_curve_delete(copy);
    return middle;
}

void AcisReverseCurve(DrawingEntity* entity) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (is_BODY(kernelEntity)) {
        AcisReverseBody(static_cast<BODY*>(kernelEntity));
        return;
    }
    if (!is_EDGE(kernelEntity))
        return;
    auto* edge = static_cast<EDGE*>(kernelEntity);
    if (!edge->geometry() || edge->geometry()->equation().type() != intcurve_type)
        return;
    // The spline is cut to the part the edge covers, in the curve's own parameters, so that an edge on
    // part of a reversed curve keeps its own part.
    double low = 0, high = 0;
    AcisEdgeCurveRange(edge, low, high);
    curve* copy = edge->geometry()->equation().trans_curve(SPAtransf());
    auto* spline = dynamic_cast<intcurve*>(copy);
    bs3_curve cut = spline ? AcisBs3CurveToRange(spline->cur(), low, high) : nullptr;
    delete copy;
    if (!cut)
        return;
    bs3_curve_reverse(cut);
    EDGE* reversed = nullptr;
    const outcome made = api_mk_ed_bs3_curve(cut, reversed);
    bs3_curve_delete(cut);
    if (!made.ok() || !reversed)
        return;
    // The new edge stands for the same curve: dimensions and features that name it by id still find it.
    AcisSetId(reversed, AcisGetId(edge));
    AcisSetEntity(entity, reversed);
    ENTITY* owner = nullptr;
    if (api_get_owner(edge, owner).ok() && owner == edge)
        api_del_entity(edge);
}

void AcisFaultyCoedgeCurves(DrawingEntity* entity, DynArray* curves) {
    ENTITY* body = AcisGetEntity(entity);
    ENTITY_LIST coedges, problems;
    if (!body || !curves || !api_get_coedges(body, coedges).ok())
        return;
    // The check only reads the body. A coedge is at fault when its edge, an end of it or its face is
    // listed: a loop that crosses itself is a fault of its face, shown by the face's boundary.
    if (!api_check_entity(body, &problems, nullptr).ok())
        return;
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    for (int i = 0; i < coedges.count(); ++i) {
        EDGE* edge = static_cast<COEDGE*>(coedges[i])->edge();
        if (!edge)
            continue;
        bool faulty = problems.lookup(edge) >= 0;
        for (VERTEX* end : {edge->start(), edge->end()})
            faulty = faulty || (end && problems.lookup(end) >= 0);
        ENTITY_LIST faces;
        api_get_faces(coedges[i], faces);
        for (int k = 0; !faulty && k < faces.count(); ++k)
            faulty = problems.lookup(faces[k]) >= 0;
        CurveEntity* curve = nullptr;
        if (faulty && AcisEdgeToCurveEntity(edge, placement, kKeepCurves, 2, &curve) && curve)
            AppendCurve(curves, curve);
    }
}

namespace {

struct ReportRow {
    check_status status;
    uint32_t text;
    int16_t code;
};

// The problems the reports name: the text that names each and the code the report answers.
constexpr ReportRow kReportRows[] = {
    {check_no_geometry, 17, 3},       {check_bad_range, 16, 2},     {check_off_surface, 18, 4},
    {check_self_intersecting, 19, 5}, {check_degenerate, 20, 6},    {check_not_closed, 21, 7},
    {check_bad_orientation, 22, 8},   {check_bad_tolerance, 23, 9}, {check_bad_topology, 24, 10},
};
constexpr uint32_t kReportHeading = 25;

// Walks the list: the last status the table names gives the text and code; 1 when none does.
int16_t Report(check_status_list* list, String* report) {
    int16_t code = 1;
    uint32_t text = 0;
    for (check_status_list* item = list; item; item = item->next())
        for (const ReportRow& row : kReportRows)
            if (row.status == item->status()) {
                code = row.code;
                text = row.text;
            }
    delete list;
    if (text && report) {
        *report = StringRef(kReportHeading).GetString();
        report->Append(u": ");
        report->Append(StringRef(text).GetString());
        report->AppendChar(u'\n');
    }
    return code;
}

} // namespace

int16_t AcisCheckEdgeReport(DrawingEntity* curve, String* report) {
    EDGE* edge = AcisGetEntityEdge(curve);
    if (!edge)
        return 0;
    check_status_list* list = nullptr;
    api_check_edge(edge, list);
    return Report(list, report);
}

int16_t AcisCheckFaceReport(DrawingEntity* entity, String* report) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    ENTITY_LIST faces;
    if (!kernelEntity || !api_get_faces(kernelEntity, faces).ok() || faces.count() == 0)
        return 0;
    if (report)
        report->Clear();
    check_status_list* list = nullptr;
    api_check_face(static_cast<FACE*>(faces[0]), list);
    return Report(list, report);
}

int32_t AcisCountTopology(DrawingEntity* entity, int16_t kind) {
    using Query = outcome (*)(ENTITY*, ENTITY_LIST&);
    static const Query kQueries[] = {api_get_lumps,  api_get_shells,   api_get_loops,    api_get_faces,
                                     api_get_wires,  api_get_edges,    api_get_coedges,  api_get_vertices,
                                     api_get_tedges, api_get_tcoedges, api_get_tvertices};
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity || kind < 1 || kind > int16_t(sizeof kQueries / sizeof kQueries[0]))
        return 0;
    ENTITY_LIST list;
    if (!kQueries[kind - 1](kernelEntity, list).ok())
        return 0;
    return list.count();
}

int16_t AcisEllipseFromAxes(CurveEntity** out, const Vec3* centre, const Vec3* normal, const Vec3* majorAxis,
                            double ratio, double startAngle, double endAngle) {
    if (!out || !centre || !normal || !majorAxis || !(ratio > 0))
        return 0;
    EDGE* edge = nullptr;
    const outcome made = api_mk_ed_ellipse(
        AcisPosition(*centre), SPAunit_vector(normal->x, normal->y, normal->z),
        SPAvector(majorAxis->x, majorAxis->y, majorAxis->z), ratio, startAngle, endAngle, edge);
    if (!made.ok() || !edge)
        return 0;
    const EdgePrefs* prefs = gPrefsManager ? gPrefsManager->edgeGroup : nullptr;
    const int level = prefs ? prefs->GetResolution(1) : 2;
    const int16_t result = AcisEdgeToCurveEntity(edge, SPAtransf(), kKeepCurves, level, out);
    api_del_entity(edge);
    return result;
}

int16_t AcisRepairCurveEntity(DrawingEntity* curve, double tolerance, DrawingEntity** out) {
    if (out)
        *out = nullptr;
    auto* source = dynamic_cast<CurveEntity*>(curve);
    if (!source || !out || !AcisGetEntityEdge(curve) || !(tolerance > 0))
        return 0;
    // The refit: a cubic B-spline over dense samples of the faulty edge, kept only when every sample of
    // the new curve lies within the tolerance of the old one.
    constexpr int kSamples = 200;
    std::vector<Vec3> samples(kSamples + 1);
    Vec3 tangent;
    for (int k = 0; k <= kSamples; ++k)
        if (!source->Evaluate(0, double(k) / kSamples, &samples[size_t(k)], &tangent))
            return 0;
    auto* refit = new ACurveEntity;
    refit->attributes.subtype = 20;
    if (!refit->RefitNurbData(samples.data(), int32_t(samples.size())) || !refit->Regenerate() ||
        !AcisGetEntityEdge(refit)) {
        refit->DeleteThis(1);
        return 0;
    }
    for (int k = 0; k <= kSamples; ++k) {
        Vec3 onRefit, nearest;
        double parameter = 0;
        if (!refit->Evaluate(0, double(k) / kSamples, &onRefit, &tangent) ||
            !source->ClosestPoint(0, onRefit, &nearest, &tangent, &parameter) ||
            std::sqrt((onRefit.x - nearest.x) * (onRefit.x - nearest.x) +
                      (onRefit.y - nearest.y) * (onRefit.y - nearest.y) +
                      (onRefit.z - nearest.z) * (onRefit.z - nearest.z)) > tolerance) {
            refit->DeleteThis(1);
            return 0;
        }
    }
    *out = refit;
    return 1;
}
