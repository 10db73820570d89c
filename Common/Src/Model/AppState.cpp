// The global pointer to the application state.
#include "Model/AppState.h"

// Minimal until the application state is built in full; start-up will create the object.
AppState* gAppState = nullptr;
