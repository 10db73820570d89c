// Shared pieces of the drafting entity tests: a top view of a 200 x 100 pixel window over the square
// (0, 0) to (20, 10), a record written and read back through a scratch file, and a whole drawing saved
// and opened again.
#pragma once

#include "DraftingFixture.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

class EntityFileFixture : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 200, 100);
        view.SetViewWindow(Vec3{0, 0, -100}, Vec3{20, 10, 100});
        savedCurrent_ = gCurrentView;
        savedWindow_ = gWindowView;
        gCurrentView = &view;
        gWindowView = &view;
        savedLayers_ = gLayers;
        gLayers = &layers;
        savedVersion_ = GetSaveFileVersion();
    }
    void TearDown() override {
        drawing.Clear(true);
        SetSaveFileVersion(savedVersion_);
        SetBinaryCharWidth(3);
        gLayers = savedLayers_;
        gCurrentView = savedCurrent_;
        gWindowView = savedWindow_;
        DraftingFixture::TearDown();
    }

    // The entity's own record for a file version, as bytes.
    static std::vector<uint8_t> RecordBytes(DrawingEntity& entity, int fileVersion, int encoding) {
        SetSaveFileVersion(int16_t(fileVersion));
        SetBinaryCharWidth(fileVersion >= 9 ? 3 : 2);
        std::FILE* file = std::tmpfile();
        EXPECT_EQ(entity.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
        std::vector<uint8_t> bytes;
        std::rewind(file);
        for (int c; (c = std::fgetc(file)) != EOF;)
            bytes.push_back(uint8_t(c));
        std::fclose(file);
        return bytes;
    }
    // Reads the bytes into the entity as its own record; the reader's answer.
    static int16_t ReadRecord(DrawingEntity& entity, const std::vector<uint8_t>& bytes, int encoding) {
        std::FILE* file = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
        const int16_t result = entity.ReadData(file, int16_t(encoding));
        std::fclose(file);
        return result;
    }
    static int16_t RoundTrip(DrawingEntity& entity, int fileVersion, int encoding, DrawingEntity& out) {
        return ReadRecord(out, RecordBytes(entity, fileVersion, encoding), encoding);
    }

    // The drawing file of SaveDrawing and OpenDrawing.
    std::string DrawingPath() const { return InstallPath("drawing.mvu"); }
    bool SaveDrawing(int type = kFileBinaryDrawing, int version = 13) {
        const String path = W(DrawingPath().c_str());
        SetSaveFileVersion(int16_t(version));
        SetHeaderVersion(HeaderVersionOf(version));
        std::FILE* file = OpenDrawingFile(type, kFileModeWrite, path.Text(), nullptr);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(path.Text());
        if (WriteDrawingFile(reference, false, file, int16_t(type)))
            return true;
        CloseDrawingFile(file, type);
        return false;
    }
    // Reads the drawing file into the drawing, which is cleared first.
    bool OpenDrawing(int type = kFileBinaryDrawing) {
        drawing.Clear(true);
        const String path = W(DrawingPath().c_str());
        double headerVersion = 0;
        std::FILE* file = OpenDrawingFile(type, kFileModeRead, path.Text(), &headerVersion);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(path.Text());
        reference.stream = file;
        const bool ok = ReadDrawingEntities(reference, int16_t(type), nullptr, headerVersion, 101, 1, 1);
        CloseDrawingFile(file, type);
        return ok;
    }
    bool SaveAndReopen(int type = kFileBinaryDrawing, int version = 13) {
        return SaveDrawing(type, version) && OpenDrawing(type);
    }
    // The drawing's entities of a kind, in order.
    std::vector<DrawingEntity*> OfKind(int kind) {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && node->entity->Kind() == kind)
                out.push_back(node->entity);
        return out;
    }

    ViewRecord view;
    LayerTree layers{true};

private:
    ViewRecord* savedCurrent_ = nullptr;
    ViewRecord* savedWindow_ = nullptr;
    LayerTree* savedLayers_ = nullptr;
    int16_t savedVersion_ = 13;
};
