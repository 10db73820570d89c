// The cone command: its modes, its prompt-bar fields and their callbacks.
#include "Solids/ConeCommand.h"

#include "Curves/HelpContext.h"
#include "Foundation/Geometry.h"
#include "Foundation/PointSums.h"
#include "Foundation/StringTable.h"
#include "Model/SnapManager.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/PointInput.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <new>

SolidEntity* gEditedCone = nullptr;
ConeDefaults gConeDefaults;
SolidEntity* gEditedCylinder = nullptr;
ConeDefaults gCylinderDefaults;

namespace {

constexpr int16_t kPrimitivePalette = 25, kMainCell = 18;

struct ConeMode {
    uint32_t prompt;
    int32_t helpId;
    int32_t points;
    uint8_t subtype;
    PromptFieldCallback callback;
    int16_t changeText, createText;
};

const ConeMode kConeModes[3] = {
    {1079, 345, 1, 160, ConeFieldsOnePoint, 1072, 1073},
    {1080, 190, 2, 161, ConeFieldsTwoPoint, 1074, 1075},
    {1081, 346, 3, 162, ConeFieldsThreePoint, 1076, 1077},
};

const ConeMode kCylinderModes[3] = {
    {1093, 343, 1, 140, CylinderFieldsOnePoint, 1086, 1087},
    {1094, 189, 2, 141, CylinderFieldsTwoPoint, 1088, 1089},
    {1095, 344, 3, 142, CylinderFieldsThreePoint, 1090, 1091},
};

const SolidCommandMode kConeSubTools[3] = {
    {u"CONEUIO_1PT.bmp", 1083},
    {u"CONEUIO_2PT.bmp", 1084},
    {u"CONEUIO_3PT.bmp", 1085},
};

const SolidCommandMode kCylinderSubTools[3] = {
    {u"CYLINDERUIO_1PT.bmp", 1096},
    {u"CYLINDERUIO_2PT.bmp", 1097},
    {u"CYLINDERUIO_3PT.bmp", 1098},
};

// The cone and the cylinder are built alike: the same modes, fields and checks with their own numbers,
// defaults and edited solid. The cylinder's top radius is its base radius.
struct RoundSolid {
    const ConeMode* modes;
    ConeDefaults& defaults;
    SolidEntity*& edited;
    int16_t boxText;
    int16_t creationText;
    bool cylinder;
};

const RoundSolid kCone{kConeModes, gConeDefaults, gEditedCone, 1082, 1078, false};
const RoundSolid kCylinder{kCylinderModes, gCylinderDefaults, gEditedCylinder, 3359, 1092, true};

using MakeDefault = SolidEntity* (*)();
const MakeDefault kDefaultCones[3] = {MakeDefaultSolid<ConeSolid, 160>, MakeDefaultSolid<ConeSolid, 161>,
                                      MakeDefaultSolid<ConeSolid, 162>};
const MakeDefault kDefaultCylinders[3] = {MakeDefaultSolid<CylinderSolid, 140>,
                                          MakeDefaultSolid<CylinderSolid, 141>,
                                          MakeDefaultSolid<CylinderSolid, 142>};

SolidEntity* MakeRound(const RoundSolid& kind, int16_t mode, const Vec3 points[3], const Vec3 frame[3]) {
    const ConeDefaults& d = kind.defaults;
    switch (mode) {
    case 0:
        if (kind.cylinder)
            return new (std::nothrow) CylinderSolid(points[0], d.radius, d.radius, d.height);
        return new (std::nothrow) ConeSolid(points[0], d.radius, d.height);
    case 1:
        if (kind.cylinder)
            return new (std::nothrow) CylinderSolid(points[0], points[1], d.radius, d.radius);
        return new (std::nothrow) ConeSolid(points[0], points[1], d.radius);
    default:
        if (kind.cylinder)
            return new (std::nothrow) CylinderSolid(points[0], points[1], d.height, frame[0], frame[1]);
        return new (std::nothrow) ConeSolid(points[0], points[1], d.height, frame[0], frame[1]);
    }
}

// Builds the solid of the mode from picked points and the defaults; null when it could not be made.
SolidEntity* BuildRound(const RoundSolid& kind, int16_t mode, const Vec3 points[3], const Vec3 frame[3]) {
    if (mode == 1) {
        double distance = 0;
        PointDistanceOut(points[0], points[1], distance);
        // Two points on each other make no solid, and no height to start the next one from either.
        if (distance > 0)
            kind.defaults.height = distance;
    }
    SolidEntity* solid = MakeRound(kind, mode, points, frame);
    Vec3 snapped[3];
    // On a face the solid stands on the face's normal; one that failed is not asked again, so that the
    // kernel's failure shows once.
    if (mode == 0 && solid && SolidHasBody(solid) && gSnapManager && gSnapManager->GetSnapFrame(snapped)) {
        solid->SetWorkPlaneAxes(&snapped[0], &snapped[1]);
        solid->Regenerate();
    }
    return solid;
}

void RoundSetFields(const RoundSolid& kind, int16_t mode, SolidEntity* solid);

// Shows why a typed size cannot make a cone and hands its field back to the user to correct.
void RefuseConeSize(uint32_t text, int field) {
    FocusPromptField(field);
    ShowMessageBox(1, StringRef(text).GetString(), StringRef(2388).GetString());
}

// The point fields and the two size fields of modes 0 and 1, read and checked. A diameter that is not
// positive, or no height, is refused with a message of ours before the kernel could report it in its
// own words; the height's sign says on which side of the base the cone stands.
bool ReadPointFormFields(const String* texts, Vec3& point, double& diameter, double& height) {
    point.Set(texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble());
    diameter = texts[3].ToDouble();
    height = texts[4].ToDouble();
    if (!(diameter >= kLeastSize)) {
        RefuseConeSize(3360, 3);
        return false;
    }
    if (!(std::fabs(height) >= kLeastSize)) {
        RefuseConeSize(3361, 4);
        return false;
    }
    return true;
}

// Typed values of modes 0 and 1: the solid on the bar changed, or a new one made.
void RoundFieldsPointForm(const RoundSolid& kind, const String* texts, int16_t flag, int16_t mode) {
    Vec3 point;
    double diameter = 0, height = 0;
    if (!ReadPointFormFields(texts, point, diameter, height))
        return;
    ConeDefaults& d = kind.defaults;
    d.radius = d.secondRadius = diameter / 2;
    d.height = height;
    if (flag != 0)
        return;
    const ConeMode& m = kind.modes[mode];
    const MakeDefault* defaults = kind.cylinder ? kDefaultCylinders : kDefaultCones;
    bool created = false;
    SolidEntity* solid =
        BeginTypedSolidChange(LiveEditedSolid(kind.edited, m.subtype - mode, m.subtype - mode + 2), m.subtype,
                              m.changeText, m.createText, defaults[mode], &created);
    if (!solid)
        return;
    solid->paramValues[0] = diameter / 2;
    // A cone being changed keeps its base's ratio and its top radius, which no field shows: typing its
    // height must not make a truncated or elliptic cone pointed and round.
    if (created || kind.cylinder) {
        solid->paramValues[1] = 1.0;
        solid->paramValues[2] = kind.cylinder ? diameter / 2 : 0.0;
    }
    solid->paramValues[3] = height;
    Vec3 points[2] = {point, point};
    if (mode == 1) {
        // A changed solid keeps its axis; a new one stands on the work plane.
        Vec3 axis{0, 0, 1};
        if (created) {
            if (gCurrentCoordSystem)
                gCurrentCoordSystem->GetZAxis(axis);
        } else {
            PrimitiveDirection(*solid, axis);
        }
        Vec3 along;
        points[1] = point + ScaleToLength(along, axis, height);
    }
    solid->SetPoints(points, mode + 1);
    // A creation that failed has been undone: the fields show the defaults then.
    const bool built = FinishTypedSolidChange(solid);
    RoundSetFields(kind, mode, built ? solid : nullptr);
}

void RoundFieldsThreePoint(const RoundSolid& kind, const String* texts, int16_t flag) {
    Vec3 x, y, z, origin;
    WorkPlane(x, y, z, origin);
    const Vec3 p0{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    const double d1 = texts[3].ToDouble(), d2 = texts[4].ToDouble(), h = texts[5].ToDouble();
    Vec3 along, p2 = p0;
    AcisAddPoints(p2, p2, ScaleToLength(along, x, d1));
    AcisAddPoints(p2, p2, ScaleToLength(along, y, d2));
    AcisAddPoints(p2, p2, ScaleToLength(along, z, h));
    Vec3 p1;
    ProjectPointToPlane(p1, p2, z, origin);
    Vec3 middle, foot;
    LerpPointOut(middle, 0.5, p0, p1);
    ProjectPointToLine(middle, p0, p0 + y, foot);
    const double radius = PointDistance(middle, foot);
    ProjectPointToLine(middle, p0, p0 + x, foot);
    const double secondRadius = PointDistance(middle, foot);
    double height = 0;
    PointDistanceOut(p2, p1, height);

    uint32_t error = 0;
    int field = 0;
    if (radius < kLeastSize) {
        error = 3356;
        field = 3;
    } else if (secondRadius < kLeastSize) {
        error = 3357;
        field = 4;
    } else if (height < kLeastSize) {
        error = 3358;
        field = 5;
    }
    if (!error) {
        ConeDefaults& d = kind.defaults;
        d.height = height;
        d.radius = radius;
        d.secondRadius = secondRadius;
        if (flag != 0)
            return;
        const ConeMode& m = kind.modes[2];
        SolidEntity* solid = BeginTypedSolidChange(LiveEditedSolid(kind.edited, m.subtype - 2, m.subtype),
                                                   m.subtype, m.changeText, m.createText,
                                                   (kind.cylinder ? kDefaultCylinders : kDefaultCones)[2]);
        if (!solid)
            return;
        // The three points define the solid; its values follow from them when it is rebuilt.
        const Vec3 points[3] = {p0, p1, p2};
        solid->SetPoints(points, 3);
        FinishTypedSolidChange(solid);
    }
    const uint32_t labelNumbers[6] = {134, 135, 136, 150, 151, 648};
    String labels[2 * kPromptFields];
    for (int i = 0; i < 6; ++i)
        labels[i] = StringRef(labelNumbers[i]).GetString();
    const double values[6] = {p0.x, p0.y, p0.z, d1, d2, h};
    const uint8_t types[6] = {5, 6, 7, kFieldLength, kFieldLength, kFieldLength};
    DefinePromptField(6, labels, values, types, -1);
    if (error) {
        SetActivePromptField(field);
        RefuseConeSize(error, field);
    }
}

void RoundCommand_Run(const RoundSolid& kind, int16_t mode) {
    if (mode < 0 || mode > 2)
        return;
    const ConeMode& m = kind.modes[mode];
    ConeDefaults& d = kind.defaults;
    SetHelpContext(m.helpId);
    RoundSetFields(kind, mode, nullptr);
    SetPromptCallback(m.callback);
    for (;;) {
        ShowPrompt(1, 0, StringRef(m.prompt).GetString());
        // One slot more than the points: a point list ended by Enter leaves the cursor point after them.
        Vec3 points[4];
        Vec3 frame[3];
        int32_t count = m.points;
        if (mode < 2) {
            int16_t button = 0;
            GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
        } else {
            count = AskPrimitiveBox(StringRef(kind.boxText).GetString(), points, &d.height, frame) ? 3 : 0;
            // Not a positive number, NaN included.
            if (!(d.height >= kLeastSize))
                d.height = 1.0;
        }
        if (gCommandState)
            break;
        if (count < m.points)
            continue;
        SolidEntity* solid = BuildRound(kind, mode, points, frame);
        if (solid && SolidHasBody(solid)) {
            AddPickedSolid(solid);
            RoundSetFields(kind, mode, solid);
            RecordSolidCreation(solid, kind.creationText);
        } else {
            // The kernel's report, when it failed, was the only message.
            delete solid;
        }
        if (gCommandState)
            break;
    }
    SetPromptCallback(nullptr);
}

void RoundSetFields(const RoundSolid& kind, int16_t mode, SolidEntity* solid) {
    ConeDefaults& d = kind.defaults;
    Vec3 point = CurrentWorkPlaneOrigin();
    double secondDiameter = 2 * d.secondRadius;
    if (solid) {
        d.radius = solid->paramValues[0];
        d.height = solid->paramValues[3];
        if (solid->pointCount > 0 && solid->points)
            point = solid->points[0];
        secondDiameter = 2 * solid->paramValues[1] * solid->paramValues[0];
    }
    String labels[2 * kPromptFields];
    double values[kPromptFields];
    uint8_t types[kPromptFields];
    int count = 0;
    auto add = [&](uint32_t label, double value, uint8_t type) {
        labels[count] = StringRef(label).GetString();
        values[count] = value;
        types[count] = type;
        ++count;
    };
    add(134, point.x, 5);
    add(135, point.y, 6);
    add(136, point.z, 7);
    if (mode == 2) {
        add(150, 2 * d.radius, kFieldLength);
        add(151, secondDiameter, kFieldLength);
    } else {
        add(137, 2 * d.radius, kFieldLength);
    }
    add(648, d.height, kFieldLength);
    DefinePromptField(count, labels, values, types, -1);
    SetActivePromptField(count - 1);
}

void RoundCommand_Edit(const RoundSolid& kind, SolidEntity* solid) {
    const int first = kind.modes[0].subtype;
    if (!solid || solid->attributes.subtype < first || solid->attributes.subtype > first + 2)
        return;
    kind.edited = solid;
    const int16_t mode = int16_t(solid->attributes.subtype - first);
    AttachPromptEntity(solid);
    RoundSetFields(kind, mode, solid);
    SetPromptCallback(kind.modes[mode].callback);
    SetActivePromptField(0);
}

// The metric defaults of the run's first use.
void TakeFirstUseDefaults(ConeDefaults& d) {
    if (!d.firstUse)
        return;
    d.firstUse = false;
    if (PreferredUnitIsMetric())
        d.radius = d.secondRadius = d.height = PreferredUnitDefault(10, 1.0);
}

} // namespace

void ConeCommand() {
    gEditedCone = nullptr;
    TakeFirstUseDefaults(gConeDefaults);
    static const SolidCommandSpec spec{u"coneuio", kConeSubTools,  3, 2, 345, kPrimitivePalette, 3,
                                       kMainCell,  ConeCommand_Run};
    RunSolidCommand(spec);
}

void ConeCommand_Run(int16_t mode) {
    RoundCommand_Run(kCone, mode);
}

void ConeCommand_SetFields(int16_t mode, SolidEntity* cone) {
    RoundSetFields(kCone, mode, cone);
}

void ConeCommand_Edit(SolidEntity* cone) {
    RoundCommand_Edit(kCone, cone);
}

void ConeFieldsOnePoint(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    RoundFieldsPointForm(kCone, texts, mode, 0);
}

void ConeFieldsTwoPoint(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    RoundFieldsPointForm(kCone, texts, mode, 1);
}

void ConeFieldsThreePoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    RoundFieldsThreePoint(kCone, texts, flag);
}

void CylinderCommand() {
    TakeFirstUseDefaults(gCylinderDefaults);
    static const SolidCommandSpec spec{u"cylinderuio", kCylinderSubTools,  3, 1, 189, kPrimitivePalette, 2,
                                       kMainCell,      CylinderCommand_Run};
    RunSolidCommand(spec);
}

void CylinderCommand_Run(int16_t mode) {
    RoundCommand_Run(kCylinder, mode);
}

void CylinderCommand_SetFields(int16_t mode, SolidEntity* cylinder) {
    RoundSetFields(kCylinder, mode, cylinder);
}

void CylinderCommand_Edit(SolidEntity* cylinder) {
    RoundCommand_Edit(kCylinder, cylinder);
}

void CylinderFieldsOnePoint(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    RoundFieldsPointForm(kCylinder, texts, mode, 0);
}

void CylinderFieldsTwoPoint(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    RoundFieldsPointForm(kCylinder, texts, mode, 1);
}

void CylinderFieldsThreePoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    RoundFieldsThreePoint(kCylinder, texts, flag);
}
