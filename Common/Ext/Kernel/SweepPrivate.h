// What the straight and path sweeps share: the profile's faces and the stop at a body or a surface. Only
// the kernel's sweep files include it.
#pragma once

#include "Kernel/KernelPrivate.h"

#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <vector>

// The profile's faces to sweep: its own, or with the solid setting the covers of its closed wires.
std::vector<TopoDS_Face> SweepProfileFaces(const TopoDS_Shape& shape, const sweep_options& options);

// True when the options stop the sweep at a body or a surface.
bool HasSweepStop(const sweep_options& options);
// How far along the unit direction the profile (in its body's coordinates) must be swept to pass the stop
// completely; fails when the stop lies wholly behind it.
double SweepStopReach(const ENTITY* profile, const TopoDS_Shape& start, const gp_Vec& direction,
                      const sweep_options& options);
// The swept shape cut by the stop, keeping the pieces that hold the start (the profile's own shape); with
// bool type 0 and a stop body, that piece is also united into the stop body. Fails when the stop does not
// cut the swept shape.
TopoDS_Shape CutSweepAtStop(const ENTITY* profile, const TopoDS_Shape& swept, const TopoDS_Shape& start,
                            const sweep_options& options);
// A model-space shape in the body's own coordinates.
TopoDS_Shape IntoBodySpace(const ENTITY* body, const TopoDS_Shape& placed);

// The path's edges (a wire body or an edge) in model space joined into one wire, in the profile's
// coordinates.
TopoDS_Wire SweepPathWire(const ENTITY* profile, ENTITY* path);
// The profile shape (in its body's coordinates) carried along the path wire with the options' twist,
// draft and rigid settings: faces, and with the solid setting closed wires, into solids, other wires into
// sheets. Fails naming `named`.
TopoDS_Shape SweepShapeAlongPath(const TopoDS_Shape& shape, const TopoDS_Wire& path,
                                 const sweep_options& options, ENTITY* named);

// When the face belongs to a solid: the solid grown by the face's prism along `v` (in the body's own
// coordinates) when `v` leaves the solid through the face, or cut by it when it goes in; the result is
// committed to the body and true comes back. False, with nothing done, for a face of a sheet.
bool SweepFaceOfSolid(FACE* face, const gp_Vec& v, double draft_angle);
