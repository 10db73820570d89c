// The ellipse tool: five ways to draw a closed ellipse from two or three picked points with a preview that
// follows the cursor, prompt-bar fields for the centre and the two radii that edit the attached ellipse or
// make a new one when typed, and Ctrl copies of the last ellipse.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class EllipseEntity;
class InputContext;

// The ellipse the tool made last: the source of Ctrl copies. Cleared when a method starts.
extern EllipseEntity* gLastEllipse;
// The radii last typed or shown; they fill the fields when no ellipse is given.
extern double gEllipseMajorRadius;
extern double gEllipseMinorRadius;

void ShowEllipseFields(EllipseEntity* ellipse);
void EllipseFieldsTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
// The preview of the method whose palette cell is the context's caller value.
int16_t EllipsePreview(InputContext* context, Vec3 cursor, int16_t code);
// Adds a finished ellipse to the drawing as one undo step; 0 for none or one without points.
int16_t FinishEllipse(EllipseEntity* ellipse);
int EllipseCopyHook(int);
void EllipseCopyMode();
