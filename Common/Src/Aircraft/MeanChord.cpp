/*
 * Builds the mean geometric chord from picked chord lines and draws it with its band and label. A
 * tapered wing goes straight into the chord construction, while a cranked wing is first replaced
 * by a straight tapered one of equal area and then takes the same path. Each loop gathers the
 * chord line, band and label into one undo step and clears the selection before the next pick. The
 * command alternates between the two loops as the quick bar's sub-tool changes.
 */
#include "Aircraft/MeanChord.h"

#include "Aircraft/PolylineFromPoints.h"
#include "Aircraft/SailvaneTools.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/SelectionSet.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <new>
#include <utility>

namespace {

constexpr uint32_t kChordCrankedPrompt = 55;
constexpr uint32_t kChordUndo = 56;
constexpr uint32_t kChordTaperedPrompt = 57;
constexpr uint32_t kChordTaperedTip = 58;
constexpr uint32_t kChordCrankedTip = 59;
constexpr int kChordLineKind = 9;
constexpr int kChordGroupLink = 34;
// The band's half width and the label's height and offset, as fractions of the chord's length.
constexpr double kBandWidth = 0.0125;
constexpr double kLabelHeight = 0.05;
constexpr double kLabelOffset = 0.025;

Vec3 Unit(const Vec3& v) {
    return UnitVector(v);
}

// The first two vertices of the line: its leading- and trailing-edge points.
bool ChordOf(DrawingEntity* entity, Vec3* chord) {
    if (!entity || entity->Kind() != kChordLineKind || !entity->points || entity->pointCount < 2)
        return false;
    // Vertex order matters to the tapered tool, which takes the first vertex as the leading edge.
    // The cranked tool sorts the ends again by x.
    chord[0] = entity->points[0];
    chord[1] = entity->points[1];
    return true;
}

// Picks `count` chord lines into lines; false when the pick took nothing.
bool PickChordLines(int count, uint32_t prompt, DrawingEntity** lines) {
    if (!gSelection) {
        WaitForCommand();
        return false;
    }
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    // The kind mask and the pick count are changed on a local copy, so the selection's default
    // request stays as it was.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kChordLineKind, 3);
    request.picksWanted = int16_t(count);
    if (!gSelection->SelectCandidates(request, 0) || gSelection->recordCount < count)
        return false;
    // Lines are taken in record order, and the callers read that order as root, then crank if
    // there is one, then tip.
    for (int i = 0; i < count; ++i)
        lines[i] = gSelection->Record(i).entity;
    return true;
}

PolygonEntity* BandPolygon(int i, const Vec3& a, const Vec3& corner, const Vec3& b, const Vec3& d,
                           const Vec3& side, bool black) {
    auto* polygon = new (std::nothrow) PolygonEntity;
    if (!polygon)
        return nullptr;
    if (i == 0 || i == 9) {
        polygon->attributes.subtype = kPolygonRectangle;
        // Two opposite corners do not tell how a rectangle is turned, so its axes are set along
        // and across the chord.
        polygon->xAxis = d;
        polygon->yAxis = Unit(side);
        const Vec3 corners[2] = {a, corner};
        polygon->SetPoints(corners, 2);
    } else {
        polygon->attributes.subtype = kPolygonArbitrary;
        // A triangle on the slice's stretch of chord, with its third point out at the band's edge.
        // The first point is repeated to close the outline.
        const Vec3 outline[4] = {a, corner, b, a};
        polygon->SetPoints(outline, 4);
    }
    polygon->fillPattern = 1;
    polygon->fillColor = black ? RgbColor{0, 0, 0} : RgbColor{255, 255, 255};
    return polygon;
}

// The chord line through the two points, shown, with its creation recorded in the open group.
DrawingEntity* AddChordLine(const Vec3* mgc) {
    // May be null; the caller checks that before it records the line for undo.
    DrawingEntity* line = CreatePolylineFromPoints(mgc, 2);
    if (line)
        line->Display(1);
    return line;
}

} // namespace

bool MeanGeometricChord(const Vec3* root, const Vec3* tip, Vec3* mgc, Vec3& normal) {
    const Vec3 r = root[1] - root[0];
    const Vec3 t = tip[1] - tip[0];
    // The root is extended forward by the tip chord and the tip backward by the root chord, and
    // the diagonal between those ends crosses the mid-chord line at the mean chord. With root
    // (0,0) to (4,0) and tip (2,6) to (4,6), the diagonal from (-2,0) to (8,6) meets the line from
    // (2,0) to (3,6) at y = 2.67, where the chord is 3.11 long. Both chords must run in the same
    // direction.
    const Vec3 pair[4] = {root[0] - t, tip[1] + r, 0.5 * (root[0] + root[1]), 0.5 * (tip[0] + tip[1])};
    Vec3 p;
    if (!IntersectSegments(pair, p, nullptr, 0, 0))
        return false;

    normal = Cross(r, tip[0] - root[0]);
    // Perpendicular to the root chord within the wing plane. Used as a plane normal through p, it
    // makes the cut parallel to the root chord, so the two edge points form a true chord.
    const Vec3 s = Unit(Cross(r, normal));
    IntersectSegmentPlane(root[0], tip[0], p, s, mgc[0]);
    IntersectSegmentPlane(root[1], tip[1], p, s, mgc[1]);
    return true;
}

bool EquivalentTaperedWing(const Vec3& n, const Vec3* root, const Vec3* crank, const Vec3* tip, Vec3* out) {
    Vec3 p[6] = {root[0], root[1], crank[0], crank[1], tip[0], tip[1]};
    // Puts the end with the smaller x first in each chord, so the lines may be drawn in either
    // direction. This happens in drawing coordinates, before any rotation.
    for (int k = 0; k < 6; k += 2)
        if (p[k + 1].x < p[k].x)
            std::swap(p[k], p[k + 1]);
    // With the root's leading edge at zero, the formulas below need no term for it. The shift is
    // undone as the last step.
    const Vec3 origin = p[0];
    for (Vec3& q : p)
        q = q - origin;
    const bool flat = n.x == 0 && n.y == 0 && n.z == 1;
    if (!flat) {
        Transform toPlane;
        toPlane.SetRotationBetween(n, Vec3{0, 0, 1});
        TransformPoints(6, p, toPlane);
    }
    // Chord lengths are differences in x alone and span positions are the leading edges' y, so the
    // chords are expected to run along x once the wing lies flat.
    const double cr = p[1].x - p[0].x, ck = p[3].x - p[2].x, ct = p[5].x - p[4].x;
    const double xk = p[2].x, yk = p[2].y, xt = p[4].x, b = p[4].y;
    // A tip level with the root has no span, and b divides everything below.
    if (b == 0)
        return false;
    // The straight leading edge through the tip's that leaves the same area in front of it, and the root
    // chord of the trapezoid of the same area.
    const double w = std::tan(std::atan((2 * b * xt - (xk * yk + (xk + xt) * (b - yk))) / (b * b)));
    // With root 6, crank 4 at y = 4 and tip 2 at y = 10, this gives (4 * 10 + 6 * 6) / 10 - 2 =
    // 5.6, and both wings have area 38. Crank and tip leading edges at x = 1 and x = 3 give w =
    // 0.32, so the new root starts at x = -0.2.
    const double crEquivalent = (yk * (ck + cr) + (b - yk) * (ck + ct)) / b - ct;
    out[0] = Vec3{xt - w * b, 0, 0};
    out[1] = out[0] + Vec3{crEquivalent, 0, 0};
    out[2] = p[4];
    out[3] = p[5];
    // Undoes the entry steps in reverse order: first the rotation back, then the shift by origin.
    // Swapping them would rotate the shift as well.
    if (!flat) {
        Transform back;
        back.SetRotationBetween(Vec3{0, 0, 1}, n);
        TransformPoints(4, out, back);
    }
    for (int k = 0; k < 4; ++k)
        out[k] = out[k] + origin;
    return true;
}

void DrawMeanChordMarks(const Vec3* mgc, const Vec3& normal) {
    const Vec3 along = mgc[1] - mgc[0];
    const double length = along.Length();
    const Vec3 d = Unit(along);
    Vec3 o;
    // Lies in the wing plane at right angles to the chord, so the band is flat on the wing. A
    // chord of length 10 gets 0.125 on each side.
    ScaleToLength(o, Cross(d, normal), kBandWidth * length);
    auto* group = new (std::nothrow) GroupEntity;
    // Covers both a failed allocation and a missing drawing. The group is still owned here, and
    // deleting a null pointer does nothing.
    if (!group || !gDrawing) {
        delete group;
        return;
    }
    group->attributes.subtype = 1;
    // The group enters the drawing before its members, because every member is linked to it as it
    // is made.
    gDrawing->AddEntity(group);
    group->RecordUndo(4, 0);
    for (int i = 0; i < 10; ++i) {
        const Vec3 a = mgc[0] + (i / 10.0) * along;
        const Vec3 b = mgc[0] + ((i + 1) / 10.0) * along;
        for (int side = 0; side < 2; ++side) {
            const Vec3 offset = side == 0 ? o : -1.0 * o;
            const Vec3 corner = (i == 9 ? a : b) + offset;
            // The two sides use opposite parity, so black faces white across the chord and colours
            // alternate along it.
            const bool black = side == 0 ? i % 2 == 1 : i % 2 == 0;
            PolygonEntity* polygon = BandPolygon(i, a, corner, b, d, offset, black);
            // A polygon that cannot be allocated leaves a gap, and the rest of the band is still
            // drawn.
            if (!polygon)
                continue;
            polygon->Regenerate();
            polygon->Display(1);
            gDrawing->AddEntity(polygon);
            polygon->RecordUndo(4, 0);
            // Membership is a link from the member to its group.
            CreateLink(polygon, group, kChordGroupLink, 0, 1);
            polygon->attributes.ownerState = 1;
        }
    }
    // Comes after the loop so that all members are already linked.
    group->Regenerate();

    String text(u"c =");
    String number;
    FormatLength(length, kUnitDrawing, 3, 7, 3, number, true);
    text += number;
    auto* label = new (std::nothrow) TextEntity;
    if (!label)
        return;
    label->attributes.subtype = kTextPlatform;
    label->SetText(text.Text());
    label->data.xAxis = d;
    label->data.yAxis = Unit(o);
    label->data.normal = Unit(Cross(d, o));
    label->SetHeight(kLabelHeight * length, true);
    // Half the label's width back from the chord's midpoint centres the text. GetWidth is
    // therefore called after the text and height are set. The offset is twice the band's half
    // width, which puts the label's point beyond the band.
    const Vec3 at = 0.5 * (mgc[0] + mgc[1]) - (label->GetWidth() / 2) * d + (kLabelOffset * length) * Unit(o);
    label->SetPoints(&at, 1);
    label->Regenerate();
    gDrawing->AddEntity(label);
    label->Display(1);
    label->RecordUndo(4, 0);
}

void MeanChordTapered() {
    while (!gCommandState) {
        DrawingEntity* lines[2] = {};
        const bool picked = PickChordLines(2, kChordTaperedPrompt, lines);
        if (gCommandState)
            break;
        Vec3 root[2], tip[2], mgc[2], normal;
        if (picked && ChordOf(lines[0], root) && ChordOf(lines[1], tip) &&
            MeanGeometricChord(root, tip, mgc, normal)) {
            DrawingEntity* line = CreatePolylineFromPoints(mgc, 2);
            BeginUndo(StringRef(kChordUndo).GetText());
            DrawMeanChordMarks(mgc, normal);
            if (line) {
                line->Display(1);
                line->RecordUndo(4, 0);
            }
            EndUndo();
        }
        // Runs after failed picks too, so the next turn does not start with leftover lines.
        if (gSelection)
            gSelection->DeselectAll(true);
    }
}

void MeanChordCranked() {
    while (!gCommandState) {
        DrawingEntity* lines[3] = {};
        const bool picked = PickChordLines(3, kChordCrankedPrompt, lines);
        if (gCommandState)
            break;
        Vec3 root[2], crank[2], tip[2];
        if (picked && ChordOf(lines[0], root) && ChordOf(lines[1], crank) && ChordOf(lines[2], tip)) {
            DynArray list;
            for (DrawingEntity* line : lines)
                list.Append(line);
            Vec3 n{0, 0, 1};
            Vec3 wing[4], mgc[2], normal;
            // A normal along x means that all chords lie at one x, and the sorting by x would have
            // nothing to go by. The tests run in order, since each needs what the one before has
            // filled in.
            if (ComputeEntityListNormal(&list, n) && std::fabs(n.x) != 1 &&
                EquivalentTaperedWing(n, root, crank, tip, wing) &&
                MeanGeometricChord(wing, wing + 2, mgc, normal)) {
                DrawingEntity* line = AddChordLine(mgc);
                BeginUndo(StringRef(kChordUndo).GetText());
                DrawMeanChordMarks(mgc, normal);
                if (line)
                    line->RecordUndo(4, 0);
                EndUndo();
            }
        }
        if (gSelection)
            gSelection->DeselectAll(true);
    }
}

void MeanChordCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"SailvaneMAC");
        bar->AddSubTool(u"SAIL_MGC.bmp", StringRef(kChordTaperedTip).GetString().Text(), 1);
        bar->AddSubTool(u"SAIL_MGC_CRANKED.bmp", StringRef(kChordCrankedTip).GetString().Text(), 0);
        bar->ActivateSubTools(nullptr);
    }
    // Each sub-tool loop returns once the command state is set, and the bar then decides whether
    // the command goes on. Without a bar the command state decides, and the tapered tool is the
    // one that runs.
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        const int16_t subTool = bar ? bar->GetCurrentSubTool() : 0;
        if (subTool == 0)
            MeanChordTapered();
        else if (subTool == 1)
            MeanChordCranked();
        else
            WaitForCommand();
    }
    EndQuickBarCommand();
}
