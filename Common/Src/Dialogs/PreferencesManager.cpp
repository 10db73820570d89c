// The preferences manager.
#include "Dialogs/PreferencesManager.h"

// Minimal until the preferences manager is built: nothing creates it yet, so every reader takes the
// defaults that apply before start-up.
PreferencesManager* gPrefsManager = nullptr;
