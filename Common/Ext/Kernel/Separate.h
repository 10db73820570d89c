// Cutting bodies apart and putting them together: the curves where two bodies meet, one body per solid
// or shell, closing a shell into a solid, and the boolean's test aid.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"

// A new wire body of the curves where the placed bodies `a` and `b` meet (no edges when they do not
// touch). `normal` is accepted and not needed (null).
outcome api_slice(BODY* a, BODY* b, const SPAunit_vector* normal, BODY*& graph);

// Splits the body into one body per solid, then per connected shell that bounds no solid: the body keeps
// the first piece, new bodies take the others (with its placement); handles and their attributes stay
// with the piece they lie in. `bodies` gets an array of all `count` pieces, the body first, which the
// caller frees with delete[]. A body of one piece gives count 1 and itself.
outcome api_separate_body(BODY* body, int& count, BODY**& bodies);

// Turns the closed shell that holds the face into a solid facing outward; a face already bounding a
// solid is left as it is. A shell that is not closed fails. `reserved` and `options` are accepted.
outcome api_enclose_void(FACE* face, logical reserved = 0, void* options = nullptr);

// Test aid: while above 0, every boolean of bodies whose box diagonal is larger than this fails as the
// engine's own failures do. 0 turns it off.
void set_boolean_size_limit(double size);
