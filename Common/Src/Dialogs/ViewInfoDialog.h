// The View Info dialog: the camera, window and perspective of a view, edited in place.
#pragma once

class ViewRecord;

// Runs the dialog modally on the view (the current view when none is given); 1 for OK, 0 for Cancel.
int RunViewInfoDialog(int mode, ViewRecord* view);
