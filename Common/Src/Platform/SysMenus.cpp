// Native menus over QMenu: each item is a QAction that carries its command identifier; a chosen item
// posts the command to the frame. The frame's shortcut table is a set of application-wide QShortcuts
// rebuilt from the whole list of records, so that switching menu bars keeps every shortcut working.
#include "Platform/SysMenus.h"

#include "Platform/ModalRunner.h"
#include "Platform/QtApp.h"
#include "Platform/QtFrame.h"
#include "Platform/QtHandles.h"
#include "Platform/QtPump.h"
#include "Platform/QtText.h"
#include "Platform/SysFrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QShortcut>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

struct SysMenu {
    std::unique_ptr<QMenu> menu;
    bool bar = false;
    std::vector<SysMenu*> submenus; // owned: destroyed with this menu
};

struct AcceleratorList {
    std::vector<AcceleratorRecord> records;
};

AcceleratorList* gAcceleratorList = nullptr;

namespace {

constexpr int kMaxItemText = 515;
constexpr int kAcceleratorGrowth = 50;

std::set<SysMenu*> gMenus; // every live menu, so that a stale handle is refused
std::vector<QPointer<QShortcut>> gAcceleratorTable;
SysMenu* gFrameMenu = nullptr;
bool gTrackingPopup = false; // a popup returns its choice instead of posting it

bool IsMenu(SysMenu* menu) {
    return menu && gMenus.count(menu) != 0;
}

QAction* ItemAt(SysMenu* menu, int32_t position) {
    if (!IsMenu(menu) || position < 1)
        return nullptr;
    const QList<QAction*> actions = menu->menu->actions();
    return position <= actions.size() ? actions[position - 1] : nullptr;
}

// Gives an item its identifier; choosing it posts the identifier to the frame as a menu command.
void BindCommand(QAction* action, int32_t identifier) {
    action->setData(identifier);
    QObject::connect(action, &QAction::triggered, [identifier] {
        if (!gTrackingPopup)
            SYS_PostFrameMessage(WM_COMMAND, static_cast<uint16_t>(identifier), 0);
    });
}

// The key sequence of a shortcut record.
QKeySequence KeySequenceOf(const AcceleratorRecord& record) {
    int key = record.key;
    if (record.flags & 0x01) {
        key = key == VK_F4 ? Qt::Key_F4 : 0;
    } else if (key >= 1 && key <= 26) {
        key = Qt::Key_A + (key - 1); // a control character stands for Ctrl with its letter
    } else if (key >= 'a' && key <= 'z') {
        key = Qt::Key_A + (key - 'a');
    }
    if (key == 0)
        return QKeySequence();
    int modifiers = 0;
    if (record.flags & 0x08)
        modifiers |= Qt::ControlModifier;
    if (record.flags & 0x04)
        modifiers |= Qt::ShiftModifier;
    if (record.flags & 0x10)
        modifiers |= Qt::AltModifier;
    return QKeySequence(key | modifiers);
}

void RebuildAcceleratorTable(QWidget* frame) {
    for (QPointer<QShortcut>& shortcut : gAcceleratorTable)
        delete shortcut.data();
    gAcceleratorTable.clear();
    if (!gAcceleratorList)
        return;
    // Both menu bars register their shortcuts, so most keys come twice. The first record of a key is the
    // one that counts; Qt would take two shortcuts of one key as ambiguous and run neither.
    QSet<QKeySequence> taken;
    for (const AcceleratorRecord& record : gAcceleratorList->records) {
        QKeySequence keys = KeySequenceOf(record);
        if (keys.isEmpty() || taken.contains(keys))
            continue;
        taken.insert(keys);
        auto* shortcut = new QShortcut(keys, frame);
        // Shortcuts work in every window of the program, the floating ones too, as the frame's table
        // translated every key message of the thread.
        shortcut->setContext(Qt::ApplicationShortcut);
        const uint16_t command = record.command;
        QObject::connect(shortcut, &QShortcut::activated, [command] {
            SYS_PostFrameMessage(WM_COMMAND, command | (uintptr_t(1) << 16), 0);
            OnAcceleratorTranslated();
        });
        gAcceleratorTable.push_back(shortcut);
    }
}

// The menu bar's menu that holds the tiling command is the MDI client's window menu: it lists the drawing
// windows at its end, made anew each time it opens.
void AttachWindowList(SysMenu* bar) {
    constexpr int kTileCommand = 35352;
    for (SysMenu* submenu : bar->submenus) {
        for (QAction* action : submenu->menu->actions()) {
            if (action->data().toInt() != kTileCommand)
                continue;
            QMenu* menu = submenu->menu.get();
            if (!menu->property("listsWindows").toBool()) {
                menu->setProperty("listsWindows", true);
                QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { FillWindowListMenu(menu); });
            }
            return;
        }
    }
}

// Shows the frame's menu bar with the items of its menu.
void ShowFrameMenu(QMainWindow* frame) {
    QMenuBar* bar = frame->menuBar();
    bar->clear();
    if (IsMenu(gFrameMenu)) {
        bar->addActions(gFrameMenu->menu->actions());
        AttachWindowList(gFrameMenu);
    }
}

// How many open menus lie between this one and the menu bar: a submenu lies under the menu that holds
// its entry.
int OpenMenuDepth(const QMenu* menu, const std::vector<QMenu*>& open) {
    for (QMenu* outer : open)
        for (const QAction* action : outer->actions())
            if (outer != menu && action->menu() == menu)
                return 1 + OpenMenuDepth(outer, open);
    return 0;
}

// Without a window manager nothing keeps an open menu above the program's other windows, and Qt raises a
// window it shows: a tool window shown while a menu is open (the running tool starts again when the click
// on the menu bar ends its step, and shows its sub-tools palette again) covered the menu's items. After
// such a window has been shown, every menu still open is raised again, outer menus first.
class OpenMenusOnTop : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        // Sent once the window is shown and raised.
        if (event->type() != QEvent::ShowToParent || !object->isWidgetType())
            return false;
        const auto* shown = static_cast<QWidget*>(object);
        if (!shown->isWindow() || shown->windowType() == Qt::Popup || shown->windowType() == Qt::ToolTip ||
            !QApplication::activePopupWidget())
            return false;
        std::vector<QMenu*> open;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(window); menu && menu->isVisible())
                open.push_back(menu);
        std::vector<std::pair<int, QMenu*>> ordered;
        for (QMenu* menu : open)
            ordered.emplace_back(OpenMenuDepth(menu, open), menu);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, menu] : ordered)
            menu->raise();
        return false;
    }
};

SysMenu* NewMenu(bool bar) {
    EnsureGuiApplication();
    static OpenMenusOnTop* onTop = nullptr;
    if (!onTop) {
        onTop = new OpenMenusOnTop;
        qApp->installEventFilter(onTop);
    }
    auto* menu = new SysMenu;
    menu->menu = std::make_unique<QMenu>();
    menu->bar = bar;
    gMenus.insert(menu);
    return menu;
}

} // namespace

int32_t SYS_GetAcceleratorCount() {
    return gAcceleratorList ? static_cast<int32_t>(gAcceleratorList->records.size()) : 0;
}

AcceleratorRecord SYS_GetAccelerator(int32_t index) {
    if (index < 0 || index >= SYS_GetAcceleratorCount())
        return AcceleratorRecord();
    return gAcceleratorList->records[index];
}

void SYS_FreeAccelerators() {
    delete gAcceleratorList;
    gAcceleratorList = nullptr;
    for (QPointer<QShortcut>& shortcut : gAcceleratorTable)
        delete shortcut.data();
    gAcceleratorTable.clear();
}

SysMenu* SYS_CreateMenu() {
    return NewMenu(true);
}

SysMenu* SYS_CreatePopupMenu() {
    return NewMenu(false);
}

void SYS_DestroyMenu(SysMenu* menu) {
    if (!IsMenu(menu))
        return;
    gMenus.erase(menu);
    for (SysMenu* submenu : menu->submenus)
        SYS_DestroyMenu(submenu);
    if (gFrameMenu == menu) {
        gFrameMenu = nullptr;
        if (QMainWindow* frame = FrameWindow())
            frame->menuBar()->clear();
    }
    delete menu;
}

bool SYS_SetFrameMenu(SysMenu* menu) {
    QMainWindow* frame = FrameWindow();
    if (!frame || !IsMenu(menu))
        return false;
    gFrameMenu = menu;
    ShowFrameMenu(frame);
    RebuildAcceleratorTable(frame);
    return true;
}

bool SYS_DrawMenuBar() {
    QMainWindow* frame = FrameWindow();
    if (!frame)
        return false;
    ShowFrameMenu(frame);
    return true;
}

bool SYS_AppendSubmenu(SysMenu* menu, SysMenu* submenu, int32_t identifier, const char16_t* text) {
    if (!text || !IsMenu(menu) || !IsMenu(submenu) || submenu == menu)
        return false;
    QAction* action = submenu->menu->menuAction();
    action->setText(ToQString(text));
    action->setData(identifier);
    menu->menu->addAction(action);
    menu->submenus.push_back(submenu);
    return true;
}

bool SYS_AppendMenuItem(SysMenu* menu, int32_t identifier, const char16_t* text, int32_t key,
                        int32_t modifiers) {
    if (!text || !IsMenu(menu))
        return false;
    String label(text);
    if (label.Length() > kMaxItemText)
        label = String(text, kMaxItemText, 0, 0);
    SYS_AddAccelerator(identifier, label, key, modifiers);
    QAction* action = menu->menu->addAction(ToQString(label));
    BindCommand(action, identifier);
    return true;
}

void SYS_AddAccelerator(int32_t identifier, String& text, int32_t key, int32_t modifiers) {
    if (key == 0)
        return;
    if (!gAcceleratorList) {
        gAcceleratorList = new AcceleratorList;
        gAcceleratorList->records.reserve(kAcceleratorGrowth);
    }
    AcceleratorRecord record;
    if (modifiers & kShortcutCtrl) {
        text.Append(u"\tCtrl+");
        record.flags = 0x08;
        if (modifiers & kShortcutShift) {
            text.Append(u"Shift+");
            record.flags |= 0x04;
        }
    } else if (modifiers & kShortcutAlt) {
        text.Append(u"\tAlt+");
        record.flags = 0x10;
    } else if (modifiers & kShortcutShift) {
        text.Append(u"\tShift+");
        record.flags = 0x04;
    } else {
        text.AppendChar(u'\t');
    }
    if (key == kShortcutKeyF4) {
        text.Append(u"F4");
        record.flags |= 0x01;
        record.key = VK_F4;
    } else {
        text.AppendChar(static_cast<char16_t>(key));
        // Ctrl with a capital letter is its control character.
        record.key = (record.flags & 0x08) && key >= 'A' && key <= 'Z' ? static_cast<uint16_t>(key - 64)
                                                                       : static_cast<uint16_t>(key);
    }
    // The event pump handles Ctrl "+" and Ctrl "-" itself, with their keypad and bracket forms.
    if (key == '+' || key == '-')
        return;
    record.command = static_cast<uint16_t>(identifier);
    gAcceleratorList->records.push_back(record);
}

bool SYS_AppendBitmapItem(SysMenu* menu, int32_t identifier, const SysBitmap* bitmap) {
    if (!IsMenu(menu))
        return false;
    QAction* action = menu->menu->addAction(QString());
    if (bitmap)
        action->setIcon(QIcon(QPixmap::fromImage(bitmap->image)));
    BindCommand(action, identifier);
    return true;
}

bool SYS_AppendSeparator(SysMenu* menu) {
    if (!IsMenu(menu))
        return false;
    menu->menu->addSeparator();
    return true;
}

bool SYS_DeleteMenuItem(SysMenu* menu, int32_t position) {
    QAction* action = ItemAt(menu, position);
    if (!action)
        return false;
    for (auto it = menu->submenus.begin(); it != menu->submenus.end(); ++it) {
        if ((*it)->menu->menuAction() == action) {
            SysMenu* submenu = *it;
            menu->submenus.erase(it);
            SYS_DestroyMenu(submenu);
            return true;
        }
    }
    menu->menu->removeAction(action);
    delete action;
    return true;
}

bool SYS_FindSubmenuPosition(SysMenu* menu, SysMenu* submenu, int32_t* position) {
    if (!IsMenu(menu) || !IsMenu(submenu))
        return false;
    const QList<QAction*> actions = menu->menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i] == submenu->menu->menuAction()) {
            if (position)
                *position = i + 1;
            return true;
        }
    }
    return false;
}

bool SYS_SetMenuItemState(SysMenu* menu, int32_t position, bool set, uint32_t bits) {
    QAction* action = ItemAt(menu, position);
    if (!action)
        return false;
    uint32_t state =
        (action->isChecked() ? MF_CHECKED : 0) | (action->isEnabled() ? 0 : MF_GRAYED | MF_DISABLED);
    state = set ? state | bits : state & ~bits;
    action->setCheckable((state & MF_CHECKED) != 0 || action->isCheckable());
    action->setChecked((state & MF_CHECKED) != 0);
    action->setEnabled((state & (MF_GRAYED | MF_DISABLED)) == 0);
    return true;
}

uint32_t SYS_GetMenuItemState(SysMenu* menu, int32_t position) {
    QAction* action = ItemAt(menu, position);
    if (!action)
        return 0;
    return (action->isChecked() ? MF_CHECKED : 0) | (action->isEnabled() ? 0 : MF_GRAYED | MF_DISABLED);
}

bool SYS_CheckMenuItem(SysMenu* menu, int32_t position, bool checked) {
    return SYS_SetMenuItemState(menu, position, checked, MF_CHECKED);
}

bool SYS_EnableMenuItem(SysMenu* menu, int32_t position, bool enabled) {
    return SYS_SetMenuItemState(menu, position, !enabled, MF_GRAYED | MF_DISABLED);
}

bool SYS_SetMenuItemText(SysMenu* menu, int32_t position, const char16_t* text) {
    QAction* action = ItemAt(menu, position);
    if (!action || !text)
        return false;
    action->setText(ToQString(text));
    return true;
}

String SYS_GetMenuItemText(SysMenu* menu, int32_t position) {
    QAction* action = ItemAt(menu, position);
    return action ? ToString(action->text()) : String();
}

int32_t SYS_GetMenuItemCount(SysMenu* menu) {
    return IsMenu(menu) ? static_cast<int32_t>(menu->menu->actions().size()) : 0;
}

int32_t SYS_TrackPopupMenu(int32_t window, SysMenu* menu, int32_t x, int32_t y, int32_t defaultCommand,
                           int16_t* group) {
    int32_t chosen = defaultCommand;
    if (IsMenu(menu)) {
        int32_t scripted = 0;
        if (TakeScriptedMenuAnswer(&scripted)) {
            if (scripted != 0)
                chosen = scripted;
        } else {
            // Qt's popup needs no owner window: it takes the input while it is open, whatever window
            // asked for it.
            (void)window;
            gTrackingPopup = true;
            QAction* action = menu->menu->exec(QPoint(x, y));
            gTrackingPopup = false;
            if (action && action->data().isValid())
                chosen = action->data().toInt();
        }
    }
    if (group)
        *group = static_cast<int16_t>((chosen >> 8) & 0xFF);
    gMouseButton = 0;
    return chosen & 0xFF;
}
