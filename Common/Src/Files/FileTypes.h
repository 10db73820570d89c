// File types and the streams they open, the drawing file's magic and header, and the file versions a
// drawing is saved in.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// File types 1 to 27 pick an access class (text or binary, with or without the drawing header, with or
// without a UTF-8 mark) and, through the value layer, the encoding. Open modes: 20 read, 21 write.
enum class FileAccess { None, TextWithHeader, BinaryWithHeader, PlainBinary, PlainText, Utf8Text };
FileAccess AccessOfFileType(int type);

// The file type of plain text data without the drawing header.
constexpr int kTextDataFile = 10;
// The file type of the inquiry dialogs' log files, and the save dialog's format that names them.
constexpr int kLogFileType = 26;
constexpr int kLogFormat = 30;

// Opens `path` for the mode with the access class of the type; the two drawing classes also write or
// read the header (reading stores the header's version, e.g. 6.54, in `headerVersion` when given). Null
// for a type that is no file type, a mode other than 20 or 21, a file that cannot be opened, a binary
// drawing without the magic, or a drawing whose header cannot be read.
std::FILE* OpenDrawingFile(int type, int mode, const char16_t* path, double* headerVersion);
// A drawing opened for writing is assembled in memory and reaches its file in large blocks: flushing it
// (or closing it, by any call) writes the rest. False when the file did not take it all.
bool FlushDrawingFile(std::FILE* file);
// Closes a stream opened with any type (text drawings also reset the text nesting depth).
void CloseDrawingFile(std::FILE* file, int type);
// The whole of a file opened as a plain binary data file (type 11), for the readers that parse a file in
// memory; false when it cannot be opened (`opened` false when given) or read in full.
bool ReadBinaryFileBytes(const char16_t* path, std::string& out, bool* opened = nullptr);

// Binary drawings: writing opens "wb+" and writes the magic; reading opens "rb" and requires the magic at
// offset 0 or 128, closing the file and giving null without it.
std::FILE* OpenBinaryDrawingFile(const char16_t* path, int mode);
void CloseBinaryDrawingFile(std::FILE* file);

// "TRAX-PRO" and the seven type-size bytes 1, 2, 4, 4, 8, 4, 4.
void WriteFileMagic(std::FILE* file);
// Looks for the magic at the current position and then at offset 128; the type sizes (read, never
// checked) go to `typeSizes`. The stream stands behind the magic on success.
bool FindFileMagic(std::FILE* file, uint8_t typeSizes[7]);

// Writes (mode 21) or reads (mode 20) the six header fields; reading gives the header version in
// `headerVersion` when asked. False when a field cannot be written or read whole.
bool ReadWriteFileHeader(std::FILE* file, int type, int mode, double* headerVersion);
// The header version number (a number times ten, e.g. 65.4) of the next header written.
void SetHeaderVersion(double number);
// The author name of the next header: the low byte of each of the first 23 characters.
void SetHeaderUserName(const char16_t* name);
// Overwrites the header's entity count of the file being written, keeping the stream's position.
void PatchEntityCount(std::FILE* file, int type, int32_t count);
// The entity count of the header read last (0 for an unreadable count; never negative).
int32_t GetHeaderEntityCount();

// The program's own header version number and the text "6.54" it gives.
constexpr double kProgramHeaderVersion = 65.4;

// The save file version (8 to 13, 13 unless the native format's options chose another) decides the
// layout written.
int16_t GetSaveFileVersion();
void SetSaveFileVersion(int16_t version);
// The header version number of a save file version (65.4 for 13 and any other unknown one).
double HeaderVersionOf(int saveFileVersion);
// The master version written into the body: 0 for versions 0 and 1, 1 for 2 to 5, 2 for 6 to 8, else 3.
int16_t MasterVersionOf(int saveFileVersion);

// Acceptance of a header version read: 0 accepted, else the number of the text that refuses it
// (5112 too old or unreadable, 3768 newer than the program).
int32_t CheckHeaderVersion(double headerVersion);
