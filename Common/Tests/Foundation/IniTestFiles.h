// A private scratch folder for the settings-file tests, with byte-exact reading and writing of files.
#pragma once

#include "Foundation/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
        char pattern[] = "/tmp/morvelta-ini-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        mFolder += '/';
    }
    void TearDown() override {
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
