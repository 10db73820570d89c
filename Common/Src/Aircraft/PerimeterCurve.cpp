#include "Aircraft/PerimeterCurve.h"

#include "Aircraft/AnalysisPick.h"
#include "Aircraft/AnalysisTexts.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kPerimeterPrompt = StringNo(97);
constexpr uint32_t kPerimeterUndo = StringNo(98);
constexpr int kPerimeterCurveKinds = 1;
constexpr int kPerimeterCurveFamily = 1;
// Start points this close are one station; a curve this close to a station adds its length to it.
constexpr double kSameStation = 0.00001;
constexpr double kOnStation = 0.0001;

bool IsFreePerimeterCurve(DrawingEntity* e) {
    return e && !e->IsErased() && e->attributes.ownerState == 0;
}

bool PerimeterStartX(DrawingEntity* e, double& x) {
    if (e->GetFamily() != kPerimeterCurveFamily)
        return false;
    Vec3 p;
    if (!static_cast<CurveEntity*>(e)->Evaluate(1, 0, &p, nullptr))
        return false;
    x = p.x;
    return true;
}

} // namespace

PerimeterOutcome BuildPerimeterCurve(const DynArray& selected, CurveEntity** curve) {
    *curve = nullptr;
    std::vector<DrawingEntity*> curves;
    for (int i = 0; i < selected.GetCount(); ++i) {
        auto* e = static_cast<DrawingEntity*>(selected.At(i));
        if (IsFreePerimeterCurve(e))
            curves.push_back(e);
    }
    std::vector<double> stations;
    for (DrawingEntity* e : curves) {
        double x = 0;
        if (!PerimeterStartX(e, x))
            continue;
        bool listed = false;
        for (double s : stations)
            listed = listed || std::fabs(s - x) < kSameStation;
        if (listed)
            continue;
        // Beyond the most stations one curve is drawn through, the tool refuses instead of dropping some.
        if (int(stations.size()) >= kMostPerimeterStations)
            return PerimeterOutcome::TooManyStations;
        // Insertion keeps the list ascending; an equal value goes after the ones already there.
        auto at = stations.end();
        while (at != stations.begin() && *(at - 1) > x)
            --at;
        stations.insert(at, x);
    }
    if (stations.size() < 2)
        return PerimeterOutcome::TooFewStations;
    std::vector<Vec3> points;
    for (double s : stations) {
        double total = 0;
        for (DrawingEntity* e : curves) {
            double x = 0;
            if (PerimeterStartX(e, x) && std::fabs(x - s) < kOnStation)
                total += static_cast<CurveEntity*>(e)->GetLength(0, 1);
        }
        points.push_back(Vec3{s, 0, total});
    }
    BSplineEntity* spline = nullptr;
    if (!MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline) || !spline) {
        if (spline)
            spline->DeleteThis(1);
        return PerimeterOutcome::NotMade;
    }
    if (gDrawing)
        gDrawing->AddEntity(spline);
    spline->Display(1);
    *curve = spline;
    return PerimeterOutcome::Built;
}

void PerimeterCommand() {
    while (!gCommandState) {
        const bool picked = PickForAnalysis(kPerimeterPrompt, {kPerimeterCurveKinds}, 0, 0);
        if (picked && !gCommandState) {
            DynArray selected;
            CollectSelectedEntities(true, &selected);
            CurveEntity* curve = nullptr;
            const PerimeterOutcome outcome = BuildPerimeterCurve(selected, &curve);
            if (outcome == PerimeterOutcome::TooManyStations) {
                String text;
                text.Format(StringRef(kPerimeterTooManyStationsText).GetText(), kMostPerimeterStations);
                ShowMessageBox(1, text, StringRef(kPerimeterCaptionText).GetString());
            } else if (curve) {
                BeginUndo(StringRef(kPerimeterUndo).GetText());
                curve->RecordUndo(4, 0);
                EndUndo();
            }
        }
        if (gSelection)
            gSelection->DeselectAll(true);
    }
}
