// The name the test manager takes from a DXF source for its outputs: whatever the file holds, the name
// names a file in the source's own folder (no separator, no "..", no leading dot, no control character)
// and is at most 60 characters long.
#include "FuzzSupport.h"

#include "Foundation/String.h"
#include "Tools/FileTestManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String path = fuzz::ScratchString("dxfname/source.dxf");
    fuzz::WriteScratch("dxfname/source.dxf", data, size);
    const String name = TestOutputName(DrawingNameFromDxf(path.Text()));
    FUZZ_CHECK(name.Length() <= 60, "a name longer than 60 characters");
    FUZZ_CHECK(name.IsEmpty() || name[0] != u'.', "a name with a leading dot");
    FUZZ_CHECK(name.FindText(u"..") < 0, "a name holding \"..\"");
    for (int i = 0; i < name.Length(); ++i) {
        FUZZ_CHECK(name[i] != u'/' && name[i] != u'\\', "a name holding a separator");
        FUZZ_CHECK(name[i] >= 0x20 && name[i] != 0x7f, "a name holding a control character");
    }
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("named.dxf", "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n100\nAcDbDictionary\n280\n     0\n"
                           "281\n     1\n  3\nBracket/Left:01\n  0\nENDSEC\n  0\nEOF\n");
    seeds.Add("climb.dxf", "100\r\nAcDbDictionary\r\n280\r\n0\r\n281\r\n1\r\n3\r\n../..\\\\.x\tname\r\n");
}
