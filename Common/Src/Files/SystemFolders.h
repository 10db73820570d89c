// System files and installation folders: every file the program keeps besides the user's drawings
// is found through a folder kind and a name.
#pragma once

#include <cstdint>

class String;

// Folder kinds (each folder ends with '/'): -8 and -4 the shared application data, -7 none, -6 the
// private temporary folder, -5 the user's application data, -3 the user's documents folder of the
// program, -2 the Windows folder (none here), -1 the installation root, 0 to 34 the folders of the
// installation and the user (3 the user's settings folder, 5 the shared one, 11 the auto-save backups).

// Sets `out` to the folder of `kind`; true when it is not empty (an empty folder is not available).
bool GetInstallFolder(int16_t kind, String& out);

// The installation root (the folder of the shipped files).
const String& GetInstallRoot();

// The maker's folder name of the configuration.
const char16_t* GetMakerFolderName();

// The product name without the characters \ / : * ? < > | that a folder name cannot hold.
void GetProductFolderName(String& out);

// The folder kinds of the installation's own system files and of the user's settings files.
constexpr int16_t kSystemFilesFolder = 2;
constexpr int16_t kUserSettingsFolder = 3;

// The name of system file 0 to 22; null outside that range and for the unused index 13.
const char16_t* GetSystemFileName(int index);

// The folder of `kind` joined with system file `index`. Without `out` the result goes to a shared
// string that the next such call overwrites. Null when the folder or the name is not available.
String* GetSystemFilePath(int16_t kind, int index, String* out = nullptr);

// The path of the dialog descriptions (system file 1 of the user's settings folder); empty when it has none.
String DialogsFile();

// The folder of `kind` joined with `name`, as GetSystemFilePath; null when the name is missing or the
// folder is empty.
String* GetFolderFilePath(int16_t kind, const char16_t* name, String* out = nullptr);

// The folder, with a '/' added when a non-empty folder lacks one, then the name. Without `out` the
// result goes to a shared string that the next such call overwrites.
String* JoinFolderAndName(const char16_t* folder, const char16_t* name, String* out = nullptr);

// True when the folder of the kind exists.
bool FolderKindExists(int16_t kind);

// Creates a folder; with `recursive`, its missing parents too. True when the folder exists afterwards.
// `error` receives why not: "Folder is NULL", or the platform's reason.
bool CreateFolderPath(const char16_t* path, bool recursive, String* error);

// Creates the folder of a kind with its missing parents.
bool CreateFolderOfKind(int16_t kind, String* error);

// The start-up check: creates the user's folders that are missing (temporary, settings, shared
// settings, backups), then requires the installation's folders. False, with "Corrupt Installation"
// in `error`, when a folder cannot be made or is missing.
bool CheckInstallFolders(String* error = nullptr);
