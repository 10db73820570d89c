// Dynamic view rotation.
#include "Views/ViewRotation.h"

#include "Views/ViewRecord.h"

// Minimal until dynamic rotation is built: it will copy the window view into the working view and make
// that the window view; answers the window view itself.
ViewRecord* StoreWorkingView() {
    return gWindowView;
}
