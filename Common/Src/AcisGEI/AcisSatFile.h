// SAT files: the drawing's kernel entities written out and read back as drawing entities, and the
// whole-drawing kernel data block of older native drawing files.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingEntity;
class DrawingFileName;
class ENTITY;
class ENTITY_LIST;
class outcome;
class restore_progress_data;

// ---- Export ----

// Writes the kernel entities of the drawing's entities that pass the filter mode into the open file:
// solids, surfaces, kernel-held curves (as new wires with the wire flag) and groups; with the curves flag
// also the other curves as new edges and the points as kernel points. Text or binary, in the save version
// major.minor, coloured with the colour flag, scaled to the drawing's unit with the drawing-units flag
// (else in inches, units 25.4). `total` is the caller's progress total. 1 when the file was written with
// at least one entity; 0 when there was nothing to write or the save failed (reported).
int16_t AcisExportSatFile(std::FILE* file, int16_t curves, int16_t text, int16_t mode, int major, int minor,
                          int32_t total, int16_t wire, int16_t colour, int16_t drawingUnits);
// 1 when a face of the kernel entity lies on a law surface.
int16_t AcisHasLawSurface(ENTITY* entity);
// Saves scaled copies of the list's entities in the drawing's length unit with that unit's file units
// (inches: the list itself, units 25.4).
outcome AcisSaveInDrawingUnits(const ENTITY_LIST& list, std::FILE* file, int16_t text);
// Writes the list as kernel text into a file of its own at the path (a failed save reported).
void AcisSaveEntityListToFile(const ENTITY_LIST& list, const char16_t* path);
// The same into a stream the caller opened and closes; 1 when the save succeeded.
int16_t AcisSaveEntityListToStream(const ENTITY_LIST& list, std::FILE* file);
// The whole-drawing kernel data block of older native files: the kernel entities of the stored kinds
// that pass the filter mode, each body tagged with its drawing entity's id; 1 when one was saved.
int16_t AcisSaveDrawingBodies(std::FILE* file, int major, int minor, int16_t mode);
// 1 for the kinds whose kernel data the block holds: solids, surfaces, kernel-held curves, and
// unrecognised records of those kinds.
int16_t AcisIsStoredKind(DrawingEntity* entity);

// ---- Import ----

// Without a stream: imports the SAT file of the reference into the drawing (text 1, or binary), every
// restored entity made into drawing entities, scaled to inches; 1 when something was restored, else 0
// (reported once) with the drawing as it was. With a stream: reads a native file's kernel data block
// and binds its bodies to the entities after `last` (null: from the head) that wait for one; 1 also
// when none waits.
int16_t AcisImportSatFile(const DrawingFileName& file, std::FILE* stream, int16_t text, DrawingEntity* last,
                          int16_t unused);
// The kernel's restore progress: small data (fewer than 256 entities, or fewer than 25,000 bytes) shows
// nothing and answers -1; larger data asks for every entity and shows each in the progress display.
int AcisRestoreProgress(restore_progress_data* data);
// Drawing entities made from one restored kernel entity and added to the drawing; 1 when one was made.
// Wires, lumps, shells, loops and coedges give one warning each and nothing.
int16_t AcisMakeEntityFromKernel(ENTITY* entity);
// A closed body with a lump becomes one solid (subtype 16); else its faces become surfaces (subtype 225),
// else its edges curves, else its vertices points.
int16_t AcisImportBody(ENTITY* body);
int16_t AcisImportClosedBody(ENTITY* body);
int16_t AcisImportFace(ENTITY* face);
int16_t AcisImportEdge(ENTITY* edge);
int16_t AcisImportPoint(ENTITY* point);
int16_t AcisImportVertex(ENTITY* vertex);
// Scales the restored entities from the units of the file just read to inches (units not recorded:
// millimetres).
void AcisScaleRestoredToInches(ENTITY_LIST& list);

// The kernel field of an entity read from an older native file whose body waits in the kernel data
// block. Never a real kernel entity: only compared, never used.
ENTITY* AcisStoredBodyPlaceholder();
// The native-file steps, each over the entities after `last` (null: from the head) of a stored kind.
int32_t AcisCountStoredBodies(DrawingEntity* last);
void AcisClearBodyMarks(DrawingEntity* last);
// Binds the restored entities to the entities waiting for one, matched by the id bodies carry, else in
// order; what is not bound is deleted. The list is emptied.
void AcisBindStoredBodies(DrawingEntity* last, ENTITY_LIST& restored);
// Whether the restored entity may be bound to the drawing entity: a body with an id only to the entity of
// that id (or the id it was read with).
int16_t AcisBodyMatchesEntity(ENTITY* restored, DrawingEntity* entity);
// Entities left waiting are erased (kept for undo) with a prompt and a beep; erased bound ones lose their
// body.
void AcisFinishStoredBodies(DrawingEntity* last);
// Every entity still waiting loses its placeholder (a prompt says so).
void AcisDropStoredBodies(DrawingEntity* last);
