// The dimension entity: construction, the owned texts and frame, the style accessors, dispatch to the
// families by subtype, transform and copy, drawing, picking, extents, names and undo.
#include "Drafting/DimensionEntity.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Drafting/AngularDimension.h"
#include "Drafting/BalloonDimension.h"
#include "Drafting/CenterMarkDimension.h"
#include "Drafting/DetailCalloutDimension.h"
#include "Drafting/DimensionSettings.h"
#include "Drafting/EdgeRecord.h"
#include "Drafting/Fonts.h"
#include "Drafting/GdtDimension.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/LengthDimension.h"
#include "Drafting/LinearDimension.h"
#include "Drafting/OrdinateDimension.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/RadialDimension.h"
#include "Drafting/SectionLineDimension.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstring>

// Keeps one entity class for all dimension subtypes and sends subtype-specific work through a
// table of family functions looked up from the subtype code. Regenerate checks the inputs, finds
// recorded edges again, lets the family update itself, records the edges anew, and then rebuilds
// display points, extents and snap points before clearing the dirty flag. Draw builds display
// points itself when there are none. The style record owns its texts and frame through plain
// pointers, so wherever a record is copied, the pointers must be replaced by deep copies before
// two owners exist; setting a style, duplicating and undo all follow that rule.
LineAttributes gDefaultPen;

namespace {

bool InRange(int subtype, int first, int last) {
    return subtype >= first && subtype <= last;
}
bool IsLinear(int subtype) {
    return InRange(subtype, kDimLinearSmart, kDimParallel);
}
// The note code is tested apart from the range, so notes take the balloon path wherever this test
// is used: updating, naming and size scaling.
bool IsBalloon(int subtype) {
    return InRange(subtype, kDimBalloonCircle, kDimBalloonSplitSquare) || subtype == kDimNote;
}
bool IsRadial(int subtype) {
    return InRange(subtype, kDimRadialFirst, kDimRadialLast);
}
bool IsOrdinate(int subtype) {
    return InRange(subtype, kDimOrdinateFirst, kDimOrdinateLast);
}
bool IsSectionLine(int subtype) {
    return InRange(subtype, kDimSectionFirst, kDimSectionLast);
}

// The family operations of one subtype; null for the codes no family takes (80, 81 and the rest).
struct FamilyOps {
    // Returns 0 for failure. The flag is 1 when called from Regenerate and 0 when called from
    // RegenGeometry.
    int16_t (*update)(DimensionEntity&, int);
    void (*rebuild)(DimensionEntity&, int);
    void (*draw)(DimensionEntity&, int);
    int32_t (*explode)(DimensionEntity&, DynArray&);
    void (*transform)(DimensionEntity&, int, const ::Transform&);
    double (*measurement)(DimensionEntity&);
    // Whether PickTest tries the drawn lines or secondary points before the text box when a
    // request asks for segment hits.
    bool secondaryPick;
};

// Fills the table from static functions of the family class. A new family must supply all six
// names with these signatures, or its line in FamilyOf does not compile.
template <class Family>
constexpr FamilyOps OpsOf(bool secondaryPick) {
    return {Family::FamilyUpdate,    Family::FamilyRebuild,     Family::FamilyDraw, Family::FamilyExplode,
            Family::FamilyTransform, Family::FamilyMeasurement, secondaryPick};
}

// The tables are built once, on the first call, and live until the program ends, so callers may
// keep the pointer. The tests run from top to bottom and the first that fits wins. Callers must
// handle null.
const FamilyOps* FamilyOf(int subtype) {
    static const FamilyOps linear = OpsOf<LinearDimension>(true);
    static const FamilyOps centerMark = OpsOf<CenterMarkDimension>(true);
    static const FamilyOps angular = OpsOf<AngularDimension>(false);
    static const FamilyOps balloon = OpsOf<BalloonDimension>(true);
    static const FamilyOps radial = OpsOf<RadialDimension>(true);
    static const FamilyOps ordinate = OpsOf<OrdinateDimension>(false);
    static const FamilyOps section = OpsOf<SectionLineDimension>(true);
    static const FamilyOps callout = OpsOf<DetailCalloutDimension>(true);
    static const FamilyOps gdt = OpsOf<GdtDimension>(false);
    static const FamilyOps length = OpsOf<LengthDimension>(true);
    if (IsLinear(subtype))
        return &linear;
    if (subtype == kDimCenterMark)
        return &centerMark;
    if (subtype == kDimAngular)
        return &angular;
    if (IsBalloon(subtype))
        return &balloon;
    if (IsRadial(subtype))
        return &radial;
    if (IsOrdinate(subtype))
        return &ordinate;
    if (IsSectionLine(subtype))
        return &section;
    if (subtype == kDimDetailCallout)
        return &callout;
    if (subtype == kDimGdtFrame)
        return &gdt;
    if (subtype == kDimLength)
        return &length;
    return nullptr;
}

// An unchecked cast. It relies on the slots holding nothing but text entities, which is why
// CopyOfText tests the kind before it casts.
TextEntity* AsText(DrawingEntity* entity) {
    return static_cast<TextEntity*>(entity);
}

void DeleteEntity(DrawingEntity* entity) {
    if (entity)
        entity->DeleteThis(1);
}

// A copy of a slot's text by its own Duplicate; null when it cannot be copied.
TextEntity* CopyOfText(DrawingEntity* text, const ::Transform* transform) {
    if (!text)
        return nullptr;
    // Duplicate promises just a drawing entity, so a copy of another kind is deleted instead of
    // being put into a text slot.
    DrawingEntity* copy = text->Duplicate(transform);
    if (copy && copy->Kind() != kTextKind) {
        DeleteEntity(copy);
        return nullptr;
    }
    return AsText(copy);
}

// Replaces the record's texts and frame by deep copies of them (the record then owns the copies).
void DeepCopyOwned(DimensionStyle& record, const ::Transform* transform) {
    // The old pointer is overwritten without being freed, because it still belongs to the record
    // this one was copied from. Calling this on a record that is the sole owner would leak its
    // texts.
    for (DrawingEntity*& slot : record.textSlots)
        slot = CopyOfText(slot, transform);
    if (record.gdtFrameSlot)
        record.gdtFrameSlot = new GdtFrame(*record.gdtFrameSlot);
}

// Clears the pointers as it frees, so calling it again on the same record does nothing.
void FreeOwnedOf(DimensionStyle& record) {
    for (DrawingEntity*& slot : record.textSlots) {
        DeleteEntity(slot);
        slot = nullptr;
    }
    delete record.gdtFrameSlot;
    record.gdtFrameSlot = nullptr;
}

// Even-odd containment of a point in a closed polygon of the screen plane.
bool InsidePolygon2D(double x, double y, const Vec3* polygon, int count) {
    // Counts the edges that a ray to the right of the point crosses. For the square from (0,0) to
    // (4,4) and the point (1,2), the right edge is crossed and the left is not: one toggle, so
    // inside. With fewer than three corners nothing is enclosed.
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Vec3& a = polygon[i];
        const Vec3& b = polygon[j];
        // The first test holds only when the edge's ends lie on different sides of y, so a.y and
        // b.y differ and the division cannot be by zero. Because it compares with > on both ends,
        // a ray through a corner shared by two rising edges counts it once.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The ratio of two sizes, false when the old size is too small to divide by or nothing changes.
bool SizeRatio(double oldSize, double newSize, double* ratio) {
    if (oldSize <= 1e-6)
        return false;
    *ratio = newSize > 1e-6 ? newSize / oldSize : oldSize;
    return std::fabs(1.0 - *ratio) > 1e-8;
}

} // namespace

// --- Construction ---

DimensionEntity::DimensionEntity() {
    attributes.kind = kDimensionKind;
    for (int i = 0; i < 4; ++i) {
        extensionLinePoints[i] = Vec3{0, 0, 0};
        dimensionLinePoints[i] = Vec3{0, 0, 0};
    }
    style.Init(-1);
    style.InitStandard(3);
    LineAttributes& look = attributes.lineAttributes;
    look.startArrow = 0;
    look.endArrow = 0;
    look.lineType = 0;
    // The colour and line type scale are read at construction, so a later change of the default
    // pen does not reach dimensions that already exist.
    look.color = gDefaultPen.color;
    look.lineTypeScale = gDefaultPen.lineTypeScale;
}

DimensionEntity::~DimensionEntity() {
    FreeOwned();
}

DrawingEntity* CreateDimensionEntity() {
    return new DimensionEntity;
}

// Frees the style's texts and frame and the edge records, leaving null pointers, so the destructor
// can run after an earlier call.
void DimensionEntity::FreeOwned() {
    FreeOwnedOf(style);
    for (EdgeRecord*& record : assocEdgeRecords) {
        delete record;
        record = nullptr;
    }
}

// --- Accessors ---

double DimensionEntity::ViewScale() const {
    // Zero, negative and tiny scales become 1.0, so the result can be used as a divisor.
    double scale = GetEntityViewScale(this, 0);
    return scale > 1e-12 ? scale : 1.0;
}

// With resolve set, the "as the drawing" setting is replaced by the drawing's present unit;
// without it the stored setting comes back as it is, which is what an editor of the style needs.
int16_t DimensionEntity::GetUnits(bool resolve) const {
    return style.units == kUnitDrawing && resolve ? GetDrawingUnit() : style.units;
}

// Existing texts are updated at once; a text made later takes the font from the style in
// SetSubText.
void DimensionEntity::SetFont(int16_t id) {
    style.fontId = id;
    for (DrawingEntity* text : style.textSlots)
        if (text)
            AsText(text)->SetFont(uint16_t(id));
}

void DimensionEntity::SetFontStyle(uint8_t value) {
    style.fontStyle = value;
    for (DrawingEntity* text : style.textSlots)
        if (text)
            AsText(text)->SetFontStyle(value);
}

// Sets the height in the style and in every text, then, for an associative dimension, scales the
// other sizes by the same ratio so that its proportions hold.
void DimensionEntity::SetFontHeight(double value, bool raw) {
    const double height = Unscaled(value, raw);
    const double old = style.fontHeight;
    style.fontHeight = height;
    for (DrawingEntity* text : style.textSlots)
        if (text)
            AsText(text)->SetHeight(height, true);
    // A dimension that had no height has nothing to scale from: it takes the height alone.
    if (!IsAssociative() || std::fabs(old) < 1e-12)
        return;
    // Going from height 2 to 3 gives 1.5, so an arrow length of 0.4 becomes 0.6. The old height
    // must be read before the style is overwritten, or the ratio would be 1.
    const double r = height / old;
    const int subtype = attributes.subtype;
    style.arrowLength *= r;
    style.arrowHeight *= r;
    style.extensionGap *= r;
    style.extensionOver *= r;
    style.textOffset *= r;
    // The three exclusions are per family: balloons keep their arrow leader, radials their next
    // offset, and linear and radial dimensions their first offset.
    if (!IsBalloon(subtype))
        style.arrowLeader *= r;
    if (!IsRadial(subtype))
        style.nextOffset *= r;
    // For a linear dimension the first offset goes together with the placement point, which
    // SetFirstOffset moves; changing the number alone would leave the line where it was.
    if (!IsLinear(subtype) && !IsRadial(subtype))
        style.firstOffset *= r;
}

// Stores the offset and, for a linear dimension with three points, moves the placement point so
// that the dimension line lies that far from the nearer measured point. Take points (0,0) and
// (10,0), placement (5,3), u along Y and offset 5: both distances are 3, the point chosen is
// (10,0), q is (10,5) and the placement becomes (5,5).
void DimensionEntity::SetFirstOffset(double value, bool raw) {
    style.firstOffset = Unscaled(value, raw);
    if (!IsLinear(attributes.subtype) || pointCount != 3)
        return;
    Vec3 u;
    // Without a usable direction the value is still stored, but the points stay as they are.
    if (!LinearDimension::FamilyOffsetDirection(*this, u) || u.Length() <= 0)
        return;
    // Distances of the present dimension line from both points, along u.
    Vec3 foot0, foot1;
    ProjectPointToLine(points[2], points[0], points[0] + u, foot0);
    ProjectPointToLine(points[2], points[1], points[1] + u, foot1);
    const double d0 = PointDistance(points[0], foot0);
    const double d1 = PointDistance(points[1], foot1);
    // On a tie the second point is taken.
    const Vec3& nearer = d0 < d1 ? points[0] : points[1];
    Vec3 step;
    ScaleToLength(step, u, style.firstOffset);
    const Vec3 q = nearer + step;
    // Projecting q onto the line through the old placement along u changes the distance of the
    // dimension line but keeps the placement's position along it.
    Vec3 placed;
    ProjectPointToLine(q, points[2], points[2] + u, placed);
    points[2] = placed;
}

// The association is held twice, in the entity's state bits and in the style's flags, and both
// must change together. The style flag travels with the record when that is copied or restored by
// undo; the state bit does not.
void DimensionEntity::SetAssociative(bool on) {
    if (on) {
        attributes.SetStateBits(kStateAssociative);
        style.dimFlags |= kDimFlagAssociative;
    } else {
        attributes.ClearStateBits(kStateAssociative);
        style.dimFlags &= uint16_t(~kDimFlagAssociative);
    }
}

// The normal follows from the axes: X (1,0,0) and Y (0,1,0) give (0,0,1), and swapping them turns
// it round. Texts already in the slots are not touched; SetSubText hands the plane to a text.
void DimensionEntity::SetTextPlane(const Vec3& xAxis, const Vec3& yAxis) {
    style.textXAxis = xAxis;
    style.textYAxis = yAxis;
    style.textNormal = Cross(xAxis, yAxis);
}

// Judged by the main text in slot 0 alone; without one the answer is false.
bool DimensionEntity::HasStrokeFontText() const {
    TextEntity* main = GetSubEntity(0);
    return main && main->GetFont() == kStrokeFontId;
}

void DimensionEntity::SetStyleRecord(const DimensionStyle& source) {
    if (&source == &style)
        return;
    // The texts are copied before the old ones are freed, and the final assignment passes the
    // pointers on to this dimension. The local record must therefore not free them afterwards.
    DimensionStyle copy = source;
    DeepCopyOwned(copy, nullptr);
    FreeOwnedOf(style);
    style = copy;
}

// Multiplies every listed size whatever the subtype, unlike SetFontHeight, which leaves some out
// for certain families.
void DimensionEntity::ScaleSizes(double factor, bool withFirstOffset, bool withTexts) {
    style.arrowHeight *= factor;
    style.arrowLength *= factor;
    style.arrowLeader *= factor;
    style.extensionOver *= factor;
    style.extensionGap *= factor;
    style.textOffset *= factor;
    style.nextOffset *= factor;
    style.fontHeight *= factor;
    // Goes through SetFirstOffset so that a linear dimension's placement point moves too. The
    // stored value is already raw, hence true.
    if (withFirstOffset)
        SetFirstOffset(style.firstOffset * factor, true);
    // Each text is scaled from its own height and not set to the style's, so texts of different
    // size keep their proportion: heights 3 and 1.8 with factor 2 become 6 and 3.6.
    if (withTexts)
        for (DrawingEntity* text : style.textSlots)
            if (text)
                AsText(text)->SetHeightF(float(AsText(text)->GetHeight(nullptr, true) * factor), true);
}

// Returns 1 when the sizes were scaled and 0 when SizeRatio finds nothing to do. From 2 to 3 the
// ratio is 1.5, applied to the style, the first offset and the texts.
int32_t DimensionEntity::ScaleLineAttributes(double oldSize, double newSize) {
    double ratio = 1;
    if (!SizeRatio(oldSize, newSize, &ratio))
        return 0;
    ScaleSizes(ratio, true, true);
    return 1;
}

uint8_t DimensionEntity::TextSubtypeByRule() const {
    // This flag overrides the placement. Without it, placement 1 gives platform text for any
    // subtype, while 3 and 4 do so for horizontal dimensions alone.
    if (style.dimFlags & 0x02)
        return kTextInPlane;
    const uint8_t placement = style.textPlacement;
    if (placement == 1 || ((placement == 3 || placement == 4) && attributes.subtype == kDimHorizontal))
        return kTextPlatform;
    return kTextInPlane;
}

void DimensionEntity::SetTextAngle(float angle) {
    for (DrawingEntity* slot : style.textSlots) {
        if (!slot)
            continue;
        TextEntity* text = AsText(slot);
        // The text's own angle setter marks the texts that must be built in their plane.
        text->SetAngle(angle);
        // Set after the angle, so the rule has the last word over whatever the angle setter did to
        // the subtype.
        text->attributes.subtype = TextSubtypeByRule();
    }
}

void DimensionEntity::RefreshTextStyle() {
    float angle = 0;
    // The first text found supplies the angle for all of them, so texts that had been turned
    // differently end up alike.
    for (DrawingEntity* slot : style.textSlots)
        if (slot) {
            angle = AsText(slot)->GetAngle();
            break;
        }
    for (DrawingEntity* slot : style.textSlots) {
        if (!slot)
            continue;
        TextEntity* text = AsText(slot);
        // Here the subtype comes before the angle, so a mark left by the angle setter stays,
        // unlike in SetTextAngle.
        text->attributes.subtype = TextSubtypeByRule();
        text->SetAngle(angle);
        text->SetFont(uint16_t(style.fontId));
        text->SetFontStyle(style.fontStyle);
        text->SetHeight(style.fontHeight, true);
    }
    // The loop above gave all texts the full height; for tolerance type 3 the texts in slots 1 and
    // 2 are now reduced. The value is a fraction in spite of its name: height 2 with 0.6 gives
    // 1.2, and 1.0 means no change. It must run after the loop, which would otherwise undo it.
    if (style.tolTextSizePct != 1.0 && style.textToleranceType == 3 && GetSubEntity(0) && GetSubEntity(1) &&
        GetSubEntity(2)) {
        GetSubEntity(1)->SetHeight(style.fontHeight * style.tolTextSizePct, true);
        GetSubEntity(2)->SetHeight(style.fontHeight * style.tolTextSizePct, true);
    }
}

// --- Text slots ---

TextEntity* DimensionEntity::GetSubEntity(int slot) const {
    if (slot < 0 || slot >= kDimensionTextSlots)
        return nullptr;
    return AsText(style.textSlots[slot]);
}

// The dimension takes ownership of the text and deletes the one it replaces. For a slot out of
// range nothing is stored, and the text remains the caller's.
void DimensionEntity::SetSubEntity(int slot, TextEntity* text) {
    if (slot < 0 || slot >= kDimensionTextSlots)
        return;
    // Setting the text that is already there must not delete it, or the slot would keep a dangling
    // pointer.
    if (style.textSlots[slot] != text)
        DeleteEntity(style.textSlots[slot]);
    style.textSlots[slot] = text;
}

void DimensionEntity::DeleteSubEntity(int slot) {
    SetSubEntity(slot, nullptr);
}

TextEntity* DimensionEntity::SetSubText(int slot, const char16_t* string) {
    if (slot < 0 || slot >= kDimensionTextSlots)
        return nullptr;
    // Null removes the text, whereas an empty string keeps a text entity with nothing in it.
    if (!string) {
        DeleteSubEntity(slot);
        return nullptr;
    }
    TextEntity* text = GetSubEntity(slot);
    if (!text) {
        text = new TextEntity;
        style.textSlots[slot] = text;
        // The font style is given to new texts only; an existing text keeps its own, while font,
        // height and colour are refreshed on every call.
        text->SetFontStyle(style.fontStyle);
    }
    text->attributes.ownerState = 1; // drawn and handled by the dimension
    text->attributes.subtype = style.textPlacement == 1 ? kTextPlatform : kTextInPlane;
    text->SetFont(uint16_t(style.fontId));
    text->SetHeight(style.fontHeight, true);
    text->attributes.lineAttributes.color = attributes.lineAttributes.color;
    // The angle and position are reset even for an existing text, so whoever calls this has to
    // place the text again afterwards.
    text->SetAngle(0);
    const Vec3 origin{0, 0, 0};
    text->SetPoints(&origin, 1);
    text->SetText(string);
    text->data.xAxis = style.textXAxis;
    text->data.yAxis = style.textYAxis;
    text->data.normal = style.textNormal;
    return text;
}

// A text that is already there is returned unchanged and the string is ignored; the string matters
// only when the slot is empty.
TextEntity* DimensionEntity::GetSubEntityOrCreate(int slot, const char16_t* string) {
    if (slot < 0 || slot >= kDimensionTextSlots)
        return nullptr;
    if (TextEntity* text = GetSubEntity(slot))
        return text;
    return string ? SetSubText(slot, string) : nullptr;
}

// Slot -1 moves all texts. The result is that of the last text regenerated, or 0 when there was
// none to move.
int16_t DimensionEntity::MoveSubEntity(int slot, double dx, double dy, double dz) {
    int16_t result = 0;
    for (int i = 0; i < kDimensionTextSlots; ++i) {
        if (slot != -1 && i != slot)
            continue;
        TextEntity* text = GetSubEntity(i);
        if (!text || text->pointCount < 1)
            continue;
        text->points[0] = text->points[0] + Vec3{dx, dy, dz};
        result = text->Regenerate();
    }
    return result;
}

void DimensionEntity::RegenerateSubEntities() {
    for (DrawingEntity* text : style.textSlots)
        if (text && text->attributes.dirty)
            text->Regenerate();
}

// --- Text box ---

int16_t DimensionEntity::GetTextBox(int flags, Vec3 out[5]) const {
    // Pairs a slot with the flag that leaves it out: flags 0x03 skip slots 5 and 6. Slots 0, 1 and
    // 2 have no flag and are left out by none.
    static const struct {
        int slot, flag;
    } kSkips[] = {{3, 0x04}, {4, 0x08}, {5, 0x02}, {6, 0x01}, {7, 0x10}};
    Vec3 box[5];
    bool any = false;
    double margin = 0;
    for (int i = 0; i < kDimensionTextSlots; ++i) {
        bool skipped = false;
        for (const auto& skip : kSkips)
            skipped = skipped || (i == skip.slot && (flags & skip.flag));
        TextEntity* text = GetSubEntity(i);
        if (skipped || (!text && i != 0))
            continue;
        // Empty texts add nothing to the box, except in slot 0, where an empty main text still
        // marks the place of the dimension's text.
        if (!text || (text->GetText()[0] == 0 && i != 0))
            continue;
        // The margin is a quarter of the first non-zero text height met: 0.4 gives 0.1.
        if (margin == 0 && text->GetHeight(nullptr, true) != 0)
            margin = 0.25 * text->GetHeight(nullptr, true);
        const Vec3 anchor = text->pointCount > 0 ? text->points[0] : Vec3{0, 0, 0};
        Vec3 c[5];
        text->GetBoxCorners(0, anchor, c);
        // The first text sets the box and its directions, and later texts only stretch it along
        // them. The corners run bottom-left, top-left, top-right, bottom-right, and the fifth
        // repeats the first so that the outline closes.
        if (!any) {
            for (int k = 0; k < 4; ++k)
                box[k] = c[k];
            box[4] = box[0];
            any = true;
            continue;
        }
        // Wider: the new box's bottom-right, then bottom-left corner, along the bottom edge.
        for (const Vec3& p : {c[3], c[0]}) {
            Vec3 foot;
            // t is 0 at the left corner and 1 at the right one. In a box 4 wide, a corner at 5
            // gives t = 1.25, and the right side moves out to its foot; between 0 and 1 nothing
            // changes.
            const double t = ProjectPointToLine(p, box[0], box[3], foot);
            const Vec3 up = box[1] - box[0];
            if (t > 1) {
                box[3] = foot;
                box[2] = foot + up;
            } else if (t < 0) {
                box[0] = foot;
                box[1] = foot + up;
            }
        }
        // Higher: the new box's top-left, then bottom-left corner, along the left edge.
        for (const Vec3& p : {c[1], c[0]}) {
            Vec3 foot;
            // Taken afresh for each corner, after the width has been settled above, so that the
            // moved edge spans the full box.
            const Vec3 across = box[3] - box[0];
            const double t = ProjectPointToLine(p, box[0], box[1], foot);
            if (t > 1) {
                box[1] = foot;
                box[2] = foot + across;
            } else if (t < 0) {
                box[0] = foot;
                box[3] = foot + across;
            }
        }
        box[4] = box[0];
    }
    if (!any)
        return 0;
    // Either flag asks for the margin, and both together add it once.
    if (flags & (0x20 | 0x40)) {
        if (margin == 0)
            margin = 0.07;
        Vec3 across, up;
        ScaleToLength(across, box[3] - box[0], margin);
        ScaleToLength(up, box[1] - box[0], margin);
        // Each corner moves outwards along both sides: a box from (0,0) to (4,1) with margin 0.25
        // becomes (-0.25,-0.25) to (4.25,1.25).
        box[0] = box[0] - across - up;
        box[1] = box[1] - across + up;
        box[2] = box[2] + across + up;
        box[3] = box[3] + across - up;
        box[4] = box[0];
    }
    // The output is written on success only, so when 0 is returned the caller's array still holds
    // what it held before.
    for (int k = 0; k < 5; ++k)
        out[k] = box[k];
    return 1;
}

// Finds where a text must start so that its middle falls on the middle of the dimension line as
// seen on the screen. With the middle at (10,5), a text 4 wide and the screen's X along world X,
// the result is (8,5).
Vec3 DimensionEntity::ScreenAlignedTextOrigin() const {
    Vec3 box[5];
    Vec3 middle = 0.5 * (dimensionLinePoints[1] + dimensionLinePoints[3]);
    if (!GetTextBox(0, box) || !gCurrentView)
        return middle;
    const double half = 0.5 * PointDistance(box[0], box[3]);
    Vec3 a, o;
    // The view's X direction is the difference of two converted points, which cancels the view's
    // origin; one converted point alone would be a position and not a direction.
    gCurrentView->ViewToWorld(1, 0, 0, &a.x, &a.y, &a.z);
    gCurrentView->ViewToWorld(0, 0, 0, &o.x, &o.y, &o.z);
    Vec3 back;
    ScaleToLength(back, a - o, half);
    return middle - back;
}

// --- Dispatch by subtype ---

double DimensionEntity::GetMeasurement() {
    const int subtype = attributes.subtype;
    const bool measures = IsLinear(subtype) || subtype == kDimAngular || IsRadial(subtype) ||
                          IsOrdinate(subtype) || subtype == kDimLength;
    const FamilyOps* family = FamilyOf(subtype);
    return measures && family ? family->measurement(*this) : 0.0;
}

void DimensionEntity::SetResolutionLevel(int level) {
    if (attributes.subtype == kDimDetailCallout)
        DetailCalloutDimension::FamilySetResolutionLevel(*this, level);
    else if (attributes.subtype == kDimLength)
        LengthDimension::FamilySetResolutionLevel(*this, level);
    else
        DrawingEntity::SetResolutionLevel(level);
}

// Returns 0 when the inputs or the family's update fail. The dirty flag then stays as it was, and
// the edge records keep their last good state.
int16_t DimensionEntity::Regenerate() {
    if (!RegenerateInputs(this)) {
        if (gAppState)
            gAppState->regenerationState = 0;
        return 0;
    }
    // Must come before StoreAssociationGeometry. It looks for the edges by the geometry recorded
    // last time, which the later call overwrites.
    UpdateAssociationIds();
    const int subtype = attributes.subtype;
    const FamilyOps* family = FamilyOf(subtype);
    // A subtype without a family counts as regenerated, because there is nothing to compute that
    // could fail.
    int16_t result = 1;
    if (IsBalloon(subtype))
        result = BalloonDimension::FamilyUpdateFromLink(*this);
    else if (family)
        result = family->update(*this, 1);
    if (result == 0)
        return 0;
    StoreAssociationGeometry();
    // The points have just been updated, and kPointsFinal keeps RegenGeometry from running the
    // family's update a second time.
    RegenGeometry(kPointsFinal, 0, 0);
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    attributes.dirty = 0;
    return result;
}

// Rebuilds the display points from the dimension's present state. Texts that are dirty are
// regenerated first, even for a subtype without a family.
void DimensionEntity::RegenGeometry(int mode, int, int) {
    RegenerateSubEntities();
    const int subtype = attributes.subtype;
    const FamilyOps* family = FamilyOf(subtype);
    if (!family)
        return;
    // The families that follow their objects skip that step once the points are final.
    const bool updates = IsLinear(subtype) || subtype == kDimAngular || IsRadial(subtype);
    if (updates && mode != kPointsFinal)
        family->update(*this, 0);
    if (IsBalloon(subtype))
        BalloonDimension::FamilyUpdateFromLink(*this);
    if (IsLinear(subtype)) {
        // The linear family's display points: both dimension-line segments, then the extension lines
        // that are shown, each pair one segment.
        Vec3 segments[8];
        // The count ends at 4, 6 or 8: two segments for the dimension line, plus one for each
        // extension line shown. Points must be added in pairs, or all later segments would join
        // the wrong ends.
        int n = 0;
        for (const Vec3& p : dimensionLinePoints)
            segments[n++] = p;
        if (style.witnessStart) {
            segments[n++] = extensionLinePoints[0];
            segments[n++] = extensionLinePoints[1];
        }
        if (style.witnessEnd) {
            segments[n++] = extensionLinePoints[2];
            segments[n++] = extensionLinePoints[3];
        }
        SetFloatPoints(segments, 6, n);
        KeepDisplayWithinFloatRange();
        return;
    }
    // The length family is given the real mode; the others get 1.
    family->rebuild(*this, subtype == kDimLength ? mode : 1);
}

void DimensionEntity::Draw(int mode) {
    // Display points are built on demand, so a dimension not yet rebuilt can still be drawn.
    if (floatPointCount == 0)
        RegenGeometry(kPointsFinal, 0, 0);
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    SetEntityDrawPen(this, mode, nullptr);
    // The last ordinate subtype has a family but draws no lines of its own; its texts are still
    // drawn below.
    const int subtype = attributes.subtype;
    if (const FamilyOps* family = FamilyOf(subtype))
        if (subtype != kDimOrdinateLast)
            family->draw(*this, mode);
    if (mode != 2 && mode != -2)
        DrawSubEntities(mode);
    if (attributes.flagByte & 1)
        DrawVertexHandles(2, mode);
    if (!HighlightByColor() && (mode == 10 || mode == -10 || attributes.selected))
        DrawEntityGrips(this, mode);
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
}

void DimensionEntity::DrawSubEntities(int mode) {
    for (DrawingEntity* slot : style.textSlots) {
        if (!slot)
            continue;
        TextEntity* text = AsText(slot);
        // Done at drawing time because the position depends on the current view: turning the view
        // moves the text's origin in the model.
        if (style.textPlacement == kPlacementScreenAligned && text->pointCount > 0) {
            // Without a text box there is nothing to centre on the line: the text stays where it is.
            Vec3 box[5];
            if (GetTextBox(0, box))
                text->points[0] = ScreenAlignedTextOrigin();
        }
        // Layer and colour are passed on at every draw, so texts follow a change made to the
        // dimension without being told.
        text->attributes.layer = attributes.layer;
        text->attributes.lineAttributes.color = attributes.lineAttributes.color;
        text->attributes.flagByte &= uint8_t(~1u);
        text->Draw(mode);
    }
    TextEntity* denominator = GetSubEntity(4);
    // Draws the fraction bar at half the height of the whole text box, as wide as the denominator.
    // With a box from y 0 to 2 and a denominator from x 1 to 3, the bar runs from (1,1) to (3,1).
    if ((IsStackedFraction() || style.textToleranceType == 9) && denominator && denominator->GetText()[0]) {
        Vec3 box[5], own[5];
        if (!GetTextBox(0, box) || denominator->pointCount < 1)
            return;
        denominator->GetBoxCorners(0, denominator->points[0], own);
        const Vec3 left = 0.5 * (box[0] + box[1]);
        const Vec3 right = 0.5 * (box[2] + box[3]);
        Vec3 bar[2];
        ProjectPointToLine(own[0], left, right, bar[0]);
        ProjectPointToLine(own[3], left, right, bar[1]);
        DrawPolyline(2, bar, nullptr, 0);
    }
}

// Tries the vertices, then the drawn lines if wanted, then the text box, and stops at the first
// hit. A click on a vertex inside the text therefore picks the vertex.
int16_t DimensionEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record)
        return 0;
    if (PickVertices(this, request, box, record))
        return 1;
    const FamilyOps* family = FamilyOf(attributes.subtype);
    if (request->segmentHits && family && family->secondaryPick) {
        const int16_t hit = attributes.subtype == kDimCenterMark
                                ? CenterMarkDimension::PickDrawnLines(*this, request, box, record)
                                : PickSecondaryPoints(this, request, box, record);
        if (hit)
            return 1;
    }
    // Inside the text box as the screen shows it.
    Vec3 textBox[5];
    if (pointCount < 1 || !gCurrentView || !GetTextBox(0, textBox))
        return 0;
    // The corners are turned into screen positions in place and their depth is dropped, since the
    // containment test is flat.
    gCurrentView->ProjectPoints(5, textBox);
    for (Vec3& p : textBox)
        p.z = 0;
    // Only the centre of the pick box is tested, so a box that merely touches the edge of the text
    // misses it.
    if (!InsidePolygon2D(0.5 * (box->x0 + box->x1), 0.5 * (box->y0 + box->y1), textBox, 4))
        return 0;
    // A hit on the text is reported at the placement point, index 2, when there are three points,
    // and at the first point otherwise.
    if (pointCount == 3)
        return AddPickCandidate(record, this, 2, points[2], nullptr, 3) ? 1 : 0;
    return AddPickCandidate(record, this, 0, points[0], nullptr, 3) ? 1 : 0;
}

void DimensionEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    const uint8_t options = uint8_t(mode & kBoxInViewCoordinates);
    if (floatPointCount > 0 && floatPoints)
        ExtendBoundingBoxFloat(floatPoints, floatPointCount, 0, options, minimum, maximum);
    if (pointCount > 0 && points) {
        // Ordinates add just their second point, and with fewer than two points none at all.
        if (IsOrdinate(attributes.subtype)) {
            if (pointCount > 1)
                ExtendBoundingBox(points + 1, 1, 0, options, minimum, maximum);
        } else {
            ExtendBoundingBox(points, pointCount, 0, options, minimum, maximum);
        }
        Vec3 box[5];
        // Four corners are enough, as the fifth repeats the first. The text counts only for a
        // dimension that has points.
        if (GetTextBox(0, box))
            ExtendBoundingBox(box, 4, 0, options, minimum, maximum);
    }
    if (IsLinear(attributes.subtype))
        LinearDimension::FamilyExtents(*this, mode, minimum, maximum);
}

int32_t DimensionEntity::Explode(DynArray& list) {
    int32_t added = 0;
    for (DrawingEntity* slot : style.textSlots) {
        TextEntity* copy = CopyOfText(slot, nullptr);
        if (!copy)
            continue;
        // Clears the mark SetSubText set, so the copy stands on its own and is no longer handled
        // by a dimension. The list receives the new entities, and the dimension keeps its own
        // texts.
        copy->attributes.ownerState = 0;
        list.AppendPointer(copy);
        ++added;
    }
    if (const FamilyOps* family = FamilyOf(attributes.subtype))
        added += family->explode(*this, list);
    return added;
}

// --- Transform and copy ---

void DimensionEntity::Transform(int mode, const ::Transform& transform, void*) {
    const int subtype = attributes.subtype;
    // Ordinates move as a chain of their own, whether made by their tool or read from a file.
    if (IsOrdinate(subtype)) {
        OrdinateDimension::FamilyOwnTransform(*this, mode, transform);
        return;
    }
    // Scales the style's sizes alone. Scaling the first offset through SetFirstOffset would also
    // move the placement point, which the transform below handles with the other points.
    if (transform.GetKind() == kTransformScaling)
        ScaleSizes(transform.GetScale(), false, false);
    const FamilyOps* family = FamilyOf(subtype);
    // The GD&T frame has a family but takes the generic path, as do subtypes without one.
    if (family && subtype != kDimGdtFrame)
        family->transform(*this, mode, transform);
    else
        TransformGeneric(mode, transform);
}

// With marked vertices, mode 1 shifts those vertices alone, and modes 2 and 3 transform the whole
// dimension. Without marks the whole dimension is transformed whatever the mode.
void DimensionEntity::TransformGeneric(int mode, const ::Transform& transform) {
    const bool marked = vertexMarkCount > 0;
    if (marked && mode == 1) {
        // The translation sits in the fourth row of the matrix. Rotation and scale are not applied
        // to marked points.
        const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            const int32_t v = vertexMarks[i].vertex;
            // A mark whose vertex index no longer exists is passed over.
            if (v >= 0 && v < pointCount)
                points[v] = points[v] + offset;
        }
    } else if (!marked || mode == 2 || mode == 3) {
        for (int32_t i = 0; i < pointCount; ++i)
            TransformPoint(points[i], points[i], transform);
        // The text plane's vectors are directions, so they are rotated but not shifted.
        RotateDirections(1, &style.textNormal, transform);
        RotateDirections(1, &style.textXAxis, transform);
        RotateDirections(1, &style.textYAxis, transform);
        // Unmarked dimensions move completely, so their texts are given mode 2 even if the caller
        // passed another.
        const int textMode = marked ? mode : 2;
        for (DrawingEntity* text : style.textSlots)
            if (text)
                text->Transform(textMode, transform, nullptr);
    }
    Regenerate();
    const int effective = marked ? mode : 2;
    // Objects depending on this one are told to update except in mode 3 with marks, where the
    // caller's mode is kept.
    if (effective != 3)
        MarkDependentsDirty(0, this, 1);
}

DrawingEntity* DimensionEntity::Duplicate(const ::Transform* transform) {
    // Ordinates copy as a chain of their own, whether made by their tool or read from a file.
    if (IsOrdinate(attributes.subtype))
        return OrdinateDimension::FamilyDuplicate(*this, transform);
    return DuplicateGeneric(transform);
}

// Returns a new entity that belongs to the caller. Links and edge records are not copied here.
DimensionEntity* DimensionEntity::DuplicateGeneric(const ::Transform* transform) {
    auto* copy = new DimensionEntity;
    copy->SetPoints(points, pointCount);
    DimensionStyle record = style;
    // The record's texts are this dimension's: the copy takes copies of them, and an empty slot where a
    // text cannot be copied. The copies stay where they are: the copy's own transform below moves its
    // texts with it, and moving them in the copy as well would move them twice.
    DeepCopyOwned(record, nullptr);
    copy->style = record;
    copy->attributes.CopyWithNewId(&attributes);
    ::Transform identity;
    // Run even without a transform, with the identity, so that both cases pass through the same
    // path and the copy is built from its own points.
    copy->Transform(2, transform ? *transform : identity, nullptr);
    return copy;
}

// --- Names ---

namespace {

uint32_t SubtypeNameNumber(int subtype) {
    // Indexed by the distance from kDimLinearSmart, so the entries must stay in the order of the
    // subtype codes, and a new code in between needs an entry in the same place. Codes outside the
    // range get the general name 507.
    static const uint32_t kNumbers[] = {
        4323, 3932, 3933, 3934, 507,  507,  3936, 3937, 3938, 3940, 3942, 3943, 3944, 3945, 3939,
        3941, 3947, 3948, 3949, 3950, 3951, 3952, 3953, 3954, 3955, 3956, 3957, 3946, 3958, 3959,
    };
    if (subtype < kDimLinearSmart || subtype > kDimLength)
        return 507;
    return kNumbers[subtype - kDimLinearSmart];
}

} // namespace

// The pointer returned points into out, so it lasts only as long as that string is left unchanged.
const char16_t* GetSubtypeName(int subtype, String& out) {
    out = StringRef(SubtypeNameNumber(subtype)).GetString();
    return out.Text();
}

// Part of a name is enough to match. When several names contain the text, the highest subtype code
// wins, since the loop runs on; 0 means no match. The search begins at kDimHorizontal.
int SubtypeFromName(const char16_t* text) {
    if (!text || !text[0])
        return 0;
    int found = 0;
    String name;
    for (int subtype = kDimHorizontal; subtype <= kDimLength; ++subtype)
        if (GetSubtypeName(subtype, name) && name.FindText(text) >= 0)
            found = subtype;
    return found;
}

String& DimensionEntity::GetDefaultName(String& out, bool withId) {
    GetSubtypeName(attributes.subtype, out);
    out.AppendChar(u' ');
    out.Append(StringRef(IsBalloon(attributes.subtype) ? 3929 : 3931).GetString());
    // The case is changed before the id is added. For id 12 the name ends in "_12".
    out.SetCase(1);
    if (withId)
        out.AppendFormat(u"_%ld", attributes.entityId);
    return out;
}

// --- Associations ---

void DimensionEntity::GetAssociatedObjects(DrawingEntity** first, DrawingEntity** second) const {
    const int subtype = attributes.subtype;
    // Angular and radial dimensions use a link kind of their own, so links of the other kind are
    // not taken for measured objects.
    const int kind = subtype == kDimAngular || IsRadial(subtype) ? kLinkAngularRadial : kLinkMeasured;
    DrawingEntity* found[2] = {nullptr, nullptr};
    int n = 0;
    for (const EntityLink* link = links; link && n < 2; link = link->next)
        if (link->kind == kind && link->end == 2 && link->other && !link->other->IsErased())
            found[n++] = link->other;
    if (first)
        *first = found[0];
    if (second)
        *second = found[1];
}

// Records how the edge with the stored id looks now, so that FindRecordedEdge can recognise it
// after the solid changes. An id of zero or less means that no edge is tracked.
void DimensionEntity::CaptureEdgeRecord(int which, DrawingEntity* object) {
    if (assocEdgeIds[which] <= 0) {
        assocEdgeIds[which] = 0;
        return;
    }
    if (!assocEdgeRecords[which])
        assocEdgeRecords[which] = new EdgeRecord;
    // The queries fill a copy, and the record is replaced only when both succeed. A failed query
    // thus cannot leave it half new and half old.
    EdgeRecord seen = *assocEdgeRecords[which];
    if (!AcisGetEdgeInfo(object, assocEdgeIds[which], &seen.curveType, &seen.start, &seen.end,
                         &seen.startTangent, &seen.endTangent, &seen.length, &seen.edgeCount) ||
        !AcisFaceIdsOfEdge(object, assocEdgeIds[which], &seen.firstFaceId, &seen.secondFaceId))
        return;
    seen.edgeId = assocEdgeIds[which];
    *assocEdgeRecords[which] = seen;
}

// Looks for the edge by curve type, ends, tangents and length first. If edge 7 is now numbered 12,
// the stored id becomes 12. When no edge matches, the old id is kept if it still lies between the
// same two faces, which covers an edge whose shape changed. Otherwise the id stays unchanged.
void DimensionEntity::FindRecordedEdge(int which, DrawingEntity* object) {
    const EdgeRecord* record = assocEdgeRecords[which];
    if (!record)
        return;
    const int32_t matching = AcisFindMatchingEdge(object, record->curveType, record->start, record->end,
                                                  record->startTangent, record->endTangent, record->length);
    if (matching != 0) {
        assocEdgeIds[which] = matching;
        return;
    }
    int32_t first = 0, second = 0;
    // The two face ids are compared in order, so the same faces returned the other way round do
    // not count as a match.
    if (AcisFaceIdsOfEdge(object, record->edgeId, &first, &second) && first == record->firstFaceId &&
        second == record->secondFaceId)
        assocEdgeIds[which] = record->edgeId;
}

void DimensionEntity::StoreAssociationGeometry() {
    // Family 1 objects are curves and have no edge ids, so they are left out here and in
    // UpdateAssociationIds.
    DrawingEntity* objects[2];
    GetAssociatedObjects(&objects[0], &objects[1]);
    for (int i = 0; i < 2; ++i)
        if (objects[i] && objects[i]->GetFamily() != 1)
            CaptureEdgeRecord(i, objects[i]);
}

void DimensionEntity::UpdateAssociationIds() {
    DrawingEntity* objects[2];
    GetAssociatedObjects(&objects[0], &objects[1]);
    for (int i = 0; i < 2; ++i)
        if (objects[i] && objects[i]->GetFamily() != 1 && assocEdgeIds[i] > 0)
            FindRecordedEdge(i, objects[i]);
}

namespace {

bool WithinOf(const Vec3& a, const Vec3& b, double tolerance) {
    return PointDistance(a, b) <= tolerance;
}

} // namespace

// Turns a picked position into a code that can be resolved again after the object changes. The
// centre is tried first, then the ends of a curve and the middle of a line, then the object's own
// points, whose code is their index.
int32_t FindPointCode(DrawingEntity* object, const Vec3& picked) {
    if (!object)
        return kPointNone;
    // Ellipses are kept as placeholders until their entity reads its own record; they have no centre here.
    if (object->Kind() == kCircleKind &&
        WithinOf(static_cast<CircleEntity*>(object)->GetCenter(), picked, 0.001))
        return kPointCentre;
    if (object->GetFamily() == 1) {
        auto* curve = static_cast<CurveEntity*>(object);
        Vec3 nearest{0, 0, 0};
        double t = -1;
        if (curve->ClosestPoint(0, picked, &nearest, nullptr, &t) && WithinOf(nearest, picked, 0.001)) {
            // The parameter is compared exactly, so a pick merely near an end, such as t = 0.01,
            // gets no curve code and falls through to the point search.
            if (t == 0.0)
                return kPointStart;
            if (object->Kind() == kLineKind && t == 0.5)
                return kPointMiddle;
            if (t == 1.0)
                return kPointEnd;
        }
    }
    for (int32_t i = 0; i < object->pointCount; ++i)
        if (WithinOf(object->points[i], picked, 0.0005))
            return i;
    return kPointNone;
}

// The reverse of FindPointCode, read from the object as it is now. A code that cannot be resolved
// gives the origin, which callers cannot tell from a real point there.
Vec3 PointFromCode(DrawingEntity* object, int32_t code) {
    Vec3 point{0, 0, 0};
    if (!object)
        return point;
    // Point indexes are tried first, so the named codes must lie outside the range of indexes.
    if (code >= 0 && code < object->pointCount)
        return object->points[code];
    if (object->GetFamily() != 1 && object->Kind() != kPointKind)
        return point;
    if (code == kPointCentre) {
        if (object->Kind() == kCircleKind)
            point = static_cast<CircleEntity*>(object)->GetCenter();
        return point;
    }
    double t = -1;
    // No code is treated as the start of the curve.
    if (code == kPointNone || code == kPointStart)
        t = 0;
    else if (code == kPointEnd)
        t = 1;
    else if (code == kPointMiddle)
        t = 0.5;
    // On a point entity, the start, middle and end codes all mean its one point.
    if (t >= 0 && object->GetFamily() == 1)
        static_cast<CurveEntity*>(object)->Evaluate(0, t, &point, nullptr);
    else if (t >= 0 && object->pointCount > 0)
        point = object->points[0];
    return point;
}

// --- Undo ---

namespace {

// The block an undo item keeps; the undo list copies it and hands it back on undo, redo or freeing.
DimensionStyle gStyleSnapshot = DimensionStyle().Init(-1);

// A block of any other size is not a style record and is ignored.
void RestoreStyleData(DrawingEntity* entity, const void* data, int32_t length) {
    if (length == int32_t(sizeof(DimensionStyle)))
        RestoreStyleUndo(entity, data);
}

} // namespace

const void* SnapshotStyle(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kDimensionKind)
        return nullptr;
    // There is one block for all dimensions, and it is overwritten without freeing. By then the
    // undo item must have taken over the earlier copies, or RecordUndo must have freed them.
    gStyleSnapshot = static_cast<DimensionEntity*>(entity)->style;
    DeepCopyOwned(gStyleSnapshot, nullptr);
    return &gStyleSnapshot;
}

int16_t RestoreStyleUndo(DrawingEntity* entity, const void* data) {
    if (!entity || entity->Kind() != kDimensionKind || !data)
        return 0;
    auto* dimension = static_cast<DimensionEntity*>(entity);
    // The present texts have to go first, because the copy below overwrites the only pointers to
    // them.
    FreeOwnedOf(dimension->style);
    std::memcpy(static_cast<void*>(&dimension->style), data, sizeof(DimensionStyle));
    // The dimension owns the saved copies now: the block gives them up, so that nothing can free or
    // adopt them a second time.
    auto* saved = static_cast<DimensionStyle*>(const_cast<void*>(data));
    for (DrawingEntity*& slot : saved->textSlots)
        slot = nullptr;
    saved->gdtFrameSlot = nullptr;
    // Only a dimension with a typed value is marked for regeneration here.
    if (dimension->style.dimFlags & kDimFlagTypedValue)
        dimension->attributes.dirty = 1;
    return 1;
}

// Kind 8 frees a block that is being discarded, with mode carrying its address. Kind 7 records the
// style and then the points, unless the undo list has already dealt with the request.
void DimensionEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (itemKind == 8) {
        // An undo block dropped without being restored: its copies go with it.
        if (mode)
            FreeOwnedOf(*reinterpret_cast<DimensionStyle*>(mode));
        return;
    }
    if (!gUndoList || gUndoList->RecordCommonItem(this, itemKind, mode) || itemKind != 7)
        return;
    const void* block = SnapshotStyle(this);
    if (!block ||
        !gUndoList->RecordData(this, block, int32_t(sizeof(DimensionStyle)), RestoreStyleData, SnapshotStyle))
        FreeOwnedOf(gStyleSnapshot); // no item took the copies
    gUndoList->RecordPoints(this);
}

// --- Services other areas call through their own headers ---

int16_t DimensionEntityFont(const DrawingEntity* dimension) {
    if (!dimension || dimension->Kind() != kDimensionKind)
        return 0;
    return static_cast<const DimensionEntity*>(dimension)->GetFont();
}

// Refreshes the display and extents from the points as they stand. It does not run the family's
// update for linear, angular and radial dimensions, record edges or clear the dirty flag, as
// Regenerate would.
void UpdateDimensionFromPoints(DrawingEntity* dimension) {
    if (!dimension || dimension->Kind() != kDimensionKind)
        return;
    dimension->RegenGeometry(kPointsFinal, 0, 0);
    dimension->UpdateExtents(17);
}
