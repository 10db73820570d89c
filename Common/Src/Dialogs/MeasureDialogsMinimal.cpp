// The measure commands' result dialogs until the inquiry dialogs exist: each shows what it was handed
// in the program's text box.
#include "Dialogs/MeasureDialogs.h"

#include "AcisGEI/AcisChecks.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Shell/MessageBox.h"

namespace {

String Text(uint32_t number) {
    return StringRef(number).GetString();
}

String PointText(const Vec3& p) {
    String out;
    out.Format(u"(%.4lf, %.4lf, %.4lf)", p.x, p.y, p.z);
    return out;
}

} // namespace

// Minimal until the mass properties dialog is built: it will list each solid's properties.
void MassPropertiesDialog(DynArray*) {}

// Minimal until the planar area properties dialog is built: area and centroid go into a text box.
void PlanarAreaPropertiesDialog(DrawingEntity*, const PlanarAreaProperties& converted,
                                const String& unitName) {
    String text;
    text.Format(u"%.6lg %s\n", converted.area, &unitName);
    text += PointText(Vec3{converted.centroid[0], converted.centroid[1], converted.centroid[2]});
    ShowTextMessageBox(text.Text(), nullptr, 1);
}
