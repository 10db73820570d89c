// The chamfer command: bevels of edges by distances, a distance and an angle, a vertex, points or a
// radius, as new chamfer solids owning the picked solid; typed values rebuild the chamfer made last.
#include "Solids/BlendCommands.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/HelpContext.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/BlendCommit.h"
#include "Solids/BlendOptionDialogs.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <new>

// The chamfer options, 0 to 3 and 256 to 260, all go through RunChamferOption, which looks up a
// table row, sets up the prompt fields and then turns each selection into a new solid. These
// values are shared by the options: the fields start from them, the callbacks write them and
// BuildChamfer reads them, so a size typed in one option is still there in the next. BuildChamfer
// records the option in the solid's subtype and option words. ReapplyChamfer goes the other way:
// it reads the option back from those words and rewrites an existing solid with the typed values.
double gChamferDistance1 = 0.5;
double gChamferDistance2 = 0.5;
double gChamferDistance3 = 0.5;
double gChamferDistance4 = 0.5;
double gChamferAngle1 = 45;
double gChamferAngle2 = 45;
int16_t gChamferMode = 0;

namespace {

constexpr int kChamferLink = 53;
constexpr uint16_t kChamferConstantCursor = 273;
constexpr uint16_t kChamferVariableCursor = 405;
constexpr double kChamferTiny = 1e-6;
// Slots of paramValues behind the four that an option's own sizes can take. Options 257 and 258
// fill slots 0 to 3, so the first picked item's number in 4 and the extra value in 5 never collide
// with them.
constexpr int kReferenceNumber = 4;
constexpr int kExtraValue = 5;

// Set while the options dialog is up, so that the hook does not open a second one over it.
bool gChamferDialogOpen = false;

// Counts no picks when there is no selection, which lets callers loop or test before they call
// ChamferPick; that one dereferences the selection unchecked and needs an index below this count.
int32_t ChamferPicks() {
    return gSelection ? gSelection->recordCount : 0;
}

PickRecord& ChamferPick(int32_t i) {
    return gSelection->Record(i);
}

// Leaves both ids at -1 when the query fails, even if it had already written one of them, so
// callers never see a half-filled pair.
void ChamferFaces(DrawingEntity* base, int32_t edgeId, int32_t* face1, int32_t* face2) {
    *face1 = *face2 = -1;
    if (!AcisFaceIdsOfEdge(base, edgeId, face1, face2))
        *face1 = *face2 = -1;
}

// The rule a chamfer solid is rewritten by: the option that built it, read from its subtype, kind and
// sequence word; -1 for a solid no chamfer option builds or one whose values are the radius fields'.
int ChamferRuleOf(const SolidEntity* solid) {
    // The pairs decoded here are the ones BuildChamfer writes, so the two must change together.
    // For example, subtype 175 with sequence 40 is option 258 and with sequence 0 is option 2. A
    // radius chamfer is 211 with sequence 51, which matches nothing and gives -1.
    const int s = solid->attributes.subtype;
    const int16_t kind = solid->optionWords[0];
    const int16_t sequence = solid->optionWords[1];
    if (s == 211)
        return sequence == 0 ? 0 : sequence == 20 ? 1 : sequence == 21 ? 3 : -1;
    if (s == 175)
        return sequence == 40 ? 258 : sequence == 0 ? 2 : -1;
    // The sequence is tested before the kind: 30 means four distances, and only without it does
    // kind 4 mean the two-distance variable chamfer.
    if (s == 176)
        return sequence == 30 ? 257 : kind == 4 ? 256 : -1;
    return -1;
}

// Needs a solid that has parameter tables; the loops that call it are bounded by ItemCount, which
// is 0 without them.
int32_t ItemKey(const SolidEntity* solid, int i) {
    return static_cast<const SolidParamTable*>(solid->paramTables->At(i))->key;
}

int ItemCount(const SolidEntity* solid) {
    return solid->paramTables ? solid->paramTables->GetCount() : 0;
}

// Writes the current values into the solid twice over: into its own value slots and into the item
// of each edge. The reference number in slot 4 is left alone, because it names the item picked at
// creation and not a size. Rule -1 changes nothing.
void WriteChamferValues(SolidEntity* solid, int rule) {
    double* v = solid->paramValues;
    const double d1 = gChamferDistance1, d2 = gChamferDistance2;
    switch (rule) {
    case 0:
        v[0] = d1;
        v[kExtraValue] = gBlendSecondValue;
        for (int i = 0; i < ItemCount(solid); ++i) {
            const int32_t key = ItemKey(solid, i);
            int32_t f1 = -1, f2 = -1;
            double old = 0;
            int16_t flag = 0;
            // The item is read first only to get its faces and flag, which are handed back
            // unchanged; the old distance is dropped in favour of the new one.
            GetBlendFeatureParams(solid, key, &f1, &f2, &old, &flag);
            SetBlendItem(solid, key, f1, f2, d1, flag);
        }
        break;
    case 1:
    case 2: {
        // Rules 1 and 2 differ only here: the second value is a distance for the one and an angle
        // for the other.
        const double second = rule == 1 ? d2 : gChamferAngle1;
        v[0] = d1;
        v[1] = second;
        for (int i = 0; i < ItemCount(solid); ++i)
            SetChamferItem(solid, ItemKey(solid, i), d1, second, d1, second);
        break;
    }
    case 3:
        v[0] = d1;
        break;
    case 256:
        v[0] = d1;
        v[1] = d2;
        for (int i = 0; i < ItemCount(solid); ++i) {
            const int32_t key = ItemKey(solid, i);
            int32_t f1 = -1, f2 = -1;
            double a = 0, b = 0;
            int16_t flag = 0;
            GetVarBlendFeatureParams(solid, key, &f1, &f2, &a, &b, &flag);
            // The flag is the reversal that BuildChamfer stored for this edge, so the distances
            // must be swapped again to stay on their faces. With 0.5 and 0.8 typed, an unflagged
            // edge gets 0.5, 0.8 and a flagged one 0.8, 0.5, while the solid's own slots keep the
            // typed order.
            SetVarBlendItem(solid, key, f1, f2, flag ? d2 : d1, flag ? d1 : d2, flag);
        }
        break;
    case 257:
        v[0] = d1, v[1] = d2, v[2] = gChamferDistance3, v[3] = gChamferDistance4;
        for (int i = 0; i < ItemCount(solid); ++i)
            SetChamferItem(solid, ItemKey(solid, i), d1, d2, gChamferDistance3, gChamferDistance4);
        break;
    case 258:
        v[0] = d1, v[1] = gChamferAngle1, v[2] = d2, v[3] = gChamferAngle2;
        for (int i = 0; i < ItemCount(solid); ++i)
            SetChamferItem(solid, ItemKey(solid, i), d1, gChamferAngle1, d2, gChamferAngle2);
        break;
    default:
        break;
    }
}

} // namespace

// Ignores null and anything that is not a solid. The undo text is a string table number, and the
// change is recorded even if the solid's rule turns out to be -1 and no value is rewritten.
void ReapplyChamfer(SolidEntity* solid, int16_t undoText) {
    if (!solid || solid->Kind() != kSolidKind)
        return;
    if (solid->vertexMarkCount > 0 && solid->vertexMarks) {
        // The first mark has kind 0 only for the length of this display call; afterwards it is set
        // to 6, whatever it was before.
        solid->vertexMarks[0].kind = 0;
        solid->Display(4);
        solid->vertexMarks[0].kind = 6;
    }
    if (gUndoList)
        gUndoList->InitList(StringRef(uint32_t(undoText)).GetString().Text());
    // The state must be recorded before the values are written below, or undo would bring back the
    // new sizes instead of the old ones.
    solid->RecordUndo(7, 0);
    if (gUndoList)
        gUndoList->CloseList();
    WriteChamferValues(solid, ChamferRuleOf(solid));
    FinishTypedSolidChange(solid);
}

// --- Builders ---

int16_t BuildChamfer(int16_t mode) {
    // The first pick decides the base solid, and the item numbers of all picks are then looked up
    // on that base. Without a solid there the result is 0, on which RunChamferOption clears the
    // selection.
    DrawingEntity* picked = ChamferPicks() > 0 ? ChamferPick(0).entity : nullptr;
    if (!picked || picked->Kind() != kSolidKind)
        return 0;
    auto* base = static_cast<SolidEntity*>(picked);
    auto* chamfer = new (std::nothrow) BlendSolid;
    if (!chamfer)
        return 0;
    double* v = chamfer->paramValues;
    const double d1 = gChamferDistance1, d2 = gChamferDistance2;
    // The item number goes into a slot of doubles; a 32-bit integer is held there exactly.
    const double reference = double(ChamferPick(0).FirstItem());
    int subtype = 211;
    CommitStyle style;
    style.ownerByte = false;
    style.copyBase = false;
    style.deselectOnFail = kDeselectAfter;
    style.undoText = 1164;
    for (int32_t i = 0; i < ChamferPicks(); ++i) {
        const PickRecord& pick = ChamferPick(i);
        const int32_t key = pick.FirstItem();
        const bool edge = pick.pickKind == kPickEdge;
        int32_t f1 = -1, f2 = -1;
        ChamferFaces(base, key, &f1, &f2);
        // This first switch adds one item per pick; the second one, after the loop, sets what
        // belongs to the solid as a whole. Option 3 has no case here, because its items come from
        // the picked vertex in one call later.
        switch (mode) {
        case 0:
            if (edge) {
                SetBlendItem(chamfer, key, f1, f2, d1, gBlendSmoothChain);
            } else {
                // A pick that is not an edge is stored without faces, and word 0 tells the solid
                // so. Options 1 and 257 instead pass over such a pick.
                chamfer->optionWords[0] = 1;
                SetBlendItem(chamfer, key, -1, -1, d1, gBlendSmoothChain);
            }
            break;
        case 1:
            if (edge)
                SetVarBlendItem(chamfer, key, f1, f2, d1, d2, gBlendSmoothChain);
            break;
        case 2:
            SetVarBlendItem(chamfer, key, f1, f2, d1, gChamferAngle1, 0);
            break;
        case 256: {
            double first = 0, second = 0;
            // The side of the edge that was picked decides which distance goes to which face, so
            // the pair comes back in item order, with the reversal kept as the item's flag.
            // WriteChamferValues relies on that flag when new distances are typed.
            const int16_t reversed = RadiiForPickedEdge(base, pick.hitPoints[0], key, &first, &second, 1);
            SetVarBlendItem(chamfer, key, f1, f2, first, second, reversed);
            break;
        }
        case 257:
            if (edge)
                SetChamferItem(chamfer, key, d1, d2, gChamferDistance3, gChamferDistance4);
            break;
        case 258:
            SetChamferItem(chamfer, key, d1, gChamferAngle1, d2, gChamferAngle2);
            break;
        case 260:
            SetBlendItem(chamfer, key, f1, f2, gBlendRadius, gBlendSmoothChain);
            break;
        default:
            break;
        }
    }
    switch (mode) {
    case 0:
        v[0] = d1;
        v[kReferenceNumber] = reference;
        v[kExtraValue] = gBlendSecondValue;
        style.markBeforePrompt = true;
        break;
    case 1:
        // Word 1 tells options 1, 3 and 260 apart from option 0, since all four share subtype 211;
        // ChamferRuleOf reads it back.
        chamfer->optionWords[1] = 20;
        v[0] = d1, v[1] = d2, v[kReferenceNumber] = reference;
        style.markBeforePrompt = true;
        break;
    case 2:
        subtype = 175;
        v[0] = d1, v[1] = gChamferAngle1, v[kReferenceNumber] = reference;
        style.undoText = 1163;
        break;
    case 3:
        chamfer->optionWords[1] = 21;
        v[0] = d1;
        AddVertexEdgeItems(base, chamfer, ChamferPick(0).hitPoints[0], d1);
        style.markBeforePrompt = true;
        break;
    case 256:
        subtype = 176;
        chamfer->optionWords[0] = 4;
        // The stored word has the opposite sense of the setting: 0 when the smooth chain is on, 1
        // when it is off.
        chamfer->optionWords[3] = gBlendSmoothChain ? 0 : 1;
        v[0] = d1, v[1] = d2;
        style.undoText = 1159;
        break;
    case 257:
        subtype = 176;
        chamfer->optionWords[1] = 30;
        v[0] = d1, v[1] = d2, v[2] = gChamferDistance3, v[3] = gChamferDistance4,
        v[kReferenceNumber] = reference;
        style.markBeforePrompt = true;
        break;
    case 258:
        subtype = 175;
        chamfer->optionWords[1] = 40;
        v[0] = d1, v[1] = gChamferAngle1, v[2] = d2, v[3] = gChamferAngle2, v[kReferenceNumber] = reference;
        style.undoText = 1163;
        break;
    case 260:
        // No chamfer rule matches 51, so typed chamfer distances do not overwrite the radius this
        // solid keeps in slot 0.
        chamfer->optionWords[1] = 51;
        v[0] = gBlendRadius;
        style.copyBase = true;
        style.undoText = 1159;
        if (gBlendSmoothChain)
            HighlightPickedChain(base);
        break;
    default:
        // Reached by a mode with no builder here, such as 259, which ChamferPointsStep handles.
        // The solid is not linked or committed yet, so it can simply be deleted.
        delete chamfer;
        return 0;
    }
    chamfer->attributes.subtype = uint8_t(subtype);
    chamfer->optionWords[2] = gBlendRemoteInts;
    // The subtype, words, values and link to the base are all set before the commit, which works
    // on the finished description.
    CreateLink(base, chamfer, kChamferLink, 0, 4);
    return CommitBlendSolid(base, chamfer, style);
}

// --- Fields ---

namespace {

// The count may be 4 at most, the size of the text array; labels are string table numbers.
void DefineChamferFields(int count, const uint32_t* labels, const double* values, const uint8_t* types) {
    String texts[4];
    for (int i = 0; i < count; ++i)
        texts[i] = StringRef(labels[i]).GetString();
    DefinePromptField(count, texts, values, types, 0);
}

constexpr uint8_t kLength = kFieldLength;
constexpr uint8_t kAngle = 4;

void DefineChamferDistanceFields() {
    static const uint32_t kLabels[2] = {256, 257};
    static const uint8_t kTypes[2] = {kLength, kLength};
    const double values[2] = {gChamferDistance1, gChamferDistance2};
    DefineChamferFields(2, kLabels, values, kTypes);
}

// The chamfer typed values apply to: the edited solid for the angle and second fields when there is one,
// else the solid the prompt bar holds.
SolidEntity* ChamferTarget(bool preferEdited) {
    if (preferEdited) {
        if (SolidEntity* edited = LiveEditedSolid(gEditedSolid, 175, 211))
            return edited;
    }
    return AttachedSolid();
}

// With a flag other than 0 the typed values have already become the defaults, but no solid is
// rebuilt.
void ApplyTyped(int16_t flag, bool preferEdited) {
    if (flag == 0)
        ReapplyChamfer(ChamferTarget(preferEdited), 1200);
}

// The sign is dropped, so "-0.5" counts as 0.5 and is not refused; zero is left for the callers'
// lower bound to catch.
double Magnitude(const String& text) {
    return std::fabs(text.ToDouble());
}

} // namespace

// Given a solid, its distance and angle also become the defaults for the next chamfer.
// DefineChamferSecondFields, by contrast, only shows the solid's values and leaves the defaults as
// they are.
void DefineChamferAngleFields(SolidEntity* solid) {
    if (solid) {
        gChamferDistance1 = solid->paramValues[0];
        gChamferAngle1 = solid->paramValues[1];
    }
    static const uint32_t kLabels[2] = {256, 154};
    static const uint8_t kTypes[2] = {kLength, kAngle};
    const double values[2] = {gChamferDistance1, gChamferAngle1};
    DefineChamferFields(2, kLabels, values, kTypes);
}

void DefineChamferSecondFields(SolidEntity* solid) {
    static const uint32_t kLabels[2] = {256, 2455};
    static const uint8_t kTypes[2] = {kLength, kLength};
    const double values[2] = {solid ? solid->paramValues[0] : gChamferDistance1,
                              solid ? solid->paramValues[1] : gBlendSecondValue};
    DefineChamferFields(2, kLabels, values, kTypes);
}

void ChamferSecondFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double d = Magnitude(texts[0]);
    // Written as a negated comparison so that a value that is not a number is refused too. Only
    // the distance is checked; the second value may be zero.
    if (!(d > kChamferTiny))
        return;
    gChamferDistance1 = d;
    gBlendSecondValue = Magnitude(texts[1]);
    ApplyTyped(flag, true);
}

void ChamferDistanceFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double a = Magnitude(texts[0]);
    const double b = Magnitude(texts[1]);
    if (a > kChamferTiny && b > kChamferTiny) {
        gChamferDistance1 = a;
        gChamferDistance2 = b;
        ApplyTyped(flag, false);
    }
    // The fields are redefined in either case: a refused pair is replaced on the bar by the last
    // accepted one.
    DefineChamferDistanceFields();
}

void ChamferAngleFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double d = Magnitude(texts[0]);
    if (!(d >= kChamferTiny))
        return;
    gChamferDistance1 = d;
    gChamferAngle1 = Magnitude(texts[1]);
    ApplyTyped(flag, true);
}

void ChamferVertexFieldChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double d = Magnitude(texts[0]);
    if (!(d > kChamferTiny))
        return;
    gChamferDistance1 = d;
    ApplyTyped(flag, false);
}

void ChamferVarDistanceFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double a = Magnitude(texts[0]);
    const double b = Magnitude(texts[1]);
    if (!(a > kChamferTiny && b > kChamferTiny))
        return;
    gChamferDistance1 = a;
    gChamferDistance2 = b;
    ApplyTyped(flag, false);
}

void ChamferFourFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    // All four values are gathered and checked before one is stored, so a bad field cannot leave a
    // mixture behind. Typing 0.5, 0.5, 0, 0.5 returns at the third field with the old four intact.
    double d[4];
    for (int i = 0; i < 4; ++i) {
        d[i] = Magnitude(texts[i]);
        if (!(d[i] > kChamferTiny))
            return;
    }
    gChamferDistance1 = d[0], gChamferDistance2 = d[1], gChamferDistance3 = d[2], gChamferDistance4 = d[3];
    ApplyTyped(flag, false);
}

void ChamferTwoAngleFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    double d[4];
    for (int i = 0; i < 4; ++i) {
        d[i] = Magnitude(texts[i]);
        if (!(d[i] >= kChamferTiny))
            return;
    }
    // The fields come as distance, angle, distance, angle, the order of the table row for option
    // 258; changing one order means changing the other.
    gChamferDistance1 = d[0], gChamferAngle1 = d[1], gChamferDistance2 = d[2], gChamferAngle2 = d[3];
    ApplyTyped(flag, false);
}

// Returns 1 on every path, whether or not the dialog was shown. The settings are copied in before
// the dialog runs and copied back only if it is accepted, so cancelling keeps the old ones.
int ChamferOptionsCtrlHook(int argument) {
    if (argument != 0 || gChamferDialogOpen || CtrlState() != -1)
        return 1;
    gChamferDialogOpen = true;
    {
        AdvancedBlendOptionsDialog dialog(1, nullptr, 1);
        dialog.box102 = gBlendSmoothChain;
        dialog.box104 = gBlendRemoteInts;
        if (dialog.RunModal()) {
            gBlendSmoothChain = dialog.box102;
            gBlendRemoteInts = dialog.box104;
        }
    }
    gChamferDialogOpen = false;
    return 1;
}

// --- The command ---

namespace {

// One row of the option table. The values are pointers, so the fields show what the defaults are
// when the option starts, not when the table was made. A limit of 0 leaves the selection's own
// maximum in place, and a negative multi leaves the multi-pick key alone and sets noToggle
// instead. Entries past fieldCount are zero and unused.
struct ChamferOption {
    int16_t mode;
    int fieldCount;
    uint32_t labels[4];
    uint8_t types[4];
    double* values[4];
    PromptFieldCallback callback;
    ModifierHook hook;
    int32_t topology;
    int16_t limit;
    int multi;
    uint16_t cursor;
    uint32_t prompt;
};

// The table is static, so the returned row stays valid for the whole run of the command; an
// unknown mode gives null.
const ChamferOption* FindChamferOption(int16_t mode) {
    static const ChamferOption kOptions[] = {
        {0,
         2,
         {256, 2455},
         {kLength, kLength},
         {&gChamferDistance1, &gBlendSecondValue},
         ChamferSecondFieldsChanged,
         ChamferOptionsCtrlHook,
         2,
         0,
         -1,
         kChamferConstantCursor,
         1204},
        {1,
         2,
         {256, 257},
         {kLength, kLength},
         {&gChamferDistance1, &gChamferDistance2},
         ChamferDistanceFieldsChanged,
         ChamferOptionsCtrlHook,
         2,
         0,
         -1,
         kChamferConstantCursor,
         1204},
        {2,
         2,
         {256, 154},
         {kLength, kAngle},
         {&gChamferDistance1, &gChamferAngle1},
         ChamferAngleFieldsChanged,
         ChamferOptionsCtrlHook,
         2,
         0,
         -1,
         kChamferConstantCursor,
         1202},
        {3,
         1,
         {256},
         {kLength},
         {&gChamferDistance1},
         ChamferVertexFieldChanged,
         nullptr,
         1,
         0,
         -1,
         kChamferConstantCursor,
         3103},
        {256,
         2,
         {256, 257},
         {kLength, kLength},
         {&gChamferDistance1, &gChamferDistance2},
         ChamferVarDistanceFieldsChanged,
         ChamferOptionsCtrlHook,
         2,
         0,
         1,
         kChamferVariableCursor,
         1206},
        {257,
         4,
         {256, 257, 3105, 3106},
         {kLength, kLength, kLength, kLength},
         {&gChamferDistance1, &gChamferDistance2, &gChamferDistance3, &gChamferDistance4},
         ChamferFourFieldsChanged,
         ChamferOptionsCtrlHook,
         2,
         0,
         -1,
         kChamferVariableCursor,
         1204},
        {258,
         4,
         {256, 258, 257, 259},
         {kLength, kAngle, kLength, kAngle},
         {&gChamferDistance1, &gChamferAngle1, &gChamferDistance2, &gChamferAngle2},
         ChamferTwoAngleFieldsChanged,
         ChamferOptionsCtrlHook,
         2,
         0,
         -1,
         kChamferVariableCursor,
         1202},
        {259,
         1,
         {303},
         {kLength},
         {&gBlendRadius},
         PointRadiusFieldChanged,
         ChamferOptionsCtrlHook,
         2,
         1000,
         1,
         kChamferVariableCursor,
         3109},
        {260,
         1,
         {647},
         {kLength},
         {&gBlendRadius},
         RadiusFieldChanged,
         BlendOptionsCtrlHook,
         6,
         1000,
         1,
         kChamferVariableCursor,
         3117},
    };
    for (const ChamferOption& option : kOptions)
        if (option.mode == mode)
            return &option;
    return nullptr;
}

// The radius-points input of the fillet, with the chamfer's help id and no prompt for the points.
int16_t ChamferPointsStep() {
    if (DrawingEntity* base = ChamferPicks() > 0 ? ChamferPick(0).entity : nullptr)
        HighlightPickedChain(base);
    SetHelpContext(406);
    InputContext input(1, kBlendPointRadii + 1);
    input.rightButtonFinishes = 1;
    RunRadiusPointInput(input);
    // Leaving without points returns 1, not 0, so that the caller does not treat it as a failed
    // build and clear the selection.
    if (gCommandState || input.count <= 0 || !input.points)
        return 1;
    return BuildPointRadiusFillet(input.points, input.count, 211);
}

// Sets up the hook, fields and callback, then selects and builds until another command is pending
// or the selection is gone. What is set up before the loop is taken down after it, so a return
// added in between would have to do the same.
void RunChamferOption(int16_t mode) {
    const ChamferOption* option = FindChamferOption(mode);
    if (!option) {
        WaitForCommand();
        return;
    }
    CtrlHookScope hook;
    if (option->hook) {
        hook.Install(option->hook);
        if (gAppState)
            gAppState->ctrlShiftTime = 0;
    } else {
        hook.Install(nullptr);
    }
    if (mode == 256 && gAppState)
        gAppState->ctrlTime = 0;
    const bool autoRelease = mode == 256 || mode == 259;
    if (autoRelease)
        SetPromptEntityAutoRelease(0);
    // The shared pointer refers to this local array while the option runs, with the current radius
    // as its first entry. It has to be cleared before the function returns, or it would point into
    // a dead stack frame.
    double radii[kBlendPointRadii] = {};
    if (mode == 259) {
        radii[0] = gBlendRadius;
        gRadiusPoints = radii;
    }
    if (mode == 260)
        DefineRadiusField();
    else if (mode == 2)
        DefineChamferAngleFields(nullptr);
    else if (mode == 0)
        DefineChamferSecondFields(nullptr);
    else {
        double values[4];
        for (int i = 0; i < option->fieldCount; ++i)
            values[i] = *option->values[i];
        DefineChamferFields(option->fieldCount, option->labels, values, option->types);
    }
    SetPromptCallback(option->callback);
    while (!gCommandState && gSelection) {
        // Each round starts from a fresh copy of the default request, so settings made for one
        // selection do not pile up in the next.
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, kSolidKind, 3);
        request.partFlags = option->topology;
        request.picksWanted = 1;
        if (option->limit > 0)
            request.maxPicks = option->limit;
        if (option->multi >= 0)
            request.multiPickKey = uint8_t(option->multi);
        if (option->multi < 0)
            request.noToggle = 1;
        request.cursorId = option->cursor;
        ShowPrompt(1, 0, StringRef(option->prompt).GetString());
        // An empty or abandoned selection goes back to the loop's condition, which is where a
        // pending command ends the option.
        if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount <= 0)
            continue;
        const int16_t built = mode == 259 ? ChamferPointsStep() : BuildChamfer(mode);
        if (!built)
            gSelection->DeselectAll(true);
    }
    SetPromptCallback(nullptr);
    if (option->hook)
        SetSelectionMode(0);
    if ((mode == 256 || mode == 259 || mode == 260) && gSelection)
        gSelection->DeselectAll(true);
    if (autoRelease)
        SetPromptEntityAutoRelease(1);
    gRadiusPoints = nullptr;
}

void ConstantChamferMode(int16_t option) {
    // Numbers outside the range become -1, for which no row exists, so the option falls back to
    // waiting for a command. Without this test a number such as 256 would start a variable option
    // from here.
    RunChamferOption(option >= 0 && option <= 3 ? option : int16_t(-1));
}

void VariableChamferMode(int16_t option) {
    // The variable options are numbered from 256 in the table: 0 becomes 256 and 3 becomes 259,
    // the radius points.
    RunChamferOption(option >= 0 && option <= 4 ? int16_t(256 + option) : int16_t(-1));
}

} // namespace

void ChamferCommand() {
    RunChamferCommandLoop(ConstantChamferMode, VariableChamferMode);
}
