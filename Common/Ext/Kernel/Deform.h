// Deformable models of faces and edges: a face's spline surface (or an edge's spline curve) whose control
// points move to the shape of least stretch and bending energy under the loads and constraints put on it,
// refined by knot insertion and degree elevation, and written back into the body on commit.
#pragma once

#include "Kernel/Attrib.h"
#include "Kernel/Entity.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"

#include <memory>

class COEDGE;
class EDGE;
class ENTITY;
class FACE;
struct DmModel;
struct PcurveGeom;

// Type codes of the deformable-model attributes (level 2 under ATTRIB).
const int ATTRIB_DM2ACIS_TYPE = 211;
const int ATTRIB_LINK_CSTRN_TYPE = 212;

// The parameter space a call's positions and gains refer to. Positions and split points are always given
// in the patch's unit domain (0 to 1 each way over the face's or edge's range) and pcurves in the face's
// own surface parameters, so the dimension is accepted and not needed.
enum Domain_dim : int { dm_unit_domain = 1, dm_surface_domain = 2 };

// Behaviour bits of constraints: a constraint with a position bit holds the shape's position where it
// lies (a link: the two faces stay joined); the tangent bit makes the shape meet a tangent plane across it:
// on a face's edge the plane of the face beyond (the face's own where there is none), on a link one plane
// for both faces (the held face's, or the one between their normals when both can move). Other bits are
// accepted.
const int DM_POSITION_BIT = 0x08;
const int DM_POSITION_HELD = 0x20;
const int DM_TANGENT_BIT = 0x100;

// A B-spline curve in a surface's parameters (the bs2_curve_ functions).
struct bs2_curve_def;
typedef bs2_curve_def* bs2_curve;

// The cubic through the parameter pairs in order, leaving the first along `start_dir` and reaching the last
// along `end_dir` (a zero direction leaves that end free), with one knot at each pair; `fitol` and
// `actual_fit` are accepted (0, null). Null for fewer than two pairs or pairs the engine cannot pass
// through (two in a row at one place). The caller owns it (bs2_curve_delete, or a pcurve takes it).
bs2_curve bs2_curve_interp(int count, const SPApar_pos* points, const SPApar_vec& start_dir,
                           const SPApar_vec& end_dir, double fitol = 0, double* actual_fit = NULL_REF);
// Gives the curve the parameter range from start to end, scaling its knots; the shape stays. Nothing for a
// null curve or an empty range.
void bs2_curve_reparam(double start, double end, bs2_curve curve);
void bs2_curve_delete(bs2_curve& curve);

// A coedge's curve in its face's surface parameters, or a free one made from a parameter-space spline.
class pcurve {
public:
    explicit pcurve(std::shared_ptr<PcurveGeom> geom);
    // A free pcurve along the spline, which it takes over (and sets null); it lies on whichever face it is
    // given to. The further arguments are accepted (0, null, -1, -1, -1, -1, 1, -1.0).
    pcurve(bs2_curve& spline, double fitol, const void* surf = NULL_REF, int = -1, int = -1, int = -1,
           int = -1, int = 1, double = -1.0);
    ~pcurve();
    // Kernel use.
    const PcurveGeom& geom() const { return *geom_; }

private:
    std::shared_ptr<PcurveGeom> geom_;
};

// The curve of a coedge on its face; null for a coedge of a wire or without a curve on its face.
class PCURVE : public ENTITY {
public:
    explicit PCURVE(std::shared_ptr<PcurveGeom> geom);
    const char* type_name() const override { return "pcurve"; }
    // The curve; `reserved` is accepted (0).
    const pcurve& equation(int = 0) const { return eq_; }

private:
    pcurve eq_;
};
// The coedge's pcurve, or null; it belongs to the coedge's body and lives until the next change of it.
PCURVE* coedge_pcurve(COEDGE* coedge);

// The deformable model of one face (with the faces added to it) or of one edge, attached to it by
// api_dm_get_attrib_dm2acis. Its patches and constraints are named by tags: 1 and 2 both name the first
// patch (the entity's own), added faces get the tags api_dm_add_multi_face gives, -1 stands for every
// patch. The methods below raise a kernel error for an unknown tag or a bad argument.
//
// A face's patch is its surface as a B-spline over the face's parameter box, in the face's own parameters.
// Its boundary edges are held in place unless they join it to another face of the model (a link), so a
// deformed face stays joined to the rest of its body. The solve moves the control points from where they
// were when the model was made, so that a solve without loads leaves the shape exactly as it is, unless a
// tangent hold asks it to turn to meet its neighbour.
class ATTRIB_DM2ACIS : public ATTRIB {
public:
    ATTRIB_DM2ACIS(ENTITY* owner, std::unique_ptr<DmModel> model);
    ~ATTRIB_DM2ACIS() override;
    KERNEL_IDENTITY(ATTRIB_DM2ACIS, ATTRIB, 2, ATTRIB_DM2ACIS_TYPE, "attrib_dm2acis")

    // The number of elements (knot spans) of the patch in u and v (a curve: its spans and 1); answers the
    // patch's domain dimension (2 a face's, 1 an edge's). `error` is 0, or -1 for an unknown tag.
    int Get_elem_count(int& error, int counts[2], int tag);
    // Splits the patch (every patch for -1) at the points of its unit domain: a knot in u and one in v at
    // each point, where it lies strictly inside the domain and no knot is there yet; the shape stays.
    void Split_dmod(int domain, int count, const SPApar_pos points[], int tag);
    // The same for an edge's curve, at parameters of its unit domain.
    void Split_dmod(int domain, int count, const double params[], int tag);
    // Raises both degrees of the patch (every patch for -1) by one; the shape stays.
    void Elevate_dmod_degree(int tag, int reserved = 0);
    // The patch's degrees in u and v (a curve: its degree twice).
    void Get_degree(int degrees[2], int tag);
    // Raises the patch's degrees to the given ones where they are lower; never lowers them.
    void Set_dmod_degree(int tag, int degree_u, int degree_v);
    // Stretch and bending gains {along u, along v, reserved}; each gain must be 0 or more.
    void Set_alpha(Domain_dim domain, const double alpha[3], int tag);
    void Set_beta(Domain_dim domain, const double beta[3], int tag);
    // Constrains the patch along the pcurve (in the patch's face parameters) with the behaviour; answers
    // the new constraint's tag (`tag` -1: a new one).
    int Add_crv_cstrn(Domain_dim domain, const pcurve* curve, int behaviour, int patch_tag, int tag);
    // Maps a parameter pair of the patch's face surface into the patch's unit domain, in place, where
    // positions are given to the model.
    void Scale_par_pos_from_dmod(Domain_dim domain, SPApar_pos& position, int patch_tag);
    // A point constraint at the point of the unit domain: with the position bit (8) the patch keeps its
    // place there, or goes through `position` when one is given (Set_pt_xyz changes it). Answers the new
    // constraint's tag. A point outside the unit domain is refused.
    int Add_pt_cstrn(Domain_dim domain, const SPApar_pos& point, const SPAposition* position, int behaviour,
                     int patch_tag, int tag);
    // Sets the place that the point constraint of the tag holds the patch to; `which` must be 0 (the
    // position itself); with a transform the position is placed by it first. `reserved` and `update` are
    // accepted.
    void Set_pt_xyz(int tag, int which, const SPAposition& position, const SPAtransf* transf = NULL_REF,
                    int reserved = 0, int update = 1);
    // A curve load: springs of the gain pull the patch along the pcurve (in the face's parameters) towards
    // the 3D spline, the pcurve's start to the spline's start, its end to the spline's end. The three
    // references and `reserved` are accepted (null, 1). Answers the load's tag.
    int Add_crv_load(const pcurve* curve, bs3_curve target, const void* = NULL_REF, const void* = NULL_REF,
                     const void* = NULL_REF, int patch_tag = 1, double gain = 1, int reserved = 1,
                     int tag = -1);
    // Holds the patch still over the rectangle of its unit domain from `low` to `high`; `zone` is
    // accepted. Answers the new constraint's tag.
    int Add_area_cstrn(const SPApar_pos& low, const SPApar_pos& high, int zone, int patch_tag, int tag);
    // Pressure `value` along the face's normal per unit area over the patch (every patch for -1), within
    // the rectangle of the unit domain when `low` and `high` are given. Answers the load's tag.
    int Add_dist_press(double value, const SPApar_pos* low, const SPApar_pos* high, int patch_tag, int tag);
    // Changes the behaviour bits of a constraint or link.
    void Set_cstrn_behavior(int tag, int behaviour);
    // Moves the control points to the shape of least energy under the loads and constraints. The energy
    // is quadratic, so one pass reaches it; `iterations` and `reserved` are accepted.
    void Solve_dmod(int iterations = 1, int reserved = 1);

    // Kernel use.
    DmModel& model() const { return *model_; }

private:
    std::unique_ptr<DmModel> model_;
};

// The link between two faces of a model, on their shared edge; its tag names it to Set_cstrn_behavior.
class ATTRIB_LINK_CSTRN : public ATTRIB {
public:
    ATTRIB_LINK_CSTRN(ENTITY* edge, ATTRIB_DM2ACIS* model, int tag)
        : ATTRIB(edge), model_(model), tag_(tag) {}
    KERNEL_IDENTITY(ATTRIB_LINK_CSTRN, ATTRIB, 2, ATTRIB_LINK_CSTRN_TYPE, "attrib_link_cstrn")
    int tag() const { return tag_; }
    ATTRIB_DM2ACIS* model() const { return model_; }

private:
    ATTRIB_DM2ACIS* model_;
    int tag_;
};

// Automatic elevation: while it is on, a new model raises its patch to degree 3 at least each way, so that
// it can bend. Off at the start.
outcome api_dm_auto_elevate(logical on);
logical dm_auto_elevate();
// Makes the deformable model of a face of a body, or of a bare edge, and attaches it to the entity.
outcome api_dm_get_attrib_dm2acis(ENTITY* entity, ATTRIB_DM2ACIS*& attrib);
// Adds a face of the same body to the model: answers its patch's tag and how many of its edges it shares
// with faces already in the model, each of which becomes a link (position held, see the bits above). A face
// already in the model answers its patch's tag and no links.
outcome api_dm_add_multi_face(ATTRIB_DM2ACIS* attrib, FACE* face, int& tag, int& links);
// Writes the model's shapes into the body (or the edge): each face gets its new surface and keeps its
// handle, moved edges and vertices follow.
outcome api_dm_commit_attrib_dm2acis(ATTRIB_DM2ACIS* attrib);
// Takes the model (with its links) off its entity and deletes it.
outcome api_dm_remove_attrib_dm2acis(ATTRIB_DM2ACIS* attrib);
// Takes every deformable model off the entity and everything below it.
outcome api_dm_remove_dm_attributes(ENTITY* entity);

// Replaces the face's surface by its B-spline over the face's parameter box (the shape stays); the face
// keeps its handle. `reserved` is accepted ("none").
void trim_face(FACE* face, const char* reserved = nullptr);
// trim_face on every face of the body.
void trim_body_faces(BODY* body, const char* reserved = nullptr);
