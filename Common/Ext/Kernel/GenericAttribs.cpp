// Generic named attributes: an integer or a text under a name, which the translators read and write as
// names and layer numbers. They are not saved with kernel data: they describe an exchange, not the model.
#include "Kernel/KernelPrivate.h"
#include "Kernel/Translators.h"

#include <cstring>

namespace {

// Type numbers of their own, taken from the attribute registry so that no other attribute class has them.
int gGenNameType = -1;
int gGenIntegerType = -1;
int gGenStringType = -1;
// Answers null for all three registrations below, so no attribute object is ever made through it.
ATTRIB* RestoreNoGenericAttrib() {
    return nullptr;
}
// Each registration gets the address of its number, so code reads the variable when it needs it.
// The -1 values are constant initialisers, in place before these objects are constructed, and
// cannot overwrite a number set here.
const restore_def gGenNameDef("gen_name", &gGenNameType, &RestoreNoGenericAttrib);
const restore_def gGenIntegerDef("gen_integer", &gGenIntegerType, &RestoreNoGenericAttrib);
const restore_def gGenStringDef("gen_string", &gGenStringType, &RestoreNoGenericAttrib);

// Searches by the type common to both kinds, so an integer and a text under one name both match.
// The comparison is case-sensitive and the first match wins; the name must not be null.
ATTRIB_GEN_NAME* FindGenericNamed(const ENTITY* entity, const char* name) {
    for (ATTRIB* a = find_attrib(entity, gGenNameType); a; a = find_next_attrib(a, gGenNameType))
        if (std::strcmp(static_cast<ATTRIB_GEN_NAME*>(a)->name(), name) == 0)
            return static_cast<ATTRIB_GEN_NAME*>(a);
    return nullptr;
}

void CheckGenericName(const char* name) {
    if (!name || !*name)
        Fail(KERN_BAD_SIZE, "an attribute needs a name");
}

} // namespace

ATTRIB_GEN_NAME::ATTRIB_GEN_NAME(ENTITY* owner, const char* name, split_action split, merge_action merge,
                                 copy_action copy)
    : ATTRIB(owner), split_(split), merge_(merge), copy_(copy), name_(name ? name : "") {}

// Level 0 asks for the object's own type, and higher levels walk down from ATTRIB. An integer
// attribute answers gGenIntegerType at 0 and 3, ATTRIB_TYPE at 1, gGenNameType at 2 and -1 at any
// other level.
int ATTRIB_GEN_NAME::identity(int level) const {
    if (level == 0)
        return is_integer() ? gGenIntegerType : gGenStringType;
    if (level == 1)
        return ATTRIB_TYPE;
    if (level == 2)
        return gGenNameType;
    if (level == 3)
        return is_integer() ? gGenIntegerType : gGenStringType;
    return -1;
}

// With any action but SplitKeep the base class is not called.
void ATTRIB_GEN_NAME::split_owner(ENTITY* new_piece) {
    if (split_ == SplitKeep)
        ATTRIB::split_owner(new_piece);
}

void ATTRIB_GEN_NAME::merge_owner(ENTITY*, logical delete_owner) {
    // Kept on the owner that survives; an owner merged away takes it along.
    if (merge_ == MergeLose && !delete_owner)
        lose();
}

// The copy has no owner yet: the caller must attach it, as JoinBodies does with move, and must
// accept null when the attribute is not to be copied.
ATTRIB* ATTRIB_GEN_INTEGER::make_copy() const {
    return copy_ == CopyCopy ? new ATTRIB_GEN_INTEGER(nullptr, name(), value_, split_, merge_, copy_)
                             : nullptr;
}

ATTRIB* ATTRIB_GEN_STRING::make_copy() const {
    return copy_ == CopyCopy ? new ATTRIB_GEN_STRING(nullptr, name(), value_.c_str(), split_, merge_, copy_)
                             : nullptr;
}

outcome api_add_generic_named_attribute(ENTITY* entity, const char* name, int value, split_action split,
                                        merge_action merge, trans_action, copy_action copy) {
    return Guarded([&] {
        CheckEntity(entity);
        CheckGenericName(name);
        // Both checks come first, so a refused call leaves the old attribute in place. The old one
        // goes whichever kind it is: adding the text "A" under a name that held 5 leaves just the
        // text.
        if (ATTRIB_GEN_NAME* old = FindGenericNamed(entity, name))
            old->lose();
        // The pointer is not kept here; the attribute is reached through the entity passed as its
        // owner.
        new ATTRIB_GEN_INTEGER(entity, name, value, split, merge, copy);
    });
}

outcome api_add_generic_named_attribute(ENTITY* entity, const char* name, const char* value,
                                        split_action split, merge_action merge, trans_action,
                                        copy_action copy) {
    return Guarded([&] {
        CheckEntity(entity);
        CheckGenericName(name);
        if (ATTRIB_GEN_NAME* old = FindGenericNamed(entity, name))
            old->lose();
        new ATTRIB_GEN_STRING(entity, name, value, split, merge, copy);
    });
}

outcome api_find_named_attribute(const ENTITY* entity, const char* name, ATTRIB_GEN_NAME*& attrib) {
    // Cleared before the checks, so a failed call leaves null too. A name that is not found is no
    // error: test the pointer as well as the outcome.
    attrib = nullptr;
    return Guarded([&] {
        CheckEntity(entity);
        CheckGenericName(name);
        attrib = FindGenericNamed(entity, name);
    });
}

outcome api_remove_generic_named_attribute(ENTITY* entity, const char* name) {
    return Guarded([&] {
        CheckEntity(entity);
        CheckGenericName(name);
        // Removing a name the entity does not have succeeds and changes nothing.
        if (ATTRIB_GEN_NAME* old = FindGenericNamed(entity, name))
            old->lose();
    });
}
