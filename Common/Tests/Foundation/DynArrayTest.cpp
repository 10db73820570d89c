// Growable arrays: growth by the grow step, value and pointer semantics, and the pair arrays.
#include "Foundation/DynArray.h"

#include "Foundation/String.h"
#include "Model/AppState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Used plus spare slots is the size of the block, so a change in this sum shows that the array has
// grown.
int Slots(const DynArray& a) {
    return a.GetCount() + a.GetSpare();
}

// Three 32-bit fields leave no padding, so elements can be compared byte by byte.
struct Twelve {
    int32_t a, b, c;
};

} // namespace

TEST(DynArray, PointerArrayGrowsByTen) {
    DynArray a;
    EXPECT_EQ(a.At(0), nullptr);
    int values[25];
    int index = -1;
    ASSERT_EQ(a.Append(&values[0], &index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(a.GetSpare(), 9);
    EXPECT_EQ(a.At(0), &values[0]);

    // Indexed by i / 10: the append at i = 9 is the tenth and still fits 10 slots, the one at i =
    // 10 needs 20, and i = 24 ends in 30.
    const int expectedSlots[] = {10, 20, 30};
    for (int i = 1; i < 25; ++i) {
        a.Append(&values[i]);
        EXPECT_EQ(Slots(a), expectedSlots[i / 10]) << i;
    }
    EXPECT_EQ(a.At(24), &values[24]);
    EXPECT_EQ(a.At(25), nullptr);
    EXPECT_EQ(a.At(-1), nullptr);
}

// A step of -2 adds twice the present slots at each growth: 10, then 10 + 20 = 30, 30 + 60 = 90
// and 90 + 180 = 270. The first block is still 10.
TEST(DynArray, NegativeStepGrowsGeometrically) {
    DynArray a(4, -2);
    int sizes[] = {10, 30, 90, 270};
    int next = 0;
    for (int32_t i = 0; i < 200; ++i) {
        a.Append(&i);
        // Moves on by one size at most for each append, so a skipped or wrong size fails the check
        // below.
        if (Slots(a) != sizes[next])
            ++next;
        ASSERT_EQ(Slots(a), sizes[next]) << i;
    }
    EXPECT_EQ(*static_cast<int32_t*>(a.At(199)), 199);
}

TEST(DynArray, GrowStepRules) {
    DynArray a(4, 0);
    // A step of 0 is refused with 0; an accepted step returns 1.
    EXPECT_EQ(a.SetGrowStep(0), 0);
    EXPECT_EQ(a.SetGrowStep(50), 1);
    int32_t v = 1;
    a.Append(&v);
    EXPECT_EQ(Slots(a), 50);
    // A new step leaves the present block alone and counts from the next growth. The loop brings
    // the count to 51, one more than the 50 slots, so a single growth gives 55.
    a.SetGrowStep(5);
    EXPECT_EQ(Slots(a), 50);
    for (int i = 0; i < 50; ++i)
        a.Append(&v);
    EXPECT_EQ(Slots(a), 55);
}

TEST(DynArray, InsertClampsItsIndex) {
    DynArray a;
    int x[5];
    a.Append(&x[0]);
    a.Append(&x[1]);
    // An index below 0 inserts at the front and one past the count at the end. The order goes x2
    // x0 x1, then x2 x0 x1 x3, and the insert at 1 puts x4 after x2.
    a.InsertAt(&x[2], -5);
    a.InsertAt(&x[3], a.GetCount() + 3);
    a.InsertAt(&x[4], 1);
    const void* expected[] = {&x[2], &x[4], &x[0], &x[1], &x[3]};
    ASSERT_EQ(a.GetCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.At(i), expected[i]) << i;

    // With five elements the last index is 4, so 5 removes nothing.
    EXPECT_EQ(a.RemoveAt(5), 0);
    EXPECT_EQ(a.Remove(&x[4]), 1);
    EXPECT_EQ(a.Remove(&x[4]), 0);
    EXPECT_EQ(a.GetCount(), 4);
    EXPECT_EQ(a.At(1), &x[0]);
    // Four elements are left, so index 4 is just past the end: SetAt replaces elements and does
    // not extend the array.
    EXPECT_EQ(a.SetAt(4, &x[0]), 0);
}

// A list of pointers in either form gives back the pointers appended, never the address of a slot or of
// the caller's variable.
TEST(DynArray, PointersComeBackFromEitherFormOfList) {
    int a = 1, b = 2;
    // The default form stores pointers as such; the other stores values that happen to have the
    // size of a pointer.
    DynArray pointers;
    DynArray values(sizeof(void*), 4);
    for (DynArray* list : {&pointers, &values}) {
        void* first = &a;
        ASSERT_EQ(list->AppendPointer(first), 1);
        first = nullptr; // the list keeps the value, not the variable
        ASSERT_EQ(list->AppendPointer(&b), 1);
        EXPECT_EQ(list->GetCount(), 2);
        EXPECT_EQ(list->PointerAt(0), &a);
        EXPECT_EQ(list->PointerAt(1), &b);
        EXPECT_EQ(list->PointerAt(2), nullptr);
    }
    EXPECT_EQ(pointers.At(0), &a) << "a pointer array stores the pointer itself";
    // Elements of another size are no pointers: their addresses, as At gives them.
    DynArray pairs(2 * sizeof(void*), 4);
    void* pair[2] = {&a, &b};
    pairs.Append(pair);
    EXPECT_EQ(pairs.PointerAt(0), pairs.At(0));
}

TEST(DynArray, ValueArrayCopiesWholeElements) {
    DynArray a(sizeof(Twelve), 3);
    // In a value array a null source appends an element of zeros.
    a.Append(nullptr);
    const Twelve zero = {0, 0, 0};
    EXPECT_EQ(std::memcmp(a.At(0), &zero, sizeof zero), 0);

    Twelve t = {1, 2, 3};
    a.Append(&t);
    // Now t differs from the stored copy in its last field only, so Find must compare all twelve
    // bytes to miss it. After the second append it is found at index 2.
    t.c = 4;
    int index = -1;
    EXPECT_EQ(a.Find(&t, &index), 0);
    a.Append(&t);
    EXPECT_EQ(a.Find(&t, &index), 1);
    EXPECT_EQ(index, 2);

    // Appending an element of the array itself while the block moves.
    a.Append(a.At(1));
    // Element 1 was copied while t.c was still 3, so that is the value its copy must hold.
    EXPECT_EQ(static_cast<Twelve*>(a.At(3))->c, 3);

    a.RemoveAll(1, 0xFF);
    EXPECT_EQ(a.GetCount(), 0);
    int size = 0;
    const unsigned char* data = static_cast<const unsigned char*>(a.GetData(&size));
    EXPECT_EQ(size, 12);
    // Runs over used and spare slots alike, since the fill byte must reach the whole block and not
    // just the elements that were in use.
    for (int i = 0; i < Slots(a) * size; ++i)
        ASSERT_EQ(data[i], 0xFF) << i;
}

TEST(DynArray, CopiesAreIndependentBlocksWithTheSamePointers) {
    DynArray a;
    int x[3];
    for (int& v : x)
        a.Append(&v);
    DynArray b(a);
    EXPECT_EQ(b.GetCount(), 3);
    EXPECT_EQ(b.GetSpare(), a.GetSpare());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b.At(i), a.At(i));
    // Removing shifts elements within b's own block; a shared block would change a as well.
    b.RemoveAt(0);
    EXPECT_EQ(a.At(0), &x[0]);

    // Starts as a value array of another element size. Assignment must take over the pointer form
    // too, or At would give the address of a slot.
    DynArray c(8, 4);
    c = a;
    EXPECT_EQ(c.At(2), &x[2]);
}

TEST(DynArray, FailedAppendLeavesTheArray) {
    AppState state;
    // The failed append reports through this global. It points at a local object, so it is cleared
    // before the test ends.
    gAppState = &state;
    DynArray huge(1 << 30, 1 << 20); // a first block of a petabyte cannot be had
    int before = huge.GetSpare();
    EXPECT_EQ(huge.Append(nullptr), 0);
    EXPECT_EQ(state.errorCode, -100);
    EXPECT_EQ(huge.GetCount(), 0);
    EXPECT_EQ(huge.GetSpare(), before);
    EXPECT_EQ(huge.InsertAt(nullptr, 0), 0);
    gAppState = nullptr;
}

TEST(IdPtrArray, NumbersAndPointersAreUnique) {
    IdPtrArray a(5);
    int p, q;
    // Either half of a pair blocks an add: 7 with p is there already, 8 comes with a used pointer
    // and 7 with q has a used number. Only 9 with q is new in both.
    EXPECT_EQ(a.Add(7, &p), 1);
    EXPECT_EQ(a.Add(7, &p), 0);
    EXPECT_EQ(a.Add(8, &p), 0);
    EXPECT_EQ(a.Add(7, &q), 0);
    EXPECT_EQ(a.Add(9, &q), 1);
    EXPECT_EQ(a.GetPointer(9), &q);
    EXPECT_EQ(a.GetPointer(1), nullptr);
    int32_t number = 0;
    EXPECT_EQ(a.FindPointer(&p, &number), 1);
    EXPECT_EQ(number, 7);
    IdPtrArray copy(a);
    EXPECT_EQ(copy.GetPointer(7), &p);
}

TEST(NameIdArray, OwnsItsNamesAndComparesExactly) {
    NameIdArray a(4);
    EXPECT_EQ(a.Add(u"Layer", 1), 1);
    EXPECT_EQ(a.Add(u"layer", 2), 1);
    // This name is taken, and in the next line the number 2 is; both are refused.
    EXPECT_EQ(a.Add(u"Layer", 3), 0);
    EXPECT_EQ(a.Add(u"Other", 2), 0);
    // A null name is stored as the empty name, which is how it is found below.
    EXPECT_EQ(a.Add(nullptr, 5), 1);
    EXPECT_EQ(a.GetNumber(u"layer"), 2);
    EXPECT_EQ(a.GetNumber(u""), 5);
    EXPECT_EQ(a.GetNumber(u"LAYER"), 0);

    // The old text shows that the lookup replaces what the caller's string held.
    String name(u"stale");
    EXPECT_EQ(a.FindNumber(1, &name), 1);
    EXPECT_TRUE(name == u"Layer");
    EXPECT_EQ(a.GetAt(1, &name), 2);
    EXPECT_TRUE(name == u"layer");
    EXPECT_EQ(a.GetAt(9, &name), 0);

    // Only the names go: the three entries keep their places and numbers, so index 0 still gives
    // 1, now with an empty name.
    a.FreeNames();
    EXPECT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a.GetNumber(u"Layer"), 0);
    EXPECT_EQ(a.GetAt(0, &name), 1);
    EXPECT_TRUE(name.IsEmpty());

    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.Add(u"again", 1), 1);
}
