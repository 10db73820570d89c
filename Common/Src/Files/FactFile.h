// FACT files: big-endian chunk files of faceted groups, read into meshes, points and lines and written
// from the drawing's meshes, solids, surfaces, points and lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DrawingEntity;
class DrawingFileName;
class Transform;

// An 80-bit extended real in its 12-byte layout (sign and exponent, two zero bytes, the 64-bit mantissa
// with its integer bit, all big-endian) and back.
double ConvertFromExtended(const unsigned char* bytes);
std::array<unsigned char, 12> ConvertToExtended(double value);

// The bytes of an index into a list of that many entries: 1, 2, 3 or 4.
int FactIndexWidth(uint32_t entries);

// The exchange transform: drawing coordinates to the file's.
Transform MakeFactTransform();

// What reading the bytes of a file gave: whether they held a FACT file from the first chunk on, and
// whether they were damaged (cut, or a length, count or index outside what they hold).
struct FactReadOutcome {
    bool formFirst = true;
    bool damaged = false;
};

// Reads the bytes into new entities appended to `made` (in file order; none is in the drawing).
FactReadOutcome ReadFactBytes(const unsigned char* bytes, size_t size, std::vector<DrawingEntity*>& made);

bool IsFactExportCandidate(DrawingEntity* entity, int16_t scope);
// The file's bytes for the candidates of the scope in drawing order.
std::string WriteFactBytes(int16_t scope);
