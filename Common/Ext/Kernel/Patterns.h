// Patterns: lists of places, each a rigid transform in model space, made by a layout (rows, hexagonal
// grids, rings, cylinders, spheres, along an edge, or given one by one), and applied to a body (copies of
// it united with it) or to a face of a body (the face's feature moved to every place and cut or added).
// A place that leaves its copy where it is (the identity) is skipped: the seed is already there.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

#include <cstddef>
#include <vector>

// A pattern made by one of the api_pattern_create_ calls; deleted with api_pattern_destroy.
class pattern {
public:
    // The number of places, the seed's own one included.
    int num_elements() const;
    // The transform of place i (0 ... num_elements() - 1), model space. A radial layout whose radial
    // direction comes from the seed measures it along the centre's first perpendicular here; the identity
    // outside the range.
    SPAtransf element_transf(int i) const;

    // Kernel use: place i as it is for a seed whose box centre lies at `seed_centre`.
    SPAtransf element_transf(int i, const SPAposition& seed_centre) const;
    struct Element {
        SPAtransf turn;           // the place's own transform
        double radial_step = 0.0; // a move along the radial direction before the turn
    };
    std::vector<Element> elements;
    // Radial layouts without a first direction take it from the seed: from the centre towards the seed's
    // box centre, across the normal.
    bool radial_from_seed = false;
    SPAposition centre;
    SPAunit_vector normal;
};

// More places than this are refused, so that a typing slip in a count cannot ask for millions of copies.
constexpr int kMostPatternElements = 10000;

// Rows along three vectors: place (i, j, k) moves by i x_vec + j y_vec + k z_vec, i fastest; each count at
// least 1. The three flags are accepted (0).
outcome api_pattern_create_linear(pattern*& pat, const SPAvector& x_vec, int num_x, const SPAvector& y_vec,
                                  int num_y, const SPAvector& z_vec, int num_z, logical reserved_x = 0,
                                  logical reserved_y = 0, logical reserved_z = 0, void* ao = nullptr);
// A hexagonal grid: with s = |x_vec|, e1 along x_vec across the normal and e2 = normal x e1, place
// (i, j, k) moves by (i + (j odd ? 1/2 : 0)) s e1 + j (s sqrt(3) / 2) e2, and layer k further by k |normal|
// along the normal and, in odd layers, by s / 2 e1 + s sqrt(3) / 6 e2 (stacked into the hollows); i
// fastest. The normal must not be zero nor along x_vec.
outcome api_pattern_create_hex(pattern*& pat, const SPAvector& normal, const SPAvector& x_vec, int num_x,
                               int num_y, int num_z, void* ao = nullptr);
// Rings about the axis through `centre` along `normal`: ring r (0 ... num_radial - 1) moves r x spacing
// along the radial direction (`first_dir` across the normal; null: from the centre towards the seed, or the
// centre's first perpendicular when the seed sits on the axis), then turns about the axis by start_angle +
// a x step for a = 0 ... num_angular - 1 (step: the range over num_angular for a whole turn, else over
// num_angular - 1). Rings one after the other. `not_rotate` and `ratio` are accepted.
outcome api_pattern_create_radial(pattern*& pat, const SPAposition& centre, const SPAunit_vector& normal,
                                  int num_radial, int num_angular, double spacing,
                                  const SPAvector* first_dir = NULL_REF, logical not_rotate = 0,
                                  double start_angle = 0.0, double end_angle = 6.283185307179586,
                                  double ratio = 1.0, void* ao = nullptr);
// A polar grid: the seed, then rings r = 1 ... num_rings - 1 at r x spacing along the radial direction (as
// the radial pattern's), each holding 6 r places (with `hex_symmetry`) or round(2 pi r) places (about
// `spacing` apart) evenly over the angle range.
outcome api_pattern_create_polar_grid(pattern*& pat, const SPAposition& centre, const SPAunit_vector& normal,
                                      int num_rings, double spacing, const SPAvector* first_dir = NULL_REF,
                                      logical not_rotate = 0, int hex_symmetry = 0, double start_angle = 0.0,
                                      double end_angle = 6.283185307179586, double ratio = 1.0,
                                      void* ao = nullptr);
// About and along the axis of a cylindrical face: row k (0 ... num_axial - 1) moves k x spacing along the
// axis, then place a turns a x (2 pi / num_angular) about it; with `alternating` odd rows turn half a step
// further. Any other face is refused.
outcome api_pattern_create_cylindrical(pattern*& pat, const FACE* in_face, int num_angular, int num_axial = 1,
                                       double spacing = 0.0, logical alternating = 0, void* ao = nullptr);
// The cylindrical pattern with odd rows turned half a step.
outcome api_pattern_create_hex_cylindrical(pattern*& pat, const FACE* in_face, int num_angular,
                                           int num_axial = 1, double spacing = 0.0, void* ao = nullptr);
// Latitudes of the sphere about `centre` through `root`: with p the pole direction (root - centre) and R
// its length, latitude l (0 ... num_latitudes - 1) lies at the polar angle l pi / (num_latitudes - 1) and
// holds max(1, round(2 pi R sin(angle) / spacing)) places turned evenly about p (spacing 0: the latitudes'
// own arc step). Place (l, j): turn by the polar angle about the centre's first perpendicular of p, then
// by j x (2 pi / count) about p.
outcome api_pattern_create_spherical(pattern*& pat, const SPAposition& centre, int num_latitudes,
                                     const SPAposition& root, double spacing = 0.0, void* ao = nullptr);
// Along an edge (of a body, placed, or bare): places at equal arc lengths, from the start to the end of an
// open edge (the start only for one place), round a closed one; each moves `root` onto its point and turns
// the tangent at the first place onto the tangent there. `on_endpoints` and the two directions are accepted.
outcome api_pattern_create_on_edge(pattern*& pat, const EDGE* edge, int num_elements, const SPAposition& root,
                                   logical on_endpoints = 0, const SPAvector* normal_dir = NULL_REF,
                                   const SPAvector* first_dir = NULL_REF, void* ao = nullptr);
// One place per transform; with `root_transf` each place is its inverse followed by the transform.
outcome api_pattern_create_from_list(pattern*& pat, const SPAtransf transfs[], int num_elements,
                                     const SPAtransf* root_transf = NULL_REF, void* ao = nullptr);
// One place per position: the move from `root` (null: the first position) to the position.
outcome api_pattern_create_from_list(pattern*& pat, const SPAposition positions[], int num_elements,
                                     const SPAposition* root = NULL_REF, void* ao = nullptr);

// Applies the pattern to a body or to a face of a body, which holds the result. A body: copies moved to
// every place, all united with it in one boolean; the copies' faces and edges carry copies of the seed's
// attributes. A face: its feature is the body with the face removed (with the faces that touch nothing
// but it, such as a blind hole's floor) compared with the body (what the face takes away, or adds), moved to
// every place and cut from or united with the body in one boolean; the feature's faces and edges carry the
// attributes of the faces and edges they come from. The body is added to `list`; `copy_pattern` and `check`
// are accepted.
outcome api_pattern_apply_to_entity(ENTITY* target, const pattern* pat, logical copy_pattern,
                                    ENTITY_LIST& list, int check = -1, void* ao = nullptr);
// Deletes a pattern; null does nothing.
outcome api_pattern_destroy(pattern* pat, void* ao = nullptr);
