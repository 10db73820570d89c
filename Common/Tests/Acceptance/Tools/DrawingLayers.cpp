// A tool of the acceptance suite: reads a drawing file as the program saved it and prints its layers and,
// one line for each entity that is not erased, in the order of the drawing, where it lies: "work |<path>"
// with the work layer's path, "layer <visible> |<path>" for every layer below the root, and
// "entity <kind> <subtype> <low x y z> <high x y z> |<path>" with the box of the entity's points and the
// path of its layer (names joined by ":"), so that a scenario can judge what an import built and where.
// Exit code 2 when the file does not open as a drawing.
#include "ToolDrawing.h"

#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/LayerTree.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string PathOf(uint16_t layer) {
    String path;
    if (gLayers)
        gLayers->GetLayerPathName(layer, path, u":");
    char text[1024] = {};
    return path.ToUtf8(text, int(sizeof(text)));
}

} // namespace

namespace {

int Read(int argc, char** argv) {
    ToolDrawing read;
    if (!read.ReadArguments(argc, argv) || !gLayers)
        return 2;
    std::printf("work |%s\n", PathOf(gLayers->GetWorkLayer()).c_str());
    std::vector<uint16_t> layers;
    gLayers->CollectLayers(layers, kAllLayerTypes, true, -1);
    for (uint16_t id : layers)
        std::printf("layer %d |%s\n", int(gLayers->IsLayerVisible(id)), PathOf(id).c_str());
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->IsErased())
            continue;
        Vec3 low{1e12, 1e12, 1e12}, high{-1e12, -1e12, -1e12};
        entity->AccumulateExtents(0, low, high);
        std::printf("entity %d %d %.9g %.9g %.9g %.9g %.9g %.9g |%s\n", entity->Kind(),
                    int(entity->attributes.subtype), low.x, low.y, low.z, high.x, high.y, high.z,
                    PathOf(entity->attributes.layer).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return ToolMain(argc, argv, Read);
}
