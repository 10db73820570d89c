// The mesh file targets' harness (MeshFiles.h).
#include "MeshFiles.h"

#include "Files/DrawingFileName.h"
#include "Foundation/String.h"
#include "Model/EntityKinds.h"
#include "Solids/MeshEntity.h"

#include <cmath>

namespace fuzz {

// Runs one input through the given reader in a fresh drawing. A zero result means refused, and the
// drawing must then be empty and unmarked; otherwise every entity is checked in turn.
void ReadMeshInput(const uint8_t* data, size_t size, const std::string& extension, MeshReader read,
                   const std::string& kind, bool points) {
    UseShippedStrings();
    // The extension brings its own dot: ".obj" gives "in.obj".
    const std::string name = "in" + extension;
    WriteScratch(name, data, size);
    AnsweredBoxes boxes;
    KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    // Cleared once the drawing is set up, so that a mark found after a refusal can only come from
    // the reader.
    drawing.state.modified = 0;
    if (!read(DrawingFileName::FromPath(ScratchString(name).Text()))) {
        FUZZ_CHECK(drawing.Shown() == 0,
                   ("a refused " + kind + " file left entities in the drawing").c_str());
        FUZZ_CHECK(drawing.state.modified == 0,
                   ("a refused " + kind + " file marked the drawing changed").c_str());
        return;
    }
    FUZZ_CHECK(drawing.PointsFinite(), ("an imported " + kind + " point is not finite").c_str());
    for (EntityListNode* node = drawing.list.head; node; node = node->next) {
        // A point entity must be passed over before the kind check and the cast below, which hold
        // for meshes only.
        if (points && node->entity->Kind() == kPointKind)
            continue;
        FUZZ_CHECK(node->entity->Kind() == kMeshKind,
                   ("a " + kind + " file made another entity than a mesh").c_str());
        auto* mesh = static_cast<MeshEntity*>(node->entity);
        FUZZ_CHECK(mesh->IsConsistent(),
                   ("a mesh of a " + kind + " file names a point it does not hold").c_str());
        // Mesh points are stored apart from the entity's own points and in single precision: 4e38
        // is finite as a double but infinite here.
        for (int32_t i = 0; i < mesh->meshPointCount; ++i) {
            const Vec3f& p = mesh->meshPoints[i];
            FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z),
                       ("a mesh point of a " + kind + " file is not finite").c_str());
        }
    }
}

} // namespace fuzz
