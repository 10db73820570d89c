// The scope in which solids leave their silhouettes to the first view (see SilhouettesWait.h).
#include "Solids/SilhouettesWait.h"

namespace {
bool gWaiting = false;
} // namespace

SilhouettesWaitForAView::SilhouettesWaitForAView() : outer_(gWaiting) {
    gWaiting = true;
}

SilhouettesWaitForAView::~SilhouettesWaitForAView() {
    gWaiting = outer_;
}

bool SilhouettesWaiting() {
    return gWaiting;
}
