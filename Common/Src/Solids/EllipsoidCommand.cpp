// The ellipsoid command: its modes, its prompt-bar fields and their one callback.
#include "Curves/HelpContext.h"
#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/PrimitiveCommands.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SolidServices.h"
#include "UserIo/PointInput.h"

#include <cmath>
#include <new>

// Builds ellipsoids from picked points or from typed values and keeps the prompt-bar fields in
// step with them. EllipsoidCommand_Run handles the picking; EllipsoidFieldsCallback handles the
// typing, and works on the solid in gEditedEllipsoid or on a newly made one. Both share
// gEllipsoidDefaults, so the diameters of one ellipsoid become the starting values of the next.
// Fields and defaults hold full diameters while the solids take semi-axes, so values are halved
// going in and doubled coming back.
EllipsoidDefaults gEllipsoidDefaults;
SolidEntity* gEditedEllipsoid = nullptr;

namespace {

struct EllipsoidMode {
    uint32_t prompt;
    int32_t helpId;
    // A pick that returns fewer points than this builds nothing.
    int32_t points;
};

const EllipsoidMode kEllipsoidModes[3] = {{2056, 354, 1}, {2057, 355, 2}, {2058, 194, 3}};

const SolidCommandMode kEllipsoidSubTools[3] = {
    {u"ELLIPSOID_1PT.bmp", 2086},
    {u"ELLIPSOID_2PT.bmp", 2087},
    {u"ELLIPSOID_3PT.bmp", 2088},
};

int16_t CurrentMode() {
    const int16_t mode = gQuickBar ? gQuickBar->GetCurrentSubTool() : 0;
    // An unexpected sub-tool number falls back to 0, which keeps the result a valid index into the
    // three mode entries.
    return mode >= 0 && mode <= 2 ? mode : 0;
}

SolidEntity* DefaultEllipsoid() {
    // Modes 0, 1 and 2 give subtypes 163, 164 and 165, the range that the edit and callback code
    // accept.
    return new (std::nothrow) EllipsoidSolid(163 + CurrentMode());
}

EllipsoidSolid* BuildEllipsoid(int16_t mode, const Vec3 points[3], const Vec3 frame[3]) {
    const double* d = gEllipsoidDefaults.diameters;
    switch (mode) {
    case 0:
        return new (std::nothrow) EllipsoidSolid(points[0], d[0] / 2, d[1] / 2, d[2] / 2);
    case 1:
        // The two points fix the first axis, so the first stored diameter is not used here; the
        // other two still come from the fields.
        return new (std::nothrow) EllipsoidSolid(points[1] - points[0], points[0], d[1] / 2, d[2] / 2);
    default:
        return new (std::nothrow) EllipsoidSolid(points[0], points[1], points[2], frame);
    }
}

} // namespace

void EllipsoidCommand() {
    gEditedEllipsoid = nullptr;
    EllipsoidDefaults& d = gEllipsoidDefaults;
    if (d.firstUse) {
        d.firstUse = false;
        // The metric defaults replace the initial diameters once, on the first run, so later runs
        // keep what the user last built or typed.
        if (PreferredUnitIsMetric()) {
            d.diameters[0] = PreferredUnitDefault(20, 1.0);
            d.diameters[1] = d.diameters[2] = PreferredUnitDefault(10, 1.0);
        }
    }
    static const SolidCommandSpec spec{
        u"ellipsoid", kEllipsoidSubTools, 3, 0, 354, 25, 7, 18, [](int16_t) { EllipsoidCommand_Run(); }};
    RunSolidCommand(spec);
}

void EllipsoidCommand_Run() {
    const int16_t mode = CurrentMode();
    const EllipsoidMode& m = kEllipsoidModes[mode];
    SetHelpContext(m.helpId);
    EllipsoidCommand_SetFields(nullptr);
    SetPromptCallback(EllipsoidFieldsCallback);
    for (;;) {
        ShowPrompt(1, 0, StringRef(m.prompt).GetString());
        Vec3 points[4];
        Vec3 frame[3];
        int32_t count = m.points;
        if (mode < 2) {
            int16_t button = 0;
            GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
        } else {
            // The third stored diameter is passed by address, and the yes-or-no result is turned
            // into a point count so that both branches meet the same test below.
            count = AskPrimitiveBox(StringRef(m.prompt).GetString(), points, &gEllipsoidDefaults.diameters[2],
                                    frame)
                        ? 3
                        : 0;
        }
        // Tested before the count, because an interrupted pick may also come back short and would
        // otherwise start another turn.
        if (gCommandState)
            break;
        if (count < m.points)
            continue;
        EllipsoidSolid* ellipsoid = BuildEllipsoid(mode, points, frame);
        if (ellipsoid && SolidHasBody(ellipsoid)) {
            AddPickedSolid(ellipsoid);
            EllipsoidCommand_SetFields(ellipsoid);
            RecordSolidCreation(ellipsoid, 1350);
        } else {
            delete ellipsoid;
        }
        if (gCommandState)
            break;
    }
    SetPromptCallback(nullptr);
}

void EllipsoidCommand_SetFields(SolidEntity* ellipsoid) {
    EllipsoidDefaults& d = gEllipsoidDefaults;
    Vec3 centre{d.centre[0], d.centre[1], d.centre[2]};
    // With a solid, its measured size overwrites the stored diameters: a semi-axis of -4 is shown
    // and kept as 8. With null, the stored values are shown unchanged.
    if (ellipsoid) {
        double semiAxes[3];
        GetEllipsoidPlacement(ellipsoid, semiAxes, centre);
        for (int i = 0; i < 3; ++i)
            d.diameters[i] = 2 * std::fabs(semiAxes[i]);
    }
    const uint32_t labelNumbers[6] = {134, 135, 136, 2053, 2054, 2055};
    String labels[2 * kPromptFields];
    for (int i = 0; i < 6; ++i)
        labels[i] = StringRef(labelNumbers[i]).GetString();
    const double values[6] = {centre.x, centre.y, centre.z, d.diameters[0], d.diameters[1], d.diameters[2]};
    const uint8_t types[6] = {5, 6, 7, kFieldLength, kFieldLength, kFieldLength};
    DefinePromptField(6, labels, values, types, -1);
    SetActivePromptField(3);
}

void EllipsoidCommand_Edit(SolidEntity* solid) {
    gEditedEllipsoid = solid;
    if (!solid || solid->attributes.subtype < 163 || solid->attributes.subtype > 165)
        return;
    AttachPromptEntity(solid);
    EllipsoidCommand_SetFields(solid);
    SetPromptCallback(EllipsoidFieldsCallback);
    SetActivePromptField(0);
}

void EllipsoidFieldsCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const Vec3 centre{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    double diameters[3];
    // All three diameters are checked before anything is stored, so one zero or unreadable value
    // leaves the defaults as they were.
    for (int i = 0; i < 3; ++i) {
        // A negative diameter means the same ellipsoid as the positive one.
        diameters[i] = std::fabs(texts[3 + i].ToDouble());
        if (IsZeroReal(diameters[i]) || std::isnan(diameters[i]))
            return;
    }
    EllipsoidDefaults& d = gEllipsoidDefaults;
    d.centre[0] = centre.x;
    d.centre[1] = centre.y;
    d.centre[2] = centre.z;
    for (int i = 0; i < 3; ++i)
        d.diameters[i] = diameters[i];
    // With a nonzero flag the values are remembered, but no solid is made or changed.
    if (flag != 0)
        return;
    SolidEntity* solid = BeginTypedSolidChange(LiveEditedSolid(gEditedEllipsoid, 163, 165),
                                               163 + CurrentMode(), 2090, 2090, DefaultEllipsoid);
    if (!solid)
        return;
    // An ellipsoid read from a drawing is a plain solid: it is set through its values, not its class.
    SetEllipsoidFromValues(solid, centre, diameters[0] / 2, diameters[1] / 2, diameters[2] / 2);
    const bool built = FinishTypedSolidChange(solid);
    // After a failed build the solid is not measured; the fields show the typed values stored
    // above.
    EllipsoidCommand_SetFields(built ? solid : nullptr);
}
