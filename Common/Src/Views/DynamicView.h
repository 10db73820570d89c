// The interactive view drags of the drawing windows: zoom, pan and rotation follow the mouse while its
// button is held.
#pragma once

// Each runs one drag (mode 10 from the point input) and returns once the button is released.
void DynamicZoom(int mode);
void DynamicPan(int mode);
void DynamicRotate(int mode);
