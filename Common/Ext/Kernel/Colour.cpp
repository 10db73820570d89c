// Render colours: a saved attribute of the kernel's own that a split passes on to both pieces.
#include "Kernel/KernelPrivate.h"

namespace {

// Keeps an entity's colour as an attribute that is saved, restored and copied. The setter clamps
// the channels, then updates or attaches a RenderColour; the getter can fall back to the root
// entity. Both find it through ColourOf, which matches on gColourType, the same variable
// gColourDef is given.
int gColourType = -1;

class RenderColour : public ATTRIB_TSL {
public:
    RenderColour(ENTITY* owner, const rgb_color& colour) : ATTRIB_TSL(owner), colour(colour) {}
    int identity(int level = 0) const override {
        if (level == 0 || level == 3)
            return gColourType;
        return level > 0 && level < 3 ? ATTRIB_TSL::identity(level) : -1;
    }
    const char* type_name() const override { return "rgb"; }
    ATTRIB* make_copy() const override { return new RenderColour(nullptr, colour); }
    void save() const override {
        write_double(colour.red());
        write_double(colour.green());
        write_double(colour.blue());
    }
    static ATTRIB* Restore() {
        // Initialised one after another, the reads keep the order of save; as constructor
        // arguments they could run in any order.
        double r = read_double(), g = read_double(), b = read_double();
        return new RenderColour(nullptr, rgb_color(r, g, b));
    }
    rgb_color colour;
};

const restore_def gColourDef("rgb", &gColourType, &RenderColour::Restore);

RenderColour* ColourOf(const ENTITY* e) {
    return static_cast<RenderColour*>(find_attrib(e, ATTRIB_TSL_TYPE, gColourType));
}

double Clamp(double v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

} // namespace

outcome api_rh_set_entity_rgb(ENTITY* entity, rgb_color colour) {
    return Guarded([&] {
        CheckEntity(entity);
        rgb_color c(Clamp(colour.red()), Clamp(colour.green()), Clamp(colour.blue()));
        // Overwriting the colour already there keeps a second attribute from piling up on the
        // entity.
        if (RenderColour* a = ColourOf(entity))
            a->colour = c;
        else
            new RenderColour(entity, c);
    });
}

outcome api_rh_get_entity_rgb(ENTITY* entity, rgb_color& colour, logical inherit, logical& found) {
    return Guarded([&] {
        CheckEntity(entity);
        found = 0;
        RenderColour* a = ColourOf(entity);
        // The entity's own colour wins over the root's.
        if (!a && inherit)
            a = ColourOf(RootOf(entity));
        if (a) {
            colour = a->colour;
            found = 1;
        }
    });
}
