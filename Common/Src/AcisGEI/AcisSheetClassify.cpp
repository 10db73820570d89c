// The classification of one profile sheet's edges against another sheet's face.
#include "AcisGEI/AcisSheetClassify.h"

#include "AcisGEI/AcisBody.h"

#include "Kernel/Api.h"

namespace {

// The relation of the edge to the entity: whether it meets it, and 2 when it lies on it entirely, 1 when
// it leaves it somewhere; false when the kernel gives none.
bool SheetEdgeRelation(EDGE* edge, ENTITY* entity, bool* meets, int* code) {
    edge_entity_rel* relation = nullptr;
    if (!api_edent_rel(edge, entity, relation).ok() || !relation)
        return false;
    *meets = relation->flag() == 0;
    *code = relation->relation();
    delete relation;
    return true;
}

// Whether the edge runs along one of the face's own edges from end to end.
bool RunsAlongBoundary(EDGE* edge, const ENTITY_LIST& boundary) {
    for (int i = 0; i < boundary.count(); ++i) {
        bool meets = false;
        int code = 0;
        if (SheetEdgeRelation(edge, boundary[i], &meets, &code) && meets && code == 2)
            return true;
    }
    return false;
}

} // namespace

bool AcisClassifySheetEdges(DrawingEntity* a, DrawingEntity* b, int16_t* code) {
    ENTITY* edgesOf = AcisGetEntity(a);
    ENTITY* faceOf = AcisGetEntity(b);
    if (!edgesOf || !faceOf || !code)
        return false;
    // The test runs on a double-sided copy: sheet B keeps its own body as it is.
    ENTITY* copy = nullptr;
    if (!api_copy_entity(faceOf, copy).ok() || !copy)
        return false;
    if (is_BODY(copy))
        api_body_to_2d(static_cast<BODY*>(copy));
    ENTITY_LIST faces, edges, boundary;
    api_get_faces(copy, faces);
    if (faces.count() == 0) {
        api_del_entity(copy);
        return false;
    }
    ENTITY* face = faces[0];
    api_get_edges(face, boundary);
    api_get_edges(edgesOf, edges);
    bool touching = false, noneOutside = true, noneInside = true;
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        bool meets = false;
        int relation = 0;
        if (!SheetEdgeRelation(edge, face, &meets, &relation) || !meets) {
            noneOutside = false;
        } else if (relation == 2) {
            if (RunsAlongBoundary(edge, boundary))
                touching = true;
            else
                noneInside = false;
        } else {
            // Partly on the face and partly off it: the edge crosses the face's boundary.
            touching = true;
            noneOutside = false;
        }
    }
    api_del_entity(copy);
    *code = noneInside ? 2 : noneOutside ? 3 : touching ? 1 : 0;
    return true;
}
