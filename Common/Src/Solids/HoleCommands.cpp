// The hole and boss commands: each pass picks a face of a solid and a point on it and builds a hole or
// boss feature there; the fields show the remembered sizes or those of the feature made last, and typed
// values rebuild that feature.
#include "Solids/HoleCommands.h"

#include "Curves/HelpContext.h"
#include "Curves/PointEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/FeatureSolids.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidServices.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <new>

double gHoleAngle = 0;
double gSinkAngle = 45;
double gBossThirdLength = 0;

namespace {

constexpr int kHoleLinkKind = 55;
constexpr int kBossLinkKind = 57;

// What one hole mode shows and asks.
struct HoleMode {
    int subtype;
    uint32_t facePrompt, pointPrompt;
    uint16_t cursor;
    int32_t pointHelp;
    void (*define)(SolidEntity*);
    PromptFieldCallback callback;
    uint32_t editText;
    int16_t focus;
};

const String& HoleText(uint32_t number) {
    static String text;
    text = StringRef(number).GetString();
    return text;
}

void OpenHoleGroup(uint32_t text) {
    if (gUndoList)
        gUndoList->InitList(StringRef(text).GetString().Text());
}

void CloseHoleGroup() {
    if (gUndoList)
        gUndoList->CloseList();
}

void DropFeature(DrawingEntity* feature) {
    DetachAllLinks(feature, false, false);
    feature->attributes.erased = kErasedUndoable;
}

void DefineFields(int count, const uint32_t* labels, const double* values, const uint8_t* types) {
    String texts[6];
    for (int i = 0; i < count; ++i)
        texts[i] = StringRef(labels[i]).GetString();
    DefinePromptField(count, texts, values, types, -1);
}

// The feature the fields change: the one picked for editing, else the prompt bar's.
SolidEntity* FieldFeature() {
    if (gEditedSolid)
        return gEditedSolid;
    DrawingEntity* entity = GetPromptEntity(1);
    return entity && entity->Kind() == kSolidKind ? static_cast<SolidEntity*>(entity) : nullptr;
}

double FieldValue(const String* texts, int i) {
    return texts[i].ToDouble();
}

// The remembered sizes written into a hole of the subtype.
void WriteHoleValues(SolidEntity* hole, int subtype) {
    double* v = hole->paramValues;
    v[0] = gFeatureDefaults.holeRadius;
    v[1] = gFeatureDefaults.holeDepth;
    v[2] = gHoleAngle;
    if (subtype == 213) {
        v[3] = gFeatureDefaults.boreRadius;
        v[4] = gFeatureDefaults.boreDepth;
    } else if (subtype == 214) {
        v[3] = gFeatureDefaults.sinkRadius;
        v[4] = gSinkAngle;
    }
}

void WriteBossValues(SolidEntity* boss) {
    double* v = boss->paramValues;
    v[0] = gFeatureDefaults.holeRadius;
    v[1] = gFeatureDefaults.bossHeight;
    v[2] = gBossThirdLength;
    v[3] = gHoleAngle;
}

// The centre point linked to the hole (its placement), or null.
DrawingEntity* CentrePointOf(SolidEntity* hole) {
    DrawingEntity* point = nullptr;
    FindLinkedFrom(hole->links, kHoleLinkKind, 2, &point);
    return point;
}

// Rebuilds the changed feature; a failure (or that of the drawing it feeds) takes the change back.
void FinishFieldChange(SolidEntity* feature, int display) {
    bool built = feature->Regenerate() > 0;
    if (built && feature->attributes.ownerState)
        built = RegenerateDrawing(0) > 0;
    feature->Display(display);
    if (!built && gUndoList)
        gUndoList->Undo(1, 2);
}

void HoleFieldCallback(int subtype, const String* texts, uint8_t lastFocused, int16_t flag) {
    // The simple hole's fields start with the position.
    const int at = subtype == 212 ? 3 : 0;
    gFeatureDefaults.holeDepth = std::fabs(FieldValue(texts, at));
    gFeatureDefaults.holeRadius = std::fabs(FieldValue(texts, at + 1)) * 0.5;
    gHoleAngle = FieldValue(texts, at + 2);
    if (subtype == 213) {
        gFeatureDefaults.boreDepth = std::fabs(FieldValue(texts, 3));
        gFeatureDefaults.boreRadius = std::fabs(FieldValue(texts, 4)) * 0.5;
    } else if (subtype == 214) {
        gFeatureDefaults.sinkRadius = std::fabs(FieldValue(texts, 3)) * 0.5;
        gSinkAngle = std::fabs(FieldValue(texts, 4));
    }
    if (flag)
        return;
    SolidEntity* hole = FieldFeature();
    if (!hole)
        return;
    const bool moved = subtype == 212 && lastFocused <= 2;
    const Vec3 typed{FieldValue(texts, 0), FieldValue(texts, 1), FieldValue(texts, 2)};
    int32_t face = -1;
    Vec3 found;
    double u = 0, v = 0;
    if (moved) {
        // The face is looked for on the solid the hole is cut into (the hole's own body lacks the face
        // where its mouth is), and the point found must be the one typed: the nearest point of a face
        // the position lies off is no place on it.
        DrawingEntity* parent = nullptr;
        FindLinkedFrom(hole->links, kHoleLinkKind, 1, &parent);
        if (!parent || !PickFaceAtPoint(parent, typed, &face, &found, &u, &v) || face != hole->refId1 ||
            (found - typed).Length() > 1e-4) {
            ShowMessageBox(1, StringRef(1216).GetString(), StringRef(1217).GetString());
            return;
        }
    }
    hole->Display(5);
    OpenHoleGroup(subtype == 212 ? 1179 : subtype == 213 ? 1181 : 1180);
    hole->RecordUndo(7, 0);
    DrawingEntity* centre = moved ? CentrePointOf(hole) : nullptr;
    if (centre)
        centre->RecordUndo(7, 0);
    if (subtype == 212) {
        hole->paramValues[0] = gFeatureDefaults.holeRadius;
        hole->paramValues[1] = gFeatureDefaults.holeDepth;
        hole->paramValues[2] = gHoleAngle;
    } else {
        WriteHoleValues(hole, subtype);
    }
    if (moved) {
        hole->SetPoints(&typed, 1);
        hole->paramValues[5] = u;
        hole->paramValues[6] = v;
        if (centre) {
            centre->SetPoints(&typed, 1);
            centre->Regenerate();
        }
    }
    CloseHoleGroup();
    FinishFieldChange(hole, 5);
}

// One hole mode's passes until the command state is set.
void RunHoleMode(const HoleMode& mode, int16_t direction, int16_t extent) {
    mode.define(nullptr);
    SetPromptCallback(mode.callback);
    SolidEntity* last = nullptr;
    while (!gCommandState && gSelection) {
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, kSolidKind, 3);
        request.partFlags = 4;
        request.picksWanted = 1;
        request.maxPicks = 1;
        request.cursorId = mode.cursor;
        ShowPrompt(1, 0, HoleText(mode.facePrompt));
        if (last && !last->IsErased())
            SetPromptEntity(last);
        FeaturePlace place;
        place.direction = direction;
        place.extent = extent;
        if (gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0 &&
            gSelection->Record(0).entity && gSelection->Record(0).entity->Kind() == kSolidKind) {
            place.solid = static_cast<SolidEntity*>(gSelection->Record(0).entity);
            place.faceId = gSelection->Record(0).FirstItem();
            ShowPrompt(1, 0, HoleText(mode.pointPrompt));
            SetHelpContext(mode.pointHelp);
            int32_t face = place.faceId;
            bool placed =
                PickPointOnSolidFace(place.solid, &face, direction, place.position, &place.u, &place.v) != 0;
            if (placed && extent == 3) {
                const PickRecord* end = PickFaceOfSolid(place.solid, 1);
                placed = end != nullptr;
                place.endFace = end ? end->FirstItem() : 0;
            }
            if (placed && !gCommandState) {
                SolidEntity* hole = BuildHole(mode.subtype, place);
                if (hole) {
                    last = hole;
                    mode.define(hole);
                    SetActivePromptField(mode.focus);
                } else {
                    last = nullptr;
                    if (gCommandState)
                        break;
                }
            }
        }
        gSelection->DeselectAll(true);
    }
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
}

const HoleMode kSimpleHole{212,  1219, 1220, 274, 275, DefineSimpleHoleFields, SimpleHoleFieldCallback,
                           1179, 4};
const HoleMode kCounterbore{213,  1227, 1228, 433, 434, DefineCounterboreFields, CounterboreFieldCallback,
                            1181, 1};
const HoleMode kCountersink{214,  1223, 1224, 435, 436, DefineCountersinkFields, CountersinkFieldCallback,
                            1180, 1};

} // namespace

bool SetFeatureDirection(SolidEntity* solid, int16_t promptFlag, int16_t mode) {
    switch (mode) {
    case 1:
        solid->yAxis = Vec3{1, 0, 0};
        break;
    case 2:
        solid->yAxis = Vec3{0, 1, 0};
        break;
    case 3:
        solid->yAxis = Vec3{0, 0, 1};
        break;
    case 4: {
        InputContext input(2, 2);
        ShowPrompt(1, 0, HoleText(promptFlag == 1 ? 3062 : 3063));
        SetHelpContext(277);
        input.Run(1);
        if (gCommandState || input.count < 2 || !input.points)
            return false;
        const Vec3 along = input.points[1] - input.points[0];
        const double length = along.Length();
        if (length > 0)
            solid->yAxis = (1 / length) * along;
        break;
    }
    default:
        break;
    }
    return true;
}

PointEntity* AddHoleCentrePoint(SolidEntity* hole) {
    if (!hole->points || hole->pointCount < 1)
        return nullptr;
    auto* point = new (std::nothrow) PointEntity(&hole->points[0]);
    if (!point)
        return nullptr;
    if (gDrawing)
        gDrawing->AddEntity(point);
    point->Display(1);
    CreateLink(point, hole, kHoleLinkKind, 0, 2);
    return point;
}

SolidEntity* BuildHole(int subtype, const FeaturePlace& place) {
    if (!place.solid)
        return nullptr;
    auto* hole = new (std::nothrow) HoleSolid(int16_t(subtype), place.extent);
    if (!hole)
        return nullptr;
    if (!SetFeatureDirection(hole, 0, place.direction)) {
        delete hole;
        return nullptr;
    }
    hole->refId2 = place.extent == 3 ? place.endFace : 0;
    CreateLink(place.solid, hole, kHoleLinkKind, 0, 4);
    WriteHoleValues(hole, subtype);
    hole->paramValues[5] = place.u;
    hole->paramValues[6] = place.v;
    hole->optionWords[0] = place.direction;
    hole->refId1 = place.faceId;
    hole->SetPoints(&place.position, 1);
    place.solid->Display(0);
    if (gDrawing)
        gDrawing->AddEntity(hole);
    PointEntity* centre = AddHoleCentrePoint(hole);
    if (hole->Regenerate() <= 0 || !hole->body) {
        if (centre)
            DropFeature(centre);
        DropFeature(hole);
        place.solid->Display(1);
        return nullptr;
    }
    OpenHoleGroup(1165);
    CopyEntityAttributes(place.solid, hole);
    place.solid->RecordUndo(6, 2);
    hole->RecordUndo(4, 0);
    if (centre)
        centre->RecordUndo(4, 0);
    CloseHoleGroup();
    hole->ForEachLinkedItem();
    hole->Display(1);
    place.solid->FreeFacets();
    return hole;
}

SolidEntity* BuildBoss(const FeaturePlace& place) {
    if (!place.solid)
        return nullptr;
    auto* boss = new (std::nothrow) SolidEntity;
    if (!boss)
        return nullptr;
    if (!SetFeatureDirection(boss, 1, place.direction)) {
        delete boss;
        return nullptr;
    }
    boss->SetPoints(&place.position, 1);
    CreateLink(place.solid, boss, kBossLinkKind, 0, 4);
    boss->attributes.subtype = 215;
    WriteBossValues(boss);
    boss->refId1 = place.faceId;
    boss->paramValues[5] = place.u;
    boss->paramValues[6] = place.v;
    boss->optionWords[0] = place.direction;
    place.solid->Display(0);
    if (gDrawing)
        gDrawing->AddEntity(boss);
    if (boss->Regenerate() <= 0 || !boss->body) {
        DetachAllLinks(boss, false, false);
        place.solid->Display(1);
        boss->attributes.erased = kErasedUndoable;
        return nullptr;
    }
    OpenHoleGroup(1166);
    CopyEntityAttributes(place.solid, boss);
    place.solid->RecordUndo(6, 2);
    boss->RecordUndo(4, 0);
    CloseHoleGroup();
    boss->ForEachLinkedItem();
    boss->Display(1);
    place.solid->FreeFacets();
    return boss;
}

void DefineSimpleHoleFields(SolidEntity* hole) {
    const uint32_t labels[] = {134, 135, 136, 1218, 378, 1030};
    const uint8_t types[] = {5, 6, 7, 11, 11, 4};
    const Vec3 at = hole && hole->points && hole->pointCount > 0 ? hole->points[0] : Vec3{0, 0, 0};
    const double values[] = {at.x,
                             at.y,
                             at.z,
                             hole ? hole->paramValues[1] : gFeatureDefaults.holeDepth,
                             2 * (hole ? hole->paramValues[0] : gFeatureDefaults.holeRadius),
                             hole ? hole->paramValues[2] : gHoleAngle};
    DefineFields(6, labels, values, types);
}

void DefineCounterboreFields(SolidEntity* hole) {
    const uint32_t labels[] = {1218, 378, 1030, 1226, 1225};
    const uint8_t types[] = {11, 11, 4, 11, 11};
    const double values[] = {hole ? hole->paramValues[1] : gFeatureDefaults.holeDepth,
                             2 * (hole ? hole->paramValues[0] : gFeatureDefaults.holeRadius),
                             hole ? hole->paramValues[2] : gHoleAngle,
                             hole ? hole->paramValues[4] : gFeatureDefaults.boreDepth,
                             2 * (hole ? hole->paramValues[3] : gFeatureDefaults.boreRadius)};
    DefineFields(5, labels, values, types);
}

void DefineCountersinkFields(SolidEntity* hole) {
    const uint32_t labels[] = {1218, 378, 1030, 1221, 1222};
    const uint8_t types[] = {11, 11, 4, 11, 4};
    const double values[] = {hole ? hole->paramValues[1] : gFeatureDefaults.holeDepth,
                             2 * (hole ? hole->paramValues[0] : gFeatureDefaults.holeRadius),
                             hole ? hole->paramValues[2] : gHoleAngle,
                             2 * (hole ? hole->paramValues[3] : gFeatureDefaults.sinkRadius),
                             hole ? hole->paramValues[4] : gSinkAngle};
    DefineFields(5, labels, values, types);
}

void DefineBossFields(SolidEntity* boss) {
    if (boss) {
        gFeatureDefaults.bossHeight = boss->paramValues[1];
        gFeatureDefaults.holeRadius = boss->paramValues[0];
        gBossThirdLength = boss->paramValues[2];
        gHoleAngle = boss->paramValues[3];
    }
    const uint32_t labels[] = {1139, 378, 1233, 1030};
    const uint8_t types[] = {11, 11, 11, 4};
    const double values[] = {gFeatureDefaults.bossHeight, 2 * gFeatureDefaults.holeRadius, gBossThirdLength,
                             gHoleAngle};
    DefineFields(4, labels, values, types);
}

void SimpleHoleFieldCallback(const String* texts, const uint8_t*, uint8_t lastFocused, int16_t flag) {
    HoleFieldCallback(212, texts, lastFocused, flag);
}

void CounterboreFieldCallback(const String* texts, const uint8_t*, uint8_t lastFocused, int16_t flag) {
    HoleFieldCallback(213, texts, lastFocused, flag);
}

void CountersinkFieldCallback(const String* texts, const uint8_t*, uint8_t lastFocused, int16_t flag) {
    HoleFieldCallback(214, texts, lastFocused, flag);
}

void BossFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    gFeatureDefaults.bossHeight = std::fabs(FieldValue(texts, 0));
    gFeatureDefaults.holeRadius = std::fabs(FieldValue(texts, 1)) * 0.5;
    gBossThirdLength = std::fabs(FieldValue(texts, 2));
    gHoleAngle = FieldValue(texts, 3);
    if (flag)
        return;
    SolidEntity* boss = FieldFeature();
    if (!boss)
        return;
    boss->Display(4);
    OpenHoleGroup(1182);
    boss->RecordUndo(7, 0);
    CloseHoleGroup();
    WriteBossValues(boss);
    if (boss->Regenerate() > 0) {
        boss->Display(1);
        if (boss->attributes.ownerState)
            RegenerateDrawing(0);
    } else if (gUndoList) {
        gUndoList->Undo(1, 2);
    }
}

void SimpleHoleMode(int16_t direction, int16_t extent) {
    RunHoleMode(kSimpleHole, direction, extent);
}

void CounterboreHoleMode(int16_t direction, int16_t extent) {
    RunHoleMode(kCounterbore, direction, extent);
}

void CountersinkHoleMode(int16_t direction, int16_t extent) {
    RunHoleMode(kCountersink, direction, extent);
}

void HoleCommand() {
    QuickBar* bar = gQuickBar;
    if (bar)
        bar->SetCommandName(u"soliduio_hole");
    while (bar ? bar->CheckInterrupt() == 0 : gCommandState == 0) {
        int16_t subTool = 2;
        if (bar) {
            bar->AddSubTool(u"HOLE_SIMPLE.bmp", HoleText(1229).Text(), 0);
            bar->AddSubTool(u"HOLE_BORE.bmp", HoleText(1230).Text(), 0);
            bar->AddSubTool(u"HOLE_SINK.bmp", HoleText(1231).Text(), 1);
            bar->AddOptionMenu(1, 1, 20, HoleText(1232).Text());
            bar->AddOptionMenu(1, 1, 25, HoleText(5881).Text());
            bar->ActivateSubTools(nullptr);
            bar->MirrorSubToolImage(27, 2, 100, 22);
            subTool = bar->GetCurrentSubTool();
        }
        const int16_t direction = int16_t(GetPromptFieldChoice(1) - 1);
        const int16_t extent = int16_t(GetPromptFieldChoice(0) - 1);
        switch (subTool) {
        case 0:
            SimpleHoleMode(direction, extent);
            break;
        case 1:
            CounterboreHoleMode(direction, extent);
            break;
        case 2:
            CountersinkHoleMode(direction, extent);
            break;
        default:
            SYS_Beep();
            WaitForCommand();
            break;
        }
        if (bar)
            bar->ClearSubTools();
        if (!bar && !gSelection)
            break;
    }
    if (bar)
        bar->EndCommand();
}

void BossCommand() {
    DefineBossFields(nullptr);
    SetPromptCallback(BossFieldCallback);
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"soliduio_boss");
        bar->AddOptionMenu(1, 1, 25, HoleText(3064).Text());
        bar->ActivateSubTools(nullptr);
    }
    SolidEntity* last = nullptr;
    while (gSelection) {
        FeaturePlace place;
        place.direction = int16_t(GetPromptFieldChoice(0) - 1);
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, kSolidKind, 3);
        request.partFlags = 4;
        request.picksWanted = 1;
        request.maxPicks = 1;
        request.cursorId = 276;
        ShowPrompt(1, 0, HoleText(1234));
        if (last && !last->IsErased())
            SetPromptEntity(last);
        if (gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0 &&
            gSelection->Record(0).entity && gSelection->Record(0).entity->Kind() == kSolidKind) {
            place.solid = static_cast<SolidEntity*>(gSelection->Record(0).entity);
            place.faceId = gSelection->Record(0).FirstItem();
            ShowPrompt(1, 0, HoleText(1235));
            SetHelpContext(277);
            int32_t face = place.faceId;
            if (PickPointOnSolidFace(place.solid, &face, place.direction, place.position, &place.u,
                                     &place.v) &&
                !gCommandState) {
                last = BuildBoss(place);
                if (last)
                    DefineBossFields(last);
            }
        }
        gSelection->DeselectAll(true);
        if (gCommandState)
            break;
    }
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
    if (bar)
        bar->EndCommand();
}
