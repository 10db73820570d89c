// Align and distribute: the translations of each box, the distribution's sort, the menu entry and the
// align tool.
#include "Tools/AlignTools.h"

#include "Curves/HelpContext.h"
#include "Dialogs/GridPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Tools/EditTools.h"
#include "Tools/TransformEngine.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

int16_t gDistributeSlopePositive = 1;

namespace {

constexpr double kSameSpot = 0.0001;

void WorkAxes(Vec3& x, Vec3& y) {
    x = Vec3{1, 0, 0};
    y = Vec3{0, 1, 0};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(x);
        gCurrentCoordSystem->GetYAxis(y);
    }
}

// The point projected onto the plane through `through` with unit normal n.
Vec3 OntoPlane(const Vec3& p, const Vec3& n, const Vec3& through) {
    const double d = Dot(p - through, n);
    return Vec3{p.x - d * n.x, p.y - d * n.y, p.z - d * n.z};
}

// The point projected onto the line through `on` along unit direction u.
Vec3 OntoLine(const Vec3& p, const Vec3& on, const Vec3& u) {
    const double t = Dot(p - on, u);
    return Vec3{on.x + t * u.x, on.y + t * u.y, on.z + t * u.z};
}

Vec3 Centre(DrawingEntity* entity) {
    entity->UpdateExtents(0);
    if (!entity->extents)
        return Vec3{0, 0, 0};
    const Vec3& lo = entity->extents->worldMin;
    const Vec3& hi = entity->extents->worldMax;
    return Vec3{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
}

// Where the centre lies along the axis through the world origin.
double Along(const Vec3& centre, const Vec3& axis) {
    return Dot(centre, UnitOrSame(axis));
}

// -1 when a comes first along the axis, 1 when b does, 0 when they lie at one spot; direction 0
// reverses the order.
int Compare(const Vec3& a, const Vec3& b, const Vec3& axis, int16_t direction) {
    const float pa = static_cast<float>(Along(a, axis)), pb = static_cast<float>(Along(b, axis));
    if (std::fabs(pa - pb) < static_cast<float>(kSameSpot))
        return 0;
    const int order = pb > pa ? -1 : 1;
    return direction ? order : -order;
}

void GridSteps(double* x, double* y) {
    const GridPrefs* grid = gPrefsManager ? gPrefsManager->gridGroup : nullptr;
    *x = grid && grid->snapDX > 0.0 ? grid->snapDX : gSnapManager ? gSnapManager->gridSpacing : 1.0;
    *y = grid && grid->snapDY > 0.0 ? grid->snapDY : *x;
}

void CollectSelection(DynArray* out) {
    CollectSelectedEntities(true, out);
}

} // namespace

void MakeAlignTranslation(int16_t operation, const Vec3& minimum, const Vec3& maximum, const Vec3& point,
                          Transform& out) {
    Vec3 x, y;
    WorkAxes(x, y);
    x = UnitOrSame(x);
    y = UnitOrSame(y);
    const Vec3 centre{(minimum.x + maximum.x) / 2, (minimum.y + maximum.y) / 2, (minimum.z + maximum.z) / 2};
    Vec3 d{0, 0, 0};
    switch (operation) {
    case 1:
        d = OntoPlane(minimum, x, point) - minimum;
        break;
    case 2:
        d = OntoPlane(maximum, x, point) - maximum;
        break;
    case 3:
        d = OntoPlane(maximum, y, point) - maximum;
        break;
    case 4:
        d = OntoPlane(minimum, y, point) - minimum;
        break;
    case 5:
        d = OntoLine(point, centre, x) - centre;
        break;
    case 6:
        d = OntoLine(point, centre, y) - centre;
        break;
    case 7: {
        double stepX = 1, stepY = 1;
        GridSteps(&stepX, &stepY);
        Vec3 onGrid = minimum;
        if (gCurrentCoordSystem) {
            gCurrentCoordSystem->SnapToGrid(minimum, stepX, stepY, onGrid);
        } else {
            CoordSystem plane;
            plane.SnapToGrid(minimum, stepX, stepY, onGrid);
        }
        d = onGrid - minimum;
        break;
    }
    default:
        break;
    }
    out = TranslationTransform(d);
}

void AlignBox(DrawingEntity* entity, Vec3& minimum, Vec3& maximum) {
    if (entity->attributes.kind == kTextKind) {
        minimum = Vec3{kUnsetExtent, kUnsetExtent, kUnsetExtent};
        maximum = Vec3{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
        entity->AccumulateExtents(-2, minimum, maximum);
        return;
    }
    entity->UpdateExtents(0);
    if (entity->extents) {
        minimum = entity->extents->worldMin;
        maximum = entity->extents->worldMax;
    } else {
        minimum = maximum = Vec3{0, 0, 0};
    }
}

void AlignSelectionTo(int16_t operation, const Vec3& point) {
    DynArray selected;
    CollectSelection(&selected);
    BeginUndo(NumberedText(StringNo(898)).Text());
    for (int i = 0; i < selected.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(selected.At(i));
        if (!entity)
            continue;
        entity->RecordUndo(2, 0);
        Vec3 lo, hi;
        AlignBox(entity, lo, hi);
        Transform t;
        MakeAlignTranslation(operation, lo, hi, point, t);
        TransformEntity(entity, t, 0, 0, nullptr, nullptr);
        entity->Display(1);
    }
    EndUndo();
}

void DistributeSelection(int16_t operation) {
    DynArray selected;
    CollectSelection(&selected);
    std::vector<DrawingEntity*> entities;
    for (int i = 0; i < selected.GetCount(); ++i)
        if (auto* entity = static_cast<DrawingEntity*>(selected.At(i)))
            entities.push_back(entity);
    if (entities.size() < 3) {
        ShowPrompt(1, 0, NumberedText(StringNo(696)));
        return;
    }
    Vec3 x, y;
    WorkAxes(x, y);
    const Vec3 axis = operation == 8 ? y : x;
    const Vec3 across = operation == 8 ? x : y;

    // The farthest pair decides how ties are ordered.
    double best = -1.0;
    Vec3 first{}, second{};
    for (size_t i = 0; i < entities.size(); ++i)
        for (size_t j = i + 1; j < entities.size(); ++j) {
            const Vec3 a = Centre(entities[i]), b = Centre(entities[j]);
            const double distance = (b - a).Length();
            if (distance > best) {
                best = distance;
                first = a;
                second = b;
            }
        }
    const double dX = Along(second, x) - Along(first, x);
    const double dY = Along(second, y) - Along(first, y);
    const double slope = std::fabs(dX) < 1e-8 ? dY / (dX >= 0 ? 0.0001 : -0.0001) : dY / dX;
    gDistributeSlopePositive = slope > 0 ? 1 : 0;

    std::stable_sort(entities.begin(), entities.end(), [&](DrawingEntity* a, DrawingEntity* b) {
        const Vec3 ca = Centre(a), cb = Centre(b);
        int order = Compare(ca, cb, axis, 1);
        if (order == 0)
            order = Compare(ca, cb, across, gDistributeSlopePositive);
        return order < 0;
    });

    const size_t n = entities.size();
    const Vec3 cF = Centre(entities.front()), cL = Centre(entities.back());
    const Vec3 unitAxis = UnitOrSame(axis);
    BeginUndo(NumberedText(StringNo(898)).Text());
    for (size_t i = 1; i + 1 < n; ++i) {
        DrawingEntity* entity = entities[i];
        const double f = double(i) / double(n - 1);
        const Vec3 target{cF.x + f * (cL.x - cF.x), cF.y + f * (cL.y - cF.y), cF.z + f * (cL.z - cF.z)};
        const Vec3 c = Centre(entity);
        const Vec3 l = OntoLine(target, c, unitAxis);
        entity->Display(0);
        entity->RecordUndo(2, 0);
        TransformEntity(entity, TranslationTransform(l - c), 0, 0, nullptr, nullptr);
        entity->Display(1);
    }
    EndUndo();
}

void ApplyTransformToSelection(int16_t operation) {
    const uint32_t prompts[9] = {StringNo(4225), StringNo(4226), StringNo(4227),
                                 StringNo(4228), StringNo(4229), StringNo(4230),
                                 StringNo(4231), StringNo(4232), StringNo(4449)};
    if (operation >= 1 && operation <= 9)
        ShowPrompt(1, 0, NumberedText(prompts[operation - 1]));
    if (CountSelectedEntities(0) < 1 && gSelection) {
        SelectRequest request = gSelection->defaultRequest;
        gSelection->SelectCandidates(request, 0);
    }
    if ((operation == 8 || operation == 9) && !gCommandState) {
        DistributeSelection(operation);
        return;
    }
    if (CountSelectedEntities(0) < 1 || gCommandState) {
        ShowPrompt(1, 0, NumberedText(StringNo(696)));
        SetHelpContext(1);
        return;
    }
    ShowPrompt(4, 0, NumberedText(StringNo(903)));
    SetHelpContext(367);
    Vec3 points[2];
    int32_t count = 1;
    int16_t button = 0;
    GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
    if (!gCommandState && count >= 1)
        AlignSelectionTo(operation, points[0]);
    ShowPrompt(5, 0, String());
    SetHelpContext(1);
}

void XFormAlignTool() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"xform_align");
        bar->AddOptionMenu(1, 1, 10, NumberedText(StringNo(5173)).Text());
        bar->ActivateSubTools(nullptr);
    }
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        const int16_t chosen = GetPromptFieldChoice(0);
        const int16_t operation = chosen > 0 ? chosen : 1;
        ApplyTransformToSelection(operation);
        // A distribution runs once: the menu goes back to the first alignment, which waits for a point.
        if (!gCommandState && (operation == 8 || operation == 9))
            SetPromptFieldChoice(0, 1);
        if (!bar)
            break;
    }
    if (bar)
        bar->EndCommand();
}
