// The growable array and its pair arrays over the program's memory blocks.
#include "Foundation/DynArray.h"

#include "Foundation/Memory.h"
#include "Foundation/String.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kDefaultStep = 10;

} // namespace

DynArray::DynArray()
    : mPointerArray(1), mGrowStep(kDefaultStep), mElementSize(static_cast<int32_t>(sizeof(void*))), mCount(0),
      mSpare(kDefaultStep), mData(nullptr) {}

DynArray::DynArray(int elementSize, int growStep)
    : mPointerArray(0), mGrowStep(growStep == 0 ? kDefaultStep : growStep), mElementSize(elementSize),
      mCount(0), mSpare(mGrowStep > 0 ? mGrowStep : kDefaultStep), mData(nullptr) {}

DynArray::DynArray(const DynArray& other)
    : mPointerArray(1), mGrowStep(kDefaultStep), mElementSize(static_cast<int32_t>(sizeof(void*))), mCount(0),
      mSpare(kDefaultStep), mData(nullptr) {
    *this = other;
}

DynArray& DynArray::operator=(const DynArray& other) {
    if (this == &other)
        return *this;
    FreeBlock(mData);
    mData = nullptr;
    mPointerArray = other.mPointerArray;
    mElementSize = other.mElementSize;
    mGrowStep = other.mGrowStep;
    mCount = other.mCount;
    mSpare = other.mSpare;
    if (other.mData) {
        size_t bytes = static_cast<size_t>(mCount + mSpare) * static_cast<size_t>(mElementSize);
        mData = static_cast<uint8_t*>(AllocBlock(bytes));
        if (mData) {
            std::memcpy(mData, other.mData, bytes);
        } else {
            // Without a block the copy holds nothing; its first append allocates anew.
            mSpare += mCount;
            mCount = 0;
        }
    }
    return *this;
}

DynArray::~DynArray() {
    FreeBlock(mData);
    mCount = 0;
    mSpare = 0;
}

int DynArray::AppendPointer(void* pointer) {
    return mPointerArray ? Append(pointer) : Append(&pointer);
}

int DynArray::Append(const void* element, int* index) {
    const size_t size = static_cast<size_t>(mElementSize);
    // A value that lies in this array's own block must survive the block's move.
    std::unique_ptr<uint8_t[]> own;
    if (!mPointerArray && element && mData && element >= mData &&
        element < mData + static_cast<size_t>(mCount + mSpare) * size) {
        own.reset(new uint8_t[size]);
        std::memcpy(own.get(), element, size);
        element = own.get();
    }
    if (!mData) {
        int slots = mSpare > 0 ? mSpare : kDefaultStep;
        uint8_t* block = static_cast<uint8_t*>(AllocBlock(static_cast<size_t>(slots) * size));
        if (!block)
            return 0;
        std::memset(block, 0, static_cast<size_t>(slots) * size);
        mData = block;
        mSpare = slots;
    } else if (mSpare == 0) {
        int64_t grow = mGrowStep > 0 ? mGrowStep : -static_cast<int64_t>(mGrowStep) * mCount;
        if (grow < 1)
            grow = 1;
        if (mCount + grow > INT32_MAX)
            return 0;
        uint8_t* block =
            static_cast<uint8_t*>(ReallocBlock(mData, static_cast<size_t>(mCount + grow) * size, 0));
        if (!block)
            return 0;
        mData = block;
        mSpare = static_cast<int32_t>(grow);
    }
    ++mCount;
    --mSpare;
    if (index)
        *index = mCount - 1;
    SetAt(mCount - 1, element);
    return 1;
}

int DynArray::InsertAt(const void* element, int index) {
    if (index < 0)
        index = 0;
    if (index > mCount)
        index = mCount;
    if (!Append(element, nullptr))
        return 0;
    const size_t size = static_cast<size_t>(mElementSize);
    if (index < mCount - 1) {
        std::unique_ptr<uint8_t[]> moved(new uint8_t[size]);
        uint8_t* slot = mData + static_cast<size_t>(index) * size;
        std::memcpy(moved.get(), mData + static_cast<size_t>(mCount - 1) * size, size);
        std::memmove(slot + size, slot, static_cast<size_t>(mCount - 1 - index) * size);
        std::memcpy(slot, moved.get(), size);
    }
    return 1;
}

int DynArray::RemoveAt(int index) {
    if (!mData || index < 0 || index >= mCount)
        return 0;
    const size_t size = static_cast<size_t>(mElementSize);
    uint8_t* slot = mData + static_cast<size_t>(index) * size;
    std::memmove(slot, slot + size, static_cast<size_t>(mCount - 1 - index) * size);
    --mCount;
    ++mSpare;
    return 1;
}

int DynArray::Remove(const void* element) {
    int index = -1;
    return Find(element, &index) ? RemoveAt(index) : 0;
}

void DynArray::RemoveAll(int fill, int fillByte) {
    mSpare += mCount;
    mCount = 0;
    if (fill && mData)
        std::memset(mData, fillByte, static_cast<size_t>(mSpare) * static_cast<size_t>(mElementSize));
}

int DynArray::SetGrowStep(int step) {
    if (step == 0)
        return 0;
    mGrowStep = step;
    if (!mData && step > 0)
        mSpare = step;
    return 1;
}

int DynArray::SetAt(int index, const void* element) {
    if (!mData || index < 0 || index >= mCount)
        return 0;
    uint8_t* slot = mData + static_cast<size_t>(index) * static_cast<size_t>(mElementSize);
    if (mPointerArray)
        std::memcpy(slot, &element, sizeof element);
    else if (element)
        std::memmove(slot, element, static_cast<size_t>(mElementSize));
    else
        std::memset(slot, 0, static_cast<size_t>(mElementSize));
    return 1;
}

int DynArray::Find(const void* element, int* index) const {
    for (int i = 0; i < mCount; ++i) {
        bool equal = mPointerArray
                         ? At(i) == element
                         : element && std::memcmp(At(i), element, static_cast<size_t>(mElementSize)) == 0;
        if (equal) {
            if (index)
                *index = i;
            return 1;
        }
    }
    return 0;
}

void* DynArray::GetData(int* elementSize) const {
    if (elementSize)
        *elementSize = mElementSize;
    return mData;
}

// --- numbers to pointers ---

IdPtrArray::IdPtrArray(int growStep) : DynArray(static_cast<int>(sizeof(Pair)), growStep) {}

int IdPtrArray::FindPointer(const void* pointer, int32_t* number) const {
    for (int i = 0; i < mCount; ++i) {
        const Pair* pair = static_cast<const Pair*>(At(i));
        if (pair->pointer == pointer) {
            if (number)
                *number = pair->number;
            return 1;
        }
    }
    return 0;
}

int IdPtrArray::FindNumber(int32_t number, void** pointer) const {
    for (int i = 0; i < mCount; ++i) {
        const Pair* pair = static_cast<const Pair*>(At(i));
        if (pair->number == number) {
            if (pointer)
                *pointer = pair->pointer;
            return 1;
        }
    }
    return 0;
}

void* IdPtrArray::GetPointer(int32_t number) const {
    void* pointer = nullptr;
    return FindNumber(number, &pointer) ? pointer : nullptr;
}

int IdPtrArray::Add(int32_t number, void* pointer) {
    if (FindNumber(number, nullptr) || FindPointer(pointer, nullptr))
        return 0;
    const Pair pair = {number, pointer};
    return Append(&pair, nullptr);
}

// --- owned names to numbers ---

NameIdArray::NameIdArray(int growStep) : DynArray(static_cast<int>(sizeof(Pair)), growStep) {}

NameIdArray::~NameIdArray() {
    FreeNames();
}

int NameIdArray::FindNumber(int32_t number, String* name) const {
    for (int i = 0; i < mCount; ++i) {
        const Pair* pair = static_cast<const Pair*>(At(i));
        if (pair->number == number) {
            if (name)
                *name = pair->name ? *pair->name : String();
            return 1;
        }
    }
    return 0;
}

int NameIdArray::FindName(const char16_t* text, int32_t* number) const {
    for (int i = 0; i < mCount; ++i) {
        const Pair* pair = static_cast<const Pair*>(At(i));
        if (pair->name && pair->name->EqualsWide(text)) {
            if (number)
                *number = pair->number;
            return 1;
        }
    }
    return 0;
}

int32_t NameIdArray::GetNumber(const char16_t* text) const {
    int32_t number = 0;
    return FindName(text, &number) ? number : 0;
}

int NameIdArray::Add(const char16_t* text, int32_t number) {
    if (FindName(text, nullptr) || FindNumber(number, nullptr))
        return 0;
    const Pair pair = {new String(text), number};
    if (!Append(&pair, nullptr)) {
        delete pair.name;
        return 0;
    }
    return 1;
}

int32_t NameIdArray::GetAt(int index, String* name) const {
    const Pair* pair = static_cast<const Pair*>(At(index));
    if (!pair)
        return 0;
    if (name)
        *name = pair->name ? *pair->name : String();
    return pair->number;
}

void NameIdArray::FreeNames() {
    for (int i = 0; i < mCount; ++i) {
        Pair* pair = static_cast<Pair*>(At(i));
        delete pair->name;
        pair->name = nullptr;
    }
}

void NameIdArray::RemoveAll(int fill) {
    FreeNames();
    DynArray::RemoveAll(fill, 0);
}
