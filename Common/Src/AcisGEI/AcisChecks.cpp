// Checks and properties of kernel bodies.
#include "AcisGEI/AcisChecks.h"

#include "Kernel/Api.h"

int16_t AcisIsBodyClosed(ENTITY* body, int16_t) {
    ENTITY_LIST faces, edges;
    api_get_faces(body, faces);
    if (faces.count() == 0)
        return 0;
    api_get_edges(body, edges);
    if (edges.count() == 0) {
        if (faces.count() == 1 && !static_cast<FACE*>(faces[0])->geometry())
            return 0;
        return 1;
    }
    // This kernel has no tolerant edges, so no edge is left undecided (nor drawn).
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        if (!edge->geometry())
            continue;
        ENTITY_LIST coedges;
        api_get_coedges(edge, coedges);
        if (coedges.count() < 2)
            return 0;
    }
    return 1;
}
