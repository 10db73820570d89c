// The Pick Object dialog.
#include "Tools/PickObjectDialog.h"

#include "Model/DrawingEntity.h"
#include "Model/SelectionSet.h"

// Minimal until the Pick Object dialog is built: it will let the user choose; until then the topmost
// candidate is chosen.
int16_t PickObjectDialog(PickRecord* candidates, int16_t count, SelectRequest*, int, int) {
    if (!candidates || count < 1 || !candidates[0].entity)
        return 0;
    candidates[0].entity->attributes.selected = 1;
    return 1;
}
