// File types, the binary drawing magic (at offset 0 or 128), the header fields and the version rules.
#include "Files/FileTypes.h"

#include "Files/FileValues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Writes small files into a scratch folder and opens them again through OpenDrawingFile, checking
// both the raw bytes and the values that come back. In the drawing tests the header version is set
// before opening for writing, and the entity count is patched in before closing. The count read
// back comes from shared state, since GetHeaderEntityCount takes no stream. The version rules at
// the end need no files and so do without the fixture.
class FileTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart. Tests within one process share this path, so
        // TearDown has to empty it.
        folder = fs::temp_directory_path() / ("filetypes-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Each byte becomes one UTF-16 unit, which is right for ASCII paths only.
    std::u16string Path(const char* name) const {
        const std::string text = (folder / name).string();
        return std::u16string(text.begin(), text.end());
    }
    std::string Bytes(const char* name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const char* name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test opens the file.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    fs::path folder;
};

TEST_F(FileTypesTest, BinaryDrawingStartsWithMagicAndTypeSizes) {
    // HeaderVersionOf(13) is 65.4, ten times the 6.54 that the file holds and reading returns.
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, Path("a.mv2").c_str(), nullptr);
    ASSERT_NE(file, nullptr);
    PatchEntityCount(file, kFileBinaryDrawing, 250);
    CloseDrawingFile(file, kFileBinaryDrawing);
    const std::string bytes = Bytes("a.mv2");
    // Eight letters and seven single bytes, then 96 bytes of header fields, so the count field
    // starts at 111 - 12 = 99.
    ASSERT_EQ(bytes.size(), 15u + 96u);
    EXPECT_EQ(bytes.substr(0, 15), std::string("TRAX-PRO\x01\x02\x04\x04\x08\x04\x04", 15));
    // Without the explicit length the string would stop at the zero and hold four characters.
    EXPECT_EQ(bytes.substr(15, 5), std::string("6.54\0", 5));
    // The count field, the last 12 bytes: eleven characters right-aligned and a terminator.
    EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string("        250\0", 12));

    double version = 0;
    file = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, Path("a.mv2").c_str(), &version);
    ASSERT_NE(file, nullptr);
    EXPECT_DOUBLE_EQ(version, 6.54);
    EXPECT_EQ(GetHeaderEntityCount(), 250);
    CloseDrawingFile(file, kFileBinaryDrawing);
}

TEST_F(FileTypesTest, MagicIsFoundAtOffset128) {
    SetHeaderVersion(HeaderVersionOf(11));
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, Path("a.mv2").c_str(), nullptr);
    ASSERT_NE(file, nullptr);
    PatchEntityCount(file, kFileBinaryDrawing, 7);
    CloseDrawingFile(file, kFileBinaryDrawing);
    // The filler moves the whole file, so the version field now starts at 128 + 15 = 143.
    Put("b.mv2", std::string(128, 'x') + Bytes("a.mv2"));

    double version = 0;
    file = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, Path("b.mv2").c_str(), &version);
    ASSERT_NE(file, nullptr);
    EXPECT_DOUBLE_EQ(version, 6.24);
    EXPECT_EQ(GetHeaderEntityCount(), 7);
    CloseDrawingFile(file, kFileBinaryDrawing);
}

TEST_F(FileTypesTest, FilesWithoutMagicOrWholeHeaderAreNotOpened) {
    // A header behind offset 128 would end at 239, so 300 bytes fail for want of the magic, not of
    // length.
    Put("none.mv2", std::string(300, 'x'));
    Put("short.mv2", "TRAX-PRO\x01\x02\x04");
    // The magic is whole, but only 4 of the 96 header bytes follow.
    Put("cut.mv2", std::string("TRAX-PRO\x01\x02\x04\x04\x08\x04\x04", 15) + "6.54");
    for (const char* name : {"none.mv2", "short.mv2", "cut.mv2", "missing.mv2"})
        EXPECT_EQ(OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, Path(name).c_str(), nullptr), nullptr)
            << name;
}

TEST_F(FileTypesTest, TextDrawingHeaderIsHexLines) {
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(kFileTextDrawing, kFileModeWrite, Path("a.asc").c_str(), nullptr);
    ASSERT_NE(file, nullptr);
    PatchEntityCount(file, kFileTextDrawing, 3);
    CloseDrawingFile(file, kFileTextDrawing);
    const std::string bytes = Bytes("a.asc");
    // Each header byte becomes two hexadecimal digits: '6' is 36, '.' is 2E. Eight bytes give 16
    // digits, and the line end makes 18.
    EXPECT_EQ(bytes.substr(0, 18), "362E353400000000\r\n");

    double version = 0;
    file = OpenDrawingFile(kFileTextDrawing, kFileModeRead, Path("a.asc").c_str(), &version);
    ASSERT_NE(file, nullptr);
    EXPECT_DOUBLE_EQ(version, 6.54);
    EXPECT_EQ(GetHeaderEntityCount(), 3);
    CloseDrawingFile(file, kFileTextDrawing);
}

TEST_F(FileTypesTest, TypesWithoutClassOrBadModeOpenNothing) {
    for (int type : {0, 3, 14, 20, 21, 24, 28})
        EXPECT_EQ(OpenDrawingFile(type, kFileModeWrite, Path("x").c_str(), nullptr), nullptr) << type;
    EXPECT_EQ(OpenDrawingFile(10, 22, Path("x").c_str(), nullptr), nullptr);
}

TEST_F(FileTypesTest, Utf8MarkIsWrittenAndSkipped) {
    std::FILE* file = OpenDrawingFile(26, kFileModeWrite, Path("r.txt").c_str(), nullptr);
    ASSERT_NE(file, nullptr);
    std::fputs("ok", file);
    std::fclose(file);
    // The last escape ends only because 'o' is no hexadecimal digit; a letter from a to f would be
    // drawn into it.
    EXPECT_EQ(Bytes("r.txt"), "\xEF\xBB\xBFok");
    Put("plain.txt", "ab");
    for (const char* name : {"r.txt", "plain.txt"}) {
        file = OpenDrawingFile(26, kFileModeRead, Path(name).c_str(), nullptr);
        ASSERT_NE(file, nullptr);
        const int c = std::fgetc(file);
        // An unskipped mark would give 0xEF here, and a skip without checking would lose the 'a'
        // of the plain file.
        EXPECT_TRUE(c == 'o' || c == 'a') << name;
        std::fclose(file);
    }
}

TEST(FileVersions, HeaderAndMasterVersions) {
    EXPECT_DOUBLE_EQ(HeaderVersionOf(8), 52.6);
    EXPECT_DOUBLE_EQ(HeaderVersionOf(12), 64.2);
    EXPECT_DOUBLE_EQ(HeaderVersionOf(13), 65.4);
    // Numbers past 13 get the version of 13.
    EXPECT_DOUBLE_EQ(HeaderVersionOf(99), 65.4);
    EXPECT_EQ(MasterVersionOf(1), 0);
    EXPECT_EQ(MasterVersionOf(5), 1);
    EXPECT_EQ(MasterVersionOf(8), 2);
    EXPECT_EQ(MasterVersionOf(9), 3);
}

TEST(FileVersions, AcceptanceOfHeaderVersions) {
    // Both ends of the accepted range, 5.0 and 6.54, are inside it; newer and older versions give
    // different codes, and 0 counts as too old.
    EXPECT_EQ(CheckHeaderVersion(6.54), 0);
    EXPECT_EQ(CheckHeaderVersion(5.0), 0);
    EXPECT_EQ(CheckHeaderVersion(6.55), 3768);
    EXPECT_EQ(CheckHeaderVersion(4.99), 5112);
    EXPECT_EQ(CheckHeaderVersion(0), 5112);
}

} // namespace
