// The check of the reals the drawing writer wrote, against the range the reader takes.
#include "Files/SavedValueCheck.h"

#include "Files/FileValues.h"
#include "Foundation/ModelRange.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityAttributes.h"
#include "Shell/MessageBox.h"

#include <cstdint>

namespace {

constexpr int32_t kSaveRefusedValue = 5939;
constexpr int32_t kSaveRefusedOtherRecords = 5940;
constexpr int32_t kSaveCaption = 3760;

uint32_t gWritesAtStart = 0;

} // namespace

void StartSavedValueCheck() {
    gWritesAtStart = UnreadableWriteCount();
}

bool SavedValuesReadable(const DrawingEntity* entity) {
    if (UnreadableWriteCount() == gWritesAtStart)
        return true;
    gWritesAtStart = UnreadableWriteCount();
    String range;
    range.Format(u"%g", kLargestModelSize);
    String text;
    if (entity) {
        String kind;
        EntityTypeName(entity->Kind(), entity->attributes.subtype, kind, -1);
        text.Format(StringRef(kSaveRefusedValue).GetText(), kind.Text(), range.Text());
    } else {
        text.Format(StringRef(kSaveRefusedOtherRecords).GetText(), range.Text());
    }
    ShowMessageBox(1, text, StringRef(kSaveCaption).GetString());
    return false;
}
