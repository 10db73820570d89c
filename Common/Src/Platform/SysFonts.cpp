// Fonts over Qt: the font list from the installed families, and glyph outlines as contours.
#include "Platform/SysFonts.h"

#include "Drafting/Fonts.h"
#include "Drafting/TextStyle.h"
#include "Foundation/Memory.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Foundation/WideText.h"
#include "Platform/QtApp.h"
#include "Platform/QtText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

int32_t gDefaultFontIndex = 0;
int16_t gUiFontId = 0;

namespace {

// Names that drawings and the program ask for by their Windows faces; fontconfig draws them with a
// metric-compatible free face, so they stay in the list under their own names.
const char16_t* const kSubstitutedFaces[] = {u"Arial", u"Times New Roman", u"Courier New"};

bool NameLess(const FontListEntry& a, const FontListEntry& b) {
    return WideCompare(a.name, b.name) < 0;
}

} // namespace

void SYS_FillFontList(const String* families, const bool* trueType, int32_t count) {
    if (!gFontList)
        gFontList = new FontList; // kept for the whole run
    FontList& list = *gFontList;
    list.Clear();
    const String& systemFont = GetSystemFontName(0);
    list.Add(systemFont.Text(), 0, 0, 0);
    gDefaultFontIndex = 0;
    gUiFontId = 0;
    list.Add(u"Plotter", kStrokeFontId, 0, 0);
    for (int32_t i = 0; i < count; ++i)
        if (!list.FindFirstOf(families[i].Text(), 0))
            list.Add(families[i].Text(), list.Count(), trueType[i] ? 1 : 0, 0);

    FontListEntry* entries = list.Entries();
    std::stable_sort(entries + 2, entries + list.Count(), [](const FontListEntry& a, const FontListEntry& b) {
        if (a.isTrueType != b.isTrueType)
            return a.isTrueType > b.isTrueType;
        return NameLess(a, b);
    });
    for (int32_t i = 2; i < list.Count(); ++i) {
        entries[i].fontId = int16_t(i);
        if (WideCompare(entries[i].name, entries[0].name) == 0)
            entries[0].fontId = int16_t(i);
    }
    // New texts take this id when no text font is set; an id that names a listed family is saved by
    // that name and read back as the same font.
    gUiFontId = entries[0].fontId;
}

void SYS_BuildFontList() {
    EnsureGuiApplication();
    std::vector<String> families;
    std::vector<char> scalable;
    for (const QString& family : QFontDatabase::families()) {
        families.push_back(ToString(family));
        scalable.push_back(QFontDatabase::isScalable(family));
    }
    for (const char16_t* face : kSubstitutedFaces) {
        if (!SYS_ResolvedFontFamily(face).EqualsWide(face)) {
            families.push_back(String(face));
            scalable.push_back(1);
        }
    }
    // The user-interface face is listed too (not as TrueType, so that its texts face the viewer as
    // before): a new text in it is saved by that name, which must read back as the same font rather
    // than as the substitute for an unknown name.
    const String& uiFace = GetSystemFontName(0);
    if (!SYS_ResolvedFontFamily(uiFace.Text()).Equals(uiFace)) {
        families.push_back(uiFace);
        scalable.push_back(0);
    }
    std::vector<bool> trueType(scalable.begin(), scalable.end());
    bool* flags = new bool[families.size() + 1];
    std::copy(trueType.begin(), trueType.end(), flags);
    SYS_FillFontList(families.data(), flags, int32_t(families.size()));
    delete[] flags;
}

int32_t SYS_FindFontIndex(const char16_t* name) {
    if (!name)
        name = u"Arial";
    for (int32_t i = 0; gFontList && i < gFontList->Count(); ++i)
        if (WideCompare(gFontList->At(i)->name, name) == 0)
            return i;
    return 0;
}

int32_t SYS_GetDefaultFontIndex() {
    return SYS_FindFontIndex(u"Arial");
}

String SYS_ResolvedFontFamily(const char16_t* name) {
    EnsureGuiApplication();
    return ToString(QFontInfo(QFont(ToQString(name))).family());
}

void SYS_FreeGlyphRecord(GlyphRecord& record) {
    for (int i = 0; i < record.count; ++i) {
        MemFree(record.contours[i].points);
        MemFree(record.contours[i].flags);
    }
    MemFree(record.contours);
    record.contours = nullptr;
    record.count = 0;
}

namespace {

struct Contour {
    std::vector<QPoint> points;
    std::vector<uint8_t> flags;
};

// 16.16 values rounded to the nearest integer, a fraction of exactly one half rounded up.
int Round(double v) {
    return int(std::floor(v + 0.5));
}

// The contours of one glyph path in outline units (y up), quadratic control points flagged 0.
// Qt hands TrueType's quadratic curves back as cubics; the quadratic control point is recovered
// from the two cubic ones.
bool ConvertPath(const QPainterPath& path, std::vector<Contour>& out) {
    Contour current;
    QPoint start;
    // Ends a contour: a path's own return to the start is dropped, then the start is appended as
    // the closing point.
    auto close = [&]() {
        if (current.points.empty())
            return true;
        if (current.points.size() > 1 && current.points.back() == start && current.flags.back() == 1) {
            current.points.pop_back();
            current.flags.pop_back();
        }
        current.points.push_back(start);
        current.flags.push_back(1);
        if (int(current.points.size()) > kGlyphMaxPoints)
            return false;
        out.push_back(std::move(current));
        current = Contour();
        return int(out.size()) <= kGlyphMaxContours;
    };
    auto add = [&](const QPointF& p, uint8_t flag) {
        current.points.push_back(QPoint(Round(p.x()), Round(-p.y())));
        current.flags.push_back(flag);
    };
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (!close())
                return false;
            last = QPointF(e.x, e.y);
            add(last, 1);
            start = current.points.back();
        } else if (e.isLineTo()) {
            last = QPointF(e.x, e.y);
            add(last, 1);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            const QPointF c1(e.x, e.y), c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y),
                end(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            add((3 * (c1 + c2) - (last + end)) / 4, 0);
            add(end, 1);
            last = end;
            i += 2;
        }
    }
    return close();
}

bool StoreGlyph(GlyphRecord& record, std::vector<Contour>& contours, double penX, char16_t character) {
    // The outer contour holds the leftmost point (the first such contour when several do).
    size_t outer = 0;
    int minX = 0;
    bool any = false;
    for (size_t c = 0; c < contours.size(); ++c)
        for (const QPoint& p : contours[c].points)
            if (!any || p.x() < minX) {
                minX = p.x();
                outer = c;
                any = true;
            }
    static const char16_t kSideBySide[] = u"!ij:;?#%*=\"";
    const bool allOuter =
        std::find(std::begin(kSideBySide), std::end(kSideBySide) - 1, character) != std::end(kSideBySide) - 1;

    const int oldCount = record.count;
    for (int i = 0; i < oldCount; ++i) {
        MemFree(record.contours[i].points);
        MemFree(record.contours[i].flags);
        record.contours[i] = GlyphContour();
    }
    if (int(contours.size()) > oldCount) {
        MemFree(record.contours);
        record.contours = static_cast<GlyphContour*>(MemAlloc(contours.size() * sizeof(GlyphContour)));
        record.count = 0;
        if (!record.contours)
            return false;
    }
    record.count = uint8_t(contours.size());
    for (size_t c = 0; c < contours.size(); ++c) {
        const size_t to = c == outer ? 0 : c == 0 ? outer : c;
        GlyphContour& g = record.contours[to];
        g = GlyphContour();
        const size_t n = contours[c].points.size();
        g.points = static_cast<Vec3f*>(MemAlloc(n * sizeof(Vec3f)));
        g.flags = static_cast<uint8_t*>(MemAlloc(n));
        if (!g.points || !g.flags)
            return false;
        for (size_t k = 0; k < n; ++k) {
            g.points[k].x = float(contours[c].points[k].x() + penX);
            g.points[k].y = float(contours[c].points[k].y());
            g.points[k].z = 0;
            g.flags[k] = contours[c].flags[k];
        }
        g.pointCount = uint8_t(n);
        g.inner = c != outer && !allOuter ? 1 : 0;
    }
    return true;
}

} // namespace

bool SYS_GetGlyphOutlines(const String& text, int32_t font, GlyphRecord* records, int32_t slot) {
    if (!records)
        return false;
    const FontListEntry* entry = gFontList ? gFontList->At(font & 0xFFFF) : nullptr;
    if (!entry)
        return false;
    const int style = (font >> 16) & 0xFF;
    EnsureGuiApplication();
    QFont qfont(QString::fromUtf16(entry->name));
    qfont.setPixelSize(120);
    qfont.setBold(style & 0x1);
    qfont.setItalic(style & 0x2);
    const QRawFont raw = QRawFont::fromFont(qfont);
    if (!raw.isValid())
        return false;
    const QFontMetricsF metrics(qfont);
    double penX = 0;
    for (int i = 0; i < text.Length(); ++i) {
        const QString character = QString(QChar(text[i]));
        const QList<quint32> glyphs = raw.glyphIndexesForString(character);
        if (glyphs.size() != 1 || glyphs[0] == 0)
            return false; // no outline for this character
        std::vector<Contour> contours;
        if (!ConvertPath(raw.pathForGlyph(glyphs[0]), contours))
            return false;
        if (!StoreGlyph(records[slot == -1 ? i : slot], contours, penX, text[i]))
            return false;
        penX += metrics.horizontalAdvance(character);
    }
    return true;
}
