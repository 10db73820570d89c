// Where a curve meets a face, and cleaning the wire bodies that sections give.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

// The points where the edge's curve, within the edge, meets the face (within its boundary), both as
// placed by their bodies: one new bare vertex each, in order along the edge, appended to `inters`. The
// caller deletes them (api_del_entity). Where the curve runs in the face no overlap piece is made.
outcome api_edfa_int(EDGE* edge, FACE* face, ENTITY_LIST& inters);

// Merges the edges of the body that lie on one curve and meet end to end (and faces on one surface,
// as api_clean_body); merged edges keep a handle of what they were made from.
outcome api_clean_wire(BODY* wire);
