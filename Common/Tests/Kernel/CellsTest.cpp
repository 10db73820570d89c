// The general boolean's keep forms and the cells of a cellular union: their volumes and order, the ids
// they carry, and a cell whose region its body has lost.
#include "KernelTestSupport.h"

#include "Kernel/Cells.h"
#include "Kernel/FaceOps.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A: x 0..4, y 0..2, z 0..2 (16). B: x 3..6, y 0..2, z 0..3 (18). They share x 3..4, z 0..2 (4).
BODY* BlockA() {
    return Box(4, 2, 2, SPAvector(2, 1, 1));
}
BODY* BlockB() {
    return Box(3, 2, 3, SPAvector(4.5, 1, 1.5));
}

std::set<int> IdsOf(ENTITY* body) {
    std::set<int> ids;
    for (ENTITY* f : Faces(body))
        ids.insert(IdOf(f));
    return ids;
}

TEST(KernelCells, ACellularUnionGivesTheToolsThenTheSharedThenTheBlanksRegions) {
    BODY* a = BlockA();
    BODY* b = BlockB();
    NumberBody(a);
    int next = 51;
    for (ENTITY* f : Faces(b))
        new TestId(f, next++);
    BODY* result = nullptr;
    ASSERT_TRUE(api_boolean(a, b, BOOL_CELLULAR_UNION, NDBOOL_KEEP_NEITHER, result).ok());
    EXPECT_EQ(result, b);
    // The blank holds every region, nothing merged away.
    EXPECT_NEAR(Volume(b), 12 + 4 + 14, 1e-9);

    ENTITY_LIST bodies, cells;
    bodies.add(b);
    ASSERT_TRUE(api_ct_attach(bodies).ok());
    get_all_cells(bodies, cells);
    ASSERT_EQ(cells.count(), 3);
    const double volumes[] = {12, 4, 14};
    std::vector<BODY*> pieces;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->identity(), CELL_TYPE);
        BODY* piece = nullptr;
        ASSERT_TRUE(api_ct_copy_cell(static_cast<CELL*>(cells[i]), piece).ok());
        EXPECT_NEAR(Volume(piece), volumes[i], 1e-9);
        // Every face carries the id of the block face it came from; each region is bounded by both.
        bool fromA = false, fromB = false;
        for (int id : IdsOf(piece)) {
            EXPECT_TRUE((id >= 1 && id <= 6) || (id >= 51 && id <= 56)) << id;
            fromA = fromA || id <= 6;
            fromB = fromB || id >= 51;
        }
        EXPECT_TRUE(fromA && fromB);
        pieces.push_back(piece);
    }
    // The pieces are bodies of their own: they outlive the body and its cells.
    api_del_entity(b);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Volume(pieces[i]), volumes[i], 1e-9);
        api_del_entity(pieces[i]);
    }
}

TEST(KernelCells, KeepBothLeavesTheBodiesAndGivesTheResultApart) {
    struct Case {
        const char* name;
        BOOL_TYPE type;
        double volume;
    };
    const Case cases[] = {{"subtract", BOOL_SUBTRACTION, 14},
                          {"unite", BOOL_UNION, 30},
                          {"intersect", BOOL_INTERSECTION, 4},
                          {"cells", BOOL_CELLULAR_UNION, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* a = BlockA();
        BODY* b = BlockB();
        BODY* result = nullptr;
        ASSERT_TRUE(api_boolean(a, b, c.type, NDBOOL_KEEP_BOTH, result).ok());
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result, a);
        EXPECT_NE(result, b);
        EXPECT_NEAR(Volume(result), c.volume, 1e-9);
        EXPECT_NEAR(Volume(a), 16, 1e-9);
        EXPECT_NEAR(Volume(b), 18, 1e-9);
        for (BODY* body : {a, b, result})
            api_del_entity(body);
    }
}

TEST(KernelCells, AOneSidedSheetTakesAwayTheSideItFacesFromACopy) {
    BODY* block = Box(2, 2, 2, SPAvector(0, 0, 0));
    FACE* disk = nullptr;
    ASSERT_TRUE(api_make_planar_disk(SPAposition(0, 0, 0.5), SPAunit_vector(0, 0, 1), 10, disk).ok());
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_mk_by_faces(nullptr, 1, &disk, sheet).ok());
    BODY* below = nullptr;
    ASSERT_TRUE(api_boolean(sheet, block, BOOL_SUBTRACTION, NDBOOL_KEEP_BOTH, below).ok());
    EXPECT_NEAR(Volume(below), 6, 1e-9);
    // Turned round, the same sheet keeps the other side.
    ASSERT_TRUE(api_reverse_body(sheet).ok());
    BODY* above = nullptr;
    ASSERT_TRUE(api_boolean(sheet, block, BOOL_SUBTRACTION, NDBOOL_KEEP_BOTH, above).ok());
    EXPECT_NEAR(Volume(above), 2, 1e-9);
    EXPECT_NEAR(Volume(block), 8, 1e-9);
    for (BODY* body : {block, sheet, below, above})
        api_del_entity(body);
}

TEST(KernelCells, AFailedBooleanLeavesBothBodiesAndNoResult) {
    BODY* a = BlockA();
    BODY* empty = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 2, std::vector<SPAposition>{{0, 0, 0}, {1, 0, 0}}.data(), empty).ok());
    for (NDBOOL_KEEP keep : {NDBOOL_KEEP_NEITHER, NDBOOL_KEEP_BOTH}) {
        BODY* result = a;
        EXPECT_FALSE(api_boolean(empty, a, BOOL_CELLULAR_UNION, keep, result).ok());
        EXPECT_EQ(result, nullptr);
        EXPECT_FALSE(empty->is_dead());
        EXPECT_NEAR(Volume(a), 16, 1e-9);
    }
    api_del_entity(a);
    api_del_entity(empty);
}

TEST(KernelCells, ACellWhoseRegionItsBodyLostCannotBeCopied) {
    BODY* a = BlockA();
    BODY* b = BlockB();
    BODY* result = nullptr;
    ASSERT_TRUE(api_boolean(a, b, BOOL_CELLULAR_UNION, NDBOOL_KEEP_NEITHER, result).ok());
    ENTITY_LIST bodies, cells;
    bodies.add(b);
    ASSERT_TRUE(api_ct_attach(bodies).ok());
    get_all_cells(bodies, cells);
    ASSERT_EQ(cells.count(), 3);
    // A cut through every region changes them all.
    ASSERT_TRUE(api_subtract(Box(10, 10, 0.5, SPAvector(3, 1, 1)), b).ok());
    BODY* piece = nullptr;
    const outcome copied = api_ct_copy_cell(static_cast<CELL*>(cells[0]), piece);
    EXPECT_FALSE(copied.ok());
    EXPECT_EQ(piece, nullptr);
    // Attached again, the body's new regions are its cells.
    ASSERT_TRUE(api_ct_attach(bodies).ok());
    ENTITY_LIST again;
    get_all_cells(bodies, again);
    EXPECT_EQ(again.count(), 6);
    api_del_entity(b);
}

} // namespace
