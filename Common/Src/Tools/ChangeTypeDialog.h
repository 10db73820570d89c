// The "Change Type" dialog: the choices that suit the class of the selected entities (or of the entity
// the context menu names), the last choice remembered, and the conversion run on OK.
#pragma once

#include "Foundation/DynArray.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class DrawingEntity;

class ChangeTypeDialog : public DialogBase {
public:
    // On the entity, or on the selection when it is null.
    explicit ChangeTypeDialog(DrawingEntity* entity);
    ~ChangeTypeDialog() override;

    void OnEvent(int32_t id, vekEvent& event) override;

    // The class of the collected entities (1 curves, else the kind); 0 before the dialog opens.
    uint8_t GetClass() const { return entityClass_; }
    const DynArray& GetEntities() const { return entities_; }

private:
    void OnOpen(vekEvent& event);
    void OnOk(vekEvent& event);
    void Collect();

    uint8_t entityClass_ = 0;
    DynArray entities_;
    DrawingEntity* givenEntity_ = nullptr;
};

// The Change Type command on the entity, or on the selection when it is null: the dialog, or a prompt
// when there is nothing to convert.
void RunChangeType(DrawingEntity* entity = nullptr);
// The conversion class of an entity kind: 1 for the curve kinds, the kind for the other classes, 0 for
// kinds that cannot be converted.
uint8_t ChangeTypeClassOf(int kind);
