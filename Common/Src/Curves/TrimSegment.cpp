// "trim_segment": cut at boundaries, divide into equal lengths, split at a point.
#include "Curves/TrimSegment.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/CurvePalettes.h"
#include "Curves/EllipseEntity.h"
#include "Curves/HelpContext.h"
#include "Curves/TrimBoundaries.h"
#include "Curves/TrimCommon.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Runs the segment command, which offers three sub-tools: cutting at boundaries, dividing curves
// into equal lengths and splitting a curve at one point. The last two select curves in a loop
// until a command is chosen, and wrap each change in one undo group. Both make all the new pieces
// first and only then swap them for the curve, so a failed cut leaves the drawing untouched. The
// typed count lives in gDivideCount, which keeps its value between runs of the tool.
int16_t gDivideCount = 4;

namespace {

constexpr int kLabelCount = 415;
constexpr int kPromptDivide = 416;
constexpr int kUndoDivide = 417;
constexpr int kPromptSplitCurve = 418;
constexpr int kPromptSplitPoint = 419;
constexpr int32_t kHelpDivide = 182;
constexpr int32_t kHelpSplitCurve = 183;
constexpr int32_t kHelpSplitPoint = 392;
constexpr int kSegmentToolBarGroup = 100;
constexpr int kTrimToolBarCell = 12;
constexpr int kSegmentCell = 2;

void DefineDivideField() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(kLabelCount).GetString();
    const double values[1] = {double(gDivideCount)};
    const uint8_t types[1] = {kFieldWhole};
    DefinePromptField(1, labels, values, types, -1);
}

// The pieces of a split put in the curve's place: the curve deleted for undo, each piece with its looks
// added, recorded and drawn.
void ReplaceBySplitPieces(CurveEntity* curve, const std::vector<CurveEntity*>& pieces,
                          std::vector<Vec3>* ends) {
    // The curve is erased from the screen before its deletion is recorded. Its properties are
    // still read for each piece below, so it has to outlive the record.
    curve->Display(kDrawErase);
    curve->RecordUndo(6, 1);
    for (CurveEntity* piece : pieces) {
        CopyEntityProperties(curve, piece);
        if (gDrawing)
            gDrawing->AddEntity(piece);
        piece->RecordUndo(4, 0);
        piece->Display(kDrawNormal);
        Vec3 end;
        // At most kMostDivideMarks ends are gathered, which also bounds what DivideCurve copies
        // into the caller's array. Pieces beyond that are still placed, only without a mark.
        if (ends && int(ends->size()) < kMostDivideMarks && piece->Evaluate(1, 1, &end, nullptr))
            ends->push_back(end);
    }
}

// The ellipse split needs a point on the piece it keeps first: the middle of the first one.
Vec3 SplitSidePoint(CurveEntity* curve, double from, double to) {
    Vec3 side{0, 0, 0};
    curve->Evaluate(1, (from + to) / 2, &side, nullptr);
    return side;
}

bool IsFullEllipseCurve(CurveEntity* curve) {
    auto* ellipse = dynamic_cast<EllipseEntity*>(curve);
    return ellipse && ellipse->GetEndAngle() - ellipse->GetStartAngle() > 359.999;
}

} // namespace

// Decimals are cut off and large numbers are held to what int16_t can store: 4.7 becomes 4 and
// 40000 becomes 32767. A count of 1 is accepted, but DivideCurve then leaves the curve whole.
void DivideCountTyped(const String* texts, const uint8_t*, uint8_t, int16_t) {
    if (!texts)
        return;
    const double value = texts[0].ToDouble();
    // Written as a negated test so that a value that is not a number is refused along with those
    // below 1.
    if (!(value >= 1)) {
        SYS_Beep();
        return;
    }
    gDivideCount = int16_t(std::min(std::trunc(value), 32767.0));
}

// Cuts one step at a time off the front of what is left. A curve of length 8 with a count of 4 has
// a step of 2: three cuts leave remainders of 6, 4 and 2, and the last remainder is the fourth
// piece. If a later cut fails, the pieces already made are kept and the remainder becomes a longer
// last piece.
void DivideCurve(CurveEntity* curve, int n, Vec3* marks, int* markCount) {
    if (markCount)
        *markCount = 0;
    if (!curve || n <= 1)
        return;
    const double length = curve->GetLength(0, 1);
    // Curves of practically no length, and lengths that are not a number, are left alone.
    if (!(length >= 0.0001))
        return;
    const double step = length / n;
    Vec3 start;
    if (!curve->Evaluate(1, 0, &start, nullptr))
        return;
    // The pieces are made first: a curve that cannot be cut stays as it is.
    std::vector<CurveEntity*> made;
    CurveEntity* rest = curve;
    for (int i = 0; i < n - 1 && rest; ++i) {
        Vec3 at, tangent;
        double t = 0;
        if (!rest->PointAtLength(step, &at, &tangent, &t))
            break;
        // The start goes in as the first cut because a full circle or ellipse needs two points to
        // be divided; the third point is the side point a full ellipse asks for.
        const Vec3 cuts[3] = {start, at, SplitSidePoint(rest, 0, t)};
        DynArray pieces;
        rest->SplitAtPoints(cuts, 2, &pieces);
        if (pieces.GetCount() < 2) {
            DeletePieceList(&pieces);
            break;
        }
        // The first piece is taken as the finished step and the second as the remainder to cut
        // next; further pieces are dropped.
        made.push_back(static_cast<CurveEntity*>(pieces.At(0)));
        for (int k = 2; k < pieces.GetCount(); ++k)
            static_cast<DrawingEntity*>(pieces.At(k))->DeleteThis(1);
        // A remainder from an earlier round is a temporary that its own two pieces replace. The
        // original curve is still in the drawing and must not be deleted here.
        if (rest != curve)
            rest->DeleteThis(1);
        rest = static_cast<CurveEntity*>(pieces.At(1));
        start = at;
    }
    if (made.empty()) {
        if (rest != curve)
            rest->DeleteThis(1);
        return;
    }
    if (rest != curve)
        made.push_back(rest);
    std::vector<Vec3> ends;
    ReplaceBySplitPieces(curve, made, &ends);
    // Drawn after all the pieces are in place, so that drawing them cannot cover the diamonds.
    for (const Vec3& end : ends)
        DrawPointDiamond(end, 1);
    if (marks && markCount) {
        std::copy(ends.begin(), ends.end(), marks);
        *markCount = int(ends.size());
    }
}

void DivideCurves() {
    DefineDivideField();
    SetPromptCallback(DivideCountTyped);
    SelectRequest filter = CurveOnlyRequest(1);
    DynArray selected;
    while (!gCommandState && SelectForTrimTool(filter, kPromptDivide, kHelpDivide, &selected)) {
        // The selection goes first: its refresh of the window would wipe the diamonds at the pieces' ends.
        gSelection->DeselectAll(true);
        // An empty selection opens no undo group, so the undo list gets no entry that changes
        // nothing.
        if (selected.GetCount() > 0) {
            BeginUndo(StringRef(kUndoDivide).GetText());
            for (int i = 0; i < selected.GetCount(); ++i)
                DivideCurve(dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(selected.At(i))),
                            gDivideCount);
            EndUndo();
        }
    }
    // The callback is taken off at the end, or numbers typed in a later tool would still change
    // the divide count.
    SetPromptCallback(nullptr);
}

// An open curve is cut at the pick alone. A full circle or ellipse needs a second cut, taken at
// its start or, for some circles, at a point that defines them.
void SplitCurveAtPoint(CurveEntity* curve, const Vec3& point) {
    if (!curve)
        return;
    Vec3 cuts[3];
    cuts[0] = point;
    double tPick = 0;
    // The cut is moved onto the curve, since the picked point may lie beside it. The parameter
    // found here also gives the ellipse its side point.
    curve->ClosestPoint(0, point, &cuts[0], nullptr, &tPick);
    int n = 1;
    auto* circle = dynamic_cast<CircleEntity*>(curve);
    if (curve->Kind() == kTrimCircleKind && circle && circle->GetSweepAngle() > 359.999) {
        curve->Evaluate(1, 0, &cuts[1], nullptr);
        // The start set above stands unless the circle's subtype has a defining point and that
        // point is stored.
        const uint8_t subtype = curve->attributes.subtype;
        if (subtype == kCircleCentrePoint && curve->pointCount > 1)
            cuts[1] = curve->points[1];
        else if ((subtype == kCircleThreePoints || subtype == kCircleDiameter) && curve->pointCount > 0)
            cuts[1] = curve->points[0];
        n = 2;
    } else if (IsFullEllipseCurve(curve)) {
        curve->Evaluate(1, 0, &cuts[1], nullptr);
        // Halfway between the start and the pick, so it lies on the piece between the two cuts.
        cuts[2] = SplitSidePoint(curve, 0, tPick);
        n = 2;
    }
    DynArray pieces;
    curve->SplitAtPoints(cuts, int16_t(n), &pieces);
    // One piece is the curve itself: a split at its very end splits nothing.
    if (pieces.GetCount() < 2) {
        DeletePieceList(&pieces);
        return;
    }
    std::vector<CurveEntity*> made;
    for (int i = 0; i < pieces.GetCount(); ++i)
        made.push_back(static_cast<CurveEntity*>(pieces.At(i)));
    ReplaceBySplitPieces(curve, made, nullptr);
}

void SplitAtPickedPoint() {
    if (!gSelection)
        return;
    SelectRequest filter = CurveOnlyRequest(1);
    gSelection->DeselectAll(true);
    DynArray selected;
    while (!gCommandState && SelectForTrimTool(filter, kPromptSplitCurve, kHelpSplitCurve, &selected)) {
        if (selected.GetCount() > 0) {
            ShowPrompt(1, 0, StringRef(kPromptSplitPoint).GetString());
            SetHelpContext(kHelpSplitPoint);
            InputContext input(1, 1);
            input.Run(1);
            // Choosing a command instead of a point leaves the selected curve uncut.
            if (!gCommandState && input.count >= 1) {
                BeginUndo(StringRef(kUndoDivide).GetText());
                SplitCurveAtPoint(dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(selected.At(0))),
                                  input.points[0]);
                EndUndo();
            }
        }
        // Cleared after every round, so the next prompt starts without the curve just handled.
        gSelection->DeselectAll(true);
    }
    SetHelpContext(kTrimGeneralHelp);
}

void TrimSegmentCommand() {
    QuickBar* bar = gQuickBar;
    if (!bar) {
        WaitForCommand();
        return;
    }
    bar->SetCommandName(u"trim_segment");
    bar->AddSubTool(u"TRIM_SEGMENT.bmp", StringRef(430).GetString().Text(), 1);
    bar->AddSubTool(u"TRIM_DIVIDE.bmp", StringRef(432).GetString().Text(), 0);
    bar->AddSubTool(u"TRIM_TO_POINT.bmp", StringRef(436).GetString().Text(), 0);
    bar->ActivateSubTools(nullptr);
    bar->MirrorSubToolImage(kTrimPalette, kSegmentCell, kSegmentToolBarGroup, kTrimToolBarCell);
    for (;;) {
        // The cases follow the order in which the sub-tools were added above, so a new button
        // needs its case at the same position.
        switch (bar->GetCurrentSubTool()) {
        case 0:
            TrimSimple(kTrimSplit);
            break;
        case 1:
            DivideCurves();
            break;
        case 2:
            SplitAtPickedPoint();
            break;
        default:
            break;
        }
        // A sub-tool that could not run waits instead of returning again and again.
        if (!gCommandState)
            WaitForCommand();
        // Without an interrupt the loop starts again with whichever sub-tool is current by then,
        // which is how switching between the three works.
        if (bar->CheckInterrupt())
            break;
    }
    SetHelpContext(kTrimGeneralHelp);
    bar->EndCommand();
}
