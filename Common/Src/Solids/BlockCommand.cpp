// The block command: its modes, its prompt-bar fields and their callbacks, and the edit of a block's sizes.
#include "Curves/HelpContext.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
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

// Makes blocks in three modes, from picked points or typed fields, and edits the sizes of an
// existing one. BlockCommand hands a spec to RunSolidCommand with BlockCommand_Run as its mode
// function; that sets the fields and callback and loops over picks. Typed values arrive through
// the callbacks in BlockFields, which works between BeginTypedSolidChange and
// FinishTypedSolidChange. Picked and typed blocks share gBlockDefaults, the sizes the next block
// starts from, while the size edit works on gEditedBlock and leaves those defaults alone.
BlockDefaults gBlockDefaults;
// Set by BlockCommand_Edit. The size callback passes it through LiveEditedSolid and gives up on
// null instead of using the pointer directly.
SolidEntity* gEditedBlock = nullptr;

namespace {

// The points member is the number of picks the mode must get before a block is built; the last two
// are text numbers for a typed change and a typed creation.
struct BlockMode {
    uint32_t prompt;
    int32_t helpId;
    int32_t points;
    PromptFieldCallback callback;
    int16_t changeText, createText;
};

// Indexed by mode, in step with kSubTools and kDefaultBlocks; the solid's subtype is 120 plus the
// mode.
const BlockMode kModes[3] = {
    {3353, 341, 1, BlockFieldsOnePoint, 1061, 1062},
    {3354, 342, 2, BlockFieldsTwoPoint, 1063, 1064},
    {3355, 188, 3, BlockFieldsBox, 1065, 1066},
};

const SolidCommandMode kSubTools[3] = {
    {u"BLOCKUIO_1PT.bmp", 1069},
    {u"BLOCKUIO_2PT.bmp", 1070},
    {u"BLOCKUIO_3PT.bmp", 1071},
};

SolidEntity* (*const kDefaultBlocks[3])() = {
    MakeDefaultSolid<BlockSolid, 120>, MakeDefaultSolid<BlockSolid, 121>, MakeDefaultSolid<BlockSolid, 122>};

// May return null or a block without a body, so the caller has to test for both. The frame is read
// only in mode 2, and points[2] in no mode.
BlockSolid* BuildBlock(int16_t mode, const Vec3 points[3], const Vec3 frame[3]) {
    const BlockDefaults& d = gBlockDefaults;
    switch (mode) {
    case 0: {
        auto* block = new (std::nothrow) BlockSolid(points[0], d.length, d.width, d.height);
        Vec3 snapped[3];
        // On a face the block stands on the face's frame.
        if (block && SolidHasBody(block) && gSnapManager && gSnapManager->GetSnapFrame(snapped)) {
            // The body already exists here with the constructor's axes, so the new axes need a
            // Regenerate to reach it.
            block->SetFrameAxes(snapped[0], snapped[1]);
            block->Regenerate();
        }
        return block;
    }
    case 1:
        // No height is passed: the distance between the two points carries it, just as BlockFields
        // places its second point by the typed height.
        return new (std::nothrow) BlockSolid(points[0], points[1], d.length, d.width);
    default:
        return new (std::nothrow) BlockSolid(points[0], points[1], d.height, frame[0], frame[1]);
    }
}

// The three sizes of the fields from `first` on, each of a magnitude the kernel can build.
bool ReadSizes(const String* texts, double sizes[3]) {
    for (int i = 0; i < 3; ++i) {
        sizes[i] = texts[i].ToDouble();
        // Written as a negated comparison so that NaN fails too. Negative sizes pass if large
        // enough. After a failure only part of the array may be filled.
        if (!(std::fabs(sizes[i]) >= kLeastSize))
            return false;
    }
    return true;
}

void TakeBlockSizes(const SolidEntity* block) {
    gBlockDefaults.length = block->paramValues[0];
    gBlockDefaults.width = block->paramValues[1];
    gBlockDefaults.height = block->paramValues[2];
}

// Typed values of a mode: the block on the bar changed, or a new one made.
void BlockFields(const String* texts, int16_t flag, int16_t mode) {
    double sizes[3];
    if (!ReadSizes(texts + 3, sizes))
        return;
    // Stored before the flag is tested, so a call with a nonzero flag still changes the defaults
    // but touches no solid.
    gBlockDefaults.length = sizes[0];
    gBlockDefaults.width = sizes[1];
    gBlockDefaults.height = sizes[2];
    if (flag != 0)
        return;
    const BlockMode& m = kModes[mode];
    bool created = false;
    SolidEntity* solid = BeginTypedSolidChange(nullptr, 120 + mode, m.changeText, m.createText,
                                               kDefaultBlocks[mode], &created);
    if (!solid)
        return;
    const Vec3 point{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    if (mode == 2) {
        // The box keeps its place: the sizes grow or shrink about its centre.
        SetBlockSize(*solid, sizes[0], sizes[1], sizes[2]);
    } else {
        for (int i = 0; i < 3; ++i)
            solid->paramValues[i] = sizes[i];
        Vec3 points[2] = {point, point};
        if (mode == 1) {
            // A new block rises along the current coordinate system's z axis, or world z without
            // one; an existing block keeps its own direction. With the point at the origin, axis
            // (0, 0, 1) and height 5, the second point is (0, 0, 5).
            Vec3 axis{0, 0, 1};
            if (created) {
                if (gCurrentCoordSystem)
                    gCurrentCoordSystem->GetZAxis(axis);
            } else {
                PrimitiveDirection(*solid, axis);
            }
            Vec3 along;
            points[1] = point + ScaleToLength(along, axis, sizes[2]);
        }
        // One-point mode passes one point and two-point mode passes both, hence mode + 1.
        solid->SetPoints(points, mode + 1);
    }
    const bool built = FinishTypedSolidChange(solid);
    // Read back before the fields are set, because BlockCommand_SetFields shows the sizes from
    // gBlockDefaults and not from the solid.
    if (built && mode == 2)
        TakeBlockSizes(solid);
    BlockCommand_SetFields(built ? solid : nullptr);
}

} // namespace

void BlockCommand() {
    BlockDefaults& d = gBlockDefaults;
    if (d.firstUse) {
        // Cleared whichever unit is preferred, so the metric sizes are set at most once and later
        // do not overwrite the user's.
        d.firstUse = false;
        if (PreferredUnitIsMetric())
            d.length = d.width = d.height = PreferredUnitDefault(10, 1.0);
    }
    static const SolidCommandSpec spec{u"SolPrimBlock", kSubTools, 3, 2, 342, 25, 1, 18, BlockCommand_Run};
    RunSolidCommand(spec);
}

void BlockCommand_Run(int16_t mode) {
    if (mode < 0 || mode > 2)
        return;
    const BlockMode& m = kModes[mode];
    SetHelpContext(m.helpId);
    BlockCommand_SetFields(nullptr);
    SetPromptCallback(m.callback);
    for (;;) {
        ShowPrompt(1, 0, StringRef(m.prompt).GetString());
        Vec3 points[4];
        Vec3 frame[3];
        // Goes in as the number of points wanted and comes back as the number picked; two-point
        // mode ended after one pick gives 1, which is less than 2 and leaves the loop.
        int32_t count = m.points;
        if (mode < 2) {
            int16_t button = 0;
            GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
        } else {
            const double before = gBlockDefaults.height;
            count =
                AskPrimitiveBox(StringRef(1068).GetString(), points, &gBlockDefaults.height, frame) ? 3 : 0;
            // A flat box keeps the height the next block starts from.
            if (!(gBlockDefaults.height >= kLeastSize))
                gBlockDefaults.height = before;
        }
        if (gCommandState || count < m.points)
            break;
        BlockSolid* block = BuildBlock(mode, points, frame);
        if (block && SolidHasBody(block)) {
            AddPickedSolid(block);
            TakeBlockSizes(block);
            BlockCommand_SetFields(block);
            RecordSolidCreation(block, 1067);
        } else {
            // This block was not added to the drawing, so it is still owned here. The loop goes on
            // and the user can pick again.
            delete block;
            HighlightPromptEntity(0);
        }
        if (gCommandState)
            break;
    }
    SetPromptCallback(nullptr);
}

void BlockCommand_SetFields(SolidEntity* block) {
    // The position falls back in steps: the block's first point, else the coordinate system's
    // origin, else zero.
    Vec3 point{0, 0, 0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetOrigin(point);
    if (block && block->pointCount > 0 && block->points)
        point = block->points[0];
    const BlockDefaults& d = gBlockDefaults;
    // BlockFields depends on this order: texts 0 to 2 are the point, 3 to 5 length, width and
    // height.
    const uint32_t labels[6] = {134, 135, 136, 303, 647, 648};
    const double values[6] = {point.x, point.y, point.z, d.length, d.width, d.height};
    const uint8_t types[6] = {5, 6, 7, kFieldLength, kFieldLength, kFieldLength};
    DefineFields(6, labels, values, types, 3);
}

// The block must not be null. The sizes come first here, so the callback reads them from text 0,
// not from text 3 as BlockFields does.
void BlockCommand_SetSizeFields(SolidEntity* block) {
    const uint32_t labels[3] = {303, 647, 648};
    const double values[3] = {block->paramValues[0], block->paramValues[1], block->paramValues[2]};
    const uint8_t types[3] = {kFieldLength, kFieldLength, kFieldLength};
    DefineFields(3, labels, values, types, 0);
}

void BlockCommand_Edit(SolidEntity* solid) {
    if (!solid || solid->attributes.subtype < 120 || solid->attributes.subtype > 122) {
        gEditedBlock = nullptr;
        return;
    }
    // Set before the callback is installed, so that the callback finds the right solid from its
    // first call.
    gEditedBlock = solid;
    BlockCommand_SetSizeFields(solid);
    SetPromptCallback(BlockSizeFieldsCallback);
    SetActivePromptField(0);
}

// The callback signature carries no mode, so each mode has its own small function that supplies
// it.
void BlockFieldsOnePoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    BlockFields(texts, flag, 0);
}

void BlockFieldsTwoPoint(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    BlockFields(texts, flag, 1);
}

void BlockFieldsBox(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    BlockFields(texts, flag, 2);
}

void BlockSizeFieldsCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    double sizes[3];
    if (!ReadSizes(texts, sizes) || flag != 0)
        return;
    SolidEntity* solid = LiveEditedSolid(gEditedBlock, 120, 122);
    if (!solid)
        return;
    // The solid is given, so no maker function is needed and both texts are the one for a change.
    BeginTypedSolidChange(solid, solid->attributes.subtype, 1061, 1061, nullptr);
    SetBlockSize(*solid, sizes[0], sizes[1], sizes[2]);
    FinishTypedSolidChange(solid);
}
