// The auxiliary-view page: a view's scale, written only into the views that do not already have it.
#include "Dialogs/AuxViewPage.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Model/EntityKinds.h"
#include "Model/Regeneration.h"
#include "UserIo/EditControls.h"
#include "Views/AuxViewEntity.h"

AuxViewEditPage::AuxViewEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kAuxViewPageCode, title, flags) {
    AddPageLabel(*this, dialog, 3550, {5, 15, 62, 28}, 873);
    mScaleEdit = AddPageNumber(*this, dialog, 3551, {68, 11, 194, 34}, 0);
}

bool AuxViewEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    AuxViewEntity* view = entity->Kind() == kAuxViewKind ? AsAuxView(entity) : nullptr;
    if (!view)
        return Refuse();
    mScaleEdit->AddValue(view->settings.scale);
    AppendEntity(entity);
    return mActive != 0;
}

void AuxViewEditPage::Apply() {
    double scale = 0;
    // Views of different scales leave the edit blank: untouched, it is no typed 0.
    if (!mScaleEdit->GetValue(&scale))
        return;
    // A negative scale would be stored nowhere while the views were marked changed: refused as 0 is.
    if (RefuseScale(*this, scale, false))
        return;
    for (DrawingEntity* entity : mEntities) {
        AuxViewEntity* view = AsAuxView(entity);
        if (!view || !RealsDiffer(view->settings.scale, scale))
            continue;
        view->RecordUndo(7, 0);
        view->settings.scale = scale;
        MarkDependentsDirty(1, view, 1);
    }
}
