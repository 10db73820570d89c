// Link records: written after the entity records and read back into chains, inserted entities renumbered,
// unresolvable and inconsistent links repaired, damaged link data refused without a crash.
#include "Model/LinkRecords.h"

#include "Files/FileValues.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/EntityRecord.h"
#include "RecordFiles.h"
#include "TestEntity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the entity records carry that the link reader uses.
struct Stored {
    int kind;
    int32_t id;
    // A link record does not name the entity that holds it. The reader takes as many records for
    // each entity as this count says, in list order, so a wrong count or order would hand records
    // to the wrong entity.
    int16_t linkCount;
    int32_t auxViewId;
};

// Stores each entity's link count as the drawing writer does, then writes the link records.
std::vector<Stored> WriteLinks(DrawingFixture& source, std::FILE* file, int encoding, int fileVersion) {
    std::vector<Stored> stored;
    for (EntityListNode* n = source.list.head; n; n = n->next) {
        DrawingEntity* e = n->entity;
        // From version 9 on, links to erased entities are left out of the count. The same version
        // goes to WriteEntityLinks below, so that counts and records agree.
        e->attributes.linkCount = static_cast<int16_t>(CountLinks(e, fileVersion >= 9));
        stored.push_back(
            {e->Kind(), e->attributes.entityId, e->attributes.linkCount, e->attributes.auxViewId});
    }
    WriteEntityLinks(true, file, static_cast<int16_t>(encoding), fileVersion);
    return stored;
}

// The entities as the drawing reader leaves them before the links are read.
std::vector<TestEntity*> Recreate(DrawingFixture& target, const std::vector<Stored>& stored) {
    // Keeps the stored order, which the link records depend on. The id given by Add is replaced by
    // the stored one. Owner and erased states are not carried over, so tests that need them set
    // them on the returned entities.
    std::vector<TestEntity*> out;
    for (const Stored& s : stored) {
        TestEntity* e = target.Add(s.kind);
        e->attributes.entityId = s.id;
        e->attributes.linkCount = s.linkCount;
        e->attributes.auxViewId = s.auxViewId;
        out.push_back(e);
    }
    return out;
}

// CreateLink(a, b) leaves a node with end 1 in a's chain and one with end 2 in b's. An intact pair
// therefore counts 1 for NodesTo(a, b, 1) and 1 for NodesTo(b, a, 2).
int NodesTo(const DrawingEntity* e, const DrawingEntity* other, int end) {
    int n = 0;
    for (const EntityLink* node = e->links; node; node = node->next)
        n += node->other == other && node->end == end;
    return n;
}

// Counts nodes without an entity too, so it can be larger than the number CountLinks gives for
// saving.
int ChainLength(const DrawingEntity* e) {
    int n = 0;
    for (const EntityLink* node = e->links; node; node = node->next)
        ++n;
    return n;
}

// A node without partner, as a damaged file could leave it.
EntityLink* AddNode(DrawingEntity* e, DrawingEntity* other, int kind, int end) {
    auto* node = new EntityLink;
    node->kind = static_cast<uint8_t>(kind);
    node->end = static_cast<uint8_t>(end);
    node->other = other;
    node->otherId = other ? other->attributes.entityId : 0;
    node->next = e->links;
    e->links = node;
    return node;
}

// The offsets differ from each other and one is negative, so a lost, swapped or misplaced value
// shows up in the comparison after reading.
Transform SampleTransform() {
    Transform t;
    t.SetIdentity();
    t.m[3][0] = 1.5, t.m[3][1] = -2, t.m[3][2] = 3;
    t.SetKind(3);
    return t;
}

} // namespace

TEST(LinkRecords, RoundTripDropsLinksToErasedEntitiesFromVersionNine) {
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        for (int fileVersion : {8, 13}) {
            SaveVersion version(static_cast<int16_t>(fileVersion));
            std::FILE* file = std::tmpfile();
            std::vector<Stored> stored;
            Transform sample = SampleTransform();
            {
                // The source drawing ends with this block, before anything is read, so the links
                // found in the target can only come from the file.
                DrawingFixture source;
                TestEntity* a = source.Add();
                TestEntity* b = source.Add();
                TestEntity* c = source.Add();
                TestEntity* erased = source.Add();
                CreateLink(a, b, 20, 0, kLinkDependent);
                CreateLink(b, c, kLinkCopy, 0, kLinkDependent);
                CreateLink(a, erased, 21, 0, kLinkPlain);
                erased->attributes.erased = kErasedUndoable;
                // The link runs from b to c, so c holds the end 2 node. Only that node gets the
                // payload, a raw memory image of the transform.
                EntityLink* copy = FindLinkNode(c, b, kLinkCopy);
                copy->payload = new uint8_t[kTransformPayloadSize];
                copy->payloadSize = kTransformPayloadSize;
                std::memcpy(copy->payload, &sample, kTransformPayloadSize);
                stored = WriteLinks(source, file, encoding, fileVersion);
            }
            // The first entity has links to b and to the erased one: version 8 counts both,
            // version 13 only the link to b.
            EXPECT_EQ(stored[0].linkCount, fileVersion >= 9 ? 1 : 2);
            std::rewind(file);
            DrawingFixture target;
            std::vector<TestEntity*> e = Recreate(target, stored);
            ASSERT_EQ(ReadEntityLinks(file, static_cast<int16_t>(encoding), nullptr, 3, 3.0), 1)
                << encoding << " " << fileVersion;
            if (encoding == kFileBinaryDrawing) {
                EXPECT_EQ(RemainingFileBytes(file), 0) << "every record written was read";
            }
            std::fclose(file);
            EXPECT_EQ(NodesTo(e[0], e[1], 1), 1);
            EXPECT_EQ(NodesTo(e[1], e[0], 2), 1);
            EXPECT_EQ(NodesTo(e[2], e[1], 2), 1);
            // The erased entity is recreated as well, and without its erased state. In version 8
            // the link to it therefore resolves, while in version 13 it was never written.
            EXPECT_EQ(NodesTo(e[0], e[3], 1), fileVersion >= 9 ? 0 : 1);
            EntityLink* copy = FindLinkNode(e[2], e[1], kLinkCopy);
            ASSERT_NE(copy, nullptr);
            // The size must match before the copy below, which reads that many bytes from the
            // payload.
            ASSERT_EQ(copy->payloadSize, kTransformPayloadSize);
            Transform read;
            std::memcpy(&read, copy->payload, kTransformPayloadSize);
            EXPECT_EQ(read.m[3][0], 1.5);
            EXPECT_EQ(read.m[3][1], -2);
            EXPECT_EQ(read.GetKind(), 3);
            // The id an entity had in the file stays available in fileId, apart from its id in the
            // drawing.
            EXPECT_EQ(e[0]->fileId, stored[0].id);
        }
    }
}

TEST(LinkRecords, GoldenBinaryRecord) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    // Four different bytes make the byte order visible: the record must hold 1, 2, 3, 4, highest
    // byte first, and the text form the decimal number 16909060.
    b->attributes.entityId = 0x01020304;
    CreateLink(a, b, 20, 1, kLinkDependent);
    std::FILE* file = std::tmpfile();
    WriteEntityLink(file, kFileBinaryDrawing, a->links, 13);
    // A record without payload takes 23 bytes: three single bytes, the ordinal in two, the other
    // entity's reference and id in four each, the payload size in two, and two more references of
    // four. The payload size thus starts at offset 13, which the test of damaged data relies on.
    const Bytes expected = {
        20, 1, 1,    // kind, end, flags
        0,  1,       // ordinal
        0,  0, 0, 1, // other (present)
        1,  2, 3, 4, // other's id
        0,  0,       // no payload
        0,  0, 0, 0, // payload reference
        0,  0, 0, 0, // next node: none
    };
    EXPECT_EQ(Contents(file), expected);
    std::fclose(file);

    // The text form holds the same nine fields in the same order, one per line ending in CR LF.
    // Plain numbers are decimal, while the three references are padded with zeros to eight digits.
    file = std::tmpfile();
    WriteEntityLink(file, kFileTextDrawing, a->links, 13);
    Bytes text = Contents(file);
    std::fclose(file);
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "20\r\n1\r\n1\r\n1\r\n00000001\r\n16909060\r\n0\r\n00000000\r\n00000000\r\n");
}

TEST(LinkRecords, InsertRenumbersEntitiesAndLinks) {
    SaveVersion version(13);
    std::FILE* file = std::tmpfile();
    std::vector<Stored> stored;
    {
        DrawingFixture source;
        TestEntity* a = source.Add();
        TestEntity* b = source.Add();
        a->attributes.entityId = 1;
        b->attributes.entityId = 2;
        CreateLink(a, b, 20, 0, kLinkDependent);
        stored = WriteLinks(source, file, kFileBinaryDrawing, 13);
    }
    std::rewind(file);
    DrawingFixture target;
    TestEntity* existing = target.Add();
    std::vector<TestEntity*> e = Recreate(target, stored);
    // The argument is the last id in use, so the next free id is 500. Inserted entities have that
    // added to their file ids: 1 becomes 501 and 2 becomes 502, which leaves 503 as the next id.
    SetEntityIdCounterAfterRead(499);
    // The third argument is the last entity that was in the drawing before the read. The entities
    // after it in the list are the ones the link records belong to; null means all of them were
    // read.
    ASSERT_EQ(ReadEntityLinks(file, kFileBinaryDrawing, existing, 3, 3.0), 1);
    std::fclose(file);
    EXPECT_EQ(e[0]->attributes.entityId, 501);
    EXPECT_EQ(e[1]->attributes.entityId, 502);
    // The id kept in the node has to be renumbered with the entity, or it would still name the
    // file's id 2.
    EXPECT_EQ(e[0]->links->otherId, 502);
    EXPECT_EQ(e[0]->links->other, e[1]);
    EXPECT_EQ(e[1]->links->other, e[0]);
    EXPECT_EQ(PeekNextEntityId(), 503);
    EXPECT_EQ(existing->links, nullptr);
}

TEST(LinkRecords, IdsTheCounterCannotCountOnFromMarkTheFileDamaged) {
    const int32_t savedCounter = PeekNextEntityId();
    // An id is accepted only if the one after it still fits in 32 bits. INT32_MAX - 1 leaves
    // INT32_MAX as the next id, while INT32_MAX leaves none. On insertion the sum counts:
    // 2000000000 + 100000000 fits, but 2000000000 + 200000000 is 2200000000, beyond the limit of
    // 2147483647.
    struct Case {
        int32_t counter; // 0: a read into an empty drawing
        int32_t id;
        bool accepted;
    } cases[] = {
        {0, INT32_MAX - 1, true},
        {0, INT32_MAX, false},
        {2000000000, 100000000, true},
        {2000000000, 200000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.counter) + " " + std::to_string(c.id));
        DrawingFixture target;
        TestEntity* existing = c.counter ? target.Add() : nullptr;
        TestEntity* read = target.Add();
        read->attributes.entityId = c.id;
        SetEntityIdCounterAfterRead(c.counter - 1);
        // The entity has no links, so an empty file is complete and only the ids decide the
        // result.
        std::FILE* file = std::tmpfile();
        EXPECT_EQ(ReadEntityLinks(file, kFileBinaryDrawing, existing, 3, 3.0), c.accepted ? 1 : 0);
        std::fclose(file);
        // Holds after a refused read too: the counter must not be left overflowed into negative
        // numbers.
        EXPECT_GT(PeekNextEntityId(), 0);
        if (c.accepted) {
            EXPECT_EQ(PeekNextEntityId(), read->attributes.entityId + 1);
        }
    }
    // The id counter outlives the test's drawings, so it is put back for the tests that follow.
    // The function takes the last used id, hence one less than the saved next id.
    SetEntityIdCounterAfterRead(savedCounter - 1);
}

TEST(LinkRecords, UnresolvableLinksKeepTheirPlaceWithoutAnEntity) {
    SaveVersion version(13);
    std::FILE* file = std::tmpfile();
    std::vector<Stored> stored;
    {
        DrawingFixture source;
        TestEntity* a = source.Add();
        TestEntity* b = source.Add();
        TestEntity* gone = source.Add();
        CreateLink(gone, a, 20, 0, kLinkDependent);
        CreateLink(b, a, 20, 0, kLinkDependent);
        stored = WriteLinks(source, file, kFileBinaryDrawing, 13);
        // The file lost the entity record of `gone`; its own link records are skipped below.
    }
    std::rewind(file);
    DrawingFixture target;
    // Entities are written in list order, so the records of a and b come first in the file.
    // Leaving out the third entity leaves only its own record unread at the end.
    std::vector<Stored> kept = {stored[0], stored[1]};
    std::vector<TestEntity*> e = Recreate(target, kept);
    // Only a's and b's records are read: a holds two nodes, b one.
    ASSERT_EQ(ReadEntityLinks(file, kFileBinaryDrawing, nullptr, 3, 3.0), 1);
    std::fclose(file);
    ASSERT_EQ(ChainLength(e[0]), 2);
    int unresolved = 0;
    for (EntityLink* node = e[0]->links; node; node = node->next) {
        if (!node->other) {
            ++unresolved;
            // The lost partner's id is replaced by -1, so the node cannot later be matched to
            // another entity that happens to get that id.
            EXPECT_EQ(node->otherId, -1);
        }
    }
    EXPECT_EQ(unresolved, 1) << "the node keeps the position of the maker's input";
    EXPECT_EQ(NodesTo(e[0], e[1], 2), 1);
    EXPECT_EQ(NodesTo(e[1], e[0], 1), 1);
    // Saved again, the unresolved node is left out and the count matches.
    EXPECT_EQ(CountLinks(e[0], true), 1);
}

TEST(LinkRecords, RepairRemovesBrokenPairsAndGroupCycles) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* selfGroup = drawing.Add(22);
    TestEntity* g = drawing.Add(22);
    TestEntity* m = drawing.Add(22);
    TestEntity* member = drawing.Add();
    TestEntity* lonelyGroup = drawing.Add(22);
    TestEntity* orphanMember = drawing.Add();
    orphanMember->attributes.ownerState = 2;
    // a made a link to b, but b's half is missing.
    AddNode(a, b, 20, 1);
    // This pair is intact, but it joins the same two entities as the broken one and is removed
    // together with it.
    CreateLink(a, b, 21, 0, kLinkPlain);
    // A group listing itself as member.
    AddNode(selfGroup, selfGroup, kLinkGroupMember, 1);
    // With both ends present the pair itself is complete, so a check for missing partners would
    // not find it. It has to go because the group would contain itself, while the link to the real
    // member made next must survive.
    AddNode(selfGroup, selfGroup, kLinkGroupMember, 2);
    CreateLink(member, selfGroup, kLinkGroupMember, 0, kLinkMembership);
    // Two groups that are members of each other.
    CreateLink(m, g, kLinkGroupMember, 0, kLinkMembership);
    // Each group is now a member of the other, so following members from either one would never
    // end. Repair removes the links between the two in both directions.
    CreateLink(g, m, kLinkGroupMember, 0, kLinkMembership);
    m->attributes.ownerState = 2;
    g->attributes.ownerState = 2;
    // This gives g a member outside the cycle, whose link has to remain when the cycle is broken
    // up.
    CreateLink(member, g, kLinkGroupMember, 0, kLinkMembership);

    RepairLinks(drawing.list.head, 3.0);
    EXPECT_EQ(ChainLength(a), 0) << "a broken pair takes every node between the two";
    EXPECT_EQ(ChainLength(b), 0);
    EXPECT_EQ(NodesTo(selfGroup, selfGroup, 1) + NodesTo(selfGroup, selfGroup, 2), 0);
    EXPECT_EQ(NodesTo(selfGroup, member, 2), 1);
    EXPECT_EQ(NodesTo(g, m, 1) + NodesTo(g, m, 2), 0);
    // Having lost its only membership, m must no longer be marked as owned; otherwise it would
    // look like a member without a group, as orphanMember does, and that one is purged.
    EXPECT_EQ(m->attributes.ownerState, 0);
    EXPECT_EQ(NodesTo(g, member, 2), 1);
    EXPECT_EQ(lonelyGroup->attributes.erased, kErasedPurge);
    EXPECT_EQ(orphanMember->attributes.erased, kErasedPurge);
    EXPECT_EQ(member->attributes.erased, kErasedNone);
}

// Reading the links purges the groups and members left without nodes, among the entities read and among
// those already in the drawing, whether the file holds links or none at all; a member whose group's node
// to it is broken loses it and is purged too.
TEST(LinkRecords, ReadingPurgesGroupsAndMembersWithoutNodes) {
    // The entities read are, in order, an unlinked group, an unlinked member, and a group and
    // member that are linked only in the second round. In the first round every link count is 0
    // and the file is empty, yet the purge must still run.
    for (const bool fileHasLinks : {false, true}) {
        SCOPED_TRACE(fileHasLinks ? "with links" : "without links");
        SaveVersion version(13);
        std::FILE* file = std::tmpfile();
        std::vector<Stored> stored;
        {
            DrawingFixture source;
            source.Add(22);
            source.Add();
            TestEntity* group = source.Add(22);
            TestEntity* member = source.Add();
            if (fileHasLinks)
                CreateLink(member, group, kLinkGroupMember, 0, kLinkMembership);
            stored = WriteLinks(source, file, kFileBinaryDrawing, 13);
        }
        std::rewind(file);
        DrawingFixture target;
        TestEntity* oldGroup = target.Add(22);
        TestEntity* oldMember = target.Add();
        oldMember->attributes.ownerState = 2;
        TestEntity* oldLine = target.Add();
        std::vector<TestEntity*> e = Recreate(target, stored);
        // Stored does not carry the owner state, so the members are marked here. An entity without
        // links and without this mark is an ordinary one and stays, as oldLine shows.
        e[1]->attributes.ownerState = 2;
        e[3]->attributes.ownerState = 2;
        // Passing oldLine makes this an insertion behind the three existing entities. The purge
        // still covers those before it, as the checks on oldGroup and oldMember show.
        ASSERT_EQ(ReadEntityLinks(file, kFileBinaryDrawing, oldLine, 3, 3.0), 1);
        std::fclose(file);
        EXPECT_EQ(oldGroup->attributes.erased, kErasedPurge);
        EXPECT_EQ(oldMember->attributes.erased, kErasedPurge);
        EXPECT_EQ(oldLine->attributes.erased, kErasedNone);
        EXPECT_EQ(e[0]->attributes.erased, kErasedPurge);
        EXPECT_EQ(e[1]->attributes.erased, kErasedPurge);
        const uint8_t linked = fileHasLinks ? kErasedNone : kErasedPurge;
        EXPECT_EQ(e[2]->attributes.erased, linked);
        EXPECT_EQ(e[3]->attributes.erased, linked);
    }
}

// Nodes whose partners the file lost are never saved: a group, or a member, left holding only such nodes
// is purged as it is read, as it would be when the saved drawing is read again.
TEST(LinkRecords, GroupsAndMembersWithOnlyUnresolvedNodesArePurged) {
    SaveVersion version(13);
    std::FILE* file = std::tmpfile();
    std::vector<Stored> stored;
    {
        DrawingFixture source;
        TestEntity* group = source.Add(22);
        TestEntity* member = source.Add();
        TestEntity* goneMember = source.Add();
        TestEntity* goneGroup = source.Add(22);
        CreateLink(goneMember, group, kLinkGroupMember, 0, kLinkMembership);
        CreateLink(member, goneGroup, kLinkGroupMember, 0, kLinkMembership);
        stored = WriteLinks(source, file, kFileBinaryDrawing, 13);
        // The file lost the records of the last two entities.
    }
    std::rewind(file);
    DrawingFixture target;
    // Only the first two entities come back. Each has one link record, and each record names an
    // entity that no longer exists.
    std::vector<TestEntity*> e = Recreate(target, {stored[0], stored[1]});
    e[1]->attributes.ownerState = 2;
    ASSERT_EQ(ReadEntityLinks(file, kFileBinaryDrawing, nullptr, 3, 3.0), 1);
    std::fclose(file);
    // The nodes are still in the chains, so the purge cannot go by chain length; it has to look
    // for nodes that lead to an entity.
    ASSERT_EQ(ChainLength(e[0]), 1);
    ASSERT_EQ(ChainLength(e[1]), 1);
    EXPECT_EQ(e[0]->attributes.erased, kErasedPurge);
    EXPECT_EQ(e[1]->attributes.erased, kErasedPurge);
}

TEST(LinkRecords, AuxViewMembership) {
    DrawingFixture drawing;
    TestEntity* view = drawing.Add(31);
    TestEntity* member = drawing.Add();
    TestEntity* stray = drawing.Add();
    TestEntity* alone = drawing.Add();
    TestEntity* lostView = drawing.Add();
    TestEntity* other = drawing.Add();
    int32_t id = view->attributes.entityId;
    for (TestEntity* e : {member, stray, alone})
        e->attributes.auxViewId = id;
    // Must be an id that no aux view in this drawing has.
    lostView->attributes.auxViewId = 9999;
    CreateLink(view, member, kLinkAuxMember, 0, kLinkDependent);
    // The links to an ordinary entity keep stray and lostView from being purged merely for having
    // no links. What decides for them is the aux view: one has a view without a node to it, the
    // other no view at all.
    CreateLink(other, stray, 20, 0, kLinkDependent);
    CreateLink(other, lostView, 20, 0, kLinkDependent);
    RepairLinks(drawing.list.head, 3.0);
    EXPECT_EQ(member->attributes.erased, kErasedNone);
    EXPECT_EQ(stray->attributes.erased, kErasedPurge) << "its aux view holds no node to it";
    EXPECT_EQ(alone->attributes.erased, kErasedPurge) << "no links at all";
    EXPECT_EQ(lostView->attributes.erased, kErasedPurge) << "no aux view of that id was read";
}

// A file's erased aux view is not saved again, so its members go with it as they are read; in the
// drawing open they stay, since undoing the erase brings the view back with them.
TEST(LinkRecords, MembersOfAnErasedAuxViewGoWithItAsTheFileIsRead) {
    SaveVersion version(8);
    std::FILE* file = std::tmpfile();
    std::vector<Stored> stored;
    {
        DrawingFixture source;
        TestEntity* view = source.Add(31);
        TestEntity* member = source.Add();
        member->attributes.auxViewId = view->attributes.entityId;
        CreateLink(view, member, kLinkAuxMember, 0, kLinkDependent);
        stored = WriteLinks(source, file, kFileBinaryDrawing, 8);
    }
    // The same file is read twice, each time into a new drawing. Only the erased state of the
    // recreated view differs, set before the read because Stored does not carry it.
    for (const uint8_t viewErased : {kErasedNone, kErasedUndoable}) {
        std::rewind(file);
        DrawingFixture target;
        std::vector<TestEntity*> e = Recreate(target, stored);
        e[0]->attributes.erased = viewErased;
        ASSERT_EQ(ReadEntityLinks(file, kFileBinaryDrawing, nullptr, 3, 3.0), 1);
        EXPECT_EQ(e[1]->attributes.erased, viewErased == kErasedNone ? kErasedNone : kErasedPurge);
        // Clears the purge of the read, so that the repair can be tested alone. With the view
        // still erased in the second round, RepairLinks must leave the member as it is, where
        // ReadEntityLinks purged it.
        e[1]->attributes.erased = kErasedNone;
        RepairLinks(target.list.head, 3.0);
        EXPECT_EQ(e[1]->attributes.erased, kErasedNone) << "the drawing open keeps it";
    }
    std::fclose(file);
}

TEST(LinkRecords, SwappedTransformPayloadIsConverted) {
    // A transform image of a big-endian writer whose doubles were aligned to four bytes.
    Transform t = SampleTransform();
    t.SetScale(2);
    t.SetAngle(30);
    t.SetXAxis(Vec3{0, 0, 1});
    uint8_t image[kTransformPayloadSize] = {};
    // Writes the bytes of a double in reverse, which on a little-endian machine gives the
    // big-endian form. The offset is free, so a double can also stand where the machine's own
    // layout would not put it.
    auto putDouble = [&](int at, double v) {
        uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        for (int i = 0; i < 8; ++i)
            image[at + i] = raw[7 - i];
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            putDouble((r * 4 + c) * 8, t.m[r][c]);
    // The sixteen matrix values fill bytes 0 to 127, and the kind follows in two bytes, high byte
    // first. With alignment to four, the scale comes at 132 after two bytes of padding; alignment
    // to eight would put it at 136. The conversion therefore has to move the later values as well
    // as reverse their bytes.
    image[128] = 0;
    image[129] = static_cast<uint8_t>(t.GetKind());
    putDouble(132, t.GetScale());
    putDouble(140, t.GetAngle());
    putDouble(148, t.xAxis.x), putDouble(156, t.xAxis.y), putDouble(164, t.xAxis.z);
    ConvertSwappedTransformPayload(image);
    Transform read;
    // The conversion works in place, so the buffer can now be copied into a Transform like a
    // payload written on this machine.
    std::memcpy(&read, image, kTransformPayloadSize);
    EXPECT_EQ(read.m[3][0], 1.5);
    EXPECT_EQ(read.m[3][2], 3);
    EXPECT_EQ(read.GetKind(), 3);
    EXPECT_EQ(read.GetScale(), 2);
    EXPECT_EQ(read.GetAngle(), 30);
    EXPECT_EQ(read.xAxis.z, 1);
}

TEST(LinkRecords, DamagedLinkDataFailsWithoutACrash) {
    SaveVersion version(13);
    std::vector<Stored> stored;
    // Returns the link records of a small drawing as bytes and leaves the matching entities in
    // stored. The two links run in opposite directions, so each entity holds one node of each end.
    // The five-byte payload lets cuts fall inside a payload as well as between fields.
    auto write = [&](int encoding) {
        std::FILE* file = std::tmpfile();
        DrawingFixture source;
        TestEntity* a = source.Add();
        TestEntity* b = source.Add();
        a->attributes.entityId = 1;
        b->attributes.entityId = 2;
        CreateLink(a, b, 20, 0, kLinkDependent);
        CreateLink(b, a, kLinkCopy, 0, kLinkDependent);
        EntityLink* copy = FindLinkNode(a, b, kLinkCopy);
        copy->payload = new uint8_t[5]{1, 2, 3, 4, 5};
        copy->payloadSize = 5;
        stored = WriteLinks(source, file, encoding, 13);
        Bytes bytes = Contents(file);
        std::fclose(file);
        return bytes;
    };
    // Keeps the bytes of the last encoding after the loop, which must be the binary one: the tests
    // of wild counts below change it at fixed offsets and read it as binary.
    Bytes whole;
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        whole = write(encoding);
        // Tries every length short of the whole, so each cut loses at least one byte.
        for (size_t keep = 0; keep < whole.size(); ++keep) {
            std::FILE* cut = FileOf(Bytes(whole.begin(), whole.begin() + static_cast<long>(keep)));
            DrawingFixture target;
            std::vector<TestEntity*> e = Recreate(target, stored);
            int16_t result = ReadEntityLinks(cut, static_cast<int16_t>(encoding), nullptr, 3, 3.0);
            // A text file cut inside a line can still give a readable, merely shorter number, or
            // lose just the end of its last line. Failure is demanded only where whole lines are
            // missing. In a binary file a missing byte always leaves a field or payload
            // incomplete.
            if (encoding == kFileBinaryDrawing || keep == 0 || whole[keep - 1] == '\n') {
                EXPECT_EQ(result, 0) << encoding << " " << keep;
            }
            CloseTextDrawingFile(cut);
            // Whatever was read stays consistent: every node has its partner.
            for (TestEntity* x : e) {
                for (EntityLink* node = x->links; node; node = node->next) {
                    if (node->other) {
                        // A node of end 1 needs one of end 2 with the other entity and the
                        // reverse. Exactly one is expected, as the two links between a and b
                        // differ in direction. This has to hold even when the read stopped between
                        // the records of a and b.
                        EXPECT_EQ(NodesTo(node->other, x, node->end == 1 ? 2 : 1), 1) << keep;
                    }
                }
            }
        }
    }
    // Wild counts: a link count far beyond the data, a payload size far beyond the file.
    Bytes wildPayload = whole;
    // Highest byte first, this gives a size of 32767, the largest positive 16-bit value, while the
    // file holds only four short records.
    wildPayload[13] = 0x7F, wildPayload[14] = 0xFF; // payload size of the first record
    for (const Bytes& bytes : {whole, wildPayload}) {
        std::FILE* damaged = FileOf(bytes);
        DrawingFixture target;
        std::vector<Stored> wild = stored;
        wild[0].linkCount = 32767;
        // Each round has one kind of damage: the unchanged bytes are read with the wild link
        // count, the changed ones with the true counts. The reader has to notice the end of the
        // data in both cases.
        Recreate(target, bytes == whole ? wild : stored);
        EXPECT_EQ(ReadEntityLinks(damaged, kFileBinaryDrawing, nullptr, 3, 3.0), 0);
        std::fclose(damaged);
    }
}
