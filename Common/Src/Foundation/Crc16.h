// CRC-16/MCRF4XX over the bytes of 8-bit texts; the dialog toolkit derives item identifiers from it.
#pragma once

#include <cstdint>

// One step of the register over one byte.
uint16_t Crc16Step(uint16_t reg, uint8_t byte);

// Starts the register at 0xFFFF and mixes in the text's bytes once.
void Crc16Start(uint16_t* reg, const char* text);

// Mixes the text's bytes (up to its terminator) into the register `repeat` times, at least once;
// returns the register.
uint16_t Crc16AddText(uint16_t* reg, const char* text, int repeat);

// Mixes in each text of a list ended by a null pointer; a null list changes nothing.
void Crc16AddTextList(uint16_t* reg, const char* const* list);
