// The fuzz targets' shared set-up: run once from libFuzzer's initialiser, before the first input.
#include "FuzzSupport.h"

#include "AcisGEI/AcisGei.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// More boxes than any reader may show for one file; a reader that shows more stops the run, which is
// a finding too (a damaged file must not bury the user in boxes).
constexpr int kBoxAnswers = 32;

// Empty until MakeScratch fills it, and joining to an empty path gives one relative to the working
// folder, so SetUpScratch has to run before the scratch functions are used.
fs::path gRoot;

String Wide(const std::string& narrow) {
    String text;
    text.AssignNarrow(narrow.c_str());
    return text;
}

// A scratch root of this process's own; the program's homes and base folders live inside it, so a
// target never reads or writes the user's real settings.
void MakeScratch() {
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the folder's
    // real name afterwards.
    std::string pattern = (fs::temp_directory_path() / "morvelta-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot make a scratch folder");
        std::exit(1);
    }
    gRoot = pattern;
    for (const char* sub : {"home", "home/.config", "home/.local/share", "home/.cache", "tmp"})
        fs::create_directories(gRoot / sub);
    ::setenv("HOME", (gRoot / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (gRoot / "home/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (gRoot / "home/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (gRoot / "home/.cache").c_str(), 1);
    ::setenv("TMPDIR", (gRoot / "tmp").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The position in this list is the number given to SYS_OverrideBaseFolder, for example 4 for
    // documents/, so the order matters and the loop's 6 must match the length.
    static const char* const kBases[] = {"install/", "appdata/",   "shared/",
                                         "shared2/", "documents/", "private/"};
    for (int i = 0; i < 6; ++i) {
        fs::create_directories(gRoot / kBases[i]);
        SYS_OverrideBaseFolder(i, Wide((gRoot / kBases[i]).string()).Text());
    }
}

// The error_code overload reports a failed removal without throwing; an exception leaving an exit
// handler would terminate the process.
void RemoveScratch() {
    std::error_code ignored;
    fs::remove_all(gRoot, ignored);
}

} // namespace

namespace fuzz {

// The name must not begin with a slash, since joining an absolute path would drop gRoot. Only the
// parent folders are made, not the file itself.
std::string ScratchPath(const std::string& relative) {
    const fs::path path = gRoot / relative;
    fs::create_directories(path.parent_path());
    return path.string();
}

String ScratchString(const std::string& relative) {
    return Wide(ScratchPath(relative));
}

std::string WriteScratch(const std::string& relative, const uint8_t* data, size_t size) {
    const std::string path = ScratchPath(relative);
    // Truncation keeps a shorter input from ending in the previous one's bytes, and the stream
    // closes on return, before the caller opens the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string WriteScratch(const std::string& relative, const std::string& bytes) {
    return WriteScratch(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string ReadScratch(const std::string& relative) {
    return ReadPath((gRoot / relative).string());
}

std::string ReadPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WritePath(const std::string& path, const uint8_t* data, size_t size) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Null data skips the write, but opening the stream has already created or emptied the file.
    if (data)
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadResource(const std::string& relative) {
    return ReadPath((fs::path(MORVELTA_RESOURCES) / relative).string());
}

void UseShippedStrings() {
    if (!gStringTable)
        gStringTable = new StringTable(u"Strings_English", Wide(MORVELTA_RESOURCES "/Strings/"));
}

// The program's globals point at this object's members until the destructor sets them to null. It
// restores no earlier values, so two of these must not overlap. Callers check started, which is
// true only when the modeller's start returned 1.
KernelDrawing::KernelDrawing() {
    gDrawing = &list;
    gLayers = &layers;
    gAppState = &state;
    gUndoList = &undo;
    started = AcisStartModeller() == 1;
    AcisEnableErrorReports(0);
}

// The undo list and the entities are cleared while the globals still point here and before the
// modeller is stopped. The stop is skipped when the start did not succeed, so the two calls stay
// paired.
KernelDrawing::~KernelDrawing() {
    undo.ClearAll();
    list.Clear(true);
    AcisEnableErrorReports(1);
    if (started)
        AcisStopModeller();
    gDrawing = nullptr;
    gLayers = nullptr;
    gAppState = nullptr;
    gUndoList = nullptr;
}

int KernelDrawing::Shown() const {
    int n = 0;
    // An erased entity can still have a node in the list, so nodes are walked and tested, not
    // merely counted.
    for (EntityListNode* node = list.head; node; node = node->next)
        n += node->entity->IsErased() ? 0 : 1;
    return n;
}

// Erased entities are examined too, unlike in Shown. An empty drawing passes.
bool KernelDrawing::PointsFinite() const {
    for (EntityListNode* node = list.head; node; node = node->next)
        for (int32_t i = 0; i < node->entity->pointCount; ++i) {
            const Vec3& p = node->entity->points[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return false;
        }
    return true;
}

AnsweredBoxes::AnsweredBoxes() {
    for (int i = 0; i < kBoxAnswers; ++i)
        SYS_ScriptBoxAnswer(SysButtonOk);
}

AnsweredBoxes::~AnsweredBoxes() {
    SYS_EndScriptedAnswers();
}

void SetUpScratch() {
    MakeScratch();
    // Registered after MakeScratch, so gRoot is already set. Exit handlers do not run on abort, so
    // a failed check leaves the folder behind.
    std::atexit(RemoveScratch);
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::fflush(stderr);
    // Raises SIGABRT, which the replay driver's OnAbort uses to keep the running input.
    std::abort();
}

void Seeds::Add(const std::string& name, const std::string& bytes) {
    // Made here, not in the constructor, so a target that adds no seeds creates no folder. Adding
    // a name twice replaces the first file.
    fs::create_directories(mFolder);
    std::ofstream(fs::path(mFolder) / name, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace fuzz
