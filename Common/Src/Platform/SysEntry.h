// The program's entry: one running instance per user, to which a second start hands its files.
#pragma once

#include <cstdint>

// One file named on a command line, as it travels from a second start to the running instance and
// inside the frame's private message: 1,036 bytes, zero-filled, two NUL-terminated UTF-16 fields.
struct FileHandOverRecord {
    char16_t folder[261]; // the folder, ending in the path separator
    char16_t name[257];   // the file name with extension
};
static_assert(sizeof(FileHandOverRecord) == 1036, "the hand-over record is 1,036 bytes on the wire");

constexpr int kHandOverNameOffset = 522; // where the name field starts in the record
constexpr int kCommandLineFileLimit = 20;
// The frame's private message that opens a handed-over file (first parameter the record, second its
// name field); the message owns the record.
constexpr uint32_t WM_OPENHANDEDFILE = 11023;

// The records of the program's own command line, in order; null until the first is accepted. The
// shell's start-up opens and frees them.
extern FileHandOverRecord* gCommandLineFiles;
extern int16_t gCommandLineFileCount;

// The entry: a second start hands its files (or a request to raise the frame) to the running
// instance and ends; the first runs the program. `commandLine` is the whole line, the program's own
// path first. Returns 0 on every path that reaches its end.
int WinMain(const char16_t* commandLine);

// Frees the records of the command line and sets the count to 0.
void SYS_FreeCommandLineFiles();

// True when another instance already holds the instance lock; the first caller of a process takes it
// and keeps it until SYS_ReleaseInstanceLock.
bool SYS_IsOtherInstanceRunning();
void SYS_ReleaseInstanceLock();

// Fills gCommandLineFiles from the line (the first path, the program's own, is skipped); stops at the
// first argument that gives no record and after 20 records. Nothing for a null or empty line.
void SYS_CollectCommandLineFiles(const char16_t* commandLine);

// Takes the next path from the cursor into the record and advances the cursor; true when a record with
// a non-empty folder and name was produced. A quoted path is taken as it stands; an unquoted one with
// blanks is tried up to each blank in turn until a candidate names an existing file.
bool SYS_NextCommandLineFile(const char16_t*& cursor, FileHandOverRecord& record);

// Makes `path` (at most 260 characters) absolute against the current folder and splits it into the
// folder (with its trailing separator) and the name; `path` then holds folder followed by name. False
// when the path is empty or too long for the fields.
bool SYS_SplitFullPath(char16_t* path, char16_t* folder, char16_t* name);

// True when the path has at most 260 characters and names an existing regular file.
bool SYS_IsExistingFile(const char16_t* path);

// The check of the operating system that the program runs on; every supported system passes.
void SYS_CheckWindowsVersion();
