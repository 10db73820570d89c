// A tool of the acceptance suite: reads a drawing file as the program saved it and prints, one line for
// each solid in the order of the drawing, its subtype, the volume of its body, its centroid, the ids of its
// faces, after a "|" its four option words, after another its seven values, and after a third its
// parameter items (key, parameters 1 and 2, the face ids 7 and 8, the flag 11, parameters 13 and 14), and
// after a fourth its U and V iso-line counts, display style and transparency byte, so that a scenario can
// judge the solids on disk. Exit code 2 when the file does not open as a drawing.
#include "ToolDrawing.h"

#include "AcisGEI/AcisId.h"
#include "Foundation/DynArray.h"
#include "Kernel/Api.h"
#include "Solids/SolidEntity.h"

#include <cstdio>

namespace {

int Read(int argc, char** argv) {
    ToolDrawing read;
    if (!read.ReadArguments(argc, argv))
        return 2;
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        auto* solid = dynamic_cast<SolidEntity*>(node->entity);
        if (!solid || solid->IsErased())
            continue;
        double volume = -1, accuracy = 0;
        SPAposition centroid;
        tensor inertia;
        double moments[3];
        SPAunit_vector axes[3];
        if (!solid->body || !api_body_mass_pr(solid->body, SPAposition(), SPAunit_vector(0, 0, 1), 1, 1e-6,
                                              volume, centroid, inertia, moments, axes, accuracy)
                                 .ok()) {
            volume = -1;
            centroid = SPAposition();
        }
        std::printf("%d %.6f %.6f %.6f %.6f", int(solid->attributes.subtype), volume, centroid.x(),
                    centroid.y(), centroid.z());
        ENTITY_LIST faces;
        if (solid->body)
            api_get_faces(solid->body, faces);
        for (int i = 0; i < faces.count(); ++i)
            std::printf(" %d", int(AcisGetId(faces[i])));
        std::printf(" |");
        for (int16_t word : solid->optionWords)
            std::printf(" %d", int(word));
        std::printf(" |");
        for (double value : solid->paramValues)
            std::printf(" %.9g", value);
        std::printf(" |");
        for (int i = 0; solid->paramTables && i < solid->paramTables->GetCount(); ++i) {
            const auto* item = static_cast<const SolidParamTable*>(solid->paramTables->At(i));
            std::printf(" %d %.9g %.9g %d %d %d %.9g %.9g", int(item->key), item->Get(1), item->Get(2),
                        int(item->Get(7)), int(item->Get(8)), int(item->Get(11)), item->Get(13),
                        item->Get(14));
        }
        std::printf(" | %d %d %d %d\n", int(solid->isoU), int(solid->isoV), int(solid->GetDisplayStyle()),
                    int(solid->displayOption));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return ToolMain(argc, argv, Read);
}
