// Hotspot and string-pair records whose text lengths are damaged: each is declined (100) with a log
// line, nothing is read past the record, and the record is then kept whole as a placeholder so that
// what follows it in the file still reads.
#include "Model/HotspotEntity.h"
#include "Model/StringPairEntity.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Model/EntityRecord.h"
#include "Model/UnknownKindEntity.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "RecordFiles.h"
#include "Shell/MessageLog.h"
#include "TestEntity.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int16_t kSentinel = 0x1234;

// The entity's whole record (common part and own data) in a binary file, and where its own data starts.
Bytes RecordWithStart(DrawingEntity& entity, int fileVersion, size_t* dataStart) {
    std::FILE* common = std::tmpfile();
    WriteEntityCommon(common, kFileBinaryDrawing, &entity, fileVersion);
    *dataStart = Contents(common).size();
    std::fclose(common);
    std::FILE* file = std::tmpfile();
    entity.Write(file, kFileBinaryDrawing, fileVersion);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

void Put(Bytes& bytes, size_t at, int64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
}

struct Damage {
    const char* what;
    bool hotspot;
    size_t offset; // from the start of the kind's own data
    int64_t was;   // the value written there, so that the table is known to hit the field it names
    int64_t value;
    int width;
};

int64_t Get(const Bytes& bytes, size_t at, int width) {
    int64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

// A message log made by the user's settings, over a frame of its own, for the run of a test.
class MessageLogScope {
public:
    MessageLogScope() {
        root_ = std::filesystem::temp_directory_path() / ("damaged-records-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        const std::string folder = root_.string() + "/";
        SYS_OverrideBaseFolder(1, std::u16string(folder.begin(), folder.end()).c_str());
        CreateFolderOfKind(3, nullptr);
        String settings;
        GetFolderFilePath(3, u"msglog.ini", &settings);
        std::string path;
        for (int i = 0; i < settings.Length(); ++i)
            path += char(settings[i]);
        std::ofstream(path, std::ios::binary) << "[Message Log]\r\nForceCreate=1\r\nMaxItems=0\r\n";
        SYS_InitDialogClasses();
        SYS_RegisterWindowClasses();
        SYS_CreateFrameWindow();
    }
    ~MessageLogScope() {
        DestroyMessageLog();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        SYS_OverrideBaseFolder(1, nullptr);
        std::filesystem::remove_all(root_);
    }
    // The last line logged; empty without one.
    static std::string LastLine() {
        std::string out;
        if (gMessageLog && gMessageLog->LineCount() > 0) {
            const String line = gMessageLog->LineText(gMessageLog->LineCount() - 1);
            for (int i = 0; i < line.Length(); ++i)
                out += char(line[i]);
        }
        return out;
    }

private:
    std::filesystem::path root_;
};

} // namespace

TEST(DamagedTextRecords, DeclinedWithALogLineAndKeptAsPlaceholders) {
    DrawingFixture drawing;
    MessageLogScope log;
    // Hotspot record version 2: length, version, label (length 3, 8 bytes), width, actions, view code,
    // layer name (length 6, 14 bytes). String pair ("ab", "cd") in 8-bit characters: length, version,
    // long 3, a b 0, long 3, c d 0.
    const Damage cases[] = {
        {"hotspot label length negative", true, 6, 3, -1, 2},
        {"hotspot label length huge", true, 6, 3, 0x7fff, 2},
        {"hotspot label past the record's end", true, 6, 3, 20, 2},
        {"hotspot layer name past the record's end", true, 24, 6, 7, 2},
        {"string pair first length negative", false, 6, 3, -5, 4},
        {"string pair first length huge", false, 6, 3, 0x7fffffff, 4},
        {"string pair first length past the record's end", false, 6, 3, 11, 4},
        {"string pair second length past the record's end", false, 13, 3, 4, 4},
        {"string pair first text without terminator", false, 12, 0, 'x', 1},
        {"string pair second text without terminator", false, 19, 0, 'y', 1},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        const int fileVersion = d.hotspot ? 9 : 8;
        SaveVersion version(static_cast<int16_t>(fileVersion));
        std::unique_ptr<DrawingEntity> written;
        if (d.hotspot) {
            written = std::make_unique<HotspotEntity>();
        } else {
            auto pair = std::make_unique<StringPairEntity>();
            pair->SetTexts("ab", "cd");
            written = std::move(pair);
        }
        size_t dataStart = 0;
        Bytes bytes = RecordWithStart(*written, fileVersion, &dataStart);
        const size_t recordEnd = bytes.size();
        ASSERT_EQ(Get(bytes, dataStart + d.offset, d.width), d.was);
        Put(bytes, dataStart + d.offset, d.value, d.width);
        bytes.push_back(kSentinel >> 8);
        bytes.push_back(kSentinel & 0xff);
        std::FILE* file = FileOf(bytes);

        std::unique_ptr<DrawingEntity> read;
        if (d.hotspot)
            read = std::make_unique<HotspotEntity>();
        else
            read = std::make_unique<StringPairEntity>();
        if (gMessageLog)
            gMessageLog->ClearAll();
        EXPECT_EQ(read->Read(file, kFileBinaryDrawing), kRecordNotThis);
        EXPECT_NE(MessageLogScope::LastLine().find("[ERROR] drawing reader[0]  damaged"), std::string::npos)
            << MessageLogScope::LastLine();
        if (d.hotspot)
            EXPECT_TRUE(static_cast<HotspotEntity*>(read.get())->label.EqualsWide(u"HOT"));
        else
            EXPECT_EQ(static_cast<StringPairEntity*>(read.get())->firstText, nullptr);

        // The reader starts the record again as a placeholder, which takes it whole.
        std::rewind(file);
        UnknownKindEntity placeholder;
        EXPECT_EQ(placeholder.Read(file, kFileBinaryDrawing), kRecordDone);
        EXPECT_EQ(std::ftell(file), static_cast<long>(recordEnd));
        EXPECT_EQ(ReadShortValue(file, kFileBinaryDrawing), kSentinel);
        std::fclose(file);
    }
}
