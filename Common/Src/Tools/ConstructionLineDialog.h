// The "Construction Line" options dialog.
#pragma once

// Shows the dialog in which the user sets how construction lines are made.
void ConstructionLineOptionsDialog();
