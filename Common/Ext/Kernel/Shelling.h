// Local operations that move faces along their normals: hollowing a solid into a shell with open faces,
// offsetting a whole body, and offsetting chosen faces while their neighbours follow. The face handles
// follow each operation: a face that moves keeps its handle, the walls a shell adds get new ones.
#pragma once

#include "Kernel/Api.h"

// Hollows the solid: every face but the open ones gets a wall of the offset's thickness (negative: the
// wall lies inside the body, positive: outside). The box corners are accepted. With "lop_check_invert"
// set a result that turns inside out fails; with "lop_repair_self_int" set a result that does not check
// as sound is repaired before it is taken.
outcome api_hollow_body(BODY* body, int nopenface, FACE* openface[], double offset, const SPAposition& box_l,
                        const SPAposition& box_h, void* opts = nullptr);

// The same with walls of their own thickness on some faces: `inner_offsets` for `inner_faces`, the
// default `inner_offset` for the rest. Outer offsets other than 0 are not available in this kernel and
// fail clearly.
outcome api_hollow_body_specific(BODY* body, int nopenface, FACE* openface[], double inner_offset,
                                 double outer_offset, int ninner, FACE* inner_faces[], double inner_offsets[],
                                 int nouter, FACE* outer_faces[], double outer_offsets[],
                                 const SPAposition& box_l, const SPAposition& box_h, void* opts = nullptr);

// Offsets every face of the body by the distance along its outward normal, the neighbours extended or
// trimmed to meet again (a block grows into a block).
outcome api_offset_body(BODY* body, double offset, const SPAposition& box_l, const SPAposition& box_h,
                        void* opts = nullptr);

// Offsets the faces (all of one body) by the distance; the other faces stay on their surfaces and are
// extended or trimmed to meet the moved ones.
outcome api_offset_faces(int nface, FACE* face[], double offset, const SPAposition& box_l,
                         const SPAposition& box_h, void* opts = nullptr);

// The current value of an integer option set with api_set_int_option; 0 for an unknown name.
int get_int_option(const char* name);
