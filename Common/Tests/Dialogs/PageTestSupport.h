// The fixture of the typed Object Info page tests: the dialog with its pages, a drawing, the application
// state, the preferences (for the drawing's unit), an undo list and the modelling kernel.
#pragma once

#include "AcisGEI/AcisGei.h"
#include "Dialogs/EditPage.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/EditControls.h"
#include "UserIo/UndoList.h"

#include <memory>
#include <vector>

// A selection of the entities, each marked selected as picking leaves it.
inline void SelectEntities(SelectionSet& selection, const std::vector<DrawingEntity*>& entities) {
    selection.recordCount = 0;
    for (DrawingEntity* entity : entities) {
        entity->attributes.selected = 1;
        PickRecord pick;
        pick.entity = entity;
        pick.redrawOnAdd = 0;
        selection.records[static_cast<size_t>(selection.recordCount++)] = pick;
    }
}

class PageTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        ASSERT_EQ(AcisStartModeller(), 1);
        gLayers = new LayerTree(true);
        savedDrawing = gDrawing;
        savedState = gAppState;
        gDrawing = &drawing;
        gAppState = &state;
        gPrefsManager = &prefs;
        ASSERT_NE(prefs.unitsGroup, nullptr);
        gUndoList = new UndoList;
        // Any command looks the page titles up first; with no dialog, hiding it does nothing else.
        ObjectInfoCommand(-1);
        dialog = std::make_unique<ObjectInfoDialog>();
        ASSERT_NE(dialog->Window(), nullptr);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        dialog.reset();
        delete gUndoList;
        gUndoList = nullptr;
        drawing.Clear(true);
        gPrefsManager = nullptr;
        gDrawing = savedDrawing;
        gAppState = savedState;
        delete gLayers;
        gLayers = nullptr;
        AcisStopModeller();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }

    template <typename Entity>
    Entity* Add(Entity* entity) {
        drawing.AddEntity(entity);
        return entity;
    }
    // The page of the type code, as the dialog registered it.
    template <typename Page>
    Page* PageOf(int32_t code) {
        auto* page = dynamic_cast<Page*>(dialog->FindPage(code));
        EXPECT_NE(page, nullptr) << "no page of type code " << code;
        return page;
    }
    template <typename Control>
    Control* ControlOf(int32_t id) {
        auto* control = dynamic_cast<Control*>(dialog->FindControl(id));
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }
    // The page's cycle for the entities, as a refill runs it (every other page left empty); whether the
    // page took them all.
    bool Offer(EditPage* page, const std::vector<DrawingEntity*>& entities) {
        for (EditPage* each : dialog->Pages())
            each->Reset();
        for (DrawingEntity* entity : entities)
            page->AddEntity(entity);
        return page->ShowValues() && page->IsActive() && page->Entities().size() == entities.size();
    }
    // The dialog's own refill from a selection of the entities; the pages that became tabs.
    std::vector<int32_t> Fill(const std::vector<DrawingEntity*>& entities) {
        if (!dialog->IsOpen())
            dialog->RunModal();
        SelectEntities(selection, entities);
        dialog->FillPages(&selection);
        std::vector<int32_t> tabs;
        for (EditPage* page : dialog->Pages())
            if (page->IsActive())
                tabs.push_back(page->TypeCode());
        return tabs;
    }
    String TextOf(int32_t id) {
        String text;
        dialog->GetControlText(id, text);
        return text;
    }
    void Type(int32_t id, const char16_t* text) { ASSERT_TRUE(dialog->SetControlText(id, text)); }
    // The number the edit shows.
    double Shown(int32_t id) {
        double value = 0;
        EXPECT_TRUE(dialog->GetControlDouble(id, &value)) << "edit " << id << " shows no number";
        return value;
    }
    // The page's Apply inside one undo group, without the dialog's regeneration (for features that have
    // no inputs to rebuild from).
    void ApplyOnly(EditPage* page) {
        BeginUndo(u"Apply");
        page->Apply();
        EndUndo();
    }
    void SetUnit(int16_t unit) { prefs.unitsGroup->unit = unit; }
    int32_t UndoGroups() const { return gUndoList->CountGroups(); }
    // The items of the last undo group of the type, for the entity (null: any entity).
    int CountLastItems(int16_t type, const DrawingEntity* entity = nullptr) const {
        int count = 0;
        if (gUndoList->undoTail)
            for (const UndoItem* item = gUndoList->undoTail->firstItem; item; item = item->next)
                count += item->type == type && (!entity || item->entity == entity);
        return count;
    }

    EntityList drawing;
    AppState state;
    PreferencesManager prefs;
    SelectionSet selection{20, 20};
    std::unique_ptr<ObjectInfoDialog> dialog;

private:
    EntityList* savedDrawing = nullptr;
    AppState* savedState = nullptr;
};
