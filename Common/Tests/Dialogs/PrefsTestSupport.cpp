// The scratch folders of the preference tests.
#include "PrefsTestSupport.h"

#include "Foundation/StringTable.h"
#include "Platform/SysFolders.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

String Wide(const fs::path& path) {
    std::u16string text = path.u16string();
    return String(text.c_str());
}

void PrefsTest::SetUp() {
    mScratch = fs::temp_directory_path() / ("morvelta-prefs-" + std::to_string(::getpid()));
    fs::remove_all(mScratch);
    fs::create_directories(mScratch / "install" / "Environ");
    fs::create_directories(mScratch / "appdata" / "Vek" / "Morvelta");
    fs::create_directories(mScratch / "docs");
    SYS_OverrideBaseFolder(0, Wide(mScratch / "install" / "").Text());
    SYS_OverrideBaseFolder(1, Wide(mScratch / "appdata" / "").Text());
    SYS_OverrideBaseFolder(4, Wide(mScratch / "docs" / "").Text());
    gStringTable = new StringTable(u"Strings_English", Wide(fs::path(MORVELTA_RESOURCES) / "Strings"));
    ASSERT_TRUE(gStringTable->IsLoaded());
}

void PrefsTest::TearDown() {
    delete gStringTable;
    gStringTable = nullptr;
    for (int index : {0, 1, 4})
        SYS_OverrideBaseFolder(index, nullptr);
    fs::remove_all(mScratch);
}

void PrefsTest::WriteText(const fs::path& path, const std::string& text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    std::ofstream(path, std::ios::binary) << crlf;
}

std::string PrefsTest::ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::string out;
    for (char c : text) {
        if (c != '\r')
            out += c;
    }
    return out;
}
