// Tapers, edge tapers and scaling of kernel bodies.
#pragma once

#include <cstdint>

class BODY;
class ENTITY;
struct Vec3;

// A copy of the kernel entity scaled about the centre by a different factor along each axis; non-zero
// with the new body.
int16_t AcisSpaceWarp(ENTITY* kernelEntity, BODY** body, Vec3 centre, double sx, double sy, double sz);
