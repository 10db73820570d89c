// Lofts of surface entities: section records built from section edges, handed to the kernel's loft
// between coedges, the sheet bound to the entity.
#include "AcisGEI/AcisSrfLoft.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisNet.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Shell/MessageBox.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Law.h"
#include "Kernel/Lofting.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

// Turns chosen edges of solids, surfaces and curves into section records, has the kernel loft
// between them and binds the resulting sheet to the surface entity. The entity's own fields are
// the input: ids, tangent magnitudes and flags are read from them before the sheet is attached.
// The three lofts fill a Records object, pass its array to the kernel and finish in BindLoft. The
// records point into that object and at coedges of its working bodies, so it has to outlive the
// kernel call; its destructor then deletes those bodies on early returns as well.
constexpr size_t kMaxRecords = 100;
constexpr int kMaxGuides = 100;
constexpr int kMaxLawItems = 10;
constexpr uint32_t kTextCaption = 1;
constexpr uint32_t kTextTooManyLawItems = 5016;
// A direction of length 1 turning in the plane z = 0, with t as the angle in radians: t = 0 gives
// (1,0,0), t = pi/2 gives (0,1,0).
const char kApexLaw[] = "vec(cos(t),sin(t),0)";

// Section records with the coedge arrays they point at, and the working bodies the section edges came
// from, deleted when the loft is done (never a body an entity holds).
class Records {
public:
    explicit Records(std::vector<ENTITY*> keep = {}) : keep_(std::move(keep)) {}
    ~Records() {
        for (ENTITY* owner : owners_)
            api_del_entity(owner);
    }
    // A copy would list the same bodies and delete them a second time.
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // The edge's first coedge, its body kept for deleting; null when it has none.
    COEDGE* CoedgeOf(EDGE* edge) {
        if (!edge)
            return nullptr;
        ENTITY* owner = nullptr;
        // Edges of one body share an owner, so a body already listed is not added again; a second
        // entry would make the destructor delete it twice. This also covers sheets and copies
        // taken earlier through Own.
        if (api_get_owner(edge, owner).ok() && owner &&
            std::find(keep_.begin(), keep_.end(), owner) == keep_.end() &&
            std::find(owners_.begin(), owners_.end(), owner) == owners_.end())
            owners_.push_back(owner);
        ENTITY_LIST coedges;
        if (!api_get_coedges(edge, coedges).ok() || coedges.count() == 0)
            return nullptr;
        return static_cast<COEDGE*>(coedges[0]);
    }
    // A record of the coedges; the hundredth place is taken again once full.
    void Add(std::vector<COEDGE*> coedges, int orient, double magnitude, law** laws = nullptr) {
        // The vector is stored before its address is taken, because the record keeps a bare
        // pointer into it. The vector of a replaced record stays here, unused, until the object
        // goes.
        coedges_.push_back(std::move(coedges));
        Loft_Connected_Coedge_List record;
        record.n_list = int(coedges_.back().size());
        record.coedge_list = coedges_.back().data();
        record.coedge_orient = orient;
        record.cross_tg_attr = magnitude;
        record.law_list = laws;
        // With 120 usable sections the first 99 records stand and the hundredth is overwritten 20
        // times, ending as section 120.
        if (list_.size() < kMaxRecords)
            list_.push_back(record);
        else
            list_.back() = record;
    }
    // Takes a body over without looking for a duplicate, so it is handed in once and before
    // CoedgeOf sees one of its edges.
    void Own(ENTITY* owner) { owners_.push_back(owner); }
    int Count() const { return int(list_.size()); }
    Loft_Connected_Coedge_List* Data() { return list_.data(); }

private:
    std::vector<ENTITY*> keep_;
    std::vector<ENTITY*> owners_;
    // A deque leaves its elements in place as it grows at the end, so the coedge_list pointers of
    // earlier records stay valid.
    std::deque<std::vector<COEDGE*>> coedges_;
    std::vector<Loft_Connected_Coedge_List> list_;
};

// Kernel edges of the guide curves (those that make none skipped, at most 100), deleted when done.
class GuideEdges {
public:
    explicit GuideEdges(DynArray* guides) {
        // The cap counts edges made, not guides read: 130 guides of which 40 make no edge give 90
        // edges. A null list gives none.
        for (int i = 0; guides && i < guides->GetCount() && int(edges_.size()) < kMaxGuides; ++i) {
            EDGE* edge = nullptr;
            if (AcisMakeEdge(static_cast<DrawingEntity*>(guides->At(i)), &edge) && edge)
                edges_.push_back(edge);
        }
    }
    ~GuideEdges() {
        for (EDGE* edge : edges_) {
            // Deleting the owner takes the edge with it; the edge is deleted by itself when no
            // owner is found.
            ENTITY* owner = nullptr;
            api_get_owner(edge, owner);
            api_del_entity(owner ? owner : edge);
        }
    }
    GuideEdges(const GuideEdges&) = delete;
    GuideEdges& operator=(const GuideEdges&) = delete;
    int Count() const { return int(edges_.size()); }
    EDGE** Data() { return edges_.data(); }

private:
    std::vector<EDGE*> edges_;
};

bool HasGuides(DynArray* guides) {
    return guides && guides->GetCount() > 0;
}

// The lofts' common end: a double-sided sheet bound, or the failure reported once naming nothing.
int16_t BindLoft(const outcome& result, BODY* body, SurfaceEntity* entity) {
    // Nothing is attached on this path, so the entity keeps the body it had.
    if (!result.ok() || !body) {
        AcisReportError(result, nullptr);
        return 0;
    }
    api_body_to_2d(body);
    AcisAttachBody(entity, body, 0);
    return 1;
}

// Ids are stored as doubles. 7.9 gives 7, while NaN or infinity gives 0, which LoftItemEdge takes
// as no edge for a solid or a surface.
int32_t Truncated(double value) {
    return std::isfinite(value) ? int32_t(value) : 0;
}

} // namespace

int16_t AcisLoftSections(DynArray* sections, DynArray* guides, SurfaceEntity* entity) {
    if (!sections || !entity)
        return 0;
    // The cast keeps the low 16 bits as a signed number: 65537 gives 1 and 65536 gives 0.
    const int arcLength = int16_t(entity->bodyIndex);
    const int perpendicular = int16_t(entity->constructionValue);
    const double* values = entity->paramValues;
    const int count = sections->GetCount();
    // A solid's section edge may be its own: the bodies the items hold are never deleted.
    std::vector<ENTITY*> held;
    for (int i = 0; i < count; ++i)
        held.push_back(AcisGetEntity(static_cast<DrawingEntity*>(sections->At(i))));
    Records records(held);
    outcome result(KERN_FAILED);
    AcisApiBlock(result, [&] {
        for (int i = 0; i < count; ++i) {
            // Inner sections share the ids of the last one. With four sections, section 0 reads
            // values[2] and values[4], and sections 1 to 3 read values[3] and values[5].
            EDGE* edge = AcisSectionEdge(sections, i, Truncated(i == 0 ? values[2] : values[3]),
                                         Truncated(i == 0 ? values[4] : values[5]));
            COEDGE* coedge = records.CoedgeOf(edge);
            if (!coedge)
                continue;
            // First and last go by the place in the list, not by the records added. For four
            // sections with optionA 0, optionB 1 and magnitudes 2 and 3, the orients are 1, 0, 0,
            // 0 and the magnitudes 2, 1, 1, 3.
            const bool last = i == count - 1;
            const int orient = (i == 0 && entity->optionA == 0) || (last && entity->optionB == 0);
            records.Add({coedge}, orient, i == 0 ? values[0] : last ? values[1] : 1.0);
        }
    });
    // This counts sections that gave a coedge, not items: five items with one usable edge stop
    // here, before the kernel is asked for a loft.
    if (records.Count() < 2) {
        // The run's own outcome, which nothing set: error 1.
        AcisReportError(outcome(KERN_FAILED), nullptr);
        return 0;
    }
    BODY* body = nullptr;
    // Guides need the form of the call that takes an options object; the plain form takes arc
    // length, no twist, align and perpendicular by position, with the same values.
    if (HasGuides(guides)) {
        skin_options options;
        options.set_arc_length(arcLength);
        options.set_no_twist(1);
        options.set_align(1);
        options.set_perpendicular(perpendicular);
        options.set_guide_constraint_preference(1);
        // The edges must live through the call that reads their array; they are deleted at the end
        // of this block, before the sheet is bound.
        GuideEdges edges(guides);
        result =
            api_loft_coedges(records.Count(), records.Data(), edges.Count(), edges.Data(), body, &options);
    } else {
        result =
            api_loft_coedges(records.Count(), records.Data(), body, arcLength, 1, 1, perpendicular, 0, 0, 0);
    }
    return BindLoft(result, body, entity);
}

namespace {

// The section edge of one item of a loft between two sections.
EDGE* LoftItemEdge(DrawingEntity* item, int32_t edgeId, int32_t faceId, Records& records) {
    if (item->Kind() == kSolidKind) {
        if (edgeId < 1)
            return nullptr;
        // The solid's own body is searched, not a copy, so it is not handed to the records.
        // AcisLoftCoedges lists it as held for the case where the solid's own edge is returned.
        ENTITY* body = AcisGetEntity(item);
        auto* edge = static_cast<EDGE*>(AcisFindEdgeById(body, edgeId, 0));
        auto* face = static_cast<FACE*>(AcisFindFaceById(body, faceId, 0));
        // Without the face there is no sheet to find the edge on: the solid's own edge stands.
        if (!face || !edge)
            return edge;
        BODY* sheet = nullptr;
        api_sheet_from_ff(1, &face, sheet);
        if (!sheet)
            return nullptr;
        // Owned before the edge is looked for, so the sheet is deleted even when no matching edge
        // turns up on it.
        records.Own(sheet);
        return AcisFindCopiedEdge(edge, sheet);
    }
    if (item->Kind() == kSurfaceKind) {
        // The loft gets coedges of a copy, so the id is looked up in the copy. An id below 1 gives
        // null, and the copy is by then already owned.
        BODY* copy = nullptr;
        if (!AcisCopyBody(item, &copy) || !copy)
            return nullptr;
        records.Own(copy);
        return edgeId >= 1 ? static_cast<EDGE*>(AcisFindEdgeById(copy, edgeId, 0)) : nullptr;
    }
    BODY* wire = nullptr;
    if (!AcisMakeWire(item, &wire) || !wire)
        return nullptr;
    records.Own(wire);
    // A curve makes no use of the two ids: the first edge of its wire is the section, however many
    // edges the wire has.
    ENTITY_LIST edges;
    api_get_edges(wire, edges);
    return edges.count() ? static_cast<EDGE*>(edges[0]) : nullptr;
}

} // namespace

int16_t AcisLoftCoedges(DrawingEntity* first, DrawingEntity* second, DynArray* guides,
                        SurfaceEntity* entity) {
    if (!first || !second || !entity)
        return 0;
    const double* values = entity->paramValues;
    // Both held bodies are known before an edge is looked up, so CoedgeOf can tell a solid's own
    // body from a working one.
    std::vector<ENTITY*> held = {AcisGetEntity(first), AcisGetEntity(second)};
    Records records(held);
    EDGE* edge1 = LoftItemEdge(first, Truncated(values[2]), Truncated(values[4]), records);
    EDGE* edge2 = LoftItemEdge(second, Truncated(values[3]), Truncated(values[5]), records);
    // Both edges are needed before a record is added. Bodies made for one item are still deleted
    // by the records when the other gives no edge.
    if (!edge1 || !edge2)
        return 0;
    outcome result;
    AcisApiBlock(result, [&] {
        records.Add({records.CoedgeOf(edge1)}, entity->optionA == 0, values[0]);
        records.Add({records.CoedgeOf(edge2)}, entity->optionB == 0, values[1]);
    });
    BODY* body = nullptr;
    if (HasGuides(guides)) {
        skin_options options;
        options.set_arc_length(0);
        options.set_no_twist(1);
        options.set_align(1);
        options.set_perpendicular(1);
        options.set_guide_constraint_preference(1);
        GuideEdges edges(guides);
        result = api_loft_coedges(2, records.Data(), edges.Count(), edges.Data(), body, &options);
    } else {
        result = api_loft_coedges(2, records.Data(), body, 0, 1, 1, 1, 0, 0, 0);
    }
    return BindLoft(result, body, entity);
}

// On success the caller takes on the wire through the edge: AcisLawLoft passes the edge to
// CoedgeOf, which finds the wire as its owner and lists it for deletion.
EDGE* AcisPointWire(const Vec3& point) {
    BODY* wire = nullptr;
    const SPAposition at(point.x, point.y, point.z);
    if (!api_make_wire(nullptr, 1, &at, wire).ok() || !wire)
        return nullptr;
    ENTITY_LIST edges;
    if (!api_get_edges(wire, edges).ok() || edges.count() == 0) {
        api_del_entity(wire);
        return nullptr;
    }
    return static_cast<EDGE*>(edges[0]);
}

int16_t AcisLawLoft(SurfaceEntity* entity, DynArray* items) {
    if (!entity || !items || !entity->points || entity->pointCount < 1)
        return 0;
    const int count = items->GetCount();
    // The edge section holds at most ten coedges: a longer list is refused, never written past.
    if (count > kMaxLawItems) {
        ShowMessageBox(3, StringRef(kTextTooManyLawItems).GetString(), StringRef(kTextCaption).GetString());
        return 0;
    }
    const double* values = entity->paramValues;
    // The ids skip values[0] and values[1], which are the magnitudes here. Three items therefore
    // read bodyIndex, constructionValue and values[2]; a seventh reads optionA.
    const int32_t ids[kMaxLawItems] = {entity->bodyIndex,    entity->constructionValue, Truncated(values[2]),
                                       Truncated(values[3]), Truncated(values[4]),      Truncated(values[5]),
                                       entity->optionA,      entity->optionB,           entity->isoLinesU,
                                       entity->isoLinesV};
    Records records;
    std::vector<COEDGE*> ring;
    for (int i = 0; i < count; ++i) {
        BODY* copy = nullptr;
        if (!AcisCopyBody(static_cast<DrawingEntity*>(items->At(i)), &copy) || !copy)
            return 0;
        // Copies made so far are deleted by the records if a later item has no body. An item whose
        // edge is not found merely adds nothing to the ring.
        records.Own(copy);
        if (auto* edge = static_cast<EDGE*>(AcisFindEdgeById(copy, ids[i], 0)))
            if (COEDGE* coedge = records.CoedgeOf(edge))
                ring.push_back(coedge);
    }
    law* around = nullptr;
    // The point's record keeps the address of this array, so it stands outside the block and lives
    // past the loft call.
    AcisKernelArray<law*> laws(1, gAcisSrfTag, __LINE__);
    outcome result;
    AcisApiBlock(result, [&] {
        // The ring is one record of up to ten coedges in item order, and the point is the second
        // record, the one carrying the law.
        records.Add(ring, 0, values[0]);
        result = api_str_to_law(kApexLaw, &around, nullptr, 0);
        if (around) {
            // One full turn, 0 to 2 pi, for the law's variable 0.
            const SPAinterval turn(0, 6.283185307179586);
            around->set_domain(&turn, 0);
        }
        laws[0] = around;
        records.Add({records.CoedgeOf(AcisPointWire(entity->points[0]))}, 0, values[1], laws.get());
    });
    BODY* body = nullptr;
    result = api_loft_coedges(2, records.Data(), body, 1, 1, 1, 1, 0, 0, 0);
    // Let go after the loft, because the point's record refers to the law until then.
    if (around)
        around->remove();
    return BindLoft(result, body, entity);
}
