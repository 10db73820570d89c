// Saved kernel data: round trips of geometry, placement, ids and colours in text and binary, and damaged
// data that gives a clear error.
#include "KernelTestSupport.h"

#include "Kernel/RestoreBatch.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <Geom_Circle.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_TrimmedCurve.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace {

// Writes entities to a temporary file, reads them back and compares the result, in both the text
// and the binary form. Two helpers turn a save into a byte string and a byte string into a
// restore, so tests can alter the bytes in between. Saved data is a header with format version,
// payload length and checksum, followed by the payload; tests that damage the payload on purpose
// rebuild the header so that the damage gets past the checksum. Progress callbacks report into
// globals, which a test sets before it restores. The batch tests compare reading blocks ahead on
// threads with restoring the same bytes from a stream.
std::string SaveToBytes(const ENTITY_LIST& list, bool text) {
    FILE* f = std::tmpfile();
    EXPECT_TRUE(api_save_entity_list(f, text, list).ok());
    std::string bytes;
    // A stream open for both writing and reading must be repositioned between the two; this also
    // goes back to the first byte.
    std::rewind(f);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

// Restores from a temporary file holding exactly these bytes. When asked, it also gives how many
// bytes lie past the point where the restore stopped reading, so 0 means that the data was used
// up.
outcome RestoreFromBytes(const std::string& bytes, bool text, ENTITY_LIST& list, long* left = nullptr) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    outcome r = api_restore_entity_list(f, text, list);
    if (left)
        *left = static_cast<long>(bytes.size()) - std::ftell(f);
    std::fclose(f);
    return r;
}

// The parameter is true for the text form and false for the binary one, so each TEST_P body runs
// once for each.
class KernelSave : public ::testing::TestWithParam<bool> {};

TEST_P(KernelSave, RoundTripKeepsGeometryPlacementIdsAndColours) {
    bool text = GetParam();
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 2, 3, box).ok());
    // The checks after the restore expect the ids in list order: faces from 1, edges from 101.
    NumberBody(box);
    std::vector<ENTITY*> faces = Faces(box);
    ASSERT_TRUE(api_rh_set_entity_rgb(faces[2], rgb_color(1.0, 128 / 255.0, 0)).ok());
    ASSERT_TRUE(api_rh_set_entity_rgb(box, rgb_color(0, 0, 1)).ok());
    // The move is kept as the body's transform, and the copy must have it there too, with 10 along
    // x.
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(10, 0, 0))).ok());
    FileInfo info;
    info.set_units(25.4);
    info.set_product_id("Morvelta v4");
    api_set_file_info(FileId | FileUnits, info);

    ENTITY_LIST list;
    list.add(box);
    std::string bytes = SaveToBytes(list, text);
    if (text) {
        // Looks at the byte before each line feed, over the header and the payload alike.
        for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
            ASSERT_EQ(bytes[i - 1], '\r') << "text lines end with CR LF";
    }
    ENTITY_LIST back;
    long left = -1;
    // Five extra bytes follow the data, as when something else is stored behind it in the same
    // file; the restore must leave them unread.
    ASSERT_TRUE(RestoreFromBytes(bytes + "after", text, back, &left).ok());
    EXPECT_EQ(left, 5); // the stream stops right after the saved data
    ASSERT_EQ(back.count(), 1);
    BODY* copy = static_cast<BODY*>(back[0]);
    ASSERT_TRUE(is_BODY(copy));
    EXPECT_NEAR(Volume(copy), 6, 1e-9);
    ASSERT_NE(copy->transform(), nullptr);
    EXPECT_NEAR(copy->transform()->transform().translation().x(), 10, 1e-12);
    std::vector<ENTITY*> copyFaces = Faces(copy);
    std::vector<ENTITY*> copyEdges = Edges(copy);
    ASSERT_EQ(copyFaces.size(), 6u);
    ASSERT_EQ(copyEdges.size(), 12u);
    for (size_t i = 0; i < copyFaces.size(); ++i)
        EXPECT_EQ(IdOf(copyFaces[i]), static_cast<int>(i) + 1);
    for (size_t i = 0; i < copyEdges.size(); ++i)
        EXPECT_EQ(IdOf(copyEdges[i]), static_cast<int>(i) + 101);
    rgb_color c;
    logical found = 0;
    ASSERT_TRUE(api_rh_get_entity_rgb(copyFaces[2], c, 0, found).ok());
    EXPECT_TRUE(found);
    // The cast cuts off instead of rounding, so a green that came back even slightly under 128/255
    // could give 127 and fail.
    EXPECT_EQ(static_cast<int>(c.green() * 255), 128);
    ASSERT_TRUE(api_rh_get_entity_rgb(copyFaces[0], c, 1, found).ok());
    EXPECT_TRUE(found);
    EXPECT_EQ(c.blue(), 1.0); // inherited from the body
    EXPECT_EQ(get_file_info().units(), 25.4);
    EXPECT_STREQ(get_file_info().product_id(), "Morvelta v4");
    api_del_entity(box);
    api_del_entity(copy);
}

TEST_P(KernelSave, DamagedDataGivesAClearErrorAndNothing) {
    bool text = GetParam();
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    NumberBody(box);
    ENTITY_LIST list;
    list.add(box);
    std::string good = SaveToBytes(list, text);
    api_del_entity(box);

    std::string flipped = good;
    // Changes a single bit in the middle, which lies in the payload and leaves the header as it
    // was.
    flipped[good.size() / 2] ^= 0x20;
    std::string badMagic = good;
    badMagic[1] = 'X';
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, text ? good.find('\n') + 1 : 16)},
        {"cut short", good.substr(0, good.size() - 7)},
        {"flipped byte", flipped},
        {"not kernel data", badMagic},
        {"noise", std::string(300, '\x7f')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ENTITY_LIST back;
        outcome r = RestoreFromBytes(c.second, text, back);
        // Each kind of damage gives the same error code, empty input included, and the list stays
        // empty.
        EXPECT_EQ(r.error_number(), KERN_RESTORE_DAMAGED);
        EXPECT_EQ(back.count(), 0);
    }
}

TEST_P(KernelSave, NewerFormatIsRefusedAsSuch) {
    bool text = GetParam();
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    ENTITY_LIST list;
    list.add(box);
    std::string bytes = SaveToBytes(list, text);
    api_del_entity(box);
    // The version is the digit after "MVKT " in text, at index 5. In binary it is a four-byte
    // number after the four-byte mark, high byte first, so its low byte is at index 7. The error
    // must say newer, not damaged.
    if (text)
        bytes[5] = '9';
    else
        bytes[7] = 9;
    ENTITY_LIST back;
    EXPECT_EQ(RestoreFromBytes(bytes, text, back).error_number(), KERN_RESTORE_NEWER);
}

// Every kind of curve and surface the kernel layer makes reads back in both forms with its faces and
// edges: the check before the engine's reader must let all of them through.
TEST_P(KernelSave, EveryKindOfGeometryTheKernelMakesReadsBack) {
    const bool text = GetParam();
    using Make = outcome (*)(ENTITY*&);
    // The makers hand out a BODY or an EDGE pointer, which cannot bind to a reference to an ENTITY
    // pointer. Each lambda therefore makes its own kind in a local and assigns it, and since none
    // captures anything they fit a plain function pointer.
    const struct {
        const char* what;
        Make make;
    } cases[] = {
        {"sphere",
         [](ENTITY*& e) {
             BODY* b = nullptr;
             outcome r = api_solid_sphere(SPAposition(1, 2, 3), 2, b);
             e = b;
             return r;
         }},
        {"torus",
         [](ENTITY*& e) {
             BODY* b = nullptr;
             outcome r = api_solid_torus(SPAposition(), 3, 1, b);
             e = b;
             return r;
         }},
        {"elliptic cone",
         [](ENTITY*& e) {
             BODY* b = nullptr;
             const SPAposition x(1, 1, 0);
             outcome r = api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 3), 2, 1, 0.5, &x, b);
             e = b;
             return r;
         }},
        {"pyramid",
         [](ENTITY*& e) {
             BODY* b = nullptr;
             outcome r = api_make_pyramid(2, 1, 1, 0.3, 5, b);
             e = b;
             return r;
         }},
        {"box with a hole and a ball",
         [](ENTITY*& e) {
             BODY *box = nullptr, *hole = nullptr, *ball = nullptr;
             api_make_cuboid(4, 4, 4, box);
             // The hole runs from z = -3 to 3 through a box that ends at -2 and 2, so it passes
             // right through and its end faces do not lie on the box's.
             api_solid_cylinder_cone(SPAposition(0, 0, -3), SPAposition(0, 0, 3), 1, 1, 1, nullptr, hole);
             api_solid_sphere(SPAposition(2, 2, 2), 1.5, ball);
             // The box is the second argument of both operations and carries the result, so it is
             // the body handed back. The ball is added only if the hole could be cut.
             outcome r = api_subtract(hole, box);
             if (r.ok())
                 r = api_unite(ball, box);
             e = box;
             return r;
         }},
        {"ellipse arc",
         [](ENTITY*& e) {
             EDGE* edge = nullptr;
             outcome r = api_mk_ed_ellipse(SPAposition(), SPAunit_vector(0, 0, 1), SPAvector(2, 0, 0), 0.5, 0,
                                           2, edge);
             e = edge;
             return r;
         }},
        {"conic",
         [](ENTITY*& e) {
             EDGE* edge = nullptr;
             outcome r = api_mk_ed_conic(SPAposition(), SPAunit_vector(1, 0, 0), SPAposition(2, 2, 0),
                                         SPAunit_vector(0, -1, 0), 0.4, edge);
             e = edge;
             return r;
         }},
        {"spline through points",
         [](ENTITY*& e) {
             EDGE* edge = nullptr;
             const SPAposition points[] = {SPAposition(), SPAposition(1, 2, 0), SPAposition(3, 1, 1),
                                           SPAposition(4, 4, 2)};
             outcome r =
                 api_mk_ed_cubic(4, points, SPAunit_vector(1, 0, 0), SPAunit_vector(0, 1, 0), 0, edge);
             e = edge;
             return r;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ENTITY* made = nullptr;
        ASSERT_TRUE(c.make(made).ok());
        ENTITY_LIST list;
        list.add(made);
        ENTITY_LIST back;
        ASSERT_TRUE(RestoreFromBytes(SaveToBytes(list, text), text, back).ok());
        ASSERT_EQ(back.count(), 1);
        // Compared with the entity that was saved and not with fixed numbers, so bodies and lone
        // edges share one check.
        EXPECT_EQ(Faces(back[0]).size(), Faces(made).size());
        EXPECT_EQ(Edges(back[0]).size(), Edges(made).size());
        api_del_entity(back[0]);
        api_del_entity(made);
    }
}

// The common CRC-32, bit by bit with no table: it starts from all ones, takes the low bit first
// and inverts the result. The text "123456789" gives CBF43926. It has to agree with the checksum
// the save writes, or the altered data would be refused before its payload is read.
uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Restores damaged data, which must be refused as damaged with nothing handed back, or read; gives
// whether it was refused.
bool Refused(const std::string& bytes, bool text) {
    ENTITY_LIST back;
    const outcome r = RestoreFromBytes(bytes, text, back);
    if (!r.ok()) {
        EXPECT_EQ(r.error_number(), KERN_RESTORE_DAMAGED);
        EXPECT_EQ(back.count(), 0);
    }
    // Data that was still readable after the damage gives entities, which are deleted here so that
    // hundreds of rounds do not pile them up.
    for (int i = 0; i < back.count(); ++i)
        api_del_entity(back[i]);
    return !r.ok();
}

// Data made to pass the checksum: the geometry reader must not take the program down with it.
TEST(KernelSaveHostile, GeometryDamagedBehindAValidChecksumNeverCrashes) {
    BODY* body = nullptr;
    ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 1), 1, 1, 0.5, nullptr, body).ok());
    NumberBody(body);
    ENTITY_LIST list;
    list.add(body);
    std::string good = SaveToBytes(list, false);
    api_del_entity(body);
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    int refused = 0;
    for (int round = 0; round < 150; ++round) {
        std::string bad = good;
        // Overwrites up to three payload bytes; the places start at 16, so the header is left
        // alone.
        for (int k = 0; k < 3; ++k)
            bad[16 + random() % (bad.size() - 16)] = static_cast<char>(random());
        uint32_t crc = Crc32(bad.substr(16));
        // Stores the checksum with its high byte first in bytes 12 to 15: 0x12345678 becomes 12 34
        // 56 78.
        for (int i = 0; i < 4; ++i)
            bad[12 + i] = static_cast<char>(crc >> (8 * (3 - i)));
        refused += Refused(bad, false);
    }
    // Some rounds may change nothing that matters and still read. If none were refused, the damage
    // would not be reaching the reader's checks.
    EXPECT_GT(refused, 0);
}

// The saved data with its header's length and checksum made to fit the payload again.
std::string WithFittingHeader(const std::string& payload, bool text) {
    const uint32_t crc = Crc32(payload);
    if (text) {
        char header[64];
        std::snprintf(header, sizeof header, "MVKT 1 %zu %08X\r\n", payload.size(),
                      static_cast<unsigned>(crc));
        return header + payload;
    }
    std::string header = "MVKB";
    for (uint32_t v : {1u, static_cast<uint32_t>(payload.size()), crc})
        for (int i = 3; i >= 0; --i)
            header += static_cast<char>(v >> (8 * i));
    return header + payload;
}

// Numbers that send a trusting reader out of its tables or arrays: put in place of the engine's own
// numbers (a word of the text form, four bytes of the binary one) behind a fitting header, they must be
// refused or read, never followed.
TEST(KernelSaveHostile, HostileNumbersInTheEngineDataNeverCrash) {
    const int32_t hostile[] = {-1, 0, 2, 7, 255, 65535, 1 << 20, INT32_MAX, INT32_MIN};
    BODY* body = nullptr;
    ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 1), 1, 1, 0.5, nullptr, body).ok());
    ENTITY_LIST list;
    list.add(body);
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const std::string saved = SaveToBytes(list, text);
        const std::string payload = saved.substr(text ? saved.find('\n') + 1 : 16);
        // Where the engine's form of the shape lies in the payload, after its length.
        const size_t start = payload.find(text ? "\r\nCASCADE Topology" : "\nOpen CASCADE Topology");
        ASSERT_NE(start, std::string::npos);
        size_t length = 0, lengthAt = 0;
        if (text) {
            // The search runs backwards from two before the shape, stepping over the character
            // right in front of it, and finds the space ahead of the length. That position is kept
            // because the length is rewritten below.
            lengthAt = payload.rfind(' ', start - 2) + 1;
            length = std::stoul(payload.substr(lengthAt, start - 1 - lengthAt));
        } else {
            // The binary form keeps the length in the eight bytes before the shape, high byte
            // first: six zero bytes, then 01 2C, make 300.
            for (size_t i = start - 8; i < start; ++i)
                length = length << 8 | static_cast<unsigned char>(payload[i]);
        }
        std::mt19937 random(11);
        int refused = 0;
        for (int round = 0; round < 400; ++round) {
            const int32_t value = hostile[random() % (sizeof hostile / sizeof hostile[0])];
            std::string bad = payload;
            if (text) {
                // A word of the shape's data after the version line.
                size_t at = start + 40 + random() % (length - 40);
                // Moves back to the first character of the word that was hit. A hit on a separator
                // right after a space or line feed finds an empty word, and the number is then put
                // in without replacing anything.
                while (at > start && bad[at - 1] != ' ' && bad[at - 1] != '\n')
                    --at;
                const size_t end = bad.find_first_of(" \r\n", at);
                const std::string number = std::to_string(value);
                bad.replace(at, end - at, number);
                const size_t newLength = length + number.size() - (end - at);
                // The length stands before the word in the payload, so it is rewritten last: a
                // change in its digit count would shift the word's position. Putting -1 in place
                // of a four-digit word makes the length 2 smaller.
                bad.replace(lengthAt, start - 1 - lengthAt, std::to_string(newLength));
            } else {
                // The range ends early enough for four bytes to fit inside the shape's data. They
                // are overwritten in place, so the inner length still holds and only the header
                // needs renewing.
                const size_t at = start + 30 + random() % (length - 34);
                std::memcpy(&bad[at], &value, 4);
            }
            refused += Refused(WithFittingHeader(bad, text), text);
        }
        EXPECT_GT(refused, 0);
    }
    api_del_entity(body);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, KernelSave, ::testing::Values(true, false));

// Major versions 1 and 17 are taken while 0 and 18 are refused, which fixes both ends of the
// range; a negative minor version is refused even with a good major one.
TEST(KernelSaveVersion, OnlyKnownVersionsAreAccepted) {
    EXPECT_TRUE(api_save_version(12, 0).ok());
    EXPECT_TRUE(api_save_version(16, 0).ok());
    EXPECT_TRUE(api_save_version(1, 5).ok());
    EXPECT_TRUE(api_save_version(4, 0).ok());
    EXPECT_TRUE(api_save_version(17, 0).ok());
    EXPECT_EQ(api_save_version(0, 0).error_number(), KERN_BAD_VERSION);
    EXPECT_EQ(api_save_version(18, 0).error_number(), KERN_BAD_VERSION);
    EXPECT_EQ(api_save_version(16, -1).error_number(), KERN_BAD_VERSION);
    EXPECT_TRUE(api_save_version(16, 0).ok());
}

// A face belongs to its body, so a list holding just the face gives a type error and not a partial
// save.
TEST(KernelSaveVersion, SubEntitiesAreNotSavedAlone) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    ENTITY_LIST list;
    list.add(Faces(box)[0]);
    FILE* f = std::tmpfile();
    EXPECT_EQ(api_save_entity_list(f, 1, list).error_number(), KERN_WRONG_TYPE);
    std::fclose(f);
    api_del_entity(box);
}

// What one callback call was told, copied out as plain values so that nothing points to the
// callback's data after it returns.
struct ProgressCall {
    int count;
    int index;
    long size;
};
// The callback gets nothing but the progress data, so its record and its settings are globals. A
// test clears the record and sets both values before each restore.
std::vector<ProgressCall> gProgressCalls;
int gProgressAnswer = 0;
int gProgressInterval = 0;

int RecordProgress(restore_progress_data* data) {
    gProgressCalls.push_back({data->count(), data->index(), data->file_size()});
    // An interval of 0 means saying nothing to the restore, which then keeps its own step.
    if (gProgressInterval > 0)
        data->interval(gProgressInterval);
    return gProgressAnswer;
}

// `count` boxes 1 by 1 by 1, 2, 3 and so on, saved in one list.
std::string SavedBoxes(int count, bool text) {
    ENTITY_LIST list;
    for (int i = 0; i < count; ++i) {
        BODY* box = nullptr;
        EXPECT_TRUE(api_make_cuboid(1, 1, 1 + i, box).ok());
        list.add(box);
    }
    const std::string bytes = SaveToBytes(list, text);
    for (int i = 0; i < list.count(); ++i)
        api_del_entity(list[i]);
    return bytes;
}

// The restore's progress callback: when it is called, with what, and how its answers steer it.
TEST_P(KernelSave, RestoreReportsItsProgressAsTheCallbackAsks) {
    const bool text = GetParam();
    const std::string bytes = SavedBoxes(60, text);

    struct Case {
        const char* what;
        int answer;
        int interval;
        std::vector<int> indexes;
    };
    std::vector<int> every(60), twentieth;
    for (int i = 0; i < 60; ++i)
        every[i] = i;
    // With 60 entities a twentieth is 3, so the calls expected are at 0, 3, 6 and so on up to 57,
    // 20 in number.
    for (int i = 0; i < 60; i += 3)
        twentieth.push_back(i);
    const Case cases[] = {
        {"asked for every entity", 0, 1, every},
        {"asking nothing: about every twentieth", 0, 0, twentieth},
        {"-1 ends the calls", -1, 1, {0}},
    };
    set_restore_progress_callback(RecordProgress);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gProgressCalls.clear();
        gProgressAnswer = c.answer;
        gProgressInterval = c.interval;
        ENTITY_LIST restored;
        ASSERT_TRUE(RestoreFromBytes(bytes, text, restored).ok());
        // Checked for the answer -1 as well: it stops the reports, not the restore.
        EXPECT_EQ(restored.count(), 60);
        for (int i = 0; i < restored.count(); ++i)
            api_del_entity(restored[i]);
        // Fatal, because the loop below indexes the recorded calls by the expected ones.
        ASSERT_EQ(gProgressCalls.size(), c.indexes.size());
        for (size_t i = 0; i < c.indexes.size(); ++i) {
            EXPECT_EQ(gProgressCalls[i].index, c.indexes[i]);
            EXPECT_EQ(gProgressCalls[i].count, 60);
            EXPECT_EQ(gProgressCalls[i].size, static_cast<long>(bytes.size()));
        }
    }
    // The callback stays set between restores, so it is removed here, both for the check that
    // follows and for later tests.
    set_restore_progress_callback(nullptr);
    gProgressCalls.clear();
    ENTITY_LIST restored;
    ASSERT_TRUE(RestoreFromBytes(bytes, text, restored).ok());
    EXPECT_TRUE(gProgressCalls.empty()) << "no callback, no calls";
    for (int i = 0; i < restored.count(); ++i)
        api_del_entity(restored[i]);
}

// Many bodies are read on several threads at once: damage in any one of them, first, amid or last, still
// refuses the whole list with nothing handed back, and the sound list reads whole and in order.
TEST_P(KernelSave, DamageInOneOfManyBodiesRefusesTheList) {
    const bool text = GetParam();
    const std::string saved = SavedBoxes(40, text);
    const std::string payload = saved.substr(text ? saved.find('\n') + 1 : 16);

    ENTITY_LIST back;
    ASSERT_TRUE(RestoreFromBytes(saved, text, back).ok());
    ASSERT_EQ(back.count(), 40);
    for (int i = 0; i < back.count(); ++i) {
        EXPECT_EQ(Faces(back[i]).size(), 6u);
        SPAbox box = get_body_box(static_cast<BODY*>(back[i]));
        // Body i was saved with height 1 + i, so bodies put together in the wrong order by the
        // threads would show here.
        EXPECT_NEAR(box.high().z() - box.low().z(), 1 + i, 1e-6) << "body " << i;
        api_del_entity(back[i]);
    }

    for (int damaged : {0, 17, 39}) {
        SCOPED_TRACE(damaged);
        // The body's location table made to count entries its data does not hold.
        std::string bad = payload;
        size_t at = 0;
        // Finds the table of the wanted body by counting matches; the + 1 lets the next search go
        // past the last one. If there is no match, npos + 1 wraps to 0, which the assertion below
        // catches.
        for (int i = 0; i <= damaged; ++i)
            at = bad.find("Locations 0", at) + 1;
        ASSERT_NE(at, 0u);
        // The position is one past the L, so 9 further on is the digit 0. One digit replaces
        // another and lengths stay as they are, which leaves only the checksum to renew.
        bad[at + 9] = '9';
        EXPECT_TRUE(Refused(WithFittingHeader(bad, text), text));
    }
}

// Gives the engine's own text without the header, which the restore also reads when asked for
// text.
std::string EngineText(const TopoDS_Shape& shape) {
    std::ostringstream engine;
    BRepTools::Write(shape, engine);
    return engine.str();
}

// The engine's text reader goes on with no surface where it cannot make one, and an offset surface on
// that none would follow it into nothing. Faces on curves and surfaces built on others read; the face on
// an offset of a trimmed plane with the plane trimmed to nothing is refused with nothing handed back.
TEST(KernelSaveHostile, SurfacesBuiltOnSurfacesTheEngineCannotMakeAreRefused) {
    const Handle(Geom_Surface) trimmed =
        new Geom_RectangularTrimmedSurface(new Geom_Plane(gp::XOY()), 0.0, 2.0, 0.0, 1.0);
    const std::string sound = EngineText(BRepBuilderAPI_MakeFace(new Geom_OffsetSurface(trimmed, 0.5), 1e-7));
    // An arc trimmed, offset and trimmed again, so that each curve rests on another. The circle
    // lies in the xz plane, and turning it about z gives the revolved surface.
    const Handle(Geom_Curve) arc = new Geom_TrimmedCurve(
        new Geom_OffsetCurve(
            new Geom_TrimmedCurve(new Geom_Circle(gp_Ax2(gp_Pnt(2, 0, 0), gp::DY()), 1), 0, 1), 0.25,
            gp::DY()),
        0.1, 0.9);
    const std::string revolved = EngineText(
        BRepBuilderAPI_MakeFace(new Geom_SurfaceOfRevolution(arc, gp::OZ()), 0.1, 3, 0.2, 0.8, 1e-7));
    for (const std::string& text : {sound, revolved}) {
        ENTITY_LIST back;
        ASSERT_TRUE(RestoreFromBytes(text, true, back).ok());
        ASSERT_EQ(back.count(), 1);
        EXPECT_EQ(Faces(back[0]).size(), 1u);
        api_del_entity(back[0]);
    }

    // The trimmed plane's line, "10 0 2 0 1", made to trim nothing.
    std::string damaged = sound;
    const size_t at = damaged.find("\n10 ");
    ASSERT_NE(at, std::string::npos);
    const size_t end = damaged.find('\n', at + 1);
    // Keeps the line feeds on both sides and changes the first range from 0..2 to 0..0. Bare
    // engine text has no checksum or length of ours, so nothing else needs adjusting.
    damaged.replace(at + 1, end - at - 1, "10 0 0 0 1");
    EXPECT_TRUE(Refused(damaged, true));
}

// The height of each body restored (the boxes of SavedBoxes stand 1, 2, ... high); the bodies go.
std::vector<double> HeightsOf(ENTITY_LIST& list) {
    std::vector<double> heights;
    for (int i = 0; i < list.count(); ++i) {
        const SPAbox box = get_body_box(static_cast<BODY*>(list[i]));
        // Rounds to six decimals, so that tiny differences in the box do not upset the exact
        // comparison of two lists.
        heights.push_back(std::round((box.high().z() - box.low().z()) * 1e6) / 1e6);
        api_del_entity(list[i]);
    }
    list.clear();
    return heights;
}

// A batch restores each block, read ahead on other threads, with what a restore of the same bytes from a
// stream gives: the same bodies in the same order, or the same failure with nothing handed back, and a
// damaged block does not disturb those after it.
TEST(KernelRestoreBatch, EachBlockRestoresAsFromAStream) {
    std::vector<std::string> sound;
    for (int i = 0; i < 12; ++i)
        sound.push_back(SavedBoxes(1 + i % 3, false));
    // Block 4 holds 1 + 4 % 3 = 2 boxes, so sound data at this place would give heights 1 and 2.
    const std::string& good = sound[4];
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    std::string newer = good;
    newer[7] = 9; // the format version
    std::string checksum = good;
    checksum[15] ^= 1;
    const std::pair<const char*, std::string> damage[] = {
        {"flipped byte", flipped},
        {"cut short", good.substr(0, good.size() - 7)},
        {"header only", good.substr(0, 16)},
        {"noise", std::string(300, '\x7f')},
        {"newer format", newer},
        {"wrong checksum", checksum},
        {"no bytes", ""},
    };
    // Each kind of damage is tried in the first block, in one amid the others and in the last of
    // the 12.
    for (const auto& [what, bad] : damage)
        for (size_t at : {size_t(0), size_t(5), sound.size() - 1}) {
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(at));
            std::vector<std::string> blocks = sound;
            blocks[at] = bad;
            const bool none = bad.empty();
            RestoreBatch batch(3);
            // The callables hold references to the strings and may run on the batch's threads. The
            // strings are declared before the batch and so outlive it. Returning false reports
            // that the block has no bytes.
            for (const std::string& block : blocks)
                batch.add([&block](std::string& bytes) {
                    bytes = block;
                    return !block.empty();
                });
            for (size_t i = 0; i < blocks.size(); ++i) {
                ENTITY_LIST fromBatch, fromStream;
                const outcome got = batch.restore_next(fromBatch);
                const outcome expected = RestoreFromBytes(blocks[i], false, fromStream);
                // When the callable itself reports failure, just the failure is compared, since
                // the stream was given empty data and its error code need not match.
                if (i == at && none) {
                    EXPECT_FALSE(got.ok());
                } else {
                    EXPECT_EQ(got.ok(), expected.ok()) << "block " << i;
                    EXPECT_EQ(got.error_number(), expected.error_number()) << "block " << i;
                }
                EXPECT_EQ(got.ok(), i != at) << "block " << i;
                // For a failed block both lists are empty and compare equal; for a sound one the
                // heights show both the number and the order of the bodies.
                EXPECT_EQ(HeightsOf(fromBatch), HeightsOf(fromStream)) << "block " << i;
            }
            ENTITY_LIST past;
            // One call more than there are blocks must fail and leave the list empty.
            EXPECT_FALSE(batch.restore_next(past).ok());
            EXPECT_EQ(past.count(), 0);
        }
}

// A batch given up half-way, its workers still reading ahead, lets them go and keeps nothing.
TEST(KernelRestoreBatch, BatchLeftHalfWayLetsItsWorkersGo) {
    const std::string block = SavedBoxes(2, false);
    for (int threads : {0, 1, 4}) {
        SCOPED_TRACE(threads);
        // Held by a pointer so that the batch can be destroyed at a chosen moment. The thread
        // count 0 is tried too and must still deliver the blocks.
        auto batch = std::make_unique<RestoreBatch>(threads);
        for (int i = 0; i < 40; ++i)
            batch->add([&block](std::string& bytes) {
                bytes = block;
                return true;
            });
        for (int i = 0; i < 3; ++i) {
            ENTITY_LIST list;
            ASSERT_TRUE(batch->restore_next(list).ok());
            EXPECT_EQ(HeightsOf(list), (std::vector<double>{1, 2}));
        }
        // Destroys the batch with 37 of its 40 blocks not taken. If the destructor waited for
        // those to be fetched, the test would hang here.
        batch.reset();
    }
}

// With no header ahead of the text the number of entities is not known beforehand, so the callback
// is told a count of 0. It is still called once, with index 0, for the one shape.
TEST(KernelSaveProgress, BareEngineTextDoesNotKnowItsCount) {
    std::ostringstream engine;
    BRepTools::Write(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), engine);
    const std::string bare = engine.str();
    set_restore_progress_callback(RecordProgress);
    gProgressCalls.clear();
    gProgressAnswer = 0;
    gProgressInterval = 1;
    ENTITY_LIST restored;
    ASSERT_TRUE(RestoreFromBytes(bare, true, restored).ok());
    set_restore_progress_callback(nullptr);
    ASSERT_EQ(restored.count(), 1);
    api_del_entity(restored[0]);
    ASSERT_EQ(gProgressCalls.size(), 1u);
    EXPECT_EQ(gProgressCalls[0].count, 0);
    EXPECT_EQ(gProgressCalls[0].index, 0);
}

} // namespace
