// The 3D Studio format's writer: the drawing's meshes as an assembler data file of the Jaguar's 3D
// library (point, face and material lists, unit normals in fixed point with 14 fraction bits).
#pragma once

#include <cstdint>
#include <string>

class DrawingFileName;
class String;

// Writes the meshes (mode 3: the selected ones) to the chosen name with its ".3ds" extension made ".s",
// under the label "_" and the name before its ".3ds". 1 in every case; nothing is reported.
int16_t Write3dsAsJaguarSource(const DrawingFileName& file, int16_t mode);

// The parts of the writer, apart from the file: the tables filled from the drawing, and their text.
void CollectDrawingMeshes(int16_t mode);
void MergeMeshPoints(double tolerance);
std::string JaguarSourceText(const std::string& label);
// The CRY colour word of a colour: the colour byte of its hue above, its intensity below.
uint16_t JaguarCryColor(int red, int green, int blue);
// The colour byte of the CRY table for the 5-bit red, green and blue.
uint8_t JaguarCryTableEntry(int red5, int green5, int blue5);
