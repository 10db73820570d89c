// The Quad Mesh export: the drawing's quadrilateral meshes as plain point grids or as the patch records
// of a panel-code input deck, optionally wrapped in the fixed records of a complete minimum deck.
#pragma once

#include "Files/FormatPanels.h"

#include <cstdint>
#include <cstdio>

class CheckBox;
class DrawingEntity;
class RadioButton;

class QuadMeshFormat : public PanelFormat {
public:
    explicit QuadMeshFormat(FileTypeTable* owner);
    // 1 when the file was written; 0 without a drawing or when the file cannot be created.
    int16_t Export(DrawingFileName& file) override;
    void SaveOptions() override;
    void LoadOptions() override;

    // A pickable mesh of subtype 1, 5 or 6 (and selected, with the scope flag) with at least one row; its
    // grid's rows and columns.
    bool IsDeckMesh(DrawingEntity* entity, int32_t* rows, int32_t* columns) const;

    int16_t deckStyle = 0;  // 1 point grids, 2 patches, 3 nothing
    int16_t headerFlag = 0; // patches only: the fixed header and trailer records

protected:
    bool HasPanel(int16_t forImport) const override { return !forImport; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;
    void OnPanelChange(int32_t id, vekEvent& event) override;

private:
    void EnableHeaderBox();

    RadioButton* mStyles[3] = {nullptr, nullptr, nullptr}; // 1700 to 1702
    CheckBox* mHeader = nullptr;                           // 1703
};
