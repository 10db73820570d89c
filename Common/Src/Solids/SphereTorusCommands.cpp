// The sphere and torus commands: their modes, their prompt-bar fields and the field callbacks.
#include "Curves/HelpContext.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/SnapManager.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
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

// Places spheres and tori from picked points and from values typed in the prompt bar. The Run
// loops build a solid from each pick, add it to the drawing and show its values in the fields. The
// field callbacks take the typed texts, begin a change on the edited or a default solid, set its
// points and finish the change. Both paths share gSphereTorusDefaults, so a size typed in the
// fields is what the next pick is built with. The mode, 0 to 2, indexes the mode tables and, added
// to 100 or 150, gives the solid's subtype.
SphereTorusDefaults gSphereTorusDefaults;
// Set by SphereCommand_Edit and cleared when SphereCommand starts. BeginSphere passes it through
// LiveEditedSolid with the expected subtype instead of using the pointer directly.
SolidEntity* gEditedSphere = nullptr;
SolidEntity* gEditedTorus = nullptr;

namespace {

// What one mode's loop needs. A pick that brings fewer than points points builds nothing, and
// callback receives the typed fields while the mode runs.
struct PrimitiveMode {
    uint32_t prompt;
    int32_t helpId;
    int32_t points;
    PromptFieldCallback callback;
};

// The row is the mode and 100 plus the row is the subtype, so the order must match kDefaultSpheres
// and kSphereTexts. Row 2 asks for two points only: the first point and one on the sphere.
const PrimitiveMode kSphereModes[3] = {
    {1351, 186, 1, SphereFieldsOnePoint},
    {1352, 339, 2, SphereFieldsTwoPoint},
    {1353, 340, 2, SphereFieldsThreePoint},
};

// Rows run in step with subtypes 150 to 152. In row 2 the three points come from AskPrimitiveBox,
// not from a plain point pick.
const PrimitiveMode kTorusModes[3] = {
    {1366, 348, 1, TorusFieldsOnePoint},
    {1367, 349, 2, TorusFieldsTwoPoint},
    {1368, 191, 3, TorusFieldsThreePoint},
};

const SolidCommandMode kSphereSubTools[3] = {
    {u"SPHERE_1PT.bmp", 1354},
    {u"SPHERE_2PT.bmp", 1355},
    {u"SPHERE_3PT.bmp", 1356},
};

const SolidCommandMode kTorusSubTools[3] = {
    {u"TORUSUIO_1PT.bmp", 1370},
    {u"TORUSUIO_2PT.bmp", 1371},
    {u"TORUSUIO_3PT.bmp", 1372},
};

// Reads three consecutive texts. Forms with six fields call it a second time with texts + 3 to get
// the offset.
Vec3 ReadPoint(const String* texts) {
    return Vec3{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
}

// A point and one size, or a point and an offset.
void DefinePointFields(const uint32_t* labels, const uint8_t* types, int count, const Vec3& point,
                       const double* rest, int focus) {
    // There is room for six fields, so count must not exceed 6. Only count - 3 values of rest are
    // read; with a count of 4 the address of a single double will do.
    double values[6] = {point.x, point.y, point.z, 0, 0, 0};
    for (int i = 3; i < count; ++i)
        values[i] = rest[i - 3];
    DefineFields(count, labels, values, types, focus);
}

void DefineSphereFields(int16_t mode, const Vec3& centre, const double* rest) {
    static const uint32_t kOneLabels[4] = {134, 135, 136, 137};
    static const uint8_t kOneTypes[4] = {5, 6, 7, kFieldLength};
    static const uint32_t kLabels[6] = {134, 135, 136, 150, 151, 152};
    static const uint8_t kTypes[6] = {5, 6, 7, 8, 9, 10};
    // Mode 0 shows four fields and starts in field 3, the diameter. The other modes show the
    // centre and an offset and start in field 0.
    if (mode == 0)
        DefinePointFields(kOneLabels, kOneTypes, 4, centre, rest, 3);
    else
        DefinePointFields(kLabels, kTypes, 6, centre, rest, 0);
}

void DefineTorusFields(int16_t mode, const Vec3& centre, const double* rest) {
    static const uint32_t kRoundLabels[5] = {134, 135, 136, 1364, 1365};
    static const uint8_t kRoundTypes[5] = {5, 6, 7, kFieldLength, kFieldLength};
    static const uint32_t kLabels[6] = {134, 135, 136, 150, 151, 3371};
    static const uint8_t kTypes[6] = {5, 6, 7, 8, 9, 10};
    // Here mode 2 is the one with an offset, starting in field 5, its last component. Modes 0 and
    // 1 share the form with two diameters and start in the major one.
    if (mode == 2)
        DefinePointFields(kLabels, kTypes, 6, centre, rest, 5);
    else
        DefinePointFields(kRoundLabels, kRoundTypes, 5, centre, rest, 3);
}

// Indexed by mode; the number in each template argument must be 100 plus its index, the subtype
// that BeginSphere asks for.
SolidEntity* (*const kDefaultSpheres[3])() = {MakeDefaultSolid<SphereSolid, 100>,
                                              MakeDefaultSolid<SphereSolid, 101>,
                                              MakeDefaultSolid<SphereSolid, 102>};
SolidEntity* (*const kDefaultTori[3])() = {
    MakeDefaultSolid<TorusSolid, 150>, MakeDefaultSolid<TorusSolid, 151>, MakeDefaultSolid<TorusSolid, 152>};

const int16_t kSphereTexts[3][2] = {{1344, 1345}, {1346, 1347}, {1348, 1349}};
const int16_t kTorusTexts[3][2] = {{1357, 1358}, {1359, 1360}, {1361, 1362}};

// The mode is not checked here, so it must be 0 to 2. Mode 1, for example, asks for subtype 101
// both for the edited sphere and for a default one. Callers stop on null before they touch points.
SolidEntity* BeginSphere(int16_t mode) {
    return BeginTypedSolidChange(LiveEditedSolid(gEditedSphere, 100 + mode, 100 + mode), 100 + mode,
                                 kSphereTexts[mode][0], kSphereTexts[mode][1], kDefaultSpheres[mode]);
}

SolidEntity* BeginTorus(int16_t mode) {
    return BeginTypedSolidChange(LiveEditedSolid(gEditedTorus, 150 + mode, 150 + mode), 150 + mode,
                                 kTorusTexts[mode][0], kTorusTexts[mode][1], kDefaultTori[mode]);
}

// The sphere of modes 1 and 2 from a centre and a typed offset.
void SphereFieldsOffset(const String* texts, int16_t flag, int16_t mode) {
    // Nothing is stored before this test, unlike in the callbacks with diameters, so a nonzero
    // flag has no effect at all here.
    if (flag != 0)
        return;
    const Vec3 centre = ReadPoint(texts);
    const Vec3 offset = ReadPoint(texts + 3);
    // The offset is refused only when all three components are too small; one sizable component is
    // enough to give the sphere a radius.
    if (std::fabs(offset.x) < kLeastSize && std::fabs(offset.y) < kLeastSize &&
        std::fabs(offset.z) < kLeastSize)
        return;
    Vec3 second = centre + offset;
    if (mode == 2) {
        // The point is on the sphere's base plane: one above or below the work plane is brought into it.
        Vec3 x, y, z, origin;
        WorkPlane(x, y, z, origin);
        // The height is measured from the centre, so the point ends level with the centre. With z
        // = (0, 0, 1), centre (0, 0, 0) and offset (3, 4, 2), h is 2 and the second point becomes
        // (3, 4, 0).
        const double h = Dot(second - centre, z);
        if (std::fabs(h) >= 1e-5)
            second = second - h * z;
    }
    SolidEntity* sphere = BeginSphere(mode);
    if (!sphere)
        return;
    const Vec3 points[2] = {centre, second};
    sphere->SetPoints(points, 2);
    const bool built = FinishTypedSolidChange(sphere);
    // After a failed change null is passed, which puts the work plane's origin and a zero offset
    // back into the fields.
    SphereCommand_SetFields(mode, built ? sphere : nullptr);
}

// Major and minor diameter of modes 0 and 1: both sizable, the major the larger.
bool ReadTorusDiameters(const String* texts, double& major, double& minor) {
    // Signs are dropped, so -4 counts as 4. Both outputs are written even when the test fails,
    // which is why the caller passes locals and not the defaults themselves.
    major = std::fabs(texts[3].ToDouble());
    minor = std::fabs(texts[4].ToDouble());
    return major >= kLeastSize && minor >= kLeastSize && major > minor;
}

// Serves modes 0 and 1. The diameters become default radii before the flag is looked at, so a
// nonzero flag still changes what the next pick builds: 4 and 1 are stored as 2 and 0.5.
void TorusFieldsRound(const String* texts, int16_t flag, int16_t mode) {
    double major = 0, minor = 0;
    if (!ReadTorusDiameters(texts, major, minor))
        return;
    SphereTorusDefaults& d = gSphereTorusDefaults;
    d.torusMajorRadius = major / 2;
    d.torusMinorRadius = minor / 2;
    if (flag != 0)
        return;
    const Vec3 centre = ReadPoint(texts);
    SolidEntity* torus = BeginTorus(mode);
    if (!torus)
        return;
    torus->paramValues[0] = d.torusMajorRadius;
    torus->paramValues[1] = d.torusMinorRadius;
    // Mode 0 is fixed by its centre alone. Mode 1 also needs a point on the major circle, laid out
    // along the torus's own x axis so that typing a new size does not turn it.
    if (mode == 0) {
        torus->SetPoints(&centre, 1);
    } else {
        Vec3 along;
        const Vec3 points[2] = {centre, centre + ScaleToLength(along, torus->xAxis, d.torusMajorRadius)};
        torus->SetPoints(points, 2);
    }
    FinishTypedSolidChange(torus);
    // The radii are read back from the torus, so the defaults and the fields shown next hold the
    // values it ended up with.
    if (mode == 1) {
        d.torusMajorRadius = torus->paramValues[0];
        d.torusMinorRadius = torus->paramValues[1];
    }
    const double diameters[2] = {2 * d.torusMajorRadius, 2 * d.torusMinorRadius};
    DefineTorusFields(mode, centre, diameters);
}

} // namespace

void SphereCommand() {
    // Values typed during this command must not reach a sphere left over from an earlier edit.
    gEditedSphere = nullptr;
    SphereTorusDefaults& d = gSphereTorusDefaults;
    // The metric default is set once only; on later starts the diameter last typed by the user is
    // kept.
    if (d.sphereFirstUse) {
        d.sphereFirstUse = false;
        if (PreferredUnitIsMetric())
            d.sphereDiameter = PreferredUnitDefault(10, 1.0);
    }
    static const SolidCommandSpec spec{u"spheruio_sphere", kSphereSubTools, 3, 0, 186, 25, 0, 18,
                                       SphereCommand_Run};
    RunSolidCommand(spec);
}

// Repeats the pick until gCommandState is set. The callback is installed for the length of the
// loop, so sizes typed between picks take effect on the next one.
void SphereCommand_Run(int16_t mode) {
    if (mode < 0 || mode > 2)
        return;
    const PrimitiveMode& m = kSphereModes[mode];
    SetHelpContext(m.helpId);
    SphereCommand_SetFields(mode, nullptr);
    SetPromptCallback(m.callback);
    for (;;) {
        ShowPrompt(1, 0, StringRef(m.prompt).GetString());
        Vec3 points[4];
        // The pick writes the number of points it got into count, so the wanted number is set
        // again on each pass.
        int32_t count = m.points;
        int16_t button = 0;
        GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
        // Tested before the count, so a command change ends the loop even when points came with
        // it.
        if (gCommandState)
            break;
        if (count < m.points)
            continue;
        SphereSolid* sphere = nullptr;
        // The default diameter is read on each pass and halved, 10 giving a radius of 5. Mode 1
        // passes the vector between the points, while mode 2 passes the second point itself.
        if (mode == 0)
            sphere = new (std::nothrow) SphereSolid(points[0], gSphereTorusDefaults.sphereDiameter / 2);
        else if (mode == 1)
            sphere = new (std::nothrow) SphereSolid(points[0], points[1] - points[0]);
        else
            sphere = new (std::nothrow) SphereSolid(points[0], points[1], SphereSolid::ThroughPoint{});
        if (sphere && SolidHasBody(sphere)) {
            AddPickedSolid(sphere);
            SphereCommand_SetFields(mode, sphere);
            RecordSolidCreation(sphere, 1350);
        } else {
            // The kernel's report, when it failed, was the only message.
            delete sphere;
        }
        if (gCommandState)
            break;
    }
    // Fields typed after the loop must no longer reach the sphere callbacks.
    SetPromptCallback(nullptr);
}

// Without a sphere it shows the work plane's origin with the default diameter in mode 0 and a zero
// offset otherwise. With one, mode 0 doubles the stored radius and the others show point 1 less
// the centre: (1, 1, 0) and (4, 1, 0) show 3, 0, 0.
void SphereCommand_SetFields(int16_t mode, SolidEntity* sphere) {
    Vec3 centre = CurrentWorkPlaneOrigin();
    double rest[3] = {gSphereTorusDefaults.sphereDiameter, 0, 0};
    if (mode != 0)
        rest[0] = 0;
    if (sphere && sphere->points && sphere->pointCount > 0) {
        centre = sphere->points[0];
        if (mode == 0) {
            rest[0] = 2 * sphere->paramValues[0];
        } else if (sphere->pointCount > 1) {
            const Vec3 offset = sphere->points[1] - centre;
            rest[0] = offset.x;
            rest[1] = offset.y;
            rest[2] = offset.z;
        }
    }
    DefineSphereFields(mode, centre, rest);
}

void SphereCommand_Edit(SolidEntity* sphere) {
    // Stored before the subtype is tested, so null or a solid of another subtype also replaces the
    // previous edit target.
    gEditedSphere = sphere;
    if (!sphere || sphere->attributes.subtype < 100 || sphere->attributes.subtype > 102)
        return;
    const int16_t mode = int16_t(sphere->attributes.subtype - 100);
    AttachPromptEntity(sphere);
    SphereCommand_SetFields(mode, sphere);
    SetPromptCallback(kSphereModes[mode].callback);
    SetActivePromptField(0);
}

void SphereFieldsOnePoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double diameter = std::fabs(texts[3].ToDouble());
    // Written as a negated comparison so that a value that is not a number is refused as well.
    if (!(diameter >= kLeastSize))
        return;
    // Stored before the flag test: a nonzero flag updates the default and builds nothing.
    gSphereTorusDefaults.sphereDiameter = diameter;
    if (flag != 0)
        return;
    const Vec3 centre = ReadPoint(texts);
    SolidEntity* sphere = BeginSphere(0);
    if (!sphere)
        return;
    sphere->paramValues[0] = diameter / 2;
    sphere->SetPoints(&centre, 1);
    FinishTypedSolidChange(sphere);
    // The address of the one diameter is enough, since mode 0 reads a single value after the
    // centre.
    DefineSphereFields(0, centre, &diameter);
}

void SphereFieldsTwoPoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    SphereFieldsOffset(texts, flag, 1);
}

void SphereFieldsThreePoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    SphereFieldsOffset(texts, flag, 2);
}

void TorusCommand() {
    SphereTorusDefaults& d = gSphereTorusDefaults;
    if (d.torusFirstUse) {
        d.torusFirstUse = false;
        if (PreferredUnitIsMetric()) {
            d.torusMajorRadius = PreferredUnitDefault(10, 0.5);
            d.torusMinorRadius = PreferredUnitDefault(5, 0.125);
        }
    }
    static const SolidCommandSpec spec{u"torusuio_torus", kTorusSubTools, 3, 1, 348, 25, 4, 18,
                                       TorusCommand_Run};
    RunSolidCommand(spec);
}

void TorusCommand_Run(int16_t mode) {
    // Cleared before the mode test, so even a refused mode forgets the torus edited earlier.
    gEditedTorus = nullptr;
    if (mode < 0 || mode > 2)
        return;
    SphereTorusDefaults& d = gSphereTorusDefaults;
    const PrimitiveMode& m = kTorusModes[mode];
    SetHelpContext(m.helpId);
    TorusCommand_SetFields(mode, nullptr);
    SetPromptCallback(m.callback);
    for (;;) {
        ShowPrompt(1, 0, StringRef(m.prompt).GetString());
        Vec3 points[4];
        Vec3 frame[3];
        int32_t count = m.points;
        // The box of mode 2 counts as three points when it is completed and as none when it is
        // not, so the count test below sends a broken-off box back to the prompt.
        if (mode < 2) {
            int16_t button = 0;
            GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
        } else {
            // The measured distance becomes the tube's radius.
            count = AskPrimitiveBox(StringRef(1369).GetString(), points, &d.torusMinorRadius, frame) ? 3 : 0;
        }
        if (gCommandState)
            break;
        if (count < m.points)
            continue;
        TorusSolid* torus = nullptr;
        if (mode == 0) {
            torus = new (std::nothrow) TorusSolid(points[0], d.torusMajorRadius, d.torusMinorRadius);
            Vec3 snapped[3];
            // The torus is built first and then turned into the snap frame, when there is one; the
            // new axes need a second Regenerate to show in the body.
            if (torus && SolidHasBody(torus) && gSnapManager && gSnapManager->GetSnapFrame(snapped)) {
                torus->SetFrameAxes(snapped[0], snapped[1]);
                torus->Regenerate();
            }
        } else if (mode == 1) {
            torus = new (std::nothrow) TorusSolid(points[0], points[1] - points[0]);
            if (torus && SolidHasBody(torus)) {
                // The constructor made the tube a quarter of the picked radius; the default
                // replaces it. With a default of 0.5 a picked radius of 2 goes on to the second
                // build, while a picked radius of 0.5 or less is dropped.
                torus->paramValues[1] = d.torusMinorRadius;
                // A tube that does not fit inside the picked radius cannot be built; the body of the
                // first build would stand for a torus the fields do not describe.
                if (d.torusMinorRadius >= torus->paramValues[0] || torus->Regenerate() <= 0) {
                    delete torus;
                    torus = nullptr;
                }
            }
        } else {
            // The box's third point is not passed: the constructor works it out from the tube
            // radius and the two frame axes.
            torus =
                new (std::nothrow) TorusSolid(points[0], points[1], d.torusMinorRadius, frame[0], frame[1]);
        }
        if (torus && SolidHasBody(torus)) {
            AddPickedSolid(torus);
            TorusCommand_SetFields(mode, torus);
            RecordSolidCreation(torus, 1363);
        } else {
            // Also reached with null, after a failed allocation or a tube that did not fit;
            // deleting null does nothing.
            delete torus;
        }
        if (gCommandState)
            break;
    }
    SetPromptCallback(nullptr);
}

// More than a display routine: in mode 2, given a torus with three points, it also overwrites the
// default radii. In the other modes the defaults are only read.
void TorusCommand_SetFields(int16_t mode, SolidEntity* torus) {
    SphereTorusDefaults& d = gSphereTorusDefaults;
    Vec3 centre = CurrentWorkPlaneOrigin();
    double rest[3] = {0, 0, 0};
    if (mode != 2) {
        rest[0] = 2 * d.torusMajorRadius;
        rest[1] = 2 * d.torusMinorRadius;
    }
    if (torus && torus->points && torus->pointCount > 0) {
        centre = torus->points[0];
        if (mode != 2) {
            rest[0] = 2 * torus->paramValues[0];
            rest[1] = 2 * torus->paramValues[1];
        } else if (torus->pointCount > 2) {
            const Vec3 offset = torus->points[2] - centre;
            rest[0] = offset.x;
            rest[1] = offset.y;
            rest[2] = offset.z;
            // The box's corner, seen on the work plane, gives the radii the next torus starts from.
            Vec3 x, y, z, origin;
            WorkPlane(x, y, z, origin);
            // On the x-y plane an offset of (3, 2, 0.5) gives a major radius of 2, the smaller
            // side, and a minor radius of 0.5, the height.
            d.torusMajorRadius = std::fmin(std::fabs(Dot(offset, x)), std::fabs(Dot(offset, y)));
            d.torusMinorRadius = std::fabs(Dot(offset, z));
        }
    }
    DefineTorusFields(mode, centre, rest);
}

void TorusCommand_Edit(SolidEntity* torus) {
    gEditedTorus = torus;
    if (!torus || torus->attributes.subtype < 150 || torus->attributes.subtype > 152)
        return;
    const int16_t mode = int16_t(torus->attributes.subtype - 150);
    AttachPromptEntity(torus);
    TorusCommand_SetFields(mode, torus);
    SetPromptCallback(kTorusModes[mode].callback);
}

void TorusFieldsOnePoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    TorusFieldsRound(texts, flag, 0);
}

void TorusFieldsTwoPoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    TorusFieldsRound(texts, flag, 1);
}

void TorusFieldsThreePoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const Vec3 centre = ReadPoint(texts);
    const Vec3 offset = ReadPoint(texts + 3);
    if (flag != 0)
        return;
    Vec3 x, y, z, origin;
    WorkPlane(x, y, z, origin);
    uint32_t error = 0;
    int field = 0;
    // The sides are tested in the order x, y, z and the first one too small picks the message and
    // the field. The comparisons are negated so that a value that is not a number fails too.
    if (!(std::fabs(Dot(offset, x)) >= kLeastSize)) {
        error = 3356;
        field = 3;
    } else if (!(std::fabs(Dot(offset, y)) >= kLeastSize)) {
        error = 3357;
        field = 4;
    } else if (!(std::fabs(Dot(offset, z)) >= kLeastSize)) {
        error = 3370;
        field = 5;
    }
    const double typed[3] = {offset.x, offset.y, offset.z};
    if (error) {
        // The typed values are shown again so that the user can correct them. Defining the fields
        // puts the focus in field 5, so the faulty field is made active afterwards.
        DefineTorusFields(2, centre, typed);
        SetActivePromptField(field);
        ShowMessageBox(1, StringRef(error).GetString(), StringRef(2388).GetString());
        return;
    }
    SolidEntity* torus = BeginTorus(2);
    if (!torus)
        return;
    const Vec3 corner = centre + offset;
    Vec3 onPlane;
    // The middle point is the corner dropped onto the work plane. With the x-y plane, centre (0,
    // 0, 0) and offset (3, 2, 0.5), the corner is (3, 2, 0.5) and the middle point (3, 2, 0).
    ProjectPointToPlane(onPlane, corner, z, origin);
    const Vec3 points[3] = {centre, onPlane, corner};
    torus->SetPoints(points, 3);
    // Unlike in modes 0 and 1, the defaults change only after a successful build, because the
    // radii are not typed but come from the finished torus.
    if (FinishTypedSolidChange(torus)) {
        gSphereTorusDefaults.torusMajorRadius = torus->paramValues[0];
        gSphereTorusDefaults.torusMinorRadius = torus->paramValues[1];
    }
    DefineTorusFields(2, centre, typed);
}
