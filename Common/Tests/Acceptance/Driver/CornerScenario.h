// The fixture of the corner tools' scenarios: the program started afresh, two lines drawn with the line
// tool (a level one on the left and an upright one above its right end, stopping short of each other), saved
// once so that their ends are known as the drawing holds them, and the judges of fillets and chamfers on
// the drawings the program saves. Header only.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace Acceptance {

class CornerScenario : public ConeScenario {
protected:
    using Point = std::array<double, 3>;
    // The curve reader writes six decimals: a length between two points read back is within this of the
    // length the program holds.
    static constexpr double kReadBack = 5e-6;

    // One line: where it was clicked on the screen and its ends as the drawing holds them.
    struct DrawnLine {
        QPoint from, to;
        Point a{}, b{};
        // The screen point at the fraction along the clicks.
        QPoint At(double f) const {
            return QPoint(int(std::lround(from.x() + f * (to.x() - from.x()))),
                          int(std::lround(from.y() + f * (to.y() - from.y()))));
        }
    };

    // Every icon the tool bar's corner cell can show: the flyout's cells.
    std::vector<std::string> CornerCellIcons() const {
        return {"CORNER_2FILLET", "CORNER_3FILLET", "CURVE_FILL", "CORNER_CHAMFER", "CORNER_ANG_CHAMFER"};
    }

    // Picks the corner tool of the flyout's cell (0 fillet, 1 three-curve fillet, 2 curve fill, 3 chamfer,
    // 4 angled chamfer). The tool bar's cell is found by the icon it shows now, the last tool picked: other
    // cells of the bar show icons much like the corner icons. The flyout's cell is taken by its place, since
    // the highlighted cell's look is as near to the other fillet icon as to its own.
    bool PickCornerTool(int cell) {
        const std::vector<std::string> icons = CornerCellIcons();
        if (!PickFlyoutCell({shownCornerIcon}, cell, int(icons.size())))
            return false;
        shownCornerIcon = icons[size_t(cell)];
        return true;
    }
    // The trim to corner, the trim flyout's second of seven cells.
    bool PickTrimCorner() {
        return PickFlyoutCell({"TRIM_SIMPLE", "TRIM_SEGMENT", "TRIM_DIVIDE", "TRIM_TO_POINT", "TRIM_CORNER",
                               "TRIM_CONNECT", "TRIM_JOIN", "OFFSET_TO_POINT", "TRIM_REGION"},
                              1, 7);
    }

    // Starts the program, draws both lines and reads them back from a saved drawing.
    bool DrawCornerLines() {
        if (!StartAndWait() || !FindDrawingArea())
            return false;
        const QRect area = Area();
        const int row = area.top() + area.height() * 2 / 3;
        const int corner = area.left() + area.width() / 2;
        level.from = QPoint(area.left() + area.width() / 5, row);
        level.to = QPoint(corner - 40, row);
        upright.from = QPoint(corner, row - 40);
        upright.to = QPoint(corner, area.top() + area.height() / 4);
        std::vector<DrawnLine*> lines{&level, &upright};
        return DrawLines(lines);
    }

    // Draws the lines with the line tool between their screen points, each from its first click to its
    // second, and reads them back from a saved drawing: each takes the saved line that runs nearest to the
    // way it was clicked (level or upright, then in order).
    bool DrawLines(std::vector<DrawnLine*>& lines) {
        if (!PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"))
            return false;
        const QImage before = Look("no lines");
        for (const DrawnLine* line : lines) {
            for (const QPoint& p : {line->from, line->to}) {
                desktop.Glide(p.x(), p.y());
                desktop.Click(p.x(), p.y());
            }
        }
        const DrawnLine* last = lines.back();
        const QPoint middle = last->At(0.5);
        const QRect band(middle.x() - 4, middle.y() - 4, 9, 9);
        if (!WaitForScreen(
                "the lines drawn", [&](const QImage& s) { return CountChanged(before, s, band) > 2; },
                seconds(10)))
            return false;
        if (!ClickToolBarIcon("SELECT_TOOL"))
            return false;
        std::vector<Curve> curves;
        if (!SaveAndRead("lines" + std::to_string(drawnBefore) + ".mvu", &curves))
            return false;
        std::vector<Curve> saved = Lines(curves);
        if (saved.size() != drawnBefore + lines.size()) {
            Note("the drawing holds " + std::to_string(saved.size()) + " lines, not " +
                 std::to_string(drawnBefore + lines.size()));
            return false;
        }
        // The saved lines keep the order they were drawn in, the new ones last.
        for (size_t i = 0; i < lines.size(); ++i) {
            lines[i]->a = saved[drawnBefore + i].points.front();
            lines[i]->b = saved[drawnBefore + i].points.back();
            if (Length(lines[i]->a, lines[i]->b) <= 0)
                return false;
        }
        drawnBefore = saved.size();
        return true;
    }

    // Saves the drawing under the name in the files folder and reads its curves.
    bool SaveAndRead(const std::string& name, std::vector<Curve>* curves) {
        const std::string path = FilesFolder() + "/" + name;
        return SaveAs(path) && ReadCurves(path, curves);
    }

    // Clicks the screen point.
    void ClickOn(const QPoint& p) {
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }

    static std::vector<Curve> OfKind(const std::vector<Curve>& curves, int kind) {
        std::vector<Curve> out;
        for (const Curve& c : curves)
            if (c.kind == kind && c.points.size() >= 2)
                out.push_back(c);
        return out;
    }
    static std::vector<Curve> Lines(const std::vector<Curve>& curves) { return OfKind(curves, 9); }
    static bool IsLevel(const Curve& line) {
        const Point& a = line.points.front();
        const Point& b = line.points.back();
        return std::fabs(b[0] - a[0]) > std::fabs(b[1] - a[1]);
    }

    static Point Minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
    static double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
    static double Length(const Point& a, const Point& b) { return std::sqrt(Dot(Minus(a, b), Minus(a, b))); }
    // The distance of the point from the unbounded line through a and b.
    // The angle in degrees, at the crossing of the two lines taken as unbounded, between the rays towards
    // their middles (each line lies wholly on one side of the crossing); false for parallel lines.
    static bool AngleAtCrossing(const DrawnLine& p, const DrawnLine& q, double* degrees) {
        const Point d1 = Minus(p.b, p.a), d2 = Minus(q.b, q.a);
        const double det = d1[0] * d2[1] - d1[1] * d2[0];
        if (std::fabs(det) < 1e-12)
            return false;
        const double t = ((q.a[0] - p.a[0]) * d2[1] - (q.a[1] - p.a[1]) * d2[0]) / det;
        const Point vertex{p.a[0] + t * d1[0], p.a[1] + t * d1[1], 0};
        const Point u = Minus(Point{(p.a[0] + p.b[0]) / 2, (p.a[1] + p.b[1]) / 2, 0}, vertex);
        const Point v = Minus(Point{(q.a[0] + q.b[0]) / 2, (q.a[1] + q.b[1]) / 2, 0}, vertex);
        const double cosine = Dot(u, v) / std::sqrt(Dot(u, u) * Dot(v, v));
        *degrees = std::acos(std::max(-1.0, std::min(1.0, cosine))) * 180 / M_PI;
        return true;
    }
    static double OffLine(const Point& p, const Point& a, const Point& b) {
        const Point d = Minus(b, a), v = Minus(p, a);
        const double t = Dot(v, d) / Dot(d, d);
        const Point foot{a[0] + t * d[0], a[1] + t * d[1], a[2] + t * d[2]};
        return Length(p, foot);
    }
    // Where the two drawn lines cross, taken unbounded (in the x-y plane).
    Point Corner() const {
        const Point d1 = Minus(level.b, level.a), d2 = Minus(upright.b, upright.a),
                    w = Minus(upright.a, level.a);
        const double det = d1[0] * d2[1] - d1[1] * d2[0];
        const double t = (w[0] * d2[1] - w[1] * d2[0]) / det;
        return {level.a[0] + t * d1[0], level.a[1] + t * d1[1], level.a[2]};
    }
    // The end of the line farther from the corner.
    Point FarEnd(const DrawnLine& line) const {
        const Point c = Corner();
        return Length(line.a, c) > Length(line.b, c) ? line.a : line.b;
    }
    // The centre and radius of the circle through three points (in their plane).
    static bool CircleThrough(const Point& p, const Point& q, const Point& r, Point* centre, double* radius) {
        const Point a = Minus(q, p), b = Minus(r, p);
        const double aa = Dot(a, a), bb = Dot(b, b), ab = Dot(a, b);
        const double det = 2 * (aa * bb - ab * ab);
        if (std::fabs(det) < 1e-18)
            return false;
        const double s = bb * (aa - ab) / det, t = aa * (bb - ab) / det;
        *centre = {p[0] + s * a[0] + t * b[0], p[1] + s * a[1] + t * b[1], p[2] + s * a[2] + t * b[2]};
        *radius = Length(*centre, p);
        return true;
    }

    // The saved curves hold one arc of the radius between the drawn lines, touching each at its end, on
    // the corner's side; with `trimmed` each line runs from its far end to the arc, else each is as
    // drawn.
    void ExpectFillet(const std::vector<Curve>& curves, double radius, bool trimmed) {
        const std::vector<Curve> arcs = OfKind(curves, 10);
        ASSERT_EQ(arcs.size(), 1u) << "one arc";
        const std::vector<Point>& p = arcs[0].points;
        Point centre{};
        double r = 0;
        ASSERT_TRUE(CircleThrough(p.front(), p[p.size() / 2], p.back(), &centre, &r));
        EXPECT_NEAR(r, radius, kReadBack) << "the arc's radius is the one typed";
        for (const Point& q : p)
            EXPECT_NEAR(Length(q, centre), radius, kReadBack) << "the arc is round";
        // The arc rounds the corner: its centre lies inside the angle of the two lines.
        const Point corner = Corner();
        EXPECT_GT(Dot(Minus(centre, corner), Minus(FarEnd(level), corner)), 0);
        EXPECT_GT(Dot(Minus(centre, corner), Minus(FarEnd(upright), corner)), 0);
        // Each end on one line, where the line's direction is square to the radius: tangent.
        const Point ends[2] = {p.front(), p.back()};
        for (const DrawnLine* line : {&level, &upright}) {
            const Point* end =
                OffLine(ends[0], line->a, line->b) < OffLine(ends[1], line->a, line->b) ? &ends[0] : &ends[1];
            EXPECT_NEAR(OffLine(*end, line->a, line->b), 0, kReadBack) << "an arc end lies on each line";
            const Point along = Minus(line->b, line->a), out = Minus(*end, centre);
            EXPECT_NEAR(Dot(along, out) / std::sqrt(Dot(along, along) * Dot(out, out)), 0, kReadBack)
                << "the arc is tangent to the line";
            const Point far = FarEnd(*line);
            const Point nearEnd = trimmed ? *end : (Length(far, line->a) < 1e-12 ? line->b : line->a);
            bool found = false;
            for (const Curve& l : Lines(curves)) {
                const Point a = l.points.front(), b = l.points.back();
                if ((Length(a, far) < kReadBack && Length(b, nearEnd) < kReadBack) ||
                    (Length(b, far) < kReadBack && Length(a, nearEnd) < kReadBack))
                    found = true;
            }
            EXPECT_TRUE(found) << (trimmed ? "the line runs from its far end to the arc"
                                           : "the line is whole");
        }
    }

    // The point at the distance from the corner along the line, towards its far end.
    Point FromCorner(const DrawnLine& line, double distance) const {
        const Point c = Corner(), far = FarEnd(line);
        const Point d = Minus(far, c);
        const double k = distance / Length(far, c);
        return {c[0] + k * d[0], c[1] + k * d[1], c[2] + k * d[2]};
    }
    // Whether one of the saved lines runs between the two points (either way round).
    static bool HasLine(const std::vector<Curve>& curves, const Point& p, const Point& q) {
        for (const Curve& l : Lines(curves)) {
            const Point a = l.points.front(), b = l.points.back();
            if ((Length(a, p) < kReadBack && Length(b, q) < kReadBack) ||
                (Length(a, q) < kReadBack && Length(b, p) < kReadBack))
                return true;
        }
        return false;
    }
    // The saved curves hold the chamfer line from the level line's point at `onLevel` from the corner to
    // the upright line's point at `onUpright`, and the two lines trimmed to it.
    void ExpectChamfer(const std::vector<Curve>& curves, double onLevel, double onUpright) {
        EXPECT_EQ(OfKind(curves, 10).size(), 0u);
        EXPECT_EQ(Lines(curves).size(), 3u) << "the two lines and the chamfer";
        const Point a = FromCorner(level, onLevel), b = FromCorner(upright, onUpright);
        EXPECT_TRUE(HasLine(curves, a, b)) << "the chamfer runs between the points at the distances";
        EXPECT_TRUE(HasLine(curves, FarEnd(level), a)) << "the level line ends at the chamfer";
        EXPECT_TRUE(HasLine(curves, FarEnd(upright), b)) << "the upright line ends at the chamfer";
    }

    // The saved curves hold both lines as drawn and no arc.
    void ExpectWholeLines(const std::vector<Curve>& curves) {
        EXPECT_EQ(OfKind(curves, 10).size(), 0u) << "no arc";
        const std::vector<Curve> lines = Lines(curves);
        ASSERT_EQ(lines.size(), 2u);
        for (const Curve& l : lines) {
            const DrawnLine& line = IsLevel(l) ? level : upright;
            EXPECT_TRUE((Length(l.points.front(), line.a) < 1e-9 && Length(l.points.back(), line.b) < 1e-9) ||
                        (Length(l.points.front(), line.b) < 1e-9 && Length(l.points.back(), line.a) < 1e-9))
                << "the line as it was drawn";
        }
    }

    // Saves as `name`, ends the program, starts it again with the file, saves that as `again` and reads its
    // curves.
    bool SaveReopenAndRead(const std::string& name, const std::string& again, std::vector<Curve>* curves) {
        const std::string saved = FilesFolder() + "/" + name;
        if (!SaveAs(saved) || !ChooseMenuItem("File", "Exit") ||
            !WaitForExit(Program(), seconds(15), nullptr))
            return false;
        if (!StartAndWait({saved}) || !FindDrawingArea())
            return false;
        return SaveAndRead(again, curves);
    }

    DrawnLine level, upright;
    std::string shownCornerIcon = "CORNER_2FILLET";
    // The lines drawn so far.
    size_t drawnBefore = 0;
};

} // namespace Acceptance
