// The horizontal, vertical and parallel dimension commands.
#include "Drafting/LinearDimensionTools.h"

#include "Curves/HelpContext.h"
#include "Drafting/DimensionCommandTools.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionTools.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/SnapManager.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"

namespace {

// Help ids and prompts of one kind: the single dimension's first and second point, the chain's
// requests, the baseline's first two points and its further points.
struct LinearPrompts {
    int32_t singleHelp;
    // The second prompt serves twice: the previews show it once a first point is in, and further
    // baseline points are asked for with it.
    uint32_t singleFirst, second;
    int32_t chainHelp;
    uint32_t chain;
    int32_t baselineHelp;
    uint32_t baselineFirst;
};

const LinearPrompts kHorizontal{200, StringNo(473), StringNo(464), 385, StringNo(467), 384, StringNo(470)};
const LinearPrompts kVertical{201, StringNo(474), StringNo(465), 387, StringNo(468), 386, StringNo(471)};
// The parallel command has no sub-tools, so its chain and baseline entries repeat help id 202, and
// the 0 makes PickPoints show no prompt.
const LinearPrompts kParallel{202, StringNo(475), StringNo(466), 202, StringNo(469), 202, 0};

// Any kind other than horizontal or vertical gets the parallel prompts, so a caller with a
// doubtful kind has to test it first, as ShowLinearPrompt does.
const LinearPrompts& PromptsOf(uint8_t kind) {
    return kind == kDimHorizontal ? kHorizontal : kind == kDimVertical ? kVertical : kParallel;
}

// A command with single, baseline and chain methods.
struct MethodCommand {
    const char16_t* name;
    uint8_t kind;
    // Both arrays are in the order single, baseline, chain. RunMethodCommand adds the sub-tools in
    // this order and switches on the same index, so a reordering must change both places.
    const char16_t* bitmaps[3];
    uint32_t tips[3];
    int16_t paletteCell;
};

const MethodCommand kHorizontalCommand{u"ndimuio_horiz",
                                       kDimHorizontal,
                                       {u"DIM_HORIZONTAL.bmp", u"DIM_HORIZBASE.bmp", u"DIM_HORIZCHAIN.bmp"},
                                       {StringNo(3290), StringNo(3292), StringNo(3294)},
                                       1};
const MethodCommand kVerticalCommand{u"ndimuio_vert",
                                     kDimVertical,
                                     {u"DIM_VERTICAL.bmp", u"DIM_VERTBASE.bmp", u"DIM_VERTCHAIN.bmp"},
                                     {StringNo(3298), StringNo(3300), StringNo(3302)},
                                     2};

// The kind the running pick asks for and whether it is a baseline request; the previews read them.
uint8_t gPickKind = kDimHorizontal;
bool gBaselinePick = false;

// The midpoint of q0 and q1 moved onto the line of the dimension's dimension line.
Vec3 MidpointOnDimensionLine(const DimensionEntity& dimension, const Vec3& q0, const Vec3& q1) {
    Vec3 middle, onLine;
    LerpPoint(0.5, q0, q1, middle);
    // Points 0 and 3 are the ends of the whole line; 1 and 2 move when the line is fitted around
    // its text, so they are not used here.
    ProjectPointToLine(middle, dimension.dimensionLinePoints[0], dimension.dimensionLinePoints[3], onLine);
    return onLine;
}

int16_t BaselinePreview(InputContext* context, Vec3, int16_t) {
    if (context->count >= 1) {
        gMeasuredEntity1 = gMeasuredEntity2 = nullptr;
        const LinearPrompts& prompts = PromptsOf(gPickKind);
        SetHelpContext(prompts.baselineHelp);
        ShowNumberedPrompt(prompts.second);
    }
    return 0;
}

// Runs one request for count points. The array is written only when all of them were taken, so a
// caller must not read it after false. The kind goes into a global first because the preview
// callback has no parameter for it.
bool PickPoints(uint8_t kind, Vec3* points, int count, int32_t help, uint32_t prompt,
                InputPreviewCallback preview, bool baseline) {
    DefineDimensionTextFields(kLinearTextKind);
    SetPromptCallback(OnDimensionTextFields);
    gPickKind = kind;
    gBaselinePick = baseline;
    SetHelpContext(help);
    if (prompt)
        ShowNumberedPrompt(prompt);
    InputContext context{int16_t(count), int16_t(count)};
    context.callback = preview;
    context.Run(1);
    // Three things make the pick fail: a command state that has been set, too few points, or no
    // point list. LinearPickPreview can bring the count back to 0 when a text is grabbed.
    const bool taken = !gCommandState && context.count >= count && context.points;
    if (taken)
        for (int i = 0; i < count; ++i)
            points[i] = context.points[i];
    // Reached after success and failure alike, so the text field callback does not outlive the
    // request.
    SetHelpContext(1);
    SetPromptCallback(nullptr);
    return taken;
}

void SingleDimension(uint8_t kind) {
    Vec3 points[2];
    if (PickLinearPoints(kind, points))
        CreateLinearDimension(kind, true, points, 2, 0);
}

// Loops until interrupted, running the chosen method once per pass; a method that returns early
// because its pick was given up simply starts again. Without a quick bar the command still works:
// it stays on the single method and watches gCommandState instead.
void RunMethodCommand(const MethodCommand& command) {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(command.name);
        for (int i = 0; i < 3; ++i)
            bar->AddSubTool(command.bitmaps[i], NumberedText(command.tips[i]).Text(), i == 0 ? 1 : 0);
        bar->ActivateSubTools(nullptr);
        bar->MirrorSubToolImage(kDimensionPalette, command.paletteCell, kToolBarGroup, kDimensionToolBarCell);
    }
    for (;;) {
        ClearCtrlHook();
        // A sub-tool change (2) comes back as 0 and runs the newly chosen method.
        if (bar ? bar->CheckInterrupt() : gCommandState)
            break;
        switch (bar ? bar->GetCurrentSubTool() : 0) {
        case 0:
            SingleDimension(command.kind);
            break;
        case 1:
            BaselineDimensions(command.kind);
            break;
        case 2:
            ChainDimensions(command.kind);
            break;
        default:
            // No method is chosen here, so the loop waits instead of spinning.
            WaitForCommand();
            break;
        }
    }
    ClearCtrlHook();
    if (bar)
        bar->EndCommand();
}

} // namespace

void ShowLinearPrompt(uint8_t kind) {
    // PromptsOf would answer any other kind, such as the smart dimension, with the parallel
    // prompts; here such a kind shows nothing.
    if (kind == kDimHorizontal || kind == kDimVertical || kind == kDimParallel)
        ShowNumberedPrompt(PromptsOf(kind).singleFirst);
}

bool PickLinearPoints(uint8_t kind, Vec3 points[2]) {
    ShowLinearPrompt(kind);
    // The prompt is already on screen, hence the 0.
    return PickPoints(kind, points, 2, PromptsOf(kind).singleHelp, 0, LinearPickPreview, false);
}

bool PickBaselinePoints(uint8_t kind, Vec3* points, int count) {
    const LinearPrompts& prompts = PromptsOf(kind);
    // The count tells the two requests apart: 2 opens a baseline series, 1 asks for its next point
    // and so uses the second-point prompt.
    return PickPoints(kind, points, count, prompts.baselineHelp,
                      count == 2 ? prompts.baselineFirst : prompts.second, BaselinePreview, true);
}

bool PickChainPoints(uint8_t kind, Vec3* points, int count) {
    const LinearPrompts& prompts = PromptsOf(kind);
    return PickPoints(kind, points, count, prompts.chainHelp, prompts.chain, LinearPickPreview, false);
}

int16_t LinearPickPreview(InputContext* context, Vec3 cursor, int16_t code) {
    static int32_t shownForCount = -1;
    // The preview runs repeatedly while the cursor moves. Remembering the count shows the prompt
    // once per point: the first call with count 1 prints it, later ones with 1 do not, and a call
    // with 0 in between arms it again.
    if (context->count >= 1 && shownForCount != context->count) {
        gMeasuredEntity1 = gMeasuredEntity2 = nullptr;
        const LinearPrompts& prompts = PromptsOf(gPickKind);
        SetHelpContext(prompts.singleHelp);
        ShowNumberedPrompt(prompts.second);
    }
    shownForCount = context->count;
    if (code != kPreviewMove)
        return 0;
    DrawingEntity* last = GetPromptEntity(1);
    // The kind is tested before the cast, since the prompt entity need not be a dimension. A
    // grabbed text resets the count, so a point already given is dropped and the request starts
    // over.
    if (last && last->Kind() == kDimensionKind &&
        TryGrabDimensionText(static_cast<DimensionEntity*>(last), cursor))
        context->count = 0;
    return 0;
}

// Returns the first offset for the next baseline dimension, or 0 when p lies on the far side of
// the previous line. With a spacing of 10, a previous offset of 15 and d = 15, a point 5 from the
// line gives 5 + 10 = 15, and one 20 away gives 10 + 15 = 25.
double BaselineOffset(const DimensionEntity& base, const DimensionEntity& previous, const Vec3& p) {
    const Vec3& d0 = previous.dimensionLinePoints[0];
    const Vec3& d3 = previous.dimensionLinePoints[3];
    Vec3 P, Q;
    ProjectPointToLine(p, d0, d3, P);
    ProjectPointToLine(previous.points[0], d0, d3, Q);
    const double a = PointDistance(p, P);
    const double d = PointDistance(previous.points[0], Q);
    const Vec3 w = UnitVector(P - p);
    const Vec3 v = UnitVector(previous.extensionLinePoints[1] - previous.extensionLinePoints[0]);
    // v runs along the previous extension line and w from p to the dimension line; opposed
    // directions mean that p is already past the line.
    if (Dot(v, w) <= 0)
        return 0;
    const double next = base.GetNextOffset(true);
    return a >= d ? next + previous.GetFirstOffset(true) : a + next;
}

// The start stays at the first point of the base, while the position builds on the previous
// dimension. With the base starting at (0,0), p = (50,0), the previous line at y = 20 and a
// spacing of 10 upwards, the middle (25,0) moves to (25,20) and the placement point becomes
// (25,30).
void NextBaselinePoints(const DimensionEntity& base, const DimensionEntity& previous, const Vec3& p,
                        Vec3 out[3], double* firstOffset) {
    out[0] = base.points[0];
    out[1] = p;
    Vec3 step;
    Vec3(previous.extensionLinePoints[1] - previous.extensionLinePoints[0])
        .SetLength(step, base.GetNextOffset(true));
    out[2] = MidpointOnDimensionLine(previous, out[0], out[1]) + step;
    *firstOffset = BaselineOffset(base, previous, p);
}

// The new dimension starts where the previous one ended and takes its line without a step, so the
// chain stays in one row. After a dimension from (0,0) to (30,0) with its line at y = 20, p =
// (50,0) gives the placement point (40,20).
void NextChainPoints(const DimensionEntity& previous, const Vec3& p, Vec3 out[3]) {
    out[0] = previous.points[1];
    out[1] = p;
    out[2] = MidpointOnDimensionLine(previous, out[0], out[1]);
}

DimensionEntity* AddBaselineDimension(uint8_t kind, DimensionEntity* base, DimensionEntity* previous,
                                      const Vec3& p) {
    Vec3 q[3];
    double offset = 0;
    // Both dimensions are dereferenced, so neither may be null. The spacing is read from the base,
    // which keeps it the same through the series.
    NextBaselinePoints(*base, *previous, p, q, &offset);
    // A point beyond the previous dimension line gives a dimension at the default placement.
    if (offset >= 0.001)
        return CreateLinearDimension(kind, true, q, 3, offset);
    return CreateLinearDimension(kind, true, q, 2, 0);
}

DimensionEntity* AddChainDimension(uint8_t kind, DimensionEntity* previous, const Vec3& p) {
    Vec3 q[3];
    NextChainPoints(*previous, p, q);
    return CreateLinearDimension(kind, true, q, 3, 0);
}

void BaselineDimensions(uint8_t kind) {
    Vec3 points[2];
    if (!PickBaselinePoints(kind, points, 2))
        return;
    DimensionEntity* base = CreateLinearDimension(kind, true, points, 2, 0);
    if (gSnapManager)
        gSnapManager->SetRecentPoints(&points[1], 1);
    // The base is kept for its start point and spacing, while previous moves on with each new
    // dimension. The loop condition also covers a failed creation: a null base never enters the
    // loop, and a null later dimension ends it.
    DimensionEntity* previous = base;
    while (!gCommandState && previous) {
        Vec3 p;
        if (!PickBaselinePoints(kind, &p, 1))
            break;
        previous = AddBaselineDimension(kind, base, previous, p);
        if (gSnapManager)
            gSnapManager->SetRecentPoints(&p, 1);
    }
    SetHelpContext(1);
}

void ChainDimensions(uint8_t kind) {
    Vec3 points[2];
    if (!PickChainPoints(kind, points, 2))
        return;
    DimensionEntity* previous = CreateLinearDimension(kind, true, points, 2, 0);
    // Only the last dimension is needed to continue, as its second point and its line define the
    // next one. A failed creation or an unfinished pick ends the chain.
    while (!gCommandState && previous) {
        Vec3 p;
        if (!PickChainPoints(kind, &p, 1))
            break;
        previous = AddChainDimension(kind, previous, p);
    }
    SetHelpContext(1);
}

void DimHorizontalTool() {
    RunMethodCommand(kHorizontalCommand);
}

void DimVerticalTool() {
    RunMethodCommand(kVerticalCommand);
}

void DimParallelTool() {
    // With no sub-tools to change, gCommandState is tested directly. A pick that ends without
    // setting it starts the next dimension.
    while (!gCommandState) {
        ClearCtrlHook();
        SingleDimension(kDimParallel);
    }
    ClearCtrlHook();
}
