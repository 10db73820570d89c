// What the IGES and STEP translators share: the progress and abort of a translation, the model's length
// unit, the kernel entities made from the shapes of an exchange document and the document made from a
// list of kernel entities, the file streams and the log. Only the translators' .cpp files include it.
#pragma once

#include "Kernel/ExchangeEntries.h"
#include "Kernel/KernelPrivate.h"
#include "Kernel/Translators.h"

#include <Interface_CheckIterator.hxx>
#include <Message_ProgressIndicator.hxx>
#include <TDocStd_Document.hxx>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The kinds of shape a read keeps or a write writes, and whether names, layers and colours go with them.
struct ExchangeKinds {
    bool solids = true;
    bool sheets = true;
    bool curves = true;
    bool points = true;
    bool attributes = true;
};

// What one read made or left out.
struct ExchangeTally {
    int solids = 0, sheets = 0, edges = 0, wires = 0, points = 0, leftOut = 0;
    int Made() const { return solids + sheets + edges + wires + points; }
};

// The running translation: begun by each read and write, it clears an abort asked for before it, and
// ends the translators' acceptance of aborts when it ends. While it runs, a fault inside the engine (a bad
// address, a bad instruction) becomes the engine's failure, since its readers follow a damaged file's
// references unchecked; the program's own signal handlers and floating-point settings come back after.
class ExchangeRun {
public:
    ExchangeRun();
    ~ExchangeRun();
    ExchangeRun(const ExchangeRun&) = delete;
    ExchangeRun& operator=(const ExchangeRun&) = delete;
};
// Runs one call into the engine so that a fault in it, where the engine does not catch it itself, ends
// the call with the engine's failure in place of ending the program. Only inside an ExchangeRun.
void CatchEngineFaults(const std::function<void()>& call);
// Asks the running translation to stop (nothing outside one).
void RequestExchangeAbort();
bool ExchangeAbortRequested();

// The engine's progress of a translation, reported to SPAXProgressReport_fct when `report` is set (at
// most once a hundredth), and stopped when the report answers so or an abort was asked for.
class ExchangeProgress : public Message_ProgressIndicator {
public:
    explicit ExchangeProgress(bool report) : report_(report) {}
    Standard_Boolean UserBreak() override;
    void Show(const Message_ProgressScope& scope, const Standard_Boolean force) override;

private:
    bool report_;
    double reported_ = -1;
};

// While it lives, what the engine allocates is kept out of the leak checker of sanitizer builds: its
// exchange toolkits keep their settings, parser buffers and default placements for the whole run, where
// the checker cannot find them. Only around the engine's own calls, never around kernel entities made.
class EngineKeepsAllocations {
public:
    EngineKeepsAllocations();
    ~EngineKeepsAllocations();
    EngineKeepsAllocations(const EngineKeepsAllocations&) = delete;
    EngineKeepsAllocations& operator=(const EngineKeepsAllocations&) = delete;
};

// The controllers that make the engine's exchange settings; once, before any is read or set.
void InitExchangeEngine();

// The model's length unit as the engine names it ("MM", "INCH", ...): the file information's units
// (millimetres per model unit), millimetres when none are set. A unit the engine has no name for is
// worked in millimetres, and `scale` (else 1) takes millimetres to model units.
const char* ModelUnitName(double& scale);

Handle(TDocStd_Document) NewExchangeDocument();
void CloseExchangeDocument(Handle(TDocStd_Document) & document);
// The exchange document of one translation, closed whatever way the translation ends.
struct ExchangeDocument {
    ExchangeDocument() : document(NewExchangeDocument()) {}
    ~ExchangeDocument() { CloseExchangeDocument(document); }
    ExchangeDocument(const ExchangeDocument&) = delete;
    ExchangeDocument& operator=(const ExchangeDocument&) = delete;
    Handle(TDocStd_Document) document;
};

// The engine's transfer of a loaded file into a document, within its share of the progress.
using EngineReadTransfer = std::function<void(Handle(TDocStd_Document)&, const Message_ProgressRange&)>;
// The second half of every read: the transfer (four fifths of the progress), then the document's kernel
// entities into the list; a stop asked for meanwhile deletes what was made, is logged and fails with
// KERN_XLATE_ABORTED. What was made is logged.
void ReadTransferred(const EngineReadTransfer& transfer, const ExchangeKinds& kinds, double scale,
                     bool report, ENTITY_LIST& list, ExchangeTally& tally, std::FILE* log);
// A read that went well but left `damaged` entities of the file out gives KERN_XLATE_DAMAGED, or
// KERN_XLATE_NOT_READ when nothing of the file came in.
outcome ReadOutcome(const outcome& result, int damaged, const ENTITY_LIST& list);

// The engine's transfer of a document into its writer's model; false when it made none.
using EngineWriteTransfer =
    std::function<bool(const Handle(TDocStd_Document)&, const Message_ProgressRange&)>;
// The first half of every write: the list's document (KERN_XLATE_NOTHING when it takes nothing) handed to
// the transfer; KERN_XLATE_NOT_WRITTEN when the engine makes no model, KERN_XLATE_ABORTED (logged) on a
// stop. The number of shapes handed over.
int WriteTransferred(const ENTITY_LIST& list, const ExchangeKinds& kinds, double scale,
                     const EngineWriteTransfer& transfer, std::FILE* log);

// The kernel entities of the free shapes of a read document, each with the name, layer number and colour
// its label (or an assembly above it, or the first of its faces) gives, added to `list`; compounds and
// assemblies are taken apart, placed. Shapes of kinds not asked for are counted as left out. `scale`
// takes the document's shapes to model units.
void EntitiesFromDocument(const Handle(TDocStd_Document) & document, const ExchangeKinds& kinds, double scale,
                          ENTITY_LIST& list, ExchangeTally& tally, const Message_ProgressRange& progress);
// Deletes what a read made (the owners of wires with them).
void DeleteReadEntities(ENTITY_LIST& list);
// Puts the list's entities of the kinds asked for, placed, into the document as free shapes with their
// names, layer numbers and colours; `scale` takes model units to the document's. The number put in.
int DocumentFromEntities(const ENTITY_LIST& list, const ExchangeKinds& kinds, double scale,
                         const Handle(TDocStd_Document) & document);

// The whole rest of a stream; false when it cannot be read.
bool ReadWholeStream(std::FILE* file, std::string& bytes);
// Writes the bytes and flushes; false when the stream did not take them all.
bool WriteWholeStream(std::FILE* file, const std::string& bytes);
// A path through which the engine can open the stream's file itself; empty when there is none.
std::string StreamPath(std::FILE* file);

// A line of the log (nothing without one).
void ExchangeLog(std::FILE* log, const std::string& line);
// The damaged and doubtful entities the engine found in a file, one line each; the number damaged.
int LogExchangeChecks(std::FILE* log, const Interface_CheckIterator& checks);
// Whether some entity refers to itself, directly or through others, each entity given with the numbers
// of the entities it refers to; a walk with a stack of its own, for graphs of any depth.
bool ReferencesLoop(const std::unordered_map<uint64_t, std::vector<uint64_t>>& refers);
// Whether some entity of the model refers to itself, directly or through others. The engine's transfer
// follows references without guard, so a damaged file whose references loop would run it out of stack.
bool ModelReferencesLoop(const Handle(Interface_InterfaceModel) & model);
void LogExchangeTally(std::FILE* log, const ExchangeTally& tally);
