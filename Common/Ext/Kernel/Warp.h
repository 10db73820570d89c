// Warps of bodies: twist, stretch, bulge and bend. Each maps every point of the body by a formula of
// space (below, in model space, with the body's placement kept); surfaces and curves are made B-splines
// whose control points follow the formula, refined until the warped shape lies within 1e-4 of the
// body's size of the exact map. Faces and edges keep their handles (a closed face is split in two
// first, its halves then getting new handles with copies of its attributes).
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

// Twists about the axis from `axis_start` to `axis_end`: with s the fraction of the way along the axis
// (clamped to 0 ... 1), each point turns about the axis by start_angle + (end_angle - start_angle) * f(s)
// radians (right hand about the axis direction), f(s) = s, or with `continuity` 1 the smooth step
// 3s^2 - 2s^3 that eases in and out so that the body stays smooth at the end planes.
outcome api_twist_entity(ENTITY* entity, const SPAposition& axis_start, const SPAposition& axis_end,
                         double start_angle, double end_angle, int continuity, void* options = nullptr);
// Stretches along the axis: with s the distance of a point along the axis from `axis_start` and L the
// axis length, the plane at `axis_start` moves back by `start_distance`, the plane at `axis_end` on by
// `end_distance`, and the slab between them stretches evenly: s' = s - start_distance for s <= 0,
// s + end_distance for s >= L, s * (L + start_distance + end_distance) / L - start_distance between.
// `stretch_type` is accepted (0).
outcome api_stretch_entity(ENTITY* entity, const SPAposition& axis_start, const SPAposition& axis_end,
                           double start_distance, double end_distance, int stretch_type,
                           void* options = nullptr);
// Pulls the body round `from` towards `to`: each point p moves by (to - from) * (1 - (|p - from| / R)^2)^2
// within R of `from` and stays elsewhere, R half the diagonal of the body's box (so `from` itself moves to
// `to`).
outcome api_bulge_entity(ENTITY* entity, const SPAposition& from, const SPAposition& to,
                         void* options = nullptr);
// Bends about an axis parallel to `bend_axis`: with t = bend_axis x bend_direction (the length direction)
// and a point's coordinates x = (p - root).t, y = (p - root).d, z = (p - root).bend_axis (d the bend
// direction made perpendicular to the axis), the stretch 0 <= x <= radius * angle wraps round the circle
// of `radius` about the line through root + radius * d: p' = root + (radius - (radius - y) cos phi) d +
// (radius - y) sin phi t + z a, phi = x / radius; points beyond follow the end rigidly, points before stay.
// The first region point, when given, chooses the side that bends: with x < 0 the length direction turns
// round; a region point on the bend plane (|x| within SPAresabs) is refused. With `centre_bend` the
// stretch -radius * angle / 2 ... +radius * angle / 2 bends and both sides turn. A negative angle bends
// towards -d. `width` is accepted (-1: no limit across).
outcome api_bend_entity(ENTITY* entity, const SPAposition& root, const SPAunit_vector& bend_axis,
                        const SPAunit_vector& bend_direction, double radius, double angle, double width,
                        logical centre_bend, int region_count, const SPAposition* region_points,
                        void* options = nullptr);
