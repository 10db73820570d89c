// The symbol library pane: the folder tree below the installation's symbol folder, the splitter, and
// the list of a folder's drawings with their previews, labels from the folder's "_XRef.ini", and the
// drag that drops a drawing into a drawing window as one group.
#include "Dialogs/SymbolLibraryPane.h"

#include "Files/DrawingFileName.h"
#include "Files/DrawingPreview.h"
#include "Files/FolderFileList.h"
#include "Files/InsertDrawing.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/IniStore.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/SnapManager.h"
#include "Platform/SysFolderList.h"
#include "Platform/SysSound.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "UserIo/CursorRegistry.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolIcons.h"
#include "Views/WindowTable.h"

#include <algorithm>

// Lists the folders below the symbol folder in a tree and the chosen folder's drawings in an icon
// list, and inserts a drawing dropped on a drawing window. The pane builds the tree, the list and
// the splitter on its first SetRect; Update then fills the tree. Selecting a row reaches OnEvent,
// which hands the row's path to the list, and the list makes an item for each file except the
// label file. Items read their previews when first drawn and follow the drag themselves through
// the shared snap manager and cursors. The tree's height is read from the settings file in SetRect
// and written back by the destructor.
SymbolLibraryPane* gSymbolLibraryPane = nullptr;

namespace {

constexpr const char16_t* kTreeHeightKey = u"TreeHt";
constexpr const char16_t* kLabelsFile = u"_XRef.ini";
constexpr const char16_t* kLabelsSection = u"CrossRef";
// The least height of the tree and of the list, and also the tree's height when the settings hold
// none.
constexpr int32_t kLeast = 50;
constexpr ControlFlags kControlStyle = 0x10000001;
constexpr int32_t kCursorOverDrawing = 286;
constexpr int32_t kCursorNoDrop = 298;

void ShowCursor(int32_t id) {
    if (gCursors)
        gCursors->SetCursor(id);
}

// With equal lengths, a match at position 0 covers the whole string, so the search amounts to an
// equality test; two empty strings are equal without a search.
bool SameNoCase(const String& a, const String& b) {
    return a.Length() == b.Length() && (a.IsEmpty() || a.FindTextNoCase(b.Text()) == 0);
}

// The name without what follows its last dot.
String WithoutExtension(const String& name) {
    // Only the last dot counts: "a.b.c" gives "a.b". A name whose one dot comes first, such as
    // ".abc", is kept whole, so the label key never becomes empty.
    const int32_t dot = name.ReverseFind(u'.');
    return dot > 0 ? name.Mid(0, dot) : name;
}

// The window-pixel point of a screen point over a drawing window; its number, or -1 over anything else.
int16_t DrawingWindowUnder(int32_t x, int32_t y, int32_t* px, int32_t* py) {
    // The caller's point is written only on success; after -1 it still holds what the caller put
    // there.
    int16_t id = -1;
    WindowRecord* record = nullptr;
    if (!DrawingWindowAtPoint(x, y, &id, &record) || !record)
        return -1;
    int16_t wx = static_cast<int16_t>(x), wy = static_cast<int16_t>(y);
    if (!SYS_ScreenToWindow(id, &wx, &wy))
        return -1;
    *px = wx;
    *py = wy;
    return id;
}

} // namespace

FolderRow::FolderRow(const String& name, const String& parentPath)
    : TreeItem(name.Text(), nullptr, nullptr, nullptr), mParentPath(parentPath) {}

String FolderRow::GetPath() const {
    String path = mParentPath;
    const String* name = GetName();
    AppendPathComponent(path, name ? name->Text() : u"", false);
    return path;
}

FolderTree::FolderTree(DialogBase* dialog, int32_t id, const char16_t* root, ControlFlags style,
                       const IntRect& rect)
    : TreeView(dialog, id, style, rect) {
    // This only marks the tree; the folders are listed by the first Refill. An empty root equals
    // the initial mRoot and so leaves the tree unmarked.
    SetRoot(root, false);
}

void FolderTree::SetRoot(const char16_t* path, bool refill) {
    String root(path ? path : u"");
    if (!root.IsEmpty())
        AppendPathComponent(root, nullptr, true);
    // Paths compare exactly, as the file system does.
    if (root.Equals(mRoot))
        return;
    mRoot = root;
    mNeedsRefill = 1;
    if (refill)
        Refill(false);
}

void FolderTree::Refill(bool force) {
    if (!force && !mNeedsRefill)
        return;
    mNeedsRefill = 0;
    Clear();
    std::set<std::u16string> visited;
    AddSubfolders(nullptr, mRoot, visited);
    LayoutScrollBars(true);
    Redraw(true);
}

void FolderTree::AddSubfolders(TreeItem* row, const String& folder, std::set<std::u16string>& visited) {
    // A link back up the tree would make the walk endless: each real folder is listed once.
    const String real = SYS_CanonicalPath(folder.Text());
    // The set grows as folders are walked, not as rows are added. An empty canonical path is never
    // entered in it, so such a folder keeps its row but gets no children.
    if (real.IsEmpty() || !visited.insert(std::u16string(real.Text())).second)
        return;
    std::vector<String> names;
    SYS_ListSubfolders(folder.Text(), names);
    for (const String& name : names) {
        auto* child = new FolderRow(name, folder);
        TreeItem* added = row ? row->AddChild(child, true) : AddItem(child, true);
        if (!added)
            continue;
        const String path = child->GetPath();
        // The first path that reaches a real folder keeps it, because the walk goes depth first.
        // If "A" is a link to its neighbour "B" and is listed first, "A" is walked and the row for
        // "B" is dropped here. The row is taken out of its owner's list before it is deleted, so
        // that the list holds no dangling pointer.
        if (visited.count(std::u16string(SYS_CanonicalPath(path.Text()).Text()))) {
            // Listed already under its real place: the link adds nothing.
            added->OwnerList()->Remove(added);
            delete added;
            continue;
        }
        AddSubfolders(added, path, visited);
    }
}

SymbolBarItem::SymbolBarItem(const String& fileName, int32_t index, const String& label)
    : IconListItem(70, 70, label.Text()), mFileName(fileName), mIndex(index) {}

SymbolBarItem::~SymbolBarItem() {
    // The item owns the bitmap that Draw got from ReadDrawingPreview.
    DeleteBitmapHandle(mPreview);
}

// The item stores only its file name and takes the folder from the list on each call, which is why
// SetFolder replaces the items whenever it changes the folder.
String SymbolBarItem::GetPath() const {
    auto* list = dynamic_cast<SymbolIconList*>(List());
    if (!list)
        return String(u"");
    String path;
    JoinFolderAndName(list->Folder().Text(), mFileName.Text(), &path);
    return path;
}

void SymbolBarItem::Draw(const IntRect& rect) {
    // A file without a preview is looked at once: drawing it again shows the stand-in picture.
    if (!mPreviewRead) {
        mPreviewRead = true;
        float version = 0;
        mPreview = ReadDrawingPreview(GetPath().Text(), &version);
    }
    if (mPreview) {
        DrawBitmapInRect(mPreview, rect, kBitmapFit | kBitmapCentre | kBitmapKeepProportions);
        return;
    }
    if (SysBitmap* icon = gToolIcons.GetIcon("NOT_SYMBOL.bmp", 0))
        DrawBitmapInRect(icon, rect, kBitmapFit | kBitmapCentre | kBitmapKeepProportions | kBitmapAlpha);
}

void SymbolBarItem::OnHighlight() {
    ShowCursor(kCursorNoDrop);
    if (gSnapManager)
        gSnapManager->SyncModeFlags();
}

void SymbolBarItem::OnDrag(vekEvent& event) {
    event.handled = 1;
    int32_t px = 0, py = 0;
    const int16_t window = DrawingWindowUnder(event.x, event.y, &px, &py);
    // Snapping follows the cursor only in the current window. Over another drawing window the drop
    // cursor still shows, since OnMouse accepts a drop there and activates that window first.
    if (window < 0 || !gSnapManager || !gAppState || window != gAppState->currentWindow) {
        if (gSnapManager)
            gSnapManager->SetMode(2);
        ShowCursor(window < 0 ? kCursorNoDrop : kCursorOverDrawing);
        return;
    }
    ShowCursor(kCursorOverDrawing);
    gSnapManager->SyncModeFlags();
    gSnapManager->SnapAtCursor(&px, py, false);
}

void SymbolBarItem::OnMouse(vekEvent& event) {
    if (!(event.state & kStatePrimaryRelease))
        return;
    event.handled = 1;
    int32_t px = 0, py = 0;
    const int16_t window = DrawingWindowUnder(event.x, event.y, &px, &py);
    WindowRecord* record = nullptr;
    if (window < 0 || !FindWindowRecord(window, &record) || !record) {
        SYS_Beep();
        return;
    }
    // Neither the snap calls nor InsertSymbolFileAt is told which window to use, so the target has
    // to be made current before them.
    if (!gAppState || gAppState->currentWindow != window)
        record->Activate(1);
    // Without a snap manager the drawing goes in at the origin.
    Vec3 point{0, 0, 0};
    if (gSnapManager) {
        gSnapManager->SyncModeFlags();
        gSnapManager->SnapAtCursor(&px, py, false);
        point = gSnapManager->GetSnapPoint();
    }
    InsertSymbolFileAt(point, GetPath().Text());
}

void SymbolBarItem::OnUnhighlight() {
    if (gSnapManager)
        gSnapManager->SetMode(2);
    gCommandState = 1;
}

SymbolIconList::SymbolIconList(DialogBase* dialog, int32_t id, ControlFlags style, const IntRect& rect)
    : IconList(dialog, id, style, rect) {
    SetSpacing(4, 6);
    SetBackgroundColor(RgbColor{255, 255, 255});
}

void SymbolIconList::TipOffset(int32_t* dx, int32_t* dy) {
    *dx = 0;
    *dy = 16;
}

// Choosing the shown folder again does not read the disk. An empty path leaves the list empty.
void SymbolIconList::SetFolder(const String& path) {
    if (path.Equals(mFolder))
        return;
    mFolder = path;
    SetRedraw(false);
    RemoveAll();
    LayoutScrollBars(true);
    if (!path.IsEmpty()) {
        FolderFileList files(path.Text(), u"", true);
        files.Sort();
        String labelsPath;
        JoinFolderAndName(path.Text(), kLabelsFile, &labelsPath);
        IniStore labels(labelsPath.Text(), 0);
        for (int32_t i = 0; i < files.GetCount(); ++i) {
            String name;
            if (!files.GetName(i, name) || SameNoCase(name, String(kLabelsFile)))
                continue;
            // Labels are looked up by the name without its extension, and that same key is the
            // label when the file has no entry or an empty one.
            const String key = WithoutExtension(name);
            String label = labels.GetValue(kLabelsSection, key.Text(), u"");
            if (label.IsEmpty())
                label = key;
            // The index is the position in the sorted file list, so it skips a number where the
            // label file stood.
            AddItem(new SymbolBarItem(name, i, label));
        }
    }
    SetRedraw(true);
    Redraw(true);
    LayoutScrollBars(true);
}

SymbolLibraryPane::SymbolLibraryPane(DialogBase* dialog, const IntRect& rect, int32_t)
    : ExplorerPane(dialog, kSymbolLibraryPaneId, StringRef(1821).GetText()) {
    // The first pane made becomes the shared one; a later pane leaves it alone, and the destructor
    // clears it only for the pane it points to.
    if (!gSymbolLibraryPane)
        gSymbolLibraryPane = this;
    SetRect(rect);
}

SymbolLibraryPane::~SymbolLibraryPane() {
    if (mDialog && mTree) {
        const String& path = mDialog->GetSettingsFile();
        if (!path.IsEmpty())
            IniPutShort(mDialog->GetSectionName().Text(), kTreeHeightKey,
                        static_cast<int16_t>(mTreeRect.bottom - mTreeRect.top), path.Text());
    }
    if (gSymbolLibraryPane == this)
        gSymbolLibraryPane = nullptr;
}

void SymbolLibraryPane::Show(bool show, bool focus) {
    DialogPane::Show(show, focus);
    // The controls' pictures were made while they were hidden: paint them now that they show.
    if (show && mTree && mList) {
        mTree->Redraw(true);
        mList->Redraw(true);
    }
}

bool SymbolLibraryPane::Update() {
    // The tree's constructor only marked it, so this is where its folders are first listed. Later
    // calls return at once unless SetRoot has marked the tree again.
    if (mTree)
        mTree->Refill(false);
    return true;
}

void SymbolLibraryPane::SetRect(const IntRect& rect) {
    if (!mDialog)
        return;
    int32_t height = mTreeRect.bottom - mTreeRect.top;
    // No tree yet means the first layout: the height comes from the settings, raised to kLeast if
    // smaller. Later layouts keep the current height, including one the user set with the
    // splitter.
    if (!mTree) {
        const String& path = mDialog->GetSettingsFile();
        height = path.IsEmpty() ? kLeast
                                : IniGetShort(mDialog->GetSectionName().Text(), kTreeHeightKey, kLeast,
                                              nullptr, path.Text());
        height = std::max(height, kLeast);
    }
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    mTreeRect = IntRect{l, t, r, t + height};
    IntRect splitter{l, t + height + 2, r, t + height + 12};
    mListRect = IntRect{l, t + height + 14, r, b};
    // When the list would get less than kLeast, it is pinned to the bottom and the tree gives way.
    // With t = 0, b = 300 and height = 250 the list would have 36, so it starts at 250, the
    // splitter takes 238 to 248 and the tree ends at 236. The gaps are the usual ones: 64 is
    // kLeast plus the 14 between tree and list.
    if (b - t - height - 14 < kLeast) {
        mListRect.top = b - kLeast;
        splitter = IntRect{l, b - 62, r, b - 52};
        mTreeRect.bottom = b - 64;
    }
    if (mTree) {
        mDialog->SetControlRect(kFolderTreeId, mTreeRect);
        mDialog->SetControlRect(kSymbolSplitterId, splitter);
        mDialog->SetControlRect(kSymbolListId, mListRect);
        return;
    }
    String root;
    GetInstallFolder(34, root);
    mTree = new FolderTree(mDialog, kFolderTreeId, root.Text(), kControlStyle, mTreeRect);
    AddControl(mTree, IsShown());
    mList = new SymbolIconList(mDialog, kSymbolListId, kControlStyle, mListRect);
    AddControl(mList, IsShown());
    mSplitter = new Splitter(mDialog, kSymbolSplitterId, 512, splitter);
    AddControl(mSplitter, IsShown());
}

void SymbolLibraryPane::OnEvent(int32_t id, vekEvent& event) {
    switch (id) {
    case kFolderTreeId:
        if (event.reason == kEventTreeSelect) {
            auto* tree = dynamic_cast<TreeEvent*>(&event);
            if (auto* row = tree ? dynamic_cast<FolderRow*>(tree->item) : nullptr) {
                if (mList)
                    mList->SetFolder(row->GetPath());
                event.handled = 1;
            }
        }
        break;
    case kSymbolSplitterId: {
        auto* split = dynamic_cast<SplitterEvent*>(&event);
        if (!split || !mTree || !mList)
            break;
        const int32_t dy = split->dy;
        // Only the side that shrinks is tested: a tree 60 high allows dy = -10, which leaves 50,
        // and refuses -15. The limits are tested in this query alone; the move below takes dy as
        // given.
        if (event.reason == kEventSplitterQuery) {
            const bool tooSmall = (dy < 0 && mTreeRect.bottom - mTreeRect.top + dy < kLeast) ||
                                  (dy > 0 && mListRect.bottom - mListRect.top - dy < kLeast);
            split->allowed = tooSmall ? 0 : 1;
        } else if (event.reason == kEventSplitterMove) {
            // Both edges shift by the same dy, so the 14 between tree and list stays and the
            // splitter can be placed from the tree's bottom.
            mTreeRect.bottom += dy;
            mListRect.top += dy;
            mDialog->SetControlRect(kFolderTreeId, mTreeRect);
            mDialog->SetControlRect(kSymbolListId, mListRect);
            IntRect bar{mTreeRect.left, mTreeRect.bottom + 2, mTreeRect.right, mTreeRect.bottom + 12};
            mDialog->SetControlRect(kSymbolSplitterId, bar);
        }
        event.handled = 1;
        break;
    }
    default:
        break;
    }
}
