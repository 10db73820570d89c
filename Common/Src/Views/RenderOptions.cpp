// The display options of the drawing windows.
#include "Views/RenderOptions.h"

RenderOptions* gRenderOptions = nullptr;
