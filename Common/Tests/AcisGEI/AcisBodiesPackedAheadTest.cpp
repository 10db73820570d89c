// Solids' kernel data packed ahead of their records: what the records then hold against what saving each
// body at its record writes.
#include "AcisGEI/AcisBodyFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisTestSupport.h"
#include "Files/FileValues.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Views/FacetSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class AcisBodiesPackedAheadTest : public AcisTest {
protected:
    void SetUp() override {
        AcisTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("packedahead-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        gAcisExportFilterMode = 1;
        // Boxes of different heights and colours, and one solid without a body among them.
        for (int i = 0; i < 12; ++i) {
            solids_.push_back(std::make_unique<SolidEntity>());
            if (i == 4)
                continue;
            AcisAttachBody(solids_.back().get(), BoxAt(i, 0, 0, 1, 1, 1 + i), 1);
            solids_.back()->SetColorRgb(static_cast<uint8_t>(20 * i), 128, 0);
        }
    }
    void TearDown() override {
        solids_.clear();
        gAcisExportFilterMode = 1;
        std::filesystem::remove_all(dir_);
        AcisTest::TearDown();
    }

    // The bytes of every solid's body saved in turn into a file of the type and version, with the solids
    // of `ahead` packed ahead when it is given, and what each save answered.
    std::string Save(int type, int version, const std::vector<DrawingEntity*>* ahead,
                     std::vector<int16_t>& answers) {
        FILE* out = Open(type);
        if (!out)
            return {};
        {
            std::optional<AcisBodiesPackedAhead> scope;
            if (ahead)
                scope.emplace(*ahead, version);
            answers.clear();
            for (const auto& solid : solids_)
                answers.push_back(AcisSaveBodyToFile(solid.get(), out, type, version));
            // A second save of a solid under the scope saves it afresh.
            answers.push_back(AcisSaveBodyToFile(solids_[7].get(), out, type, version));
        }
        return Close(type, out);
    }

    // The solids' whole records written in turn, with the solids of `ahead` packed ahead for the type
    // when it is given; the reals written that the reader would refuse are added to `unreadable`.
    std::string Records(int type, const std::vector<DrawingEntity*>* ahead, uint32_t& unreadable) {
        FILE* out = Open(type);
        if (!out)
            return {};
        const uint32_t before = UnreadableWriteCount();
        {
            std::optional<AcisBodiesPackedAhead> scope;
            if (ahead)
                scope.emplace(*ahead, 13, type);
            for (const auto& solid : solids_)
                solid->WriteData(out, static_cast<int16_t>(type), 13);
        }
        unreadable = UnreadableWriteCount() - before;
        return Close(type, out);
    }

    // The file the bodies or records are written into, and its bytes once closed.
    FILE* Open(int type) {
        const std::filesystem::path path = dir_ / "bodies.drw";
        FILE* out = IsText(type) ? OpenTextDrawingFile(path.u16string().c_str(), kFileModeWrite)
                                 : std::fopen(path.c_str(), "wb");
        EXPECT_NE(out, nullptr);
        return out;
    }
    std::string Close(int type, FILE* out) {
        if (IsText(type))
            CloseTextDrawingFile(out);
        else
            std::fclose(out);
        std::ifstream file(dir_ / "bodies.drw", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    static bool IsText(int type) { return EncodingOfFileType(type) == ValueEncoding::Text; }

    std::filesystem::path dir_;
    std::vector<std::unique_ptr<SolidEntity>> solids_;
};

// Bodies packed ahead, of all the solids or of some (the others saved at their records), in the order
// saved or not, write the bytes that saving each at its record writes, at every file version.
TEST_F(AcisBodiesPackedAheadTest, RecordsHoldTheBytesOfBodiesSavedInTurn) {
    std::vector<DrawingEntity*> all, some, reversed;
    for (size_t i = 0; i < solids_.size(); ++i) {
        all.push_back(solids_[i].get());
        if (i != 2 && i != 9)
            some.push_back(solids_[i].get());
    }
    reversed.assign(all.rbegin(), all.rend());
    for (int type : {kFileBinaryDrawing, kFileTextDrawing})
        for (int version : {8, 13}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", version " << version);
            std::vector<int16_t> inTurn;
            const std::string expected = Save(type, version, nullptr, inTurn);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(inTurn[4], 0);
            EXPECT_EQ(inTurn[0], 1);
            for (const std::vector<DrawingEntity*>* ahead : {&all, &some, &reversed}) {
                std::vector<int16_t> answers;
                EXPECT_EQ(Save(type, version, ahead, answers), expected);
                EXPECT_EQ(answers, inTurn);
            }
        }
}

// A solid that the export filter leaves out is not packed ahead either: its record holds no body.
TEST_F(AcisBodiesPackedAheadTest, FilteredOutSolidWritesNothing) {
    std::vector<DrawingEntity*> all;
    for (const auto& solid : solids_) {
        all.push_back(solid.get());
        solid->attributes.selected = solid != solids_[3] ? 1 : 0;
    }
    AcisSetExportFilterMode(3);
    std::vector<int16_t> inTurn, ahead;
    const std::string expected = Save(kFileBinaryDrawing, 13, nullptr, inTurn);
    EXPECT_EQ(Save(kFileBinaryDrawing, 13, &all, ahead), expected);
    EXPECT_EQ(ahead, inTurn);
    EXPECT_EQ(ahead[3], 0);
}

// A save while another save's bodies are being packed (whose threads are busy) saves its own bodies at
// their records; the save after both packs ahead again. Each writes the same bytes.
TEST_F(AcisBodiesPackedAheadTest, SaveDuringAnotherSaveWritesTheSameBytes) {
    std::vector<DrawingEntity*> all;
    for (const auto& solid : solids_)
        all.push_back(solid.get());
    std::vector<int16_t> inTurn, during, after;
    const std::string expected = Save(kFileBinaryDrawing, 13, nullptr, inTurn);
    {
        const AcisBodiesPackedAhead other(all, 13);
        EXPECT_EQ(Save(kFileBinaryDrawing, 13, &all, during), expected);
    }
    EXPECT_EQ(Save(kFileBinaryDrawing, 13, &all, after), expected);
    EXPECT_EQ(during, inTurn);
    EXPECT_EQ(after, inTurn);
}

// The solids' face lists packed ahead with their bodies: the records hold the bytes that packing each
// at its record writes, in either encoding, and a list holding a real the reader would refuse is counted
// once, as its own record counts it.
TEST_F(AcisBodiesPackedAheadTest, RecordsHoldTheFaceListsPackedInTurn) {
    FacetSettings settings;
    std::vector<DrawingEntity*> all;
    for (const auto& solid : solids_) {
        all.push_back(solid.get());
        if (solid->body)
            AcisFacetEntity(solid.get(), settings, 0, 1, nullptr);
    }
    ASSERT_NE(solids_[6]->faceList, nullptr);
    ASSERT_GT(solids_[6]->faceList->GetFaceCount(), 0);
    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        uint32_t inTurn = 0, ahead = 0;
        const std::string expected = Records(type, nullptr, inTurn);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(inTurn, 0u);
        EXPECT_EQ(Records(type, &all, ahead), expected);
        EXPECT_EQ(ahead, 0u);
    }
    solids_[6]->faceList->GetFacePoints(0)[0].x = 1e30f;
    uint32_t inTurn = 0, ahead = 0;
    const std::string expected = Records(kFileBinaryDrawing, nullptr, inTurn);
    EXPECT_EQ(inTurn, 1u);
    EXPECT_EQ(Records(kFileBinaryDrawing, &all, ahead), expected);
    EXPECT_EQ(ahead, inTurn);
}

} // namespace
