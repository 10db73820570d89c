// Import of grid surface files: the counts line, the point lines, and the surface fitted through them.
#include "Solids/GridSurfaceFile.h"

#include "AcisGEI/AcisSplineSurface.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Foundation/Memory.h"
#include "Foundation/ModelRange.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextLines.h"
#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kFirstLineBytes = 256;
constexpr int kPointLineBytes = 1024;
constexpr int kGridFileType = 11;
constexpr int kReadMode = 20;
constexpr double kFitTolerance = 0.1;
// The shortest point line, "0 0 0", and the line end that parts it from the next.
constexpr int64_t kLeastPointBytes = 6;
constexpr int32_t kNoSurfaceFits = 5930;
constexpr int32_t kImportCaption = 5932;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// One "%ld" as the C library reads it (blanks, a sign, digits) into 64 bits, so that a count beyond 32
// bits is seen rather than wrapped; false without a digit. Digits past 64 bits keep it out of range.
bool ScanCount(const char*& p, int64_t* value) {
    while (IsBlank(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        v = v > (int64_t{1} << 40) ? v : v * 10 + (*p - '0');
    *value = negative ? -v : v;
    return true;
}

// "%lf %lf %lf": three numbers in C notation at the start of the line, whatever follows.
bool ScanPoint(const char* p, Vec3* point) {
    double v[3];
    for (double& d : v) {
        const char* end = p;
        d = NarrowStrToDouble(p, &end);
        if (end == p)
            return false;
        p = end;
    }
    // A point at infinity or no number at all cannot be fitted: the line is no point.
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
        return false;
    point->Set(v[0], v[1], v[2]);
    return true;
}

// The bytes from the reader's place to the end of the file; -1 when the file cannot tell.
int64_t BytesLeft(std::FILE* file) {
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, at, SEEK_SET) != 0 || end < at)
        return -1;
    return end - at;
}

// The reason in a box; a count that was wrong is shown with the count the first line asked for.
void ShowFailure(int32_t number, int32_t found = 0, int32_t rows = 0, int32_t columns = 0,
                 const String& file = String()) {
    String text;
    if (number == kGridPointCountWrong) {
        text.Format(StringRef(number).GetString().Text(), found, rows, columns);
    } else if (number == kGridPointOutOfRange) {
        String range;
        range.Format(u"%g", kLargestModelSize);
        text.Format(StringRef(number).GetString().Text(), found, file.Text(), range.Text());
    } else {
        text = StringRef(number).GetString();
    }
    ShowMessageBox(1, text, StringRef(kImportCaption).GetString());
}

} // namespace

int16_t ReadSurfacePointGrid(std::FILE* file, int32_t* rows, int32_t* columns, Vec3** points,
                             int32_t* failure, int32_t* pointsRead) {
    int32_t ignored = 0;
    if (!failure)
        failure = &ignored;
    *failure = 0;
    if (pointsRead)
        *pointsRead = 0;
    if (points)
        *points = nullptr;
    if (!file || !rows || !columns || !points) {
        *failure = kGridFirstLineUnreadable;
        return 0;
    }
    char line[kPointLineBytes];
    int64_t counts[2] = {0, 0};
    const char* p = line;
    if (!ReadNarrowLine(file, line, kFirstLineBytes + 1) || !ScanCount(p, &counts[0]) ||
        !ScanCount(p, &counts[1])) {
        *failure = kGridFirstLineUnreadable;
        return 0;
    }
    *rows = counts[0] >= INT32_MIN && counts[0] <= INT32_MAX ? static_cast<int32_t>(counts[0]) : 0;
    *columns = counts[1] >= INT32_MIN && counts[1] <= INT32_MAX ? static_cast<int32_t>(counts[1]) : 0;
    // The counts come from the file: before anything is allocated for them they must be a grid that the
    // rest of the file could hold at all.
    const int64_t left = BytesLeft(file);
    if (counts[0] < 1 || counts[1] < 1 || counts[0] > INT32_MAX || counts[1] > INT32_MAX || left < 0 ||
        counts[0] > (left + 1) / kLeastPointBytes || counts[1] > (left + 1) / kLeastPointBytes ||
        counts[0] * counts[1] > (left + 1) / kLeastPointBytes) {
        *failure = kGridCountsOutOfRange;
        return 0;
    }
    const int64_t wanted = counts[0] * counts[1];
    auto* grid = static_cast<Vec3*>(AllocBlock(static_cast<size_t>(wanted) * sizeof(Vec3)));
    if (!grid) {
        *failure = kGridNoMemory;
        return 0;
    }
    int64_t read = 0;
    while (ReadNarrowLine(file, line, kPointLineBytes)) {
        Vec3 point;
        // A line longer than the buffer arrives in pieces; each piece counts as a line of its own, as the
        // fixed buffer of a line reader would take it.
        if (!ScanPoint(line, &point))
            continue;
        // A point no surface can be fitted through stops the read: it is never handed to the kernel.
        if (!InModelRange(point)) {
            FreeBlock(grid);
            if (pointsRead)
                *pointsRead = static_cast<int32_t>(read < INT32_MAX ? read + 1 : INT32_MAX);
            *failure = kGridPointOutOfRange;
            return 0;
        }
        if (read < wanted)
            grid[read] = point;
        ++read;
    }
    if (pointsRead)
        *pointsRead = static_cast<int32_t>(read < INT32_MAX ? read : INT32_MAX);
    if (read != wanted) {
        FreeBlock(grid);
        *failure = kGridPointCountWrong;
        return 0;
    }
    *points = grid;
    return 1;
}

int16_t ImportGridSurfaceFile(const DrawingFileName& name) {
    ShowPrompt(4, 0, StringRef(4381).GetString());
    String path;
    name.GetFullPath(path);
    std::FILE* file = OpenDrawingFile(kGridFileType, kReadMode, path.Text(), nullptr);
    if (!file) {
        ShowPrompt(4, 0, StringRef(4382).GetString());
        return 0;
    }
    int32_t rows = 0, columns = 0, failure = 0, found = 0;
    Vec3* points = nullptr;
    int16_t added = 0;
    if (!ReadSurfacePointGrid(file, &rows, &columns, &points, &failure, &found)) {
        ShowFailure(failure, found, rows, columns, name.name);
    } else {
        auto* surface = new SurfaceEntity;
        surface->attributes.subtype = 225;
        std::vector<double> xyz(static_cast<size_t>(rows) * columns * 3);
        for (size_t i = 0; i < xyz.size() / 3; ++i) {
            xyz[3 * i] = points[i].x;
            xyz[3 * i + 1] = points[i].y;
            xyz[3 * i + 2] = points[i].z;
        }
        if (!AcisFitSurface(rows, columns, kFitTolerance, xyz.data(), surface) || !surface->Regenerate() ||
            !gDrawing) {
            surface->DeleteThis(1);
            ShowFailure(kNoSurfaceFits);
        } else {
            const bool ownGroup = BeginImportUndo(name.name);
            gDrawing->AddEntity(surface);
            surface->RecordUndo(4, 0);
            if (ownGroup)
                EndUndo();
            added = 1;
        }
        FreeBlock(points);
    }
    CloseDrawingFile(file, kGridFileType);
    ShowPrompt(4, 0, StringRef(4383).GetString());
    if (added && gCurrentView)
        gCurrentView->ViewCommand(24);
    return added;
}
