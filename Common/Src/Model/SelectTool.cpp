// The select tool.
#include "Model/SelectTool.h"

// Minimal until the select tool is built: it will run the prompt-bar editor of the entity's kind.
void RefreshQuickBarEntity() {}
