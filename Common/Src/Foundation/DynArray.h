// Growable arrays of pointers or fixed-size values, and the two pair arrays built on them:
// numbers to pointers (IdPtrArray) and owned names to numbers (NameIdArray).
#pragma once

#include <cstddef>
#include <cstdint>

class String;

// A pointer array (At gives the stored pointer) or a value array of fixed-size elements (At gives
// the element's address). The block grows by the grow step: a positive step adds that many slots,
// a negative one -step times the count. A pointer array does not own what it points to.
class DynArray {
public:
    // A pointer array: grow step 10, room for 10 before the first growth.
    DynArray();
    // DynArrayOfSize: a value array; a step of 0 means 10. The first block holds `growStep`
    // elements for a positive step, else 10.
    DynArray(int elementSize, int growStep);
    // Copies kind, sizes, count and the whole block; a block that cannot be had leaves the copy
    // empty.
    DynArray(const DynArray& other);
    DynArray& operator=(const DynArray& other);
    virtual ~DynArray();

    int GetCount() const { return mCount; }
    bool IsPointerArray() const { return mPointerArray != 0; }
    // Slots allocated but not in use.
    int GetSpare() const { return mSpare; }
    // The stored pointer or the element's address; null outside 0 ... count - 1.
    void* At(int index) const {
        if (!mData || index < 0 || index >= mCount)
            return nullptr;
        uint8_t* slot = mData + static_cast<size_t>(index) * static_cast<size_t>(mElementSize);
        return mPointerArray ? *reinterpret_cast<void**>(slot) : slot;
    }
    // Appends the pointer, or copies an element from the address (zeros for null); the new index
    // goes to *index. 0 when memory cannot be had, the array then unchanged.
    int Append(const void* element, int* index = nullptr);
    // Lists of pointers come in both forms: a pointer array, and a value array of pointer-sized elements
    // that each hold one. AppendPointer appends the pointer in whichever form this array keeps them,
    // PointerAt gives back the pointer stored at the index (null outside 0 ... count - 1); for a value
    // array of any other element size, PointerAt gives the element's address as At does.
    int AppendPointer(void* pointer);
    void* PointerAt(int index) const {
        void* slot = At(index);
        if (!slot || mPointerArray || mElementSize != static_cast<int32_t>(sizeof(void*)))
            return slot;
        return *static_cast<void**>(slot);
    }
    // Appends, then moves the element to index (clamped to 0 ... count).
    int InsertAt(const void* element, int index);
    // 0 for an index outside the array; else the elements behind move down one.
    int RemoveAt(int index);
    // Removes the first element equal to it; 1 when there was one.
    int Remove(const void* element);
    // Count 0, every slot spare; with fill set the whole block is filled with the byte.
    void RemoveAll(int fill = 0, int fillByte = 0);
    // 0 for a step of 0; before the first block a positive step is also its size.
    int SetGrowStep(int step);
    // Stores like Append; 0 for an index outside the array.
    int SetAt(int index, const void* element);
    // The first equal element: the same pointer, or the same bytes in a value array.
    int Find(const void* element, int* index) const;
    void* GetData(int* elementSize) const;

protected:
    int16_t mPointerArray;
    int32_t mGrowStep;
    int32_t mElementSize;
    int32_t mCount;
    int32_t mSpare;
    uint8_t* mData;
};

// Unique numbers paired with unique pointers; the pointers are not owned.
class IdPtrArray : public DynArray {
public:
    struct Pair {
        int32_t number;
        void* pointer;
    };

    explicit IdPtrArray(int growStep);
    int FindPointer(const void* pointer, int32_t* number) const;
    int FindNumber(int32_t number, void** pointer) const;
    void* GetPointer(int32_t number) const;
    // 0 when the number or the pointer is already present.
    int Add(int32_t number, void* pointer);
};

// Unique names paired with unique numbers. The array owns its names, so it cannot be copied.
class NameIdArray : public DynArray {
public:
    struct Pair {
        String* name;
        int32_t number;
    };

    explicit NameIdArray(int growStep);
    NameIdArray(const NameIdArray&) = delete;
    NameIdArray& operator=(const NameIdArray&) = delete;
    ~NameIdArray() override;

    // The name of the number into *name (when given); 1 when found.
    int FindNumber(int32_t number, String* name) const;
    // The number of the name (compared exactly, case included) into *number; 1 when found.
    int FindName(const char16_t* text, int32_t* number) const;
    // The number of the name, or 0.
    int32_t GetNumber(const char16_t* text) const;
    // 0 when the name or the number is present; a null text is the empty name.
    int Add(const char16_t* text, int32_t number);
    // The number of pair index (0 outside the array), its name into *name when given.
    int32_t GetAt(int index, String* name) const;
    // Deletes every name, keeping the pairs with null names.
    void FreeNames();
    void RemoveAll(int fill = 0);
};
