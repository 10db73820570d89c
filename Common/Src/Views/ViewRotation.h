// Dynamic view rotation and the working view it turns.
#pragma once

class ViewRecord;

// Stores the window view into the working view (a saved view named by string 586) and makes that the
// window view; answers it.
ViewRecord* StoreWorkingView();
