// The pen-colour, fill-colour and fill-pattern palettes that follow the selection.
#pragma once

// With 1, shows the attributes of the selection in the palettes.
void UpdateAttributePalettes(int mode);
