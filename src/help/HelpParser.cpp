/*
 * Adds only a destructor; reading and closing are the base class's.
 */
#include "help/HelpParser.h"

HelpParser::~HelpParser() = default;
