// The display options of the drawing windows, their settings file and the display-mode names.
#include "Views/RenderOptions.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Platform/SysGL.h"

RenderOptions* gRenderOptions = nullptr;

namespace {

constexpr const char16_t* kRenderSection = u"RenderOptions";

// One named display mode: its code, the number of its user-interface text and its ini keyword. The
// keywords are identifiers in users' settings files and never change.
struct DisplayModeName {
    uint8_t code;
    uint32_t stringNumber;
    const char16_t* keyword;
};

constexpr DisplayModeName kDisplayModes[] = {
    {kModeUnknown, StringNo(745), u"Unknown"},
    {kModeWireframe, StringNo(4464), u"Wireframe"},
    {kModeFlat, StringNo(4697), u"Flat"},
    {kModeGouraud, StringNo(4698), u"Gouraud"},
    {kModeGouraudEdges, StringNo(2225), u"Gouraud with Edges"},
    {kModePhong, StringNo(4699), u"Phong"},
    {kModePhongEdges, StringNo(2226), u"Phong with Edges"},
    {kModeHidden, StringNo(4466), u"Hidden"},
    {kModeHiddenDimmed, StringNo(4465), u"Hidden with Dimmed"},
};
constexpr int kDisplayModeCount = int(sizeof kDisplayModes / sizeof kDisplayModes[0]);

// The user-interface texts of the modes, looked up once the string table has them.
String* DisplayTexts() {
    static String texts[kDisplayModeCount];
    for (int i = 0; i < kDisplayModeCount; ++i)
        if (texts[i].Length() == 0)
            texts[i] = StringRef(kDisplayModes[i].stringNumber).GetString();
    return texts;
}

int IndexOfMode(uint8_t code) {
    for (int i = 0; i < kDisplayModeCount; ++i)
        if (kDisplayModes[i].code == code)
            return i;
    return 0;
}

// A mode key: its keyword, else the default (also for "Unknown" and any text that names no mode).
uint8_t ReadModeKey(const char16_t* key, uint8_t defaultMode, const char16_t* path) {
    String text;
    IniGetString(kRenderSection, key, u"", &text, path);
    const uint8_t code = RenderOptions::ModeFromName(text.Text(), 0);
    return code == kModeUnknown ? defaultMode : code;
}

bool RenderIniPath(String& path) {
    return GetSystemFilePath(kUserSettingsFolder, kRenderIniFile, &path) != nullptr;
}

} // namespace

RenderOptions::RenderOptions() {
    DisplayTexts();
    Load();
    // Transparency starts at the strength the user saved, not at the OpenGL layer's fixed start value.
    ApplyTransparency();
}

RenderOptions::RenderOptions(NoSettingsFile) : mUsesFile(false) {}

RenderOptions::~RenderOptions() {
    if (mUsesFile)
        Save();
    delete[] RowDepth;
    RowDepth = nullptr;
}

void RenderOptions::Load() {
    String path;
    if (RenderIniPath(path))
        LoadFrom(path.Text());
}

void RenderOptions::Save() const {
    String path;
    if (RenderIniPath(path))
        SaveTo(path.Text());
}

void RenderOptions::LoadFrom(const char16_t* path) {
    StaticMode = ReadModeKey(u"StaticMode", kModePhongEdges, path);
    DynamicMode = ReadModeKey(u"DynamicMode", kModePhong, path);
    NowMode = ReadModeKey(u"NowMode", kModeGouraud, path);
    FlipNormals = IniGetBool(kRenderSection, u"FlipNormals", 1, path);
    AntiAlias = IniGetBool(kRenderSection, u"AntiAlias", 0, path);
    ZBufCurves = IniGetBool(kRenderSection, u"ZBufCurves", 1, path);
    EyeClip = IniGetBool(kRenderSection, u"EyeClip", 0, path);
    FacetEdges = IniGetBool(kRenderSection, u"FacetEdges", 0, path);
    UseTransparency = IniGetBool(kRenderSection, u"UseTransparency", 1, path);
    UseClipPlanes = IniGetBool(kRenderSection, u"UseClipPlanes", 1, path);
    // A percent: anything else (a damaged or hand-edited file) keeps the default rather than an alpha
    // far outside its byte.
    const double intensity = IniGetFloat(kRenderSection, u"TransparencyIntensity", 20.0f, path);
    TransparencyIntensity = intensity >= 0.0 && intensity <= 100.0 ? float(intensity) : 20.0f;
    UserShadedStaticMode = ReadModeKey(u"UserShadedStaticMode", kModePhongEdges, path);
}

void RenderOptions::SaveTo(const char16_t* path) const {
    IniPutString(kRenderSection, u"StaticMode", GetModeName(StaticMode, 0).Text(), path);
    IniPutString(kRenderSection, u"DynamicMode", GetModeName(DynamicMode, 0).Text(), path);
    IniPutString(kRenderSection, u"NowMode", GetModeName(NowMode, 0).Text(), path);
    IniPutBool(kRenderSection, u"FlipNormals", FlipNormals != 0, path);
    IniPutBool(kRenderSection, u"AntiAlias", AntiAlias != 0, path);
    IniPutBool(kRenderSection, u"ZBufCurves", ZBufCurves != 0, path);
    IniPutBool(kRenderSection, u"EyeClip", EyeClip != 0, path);
    IniPutBool(kRenderSection, u"FacetEdges", FacetEdges != 0, path);
    IniPutBool(kRenderSection, u"UseTransparency", UseTransparency != 0, path);
    IniPutBool(kRenderSection, u"UseClipPlanes", UseClipPlanes != 0, path);
    IniPutFloat(kRenderSection, u"TransparencyIntensity", TransparencyIntensity, path);
    IniPutString(kRenderSection, u"UserShadedStaticMode", GetModeName(UserShadedStaticMode, 0).Text(), path);
}

void RenderOptions::ApplyTransparency() const {
    SYS_GLSetOpacity(TransparencyIntensity);
}

const String& RenderOptions::GetModeName(uint8_t code, int forDisplay) {
    static String keywords[kDisplayModeCount];
    const int i = IndexOfMode(code);
    if (forDisplay)
        return DisplayTexts()[i];
    if (keywords[i].Length() == 0)
        keywords[i] = kDisplayModes[i].keyword;
    return keywords[i];
}

uint8_t RenderOptions::ModeFromName(const char16_t* text, int forDisplay) {
    if (!text || !*text)
        return kModeUnknown;
    const String* texts = forDisplay ? DisplayTexts() : nullptr;
    for (int i = 0; i < kDisplayModeCount; ++i) {
        const char16_t* name = forDisplay ? texts[i].Text() : kDisplayModes[i].keyword;
        if (EqualsNoCase(text, name, -1))
            return kDisplayModes[i].code;
    }
    return kModeUnknown;
}

bool IsShadedMode(int code) {
    return code >= kModeFlat && code <= kModePhongEdges;
}
