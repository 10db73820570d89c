// A tool of the acceptance suite: reads a drawing file as the program saved it and prints, one line for
// each curve that is not erased, in the order of the drawing, its kind, its colour and eleven points
// evenly along it, then "v" and its defining points as the entity keeps them (the clicks of a curve made
// through points, a helix's axis points), so that a scenario can judge the curves on disk. Exit code 2 when
// the file does not open as a drawing.
#include "ToolDrawing.h"

#include "Curves/CurveEntity.h"
#include "Foundation/Vec3.h"
#include "Model/RgbColor.h"

#include <cstdio>

namespace {

int Read(int argc, char** argv) {
    ToolDrawing read;
    if (!read.ReadArguments(argc, argv))
        return 2;
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->IsErased() || entity->GetFamily() != 1)
            continue;
        auto* curve = static_cast<CurveEntity*>(entity);
        RgbColor colour;
        curve->attributes.lineAttributes.GetColor(&colour);
        std::printf("%d %d %d %d", int(curve->Kind()), int(colour.red), int(colour.green), int(colour.blue));
        for (int i = 0; i <= 10; ++i) {
            Vec3 p, t;
            if (!curve->Evaluate(1, i / 10.0, &p, &t))
                break;
            std::printf(" %.6f,%.6f,%.6f", p.x, p.y, p.z);
        }
        std::printf(" v");
        for (int32_t i = 0; curve->points && i < curve->pointCount; ++i)
            std::printf(" %.6f,%.6f,%.6f", curve->points[i].x, curve->points[i].y, curve->points[i].z);
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return ToolMain(argc, argv, Read);
}
