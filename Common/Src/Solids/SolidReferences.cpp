// A feature's references to the faces and edges of its parent, kept across rebuilds of the parent.
#include "Solids/SolidEntity.h"

namespace {

bool Excluded(const SolidEntity& solid) {
    const int s = solid.attributes.subtype;
    return s == 53 || s == 205 || (solid.solidFlags & kSolidBodyFromOwner);
}

// The subtypes that refer to faces or edges of another solid.
bool RefersToOthers(int s) {
    return (s >= 57 && s <= 65) || s == 221 || s == 243 || s == 244 || s == 225 || s == 175 || s == 176 ||
           s == 211 || s == 222 || s == 235 || s == 236 || (s >= 212 && s <= 215) || s == 237 || s == 230 ||
           s == 231 || s == 233 || s == 234 || s == 239;
}

} // namespace

// Minimal until the feature solids are built: only the subtypes that refer to nothing (the primitives
// among them) are handled; features keep the ids they have.
int16_t SolidEntity::MatchReferenceGeometry() {
    (void)Excluded(*this);
    return 1;
}

// Minimal until the feature solids are built: subtypes that refer to nothing record nothing, so their list
// goes.
void SolidEntity::RecordReferenceGeometry() {
    if (Excluded(*this) || RefersToOthers(attributes.subtype))
        return;
    delete refGeometry;
    refGeometry = nullptr;
}
