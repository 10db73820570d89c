// The entity check: every face, edge and vertex that the engine's checker finds at fault is written to the
// log as an error line and listed.
#include "Kernel/KernelPrivate.h"

#include <BRepCheck_Analyzer.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <cstdio>

outcome api_check_entity(ENTITY* entity, ENTITY_LIST* problems, FILE* file) {
    return Guarded([&] {
        CheckEntity(entity);
        ENTITY* root = RootOf(entity);
        const TopoDS_Shape& shape = Data(entity).shape;
        BRepCheck_Analyzer analyzer(shape);
        int errors = 0;
        const struct {
            TopAbs_ShapeEnum type;
            HandleKind kind;
            const char* name;
        } parts[] = {
            {TopAbs_FACE, kFace, "face"}, {TopAbs_EDGE, kEdge, "edge"}, {TopAbs_VERTEX, kVertex, "vertex"}};
        for (const auto& part : parts) {
            TopTools_IndexedMapOfShape map;
            TopExp::MapShapes(shape, part.type, map);
            for (int i = 1; i <= map.Extent(); ++i) {
                if (analyzer.IsValid(map(i)))
                    continue;
                ++errors;
                if (file)
                    std::fprintf(file, "Error: %s %d is not sound\n", part.name, i);
                if (problems)
                    if (ENTITY* handle = HandleOf(root, map(i), part.kind))
                        problems->add(handle);
            }
        }
        if (errors == 0 && !analyzer.IsValid()) {
            ++errors;
            if (file)
                std::fprintf(file, "Error: the %s is not sound\n", entity->type_name());
            if (problems)
                problems->add(entity);
        }
        if (file)
            std::fprintf(file, "%d faults found\n", errors);
    });
}
