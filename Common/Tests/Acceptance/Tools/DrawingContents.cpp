// A tool of the acceptance suite: reads a drawing file as the program saved it and prints one line for
// each entity that is not erased, in the order of the drawing: its kind, its subtype and, for a solid, its
// density (pounds per cubic inch) and material id. Exit code 2 when the file does not open as a drawing.
#include "ToolDrawing.h"

#include "Solids/SolidEntity.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <drawing file>\n", argv[0]);
        return 2;
    }
    ToolDrawing read;
    if (!read.Read(argv[1])) {
        std::fprintf(stderr, "%s does not open as a drawing\n", argv[1]);
        return 2;
    }
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->IsErased())
            continue;
        std::printf("%d %d", entity->Kind(), int(entity->attributes.subtype));
        if (auto* solid = dynamic_cast<SolidEntity*>(entity))
            std::printf(" %.6f %d", solid->GetDensity(), int(solid->GetMassCategory()));
        std::printf("\n");
    }
    return 0;
}
