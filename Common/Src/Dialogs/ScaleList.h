// The drawing scales offered for model-to-sheet layouts: the user's scales of "templates.ini", the
// built-in ratios, and a closing entry that stands for no fixed scale.
#pragma once

#include "Foundation/DynArray.h"

#include <cstdint>

class ValueControl;

// Scales closer than this are the same.
constexpr double kSameScale = 1e-8;

// One scale of the list; copied by value. Texts longer than 127 units are cut.
struct ScaleEntry {
    char16_t text[128];
    double value; // paper length per model length; -1 for the closing entry
};

class ScaleList : public DynArray {
public:
    ScaleList();
    ~ScaleList() override = default;

    // Sorts by value; values within 1e-8 of each other compare equal.
    virtual void Sort(bool ascending);

    // Appends an entry. With requirePositive a value not above 0, or of magnitude below 1e-8, is
    // refused; unless duplicates are allowed a value within 1e-8 of a listed one is refused too.
    bool AddScale(const char16_t* text, double value, bool requirePositive);
    // Appends a / b as "a:b (value)" under the same rules; nothing for b = 0.
    void AddRatio(uint32_t a, uint32_t b);

    const ScaleEntry* EntryAt(int index) const { return static_cast<const ScaleEntry*>(At(index)); }

    bool allowDuplicates = false;
};

// Builds the list from "templates.ini" when it is empty, then adds every entry's text to the
// control, each item's data being the entry's position counted from 1. Answers the entry count.
int32_t LoadScaleList(ValueControl* list, ScaleList* scales);
