// Pieces of the marker and symbol entities' records in the drawing file: names in fixed 8-bit arrays, the
// file reference the markers keep, and whole BMP file images, read back bounded by what is left of the
// record.
#pragma once

#include "Platform/SysHandles.h"

#include <cstdint>
#include <cstdio>

class DrawingFileName;
class String;

// A text as an array of n 8-bit characters holding its UTF-8 form, cut to at most n - 1 bytes (never
// inside a character) and zero-ended; the reader takes valid UTF-8 as such and anything else through the
// single-byte code page (older files).
void WriteUtf8CharArray(std::FILE* file, int16_t encoding, const String& text, int n);
void ReadUtf8CharArray(std::FILE* file, int16_t encoding, int n, String& out);

// Writes the bitmap as a complete BMP file image (its own headers give its length): raw in binary files,
// as hexadecimal lines in text files. False when nothing could be written.
bool WriteEmbeddedBmp(std::FILE* file, int16_t encoding, const SysBitmap* bitmap);

enum class EmbeddedBmpResult {
    Read,    // *out holds the image and the file stands behind it
    NoImage, // no "BM" signature: the file is back where the signature was expected
    Damaged, // an image longer than the record's rest, or one that does not decode
};
// Reads a BMP file image at the file's position; its length may not pass recordEnd (a byte position).
EmbeddedBmpResult ReadEmbeddedBmp(std::FILE* file, int16_t encoding, long recordEnd, SysBitmap** out);

// The file reference: name and folder (as zero-ended arrays of 255 characters holding UTF-8 when
// `counted` is false, else as counted texts), then its four attribute fields (short, long, short, long).
// Reading gives names of at most 254 characters.
void WriteMarkerFileReference(std::FILE* file, int16_t encoding, bool counted,
                              const DrawingFileName& reference);
void ReadMarkerFileReference(std::FILE* file, int16_t encoding, bool counted, DrawingFileName& reference);
