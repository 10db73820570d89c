// Precise hidden lines: the exact visible and hidden pieces of the edges and outlines of bodies seen along
// a direction, each piece given on the curve it lies on.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"

#include <vector>

class BODY;
class FACE;

// The type code of PHLV5_EDGE, beyond the codes of the kernel's own entities.
constexpr int PHLV5_EDGE_TYPE = IHL_SEGMENT_TYPE + 100;

// Options of a precise hidden-line run. The integer and real options are accepted and kept; this kernel's
// exact algorithm needs no tuning.
class phlv5_options {
public:
    int reserved = 0;
    int use_outlines = 1;
    int use_smooth_edges = 1;
    double smooth_angle_cos = 0.95;
};

// What a piece of a result is: 0 visible, 1 hidden (of a sharp edge or an outline), 4 visible, 5 hidden
// (of a smooth edge between two faces that meet tangentially), 2 visible, 3 hidden (of a seam or a line
// inside one smooth surface: not a line a drawing shows).
struct phlv5_segment {
    short visibility = 0;
    // The piece's range on the result's curve, along the edge's direction.
    double start = 0;
    double end = 0;
    // The body edge the piece lies on; null for an outline of a curved face.
    ENTITY* reference = nullptr;
};

// One visible or hidden piece of an edge or outline. Made by api_phlv5_compute for the caller, who deletes
// it with api_del_entity.
class PHLV5_EDGE : public ENTITY {
public:
    PHLV5_EDGE();
    ~PHLV5_EDGE() override;
    KERNEL_IDENTITY(PHLV5_EDGE, ENTITY, 1, PHLV5_EDGE_TYPE, "phlv5_edge")
    BODY* GetBody() const { return body_; }
    // A face the piece lies on or bounds (the face an outline belongs to); may be null for a free edge.
    FACE* GetFace() const { return face_; }
    // The curve, in the body's own coordinates (the body's placement is not applied): the body edge's own
    // curve, or for an outline a curve kept with the result. Null when there is none.
    CURVE* GetCurve() const;
    // The edge's sense on its curve; for REVERSED the curve parameter of a piece point is the negated
    // range value.
    REVBIT GetSense() const { return sense_; }
    // The edge's own parameter range on its curve.
    void GetParam(double& start, double& end) const {
        start = param_start_;
        end = param_end_;
    }
    // Points along the piece, placed in the world, three floats each.
    int GetNPoints() const { return static_cast<int>(points_.size() / 3); }
    const float* GetTabPoint(int i) const {
        return i >= 0 && i < GetNPoints() ? &points_[static_cast<size_t>(i) * 3] : nullptr;
    }
    const std::vector<phlv5_segment>& GetSegmentList() const { return segments_; }

    // Kernel use.
    void Set(BODY* body, FACE* face, EDGE* edge, EDGE* ownEdge, REVBIT sense, double start, double end);
    std::vector<float>& Points() { return points_; }
    std::vector<phlv5_segment>& Segments() { return segments_; }

private:
    BODY* body_ = nullptr;
    FACE* face_ = nullptr;
    EDGE* edge_ = nullptr;     // the body edge, or the own edge below
    EDGE* own_edge_ = nullptr; // an outline's curve, owned
    REVBIT sense_ = FORWARD;
    double param_start_ = 0, param_end_ = 0;
    std::vector<float> points_;
    std::vector<phlv5_segment> segments_;
};

// The visible and hidden pieces of every edge and face outline of the bodies seen from `eye` towards
// `target` along parallel lines of sight, as PHLV5_EDGE results appended to `results` (one piece each).
// `output` and `perspective` are accepted (null, 0); `options` may be null. Wire bodies give their edges.
outcome api_phlv5_compute(const ENTITY_LIST& bodies, void* output, const SPAposition& eye,
                          const SPAposition& target, logical perspective, ENTITY_LIST& results,
                          const phlv5_options* options);
