// Booleans that keep every piece: the general boolean with its keep forms, and the cells of a body (each
// region of space it bounds, one solid each) that a cellular union leaves, to be copied out one by one.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

// What api_boolean makes of the two bodies. The cellular union keeps every region the bodies bound as a
// solid of its own (the regions of the tool alone, then of both, then of the blank alone), sharing the
// faces between them.
enum BOOL_TYPE { BOOL_UNION = 0, BOOL_INTERSECTION = 1, BOOL_SUBTRACTION = 2, BOOL_CELLULAR_UNION = 3 };
// Which of the two bodies api_boolean leaves as they were: a kept body is worked on as a copy.
enum NDBOOL_KEEP {
    NDBOOL_KEEP_NEITHER = 0,
    NDBOOL_KEEP_BLANK = 1,
    NDBOOL_KEEP_TOOL = 2,
    NDBOOL_KEEP_BOTH = 3
};

// The boolean of the type: the tool (or its copy) is used up and the blank (or its copy) holds the result,
// which `result` names. A one-sided sheet as the tool of a subtraction takes away the side it faces. A
// failure leaves both bodies as they were and `result` null.
outcome api_boolean(BODY* tool, BODY* blank, BOOL_TYPE type, NDBOOL_KEEP keep, BODY*& result);

// Type code of a cell (ENTITY::identity).
constexpr int CELL_TYPE = 64;

// One region of a body, made by api_ct_attach and owned by the body: it goes when the body goes or when
// the body's cells are attached again.
class CELL : public ENTITY {
public:
    KERNEL_IDENTITY(CELL, ENTITY, 1, CELL_TYPE, "cell")
    // The body the cell belongs to.
    BODY* body() const;
};

// Gives each body of the list its cells: one for each solid, then one for each shell that bounds no solid,
// in the body's order. Cells attached before are deleted.
outcome api_ct_attach(const ENTITY_LIST& bodies);
// Appends the cells of every body of the list, in order; a body without cells adds none.
void get_all_cells(const ENTITY_LIST& bodies, ENTITY_LIST& cells);
// A new body of the cell alone, its faces and edges carrying the attributes of the body's. Fails when the
// cell's body has changed since its cells were attached and the cell's region is no longer in it.
outcome api_ct_copy_cell(CELL* cell, BODY*& piece);

// Test aid: while set, every cellular union fails as the engine's own failures do, so that the callers'
// other ways can be tried.
void set_cellular_union_failing(logical on);
