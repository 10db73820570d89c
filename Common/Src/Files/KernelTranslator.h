// The frame that the IGES and STEP translators share: the run of a translation with its progress dialog,
// progress report and abort; the drawing entities made from the kernel entities a reader returns, with
// their names, colours and layers; and the kernel entities of the drawing collected for a writer.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingFileName;
class DynArray;
class ENTITY_LIST;
class ProgressDialog;
class String;
class outcome;

// The abort function of the running translator library; it asks the translation to stop.
using TranslatorAbortFn = outcome (*)();

extern ProgressDialog* gTranslatorProgress; // the running translation's dialog, null outside one
extern TranslatorAbortFn gTranslatorAbort;  // null outside a translation
extern uint16_t gImportLayer;               // the layer of the running import's entities, 0 for none

void SetTranslatorAbort(TranslatorAbortFn abort);
// Opens the progress dialog (with Cancel) under the title, labelled for reading or writing, and makes
// TranslatorProgressCallback the translators' progress report.
void SetTranslatorReadUnit(const String& title, int16_t reading);
// Closes the dialog and ends the report and the abort function.
void ClearTranslatorReadUnit();
// The translators' progress report: lets waiting events run, moves the bar, and on Escape or Cancel calls
// the abort function and answers "abort" (1); "go on" (0) otherwise.
void TranslatorProgressCallback(double fraction, int& abort);

// Makes drawing entities of the list's kernel entities, in list order, each with the name, colour and
// layer number it carries: into `target` when one is given (no layer is made), else into the drawing, on
// a new layer "<format>_<file name>" with one sub-layer per layer number. With `heal` the bodies with
// faces are healed and joined first. Kinds the drawing cannot hold (wires, lumps, shells, loops,
// coedges) are left out and named in one message with their counts. Kernel entities that no drawing
// entity took are deleted. False, after a message, for an empty list.
bool TransferNameLayerAttribs(ENTITY_LIST& list, const String& formatName, const DrawingFileName& file,
                              int16_t heal, DynArray* target);
// Sets gImportLayer to a new top layer named after the format and the file (its extension cut, made
// unique), 0 without a layer tree.
void CreateImportLayer(const String& formatName, const DrawingFileName& file);
// Heals and joins the list's bodies with faces, then puts the solids and shells of the result in their
// place, each with the name, colour and layer number of the body it came from; the list stays as it was
// when healing makes nothing.
void HealImportedBodies(ENTITY_LIST& list);

// Fills the list with the kernel entities of the drawing's pickable entities (scope 3: the selected ones
// only), each given its drawing entity's colour, layer and name, and `points` with the kernel points
// made for the export. ReleaseExportEntities must follow the write.
void CollectExportEntities(ENTITY_LIST& list, ENTITY_LIST& points, int16_t scope);
// After the write: deletes the kernel points and the helper entities the collection made, and takes the
// name and layer attributes off the drawing's own kernel entities (their colours as they were).
void ReleaseExportEntities(ENTITY_LIST& points);

// A translator library's writer: the list into the open stream, with a log when given.
using TranslatorWriteFn = outcome (*)(const ENTITY_LIST& list, std::FILE* file, std::FILE* log);
// The rest of every export once its options are set: the run's dialog under the title with the abort
// function, the list written into a file of its own beside the target (opened with the file type) that
// takes the target's name only when the write succeeded, so that a failed or stopped export leaves the
// file that was there as it was; a failure reported once; then ReleaseExportEntities. 1 when written.
int16_t WriteExportFile(const DrawingFileName& file, int type, const String& title, TranslatorAbortFn abort,
                        TranslatorWriteFn write, const ENTITY_LIST& list, ENTITY_LIST& points);
