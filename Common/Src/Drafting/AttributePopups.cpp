// The fill-pattern and colour popups.
#include "Drafting/AttributePopups.h"

// Minimal until the fill-pattern and colour popups are built: it will build popup 252.
void BuildFillPatternPopup() {}

// Minimal until the fill-pattern and colour popups are built: it will build popups 251 and 250.
void BuildColorPopups() {}
