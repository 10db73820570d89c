// Entities hidden for a passing display.
#include "Model/PassingHide.h"

#include "Model/EntityAttributes.h"

#include <unordered_set>

namespace {

std::unordered_set<const EntityAttributes*>& Hidden() {
    static std::unordered_set<const EntityAttributes*> hidden;
    return hidden;
}

} // namespace

void HideForDisplay(EntityAttributes& attributes, bool hide) {
    attributes.displayed = hide ? 0 : 1;
    if (hide)
        Hidden().insert(&attributes);
    else
        Hidden().erase(&attributes);
}

bool IsHiddenForDisplay(const EntityAttributes& attributes) {
    return !Hidden().empty() && Hidden().count(&attributes) != 0;
}
