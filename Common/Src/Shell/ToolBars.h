// The tool bars built at start-up: the main tool bar with its flyout palettes, the default pen, the
// work-plane menu and the modelling kernel's start.
#pragma once

// Called once by the start-up sequence.
void BuildToolBars();
