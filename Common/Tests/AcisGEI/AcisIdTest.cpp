// Face and edge ids: setting, numbering, separating repeats, matching, carrying over and collecting.
#include "AcisGEI/AcisId.h"

#include "AcisGEI/AcisBody.h"
#include "AcisTestSupport.h"
#include "Foundation/DynArray.h"
#include "Solids/SolidEntity.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <set>

namespace {

using AcisIdTest = AcisTest;

// Elements come back untyped and are read as 32-bit ids, so this only suits arrays that hold such
// ids, like those built here with DynArray(4, 10).
std::vector<int32_t> Values(const DynArray& ids) {
    std::vector<int32_t> out;
    for (int i = 0; i < ids.GetCount(); ++i)
        out.push_back(*static_cast<const int32_t*>(ids.At(i)));
    return out;
}

// AcisSetId returns the id the face ends up with, not the one asked for. Passing -1 means keep
// what is there, or draw from gNextEntityId if there is nothing; any other value passed here
// replaces the old id.
TEST_F(AcisIdTest, SetIdKeepsAnIdForMinusOneAndOverwritesOtherwise) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    ENTITY* face = Faces(box)[0];
    EXPECT_EQ(AcisGetId(face), -1);
    EXPECT_EQ(AcisSetId(face, 7), 7);
    EXPECT_EQ(AcisSetId(face, -1), 7);
    EXPECT_EQ(AcisGetId(face), 7);
    EXPECT_EQ(AcisSetId(face, 12), 12);
    EXPECT_EQ(AcisGetId(face), 12);
    // A face without an id takes a fresh one.
    gNextEntityId = 40;
    EXPECT_EQ(AcisSetId(Faces(box)[1], -1), 40);
    EXPECT_EQ(gNextEntityId, 41);
    // A null entity gives -1 both ways, the same answer as a face without an id.
    EXPECT_EQ(AcisSetId(nullptr, 5), -1);
    EXPECT_EQ(AcisGetId(nullptr), -1);
    api_del_entity(box);
}

TEST_F(AcisIdTest, BaseIdsAndMatching) {
    // The base is the remainder by 100000, and ids below 100000 are their own base: 100005 gives 5
    // and 9999999 gives 99999. A remainder of 0, as for 100000 or 10000000, is no base and gives
    // -1.
    struct {
        int32_t id, base;
    } bases[] = {{99999, 99999}, {100000, -1}, {100005, 5}, {9999999, 99999}, {10000000, -1}, {7, 7}};
    for (const auto& c : bases)
        EXPECT_EQ(AcisBaseId(c.id), c.base) << c.id;
    // Strict matching needs equal ids. Loose matching compares bases, so 200005 and 100005 meet at
    // 5. Both 100000 and 200000 have no base, and two missing bases do not count as a match.
    struct {
        int32_t a, b;
        int16_t loose, match;
    } matches[] = {{3, 3, 0, 1},      {3, 100003, 0, 0},      {3, 100003, 1, 1},     {3, 4, 1, 0},
                   {100005, 5, 1, 1}, {200005, 100005, 1, 1}, {100000, 200000, 1, 0}};
    for (const auto& c : matches)
        EXPECT_EQ(AcisIdsMatch(c.a, c.b, c.loose), c.match) << c.a << " " << c.b << " " << c.loose;
}

TEST_F(AcisIdTest, RepeatsBecomeDerivedIdsAndTheFirstKeepsItsOwn) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    std::vector<ENTITY*> faces = Faces(box);
    ASSERT_EQ(faces.size(), 6u);
    int32_t ids[] = {5, 5, 5, 100005, 9, 9};
    for (size_t i = 0; i < faces.size(); ++i)
        AcisSetId(faces[i], ids[i]);

    // Traced in face order: the second 5 is met at k = 1 and becomes 300005. The third 5 is met at
    // k = 2 and takes 200005, which is free. The single 100005 stays. The second 9 is met at k = 3
    // and becomes 300009. So the number in front of the base depends on how many repeats came
    // earlier in the body, not on how often that one id repeats.
    AcisMakeIdsUnique(box);

    // The step k counts the repeats met in the pass; 100005 is taken, so the first repeat of 5 goes on to
    // 100005 + 2 x 100000.
    EXPECT_EQ(FaceIds(box), (std::vector<int32_t>{5, 300005, 200005, 100005, 9, 300009}));
    api_del_entity(box);
}

// The rule itself: at each position in turn, the id's second occurrence (if any) takes the duplicate id
// AcisNewDuplicateId chooses over the list as it stands, the count k going up with each one.
std::vector<int32_t> SeparatedByTheRule(std::vector<int32_t> ids) {
    int32_t k = 1;
    // A visit replaces at most one entry, the second occurrence counted from the start of the
    // list, which can be position p itself. In 5, 5, 5 the visit to position 0 changes the second
    // entry, and the visit to position 2 changes the third.
    for (size_t p = 0; p < ids.size(); ++p) {
        int32_t newId = kNoId, index = -1;
        // The list is passed with the earlier replacements already in it, so a new id is tested
        // against those too. k moves on only when something was replaced.
        if (AcisNewDuplicateId(ids[p], k, ids.data(), static_cast<int32_t>(ids.size()), &newId, &index)) {
            ids[static_cast<size_t>(index)] = newId;
            ++k;
        }
    }
    return ids;
}

TEST_F(AcisIdTest, RepeatsOfManyFacesAndEdgesAreSeparatedAsTheRuleSeparatesThem) {
    // Eight boxes apart in one body: 48 faces, 96 edges.
    BODY* body = BoxAt(0, 0, 0, 1, 1, 1);
    // The boxes are 1 wide and start 2 apart, so they never touch and uniting them merges no faces
    // or edges: 8 x 6 faces and 8 x 12 edges remain.
    for (int i = 1; i < 8; ++i)
        ASSERT_TRUE(api_unite(BoxAt(2.0 * i, 0, 0, 1, 1, 1), body).ok());
    ASSERT_EQ(Faces(body).size(), 48u);
    ASSERT_EQ(Edges(body).size(), 96u);
    struct Case {
        const char* name;
        std::function<int32_t(int)> id;
    } cases[] = {
        {"a pattern of copies of one box", [](int i) { return 1 + i % 6; }},
        {"all alike", [](int) { return 7; }},
        {"copies laid out in runs", [](int i) { return 10 + i / 8; }},
        {"gaps among repeats", [](int i) { return i % 3 == 0 ? kNoId : 4 + i % 4; }},
        // The candidates of 5 are taken, some by repeats themselves, so that untested fifth candidates
        // bring new repeats into the list.
        {"candidates in use",
         [](int i) {
             // Over 48 faces the table runs six times, so 5 occurs twelve times and the other
             // values six times each. From 5 at k = 1, the four tested candidates and the untested
             // fifth, 1500005, are all in the list already.
             const int32_t taken[] = {5, 100005, 300005, 600005, 1000005, 1500005, 200005, 5};
             return taken[i % 8];
         }},
        {"derived ids repeated", [](int i) { return i % 2 ? 100009 + (i % 4) : 9; }},
        {"ids near the top of the range", [](int i) { return INT32_MAX - i % 3; }},
    };
    for (const Case& c : cases) {
        // The same body serves all the cases. Faces meant to have no id are skipped below rather
        // than set, so without this they would keep an id from the case before.
        AcisRemoveIds(body);
        for (const auto& list : {Faces(body), Edges(body)})
            for (size_t i = 0; i < list.size(); ++i)
                if (c.id(static_cast<int>(i)) != kNoId)
                    AcisSetId(list[i], c.id(static_cast<int>(i)));
        // The ids must be read before the call, since they are the input from which the rule works
        // out the expected result. Faces and edges are separated as two lists of their own.
        const std::vector<int32_t> faces = FaceIds(body), edges = EdgeIds(body);
        AcisMakeIdsUnique(body);
        EXPECT_EQ(FaceIds(body), SeparatedByTheRule(faces)) << c.name;
        EXPECT_EQ(EdgeIds(body), SeparatedByTheRule(edges)) << c.name;
    }
    api_del_entity(body);
}

TEST_F(AcisIdTest, DuplicateIdCandidatesSkipIdsInUse) {
    int32_t ids[] = {5, 5, 100005, 300005, 600005, 1000005};
    int32_t newId = 0, index = -1;
    // The steps grow by one each time: 100005, then +200000 gives 300005, +300000 gives 600005,
    // +400000 gives 1000005 and +500000 gives 1500005. The index returned is that of the second 5,
    // the entry to be changed.
    ASSERT_EQ(AcisNewDuplicateId(5, 1, ids, 6, &newId, &index), 1);
    EXPECT_EQ(index, 1);
    // All four tested candidates are in use: the fifth is taken untested.
    EXPECT_EQ(newId, 1500005);
    // The result is 0 when there is no second occurrence to change: 100005 is in the list once and
    // -1 not at all.
    EXPECT_EQ(AcisNewDuplicateId(100005, 1, ids, 6, &newId, &index), 0);
    EXPECT_EQ(AcisNewDuplicateId(-1, 1, ids, 6, &newId, &index), 0);
}

TEST_F(AcisIdTest, LooseLookupFindsADerivedId) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    std::vector<ENTITY*> faces = Faces(box);
    AcisSetId(faces[0], 8);
    AcisSetId(faces[1], 200005);
    AcisSetId(faces[2], 5);
    // The loose lookup takes the first face in body order whose base fits. Here 200005 comes
    // before the exact 5, so a caller that needs the exact face must pass 0.
    EXPECT_EQ(AcisFindFaceById(box, 5, 1), faces[1]);
    EXPECT_EQ(AcisFindFaceById(box, 5, 0), faces[2]);
    EXPECT_EQ(AcisFindFaceById(box, 6, 1), nullptr);
    AcisSetId(Edges(box)[3], 77);
    EXPECT_EQ(AcisFindEdgeById(box, 77, 0), Edges(box)[3]);
    api_del_entity(box);
}

TEST_F(AcisIdTest, ABoxAttachedToASolidGetsFaceIdsThenEdgeIds) {
    gNextEntityId = 1;
    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 2, 2, 2);
    EXPECT_EQ(AcisAttachBody(&solid, box, 0), 1);
    EXPECT_EQ(AcisGetEntity(&solid), box);
    EXPECT_EQ(FaceIds(box), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    std::vector<int32_t> edges = EdgeIds(box);
    ASSERT_EQ(edges.size(), 12u);
    for (size_t i = 0; i < edges.size(); ++i)
        EXPECT_EQ(edges[i], static_cast<int32_t>(7 + i));
    // Six faces take 1 to 6 and twelve edges 7 to 18, which leaves the counter at 19. Id 18 is
    // therefore the last edge's: found when asking for kind 2, not for kind 1.
    EXPECT_EQ(gNextEntityId, 19);
    EXPECT_EQ(AcisEntityHasId(18, &solid, 2, 0), 1);
    EXPECT_EQ(AcisEntityHasId(18, &solid, 1, 0), 0);
    EXPECT_EQ(AcisEntityHasId(-3, &solid, 3, 1), 0);
}

TEST_F(AcisIdTest, NumberingFillsGapsOrRenumbers) {
    gNextEntityId = 50;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    AcisSetId(Faces(box)[2], 3);
    AcisNumberBody(box, 0);
    // Filling gaps keeps the 3 and draws 50 to 54 for the other five faces, then 55 to 66 for the
    // edges. Renumbering goes on from 67 and replaces the 3 as well, so the third face gets 69.
    EXPECT_EQ(FaceIds(box), (std::vector<int32_t>{50, 51, 3, 52, 53, 54}));
    EXPECT_EQ(EdgeIds(box)[11], 66);
    AcisNumberBody(box, 1);
    EXPECT_EQ(FaceIds(box)[2], 69);
    EXPECT_EQ(AcisNumberBody(nullptr, 0), 0);
    api_del_entity(box);
}

TEST_F(AcisIdTest, ReplacingTheBodyByACutBodyKeepsSurvivingIdsAndSeparatesSplitFaces) {
    gNextEntityId = 1;
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 10, 10, 10), 0);
    BODY* old = static_cast<BODY*>(AcisGetEntity(&solid));
    std::vector<int32_t> oldFaces = FaceIds(old), oldEdges = EdgeIds(old);
    int32_t top = -1;
    for (ENTITY* face : Faces(old))
        if (FaceAtHeight(face, 10))
            top = AcisGetId(face);
    ASSERT_NE(top, -1);

    // A slot across the top splits the top face in two and the two top edges along x.
    BODY* cut = nullptr;
    ASSERT_TRUE(api_copy_body(old, cut).ok());
    // The tool spans x 4 to 6 and reaches past the block in y and above it, so the slot is open at
    // both ends and 4 deep. That makes 10 faces: the old 6, one more piece of the top, and the
    // slot's floor and two walls.
    ASSERT_TRUE(api_subtract(BoxAt(4, -1, 6, 2, 12, 5), cut).ok());
    // Taken before the body is attached, so ids from here up and below 100000 are the ones drawn
    // while attaching.
    int32_t counter = gNextEntityId;
    AcisAttachBody(&solid, cut, 0);

    EXPECT_EQ(AcisGetEntity(&solid), cut);
    std::vector<int32_t> faces = FaceIds(cut);
    ASSERT_EQ(faces.size(), 10u);
    EXPECT_EQ(std::set<int32_t>(faces.begin(), faces.end()).size(), faces.size());
    for (int32_t id : oldFaces)
        EXPECT_EQ(std::count(faces.begin(), faces.end(), id), 1) << id;
    // The second piece of the top face carries the derived id; both pieces are top faces.
    int topPieces = 0;
    for (ENTITY* face : Faces(cut)) {
        int32_t id = AcisGetId(face);
        if (FaceAtHeight(face, 10)) {
            ++topPieces;
            EXPECT_TRUE(id == top || id == top + 100000) << id;
        }
    }
    EXPECT_EQ(topPieces, 2);
    // The three faces of the slot are new.
    EXPECT_EQ(
        std::count_if(faces.begin(), faces.end(), [&](int32_t id) { return id >= counter && id < 100000; }),
        3);

    std::vector<int32_t> edges = EdgeIds(cut);
    EXPECT_EQ(std::set<int32_t>(edges.begin(), edges.end()).size(), edges.size());
    EXPECT_EQ(std::count(edges.begin(), edges.end(), -1), 0);
    for (int32_t id : oldEdges)
        EXPECT_EQ(std::count(edges.begin(), edges.end(), id), 1) << id;
    // The two top edges along x are each cut in two. One piece keeps the old id, as counted above,
    // and the other takes a derived one, hence exactly two ids above 100000.
    EXPECT_EQ(std::count_if(edges.begin(), edges.end(), [](int32_t id) { return id > 100000; }), 2);
}

TEST_F(AcisIdTest, TransferByOrderFillsGapsByPosition) {
    gNextEntityId = 1000;
    BODY* oldBox = BoxAt(0, 0, 0, 1, 1, 1);
    BODY* newBox = BoxAt(0, 0, 0, 1, 1, 1);
    for (size_t i = 0; i < 6; ++i)
        AcisSetId(Faces(oldBox)[i], static_cast<int32_t>(11 + i));
    // Equal counts: every face without an id takes the old id at its place, even one held elsewhere.
    AcisSetId(Faces(newBox)[0], 12);
    // The second face takes the old 12 although the first already holds it, so a transfer between
    // equal counts can leave repeats.
    AcisTransferIdsByOrder(oldBox, newBox, kIdFaces);
    EXPECT_EQ(FaceIds(newBox), (std::vector<int32_t>{12, 12, 13, 14, 15, 16}));

    // Different counts: an old id already among the new ones gives way to a fresh id.
    BODY* bigger = BoxAt(0, 0, 0, 2, 2, 2);
    ASSERT_TRUE(api_subtract(BoxAt(1, -1, 1, 2, 4, 2), bigger).ok());
    std::vector<ENTITY*> faces = Faces(bigger);
    ASSERT_GT(faces.size(), 6u);
    AcisSetId(faces[1], 11);
    // The first face would take 11, but the second already holds it, so it draws 1000. The third
    // takes 13 by position. The seventh has no counterpart among the six old faces and draws 1001.
    AcisTransferIdsByOrder(oldBox, bigger, kIdFaces);
    std::vector<int32_t> ids = FaceIds(bigger);
    EXPECT_EQ(ids[1], 11);
    EXPECT_EQ(ids[0], 1000);
    EXPECT_EQ(ids[2], 13);
    EXPECT_EQ(ids[6], 1001);

    // Overwriting takes the old ids where the old list has them.
    AcisOverwriteIdsByOrder(newBox, bigger, kIdFaces);
    ids = FaceIds(bigger);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 6), FaceIds(newBox));
    EXPECT_EQ(ids[6], 1001);
    for (BODY* b : {oldBox, newBox, bigger})
        api_del_entity(b);
}

TEST_F(AcisIdTest, CollectApplyRemoveAndSyncTheCounter) {
    SolidEntity solid;
    gNextEntityId = 1;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 0);
    DynArray faceIds(4, 10);
    int32_t stale = 99;
    faceIds.Append(&stale);
    // The stale 99 is gone afterwards: collecting empties the array before filling it.
    AcisCollectIds(&solid, kIdFaces, &faceIds);
    EXPECT_EQ(Values(faceIds), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

    DynArray wanted(4, 10);
    for (int32_t id : {500, -1, 30})
        wanted.Append(&id);
    // Ids are applied by position. The -1 leaves the second face its 2, and faces past the end of
    // the list keep theirs.
    AcisApplyEntityIds(&solid, kIdFaces, &wanted);
    AcisCollectIds(&solid, kIdFaces, &faceIds);
    EXPECT_EQ(Values(faceIds), (std::vector<int32_t>{500, 2, 30, 4, 5, 6}));

    gNextEntityId = 20;
    // The counter stood at 20, below the 500 now in use. It is raised to one past the largest id
    // so that later draws cannot repeat one.
    EXPECT_EQ(AcisSyncNextId(&solid), 501);
    EXPECT_EQ(gNextEntityId, 501);

    AcisRemoveIds(AcisGetEntity(&solid));
    AcisCollectIds(&solid, kIdEdges, &faceIds);
    // Entities without an id are left out of the collected array, whereas FaceIds reports them as
    // -1.
    EXPECT_EQ(faceIds.GetCount(), 0);
    EXPECT_EQ(FaceIds(AcisGetEntity(&solid)), std::vector<int32_t>(6, -1));
}

TEST_F(AcisIdTest, EdgeIdsAtAPointAndEdgeItems) {
    gNextEntityId = 1;
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 0);
    BODY* body = static_cast<BODY*>(AcisGetEntity(&solid));
    // The box is moved through its transform, so its corner is now at (5, 0, 0), where three edges
    // meet. Points are taken in placed coordinates.
    ASSERT_TRUE(api_apply_transf(body, translate_transf(SPAvector(5, 0, 0))).ok());
    DynArray ids(4, 10);
    double corner[3] = {5, 0, 0};
    EXPECT_EQ(AcisCollectEdgeIdsAtPoint(&solid, corner, &ids), 1);
    EXPECT_EQ(ids.GetCount(), 3);
    double unplaced[3] = {0, 0, 0};
    AcisCollectEdgeIdsAtPoint(&solid, unplaced, &ids);
    // The old corner is now 5 away from the box, so the count stays at the 3 found by the first
    // call.
    EXPECT_EQ(ids.GetCount(), 3);

    BodyEdgeItem blank{0, {0, 0}};
    for (int i = 0; i < 12; ++i)
        solid.edgeItems.Append(&blank);
    // Items are filled by position, item i from edge i, so the twelve blanks have to be there
    // first.
    AcisRefreshEdgeItemIds(&solid);
    std::vector<ENTITY*> edges = Edges(body);
    for (int i = 0; i < 12; ++i) {
        auto* item = static_cast<BodyEdgeItem*>(solid.edgeItems.At(i));
        EXPECT_EQ(item->edgeId, AcisGetId(edges[i]));
        ENTITY_LIST faces;
        api_get_faces(edges[i], faces);
        EXPECT_EQ(item->faceIds[0], AcisGetId(faces[0]));
        EXPECT_EQ(item->faceIds[1], AcisGetId(faces[1]));
    }
}

TEST_F(AcisIdTest, IdsTravelWithSavedData) {
    gNextEntityId = 1;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    AcisNumberBody(box, 0);
    std::vector<int32_t> faces = FaceIds(box), edges = EdgeIds(box);
    std::FILE* file = std::tmpfile();
    ENTITY_LIST list;
    list.add(box);
    ASSERT_TRUE(api_save_entity_list(file, 1, list).ok());
    // The file was just written, so reading has to start again from its beginning. What comes back
    // is a separate body, deleted on its own below.
    std::rewind(file);
    ENTITY_LIST restored;
    ASSERT_TRUE(api_restore_entity_list(file, 1, restored).ok());
    std::fclose(file);
    ASSERT_EQ(restored.count(), 1);
    EXPECT_EQ(FaceIds(restored[0]), faces);
    EXPECT_EQ(EdgeIds(restored[0]), edges);
    api_del_entity(box);
    api_del_entity(restored[0]);
}

} // namespace
