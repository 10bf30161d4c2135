// The help window's reader of its help file: the tag parser, kept open for the window's
// lifetime and rewound for every page shown.
#pragma once

#include "help/xmlParser.h"

class HelpParser : public xmlParser {
public:
    using xmlParser::xmlParser;
    ~HelpParser() override;
};
