// The drawing's list of views: the eight standard views, the plan view and the saved views; creating,
// finding, restoring, listing and deleting them, and the tables between standard view codes and cameras.
#pragma once

#include <cstdint>

class String;
class ViewRecord;
struct Vec3;

// Menu groups that list the saved views: choose, delete and a third list of the same views.
constexpr int kSavedViewMenuGroup = 140;
constexpr int kDeleteViewMenuGroup = 148;
constexpr int kSavedViewListMenuGroup = 165;
constexpr int kViewMenuGroup = 132;

// The scale that new views start at and that views without extents to fit are shown at.
double GetModelStartScale();
// The eye distance of the standard views: 1000 mm in inches for a metric drawing, else 500 inches.
double GetStandardViewDistance();

// Makes the eight standard views, or with the views already there only sets their cameras. The
// alternative axis convention turns the side views a quarter turn about Z.
void CreateStandardViews(bool alternativeAxes);
// A new view of the list, made the window view; saved views (subtype 20) mark the drawing modified.
ViewRecord* CreateView(const Vec3& eye, const Vec3& ref, const Vec3& up, int subtype, const String& name);
// How 1 and 3 by subtype, 2 by name; makes the view the window view (3 without saving the window's
// state). Answers the view's subtype, 0 when none was found.
int RestoreNamedView(int how, int subtype, const String* name);
// Makes the first view whose name matches in its first 200 characters, ignoring case, the window view;
// update also redraws and refreshes the window. False for a null name or no match.
bool ActivateViewByName(const String* name, bool update);
// The View menu's standard views (items 3 to 10) and the saved views (minus their item number).
void SelectStandardView(int item);
void RebuildSavedViewMenus();
void UpdateStandardViewChecks();
// Deletes the saved view chosen in the delete menu; the window view is refused with a warning.
void DeleteSavedView(int item);
void ViewInfoCommand();

// The camera of a standard view code (1 to 6, 11 to 19, 30 to 38) or of saved view code - 100 (from 100);
// 0 with eye and ref at the origin and up +Z for other codes.
int GetStandardCamera(int code, Vec3& eye, Vec3& ref, Vec3& up);
// The standard view code and its name number of a camera; -1 and string 745 when none. Answers 1.
int ClassifyCamera(const Vec3& eye, const Vec3& ref, const Vec3& up, int& code, uint32_t& nameNumber);
