// Booleans of the bodies of drawing entities, each on copies, binding the result only on success.
#include "AcisGEI/AcisSolBoolean.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Healing.h"
#include "Kernel/Separate.h"

#include <algorithm>

namespace {

constexpr double kScaledResolution = 0.001;

void SetOptionWord(DrawingEntity* result, int16_t value) {
    if (result && result->Kind() == kSolidKind)
        static_cast<SolidEntity*>(result)->optionWords[0] = value;
}

int ToolCount(const DynArray* tools) {
    return tools ? tools->GetCount() : 0;
}

// The tool copies of one operation, deleted when the operation ends unless a boolean used them up.
class ToolCopies {
public:
    explicit ToolCopies(int count, int line)
        : count_(std::max(count, 1)), copies_(static_cast<size_t>(count_), gAcisSolTag, line) {}
    ~ToolCopies() {
        for (int i = 0; i < count_ && copies_.get(); ++i)
            if (copies_[i])
                api_del_entity(copies_[i]);
    }
    BODY*& operator[](int i) { return copies_[static_cast<size_t>(i)]; }

    // Copies each tool's body; a surface used reversed is turned round to be made one-sided and back.
    // False at the first tool without a body.
    bool Prepare(DynArray* tools) {
        for (int i = 0; i < ToolCount(tools); ++i) {
            auto* tool = static_cast<DrawingEntity*>(tools->At(i));
            BODY*& copy = copies_[static_cast<size_t>(i)];
            if (!tool || !AcisCopyBody(tool, &copy) || !copy)
                return false;
            if (tool->Kind() == kSurfaceKind) {
                const bool reversed = static_cast<SurfaceEntity*>(tool)->reversed != 0;
                if (reversed)
                    api_reverse_body(copy);
                AcisMakeSheetSingleSided(copy);
                if (reversed)
                    api_reverse_body(copy);
            }
        }
        return true;
    }

private:
    int count_;
    AcisKernelArray<BODY*> copies_;
};

// The steps of a boolean with several tools: one step with all of them, or, when the kernel refused that
// because one is a one-sided sheet (a boolean of its own kind), one step a tool.
struct BooleanSteps {
    BooleanSteps(int tools, const outcome& whole)
        : oneByOne(tools > 1 && whole.error_number() == KERN_NOT_AVAILABLE), count(oneByOne ? tools : 1),
          tools(tools) {}
    // The copies step i used up are no longer the operation's to delete.
    void UsedUp(ToolCopies& copies, int i) const {
        for (int k = oneByOne ? i : 0; k < (oneByOne ? i + 1 : tools); ++k)
            copies[k] = nullptr;
    }
    bool oneByOne;
    int count;
    int tools;
};

// Deletes a working body when the operation ends without binding it.
struct WorkingBody {
    BODY* body = nullptr;
    ~WorkingBody() {
        if (body)
            api_del_entity(body);
    }
    BODY* Release() {
        BODY* b = body;
        body = nullptr;
        return b;
    }
};

} // namespace

void AcisMakeSheetSingleSided(BODY* body) {
    if (!body)
        return;
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    outcome own(0);
    AcisApiBlock(own, [&] {
        for (int i = 0; i < faces.count(); ++i) {
            auto* face = static_cast<FACE*>(faces[i]);
            if (face->sides() == DOUBLE_SIDED && face->cont() == BOTH_OUTSIDE)
                face->set_sides(SINGLE_SIDED);
        }
    });
}

void AcisScaleBody(BODY* body, double factor) {
    api_apply_transf(body, scale_transf(factor));
    api_change_body_trans(body, nullptr, 0);
}

int16_t AcisUniteBodies(DrawingEntity* blank, DynArray* tools, DrawingEntity* result) {
    WorkingBody work;
    if (!blank || !AcisCopyBody(blank, &work.body) || !work.body)
        return 0;
    const int count = ToolCount(tools);
    ToolCopies copies(count, __LINE__);
    if (!copies.Prepare(tools) || count == 0)
        return 0;
    SetOptionWord(result, 1);
    const outcome whole = api_unite(count, &copies[0], work.body);
    const BooleanSteps steps(count, whole);
    for (int i = 0; i < steps.count; ++i) {
        auto unite = [&] {
            return steps.oneByOne ? api_unite(copies[i], work.body) : api_unite(count, &copies[0], work.body);
        };
        outcome step = steps.oneByOne ? unite() : whole;
        if (AcisInterruptMarked())
            return 0;
        if (!step.ok()) {
            step = AcisRetryAtResolution(kRetryResolution, unite);
            if (!step.ok()) {
                AcisReportError(step, result);
                return 0;
            }
        }
        steps.UsedUp(copies, i);
    }
    AcisAttachBody(result, work.Release(), 0);
    return 1;
}

outcome AcisSubtractBodies(DrawingEntity* blank, DynArray* tools, DrawingEntity* result, double scaleMode) {
    outcome answer(KERN_FAILED);
    WorkingBody work;
    if (!blank || !AcisCopyBody(blank, &work.body) || !work.body)
        return answer;
    const int count = ToolCount(tools);
    ToolCopies copies(count, __LINE__);
    // A tool that holds no body cannot be taken away: the subtraction fails as the union does, instead of
    // answering success with nothing bound.
    if (!copies.Prepare(tools))
        return outcome(KERN_NULL_ENTITY);
    if (count == 0)
        return answer;
    const bool scaled = scaleMode != 1.0;
    if (scaled)
        AcisScaleBody(work.body, 0.1);
    SetOptionWord(result, 1);
    for (int i = 0; i < count && scaled; ++i)
        AcisScaleBody(copies[i], 0.1);
    answer = api_subtract(count, &copies[0], work.body);
    const BooleanSteps steps(count, answer);
    for (int i = 0; i < steps.count; ++i) {
        if (steps.oneByOne)
            answer = api_subtract(copies[i], work.body);
        // The working copies go with this attempt: the outcome handed back must not name them.
        if (!answer.ok())
            return outcome(answer.error_number());
        steps.UsedUp(copies, i);
    }
    if (scaled) {
        AcisScaleBody(work.body, 10.0);
        api_hh_make_tolerant(work.body);
    }
    AcisAttachBody(result, work.Release(), 0);
    return answer;
}

int16_t AcisSubtractEntities(DrawingEntity* blank, DynArray* tools, DrawingEntity* result) {
    if (!blank || ToolCount(tools) == 0)
        return 0;
    // A tool without a body fails the subtraction as it fails the union: nothing to report.
    for (int i = 0; i < ToolCount(tools); ++i)
        if (!AcisGetEntity(static_cast<DrawingEntity*>(tools->At(i))))
            return 0;
    if (AcisSubtractBodies(blank, tools, result, 1.0).ok())
        return 1;
    const outcome second = AcisRetryAtResolution(
        kScaledResolution, [&] { return AcisSubtractBodies(blank, tools, result, 0.1); });
    if (second.ok())
        return 1;
    if (!AcisInterruptMarked())
        AcisReportError(second, blank);
    return 0;
}

int32_t AcisCountEdges(ENTITY* entity) {
    ENTITY_LIST edges;
    if (!entity || !api_get_edges(entity, edges).ok())
        return 0;
    return edges.count();
}

int32_t AcisSliceBody(BODY* a, BODY* b) {
    int32_t edges = 0;
    BODY* graph = nullptr;
    outcome block(0);
    API_BEGIN
    if (api_slice(a, b, nullptr, graph).ok())
        edges = AcisCountEdges(graph);
    API_END
    block = result;
    if (graph)
        api_del_entity(graph);
    return block.ok() ? edges : 0;
}

int16_t AcisIntersectBodies(DrawingEntity* a, DrawingEntity* b, DrawingEntity* result, int16_t report) {
    if (!a || !b)
        return 0;
    WorkingBody copyA, copyB;
    if (!AcisCopyBody(a, &copyA.body) || !copyA.body || !AcisCopyBody(b, &copyB.body) || !copyB.body)
        return 0;
    SetOptionWord(result, AcisSliceBody(copyA.body, copyB.body) != 0 ? 1 : 0);
    outcome step = api_intersect(copyA.body, copyB.body);
    if (!step.ok())
        step = AcisRetryAtResolution(kRetryResolution, [&] { return api_intersect(copyA.body, copyB.body); });
    if (!step.ok()) {
        if (!report)
            return -1;
        AcisReportError(step, result);
        return 0;
    }
    copyA.body = nullptr; // used up by the intersection
    AcisAttachBody(result, copyB.Release(), 0);
    return 1;
}

int16_t AcisCombineBodies(DrawingEntity* a, DrawingEntity* b, DrawingEntity* result) {
    WorkingBody copyA, copyB;
    if (!a || !b || !AcisCopyBody(a, &copyA.body) || !copyA.body || !AcisCopyBody(b, &copyB.body) ||
        !copyB.body)
        return 0;
    if (!api_combine_body(copyB.body, copyA.body).ok())
        return 0;
    copyB.body = nullptr; // used up by the combination
    AcisAttachBody(result, copyA.Release(), 0);
    return 1;
}
