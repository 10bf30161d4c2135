/*
 * Checks a web or mail link and starts the desktop's program for it through be_roster, with the
 * link packed as command line arguments in a B_ARGV_RECEIVED message. Both launching functions
 * check the link first, and a refusal and a failed launch both return false. The maker's addresses
 * come from the environment, with built-in ones as the fallback.
 */
#include "interface/WebUtils.h"

#include "foundation/LibString.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/storage/Roster.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kDefaultWebAddress = "https://pulsarion.example/";
constexpr const char* kDefaultSupportEmail = "support@pulsarion.example";

bool HasPrefix(const char* text, const char* prefix)
{
    // Case is ignored, so "HTTP:" matches "http:". A text shorter than the prefix does not match.
    return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

// The address without its "mailto:".
const char* BareAddress(const char* address)
{
    // 7 is the length of "mailto:".
    return HasPrefix(address, "mailto:") ? address + 7 : address;
}

} // namespace

const char* LibMakerWebAddress()
{
    const char* value = std::getenv("PULSARION_WEB_ADDRESS");
    // A variable that is set but empty counts as unset. The result points into the environment or
    // to a constant, so the caller must not free it.
    return value != nullptr && *value != '\0' ? value : kDefaultWebAddress;
}

const char* LibMakerSupportEmail()
{
    const char* value = std::getenv("PULSARION_SUPPORT_EMAIL");
    return value != nullptr && *value != '\0' ? value : kDefaultSupportEmail;
}

bool LibIsOpenableLink(const char* url)
{
    if (url == nullptr)
        return false;
    // Something must follow the scheme: "http:" alone is refused, "http:x" passes. The rest of the
    // link is not examined.
    for (const char* scheme : {"http:", "https:", "file:", "mailto:"})
        if (HasPrefix(url, scheme) && url[strlen(scheme)] != '\0')
            return true;
    return false;
}

bool LibIsMailAddress(const char* address)
{
    if (address == nullptr)
        return false;
    const char* bare = BareAddress(address);
    // Another scheme ("file:...") or what a tool would take for an option is no address.
    if (*bare == '\0' || *bare == '-' || std::strchr(bare, ':') != nullptr ||
        std::strchr(bare, '@') == nullptr)
        return false;
    // Refuses spaces and control characters. The cast matters where char is signed: bytes of UTF-8
    // letters would be negative and be refused as well.
    for (const char* c = bare; *c != '\0'; c++)
        if (static_cast<unsigned char>(*c) <= ' ')
            return false;
    return true;
}

bool WebLinkTo(const char* url)
{
    if (!LibIsOpenableLink(url)) {
        fprintf(stderr, "<%s> is not a web link; not opened\n", url != nullptr ? url : "");
        return false;
    }
    // The desktop's own choice of browser stands behind the platform browser's signature.
    BMessage arguments(B_ARGV_RECEIVED);
    // The first argument is the program's own name, as in main, so argc is 2 for one link.
    arguments.AddString("argv", "NetPositive");
    arguments.AddString("argv", url);
    arguments.AddInt32("argc", 2);
    status_t result = be_roster->Launch(B_BROWSER_SIGNATURE, &arguments);
    if (result != B_OK)
        fprintf(stderr, "<%s> not opened (%d)\n", url, int(result));
    return result == B_OK;
}

bool EmailTo(const char* address, const char* subject, const char* body,
             const char* mailerSignature)
{
    if (!LibIsMailAddress(address)) {
        fprintf(stderr, "<%s> is not a mail address; no mail started\n",
                address != nullptr ? address : "");
        return false;
    }
    BMessage arguments(B_ARGV_RECEIVED);
    arguments.AddString("argv", "EMail");
    LibString link;
    // The prefix is stripped and put back, so "a@b", "mailto:a@b" and "MAILTO:a@b" all become
    // "mailto:a@b".
    link.Formatted("mailto:%s", BareAddress(address));
    arguments.AddString("argv", static_cast<const char*>(link));
    // Counts the name and the link, then one more for each option: subject and body together make
    // 4. It must equal the number of "argv" strings added.
    int32 count = 2;
    LibString option;
    if (subject != nullptr) {
        option.Formatted("-subject \"%s\"", subject);
        arguments.AddString("argv", static_cast<const char*>(option));
        count++;
    }
    if (body != nullptr) {
        option.Formatted("-body \"%s\"", body);
        arguments.AddString("argv", static_cast<const char*>(option));
        count++;
    }
    arguments.AddInt32("argc", count);
    // A null signature selects the platform's own mail program.
    const char* mailer = mailerSignature != nullptr ? mailerSignature : B_MAIL_SIGNATURE;
    status_t result = be_roster->Launch(mailer, &arguments);
    if (result != B_OK)
        fprintf(stderr, "<%s> no mail started (%d)\n", address, int(result));
    return result == B_OK;
}
