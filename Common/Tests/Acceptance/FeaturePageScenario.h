// Scenarios of the Object Info pages of feature solids: a shipped drawing of one red feature opened, its
// page's values read and typed beside their labels, lists beside labels chosen from, and the feature read
// back from the drawing saved.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>
#include <map>
#include <string>

namespace Acceptance {

class FeaturePageScenario : public ConeScenario {
protected:
    // Copies the drawing of Common/Tests/Data/Solids into the files folder and starts the program with it,
    // once its red solid shows and settles (the still picture).
    bool StartWithFixture(const std::string& fixture, QImage* still) {
        const std::string drawing = FilesFolder() + "/" + fixture;
        if (!QFile::copy(QString::fromStdString(std::string(MORVELTA_TEST_DATA "/Solids/") + fixture),
                         QString::fromStdString(drawing))) {
            Note("the fixture " + fixture + " did not copy");
            return false;
        }
        return StartWithRedSolid(drawing, still);
    }
    // The first solid of the subtype in the drawing as saved under the name in the files folder.
    bool SavedSolidOf(const std::string& name, int subtype, SolidVolume* solid) {
        const std::string path = FilesFolder() + "/" + name;
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype) {
                *solid = s;
                return true;
            }
        Note(name + " holds no solid of subtype " + std::to_string(subtype));
        return false;
    }
    // Opens the list beside the label and chooses the entry that reads `entry`. Each label is looked for
    // once: a choice in its list may leave it drawn too faintly to read again.
    bool ChooseBesideLabel(const TopWindow& dialog, const std::string& label, const std::string& entry) {
        QRect& box = listLabels[label];
        if (box.isNull() && !FindLabel(dialog, label, &box))
            return false;
        const std::set<unsigned long> before = WindowIds();
        const QPoint combo(box.right() + 60, box.center().y());
        desktop.Glide(combo.x(), combo.y());
        desktop.Click(combo.x(), combo.y());
        TopWindow list;
        if (!WaitForNewWindow(before, &list)) {
            Note("the list beside " + label + " did not open");
            return false;
        }
        return ClickText("the " + entry + " entry", list.frame, entry);
    }
    // Waits until the number beside the label (after `later` earlier labels of the same words) reads the
    // value within the tolerance.
    bool WaitForNumberBeside(const TopWindow& dialog, const std::string& label, double value, int later = 0,
                             double tolerance = 1e-9) {
        double shown = 0;
        const bool read = WaitUntil(
            [&] {
                return ReadBesideLabel(dialog, label, &shown, later) && std::fabs(shown - value) <= tolerance;
            },
            seconds(10));
        if (!read)
            Note(label + " read " + std::to_string(shown) + ", not " + std::to_string(value));
        return read;
    }

    // With the Select tool, a fence drawn a little wide round the box and Window > Object Info chosen: the
    // dialog for the entity the fence takes whole (a face picked would stand for the feature that made it).
    bool FenceForObjectInfo(const QRect& box, TopWindow* dialog) {
        if (!ClickToolBarIcon("SELECT_TOOL") || !WaitForPrompt("Select entities"))
            return false;
        const QPoint margin(20, 20);
        Drag(box.topLeft() - margin, box.bottomRight() + margin);
        if (!ChooseMenuItem("Window", "Object Info"))
            return false;
        if (WaitForWindow("Object Info", dialog))
            return true;
        Note("no Object Info window from the Window menu");
        return false;
    }
    // The band of the dialog under its tabs, for a page of one or two rows: read with the rest of the
    // window, such a short row is lost among the tabs and the empty page below it. False (with a note)
    // when the tabs do not read.
    bool PageRows(const TopWindow& dialog, TopWindow* rows) {
        QRect tab;
        if (!WaitUntil([&] { return FindText(ReadWindowText(dialog), "Entity Data", &tab); }, seconds(10))) {
            Note("the dialog's tabs did not read");
            return false;
        }
        // Inside the page's frame, which would read as strokes of the row's letters.
        *rows = dialog;
        rows->frame = QRect(dialog.frame.left() + 16, tab.bottom() + 10, dialog.frame.width() - 32, 60);
        return true;
    }

private:
    std::map<std::string, QRect> listLabels;
};

} // namespace Acceptance
