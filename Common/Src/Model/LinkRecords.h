// The link records of the native file, stored after all entity records, and the restoration and repair
// of links after a drawing is read or inserted.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingEntity;
struct EntityLink;
struct EntityListNode;

// Size of a link payload that holds a transform.
constexpr int16_t kTransformPayloadSize = 224;

// One record of one link node.
void WriteEntityLink(FILE* file, int16_t encoding, const EntityLink* node, int fileVersion);
// The link records of every entity in list order (only the selected ones unless allEntities); each
// entity writes as many as CountLinks counted into its linkCount.
void WriteEntityLinks(bool allEntities, FILE* file, int16_t encoding, int fileVersion);
// Reads the link records of the entities after lastEntityBefore (all of them when null), restores the
// pointers, renumbers inserted entities and repairs what the file left inconsistent. 1 done; 0 for
// encoding 4 or when the link data was damaged (what was read is still restored and repaired).
int16_t ReadEntityLinks(FILE* file, int16_t encoding, DrawingEntity* lastEntityBefore, int payloadFlag,
                        double fileVersionNumber);
// The repair passes over the entities from firstNode on.
void RepairLinks(EntityListNode* firstNode, double fileVersionNumber);
// Solids and surfaces that nothing links to any more become plain; plain solids without a body are
// deleted.
void ReleaseOrphanResults(EntityListNode* firstNode, bool withUndo);
// A transform payload written by a machine of the opposite byte order, converted in place.
void ConvertSwappedTransformPayload(uint8_t* payload);
