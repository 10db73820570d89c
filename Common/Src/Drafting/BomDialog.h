// The bill-of-materials dialog, a modeless palette that attaches the templates' records to entities and
// starts the table, report and balloon commands, and the modal BOM Settings dialog of the table.
#pragma once

#include "Foundation/DynArray.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class BomTableEntity;
class ComboBox;
class DialogControl;
class DrawingEntity;
class DynArray;
class EditBox;
class Label;

constexpr int kBomRows = 10;

class BomDialog : public DialogBase {
public:
    BomDialog();
    ~BomDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    // Loads the templates and shows the one named by "CurrentBOM", else the first.
    void LoadTemplates();
    // The selected template; null when there is none.
    BomTableEntity* SelectedTemplate() const;
    // Shows the record's fields, or with none the selected template's emptied fields.
    void ShowBomFields(BomTableEntity* record);
    // Copies the rows back into the selected template.
    void ReadBomFields();
    // Shows the record of the first selected entity.
    void SelectionChanged();

    // The buttons' commands.
    void Assign();
    void CreateTable();
    void UpdateTable();
    void Report();
    void Balloons();

    DynArray templates;
    Label* labels[kBomRows] = {};
    EditBox* edits[kBomRows] = {};
    ComboBox* typeBoxes[kBomRows] = {};
};

extern BomDialog* gBomDialog;
// The text height the BOM Settings dialog offers.
extern double gBomTextHeight;

// 0 destroys the dialog; 1 shows it; 99 opens it when it was open at the last shut-down; 100 remembers
// whether it is open; -2 toggles it (Window menu); -1 closes it.
void BomDialogCommand(int16_t code);
// The selection changed: the dialog shows the selected entity's record.
void RefreshAttBomPanel();
void BomDialogSelectionChanged();
// The BOM Settings dialog: true for OK, the outputs then set.
bool RunBomSettings(double* textHeight, int16_t* order, int16_t* hidden, int16_t* corner);

// The records linked to the entity (kind 117; for a solid through its result solid) duplicated into the
// drawing and linked to the copy; each duplicate is appended to added when given.
void CopyBomRecords(DrawingEntity* source, DrawingEntity* copy, DynArray* added);
// Duplicates of the records linked to the entity by kind 117, appended to out (not added to a drawing).
void DuplicateBomRecords(DrawingEntity* entity, DynArray* out);
// Links each pasted record to the pasted entity (or its result solid) whose source id it shares.
void RelinkPastedBomRecords(DynArray* pasted);
