// The pattern command: the kind is chosen on the prompt bar's menu, and each kind picks the solid (and
// for some a reference, an edge or points), then builds the pattern feature that repeats the solid's body.
// Typed counts and spacings change the pattern on the prompt bar in an undo group of their own.
#include "Solids/PatternCommand.h"

#include "AcisGEI/AcisChecks.h"
#include "Curves/HelpContext.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/LocalFaceCommands.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidServices.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <new>
#include <vector>

// Turns picks and typed values into pattern features, solids linked to the solid they repeat.
// PatternCommand runs the chosen kind through RunKind, whose loop picks with the shared helpers,
// gathers the result in PatternPicks and hands it to BuildPatternFeature, which creates, links,
// fills and commits the feature. The counts and spacings live in globals; kFieldSets ties them to
// the prompt bar's fields and to the feature's slots, so one table serves showing, editing and
// checking. Typed text comes back through the kind's callback to ApplyFields, which changes the
// globals first and then the edited or prompt entity. PatternCommand_InitDefaults has to run
// before the spacings are used, since zero means not yet set.
double gPatternLinearSpacings[3] = {1.0, 1.0, 1.0};
int16_t gPatternLinearCounts[3] = {3, 3, 1};
// Zero doubles as the "defaults not set" mark that PatternCommand_InitDefaults tests.
double gPatternSpacing = 0;
// Kinds share these, so a count typed for one shows up in another: A serves subtypes 59 and 65, B
// 58, 59 and 60, C 60, and D 61 and 63.
int16_t gPatternCountA = 3, gPatternCountB = 4, gPatternCountC = 3, gPatternCountD = 3;
// Cleared when a kind with the Ctrl hook starts, set by the hook, and stored in option word 3 of
// the feature when it is built.
int16_t gPatternCtrlFlag = 0;
// The last CtrlState value counted as a press, so that repeated hook calls during one press do not
// count it again.
int32_t gPatternCtrlTime = 0;
// Null while new patterns are being built; ApplyFields then asks the prompt for its entity.
SolidEntity* gEditedPattern = nullptr;

namespace {

constexpr int kPatternLink = 130;
// Limits the product of a pattern's counts, not each count alone.
constexpr int32_t kMostPatternCopies = 10000;

// Where a field's value lives: a count or a length among the globals, and the feature's slot for it
// (option words 0-2 or parameter values 0-2).
struct PatternField {
    uint32_t label;
    uint8_t type;
    // One of count and length is set and the other null; readers test count and otherwise use
    // length without a test, so a row with neither would crash.
    int16_t* count;
    double* length;
    // Counts and lengths index different arrays, so one set may use a slot number twice: in
    // subtype 59 slot 0 is both option word 0 (count A) and parameter value 0 (spacing).
    int slot;
};

// The local arrays in GlobalsFit, DefineFieldSet and PatternValuesFit's callers hold six entries
// as well, so a larger set needs those enlarged too.
struct PatternFieldSet {
    int16_t subtype;
    int n;
    PatternField fields[6];
};

// The order of fields within a set is the order on the prompt bar and the order in which
// ApplyFields reads the texts. Subtype 64 has no row, because its copies come from picked points
// and nothing is typed.
const PatternFieldSet kFieldSets[] = {
    {57,
     6,
     {{150, 11, nullptr, &gPatternLinearSpacings[0], 0},
      {151, 11, nullptr, &gPatternLinearSpacings[1], 1},
      {152, 11, nullptr, &gPatternLinearSpacings[2], 2},
      {5578, 2, &gPatternLinearCounts[0], nullptr, 0},
      {5579, 2, &gPatternLinearCounts[1], nullptr, 1},
      {5580, 2, &gPatternLinearCounts[2], nullptr, 2}}},
    {58, 1, {{5576, 2, &gPatternCountB, nullptr, 0}}},
    {65, 2, {{5577, 2, &gPatternCountA, nullptr, 0}, {2649, 11, nullptr, &gPatternSpacing, 0}}},
    {59,
     3,
     {{5577, 2, &gPatternCountA, nullptr, 0},
      {5576, 2, &gPatternCountB, nullptr, 1},
      {2649, 11, nullptr, &gPatternSpacing, 0}}},
    {60,
     3,
     {{5576, 2, &gPatternCountC, nullptr, 0},
      {5577, 2, &gPatternCountB, nullptr, 1},
      {2649, 11, nullptr, &gPatternSpacing, 0}}},
    {61, 2, {{5576, 2, &gPatternCountD, nullptr, 0}, {2649, 11, nullptr, &gPatternSpacing, 0}}},
    {63, 1, {{5581, 2, &gPatternCountD, nullptr, 0}}},
};

// Null for a subtype without a row; callers take that as nothing to show or apply.
const PatternFieldSet* FieldSetOf(int subtype) {
    for (const PatternFieldSet& set : kFieldSets)
        if (set.subtype == subtype)
            return &set;
    return nullptr;
}

void ShowPatternPrompt(uint32_t text) {
    ShowPrompt(1, 0, StringRef(text).GetString());
}

// Without a current coordinate system the axes stay the world X and Y set first.
void WorkPlaneAxes(Vec3* x, Vec3* y) {
    *x = Vec3{1, 0, 0};
    *y = Vec3{0, 1, 0};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(*x);
        gCurrentCoordSystem->GetYAxis(*y);
    }
}

// The feature's values into the globals of its field set.
void ReadFeatureValues(const PatternFieldSet& set, const SolidEntity* feature) {
    // This overwrites the shared globals, so after an existing pattern is shown, the next new one
    // starts from its values.
    for (int i = 0; i < set.n; ++i) {
        const PatternField& f = set.fields[i];
        if (f.count)
            *f.count = feature->optionWords[f.slot];
        else
            *f.length = feature->paramValues[f.slot];
    }
}

// The inverse of ReadFeatureValues. Slots outside the set keep their value, among them option word
// 3 with the Ctrl choice.
void WriteFeatureValues(const PatternFieldSet& set, SolidEntity* feature) {
    for (int i = 0; i < set.n; ++i) {
        const PatternField& f = set.fields[i];
        if (f.count)
            feature->optionWords[f.slot] = *f.count;
        else
            feature->paramValues[f.slot] = *f.length;
    }
}

// The counts and spacings a feature of the subtype would be given by the globals.
bool GlobalsFit(const PatternFieldSet& set) {
    // Counts and lengths are packed separately, as PatternValuesFit wants them: subtype 59 with A
    // = 3, B = 4 gives counts {3, 4} and one spacing, so n = 2 and m = 1.
    int32_t counts[6];
    double lengths[6];
    int n = 0, m = 0;
    for (int i = 0; i < set.n; ++i) {
        if (set.fields[i].count)
            counts[n++] = *set.fields[i].count;
        else
            lengths[m++] = *set.fields[i].length;
    }
    return PatternValuesFit(counts, n, lengths, m);
}

void DefineFieldSet(int subtype, SolidEntity* feature, PromptFieldCallback callback) {
    const PatternFieldSet* set = FieldSetOf(subtype);
    if (!set)
        return;
    // Loading the feature has to come before the values are collected below, which are read from
    // the globals. With a null feature the globals are shown as they stand.
    if (feature)
        ReadFeatureValues(*set, feature);
    String labels[6];
    double values[6];
    uint8_t types[6];
    for (int i = 0; i < set->n; ++i) {
        labels[i] = StringRef(set->fields[i].label).GetString();
        values[i] = set->fields[i].count ? double(*set->fields[i].count) : *set->fields[i].length;
        types[i] = set->fields[i].type;
    }
    DefinePromptField(set->n, labels, values, types, -1);
    SetPromptCallback(callback);
}

// A typed change of the pattern on the prompt bar: the values become the globals; the pattern takes them
// in an undo group of its own, unless they are refused; a rebuild that fails is taken back.
void ApplyFields(int subtype, const String* texts, int16_t flag) {
    const PatternFieldSet* set = FieldSetOf(subtype);
    if (!set || !texts)
        return;
    for (int i = 0; i < set->n; ++i) {
        const double value = texts[i].ToDouble();
        // Truncated, then clamped to the int16_t range, since converting a double outside it is
        // undefined: 3.9 becomes 3 and 40000 becomes 32767, which the limit on copies then
        // refuses.
        if (set->fields[i].count)
            *set->fields[i].count = int16_t(std::fmax(-32768.0, std::fmin(32767.0, std::trunc(value))));
        else
            *set->fields[i].length = value;
    }
    // A nonzero flag ends the work here: the globals have the new values, but no pattern is
    // changed.
    if (flag)
        return;
    SolidEntity* feature = gEditedPattern;
    if (!feature) {
        DrawingEntity* entity = GetPromptEntity(1);
        feature = entity && entity->Kind() == kSolidKind ? static_cast<SolidEntity*>(entity) : nullptr;
    }
    // Slots mean different things in different subtypes, so values are not written into a pattern
    // of another kind; they stay in the globals for the next build.
    if (!feature || feature->attributes.subtype != subtype)
        return;
    // Checked before the undo group is opened, so a refusal leaves the feature and the undo list
    // alone. For example, linear counts 200, 100 and 1 make 20000 copies and only beep.
    if (!GlobalsFit(*set)) {
        SYS_Beep();
        return;
    }
    if (gUndoList)
        gUndoList->InitList(StringRef(3338).GetString().Text());
    // Recorded before WriteFeatureValues, so that the group holds the old values. The group is
    // closed before the rebuild, which lets the failure branch below undo it as a whole.
    feature->RecordUndo(7, 0);
    if (gUndoList)
        gUndoList->CloseList();
    WriteFeatureValues(*set, feature);
    if (subtype == 63)
        RegenerateDrawing(0);
    feature->Display(0);
    if (feature->Regenerate() <= 0) {
        if (gUndoList)
            gUndoList->Undo(1, 2);
        return;
    }
    if (feature->attributes.ownerState != 0)
        RegenerateDrawing(0);
    feature->Display(1);
    feature->ForEachLinkedItem();
}

// Works on a copy of the default request, so the settings here stay with the caller. Needs
// gSelection, which RunKind's loop tests before each pass.
SelectRequest PatternRequest() {
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    request.partFlags = 4;
    request.selectMode = 1;
    request.picksWanted = 1;
    request.maxPicks = 1000;
    request.cursorId = 456;
    return request;
}

// The old records are dropped first, so a true result speaks of this pick alone; callers must read
// what they need from the records before picking again. A waiting command makes the result false
// even when something was picked.
bool Pick(SelectRequest& request, uint32_t prompt) {
    ShowPatternPrompt(prompt);
    gSelection->recordCount = 0;
    return gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0 && !gCommandState;
}

// The picked solid and its first item; with `wholeTest`, -1 when every face of its body was picked.
SolidEntity* PickedSource(int32_t* item, bool wholeTest) {
    // The solid comes from the first record; records of other entities are ignored. On null, the
    // caller's item is left as it was.
    const PickRecord& first = gSelection->Record(0);
    if (!first.entity || first.entity->Kind() != kSolidKind)
        return nullptr;
    *item = first.FirstItem();
    if (wholeTest) {
        // Hits are summed over the records of this solid, each counting at least one. On a box
        // with 6 faces, 6 picked faces give -1, while 5 leave the first picked face as the item.
        int32_t picked = 0;
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            if (gSelection->Record(i).entity == first.entity)
                picked += std::max(1, gSelection->Record(i).hitCount);
        int32_t faces = 0, edges = 0;
        // A pick that was not a face stands for the whole body without counting. If the faces
        // cannot be counted, the first item stays.
        if (first.pickKind != kPickFace ||
            (AcisCountFacesAndEdges(first.entity, &faces, &edges) && picked == faces))
            *item = -1;
    }
    return static_cast<SolidEntity*>(first.entity);
}

bool PickOnePoint(uint32_t prompt, Vec3* point) {
    ShowPatternPrompt(prompt);
    InputContext input(1, 1);
    SetHelpContext(457);
    input.Run(1);
    // A command arriving during input counts as a cancel even if a point was given, and the
    // caller's point is then not written.
    if (gCommandState || input.count < 1 || !input.points)
        return false;
    *point = input.points[0];
    return true;
}

// The values every kind stores: the picks, the work plane's axes, and the point when there is one.
struct PatternPicks {
    // Goes to refId1 and second to refId2. Which pick fills which depends on the kind:
    // SolidThenOptional uses them the other way round from ReferenceSolidPoint.
    int32_t first = -1;
    int32_t second = 0;
    std::vector<Vec3> points;
    // Copied to option words 0 to 3, so the positions must match the slots in kFieldSets;
    // otherwise later editing would change the wrong value.
    int16_t words[4] = {0, 0, 0, 0};
    double spacing = 0;
};

// A fill callback for BuildPatternFeature; data must point to a PatternPicks. The axes are stored
// as the work plane gives them, unlike FillLinear, which scales them by the spacings.
void FillFromPicks(SolidEntity* feature, const void* data) {
    const auto* picks = static_cast<const PatternPicks*>(data);
    feature->refId1 = picks->first;
    feature->refId2 = picks->second;
    for (int i = 0; i < 4; ++i)
        feature->optionWords[i] = picks->words[i];
    feature->paramValues[0] = picks->spacing;
    WorkPlaneAxes(&feature->xAxis, &feature->yAxis);
    if (!picks->points.empty())
        feature->SetPoints(picks->points.data(), int32_t(picks->points.size()));
}

// Runs one kind: its Ctrl hook where it has one, its fields, and its pick loop until another command.
template <typename Pass>
void RunKind(bool withCtrl, int fieldSubtype, PromptFieldCallback callback, bool withPoint, Pass pass) {
    // Declared outside the branch so that the hook object lives until the end of the function. The
    // flag is cleared before installing, so a Ctrl press from an earlier kind does not carry over.
    CtrlHookScope hook;
    if (withCtrl) {
        gPatternCtrlFlag = 0;
        hook.Install(PatternCtrlHook);
    }
    if (fieldSubtype)
        DefineFieldSet(fieldSubtype, nullptr, callback);
    // Each pass makes at most one pattern and may return early on a failed pick; the loop then
    // starts the picks again until a command is waiting.
    while (gSelection && !gCommandState)
        pass();
    SetSelectionMode(0);
    SetPromptCallback(nullptr);
    // PickOnePoint changes the help context, so kinds that ask for points put it back here.
    if (withPoint)
        SetHelpContext(1);
    if (withCtrl)
        hook.Restore();
}

// The kinds that pick a reference, then the solid, then a point.
void ReferenceSolidPoint(int16_t subtype, uint32_t solidPrompt, uint32_t pointPrompt, bool wholeTest,
                         void (*words)(PatternPicks&)) {
    SelectRequest request = PatternRequest();
    if (!Pick(request, 5779))
        return;
    PatternPicks picks;
    // Read now, because the next Pick empties the records.
    picks.second = gSelection->Record(0).FirstItem();
    if (!Pick(request, solidPrompt))
        return;
    SolidEntity* source = PickedSource(&picks.first, wholeTest);
    Vec3 point;
    if (!source || !PickOnePoint(pointPrompt, &point))
        return;
    picks.points.push_back(point);
    // Counts, the Ctrl flag and the spacing are read after the last pick, so what the user types
    // or presses during the picks still takes effect.
    words(picks);
    picks.spacing = gPatternSpacing;
    BuildPatternFeature(source, subtype, nullptr, FillFromPicks, &picks);
}

} // namespace

// True when each count is at least 1, their product is at most kMostPatternCopies and no spacing
// is zero, which would put copies on top of each other. Counts of 100 and 100 just fit; 101 and
// 100 do not. Negative spacings pass and with no counts the product is 1.
bool PatternValuesFit(const int32_t* counts, int n, const double* spacings, int m) {
    // A double, because a product of several int32_t counts could overflow an integer before it is
    // compared.
    double copies = 1;
    for (int i = 0; i < n; ++i) {
        if (counts[i] < 1)
            return false;
        copies *= counts[i];
    }
    if (copies > kMostPatternCopies)
        return false;
    for (int i = 0; i < m; ++i)
        if (spacings[i] == 0)
            return false;
    return true;
}

// Later calls keep the typed values. If the shared spacing has been set to zero, though, the next
// call resets it and the three linear spacings together.
void PatternCommand_InitDefaults() {
    if (gPatternSpacing != 0)
        return;
    double length = 1.0;
    const int16_t unit = GetDrawingUnit();
    if (unit == 4)
        length = UnitToInches(10, -1);
    else if (unit == 5)
        length = UnitToInches(1, -1);
    gPatternSpacing = length;
    for (double& spacing : gPatternLinearSpacings)
        spacing = length;
}

// Creates the feature, links it to the source and to the optional second entity, and lets fill
// write the values before the commit, which therefore gets a complete feature. Null when there is
// no source, memory is short or the commit fails. The data pointer is used only during the call,
// so callers may pass the address of a local.
SolidEntity* BuildPatternFeature(SolidEntity* source, int16_t subtype, DrawingEntity* second,
                                 void (*fill)(SolidEntity* feature, const void* data), const void* data) {
    if (!source)
        return nullptr;
    auto* feature = new (std::nothrow) PatternFeatureSolid;
    if (!feature)
        return nullptr;
    feature->attributes.subtype = subtype;
    CreateLink(source, feature, kPatternLink, 0, 4);
    if (second)
        CreateLink(second, feature, kPatternLink, 0, 4);
    fill(feature, data);
    if (!CommitLocalFaceFeature(source, feature, 1169))
        return nullptr;
    if (subtype == 57)
        source->FreeFacets();
    feature->Display(1);
    feature->ForEachLinkedItem();
    // ApplyFields asks the prompt for its entity when no pattern is being edited, so typed values
    // can reach a pattern after it is built.
    SetPromptEntity(feature);
    return feature;
}

namespace {

// Here data points to the face id alone, -1 for the whole body; the counts and spacings come
// straight from the globals.
void FillLinear(SolidEntity* feature, const void* data) {
    feature->refId1 = *static_cast<const int32_t*>(data);
    for (int i = 0; i < 3; ++i) {
        feature->optionWords[i] = gPatternLinearCounts[i];
        feature->paramValues[i] = gPatternLinearSpacings[i];
    }
    feature->optionWords[3] = gPatternCtrlFlag ? 1 : 0;
    Vec3 x, y;
    WorkPlaneAxes(&x, &y);
    // The first two spacings are stored twice, in the parameter values and in the scaling of the
    // axes; the third is in paramValues[2] alone.
    ScaleToLength(feature->xAxis, x, gPatternLinearSpacings[0]);
    ScaleToLength(feature->yAxis, y, gPatternLinearSpacings[1]);
}

} // namespace

SolidEntity* BuildLinearPattern(SolidEntity* source, int32_t faceId) {
    const int32_t counts[3] = {gPatternLinearCounts[0], gPatternLinearCounts[1], gPatternLinearCounts[2]};
    // The check is repeated at build time because ApplyFields puts typed values into the globals
    // before it tests them, so refused ones can still be there.
    if (!PatternValuesFit(counts, 3, gPatternLinearSpacings, 3)) {
        SYS_Beep();
        return nullptr;
    }
    return BuildPatternFeature(source, 57, nullptr, FillLinear, &faceId);
}

int PatternCtrlHook(int flag) {
    const int32_t press = CtrlState();
    // Zero counts as no press, and so does -1 unless flag is set. With a last value of 0, a state
    // of 500 sets the flag and is remembered; 500 again changes nothing; 0 then clears the flag
    // and the prompt text.
    if ((flag || press != -1) && press != 0) {
        if (press != gPatternCtrlTime) {
            gPatternCtrlTime = press;
            gPatternCtrlFlag = 1;
        }
    } else {
        ShowPrompt(5, 0, String());
        gPatternCtrlFlag = 0;
    }
    return 1;
}

// This and the following six pair a subtype with its callback; a null feature shows the globals.
// The callback must belong to the same subtype, as texts are matched to fields by position.
// RunKind is given the same pairs separately, so a change is needed in both places.
void PatternLinear_SetFields(SolidEntity* feature) {
    DefineFieldSet(57, feature, PatternLinearFields);
}
void PatternList_SetFields(SolidEntity* feature) {
    DefineFieldSet(58, feature, PatternListFields);
}
void PatternPolarGrid_SetFields(SolidEntity* feature) {
    DefineFieldSet(65, feature, PatternPolarGridFields);
}
void PatternRadial_SetFields(SolidEntity* feature) {
    DefineFieldSet(59, feature, PatternRadialFields);
}
void PatternCylindrical_SetFields(SolidEntity* feature) {
    DefineFieldSet(60, feature, PatternCylindricalFields);
}
void PatternSpherical_SetFields(SolidEntity* feature) {
    DefineFieldSet(61, feature, PatternSphericalFields);
}
void PatternOnEdge_SetFields(SolidEntity* feature) {
    DefineFieldSet(63, feature, PatternOnEdgeFields);
}

// The callback gets no word of which pattern kind its texts belong to, so each kind has its own
// function that supplies the subtype.
void PatternLinearFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ApplyFields(57, texts, flag);
}
void PatternListFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ApplyFields(58, texts, flag);
}
void PatternPolarGridFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ApplyFields(65, texts, flag);
}
void PatternRadialFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ApplyFields(59, texts, flag);
}
void PatternCylindricalFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ApplyFields(60, texts, flag);
}
void PatternSphericalFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ApplyFields(61, texts, flag);
}
void PatternOnEdgeFields(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ApplyFields(63, texts, flag);
}

// Picks just the solid; picking its whole body passes face -1. The direction comes from the work
// plane, so no reference or point is asked for.
void PatternLinear() {
    RunKind(true, 57, PatternLinearFields, false, [] {
        SelectRequest request = PatternRequest();
        int32_t face = -1;
        if (Pick(request, 5660))
            if (SolidEntity* source = PickedSource(&face, true))
                BuildLinearPattern(source, face);
    });
}

void PatternList() {
    RunKind(false, 58, PatternListFields, true, [] {
        // The whole-body test is off, so the picked item itself is stored even when the pick
        // covers the body.
        ReferenceSolidPoint(58, 5661, 5662, false, [](PatternPicks& p) { p.words[0] = gPatternCountB; });
    });
}

void PatternPolarGrid() {
    RunKind(true, 65, PatternPolarGridFields, true, [] {
        ReferenceSolidPoint(65, 5663, 5664, true, [](PatternPicks& p) {
            p.words[0] = gPatternCountA;
            // A fixed value with no field on the prompt bar; word 1 stays 0, as this subtype has
            // one count.
            p.words[2] = 1;
            p.words[3] = gPatternCtrlFlag ? 1 : 0;
        });
    });
}

void PatternRadial() {
    RunKind(true, 59, PatternRadialFields, true, [] {
        ReferenceSolidPoint(59, 5665, 5666, true, [](PatternPicks& p) {
            // Count A in word 0 and B in word 1 match the slots of subtype 59 in kFieldSets.
            p.words[0] = gPatternCountA;
            p.words[1] = gPatternCountB;
            p.words[3] = gPatternCtrlFlag ? 1 : 0;
        });
    });
}

namespace {

// The cylindrical and spherical kinds: the solid, an optional second pick, and for the sphere a point.
void SolidThenOptional(int16_t subtype, uint32_t solidPrompt, uint32_t secondPrompt, uint32_t pointPrompt) {
    SelectRequest request = PatternRequest();
    if (!Pick(request, solidPrompt))
        return;
    PatternPicks picks;
    int32_t item = -1;
    SolidEntity* source = PickedSource(&item, false);
    if (!source)
        return;
    picks.second = item;
    // The second pick is optional, so a failed one stores 0 and goes on. Pick also fails when a
    // command is waiting, hence the separate test below, which tells a skipped pick from a cancel.
    picks.first = Pick(request, secondPrompt) ? gSelection->Record(0).FirstItem() : 0;
    if (gCommandState)
        return;
    // A zero prompt means the kind needs no point, as for the cylindrical one; its feature is then
    // filled without points.
    if (pointPrompt) {
        Vec3 point;
        if (!PickOnePoint(pointPrompt, &point))
            return;
        picks.points.push_back(point);
    }
    if (subtype == 60) {
        picks.words[0] = gPatternCountC;
        picks.words[1] = gPatternCountB;
    } else {
        picks.words[0] = gPatternCountD;
    }
    picks.words[3] = gPatternCtrlFlag ? 1 : 0;
    picks.spacing = gPatternSpacing;
    BuildPatternFeature(source, subtype, nullptr, FillFromPicks, &picks);
}

} // namespace

void PatternCylindrical() {
    RunKind(true, 60, PatternCylindricalFields, false, [] { SolidThenOptional(60, 5667, 5668, 0); });
}

void PatternSpherical() {
    RunKind(true, 61, PatternSphericalFields, true, [] { SolidThenOptional(61, 5669, 5670, 5671); });
}

void PatternOnEdge() {
    RunKind(false, 63, PatternOnEdgeFields, true, [] {
        SelectRequest request = PatternRequest();
        if (!Pick(request, 5672))
            return;
        PatternPicks picks;
        SolidEntity* source = PickedSource(&picks.first, false);
        if (!source)
            return;
        SelectRequest edgeRequest = gSelection->defaultRequest;
        // Clears the kinds that the default request allows, so that just the one switched on below
        // can be picked.
        for (int kind = 0; kind < kKindFlags; ++kind)
            edgeRequest.kindMask.flags[kind] = 0;
        KindMask::Change(edgeRequest.kindMask, 1, 1);
        edgeRequest.picksWanted = 1;
        edgeRequest.maxPicks = 1;
        // Without an edge there is no path to repeat along: nothing is built.
        if (!Pick(edgeRequest, 5673))
            return;
        const PickRecord& edge = gSelection->Record(0);
        DrawingEntity* owner = edge.entity;
        // An edge of a solid is identified by its item; for another kind of entity -1 is stored
        // and the entity itself is the path.
        picks.second = owner && owner->Kind() == kSolidKind ? edge.FirstItem() : -1;
        Vec3 point;
        if (!PickOnePoint(5674, &point))
            return;
        picks.points.push_back(point);
        picks.words[0] = gPatternCountD;
        // The owner of the edge is passed as the second entity, so the pattern is linked to it as
        // well as to the source.
        BuildPatternFeature(source, 63, owner, FillFromPicks, &picks);
    });
}

void PatternFromPoints() {
    RunKind(false, 0, nullptr, true, [] {
        SelectRequest request = PatternRequest();
        if (!Pick(request, 5675))
            return;
        PatternPicks picks;
        SolidEntity* source = PickedSource(&picks.first, false);
        Vec3 base;
        if (!source || !PickOnePoint(5676, &base))
            return;
        // The base point comes first in the list, ahead of the target points.
        picks.points.push_back(base);
        ShowPatternPrompt(5677);
        InputContext input(1, 99);
        SetHelpContext(457);
        input.Run(2);
        if (gCommandState)
            return;
        for (int32_t i = 0; i < input.count && input.points; ++i)
            picks.points.push_back(input.points[i]);
        // The count includes the base: five further points give 6. With no further points the
        // feature is still built, with a count of 1.
        picks.words[0] = int16_t(picks.points.size());
        BuildPatternFeature(source, 64, nullptr, FillFromPicks, &picks);
    });
}

void PatternCommand() {
    PatternCommand_InitDefaults();
    // Drops a pattern left from PatternCommand_Edit, so that typed values no longer go to it.
    gEditedPattern = nullptr;
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"patteruio");
        bar->AddOptionMenu(1, 1, 75, StringRef(5682).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    // In the order of the menu entries, which count from 1; a new kind needs its place here, its
    // menu text and a higher upper bound below.
    void (*const kinds[])() = {PatternLinear,      PatternList,      PatternPolarGrid, PatternRadial,
                               PatternCylindrical, PatternSpherical, PatternOnEdge,    PatternFromPoints};
    // A kind returns once a command is waiting. The bar, when there is one, decides whether that
    // ends this command or another kind is to be run.
    while (bar ? bar->CheckInterrupt() == 0 : gCommandState == 0) {
        const int16_t entry = GetPromptFieldChoice(0);
        if (entry >= 1 && entry <= 8) {
            kinds[entry - 1]();
        } else {
            // No kind to run: wait for the user instead of asking again at once.
            SYS_Beep();
            WaitForCommand();
        }
    }
    if (bar)
        bar->EndCommand();
}

void PatternCommand_Edit(SolidEntity* feature) {
    PatternCommand_InitDefaults();
    // Kept after the return, since the typed changes arrive later through the callbacks. A null
    // feature ends the editing and shows no fields.
    gEditedPattern = feature;
    if (!feature)
        return;
    switch (feature->attributes.subtype) {
    case 57:
        PatternLinear_SetFields(feature);
        break;
    case 58:
        PatternList_SetFields(feature);
        break;
    case 59:
        PatternRadial_SetFields(feature);
        break;
    case 60:
        PatternCylindrical_SetFields(feature);
        break;
    case 61:
        PatternSpherical_SetFields(feature);
        break;
    case 63:
        PatternOnEdge_SetFields(feature);
        break;
    case 65:
        PatternPolarGrid_SetFields(feature);
        break;
    // Subtype 64 ends up here: it has no typed values, so the prompt bar's fields are left as they
    // are.
    default:
        break;
    }
}
