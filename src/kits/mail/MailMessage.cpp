/*
 * Builds a mail from header fields, a text body and enclosed files, and sends it over SMTP with
 * libcurl. The Add methods check their input before they store it, so Send works on fields without
 * line breaks and on recipients that had a usable address. Send first tries the mail server from
 * the settings; if none can be reached and the settings allow it, the mail goes to the desktop's
 * mail program through xdg-email. Failures leave a readable text in fError, in which the server's
 * URL appears through mail_redacted_url.
 */
#include "kits/mail/MailMessage.h"

#include "kits/storage/MimeType.h"
#include "kits/storage/SpawnTool.h"
#include "kits/storage/StorageUtil.h"

#include <curl/curl.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// An unset variable and an empty one look the same to the callers, which then fall back to their
// defaults.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A carriage return or line feed in a header value would end its line and let the rest pass for
// another header, so callers refuse such text.
bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

std::string Trimmed(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// "To: " and "to" both name the field "To".
std::string FieldName(const char* field)
{
    std::string name = Trimmed(field);
    // Colons and spaces are removed in any mix, so "To :" becomes "To". A lone ":" becomes empty,
    // which AddHeaderField refuses.
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    return name;
}

bool IsRecipientField(const std::string& name)
{
    return strcasecmp(name.c_str(), "To") == 0 || strcasecmp(name.c_str(), "Cc") == 0 ||
           strcasecmp(name.c_str(), "Bcc") == 0;
}

// The bare address of "Name <a@b>" or "a@b"; empty for one an SMTP envelope cannot carry.
std::string BareAddress(const std::string& text)
{
    std::string address = Trimmed(text);
    // The last "<" counts, so an earlier one in the display name does no harm. An opening bracket
    // without a closing one after it makes the address unusable.
    size_t open = address.rfind('<');
    if (open != std::string::npos) {
        size_t close = address.find('>', open);
        if (close == std::string::npos)
            return std::string();
        address = address.substr(open + 1, close - open - 1);
    }
    if (address.empty() || address.find('@') == std::string::npos)
        return std::string();
    // The loop variable is unsigned so that UTF-8 bytes from 128 up are not negative, which would
    // make them fail the test for control characters and spaces.
    for (unsigned char c : address)
        if (c <= ' ' || c == '<' || c == '>' || c == ',' || c == 127)
            return std::string();
    return address;
}

// "a, b" as "a" and " b"; one piece for a text without a comma.
std::vector<std::string> CommaPieces(const std::string& text)
{
    // Empty pieces are kept: "a,,b" gives "a", "" and "b", and a trailing comma gives an empty
    // last piece. AddHeaderField relies on this to refuse recipient lists with gaps.
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            return pieces;
        start = comma + 1;
    }
}

// RFC 5322's date, in English whatever the locale.
std::string MailDate()
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    long offset = local.tm_gmtoff / 60;
    // The sign is taken before the offset is made positive, so it survives for zones less than an
    // hour from UTC. An offset of -330 minutes prints as -0530, one of -30 as -0030.
    char sign = offset < 0 ? '-' : '+';
    if (offset < 0)
        offset = -offset;
    char text[64];
    snprintf(text, sizeof(text), "%s, %d %s %d %02d:%02d:%02d %c%02ld%02ld",
             kDays[local.tm_wday % 7], local.tm_mday, kMonths[local.tm_mon % 12],
             local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, sign, offset / 60,
             offset % 60);
    return text;
}

std::string HostName()
{
    // The zeroed buffer and the size one short of it leave a final zero byte even if the system
    // cuts a long name without ending it.
    char host[256] = {0};
    if (gethostname(host, sizeof(host) - 1) != 0 || host[0] == '\0')
        return "localhost";
    return host;
}

// The host of a URL "scheme://[user[:password]@]host[:port][/...]".
std::string UrlHost(const std::string& url)
{
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority = authority.substr(at + 1);
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        return authority.substr(1, close == std::string::npos ? close : close - 1);
    }
    size_t colon = authority.find(':');
    return colon == std::string::npos ? authority : authority.substr(0, colon);
}

bool IsLoopback(const std::string& host)
{
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// Threads that send their first mail at the same time wait here until one of them has set up
// libcurl, and the setup is not repeated.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

std::string mail_redacted_url(const std::string& url)
{
    size_t start = url.find("://");
    size_t from = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", from);
    size_t at = url.find('@', from);
    if (at == std::string::npos || (end != std::string::npos && at > end))
        return url;
    return url.substr(0, from) + url.substr(at + 1);
}

MailSettings MailSettings::FromEnvironment()
{
    MailSettings settings;
    std::string url = Env("PULSARION_SMTP_URL");
    // An empty variable leaves the URL that MailSettings starts with.
    if (!url.empty())
        settings.url = url;
    settings.user = Env("PULSARION_SMTP_USER");
    settings.password = Env("PULSARION_SMTP_PASSWORD");
    settings.from = Env("PULSARION_MAIL_FROM");
    if (settings.from.empty())
        settings.from = DefaultSender();
    return settings;
}

std::string MailSettings::DefaultSender()
{
    std::string login = Env("LOGNAME");
    if (login.empty()) {
        struct passwd entry;
        struct passwd* found = nullptr;
        char buffer[1024];
        // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested.
        // The name points into the local buffer and is copied into login before that goes away.
        if (getpwuid_r(geteuid(), &entry, buffer, sizeof(buffer), &found) == 0 &&
            found != nullptr)
            login = found->pw_name;
    }
    if (login.empty())
        login = "pulsarion";
    return login + "@" + HostName();
}

// The environment is read once, at construction; later changes to it do not reach this message.
BMailMessage::BMailMessage() : fSettings(MailSettings::FromEnvironment()) {}

BMailMessage::BMailMessage(const MailSettings& settings) : fSettings(settings) {}

BMailMessage::~BMailMessage() {}

// Stores one header field. Everything is checked before B_MAIL_CLEAR_FIELD takes effect, so a
// refused call leaves the existing fields as they were. Without that flag a repeated name adds
// another field of the same name.
status_t BMailMessage::AddHeaderField(const char* field, const char* value, uint32 flags)
{
    if (field == nullptr || value == nullptr)
        return B_BAD_VALUE;
    std::string name = FieldName(field);
    std::string text = value;
    if (name.empty() || HasLineBreak(name) || HasLineBreak(text) ||
        name.find_first_of(" \t:") != std::string::npos)
        return B_BAD_VALUE;
    if (IsRecipientField(name)) {
        // Every recipient must be one the envelope can carry.
        for (const std::string& piece : CommaPieces(text))
            if (BareAddress(piece).empty())
                return B_BAD_VALUE;
    }
    if (flags & B_MAIL_CLEAR_FIELD) {
        // Runs from the back because erasing shifts just the entries behind i, which have been
        // looked at already. Testing i before the decrement ends the loop at 0 without wrapping
        // the unsigned index.
        for (size_t i = fFields.size(); i-- > 0;)
            if (strcasecmp(fFields[i].name.c_str(), name.c_str()) == 0)
                fFields.erase(fFields.begin() + long(i));
    }
    fFields.push_back({name, text});
    return B_OK;
}

status_t BMailMessage::AddContent(const char* text, int32 length, uint32 encoding, bool clobber)
{
    if (text == nullptr || length < 0)
        return B_BAD_VALUE;
    if (clobber)
        fBody.clear();
    // The length decides, not a terminating zero, so the text need not have one.
    fBody.append(text, size_t(length));
    return B_OK;
}

// Remembers the path, not the content: the file is read when the message is sent, and Send checks
// again that it is readable.
status_t BMailMessage::AddEnclosure(const char* path, bool clobber)
{
    if (path == nullptr || *path == '\0')
        return B_BAD_VALUE;
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer. Opening the file
    // also proves that it is readable, and fstat on the descriptor looks at the very file that was
    // opened.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? B_ENTRY_NOT_FOUND : B_PERMISSION_DENIED;
    struct stat st;
    bool plain = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!plain)
        return B_BAD_VALUE;
    if (clobber)
        fEnclosures.clear();
    fEnclosures.push_back(path);
    return B_OK;
}

// Joins all fields of that name, whatever its case: two To fields "a@b" and "c@d" give "a@b, c@d".
// A missing field and an empty one both give an empty string.
std::string BMailMessage::FieldValue(const char* name) const
{
    std::string value;
    for (const Field& field : fFields) {
        if (strcasecmp(field.name.c_str(), name) != 0)
            continue;
        if (!value.empty())
            value += ", ";
        value += field.value;
    }
    return value;
}

// Gathers the bare addresses of To, Cc and Bcc in the order the fields were added. An address
// named twice is listed twice.
std::vector<std::string> BMailMessage::Recipients() const
{
    std::vector<std::string> recipients;
    for (const Field& field : fFields) {
        if (!IsRecipientField(field.name))
            continue;
        for (const std::string& piece : CommaPieces(field.value)) {
            std::string address = BareAddress(piece);
            if (!address.empty())
                recipients.push_back(address);
        }
    }
    return recipients;
}

status_t BMailMessage::Send(bool sendNow, bool removeWhenDone)
{
    fError.clear();
    fHandedOver = false;
    if (Recipients().empty()) {
        fError = "the message has no recipient";
        return B_BAD_VALUE;
    }
    // An enclosure that went away since it was added is a failure, not an empty part.
    for (const std::string& path : fEnclosures) {
        if (access(path.c_str(), R_OK) != 0) {
            fError = "the file " + path + " cannot be read (" + strerror(errno) + ")";
            return B_PERMISSION_DENIED;
        }
    }
    bool unreachable = false;
    status_t result = SendSmtp(&unreachable);
    // The mail program is tried just when no server could be reached. A server that answered and
    // refused has given its verdict, and its error goes back to the caller.
    if (result == B_OK || !unreachable || !fSettings.desktopFallback)
        return result;
    if (SendThroughMailProgram()) {
        fError.clear();
        // Tells a message passed to the mail program from one that a server accepted, as both
        // return B_OK.
        fHandedOver = true;
        return B_OK;
    }
    fError += ", and no mail program could be started";
    return result;
}

// Makes one delivery attempt with libcurl and translates the outcome into a status and fError. It
// sets *unreachable to true in one case and never to false, so the caller must initialize it.
status_t BMailMessage::SendSmtp(bool* unreachable)
{
    GlobalInit();
    const std::string url = fSettings.url.empty() ? "smtp://localhost:25" : fSettings.url;
    const std::string shown = mail_redacted_url(url);
    const bool implicitTls = strncasecmp(url.c_str(), "smtps://", 8) == 0;
    if (!implicitTls && strncasecmp(url.c_str(), "smtp://", 7) != 0) {
        fError = "the mail server address " + shown + " is not an smtp:// or smtps:// URL";
        return B_BAD_VALUE;
    }
    const std::string from = BareAddress(fSettings.from);
    // The sender is tested whole as well, because the text around the address also goes into the
    // From header. BareAddress looks inside the brackets and would miss a line break before them.
    if (from.empty() || HasLineBreak(fSettings.from)) {
        fError = "the sender address is not a mail address";
        return B_BAD_VALUE;
    }

    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        fError = "the mail library could not start";
        return B_NO_MEMORY;
    }
    // libcurl writes into this buffer while the handle exists, so it must outlive the handle. An
    // empty one afterwards means that libcurl had no detail to add.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, fSettings.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, fSettings.timeout);
    const bool login = !fSettings.user.empty() || !fSettings.password.empty() || mail_redacted_url(url) != url;
    if (!fSettings.user.empty())
        curl_easy_setopt(curl, CURLOPT_USERNAME, fSettings.user.c_str());
    if (!fSettings.password.empty())
        curl_easy_setopt(curl, CURLOPT_PASSWORD, fSettings.password.c_str());
    if (!implicitTls) {
        // A password crosses the network only inside TLS; this machine's own server may
        // take it in the clear.
        bool demand = login && !IsLoopback(UrlHost(url));
        // With ALL the transfer fails with CURLE_USE_SSL_FAILED if the server does not offer
        // STARTTLS; with TRY it goes on unencrypted. An smtps URL needs neither, being encrypted
        // from the first byte.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(demand ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + from + ">").c_str());

    curl_slist* recipients = nullptr;
    for (const std::string& address : Recipients())
        recipients = curl_slist_append(recipients, ("<" + address + ">").c_str());
    // libcurl copies string options, so the temporary sender string above may vanish, but it keeps
    // just a pointer to a list. This list and the headers must stay until the transfer is over.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Date: " + MailDate()).c_str());
    // Unique enough: the time, this process and a counter of its messages.
    static std::atomic<unsigned> sMessages{0};
    char messageId[128];
    snprintf(messageId, sizeof(messageId), "Message-ID: <%lld.%d.%u@%s>",
             static_cast<long long>(time(nullptr)), int(getpid()), ++sMessages,
             from.substr(from.find('@') + 1).c_str());
    headers = curl_slist_append(headers, messageId);
    // A From field set by the caller replaces this header, but the envelope sender still comes
    // from the settings.
    if (FieldValue("From").empty())
        headers = curl_slist_append(headers, ("From: " + fSettings.from).c_str());
    for (const Field& field : fFields) {
        // Bcc stays in the envelope only.
        if (strcasecmp(field.name.c_str(), "Bcc") == 0)
            continue;
        headers = curl_slist_append(headers, (field.name + ": " + field.value).c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = curl_mime_init(curl);
    curl_mimepart* body = curl_mime_addpart(mime);
    // The length is passed along, so a zero byte in the body does not cut it short.
    curl_mime_data(body, fBody.data(), fBody.size());
    curl_mime_type(body, "text/plain; charset=utf-8");
    curl_mime_encoder(body, "quoted-printable");
    // Without it a typed part is taken for an attachment.
    curl_slist* inline_ = curl_slist_append(nullptr, "Content-Disposition: inline");
    // The final 1 gives the list to the part, and curl_mime_free releases it too. Freeing it with
    // the other lists below would free it twice.
    curl_mime_headers(body, inline_, 1);
    for (const std::string& path : fEnclosures) {
        curl_mimepart* part = curl_mime_addpart(mime);
        // The file is read while the transfer runs, which is why a read error can still turn up
        // after Send's check.
        curl_mime_filedata(part, path.c_str());
        curl_mime_filename(part, storage::LeafOf(path).c_str());
        BMimeType type;
        bool known = BMimeType::GuessMimeType(path.c_str(), &type) == B_OK && type.Type() &&
                     *type.Type() != '\0';
        curl_mime_type(part, known ? type.Type() : "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);

    CURLcode code = curl_easy_perform(curl);
    long response = 0;
    // The reply code has to be fetched before the handle is cleaned up. It stays 0 if the server
    // never sent a reply.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);

    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK)
        return B_OK;

    // Prefers libcurl's detailed text to the general one for the code, and strips line ends so
    // that it fits inside a sentence.
    std::string why = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
        why.pop_back();
    // Just the failures to connect or to resolve a name mark the server as unreachable, since
    // nothing can have been delivered then. A timeout does not: it may strike after the message
    // went out, and a second try through the mail program could send it twice.
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        *unreachable = true;
        fError = "no mail server answers at " + shown + " (" + why + ")";
        return B_ERROR;
    case CURLE_OPERATION_TIMEDOUT:
        fError = "the mail server at " + shown + " did not answer in time";
        return B_TIMED_OUT;
    case CURLE_LOGIN_DENIED:
        fError = "the mail server at " + shown + " refused the login";
        return B_PERMISSION_DENIED;
    case CURLE_USE_SSL_FAILED:
        fError = "the mail server at " + shown + " offers no encryption for the login";
        return B_PERMISSION_DENIED;
    case CURLE_READ_ERROR:
        fError = "an attached file could not be read (" + why + ")";
        return B_IO_ERROR;
    default:
        break;
    }
    fError = "the mail server at " + shown + " refused the message (" + why;
    if (response > 0)
        fError += ", answer " + std::to_string(response);
    fError += ")";
    return B_ERROR;
}

// Starts xdg-email with the subject, body, files and recipients as separate arguments, so no shell
// interprets them. Returns true if it ends with status 0 or is still running after ten seconds.
bool BMailMessage::SendThroughMailProgram()
{
    std::string tool = storage::FindInPath("xdg-email");
    if (tool.empty())
        return false;
    std::vector<std::string> args{tool, "--utf8"};
    std::string subject = FieldValue("Subject");
    if (!subject.empty())
        args.insert(args.end(), {"--subject", subject});
    if (!fBody.empty())
        args.insert(args.end(), {"--body", fBody});
    for (const std::string& path : fEnclosures)
        args.insert(args.end(), {"--attach", path});
    for (const std::string& address : Recipients())
        args.push_back(address);
    // The pointers lead into the strings of args, so args must be complete by now: adding to it
    // could move the strings and leave argv dangling.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    storage::SpawnOptions options;
    options.nullInput = true;
    options.ownSession = true;
    pid_t child = storage::Spawn(tool.c_str(), argv.data(), options);
    if (child < 0)
        return false;
    // xdg-email ends once the mail program has the message; a mail program that it runs
    // in the foreground is left to the user after a while.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG returns 0 while the child runs, and the loop looks again after 50 ms. An
        // interrupted call is repeated; any other error ends the attempt, as does a child that was
        // killed or exited with a nonzero status.
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        usleep(50000);
    }
    // Somebody still has to collect the exit status, or the child would remain as a zombie. The
    // detached thread waits for that, so the caller need not.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}
