// Print jobs of the current drawing: the current view printed page by page over its print layout.
#pragma once

#include <cstdint>

class String;
struct SysPrintJob;

// Clears the job and the error text; shows the Print dialog when asked (cancelled: error text 5444),
// then starts the job with the document name (failed: error text 5445). True with a job.
bool OpenPrintJob(const String& documentName, SysPrintJob** job, String* errorText, bool showDialog,
                  int16_t ownerWindow);
// Draws the window's view (the current window for -1) once per page of its print layout, column by
// column and down each column, printing only the pages in the job's range. The view is exactly as
// before afterwards. False with error text 5446 (no window) or 5447 (no job), or when a page could not
// start.
bool PrintCurrentView(SysPrintJob* job, String* errorText, int16_t windowNumber);
// Ends a job that exists, committing or abandoning its document.
void ClosePrintJob(SysPrintJob** job, bool commit);
// The Print dialog, the current view's pages and the end of the job: committed when the view printed,
// abandoned when it failed. False with the error text.
bool PrintDrawing(String* errorText, const String& documentName);
