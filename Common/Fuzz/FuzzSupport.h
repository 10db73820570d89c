// What every fuzz target shares: a private scratch folder that the program's folders point into, files
// written there from the fuzzer's bytes, boxes answered without waiting, failures that the sanitizers
// cannot see, and the seeds each target writes with the program's own writers.
#pragma once

#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "UserIo/UndoList.h"

#include <cstddef>
#include <cstdint>
#include <string>

class String;

namespace fuzz {

// The scratch folder's path of a relative name; its parent folders are made.
std::string ScratchPath(const std::string& relative);
String ScratchString(const std::string& relative);
// Writes the bytes to the scratch file and answers its path.
std::string WriteScratch(const std::string& relative, const uint8_t* data, size_t size);
std::string WriteScratch(const std::string& relative, const std::string& bytes);
std::string ReadScratch(const std::string& relative);
// The bytes of any file (empty when missing), and the bytes written to a path (its folder made).
std::string ReadPath(const std::string& path);
void WritePath(const std::string& path, const uint8_t* data, size_t size);
// The bytes of a file of the source tree's Resources folder (empty when missing).
std::string ReadResource(const std::string& relative);

// Loads the program's shipped strings as its string table, once, for readers whose entries are named
// by numbered texts.
void UseShippedStrings();

// While it lives, every message box is closed with OK at once instead of waiting for a person.
class AnsweredBoxes {
public:
    AnsweredBoxes();
    ~AnsweredBoxes();
    AnsweredBoxes(const AnsweredBoxes&) = delete;
    AnsweredBoxes& operator=(const AnsweredBoxes&) = delete;
};

// While it lives: a drawing, layers, application state and undo list of its own as the program's current
// ones, with the kernel started (its error boxes off); what the importers that fit curves and surfaces
// read into.
class KernelDrawing {
public:
    KernelDrawing();
    ~KernelDrawing();
    KernelDrawing(const KernelDrawing&) = delete;
    KernelDrawing& operator=(const KernelDrawing&) = delete;
    // The entities in the drawing that are not erased.
    int Shown() const;
    // Whether every point of every entity in the drawing is finite.
    bool PointsFinite() const;

    AppState state;
    EntityList list;
    LayerTree layers{true};
    UndoList undo;
    bool started = false;
};

// Makes the process's scratch folder and points the program's homes and folders into it; removed at exit.
// Called once, before the first input.
void SetUpScratch();

// A fault that no sanitizer reports (a drawing opened but changed by its next save, a refused file
// that left something behind): printed, then the run aborts so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

// The seed corpus of a target, written by the program's own writers (scripts/fuzz.sh seeds).
class Seeds {
public:
    explicit Seeds(std::string folder) : mFolder(std::move(folder)) {}
    void Add(const std::string& name, const std::string& bytes);

private:
    std::string mFolder;
};

} // namespace fuzz

// Each target defines these two: the harness of one input and the writer of its seeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
void WriteFuzzSeeds(fuzz::Seeds& seeds);

#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            fuzz::Fail(what);                                                                                \
    } while (false)
