// The letter shapes of texts: one glyph slot a character, built from the stroke font or the platform
// font's outlines, placed in the text's plane, broken into lines or laid along a path curve.
#include "Drafting/TextGlyphs.h"

#include "Curves/CurveEntity.h"
#include "Drafting/StrokeFont.h"
#include "Drafting/TextEntity.h"
#include "Foundation/CodePage.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/String.h"
#include "Foundation/WideText.h"
#include "Model/EntityLink.h"
#include "Platform/SysFonts.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The stroke font's code of a character: the single-byte code page's byte, or 255 (none) for a
// character the code page lacks.
int StrokeCode(char16_t c) {
    // Codes below 128 pass through unchanged, so a real question mark leaves here and a '?' from
    // the conversion below can only mean that the code page lacks the character.
    if (c < 128)
        return c;
    char byte = WideToSingleByte(c);
    // The byte goes through unsigned char because a signed char would turn codes from 128 up into
    // negative ones.
    return byte == '?' ? 255 : int(static_cast<unsigned char>(byte));
}

bool HasGlyphLineBreak(const char16_t* text) {
    for (int i = 0; text[i]; ++i)
        if (text[i] == 13 || (text[i] == u'\\' && text[i + 1] == u'P'))
            return true;
    return false;
}

// v turned by angle degrees about the unit axis (right-handed).
Vec3 Turn(const Vec3& v, const Vec3& axis, double degrees) {
    double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    // The formula needs an axis of length 1. For example, x turned 90 degrees about z has c = 0
    // and s = 1, which leaves the cross product of z and x, that is y.
    return c * v + s * Cross(axis, v) + (Dot(axis, v) * (1 - c)) * axis;
}

// Hands each point over by reference, so callers move glyphs in place. Control points are visited
// like on-curve ones, `end` is exclusive, and a slot without contours adds nothing.
template <typename Visit>
void ForEachPoint(GlyphRecord* slots, int first, int end, Visit visit) {
    for (int g = first; g < end; ++g)
        for (int c = 0; c < slots[g].count; ++c)
            for (int p = 0; p < slots[g].contours[c].pointCount; ++p)
                visit(slots[g].contours[c].points[p]);
}

bool SlotHasPoints(const GlyphRecord& slot) {
    for (int c = 0; c < slot.count; ++c)
        if (slot.contours[c].pointCount > 0)
            return true;
    return false;
}

} // namespace

Vec3 TextUnit(const Vec3& v) {
    double length = v.Length();
    return length > 0 ? (1.0 / length) * v : v;
}

double BuildStrokeGlyphs(const char16_t* text, GlyphRecord* slots, int slotMode, int start) {
    double pen = 0;
    for (int i = 0; text && text[i]; ++i) {
        GlyphRecord& slot = slots[slotMode == -2 ? start + i : slotMode == -1 ? i : slotMode];
        const StrokeGlyph* glyph = StrokeGlyphFor(StrokeCode(text[i]));
        const int strokes = glyph ? glyph->strokeCount : 0;
        // The loop runs over the slot's contours, not the glyph's strokes. Contours left over from
        // a richer glyph are emptied but keep their buffers, and strokes beyond the slot's
        // contours are dropped, so nothing is allocated here.
        for (int c = 0; c < slot.count; ++c) {
            GlyphContour& contour = slot.contours[c];
            contour.pointCount = 0;
            contour.inner = 0;
            if (c >= strokes)
                continue;
            const GlyphContour& stroke = glyph->strokes[c];
            for (int p = 0; p < stroke.pointCount && p < kStrokeMaxPoints; ++p) {
                contour.points[p].Set(float(stroke.points[p].x + pen), stroke.points[p].y, 0.0f);
                contour.flags[p] = stroke.flags[p];
            }
            contour.pointCount = uint8_t(std::min<int>(stroke.pointCount, kStrokeMaxPoints));
        }
        // A character without strokes may have no glyph at all, so this test also keeps the next
        // line from reading the advance through a null pointer. Advances are in text heights: 0.5
        // moves the pen 60 of the 120 units.
        const bool blank = text[i] == u' ' || strokes == 0;
        pen += (blank ? kStrokeBlankAdvance : glyph->advance) * kGlyphUnits;
    }
    return pen;
}

// Decides by sample points: a contour is a hole when its samples fall inside the polygon of one
// other contour of the slot. The polygon joins all points of that contour in order, control points
// included, so curves are only approximated.
void ClassifyGlyphContours(GlyphRecord* slots, int count, int slot) {
    for (int g = slot == -1 ? 0 : slot; g < (slot == -1 ? count : slot + 1); ++g) {
        GlyphRecord& record = slots[g];
        if (record.count == 1)
            record.contours[0].inner = 0;
        if (record.count < 2)
            continue;
        for (int c = 0; c < record.count; ++c) {
            GlyphContour& contour = record.contours[c];
            contour.inner = 0;
            if (contour.pointCount == 0)
                continue;
            Vec3 samples[5];
            int n = 0;
            for (int p = 0; p < contour.pointCount && n < 5; ++p)
                if (contour.flags[p])
                    samples[n++] = Vec3{contour.points[p].x, contour.points[p].y, 0};
            // With five on-curve samples the first four must all lie inside; with one to four
            // samples the first alone decides. A square hole with four corners is therefore judged
            // by its first corner.
            const int needed = n == 5 ? 4 : 1;
            // A contour made of control points alone has no samples and stays marked as outer.
            if (n == 0)
                continue;
            const Vec3 normal{0, 0, 1};
            for (int o = 0; o < record.count && !contour.inner; ++o) {
                const GlyphContour& other = record.contours[o];
                if (o == c || other.pointCount == 0)
                    continue;
                Vec3 polygon[kGlyphMaxPoints];
                for (int p = 0; p < other.pointCount; ++p)
                    polygon[p] = Vec3{other.points[p].x, other.points[p].y, 0};
                int inside = 0;
                for (int k = 0; k < needed; ++k)
                    inside += IsPointInPolygon(samples[k], &normal, polygon, other.pointCount) ? 1 : 0;
                contour.inner = inside == needed ? 1 : 0;
            }
        }
        // The first outer contour found trades places with a leading hole, and the marks travel
        // with the contours. If every contour is marked as inner, the order stays as it was.
        if (record.contours[0].inner)
            for (int c = 1; c < record.count; ++c)
                if (!record.contours[c].inner) {
                    std::swap(record.contours[0], record.contours[c]);
                    break;
                }
    }
}

// Makes one slot for each character of the stored text, the two characters of a "\P" included, so
// that a slot's index is also its character's index. ArrangeLines and BuildPathGlyphs rely on
// this.
bool TextEntity::AllocGlyphs() {
    FreeGlyphs();
    const int n = WideLength(data.text);
    if (n == 0)
        return true;
    data.glyphs = new GlyphRecord[size_t(n)];
    data.glyphCount = int16_t(n);
    if (data.style.fontId != kStrokeFontId)
        return true; // the platform gives each slot its contours
    for (int i = 0; i < n; ++i) {
        const int code = StrokeCode(data.text[i]);
        const StrokeGlyph* glyph = code > 254 ? StrokeGlyphFor('?') : StrokeGlyphFor(code);
        const int strokes = glyph ? glyph->strokeCount : 0;
        if (strokes == 0)
            continue;
        GlyphRecord& slot = data.glyphs[i];
        // The contours are sized for this very character, so stroke slots cannot be reused after
        // the text or the font changes; they have to be freed and allocated again.
        slot.contours = static_cast<GlyphContour*>(MemAlloc(sizeof(GlyphContour) * size_t(strokes)));
        if (!slot.contours) {
            FreeGlyphs();
            return false;
        }
        for (int c = 0; c < strokes; ++c) {
            slot.contours[c] = GlyphContour();
            slot.contours[c].points = static_cast<Vec3f*>(MemAlloc(sizeof(Vec3f) * kStrokeMaxPoints));
            slot.contours[c].flags = static_cast<uint8_t*>(MemAlloc(kStrokeMaxPoints));
            // The count is raised before the buffers are tested, so it already covers a contour
            // that got only one of its two buffers when FreeGlyphs is called.
            slot.count = uint8_t(c + 1);
            if (!slot.contours[c].points || !slot.contours[c].flags) {
                FreeGlyphs();
                return false;
            }
        }
    }
    return true;
}

void TextEntity::RegenGeometry(int, int, int) {
    const bool platform = data.style.fontId != kStrokeFontId;
    // A platform text that faces the screen needs no glyph geometry, so it gets no slots here.
    if (attributes.subtype == kTextPlatform && platform && IsScreenFacing())
        return;
    // Slots are allocated again only when there are too few of them. Code that changes characters
    // or font without making the text longer must call FreeGlyphs first, or the old slots are
    // kept.
    if (data.glyphCount < WideLength(data.text) && !AllocGlyphs())
        return;
    if (attributes.subtype == kTextOnPath) {
        DrawingEntity* path = nullptr;
        if (FindLinkedFrom(links, kPathLinkKind, 1, &path) && path)
            if (auto* curve = dynamic_cast<CurveEntity*>(path))
                BuildPathGlyphs(curve);
        return;
    }
    if (attributes.subtype == kTextBox || attributes.subtype == kTextData)
        return;
    // Line breaking works on letters already placed in the plane, so the whole text is first built
    // as one line and then broken up.
    BuildGlyphs(data.text, 0);
    if (HasGlyphLineBreak(data.text))
        ArrangeLines();
}

bool TextEntity::ReadOutlines(const char16_t* text, int slot) {
    const String characters(text);
    // The low three style bits travel above the 16-bit font id: font 12 with style 5 is asked for
    // as 12 + 5 * 65536 = 327692.
    if (SYS_GetGlyphOutlines(characters, int32_t(data.style.fontId) | (int32_t(data.style.style & 7) << 16),
                             data.glyphs, slot))
        return true;
    if (data.style.style != 0) {
        // The style is cleared in the text itself, not just for this request, so the text stays
        // plain afterwards.
        data.style.style = 0;
        return SYS_GetGlyphOutlines(characters, data.style.fontId, data.glyphs, slot);
    }
    return false;
}

void TextEntity::BuildGlyphs(const char16_t* text, int start) {
    if (!data.glyphs || !text)
        return;
    const uint16_t platformFont = data.style.fontId;
    bool switched = false;
    if (platformFont != kStrokeFontId) {
        // The platform reads the whole line into the slots from `start`.
        GlyphRecord* saved = data.glyphs;
        // ReadOutlines fills from the first slot of data.glyphs, so the pointer is moved to
        // `start` for the call. It must be put back at once, because the array is owned through
        // its original address.
        data.glyphs = saved + start;
        bool read = ReadOutlines(text, -1);
        data.glyphs = saved;
        if (read) {
            ClassifyGlyphContours(data.glyphs + start, WideLength(text), -1);
        } else {
            // No outline from the platform: the stroke font stands in until the next regeneration.
            data.style.fontId = kStrokeFontId;
            // AllocGlyphs sizes the slots by the current font, so the font id has to be the stroke
            // font's before it runs. The flag has the platform font put back once the points are
            // placed.
            switched = true;
            if (!AllocGlyphs())
                return;
        }
    }
    if (data.style.fontId == kStrokeFontId)
        BuildStrokeGlyphs(text, data.glyphs, -2, start);

    const int end = std::min<int>(data.glyphCount, start + WideLength(text));
    // The stretch is read before the axis is scaled to length 1, which would lose it. With an x
    // axis of length 1.5, a point at 40 units moves to 60.
    const double stretch = data.xAxis.Length();
    const Vec3 x = TextUnit(data.xAxis), y = TextUnit(data.yAxis), z = TextUnit(data.normal);
    const double angle = data.style.angle;
    // Glyph units become model units: at a height of 0.25, a point 120 units up ends 0.25 above
    // the insertion point.
    const double scale = data.style.height / kGlyphUnits;
    const Vec3 origin = pointCount > 0 ? points[0] : Vec3{0, 0, 0};
    // The order matters: the stretch comes before the turn so that it acts along the letters' own
    // baseline, and the insertion point is added last so that the text turns about it.
    ForEachPoint(data.glyphs, start, end, [&](Vec3f& p) {
        double gx = p.x;
        if (std::fabs(stretch - 1.0) > 1e-4)
            gx *= stretch;
        Vec3 w = gx * x + double(p.y) * y + double(p.z) * z;
        if (angle != 0)
            w = Turn(w, z, angle);
        p.FromVec3(origin + scale * w);
    });
    if (switched)
        data.style.fontId = platformFont;
}

// Finds the shift that brings the line starting at slot `first` back to the margin, measured on
// its first glyph with points. Blanks ahead of that glyph are counted, to be kept as an indent.
Vec3 TextEntity::LineStartOffset(int first) const {
    const Vec3 origin = pointCount > 0 ? points[0] : Vec3{0, 0, 0};
    const Vec3 y = TextUnit(data.yAxis);
    int skipped = 0;
    int g = first;
    while (g < data.glyphCount && !SlotHasPoints(data.glyphs[g])) {
        ++skipped;
        ++g;
    }
    Vec3 offset{0, 0, 0};
    if (g < data.glyphCount) {
        // The point nearest the margin, the line through the insertion point along y.
        double best = -1;
        for (int c = 0; c < data.glyphs[g].count; ++c) {
            const GlyphContour& contour = data.glyphs[g].contours[c];
            for (int p = 0; p < contour.pointCount; ++p) {
                Vec3 q{contour.points[p].x, contour.points[p].y, contour.points[p].z};
                // The foot is the point's perpendicular projection onto the margin, so foot - q is
                // the shortest way there.
                Vec3 foot = origin + Dot(q - origin, y) * y;
                double d = (foot - q).Length();
                if (best < 0 || d < best) {
                    best = d;
                    offset = foot - q;
                }
            }
        }
    }
    if (skipped > 0) {
        const double keep = skipped * kStrokeBlankAdvance * data.style.height;
        const double length = offset.Length();
        // When the letter already touches the margin the offset has no direction, so minus x
        // stands in; the negative factor below then moves the line to the right by the indent.
        const Vec3 along = length > 1e-12 ? (1.0 / length) * offset : -1.0 * TextUnit(data.xAxis);
        offset = (length - keep) * along;
    }
    return offset;
}

void TextEntity::ArrangeLines() {
    // Only the direction of the y axis counts here; its length does not change the line spacing.
    const Vec3 step = double(data.style.height) * TextUnit(data.yAxis);
    const int n = std::min<int>(WideLength(data.text), data.glyphCount);
    for (int i = 0; i + 1 < n; ++i) {
        if (data.text[i] != u'\\' || data.text[i + 1] != u'P')
            continue;
        // The two break characters lose their shapes but keep their slots, so slot and character
        // indexes still match.
        SYS_FreeGlyphRecord(data.glyphs[i]);
        SYS_FreeGlyphRecord(data.glyphs[i + 1]);
        // Everything up to the end of the text moves, not just the next line, so the steps add up:
        // the third line is moved at both breaks and ends two heights down.
        ForEachPoint(data.glyphs, i, data.glyphCount, [&](Vec3f& p) {
            Vec3 q{p.x, p.y, p.z};
            p.FromVec3(q - step);
        });
        // Measured after the step down, which runs along the margin and so leaves the distance to
        // it unchanged.
        const Vec3 offset = LineStartOffset(i + 2);
        ForEachPoint(data.glyphs, i, data.glyphCount, [&](Vec3f& p) {
            Vec3 q{p.x, p.y, p.z};
            p.FromVec3(q + offset);
        });
    }
}

void TextEntity::BuildPathGlyphs(CurveEntity* curve) {
    const int n = std::min<int>(WideLength(data.text), data.glyphCount);
    if (n == 0 || !curve || !data.glyphs)
        return;
    Vec3 up{0, 0, 0};
    const bool hasUp = pointCount > 2;
    // The second and third points, when present, give the direction in which the letters should
    // stand.
    if (hasUp)
        up = TextUnit(points[2] - points[1]);
    const double height = data.style.height;
    const double scale = height / kGlyphUnits;
    double arc = 0;
    bool angleKnown = false;
    double turn = 0;
    for (int i = 0; i < n; ++i) {
        // Each character is built as a text of its own, so its glyph starts at x = 0 and the
        // advance comes from `arc` instead of the pen.
        const char16_t one[2] = {data.text[i], 0};
        if (data.style.fontId == kStrokeFontId) {
            BuildStrokeGlyphs(one, data.glyphs, i, 0);
        } else if (ReadOutlines(one, i)) {
            ClassifyGlyphContours(data.glyphs, n, i);
        } else {
            // No outline for this character: it is left blank and spaced like a blank.
            SYS_FreeGlyphRecord(data.glyphs[i]);
            arc += height;
            continue;
        }
        Vec3 at{0, 0, 0}, tangent{1, 0, 0};
        double parameter = 0;
        curve->PointAtLength(arc, &at, &tangent, &parameter);
        tangent = TextUnit(tangent);
        // The glyph's box, scaled, gives the advance along the path.
        double left = 0, right = 0, bottom = 0, top = 0;
        bool any = false;
        ForEachPoint(data.glyphs, i, i + 1, [&](Vec3f& p) {
            p.Set(float(p.x * scale), float(p.y * scale), 0.0f);
            left = any ? std::min<double>(left, p.x) : p.x;
            right = any ? std::max<double>(right, p.x) : p.x;
            bottom = any ? std::min<double>(bottom, p.y) : p.y;
            top = any ? std::max<double>(top, p.y) : p.y;
            any = true;
        });
        if (data.text[i] == u' ' || !any) {
            arc += height;
        } else {
            double w = right - left, h = top - bottom;
            if (w <= 0)
                w = std::hypot(w, h);
            // Very narrow letters get twice their width, others 7.5 percent extra. Width 0.1,
            // height 0.2 and left edge 0.01 advance 0.1175. A bare vertical stroke has no width,
            // so its height stands in: 0.2 advances 0.215.
            const double k = w > 0 && h / w > 7 ? 2.0 : 1.075;
            arc += w * k + std::fabs(left);
        }
        Vec3 across, normal;
        MakePerpendicularAxes(tangent, across, normal);
        if (hasUp && !angleKnown) {
            // Only the part of `up` across the path can set the turn, so its share along the
            // tangent is removed. If nothing remains, the turn stays 0.
            const Vec3 flatUp = up - Dot(up, tangent) * tangent;
            if (flatUp.Length() > 1e-9)
                turn = AngleAtVertex(at + across, at, at + flatUp, tangent);
            // The angle is measured once, at the first character that gets here, and used for the
            // rest, so all letters have the same turn against their axes.
            angleKnown = true;
        }
        if (turn != 0) {
            across = Turn(across, tangent, turn);
            normal = Cross(tangent, across);
        }
        ForEachPoint(data.glyphs, i, i + 1,
                     [&](Vec3f& p) { p.FromVec3(at + double(p.x) * tangent + double(p.y) * across); });
    }
}
