// The rebuilders of the shell, offset and thickening features: they gather the linked inputs and hand
// them to the kernel operations that hollow, offset and thicken.
#include "Solids/ShellRegeneration.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisExtrusionFeatures.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisShell.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "Curves/CurveFit.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"

namespace {

constexpr int kProfileLink = 88;
constexpr int kSurfaceCurveLink = 115;

DrawingEntity* Input(SolidEntity* solid, int kind) {
    DrawingEntity* input = nullptr;
    FindLinkedFrom(solid->links, kind, 1, &input);
    return input;
}

// A text offset letter face by letter face: each face of the text's cover thickened by the solid's
// distance into a temporary feature, the first result taken and each further one combined with it, until
// one fails.
int16_t OffsetText(DrawingEntity* text, SolidEntity* solid) {
    DynArray curves;
    static_cast<TextEntity*>(text)->ToCurves(&curves, nullptr);
    int16_t result = 0;
    SurfaceEntity cover;
    if (curves.GetCount() > 0 && AcisProfileFaces(&curves, &cover)) {
        DynArray ids(sizeof(int32_t), 10);
        AcisCollectIds(&cover, kIdFaces, &ids);
        for (int i = 0; i < ids.GetCount(); ++i) {
            SurfaceEntity face;
            SolidEntity piece;
            piece.attributes.subtype = solid->attributes.subtype;
            piece.paramValues[0] = solid->paramValues[0];
            if (!AcisMakeSheetFromFaces(&cover, static_cast<const int32_t*>(ids.At(i)), &face))
                continue;
            result = AcisOffsetBody(&face, &piece);
            if (result && i == 0)
                AcisCopyEntityTo(&piece, solid, 0);
            else if (result)
                AcisCombineBodies(solid, &piece, solid);
            AcisDeleteBody(&piece);
            AcisDeleteBody(&face);
            if (!result)
                break;
        }
    }
    AcisDeleteBody(&cover);
    for (int i = 0; i < curves.GetCount(); ++i)
        static_cast<DrawingEntity*>(curves.At(i))->DeleteThis(1);
    return result;
}

} // namespace

int16_t RegenerateThickenedProfile(SolidEntity* solid) {
    DynArray inputs;
    DrawingEntity* input = nullptr;
    for (int n = 1; FindLinkedFrom(solid->links, kProfileLink, n, &input) && input; ++n, input = nullptr) {
        if (input->Kind() == 22)
            CollectGroupMembers(input, &inputs, true, nullptr);
        else
            inputs.Append(input);
    }
    DynArray chained;
    auto* first = inputs.GetCount() > 0 ? static_cast<DrawingEntity*>(inputs.At(0)) : nullptr;
    if (first && first->Kind() == 15) {
        // A surface stands for the curves it was made from.
        inputs.RemoveAll();
        DrawingEntity* curve = nullptr;
        for (int n = 1; FindLinkedFrom(first->links, kSurfaceCurveLink, n, &curve) && curve;
             ++n, curve = nullptr)
            inputs.Append(curve);
    }
    if (!(first && first->Kind() == 4 && first->attributes.subtype == kContainerSubtype))
        ChainCurves(&inputs, &chained, 0, kChainTolerance, 0);
    return AcisThickenProfile(&chained, solid);
}

int16_t RegenerateShellOrOffset(SolidEntity* solid) {
    switch (solid->attributes.subtype) {
    case 230: {
        DrawingEntity* parent = Input(solid, 79);
        return parent ? AcisRepairSelfIntersections(parent, solid) : 0;
    }
    case 239: {
        DrawingEntity* source = Input(solid, 85);
        return source ? AcisOffsetFaces(source, solid) : 0;
    }
    case 242: {
        DrawingEntity* source = Input(solid, 89);
        if (!source)
            return 0;
        if (source->Kind() == kTextKind)
            return OffsetText(source, solid);
        return AcisOffsetBody(source, solid);
    }
    default:
        return -1;
    }
}
