// The engine's saved form of a shape, checked before the engine's own reader sees it. That reader trusts
// its data: it indexes its tables with the numbers it reads, sizes its arrays by counts it reads and casts
// bytes to enumerations, so a damaged index or orientation sends it through memory that is not its own.
// The check walks the data exactly as the reader will, and lets through only data whose every table index
// is in range, every count fits in the bytes that follow, every enumeration is one of its values and every
// number is finite; so the reader that follows reads what the check read, in time bounded by the size.
//
// The text reader differs in one way that matters: it swallows the failure to make a curve or surface and
// goes on with none, and a trimmed, offset, swept or revolved one then builds on nothing. So in text each
// curve or surface that another is built on is made by the engine here, as soon as the check has walked
// its words, with the engine's failure caught: one the engine cannot make refuses the data. (The binary
// reader lets that failure through to its caller, which refuses the data.)
#include "Kernel/ShapeData.h"

#include "Kernel/KernelPrivate.h"

#include <Geom2d_Curve.hxx>
#include <GeomTools_Curve2dSet.hxx>
#include <GeomTools_CurveSet.hxx>
#include <GeomTools_SurfaceSet.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Standard_Failure.hxx>
#include <TopLoc_IndexedMapOfLocation.hxx>
#include <TopLoc_Location.hxx>
#include <gp_Trsf.hxx>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <istream>
#include <limits>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

// The engine's bounds: the largest spline degree, and how deep trimmed and offset curves and surfaces
// may nest (the reader follows them by recursion).
const int kMaxDegree = 25;
const int kMaxNesting = 16;
// Shared sub-shapes are visited once a use by every walk over a shape: more uses than this in one shape
// is not a model but a trap.
const double kMaxUses = 1 << 24;
// A location is a product of elementary ones; longer products than this are not a placement.
const int kMaxLocationTerms = 64;
const int64_t kMaxPower = 1 << 20;

[[noreturn]] void Unsound(const char* why) {
    Fail(KERN_RESTORE_DAMAGED, why);
}

// White space as the C++ stream's formatted input skips it.
bool Blank(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

class BinaryData {
public:
    static const bool kText = false;

    explicit BinaryData(std::string_view bytes)
        : at_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(at_ + bytes.size()) {}

    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    const unsigned char* Position() const { return at_; }
    void Seek(const unsigned char* to) { at_ = to; }

    unsigned Byte() { return Raw<uint8_t>(); }
    int32_t Int() { return Raw<int32_t>(); }
    unsigned ExtChar() { return Raw<uint16_t>(); }
    double RawReal() { return Raw<double>(); }
    double Real() {
        const double v = RawReal();
        if (!std::isfinite(v))
            Unsound("a number that is not finite");
        return v;
    }
    void ShortReal() {
        if (!std::isfinite(Raw<float>()))
            Unsound("a number that is not finite");
    }
    // The kind of a curve or surface, a flag of a spline, a degree: as the binary form keeps them.
    unsigned Kind() { return Byte(); }
    bool Flag() { return Byte() != 0; }
    unsigned SplineDegree() { return ExtChar(); }
    // Room for `items` items of `bytes` bytes (`tokens` words in text) each.
    void Need(uint64_t items, uint64_t bytes, uint64_t = 0) {
        if (items > 0 && (bytes > Left() || items > Left() / bytes))
            Unsound("the geometry data ends too soon");
    }
    void Need(size_t n) { Need(1, n); }
    void SkipBlanks() {
        while (at_ < end_ && Blank(*at_))
            ++at_;
    }
    // A section's word and its count on one line, read as the reader's formatted input reads them.
    int Section(const char* word, size_t least, size_t = 0) {
        SkipBlanks();
        const size_t length = std::strlen(word);
        if (Left() < length || std::memcmp(at_, word, length) != 0 ||
            (Left() > length && !Blank(at_[length])))
            Unsound("a section of the geometry data is missing");
        at_ += length;
        SkipBlanks();
        int64_t count = 0;
        int digits = 0;
        for (; at_ < end_ && *at_ >= '0' && *at_ <= '9'; ++at_)
            if (++digits > 9)
                Unsound("a count out of range");
            else
                count = count * 10 + (*at_ - '0');
        if (digits == 0 || Byte() != '\n')
            Unsound("a count out of range");
        Need(uint64_t(count), least);
        return static_cast<int>(count);
    }
    // A count of items of at least `least` bytes each, so that it cannot outrun the data.
    int Count(size_t least, size_t, int lowest) {
        const int32_t v = Int();
        if (v < lowest)
            Unsound("a count out of range");
        Need(uint64_t(v), least);
        return v;
    }

private:
    // A value as the engine's binary writer puts it: its bytes in this machine's order.
    template <class T>
    T Raw() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }

    const unsigned char* at_;
    const unsigned char* end_;
};

// The text form, word by word. Every word must be whole: a number the stream's formatted input reads to
// its last character, so that the reader's input never fails half way and reads on from where this does.
class TextData {
public:
    static const bool kText = true;

    explicit TextData(std::string_view text) : at_(text.data()), end_(at_ + text.size()) {}

    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    const char* Position() const { return at_; }
    void Seek(const char* to) { at_ = to; }

    // The next word, where it stands in the data; at most `longest` characters (the reader's buffers hold
    // 255).
    std::string_view Word(size_t longest = 64) {
        SkipBlanks();
        const char* start = at_;
        while (at_ < end_ && !Blank(static_cast<unsigned char>(*at_)))
            ++at_;
        if (at_ == start)
            Unsound("the geometry data ends too soon");
        if (static_cast<size_t>(at_ - start) > longest)
            Unsound("a word too long in the geometry data");
        return std::string_view(start, static_cast<size_t>(at_ - start));
    }
    int32_t Int() {
        const std::string_view w = Word(12);
        size_t i = w[0] == '-' ? 1 : 0;
        if (i == w.size())
            Unsound("a number expected in the geometry data");
        for (size_t k = i; k < w.size(); ++k)
            if (w[k] < '0' || w[k] > '9')
                Unsound("a number expected in the geometry data");
        long long v = 0;
        std::from_chars(w.data(), w.data() + w.size(), v);
        if (v < INT32_MIN || v > INT32_MAX)
            Unsound("a number out of range");
        return static_cast<int32_t>(v);
    }
    // A number that a word may follow without a blank between (the text form writes the continuity of a
    // curve on a closed surface right after its second curve's number).
    int32_t LeadingInt() {
        SkipBlanks();
        const char* start = at_;
        if (at_ < end_ && *at_ == '-')
            ++at_;
        const char* digits = at_;
        while (at_ < end_ && *at_ >= '0' && *at_ <= '9' && at_ - digits < 10)
            ++at_;
        if (at_ == digits)
            Unsound("a number expected in the geometry data");
        long long v = 0;
        std::from_chars(start, at_, v);
        if (v < INT32_MIN || v > INT32_MAX || (at_ < end_ && *at_ >= '0' && *at_ <= '9'))
            Unsound("a number out of range");
        return static_cast<int32_t>(v);
    }
    double Real() {
        // Read as the reader reads it, whatever the program's locale.
        const std::string_view w = Word(64);
        for (char c : w)
            if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
                Unsound("a number expected in the geometry data");
        double v = 0;
        const std::from_chars_result read = std::from_chars(w.data(), w.data() + w.size(), v);
        if (read.ec != std::errc() || read.ptr != w.data() + w.size() || !std::isfinite(v))
            Unsound("a number that is not finite");
        return v;
    }
    void ShortReal() { Real(); }
    unsigned Kind() {
        const int32_t v = Int();
        return v < 0 ? 0xFFFF : static_cast<unsigned>(v);
    }
    bool Flag() {
        const std::string_view w = Word();
        if (w != "0" && w != "1")
            Unsound("a flag that is not one");
        return w == "1";
    }
    unsigned SplineDegree() { return Kind(); }
    // Room for `items` items of `tokens` words each: a word takes a character and a blank at least.
    void Need(uint64_t items, uint64_t, uint64_t tokens) {
        if (items > 0 && tokens > 0 && items > Left() / (2 * tokens))
            Unsound("the geometry data ends too soon");
    }
    void SkipBlanks() {
        while (at_ < end_ && Blank(static_cast<unsigned char>(*at_)))
            ++at_;
    }
    int Section(const char* word, size_t, size_t tokens) {
        if (Word() != word)
            Unsound("a section of the geometry data is missing");
        return Count(0, tokens, 0);
    }
    int Count(size_t, size_t tokens, int lowest) {
        const int32_t v = Int();
        if (v < lowest)
            Unsound("a count out of range");
        Need(uint64_t(v), 0, tokens);
        return v;
    }
    // The rest of the line, which the reader takes whole.
    std::string Line() {
        const char* start = at_;
        while (at_ < end_ && *at_ != '\n')
            ++at_;
        if (at_ == end_)
            Unsound("the geometry data ends too soon");
        std::string line(start, at_);
        ++at_;
        if (line.size() > 250)
            Unsound("a line too long in the geometry data");
        return line;
    }

private:
    const char* at_;
    const char* end_;
};

template <class Data>
double NonNegative(Data& in) {
    const double v = in.Real();
    if (v < 0)
        Unsound("a negative size");
    return v;
}

// An index into a table of `size` entries, from `lowest` (0 where the reader takes 0 for none).
template <class Data>
int Index(Data& in, int lowest, int size) {
    const int32_t v = in.Int();
    if (v < lowest || v > size)
        Unsound("an index out of its table");
    return v;
}

// A direction as the reader makes one: numbers it divides by their length.
template <class Data>
void Direction(Data& in, int dimensions, double d[3]) {
    double length = 0;
    for (int i = 0; i < dimensions; ++i) {
        d[i] = in.Real();
        length += d[i] * d[i];
    }
    length = std::sqrt(length);
    if (!(length > 1e-100) || !std::isfinite(length))
        Unsound("a direction of no length");
    for (int i = 0; i < dimensions; ++i)
        d[i] /= length;
}

template <class Data>
void Point(Data& in, int dimensions) {
    for (int i = 0; i < dimensions; ++i)
        in.Real();
}

// A point, a main direction and an x direction across it (a third direction follows, read but not used
// to build the frame); in the plane, a point and two directions.
template <class Data>
void Frame(Data& in, int dimensions) {
    Point(in, dimensions);
    double n[3], x[3], y[3];
    if (dimensions == 2) {
        Direction(in, 2, x);
        Direction(in, 2, y);
        return;
    }
    Direction(in, 3, n);
    Direction(in, 3, x);
    Direction(in, 3, y);
    const double cross[3] = {n[1] * x[2] - n[2] * x[1], n[2] * x[0] - n[0] * x[2], n[0] * x[1] - n[1] * x[0]};
    if (!(std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) > 1e-9))
        Unsound("a frame whose directions are parallel");
}

template <class Data>
void Weight(Data& in) {
    if (!(in.Real() > 1e-300))
        Unsound("a weight that is not positive");
}

int Degree(unsigned degree) {
    if (degree < 1 || degree > kMaxDegree)
        Unsound("a degree out of range");
    return static_cast<int>(degree);
}

// Knots and their multiplicities as the engine takes them: strictly increasing by more than the
// resolution of the numbers, and making exactly `poles` poles of the degree.
template <class Data>
void Knots(Data& in, int count, int degree, bool periodic, int poles) {
    std::vector<double> knots(static_cast<size_t>(count));
    std::vector<int> mults(static_cast<size_t>(count));
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        knots[size_t(i)] = in.Real();
        mults[size_t(i)] = in.Int();
        if (i > 0) {
            const double before = std::fabs(knots[size_t(i - 1)]);
            if (!(knots[size_t(i)] - knots[size_t(i - 1)] > std::nextafter(before, DBL_MAX) - before))
                Unsound("knots that do not increase");
        }
        const int mult = mults[size_t(i)];
        const bool end = i == 0 || i == count - 1;
        if (mult < 1 || mult > (end && !periodic ? degree + 1 : degree))
            Unsound("a knot multiplicity out of range");
        sum += mult;
    }
    if (periodic && mults.front() != mults.back())
        Unsound("a knot multiplicity out of range");
    const int64_t made = periodic ? sum - mults.back() : sum - degree - 1;
    if (made != poles)
        Unsound("poles and knots that do not agree");
}

template <class Data>
void Spline(Data& in, int dimensions, bool bezier) {
    const bool rational = in.Flag();
    const bool periodic = bezier ? false : in.Flag();
    const int degree = Degree(in.SplineDegree());
    const size_t weights = rational ? 1 : 0;
    int poles = degree + 1, knots = 0;
    if (!bezier) {
        poles = in.Count(8 * (dimensions + weights), dimensions + weights, 2);
        knots = in.Count(12, 2, 2);
    }
    in.Need(uint64_t(poles), 8 * (dimensions + weights), dimensions + weights);
    for (int i = 0; i < poles; ++i) {
        Point(in, dimensions);
        if (rational)
            Weight(in);
    }
    if (!bezier)
        Knots(in, knots, degree, periodic, poles);
}

// What a basis is, for the engine's reader that makes it.
enum BasisKind { kCurve2d, kCurve3d, kSurface };

// In binary the engine's own failure to make a basis reaches the reader's caller.
void MadeBasis(BinaryData&, const unsigned char*, BasisKind) {}

// In text the basis whose words the check walked from `from` is made now by the engine's own reader, so
// that one it cannot make refuses the data here instead of leaving its reader to build on nothing. Each
// basis of this one was made the same way before, so this reading cannot follow a missing one either.
void MadeBasis(TextData& in, const char* from, BasisKind basis) {
    SpanBuffer buffer(from, in.Position());
    std::istream is(&buffer);
    bool made = false;
    try {
        QuietConsole quiet;
        if (basis == kCurve2d)
            made = !GeomTools_Curve2dSet::ReadCurve2d(is).IsNull();
        else if (basis == kCurve3d)
            made = !GeomTools_CurveSet::ReadCurve(is).IsNull();
        else
            made = !GeomTools_SurfaceSet::ReadSurface(is).IsNull();
    } catch (const Standard_Failure&) {
        made = false;
    }
    if (!made)
        Unsound(basis == kSurface ? "a surface that cannot be made" : "a curve that cannot be made");
}

template <class Data>
void Curve(Data& in, int dimensions, int depth) {
    if (depth > kMaxNesting)
        Unsound("curves nested too deep");
    double d[3];
    const unsigned type = in.Kind();
    switch (type) {
    case 1: // line
        Point(in, dimensions);
        Direction(in, dimensions, d);
        return;
    case 2:   // circle
    case 3:   // ellipse
    case 4:   // parabola
    case 5: { // hyperbola
        Frame(in, dimensions);
        const double major = NonNegative(in);
        if (type == 3 || type == 5) {
            const double minor = NonNegative(in);
            if (type == 3 && minor > major)
                Unsound("an ellipse whose minor radius is the larger");
        }
        return;
    }
    case 6:
        Spline(in, dimensions, true);
        return;
    case 7:
        Spline(in, dimensions, false);
        return;
    case 8:   // trimmed
    case 9: { // offset
        in.Real();
        if (type == 8)
            in.Real();
        else if (dimensions == 3)
            Direction(in, 3, d);
        const auto from = in.Position();
        Curve(in, dimensions, depth + 1);
        MadeBasis(in, from, dimensions == 2 ? kCurve2d : kCurve3d);
        return;
    }
    default:
        Unsound("a curve of an unknown kind");
    }
}

template <class Data>
void SplineSurface(Data& in, bool bezier) {
    const bool urational = in.Flag(), vrational = in.Flag();
    bool uperiodic = false, vperiodic = false;
    if (!bezier) {
        uperiodic = in.Flag();
        vperiodic = in.Flag();
    }
    const int udegree = Degree(in.SplineDegree()), vdegree = Degree(in.SplineDegree());
    const size_t values = 3 + (urational || vrational ? 1 : 0);
    int upoles = udegree + 1, vpoles = vdegree + 1, uknots = 0, vknots = 0;
    if (!bezier) {
        upoles = in.Count(8 * values, values, 2);
        vpoles = in.Count(8 * values, values, 2);
        uknots = in.Count(12, 2, 2);
        vknots = in.Count(12, 2, 2);
    }
    in.Need(uint64_t(upoles) * uint64_t(vpoles), 8 * values, values);
    for (int i = 0; i < upoles * vpoles; ++i) {
        Point(in, 3);
        if (urational || vrational)
            Weight(in);
    }
    if (!bezier) {
        Knots(in, uknots, udegree, uperiodic, upoles);
        Knots(in, vknots, vdegree, vperiodic, vpoles);
    }
}

template <class Data>
void Surface(Data& in, int depth) {
    if (depth > kMaxNesting)
        Unsound("surfaces nested too deep");
    double d[3];
    const unsigned type = in.Kind();
    switch (type) {
    case 1: // plane
        Frame(in, 3);
        return;
    case 2: // cylinder
    case 4: // sphere
        Frame(in, 3);
        NonNegative(in);
        return;
    case 3: { // cone: radius, then a half angle strictly between none and a right angle
        Frame(in, 3);
        NonNegative(in);
        const double angle = std::fabs(in.Real());
        if (!(angle > 1e-12 && angle < M_PI / 2 - 1e-12))
            Unsound("a cone angle out of range");
        return;
    }
    case 5: // torus
        Frame(in, 3);
        NonNegative(in);
        NonNegative(in);
        return;
    case 6:   // linear extrusion
    case 7: { // revolution
        if (type == 7)
            Point(in, 3);
        Direction(in, 3, d);
        const auto from = in.Position();
        Curve(in, 3, depth + 1);
        MadeBasis(in, from, kCurve3d);
        return;
    }
    case 8:
    case 9:
        SplineSurface(in, type == 8);
        return;
    case 10:   // rectangular trimmed
    case 11: { // offset
        for (int i = 0; i < (type == 10 ? 4 : 1); ++i)
            in.Real();
        const auto from = in.Position();
        Surface(in, depth + 1);
        MadeBasis(in, from, kSurface);
        return;
    }
    default:
        Unsound("a surface of an unknown kind");
    }
}

// The number of elementary locations in a product.
int Terms(const TopLoc_Location& location) {
    int n = 0;
    for (TopLoc_Location l = location; !l.IsIdentity(); l = l.NextLocation())
        ++n;
    return n;
}

// The location table, rebuilt with the engine's own location objects: which entries the reader keeps (it
// drops identities and repeats) decides the range of every later location index.
template <class Data>
int Locations(Data& in) {
    const int count = in.Section("Locations", 5, 2);
    TopLoc_IndexedMapOfLocation map;
    for (int i = 0; i < count; ++i) {
        TopLoc_Location location;
        const unsigned kind = in.Kind();
        if (kind == 1) {
            double v[12];
            for (double& x : v)
                x = in.Real();
            const double det = v[0] * (v[5] * v[10] - v[6] * v[9]) - v[1] * (v[4] * v[10] - v[6] * v[8]) +
                               v[2] * (v[4] * v[9] - v[5] * v[8]);
            if (!(std::fabs(det) > 1e-30) || !std::isfinite(det))
                Unsound("a placement that cannot be inverted");
            gp_Trsf t;
            t.SetValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
            location = TopLoc_Location(t);
        } else if (kind == 2) {
            for (int32_t term = in.Int(); term != 0; term = in.Int()) {
                if (term < 1 || term > map.Extent())
                    Unsound("an index out of its table");
                const int32_t power = in.Int();
                const TopLoc_Location& factor = map(term);
                // The engine raises a product to a power by multiplying it that many times.
                if (Terms(factor) > 1
                        ? (power < -16 || power > 16)
                        : std::llabs(int64_t(power)) * std::llabs(int64_t(factor.FirstPower())) > kMaxPower)
                    Unsound("a placement raised to too high a power");
                location = factor.Powered(power) * location;
                if (Terms(location) > kMaxLocationTerms)
                    Unsound("a placement of too many terms");
            }
        } else {
            Unsound("a placement of an unknown kind");
        }
        if (!location.IsIdentity())
            map.Add(location);
    }
    return map.Extent();
}

// What the tables hold, for the checks of the shapes that refer to them.
struct Tables {
    int format = 0;
    int locations = 0, curves2d = 0, curves = 0, polygons3d = 0, surfaces = 0;
    std::vector<int> polygonNodes;       // the largest node of each polygon on a triangulation
    std::vector<int> triangulationNodes; // the nodes of each triangulation
    int Triangulations() const { return static_cast<int>(triangulationNodes.size()); }
};

template <class Data>
void Polygons3d(Data& in, Tables& t) {
    t.polygons3d = in.Section("Polygon3D", 13, 3);
    for (int i = 0; i < t.polygons3d; ++i) {
        int nodes;
        bool parameters;
        if (Data::kText) {
            nodes = in.Count(0, 3, 2);
            parameters = in.Int() != 0;
        } else {
            nodes = in.Count(24, 0, 2);
            parameters = in.Flag();
        }
        in.Real();
        in.Need(uint64_t(nodes), parameters ? 32 : 24, parameters ? 4 : 3);
        for (int k = 0; k < nodes * (parameters ? 4 : 3); ++k)
            in.Real();
    }
}

// The text form marks the deflection of a polygon on a triangulation.
void DeflectionMark(BinaryData&) {}
void DeflectionMark(TextData& in) {
    if (in.Word() != "p")
        Unsound("a polygon without its deflection");
}

template <class Data>
void PolygonsOnTriangulations(Data& in, Tables& t) {
    const int count = in.Section("PolygonOnTriangulations", 13, 4);
    for (int i = 0; i < count; ++i) {
        const int nodes = in.Count(4, 1, 2);
        int largest = 0;
        for (int k = 0; k < nodes; ++k)
            largest = std::max(largest, Index(in, 1, INT32_MAX));
        DeflectionMark(in);
        in.Real();
        if (Data::kText ? in.Int() != 0 : in.Flag()) {
            in.Need(uint64_t(nodes), 8, 1);
            for (int k = 0; k < nodes; ++k)
                in.Real();
        }
        t.polygonNodes.push_back(largest);
    }
}

template <class Data>
void Triangulations(Data& in, Tables& t) {
    const int count = in.Section("Triangulations", 18, 5);
    for (int i = 0; i < count; ++i) {
        const int nodes = in.Count(24, 3, 3);
        const int triangles = in.Count(12, 3, 1);
        const bool uv = in.Flag();
        const bool normals = t.format >= (Data::kText ? 3 : 4) && in.Flag();
        in.Real();
        in.Need(uint64_t(nodes), 24 + (uv ? 16 : 0) + (normals ? 12 : 0),
                3 + (uv ? 2 : 0) + (normals ? 3 : 0));
        for (int k = 0; k < nodes * (uv ? 5 : 3); ++k)
            in.Real();
        for (int k = 0; k < 3 * triangles; ++k)
            Index(in, 1, nodes);
        for (int k = 0; k < 3 * (normals ? nodes : 0); ++k)
            in.ShortReal();
        t.triangulationNodes.push_back(nodes);
    }
}

template <class Data>
void Geometry(Data& in, Tables& t) {
    t.locations = Locations(in);
    t.curves2d = in.Section("Curve2ds", 17, 5);
    for (int i = 0; i < t.curves2d; ++i)
        Curve(in, 2, 0);
    t.curves = in.Section("Curves", 25, 7);
    for (int i = 0; i < t.curves; ++i)
        Curve(in, 3, 0);
    Polygons3d(in, t);
    PolygonsOnTriangulations(in, t);
    t.surfaces = in.Section("Surfaces", 73, 14);
    for (int i = 0; i < t.surfaces; ++i)
        Surface(in, 0);
    Triangulations(in, t);
}

// The shape kinds in the engine's order, and which kinds each may hold.
enum ShapeOrder {
    kShapeCompound,
    kShapeCompSolid,
    kShapeSolid,
    kShapeShell,
    kShapeFace,
    kShapeWire,
    kShapeEdge,
    kShapeVertex
};
bool Holds(int whole, int part) {
    static const unsigned kParts[8] = {
        0xFF,                                                      // compound: anything
        1u << kShapeSolid,                                         // compsolid
        1u << kShapeShell | 1u << kShapeEdge | 1u << kShapeVertex, // solid
        1u << kShapeFace,                                          // shell
        1u << kShapeWire | 1u << kShapeVertex,                     // face
        1u << kShapeEdge,                                          // wire
        1u << kShapeVertex,                                        // edge
        0,                                                         // vertex
    };
    return (kParts[whole] >> part & 1) != 0;
}

void Continuity(BinaryData& in) {
    if (in.Byte() > 6)
        Unsound("a continuity of an unknown kind");
}
void Continuity(TextData& in) {
    const std::string_view w = in.Word();
    if (w != "C0" && w != "C1" && w != "C2" && w != "C3" && w != "CN" && w != "G1" && w != "G2")
        Unsound("a continuity of an unknown kind");
}

void SecondCurveIndex(BinaryData& in, int curves) {
    Index(in, 1, curves);
}
void SecondCurveIndex(TextData& in, int curves) {
    const int32_t v = in.LeadingInt();
    if (v < 1 || v > curves)
        Unsound("an index out of its table");
}

template <class Data>
void PolygonOnTriangulation(Data& in, const Tables& t, bool closed) {
    const int count = static_cast<int>(t.polygonNodes.size());
    const int first = Index(in, 1, count);
    const int second = closed ? Index(in, 1, count) : first;
    const int triangulation = Index(in, 1, t.Triangulations());
    const int nodes = t.triangulationNodes[size_t(triangulation - 1)];
    if (t.polygonNodes[size_t(first - 1)] > nodes || t.polygonNodes[size_t(second - 1)] > nodes)
        Unsound("an index out of its table");
    Index(in, 0, t.locations);
}

// The kind of the next point representation of a vertex. The binary reader first takes a parameter and
// then the kind, and reads again from the parameter when that kind is not one it knows.
unsigned PointKind(BinaryData& in, int format) {
    if (format == 3) {
        const unsigned kind = in.Byte();
        if (kind >= 1 && kind <= 3)
            in.Real();
        return kind;
    }
    const unsigned char* back = in.Position();
    in.Need(9);
    in.RawReal();
    unsigned kind = in.Byte();
    in.Seek(back);
    if (kind >= 1 && kind <= 3) {
        in.Real();
        in.Byte();
    } else {
        kind = in.Byte();
        if (kind >= 1 && kind <= 3)
            in.Real();
    }
    return kind;
}
unsigned PointKind(TextData& in, int) {
    in.Real();
    return in.Kind();
}

template <class Data>
void Vertex(Data& in, const Tables& t) {
    for (int i = 0; i < 4; ++i)
        in.Real();
    for (;;) {
        const unsigned kind = PointKind(in, t.format);
        if (kind == 0)
            return;
        if (kind == 1) {
            Index(in, 0, t.curves);
        } else if (kind == 2) {
            Index(in, 1, t.curves2d);
            Index(in, 1, t.surfaces);
        } else if (kind == 3) {
            in.Real();
            Index(in, 1, t.surfaces);
        } else {
            Unsound("a point of an unknown kind");
        }
        Index(in, 0, t.locations);
    }
}

template <class Data>
void Edge(Data& in, const Tables& t) {
    in.Real();
    for (int i = 0; i < 3; ++i)
        in.Flag();
    // The binary form of the second version and the third, and the text form of the second, keep the
    // end points of each curve on a surface.
    const bool ends = Data::kText ? t.format == 2 : (t.format == 2 || t.format == 3);
    for (;;) {
        const unsigned kind = in.Kind();
        switch (kind) {
        case 0:
            return;
        case 1:
            Index(in, 0, t.curves);
            Index(in, 0, t.locations);
            in.Real();
            in.Real();
            break;
        case 2:
        case 3:
            Index(in, 1, t.curves2d);
            if (kind == 3) {
                SecondCurveIndex(in, t.curves2d);
                Continuity(in);
            }
            Index(in, 1, t.surfaces);
            Index(in, 0, t.locations);
            for (int i = 0; i < (ends ? 6 : 2); ++i)
                in.Real();
            break;
        case 4:
            Continuity(in);
            Index(in, 1, t.surfaces);
            Index(in, 0, t.locations);
            Index(in, 1, t.surfaces);
            Index(in, 0, t.locations);
            break;
        case 5:
            Index(in, 1, t.polygons3d);
            Index(in, 0, t.locations);
            break;
        case 6:
        case 7:
            PolygonOnTriangulation(in, t, kind == 7);
            break;
        default:
            Unsound("an edge of an unknown kind");
        }
    }
}

void Face(BinaryData& in, const Tables& t) {
    in.Byte();
    in.Real();
    Index(in, 0, t.surfaces);
    Index(in, 0, t.locations);
    if (in.Byte() == 2)
        Index(in, 1, t.Triangulations());
}

// In text a face's surface line is followed by a line that names its triangulation or is empty.
void Face(TextData& in, const Tables& t) {
    const int32_t kind = in.Int();
    if (kind == 2) {
        Index(in, 1, t.Triangulations());
        return;
    }
    if (kind != 0 && kind != 1)
        Unsound("a face of an unknown kind");
    in.Real();
    Index(in, 0, t.surfaces);
    Index(in, 0, t.locations);
    for (char c : in.Line())
        if (!Blank(static_cast<unsigned char>(c)))
            Unsound("a face line with more than its surface");
    const std::string next = in.Line();
    if (next.empty())
        return;
    TextData words(next);
    if (words.Int() != 2)
        Unsound("a face line with more than its surface");
    Index(words, 1, t.Triangulations());
    words.SkipBlanks();
    if (words.Left() != 0)
        Unsound("a face line with more than its surface");
}

unsigned ShapeKind(BinaryData& in) {
    return in.Byte();
}
unsigned ShapeKind(TextData& in) {
    static const char* const kNames[8] = {"Co", "CS", "So", "Sh", "Fa", "Wi", "Ed", "Ve"};
    const std::string_view w = in.Word();
    for (unsigned k = 0; k < 8; ++k)
        if (w == kNames[k])
            return k;
    return 0xFF;
}

void Flags(BinaryData& in) {
    in.Need(7);
    for (int f = 0; f < 7; ++f)
        in.Byte();
}
void Flags(TextData& in) {
    const std::string_view w = in.Word();
    if (w.size() != 7 || w.find_first_not_of("01") != std::string_view::npos)
        Unsound("shape flags that are not flags");
}

// One use of a shape read before: its orientation, which one it is (counted back from the last of all),
// and its location. Gives the shape's number, or 0 for the end of a list.
int Use(BinaryData& in, const Tables& t, int total, int readSoFar) {
    in.SkipBlanks();
    const unsigned orientation = in.Byte();
    if (orientation == '*')
        return 0;
    if (orientation > 3)
        Unsound("an orientation of an unknown kind");
    const int64_t number = int64_t(total) - in.Int() + 1;
    if (number < 1 || number > readSoFar)
        Unsound("an index out of its table");
    Index(in, 0, t.locations);
    return static_cast<int>(number);
}
int Use(TextData& in, const Tables& t, int total, int readSoFar) {
    const std::string_view w = in.Word();
    if (w == "*")
        return 0;
    if (std::strchr("+-ie", w[0]) == nullptr || w.size() < 2 || w.size() > 10 ||
        w.find_first_not_of("0123456789", 1) != std::string_view::npos)
        Unsound("an orientation of an unknown kind");
    int64_t counted = 0;
    std::from_chars(w.data() + 1, w.data() + w.size(), counted);
    const int64_t number = int64_t(total) - counted + 1;
    if (number < 1 || number > readSoFar)
        Unsound("an index out of its table");
    Index(in, 0, t.locations);
    return static_cast<int>(number);
}

template <class Data>
void Shapes(Data& in, const Tables& t) {
    const int total = in.Section("TShapes", 9, 3);
    std::vector<int> kinds(size_t(total) + 1);
    std::vector<double> uses(size_t(total) + 1);
    for (int i = 1; i <= total; ++i) {
        const unsigned kind = ShapeKind(in);
        if (kind > kShapeVertex)
            Unsound("a shape of an unknown kind");
        if (kind == kShapeVertex)
            Vertex(in, t);
        else if (kind == kShapeEdge)
            Edge(in, t);
        else if (kind == kShapeFace)
            Face(in, t);
        Flags(in);
        uses[size_t(i)] = 1;
        for (int part = Use(in, t, total, i - 1); part != 0; part = Use(in, t, total, i - 1)) {
            if (!Holds(int(kind), kinds[size_t(part)]))
                Unsound("a shape holding a kind it cannot hold");
            uses[size_t(i)] = std::min(kMaxUses * 2, uses[size_t(i)] + uses[size_t(part)]);
        }
        if (uses[size_t(i)] > kMaxUses)
            Unsound("a shape of too many uses of its parts");
        kinds[size_t(i)] = int(kind);
    }
    if (Use(in, t, total, total) == 0)
        Unsound("no shape in the data");
}

// The version line, after at most two empty lines; lines end with LF (the text form's CRs are gone).
template <class Data>
int Version(Data& in, const char* const* versions, int count) {
    for (int line = 0; line < 3; ++line) {
        const auto start = in.Position();
        const size_t left = in.Left();
        const void* found = std::memchr(start, '\n', std::min<size_t>(left, 100));
        if (!found)
            break;
        const auto end = static_cast<decltype(start)>(found);
        in.Seek(end + 1);
        size_t length = static_cast<size_t>(end - start);
        while (length > 1 && start[length - 1] == '\r')
            --length;
        for (int v = 0; v < count; ++v)
            if (length == std::strlen(versions[v]) && std::memcmp(start, versions[v], length) == 0)
                return v + 1;
        if (length > 1)
            break;
    }
    Unsound("not the engine's shape data");
}

struct NullBuffer : std::streambuf {
    int overflow(int c) override { return traits_type::not_eof(c); }
};

std::mutex gQuietMutex;
int gQuietReaders = 0;
std::streambuf* gQuietOut = nullptr;
std::streambuf* gQuietErr = nullptr;

} // namespace

QuietConsole::QuietConsole() {
    static NullBuffer null;
    std::lock_guard<std::mutex> lock(gQuietMutex);
    if (gQuietReaders++ == 0) {
        gQuietOut = std::cout.rdbuf(&null);
        gQuietErr = std::cerr.rdbuf(&null);
    }
}

QuietConsole::~QuietConsole() {
    std::lock_guard<std::mutex> lock(gQuietMutex);
    if (--gQuietReaders == 0) {
        std::cout.rdbuf(gQuietOut);
        std::cerr.rdbuf(gQuietErr);
    }
}

void CheckShapeData(std::string_view bytes, bool text) {
    static const char* const kBinaryVersions[] = {
        "Open CASCADE Topology V1 (c)", "Open CASCADE Topology V2 (c)", "Open CASCADE Topology V3 (c)",
        "Open CASCADE Topology V4, (c) Open Cascade"};
    static const char* const kTextVersions[] = {"CASCADE Topology V1, (c) Matra-Datavision",
                                                "CASCADE Topology V2, (c) Matra-Datavision",
                                                "CASCADE Topology V3, (c) Open Cascade"};
    Tables t;
    if (text) {
        TextData in(bytes);
        t.format = Version(in, kTextVersions, 3);
        Geometry(in, t);
        Shapes(in, t);
    } else {
        BinaryData in(bytes);
        t.format = Version(in, kBinaryVersions, 4);
        Geometry(in, t);
        Shapes(in, t);
    }
}
