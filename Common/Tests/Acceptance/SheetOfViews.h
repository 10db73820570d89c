// What the scenarios on the sheet of views share: the fixture drawing of a red box (x and y from -1 to 1
// inch) with a model view framed from (4, 4) to (10, -2) and a section view beside it, inside a grey sheet
// border from (-4, -6) to (22, 6), opened and found on the screen; and the views of a saved drawing as the
// suite's contents reader gives them.
#pragma once

#include "Acceptance/Driver/Processes.h"
#include "Acceptance/Driver/Scenario.h"

#include <QFile>
#include <QImage>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace Acceptance {

// Sheet inches to screen pixels: the scale and the heights from the border's top and bottom (its left side
// may lie under the tool bar), x from the left side of the red box, which stands left of the views.
struct SheetOfViews {
    QRect border, box;
    double perInch() const { return border.height() / 12.0; }
    QPoint At(double x, double y) const {
        return QPoint(int(std::lround(box.left() + (x + 1) * perInch())),
                      int(std::lround(border.top() + (6 - y) * perInch())));
    }
    // Finds the border and the box on the screen; false until both show.
    bool Find(const QImage& screen, const QRect& area) {
        border = BoxOfColour(screen, area, qRgb(128, 128, 128), 12);
        if (border.height() < 100)
            return false;
        const int viewsLeft = int(border.right() - 18.5 * perInch());
        box = BoxOfColour(
            screen, QRect(QPoint(area.left(), border.top() + 4), QPoint(viewsLeft, border.bottom() - 4)),
            kRed, 60);
        return box.width() > perInch();
    }
};

class SheetOfViewsScenario : public Scenario {
protected:
    // The tool bar's views cell shows the icon of the views tool picked last.
    const std::vector<std::string> viewsCell{"AUXVIEW_SHEET",   "AUXVIEW_PRINCIPLE", "AUXVIEW_AUXVIEW",
                                             "AUXVIEW_SECTION", "AUXVIEW_DETAIL",    "AUXVIEW_REGEN"};

    // Copies the fixture (the box with its views, or that drawing with more on the sheet) under the name
    // into the scenario's files, starts the program, opens it and finds the sheet on the screen.
    bool OpenSheetOfViews(const std::string& name, const char* fixture = "BoxWithViews.mvu") {
        const std::string drawing = FilesFolder() + "/" + name;
        if (!QFile::copy(QString(MORVELTA_TEST_DATA "/Views/") + fixture, QString::fromStdString(drawing)) ||
            !StartAndWait() || !OpenFile(drawing))
            return false;
        TopWindow frame;
        if (!WaitForWindow("[" + name, &frame))
            return false;
        const QRect area = DrawingArea(frame);
        if (!WaitForScreen(
                "the sheet", [&](const QImage& screen) { return sheet.Find(screen, area); }, seconds(20)))
            return false;
        Note("the sheet shows " + std::to_string(sheet.perInch()) +
             " pixels an inch, the box's left side at x " + std::to_string(sheet.box.left()));
        return true;
    }
    // Clicks at a sheet point.
    void ClickSheet(double x, double y) {
        const QPoint p = sheet.At(x, y);
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }
    // Clicks at a sheet point inside the box's model view; true once the view shows as the one being
    // edited (the top side of its frame drawn in red).
    bool EditBoxView(double x, double y) {
        ClickSheet(x, y);
        const QRect topSide(sheet.At(4.5, 4) - QPoint(0, 2), sheet.At(9.5, 4) + QPoint(0, 2));
        return WaitForScreen(
            "the view edited",
            [&](const QImage& s) { return CountColour(s, topSide, kRed) >= int(0.3 * topSide.width()); },
            seconds(10));
    }
    // Inside the box's model view's frame, clear of its red outline, handles and the 20 x 10 tab at its
    // top-left corner.
    QRect InsideBoxView() const {
        return QRect(sheet.At(4, 4) + QPoint(8, 14), sheet.At(10, -2) - QPoint(8, 8));
    }
    // Waits for the box's image in its view, red like the box; false when none as wide as half an inch shows.
    bool WaitForBoxImage(QRect* image) {
        const bool shown = WaitForScreen(
            "the box's image in its view",
            [&](const QImage& s) {
                *image = BoxOfColour(s, InsideBoxView(), kRed, 60);
                return image->width() > sheet.perInch() / 2;
            },
            seconds(10));
        Note("the image: " + std::to_string(image->width()) + " x " + std::to_string(image->height()) +
             " pixels");
        return shown;
    }
    // Places a model view from the views flyout (whose icons look alike: the model view is its second cell
    // of six) by two clicks; with the select tool back when done.
    bool PlaceModelView(double x0, double y0, double x1, double y1) {
        if (!PickFlyoutCell(viewsCell, 1, 6) || !WaitForPrompt("rectangle for the model view"))
            return false;
        ClickSheet(x0, y0);
        if (!WaitForPrompt("opposite corner"))
            return false;
        ClickSheet(x1, y1);
        return WaitForPrompt("rectangle for the model view") && ClickToolBarIcon("SELECT_TOOL") &&
               WaitForPrompt("Select");
    }

    SheetOfViews sheet;
};

// A view as the contents reader gives it.
struct SavedView {
    int subtype = 0;
    double scale = 0;
    double window[4] = {};
    double eye[3] = {}, ref[3] = {}, up[3] = {};
    double frozen = 0;
    std::vector<std::array<double, 3>> points;
    std::string name;
};

inline bool ReadSavedViews(const std::string& path, std::vector<SavedView>* views) {
    views->clear();
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_CONTENTS, path}, output))
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int kind = 0, count = 0;
        SavedView v;
        if (!(fields >> kind >> v.subtype) || kind != 31)
            continue;
        if (!(fields >> v.scale >> v.window[0] >> v.window[1] >> v.window[2] >> v.window[3] >> v.eye[0] >>
              v.eye[1] >> v.eye[2] >> v.ref[0] >> v.ref[1] >> v.ref[2] >> v.up[0] >> v.up[1] >> v.up[2] >>
              v.frozen >> count))
            continue;
        for (int i = 0; i < count; ++i) {
            std::array<double, 3> p{};
            fields >> p[0] >> p[1] >> p[2];
            v.points.push_back(p);
        }
        const size_t bar = line.find(" |");
        v.name = bar == std::string::npos ? "" : line.substr(bar + 2);
        views->push_back(v);
    }
    return true;
}

// The box's model view of a saved drawing: the model view whose first corner lies right of the box. False
// when the drawing cannot be read; `found` tells whether it holds that view.
inline bool ReadBoxModelView(const std::string& path, SavedView* view, bool* found) {
    std::vector<SavedView> all;
    *found = false;
    if (!ReadSavedViews(path, &all))
        return false;
    for (const SavedView& v : all)
        if (v.subtype == 6 && v.points.size() >= 2 && v.points[0][0] > 2) {
            *view = v;
            *found = true;
        }
    return true;
}

} // namespace Acceptance
