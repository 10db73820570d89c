// The Illustrator import: a line scanner over the file's PostScript text that knows each operator by the
// end of its line, painting paths into lines, curves, polygons and groups, and point texts into texts, in
// drawing inches (1/72 of the file's points). It runs no PostScript.
#include "AcisGEI/AcisCrv.h"
#include "Curves/ACurveEntity.h"
#include "Curves/ConnectJoin.h"
#include "Curves/CurveEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/TextEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FormatPanels.h"
#include "Files/MeshTranslators.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/Geometry.h"
#include "Foundation/ModelRange.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Lines longer than this are no Illustrator lines: they are passed over whole.
constexpr size_t kAiLineLimit = 256;
// Counted in decoded bytes, because the cut is made after the escapes in the name have been
// resolved; the rest of a longer name is dropped.
constexpr size_t kAiLayerNameLimit = 80;

// These defaults stand when the caller's descriptor is not an IllustratorFormat. Paint tests
// filledPolygons first, so joinCurves matters only for fills that are not turned into polygons.
struct AiOptions {
    bool groupPaths = true;
    bool filledPolygons = true;
    bool joinCurves = true;
};

// Lines must come in file order: most operators only change the state kept here, and a later path,
// paint or text operator uses it. Pieces in path_ and groups in groups_ belong to the scanner
// until they go to AddToDrawing.
class AiScanner {
public:
    explicit AiScanner(const AiOptions& options) : options_(options) {}
    // A path never painted and groups never closed do not reach the drawing; they are deleted
    // here.
    ~AiScanner() {
        DeletePath();
        for (DrawingEntity* group : groups_)
            group->DeleteThis(1);
    }
    void Line(std::string line);

private:
    // The blank-separated numbers at the start of the line; false when there are fewer than n.
    bool Operands(const std::string& line, size_t n, std::vector<double>& out) const {
        // Only the first n numbers are read and the rest of the line is not checked. After a false
        // return out may hold fewer than n values, so callers leave without indexing it.
        out.clear();
        const char* p = line.c_str();
        while (out.size() < n) {
            char* end = nullptr;
            const double v = std::strtod(p, &end);
            // A number beyond the largest model the program supports makes no geometry worth the name, and a
            // curve through it takes minutes to draw.
            if (end == p || !InModelRange(v))
                return false;
            out.push_back(v);
            p = end;
        }
        return true;
    }
    // The scale from points to inches: 144 36 becomes (2, 0.5).
    Vec3 Point(double x, double y) const { return Vec3{x / 72, y / 72, 0}; }
    void Rules(DrawingEntity* entity);
    // Ends the scanner's ownership. With no drawing open the entity is deleted here, so the
    // pointer outlives the call only while a drawing exists.
    void AddToDrawing(DrawingEntity* entity) {
        if (gDrawing)
            gDrawing->AddEntity(entity);
        else
            entity->DeleteThis(1);
    }
    DrawingEntity* OpenGroup() const { return groups_.empty() ? nullptr : groups_.back(); }
    // Ties the entity to the innermost open group, or does nothing when none is open. It does not
    // add the entity to the drawing; that takes a separate AddToDrawing.
    void Attach(DrawingEntity* entity) {
        int32_t status = 0;
        if (DrawingEntity* owner = OpenGroup())
            AttachToOwnerEntity(&status, entity, owner);
    }
    // The new group waits on the stack, outside the drawing, so that pieces painted meanwhile can
    // be attached to it.
    void Push(const char16_t* name) {
        int32_t status = 0;
        DrawingEntity* group = nullptr;
        MakeGroupEntity(&status, name, &group);
        if (group)
            groups_.push_back(group);
    }
    void CloseGroup() {
        // A closing operator without an open group is ignored.
        if (groups_.empty())
            return;
        DrawingEntity* group = groups_.back();
        groups_.pop_back();
        // The group takes the colour and layer in force when it closes, not those from when it was
        // opened.
        Rules(group);
        AddToDrawing(group);
    }
    // For pieces that nobody else holds. Once pieces have been handed to the drawing, path_ is
    // cleared directly instead, since deleting them here would pull them out from under it.
    void DeletePath() {
        for (DrawingEntity* piece : path_)
            piece->DeleteThis(1);
        path_.clear();
    }
    // The piece takes its colour and layer now, before the operator that paints the path is known.
    void LineTo(const Vec3& to) {
        int32_t status = 0;
        DrawingEntity* line = nullptr;
        MakeLineEntity(&status, current_, to, &line);
        if (line) {
            Rules(line);
            path_.push_back(line);
        }
        // The point moves on even when no line could be made, so the next segment still starts in
        // the right place.
        current_ = to;
    }
    void Paint(char op);
    void Text(const std::string& line);
    static RgbColor Cmyk(double c, double m, double y, double k) {
        // Black is added to each ink and the sum is capped at 1 before inverting. Inks 0.5 0 0
        // with black 0.25 give 255 - 191 = 64 for red and 255 - 63 = 192 for green and blue.
        auto part = [k](double v) {
            return uint8_t(255 - int(std::floor(std::clamp(v + k, 0.0, 1.0) * 255)));
        };
        return RgbColor{part(c), part(m), part(y)};
    }

    AiOptions options_;
    // Stays false until the setup section of the file has ended; lines before that draw nothing
    // and set nothing.
    bool body_ = false;
    // The end of the last segment, and the point of the last move, to which B and F draw their
    // closing line.
    Vec3 current_{0, 0, 0}, start_{0, 0, 0};
    std::vector<DrawingEntity*> path_;
    // Innermost group last.
    std::vector<DrawingEntity*> groups_;
    // Upper-case colour operators set stroke_, lower-case ones fill_.
    RgbColor stroke_, fill_;
    std::string layer_;
    std::string font_;
    double textHeight_ = 12;
    Vec3 textAt_{0, 0, 0};
    double textAngle_ = 0;
};

// Stamps the state of this moment on the entity. Later colour or layer operators do not reach
// entities already made, so each new one has to pass through here.
void AiScanner::Rules(DrawingEntity* entity) {
    int32_t status = 0;
    SetEntityColor(&status, entity, stroke_);
    // Before the first layer operator, or after one with an empty name, the entity's layer is left
    // untouched.
    if (!layer_.empty()) {
        SetEntityLayerByNarrowName(&status, entity, layer_.c_str());
        SetLayerVisibleByNarrowName(&status, layer_.c_str(), true);
    }
}

// Ends the current path: whichever branch runs, path_ is empty afterwards. A fill becomes a
// polygon if the options allow it, otherwise its curves are joined; what is left is then grouped
// or added piece by piece.
void AiScanner::Paint(char op) {
    if (path_.empty())
        return;
    const bool filling = op == 'B' || op == 'F' || op == 'b' || op == 'f';
    if (filling && options_.filledPolygons) {
        auto* polygon = new PolygonEntity;
        const bool allLines =
            std::all_of(path_.begin(), path_.end(), [](DrawingEntity* e) { return e->Kind() == kLineKind; });
        // Straight outlines need only their corners: the start of each line plus the end of the
        // last. Three lines (0,0) to (1,0) to (1,1) and back give four points, the last equal to
        // the first. The lines themselves are then no longer needed and are deleted.
        if (allLines) {
            std::vector<Vec3> points;
            for (DrawingEntity* piece : path_)
                points.push_back(piece->points[0]);
            points.push_back(path_.back()->points[path_.back()->pointCount - 1]);
            polygon->attributes.subtype = kPolygonArbitrary;
            polygon->SetPoints(points.data(), int32_t(points.size()));
            DeletePath();
        } else {
            // A curved outline stays defined by its pieces, so they are linked to the polygon and
            // go into the drawing as well. The ordinal counts from 0 in path order.
            polygon->attributes.subtype = kPolygonFromCurves;
            int ordinal = 0;
            for (DrawingEntity* piece : path_) {
                CreateLink(piece, polygon, kLinkPolygonCurve, ordinal++, 0);
                Attach(piece);
                AddToDrawing(piece);
            }
            path_.clear();
        }
        Rules(polygon);
        // The only use of fill_: a fill colour shows in polygons, while edges and loose pieces
        // carry the stroke colour.
        polygon->fillColor = fill_;
        polygon->fillPattern = 1;
        polygon->showEdges = (op == 'B' || op == 'b') ? 1 : 0;
        // Comes after the outline, fill and edge settings, so that what is built reflects them
        // all.
        polygon->Regenerate();
        Attach(polygon);
        AddToDrawing(polygon);
        return;
    }
    if (filling && options_.joinCurves) {
        std::vector<DrawingEntity*> joined;
        for (DrawingEntity* piece : path_) {
            // Each piece is tried against the last result only, so a run of joinable neighbours
            // collapses into one curve, while a piece that will not join starts a new run. Path
            // order is kept.
            CurveEntity* merged = nullptr;
            if (!joined.empty() && joined.back()->GetFamily() == kCurveFamily &&
                piece->GetFamily() == kCurveFamily &&
                JoinPair(static_cast<CurveEntity*>(joined.back()), static_cast<CurveEntity*>(piece), 0.0001,
                         &merged) &&
                merged) {
                // The merged curve replaces both sources, which are deleted, and needs its own
                // colour and layer.
                joined.back()->DeleteThis(1);
                piece->DeleteThis(1);
                Rules(merged);
                joined.back() = merged;
            } else {
                joined.push_back(piece);
            }
        }
        path_ = joined;
    }
    // A single piece, including a path joined into one curve, gets no group of its own.
    if (path_.size() > 1 && options_.groupPaths) {
        int32_t status = 0;
        DrawingEntity* group = nullptr;
        MakeGroupEntity(&status, u"", &group);
        for (DrawingEntity* piece : path_) {
            AddToDrawing(piece);
            if (group)
                AttachToOwnerEntity(&status, piece, group);
        }
        path_.clear();
        if (group) {
            Rules(group);
            if (filling)
                Attach(group);
            AddToDrawing(group);
        }
        return;
    }
    // Pieces of stroked paths stay out of the open groups.
    for (DrawingEntity* piece : path_) {
        if (filling)
            Attach(piece);
        AddToDrawing(piece);
    }
    path_.clear();
}

// Expects the line as Line leaves it, without trailing blanks, because the text is cut out by
// position.
void AiScanner::Text(const std::string& line) {
    if (line.size() < 5)
        return;
    std::string text;
    // Drops the opening parenthesis and the four closing characters: (Hi) Tx has 7, so 2 are kept
    // from position 1. A 5-character line leaves nothing and makes no text.
    const std::string inner = line.substr(1, line.size() - 5);
    for (size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        // The backslash goes and the next character is taken literally, so an escaped parenthesis
        // comes out as a plain one.
        if (c == '\\' && i + 1 < inner.size())
            c = inner[++i];
        text += char(uint8_t(c) == 191 ? 216 : c);
    }
    if (text.empty())
        return;
    int32_t status = 0;
    DrawingEntity* entity = nullptr;
    MakeTextEntity(&status, textAt_, &entity);
    if (!entity)
        return;
    Rules(entity);
    SetTextContentNarrow(&status, text.c_str(), entity);
    SetTextHeightDouble(&status, textHeight_, entity);
    SetTextAngleDouble(&status, textAngle_, entity);
    String name;
    name.AssignNarrow(font_.c_str());
    int16_t font = FontNameToId(name);
    // Id 0 counts as an unknown font name and falls back to Helvetica.
    if (font == 0)
        font = FontNameToId(u"Helvetica");
    static_cast<TextEntity*>(entity)->SetFont(uint16_t(font));
    entity->Regenerate();
    AddToDrawing(entity);
}

void AiScanner::Line(std::string line) {
    // Runs of blanks become one; leading blanks go.
    std::string squeezed;
    // The operator tests below rely on this: one blank stands before the operator, whatever the
    // file used.
    for (char c : line) {
        if (c == '\t')
            c = ' ';
        if (c == ' ' && (squeezed.empty() || squeezed.back() == ' '))
            continue;
        squeezed += c;
    }
    line = squeezed;
    if (!body_) {
        // Trailing blanks are not trimmed yet at this point, but squeezing leaves at most one,
        // hence the two spellings.
        body_ = line == "%%EndSetup" || line == "%%EndSetup ";
        return;
    }
    // Makes the operator the very end of the line, as the tests on its last characters need.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    if (line.empty())
        return;
    if (line.size() == 1) {
        switch (line[0]) {
        case 'u':
            Push(u"AI Group");
            break;
        case 'U':
            CloseGroup();
            break;
        case 'B':
        case 'F':
            if (!path_.empty())
                LineTo(start_);
            Paint(line[0]);
            break;
        case 'b':
        case 'f':
        case 'S':
        case 's':
            Paint(line[0]);
            break;
        case 'N':
        case 'n':
            // The path ends unpainted, so its pieces are deleted.
            DeletePath();
            break;
        default:
            break;
        }
        return;
    }
    // A two-character line has no room for operands, so it never goes on to the operators below.
    if (line.size() == 2) {
        if (line == "*u")
            Push(u"AI CompoundPath");
        else if (line == "*U")
            CloseGroup();
        else if (line == "Bb")
            fill_ = RgbColor{128, 128, 128};
        return;
    }
    // One-letter operators are matched with the blank before them, which keeps a line ending in Tm
    // from being taken for a move.
    const std::string end = line.substr(line.size() - 2);
    std::vector<double> v;
    if (end == "Ln") {
        const size_t open = line.find('(');
        std::string name;
        // Without an opening parenthesis the loop does not run, and the layer name becomes empty.
        // Otherwise the first unescaped closing parenthesis ends the name.
        for (size_t i = open == std::string::npos ? line.size() : open + 1; i < line.size() && line[i] != ')';
             ++i) {
            char c = line[i];
            if (c == '\\' && i + 1 < line.size()) {
                // A backslash with three digits is an octal character code: \101 is 65, the letter
                // A. The index stops on the last digit, as the loop itself steps past it.
                if (i + 3 < line.size() && std::isdigit(uint8_t(line[i + 1])) &&
                    std::isdigit(uint8_t(line[i + 2])) && std::isdigit(uint8_t(line[i + 3]))) {
                    c = char(std::strtol(line.substr(i + 1, 3).c_str(), nullptr, 8));
                    i += 3;
                } else {
                    c = line[++i];
                }
            }
            name += c;
        }
        layer_ = name.substr(0, kAiLayerNameLimit);
    } else if (end == " m") {
        // A move only sets the points; pieces already in the path stay there until a paint or drop
        // operator.
        if (Operands(line, 2, v))
            current_ = start_ = Point(v[0], v[1]);
    } else if (end == " l" || end == " L") {
        if (Operands(line, 2, v))
            LineTo(Point(v[0], v[1]));
    } else if (end == " c" || end == " C") {
        if (!Operands(line, 6, v))
            return;
        const Vec3 c1 = Point(v[0], v[1]), c2 = Point(v[2], v[3]), p3 = Point(v[4], v[5]);
        // The two ends come first, then a point for the tangent at each. The second control point
        // is mirrored through the end, so that it lies ahead in the direction of travel: end (4,0)
        // and control (3,1) give (5,-1).
        const Vec3 points[4] = {current_, p3, c1, 2.0 * p3 - c2};
        int32_t status = 0;
        DrawingEntity* curve = nullptr;
        MakeBSplineEntity(&status, 4, points, 4, &curve);
        if (curve) {
            Rules(curve);
            path_.push_back(curve);
        }
        current_ = p3;
    } else if (end == " v" || end == " V" || end == " y" || end == " Y") {
        if (!Operands(line, 4, v))
            return;
        const Vec3 a = Point(v[0], v[1]), b = Point(v[2], v[3]);
        // Three points on one line make no real curve. LineTo also moves current_, so nothing is
        // left to do here.
        if (ArePointsCollinear(current_, a, b)) {
            LineTo(b);
            return;
        }
        auto* curve = new ACurveEntity;
        const Vec3 control[3] = {current_, a, b};
        // A second-degree curve with three control points needs 3 + 2 + 1 = 6 knots. Tripling both
        // end knots makes it start exactly at current_ and end at b, with a only pulling it.
        const double knots[6] = {0, 0, 0, 1, 1, 1};
        AcisMakeWireFromNurbArrays(2, 0, 3, 6, knots, control, nullptr, curve);
        // A curve that yields no points to draw is dropped, yet the path still continues from b.
        if (curve->Regenerate() && curve->floatPointCount > 0) {
            Rules(curve);
            path_.push_back(curve);
        } else {
            curve->DeleteThis(1);
        }
        current_ = b;
    } else if (end == " k" || end == " K") {
        if (Operands(line, 4, v))
            (end == " K" ? stroke_ : fill_) = Cmyk(v[0], v[1], v[2], v[3]);
    } else if (end == " x" || end == " X") {
        // c m y k (name) tint: the tint is the last number.
        if (!Operands(line, 4, v))
            return;
        const size_t close = line.rfind(')');
        // A line without a name in parentheses gets tint 0, which means full ink. A tint of 0.25
        // leaves three quarters, so cyan 0.8 becomes 0.6.
        const double tint = close == std::string::npos ? 0 : std::atof(line.c_str() + close + 1);
        const double f = 1 - tint;
        (end == " X" ? stroke_ : fill_) = Cmyk(v[0] * f, v[1] * f, v[2] * f, v[3] * f);
    } else if (end == " g" || end == " G") {
        if (Operands(line, 1, v)) {
            // Clamped first, since a value outside 0 to 1 would not fit the byte; 0.5 gives 127.
            const auto grey = uint8_t(std::floor(std::clamp(v[0], 0.0, 1.0) * 255));
            (end == " G" ? stroke_ : fill_) = RgbColor{grey, grey, grey};
        }
    } else if (end == " p" || end == " P") {
        (end == " P" ? stroke_ : fill_) = RgbColor{192, 192, 192};
    } else if (end == "T0") {
        // A new text object starts at the origin, unturned, until Tp or Tm places it.
        textAt_ = Vec3{0, 0, 0};
        textAngle_ = 0;
    } else if (end == "Tf") {
        const size_t slash = line.find('/');
        // Searched from the slash on, so a blank before the font name does not end it.
        const size_t blank = line.find(' ', slash == std::string::npos ? 0 : slash);
        if (slash == std::string::npos || blank == std::string::npos)
            return;
        std::string name = line.substr(slash + 1, blank - slash - 1);
        if (!name.empty() && name[0] == '_')
            name.erase(0, 1);
        if (name == "Helvetica")
            name = "Arial";
        // Reads the number after the name, so /_Times-Roman 36 Tf gives Times-Roman at 0.5 inch. A
        // size that is not finite leaves both the font and the height as they were.
        const double size = std::atof(line.c_str() + blank);
        if (!std::isfinite(size))
            return;
        font_ = name.substr(0, 63);
        textHeight_ = size / 72;
    } else if (end == "Tp" || end == "Tm") {
        if (!Operands(line, 6, v))
            return;
        // The last two of the six matrix numbers are the position and the first two the direction
        // of the baseline: 0 1 -1 0 72 144 places the text at (1,2), a quarter turn from the x
        // axis. A zero direction has no angle, so 0 is used.
        textAt_ = Point(v[4], v[5]);
        const Vec3 origin{0, 0, 0}, xAxis{1, 0, 0}, direction{v[0], v[1], 0}, z{0, 0, 1};
        textAngle_ = (v[0] == 0 && v[1] == 0) ? 0 : AngleAtVertex(xAxis, origin, direction, z);
    } else if (end == "Tx") {
        Text(line);
    }
}

} // namespace

int16_t ImportIllustratorFile(const DrawingFileName& file, FormatDescriptor* descriptor) {
    AiOptions options;
    // A null descriptor or one of another format fails the cast and leaves the defaults.
    if (auto* format = dynamic_cast<IllustratorFormat*>(descriptor)) {
        options.groupPaths = format->groupCurveSegments != 0;
        options.filledPolygons = format->polygonsFromFills != 0;
        options.joinCurves = format->keepBezier != 0;
    }
    std::string bytes;
    bool opened = false;
    if (!ReadBinaryFileBytes(file.GetFullPathText().Text(), bytes, &opened)) {
        ShowPrompt(4, 0, StringRef(3991).GetString());
        return 1;
    }
    // The progress calls take 32-bit counts, so sizes beyond that are capped.
    ShowProgress(StringRef(3992).GetString(), int32_t(std::min<size_t>(bytes.size(), 0x7FFFFFFF)), 0);
    AiScanner scanner(options);
    size_t at = 0;
    int lineNumber = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        // Only a notice: the scan goes on afterwards with the same line.
        if (lineNumber < 5 && line.find("PDF") != std::string::npos)
            ShowMessageBox(1, StringRef(5569).GetString(), String(u"Importing Illustrator"));
        if (line.size() < kAiLineLimit)
            scanner.Line(line);
        ++lineNumber;
        // A carriage return followed by a line feed is one line end. In "ab\r\ncd" the end is at 2
        // and the next line starts at 4; a lone one of either advances by 1.
        at = end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n'
                 ? end + 2
                 : end + 1;
        ShowProgress(StringRef(3992).GetString(), int32_t(std::min<size_t>(bytes.size(), 0x7FFFFFFF)),
                     int32_t(std::min<size_t>(at, 0x7FFFFFFF)));
    }
    EndProgress(1);
    return 1;
}
