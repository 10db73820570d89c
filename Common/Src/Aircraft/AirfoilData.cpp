// Airfoil library, airfoil file reader and section record.
#include "Aircraft/AirfoilData.h"

#include "Aircraft/NacaAirfoil.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/FolderFileList.h"
#include "Files/SystemFolders.h"
#include "Foundation/StringTable.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"
#include "Shell/MessageBox.h"
#include "UserIo/RectOps.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int kLineChars = 253;
// The fourth line of a contour listed from the trailing edge lies near x = 1, that of a counted file
// at the leading edge.
constexpr double kContourThreshold = 0.45;

FolderFileList* gAirfoilLibrary = nullptr;

// One line of at most kLineChars characters (the rest of a longer line is dropped), without its line
// end; false at the end of the file.
bool ReadLine(std::FILE* file, char (&line)[kLineChars + 1], int* length) {
    int n = 0;
    int c = std::getc(file);
    // Only an end of file before the first character ends the reading. An empty line gives true
    // with length 0, and a last line without a line end is still delivered.
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        if (n < kLineChars)
            line[n++] = char(c);
        // Reading goes on when the line is full, so that the next call starts on the next line and
        // the callers' line counting stays right.
        c = std::getc(file);
    }
    if (n > 0 && line[n - 1] == '\r')
        --n;
    line[n] = 0;
    *length = n;
    return true;
}

// std::from_chars takes neither leading white space nor a plus sign, so both are passed over
// first. On success p moves just behind the number, where the next call goes on; on failure it
// stays. Commas are not skipped: "0.5, 0.1" fails on its second number.
bool ReadNumber(const char*& p, const char* end, double* value) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f'))
        ++p;
    const char* start = p;
    if (start < end && *start == '+')
        ++start;
    double v = 0;
    const auto result = std::from_chars(start, end, v, std::chars_format::general);
    // A point must be a finite number: a text that reads as infinity or not-a-number is no point.
    if (result.ec != std::errc() || !std::isfinite(v))
        return false;
    p = result.ptr;
    *value = v;
    return true;
}

// The two numbers a line starts with; anything after them is ignored.
bool ReadPair(const char* line, double* x, double* y) {
    const char* p = line;
    const char* end = line + std::strlen(line);
    return ReadNumber(p, end, x) && ReadNumber(p, end, y);
}

// A count of line 2 as an index: truncated toward zero, kept within a range no file reaches.
int Truncate(double value) {
    // Converting a double outside the range of int is undefined, so large values are cut before
    // the cast. 17.9 becomes 17.
    if (value > 1e6)
        return 1000000;
    if (value < -1e6)
        return -1000000;
    return int(value);
}

std::FILE* OpenAirfoilFile(const char16_t* path) {
    return OpenDrawingFile(kFileTextData, kFileModeRead, path, nullptr);
}

bool ReadFormatOne(std::FILE* file, Vec3* upper, Vec3* lower, int16_t* upperCount, int16_t* lowerCount) {
    char line[kLineChars + 1];
    int length = 0;
    for (int skip = 0; skip < 2; ++skip)
        if (!ReadLine(file, line, &length))
            break;
    int n = 0;
    // The room is tested before a line is read. A line that does not start with two numbers is
    // passed over and does not end the table.
    while (n < kAirfoilSidePoints && ReadLine(file, line, &length)) {
        double x = 0, y = 0;
        // Percent of the chord becomes a fraction: the line "50 6" gives (0.5, 0.06), which the
        // loop below mirrors to (0.5, -0.06) for the lower side.
        if (ReadPair(line, &x, &y))
            upper[n++] = Vec3{x * 0.01, y * 0.01, 0};
    }
    for (int i = 0; i < n; ++i)
        lower[i] = Vec3{upper[i].x, -upper[i].y, 0};
    *upperCount = *lowerCount = int16_t(n);
    return true;
}

bool ReadCounted(std::FILE* file, Vec3* upper, Vec3* lower, int16_t* upperCount, int16_t* lowerCount) {
    char line[kLineChars + 1];
    int length = 0;
    Vec3* current = upper;
    int index = 0;
    // Negative counts match no index, so neither side can end before the second line has given the
    // real counts.
    double upperFile = -10, lowerFile = -10;
    int reportedUpper = 0;
    int storedLower = 0;
    for (int lineIndex = 0; ReadLine(file, line, &length); ++lineIndex) {
        // Short lines are skipped but still advance lineIndex, so the counts must stand on the
        // file's second line, and the third is ignored whatever it holds.
        if (length < 3 || lineIndex == 0 || lineIndex == 2)
            continue;
        double a = 0, b = 0;
        if (!ReadPair(line, &a, &b))
            return false;
        if (lineIndex == 1) {
            upperFile = a;
            lowerFile = b;
            continue;
        }
        // The change of side waits for the first point after the upper list. With counts 17 and
        // 15, the 18th pair becomes lower[0].
        if (current == upper && index == Truncate(upperFile)) {
            reportedUpper = index;
            current = lower;
            index = 0;
            upperFile = -1;
        }
        if (index < kAirfoilSidePoints) {
            current[index++] = Vec3{a, b, 0};
            if (current == lower)
                storedLower = index;
        }
        // The test of reportedUpper keeps the loop going while the upper list passes the lower
        // count. With 17 and 15 the loop would otherwise end at the 15th upper point.
        if (double(index) == lowerFile && reportedUpper != 0)
            break;
    }
    // A file that ends before its lower list is complete reports the points it gave, not the count it
    // announced: the callers build curves from that many points.
    int reportedLower = Truncate(lowerFile);
    if (reportedLower > storedLower)
        reportedLower = storedLower;
    *upperCount = int16_t(reportedUpper);
    *lowerCount = int16_t(reportedLower < 0 ? 0 : reportedLower);
    return true;
}

// The whole outline goes into upper as one list; the lower count of 0 tells callers that there is
// no second side.
bool ReadContour(std::FILE* file, Vec3* upper, int16_t* upperCount, int16_t* lowerCount) {
    char line[kLineChars + 1];
    int length = 0;
    int n = 0;
    for (int lineIndex = 0; ReadLine(file, line, &length); ++lineIndex) {
        if (length < 3)
            continue;
        double x = 0, y = 0;
        if (!ReadPair(line, &x, &y)) {
            // Only the first line may fail to parse. One that does begin with two numbers is
            // stored as a point.
            if (lineIndex == 0)
                continue; // the name
            return false;
        }
        // Points beyond the room are dropped, but their lines are still parsed, so a damaged line
        // further down still fails the file.
        if (n < kAirfoilSidePoints)
            upper[n++] = Vec3{x, y, 0};
    }
    *upperCount = int16_t(n);
    *lowerCount = 0;
    return true;
}

} // namespace

int16_t DetectAirfoilLayout(const char16_t* path) {
    if (!path)
        return 0;
    std::FILE* file = OpenAirfoilFile(path);
    if (!file)
        return 0;
    // Four lines decide the layout, and a shorter file gives 0. They are held here, so the file
    // can be closed before they are examined.
    char lines[4][kLineChars + 1];
    int length = 0;
    for (auto& line : lines) {
        if (!ReadLine(file, line, &length)) {
            CloseDrawingFile(file, kFileTextData);
            return 0;
        }
    }
    CloseDrawingFile(file, kFileTextData);
    // The mark is tested first because the fourth line of a percent table can also start with two
    // numbers and would then be taken for one of the other layouts.
    if (std::strstr(lines[0], "FORMAT 1"))
        return 1;
    double x = 0, y = 0;
    if (!ReadPair(lines[3], &x, &y))
        return 0;
    // A fourth line of "0.95 0.01" gives 3, one of "0.0 0.0" gives 2.
    return x >= kContourThreshold ? 3 : 2;
}

bool ReadAirfoilFile(const char16_t* path, Vec3* upper, Vec3* lower, int16_t* upperCount,
                     int16_t* lowerCount) {
    // Cleared before the arguments are checked, so that a count that was passed in is 0 on every
    // early return.
    if (upperCount)
        *upperCount = 0;
    if (lowerCount)
        *lowerCount = 0;
    if (!path || !upper || !lower || !upperCount || !lowerCount)
        return false;
    const int16_t layout = DetectAirfoilLayout(path);
    if (layout == 0)
        return false;
    // Detection used and closed its own handle. The readers count lines from the top, so they need
    // the file freshly opened.
    std::FILE* file = OpenAirfoilFile(path);
    if (!file)
        return false;
    bool read = false;
    switch (layout) {
    case 1:
        read = ReadFormatOne(file, upper, lower, upperCount, lowerCount);
        break;
    case 2:
        read = ReadCounted(file, upper, lower, upperCount, lowerCount);
        break;
    default:
        read = ReadContour(file, upper, upperCount, lowerCount);
        break;
    }
    CloseDrawingFile(file, kFileTextData);
    // A reader can fail after storing some points. These remain in the arrays, and the zero counts
    // mark them as not to be used.
    if (!read)
        *upperCount = *lowerCount = 0;
    return read;
}

AirfoilData::AirfoilData() {
    // The point arrays stay uninitialised, so only entries below a side's count may be read.
    upper.count = 0;
    lower.count = 0;
}

void AirfoilData::Reset() {
    upper.count = 0;
    lower.count = 0;
    message = String();
}

bool AirfoilData::LoadFile(const char16_t* path) {
    Reset();
    if (ReadAirfoilFile(path, upper.points, lower.points, &upper.count, &lower.count))
        return true;
    message = StringRef(StringNo(5865)).GetString();
    return false;
}

bool AirfoilData::Generate(int16_t series, int16_t spacing, int16_t pointCount, const char16_t* designation) {
    Reset();
    // The generator writes N points per side; the record never holds more than its room.
    Vec3 up[kNacaMaxPoints > kAirfoilSidePoints ? kNacaMaxPoints : kAirfoilSidePoints];
    Vec3 down[kNacaMaxPoints > kAirfoilSidePoints ? kNacaMaxPoints : kAirfoilSidePoints];
    if (!GenerateNacaAirfoil(series, spacing, pointCount, designation, up, down)) {
        message = NacaErrorText();
        return false;
    }
    const int16_t count = pointCount > kAirfoilSidePoints ? int16_t(kAirfoilSidePoints - 1) : pointCount;
    for (int i = 0; i < count; ++i) {
        upper.points[i] = up[i];
        lower.points[i] = down[i];
    }
    upper.count = lower.count = count;
    return true;
}

// The returned pointer leads into the record's own message, not into the copy, so it must not be
// kept across Reset, LoadFile or Generate, which replace the message.
const char16_t* AirfoilData::GetMessage(String* text) const {
    if (text)
        *text = message;
    return message.IsEmpty() ? nullptr : message.Text();
}

void AirfoilData::DrawPreview(const IntRect& rect, int16_t markers) const {
    for (const AirfoilSide* side : {&upper, &lower}) {
        // Sides of fewer than 3 points are left out, such as the empty lower side of a contour.
        if (side->count < 3)
            continue;
        IntRect r = rect;
        RectInset(r, 3, 3, false);
        // The width scales both axes, which keeps the section's proportions; the height sets only
        // the middle line. With r from 3 to 203 and middle at 50, the point (0.5, 0.125) lands at
        // (103, 25), since window y grows downwards.
        const double scale = double(r.right - r.left);
        const int32_t middle = (r.top + r.bottom) / 2;
        int32_t lastX = 0, lastY = 0;
        for (int i = 0; i < side->count; ++i) {
            const int32_t px = int32_t(r.left + scale * side->points[i].x);
            const int32_t py = int32_t(middle - scale * side->points[i].y);
            if (markers)
                SYS_FillEllipse(2, px - 2, py - 2, px + 2, py + 2, 0);
            if (i > 0)
                SYS_DrawLine(lastX, lastY, px, py);
            lastX = px;
            lastY = py;
        }
    }
}

namespace AirfoilLibrary {

bool Ensure() {
    if (gAirfoilLibrary)
        return true;
    gAirfoilLibrary = new (std::nothrow) FolderFileList(kAirfoilFolderKind, u"", true);
    if (!gAirfoilLibrary) {
        ShowMessageBox(1, StringRef(StringNo(41)).GetString(), StringRef(StringNo(42)).GetString());
        return false;
    }
    // Sorted once, when the list is made; the indexes given to GetName count in this order.
    gAirfoilLibrary->Sort();
    return true;
}

// This does not make the list: before Ensure it gives 0, just as for an empty folder.
int Count() {
    return gAirfoilLibrary ? gAirfoilLibrary->GetCount() : 0;
}

bool GetName(int index, String& name, bool fullPath) {
    if (!Ensure()) {
        name = String();
        return false;
    }
    if (fullPath)
        return gAirfoilLibrary->GetFullPath(index, name);
    if (!gAirfoilLibrary->GetName(index, name)) {
        name = String();
        return false;
    }
    return true;
}

void Release() {
    delete gAirfoilLibrary;
    // Ensure goes by this pointer; left set, it would report the deleted list as ready.
    gAirfoilLibrary = nullptr;
}

} // namespace AirfoilLibrary
