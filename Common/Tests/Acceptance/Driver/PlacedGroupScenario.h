// The fixture of the scenarios that change a placed group's placement on its Object Info page: the saved
// drawing's one placed group and its curves read back, the curves compared point by point with the ones
// before, and a value typed into the first edit of one of the page's rows. Header only.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Acceptance {

class PlacedGroupScenario : public ConeScenario {
protected:
    // Saves the drawing as `name`.mvu in the files folder and reads back its one placed group of the
    // subtype (its origin, its three scale factors and its three angles) and its curves; false (with a
    // note) when it holds not exactly one such group.
    bool SavedPlacedGroup(const std::string& name, int subtype, std::vector<double>* placement,
                          std::vector<Curve>* curves) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<EntityContents> read;
        if (!SaveAs(path) || !ReadDrawingContents(path, &read) || !ReadCurves(path, curves))
            return false;
        int groups = 0;
        for (const EntityContents& entity : read)
            if (entity.kind == 22 && entity.subtype == subtype && entity.values.size() == 9) {
                *placement = entity.values;
                ++groups;
            }
        if (groups != 1)
            Note(path + " holds " + std::to_string(groups) + " placed groups of subtype " +
                 std::to_string(subtype));
        return groups == 1;
    }

    using Point = std::array<double, 3>;
    // Whether every point of the curves is where `map` takes the same point of the first curves (the
    // reader gives six decimals).
    static bool CurvesMappedBy(const std::vector<Curve>& first, const std::vector<Curve>& now,
                               const std::function<Point(const Point&)>& map) {
        if (first.size() != now.size() || first.empty())
            return false;
        for (size_t c = 0; c < first.size(); ++c) {
            if (first[c].points.size() != now[c].points.size())
                return false;
            for (size_t i = 0; i < first[c].points.size(); ++i) {
                const Point want = map(first[c].points[i]);
                for (int k = 0; k < 3; ++k)
                    if (std::fabs(now[c].points[i][k] - want[k]) > 1e-5)
                        return false;
            }
        }
        return true;
    }

    // On the placement page of the Object Info dialog: clicks the first edit of the origin row (row 0) or
    // the scale row (row 1) and types the text into it. The rows' labels stand above their edits, the
    // first edit of a row at its left, a little over half a row's pitch below the label's top.
    bool TypeIntoPlacementRow(const TopWindow& dialog, int row, const std::string& text,
                              const std::string& what) {
        QRect origin, scale;
        if (!WaitUntil([&] { return FindLabel(dialog, "Rotation Origin", &origin); }, seconds(10)) ||
            !FindLabel(dialog, "Scale", &scale))
            return false;
        const int pitch = scale.top() - origin.top();
        if (pitch <= origin.height()) {
            Note("the scale row does not stand below the origin row");
            return false;
        }
        const QRect label = row == 0 ? origin : scale;
        const QPoint field(label.left() + pitch / 3, label.top() + pitch * 30 / 52);
        return TypeIntoFieldAt(field, QRect(label.left() - 4, label.bottom() + 2, pitch, pitch * 2 / 3), text,
                               what);
    }
};

} // namespace Acceptance
