// Whether an entity is driven by another one through a link.
#include "Model/DrivenEntity.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Shell/MessageBox.h"

namespace {

constexpr int kKernelNurbSubtype = 10;
constexpr int kTableKind = 40;
constexpr int kBillOfMaterialsSubtype = 2;

} // namespace

// The tests run from cheap exclusions to the link lookup, and the first that fails answers 0 with
// no message, even when a report was asked for.
int16_t IsDrivenEntity(DrawingEntity* entity, int report) {
    if (!entity)
        return 0;
    DrawingEntity* view = nullptr;
    // Membership of an aux view settles the answer at once; no other link is looked at.
    if (entity->attributes.auxViewId != 0 && FindLinkedFrom(entity->links, kLinkAuxMember, 1, &view) && view)
        return 0;
    const int family = FamilyOfKind(entity->Kind());
    if (family != kCurveFamily && family != kPolygonKind)
        return 0;
    DrawingEntity* driver = nullptr;
    // Only the first link found is judged as the driver.
    if (!FindLinkedFrom(entity->links, kLinkAnyKind, 1, &driver) || !driver || driver->IsErased())
        return 0;
    if (driver->Kind() == kTableKind && driver->attributes.subtype == kBillOfMaterialsSubtype)
        return 0;
    // The exemptions apply to the silent test alone: the same driven polygon answers 0 here, but 1
    // with a message box when report is set.
    if (!report) {
        if (entity->Kind() == kPolygonKind)
            return 0;
        if (entity->Kind() == kNurbCurveKind && entity->attributes.subtype == kKernelNurbSubtype)
            return 0;
        return 1;
    }
    String text = StringRef(885).GetString();
    text += u"\n";
    text += StringRef(886).GetString();
    ShowMessageBox(1, text, StringRef(4479).GetString());
    return 1;
}
