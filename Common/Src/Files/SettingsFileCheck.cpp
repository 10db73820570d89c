// The start-up check of the settings files (see SettingsFileCheck.h).
#include "Files/SettingsFileCheck.h"

#include "Drafting/Fonts.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/StrokeFont.h"
#include "Files/FolderFileList.h"
#include "Files/SystemFolders.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFiles.h"
#include "Shell/MessageBox.h"
#include "UserIo/NamedColorTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The settings files by system file index (-1: by name), and whether they are made of sections.
struct SettingsFile {
    int index;
    const char16_t* name;
    bool sections;
};
const SettingsFile kSettingsFiles[] = {
    {0, nullptr, true},   // MvPrefs.ini
    {1, nullptr, true},   // MvDialogs.ini
    {2, nullptr, false},  // rgb.txt
    {6, nullptr, true},   // Render.ini
    {9, nullptr, true},   // StdDim.ini
    {10, nullptr, true},  // the hatch library
    {11, nullptr, true},  // MvShortcuts.ini
    {18, nullptr, true},  // PalletPos.sys
    {20, nullptr, false}, // FONTS
    {22, nullptr, true},  // MvPrefs.sys
    {-1, u"UserMacros.ini", true},
    {-1, u"TRAX.LIN", false},
    {-1, u"plotter.txt", false},
};

// The files whose format is lines of their own kind, and the reader of each, asked for the first line
// it refuses.
struct LineFormat {
    const char16_t* name;
    int (*damage)(const char16_t* path);
    uint32_t reason;
};
const LineFormat kLineFormats[] = {
    {u"rgb.txt", ColorFileDamage, kSettingsNoColour},
    {u"TRAX.LIN", LinePatternFileDamage, kSettingsNoLineType},
    {u"plotter.txt", StrokeFontFileDamage, kSettingsNoGlyph},
    {u"FONTS", FontSubstitutionFileDamage, kSettingsNoSubstitute},
};

// The hatch libraries: every ".mvux" file of this folder kind, each made of sections.
constexpr int16_t kHatchLibraryFolder = 32;

// A settings file larger than this is no settings file: it is not read into memory to be checked.
constexpr size_t kLargestSettingsFile = size_t{64} << 20;

// What the check found, one line a file, until it is shown.
std::vector<String> gDamagedSettings;

bool IsTextUnit(uint32_t unit) {
    return unit >= 0x20 || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == 0x1A;
}

// The byte position of the first code unit (a byte of 8-bit text) that no text holds; -1 when there is
// none.
long FirstNonTextUnit(const std::string& bytes, size_t start, int width, bool bigEndian) {
    for (size_t i = start; i + width <= bytes.size(); i += width) {
        uint32_t unit = static_cast<unsigned char>(bytes[i]);
        if (width == 2) {
            const uint32_t next = static_cast<unsigned char>(bytes[i + 1]);
            unit = bigEndian ? (unit << 8 | next) : (next << 8 | unit);
        }
        if (!IsTextUnit(unit))
            return static_cast<long>(i);
    }
    return -1;
}

// Whether the text, read as 8-bit or as the low bytes of UTF-16, holds a line that is neither blank nor
// a comment, whether it holds a section header ("[" first on its line), and the first line that is
// neither a whole section header nor a key and "=" inside a section.
struct TextLines {
    bool content = false;
    bool section = false;
    int32_t noSetting = 0;
};
bool IsSettingLine(const std::string& line, bool inSection) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == ';' || line[first] == '#')
        return true;
    if (line[first] == '[')
        return line.find(']', first) != std::string::npos;
    const size_t equals = line.find('=', first);
    return inSection && equals != std::string::npos && equals > first;
}
TextLines ScanLines(const std::string& bytes, size_t start, int width, bool bigEndian) {
    TextLines lines;
    std::string line;
    int32_t number = 1;
    const auto endLine = [&] {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] != ';' && line[first] != '#') {
            lines.content = true;
            if (!lines.noSetting && !IsSettingLine(line, lines.section))
                lines.noSetting = number;
            if (line[first] == '[')
                lines.section = true;
        }
        line.clear();
        ++number;
    };
    // A line ends at a line feed, a carriage return or both, as the settings reader ends it.
    char previous = 0;
    for (size_t i = start; i + width <= bytes.size(); i += width) {
        const char c = bytes[width == 2 && bigEndian ? i + 1 : i];
        if (c == '\r' || (c == '\n' && previous != '\r'))
            endLine();
        else if (c != '\n')
            line.push_back(c);
        previous = c;
    }
    endLine();
    return lines;
}

// Checks one file; a damaged one of the user's is set aside.
void CheckSettingsFile(const String& path, bool sections, bool users) {
    if (!SYS_FileExists(path.Text()))
        return;
    std::ifstream in(NativePath(path.Text()), std::ios::binary);
    uint32_t reason = kSettingsUnreadable;
    int32_t at = 0;
    if (in) {
        in.seekg(0, std::ios::end);
        const auto size = static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0));
        in.seekg(0);
        if (size > kLargestSettingsFile) {
            reason = kSettingsTooLarge;
        } else {
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            reason = SettingsFileDamage(bytes, sections, &at);
            if (reason == 0)
                reason = SettingsFileFormatDamage(path, &at);
        }
    }
    if (reason == 0)
        return;
    String line = path;
    line += u": ";
    line += SettingsFileDamageText(reason, at);
    if (users) {
        String aside = path;
        aside += u".damaged";
        if (SYS_RenameFile(path.Text(), aside.Text())) {
            String moved;
            moved.Format(StringRef(5953).GetString().Text(), aside);
            line += u" ";
            line += moved;
        }
    } else {
        line += u" ";
        line += StringRef(5954).GetString();
    }
    gDamagedSettings.push_back(line);
}

} // namespace

uint32_t SettingsFileDamage(const std::string& bytes, bool sections, int32_t* at) {
    const auto byteAt = [&](size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    size_t start = 0;
    int width = 1;
    bool bigEndian = false;
    if (byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) {
        start = 3;
    } else if ((byteAt(0) == 0xFF && byteAt(1) == 0xFE) || (byteAt(0) == 0xFE && byteAt(1) == 0xFF)) {
        start = 2;
        width = 2;
        bigEndian = byteAt(0) == 0xFE;
        if (bytes.size() % 2 != 0)
            return kSettingsCutInACharacter;
    } else if (bytes.size() >= 1 && (byteAt(0) >= 0x80 || (bytes.size() >= 2 && byteAt(1) >= 0x80))) {
        // The settings reader takes a file starting so for none it can read, and so would never write it.
        return kSettingsNoText;
    }
    const long bad = FirstNonTextUnit(bytes, start, width, bigEndian);
    if (bad >= 0) {
        if (at)
            *at = static_cast<int32_t>(bad);
        return kSettingsNonTextByte;
    }
    const TextLines lines = ScanLines(bytes, start, width, bigEndian);
    if (sections && lines.content && !lines.section)
        return kSettingsNoSection;
    if (sections && lines.noSetting) {
        if (at)
            *at = lines.noSetting;
        return kSettingsNoSetting;
    }
    return 0;
}

uint32_t SettingsFileFormatDamage(const String& path, int32_t* at) {
    const std::u16string full(path.Text());
    const size_t slash = full.find_last_of(u"/\\");
    const std::u16string name = slash == std::u16string::npos ? full : full.substr(slash + 1);
    for (const LineFormat& format : kLineFormats) {
        if (name != format.name)
            continue;
        const int line = format.damage(path.Text());
        if (line == 0)
            return 0;
        if (at)
            *at = line;
        return format.reason;
    }
    return 0;
}

String SettingsFileDamageText(uint32_t reason, int32_t at) {
    String text;
    if (reason == kSettingsNonTextByte || reason >= kSettingsNoSetting)
        text.Format(StringRef(reason).GetString().Text(), at);
    else if (reason != 0)
        text = StringRef(reason).GetString();
    return text;
}

void CheckSettingsFiles() {
    gDamagedSettings.clear();
    for (const SettingsFile& file : kSettingsFiles) {
        for (const int16_t kind : {kUserSettingsFolder, kSystemFilesFolder}) {
            String path;
            const bool found = file.index >= 0 ? GetSystemFilePath(kind, file.index, &path) != nullptr
                                               : GetFolderFilePath(kind, file.name, &path) != nullptr;
            if (found)
                CheckSettingsFile(path, file.sections, kind == kUserSettingsFolder);
        }
    }
    FolderFileList libraries(kHatchLibraryFolder, u".mvux", true);
    for (int i = 0; i < libraries.GetCount(); ++i) {
        String path;
        if (libraries.GetFullPath(i, path))
            CheckSettingsFile(path, true, false);
    }
}

void ReportDamagedSettingsFiles() {
    if (gDamagedSettings.empty())
        return;
    String text = StringRef(5946).GetString();
    for (const String& line : gDamagedSettings) {
        text += u"\r\n\r\n";
        text += line;
    }
    gDamagedSettings.clear();
    ShowMessageBox(1, text, StringRef(5947).GetString());
}
