/*
 * Samples each picked curve into short chords, projects the chord ends onto an axis line and adds
 * up the signed areas of the strips between. The command loop feeds it the selection, converts the
 * result from square inches and shows it in a box. Signs are dropped only after the last curve, so
 * parts on opposite sides of the axis cancel.
 */
#include "Aircraft/CurveIntegral.h"

#include "Aircraft/AnalysisPick.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "Views/CoordSystem.h"

#include <cmath>

namespace {

constexpr uint32_t kIntegralPrompt = StringNo(63);
constexpr uint32_t kIntegralResult = StringNo(64);
constexpr uint32_t kIntegralCaption = StringNo(65);
constexpr int kIntegralCurveKinds = 1;
constexpr int kIntegralPointKind = 8;
constexpr int kIntegralSteps = 99;
constexpr int kIntegralCurveFamily = 1;

Vec3 OnIntegrationAxis(const Vec3& p, const Vec3& u) {
    // Dividing by Dot(u, u) lets u have any length except zero.
    return (Dot(p, u) / Dot(u, u)) * u;
}

} // namespace

double IntegrateCurves(const DynArray& curves) {
    Vec3 n{0, 0, 1};
    // The normal fixes both the axis direction and the sign of the strips, so one normal serves
    // the whole list.
    if (!ComputeEntityListNormal(&curves, n) && gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(n);
    Vec3 u, v;
    MakePerpendicularAxes(n, u, v);
    double sum = 0;
    for (int i = 0; i < curves.GetCount(); ++i) {
        auto* e = static_cast<DrawingEntity*>(curves.At(i));
        if (!e || e->GetFamily() != kIntegralCurveFamily)
            continue;
        auto* curve = static_cast<CurveEntity*>(e);
        Vec3 p0;
        if (!curve->Evaluate(1, 0, &p0, nullptr))
            continue;
        for (int k = 0; k < kIntegralSteps; ++k) {
            Vec3 p1;
            // The last step, k = 98, reaches the curve's end. A failed evaluation ends this curve
            // but keeps the strips already added.
            if (!curve->Evaluate(1, (k + 1) * (1.0 / kIntegralSteps), &p1, nullptr))
                break;
            const Vec3 strip[5] = {OnIntegrationAxis(p0, u), p0, p1, OnIntegrationAxis(p1, u),
                                   OnIntegrationAxis(p0, u)};
            sum += PolygonAreaCentroid(strip, &n, 5, nullptr);
            p0 = p1;
        }
    }
    return std::fabs(sum);
}

void CurveIntegralCommand() {
    while (!gCommandState) {
        const bool picked = PickForAnalysis(kIntegralPrompt, {kIntegralCurveKinds}, kIntegralPointKind, 0);
        // The pick itself can set the command state, so it is tested again before the selection is
        // used.
        if (gCommandState)
            break;
        if (!picked)
            continue;
        DynArray curves;
        CollectSelectedEntities(true, &curves);
        const double value = SquareInchesToUnit(IntegrateCurves(curves), -1);
        String text;
        text.Format(u"%s = %lf", StringRef(kIntegralResult).GetText(), value);
        ShowMessageBox(1, text, StringRef(kIntegralCaption).GetString());
        gSelection->DeselectAll(true);
    }
}
