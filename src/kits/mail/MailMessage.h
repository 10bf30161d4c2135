// BMailMessage: one outgoing e-mail with header fields, a text body and enclosed files,
// sent over SMTP with libcurl as a MIME message (the body text/plain, each enclosure an
// attachment under its own leaf name and type).
//
// Where it goes: MailSettings, by default from the environment: PULSARION_SMTP_URL
// (smtp://localhost:25 when unset; smtps:// for TLS from the start, STARTTLS taken up on
// smtp:// whenever the server offers it and demanded when a password is sent to a host
// other than this machine), the login from the URL or PULSARION_SMTP_USER and
// PULSARION_SMTP_PASSWORD, and the sender from PULSARION_MAIL_FROM or login@host. The
// password is never printed, logged or kept in an error text; URLs in texts lose their
// user part.
//
// When no server answers at all, Send can hand the message to the desktop's mail program
// (xdg-email with the enclosures attached); the user then sends it from there.
#pragma once

#include "platform/SupportDefs.h"

#include <string>
#include <vector>

// The header names as BeOS wrote them, the separator included.
#define B_MAIL_TO "To: "
#define B_MAIL_CC "Cc: "
#define B_MAIL_BCC "Bcc: "
#define B_MAIL_FROM "From: "
#define B_MAIL_SUBJECT "Subject: "
#define B_MAIL_REPLY "Reply-To: "

enum mail_flags { B_MAIL_CLEAR_FIELD = 1, B_MAIL_QUOTED_PRINTABLE = 2 };

struct MailSettings {
    std::string url = "smtp://localhost:25";
    std::string user;
    std::string password;
    std::string from;
    // Hand the message to xdg-email when no server can be reached.
    bool desktopFallback = true;
    // Seconds to wait for the server to answer a connection, and for the whole exchange.
    long connectTimeout = 15;
    long timeout = 120;

    static MailSettings FromEnvironment();
    // login@host of this process's user.
    static std::string DefaultSender();
};

// url without the "user:password@" part, for texts the user or a log may see.
std::string mail_redacted_url(const std::string& url);

class BMailMessage {
public:
    BMailMessage();
    explicit BMailMessage(const MailSettings& settings);
    virtual ~BMailMessage();

    status_t InitCheck() const { return B_OK; }

    // field is a header name with or without its ": " ("To: ", "Subject"); To, Cc and Bcc
    // name recipients, separated by commas. A value with a line break is refused, so no
    // field can add header lines of its own. B_MAIL_CLEAR_FIELD replaces earlier values of
    // the field instead of adding one.
    status_t AddHeaderField(const char* field, const char* value, uint32 flags = 0);
    // The body, UTF-8 text; appended unless clobber.
    status_t AddContent(const char* text, int32 length, uint32 encoding = 0, bool clobber = false);
    // A file to send along: it must be a readable regular file now. B_ENTRY_NOT_FOUND when
    // it does not exist, B_PERMISSION_DENIED when it cannot be read, B_BAD_VALUE for what
    // is not a plain file.
    status_t AddEnclosure(const char* path, bool clobber = false);

    // Sends at once (sendNow is the only way there is: nothing is queued). B_OK when the
    // server took the message, or when it went to the mail program instead
    // (HandedToMailProgram); otherwise an error with the reason in ErrorText().
    status_t Send(bool sendNow = true, bool removeWhenDone = false);

    // Why the last Send failed, in words for the user; empty after a success.
    const std::string& ErrorText() const { return fError; }
    bool HandedToMailProgram() const { return fHandedOver; }

    const MailSettings& Settings() const { return fSettings; }
    void SetSettings(const MailSettings& settings) { fSettings = settings; }

    // The recipients' bare addresses, in order.
    std::vector<std::string> Recipients() const;

private:
    struct Field {
        std::string name;
        std::string value;
    };

    status_t SendSmtp(bool* unreachable);
    bool SendThroughMailProgram();
    std::string FieldValue(const char* name) const;

    MailSettings fSettings;
    std::vector<Field> fFields;
    std::string fBody;
    std::vector<std::string> fEnclosures;
    std::string fError;
    bool fHandedOver = false;
};
