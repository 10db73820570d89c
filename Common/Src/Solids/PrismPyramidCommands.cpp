// The prism and pyramid commands: twins on a regular polygon base, with one set of fields and one field
// callback for their three modes.
#include "Curves/HelpContext.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/SnapManager.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/PrimitiveCommands.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/PointInput.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <new>

// Creates and edits prisms and pyramids through one set of functions, steered by the tables kPrism
// and kPyramid. A command prepares its defaults and starts RunSolidCommand with its run function;
// RunMode then collects points, BuildPicked makes the solid and SetFields shows its numbers. Typed
// values come back through Fields, which stores them as the next defaults and may change the
// edited solid or begin a new one. Both paths share the defaults, which hold a radius in place of
// the diameter shown, so the defaults must be taken before a mode runs.
PolygonSolidDefaults gPrismDefaults, gPyramidDefaults;
// The solid that typed values change; null makes them start a new one. Edit sets it and the
// command's start clears it.
SolidEntity* gEditedPrism = nullptr;
SolidEntity* gEditedPyramid = nullptr;

namespace {

// What one mode asks and records. `points` is the exact number of points RunMode needs before it
// builds a solid.
struct PolygonMode {
    uint32_t prompt;
    int32_t helpId;
    int32_t points;
    int16_t createText;
};

// The prism or the pyramid: its numbers, defaults and edited solid.
struct PolygonSolid {
    // Chooses between the two classes wherever a solid is constructed, and the height rule in
    // RunMode.
    bool prism;
    // The subtype is this number plus the mode, so the three modes take three consecutive
    // subtypes.
    int firstSubtype;
    PolygonMode modes[3];
    int16_t boxText;
    // A reference, as is `edited`: the tables are const, yet writing through them changes the
    // globals.
    PolygonSolidDefaults& defaults;
    SolidEntity*& edited;
    PromptFieldCallback callback;
};

// Prism subtypes run from 135 to 137: mode 2, the box form, gives 137. The pyramid's run from 130
// to 132.
const PolygonSolid kPrism{true,
                          135,
                          {{1111, 350, 1, 1112}, {1118, 192, 2, 1115}, {1119, 351, 3, 1115}},
                          1119,
                          gPrismDefaults,
                          gEditedPrism,
                          PrismFields};
const PolygonSolid kPyramid{false,
                            130,
                            {{1130, 352, 1, 1129}, {1131, 193, 2, 1129}, {1132, 353, 3, 1129}},
                            1133,
                            gPyramidDefaults,
                            gEditedPyramid,
                            PyramidFields};

// Listed in the order of the modes in kPrism, by one, two and three points; keep both in step.
const SolidCommandMode kPrismSubTools[3] = {
    {u"PRISM_1PT.bmp", 1120},
    {u"PRISM_2PT.bmp", 1121},
    {u"PRISM_3PT.bmp", 1122},
};

const SolidCommandMode kPyramidSubTools[3] = {
    {u"PYRAMID_1PT.bmp", 1134},
    {u"PYRAMID_2PT.bmp", 1135},
    {u"PYRAMID_3PT.bmp", 1136},
};

// The first use takes six sides and the lengths of the drawing's own unit.
void TakeFirstPolygonDefaults(PolygonSolidDefaults& d) {
    // A negative number of sides marks defaults not yet used; later calls keep what the user
    // entered.
    if (d.sides >= 0)
        return;
    d.sides = 6;
    const int16_t unit = GetDrawingUnit();
    double length = 1.0;
    // Lengths are held in inches. Ten millimetres and one centimetre give the same start size,
    // about 0.394; other units start at one inch.
    if (unit == kUnitMillimetre)
        length = UnitToInches(10, unit);
    else if (unit == kUnitCentimetre)
        length = UnitToInches(1, unit);
    d.radius = d.height = length;
}

// Builds in the current work plane. The caller owns the result and must test it, since a failed
// allocation gives null.
SolidEntity* MakeFromFields(const PolygonSolid& kind, int subtype, const Vec3& centre, double radius,
                            double height, int16_t sides) {
    Vec3 x, y, z, origin;
    WorkPlane(x, y, z, origin);
    Vec3 along;
    SolidEntity* solid = nullptr;
    switch (subtype - kind.firstSubtype) {
    case 0:
        // The cast gives both branches of the conditional the type SolidEntity*; the two classes
        // have no common pointer type otherwise.
        solid = kind.prism ? static_cast<SolidEntity*>(new (std::nothrow)
                                                           PrismSolid(centre, radius, radius, height, sides))
                           : new (std::nothrow) PyramidSolid(centre, radius, height, sides);
        break;
    case 1: {
        const Vec3 top = centre + ScaleToLength(along, z, height);
        solid = kind.prism ? static_cast<SolidEntity*>(new (std::nothrow)
                                                           PrismSolid(centre, top, radius, radius, sides))
                           : new (std::nothrow) PyramidSolid(centre, top, radius, sides);
        break;
    }
    default: {
        // Here `centre` is a corner of the base and the opposite one lies a diameter away on both
        // axes: with radius 1.5, (0,0,0) leads to (3,3,0) in a world-aligned plane.
        const Vec3 corner = centre + (2 * radius) * x + (2 * radius) * y;
        solid = kind.prism ? static_cast<SolidEntity*>(new (std::nothrow)
                                                           PrismSolid(centre, corner, height, x, y, sides))
                           : new (std::nothrow) PyramidSolid(centre, corner, height, x, y, sides);
        break;
    }
    }
    return solid;
}

// Writes typed values into the solid by its form: the base centre (a base corner for the box form), the
// height along the solid's own axis, a regular base. Not rebuilt.
void SetFromFields(SolidEntity* solid, const Vec3& centre, double radius, double height, int16_t sides,
                   int firstSubtype) {
    // Taken from the solid and not from the work plane, so that editing numbers does not turn a
    // tilted solid. They are copies, read before SetPoints is called.
    const Vec3 u = solid->xAxis, v = solid->yAxis;
    const Vec3 w = Cross(u, v);
    Vec3 up;
    ScaleToLength(up, w, height);
    switch (solid->attributes.subtype - firstSubtype) {
    case 0:
        solid->SetPoints(&centre, 1);
        break;
    case 1: {
        const Vec3 points[2] = {centre, centre + up};
        solid->SetPoints(points, 2);
        break;
    }
    default: {
        const Vec3 corner = centre + (2 * radius) * u + (2 * radius) * v;
        // Same order as a picked box: base corner, opposite corner, then the height point above
        // the opposite corner.
        const Vec3 points[3] = {centre, corner, corner + up};
        solid->SetPoints(points, 3);
        break;
    }
    }
    // Written after SetPoints, so the typed numbers stand whatever that call does to the values.
    solid->optionWords[0] = sides;
    solid->paramValues[0] = height;
    solid->paramValues[1] = radius;
    solid->paramValues[2] = 1.0;
}

// Has no parameters because BeginTypedSolidChange takes it as a callback. Subtype 0 means that no
// mode has run yet, and the origin is only a placeholder that SetFromFields replaces.
SolidEntity* DefaultPrism() {
    const PolygonSolidDefaults& d = gPrismDefaults;
    return MakeFromFields(kPrism, d.subtype ? d.subtype : 135, Vec3{0, 0, 0}, d.radius, d.height, d.sides);
}

SolidEntity* DefaultPyramid() {
    const PolygonSolidDefaults& d = gPyramidDefaults;
    return MakeFromFields(kPyramid, d.subtype ? d.subtype : 130, Vec3{0, 0, 0}, d.radius, d.height, d.sides);
}

// Without a solid it shows the work plane's origin and the defaults; with one, that solid's
// values. A solid without points keeps the work plane's origin.
void SetFields(const PolygonSolid& kind, SolidEntity* solid) {
    const PolygonSolidDefaults& d = kind.defaults;
    Vec3 x, y, z, point;
    WorkPlane(x, y, z, point);
    double diameter = 2 * d.radius, height = d.height;
    int16_t sides = d.sides;
    if (solid) {
        if (solid->points && solid->pointCount > 0)
            point = solid->points[0];
        diameter = solid->GetPrimitiveDiameter();
        height = solid->paramValues[0];
        sides = solid->GetPrimitiveOption();
    }
    const uint32_t labelNumbers[6] = {134, 135, 136, 137, 648, 1110};
    String labels[2 * kPromptFields];
    for (int i = 0; i < 6; ++i)
        labels[i] = StringRef(labelNumbers[i]).GetString();
    // Fields reads the texts back by these positions, so a change of order has to be made in both
    // places.
    const double values[6] = {point.x, point.y, point.z, diameter, height, double(sides)};
    const uint8_t types[6] = {5, 6, 7, kFieldLength, kFieldLength, 2};
    DefinePromptField(6, labels, values, types, -1);
    SetActivePromptField(4);
}

// The result may be null or have no body; RunMode checks both and owns the solid until it is
// added.
SolidEntity* BuildPicked(const PolygonSolid& kind, int16_t mode, const Vec3 points[3], const Vec3 frame[3]) {
    PolygonSolidDefaults& d = kind.defaults;
    SolidEntity* solid = nullptr;
    switch (mode) {
    case 0: {
        solid = MakeFromFields(kind, kind.firstSubtype, points[0], d.radius, d.height, d.sides);
        Vec3 snapped[3];
        // The solid was made along the work plane. When the pick snapped to geometry with a frame,
        // it is turned to that frame and then rebuilt, since new axes alone do not change the
        // body.
        if (solid && SolidHasBody(solid) && gSnapManager && gSnapManager->GetSnapFrame(snapped)) {
            solid->SetFrameAxes(snapped[0], snapped[1]);
            solid->Regenerate();
        }
        return solid;
    }
    case 1: {
        // The distance of the picks is the next height even when no body could be made of them.
        const double distance = PointDistance(points[0], points[1]);
        if (kind.prism)
            solid = new (std::nothrow) PrismSolid(points[0], points[1], d.radius, d.radius, d.sides);
        else
            solid = new (std::nothrow) PyramidSolid(points[0], points[1], d.radius, d.sides);
        d.height = distance;
        return solid;
    }
    // The height was already written to the defaults by AskPrimitiveBox, and the frame may differ
    // from the work plane.
    default:
        if (kind.prism)
            return new (std::nothrow) PrismSolid(points[0], points[1], d.height, frame[0], frame[1], d.sides);
        return new (std::nothrow) PyramidSolid(points[0], points[1], d.height, frame[0], frame[1], d.sides);
    }
}

void RunMode(const PolygonSolid& kind, int16_t mode) {
    // Other mode numbers build nothing; this check also protects the lookup in `modes`.
    if (mode < 0 || mode > 2) {
        WaitForCommand();
        return;
    }
    PolygonSolidDefaults& d = kind.defaults;
    const PolygonMode& m = kind.modes[mode];
    // Remembered so that values typed during this mode create a solid of the same form.
    d.subtype = uint8_t(kind.firstSubtype + mode);
    SetFields(kind, nullptr);
    SetPromptCallback(kind.callback);
    while (!gCommandState) {
        SetHelpContext(m.helpId);
        ShowPrompt(1, 0, StringRef(m.prompt).GetString());
        Vec3 points[4];
        Vec3 frame[3];
        // A fresh copy for each round, because the point input overwrites it with the number it
        // received.
        int32_t count = m.points;
        if (mode < 2) {
            int16_t button = 0;
            GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
        } else {
            count = AskPrimitiveBox(StringRef(kind.boxText).GetString(), points, &d.height, frame) ? 3 : 0;
            // The prism stands on the plane's upper side; the pyramid may hang below it.
            if (kind.prism ? !(d.height >= kLeastSize) : !(std::fabs(d.height) >= kLeastSize))
                d.height = 1.0;
        }
        if (gCommandState)
            break;
        // Too few points only restart the question; the command goes on.
        if (count != m.points)
            continue;
        SolidEntity* solid = BuildPicked(kind, mode, points, frame);
        if (solid && SolidHasBody(solid)) {
            AddPickedSolid(solid);
            // Shows the values of the solid just made, which in the two-point mode include the
            // picked height.
            SetFields(kind, solid);
            RecordSolidCreation(solid, m.createText);
        } else {
            // Reached for null too, which delete accepts. A solid with a body was handed to
            // AddPickedSolid and must not be deleted here.
            delete solid;
        }
    }
    // Removed when the loop ends, so that later typing does not reach this command's fields.
    SetPromptCallback(nullptr);
}

// Takes the six texts in the order SetFields shows them: three coordinates, diameter, height,
// sides. Unusable numbers return before anything is stored.
void Fields(const PolygonSolid& kind, const String* texts, int16_t flag) {
    const Vec3 centre{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    const double diameter = texts[3].ToDouble(), height = texts[4].ToDouble(), sides = texts[5].ToDouble();
    // The negated comparisons also reject values that are not numbers, and the upper limit keeps
    // the sides within int16_t.
    if (!(std::fabs(diameter) >= kLeastSize) || !(std::fabs(height) >= kLeastSize) || !(sides >= 3) ||
        sides > 32767)
        return;
    PolygonSolidDefaults& d = kind.defaults;
    d.radius = diameter / 2;
    d.height = height;
    // Drops a fraction: 6.9 becomes 6.
    d.sides = int16_t(sides);
    // With a flag other than 0 the values only become the defaults; no solid is touched.
    if (flag != 0)
        return;
    SolidEntity* edited = LiveEditedSolid(kind.edited, kind.firstSubtype, kind.firstSubtype + 2);
    // An edited solid keeps its own form; a new one takes that of the last mode run, or the first
    // form if there was none.
    const int subtype = edited ? edited->attributes.subtype : (d.subtype ? d.subtype : kind.firstSubtype);
    SolidEntity* solid =
        BeginTypedSolidChange(edited, subtype, 1108, 1109, kind.prism ? DefaultPrism : DefaultPyramid);
    // The defaults keep the typed values even when no change could begin.
    if (!solid)
        return;
    SetFromFields(solid, centre, d.radius, d.height, d.sides, kind.firstSubtype);
    FinishTypedSolidChange(solid);
    const uint32_t labelNumbers[6] = {134, 135, 136, 137, 648, 1110};
    String labels[2 * kPromptFields];
    for (int i = 0; i < 6; ++i)
        labels[i] = StringRef(labelNumbers[i]).GetString();
    // Shows the numbers as used, so a typed 6.9 sides now reads 6.
    const double values[6] = {centre.x, centre.y, centre.z, diameter, height, double(d.sides)};
    const uint8_t types[6] = {5, 6, 7, kFieldLength, kFieldLength, 2};
    DefinePromptField(6, labels, values, types, -1);
}

void Edit(const PolygonSolid& kind, SolidEntity* solid) {
    // Refuses null and solids of other subtypes, whose values would not fit these fields.
    if (!solid || solid->attributes.subtype < kind.firstSubtype ||
        solid->attributes.subtype > kind.firstSubtype + 2)
        return;
    // Only the form is taken over; the default radius, height and sides change when values are
    // typed.
    kind.defaults.subtype = solid->attributes.subtype;
    kind.edited = solid;
    AttachPromptEntity(solid);
    SetFields(kind, solid);
    // Installed last, when the edited solid and its fields are in place for the callback to use.
    SetPromptCallback(kind.callback);
}

} // namespace

void PrismCommand() {
    // Forgets the solid of an earlier edit, so that values typed now do not change it.
    gEditedPrism = nullptr;
    TakeFirstPolygonDefaults(gPrismDefaults);
    static const SolidCommandSpec spec{u"prismuio", kPrismSubTools, 3, 2, 350, 25, 5, 18, PrismCommand_Run};
    RunSolidCommand(spec);
}

void PrismCommand_Run(int16_t mode) {
    RunMode(kPrism, mode);
}

void PrismCommand_SetFields(SolidEntity* prism) {
    SetFields(kPrism, prism);
}

void PrismCommand_Edit(SolidEntity* prism) {
    Edit(kPrism, prism);
}

// The signature is fixed by PromptFieldCallback; the two unnamed parameters are not needed here.
void PrismFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    Fields(kPrism, texts, flag);
}

void PyramidCommand() {
    // The pyramid has its own edited solid and defaults, so switching between the commands keeps
    // the numbers of each.
    gEditedPyramid = nullptr;
    TakeFirstPolygonDefaults(gPyramidDefaults);
    static const SolidCommandSpec spec{u"pyramiduio",     kPyramidSubTools, 3, 2, 352, 25, 6, 18,
                                       PyramidCommand_Run};
    RunSolidCommand(spec);
}

void PyramidCommand_Run(int16_t mode) {
    RunMode(kPyramid, mode);
}

void PyramidCommand_SetFields(SolidEntity* pyramid) {
    SetFields(kPyramid, pyramid);
}

void PyramidCommand_Edit(SolidEntity* pyramid) {
    Edit(kPyramid, pyramid);
}

void PyramidFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    Fields(kPyramid, texts, flag);
}
