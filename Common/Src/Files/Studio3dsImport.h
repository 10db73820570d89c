// The 3D Studio import's reading apart from the drawing: what the import, its tests and its fuzz target
// share.
#pragma once

#include "Foundation/String.h"

#include <cstddef>
#include <vector>

class MeshEntity;

// Why a 3D Studio file was not read: the text shown (empty: nothing is shown).
enum class StudioReadResult { kRead, kNotStudio, kNoEditor, kDamaged, kMissingList };

// Reads the file's bytes into the module's tables (points, faces, materials), with its merged faces and
// its default material; `path` names the file in the diagnostics.
StudioReadResult ReadStudioBytes(const unsigned char* bytes, size_t size, const String& path);
// The meshes of the tables, in table order, coloured and regenerated; none is in the drawing.
std::vector<MeshEntity*> BuildStudioMeshes(bool joinFaces, bool smoothMeshes);
