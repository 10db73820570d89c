// Booleans: volumes, and the handles and ids of faces that the operation keeps, splits or deletes.
#include "KernelTestSupport.h"

#include "Kernel/Separate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

TEST(KernelBoolean, VolumesOfUniteSubtractIntersect) {
    struct Case {
        const char* name;
        outcome (*op)(BODY*, BODY*);
        double volume;
    };
    // Two unit-high 2 x 2 blocks overlapping by half.
    const Case cases[] = {
        {"unite", api_unite, 6}, {"subtract", api_subtract, 2}, {"intersect", api_intersect, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* blank = Box(2, 2, 1, SPAvector(0, 0, 0));
        BODY* tool = Box(2, 2, 1, SPAvector(1, 0, 0));
        ASSERT_TRUE(c.op(tool, blank).ok());
        EXPECT_NEAR(Volume(blank), c.volume, 1e-9);
        api_del_entity(blank);
    }
}

TEST(KernelBoolean, ModifiedFaceKeepsItsHandleSplitFaceCopiesDeletedFaceDies) {
    BODY* blank = Box(4, 2, 2, SPAvector(0, 0, 0)); // x -2..2, y -1..1, z -1..1
    NumberBody(blank);
    std::vector<ENTITY*> before = Faces(blank);
    // A slot through the middle in y splits the top face (z = 1) in two and removes nothing.
    BODY* slot = Box(1, 4, 1, SPAvector(0, 0, 1));
    ENTITY* top = nullptr;
    for (ENTITY* f : before) {
        SPAbox box;
        for (ENTITY* v : Vertices(f))
            box |= static_cast<VERTEX*>(v)->geometry()->coords();
        if (std::fabs(box.low().z() - 1) < 1e-9 && std::fabs(box.high().z() - 1) < 1e-9)
            top = f;
    }
    ASSERT_NE(top, nullptr);
    int topId = IdOf(top);
    ASSERT_TRUE(api_subtract(slot, blank).ok());
    EXPECT_NEAR(Volume(blank), 16 - 1, 1e-9);

    std::vector<ENTITY*> after = Faces(blank);
    EXPECT_FALSE(top->is_dead());
    EXPECT_TRUE(std::find(after.begin(), after.end(), top) != after.end());
    int withTopId = static_cast<int>(
        std::count_if(after.begin(), after.end(), [&](ENTITY* f) { return IdOf(f) == topId; }));
    EXPECT_EQ(withTopId, 2); // the kept handle and the new piece
    for (ENTITY* f : before)
        EXPECT_FALSE(f->is_dead());
    // The side faces of the blank that the slot did not touch are still listed with their own ids.
    int ids = 0;
    for (ENTITY* f : after)
        ids += IdOf(f) > 0;
    EXPECT_EQ(ids, 7); // six old faces, one split piece; the slot's own faces carry none
    api_del_entity(blank);
}

TEST(KernelBoolean, FaceCutAwayIsMarkedDead) {
    BODY* blank = Box(2, 2, 2, SPAvector(0, 0, 0));
    NumberBody(blank);
    std::vector<ENTITY*> before = Faces(blank);
    // The tool swallows the whole +x half, so the face at x = 1 goes.
    BODY* tool = Box(2, 4, 4, SPAvector(1.5, 0, 0));
    ENTITY* side = nullptr;
    for (ENTITY* f : before) {
        bool all = true;
        for (ENTITY* v : Vertices(f))
            all = all && std::fabs(static_cast<VERTEX*>(v)->geometry()->coords().x() - 1) < 1e-9;
        if (all)
            side = f;
    }
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(api_subtract(tool, blank).ok());
    EXPECT_TRUE(side->is_dead());
    std::vector<ENTITY*> after = Faces(blank);
    EXPECT_TRUE(std::find(after.begin(), after.end(), side) == after.end());
    EXPECT_EQ(after.size(), 6u);
    EXPECT_NEAR(Volume(blank), 2 * 2 * 1.5, 1e-9);
    api_del_entity(blank);
}

TEST(KernelBoolean, ToolFacesBringTheirIdsIntoTheResult) {
    BODY* blank = Box(2, 2, 2, SPAvector(0, 0, 0));
    BODY* tool = Box(2, 2, 2, SPAvector(0, 0, 3));
    NumberBody(tool);
    std::vector<ENTITY*> toolFaces = Faces(tool);
    ASSERT_TRUE(api_unite(tool, blank).ok());
    EXPECT_NEAR(Volume(blank), 16, 1e-9);
    std::vector<ENTITY*> after = Faces(blank);
    EXPECT_EQ(after.size(), 12u);
    for (ENTITY* f : toolFaces)
        EXPECT_TRUE(std::find(after.begin(), after.end(), f) != after.end());
    api_del_entity(blank);
}

TEST(KernelBoolean, FailedCallLeavesBothBodiesAsTheyWere) {
    BODY* blank = Box(2, 2, 2, SPAvector(0, 0, 0));
    NumberBody(blank);
    std::vector<ENTITY*> before = Faces(blank);
    EXPECT_EQ(api_unite(blank, blank).error_number(), KERN_WRONG_TYPE);
    EXPECT_EQ(api_unite(nullptr, blank).error_number(), KERN_NULL_ENTITY);
    EXPECT_EQ(api_subtract(static_cast<BODY*>(nullptr), nullptr).error_number(), KERN_NULL_ENTITY);
    EXPECT_EQ(Faces(blank), before);
    EXPECT_NEAR(Volume(blank), 8, 1e-9);
    api_del_entity(blank);
}

TEST(KernelBoolean, BooleanWithAnEmptyBodyFailsWithAMessageAndChangesNothing) {
    // Two boxes apart have nothing in common: their intersection leaves an empty body.
    BODY* empty = Box(1, 1, 1, SPAvector(0, 0, 0));
    ASSERT_TRUE(api_intersect(Box(1, 1, 1, SPAvector(5, 0, 0)), empty).ok());
    ASSERT_TRUE(Faces(empty).empty());

    for (auto op : {api_unite, api_subtract, api_intersect}) {
        BODY* blank = Box(2, 2, 2, SPAvector(0, 0, 0));
        NumberBody(blank);
        const std::vector<ENTITY*> faces = Faces(blank);
        BODY* tool = nullptr;
        ASSERT_TRUE(api_copy_body(empty, tool).ok());
        const outcome result = op(tool, blank);
        EXPECT_FALSE(result.ok());
        EXPECT_STRNE(find_err_mess(result.error_number()), "unknown kernel error");
        EXPECT_GT(std::strlen(find_err_mess(result.error_number())), 0u);
        EXPECT_FALSE(tool->is_dead());
        EXPECT_EQ(Faces(blank), faces);
        for (size_t i = 0; i < faces.size(); ++i)
            EXPECT_EQ(IdOf(faces[i]), static_cast<int>(i) + 1);
        EXPECT_NEAR(Volume(blank), 8, 1e-9);
        api_del_entity(tool);
        api_del_entity(blank);
    }
    api_del_entity(empty);
}

TEST(KernelBoolean, CopyKeepsIdsAndIsIndependent) {
    BODY* body = Box(1, 1, 1, SPAvector(5, 0, 0));
    NumberBody(body);
    BODY* copy = nullptr;
    ASSERT_TRUE(api_copy_body(body, copy).ok());
    std::vector<ENTITY*> a = Faces(body), b = Faces(copy);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NE(a[i], b[i]);
        EXPECT_EQ(IdOf(a[i]), IdOf(b[i]));
    }
    EXPECT_NEAR(get_body_box(copy, &copy->transform()->transform()).low().x(), 4.5, 1e-6);
    api_del_entity(body);
    EXPECT_NEAR(Volume(copy), 1, 1e-9);
    api_del_entity(copy);
}

} // namespace

namespace {

int gChecks = 0;
void InterruptAtOnce(const char*) {
    ++gChecks;
    sys_error(KERN_INTERRUPTED);
}

TEST(KernelBoolean, InterruptedBooleanFailsAndLeavesBothBodies) {
    BODY* blank = Box(2, 2, 2, SPAvector(0, 0, 0));
    BODY* tool = Box(2, 2, 2, SPAvector(1, 1, 1));
    NumberBody(blank);
    std::vector<ENTITY*> before = Faces(blank);
    gChecks = 0;
    set_acis_interrupt_checker(InterruptAtOnce);
    outcome r = api_unite(tool, blank);
    set_acis_interrupt_checker(nullptr);
    EXPECT_GT(gChecks, 0);
    EXPECT_EQ(r.error_number(), KERN_INTERRUPTED);
    EXPECT_TRUE(acis_interrupted());
    EXPECT_EQ(Faces(blank), before);
    EXPECT_NEAR(Volume(blank), 8, 1e-9);
    EXPECT_NEAR(Volume(tool), 8, 1e-9);
    EXPECT_NEAR(get_body_box(tool, &tool->transform()->transform()).low().x(), 0, 1e-6);
    api_del_entity(blank);
    api_del_entity(tool);
}

TEST(KernelBoolean, ApiBlockKeepsAnInterruptionAsItsResultAndPassesItOutward) {
    int innerSeen = 0;
    outcome outer(0);
    try {
        API_BEGIN {
            API_BEGIN
            sys_error(KERN_INTERRUPTED);
            API_END
            innerSeen = result.error_number();
        }
        API_END
        outer = result;
    } catch (const acis_exception&) {
        ADD_FAILURE() << "the outermost block must keep the interruption";
    }
    EXPECT_EQ(innerSeen, 0); // the inner block raised it again at once
    EXPECT_EQ(outer.error_number(), KERN_INTERRUPTED);
}

TEST(KernelBoolean, FoldingThePlacementKeepsHandles) {
    BODY* box = Box(2, 2, 2, SPAvector(3, 0, 0));
    NumberBody(box);
    std::vector<ENTITY*> faces = Faces(box);
    ASSERT_TRUE(api_change_body_trans(box, nullptr).ok());
    EXPECT_EQ(box->transform(), nullptr);
    EXPECT_EQ(Faces(box), faces);
    EXPECT_NEAR(get_body_box(box, nullptr, 1).low().x(), 2, 1e-6);
    for (size_t i = 0; i < faces.size(); ++i)
        EXPECT_EQ(IdOf(faces[i]), static_cast<int>(i) + 1);
    api_del_entity(box);
}

TEST(KernelBoolean, ABooleanAfterASliceGivesItsOwnResult) {
    struct Case {
        const char* name;
        outcome (*op)(BODY*, BODY*);
        bool sliceToolFirst;
        bool sliceOthers;
        double shift; // one placement given to all the bodies
        double volume;
        double sliceLowX;
        double toolPlaced = 0; // a placement of the tool's own on top, its geometry where the others expect
    };
    // The slice's intersection may serve the boolean of the same two bodies that follows it, whichever
    // order the slice had them in and whether or not they share a placement; a slice of other bodies
    // must not. The slice itself stays where the bodies are.
    const Case cases[] = {
        {"unite", api_unite, true, false, 0, 6, 0},
        {"subtract", api_subtract, true, false, 0, 2, 0},
        {"subtract swapped", api_subtract, false, false, 0, 2, 0},
        {"intersect", api_intersect, true, false, 0, 2, 0},
        {"intersect swapped", api_intersect, false, false, 0, 2, 0},
        {"subtract after others", api_subtract, true, true, 0, 2, -1},
        {"intersect placed", api_intersect, true, false, 3, 2, 3},
        {"subtract placed swapped", api_subtract, false, false, 3, 2, 3},
        {"intersect, tool placed apart", api_intersect, true, false, 0, 2, 0, 4},
        {"unite, tool placed apart", api_unite, true, false, 3, 6, 3, -2},
        {"subtract, tool placed apart, swapped", api_subtract, false, false, 3, 2, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* blank = Box(2, 2, 1, SPAvector(0, 0, 0));
        BODY* tool = Box(2, 2, 1, SPAvector(1 - c.toolPlaced, 0, 0));
        BODY* other = Box(2, 2, 1, SPAvector(0, 1.5, 0));
        for (BODY* b : {blank, tool, other}) {
            ASSERT_TRUE(api_change_body_trans(b, nullptr).ok());
            if (c.shift != 0) {
                ASSERT_TRUE(api_apply_transf(b, translate_transf(SPAvector(c.shift, 0, 0))).ok());
            }
        }
        if (c.toolPlaced != 0) {
            ASSERT_TRUE(api_apply_transf(tool, translate_transf(SPAvector(c.toolPlaced, 0, 0))).ok());
        }
        BODY* graph = nullptr;
        BODY* first = c.sliceOthers ? other : c.sliceToolFirst ? tool : blank;
        BODY* second = c.sliceOthers || c.sliceToolFirst ? blank : tool;
        ASSERT_TRUE(api_slice(first, second, nullptr, graph).ok());
        ENTITY_LIST edges;
        api_get_edges(graph, edges);
        EXPECT_GT(edges.count(), 0);
        const SPAtransf* placed = graph->transform() ? &graph->transform()->transform() : nullptr;
        EXPECT_NEAR(get_body_box(graph, placed, 1).low().x(), c.sliceLowX, 1e-6);
        ASSERT_TRUE(c.op(tool, blank).ok());
        EXPECT_NEAR(Volume(blank), c.volume, 1e-9);
        for (BODY* b : {graph, blank, other})
            api_del_entity(b);
    }
}

// A plate of 8 x 2 x 1 about the origin and three unit posts through it, sticking out above and below;
// the last post is made at the origin and placed where it goes, as the blank's space is not its own.
struct PlateAndPosts {
    BODY* plate = Box(8, 2, 1, SPAvector(0, 0, 0));
    BODY* posts[3] = {Box(1, 1, 3, SPAvector(-2, 0, 0)), Box(1, 1, 3, SPAvector(0, 0, 0)),
                      Box(1, 1, 3, SPAvector(0, 0, 0))};
    PlateAndPosts() {
        api_apply_transf(posts[2], translate_transf(SPAvector(2, 0, 0)));
        NumberBody(plate);
        for (BODY* post : posts)
            NumberBody(post);
    }
};

TEST(KernelBoolean, ManyToolsInOneBooleanBringEveryToolsFacesIntoTheBlank) {
    struct Case {
        const char* name;
        outcome (*op)(int, BODY* const[], BODY*);
        double volume;
        size_t keptOfEachPost; // the post's own face handles in the result
    };
    // Cut away, each post leaves its four sides as the walls of its hole; united, all six stay.
    const Case cases[] = {{"subtract", api_subtract, 13, 4}, {"unite", api_unite, 22, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlateAndPosts k;
        const std::vector<ENTITY*> plateFaces = Faces(k.plate);
        std::vector<ENTITY*> postFaces[3];
        for (int i = 0; i < 3; ++i)
            postFaces[i] = Faces(k.posts[i]);
        ASSERT_TRUE(c.op(3, k.posts, k.plate).ok());
        EXPECT_NEAR(Volume(k.plate), c.volume, 1e-9);
        const std::vector<ENTITY*> after = Faces(k.plate);
        for (ENTITY* f : plateFaces)
            EXPECT_TRUE(std::find(after.begin(), after.end(), f) != after.end());
        // The posts themselves are used up (deleted): only their faces' handles live on in the plate.
        for (int i = 0; i < 3; ++i) {
            size_t kept = 0;
            for (ENTITY* f : postFaces[i])
                kept += std::count(after.begin(), after.end(), f);
            EXPECT_EQ(kept, c.keptOfEachPost) << i;
        }
        api_del_entity(k.plate);
    }
}

TEST(KernelBoolean, ManyToolsThatCannotGoInOneBooleanAreRefusedBeforeAnythingChanges) {
    PlateAndPosts k;
    // A one-sided sheet (a face of a box on its own) is a boolean of its own kind.
    BODY* block = Box(1, 1, 1, SPAvector(0, 0, 5));
    FACE* face[1] = {static_cast<FACE*>(Faces(block)[0])};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, face, sheet).ok());
    api_del_entity(block);
    struct Case {
        const char* name;
        std::vector<BODY*> tools;
        err_mess_type error;
    };
    const Case cases[] = {
        {"a tool twice", {k.posts[0], k.posts[1], k.posts[0]}, KERN_WRONG_TYPE},
        {"the blank among the tools", {k.posts[0], k.plate}, KERN_WRONG_TYPE},
        {"a one-sided sheet", {k.posts[0], sheet}, KERN_NOT_AVAILABLE},
        {"no tools", {}, KERN_EMPTY_LIST},
    };
    const std::vector<ENTITY*> faces = Faces(k.plate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(api_subtract(int(c.tools.size()), c.tools.data(), k.plate).error_number(), c.error);
        EXPECT_EQ(Faces(k.plate), faces);
        EXPECT_NEAR(Volume(k.plate), 16, 1e-9);
        for (BODY* tool : c.tools)
            EXPECT_FALSE(tool->is_dead());
    }
    for (BODY* b : {k.plate, k.posts[0], k.posts[1], k.posts[2], sheet})
        api_del_entity(b);
}

} // namespace
