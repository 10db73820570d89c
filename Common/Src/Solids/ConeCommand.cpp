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

namespace {

constexpr double kLeastSize = 1e-6;
constexpr int16_t kConePalette = 25, kConeCell = 3, kMainCell = 18;
constexpr int32_t kConeHelp = 345;

struct ConeMode {
    uint32_t prompt;
    int32_t helpId;
    int32_t points;
    uint8_t subtype;
    PromptFieldCallback callback;
    int16_t changeText, createText;
};

const ConeMode kModes[3] = {
    {1079, 345, 1, 160, ConeFieldsOnePoint, 1072, 1073},
    {1080, 190, 2, 161, ConeFieldsTwoPoint, 1074, 1075},
    {1081, 346, 3, 162, ConeFieldsThreePoint, 1076, 1077},
};

const SolidCommandMode kSubTools[3] = {
    {u"CONEUIO_1PT.bmp", 1083},
    {u"CONEUIO_2PT.bmp", 1084},
    {u"CONEUIO_3PT.bmp", 1085},
};

Vec3 WorkPlaneOrigin() {
    Vec3 origin{0, 0, 0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetOrigin(origin);
    return origin;
}

// The work plane's axes and origin; the world's without a coordinate system.
void WorkPlane(Vec3& x, Vec3& y, Vec3& z, Vec3& origin) {
    x.Set(1, 0, 0);
    y.Set(0, 1, 0);
    z.Set(0, 0, 1);
    origin.Set(0, 0, 0);
    if (!gCurrentCoordSystem)
        return;
    gCurrentCoordSystem->GetXAxis(x);
    gCurrentCoordSystem->GetYAxis(y);
    gCurrentCoordSystem->GetZAxis(z);
    gCurrentCoordSystem->GetOrigin(origin);
}

SolidEntity* MakeDefaultCone(int subtype) {
    return new (std::nothrow) ConeSolid(subtype);
}

SolidEntity* DefaultOnePointCone() {
    return MakeDefaultCone(160);
}

SolidEntity* DefaultTwoPointCone() {
    return MakeDefaultCone(161);
}

SolidEntity* DefaultThreePointCone() {
    return MakeDefaultCone(162);
}

// Builds the cone of the mode from picked points and the defaults; null when it could not be made.
ConeSolid* BuildCone(int16_t mode, const Vec3 points[3], const Vec3 frame[3]) {
    ConeDefaults& d = gConeDefaults;
    switch (mode) {
    case 0: {
        auto* cone = new (std::nothrow) ConeSolid(points[0], d.radius, d.height);
        Vec3 snapped[3];
        // On a face the cone stands on the face's normal; a cone that failed is not asked again, so that
        // the kernel's failure shows once.
        if (cone && SolidHasBody(cone) && gSnapManager && gSnapManager->GetSnapFrame(snapped)) {
            cone->SetWorkPlaneAxes(&snapped[0], &snapped[1]);
            cone->Regenerate();
        }
        return cone;
    }
    case 1: {
        double distance = 0;
        PointDistanceOut(points[0], points[1], distance);
        // Two points on each other make no cone, and no height to start the next one from either.
        if (distance > 0)
            d.height = distance;
        return new (std::nothrow) ConeSolid(points[0], points[1], d.radius);
    }
    default:
        return new (std::nothrow) ConeSolid(points[0], points[1], d.height, frame[0], frame[1]);
    }
}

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

// Typed values of modes 0 and 1: the cone on the bar changed, or a new one made.
void ConeFieldsPointForm(const String* texts, int16_t flag, int16_t mode) {
    Vec3 point;
    double diameter = 0, height = 0;
    if (!ReadPointFormFields(texts, point, diameter, height))
        return;
    gConeDefaults.radius = gConeDefaults.secondRadius = diameter / 2;
    gConeDefaults.height = height;
    if (flag != 0)
        return;
    const ConeMode& m = kModes[mode];
    bool created = false;
    SolidEntity* cone =
        BeginTypedSolidChange(gEditedCone, m.subtype, m.changeText, m.createText,
                              mode == 0 ? DefaultOnePointCone : DefaultTwoPointCone, &created);
    if (!cone)
        return;
    cone->paramValues[0] = diameter / 2;
    cone->paramValues[1] = 1.0;
    cone->paramValues[2] = 0.0;
    cone->paramValues[3] = height;
    Vec3 points[2] = {point, point};
    if (mode == 1) {
        // A changed cone keeps its axis; a new one stands on the work plane.
        Vec3 axis{0, 0, 1};
        if (created) {
            if (gCurrentCoordSystem)
                gCurrentCoordSystem->GetZAxis(axis);
        } else {
            static_cast<ConeSolid*>(cone)->GetDirection(axis);
        }
        Vec3 along;
        points[1] = point + ScaleToLength(along, axis, height);
    }
    cone->SetPoints(points, mode + 1);
    FinishTypedSolidChange(cone);
    ConeCommand_SetFields(mode, cone);
}

} // namespace

void ConeCommand() {
    gEditedCone = nullptr;
    if (gConeDefaults.firstUse) {
        gConeDefaults.firstUse = false;
        if (PreferredUnitIsMetric())
            gConeDefaults.radius = gConeDefaults.secondRadius = gConeDefaults.height =
                PreferredUnitDefault(10, 1.0);
    }
    static const SolidCommandSpec spec{u"coneuio", kSubTools,      3, 2, kConeHelp, kConePalette, kConeCell,
                                       kMainCell,  ConeCommand_Run};
    RunSolidCommand(spec);
}

void ConeCommand_Run(int16_t mode) {
    if (mode < 0 || mode > 2)
        return;
    const ConeMode& m = kModes[mode];
    SetHelpContext(m.helpId);
    ConeCommand_SetFields(mode, nullptr);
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
            count =
                AskPrimitiveBox(StringRef(1082).GetString(), points, &gConeDefaults.height, frame) ? 3 : 0;
            // Not a positive number, NaN included.
            if (!(gConeDefaults.height >= kLeastSize))
                gConeDefaults.height = 1.0;
        }
        if (gCommandState)
            break;
        if (count < m.points)
            continue;
        ConeSolid* cone = BuildCone(mode, points, frame);
        if (cone && SolidHasBody(cone)) {
            AddPickedSolid(cone);
            ConeCommand_SetFields(mode, cone);
            RecordSolidCreation(cone, 1078);
        } else {
            // The kernel's report, when it failed, was the only message.
            delete cone;
        }
        if (gCommandState)
            break;
    }
    SetPromptCallback(nullptr);
}

void ConeCommand_SetFields(int16_t mode, SolidEntity* cone) {
    ConeDefaults& d = gConeDefaults;
    Vec3 point = WorkPlaneOrigin();
    double secondDiameter = 2 * d.secondRadius;
    if (cone) {
        d.radius = cone->paramValues[0];
        d.height = cone->paramValues[3];
        if (cone->pointCount > 0 && cone->points)
            point = cone->points[0];
        secondDiameter = 2 * cone->paramValues[1] * cone->paramValues[0];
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

void ConeCommand_Edit(SolidEntity* cone) {
    if (!cone || cone->attributes.subtype < 160 || cone->attributes.subtype > 162)
        return;
    gEditedCone = cone;
    const int16_t mode = int16_t(cone->attributes.subtype - 160);
    AttachPromptEntity(cone);
    ConeCommand_SetFields(mode, cone);
    SetPromptCallback(kModes[mode].callback);
    SetActivePromptField(0);
}

void ConeFieldsOnePoint(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    ConeFieldsPointForm(texts, mode, 0);
}

void ConeFieldsTwoPoint(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    ConeFieldsPointForm(texts, mode, 1);
}

void ConeFieldsThreePoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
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
        gConeDefaults.height = height;
        gConeDefaults.radius = radius;
        gConeDefaults.secondRadius = secondRadius;
        if (flag != 0)
            return;
        const ConeMode& m = kModes[2];
        SolidEntity* cone =
            BeginTypedSolidChange(gEditedCone, m.subtype, m.changeText, m.createText, DefaultThreePointCone);
        if (!cone)
            return;
        // The three points define the cone; its values follow from them when it is rebuilt.
        const Vec3 points[3] = {p0, p1, p2};
        cone->SetPoints(points, 3);
        FinishTypedSolidChange(cone);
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
