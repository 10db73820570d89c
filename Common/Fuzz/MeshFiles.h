// What the STL, facet-file and OBJ targets share: a file of any of them as the import reads it, either
// refused, leaving the drawing as it was, or read into meshes whose facets name their own points and
// whose points are finite.
#pragma once

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

class DrawingFileName;

namespace fuzz {

using MeshReader = int16_t (*)(const DrawingFileName& file);

// One input read by `read` from the scratch file "in<extension>"; `kind` names the format in findings.
// With `points`, the file may add point entities beside its meshes.
void ReadMeshInput(const uint8_t* data, size_t size, const std::string& extension, MeshReader read,
                   const std::string& kind, bool points = false);

} // namespace fuzz
