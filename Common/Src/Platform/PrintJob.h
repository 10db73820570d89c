// Print jobs of the current drawing.
#pragma once

class String;

// Prints the current drawing's window through a print job after the print dialog; false with the error
// text when it fails.
bool PrintDrawing(String* errorText, const String& documentName);
