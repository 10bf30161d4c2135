// pulsarion-pack-help PROGRAM HELPFILE: packs the help file into the program's resources,
// as "PROGRAM -help HELPFILE" would, without starting the program. The build runs it on
// each program it links, so that an installed program shows its help with no file beside
// it. The help file must carry the name the program looks for (its help name + ".help").
#include "foundation/LibAppResource.h"
#include "help/HelpManager.h"
#include "kits/storage/Entry.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: pulsarion-pack-help PROGRAM HELPFILE\n");
        return 2;
    }
    if (!BEntry(argv[2]).Exists()) {
        fprintf(stderr, "%s does not exist\n", argv[2]);
        return 1;
    }
    LibAppResource resources(argv[1], 2);
    if (resources.InitCheck() != B_OK) {
        fprintf(stderr, "pulsarion-pack-help: cannot open %s\n", argv[1]);
        return 1;
    }
    if (!resources.AddEntry(argv[2], kHelpResourceId, kHelpResourceName, 9)) {
        fprintf(stderr, "%s failed to add to %s\n", argv[2], argv[1]);
        return 1;
    }
    return 0;
}
