// Net surfaces through crossing curves and section edges, and the edges that section items stand for.
#include "AcisGEI/AcisNet.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <vector>

namespace {

bool IsBodyItem(DrawingEntity* e) {
    return e && (e->Kind() == kSolidKind || e->Kind() == kSurfaceKind);
}

// Gives the parameter values of a solid or surface, and seven zeros for null or any other kind, so
// callers can index the result without a null check.
const double* ValuesOf(DrawingEntity* entity) {
    static const double none[7] = {0, 0, 0, 0, 0, 0, 0};
    if (entity && entity->Kind() == kSolidKind)
        return static_cast<SolidEntity*>(entity)->paramValues;
    if (entity && entity->Kind() == kSurfaceKind)
        return static_cast<SurfaceEntity*>(entity)->paramValues;
    return none;
}

// Bodies made for one net, deleted when it ends.
struct NetBodies {
    // Runs on every way out of the scope that holds it, so whatever is listed here stays alive
    // through the kernel call and must not be deleted elsewhere.
    ~NetBodies() {
        for (ENTITY* e : entities)
            api_del_entity(e);
    }
    std::vector<ENTITY*> entities;
};

} // namespace

// One solid or surface in either list sends both lists down the section route; only lists without
// any go through wires. A zero `report` keeps a kernel failure silent, and an empty or null list
// gives 0 without a report in any case.
int16_t AcisNetSurface(DynArray* u, DynArray* v, DrawingEntity* entity, int16_t report) {
    if (!u || !v || !entity || u->GetCount() == 0 || v->GetCount() == 0)
        return 0;
    bool sections = false;
    for (DynArray* list : {u, v})
        for (int i = 0; i < list->GetCount(); ++i)
            sections = sections || IsBodyItem(EntityAt(list, i));
    outcome result;
    BODY* body = nullptr;
    result =
        sections ? AcisNetSections(result, u, v, entity, &body) : AcisNetWires(result, u, v, entity, &body);
    if (result.ok() && body) {
        api_body_to_2d(body);
        AcisAttachBody(entity, body, 0);
        return 1;
    }
    if (report)
        AcisReportError(result, nullptr);
    return 0;
}

// `*body` is written only on success, so the caller sets it to null beforehand.
outcome AcisNetWires(outcome& result, DynArray* u, DynArray* v, DrawingEntity* entity, BODY** body) {
    NetBodies made;
    std::vector<BODY*> wires[2];
    DynArray* lists[2] = {u, v};
    // The limit of 100 counts wires made, not items read: an item that gives no wire is passed
    // over and uses up no place.
    for (int d = 0; d < 2; ++d)
        for (int i = 0; lists[d] && i < lists[d]->GetCount() && wires[d].size() < 100; ++i) {
            BODY* wire = nullptr;
            if (AcisMakeWire(EntityAt(lists[d], i), &wire) && wire) {
                made.entities.push_back(wire);
                wires[d].push_back(wire);
            }
        }
    const double* values = ValuesOf(entity);
    BODY* out = nullptr;
    // Values 2 and 3 act as on/off switches here, while the section route reads the same two slots
    // as edge ids of the v list.
    result = api_net_wires(int(wires[0].size()), wires[0].data(), int(wires[1].size()), wires[1].data(), out,
                           logical(values[2]), logical(values[3]), 2.0, nullptr);
    if (result.ok())
        *body = out;
    return result;
}

// Turns each item into a record of one coedge and nets the two sets of records. The arrays have a
// fixed size because the records point into `coedges`, which must stay in place until the net call
// returns.
outcome AcisNetSections(outcome& result, DynArray* u, DynArray* v, DrawingEntity* entity, BODY** body) {
    constexpr int kMostRecords = 50;
    Loft_Connected_Coedge_List records[2][kMostRecords];
    COEDGE* coedges[2][kMostRecords] = {};
    int counts[2] = {0, 0};
    const double* values = ValuesOf(entity);
    DynArray* lists[2] = {u, v};
    // Copies and wires the section edges were taken from, kept until the net is made.
    NetBodies made;
    AcisApiBlock(result, [&] {
        for (int d = 0; d < 2; ++d)
            for (int i = 0; lists[d] && i < lists[d]->GetCount() && counts[d] < kMostRecords; ++i) {
                // The first item of a list has an edge id of its own and all later items share the
                // next one: for v (d = 1) item 0 takes values[2], and items 1, 2 and so on take
                // values[3].
                const int32_t id = int32_t(i == 0 ? values[2 * d] : values[2 * d + 1]);
                EDGE* edge = AcisSectionEdge(lists[d], i, id, 0);
                ENTITY_LIST found;
                // An item without an edge has nothing to give its section: it is left out.
                if (edge && get_owner(edge) != AcisGetEntity(EntityAt(lists[d], i)))
                    made.entities.push_back(get_owner(edge));
                if (!edge || !api_get_coedges(edge, found).ok() || found.count() == 0)
                    continue;
                // The count moves on only once a record is filled, so a skipped item leaves no gap
                // in the arrays handed to the kernel.
                Loft_Connected_Coedge_List& r = records[d][counts[d]];
                coedges[d][counts[d]] = static_cast<COEDGE*>(found[0]);
                r.n_list = 1;
                r.coedge_list = &coedges[d][counts[d]];
                r.coedge_orient = 0;
                r.cross_tg_attr = 1.0;
                r.law_list = nullptr;
                ++counts[d];
            }
    });
    BODY* out = nullptr;
    result = api_net_sections(counts[0], records[0], counts[1], records[1], out, 0, SPAresfit, nullptr);
    if (result.ok())
        *body = out;
    return result;
}

// Who owns the edge depends on the item. A solid without a matching face lends an edge of its own
// body, which must not be deleted; a surface, a solid with a face, and any other item give an edge
// of a newly made body that the caller has to delete through the edge's owner. `faceId` matters
// only for solids, and `edgeId` only for solids and surfaces.
EDGE* AcisSectionEdge(DynArray* items, int index, int32_t edgeId, int32_t faceId) {
    if (!items || index < 0 || index >= items->GetCount())
        return nullptr;
    DrawingEntity* item = EntityAt(items, index);
    if (!item)
        return nullptr;
    if (item->Kind() == kSurfaceKind) {
        BODY* copy = nullptr;
        if (edgeId < 1 || !AcisCopyBody(item, &copy) || !copy)
            return nullptr;
        return static_cast<EDGE*>(AcisFindEdgeById(copy, edgeId, 0));
    }
    if (item->Kind() == kSolidKind) {
        ENTITY* body = AcisGetEntity(item);
        if (edgeId < 1 || !body)
            return nullptr;
        auto* edge = static_cast<EDGE*>(AcisFindEdgeById(body, edgeId, 0));
        auto* face = static_cast<FACE*>(AcisFindFaceById(body, faceId, 0));
        if (!face)
            return edge;
        BODY* sheet = nullptr;
        FACE* faces[] = {face};
        api_sheet_from_ff(1, faces, sheet);
        // The sheet holds a copy of the face, so the matching edge is looked up by its shape, not
        // by its id.
        return edge && sheet ? AcisFindCopiedEdge(edge, sheet) : nullptr;
    }
    BODY* wire = nullptr;
    if (!AcisMakeWire(item, &wire) || !wire)
        return nullptr;
    ENTITY_LIST edges;
    api_get_edges(wire, edges);
    return static_cast<EDGE*>(edges[0]);
}

// Compares both curves at equal parameters, so a copy matches only if it kept the parametrization;
// the same shape with another one is not found. The first matching edge wins.
EDGE* AcisFindCopiedEdge(EDGE* edge, BODY* body) {
    if (!edge || !body || !edge->geometry())
        return nullptr;
    ENTITY_LIST edges;
    api_get_edges(body, edges);
    const double tolerance2 = SPAresabs * SPAresabs;
    for (int k = 0; k < edges.count(); ++k) {
        auto* candidate = static_cast<EDGE*>(edges[k]);
        if (!candidate->geometry())
            continue;
        bool failed = false;
        outcome own;
        AcisApiBlock(own, [&] {
            double start = candidate->start_param(), end = candidate->end_param();
            // A reversed edge runs against its curve, with negated parameters. Edge parameters -5
            // to -2 become 2 to 5 on the curve, which is what the evaluation below needs.
            if (candidate->sense() == 1) {
                const double s = start;
                start = -end;
                end = -s;
            }
            const curve& mine = edge->geometry()->equation();
            const curve& theirs = candidate->geometry()->equation();
            for (int i = 0; i < 10 && !failed; ++i) {
                // Ten samples from the start up to nine tenths of the range: for 2 to 4 these are
                // 2.0, 2.2 and so on to 3.8. The end point itself is not compared.
                const double t = start + i * 0.1 * (end - start);
                const SPAvector d = mine.eval_position(t) - theirs.eval_position(t);
                // The negated comparison also rejects a distance that is not a number, which a
                // plain "greater than" test would let through.
                failed = d.x() * d.x() > tolerance2 || d.y() * d.y() > tolerance2 ||
                         d.z() * d.z() > tolerance2 || !(d % d < tolerance2);
            }
        });
        if (!failed)
            return candidate;
    }
    return nullptr;
}
