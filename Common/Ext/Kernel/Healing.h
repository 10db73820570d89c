// Healing of bodies built from loose sheets or read from outside: joining bodies into one, the automatic
// healing steps with their aggregate attributes and option callbacks, simplification and tolerant bodies.
#pragma once

#include "Kernel/Attrib.h"
#include "Kernel/Outcome.h"

#include <cstdio>

class ENTITY_LIST;

// Type codes of the aggregate healing attributes (level 2 under ATTRIB).
const int ATTRIB_HH_AGGR_STITCH_TYPE = 201;
const int ATTRIB_HH_AGGR_GEOMBUILD_TYPE = 202;
const int ATTRIB_HH_AGGR_SIMPLIFY_TYPE = 203;

// The stitching step's settings on a body under healing.
class ATTRIB_HH_AGGR_STITCH : public ATTRIB {
public:
    explicit ATTRIB_HH_AGGR_STITCH(ENTITY* owner = nullptr) : ATTRIB(owner) {}
    KERNEL_IDENTITY(ATTRIB_HH_AGGR_STITCH, ATTRIB, 2, ATTRIB_HH_AGGR_STITCH_TYPE, "attrib_hh_aggr_stitch")
    // The largest gap that stitching closes.
    void set_max_tol(double tol) { max_tol_ = tol; }
    double max_tol() const { return max_tol_; }
    void set_do_stitch(logical on) { do_stitch_ = on; }
    logical do_stitch() const { return do_stitch_; }

private:
    double max_tol_ = 0.01;
    logical do_stitch_ = 1;
};

// The geometry-building step's options: the tolerance the faces are fixed to, the largest tolerance it
// may give an edge, and whether the step runs.
class hh_geombuild_options {
public:
    double tolerance = 1e-5;
    double max_tolerance = 0.01;
    int enable = 1;
    // Makes the values the ones the step uses (keeps the tolerance at or below the largest).
    void set();
    int times_set() const { return set_count_; }

private:
    int set_count_ = 0;
};

class ATTRIB_HH_AGGR_GEOMBUILD : public ATTRIB {
public:
    explicit ATTRIB_HH_AGGR_GEOMBUILD(ENTITY* owner = nullptr) : ATTRIB(owner) {}
    KERNEL_IDENTITY(ATTRIB_HH_AGGR_GEOMBUILD, ATTRIB, 2, ATTRIB_HH_AGGR_GEOMBUILD_TYPE,
                    "attrib_hh_aggr_geombuild")
    hh_geombuild_options* get_geombuild_options() { return &options_; }

private:
    hh_geombuild_options options_;
};

class hh_simplify_options {
public:
    void set_do_curve_simplification(logical on) { curves_ = on; }
    logical do_curve_simplification() const { return curves_; }

private:
    logical curves_ = 1;
};

// The simplification step's settings: whether it runs, its tolerance and whether it writes to the log.
class ATTRIB_HH_AGGR_SIMPLIFY : public ATTRIB {
public:
    explicit ATTRIB_HH_AGGR_SIMPLIFY(ENTITY* owner = nullptr) : ATTRIB(owner) {}
    KERNEL_IDENTITY(ATTRIB_HH_AGGR_SIMPLIFY, ATTRIB, 2, ATTRIB_HH_AGGR_SIMPLIFY_TYPE,
                    "attrib_hh_aggr_simplify")
    void set_simplification_options(const hh_simplify_options& options) { options_ = options; }
    const hh_simplify_options& simplification_options() const { return options_; }
    void set_do_simplify(logical on) { do_simplify_ = on; }
    logical do_simplify() const { return do_simplify_; }
    void set_tol(double tol) { tol_ = tol; }
    double tol() const { return tol_; }
    void set_do_simplify_log(logical on) { log_ = on; }
    logical do_simplify_log() const { return log_; }

private:
    hh_simplify_options options_;
    logical do_simplify_ = 0;
    double tol_ = 0.001;
    logical log_ = 0;
};

// The first attribute of the entity with the type code at level 2, or null.
ATTRIB* find_leaf_attrib(const ENTITY* owner, int type);

// Callbacks that each automatic step calls with the body before it works, so that the caller can set the
// step's attribute. Null: none.
typedef void (*hh_body_callback)(BODY* body);
void hh_set_stitch_opt_callback(hh_body_callback callback);
void hh_set_geombuild_opt_callback(hh_body_callback callback);
void hh_set_simplify_opt_callback(hh_body_callback callback);

// The file the healing steps write their report to (not owned), and none.
void hh_set_bhl_log_file(FILE* file);
void hh_reset_bhl_log_file();

// A new body holding copies of every body of the list (their handles' attributes copied); the list's
// bodies are left as they are. Null for an empty list.
void hh_make_single_body(ENTITY_LIST& bodies, BODY*& body);
// The same for bodies that are deleted right after and not used before: the new body takes their shapes
// themselves rather than copies, so that healing it changes theirs too.
void hh_make_single_body_of_spent(ENTITY_LIST& bodies, BODY*& body);

// The healing steps, in their order. Init puts the aggregate attributes on the body; stitching sews its
// faces within the stitch attribute's tolerance and makes closed shells solids; geometry building fixes
// the faces and edges to the geometry attribute's tolerances; simplification merges faces on one surface;
// end takes the attributes off. Each step without its attribute fails.
outcome api_hh_init_body_for_healing(BODY* body, void* options = nullptr);
outcome api_hh_preprocess(BODY* body, void* options = nullptr);
outcome api_hh_simplify_auto(BODY* body, void* options = nullptr);
outcome api_hh_stitch_auto(BODY* body, void* options = nullptr);
outcome api_hh_geombuild_auto(BODY* body, void* options = nullptr);
outcome api_hh_postprocess(BODY* body, void* options = nullptr);
outcome api_hh_end_body_for_healing(BODY* body, void* options = nullptr);

// Gives every edge and vertex the tolerance that covers the gaps its geometry leaves (at most 1), so that
// the body checks as sound.
outcome api_hh_make_tolerant(BODY* body, void* options = nullptr);
// Gives spline faces that are really planes, cylinders, cones, spheres or tori (within SPAresabs) their
// analytic surfaces, then merges the faces that lie on one surface and the edges on one curve (the faces
// keep their handles).
outcome api_simplify_body(BODY* body, void* options = nullptr);
