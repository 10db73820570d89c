// The program's entry: hands the command line over to the platform layer's start-up.
#include "Foundation/String.h"
#include "Platform/SysEntry.h"

int main(int argc, char** argv) {
    // One command line, each argument quoted, as the entry reads it: the program's own path first.
    String line;
    for (int i = 0; i < argc; ++i) {
        String argument;
        argument.FromUtf8(argv[i]);
        if (i > 0)
            line.AppendChar(u' ');
        line.AppendChar(u'"');
        line.Append(argument);
        line.AppendChar(u'"');
    }
    return WinMain(line.Text());
}
