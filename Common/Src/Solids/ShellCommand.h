// The shell command: a solid hollowed to one wall thickness with the picked faces left open, and with
// Ctrl held a companion solid linked to the solid and the shell.
#pragma once

#include <cstdint>

class SolidEntity;
class String;

// The shell of the source with every face of the selection's entries left open, at the remembered
// thickness, recorded with the source owned; in Ctrl mode the companion joins its undo group. The new
// shell, or null when it did not regenerate (then unlinked and erased, nothing recorded).
SolidEntity* BuildShell(SolidEntity* source, bool companion);
// The subtype-246 solid linked from the source and from the shell, recorded in the open undo group; null
// when it did not regenerate.
SolidEntity* MakeShellCompanion(SolidEntity* source, SolidEntity* shell);
// The thickness field: a magnitude above 1e-6 becomes the remembered thickness and, on commit, the prompt
// bar's shell's.
void ShellFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
int ShellCtrlHook(int flag);
// Whether a shell made now also makes its companion (Ctrl pressed during the picks).
bool ShellCompanionMode();

// The feature items of one face: the face id, a and b, and c.
void AddFaceItem(SolidEntity* solid, int32_t faceId, double a, double b, int16_t c);
