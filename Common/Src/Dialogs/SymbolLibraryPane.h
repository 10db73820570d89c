// The model explorer's symbol library pane: a folder tree of the installation's symbol drawings, a
// splitter, and the pictures of the chosen folder's drawings, which the user drags onto a drawing.
#pragma once

#include "Dialogs/ExplorerPane.h"
#include "Foundation/String.h"
#include "UserIo/IconList.h"
#include "UserIo/TreeView.h"

#include <cstdint>
#include <set>
#include <string>

struct SysBitmap;

constexpr int32_t kFolderTreeId = 0x30001;
constexpr int32_t kSymbolSplitterId = 0x30002;
constexpr int32_t kSymbolListId = 0x30003;

// One folder of the tree; its text is the folder's name.
class FolderRow : public TreeItem {
public:
    FolderRow(const String& name, const String& parentPath);
    // The parent's path followed by the name.
    String GetPath() const;

private:
    String mParentPath;
};

class FolderTree : public TreeView {
public:
    FolderTree(DialogBase* dialog, int32_t id, const char16_t* root, ControlFlags style, const IntRect& rect);
    // Takes the root (with a final separator) and marks the tree for a refill, done at once when asked.
    void SetRoot(const char16_t* path, bool refill);
    // Lists the folders below the root again when forced or marked; each real folder only once, however
    // many links lead to it.
    void Refill(bool force);
    const String& RootPath() const { return mRoot; }

private:
    void AddSubfolders(TreeItem* row, const String& folder, std::set<std::u16string>& visited);

    String mRoot;
    int16_t mNeedsRefill = 0;
};

// One drawing of the shown folder: its preview, read when first drawn and kept, or the no-symbol
// picture for a file without one.
class SymbolBarItem : public IconListItem {
public:
    SymbolBarItem(const String& fileName, int32_t index, const String& label);
    ~SymbolBarItem() override;

    void Draw(const IntRect& rect) override;
    void OnMouse(vekEvent& event) override;
    void OnDrag(vekEvent& event) override;
    void OnHighlight() override;
    void OnUnhighlight() override;
    // The list's folder joined with the file name; empty outside a list.
    String GetPath() const;
    const String& FileName() const { return mFileName; }
    int32_t Index() const { return mIndex; }
    // Whether the preview was looked for, and what it found (null: none).
    bool PreviewRead() const { return mPreviewRead; }
    SysBitmap* Preview() const { return mPreview; }

private:
    String mFileName;
    int32_t mIndex;
    SysBitmap* mPreview = nullptr;
    bool mPreviewRead = false;
    uint8_t mSnapState = 0;
};

class SymbolIconList : public IconList {
public:
    SymbolIconList(DialogBase* dialog, int32_t id, ControlFlags style, const IntRect& rect);
    // Lists the folder's files (never "_XRef.ini") labelled from that file; nothing for the shown folder.
    void SetFolder(const String& path);
    const String& Folder() const { return mFolder; }
    void TipOffset(int32_t* dx, int32_t* dy) override;

private:
    String mFolder;
};

class SymbolLibraryPane : public ExplorerPane {
public:
    SymbolLibraryPane(DialogBase* dialog, const IntRect& rect, int32_t flags);
    // Writes the tree's height as "TreeHt".
    ~SymbolLibraryPane() override;

    void Show(bool show, bool focus) override;
    bool Update() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    void SetRect(const IntRect& rect) override;

    FolderTree* Tree() const { return mTree; }
    SymbolIconList* Symbols() const { return mList; }
    const IntRect& TreeRect() const { return mTreeRect; }
    const IntRect& ListRect() const { return mListRect; }

private:
    FolderTree* mTree = nullptr;
    Splitter* mSplitter = nullptr;
    SymbolIconList* mList = nullptr;
    IntRect mTreeRect{};
    IntRect mListRect{};
};

extern SymbolLibraryPane* gSymbolLibraryPane;
