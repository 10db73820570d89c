// Lofts through sections of connected coedges, with control of how the surface leaves each section.
#pragma once

#include "Kernel/Api.h"
#include "Kernel/LoftSection.h"
#include "Kernel/SkinOptions.h"

// A new sheet body (`sheet`) laid through the sections in order, each record's coedges joined end to end
// into one section; the coedges' bodies are left as they are. A record whose one coedge is a point (the
// degenerate edge of a one-point wire) is a point section: the loft closes on it. The sections other than
// points must be all closed or all open.
//
// How the loft leaves a section, the first that applies:
// - a law list: at each place of the section the law of its coedge, evaluated at that place's parameter
//   mapped onto the law's domain (a point section runs once round it), gives the direction in which the
//   surface leaves the section into the loft;
// - orientation word 1: across the face beside the coedges, continuing it beyond the section (a section
//   with no face beside it leaves along its plane's normal);
// - the perpendicular setting, at the first and last section: along the section plane's normal;
// - otherwise freely.
// A tangent is the record's magnitude times the distance to the neighbouring section long. `no_twist`
// starts closed sections at the places nearest each other; `align` turns sections to run the same way;
// `arc_length` and `simplify` are accepted (sections are always taken by arc length); `closed` runs the
// loft back to its first section; `solid` asks closed sections for a solid, which is not available here
// and fails clearly (open sections make a sheet whatever it says). Fewer than two sections, a record
// without coedges or sections that mix closed and open fail too.
outcome api_loft_coedges(int n_set, Loft_Connected_Coedge_List* sections, BODY*& sheet, int arc_length_option,
                         int no_twist_option, int align_direction_option, int perpendicular_option,
                         int simplify_option, int closed_option, int solid_option, void* ao = nullptr);
// The same with its settings in an options object (null: the defaults).
outcome api_loft_coedges(int n_set, Loft_Connected_Coedge_List* sections, BODY*& sheet, skin_options* opts,
                         void* ao = nullptr);
// The same following guide edges; without guides it is the form above. A loft along guides is not
// available here and fails clearly.
outcome api_loft_coedges(int n_set, Loft_Connected_Coedge_List* sections, int n_guides, EDGE* guides[],
                         BODY*& sheet, skin_options* opts, void* ao = nullptr);
