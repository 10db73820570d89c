// The text entity: accessors, subtypes, box and width geometry, transforms, undo and the file record.
#include "Drafting/TextEntity.h"

#include "Drafting/Fonts.h"
#include "Drafting/StrokeFont.h"
#include "Files/FileValues.h"
#include "Foundation/CodePage.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFonts.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstring>
#include <string>

// Keeps a drawing text's characters, style, axes and optional long text, and works out width, box,
// pick answers and file record from them. Glyph outlines are a cache inside the data block:
// setters that change characters or style drop it, and Regenerate then brings pixel size,
// geometry, extents and snap points up to date. AccumulateExtents prefers the cached outlines and
// otherwise uses GetBoxCorners, which the pick test shares. An entity owns its glyph records and
// long text, so copying a data block clears the glyph pointer and long text is copied or handed
// over separately. WriteData and ReadData must keep one field order, with branches keyed to the
// record version.
TextEntity* gScratchText = nullptr;

namespace {

// Bounds both the static line buffer in LongestTextLine and the line count that GetBoxCorners
// uses, so the box grows no further after 40 lines.
constexpr int kMaxSplitLines = 40;
// Platform text is measured at this one size and scaled to the model height, so the width does not
// depend on the text's own pixel size.
constexpr int32_t kMeasurePixels = 18;
constexpr double kLinePitch = 1.2;

// Counts 16-bit units, not characters, so a surrogate pair counts as two. A null pointer gives 0.
int WideLen(const char16_t* s) {
    int n = 0;
    while (s && s[n])
        ++n;
    return n;
}

// A small canvas of our own to measure platform text when nothing is being drawn.
SysDC* MeasuringContext() {
    // Created on the first call and kept for later ones, so measuring does not build a context
    // each time.
    static SysDC* dc = SYS_CreateMemoryContext(8, 8);
    return dc;
}

bool IsStrokeFont(uint16_t font) {
    return font == kStrokeFontId;
}

// Drops a perpendicular from p onto the line through origin. Dividing by the squared length lets
// direction have any length; one too close to zero has no line, and origin comes back.
Vec3 FootAlong(const Vec3& origin, const Vec3& direction, const Vec3& p) {
    double d = Dot(direction, direction);
    if (d < 1e-28)
        return origin;
    return origin + (Dot(p - origin, direction) / d) * direction;
}

// Treats v as a row vector and uses only the upper three rows of the matrix. The translation is
// left out because v is a direction: moving a text must not change its axes.
Vec3 ApplyLinear(const Vec3& v, const Transform& m) {
    return Vec3{v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

// The UTF-8 form cut to at most max - 1 bytes on a character boundary, NUL-filled to max bytes.
void EncodeUtf8Fixed(const char16_t* text, char* out, int max) {
    // The zero fill supplies the terminator as well, since at most max - 1 bytes are written after
    // it on either path.
    std::memset(out, 0, size_t(max));
    String s(text);
    char* utf8 = nullptr;
    try {
        utf8 = s.ToUtf8(nullptr, -1);
    } catch (...) {
        utf8 = nullptr;
    }
    if (!utf8) {
        // Unpaired surrogates cannot be UTF-8: keep what the code page can hold.
        for (int i = 0; text[i] && i < max - 1; ++i)
            out[i] = WideToSingleByte(text[i]);
        return;
    }
    int n = 0;
    while (utf8[n] && n < max - 1)
        ++n;
    // Steps back while the first byte left out is a continuation byte. With max 4, "ab" followed
    // by a two-byte character gives n = 3; byte 3 is a continuation, so n becomes 2 and only "ab"
    // is kept.
    while (n > 0 && n < int(std::strlen(utf8)) && (static_cast<unsigned char>(utf8[n]) >> 6) == 2)
        --n; // do not cut inside a character
    std::memcpy(out, utf8, size_t(n));
    MemFree(utf8);
}

// Characters that old files stored under other codes for the degree and diameter signs.
void RepairCharacters(char16_t* text, int version) {
    // The tests for the two signs run first for any version. Their results, 176 and 216, are
    // exempt from the version 3 step below, so a repaired sign is not turned into an underscore.
    for (int i = 0; text[i]; ++i) {
        char16_t& c = text[i];
        if (c == 161 || c == 176 || c == 188 || c == 12444)
            c = 176;
        else if (c == 165 || c == 175 || c == 216)
            c = 216;
        if (version != 3)
            continue;
        // One else-if chain changes a character at most once: 142 becomes 233 and is not carried
        // on to 200. The remaining codes from 128 to 254 become 95, the underscore.
        if (c == 233)
            c = 200;
        else if (c == 142)
            c = 233;
        else if (c == 131)
            c = 201;
        else if (c >= 128 && c <= 254 && c != 176 && c != 216)
            c = 95;
    }
}

// Maps the file version to the layout number stored in the record: 5 gives 1, 8 gives 2, 10 gives
// 3 and 11 gives 4. The version tests in WriteData must change at these same limits, because
// ReadData sees only the layout number.
int16_t TextRecordVersion(int fileVersion) {
    return fileVersion < 6 ? 1 : fileVersion <= 8 ? 2 : fileVersion <= 10 ? 3 : 4;
}

// What undo keeps of a text: its data block and its own copy of the long text. The block has one
// length whatever the long text's, as the undo list needs; the copy belongs to the block: restoring
// moves it into the text, and a block freed unused releases it (undo item kind 8).
struct TextUndoBlock {
    // Carries no glyph records: it is filled from gScratchText, whose SetTextData clears the glyph
    // pointer. The long text is therefore the only memory the block owns.
    TextData data;
    char16_t* longText;
};

// The single block that CaptureTextData returns. The next capture overwrites it, so its bytes have
// to be copied before then.
TextUndoBlock gCaptured;

// Null stays null, which keeps "no long text" distinct from an empty one through undo. The caller
// owns the returned array.
char16_t* CopyOf(const char16_t* text) {
    if (!text)
        return nullptr;
    int n = WideLen(text);
    char16_t* copy = new char16_t[size_t(n) + 1];
    std::memcpy(copy, text, sizeof(char16_t) * (size_t(n) + 1));
    return copy;
}

// Has the side effect of dropping the entity's glyph cache. Going through gScratchText yields a
// copy of the data with null glyphs, so undo does not hold outlines that the entity frees later.
const void* CaptureTextData(DrawingEntity* entity) {
    TextEntity* text = static_cast<TextEntity*>(entity);
    text->FreeGlyphs();
    if (!gScratchText)
        gScratchText = new TextEntity; // lives for the whole run
    gScratchText->SetTextData(text->data);
    gCaptured.data = gScratchText->data;
    gCaptured.longText = CopyOf(text->longText); // handed to the undo item that copies the block
    return &gCaptured;
}

// The kind and length checks come before the cast and the copy, so a block of another entity or
// size is ignored. SetTextData leaves the long text alone, which is why it is replaced by hand
// here.
void RestoreTextData(DrawingEntity* entity, const void* block, int32_t length) {
    if (!entity || entity->Kind() != kTextKind || !block || length != int32_t(sizeof(TextUndoBlock)))
        return;
    TextEntity* text = static_cast<TextEntity*>(entity);
    TextUndoBlock saved;
    // A byte copy is enough because the block's pointer is moved, not duplicated: after this the
    // entity is the sole owner of the long text.
    std::memcpy(static_cast<void*>(&saved), block, sizeof saved);
    text->SetTextData(saved.data);
    delete[] text->longText;
    text->longText = saved.longText; // the block is freed after this without its copy
}

} // namespace

// Old records store 8-bit text. This program writes UTF-8 there; older files hold the single-byte code
// page. Valid UTF-8 with a multi-byte sequence is taken as UTF-8, anything else as the code page.
void DecodeEightBit(const char* bytes, int n, String& out) {
    // The field may fill all n bytes without a terminator, so the length is limited by n as well
    // as by the first zero.
    int length = 0;
    while (length < n && bytes[length])
        ++length;
    bool multiByte = false;
    bool valid = true;
    for (int i = 0; i < length && valid;) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Takes the number of continuation bytes from the lead byte's top bits; -1 marks a byte
        // that cannot start a sequence. The bytes C3 A9 pass as one two-byte character, while a
        // lone E9 at the end announces two more bytes, fails the length test and sends the whole
        // text to the code page.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        valid = extra >= 0 && i + extra < length;
        for (int k = 1; valid && k <= extra; ++k)
            valid = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 2;
        multiByte |= extra > 0;
        // For an invalid lead byte this adds 0, and the loop ends because valid is already false.
        i += extra + 1;
    }
    out.Clear();
    // Plain ASCII sets no multiByte flag and takes the loop at the end of the function instead.
    if (valid && multiByte) {
        try {
            out.FromUtf8(bytes, length);
            return;
        } catch (...) {
            out.Clear(); // surrogates and the like: fall back to the code page
        }
    }
    for (int i = 0; i < length; ++i)
        out.AppendChar(SingleByteToWide(static_cast<unsigned char>(bytes[i])));
}

// --- Construction ---

TextEntity::TextEntity() {
    InitDefaults();
}

TextEntity::TextEntity(const Vec3& point) {
    InitDefaults();
    SetPoints(&point, 1);
}

// Regenerate comes last because it needs the point and the characters in place. The other
// constructors leave that call to their user.
TextEntity::TextEntity(const Vec3& point, const char16_t* text) {
    InitDefaults();
    SetPoints(&point, 1);
    SetText(text);
    Regenerate();
}

TextEntity::~TextEntity() {
    FreeGlyphs();
    delete[] longText;
}

DrawingEntity* CreateTextEntity() {
    return new TextEntity;
}

// Without a current coordinate system the axes and normal keep the values that TextData itself
// starts with.
void TextEntity::InitDefaults() {
    attributes.kind = kTextKind;
    attributes.subtype = kTextPlatform;
    attributes.displayed = 1;
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(data.xAxis);
        gCurrentCoordSystem->GetYAxis(data.yAxis);
        gCurrentCoordSystem->GetZAxis(data.normal);
    }
    LineAttributes& look = attributes.lineAttributes;
    look.lineType = 1;
    look.lineWidth = 1.0f;
    look.SetStartArrowFlag(false);
    look.SetEndArrowFlag(false);
}

// The view scale applies only to a text that belongs to an auxiliary view and is not marked
// unscaled. A scale of 1e-12 or less is replaced by 1, so callers get a usable positive factor.
double TextEntity::Scale() const {
    if (attributes.auxViewId == 0 || attributes.TestStateBits(kStateUnscaled, false))
        return 1.0;
    double s = GetEntityViewScale(this, attributes.auxViewId);
    return s > 1e-12 ? s : 1.0;
}

// --- Accessors ---

void TextEntity::SetText(const char16_t* text) {
    // Keeps at most kTextChars - 1 characters and zeroes the rest, so the text ends in a zero and
    // nothing of a longer old text stays behind. Null clears the text.
    int i = 0;
    for (; text && text[i] && i < kTextChars - 1; ++i)
        data.text[i] = text[i];
    for (; i < kTextChars; ++i)
        data.text[i] = 0;
    FreeGlyphs();
}

// Keeps the subtype in step with the font: a stroke font cannot stay platform text, and an
// in-plane text goes back to platform text only with a platform font and a zero angle. The test is
// for exactly 0, so a slightly turned text stays in the plane.
void TextEntity::SetFont(uint16_t id) {
    FreeGlyphs();
    data.style.SetFont(id);
    if (attributes.subtype == kTextPlatform && IsStrokeFont(id))
        attributes.subtype = kTextInPlane;
    else if (attributes.subtype == kTextInPlane && !IsStrokeFont(id) && data.style.angle == 0.0f)
        attributes.subtype = kTextPlatform;
}

void TextEntity::SetFontStyle(uint8_t style) {
    FreeGlyphs();
    data.style.SetStyle(style);
}

// With raw set the height is taken as it stands; otherwise the style gets the view scale along
// with it. GetHeight must be called with the same raw value to get a matching number back.
void TextEntity::SetHeight(double height, bool raw) {
    FreeGlyphs();
    data.style.SetHeight(height, raw ? 1.0 : Scale());
}

double TextEntity::GetHeight(float* out, bool raw) const {
    return data.style.GetHeight(out, raw ? 1.0 : Scale());
}

void TextEntity::SetPointSize(double points, bool raw) {
    FreeGlyphs();
    data.style.SetPointSize(points, raw ? 1.0 : Scale());
}

double TextEntity::GetPointSize(float* out, bool raw) const {
    return data.style.GetPointSize(out, raw ? 1.0 : Scale());
}

void TextEntity::SetAngle(float angle) {
    data.style.SetAngle(angle);
    // A reference, so the assignments below change the entity. Text on a path keeps its subtype
    // whatever the angle.
    uint8_t& subtype = attributes.subtype;
    if (subtype == kTextOnPath)
        return;
    bool stroke = IsStrokeFont(data.style.fontId);
    if (subtype == kTextPlatform && (data.style.angle != 0.0f || stroke)) {
        subtype = kTextInPlane;
    } else if (subtype == kTextInPlane && data.style.angle == 0.0f) {
        FreeGlyphs();
        subtype = kTextPlatform;
    }
    // Comes after the angle test because a stroke font with angle 0 has just been set to platform
    // text there, and this puts it back in the plane.
    if (stroke)
        subtype = kTextInPlane;
    FreeGlyphs();
}

// The state bit has the opposite sense to the argument: it is set when the text does not face the
// screen.
void TextEntity::SetScreenFacing(int facing) {
    if (facing)
        attributes.ClearStateBits(kStateTextInPlane);
    else
        attributes.SetStateBits(kStateTextInPlane);
}

int16_t TextEntity::IsTrueTypeFont() const {
    if (!gFontList)
        return 0;
    // Entry 0 of the font list is passed over. A font id that matches no later entry gives 0, the
    // same answer as a font that is not TrueType.
    for (int i = 1; i < gFontList->Count(); ++i)
        if (uint16_t(gFontList->At(i)->fontId) == data.style.fontId)
            return gFontList->At(i)->isTrueType ? 1 : 0;
    return 0;
}

// Null stores an empty string, not a null pointer, so GetLongText then reports a long text of
// length 0.
bool TextEntity::SetLongText(const char16_t* text) {
    char16_t* copy = new char16_t[size_t(WideLen(text)) + 1];
    int n = WideLen(text);
    for (int i = 0; i < n; ++i)
        copy[i] = text[i];
    copy[n] = 0;
    // The old text is deleted only after the copy is made, so the argument may point into the
    // entity's own long text.
    delete[] longText;
    longText = copy;
    return true;
}

// Leaves out unchanged when there is no long text, so callers must check the returned pointer.
// That pointer still belongs to the entity and is void once the long text is replaced.
const char16_t* TextEntity::GetLongText(String& out) const {
    if (longText)
        out = longText;
    return longText;
}

// The block assignment also copies the other text's glyph pointer. It is cleared at once,
// otherwise both entities would free the same records.
void TextEntity::CopyTextData(const TextEntity& other) {
    FreeGlyphs();
    data = other.data;
    data.glyphs = nullptr;
    data.glyphCount = 0;
    delete[] longText;
    longText = nullptr;
    if (other.longText)
        SetLongText(other.longText);
}

// Replaces the data block but keeps the long text, unlike CopyTextData. The undo functions rely on
// this and handle the long text themselves.
void TextEntity::SetTextData(const TextData& saved) {
    FreeGlyphs();
    data = saved;
    data.glyphs = nullptr;
    data.glyphCount = 0;
}

// Can be called repeatedly, since pointer and count are reset together. Each record is released
// before the array that holds it.
void TextEntity::FreeGlyphs() {
    if (data.glyphs) {
        for (int i = 0; i < data.glyphCount; ++i)
            SYS_FreeGlyphRecord(data.glyphs[i]);
        delete[] data.glyphs;
    }
    data.glyphs = nullptr;
    data.glyphCount = 0;
}

// --- Lines, width and box ---

void SplitTextLines(const char16_t* text, char16_t (*lines)[kTextChars], int* count, int maximum) {
    // With lines null the function only counts, which is how GetBoxCorners uses it.
    if (lines && maximum > 0)
        std::memset(lines, 0, sizeof(char16_t) * kTextChars * size_t(maximum));
    int n = 0;
    int position = 0;
    for (int i = 0; text && text[i]; ++i) {
        // A carriage return or the pair "\P" ends a line. "A\PB" gives two lines, and a break at
        // the very end gives an empty last line, which is counted.
        bool lineEnd = text[i] == 13 || (text[i] == u'\\' && text[i + 1] == u'P');
        if (lineEnd) {
            // Skips the P, so that it does not become the first character of the next line.
            if (text[i] == u'\\')
                ++i;
            ++n;
            // Reaching the maximum stops the split, and the rest of the text is dropped.
            if (n >= maximum) {
                if (count)
                    *count = maximum;
                return;
            }
            position = 0;
            continue;
        }
        if (lines && n < maximum) {
            lines[n][position] = text[i];
            lines[n][position + 1] = 0;
        }
        // The position stops at kTextChars - 2, which leaves room for the terminator one place
        // further. Characters beyond that overwrite the last slot.
        if (position < kTextChars - 2)
            ++position;
    }
    ++n;
    if (count)
        *count = n;
}

// Longest means the most characters, not the widest when drawn; of equal lines the first wins. A
// text without breaks is passed on whole, without the per-line limit.
void LongestTextLine(const char16_t* text, String& out) {
    bool single = true;
    for (int i = 0; text && text[i] && single; ++i)
        single = !(text[i] == 13 || (text[i] == u'\\' && text[i + 1] == u'P'));
    if (single) {
        out = text ? text : u"";
        return;
    }
    // Static because of its size, so each call reuses the same buffer. The result is copied into
    // out before the function returns.
    static char16_t lines[kMaxSplitLines][kTextChars];
    int count = 0;
    SplitTextLines(text, lines, &count, kMaxSplitLines);
    int best = 0;
    for (int i = 1; i < count && i < kMaxSplitLines; ++i)
        if (WideLen(lines[i]) > WideLen(lines[best]))
            best = i;
    out = lines[best];
}

double TextEntity::GetWidth() const {
    String line;
    LongestTextLine(data.text, line);
    double height = data.style.height;
    double width = 0.0;
    if (!IsStrokeFont(data.style.fontId)) {
        // A context is supplied only when no drawing is under way; otherwise the measurement uses
        // the current one.
        DrawingContextScope scope(gCurrentDC ? nullptr : MeasuringContext());
        TextStyle measured = data.style;
        measured.pixelSize = kMeasurePixels;
        measured.style &= 7;
        int32_t h = 0;
        int32_t w = SYS_GetTextExtentWithFont(measured, line, &h);
        if (w != 0) {
            // Printing enlarges the measured pixels, so the divisor follows, cut to a whole
            // number: a print scale of 1.55 gives 27.9, hence 27. On screen, 90 pixels wide at
            // height 0.25 gives 0.25 * 90 / 18 = 1.25.
            double p = kMeasurePixels;
            if (gAppState && gAppState->printing)
                p = std::trunc(p * gAppState->printScale);
            width = p > 0 ? height * w / p : 0.0;
            if (width <= 0.0)
                width = 0.0;
        }
    } else {
        for (int i = 0; i < line.Length(); ++i) {
            char16_t c = line[i];
            // Advances are fractions of the height. A space takes the fixed 0.7 without asking the
            // stroke font, so two spaces at height 2 make 2.8.
            double advance = 0.7;
            if (c != 32)
                StrokeCharAdvance(c, &advance);
            width += height * advance;
        }
    }
    // The x axis's length is the letters' stretch. Differences of up to 1e-4 from 1 are taken as
    // rounding and leave the width alone.
    double stretch = data.xAxis.Length();
    if (std::fabs(stretch - 1.0) > 1e-4)
        width *= stretch;
    return width;
}

// Splits the height at the baseline in the ratio of the font's ascent and descent: height 2 with
// ascent 15 and descent 5 gives 1.5 above and 0.5 below. A stroke font, or a font reporting no
// metrics, has the whole height above. Either pointer may be null.
double TextEntity::GetHeightParts(double* above, double* below, bool raw) const {
    double h = GetHeight(nullptr, raw);
    double up = h, down = 0.0;
    if (!IsStrokeFont(data.style.fontId)) {
        DrawingContextScope scope(gCurrentDC ? nullptr : MeasuringContext());
        SYS_SelectFont(data.style.fontId, data.style.pixelSize > 0 ? data.style.pixelSize : 1,
                       data.style.style & 7, 0.0);
        int32_t ascent = 0, descent = 0;
        SYS_GetTextMetrics(&ascent, &descent);
        if (ascent + descent > 0) {
            up = ascent * h / (ascent + descent);
            down = h - up;
        }
    }
    if (above)
        *above = up;
    if (below)
        *below = down;
    return h;
}

// Corners run from lower left to upper left, upper right and lower right, and the fifth repeats
// the first to close the outline. Callers depend on this order: corners 0 and 2 are opposite.
void TextEntity::GetBoxCorners(int16_t, const Vec3& anchor, Vec3 corners[5]) const {
    if (attributes.subtype == kTextBox && pointCount >= 2) {
        // The two points of a box text are its upper left and lower right corners, and the others
        // are their projections on the axes. Points (0, 10) and (4, 7) with unturned axes give (4,
        // 10) at corner 2 and (0, 7) at corner 0.
        corners[1] = points[0];
        corners[3] = points[1];
        corners[2] = FootAlong(points[0], data.xAxis, points[1]);
        corners[0] = FootAlong(points[0], data.yAxis, points[1]);
        corners[4] = corners[0];
        return;
    }
    double width = GetWidth();
    double height = data.style.height;
    bool platform = !IsStrokeFont(data.style.fontId);
    if (platform) {
        DrawingContextScope scope(gCurrentDC ? nullptr : MeasuringContext());
        int32_t size = data.style.pixelSize > 0 ? data.style.pixelSize : 1;
        if (gAppState && gAppState->printing)
            size = int32_t(size * gAppState->printScale);
        SYS_SelectFont(data.style.fontId, size, data.style.style & 7, 0.0);
        int32_t ascent = 0, descent = 0;
        SYS_GetTextMetrics(&ascent, &descent);
        // Takes the descent's share off the height: a size of 20 with descent 4 turns height 1
        // into 0.8.
        if (size > 0)
            height -= double(descent) / size * height;
    }
    corners[0] = anchor;
    if (attributes.subtype == kTextOnPath)
        width = height;
    Vec3 x = data.xAxis, y = data.yAxis;
    // Platform text outside an auxiliary view lies along the screen, so its directions come from
    // the current view's own unit steps instead of the stored axes.
    if (attributes.subtype == kTextPlatform && platform && attributes.auxViewId == 0 && gCurrentView) {
        Vec3 o, a, b;
        gCurrentView->ViewToWorld(0, 0, 0, &o.x, &o.y, &o.z);
        gCurrentView->ViewToWorld(1, 0, 0, &a.x, &a.y, &a.z);
        gCurrentView->ViewToWorld(0, 1, 0, &b.x, &b.y, &b.z);
        Vec3 dx = a - o, dy = b - o;
        dx.Normalize(x);
        dy.Normalize(y);
    }
    // Keeps a little width for an empty text, so that the box has a direction along x.
    if (width < 1e-8)
        width = 0.0001;
    // Several lines: the box reaches from the last line's baseline to 1.2 heights above the first.
    int lines = 1;
    SplitTextLines(data.text, nullptr, &lines, kMaxSplitLines);
    double boxHeight = height;
    if (lines > 1) {
        // The anchor is on the first line's baseline, so the box starts k lines lower. Three lines
        // of height 1 move corner 0 down by 2.4 and make the box 3.6 high, which puts its top 1.2
        // above the anchor.
        int k = lines - 1;
        Vec3 down;
        ScaleToLength(down, y, k * kLinePitch * height);
        corners[0] = corners[0] - down;
        boxHeight = (k + 1) * kLinePitch * height;
    }
    Vec3 w, h;
    ScaleToLength(w, x, width);
    ScaleToLength(h, y, boxHeight);
    corners[1] = corners[0] + h;
    corners[2] = corners[1] + w;
    corners[3] = corners[0] + w;
    corners[4] = corners[0];
    if (data.style.angle != 0.0f && data.normal.Length() > 0.0) {
        ::Transform turn;
        // Turns about the anchor, not about corner 0, which for several lines has already moved
        // down.
        MakeRotationAboutLine(anchor, data.normal, data.style.angle, turn);
        for (int i = 0; i < 5; ++i)
            TransformPoint(corners[i], corners[i], turn);
    }
}

bool TextEntity::BoxContainsViewPoint(double vx, double vy) const {
    if (!gCurrentView || pointCount < 1)
        return false;
    Vec3 corners[5];
    GetBoxCorners(0, points[0], corners);
    // Projects the corners in place, so from here on they are view coordinates like vx and vy.
    gCurrentView->ProjectPoints(5, corners);
    bool inside = false;
    // Counts how many edges a ray from the point crosses; an odd number means inside. The first
    // half of the test skips edges that do not cross the point's height, so the division by b.y -
    // a.y cannot be by zero.
    for (int i = 0, j = 3; i < 4; j = i++) {
        const Vec3 &a = corners[i], &b = corners[j];
        if ((a.y > vy) != (b.y > vy) && vx < (b.x - a.x) * (vy - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool TextEntity::BoxContainsPixel(double px, double py) const {
    if (!gCurrentView)
        return false;
    double vx = 0, vy = 0, vz = 0;
    gCurrentView->ScreenToViewPlaneF(px, py, &vx, &vy, &vz);
    return BoxContainsViewPoint(vx, vy);
}

// --- Virtual operations ---

void TextEntity::RecordUndo(int itemKind, intptr_t mode) {
    // The common recorder is asked first, and a true result means there is nothing left to do
    // here.
    if (!gUndoList || gUndoList->RecordCommonItem(this, itemKind, mode))
        return;
    switch (itemKind) {
    case 7: {
        // Capture and restore are both handed to the undo list, together with a size that is the
        // same for any text. The points are not in the block and are recorded separately below.
        const void* block = CaptureTextData(this);
        if (!gUndoList->RecordData(this, block, int32_t(sizeof(TextUndoBlock)), RestoreTextData,
                                   CaptureTextData))
            delete[] gCaptured.longText; // no item took the copy
        gUndoList->RecordPoints(this);
        break;
    }
    case 8: {
        // An undo item frees a block it never restored: release the block's long text.
        TextUndoBlock freed;
        // For this kind, mode carries the address of the block being freed.
        std::memcpy(static_cast<void*>(&freed), reinterpret_cast<const void*>(mode), sizeof freed);
        delete[] freed.longText;
        break;
    }
    default:
        break;
    }
}

// Widens the given range, so it must hold start values already; mode -2 is the exception once the
// box is reached, and overwrites both ends. Cached outlines are exact and come before the box.
void TextEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    auto widen = [&](const Vec3& p) {
        minimum.x = std::fmin(minimum.x, p.x);
        minimum.y = std::fmin(minimum.y, p.y);
        minimum.z = std::fmin(minimum.z, p.z);
        maximum.x = std::fmax(maximum.x, p.x);
        maximum.y = std::fmax(maximum.y, p.y);
        maximum.z = std::fmax(maximum.z, p.z);
    };
    if (attributes.subtype == kTextBox) {
        for (int i = 0; i < pointCount && i < 2; ++i)
            widen(points[i]);
        return;
    }
    if (data.glyphs) {
        bool any = false;
        for (int g = 0; g < data.glyphCount; ++g)
            for (int c = 0; c < data.glyphs[g].count; ++c)
                for (int p = 0; p < data.glyphs[g].contours[c].pointCount; ++p) {
                    const Vec3f& f = data.glyphs[g].contours[c].points[p];
                    widen(Vec3{f.x, f.y, f.z});
                    any = true;
                }
        // Glyph records without a single outline point, as blanks may give, still count with the
        // insertion point.
        if (!any && pointCount > 0)
            widen(points[0]);
        return;
    }
    if (pointCount < 1)
        return;
    Vec3 corners[5];
    GetBoxCorners(0, points[0], corners);
    // Remembers the view kind this box was worked out for; Draw compares it to see whether the
    // extents are out of date.
    if (attributes.subtype == kTextPlatform && gCurrentView)
        data.viewKind = gCurrentView->attributes.subtype;
    if (mode == -2) {
        minimum = corners[0];
        maximum = corners[2];
        return;
    }
    for (int i = 0; i < 4; ++i)
        widen(corners[i]);
}

void TextEntity::Transform(int mode, const ::Transform& transform, void* unused) {
    // The base moves the points (only the marked ones in mode 1), regenerates and marks dependents.
    int effective = (vertexMarkCount == 0 || pointCount == 0) ? 2 : mode;
    if (effective == 2 || effective == 3) {
        // The axes turn with the text but keep their lengths: the height is scaled on its own below,
        // and the x axis's length is the letters' stretch.
        double xLength = data.xAxis.Length(), yLength = data.yAxis.Length();
        Vec3 x = ApplyLinear(data.xAxis, transform), y = ApplyLinear(data.yAxis, transform);
        ScaleToLength(data.xAxis, x, xLength);
        ScaleToLength(data.yAxis, y, yLength);
        // Derived from the new axes instead of being transformed, so the three stay consistent
        // under a mirroring too. Its length is not necessarily 1: with perpendicular axes it
        // includes the letters' stretch.
        data.normal = Cross(data.xAxis, data.yAxis);
        // Platform text follows the screen and would not show the turn, so a rotation puts it in
        // its plane.
        if (transform.GetKind() == kTransformRotation && attributes.subtype == kTextPlatform)
            attributes.subtype = kTextInPlane;
        if (transform.GetKind() == kTransformScaling)
            data.style.height = float(data.style.height * transform.GetScale());
    }
    // Runs last because the base regenerates the text, which needs the new axes and height.
    DrawingEntity::Transform(mode, transform, unused);
}

DrawingEntity* TextEntity::Duplicate(const ::Transform* transform) {
    TextEntity* copy = new TextEntity;
    copy->SetPoints(points, pointCount);
    copy->attributes.CopyWithNewId(&attributes);
    copy->CopyTextData(*this);
    ::Transform identity;
    // Called even with an identity, because this is the step that regenerates the copy. Mode 2
    // transforms the copy as a whole, whatever vertices are marked.
    copy->Transform(2, transform ? *transform : identity, nullptr);
    return copy;
}

// Tries the cheap and precise targets first: vertices, then outline points, then the box as a
// whole. A box text offers all its points; other texts offer only the first.
int16_t TextEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record)
        return 0;
    if (attributes.subtype == kTextBox && PickVertices(this, request, box, record))
        return 1;
    int32_t saved = pointCount;
    if (pointCount > 1)
        pointCount = 1; // the insertion point only
    int16_t hit = PickVertices(this, request, box, record);
    // Must be restored before any return, since the shortened count is the entity's real one
    // during the call.
    pointCount = saved;
    if (hit)
        return 1;
    if (!gCurrentView)
        return 0;
    // The letters' outline points.
    for (int g = 0; g < data.glyphCount && data.glyphs; ++g) {
        for (int c = 0; c < data.glyphs[g].count; ++c) {
            const GlyphContour& contour = data.glyphs[g].contours[c];
            for (int p = 0; p < contour.pointCount; ++p) {
                Vec3 world{contour.points[p].x, contour.points[p].y, contour.points[p].z};
                Vec3 view = world;
                gCurrentView->ProjectPoints(1, &view);
                // Points on the edge of the pick box do not count as hits.
                if (view.x <= box->x0 || view.x >= box->x1 || view.y <= box->y0 || view.y >= box->y1)
                    continue;
                // A full record takes no more candidates, but the point still counts as a hit in
                // the result.
                if (record->hitCount < record->HitCapacity())
                    AddPickCandidate(record, this, g, world, nullptr, kPickVertex);
                if (!request->allHits)
                    return 1;
                hit = 1;
            }
        }
    }
    if (hit || pointCount < 1)
        return hit;
    // Anywhere inside the text's box as the view shows it.
    if (!BoxContainsViewPoint(0.5 * (box->x0 + box->x1), 0.5 * (box->y0 + box->y1)))
        return 0;
    Vec3 normal = data.normal;
    // Platform text is drawn facing the screen, so the pick point is found on a plane across the
    // view, not on the stored one.
    if (attributes.subtype == kTextPlatform)
        normal = gCurrentView->viewNormal;
    Vec3 onPlane;
    PickBoxCentreToPlane(*box, points[0], normal, onPlane);
    AddPickCandidate(record, this, -1, onPlane, nullptr, kPickWhole);
    return 1;
}

// The order matters: old outlines go first, the pixel size is settled before the geometry, and
// extents and snap points follow from both. If the inputs fail, the text stays as it was and keeps
// its dirty mark.
int16_t TextEntity::Regenerate() {
    if (!RegenerateInputs(this)) {
        if (gAppState)
            gAppState->regenerationState = 0;
        return 0;
    }
    FreeGlyphs();
    data.style.UpdatePixelSize();
    RegenGeometry(0, 0, 0);
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

void TextEntity::Draw(int mode) {
    if (attributes.selected && mode == 1)
        mode = 10;
    LineAttributes& look = attributes.lineAttributes;
    // The double width lasts only while the pen is being set and is put back to 1 straight after,
    // so bold does not stay in the entity's line attributes.
    if (IsStrokeFont(data.style.fontId) && (data.style.style & kTextBold))
        look.lineWidth = 2.0f;
    // The entity pen: a selected text shows in the highlight colour, and an erased one in the background.
    SetEntityDrawPen(this, mode, nullptr);
    look.lineWidth = 1.0f;
    // A platform text's box follows the view, so its extents are renewed when the view kind has
    // changed, and at each drawing in a view of subtype 20.
    if (attributes.subtype == kTextPlatform && gCurrentView &&
        (data.viewKind != gCurrentView->attributes.subtype || gCurrentView->attributes.subtype == 20))
        UpdateExtents(17);
    if (attributes.subtype == kTextBox)
        DrawBoxText(mode);
    else
        DrawText(mode);
    DrawVertexHandles(0, mode);
}

// Scales the height by the ratio of the scales and returns 1 if it did so: from scale 2 to 3, a
// height of 0.2 becomes 0.3. A ratio within 1e-8 of 1 changes nothing and returns 0.
int32_t TextEntity::ScaleLineAttributes(double oldScale, double newScale) {
    double r = newScale > 1e-6 ? newScale / oldScale : oldScale;
    if (oldScale <= 1e-6 || std::fabs(1.0 - r) <= 1e-8)
        return 0;
    data.style.height = float(data.style.height * r);
    return 1;
}

// --- File record ---

int16_t TextEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    // The record's size is settled by EndSizedRecord from this start position, so both calls must
    // enclose all the fields.
    long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, TextRecordVersion(fileVersion));
    if (fileVersion >= 11) {
        WriteCountedWideText(file, encoding, data.text);
    } else if (fileVersion >= 9) {
        // One place more than the 254 characters copied, so the zero fill ends the text.
        char16_t cut[255] = {};
        for (int i = 0; i < 254 && data.text[i]; ++i)
            cut[i] = data.text[i];
        WriteCountedWideText(file, encoding, cut);
    } else {
        char bytes[255];
        EncodeUtf8Fixed(data.text, bytes, 255);
        WriteCharArray(file, encoding, bytes, 255);
    }
    String fontName;
    FontIdToName(int16_t(data.style.fontId), fontName);
    if (fileVersion >= 9) {
        WriteCountedString(file, encoding, fontName);
    } else {
        char bytes[64];
        EncodeUtf8Fixed(fontName.Text(), bytes, 64);
        WriteCharArray(file, encoding, bytes, 64);
    }
    WriteShortValue(file, encoding, int16_t(data.style.UpdatePixelSize()));
    WriteByteValue(file, encoding, data.style.style);
    WriteFloatValue(file, encoding, data.style.height);
    WriteFloatValue(file, encoding, data.style.angle);
    data.normal.Write(file, encoding);
    data.xAxis.Write(file, encoding);
    data.yAxis.Write(file, encoding);
    if (fileVersion >= 6) {
        WriteByteValue(file, encoding, data.boxAlignment);
        // The count includes the terminator, so 0 means no long text and 1 an empty one. The cut
        // at 32767 keeps 32766 characters and the terminator.
        int n = longText ? WideLen(longText) + 1 : 0;
        if (n > 32767)
            n = 32767; // the length is a short: longer texts are cut
        WriteShortValue(file, encoding, int16_t(n));
        if (n > 0) {
            std::u16string cut(longText, size_t(n - 1));
            cut.push_back(0);
            if (fileVersion >= 9) {
                WriteWideCharArray(file, encoding, cut.data(), n);
            } else {
                std::string bytes(size_t(n), '\0');
                // These versions hold one byte per character, so codes above 255 are written as
                // question marks.
                for (int i = 0; i < n - 1; ++i)
                    bytes[size_t(i)] = cut[size_t(i)] > 255 ? '?' : WideToSingleByte(cut[size_t(i)]);
                WriteCharArray(file, encoding, bytes.data(), n);
            }
        }
    }
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t TextEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The value readers only count their failures, so the count is noted here and compared once at
    // the end instead of after each read.
    uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    int16_t version = ReadShortValue(file, encoding);
    if (version < 1 || version > 4)
        return kRecordNotThis;

    // Reads into a copy, so a failed record leaves the entity untouched. Starting from the present
    // data keeps the fields the record does not carry, such as the box alignment in version 1.
    TextData read = data;
    read.glyphs = nullptr;
    read.glyphCount = 0;
    String text;
    if (version <= 2) {
        char bytes[256] = {};
        ReadCharArray(file, encoding, bytes, 255);
        bytes[255] = 0;
        DecodeEightBit(bytes, 255, text);
    } else {
        ReadCountedString(file, encoding, text);
    }
    std::memset(read.text, 0, sizeof read.text);
    for (int i = 0; i < text.Length() && i < kTextChars - 1; ++i)
        read.text[i] = text[i];
    RepairCharacters(read.text, version);

    String fontName;
    if (version > 2) {
        ReadCountedString(file, encoding, fontName);
    } else {
        char bytes[65] = {};
        ReadCharArray(file, encoding, bytes, 64);
        bytes[64] = 0;
        DecodeEightBit(bytes, 64, fontName);
    }
    read.style.fontId = uint16_t(FontNameToId(fontName));
    read.style.pixelSize = ReadShortValue(file, encoding);
    read.style.style = ReadByteValue(file, encoding);
    read.style.height = ReadFloatValue(file, encoding);
    // Sets the angle on the style alone. The entity's own SetAngle would also change the subtype,
    // which does not come from this record.
    read.style.SetAngle(ReadFloatValue(file, encoding));
    read.normal.Read(file, encoding);
    read.xAxis.Read(file, encoding);
    read.yAxis.Read(file, encoding);
    char16_t* readLong = nullptr;
    if (version > 1) {
        read.boxAlignment = ReadByteValue(file, encoding);
        int16_t n = ReadShortValue(file, encoding);
        // The length is trusted only if nothing has failed so far, so a broken record does not
        // lead to an allocation from a meaningless count.
        if (n > 0 && ValueReadFailureCount() == failures) {
            readLong = new char16_t[size_t(n) + 1];
            std::memset(readLong, 0, sizeof(char16_t) * (size_t(n) + 1));
            if (version > 2) {
                ReadWideCharArray(file, encoding, readLong, n);
            } else {
                std::string bytes(size_t(n) + 1, '\0');
                ReadCharArray(file, encoding, &bytes[0], n);
                for (int i = 0; i < n && bytes[size_t(i)]; ++i)
                    readLong[i] = SingleByteToWide(static_cast<unsigned char>(bytes[size_t(i)]));
            }
            readLong[n] = 0; // never trust the stored terminator
        }
    }
    if (ValueReadFailureCount() != failures) {
        delete[] readLong;
        return kRecordFailed; // the text keeps what it had
    }
    // The old outlines must go before the assignment, which overwrites the only pointer to them.
    // From here nothing can fail, and the entity takes over readLong, or null if the record had no
    // long text.
    FreeGlyphs();
    data = read;
    delete[] longText;
    longText = readLong;
    return kRecordDone;
}
