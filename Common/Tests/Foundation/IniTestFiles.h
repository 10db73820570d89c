// A private scratch folder for the settings-file tests, with byte-exact reading and writing of files.
#pragma once

#include "Foundation/String.h"
#include "Foundation/StringTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Shows a String in test failures as its characters, U+0001 as "|".
inline void PrintTo(const String& text, std::ostream* os) {
    *os << '"';
    for (int i = 0; i < text.Length(); ++i) {
        const char16_t c = text[i];
        if (c == 1)
            *os << '|';
        else if (c >= 0x20 && c < 0x7F)
            *os << static_cast<char>(c);
        else
            *os << "\\u" << std::hex << static_cast<int>(c) << std::dec;
    }
    *os << '"';
}

class IniFolderTest : public testing::Test {
protected:
    void SetUp() override {
        UnloadStringTable(); // texts resolve the same whatever ran before
        char pattern[] = "/tmp/morvelta-ini-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        mFolder += '/';
    }
    void TearDown() override {
        UnloadStringTable();
        ::chmod(mFolder.c_str(), 0700);
        std::filesystem::remove_all(mFolder);
    }

    // The native path of a file in the folder.
    std::string Native(const char* name) const { return mFolder + name; }
    // The same as the program's UTF-16 path.
    String PathOf(const char* name) const {
        String path;
        path.AssignNarrow(Native(name).c_str());
        return path;
    }
    void WriteBytes(const char* name, const std::string& bytes) const {
        std::FILE* f = std::fopen(Native(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string ReadBytes(const char* name) const {
        std::string bytes;
        std::FILE* f = std::fopen(Native(name).c_str(), "rb");
        if (!f)
            return "<missing>";
        for (int c; (c = std::getc(f)) != EOF;)
            bytes.push_back(static_cast<char>(c));
        std::fclose(f);
        return bytes;
    }
    bool Exists(const char* name) const {
        struct stat info {};
        return ::stat(Native(name).c_str(), &info) == 0;
    }

    // Makes a table of the given language, whose text n is texts[n - 1], the program's string table.
    void LoadStringTable(const std::string& language, const std::vector<std::u16string>& texts) {
        WriteBytes("Strings.ini", "[IString]\r\nLanguage=" + language + "\r\n");
        std::string compiled;
        auto put32 = [&](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                compiled.push_back(static_cast<char>(v >> shift));
        };
        put32(1);
        put32(static_cast<uint32_t>(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i) {
            put32(static_cast<uint32_t>(i + 1));
            put32(static_cast<uint32_t>(texts[i].size()));
            for (char16_t c : texts[i]) {
                compiled.push_back(static_cast<char>(c >> 8));
                compiled.push_back(static_cast<char>(c & 0xFF));
            }
        }
        WriteBytes(language.c_str(), compiled);
        UnloadStringTable();
        String folder;
        folder.AssignNarrow(mFolder.c_str());
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(gStringTable->IsLoaded());
    }

    std::string mFolder;
};

// ASCII text as UTF-16 bytes of either order, for the UTF-16 fixtures.
inline std::string Utf16Bytes(const std::string& ascii, bool bigEndian) {
    std::string out;
    for (char c : ascii) {
        out.push_back(bigEndian ? '\0' : c);
        out.push_back(bigEndian ? c : '\0');
    }
    return out;
}
