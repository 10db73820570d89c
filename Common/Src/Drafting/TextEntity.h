// The text entity (kind 5): lettering at a point in a plane, along a path curve, inside a box, or a
// hidden data text; its accessors, box and width geometry and its record in the native file.
#pragma once

#include "Drafting/TextStyle.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"

#include <cstdint>

class CurveEntity;
class DynArray;
class String;
struct GlyphRecord;

constexpr int kTextChars = 256; // 255 characters and the terminator

// Subtypes.
constexpr uint8_t kTextPlatform = 1; // a platform font at angle 0, facing the screen unless in plane
constexpr uint8_t kTextInPlane = 2;  // glyph geometry in its plane (stroke font, or an angle)
constexpr uint8_t kTextOnPath = 3;   // along a path curve (link kind 9)
constexpr uint8_t kTextBox = 4;      // the long text word-wrapped in a box
constexpr uint8_t kTextData = 5;     // a hidden field of the file summary

// State bit: a subtype-1 text is built and drawn in its plane.
constexpr uint32_t kStateTextInPlane = 0x20000000u;

// The text's own fields, which undo and duplication copy as one block (the long text is copied apart).
struct TextData {
    char16_t text[kTextChars] = {};
    TextStyle style;
    Vec3 normal{0, 0, 1};
    Vec3 xAxis{1, 0, 0}; // its length stretches the letters horizontally
    Vec3 yAxis{0, 1, 0};
    GlyphRecord* glyphs = nullptr; // one slot a character; owned
    int16_t glyphCount = 0;
    int16_t viewKind = 0; // view subtype of a screen-facing text's last extents
    uint8_t boxAlignment = 0;
};

class TextEntity : public DrawingEntity {
public:
    TextEntity();
    explicit TextEntity(const Vec3& point);
    // Copies the text in and regenerates.
    TextEntity(const Vec3& point, const char16_t* text);
    ~TextEntity() override;

    int16_t Reserved1() override { return attributes.subtype == kTextData; } // kept by the writer
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    void RegenGeometry(int mode, int arg1, int arg2) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;
    int32_t ScaleLineAttributes(double oldScale, double newScale) override;

    // The text as a string (at most 255 characters); setting it frees the glyph slots.
    const char16_t* GetText() const { return data.text; }
    void SetText(const char16_t* text);

    void SetFont(uint16_t id);
    uint16_t GetFont() const { return data.style.fontId; }
    void SetFontStyle(uint8_t style);
    uint8_t GetFontStyle() const { return data.style.style; }
    // Heights are stored unscaled; without `raw` the aux view's scale applies.
    void SetHeight(double height, bool raw);
    void SetHeightF(float height, bool raw) { SetHeight(double(height), raw); }
    double GetHeight(float* out, bool raw) const;
    void SetPointSize(double points, bool raw);
    double GetPointSize(float* out, bool raw) const;
    void SetAngle(float angle);
    float GetAngle(float* out = nullptr) const { return data.style.GetAngle(out); }
    double GetHeightParts(double* above, double* below, bool raw) const;
    // Width of the longest line in model units.
    double GetWidth() const;
    // The five corners (the last repeats the first) of the text's box from `anchor`.
    void GetBoxCorners(int16_t mode, const Vec3& anchor, Vec3 corners[5]) const;
    bool SetLongText(const char16_t* text);
    const char16_t* GetLongText(String& out) const;
    const char16_t* LongTextBuffer() const { return longText; }
    uint8_t GetBoxAlignment() const { return data.boxAlignment; }
    void SetBoxAlignment(uint8_t alignment) { data.boxAlignment = alignment; }
    bool IsScreenFacing() const { return !attributes.TestStateBits(kStateTextInPlane, false); }
    void SetScreenFacing(int facing);
    // The same state under the name the property pages use: drawn facing the viewer in the screen font.
    bool FacesViewer() const { return IsScreenFacing(); }
    void SetFacesViewer(int facing) { SetScreenFacing(facing); }
    int16_t IsTrueTypeFont() const;
    void CopyTextData(const TextEntity& other);
    // Copies a saved block over the text's block (the glyph slots are not taken over).
    void SetTextData(const TextData& saved);
    void FreeGlyphs();

    // Whether a view-plane point, or a screen pixel, lies inside the text's box as the current view
    // shows it.
    bool BoxContainsViewPoint(double x, double y) const;
    bool BoxContainsPixel(double x, double y) const;

    // The glyph slots: one a character (for the stroke font with room for each stroke of its glyph);
    // false when they cannot be allocated.
    bool AllocGlyphs();
    // Fills the slots from `start` with one line of text and places them in the text's plane.
    void BuildGlyphs(const char16_t* text, int start);
    // Moves the lines after each "\P" one text height down, each starting at the left margin.
    void ArrangeLines();
    // Lays the characters of a path text along the curve.
    void BuildPathGlyphs(CurveEntity* curve);
    // The glyph geometry as line and B-spline curves appended to `output` (not to the drawing); with
    // `groups`, one group a character appended there too. A subtype-1 text stays subtype 1 at angle 0.
    void ToCurves(DynArray* output, DynArray* groups);

    // Drawing of the letter shapes.
    void DrawText(int mode);
    void DrawBoxText(int mode);

    TextData data;
    char16_t* longText = nullptr; // owned; null when none

private:
    void InitDefaults();
    // The platform's outlines of `text` into the slots (from slot 0, or into `slot`), dropping the
    // style bits when the styled face has none.
    bool ReadOutlines(const char16_t* text, int slot);
    Vec3 LineStartOffset(int first) const;
    double Scale() const;
};

// Splits at "\P" and carriage returns into at most `maximum` lines of 256 characters (when a buffer is
// given); `count` receives the number of lines.
void SplitTextLines(const char16_t* text, char16_t (*lines)[kTextChars], int* count, int maximum);
// The first longest line (the text itself when it has one line).
void LongestTextLine(const char16_t* text, String& out);

// For the drawing reader's kind table: an empty text that reads its record.
DrawingEntity* CreateTextEntity();

// The process-wide text that undo of a text's data passes through.
extern TextEntity* gScratchText;

// Edits a box text in place in the drawing window.
void TextBoxEditPrompt(DrawingEntity* text);

// Text of an old record's 8-bit field (at most n bytes, NUL-ended or full): UTF-8 where it is valid UTF-8
// with a multi-byte sequence, otherwise the single-byte code page older writers used.
void DecodeEightBit(const char* bytes, int n, String& out);
