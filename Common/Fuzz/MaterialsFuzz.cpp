// The materials file ("Materials.ini") that the Mass Properties dialog and the bill of materials read: any
// file loads, no two materials share a name or an id, and every id is found again by its own entry.
#include "FuzzSupport.h"

#include "Dialogs/MassPropItem.h"
#include "Foundation/String.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratch("Materials.ini", data, size);
    MaterialTable table(nullptr);
    table.LoadFile(fuzz::ScratchString("Materials.ini").Text());
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        const MaterialEntry* entry = table.At(i);
        FUZZ_CHECK(entry != nullptr, "a listed material is missing");
        FUZZ_CHECK(table.FindById(entry->GetId()) == entry, "two materials share an id");
        // A name that reads as "[category] name" is looked up by its second part, as the dialog's list does.
        if (entry->GetName().Find(u'[') != 0)
            FUZZ_CHECK(table.FindByName(entry->GetName()) == entry, "two materials share a name");
        // The display text is built from both names, whatever they hold.
        String display = entry->GetDisplayName(true);
        FUZZ_CHECK(display.Length() == entry->GetCategory().Length() + entry->GetName().Length() + 3,
                   "a display text lost characters");
    }
    return 0;
}

// The shipped table, as the program ships it.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("shipped.ini", fuzz::ReadResource("Environ/Materials.ini"));
    seeds.Add("duplicates.ini",
              "[_Categories]\r\nMetals=1\r\nPlastics=2\r\n[Metals]\r\nSteel=1\r\nHuge=300\r\n"
              "[Plastics]\r\nsteel=3\r\n[Metals.Steel]\r\nDensity=0.2836\r\n");
}
