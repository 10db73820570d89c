// The file test manager: reads and writes every drawing of a folder to test the file readers and
// writers and the regeneration of entities, logging each step to "test.log" in the folder.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <cstdio>

class DrawingEntity;
class DrawingFileName;
class ProgressDialog;

// One run: built with every flag 0, set by its dialog, run, destroyed.
class TestManager {
public:
    TestManager();
    ~TestManager();
    TestManager(const TestManager&) = delete;
    TestManager& operator=(const TestManager&) = delete;

    // The dialog, the test folder, the log and the walk; 1 when the dialog was confirmed.
    int16_t Run();
    // The walk alone, for a folder already chosen: opens the log in it, walks it, closes the log.
    void RunInFolder(const String& folder);
    // Every file of the folder but the log, then (with sub-folders) each sub-folder the same way.
    void RunFolder(const String& folder, const String& patterns, int16_t includeSubFolders);

    // Log writers; without an open log they do nothing.
    void Log(const char16_t* text, bool newLine = true);
    void LogPair(const char16_t* label, const String& text, const char16_t* tail = nullptr);
    void LogTimestamp(const char16_t* label = u"Timestamp: ", const char16_t* tail = nullptr);
    void LogStart();
    bool OpenLog(const String& folder);
    void CloseLog();

    // The steps, each 1 on success.
    int16_t DisplayLists();
    int16_t RegenAll();
    int16_t MakeTwoD();
    int16_t ExportIges();
    int16_t ExportStep();
    int16_t ExportSat();
    int16_t ExportDxf(bool withSat);
    int16_t ExportDwg();
    int16_t ExportAi();
    int16_t ExportNative();
    int16_t ImportProE();
    int16_t ImportDxf();
    int16_t ImportDwg();
    int16_t ImportSat();

    // Sets every flag the dialog shows (Select All) or clears them (Clear All).
    void SetAllFlags(int16_t on);

    // The flags, as the dialog's check boxes show them.
    int16_t exportAi = 0, exportIges = 0, exportStep = 0, exportNative = 0, exportDxf = 0;
    int16_t exportDxfWithoutSat = 0, exportDwg = 0, exportSat = 0, renderWindow = 0;
    int16_t importProE = 0, importSat = 0, importDxf = 0, importDwg = 0, importNative = 0;
    int16_t includeSubFolders = 0, regenAll = 0, displayLists = 0, deleteOriginals = 0, makeTwoD = 0;
    int16_t sourceWasDxf = 0;

private:
    int16_t OpenTestFile(const String& path);
    int16_t OpenByType(const DrawingFileName& file);
    int16_t RunSteps();
    int16_t ImportInto(const char16_t* label, const char16_t* error, int kind);
    void TestView();
    bool OutputFile(const char16_t* extension, bool fromDxfName, DrawingFileName* out);
    void ReplaceBodiesByMeshes();
    bool RegenFailed(DrawingEntity* entity);

    ProgressDialog* mProgress = nullptr;
    std::FILE* mLog = nullptr;
    String mLogName;
    String mCurrent; // the opened file's full path
    String mDxfName; // the output name found in the source DXF, when it was one
};

// The name the DXF file gives its drawing: the first named-object dictionary entry that is not one of
// the kit's own, every ":" made "*". Empty when none is found or the file cannot be read.
String DrawingNameFromDxf(const char16_t* path);
// Makes a name from a DXF usable as a file name beside it: "/" becomes "-", and "\", "..", leading dots
// and control characters go, so that it can name no other folder; then long names are shortened word by
// word to at most 60 characters.
String TestOutputName(const String& name);

// The menu command: one run of the test manager.
void RunTestManager();
