// Skins, lofts and nets: sheets and solids laid through section wires, between faces and through crossing
// families of curves.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/LoftSection.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"
#include "Kernel/SkinOptions.h"

// How a skin leaves its sections: no constraint, along the plane's normal at the first, the first and last
// (ends), or every section.
enum skinning_normals { skinning_free = 0, first_normal = 1, ends_normal = 2, all_normal = 3 };

// Every form takes wire bodies as sections, in order, and makes a new body (`body`); the wires are left as
// they are. Sections that are closed skin into a solid when the options ask for one and into a tube sheet
// otherwise; closed 2 in the options (or the `closed` argument) runs the skin back to the first section.
// Fewer than two sections, a null wire or a wire without edges fails with a clear error.

// The skin with its settings; `normals` makes it leave the sections along their planes' normals.
outcome api_skin_wires(int count, BODY* wires[], BODY*& body, skin_options* options);
outcome api_skin_wires(int count, BODY* wires[], BODY*& body, skinning_normals normals,
                       skin_options* options);
// The skin with its settings given one by one; `path` must be null (a skin along a path is not made).
outcome api_skin_wires(int count, const ENTITY_LIST& wires, BODY* path, BODY*& body, logical arc_length,
                       logical no_twist, logical align, logical simplify, int closed, logical solid);
// The skin that leaves its first section at `start_angle` and reaches its last at `end_angle` (radians)
// to the sections' planes' normals, leaning outwards for positive angles; each end's tangent is its
// magnitude times the distance to the neighbouring section.
outcome api_skin_wires(int count, BODY* wires[], double start_angle, double end_angle, double start_magnitude,
                       double end_magnitude, BODY*& body, logical arc_length, logical no_twist, logical align,
                       logical simplify, logical solid);
// The skin that follows guide edges: every guide must cross every section. Open sections only.
outcome api_skin_wires(const ENTITY_LIST& wires, const ENTITY_LIST& guides, BODY*& body,
                       skin_options* options);
// The guided skin with take-off angles at its ends (radians, as above, magnitudes 1).
outcome api_skin_wires(int count, BODY* wires[], double start_angle, double end_angle, int guide_count,
                       EDGE* guides[], BODY*& body, skin_options* options);
// The branched skin: the `count` section wires skinned as a trunk, and each of the `group_count` groups
// skinned from the trunk's last section through its wires (`group_wires[i]` holds `group_counts[i]`),
// the sheets sewn into one body. A group count below 0 fails.
outcome api_skin_wires(int count, BODY* wires[], int group_count, const int group_counts[],
                       BODY** group_wires[], BODY*& body, skinning_normals normals, skin_options* options);

// The loft between two faces (of bodies or bare): the sheet leaves each face's boundary along the face's
// neighbours (along the face's normal where it has none) with the tangent magnitude times the distance
// between the faces, and the two faces close it into a solid when they have one loop each. The faces are
// copied, not changed. The form with guides takes the guides as the guided skin does.
outcome api_loft_faces(FACE* first, double first_magnitude, FACE* second, double second_magnitude,
                       int guide_count, EDGE* guides[], BODY*& body, skin_options* options,
                       void* reserved = nullptr);
outcome api_loft_faces(FACE* first, double first_magnitude, FACE* second, double second_magnitude,
                       BODY*& body, logical arc_length, logical no_twist, logical align,
                       logical perpendicular, logical simplify, void* reserved = nullptr);

// The net surface through two families of crossing wires: every u wire must cross every v wire (within
// `gap` times the fit resolution SPAresfit). The sheet runs through each wire. `simplify` and `tolerant`
// are accepted.
outcome api_net_wires(int u_count, BODY* u_wires[], int v_count, BODY* v_wires[], BODY*& body,
                      logical simplify, logical tolerant, double gap, void* options = nullptr);
// The same through section records (each record's coedges in order make one section); `tolerance` is the
// largest gap between crossing sections.
outcome api_net_sections(int u_count, Loft_Connected_Coedge_List u_sections[], int v_count,
                         Loft_Connected_Coedge_List v_sections[], BODY*& body, logical simplify,
                         double tolerance, void* options = nullptr);

// A copy of the entity placed by the transform: a body's copy; a face's copy as a new one-face sheet body;
// an edge's as a new bare edge. Attributes (ids) are copied.
outcome api_copy_entity_contents(ENTITY* entity, ENTITY*& copy, const SPAtransf& transf);
