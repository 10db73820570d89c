/*
 * Builds one selection request from a list of entity kinds, runs it behind a numbered prompt and
 * reports whether enough entities were picked.
 */
#include "Aircraft/AnalysisPick.h"

#include "Foundation/StringTable.h"
#include "Model/SelectionSet.h"
#include "Shell/Prompt.h"
#include "UserIo/PointInput.h"

#include <algorithm>

bool PickForAnalysis(uint32_t prompt, std::initializer_list<int> kinds, int withoutKind, int16_t picks) {
    if (!gSelection) {
        WaitForCommand();
        return false;
    }
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    SelectRequest request = gSelection->defaultRequest;
    bool first = true;
    for (int kind : kinds) {
        // Mode 3 starts the mask with the first kind; the later kinds are then added to it with
        // mode 1.
        KindMask::Change(request.kindMask, kind, first ? 3 : 1);
        first = false;
    }
    if (withoutKind > 0)
        KindMask::Change(request.kindMask, withoutKind, 2);
    if (picks > 0)
        request.picksWanted = picks;
    return gSelection->SelectCandidates(request, 0) && gSelection->recordCount >= std::max<int32_t>(1, picks);
}
