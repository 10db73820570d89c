// Interactive view drags.
#include "Views/DynamicView.h"

// Minimal until the dynamic view drags are built: zoom (prompt 580, cursor 414), pan (prompt 581, cursor
// 415) and rotation will follow the mouse while the button is held; here the view stays as it is.
void DynamicZoom(int) {}
void DynamicPan(int) {}
void DynamicRotate(int) {}
