// A scratch installation and user folder for the preference tests, with the shipped strings loaded so
// that the groups' sections carry their real names.
#pragma once

#include "../Foundation/TextTestSupport.h"
#include "Foundation/String.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shipped preferences file, the shipped layout and the user's preferences file.
    std::filesystem::path ShippedFile() const { return mScratch / "install" / "Environ" / "MvPrefs.sys"; }
    std::filesystem::path ShippedLayout() const { return mScratch / "install" / "Environ" / "PalletPos.sys"; }
    std::filesystem::path UserFile() const {
        return mScratch / "appdata" / "Vek" / "Morvelta" / "MvPrefs.ini";
    }
    std::filesystem::path Scratch() const { return mScratch; }

    // Writes a text file with CR LF line ends.
    static void WriteText(const std::filesystem::path& path, const std::string& text);
    // The file's text without its byte-order mark, line ends turned into "\n"; empty when missing.
    static std::string ReadText(const std::filesystem::path& path);

private:
    std::filesystem::path mScratch;
};

String Wide(const std::filesystem::path& path);
