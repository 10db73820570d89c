// Sweeps about an axis, sweeps of a face or a chain of coedges along a wire, the straight sweep of a wire
// into a sheet, and the thickening of a sheet into a solid.
#pragma once

#include "Kernel/Api.h"

// Sweeps the face of a one-face sheet body about the axis through `root` along `axis` (model space) by
// `angle` radians (a whole turn or more goes all the way round) into a solid that takes the sheet's place,
// turned evenly by `twist_angle` radians about the path it runs along. Without a twist, the face stays as
// the start cap of a part turn and keeps its handle. `sides`, `reserved` and `gap_type` are accepted.
outcome api_sw_face_axis(FACE* face, int sides, const SPAposition& root, const SPAunit_vector& axis,
                         double angle, int reserved, double twist_angle, int gap_type);
// Sweeps the profile body in place about the axis through `root` along `axis` (model space) by the options'
// sweep angle, turned by their twist angle: faces (and, with the solid setting, covered closed planar
// wires) into solids, other wires into sheets. `new_body` is set to null; the profile becomes the result.
outcome api_sweep_with_options(ENTITY* profile, const SPAposition& root, const SPAvector& axis,
                               sweep_options* options, BODY*& new_body);

// The chain of a wire body: its first coedge. The chain sweeps below sweep the whole body the chain lies
// in, in place.
outcome api_wire_to_chain(BODY* wire, COEDGE*& chain);
// Sweeps the body of the profile coedge (a coedge of a one-face sheet: the face into a solid; of a wire
// body: the wire into a sheet) along the wire body of the path coedge, keeping its angle to the path, with
// the draft angle (radians); `sides` is accepted.
outcome api_sw_chain_path(COEDGE* profile, int sides, COEDGE* path, double draft_angle);
// Sweeps the face of a one-face sheet body along the path (a wire body or an edge) into a solid that takes
// the sheet's place, with the draft angle; `sides` and `gap_type` are accepted.
outcome api_sw_face_wire(FACE* face, int sides, BODY* path, double draft_angle, int gap_type);
// Sweeps the chain's wire body along the path (a wire body or an edge) into a sheet that takes its place,
// with the draft angle; `gap_type` is accepted.
outcome api_sw_chain_wire(COEDGE* chain, BODY* path, double draft_angle, int gap_type);
// Revolves the chain's wire body about the axis through `root` along `axis` (model space) by `angle`
// radians into a sheet that takes its place; `sides`, `draft_angle` and `gap_type` are accepted.
outcome api_sw_chain_axis(COEDGE* chain, const SPAposition& root, const SPAunit_vector& axis, double angle,
                          int sides, double draft_angle, int gap_type);
// Sweeps a wire body in place straight along the vector (model space) into a sheet; null options are the
// defaults.
outcome api_rsw_wire_vec(BODY* wire, const SPAvector& path, sweep_options* options);

// Thickens a sheet body in place into a solid `thickness` thick: on both sides of the sheet, half each,
// when `both_sides` is set, else on the side its faces look to (against it for a negative thickness). The
// box corners, `approx_ok` and `options` are accepted.
outcome api_sheet_thicken(BODY* sheet, double thickness, logical both_sides, const SPAposition& box_low,
                          const SPAposition& box_high, logical approx_ok = 1, void* options = nullptr);
