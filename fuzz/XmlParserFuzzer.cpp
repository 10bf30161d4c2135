// Feeds arbitrary bytes to the help file reader the way the help window uses it: the table
// of contents, every page in turn, and a walk over all tags with their modifiers.
#include "help/xmlParser.h"
#include "help/xmlTag.h"
#include "help/xmlTagModifiers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One scratch file for the whole run, unlinked at once and reached through /proc, so that
// nothing is left behind however the run ends.
struct Scratch {
    int fd = -1;
    std::string path;
};

const Scratch& TheScratch()
{
    static Scratch scratch;
    if (scratch.fd < 0) {
        const char* dir = getenv("TMPDIR");
        std::string name =
            std::string(dir != NULL && dir[0] != '\0' ? dir : "/tmp") + "/fuzz_xml_parser_XXXXXX";
        scratch.fd = mkstemp(name.data());
        if (scratch.fd < 0)
            abort();
        unlink(name.c_str());
        scratch.path = "/proc/self/fd/" + std::to_string(scratch.fd);
    }
    return scratch;
}

int32 Walk(xmlTag& tag)
{
    int32 count = 1;
    LinkList<xmlTag>& children = tag.Children();
    for (xmlTag* child = children.First(); child != NULL; child = children.Next())
        count += Walk(*child);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Scratch& scratch = TheScratch();
    if (ftruncate(scratch.fd, 0) != 0 ||
        pwrite(scratch.fd, data, size, 0) != static_cast<ssize_t>(size))
        abort();

    xmlParser parser(scratch.path.c_str());
    if (!parser.IsValid())
        abort();

    xmlTag tag;
    if (parser.FindTag("CONTENTS", tag)) {
        xmlTag copy(tag);
        Walk(copy);
    }
    parser.Rewind();
    while (parser.FindTag("PAGE", tag)) {
        const char* name = NULL;
        tag.Modifiers().FindString("NAME", 0, &name);
        Walk(tag);
    }

    parser.Rewind();
    char name[xmlParser::kMaxNameLength + 1];
    bool hasModifiers = false;
    std::string first;
    while (parser.NextTag(name, hasModifiers)) {
        if (first.empty())
            first = name;
        if (hasModifiers) {
            xmlTagModifiers modifiers;
            parser.AddModifiers(modifiers);
        }
    }
    // The first tag of the file, read whole.
    parser.Rewind();
    if (!first.empty() && parser.FindTag(first.c_str(), tag))
        Walk(tag);
    return 0;
}
