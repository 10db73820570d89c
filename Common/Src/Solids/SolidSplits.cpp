// The split solid's regeneration: the pieces of the source body go to the pieces it had, matched by the
// shape of their first face and edge, so that what depends on a piece keeps following it.
#include "Solids/SolidSplits.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisSolCells.h"
#include "AcisGEI/AcisSolSplit.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"

#include "Kernel/Api.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kSplitLink = 52;
constexpr uint8_t kPlaneSubtype = 10;
constexpr uint8_t kPieceSubtype = 204;
constexpr uint8_t kHiddenPiece = 3;

// What tells pieces apart: the kind of the first face's surface, the face count, and the ends of the
// first edge.
struct PieceShape {
    int surfaceKind = 0;
    int faces = 0;
    SPAposition start, end;
    bool hasEdge = false;
};

PieceShape ShapeOf(ENTITY* body) {
    PieceShape shape;
    ENTITY_LIST faces, edges;
    api_get_faces(body, faces);
    api_get_edges(body, edges);
    shape.faces = faces.count();
    if (faces.count() > 0 && static_cast<FACE*>(faces[0])->geometry())
        shape.surfaceKind = static_cast<FACE*>(faces[0])->geometry()->identity(2);
    if (edges.count() > 0) {
        auto* edge = static_cast<EDGE*>(edges[0]);
        if (edge->start() && edge->end()) {
            shape.start = edge->start()->geometry()->coords();
            shape.end = edge->end()->geometry()->coords();
            shape.hasEdge = true;
        }
    }
    return shape;
}

bool Near(const SPAposition& a, const SPAposition& b) {
    return std::fabs(a.x() - b.x()) <= 1e-6 && std::fabs(a.y() - b.y()) <= 1e-6 &&
           std::fabs(a.z() - b.z()) <= 1e-6;
}

bool SameShape(const PieceShape& a, const PieceShape& b) {
    return a.surfaceKind == b.surfaceKind && a.faces == b.faces && a.hasEdge == b.hasEdge &&
           (!a.hasEdge || (Near(a.start, b.start) && Near(a.end, b.end)));
}

void BringUpToDate(SolidEntity* piece) {
    piece->attributes.dirty = 0;
    MarkDependentsDirty(0, piece, 1);
    piece->ClearDisplayData();
    piece->UpdateIdLists(true);
    delete piece->extents;
    piece->extents = nullptr;
    piece->regenState = 0;
    piece->solidFlags &= static_cast<uint8_t>(~4u);
    piece->RecordReferenceGeometry();
}

// An old piece and whether it took a body in this regeneration.
struct OldPiece {
    SolidEntity* solid;
    bool reused;
};

// A piece takes the body: shown again, marked reused, brought up to date.
void Reuse(OldPiece& piece, BODY* body) {
    AcisAttachBody(piece.solid, body, 0);
    piece.solid->attributes.ownerState = 0;
    piece.reused = true;
    BringUpToDate(piece.solid);
}

// The pieces of the source by the splitter's kind; false when the split fails.
bool Split(SolidEntity* split, DrawingEntity* source, DrawingEntity* splitter, DynArray* bodies) {
    if (splitter->Kind() == kInfinitePlaneKind && splitter->attributes.subtype == kPlaneSubtype) {
        auto* plane = static_cast<InfinitePlaneEntity*>(splitter);
        const Vec3 origin = plane->pointCount > 0 && plane->points ? plane->points[0] : Vec3{0, 0, 0};
        SplitPlaneRequest request{origin, plane->normal, bodies, 0, 0};
        return AcisSplitBody(source, request) != 0;
    }
    if (splitter->Kind() == kSurfaceKind)
        return AcisSeparateBody(source, splitter, bodies) != 0;
    if (splitter->Kind() != kSolidKind)
        return false;
    // A solid splits it into the regions the two bound (option word 0 keeping only those within it).
    return AcisSubtractOrIntersect(source, splitter, split->optionWords[0], bodies) != 0;
}

} // namespace

int16_t RegenerateSplitSolid(SolidEntity* split) {
    DrawingEntity* source = nullptr;
    DrawingEntity* splitter = nullptr;
    FindLinkedFrom(split->links, kSplitLink, 1, &source);
    FindLinkedFrom(split->links, kSplitLink, 2, &splitter);
    if (!source || !splitter)
        return 0;
    DynArray made;
    if (!Split(split, source, splitter, &made)) {
        for (int i = 0; i < made.GetCount(); ++i)
            api_del_entity(static_cast<ENTITY*>(made.At(i)));
        return 0;
    }
    std::vector<OldPiece> old;
    DrawingEntity* piece = nullptr;
    for (int n = 1; FindLinkedTo(split->links, kSplitLink, n, &piece) && piece; ++n, piece = nullptr)
        old.push_back(OldPiece{static_cast<SolidEntity*>(piece), false});
    std::vector<BODY*> bodies;
    for (int i = 0; i < made.GetCount(); ++i)
        bodies.push_back(static_cast<BODY*>(made.At(i)));

    // First each body to an old piece of its shape, then what is left to the unused pieces in order.
    std::vector<BODY*> left;
    for (BODY* body : bodies) {
        const PieceShape shape = ShapeOf(body);
        OldPiece* match = nullptr;
        for (OldPiece& p : old)
            if (!p.reused && AcisGetEntity(p.solid) && SameShape(ShapeOf(AcisGetEntity(p.solid)), shape)) {
                match = &p;
                break;
            }
        if (match)
            Reuse(*match, body);
        else
            left.push_back(body);
    }
    for (BODY* body : left) {
        OldPiece* unused = nullptr;
        for (OldPiece& p : old)
            if (!p.reused) {
                unused = &p;
                break;
            }
        if (unused) {
            Reuse(*unused, body);
            continue;
        }
        auto* fresh = new SolidEntity;
        fresh->attributes.subtype = kPieceSubtype;
        AcisAttachBody(fresh, body, 0);
        CopyEntityAttributesOnly(source, fresh);
        fresh->attributes.subtype = kPieceSubtype;
        if (gAppState)
            fresh->attributes.lineAttributes.color = gAppState->lineAttributes.color;
        if (gDrawing)
            gDrawing->AddEntity(fresh);
        CreateLink(split, fresh, kSplitLink, 0, 1);
        BringUpToDate(fresh);
    }
    for (OldPiece& p : old)
        if (!p.reused) {
            p.solid->attributes.ownerState = kHiddenPiece;
            RefreshLinkedEntities(p.solid);
        }
    return 1;
}
