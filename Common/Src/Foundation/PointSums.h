// Sums and differences of two points given as records of three doubles, as the kernel interface
// passes them.
#pragma once

struct Vec3;

// out = q + r; returns out.
Vec3& AcisAddPoints(Vec3& out, const Vec3& q, const Vec3& r);

// out = q - r; returns out.
Vec3& AcisSubtractPoints(Vec3& out, const Vec3& q, const Vec3& r);
