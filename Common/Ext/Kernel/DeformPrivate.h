// What the deformable-model files share: the model's patches, constraints and loads, the solve, and
// the spline patch of a face. Only the kernel's .cpp files include it.
#pragma once

#include "Kernel/Deform.h"
#include "Kernel/KernelPrivate.h"

#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_XYZ.hxx>

#include <vector>

struct PcurveGeom {
    Handle(Geom2d_Curve) curve;
    double first = 0, last = 0;
    TopoDS_Face face; // null for a free pcurve: it lies on the face it is given to
    TopoDS_Edge edge;
};

struct bs2_curve_def {
    Handle(Geom2d_BSplineCurve) curve;
};

// One face's (or one edge's) part of a model.
struct DmPatch {
    int tag = 0;
    ENTITY* owner = nullptr; // the FACE or EDGE handle
    TopoDS_Face face;        // as it was when the patch was made
    TopoDS_Edge edge;
    bool reversed = false;               // the face runs against its surface: its normal points the other way
    Handle(Geom_BSplineSurface) surface; // in the body's own space
    Handle(Geom_BSplineCurve) curve;
    double alpha[2] = {100, 100};
    double beta[2] = {100, 100};
    // The surface's parameter box (the unit domain's corners).
    double u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

enum DmConstraintKind { kDmCurve, kDmArea, kDmLink, kDmPoint };

struct DmConstraint {
    int tag = 0;
    DmConstraintKind kind = kDmCurve;
    int behaviour = DM_POSITION_HELD;
    int patch = 0; // index of the patch (a link: the first face's)
    // A curve constraint: its pcurve; made by the model for a boundary edge (`edge` set) or by the caller.
    PcurveGeom curve;
    bool boundary = false;
    // An area: the rectangle of the unit domain. A point: its place in the unit domain (`low`) and, when
    // `placed`, where the patch must pass there (else where it lies at the solve).
    SPApar_pos low, high;
    bool placed = false;
    gp_XYZ target;
    // A link: the second face's patch and its pcurve of the shared edge (`curve` is the first's).
    int other = 0;
    PcurveGeom otherCurve;
};

struct DmLoad {
    int tag = 0;
    double pressure = 0;
    int patch = -1; // -1: every patch
    bool bounded = false;
    SPApar_pos low, high;
};

// Springs of the gain between the patch along the pcurve and the 3D curve.
struct DmCurveLoad {
    int tag = 0;
    int patch = 0;
    PcurveGeom curve;
    Handle(Geom_BSplineCurve) target;
    double gain = 1;
};

struct DmModel {
    ENTITY* root = nullptr; // the body, or the bare edge
    std::vector<DmPatch> patches;
    std::vector<DmConstraint> constraints;
    std::vector<DmLoad> loads;
    std::vector<DmCurveLoad> curveLoads;
    int nextTag = 3;
};

// The face's surface as a B-spline in the body's own space over the face's parameter box, in the face's
// own parameters (planes and splines exactly, other surfaces within 1e-7); fails naming the face.
Handle(Geom_BSplineSurface) FaceSplinePatch(const TopoDS_Face& face, ENTITY* named);
// Solves the model in place: each patch's poles move by the displacement of least energy.
void SolveDmModel(DmModel& model);

// The writing of new surfaces into the faces of a body: each face keeps its handle, its edges get their
// curves on the new surface, and edges the new surface moved are made again along it.
void CommitFaceSurfaces(ENTITY* root,
                        const std::vector<std::pair<ENTITY*, Handle(Geom_BSplineSurface)>>& faces);

// Runs a step of a model's method: an error of the engine is raised as a kernel error, as any other.
template <class F>
void Raising(F&& step) {
    try {
        step();
    } catch (const Standard_Failure& f) {
        Fail(KERN_OCCT_FAILURE, f.GetMessageString());
    }
}
