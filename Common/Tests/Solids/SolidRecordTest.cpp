// The solid record across file versions, with its face list and body; damaged records; the regeneration
// state machine and the solid's values.
#include "Solids/SolidEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisSatFile.h"
#include "Dialogs/FilePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/FaceList.h"
#include "Solids/SolidRegeneration.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

Bytes WriteSolidRecord(SolidEntity& solid, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(solid.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

class SolidRecordTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        cone = MakeCone(drawing);
        cone->refId1 = 7;
        cone->optionWords[2] = -3;
        cone->isoU = 2;
        cone->SetDensity(7.85);
        cone->SetMassCategory(4);
        SetSolidParam(cone, 1, 901, 1.5);
        SetSolidParam(cone, 10, 901, -100);
        SetSolidParam(cone, 14, 902, 2.25);
        cone->extraText1 = static_cast<char*>(std::malloc(6));
        std::memcpy(cone->extraText1, "kept!", 6);
        ASSERT_TRUE(cone->Facet());
    }
    SolidEntity* cone = nullptr;
};

TEST_F(SolidRecordTest, RecordVersionFollowsTheFileVersion) {
    const int table[][2] = {{1, 4},  {2, 6},  {3, 9},  {4, 10}, {5, 10},
                            {6, 11}, {7, 11}, {8, 11}, {9, 12}, {13, 12}};
    for (const auto& row : table) {
        SaveVersion version{int16_t(row[0])};
        EXPECT_EQ(SolidRecordVersionForFile(row[0]), row[1]);
        EXPECT_EQ(StoredVersion(WriteSolidRecord(*cone, kFileBinaryDrawing, row[0])), row[1]) << row[0];
    }
    EXPECT_EQ(SolidRecordVersionForFile(0), 3);
}

TEST_F(SolidRecordTest, RecordRoundTripsForEachFileVersion) {
    for (int encoding : kEncodings)
        for (int fileVersion : {0, 1, 2, 3, 4, 6, 8, 9, 13}) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << " file version " << fileVersion);
            SaveVersion version{int16_t(fileVersion)};
            const Bytes written = WriteSolidRecord(*cone, encoding, fileVersion);
            std::FILE* in = FileOf(written);
            auto read = std::make_unique<SolidEntity>();
            read->attributes.subtype = 160;
            ASSERT_EQ(read->ReadData(in, int16_t(encoding)), kRecordDone);
            EXPECT_EQ(std::ftell(in), long(written.size())) << "the reader ends at the record's end";
            std::fclose(in);
            EXPECT_EQ(read->refId1, 7);
            EXPECT_EQ(read->optionWords[2], -3);
            EXPECT_EQ(read->paramValues[2], 0.5);
            EXPECT_EQ(read->isoU, 2);
            ASSERT_NE(read->paramTables, nullptr);
            const SolidParamTable* second = FindSolidParamTable(read.get(), 902);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->Get(14), fileVersion >= 3 ? 2.25 : 0.0)
                << "values 3 and 4 from record version 9";
            EXPECT_EQ(FindSolidParamTable(read.get(), 901)->Get(10), -100);
            EXPECT_EQ(read->edgeIds.GetCount(), fileVersion >= 1 ? cone->edgeIds.GetCount() : 0);
            EXPECT_EQ(read->density, fileVersion >= 4 ? 7.85 : 0.0);
            EXPECT_EQ(read->extraText1 != nullptr, fileVersion >= 3);
            // The body travels from file version 6 (before, it waits in the drawing's kernel data block);
            // the facets always (old arrays, inline list, packed).
            const ENTITY* body = AcisGetEntity(read.get());
            EXPECT_EQ(body != nullptr && body != AcisStoredBodyPlaceholder(), fileVersion >= 6);
            EXPECT_EQ(body == AcisStoredBodyPlaceholder(), fileVersion < 6);
            int32_t p1 = 0, f1 = 0, n1 = 0, p2 = 0, f2 = 0, n2 = 0;
            cone->faceList->CopyFacets(&p1, &f1, &n1, nullptr, nullptr, nullptr);
            read->faceList->CopyFacets(&p2, &f2, &n2, nullptr, nullptr, nullptr);
            EXPECT_EQ(p2, p1);
            EXPECT_EQ(f2, f1);
            if (fileVersion >= 3) {
                EXPECT_EQ(read->faceList->GetFaceCount(), cone->faceList->GetFaceCount());
            }
            if (fileVersion >= 6) {
                EXPECT_NEAR(BodyVolume(read.get()), BodyVolume(cone), 1e-6);
            }
        }
}

TEST_F(SolidRecordTest, WithoutCompactFilesNoFacetsAreStored) {
    PreferencesManager prefs;
    ASSERT_NE(prefs.fileGroup, nullptr);
    prefs.fileGroup->CompactFile = 0;
    gPrefsManager = &prefs;
    SaveVersion version(13);
    const Bytes written = WriteSolidRecord(*cone, kFileBinaryDrawing, 13);
    gPrefsManager = nullptr;
    // Three totals of 0 after the size and version.
    for (size_t i = 6; i < 18; ++i)
        EXPECT_EQ(written[i], 0) << i;
    std::FILE* in = FileOf(written);
    SolidEntity read;
    ASSERT_EQ(read.ReadData(in, kFileBinaryDrawing), kRecordDone);
    std::fclose(in);
    EXPECT_EQ(read.faceList->GetFaceCount(), 0);
    EXPECT_NE(read.body, nullptr);
}

TEST_F(SolidRecordTest, DamagedRecordsFailCleanly) {
    SaveVersion version(13);
    const Bytes good = WriteSolidRecord(*cone, kFileBinaryDrawing, 13);
    // Two tables: the count 2 is followed by value 0 of the first table (1.5 begins 0x3F).
    size_t at = 0;
    for (size_t i = 18; i + 5 <= good.size(); ++i)
        if (good[i] == 0 && good[i + 1] == 0 && good[i + 2] == 0 && good[i + 3] == 2 && good[i + 4] == 0x3F &&
            good[i + 5] == 0xF8) {
            at = i;
            break;
        }
    ASSERT_NE(at, 0u);
    Bytes tooMany = good;
    const int32_t count = 1000001;
    tooMany[at] = uint8_t(count >> 24), tooMany[at + 1] = uint8_t(count >> 16);
    tooMany[at + 2] = uint8_t(count >> 8), tooMany[at + 3] = uint8_t(count);
    Bytes trailing = tooMany;
    trailing.push_back(0x12); // the next record's first byte
    std::FILE* in = FileOf(trailing);
    SolidEntity read;
    EXPECT_EQ(read.ReadData(in, kFileBinaryDrawing), kRecordFailed);
    EXPECT_EQ(std::ftell(in), long(good.size())) << "the reader stands at the record's end";
    EXPECT_EQ(read.body, nullptr);
    EXPECT_TRUE(read.RegenerationFailed());
    std::fclose(in);

    // A packed face list whose stream is damaged.
    Bytes stream = good;
    for (size_t i = 200; i < 240 && i < stream.size(); ++i)
        stream[i] ^= 0xFF;
    in = FileOf(stream);
    SolidEntity damaged;
    EXPECT_EQ(damaged.ReadData(in, kFileBinaryDrawing), kRecordFailed);
    EXPECT_TRUE(damaged.RegenerationFailed());
    EXPECT_EQ(damaged.body, nullptr);
    std::fclose(in);

    // Versions below 1 read only the version; above 12 the record is stepped over whole.
    for (int16_t v : {int16_t(0), int16_t(-4), int16_t(13)}) {
        Bytes other = good;
        other[4] = uint8_t(v >> 8), other[5] = uint8_t(v);
        other.push_back(0x12);
        in = FileOf(other);
        SolidEntity unknown;
        EXPECT_EQ(unknown.ReadData(in, kFileBinaryDrawing), kRecordNotThis) << v;
        EXPECT_EQ(std::ftell(in), v >= 13 ? long(good.size()) : 6L) << v;
        std::fclose(in);
    }

    // A cut-short record never leaves a value from the file where the body lives.
    Bytes cut(good.begin(), good.begin() + 120);
    in = FileOf(cut);
    SolidEntity shortOne;
    EXPECT_EQ(shortOne.ReadData(in, kFileBinaryDrawing), kRecordFailed);
    EXPECT_EQ(shortOne.body, nullptr);
    std::fclose(in);
}

TEST_F(SolidRecordTest, OldRecordsBindNoBodyFromTheirReference) {
    for (int fileVersion : {3, 5}) {
        SaveVersion version{int16_t(fileVersion)};
        const Bytes written = WriteSolidRecord(*cone, kFileBinaryDrawing, fileVersion);
        std::FILE* in = FileOf(written);
        SolidEntity read;
        read.attributes.subtype = 160;
        ASSERT_EQ(read.ReadData(in, kFileBinaryDrawing), kRecordDone);
        std::fclose(in);
        EXPECT_EQ(AcisGetEntity(&read), AcisStoredBodyPlaceholder())
            << "the stored reference is not a body: it waits for the drawing's kernel data block";
        // No block follows a record read on its own: the body stays missing, as the drawing reader leaves it.
        AcisSetEntity(&read, nullptr);
        // It regenerates when needed, keeping the ids its features refer to.
        const Vec3 base{0, 0, 0};
        read.SetPoints(&base, 1);
        ASSERT_GT(read.Regenerate(), 0);
        ASSERT_EQ(read.faceIds.GetCount(), cone->faceIds.GetCount());
        for (int i = 0; i < read.faceIds.GetCount(); ++i)
            EXPECT_EQ(*static_cast<int32_t*>(read.faceIds.At(i)),
                      *static_cast<int32_t*>(cone->faceIds.At(i)));
    }
}

TEST_F(SolidRecordTest, RegenerationStates) {
    // Switched off for the whole drawing: 1 and nothing touched.
    state.RegenerationSwitch() = 0;
    cone->paramValues[3] = 30;
    cone->attributes.dirty = 1;
    EXPECT_EQ(cone->Regenerate(), 1);
    EXPECT_EQ(cone->attributes.dirty, 1);
    state.RegenerationSwitch() = 1;
    const double before = BodyVolume(cone);
    ASSERT_GT(before, 0);

    // A failed rebuild keeps the old body and its ids, marks the solid and does not retry when drawn.
    cone->paramValues[0] = 0;
    cone->paramValues[2] = 0;
    SYS_ScriptBoxAnswer(SysButtonOk); // the kernel's one report; a second box would fail the test
    EXPECT_EQ(cone->Regenerate(), 0);
    EXPECT_TRUE(cone->RegenerationFailed());
    EXPECT_NE(cone->body, nullptr);
    EXPECT_NEAR(BodyVolume(cone), before, 1e-9);
    EXPECT_EQ(cone->regenState, kRegenIdle);
    EXPECT_EQ(cone->attributes.dirty, 0);

    // Mended values regenerate and clear the mark.
    cone->paramValues[0] = 2;
    cone->paramValues[2] = 0.5;
    EXPECT_GT(cone->Regenerate(), 0);
    EXPECT_FALSE(cone->RegenerationFailed());
    EXPECT_GT(BodyVolume(cone), before);
}

TEST_F(SolidRecordTest, ValuesNamesAndGroups) {
    cone->SetDensity(-1);
    EXPECT_EQ(cone->GetDensity(), 7.85);
    cone->SetDisplayStyle(1);
    EXPECT_EQ(cone->displayStyle, 1);
    cone->SetDisplayStyleOverride(true);
    cone->SetDisplayStyle(0);
    EXPECT_EQ(cone->displayStyle, 100);
    EXPECT_EQ(cone->GetDisplayStyle(), 0);
    EXPECT_TRUE(cone->IsPrimitive());
    EXPECT_EQ(cone->GetSolidClass(), 4);
    SolidEntity other;
    const struct {
        int subtype;
        int solidClass;
    } classes[] = {{4, 2}, {219, 2}, {201, 3}, {203, 3}, {220, 220}, {230, 1}, {16, 5}, {53, 5}};
    for (const auto& c : classes) {
        other.attributes.subtype = uint8_t(c.subtype);
        EXPECT_EQ(other.GetSolidClass(), c.solidClass) << c.subtype;
    }
    // Every subtype has a name; one without its own text gets the entity text and its number.
    String name;
    other.attributes.subtype = 238;
    other.GetDefaultName(name, false);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_EQ(name.Text()[name.Length() - 1], u'8');
    String coneName;
    cone->GetDefaultName(coneName, true);
    EXPECT_NE(coneName.Text()[0], u'_');
    // A hole is named as the hole page's kind list names its subtype (1230 the counterbore, 1231 the
    // countersink).
    for (const auto& hole : {std::pair<int, uint32_t>{213, 1230}, {214, 1231}}) {
        other.attributes.subtype = uint8_t(hole.first);
        String holeName;
        other.GetDefaultName(holeName, false);
        EXPECT_FALSE(holeName.IsEmpty());
        EXPECT_TRUE(holeName == NumberedText(hole.second)) << hole.first;
    }

    // Parameter numbers outside 1 to 15 change nothing.
    SolidParamTable table;
    table.Init();
    table.Set(16, 5);
    table.Set(0, 5);
    EXPECT_EQ(table.key, -1);
    EXPECT_EQ(table.Get(16), 0);
    table.Set(12, 9);
    EXPECT_EQ(table.Get(7), 9);
}

} // namespace
