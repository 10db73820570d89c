// Part verification: checks the selected solids, surfaces and curves and lists the findings.
#pragma once

// Opens the verification report on the selection, modally; does nothing when nothing is selected.
void VerifyPartCommand();
