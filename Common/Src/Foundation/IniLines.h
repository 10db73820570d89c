// Lines of settings files: reading them in the file's encoding, and the bytes written back.
// Shared by the ini file functions and the in-memory ini store.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class String;

// The line end that settings files are written with.
constexpr char16_t kCrLf[] = u"\r\n";

// True when the text holds a CR or an LF, which no section, key or value may.
bool HasLineEnd(const char16_t* text);

// Encodings of a settings file, by its first bytes.
enum IniEncoding : int {
    kIniEncodingUnknown = 0,
    kIniEncodingNarrow = 1,  // 8-bit: ASCII or UTF-8 without a mark
    kIniEncodingUtf8 = 2,    // EF BB BF
    kIniEncodingUtf16Le = 3, // FF FE
    kIniEncodingUtf16Be = 4, // FE FF
};

// Reads the bytes of one line without its end (CR LF, LF or CR). False at the end of the file or on a
// read error (std::ferror tells them apart). Lines are not cut: a rewrite must not lose their end.
bool ReadIniByteLine(std::FILE* file, std::string& line);

// Appends the rest of the file from where it stands to the bytes; false on a read error.
bool ReadRestOfFile(std::FILE* file, std::string& bytes);

// The same for a UTF-16 file, two bytes a unit in the given byte order.
bool ReadIniUtf16Line(std::FILE* file, bool bigEndian, String& line);

// The text of a line of an 8-bit or UTF-8 file. A line that is not UTF-8 (a file edited by an older
// program) is taken in the single-byte code page, one byte a character, so that its content survives.
void DecodeIniBytes(const std::string& bytes, String& out);

// Appends the text in the output's encoding: UTF-8 for 1 and 2, UTF-16 in the byte order of 3 and 4.
// False when the text has no UTF-8 form (a lone surrogate); nothing is appended then.
bool EncodeIniText(const String& text, int encoding, std::string& out);

// Cuts a value into exactly `count` non-empty tokens separated by runs of `separators`, the last one
// ending the text: a trailing separator or a further token gives false.
bool SplitIniTuple(const String& value, const char16_t* separators, int count, String* tokens);

// Truncates toward zero into 32 bits, wrapping as an integer conversion does; a value beyond every
// integer range (or not a number) gives 0.
int32_t TruncateToInt32(double value);

// The number n of a numbered-text reference once its prefix is removed: every blank goes, the rest
// goes through the calculator (in the drawing's unit) and is truncated. False when it is not a number
// or n is 0.
bool EvaluateTextNumber(String rest, int32_t* n);

// The boolean reading of a non-empty value: "1" or "TRUE" in any case is true, any other text false.
bool IniTextIsTrue(const String& value);
