// The single-byte code page of 8-bit texts (Windows-1252): one byte, one character.
#pragma once

#include <cstdint>

// The character of a byte; the five bytes that Windows-1252 leaves undefined map to the C1
// controls of the same number, so every byte survives a round trip.
char16_t SingleByteToWide(unsigned char byte);
// The byte of a character, or '?' for a character the code page does not have.
char WideToSingleByte(char16_t c);
