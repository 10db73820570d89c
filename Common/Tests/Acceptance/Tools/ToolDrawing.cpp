// Reading a drawing file for a tool of the acceptance suite.
#include "ToolDrawing.h"

#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Platform/ScriptedAnswers.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool ReadAs(const std::u16string& path, int type) {
    double version = 0;
    std::FILE* file = OpenDrawingFile(type, kFileModeRead, path.c_str(), &version);
    if (!file)
        return false;
    DrawingFileName reference = DrawingFileName::FromPath(path.c_str());
    reference.stream = file;
    const bool ok = ReadDrawingEntities(reference, static_cast<int16_t>(type), nullptr, version, 101, 1, 1);
    CloseDrawingFile(file, type);
    return ok;
}

} // namespace

ToolDrawing::ToolDrawing() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (int i = 0; i < 8; ++i)
        SYS_ScriptBoxAnswer(SysButtonOk);
    gWindowView = &view;
    gAppState = &state;
    gDrawing = &drawing;
    gLayers = &layers;
}

ToolDrawing::~ToolDrawing() {
    drawing.Clear(true);
    SYS_EndScriptedAnswers();
    gDrawing = nullptr;
    gLayers = nullptr;
    gAppState = nullptr;
    gWindowView = nullptr;
}

bool ToolDrawing::Read(const char* path) {
    const std::string narrow = path;
    const std::u16string wide(narrow.begin(), narrow.end());
    return ReadAs(wide, kFileBinaryDrawing) || ReadAs(wide, kFileTextDrawing);
}

bool ToolDrawing::ReadArguments(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <drawing file>\n", argv[0]);
        return false;
    }
    if (!Read(argv[1])) {
        std::fprintf(stderr, "%s does not open as a drawing\n", argv[1]);
        return false;
    }
    return true;
}
