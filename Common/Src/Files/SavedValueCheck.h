// The drawing writer's check that it writes only what the reader takes back: a value the reader would
// refuse (see InModelRange) stops the save with a message that names the entity that holds it.
#pragma once

class DrawingEntity;

// Starts the check of one drawing file's writing.
void StartSavedValueCheck();
// Whether every real written since the start or the last call reads back; when one does not, the box
// names `entity` (null: the records after the entities, views, layers and settings) and false stops the
// save, so that the file the drawing had is kept.
bool SavedValuesReadable(const DrawingEntity* entity);
