// Curves and sheet surfaces from law texts.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/CurveEntity.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"
#include "Kernel/Law.h"

namespace {

// The parsed law of the text; null after reporting when it does not parse.
law* ParseLaw(const String& text) {
    // The buffer from ToUtf8 belongs to this function and is given back through MemFree once the
    // kernel has read it. A null buffer is parsed as empty text, so the kernel is not handed a
    // null pointer.
    char* utf8 = text.ToUtf8(nullptr, -1);
    law* parsed = nullptr;
    const outcome result = api_str_to_law(utf8 ? utf8 : "", &parsed, nullptr, 0);
    if (utf8)
        MemFree(utf8);
    if (!result.ok() || !parsed) {
        // The kernel may report success and still give no law. KERN_FAILED then stands in, so that
        // the report carries a failure and not an OK outcome.
        AcisReportError(result.ok() ? outcome(KERN_FAILED) : result, nullptr);
        return nullptr;
    }
    return parsed;
}

} // namespace

int16_t AcisLawCurve(const String& text, double start, double end, CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    law* parsed = ParseLaw(text);
    if (!parsed)
        return 0;
    EDGE* edge = nullptr;
    const outcome result = api_edge_law(parsed, start, end, edge, 0, nullptr);
    // Laws are reference counted, so this drops the parser's reference instead of deleting. It
    // comes before the result check so that the failing path releases the law too.
    parsed->remove();
    if (!result.ok() || !edge) {
        AcisReportError(result.ok() ? outcome(KERN_FAILED) : result, nullptr);
        return 0;
    }
    const int16_t made = AcisEdgeToCurveEntity(edge, SPAtransf(), 6, 2, out);
    api_del_entity(edge);
    return made && *out ? 1 : 0;
}

int16_t AcisLawSurfaceSheet(const String& text, double uStart, double uEnd, double vStart, double vEnd,
                            SurfaceEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    law* parsed = ParseLaw(text);
    if (!parsed)
        return 0;
    FACE* face = nullptr;
    outcome result = api_face_law(parsed, uStart, uEnd, vStart, vEnd, face, 0, nullptr);
    parsed->remove();
    if (!result.ok() || !face) {
        AcisReportError(result.ok() ? outcome(KERN_FAILED) : result, nullptr);
        return 0;
    }
    BODY* sheet = nullptr;
    FACE* faces[1] = {face};
    result = api_sheet_from_ff(1, faces, sheet);
    // The face is only an intermediate. Deleting it ahead of the check covers success and failure
    // alike.
    api_del_entity(face);
    if (!result.ok() || !sheet)
        return 0;
    auto* surface = new SurfaceEntity;
    // From here the surface holds the sheet, which is why the body is not deleted here.
    AcisAttachBody(surface, sheet, 1);
    surface->attributes.subtype = 225;
    *out = surface;
    return 1;
}
