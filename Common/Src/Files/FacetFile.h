// The facet file reader's core, apart from the drawing: what the import and its fuzz target share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

class MeshEntity;

// The objects of an open facet file as meshes outside the drawing (an object without faces gives none).
// 0 when the file is damaged: a line missing, a count not positive, a face naming a vertex the object
// does not hold; the meshes made so far are the caller's to delete.
int16_t ReadFacetObjects(std::FILE* file, std::vector<MeshEntity*>& meshes);
