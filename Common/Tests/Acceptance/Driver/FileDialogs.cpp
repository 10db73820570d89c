// Finding the file dialog that a menu item or button brings, and giving it a path by its keys.
#include "Acceptance/Driver/Scenario.h"

#include <QFileInfo>

namespace Acceptance {

bool Scenario::WaitForFileDialog(const std::set<unsigned long>& before, const QImage& under,
                                 const std::string& what, TopWindow* dialog) {
    // The dialog is the new window that holds the keyboard: a menu still closing, or a list that opened
    // with the dialog, is new too but does not take the keys typed next.
    const bool found = WaitUntil(
        [&] {
            const unsigned long focus = desktop.FocusWindow();
            for (const TopWindow& window : desktop.Windows())
                if (!before.count(window.id) && window.id == focus && window.frame.width() > 40 &&
                    window.frame.height() > 40) {
                    *dialog = window;
                    return true;
                }
            return false;
        },
        seconds(10));
    if (!found) {
        std::string shown;
        for (const TopWindow& window : desktop.Windows())
            if (!before.count(window.id))
                shown += " \"" + window.title + "\"";
        Note(what +
             " showed no file dialog that takes the keys; new windows:" + (shown.empty() ? " none" : shown) +
             "; the focus is on window " + std::to_string(desktop.FocusWindow()));
        Keep(what + " without a file dialog", desktop.Grab());
        return false;
    }
    WaitUntilPainted(dialog->frame, under);
    Keep(what + " dialog", desktop.Grab());
    return true;
}

namespace {

// Where the name field's label reads in the region of the screen (the last such word); null when nowhere.
QRect FileNameLabel(const QImage& screen, const QRect& region) {
    QRect label;
    for (const TextLine& word : ReadText(screen, region, true))
        if (Reads(word.text, "File name") || Reads(word.text, "name:"))
            label = word.box;
    return label;
}

} // namespace

std::vector<TextLine> Scenario::ReadFileNameField(const TopWindow& dialog) {
    const QImage screen = desktop.Grab(dialog.frame);
    const QRect label = FileNameLabel(screen, dialog.frame);
    if (label.isNull())
        return {};
    // The field stands right of its label, up to the button beside it.
    const QRect field(label.right() + 4, label.top() - 6, dialog.frame.right() - 94 - label.right(),
                      label.height() + 12);
    return ReadText(screen, field.intersected(dialog.frame));
}

QRect Scenario::FocusedWindowFrame() const {
    const unsigned long focus = desktop.FocusWindow();
    QRect frame;
    for (const TopWindow& window : desktop.Windows())
        if (window.id == focus)
            frame = window.frame;
    return frame;
}

void Scenario::ClickFileNameField() {
    const QRect frame = FocusedWindowFrame();
    if (frame.isNull())
        return;
    // The label stands at the dialog's lower left, above the file types' row: only that corner is read.
    const QRect corner(frame.left(), frame.bottom() - 110, std::min(frame.width(), 220), 110);
    const QRect label = FileNameLabel(desktop.Grab(corner), corner);
    if (label.isNull()) {
        Note("no file name label found in the file dialog's lower left corner; the path is typed without a "
             "click");
        return;
    }
    desktop.Click(label.right() + 40, label.center().y());
}

void Scenario::EnterPathInFileDialog(const std::string& path) {
    const QRect dialog = FocusedWindowFrame();
    const std::set<unsigned long> before = WindowIds();
    // Typed before the toolkit has given the name field its focus, the path leaves the file the dialog
    // proposed selected in its list (unseen when it lies in another folder), and the dialog takes that file
    // instead: a click in the field gives it the focus first, as a user's click would. The field holds the
    // proposed name, selected in whole, in part or not at all: selected in whole, it goes with the path's
    // first key.
    ClickFileNameField();
    desktop.Key("a", Control);
    // As the field's text changes, the dialog selects in its list the file that the text (with the
    // default suffix) names; the selection wins over the text at Return. It deselects such a file again
    // when the text moves on only while the field has the focus in an active window, which on a screen
    // without a window manager it does not always have: typed from its first letter, a path that runs
    // through an existing file's name (".../refit" on the way to ".../refit-first.mvu") leaves that file
    // selected, and the dialog saves over it. Typed from its end, the field holds only the path's
    // endings on the way, names relative to the dialog's folder that hardly ever exist.
    desktop.TypePathFromItsEnd(path);
    // A list of completions open under the field takes Return for itself and the dialog stays; the list
    // may also open a moment after the last key, or again after Escape. It is the new window without a
    // title that starts under the name field, in the dialog's lowest part; a question the dialog asks
    // stands higher. As a user looks whether Return took, the screen is watched: the dialog gone, or
    // another window come up, Return has reached it; else a list that opened is closed with Escape and
    // Return pressed again.
    auto completions = [&] {
        std::set<unsigned long> lists;
        for (const TopWindow& window : desktop.Windows())
            if (!before.count(window.id) &&
                (dialog.isNull() || (window.title.empty() && window.frame.top() >= dialog.bottom() - 110)))
                lists.insert(window.id);
        return lists;
    };
    auto closeCompletions = [&] {
        const std::set<unsigned long> lists = completions();
        if (lists.empty())
            return;
        Note("a completion list is open under the file name; Escape closes it");
        desktop.Key("Escape");
        WaitUntil(
            [&] {
                const std::set<unsigned long> now = WindowIds();
                for (unsigned long id : lists)
                    if (now.count(id))
                        return false;
                return true;
            },
            seconds(3));
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        closeCompletions();
        const std::set<unsigned long> atReturn = WindowIds();
        desktop.Key("Return");
        const bool taken = WaitUntil(
            [&] {
                const std::set<unsigned long> now = WindowIds();
                for (unsigned long id : before)
                    if (!now.count(id))
                        return true;
                const std::set<unsigned long> lists = completions();
                for (unsigned long id : now)
                    if (!atReturn.count(id) && !lists.count(id))
                        return true;
                return false;
            },
            seconds(5));
        if (!taken) {
            Note("the file dialog stands as it stood after Return; Return is pressed again");
            continue;
        }
        // The toolkit's dialog can still take a file its list held selected (the proposed one) over the
        // name typed: it asks whether to replace a file that was not typed. As a user would, No, and the
        // path's last letter is typed again below.
        const std::string typed =
            Simplified(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
        TopWindow question;
        const std::set<unsigned long> lists = completions();
        for (const TopWindow& window : desktop.Windows())
            if (!atReturn.count(window.id) && !lists.count(window.id) && window.frame.width() > 40 &&
                window.frame.height() > 40)
                question = window;
        if (question.id == 0 || attempt == 2)
            return;
        const std::string text = JoinText(ReadWindowText(question));
        const std::string asked = Simplified(text);
        if (asked.find("alreadyexists") == std::string::npos || asked.find(typed) != std::string::npos)
            return;
        Note("the file dialog asks about another file than the one typed (\"" + text +
             "\"): No, and the path's last letter is typed again");
        desktop.Key("Escape");
        WaitUntil([&] { return !WindowIds().count(question.id); }, seconds(3));
        // The path's last letter typed again has the dialog match its list to the whole path once more,
        // which deselects the other file when the click has given the field the focus by now.
        ClickFileNameField();
        desktop.Key("End");
        desktop.Key("BackSpace");
        desktop.TypePath(path.substr(path.size() - 1));
    }
}

void Scenario::NoteFileDialog(const TopWindow& dialog, const std::string& what) {
    const QImage screen = desktop.Grab();
    Keep(what, screen);
    if (!WindowIds().count(dialog.id)) {
        Note(what + ": the file dialog is closed");
        return;
    }
    std::string others;
    for (const TopWindow& window : desktop.Windows())
        if (window.id != dialog.id && desktop.TransientFor(window.id) == dialog.id)
            others += " \"" + window.title + "\" at " + std::to_string(window.frame.x()) + "," +
                      std::to_string(window.frame.y());
    Note(what + ": the file dialog is still open, its name field reading \"" +
         JoinText(ReadFileNameField(dialog)) + "\"" + (others.empty() ? "" : "; over it:" + others) +
         "; the whole dialog reads:\n" + JoinText(ReadText(screen, dialog.frame)));
}

} // namespace Acceptance
