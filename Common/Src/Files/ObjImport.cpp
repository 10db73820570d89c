// The OBJ import: a Wavefront OBJ text file checked line by line, its vertices and faces made into one
// mesh entity; the first syntax error goes to the message log.
#include "Files/ObjImport.h"

#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/IndexedMesh.h"
#include "Files/MeshTranslators.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextLines.h"
#include "Model/EntityList.h"
#include "Shell/ErrorLog.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Solids/MeshEntity.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kObjLineSize = 2047;

bool IsObjBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next number after `cursor`: it starts at the next digit or "-" and runs to the next blank. False
// when the line ends before one starts, and for a value that no mesh point (a float) can hold.
bool NextObjNumber(const char*& cursor, double& out) {
    while (*cursor && !std::isdigit(static_cast<unsigned char>(*cursor)) && *cursor != '-')
        ++cursor;
    if (!*cursor)
        return false;
    out = std::strtod(cursor, nullptr);
    while (*cursor && !IsObjBlank(*cursor))
        ++cursor;
    return std::isfinite(out) && std::fabs(out) <= 3.0e38;
}

// The vertex numbers of a face line's references, each made 0-based.
bool ReadObjFace(const char* cursor, std::vector<int64_t>& corners) {
    while (*cursor) {
        while (IsObjBlank(*cursor))
            ++cursor;
        if (!*cursor)
            break;
        char* end = nullptr;
        const long long number = std::strtoll(cursor, &end, 10);
        if (end == cursor)
            return false;
        corners.push_back(int64_t(number) - 1);
        cursor = end;
        while (*cursor && !IsObjBlank(*cursor))
            ++cursor;
    }
    return true;
}

void ReportObjVertexOutside(ObjProblem& problem, const String& path, long line) {
    problem.text.Format(u"%s '%s', line %ld", StringRef(852).GetString(), path, static_cast<int32_t>(line));
    problem.number = 0;
}

} // namespace

int16_t ReadObjLines(std::FILE* file, const String& path, ObjContents& contents, ObjProblem& problem) {
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    char line[kObjLineSize];
    long number = 0;
    auto syntaxError = [&](int code) {
        problem.text.Format(u"Syntax error file '%s', line %ld", path, static_cast<int32_t>(number));
        problem.number = code;
        return 0;
    };
    while (ReadNarrowLine(file, line, sizeof line)) {
        ++number;
        SpinWaitCursor();
        ShowProgress(String(u"Importing OBJ..."), static_cast<int32_t>(length),
                     static_cast<int32_t>(std::ftell(file)));
        const char* cursor = line;
        while (IsObjBlank(*cursor))
            ++cursor;
        const char* keyword = cursor;
        while (*cursor && !IsObjBlank(*cursor))
            ++cursor;
        const size_t keywordLength = size_t(cursor - keyword);
        if (keywordLength == 0)
            continue;
        // Groups have no effect: every face goes to the one mesh.
        if (keyword[0] == 'g')
            continue;
        if (std::strncmp(keyword, "vn", 2) == 0 || (keyword[0] == 'v' && keyword[1] != 't')) {
            const bool normal = keyword[1] == 'n';
            double xyz[3];
            for (int k = 0; k < 3; ++k)
                if (!NextObjNumber(cursor, xyz[k]))
                    return syntaxError((normal ? 237 : 321) + 24 * k);
            if (!normal)
                contents.vertices.insert(contents.vertices.end(), xyz, xyz + 3);
            continue;
        }
        if ((keywordLength == 1 && keyword[0] == 'f') ||
            (keywordLength == 2 && std::strncmp(keyword, "fo", 2) == 0)) {
            std::vector<int64_t> corners;
            if (!ReadObjFace(cursor, corners))
                return syntaxError(0);
            for (int64_t corner : corners)
                if (corner < 0 || corner >= int64_t(INT32_MAX)) {
                    ReportObjVertexOutside(problem, path, number);
                    return 0;
                }
            contents.faces.push_back(-1); // each face is its corners after a -1
            for (int64_t corner : corners)
                contents.faces.push_back(int32_t(corner));
            contents.faceLines.push_back(number);
        }
    }
    return 1;
}

int16_t ImportObjFile(const DrawingFileName& file) {
    String path;
    file.GetFullPath(path);
    std::FILE* stream = OpenDrawingFile(kTextDataFile, 20, path.Text(), nullptr);
    if (!stream) {
        String text;
        text.Format(u"Unable to open file '%s'", file.name);
        LogError(text, u"OBJ", 494);
        return 0;
    }
    ObjContents contents;
    ObjProblem problem;
    const int16_t read = ReadObjLines(stream, path, contents, problem);
    EndProgress(1);
    CloseDrawingFile(stream, kTextDataFile);
    MeshEntity* mesh = nullptr;
    if (!read || !MakeObjMesh(contents, path, &mesh, problem)) {
        // The log keeps the error; the box tells the user at once, as the log shows only when set up to.
        LogError(problem.text, u"OBJ", problem.number);
        ShowMessageBox(1, problem.text, StringRef(813).GetString());
        return 0;
    }
    if (mesh)
        AddMeshesToDrawing({mesh});
    return 1;
}

bool MakeObjMesh(const ObjContents& contents, const String& path, MeshEntity** mesh, ObjProblem& problem) {
    *mesh = nullptr;
    const size_t vertexCount = contents.vertices.size() / 3;
    std::vector<IndexedFace> faces;
    size_t faceNumber = 0;
    for (size_t k = 0; k < contents.faces.size();) {
        // contents.faces[k] is the -1 that opens a face.
        size_t end = k + 1;
        while (end < contents.faces.size() && contents.faces[end] != -1)
            ++end;
        const int32_t* corners = contents.faces.data() + k + 1;
        const size_t count = end - k - 1;
        for (size_t c = 0; c < count; ++c)
            if (size_t(corners[c]) >= vertexCount) {
                ReportObjVertexOutside(problem, path, contents.faceLines[faceNumber]);
                return false;
            }
        // Faces of more than four corners are fanned from their first; lines and points make no face.
        if (count == 3 || count == 4)
            faces.push_back({corners[0], corners[1], corners[2], count == 4 ? corners[3] : -1});
        else
            for (size_t c = 1; count > 4 && c + 1 < count; ++c)
                faces.push_back({corners[0], corners[c], corners[c + 1], -1});
        k = end;
        ++faceNumber;
    }
    if (faces.empty())
        return true;
    *mesh = MakeIndexedMesh(contents.vertices, faces);
    if (!*mesh)
        problem.text.Format(u"Not enough memory for the mesh of file '%s'", path);
    return *mesh != nullptr;
}
