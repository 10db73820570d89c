// The symbol entity (kind 21): a symbol definition (subtype 1), which owns its member entities through
// links and carries the symbol's name and base point, or a symbol instance (subtype 2), which draws its
// definition's members through its own placement.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"

#include <cstdint>
#include <vector>

constexpr uint8_t kSymbolDefinition = 1;
constexpr uint8_t kSymbolInstance = 2;

// Link kinds of symbols.
constexpr int kLinkSymbolMember = 23;   // member -> definition
constexpr int kLinkSymbolInstance = 29; // definition -> instance, flags 1

// Mirror flags: reflections of the members in their own x, y and z, which combine.
constexpr uint8_t kMirrorX = 1;
constexpr uint8_t kMirrorY = 2;
constexpr uint8_t kMirrorZ = 4;

constexpr int kSymbolNameChars = 256; // 255 characters and the terminator

// The fields undo of the symbol's own data saves and restores, as one plain block.
struct SymbolData {
    Vec3 scale{1, 1, 1};
    Vec3 angles{0, 0, 0};
    Vec3 xAxis{1, 0, 0};
    Vec3 yAxis{0, 1, 0};
    ::Transform placement;
    ::Transform inversePlacement;
    char16_t name[kSymbolNameChars] = {};
    uint8_t mirror = 0;
};

class SymbolInstanceEntity : public DrawingEntity {
public:
    SymbolInstanceEntity();
    ~SymbolInstanceEntity() override;

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;
    String& GetDefaultName(String& out, bool withId) override;

    // Draws the definition's members through the placement (a definition draws its marker only).
    void DrawSymbolContents(int mode);
    // Rebuilds the placement of an instance from its points, scale, angles, mirror flags, axes and the
    // definition's base point; nothing without a definition.
    void BuildPlacement();
    SymbolData GetData() const;
    void SetData(const SymbolData& data);

    Vec3 scale{1, 1, 1};
    Vec3 angles{0, 0, 0}; // degrees; z turns about the placement normal
    Vec3 xAxis{1, 0, 0};
    Vec3 yAxis{0, 1, 0};
    ::Transform placement;
    ::Transform inversePlacement;
    String symbolName;
    uint8_t mirror = 0;
    // Texts an outside translator made from a block reference's attributes; owned, copied with the
    // instance, never drawn or stored.
    std::vector<DrawingEntity*> extraEntities;
};

// The definition an instance places; null for a definition or an instance whose definition is gone.
SymbolInstanceEntity* GetSymbolDefinition(const DrawingEntity* instance);
// The id of the layer "SymbolConLayer", created when missing; 0xFFFF without a layer tree.
uint16_t GetSymbolContentsLayer();
double GetSymbolScale(const SymbolInstanceEntity& symbol);
void SetSymbolScale(SymbolInstanceEntity& symbol, double s);

// For the drawing reader's kind table: an empty symbol that reads its record.
DrawingEntity* CreateSymbolInstanceEntity();
