// The parallel and double-line tools.
#include "Curves/ParallelLines.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Curves/LineTools.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

// Draws parallels to a picked line or polygon edge, and double lines, which are a path together
// with its offset. ParallelLineMethod picks a source, lets DragParallel follow the cursor and adds
// the result; the source and the last cursor point stay in globals, from which
// ParallelDistanceTyped works. DoubleLineMethod gathers points while its callback
// DoubleLinePreview keeps one preview line up to date. ComputeDoubleLines fills that line's float
// points with pairs of segment ends, and CommitDoubleLine turns each pair into a line of its own.
// Both tools set a prompt callback for their run and take it off at the end.
LineEntity* gParallelSource = nullptr;
// The last point DragParallel worked with; a typed distance uses it to choose the side of the
// source.
Vec3 gParallelPickPoint{0, 0, 0};
// The double line being drawn. It is in the drawing from the first segment on, and
// CommitDoubleLine sets this back to null.
LineEntity* gDoubleLinePreview = nullptr;

namespace {

constexpr int kDistanceLabel = 222;
constexpr int kUndoParallel = 302;
constexpr int kPromptNotLine = 314;
constexpr int kPromptParallel = 315;
constexpr int32_t kParallelHelp = 139;
constexpr int32_t kDoubleLineHelp = 416;
constexpr int kUndoWidth = 649;
constexpr int kPromptDoubleStart = 5650;
constexpr int kPromptDoubleNext = 5651;
constexpr int kUndoDoubleLine = 5652;
constexpr int32_t kDoubleLineBuffer = 1000;
// No further pair is begun once the buffer holds this many points. A path of 200 points gives 199
// pairs, or 398 points, and its offset as many: 796 in all, below both limits.
constexpr int32_t kDoubleLinePairsBelow = 900;

// The temporary line a polygon edge stands in as; owned here, never in the drawing.
LineEntity* gEdgeSource = nullptr;

Vec3 WorkPlaneNormal() {
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    return z;
}

void DefineDistanceField(double value) {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(kDistanceLabel).GetString();
    const double values[1] = {value};
    const uint8_t types[1] = {kFieldLength};
    DefinePromptField(1, labels, values, types, -1);
}

// A line's preview is drawn as a plain line, so that a construction line does not span the view.
void DrawPlain(LineEntity* line, int mode) {
    // The subtype is changed for the one draw only and put back, so the entity itself stays a
    // construction line.
    const uint8_t subtype = line->attributes.subtype;
    line->attributes.subtype = kLinePolyline;
    line->Display(mode);
    line->attributes.subtype = subtype;
}

// Follows the cursor while the button is down with an offset copy of the source through it.
LineEntity* DragParallel(LineEntity* source) {
    LineEntity* preview = nullptr;
    InputContext track(1, 1);
    // Far from any real cursor position, so that the first point counts as a move.
    Vec3 previous{1e300, 1e300, 1e300};
    while (!gCommandState && SYS_FrameExists()) {
        Vec3 p;
        int16_t key = 126; // none
        if (track.TrackCursor(&p, &key) == 0)
            break;
        if (!PointsDiffer(p, previous))
            continue;
        // The raw cursor point is kept, before it is projected, because the next raw point is
        // compared with it.
        previous = p;
        const Vec3 z = WorkPlaneNormal();
        // A free point is moved along the view normal onto the work plane through the source's
        // first point. A snapped point stays where it is, since the parallel has to pass through
        // it.
        if (gSnapManager && gSnapManager->GetSnapKind() == SnapNone && gCurrentView && source->points) {
            Vec3 onPlane;
            IntersectLinePlane(onPlane, p, gCurrentView->viewNormal, z, source->points[0]);
            p = onPlane;
        }
        if (z.Length() <= 0.0001)
            continue;
        gParallelPickPoint = p;
        if (preview) {
            // Drawing the same line inverted a second time takes it off the screen, so this must
            // come before the delete and in the same plain form as the first draw.
            DrawPlain(preview, kDrawInvert);
            delete preview;
            preview = nullptr;
        }
        preview = ParallelThroughPoint(source, p);
        // When no parallel can be made here, the old preview is already gone; letting go of the
        // button now gives null.
        if (!preview)
            continue;
        DrawPlain(preview, kDrawInvert);
        Vec3 foot, tangent;
        source->ClosestPoint(1, p, &foot, &tangent, nullptr);
        DefineDistanceField(PointDistance(p, foot));
    }
    // The last preview is taken off the screen but not deleted: it passes to the caller, who draws
    // it again as a finished line.
    if (preview)
        DrawPlain(preview, kDrawInvert);
    return preview;
}

// Adds a finished parallel to the drawing as one undo step.
void AddLine(LineEntity* line, int undoText) {
    if (gDrawing)
        gDrawing->AddEntity(line);
    line->Display(kDrawNormal);
    BeginUndo(StringRef(undoText).GetText());
    line->RecordUndo(4, 0);
    EndUndo();
}

// The angle of a segment in the work plane, in degrees.
double SegmentAngle(const Vec3& from, const Vec3& to) {
    Vec3 x{1, 0, 0}, y{0, 1, 0};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(x);
        gCurrentCoordSystem->GetYAxis(y);
    }
    const Vec3 d = to - from;
    // The result lies between -180 and 180. From (0, 0) to (0, 2) with the default axes this is
    // atan2(2, 0), so 90; two equal points give 0.
    return std::atan2(Dot(d, y), Dot(d, x)) * 180.0 / M_PI;
}

// The kernel's offset of a path of two or three vertices as the pieces' ends in order (start and end of
// each piece); false when it does not give one piece per path segment. The kernel may split an edge and
// give the pieces in any order and direction: they are chained from the end nearest the path's start and
// pieces that go straight on are joined.
bool OffsetPath(const Vec3* vertices, int n, double width, const Vec3& normal, int pieces,
                std::vector<Vec3>* ends) {
    // The path is wrapped in a line on the stack, which the list only points to; it must outlive
    // the kernel call.
    LineEntity scratch(vertices, n);
    DynArray curves, out;
    curves.Append(&scratch);
    std::vector<std::pair<Vec3, Vec3>> segments;
    bool ok = AcisOffsetPlanarWire(&curves, width, 2, &normal, &out) != 0;
    for (int i = 0; i < out.GetCount(); ++i) {
        auto* piece = static_cast<CurveEntity*>(out.At(i));
        Vec3 a, b, tangent;
        if (piece && piece->Evaluate(1, 0, &a, &tangent) && piece->Evaluate(1, 1, &b, &tangent))
            segments.emplace_back(a, b);
        else
            ok = false;
        // The pieces belong to this method, and only their end points are kept. A bad piece sets
        // ok to false without leaving the loop, so that the rest are deleted too.
        delete piece;
    }
    if (!ok || segments.empty())
        return false;
    // The chain starts at the free end nearest the path's start.
    auto isFree = [&](const Vec3& p, size_t self) {
        for (size_t j = 0; j < segments.size(); ++j)
            if (j != self && (!PointsDiffer(p, segments[j].first) || !PointsDiffer(p, segments[j].second)))
                return false;
        return true;
    };
    // If no end is free, as in a closed wire, these defaults start the walk at the first segment.
    size_t first = 0;
    bool reversed = false;
    double best = 1e300;
    for (size_t i = 0; i < segments.size(); ++i)
        for (int side = 0; side < 2; ++side) {
            const Vec3& p = side ? segments[i].second : segments[i].first;
            if (isFree(p, i) && PointDistance(p, vertices[0]) < best) {
                best = PointDistance(p, vertices[0]);
                first = i;
                reversed = side != 0;
            }
        }
    std::vector<Vec3> chain;
    std::vector<bool> used(segments.size(), false);
    // Take the path (0, 0) to (4, 0), offset to y = 1 and given as (4, 1)-(2, 1) and (0, 1)-(2,
    // 1). The free end nearest the path's start is (0, 1), so the walk begins with the second
    // piece, reaches (2, 1) and then takes the first piece backwards to (4, 1). The middle point
    // is dropped as straight, which leaves (0, 1) and (4, 1): one piece, as asked for.
    Vec3 at = reversed ? segments[first].second : segments[first].first;
    chain.push_back(at);
    size_t current = first;
    while (true) {
        used[current] = true;
        at = reversed ? segments[current].first : segments[current].second;
        // A piece that goes straight on from the last one only lengthens it.
        if (chain.size() >= 2) {
            const Vec3 before = chain[chain.size() - 2], last = chain.back();
            // The limit grows with the distance between the outer points, so that rounding in long
            // segments does not pass for a corner.
            if (Cross(last - before, at - last).Length() <= 1e-9 * (1 + PointDistance(before, at)))
                chain.pop_back();
        }
        chain.push_back(at);
        bool found = false;
        for (size_t j = 0; j < segments.size() && !found; ++j)
            if (!used[j] && (!PointsDiffer(at, segments[j].first) || !PointsDiffer(at, segments[j].second))) {
                // A piece that meets the current point with its second end is walked backwards.
                reversed = PointsDiffer(at, segments[j].first);
                current = j;
                found = true;
            }
        if (!found)
            break;
    }
    // A piece the walk did not reach, or a wrong number of corners, means the offset does not
    // match the path segment for segment. Nothing has been written to ends by then.
    if (std::count(used.begin(), used.end(), false) != 0 || int(chain.size()) != pieces + 1)
        return false;
    // Inner corners are given twice, once as an end and once as a start: a chain c0, c1, c2
    // becomes c0, c1, c1, c2. The pairs are appended, so callers pass an empty list.
    for (int i = 0; i < pieces; ++i) {
        ends->push_back(chain[i]);
        ends->push_back(chain[i + 1]);
    }
    return true;
}

} // namespace

// Gives a new line outside the drawing, which the caller owns, or null when there is no source, no
// usable work plane normal or no offset.
LineEntity* ParallelThroughPoint(LineEntity* source, const Vec3& point) {
    const Vec3 z = WorkPlaneNormal();
    if (!source || z.Length() <= 0.0001)
        return nullptr;
    Vec3 n, p = point;
    Vec3(z).Normalize(n);
    // Mode 4 takes the point and leaves the distance at 0; ParallelDistanceTyped uses mode 3 with
    // a distance instead.
    auto* line = static_cast<LineEntity*>(source->Offset(4, 0.01, 0, &n, &p));
    if (!line)
        return nullptr;
    // The properties come first, so that the source's colour does not replace the black set after
    // it.
    CopyEntityProperties(source, line);
    // The inverted preview is drawn in black; the finished line takes the source's style.
    line->SetColorRgb(0, 0, 0);
    if (source->attributes.subtype == kLineConstruction)
        line->attributes.subtype = kLineConstruction;
    return line;
}

// A picked line is returned as it is and stays the drawing's. For a polygon, the edge nearest to
// the snap point is returned as a temporary line, which lasts until the next polygon edge is
// picked.
LineEntity* PickParallelSource() {
    if (!gSnapManager)
        return nullptr;
    DrawingEntity* hit = gSnapManager->GetSecondSnappedEntity();
    if (hit && hit->Kind() == kLineKind)
        return static_cast<LineEntity*>(hit);
    // The message is for entities that are neither a line nor a polygon. With no second entity,
    // the search goes on below, as the first one may be a polygon.
    if (hit && hit->Kind() != kPolygonKind) {
        ShowPrompt(4, 0, StringRef(kPromptNotLine).GetString());
        return nullptr;
    }
    DrawingEntity* snapped = gSnapManager->GetSnappedEntity();
    if (!snapped || snapped->Kind() != kPolygonKind || !snapped->floatPoints || snapped->floatPointCount < 2)
        return nullptr;
    const Vec3 at = gSnapManager->GetSnapPoint();
    double nearest = 10000;
    int edge = -1;
    for (int32_t i = 0; i + 1 < snapped->floatPointCount; ++i) {
        const Vec3f& a = snapped->floatPoints[i];
        const Vec3f& b = snapped->floatPoints[i + 1];
        const Vec3 p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
        const Vec3 d = q - p;
        const double length2 = Dot(d, d);
        if (length2 <= 0)
            continue;
        // t is the place along the edge of the point's foot, and only feet within the edge count.
        // For an edge from (0, 0) to (10, 0) and a point at (4, 3), t is 40 / 100 = 0.4, the foot
        // is (4, 0) and the distance is 3. Edges of zero length were skipped above because of this
        // division.
        const double t = Dot(at - p, d) / length2;
        if (t < 0 || t > 1)
            continue;
        const double distance = PointDistance(at, p + t * d);
        if (distance < nearest) {
            nearest = distance;
            edge = i;
        }
    }
    if (edge < 0)
        return nullptr;
    const Vec3f& a = snapped->floatPoints[edge];
    const Vec3f& b = snapped->floatPoints[edge + 1];
    const Vec3 p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
    if (PointDistance(p, q) <= 0.001)
        return nullptr;
    if (gParallelSource == gEdgeSource)
        gParallelSource = nullptr;
    delete gEdgeSource;
    gEdgeSource = new (std::nothrow) LineEntity(p, q);
    if (gEdgeSource)
        gEdgeSource->attributes.lineAttributes = snapped->attributes.lineAttributes;
    return gEdgeSource;
}

// Stores the distance and applies it in one of two ways. If the prompt bar holds no line, a new
// parallel of the source is made; if it holds a line other than the source, that line is moved to
// the new distance. Without a source only the field changes.
void ParallelDistanceTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double d = texts[0].ToDouble();
    gParallelDistance = d;
    if (flag != 0)
        return;
    // The source may have been deleted since the parallel was made: a polygon edge's stand-in is ours.
    LineEntity* source = gParallelSource;
    if (source && source != gEdgeSource && !(gDrawing && gDrawing->FindNode(source)))
        source = gParallelSource = nullptr;
    DrawingEntity* attached = GetPromptEntity(1);
    if (source && (!attached || attached->Kind() != kLineKind)) {
        const Vec3 n = WorkPlaneNormal();
        auto* made = static_cast<LineEntity*>(source->Offset(3, 0.01, d, &n, &gParallelPickPoint));
        if (made) {
            made->attributes.subtype = kLinePolyline;
            // A construction source passes on its subtype, layer and colour; the parallel of any
            // other source becomes a plain line.
            if (source->attributes.subtype == kLineConstruction) {
                made->attributes.subtype = kLineConstruction;
                made->SetLayer(source->attributes.layer);
                RgbColor colour;
                made->SetColor(source->GetColor(colour));
            }
            AddLine(made, kUndoTypedLine);
        }
    } else if (source && attached != source) {
        auto* line = static_cast<LineEntity*>(attached);
        if (line->points && line->pointCount >= 2 && source->points && source->pointCount >= 2) {
            line->Display(4);
            BeginUndo(StringRef(kUndoLineChange).GetText());
            // Recorded before the points change, so that undo brings back the old position.
            line->RecordUndo(7, 0);
            EndUndo();
            for (int i = 0; i < 2; ++i) {
                Vec3 away;
                // Each end is moved along its own direction away from the source's end with the
                // same index. With a source end at (0, 0), a line end at (0, 3) and d = 5, away is
                // (0, 5) and the end moves to (0, 5). This relies on both lines having their ends
                // in the same order.
                ScaleToLength(away, line->points[i] - source->points[i], d);
                line->points[i] = source->points[i] + away;
            }
            line->Regenerate();
            line->Display(kDrawNormal);
        }
    }
    DefineDistanceField(d);
}

void ParallelLineMethod() {
    InitLineToolDefaults();
    DefineDistanceField(gParallelDistance);
    SetPromptCallback(ParallelDistanceTyped);
    gParallelSource = nullptr;
    HelpContextScope help(kParallelHelp);
    SetCtrlHook(nullptr);
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(kPromptParallel).GetString());
        InputContext press(1, 1);
        press.showPointSquares = 0;
        // A marker: if it is still -2 after the wait, no point was taken, and the snap manager is
        // not asked for a source.
        press.lastSnapKind = -2;
        // The selection filter's switch is off while the source is picked and on again after; the set is
        // looked up afresh, since the pick may change the current drawing.
        if (gSelection)
            gSelection->defaultRequest.carried8 = 0;
        press.WaitForPoint();
        if (gSelection)
            gSelection->defaultRequest.carried8 = 1;
        LineEntity* source = press.lastSnapKind != -2 && !gCommandState ? PickParallelSource() : nullptr;
        if (!source) {
            // Mouse messages left over from this press are used up here, so that the next pass
            // does not take them for a new pick.
            while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
            }
            continue;
        }
        HighlightPromptEntity(0);
        gParallelSource = source;
        LineEntity* made = DragParallel(source);
        if (!made)
            continue;
        // Replaces the black of the preview with the source's line style. It has to come before
        // AddLine, which draws and records the line.
        made->attributes.lineAttributes = source->attributes.lineAttributes;
        AddLine(made, kUndoParallel);
        while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
        }
        // With the new line in the prompt bar, a distance typed next moves this line instead of
        // adding another.
        SetPromptEntity(made);
    }
    SetHelpContext(1);
    SetCtrlHook(nullptr);
    SetPromptCallback(nullptr);
}

void DefineDoubleLineFields(LineEntity* line) {
    // The last segment's length and angle go along with the width, though only the width is shown.
    double values[3] = {gDoubleLineWidth, 0, 0};
    if (line && line->points && line->pointCount >= 2) {
        const Vec3 a = line->points[line->pointCount - 2], b = line->points[line->pointCount - 1];
        values[1] = PointDistance(a, b);
        values[2] = SegmentAngle(a, b);
    }
    DefineDistanceField(values[0]);
    SetActivePromptField(0);
}

// Joins the offset's two loose ends where a closed path meets itself. For a triangle A, B, C, A
// the buffer holds AB BC CA and then three offset pairs, so count is 12 and half is 6. The corner
// C, A, B is offset by itself, and its middle point becomes both the end of the last pair (index
// 11) and the start of the first (index 6).
void CloseDoubleLineCorner(Vec3* buffer, int32_t count, double width, const Vec3& normal) {
    if (!buffer || count < 4)
        return;
    // The path's pairs come first: half the buffer. Its first and last points close the path.
    const int32_t half = count / 2;
    const Vec3 first = buffer[0], last = buffer[half - 1];
    // An open path has no such corner, and one with fewer than two segments cannot close.
    if (PointsDiffer(first, last) || half < 4)
        return;
    const Vec3 corner[3] = {buffer[half - 2], last, buffer[1]};
    std::vector<Vec3> ends;
    if (!OffsetPath(corner, 3, width, normal, 2, &ends))
        return;
    buffer[count - 1] = ends[1];
    buffer[half] = ends[1];
}

// Fills the line's float points with the path's segments as pairs of ends, followed by the
// offset's segments in the same form. The line's own points stay the plain path, so another width
// can be worked out from them later.
void ComputeDoubleLines(LineEntity* line, double width) {
    if (!line || !line->points || line->pointCount < 2)
        return;
    const Vec3 z = WorkPlaneNormal();
    const int32_t n = line->pointCount;
    std::vector<Vec3> buffer;
    for (int32_t i = 0; i + 1 < n && int32_t(buffer.size()) < kDoubleLinePairsBelow; ++i) {
        buffer.push_back(line->points[i]);
        buffer.push_back(line->points[i + 1]);
    }
    // Marks where the offset's pairs begin; a buffer still of this size has no offset piece yet.
    const size_t pathEnd = buffer.size();
    if (n == 2) {
        std::vector<Vec3> ends;
        if (OffsetPath(line->points, 2, width, z, 1, &ends)) {
            buffer.push_back(ends[0]);
            buffer.push_back(ends[1]);
        }
    } else {
        // The offset is built corner by corner from three path points at a time, so that each
        // corner is mitred by the kernel.
        for (int32_t i = 2; i < n && int32_t(buffer.size()) < kDoubleLinePairsBelow; ++i) {
            std::vector<Vec3> ends;
            if (!OffsetPath(&line->points[i - 2], 3, width, z, 2, &ends))
                continue;
            // ends: first piece start, first piece end, second piece start, second piece end.
            if (buffer.size() == pathEnd) {
                buffer.push_back(ends[0]);
                buffer.push_back(ends[1]);
            } else {
                // The last stored end was only the loose end of its segment, and this corner gives
                // the true one. For a path A, B, C, D, the corner at B stores ab and bc with a
                // loose end at c; the corner at C puts the mitred point there and adds cd. Its own
                // first point, ends[0], is the loose one at b and is not used.
                buffer.back() = ends[1];
            }
            buffer.push_back(ends[2]);
            buffer.push_back(ends[3]);
        }
    }
    // The corner closes only when the offset polyline has a pair for every path segment.
    if (buffer.size() == 2 * pathEnd)
        CloseDoubleLineCorner(buffer.data(), int32_t(buffer.size()), width, z);
    if (int32_t(buffer.size()) > kDoubleLineBuffer)
        buffer.resize(kDoubleLineBuffer);
    line->SetFloatPoints(buffer.data(), 6, int32_t(buffer.size()));
    line->Display(kDrawNormal);
    line->UpdateExtents(17);
}

void DoubleLineWidthTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (flag != 0)
        return;
    const double w = texts[0].ToDouble();
    gDoubleLineWidth = w;
    // A double line still being drawn goes first; otherwise the line in the prompt bar is changed.
    DrawingEntity* target = gDoubleLinePreview ? gDoubleLinePreview : GetPromptEntity(1);
    if (!target || target->Kind() != kLineKind || w == 0)
        return;
    auto* line = static_cast<LineEntity*>(target);
    BeginUndo(StringRef(kUndoWidth).GetText());
    // The old state is recorded before the new width is worked out, so that undo can bring it
    // back.
    line->RecordUndo(7, 0);
    EndUndo();
    if (gSelection)
        gSelection->DeselectAll(true);
    line->Display(4);
    ComputeDoubleLines(line, w);
    line->Regenerate();
    line->Display(kDrawNormal);
}

// Called by the input for cursor moves, presses and drags. From the second point on it keeps a
// single preview line in step with the input's points, and at the end it refreshes the width
// field.
int16_t DoubleLinePreview(InputContext* context, Vec3 cursor, int16_t phase) {
    if (!context || (phase == kPreviewMove && context->count == 0))
        return 1;
    if (phase == kPreviewPress)
        ShowPrompt(1, 0, StringRef(kPromptDoubleNext).GetString());
    // Two points are needed, and the cursor must differ from the last but one, so that the last
    // segment has a length to offset.
    if (context->count >= 2 && (phase == kPreviewPress || phase == kPreviewDrag) &&
        PointsDiffer(cursor, context->points[context->count - 2])) {
        bool changed = true;
        if (phase == kPreviewDrag) {
            // A drag that stays on the same point changes nothing and skips the costly offset and
            // redraw.
            if (!PointsDiffer(context->points[context->count - 1], cursor))
                changed = false;
            else
                context->points[context->count - 1] = cursor;
        }
        if (changed) {
            if (gSnapManager)
                gSnapManager->SetMode(1);
            // Created once and then reused: later presses and drags only replace its points.
            if (!gDoubleLinePreview) {
                gDoubleLinePreview = new (std::nothrow) LineEntity(context->points, context->count);
                if (gDoubleLinePreview && gDrawing)
                    gDrawing->AddEntity(gDoubleLinePreview);
            }
            if (LineEntity* line = gDoubleLinePreview) {
                if (gAppState && gAppState->currentWindow >= 0)
                    RefreshWindow(gAppState->currentWindow, 0);
                // Invalidated before and after the change, so that both the old and the new
                // outline are repainted.
                line->Display(kDrawInvalidate);
                line->SetPoints(context->points, context->count);
                ComputeDoubleLines(line, gDoubleLineWidth);
                if (gSelection)
                    gSelection->SelectEntity(line, false, 1, false);
                line->Display(kDrawInvalidate);
            }
        }
    }
    DefineDoubleLineFields(gDoubleLinePreview);
    return 1;
}

void CommitDoubleLine() {
    LineEntity* preview = gDoubleLinePreview;
    // Cleared first, so that a width typed from now on does not reach the finished preview.
    gDoubleLinePreview = nullptr;
    if (!preview)
        return;
    if (preview->floatPoints && preview->floatPointCount > 1) {
        BeginUndo(StringRef(kUndoDoubleLine).GetText());
        // The float points are read two at a time, and each pair becomes a line of its own. A path
        // of three points gives two path pairs and two offset pairs, so eight points and four
        // lines, all taken back by one undo step.
        for (int32_t i = 0; i + 1 < preview->floatPointCount; i += 2) {
            const Vec3f& a = preview->floatPoints[i];
            const Vec3f& b = preview->floatPoints[i + 1];
            auto* line = new (std::nothrow) LineEntity(Vec3{a.x, a.y, a.z}, Vec3{b.x, b.y, b.z});
            if (!line)
                continue;
            if (gDrawing)
                gDrawing->AddEntity(line);
            line->Display(kDrawInvalidate);
            line->RecordUndo(4, 0);
        }
        EndUndo();
    }
    if (gSelection)
        gSelection->DeselectAll(true);
    preview->Display(kDrawInvalidate);
    // Kept out of sight so that nothing holding it is left dangling; the file leaves it out.
    preview->attributes.erased = kErasedUndoable;
}

void DoubleLineMethod() {
    InitLineToolDefaults();
    HelpContextScope help(kDoubleLineHelp);
    DefineDoubleLineFields(nullptr);
    SetPromptCallback(DoubleLineWidthTyped);
    // Starts empty, so that the first segment creates a new preview.
    gDoubleLinePreview = nullptr;
    InputContext context(2, 200);
    context.showPointSquares = 0;
    context.enterFinishes = 1;
    context.callback = DoubleLinePreview;
    ShowPrompt(1, 0, StringRef(kPromptDoubleStart).GetString());
    context.RunAndMeasure(2);
    // Runs however the input ended; if no segment was drawn there is no preview, and it returns at
    // once.
    CommitDoubleLine();
    SetPromptCallback(nullptr);
}
