// Reshaping the selection's entries for commands that take one sub-object an entry.
#pragma once

// Splits every entry that holds several picked faces into one entry per face, the first face staying in
// the entry and the others appended after the existing entries, as long as the entry table has room.
void ExpandSelectionEntries();
