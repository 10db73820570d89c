// The common value of several objects shown by one control: the first value is taken, a differing one
// makes the control mixed (-1), and a change is reported once against the base value.
#pragma once

#include <cstdint>

template <typename T>
struct MultiValue {
    int32_t count = 0;
    int16_t mixed = 0;
    T base = 0;
    T current = 0;

    void Reset() {
        count = 0;
        mixed = 0;
        base = current = 0;
    }
    void Add(T value) {
        ++count;
        if (count == 1) {
            base = current = value;
            mixed = 0;
        } else if (!mixed && value != current) {
            mixed = 1;
            base = current = -1;
        }
    }
    void Choose(T value) {
        mixed = 0;
        current = value;
    }
    // The current value and true when it differs from the base (which then follows), else the base.
    bool GetChanged(T* value) {
        if (mixed || current == base) {
            if (value)
                *value = base;
            return false;
        }
        if (value)
            *value = current;
        base = current;
        return true;
    }
};
