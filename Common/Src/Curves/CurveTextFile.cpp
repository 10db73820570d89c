// The curve text-file importer: lines in the single-byte code page, numbers in C notation whatever the
// locale, blocks of points turned into curves, law curves and surfaces through the kernel layer.
#include "Curves/CurveTextFile.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFitsAhead.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Foundation/CodePage.h"
#include "Foundation/ModelRange.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextLines.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Solids/SurfaceEntity.h"
#include "Tools/Calculator.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <string>

namespace {

constexpr int kLineBytes = 2048;
constexpr size_t kReadChunk = 1 << 16;
// Blocks wait to be made until this many points are read, so that fits ahead keep the workers busy
// without holding a huge file's points all at once.
constexpr size_t kQueuedPointLimit = 1 << 20;

// Point lines are shorter than this after their leading blanks; longer ones take the full road.
constexpr int kPlainLineLength = 80;

// The texts of a curve left out of the import.
constexpr int32_t kCurvePointOutOfRange = 5934;
constexpr int32_t kCurvePointsCoincide = 5935;
constexpr int32_t kMoreCurvesLeftOut = 5936;
constexpr int32_t kCurveImportCaption = 5937;

// The block's keyword as the file writes it.
const char16_t* BlockKeyword(int type) {
    switch (type) {
    case kCurveTextVector:
        return u"VECTORSPLINE";
    case kCurveTextPolyline:
        return u"POLYLINE";
    case kCurveTextPoints:
        return u"POINTS";
    default:
        return u"THROUGHSPLINE";
    }
}

// 2: a character a point line holds, 1: a line end, 0: any other.
constexpr std::array<uint8_t, 256> kPointLineBytes = [] {
    std::array<uint8_t, 256> table{};
    for (const char c :
         {'+', '-', '.', 'e', 'E', ' ', '\t', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})
        table[uint8_t(c)] = 2;
    table[uint8_t('\r')] = table[uint8_t('\n')] = 1;
    return table;
}();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// One number from [p, end) as NarrowStrToDouble reads it from a line (blanks first, then decimal C
// notation); p itself when there is none. Most coordinates have few enough digits that their value is
// one exact product or quotient, which rounds as the full conversion does; the rest go to the full
// conversion.
const char* ScanPointNumber(const char* p, const char* end, double* out) {
    const char* const text = p;
    while (p < end && (*p == ' ' || (*p >= 9 && *p <= 13)))
        ++p;
    const char* const sign = p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    const char* const first = p;
    uint64_t mantissa = 0;
    for (; p < end && IsDigit(*p); ++p)
        mantissa = mantissa * 10 + uint64_t(*p - '0');
    ptrdiff_t digits = p - first;
    int exponent = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        for (; p < end && IsDigit(*p); ++p)
            mantissa = mantissa * 10 + uint64_t(*p - '0');
        digits += p - fraction;
        exponent = -int(p - fraction);
    }
    if (digits == 0)
        return text;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool down = q < end && *q == '-';
        if (q < end && (*q == '-' || *q == '+'))
            ++q;
        if (q < end && IsDigit(*q)) {
            int power = 0;
            for (; q < end && IsDigit(*q); ++q)
                if (power < 100000)
                    power = power * 10 + (*q - '0');
            exponent += down ? -power : power;
            p = q;
        }
    }
    // Up to 19 digits the mantissa has not wrapped.
    if (digits <= 19 && mantissa <= (uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
        const double m = double(mantissa);
        const double value = exponent < 0 ? m / kExactPowers[-exponent] : m * kExactPowers[exponent];
        *out = negative ? -value : value;
        return p;
    }
    // The full conversion reads to a terminating zero: a copy of the rest of the line has one.
    const std::string rest(sign, end);
    const char* after = rest.c_str();
    const double value = NarrowStrToDouble(rest.c_str(), &after);
    if (after == rest.c_str())
        return text;
    *out = value;
    return sign + (after - rest.c_str());
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v';
}

// The text from the first "//" (or, without one, the first "#") removed, the rest trimmed.
String WithoutComment(const String& line) {
    String out = line;
    int at = out.FindText(u"//");
    if (at < 0)
        at = out.Find(u'#');
    if (at >= 0)
        out = out.Mid(0, at);
    out.Trim();
    return out;
}

// Up to three numbers in C notation separated by white space, as a scan of "%lf %lf %lf" takes them;
// their count.
int ScanNumbers(const String& line, double values[3]) {
    const char16_t* p = line.Text();
    int n = 0;
    while (n < 3) {
        while (*p && IsBlank(*p))
            ++p;
        const char16_t* end = p;
        const double v = WideStrToDouble(p, &end);
        // A number too large to hold is no coordinate either.
        if (end == p || !std::isfinite(v))
            break;
        values[n++] = v;
        p = end;
    }
    return n;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool EqualsNoCase(const String& a, const char16_t* b) {
    int i = 0;
    for (; i < a.Length() && b[i]; ++i)
        if (std::towlower(wint_t(a[i])) != std::towlower(wint_t(b[i])))
            return false;
    return i == a.Length() && !b[i];
}

RgbColor CurrentColor() {
    RgbColor c{0, 0, 0};
    if (gAppState)
        gAppState->lineAttributes.GetColor(&c);
    return c;
}

} // namespace

CurveTextReader::CurveTextReader(std::FILE* f) : file(f), color(CurrentColor()), buffer_(kReadChunk) {}

CurveTextReader::~CurveTextReader() = default;

bool CurveTextReader::Buffered() {
    if (at_ < end_)
        return true;
    at_ = 0;
    end_ = file ? std::fread(buffer_.data(), 1, buffer_.size(), file) : 0;
    return end_ > 0;
}

bool CurveTextReader::ReadBytes(char* bytes, int size) {
    if (!Buffered())
        return false;
    const size_t room = size_t(size - 1);
    size_t n = 0;
    bool ended = false;
    while (!ended && n < room && Buffered()) {
        const char* from = buffer_.data() + at_;
        const char* last = from + std::min(end_ - at_, room - n);
        const char* stop = from;
        while (stop < last && *stop != '\n' && *stop != '\r')
            ++stop;
        std::memcpy(bytes + n, from, size_t(stop - from));
        n += size_t(stop - from);
        at_ += size_t(stop - from);
        ended = stop < last;
    }
    // The line end, even right after a cut, belongs to this line: a line of exactly the room is one line.
    if (Buffered() && (buffer_[at_] == '\n' || buffer_[at_] == '\r')) {
        const char c = buffer_[at_++];
        if (c == '\r' && Buffered() && buffer_[at_] == '\n')
            ++at_;
    }
    bytes[n] = 0;
    return true;
}

bool CurveTextReader::ReadLine(String* out) {
    char bytes[kLineBytes];
    if (!ReadBytes(bytes, kLineBytes))
        return false;
    out->AssignNarrow(bytes);
    out->TrimLeft();
    return true;
}

bool CurveTextReader::ParseRgb(const String& text, RgbColor* out) {
    if (text.Length() == 7 && text[0] == u'#') {
        int v[6];
        for (int i = 0; i < 6; ++i)
            if ((v[i] = HexDigit(text[i + 1])) < 0)
                return false;
        *out = RgbColor{uint8_t(v[0] * 16 + v[1]), uint8_t(v[2] * 16 + v[3]), uint8_t(v[4] * 16 + v[5])};
        return true;
    }
    if (text.Length() >= 3 && text[0] == u'r' && text[1] == u'g' && text[2] == u'b') {
        int32_t c[3];
        String token;
        int position = 0;
        for (int i = 0; i < 3; ++i) {
            int failed = 0;
            if (!text.NextToken(token, u"rgb(,)[]<> ", position))
                return false;
            c[i] = token.ToLong(&failed);
            if (failed)
                return false;
        }
        *out = RgbColor{uint8_t(c[0] & 0xFF), uint8_t(c[1] & 0xFF), uint8_t(c[2] & 0xFF)};
        return true;
    }
    if (!gNamedColors)
        return false;
    int16_t found = 0;
    RgbColor named{0, 0, 0};
    gNamedColors->GetRGBByName(named, text.Text(), &found);
    if (!found)
        return false;
    *out = named;
    return true;
}

bool CurveTextReader::ReadAttributeLine(const String& line) {
    if (line.Length() < 4 || line[0] != u'/' || line[1] != u'/' || line[2] != u'#' || line[3] != u'#')
        return false;
    String rest = line.Mid(4, line.Length() - 4);
    rest.Trim();
    const int end = rest.FindOneOf(u"= \t");
    String keyword = end < 0 ? rest : rest.Mid(0, end);
    String value = rest;
    if (end >= 0) {
        value = rest.Mid(end + 1, rest.Length() - end - 1);
        value.Trim();
    }
    if (EqualsNoCase(keyword, u"units")) {
        int16_t code = 0;
        if (ParseUnitName(value, &code)) {
            const double factor = UnitToInches(1.0, code);
            scale = std::fabs(factor) < 1e-8 ? 1.0 : factor;
        }
    } else if (EqualsNoCase(keyword, u"scale")) {
        double v = 0;
        if (EvaluateExpression(value.Text(), &v, 1))
            scale = std::fabs(v) < 1e-8 ? 1.0 : v;
    } else if (EqualsNoCase(keyword, u"color")) {
        if (value.IsEmpty())
            color = CurrentColor();
        else
            ParseRgb(value, &color);
    } else if (EqualsNoCase(keyword, u"layer")) {
        layerName = value;
    } else if (EqualsNoCase(keyword, u"eof")) {
        eof = true;
    }
    return true;
}

bool CurveTextReader::ReadContentLine(String* out) {
    String line;
    while (!eof && ReadLine(&line)) {
        if (ReadAttributeLine(line))
            continue;
        String content = WithoutComment(line);
        if (content.IsEmpty())
            continue;
        *out = content;
        return true;
    }
    return false;
}

bool CurveTextReader::ReadNumberLine(double* out) {
    String line;
    if (!ReadContentLine(&line))
        return false;
    int failed = 0;
    const double v = line.ToDouble(&failed);
    if (failed || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

void CurveTextReader::ApplyScale(Vec3& p) const {
    if (std::fabs(scale - 1.0) >= 1e-8)
        p = scale * p;
}

uint16_t CurveTextReader::ResolveLayer() {
    const uint16_t current = gLayers ? gLayers->GetWorkLayer() : 0;
    if (layerName.IsEmpty() || !gLayers)
        return current;
    const uint16_t found = gLayers->FindLayerByNameAny(layerName, true, -1);
    if (found != kNoLayer)
        return found;
    const uint16_t made = gLayers->CreateLayer(&layerName, parentLayer, true);
    return made != kNoLayer ? made : current;
}

void CurveTextReader::AddCurve(DrawingEntity* entity) {
    if (!entity)
        return;
    entity->SetColor(color);
    entity->SetLayer(ResolveLayer());
    if (!gDrawing) {
        entity->DeleteThis(1);
        return;
    }
    gDrawing->AddEntity(entity);
    entity->RecordUndo(4, 0);
    ++entitiesMade;
}

void CurveTextReader::MakePoints(const Vec3* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        AddCurve(new PointEntity(&p[i]));
}

void CurveTextReader::MakeThroughSpline(const Vec3* p, int32_t n, double tolerance) {
    // The tolerance goes in before the one regeneration rather than costing a second.
    auto* spline = new BSplineEntity(p, n, 1);
    if (std::fabs(tolerance - 0.001) >= 1e-8)
        spline->r7 = tolerance;
    if (!spline->Regenerate()) {
        spline->DeleteThis(1);
        return;
    }
    AddCurve(spline);
}

void CurveTextReader::MakeVectorSpline(const Vec3* p, int32_t n) {
    auto* spline = new BSplineEntity(p, n, 3);
    spline->Regenerate();
    AddCurve(spline);
}

void CurveTextReader::MakePolyline(const Vec3* p, int32_t n) {
    auto* line = new LineEntity(p, n);
    line->Regenerate();
    AddCurve(line);
}

void CurveTextReader::FinishBlock(int type, double tolerance) {
    const int32_t n = int32_t(points.size());
    if (gDrawing && type == kCurveTextPoints) {
        MakePoints(points.data(), n);
    } else if (gDrawing && n >= 2 && (type != kCurveTextVector || n >= 4)) {
        const int32_t before = entitiesMade;
        if (type == kCurveTextThrough)
            MakeThroughSpline(points.data(), n, tolerance);
        else if (type == kCurveTextVector)
            MakeVectorSpline(points.data(), n);
        else if (type == kCurveTextPolyline)
            MakePolyline(points.data(), n);
        if (entitiesMade > before) {
            String message;
            message.Format(u"%s %d %s.", StringRef(4978).GetText(), int(n), StringRef(4979).GetText());
            ShowPrompt(4, 0, message);
        }
    }
    points.clear();
}

bool CurveTextReader::RefuseBadBlock() {
    ++blocksRead_;
    // Points become point entities as they stand, whatever their size: only what the kernel is asked to
    // make a curve of is checked. A block too short to become a curve is passed over as before.
    const int32_t n = int32_t(points.size());
    const bool curve = blockType != kCurveTextPoints && n >= 2 && (blockType != kCurveTextVector || n >= 4);
    if (!curve)
        return false;
    const int32_t outside = FirstPointOutOfModelRange(points.data(), n);
    const bool coincide = outside < 0 && PointsCoincide(points.data(), n);
    if (outside < 0 && !coincide)
        return false;
    if (refused_++ == 0) {
        String range;
        range.Format(u"%g", kLargestModelSize);
        if (outside >= 0)
            firstRefusal_.Format(StringRef(kCurvePointOutOfRange).GetText(), long(blocksRead_),
                                 fileName.Text(), BlockKeyword(blockType), long(outside + 1), range.Text());
        else
            firstRefusal_.Format(StringRef(kCurvePointsCoincide).GetText(), long(blocksRead_),
                                 fileName.Text(), BlockKeyword(blockType));
    }
    points.clear();
    return true;
}

void CurveTextReader::ReportRefusals() {
    if (refused_ == 0)
        return;
    String text = firstRefusal_;
    if (refused_ > 1) {
        String more;
        more.Format(StringRef(kMoreCurvesLeftOut).GetText(), long(refused_ - 1));
        text += u"\r\n\r\n";
        text += more;
    }
    ShowMessageBox(1, text, StringRef(kCurveImportCaption).GetString());
}

void CurveTextReader::QueueBlock() {
    if (points.empty() || RefuseBadBlock())
        return;
    if (blockType == kCurveTextThrough && fitsAhead_ && gDrawing)
        fitsAhead_->Offer(points.data(), int32_t(points.size()), CurveEntity::DefaultResolutionLevel());
    queuedPoints_ += points.size();
    queued_.push_back(QueuedBlock{blockType, throughTolerance, std::move(points), color, layerName});
    points.clear();
    if (queuedPoints_ >= kQueuedPointLimit)
        MakeQueuedBlocks();
}

void CurveTextReader::MakeQueuedBlocks() {
    const RgbColor readColor = color;
    const String readLayer = layerName;
    for (QueuedBlock& block : queued_) {
        color = block.color;
        layerName = block.layerName;
        points = std::move(block.points);
        FinishBlock(block.type, block.tolerance);
    }
    queued_.clear();
    queuedPoints_ = 0;
    color = readColor;
    layerName = readLayer;
}

void CurveTextReader::ReadLawCurve() {
    double range[2];
    String law;
    if (!ReadNumberLine(&range[0]) || !ReadNumberLine(&range[1]) || !ReadContentLine(&law))
        return;
    CurveEntity* curve = nullptr;
    if (AcisLawCurve(law, range[0], range[1], &curve) && curve)
        AddCurve(curve);
}

void CurveTextReader::ReadLawSurface() {
    double box[4];
    String law;
    for (double& v : box)
        if (!ReadNumberLine(&v))
            return;
    if (!ReadContentLine(&law))
        return;
    SurfaceEntity* sheet = nullptr;
    if (AcisLawSurfaceSheet(law, box[0], box[1], box[2], box[3], &sheet) && sheet)
        AddCurve(sheet);
}

bool CurveTextReader::TakePlainPointLine(const char* bytes) {
    const char* end = bytes;
    // Only a short line of digits, signs, points, exponents and blanks: anything else (a keyword, an
    // attribute, a comment) takes the full road.
    while (kPointLineBytes[uint8_t(*end)])
        ++end;
    return !*end && TakePlainPointLine(bytes, end);
}

bool CurveTextReader::TakePlainPointLine(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
        ++p;
    if (end - p >= kPlainLineLength)
        return false;
    double v[3] = {0, 0, lastZ_};
    int n = 0;
    while (n < 3) {
        const char* after = ScanPointNumber(p, end, &v[n]);
        if (after == p || !std::isfinite(v[n]))
            break;
        ++n;
        p = after;
    }
    if (n < 2)
        return false;
    AddPoint(v, n);
    return true;
}

bool CurveTextReader::TakeBufferedPointLine() {
    if (!Buffered())
        return false;
    const char* from = buffer_.data() + at_;
    const char* last = buffer_.data() + end_;
    // Lines are at most a read's length; a longer one is cut as ReadBytes cuts it, so it is left to it.
    if (size_t(last - from) > size_t(kLineBytes - 1))
        last = from + kLineBytes - 1;
    const char* stop = from;
    while (stop < last && kPointLineBytes[uint8_t(*stop)] >= 2)
        ++stop;
    // The line must end inside the buffer, its "\r\n" too, and hold nothing a point line cannot.
    if (stop == last || (*stop != '\n' && *stop != '\r'))
        return false;
    const char* next = stop + 1;
    if (*stop == '\r') {
        if (next == buffer_.data() + end_)
            return false;
        if (*next == '\n')
            ++next;
    }
    if (!TakePlainPointLine(from, stop))
        return false;
    at_ = size_t(next - buffer_.data());
    return true;
}

void CurveTextReader::AddPoint(double v[3], int n) {
    // A line of two numbers takes the z of the line before it as that line gave it.
    if (n == 3)
        lastZ_ = v[2];
    Vec3 p{v[0], v[1], n == 3 ? v[2] : lastZ_};
    ApplyScale(p);
    points.push_back(p);
}

void CurveTextReader::Run() {
    fitsAhead_ = std::make_unique<AcisFitsAhead>();
    String line;
    char bytes[kLineBytes];
    while (!eof) {
        // Point lines, nearly all of a long file, are read straight from the file's bytes.
        if (TakeBufferedPointLine())
            continue;
        if (!ReadBytes(bytes, kLineBytes))
            break;
        if (TakePlainPointLine(bytes))
            continue;
        line.AssignNarrow(bytes);
        line.TrimLeft();
        if (ReadAttributeLine(line))
            continue;
        const String content = WithoutComment(line);
        if (content.IsEmpty())
            continue;
        // The keywords are capitals: a line without any (every point line) needs no search for them.
        bool capitals = false;
        for (int i = 0; i < content.Length() && !capitals; ++i)
            capitals = content[i] >= u'A' && content[i] <= u'Z';
        auto has = [&](const char16_t* keyword) { return capitals && content.FindText(keyword) >= 0; };
        auto starts = [&](const char16_t* keyword) { return capitals && content.FindText(keyword) == 0; };
        if (has(u"LAWSPLINE")) {
            QueueBlock();
            MakeQueuedBlocks();
            ReadLawCurve();
        } else if (has(u"LAWSURFACE")) {
            QueueBlock();
            MakeQueuedBlocks();
            ReadLawSurface();
        } else if (has(u"NEWSPLINE")) {
            QueueBlock();
        } else if (has(u"THROUGHSPLINE") || starts(u"CURVE")) {
            QueueBlock();
            blockType = kCurveTextThrough;
        } else if (has(u"THROUGHTOLERANCE")) {
            double v = 0;
            if (ReadNumberLine(&v))
                throughTolerance = v;
        } else if (has(u"VECTORSPLINE")) {
            QueueBlock();
            blockType = kCurveTextVector;
        } else if (has(u"POLYLINE") || starts(u"LINE")) {
            QueueBlock();
            blockType = kCurveTextPolyline;
        } else if (has(u"POINTS")) {
            QueueBlock();
            blockType = kCurveTextPoints;
        } else {
            double v[3] = {0, 0, lastZ_};
            const int n = ScanNumbers(content, v);
            if (n < 2)
                break;
            AddPoint(v, n);
        }
    }
    QueueBlock();
    MakeQueuedBlocks();
    fitsAhead_.reset();
    ReportRefusals();
}

int16_t ImportCurveTextFile(const DrawingFileName& name) {
    String path;
    name.GetFullPath(path);
    std::FILE* file = OpenDrawingFile(11, 20, path.Text(), nullptr);
    if (!file) {
        ShowPrompt(4, 0, StringRef(357).GetString());
        return 0;
    }
    // The whole import is one undo group (inside the caller's, when one is open).
    const bool ownGroup = BeginImportUndo(name.name);
    CurveTextReader reader(file);
    reader.fileName = name.name;
    ShowPrompt(4, 0, StringRef(356).GetString());
    reader.Run();
    CloseDrawingFile(file, 11);
    if (ownGroup)
        EndUndo();
    ShowPrompt(4, 0, StringRef(360).GetString());
    if (gCurrentView)
        gCurrentView->ViewCommand(24);
    return 1;
}
