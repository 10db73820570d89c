// The undo objects of the layer operations: each record function hands the open undo group one object
// and answers whether a group took it; while no group is open nothing is recorded.
#pragma once

#include <cstdint>

class String;
struct LayerItem;
struct RgbColor;

// "UndoLayerSetBit": the flags before the change; redraw when visible, work or override bits changed.
bool RecordLayerSetBit(LayerItem* item, uint32_t oldFlags, bool redraw);
// "UndoLayerCreate", after the new layer is linked.
bool RecordLayerCreate(uint16_t id);
// "UndoLayerDelete", while the layer is still linked. When it answers true the layer tree only unlinks
// the layer (the object then owns the choice to discard it through LayerTree::DiscardItem).
bool RecordLayerDelete(LayerItem* item, bool hadFreeEntities);
// "UndoLayerSetWork": the work layer before the change.
bool RecordLayerSetWork(uint16_t oldId);
// "UndoLayerColor", "UndoLayerColorId", "UndoLayerRename": the value before the change.
bool RecordLayerColor(uint16_t id, const RgbColor& oldColor);
bool RecordLayerColorId(uint16_t id, uint8_t oldIndex);
bool RecordLayerRename(uint16_t id, const String& oldName);
// "UndoLayerMove": movedUp after a move up.
bool RecordLayerMove(uint16_t id, bool movedUp);
