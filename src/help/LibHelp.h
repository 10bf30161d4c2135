// The manual: an HTML file installed with the program, opened in the desktop's browser.
#pragma once

#include "foundation/LibString.h"

class BPath;

class LibHelp {
public:
    virtual ~LibHelp();

    // Opens the product's manual in the browser, or tells the user where it was looked
    // for. The product "Pulsarion" has the manual PulsarionSUM in the documentation
    // folder pulsarion.
    static void Show(const char* product);

    // Where the manual is looked for first: the documentation folder of the install
    // prefix, the product's own folder (lower case, as Linux packages name theirs), then
    // the manual, product followed by "SUM".
    static void ManualPath(const char* product, BPath& path);
    // The manual, when there is one: the path above, else the same under the share/doc
    // beside the running program's bin folder (a program installed elsewhere, or into a
    // staging folder, still finds the manual installed with it). True when found.
    static bool FindManual(const char* product, BPath& path);
    // What the user is told when there is no manual.
    static LibString MissingText(const char* product, const char* path);
};
