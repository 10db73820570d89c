// The print layout record: defaults, size accessors and the versioned file record.
#include "Views/PrintLayout.h"

#include "Files/FileValues.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Platform/SysPrint.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdlib>

namespace {

// Read compares this number for equality, so raising it makes Read turn away every layout record
// written under the old one. The flags carry their own number in the middle of the record, checked
// separately.
constexpr int16_t kLayoutVersion = 1;
constexpr int16_t kFlagsVersion = 1;

} // namespace

// The unit is looked up once, at construction; a later change of unit leaves an existing layout's
// sizes alone.
PrintLayout::PrintLayout() : PrintLayout(IsMetricUnit(GetDrawingUnit())) {}

PrintLayout::PrintLayout(bool metric) {
    if (metric) {
        // The minus sign marks an automatic size while the magnitude still serves as a size in
        // inches: 210 mm is stored as about -8.27, so IsHeightAutomatic answers true and
        // GetHeight(true) gives 8.27. Without metric the header's -8.0 and -10.5 stay.
        height = -210.0 / kMillimetresPerInch;
        width = -297.0 / kMillimetresPerInch;
    }
}

int16_t PrintLayout::Write(std::FILE* file, int16_t type, int passCode) const {
    if (passCode == 0 || passCode == 1)
        return kRecordDone;
    // Read takes the values back in exactly this order and with matching types, so a field added
    // or moved here must change there too, under a new version number.
    WriteShortValue(file, type, kLayoutVersion);
    WriteDoubleValue(file, type, origin.x);
    WriteDoubleValue(file, type, origin.y);
    WriteDoubleValue(file, type, origin.z);
    WriteLongValue(file, type, sizeChoice);
    WriteDoubleValue(file, type, sizeValue);
    WriteBoolValue(file, type, showSheet != 0);
    WriteBoolValue(file, type, multiPage != 0);
    WriteBoolValue(file, type, printBackground != 0);
    WriteBoolValue(file, type, fitSelection != 0);
    WriteDoubleValue(file, type, overlap);
    WriteBoolValue(file, type, landscape != 0);
    // Written with its sign, so that an automatic size is still automatic after reading.
    WriteDoubleValue(file, type, height);
    WriteDoubleValue(file, type, width);
    WriteDoubleValue(file, type, scale);
    WriteShortValue(file, type, kFlagsVersion);
    // The array's length decides how many values the record holds; resizing it changes the file
    // format.
    for (int16_t flag : printFlags.flags)
        WriteBoolValue(file, type, flag != 0);
    return kRecordDone;
}

int16_t PrintLayout::Read(std::FILE* file, int16_t type) {
    if (ReadShortValue(file, type) != kLayoutVersion)
        return kRecordNotThis;
    origin.x = ReadDoubleValue(file, type);
    origin.y = ReadDoubleValue(file, type);
    origin.z = ReadDoubleValue(file, type);
    sizeChoice = ReadLongValue(file, type);
    sizeValue = ReadDoubleValue(file, type);
    showSheet = ReadBoolValue(file, type);
    multiPage = ReadBoolValue(file, type);
    printBackground = ReadBoolValue(file, type);
    fitSelection = ReadBoolValue(file, type);
    overlap = ReadDoubleValue(file, type);
    landscape = ReadBoolValue(file, type);
    height = ReadDoubleValue(file, type);
    width = ReadDoubleValue(file, type);
    scale = ReadDoubleValue(file, type);
    if (ReadShortValue(file, type) != kFlagsVersion)
        return kRecordNotThis;
    for (int16_t& flag : printFlags.flags)
        flag = ReadBoolValue(file, type);
    return kRecordDone;
}

double PrintLayout::GetWidth(bool absolute) const {
    return absolute ? std::fabs(width) : width;
}

double PrintLayout::GetHeight(bool absolute) const {
    return absolute ? std::fabs(height) : height;
}

double PrintLayout::PageSizeAtScale(double& outWidth, double& outHeight, double atScale) const {
    // Zero, a negative number and NaN all fail this test and fall back to the stored scale. With
    // the default width of -10.5, atScale 0.5 gives 10.5 / 0.5 = 21 model units.
    const double used = atScale > 0.0 ? atScale : scale;
    outWidth = std::fabs(width) / used;
    outHeight = std::fabs(height) / used;
    return used;
}

void PrintLayout::SetLandscape(bool flag) {
    landscape = flag;
    // Read and CopyFrom assign landscape without telling the printer; this method does both.
    SYS_SetPrintLandscape(flag);
}

void PrintLayout::CopyFrom(const PrintLayout& other) {
    // Taken before the whole-object assignment below, which overwrites it.
    const int32_t keptChoice = sizeChoice;
    *this = other;
    sizeChoice = keptChoice;
}

bool IsNearPrintOrigin(int32_t x, int32_t y) {
    const PrintLayout* layout = gAppState ? gAppState->printLayout : nullptr;
    if (!layout || !layout->showSheet || !(layout->scale > 0.0) || !gCurrentView)
        return false;
    int32_t px = 0, py = 0;
    // The origin is placed on the view plane at depth 0; its z plays no part.
    gCurrentView->ViewPlaneToScreen(layout->origin.x, layout->origin.y, 0.0, &px, &py);
    // Strict comparison: an offset of 3 pixels counts as near, 4 does not.
    return std::abs(x - px) < 4 && std::abs(y - py) < 4;
}
