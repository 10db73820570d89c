// A tool of the acceptance suite: reads a drawing file as the program saved it and prints one line for
// each entity that is not erased, in the order of the drawing: its kind, colour, pen style, line type,
// line-type scale and width and, for a polygon, its fill pattern and fill colour (0 and black for any
// other entity), so that a scenario can judge the attributes on disk. Exit code 2 when the file does not
// open as a drawing.
#include "ToolDrawing.h"

#include "Drafting/PolygonEntity.h"
#include "Model/RgbColor.h"

#include <cstdio>

namespace {

int Read(int argc, char** argv) {
    ToolDrawing read;
    if (!read.ReadArguments(argc, argv))
        return 2;
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->IsErased())
            continue;
        const LineAttributes& look = entity->attributes.lineAttributes;
        int pattern = 0;
        RgbColor fill;
        if (auto* polygon = dynamic_cast<PolygonEntity*>(entity)) {
            pattern = polygon->fillPattern;
            fill = polygon->fillColor;
        }
        std::printf("%d %d %d %d %d %d %.6f %.6f %d %d %d %d\n", int(entity->Kind()), int(look.color.red),
                    int(look.color.green), int(look.color.blue), int(look.penIndex), int(look.lineType),
                    double(look.lineTypeScale), double(look.lineWidth), pattern, int(fill.red),
                    int(fill.green), int(fill.blue));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return ToolMain(argc, argv, Read);
}
