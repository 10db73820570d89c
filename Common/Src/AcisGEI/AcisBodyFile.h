// Kernel bodies in the native drawing file.
#pragma once

// Sets the units (millimetres per drawing unit) written into saved kernel data.
void AcisSetFileUnits(double millimetresPerUnit);
