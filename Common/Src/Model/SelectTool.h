// The select tool and the entity it shows on the prompt bar.
#pragma once

// Refills the prompt bar from the entity it shows; nothing without a prompt bar.
void RefreshQuickBarEntity();
