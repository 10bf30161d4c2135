/*
 * Finds a product's manual on disk and opens it in the browser as a file: URL, or reports the path
 * where it was expected. Folder() and Leaf() build the last two parts of the path for both places
 * searched, so the two always agree on the names.
 */
#include "help/LibHelp.h"

#include "foundation/LibStorage.h"
#include "interface/LibAlert.h"
#include "interface/WebUtils.h"
#include "kits/storage/FindDirectory.h"
#include "kits/storage/Path.h"
#include "kits/storage/Roster.h"

#include <cctype>
#include <string>

namespace {

std::string Folder(const char* product)
{
    std::string folder(product != nullptr ? product : "");
    // tolower() is undefined for negative values other than EOF, so bytes above 0x7f are made
    // unsigned first.
    for (char& c : folder)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folder;
}

std::string Leaf(const char* product)
{
    return std::string(product != nullptr ? product : "") + "SUM";
}

// A path as the path of a file: URL; only the bytes that would end or change the URL are
// escaped, so an ordinary path reads the same.
std::string FileUrl(const char* path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char* p = path; *p != '\0'; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || c == '%' || c == '#' || c == '?' || c < 0x20 || c == 0x7f) {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        } else {
            url += static_cast<char>(c);
        }
    }
    return url;
}

} // namespace

LibHelp::~LibHelp() = default;

void LibHelp::ManualPath(const char* product, BPath& path)
{
    path.Unset();
    if (find_directory(B_COMMON_DOCUMENTATION_DIRECTORY, &path) != B_OK)
        return;
    path.Append(Folder(product).c_str());
    path.Append(Leaf(product).c_str());
}

bool LibHelp::FindManual(const char* product, BPath& path)
{
    ManualPath(product, path);
    if (LibExists(path.Path()))
        return true;
    // <somewhere>/bin/program -> <somewhere>/share/doc/<product>/<product>SUM
    BPath beside(storage::AppFilePath().c_str());
    BPath bin, root;
    // The two GetParent() calls drop the program's name and then its folder, whatever that folder
    // is called: /opt/x/bin/prog leads to /opt/x/share/doc.
    if (beside.GetParent(&bin) == B_OK && bin.GetParent(&root) == B_OK) {
        root.Append("share/doc");
        root.Append(Folder(product).c_str());
        root.Append(Leaf(product).c_str());
        if (LibExists(root.Path())) {
            path = root;
            return true;
        }
    }
    // On failure the caller gets the first place searched, which Show() puts in its message.
    ManualPath(product, path);
    return false;
}

LibString LibHelp::MissingText(const char* product, const char* path)
{
    LibString text;
    text.Formatted("Unable to find help file for %s in '%s'", product != nullptr ? product : "",
                   path != nullptr ? path : "");
    return text;
}

void LibHelp::Show(const char* product)
{
    BPath path;
    if (FindManual(product, path)) {
        WebLinkTo(FileUrl(path.Path()).c_str());
        return;
    }
    // The text goes in as an argument, not as the format, because a path may contain '%'. The cast
    // is needed since a variadic call does not convert a LibString to a C string.
    LibError("%s", static_cast<const char*>(MissingText(product, path.Path())));
}
