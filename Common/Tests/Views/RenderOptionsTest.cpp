// The render options' settings file "Render.ini" and the display-mode names.
#include "Views/RenderOptions.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "ViewTestSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Checks how RenderOptions moves between its fields and the text of an ini file, and how mode
// names map to codes. The first-run test uses the default constructor and the real settings path;
// the other file tests construct with NoSettingsFile and pass a temporary path to LoadFrom and
// SaveTo. TempIni deletes any leftover file, so those tests start from a missing one, and U8 turns
// a String into UTF-8 for the standard library and for comparisons.
std::string U8(const String& text) {
    // Three bytes per UTF-16 unit always suffice, since a surrogate pair spends two units on four
    // bytes; the extra one holds the terminator. "Gouraud" gets 22 bytes and is then cut to 7.
    std::string out(size_t(text.Length()) * 3 + 1, '\0');
    text.ToUtf8(out.data(), int(out.size()));
    out.resize(std::strlen(out.c_str()));
    return out;
}

class RenderOptionsTest : public ViewFixture {
protected:
    static std::string ReadAll(const String& path) {
        // Binary mode keeps the "\r\n" line ends, which the first-run test compares literally.
        std::ifstream in(U8(path), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    String TempIni(const char* name) {
        String path;
        path.FromUtf8((std::string(::testing::TempDir()) + name).c_str());
        std::remove(U8(path).c_str());
        return path;
    }
};

TEST_F(RenderOptionsTest, FirstRunWritesEveryKeyWithItsDefault) {
    // The folder must exist before the settings file can be written, and an old file is removed so
    // that the defaults are not read from it.
    ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
    String path;
    ASSERT_NE(GetSystemFilePath(3, 6, &path), nullptr);
    std::remove(U8(path).c_str());
    {
        // The block ends the object's life before the file is read back.
        RenderOptions fresh;
        EXPECT_EQ(fresh.StaticMode, kModePhongEdges);
        EXPECT_EQ(fresh.DynamicMode, kModePhong);
        EXPECT_EQ(fresh.NowMode, kModeGouraud);
        EXPECT_EQ(fresh.DrawingMode, 1);
    }
    const std::string expected = "[RenderOptions]\r\n"
                                 "StaticMode=Phong with Edges\r\n"
                                 "DynamicMode=Phong\r\n"
                                 "NowMode=Gouraud\r\n"
                                 "FlipNormals=TRUE\r\n"
                                 "AntiAlias=FALSE\r\n"
                                 "ZBufCurves=TRUE\r\n"
                                 "EyeClip=FALSE\r\n"
                                 "FacetEdges=FALSE\r\n"
                                 "UseTransparency=TRUE\r\n"
                                 "UseClipPlanes=TRUE\r\n"
                                 "TransparencyIntensity=20.00000000\r\n"
                                 "UserShadedStaticMode=Phong with Edges\r\n";
    // A UTF-8 byte order mark is optional: it is dropped if present, and the rest must match byte
    // for byte, including the order of the keys.
    std::string written = ReadAll(path);
    if (written.rfind("\xEF\xBB\xBF", 0) == 0)
        written.erase(0, 3);
    EXPECT_EQ(written, expected);
    std::remove(U8(path).c_str());
}

TEST_F(RenderOptionsTest, ModeKeysReadByKeywordAndFallBackToTheirDefaults) {
    struct Case {
        const char16_t* value;
        uint8_t expected;
    };
    // Names match without regard to case. "Unknown", although GetModeName returns it, counts as no
    // setting, and like an empty or unrecognised name it gives the default.
    const Case cases[] = {
        {u"gouraud with edges", kModeGouraudEdges},
        {u"WIREFRAME", kModeWireframe},
        {u"Hidden", kModeHidden},
        {u"Unknown", kModePhongEdges},
        {u"", kModePhongEdges},
        {u"Shiny", kModePhongEdges},
    };
    const String path = TempIni("render-modes.ini");
    for (const Case& c : cases) {
        ASSERT_TRUE(IniPutString(u"RenderOptions", u"StaticMode", c.value, path.Text()));
        // A new object for each case, so that a fallback to the default cannot be confused with
        // the mode left by the case before.
        RenderOptions options{RenderOptions::NoSettingsFile{}};
        options.LoadFrom(path.Text());
        EXPECT_EQ(options.StaticMode, c.expected) << U8(String(c.value));
    }
}

// The intensity is a percent: a value beyond it, from a damaged or hand-edited file, keeps the default.
TEST_F(RenderOptionsTest, AnIntensityThatIsNoPercentKeepsTheDefault) {
    struct Case {
        const char16_t* value;
        float expected;
    };
    const String path = TempIni("render-intensity.ini");
    // Both ends of the range, 0 and 100, are accepted, while 100.5 and -1 are not. The first value
    // is 2 to the power 31, one more than a signed 32-bit integer holds.
    for (const Case& c : {Case{u"2147483648", 20.0f}, Case{u"-1", 20.0f}, Case{u"100.5", 20.0f},
                          Case{u"100", 100.0f}, Case{u"0", 0.0f}, Case{u"55", 55.0f}}) {
        ASSERT_TRUE(IniPutString(u"RenderOptions", u"TransparencyIntensity", c.value, path.Text()));
        RenderOptions options{RenderOptions::NoSettingsFile{}};
        options.LoadFrom(path.Text());
        EXPECT_FLOAT_EQ(options.TransparencyIntensity, c.expected) << U8(String(c.value));
    }
}

TEST_F(RenderOptionsTest, SwitchesAndIntensityRoundTripThroughTheFile) {
    const String path = TempIni("render-switches.ini");
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    options.LoadFrom(path.Text());
    EXPECT_FLOAT_EQ(options.TransparencyIntensity, 20.0f) << "a missing intensity reads as 20";
    // The values set here differ from the defaults, so one that was not saved or not loaded would
    // show up below.
    options.StaticMode = kModeHiddenDimmed;
    options.FlipNormals = 0;
    options.AntiAlias = 1;
    options.TransparencyIntensity = 35.5f;
    options.UserShadedStaticMode = kModeFlat;
    options.SaveTo(path.Text());

    RenderOptions back{RenderOptions::NoSettingsFile{}};
    back.LoadFrom(path.Text());
    EXPECT_EQ(back.StaticMode, kModeHiddenDimmed);
    EXPECT_EQ(back.FlipNormals, 0);
    EXPECT_EQ(back.AntiAlias, 1);
    EXPECT_FLOAT_EQ(back.TransparencyIntensity, 35.5f);
    EXPECT_EQ(back.UserShadedStaticMode, kModeFlat);
    ASSERT_TRUE(IniPutString(u"RenderOptions", u"ZBufCurves", u"true", path.Text()));
    // Switches accept "true" in lower case and "1" as well as the "TRUE" that is written. EyeClip
    // is off by default, so reading 1 proves that the key was used.
    ASSERT_TRUE(IniPutString(u"RenderOptions", u"EyeClip", u"1", path.Text()));
    back.LoadFrom(path.Text());
    EXPECT_EQ(back.ZBufCurves, 1);
    EXPECT_EQ(back.EyeClip, 1);
}

TEST_F(RenderOptionsTest, ModeNamesAndCodes) {
    // The second argument picks the naming: 0 gives the fixed English names used in the file, 1
    // the program's own text table. ModeFromName takes the same choice.
    EXPECT_EQ(U8(RenderOptions::GetModeName(4, 0)), "Gouraud with Edges");
    EXPECT_EQ(U8(RenderOptions::GetModeName(9, 0)), "Unknown");
    EXPECT_EQ(U8(RenderOptions::GetModeName(9, 1)), U8(Text(745)));
    EXPECT_EQ(U8(RenderOptions::GetModeName(1, 1)), U8(Text(4464)));
    EXPECT_EQ(RenderOptions::ModeFromName(Text(2226).Text(), 1), kModePhongEdges);
    EXPECT_EQ(RenderOptions::ModeFromName(u"phong", 0), kModePhong);
    // The whole name must match: the beginning of "Phong with Edges" is not enough, nor does it
    // fall back to the shorter "Phong".
    EXPECT_EQ(RenderOptions::ModeFromName(u"Phong with", 0), kModeUnknown);
    // Checks both sides of the range: 0, 1 and everything from 7 to 39 must count as not shaded.
    for (int code = 0; code < 40; ++code)
        EXPECT_EQ(IsShadedMode(code), code >= 2 && code <= 6) << code;
}

} // namespace
