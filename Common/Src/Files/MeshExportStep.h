// What the faceted exporters (STL, faceted VP, FACT) share before they write: the entities they take, and
// the Mesh Parameters question asked over a window that shows only those entities with their facet edges.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DrawingEntity;
class DrawingFileName;
struct Vec3f;

// A pickable mesh, solid or surface; with scope 3 only a selected one.
bool IsMeshExportCandidate(DrawingEntity* entity, int16_t scope);

// The candidates in drawing order, and the last of them that is a solid or a surface (null when none).
struct MeshExportCandidates {
    std::vector<DrawingEntity*> entities;
    DrawingEntity* lastBody = nullptr;
};
MeshExportCandidates CollectMeshExportCandidates(int16_t scope);

// While only the kept entities are displayed, each entity's own displayed flag waits in its spare byte and
// the window draws in mode 15; the restore puts both back and redraws.
void ShowOnlyEntities(const std::function<bool(DrawingEntity*)>& keep);
void RestoreShownEntities();
// After an export scope ends: the window drawn again when the export step drew it while the scope had its
// entities selected, so that they no longer show selected.
void RedrawAfterExportScope();

// The Mesh Parameters dialog for the entity over the window showing only `shown`, with the facet edges
// drawn; the display is restored whatever the answer. On OK the five values (aspect ratio, surface
// tolerance, normal tolerance, maximum edge length, the integer setting) and true; false on Cancel.
bool AskMeshParametersShowing(DrawingEntity* entity, const std::function<bool(DrawingEntity*)>& shown,
                              bool allEntities, int32_t x, int32_t y, double parameters[5]);

// The export step: without a solid or surface among the candidates nothing is asked and the answer is
// true; otherwise the question above over the candidates, and on OK every solid and surface candidate is
// faceted again with the values given. False when the user cancelled.
bool RunMeshExportDialog(const MeshExportCandidates& candidates, int16_t scope);
// The same for an exporter that takes more kinds: `shown` tells its candidates.
bool RunMeshExportDialog(const MeshExportCandidates& candidates, int16_t scope,
                         const std::function<bool(DrawingEntity*)>& shown);

// The bytes written to a file beside the target that then replaces it, so that a failed write keeps the
// user's file; false when the file could not be written.
bool CommitExportFile(const DrawingFileName& file, const std::string& bytes);
// Tells the user, in one box, that the export's file could not be written (the drawing is as it was).
void ReportExportNotWritten(const DrawingFileName& file);

// The printf-formatted text (at most 255 bytes) appended to the bytes of a text file being written.
void AppendFormatted(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The facets of a mesh, solid or surface as the exporters write them (GetEntityFacets in mode 2); the
// arrays belong to the entity. False, when it has no facets, no points or no normals.
struct ExportFacets {
    int32_t* facets = nullptr; // ten words a face: four point indices (-1 for a triangle), four normal ones
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f* points = nullptr;
    Vec3f* normals = nullptr;
};
bool GetExportFacets(DrawingEntity* entity, ExportFacets& out);
