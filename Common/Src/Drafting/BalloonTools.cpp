// The balloon and GD&T commands.
#include "Drafting/BalloonTools.h"

#include "Curves/HelpContext.h"
#include "Drafting/BalloonDimension.h"
#include "Drafting/DimensionCommandTools.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionTools.h"
#include "Drafting/FeatureControlDialog.h"
#include "Drafting/TextEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <new>

// Runs the two sub-tool commands of the dimension palette and builds the symbols they place.
// DimBalloonTool and DimGdtTool hand a method to RunSubToolCommand, which runs it for the chosen
// sub-tool until the command ends. Apart from the frame's, a method defines its prompt-bar fields,
// installs a callback and loops over two-point picks, each of which makes a symbol through
// NewSymbol and AddSymbol. The callbacks store typed values in shared globals such as
// gBalloonText1, from which later symbols start, and with mode 0 also change the symbol the prompt
// bar holds. gBalloonType tells OnBalloonFields which field layout it is reading.
int gBalloonType = 0;

namespace {

constexpr uint32_t kSizeLabel = StringNo(2203);
constexpr uint32_t kBalloonPrompt = StringNo(449);
constexpr uint32_t kUndoBalloon = StringNo(450);
constexpr uint32_t kUndoBalloonText = StringNo(3262);
constexpr uint32_t kFramePrompt = StringNo(3263);
constexpr uint32_t kUndoFrame = StringNo(3264);
constexpr uint32_t kDatumFeaturePrompt = StringNo(3731);
constexpr uint32_t kDatumTargetPrompt = StringNo(3732);
// The terminators of the datum symbols.
constexpr int16_t kFilledDatumArrow = 9;
constexpr int16_t kCrossArrow = 11;
constexpr int kBalloonCell = 8;
constexpr int kGdtCell = 10;

// Indexed by balloon type, so the order has to agree with kSubtypes in BalloonSubtypeOf and with
// HasTwoTexts.
const DimensionSubTool kBalloonTools[9] = {
    {u"DIM_BALLON_1.bmp", StringNo(3272), 374}, {u"DIM_BALLON_2.bmp", StringNo(3274), 375},
    {u"DIM_BALLON_3.bmp", StringNo(3276), 376}, {u"DIM_BALLON_4.bmp", StringNo(3278), 377},
    {u"DIM_BALLON_5.bmp", StringNo(3280), 378}, {u"DIM_BALLON_6.bmp", StringNo(3282), 379},
    {u"DIM_BALLON_7.bmp", StringNo(3284), 380}, {u"DIM_BALLON_8.bmp", StringNo(3286), 381},
    {u"DIM_BALLON_9.bmp", StringNo(3288), 382}};
// The datum symbols are the square and the divided-circle balloons, so they show those balloons' cursors;
// the frame, placed through its dialog, keeps the plain cursor.
const DimensionSubTool kGdtTools[3] = {{u"DIM_GDT_DATUMFEATURE.bmp", StringNo(3733), 375},
                                       {u"DIM_GDT_DATUMTARGET.bmp", StringNo(3734), 380},
                                       {u"DIM_GDT_FCFRAME.bmp", StringNo(3735), 1}};

// Keeps a type inside the nine-entry tables: -3 gives 0, 12 gives 8, and 0 to 8 pass unchanged.
int ClampType(int type) {
    return type < 0 ? 0 : type > 8 ? 8 : type;
}

// Expects a clamped type. Types 6 and 7 are the ones BalloonSubtypeOf turns into 90 and 91, the
// subtypes for which CreateBalloon sets a second text, so the three places must change together.
bool HasTwoTexts(int type) {
    return type == 6 || type == 7;
}

void DeselectAll() {
    if (gSelection)
        gSelection->DeselectAll(false);
}

// A new symbol of the family from the default style, in the work plane, on the dimension layer, through
// the two points.
DimensionEntity* NewSymbol(uint8_t subtype, const Vec3 points[2]) {
    auto* d = new (std::nothrow) DimensionEntity();
    if (!d)
        return nullptr;
    // The style goes in first because the associative setting is read from its flags. The entity
    // is not in the drawing yet; AddSymbol later adds it or deletes it.
    d->style = gDefaultDimStyle;
    d->SetAssociative((d->style.dimFlags & kDimFlagAssociative) != 0);
    PlaceInWorkPlane(d);
    d->attributes.subtype = subtype;
    d->SetPoints(points, 2);
    return d;
}

// Regenerates the new symbol, adds it to the drawing as one undo step and makes it the prompt bar's.
DimensionEntity* AddSymbol(DimensionEntity* d, uint32_t undo) {
    // Regenerating comes first so that a symbol that cannot be built reaches neither the drawing
    // nor the undo list. The failed entity is deleted here, so a caller must not use its pointer
    // after a null result.
    if (!d->Regenerate()) {
        delete d;
        return nullptr;
    }
    if (gDrawing)
        gDrawing->AddEntity(d);
    BeginUndo(NumberedText(undo).Text());
    d->RecordUndo(4, 0);
    EndUndo();
    SetPromptEntity(d);
    d->Display(1);
    return d;
}

// A field edit of the prompt bar's symbol, as one undo step taken back when it cannot be regenerated.
template <typename Change>
void EditSymbol(Change change) {
    DimensionEntity* d = GetPromptDimension();
    if (!d)
        return;
    // The state is recorded before the change runs, so the step holds the symbol as it was and the
    // Undo below can bring it back.
    BeginUndo(NumberedText(kUndoBalloonText).Text());
    d->RecordUndo(7, 0);
    EndUndo();
    d->Display(4);
    change(d);
    if (!d->Regenerate() && gUndoList)
        gUndoList->Undo(1, 2);
    d->Display(1);
}

// Builds the fields in the order ParseBalloonFields reads them: one or two texts, then the size
// except for type 8, then the leader. Type 6 gives four fields, type 0 three and type 8 two, so
// four fields with a label and a default each just fit the eight strings.
void DefineBalloonFields(int type) {
    type = ClampType(type);
    String labels[8];
    double values[4] = {};
    uint8_t types[4] = {};
    int n = 0;
    auto text = [&](uint32_t label, const String& value) {
        labels[n] = NumberedText(label);
        labels[4 + n] = value;
        types[n++] = kFieldText;
    };
    auto number = [&](uint32_t label, double value) {
        labels[n] = NumberedText(label);
        values[n] = value;
        types[n++] = kFieldLength;
    };
    if (HasTwoTexts(type)) {
        text(kUpperLabel, gBalloonText1);
        text(kLowerLabel, gBalloonText2);
    } else {
        text(kTextLabel, gBalloonText1);
    }
    if (type != 8)
        number(kSizeLabel, gBalloonSize);
    number(kLeaderLabel, gBalloonLeader);
    // Text defaults follow the labels of all the fields.
    String ordered[8];
    // Closes the gap between labels and defaults when there are fewer than four fields. For type
    // 0, n is 3: the labels go to slots 0 to 2 and gBalloonText1 moves from slot 4 to slot 3.
    // Number fields pass their defaults in values instead.
    for (int i = 0; i < n; ++i) {
        ordered[i] = labels[i];
        ordered[n + i] = labels[4 + i];
    }
    DefinePromptField(n, ordered, values, types, 0);
}

// Runs a two-point request with the prompt; false when it was cancelled or the command ends.
bool PickTwoPoints(uint32_t prompt, Vec3 points[2]) {
    ShowPrompt(1, 0, NumberedText(prompt));
    InputContext context{2, 2};
    context.Run(1);
    // Both points are needed, so a request that ends after one point also gives false. The points
    // are copied out because context ends with this call.
    if (gCommandState || context.count < 2 || !context.points)
        return false;
    points[0] = context.points[0];
    points[1] = context.points[1];
    return true;
}

// The type is stored and the fields are defined before the callback is installed, so that
// OnBalloonFields reads the fields by the type they were made for.
void BalloonMethod(int type) {
    type = ClampType(type);
    gBalloonType = type;
    DeselectAll();
    DefineBalloonFields(type);
    SetPromptCallback(OnBalloonFields);
    SetHelpContext(kBalloonTools[type].cursor);
    while (!gCommandState) {
        Vec3 points[2];
        // A failed pick does not end the method by itself: the loop tests gCommandState again, so
        // a pick that was merely incomplete starts over.
        if (!PickTwoPoints(kBalloonPrompt, points))
            continue;
        CreateBalloon(type, points);
    }
    // Takes back the method's own setup, as another sub-tool may run next with different fields.
    SetHelpContext(1);
    SetPromptCallback(nullptr);
}

// Shares gBalloonText1 with the balloons, so the text last typed for one is offered by the other.
// The single field is a text, hence no number values are passed.
void DatumFeatureMethod() {
    DeselectAll();
    const String labels[2] = {NumberedText(kTextLabel), gBalloonText1};
    const uint8_t types[1] = {kFieldText};
    DefinePromptField(1, labels, nullptr, types, 0);
    SetPromptCallback(OnDatumFeatureField);
    SetHelpContext(kGdtTools[0].cursor);
    while (!gCommandState) {
        Vec3 points[2];
        if (PickTwoPoints(kDatumFeaturePrompt, points))
            CreateDatumFeature(points);
    }
    SetHelpContext(1);
    SetPromptCallback(nullptr);
}

// Works like DatumFeatureMethod, but with two texts of its own, kept apart from the balloon texts.
// Both labels stand before both defaults, the same layout DefineBalloonFields builds.
void DatumTargetMethod() {
    DeselectAll();
    const String labels[4] = {NumberedText(kUpperLabel), NumberedText(kLowerLabel), gDatumTargetText1,
                              gDatumTargetText2};
    const uint8_t types[2] = {kFieldText, kFieldText};
    DefinePromptField(2, labels, nullptr, types, 0);
    SetPromptCallback(OnDatumTargetFields);
    SetHelpContext(kGdtTools[1].cursor);
    while (!gCommandState) {
        Vec3 points[2];
        if (PickTwoPoints(kDatumTargetPrompt, points))
            CreateDatumTarget(points);
    }
    SetHelpContext(1);
    SetPromptCallback(nullptr);
}

// Takes its content from a dialog instead of prompt-bar fields, so it installs no callback. Its
// cursor id is already 1, the value the other methods restore, which is why nothing is reset at
// the end.
void FeatureControlFrameMethod() {
    DeselectAll();
    SetHelpContext(kGdtTools[2].cursor);
    while (!gCommandState) {
        Vec3 points[2];
        if (!PickTwoPoints(kFramePrompt, points))
            continue;
        // Cancelling the dialog makes nothing; the points are asked again.
        FeatureControlDialog dialog(nullptr, 0, 0x4000001);
        DimensionEntity* frame = dialog.RunModal() == 1 ? dialog.CreateDimension(nullptr) : nullptr;
        if (frame)
            PlaceFeatureControlFrame(frame, points);
    }
}

// The command shape of the palette's tools with sub-tools: the sub-tool bar, then the chosen method
// until the command ends.
template <size_t N, typename Method>
void RunSubToolCommand(const char16_t* name, const DimensionSubTool (&tools)[N], int cell, Method method) {
    // The command also works without a bar: sub-tool 0 then runs and gCommandState alone ends the
    // loop.
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(name);
        for (size_t i = 0; i < N; ++i)
            bar->AddSubTool(tools[i].bitmap, NumberedText(tools[i].tip).Text(), i == 0 ? 1 : 0);
        bar->ActivateSubTools(nullptr);
        bar->MirrorSubToolImage(kDimensionPalette, int16_t(cell), kToolBarGroup, kDimensionToolBarCell);
    }
    for (;;) {
        ClearCtrlHook();
        // A sub-tool change comes back as 0 and runs the newly chosen method.
        if (bar ? bar->CheckInterrupt() : gCommandState)
            break;
        // The sub-tool is read anew on each pass because the user may have chosen another one
        // while the method ran.
        method(bar ? bar->GetCurrentSubTool() : 0);
    }
    ClearCtrlHook();
    if (bar)
        bar->EndCommand();
}

// The size of a datum symbol from the height of its text; the default size when there is no text.
double SizeFromText(const TextEntity* text, bool target) {
    // With a height of 1.0, 0.7 above and 0.3 below, a datum target gets 2 * 1.0 + 0.7 + 0.3 = 3.0
    // and a datum feature 2 * 0.7 = 1.4.
    if (!text)
        return gBalloonSize;
    double above = 0, below = 0;
    const double height = text->GetHeightParts(&above, &below, true);
    return target ? 2 * height + above + below : 2 * above;
}

} // namespace

const DimensionSubTool& BalloonSubTool(int type) {
    return kBalloonTools[ClampType(type)];
}

// Out-of-range values give the nearest sub-tool: -1 the datum feature, 7 the frame.
const DimensionSubTool& GdtSubTool(int subTool) {
    return kGdtTools[subTool < 0 ? 0 : subTool > 2 ? 2 : subTool];
}

uint8_t BalloonSubtypeOf(int type) {
    static const uint8_t kSubtypes[9] = {84, 85, 86, 87, 88, 89, 90, 91, kDimNote};
    return kSubtypes[ClampType(type)];
}

bool ParseBalloonFields(const String* values, int type) {
    type = ClampType(type);
    // The positions mirror DefineBalloonFields. Type 0 has its size at 1 and leader at 2, type 6
    // has them at 2 and 3, and type 8 has no size, marked by -1, and its leader at 1.
    const int sizeField = type == 8 ? -1 : HasTwoTexts(type) ? 2 : 1;
    const int leaderField = type == 8 ? 1 : HasTwoTexts(type) ? 3 : 2;
    // The texts are stored before the numbers are tested, so they are kept even when the result is
    // false.
    gBalloonText1 = values[0];
    if (HasTwoTexts(type))
        gBalloonText2 = values[1];
    if (sizeField >= 0) {
        int failed = 0;
        const double size = values[sizeField].ToDouble(&failed);
        if (failed || !IsPositiveReal(size))
            return false;
        gBalloonSize = size;
    }
    int failed = 0;
    const double leader = values[leaderField].ToDouble(&failed);
    if (failed || IsNegativeReal(leader))
        return false;
    gBalloonLeader = leader;
    return true;
}

DimensionEntity* CreateBalloon(int type, const Vec3 points[2]) {
    const uint8_t subtype = BalloonSubtypeOf(type);
    DimensionEntity* d = NewSymbol(subtype, points);
    if (!d)
        return nullptr;
    d->SetSubText(0, gBalloonText1.Text());
    BalloonDimension::SetBalloonSize(*d, gBalloonSize);
    d->SetArrowLeader(gBalloonLeader, true);
    if (subtype == 90 || subtype == 91)
        d->SetSubText(1, gBalloonText2.Text());
    return AddSymbol(d, kUndoBalloon);
}

DimensionEntity* CreateDatumFeature(const Vec3 points[2]) {
    DimensionEntity* d = NewSymbol(kDimDatumFeature, points);
    if (!d)
        return nullptr;
    // The text has to be set before the size, which is measured from it.
    const TextEntity* text = d->SetSubText(0, gBalloonText1.Text());
    BalloonDimension::SetBalloonSize(*d, SizeFromText(text, false));
    // Overrides what NewSymbol took from the default style, so a datum symbol is made associative
    // whatever that style says.
    d->SetAssociative(true);
    d->SetArrowLeader(0, true);
    d->SetArrowType(kFilledDatumArrow);
    return AddSymbol(d, kUndoBalloon);
}

DimensionEntity* CreateDatumTarget(const Vec3 points[2]) {
    DimensionEntity* d = NewSymbol(kDimDatumTarget, points);
    if (!d)
        return nullptr;
    const TextEntity* text = d->SetSubText(0, gDatumTargetText1.Text());
    d->SetSubText(1, gDatumTargetText2.Text());
    // Only the first text is measured; the second has no influence on the size.
    BalloonDimension::SetBalloonSize(*d, SizeFromText(text, true));
    d->SetAssociative(true);
    d->SetArrowLeader(0, true);
    d->SetArrowType(kCrossArrow);
    return AddSymbol(d, kUndoBalloon);
}

// Takes over the frame: AddSymbol adds it to the drawing or, when it cannot be regenerated,
// deletes it. Style and subtype stay as the dialog made them, since NewSymbol is not involved.
DimensionEntity* PlaceFeatureControlFrame(DimensionEntity* frame, const Vec3 points[2]) {
    if (!frame)
        return nullptr;
    PlaceInWorkPlane(frame);
    frame->SetPoints(points, 2);
    return AddSymbol(frame, kUndoFrame);
}

void OnBalloonFields(const String* values, const uint8_t*, uint8_t, int16_t mode) {
    const int type = gBalloonType;
    // Parsing comes first so that accepted input becomes the default for the next balloon whatever
    // the mode is. Refused numbers leave the symbol untouched.
    if (!ParseBalloonFields(values, type) || mode != 0)
        return;
    EditSymbol([&](DimensionEntity* d) {
        TextEntity* text = d->SetSubText(0, gBalloonText1.Text());
        if (HasTwoTexts(type))
            d->SetSubText(1, gBalloonText2.Text());
        // The symbol's own subtype decides here. A note takes the width of its text, as type 8 has
        // no size field to supply one.
        const bool note = d->attributes.subtype == kDimNote;
        BalloonDimension::SetBalloonSize(*d, note && text ? text->GetWidth() : gBalloonSize);
        d->SetArrowLeader(gBalloonLeader, true);
    });
    DefineBalloonFields(type);
}

void OnDatumFeatureField(const String* values, const uint8_t*, uint8_t, int16_t mode) {
    // Stored before the mode is tested, so the next datum feature uses the text even when no
    // symbol is edited now.
    gBalloonText1 = values[0];
    if (mode != 0)
        return;
    EditSymbol([&](DimensionEntity* d) { d->SetSubText(0, gBalloonText1.Text()); });
}

void OnDatumTargetFields(const String* values, const uint8_t*, uint8_t, int16_t mode) {
    gDatumTargetText1 = values[0];
    gDatumTargetText2 = values[1];
    if (mode != 0)
        return;
    EditSymbol([&](DimensionEntity* d) {
        d->SetSubText(0, gDatumTargetText1.Text());
        d->SetSubText(1, gDatumTargetText2.Text());
    });
}

void DimBalloonTool() {
    RunSubToolCommand(u"ndimuio_balloon", kBalloonTools, kBalloonCell, [](int type) { BalloonMethod(type); });
}

void DimGdtTool() {
    RunSubToolCommand(u"ndimuio_gdt", kGdtTools, kGdtCell, [](int subTool) {
        // The cases follow the rows of kGdtTools, so a new sub-tool needs both a row and a case.
        switch (subTool) {
        case 0:
            DatumFeatureMethod();
            break;
        case 1:
            DatumTargetMethod();
            break;
        case 2:
            FeatureControlFrameMethod();
            break;
        default:
            WaitForCommand();
            break;
        }
    });
}
