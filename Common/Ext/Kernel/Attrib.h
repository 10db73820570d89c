// Attributes: data of the program's own attached to kernel entities. They travel with their owner through
// kernel operations (split_owner, merge_owner), are copied with it (make_copy) and saved with it (save).
#pragma once

#include "Kernel/Entity.h"

#include <string>

class ATTRIB : public ENTITY {
public:
    // Attaches the new attribute to the owner, when one is given.
    explicit ATTRIB(ENTITY* owner = nullptr);
    ~ATTRIB() override;
    KERNEL_IDENTITY(ATTRIB, ENTITY, 1, ATTRIB_TYPE, "attrib")

    ENTITY* entity() const { return owner_; }
    ATTRIB* next() const { return next_; }
    // Detaches the attribute from its owner and attaches it to another (or to none).
    void move(ENTITY* new_owner);
    // Detaches and deletes the attribute.
    virtual void lose();

    // Called when an operation splits the owner: `new_piece` is the new part. The default puts a copy
    // (make_copy) on the new piece.
    virtual void split_owner(ENTITY* new_piece);
    // Called on the attribute of an owner that an operation merged into `other`; `delete_owner` is set
    // when the owner is gone. The default does nothing (the attribute stays on the dead owner).
    virtual void merge_owner(ENTITY* other, logical delete_owner);
    // An unattached copy for a copied owner, or null when the attribute is not copied (the default).
    virtual ATTRIB* make_copy() const;
    // Saved attributes write their fields with write_int, write_double and write_string; their class must
    // be registered with restore_def under its type_name.
    virtual logical savable() const { return 0; }
    virtual void save() const {}

private:
    ENTITY* owner_ = nullptr;
    ATTRIB* next_ = nullptr;
};

// Base of the program's own attribute classes.
class ATTRIB_TSL : public ATTRIB {
public:
    explicit ATTRIB_TSL(ENTITY* owner = nullptr) : ATTRIB(owner) {}
    KERNEL_IDENTITY(ATTRIB_TSL, ATTRIB, 2, ATTRIB_TSL_TYPE, "attrib_tsl")
    logical savable() const override { return 1; }
};

// The first attribute of the owner whose identity at levels 2, 3, 4 and 5 matches the keys (-1 matches any).
ATTRIB* find_attrib(const ENTITY* owner, int subtype = -1, int subsubtype = -1, int subsubsubtype = -1,
                    int subsubsubsubtype = -1);
// The next attribute after `current` on the same owner that matches the keys.
ATTRIB* find_next_attrib(const ATTRIB* current, int subtype = -1, int subsubtype = -1, int subsubsubtype = -1,
                         int subsubsubsubtype = -1);

// Field writers for ATTRIB::save and readers for restore functions. A reader that finds no field of its
// kind raises the kernel's damaged-data error.
void write_int(int value);
void write_double(double value);
void write_string(const char* value);
int read_int();
double read_double();
std::string read_string();

// Registers an attribute class under its type name: `type_slot` receives the class's type number, and
// `restore` makes an unattached attribute and reads its fields. Made once during static initialisation.
class restore_def {
public:
    typedef ATTRIB* (*restore_fn)();
    restore_def(const char* name, int* type_slot, restore_fn restore);
};
