// The Pick Object dialog: the user chooses one of several entities under the cursor.
#pragma once

#include <cstdint>

struct PickRecord;
struct SelectRequest;

// Lists the candidates modally and marks the chosen candidate's entity (or its face or edge mark) as
// selected; 0 when cancelled.
int16_t PickObjectDialog(PickRecord* candidates, int16_t count, SelectRequest* request, int reserved,
                         int flags);
