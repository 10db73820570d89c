// The undo list.
#include "UserIo/UndoList.h"

UndoList* gUndoList = nullptr;

// Minimal until the undo list is built: it will add a link item with a copy of the chain to the open group.
void UndoList::RecordLinks(DrawingEntity*) {}

// Minimal until the undo list is built: it will free every undo and redo group.
void UndoList::ClearAll() {}
