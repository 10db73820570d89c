// The dimension entity (kind 33): one class behind every dimension, balloon, center mark, section line,
// detail callout and feature control frame. Its subtype selects the family whose geometry it draws; it
// owns its style record, the texts of its 55 text slots, its frame and the recorded edges it measures.
#pragma once

#include "Drafting/DimensionStyle.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"

#include <cstdint>

class DynArray;
class TextEntity;
struct EdgeRecord;

// Subtypes by family.
constexpr uint8_t kDimLinearSmart = 76;
constexpr uint8_t kDimHorizontal = 77;
constexpr uint8_t kDimVertical = 78;
constexpr uint8_t kDimParallel = 79;
constexpr uint8_t kDimCenterMark = 82;
constexpr uint8_t kDimAngular = 83;
constexpr uint8_t kDimBalloonCircle = 84;
constexpr uint8_t kDimDatumFeature = 85;
constexpr uint8_t kDimDatumTarget = 90;
constexpr uint8_t kDimBalloonSplitSquare = 91;
constexpr uint8_t kDimRadialFirst = 92;
constexpr uint8_t kDimDiameter = 94;
constexpr uint8_t kDimRadialLast = 95;
constexpr uint8_t kDimOrdinateFirst = 96;
constexpr uint8_t kDimOrdinateLast = 98;
constexpr uint8_t kDimSectionFirst = 99;
constexpr uint8_t kDimSectionLast = 101;
constexpr uint8_t kDimDetailCallout = 102;
constexpr uint8_t kDimNote = 103;
constexpr uint8_t kDimGdtFrame = 104;
constexpr uint8_t kDimLength = 105;

// Entity state bit of an associative dimension.
constexpr uint32_t kStateAssociative = 0x8000u;
// The text placement that centres the text on the dimension line as the screen shows it.
constexpr uint8_t kPlacementScreenAligned = 5;

// Links of dimensions: an angular or radial dimension to its curve, a chain's origin dimension to each of
// its other dimensions, and a dimension to what it measures.
constexpr int kLinkAngularRadial = 11;
constexpr int kChainLinkKind = 46;
constexpr int kLinkMeasured = 78;
// The dimension flag of an ordinate chain's origin.
constexpr uint16_t kDimFlagChainOrigin = 0x10;
// The entity state bit that asks for the whole dimension to be transformed.
constexpr uint32_t kStateTransformWhole = 0x40000000u;
// The regeneration mode in which the picked points are final.
constexpr int kPointsFinal = 900;

// Point codes on an associated object; 0 and above are vertex indexes.
constexpr int32_t kPointStart = -1;
constexpr int32_t kPointMiddle = -2;
constexpr int32_t kPointEnd = -3;
constexpr int32_t kPointCentre = -4;
constexpr int32_t kPointNone = -10;

class DimensionEntity : public DrawingEntity {
public:
    DimensionEntity();
    ~DimensionEntity() override;

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // Kinds 1-7 as every entity records them, 7 with a deep copy of the style's texts and frame; 8 frees
    // the copies held by an undo block that is dropped without being restored.
    void RecordUndo(int itemKind, intptr_t mode) override;
    // Detail callouts and length dimensions have their own; every dimension dispatches by subtype, so one
    // read from a file behaves as one made by its family.
    void SetResolutionLevel(int level) override;
    void RegenGeometry(int mode, int arg1, int arg2) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    // A plain dimension with deep copies of the texts and frame; a text that cannot be copied leaves its
    // slot empty. Null when the copy cannot be made.
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;
    String& GetDefaultName(String& out, bool withId) override;
    int32_t ScaleLineAttributes(double oldSize, double newSize) override;
    // The measured value: inches for lengths, degrees for angles; 0 for subtypes that measure nothing.
    virtual double GetMeasurement();

    // --- Accessors of the style. Scaled fields are sheet lengths: divided by the view scale on set and
    // multiplied on get, unless raw. ---
    double GetUpperTolerance() const { return style.upperTolerance; }
    void SetUpperTolerance(double value) { style.upperTolerance = value; }
    double GetLowerTolerance() const { return style.lowerTolerance; }
    void SetLowerTolerance(double value) { style.lowerTolerance = value; }
    int16_t GetLinearDecimals() const { return int16_t(style.linearNumDec); }
    void SetLinearDecimals(int16_t value) { style.linearNumDec = uint16_t(value); }
    int16_t GetToleranceDecimals() const { return int16_t(style.linearTol); }
    void SetToleranceDecimals(int16_t value) { style.linearTol = uint16_t(value); }
    // Only the low byte is a terminator style.
    int16_t GetArrowType() const { return int16_t(style.arrowType & 0xFF); }
    void SetArrowType(int16_t value) { style.arrowType = uint16_t(value & 0xFF); }
    int16_t GetDimLeadingZeros() const { return style.dimLeadingZeros; }
    void SetDimLeadingZeros(int16_t value) { style.dimLeadingZeros = value; }
    int16_t GetDimTrailingZeros() const { return style.dimTrailingZeros; }
    void SetDimTrailingZeros(int16_t value) { style.dimTrailingZeros = value; }
    int16_t GetTolLeadingZeros() const { return style.tolLeadingZeros; }
    void SetTolLeadingZeros(int16_t value) { style.tolLeadingZeros = value; }
    int16_t GetTolTrailingZeros() const { return style.tolTrailingZeros; }
    void SetTolTrailingZeros(int16_t value) { style.tolTrailingZeros = value; }
    int16_t GetToleranceType() const { return style.textToleranceType; }
    void SetToleranceType(int16_t value) { style.textToleranceType = value; }
    double GetArrowLength(bool raw) const { return Scaled(style.arrowLength, raw); }
    void SetArrowLength(double value, bool raw) { style.arrowLength = Unscaled(value, raw); }
    double GetArrowHeight(bool raw) const { return Scaled(style.arrowHeight, raw); }
    void SetArrowHeight(double value, bool raw) { style.arrowHeight = Unscaled(value, raw); }
    double GetArrowLeader(bool raw) const { return Scaled(style.arrowLeader, raw); }
    void SetArrowLeader(double value, bool raw) { style.arrowLeader = Unscaled(value, raw); }
    uint8_t GetTextPlacement() const { return style.textPlacement; }
    void SetTextPlacement(uint8_t value) { style.textPlacement = value; }
    int16_t GetWitnessStart() const { return style.witnessStart; }
    void SetWitnessStart(int16_t value) { style.witnessStart = value; }
    int16_t GetWitnessEnd() const { return style.witnessEnd; }
    void SetWitnessEnd(int16_t value) { style.witnessEnd = value; }
    double GetStyleFactor() const { return style.styleFactor; }
    void SetStyleFactor(double value) { style.styleFactor = value; }
    double GetTextOffset(bool raw) const { return Scaled(style.textOffset, raw); }
    void SetTextOffset(double value, bool raw) { style.textOffset = Unscaled(value, raw); }
    double GetFirstOffset(bool raw) const { return Scaled(style.firstOffset, raw); }
    // Re-lays the placement point of a three-point linear dimension at the new offset.
    void SetFirstOffset(double value, bool raw);
    double GetNextOffset(bool raw) const { return Scaled(style.nextOffset, raw); }
    void SetNextOffset(double value, bool raw) { style.nextOffset = Unscaled(value, raw); }
    double GetTolTextSizePct() const { return style.tolTextSizePct; }
    void SetTolTextSizePct(double value) { style.tolTextSizePct = value; }
    // -1 is the drawing's unit; resolve answers that unit in its place.
    int16_t GetUnits(bool resolve) const;
    void SetUnits(int16_t value) { style.units = value; }
    double GetExtensionGap(bool raw) const { return Scaled(style.extensionGap, raw); }
    void SetExtensionGap(double value, bool raw) { style.extensionGap = Unscaled(value, raw); }
    double GetExtensionOver(bool raw) const { return Scaled(style.extensionOver, raw); }
    void SetExtensionOver(double value, bool raw) { style.extensionOver = Unscaled(value, raw); }
    int16_t GetDimLineInside() const { return style.dimLineInside; }
    void SetDimLineInside(int16_t value) { style.dimLineInside = value; }
    int16_t GetFont() const { return style.fontId; }
    // Also gives the font to every text.
    void SetFont(int16_t id);
    uint8_t GetFontStyle() const { return style.fontStyle; }
    void SetFontStyle(uint8_t value);
    double GetFontHeight(bool raw) const { return Scaled(style.fontHeight, raw); }
    // Resizes the texts; an associative dimension also scales its sizes by the ratio of the heights.
    void SetFontHeight(double value, bool raw);
    bool IsAssociative() const { return attributes.TestStateBits(kStateAssociative, false); }
    void SetAssociative(bool on);

    void SetTextPlane(const Vec3& xAxis, const Vec3& yAxis);
    bool HasStrokeFontText() const;
    bool IsStackedFraction() const { return style.IsStackedFraction(); }
    // Copies the record and then deep copies of its texts and frame, so the two never share them; a text
    // that cannot be copied leaves its slot empty.
    void SetStyleRecord(const DimensionStyle& source);
    // Multiplies the sizes (and with withFirstOffset the first offset, with withTexts the texts' heights).
    void ScaleSizes(double factor, bool withFirstOffset, bool withTexts);
    void SetTextAngle(float angle);
    void RefreshTextStyle();
    // Text subtype by the horizontal-text rule.
    uint8_t TextSubtypeByRule() const;

    // --- Text slots 0-54; other numbers are ignored. ---
    TextEntity* GetSubEntity(int slot) const;
    // Frees the text it replaces (unless it is the same one).
    void SetSubEntity(int slot, TextEntity* text);
    void DeleteSubEntity(int slot);
    // Null text: deletes the slot's text. Else makes the text when missing and gives it the dimension's
    // look and the string; null when it cannot be made.
    TextEntity* SetSubText(int slot, const char16_t* text);
    TextEntity* GetSubEntityOrCreate(int slot, const char16_t* text);
    // Slot -1 moves every text.
    int16_t MoveSubEntity(int slot, double dx, double dy, double dz);
    void RegenerateSubEntities();
    void DrawSubEntities(int mode);
    // The rectangle around the texts in the text plane, five points; 0 with out untouched when no text
    // takes part.
    int16_t GetTextBox(int flags, Vec3 out[5]) const;
    Vec3 ScreenAlignedTextOrigin() const;
    // Copies of the texts, then the family's lines, as plain entities appended to the list (either form
    // of pointer list: see DynArray::AppendPointer); the caller owns them.
    int32_t Explode(DynArray& list);

    // --- The dimension text as the user edits it (prefix, "#" or the typed value, suffix). ---
    const char16_t* GetText(char16_t* buffer) const;
    void SetText(const char16_t* text);

    // --- Associations. ---
    void GetAssociatedObjects(DrawingEntity** first, DrawingEntity** second) const;
    void StoreAssociationGeometry();
    void UpdateAssociationIds();

    // Points, texts and axes moved as a whole; the transform every family without its own uses.
    void TransformGeneric(int mode, const ::Transform& transform);
    // The copy every family but the ordinates uses.
    DimensionEntity* DuplicateGeneric(const ::Transform* transform);
    // Frees the texts, frame and edge records.
    void FreeOwned();

    Vec3 extensionLinePoints[4];
    Vec3 dimensionLinePoints[4];
    int32_t assocEdgeIds[2] = {0, 0};
    int32_t assocPointCodes[2] = {0, 0};
    double assocParams[2] = {0, 0};
    EdgeRecord* assocEdgeRecords[2] = {nullptr, nullptr};
    DimensionStyle style;

private:
    double ViewScale() const;
    double Scaled(double value, bool raw) const { return raw ? value : value * ViewScale(); }
    double Unscaled(double value, bool raw) const { return raw ? value : value / ViewScale(); }
    void CaptureEdgeRecord(int which, DrawingEntity* object);
    void FindRecordedEdge(int which, DrawingEntity* object);
};

// The numbered name of a subtype into out; answers its text.
const char16_t* GetSubtypeName(int subtype, String& out);
// The last subtype from 77 up whose name contains the text; 0 when none.
int SubtypeFromName(const char16_t* text);
// The code of the object's point that a picked point designates, and the point of a code.
int32_t FindPointCode(DrawingEntity* object, const Vec3& picked);
Vec3 PointFromCode(DrawingEntity* object, int32_t code);

// The style record an undo item keeps: the dimension's record with deep copies of its texts and frame.
// Null for an entity of another kind. The buffer is shared; the undo list copies it.
const void* SnapshotStyle(DrawingEntity* entity);
// Gives the dimension the saved record, which it adopts; the saved block is emptied so that nothing can
// adopt its copies twice.
int16_t RestoreStyleUndo(DrawingEntity* entity, const void* data);

// The default pen: new dimensions take its colour and line-type scale.
extern LineAttributes gDefaultPen;

// For the drawing reader's kind table: an empty dimension that reads its record.
DrawingEntity* CreateDimensionEntity();
