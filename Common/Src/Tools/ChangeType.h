// The Change Type conversions: curves into lines, one polyline, splines, NURB curves or fitted B-splines;
// texts into lines, curves or polygons; polygons into lines; dimensions and symbol instances into their
// parts; solids and surfaces into curves, surfaces, meshes or separate solids; meshes into one mesh per
// face, surfaces or a solid. Each conversion is one undo group over a list of entities of one class.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;

// 1: new entities go on the work layer; 0: on the layer of the entity they come from.
extern int16_t gChangeTypeOnWorkLayer;
// 1: the mesh conversion uses gMeshParameters for the remaining entities without asking.
extern uint8_t gMeshSameSettings;
// The mesh parameters last accepted: aspect ratio, surface tolerance, normal tolerance, longest edge, and
// the triangulate setting kept as a real.
extern double gMeshParameters[5];

// Each does nothing for an empty list. Mode 1 gives separate lines (splines), mode 2 one polyline (kernel
// NURB curves).
void ConvertToLines(DynArray* list, bool deleteSources, int mode);
void ConvertToSplines(DynArray* list, bool deleteSources, int mode);
void ConvertToFittedBSplines(DynArray* list, bool deleteSources);
void ConvertToCurves(DynArray* list, bool deleteSources);
void ConvertToSurfaces(DynArray* list, bool deleteSources);
void ConvertToMeshes(DynArray* list, bool deleteSources);
void ConvertToSolids(DynArray* list, bool deleteSources);
void ConvertTextToPolygons(DynArray* list, bool deleteSources);
void ExplodeDimensions(DynArray* list, bool deleteSources);
void ExplodeSymbols(DynArray* list, bool deleteSources);

// One new mesh per face of the mesh, appended after it, the mesh itself erased from the screen (deleting it
// is the caller's): 1; 0 for an entity that is not a mesh or a mesh of one face.
int16_t SplitMeshIntoFaces(DrawingEntity* entity);
// 0 when sources are to be deleted, one of them is linked, and the user declines; else 1.
int16_t ConfirmDeleteLinked(DynArray* list, bool deleteSources);
// With deleteSources, the entity loses its links and is deleted with undo; otherwise it stays.
void DeleteSource(DrawingEntity* entity, bool deleteSources);
