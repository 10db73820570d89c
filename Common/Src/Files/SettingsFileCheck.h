// The start-up check of the settings files, the user's own and the installation's: a file the program
// could not read as text (bytes of another kind, no settings in it) is named once, with what was wrong,
// and a file of the user's is set aside as "<name>.damaged", so that the program starts from its
// defaults and writes whole settings again when the session ends.
#pragma once

#include <cstdint>
#include <string>

class String;

// What can be wrong with a settings file: the numbers of the texts that say so.
constexpr uint32_t kSettingsNoText = 5948;          // its first bytes are those of no text encoding
constexpr uint32_t kSettingsNonTextByte = 5949;     // a byte no text holds, at a position
constexpr uint32_t kSettingsNoSection = 5950;       // lines of settings, but no section header
constexpr uint32_t kSettingsUnreadable = 5951;      // it cannot be read
constexpr uint32_t kSettingsTooLarge = 5952;        // far larger than any settings file
constexpr uint32_t kSettingsCutInACharacter = 5955; // UTF-16 of an odd length
// A line that the file's own format does not take, at a line number: one text for each format.
constexpr uint32_t kSettingsNoSetting = 5972;    // neither a section header nor a key and its value
constexpr uint32_t kSettingsNoColour = 5973;     // the colour file
constexpr uint32_t kSettingsNoLineType = 5974;   // the line-type file
constexpr uint32_t kSettingsNoGlyph = 5975;      // the stroke font
constexpr uint32_t kSettingsNoSubstitute = 5976; // the font substitution file

// What is wrong with the text of a settings file: one of the numbers above (`at` gets the position of a
// byte no text holds, or the number of a line that is no setting), 0 when it reads as one. `sections`
// asks for a file of sections: at least one section header ("[name]") in a file that holds lines other
// than blanks and comments, and every other line a key and "=" inside a section.
uint32_t SettingsFileDamage(const std::string& bytes, bool sections, int32_t* at = nullptr);
// The text that says so, for the user.
String SettingsFileDamageText(uint32_t reason, int32_t at);

// What the reader of the file at `path` refuses in it: one of the numbers above and the line (`at`),
// 0 when the format of the file is whole. The format is that of the file's name (the colour file, the
// line types, the stroke font, the font substitutions); a file of another name has none to check.
uint32_t SettingsFileFormatDamage(const String& path, int32_t* at);

// Checks every settings file of the user's settings folder and of the installation's system files
// folder; sets the user's damaged ones aside and notes every damaged one for ReportDamagedSettingsFiles.
// Runs before any settings are read.
void CheckSettingsFiles();

// Shows what CheckSettingsFiles found, once, in one box; nothing when every file was whole.
void ReportDamagedSettingsFiles();
