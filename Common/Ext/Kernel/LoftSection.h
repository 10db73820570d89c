// One section of a loft or of a net of sections: connected coedges with how the surface leaves them.
#pragma once

class COEDGE;
class law;

// A section record as api_loft_coedges and api_net_sections read it. The arrays belong to the caller and
// must hold `n_list` entries (the law list one law per coedge, or null for none).
class Loft_Connected_Coedge_List {
public:
    int n_list = 0;
    COEDGE** coedge_list = nullptr;
    // 0: the surface leaves the section freely; 1: it leaves along the section's face or plane, the section
    // taken the other way round.
    int coedge_orient = 0;
    // The size of the tangent with which the surface leaves the section.
    double cross_tg_attr = 1.0;
    law** law_list = nullptr;
};
