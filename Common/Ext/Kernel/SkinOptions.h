// The settings of a skin or loft: how sections are parametrised, matched and closed, and what the result is.
#pragma once

#include "Kernel/Maths.h"

// Settings read by api_skin_wires, api_loft_faces and api_loft_coedges. Each has a setter and a getter; the
// defaults are those of a skin made without options.
class skin_options {
public:
    // Sections parametrised by arc length instead of by their own parameters.
    void set_arc_length(logical on) { arc_length_ = on; }
    logical get_arc_length() const { return arc_length_; }
    // Section starts matched so that the skin does not twist.
    void set_no_twist(logical on) { no_twist_ = on; }
    logical get_no_twist() const { return no_twist_; }
    // Sections turned to run the same way.
    void set_align(logical on) { align_ = on; }
    logical get_align() const { return align_; }
    // Faces that are really analytic made so.
    void set_simplify(logical on) { simplify_ = on; }
    logical get_simplify() const { return simplify_; }
    // The skin leaves each section along its plane's normal.
    void set_perpendicular(logical on) { perpendicular_ = on; }
    logical get_perpendicular() const { return perpendicular_; }
    // Guides followed exactly (1) or only as far as the sections allow (0).
    void set_guide_constraint_preference(int preference) { guide_preference_ = preference; }
    int get_guide_constraint_preference() const { return guide_preference_; }
    // Guides made through the sections' vertices when none are given.
    void set_virtualGuides(logical on) { virtual_guides_ = on; }
    logical get_virtualGuides() const { return virtual_guides_; }
    // Closed sections skinned into a solid rather than a sheet.
    void set_solid(logical on) { solid_ = on; }
    logical get_solid() const { return solid_; }
    // 0 open; 1 closed when the first and last sections meet; 2 closed back to the first section.
    void set_closed(int closed) { closed_ = closed; }
    int get_closed() const { return closed_; }
    // A closed skin made smooth across its first section.
    void set_periodic(logical on) { periodic_ = on; }
    logical get_periodic() const { return periodic_; }

private:
    logical arc_length_ = 0;
    logical no_twist_ = 1;
    logical align_ = 1;
    logical simplify_ = 1;
    logical perpendicular_ = 0;
    int guide_preference_ = 0;
    logical virtual_guides_ = 0;
    logical solid_ = 1;
    int closed_ = 0;
    logical periodic_ = 0;
};
