// Interactive hidden lines: the edges and silhouettes of bodies seen from an eye point, cut into short
// straight segments that are each wholly visible or wholly hidden.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"

// One straight piece of a hidden-line picture, in world coordinates.
class ihl_segment : public ENTITY {
public:
    ihl_segment(const SPAposition& start, const SPAposition& end, ENTITY* model, BODY* body, int flags)
        : start_(start), end_(end), model_(model), body_(body), flags_(static_cast<unsigned char>(flags)) {}
    KERNEL_IDENTITY(ihl_segment, ENTITY, 1, IHL_SEGMENT_TYPE, "ihl_segment")
    const SPAposition& start() const { return start_; }
    const SPAposition& end() const { return end_; }
    // The model edge the segment lies on; null for a piece of a face's silhouette.
    ENTITY* model_entity() const { return model_; }
    // The body the segment was cut from (also for silhouettes).
    BODY* body() const { return body_; }
    // The low two bits are the visibility: 0 hidden, 1 visible.
    unsigned char flags() const { return flags_; }

private:
    SPAposition start_, end_;
    ENTITY* model_;
    BODY* body_;
    unsigned char flags_;
};

// The interactive hidden-line component; it is built in, so this only answers success.
outcome api_initialize_interactive_hidden_line();

// The hidden-line picture of the bodies seen from `eye` towards `target` (from the eye point when
// `perspective` is set, else along that direction), as ihl_segment entities appended to `segments`:
// visible pieces and, unless `no_hidden` is set, hidden ones, of every edge and, with `silhouettes` set,
// of the outlines of curved faces. Seams and edges inside a smooth surface give no segments, and bodies
// without faces none at all. `output`,
// `imprint` and `approximate` are accepted and not needed (null, 1, 0). The segments belong to the kernel
// and stay valid until the next call.
outcome api_ihl_compute(const ENTITY_LIST& bodies, void* output, const SPAposition& eye,
                        const SPAposition& target, logical perspective, logical no_hidden, logical imprint,
                        logical silhouettes, logical approximate, ENTITY_LIST& segments);
