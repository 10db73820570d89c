// The interactive pick of the selection set with a request of its own.
#include "Model/SelectionSet.h"

// Minimal until the interactive pick loop of the selection set is built: it will pick with the request's
// filter through the point input; here nothing is picked.
bool SelectionSet::SelectCandidates(SelectRequest&, int) {
    return false;
}
