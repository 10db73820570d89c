/*
 * Runs a pick loop that turns each selection into one text file of point lists. The point count
 * lives in gExportPointCount, which the prompt callback updates while the loop runs, and the
 * distribution is read from the prompt bar once per file. Each curve passes through a sampler
 * chosen by the distribution and then through the block writer, while polylines skip the sampler.
 * The callback must be removed when the command ends, because it can set the command state.
 */
#include "Aircraft/ExportCurves.h"

#include "Aircraft/AnalysisPick.h"
#include "Aircraft/AnalysisTexts.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Foundation/Utf8Text.h"
#include "Model/AppState.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/DialogBase.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PointInput.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr uint32_t kExportCountLabel = StringNo(415);
constexpr uint32_t kExportDefaultName = StringNo(605);
constexpr uint32_t kExportDistributionLabel = StringNo(4478);
constexpr uint32_t kExportPrompt = StringNo(5528);
constexpr int16_t kDistributionList = 79;
constexpr int32_t kSplineFileFormat = 15;
constexpr int kExportCurveKinds = 1;
constexpr int kExportPointKind = 8;
constexpr int kExportPolylineKind = 9;
constexpr int kExportBSplineKind = 17;
constexpr int kExportCurveFamily = 1;
constexpr int kExportFileWrite = 21;
constexpr double kExportHalfPi = 1.5707963267948966;
constexpr double kExportPi = 3.141592653589793;

// The arc length of point i of n for the distributions that space points along the curve.
double ArcLengthAt(int16_t distribution, int32_t i, int32_t n, double length) {
    // n must be at least 2, since n - 1 is a divisor; the caller's clamp sees to that. With n = 5,
    // length 10 and i = 1, choice 2 gives 0.76, choice 3 gives 3.83, choice 4 gives 1.46 and the
    // default 2.5.
    const double f = double(i) / double(n - 1);
    switch (distribution) {
    case 2:
        return (1 - std::cos(i * (kExportHalfPi / (n - 1)))) * length;
    case 3:
        return std::cos(kExportHalfPi - i * (kExportHalfPi / (n - 1))) * length;
    case 4:
        return (0.5 - 0.5 * std::cos(i * (kExportPi / (n - 1)))) * length;
    default:
        return f * length;
    }
}

// The curve's own defining points: an interpolating B-spline's through points, else its simplified form's.
void DefiningPoints(CurveEntity* curve, std::vector<Vec3>& points) {
    if (curve->Kind() == kExportBSplineKind && curve->attributes.subtype == 1) {
        // The last two entries of the point array are not through points and are left off, so an
        // array of 12 yields 10. With two entries or fewer the result stays empty, and the caller
        // treats that as no points.
        if (curve->points && curve->pointCount > 2)
            points.assign(curve->points, curve->points + (curve->pointCount - 2));
        return;
    }
    CurveEntity* simple = nullptr;
    if (SimplifyCurve(curve, &simple, 1) && simple && simple->points && simple->pointCount > 0) {
        // The simplified form can itself be an interpolating B-spline, so the same two entries
        // come off here. The max below guards the iterator range: one entry less two would give
        // -1.
        const int32_t count =
            simple->pointCount -
            (simple->Kind() == kExportBSplineKind && simple->attributes.subtype == 1 ? 2 : 0);
        points.assign(simple->points, simple->points + std::max(count, 0));
    }
    // SimplifyCurve may hand back the curve itself, which belongs to the drawing and must not be
    // deleted. Only a separate result is released here, after its points were copied.
    if (simple && simple != curve)
        simple->DeleteThis(1);
}

// Points at evenly spaced x between the curve's ends: each station's first crossing; a station the curve
// does not cross takes the straight blend of the nearest stations that it does.
void EvenInX(CurveEntity* curve, int32_t n, std::vector<Vec3>& points) {
    Vec3 start, end;
    if (!curve->Evaluate(0, 0, &start, nullptr) || !curve->Evaluate(0, 1, &end, nullptr))
        return;
    // Needs n of at least 2, so that front and back are separate stations. Both count as found
    // from the start, which is what FillMissingStations requires of its ends.
    points.assign(size_t(n), Vec3{0, 0, 0});
    std::vector<bool> found(size_t(n), false);
    points.front() = start;
    points.back() = end;
    found.front() = found.back() = true;
    for (int32_t i = 1; i + 1 < n; ++i) {
        // With ends at x = 2 and x = 10 and n = 5, the inner stations lie at 4, 6 and 8. The plane
        // at each one is perpendicular to the x axis.
        const double x = start.x + (end.x - start.x) * double(i) / double(n - 1);
        Vec3 crossings[10];
        int16_t count = 0;
        if (SliceBodyWithPlane(curve, Vec3{x, 0, 0}, Vec3{1, 0, 0}, crossings, &count) && count > 0) {
            points[size_t(i)] = crossings[0];
            found[size_t(i)] = true;
        }
    }
    FillMissingStations(points, found);
}

void WriteTextLine(std::FILE* file, const char* key, const std::string& value) {
    std::fprintf(file, "//## %s=%s\n", key, value.c_str());
}

} // namespace

void ExportedCurvePoints(DrawingEntity* entity, int32_t n, int16_t distribution, std::vector<Vec3>& points,
                         bool* cut) {
    points.clear();
    if (cut)
        *cut = false;
    if (!entity || entity->GetFamily() != kExportCurveFamily)
        return;
    auto* curve = static_cast<CurveEntity*>(entity);
    // After this clamp the sampled distributions cannot pass the maximum, so the cut further down
    // concerns only distribution 5, which ignores n.
    n = std::clamp<int32_t>(n, kMinExportPoints, kMaxExportPoints);
    if (distribution == 5) {
        DefiningPoints(curve, points);
    } else if (distribution == 6) {
        EvenInX(curve, n, points);
    } else {
        const double length = curve->GetLength(0, 1);
        for (int32_t i = 0; i < n; ++i) {
            Vec3 p, tangent;
            double parameter = 0;
            // The start is asked for as exactly 0, because for distribution 3 the formula yields
            // cos(pi/2) times the length, which in doubles is tiny but not zero.
            if (!curve->PointAtLength(i == 0 ? 0 : ArcLengthAt(distribution, i, n, length), &p, &tangent,
                                      &parameter)) {
                // One failed station discards the whole curve, so a partial point list is never
                // returned.
                points.clear();
                return;
            }
            points.push_back(p);
        }
    }
    if (int32_t(points.size()) > kMaxExportPoints) {
        // The first 4000 points stay and the rest are dropped, so the end of the curve is lost:
        // 4500 points lose their last 500.
        points.resize(size_t(kMaxExportPoints));
        if (cut)
            *cut = true;
    }
}

void FillMissingStations(std::vector<Vec3>& points, const std::vector<bool>& found) {
    const size_t n = std::min(points.size(), found.size());
    // Index of the last station that really found a point. Filled stations never become it, so
    // each blend rests on found points only. With 0 and 3 found, station 1 gets t = 1/3 and
    // station 2 gets t = 2/3, both between points 0 and 3.
    size_t before = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        if (found[i]) {
            before = i;
            continue;
        }
        size_t after = i + 1;
        // The search stops at the last station without testing its flag, which is why that station
        // must hold a real point.
        while (after + 1 < n && !found[after])
            ++after;
        const double t = double(i - before) / double(after - before);
        points[i] = points[before] + t * (points[after] - points[before]);
    }
}

void WriteExportHeader(std::FILE* file) {
    WriteTextLine(file, "units", "in");
}

bool WriteExportedCurve(std::FILE* file, DrawingEntity* curve, int32_t count, int16_t distribution,
                        bool* cut) {
    if (cut)
        *cut = false;
    if (!file || !curve)
        return false;
    std::vector<Vec3> points;
    const bool polyline = curve->Kind() == kExportPolylineKind;
    if (polyline) {
        // Vertices are copied whole, with neither the count nor the maximum applied, so `cut`
        // stays false for a polyline.
        if (curve->points && curve->pointCount > 0)
            points.assign(curve->points, curve->points + curve->pointCount);
    } else {
        ExportedCurvePoints(curve, count, distribution, points, cut);
    }
    // Tested before anything is printed, so a curve without points leaves no trace in the file.
    if (points.empty())
        return false;
    // The entity's own label: an unlabelled curve gives an empty one, not its kind's default name.
    const std::string label = curve->HasNoName() ? std::string() : Utf8OfText(curve->GetLabelText());
    // The count on this line must equal the number of point lines below it, which is why the
    // points are gathered first.
    std::fprintf(file, "\n%s %ld %s\n", polyline ? "LINE" : "CURVE", long(points.size()), label.c_str());
    RgbColor color;
    curve->GetColor(color);
    String rgb;
    FormatRgbText(color.red, color.green, color.blue, rgb, u"rgb(", u")");
    WriteTextLine(file, "color", Utf8OfText(rgb));
    for (const Vec3& p : points)
        std::fprintf(file, "    %lf %lf %lf \n", p.x, p.y, p.z);
    return true;
}

void ExportPointCountChanged(const String* texts, const uint8_t*, uint8_t, int16_t) {
    int failed = 0;
    // Missing texts count as 0, which is out of range and takes the refusal path.
    const double x = texts ? texts[0].ToDouble(&failed) : 0;
    if (!failed && x >= kMinExportPoints && x <= kMaxExportPoints) {
        // The cast drops any fraction, so 12.7 is kept as 12. The range test before it keeps the
        // value within int16_t.
        gExportPointCount = int16_t(x);
        return;
    }
    SYS_Beep();
    const String label = StringRef(kExportCountLabel).GetString();
    // The field is defined again with the last accepted count, which the refused entry has not
    // changed.
    const double value = gExportPointCount;
    DefinePromptField(1, &label, &value, nullptr, 0);
    gCommandState = 1;
}

void ExportPickedCurves(const DynArray& curves) {
    DrawingFileName file;
    String name = StringRef(kExportDefaultName).GetString();
    name += u".txt";
    file.name = name;
    if (!SYS_SaveFileDialog(kSplineFileFormat, file))
        return;
    String path;
    file.GetFullPath(path);
    std::FILE* stream = OpenDrawingFile(kTextDataFile, kExportFileWrite, path.Text(), nullptr);
    if (!stream) {
        String text;
        text.Format(StringRef(kExportNotOpenedText).GetText(), &path);
        ShowMessageBox(1, text, StringRef(kExportCaptionText).GetString());
        return;
    }
    // Read once, so all curves of one file share the same distribution.
    const int16_t distribution = GetPromptFieldChoice(0);
    WriteExportHeader(stream);
    bool anyCut = false;
    for (int i = 0; i < curves.GetCount(); ++i) {
        auto* e = static_cast<DrawingEntity*>(curves.At(i));
        if (!e || e->GetFamily() != kExportCurveFamily)
            continue;
        // A fresh flag for each curve, gathered into anyCut, so that several cut curves still
        // raise a single message.
        bool cut = false;
        WriteExportedCurve(stream, e, gExportPointCount, distribution, &cut);
        anyCut = anyCut || cut;
    }
    // Closed before the message box opens, so the file is complete while the box waits.
    CloseDrawingFile(stream, kTextDataFile);
    if (anyCut) {
        String text;
        text.Format(StringRef(kExportTooManyPointsText).GetText(), int32_t(kMaxExportPoints),
                    int32_t(kMaxExportPoints));
        ShowMessageBox(1, text, StringRef(kExportCaptionText).GetString());
    }
}

void ExportCurvesCommand() {
    const String label = StringRef(kExportCountLabel).GetString();
    const double value = gExportPointCount;
    DefinePromptField(1, &label, &value, nullptr, 0);
    SetPromptCallback(ExportPointCountChanged);
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"SailvaneExportCurve");
        bar->AddOptionMenu(1, 1, kDistributionList, StringRef(kExportDistributionLabel).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    // Empties the queue of mouse messages before the first pick. The frame test ends the loop if
    // the window goes away meanwhile.
    while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
    }
    while (!gCommandState) {
        const bool picked = PickForAnalysis(kExportPrompt, {kExportCurveKinds}, kExportPointKind, 0);
        // The callback may have set the command state during the pick, and then no file is asked
        // for even if something was picked.
        if (gCommandState)
            break;
        if (!picked)
            continue;
        DynArray curves;
        CollectSelectedEntities(true, &curves);
        if (curves.GetCount() > 0)
            ExportPickedCurves(curves);
    }
    // Without this, a later command's prompt field would still reach ExportPointCountChanged,
    // which could overwrite the count or end that command.
    SetPromptCallback(nullptr);
    EndQuickBarCommand();
}
