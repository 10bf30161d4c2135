// BMailMessage against a real SMTP server on 127.0.0.1: what arrives (envelope, headers,
// body, attachment), logins, the server's refusal, no server at all (with and without the
// desktop's mail program), and the fields and files it refuses before sending.
#include "kits/mail/MailMessage.h"
#include "kits/mail/SmtpSink.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class MailMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::SmtpSink::Python().empty())
            GTEST_SKIP() << "needs python3 with aiosmtpd (python3-aiosmtpd)";
        mkdir(fDir.Path("mail").c_str(), 0700);
    }

    void Start(const std::vector<std::string>& options = {})
    {
        fSink = std::make_unique<test::SmtpSink>(fDir.Path("mail"), options);
        ASSERT_TRUE(fSink->Running());
    }

    MailSettings Settings() const
    {
        MailSettings settings;
        settings.url = fSink->Url();
        settings.from = "bench@example.org";
        settings.desktopFallback = false;
        settings.connectTimeout = 10;
        settings.timeout = 30;
        return settings;
    }

    test::ScratchDir fDir{"pulsarion-mail"};
    std::unique_ptr<test::SmtpSink> fSink;
};

} // namespace

TEST_F(MailMessageTest, TheServerGetsTheHeadersTheBodyAndTheFileUnderItsName)
{
    Start();
    std::string results = "1.0\n12\nsome record\n";
    std::string binary;
    for (int i = 0; i < 256; i++)
        binary += char(i);
    Write(fDir.Path("Pulsarion.results"), results);
    Write(fDir.Path("odd name.bin"), binary);

    BMailMessage mail(Settings());
    ASSERT_EQ(mail.AddHeaderField(B_MAIL_TO, "support@example.com"), B_OK);
    ASSERT_EQ(mail.AddHeaderField(B_MAIL_SUBJECT, "Pulsarion results"), B_OK);
    const char* body = "Results for : Dual Athlon 1.2 GHz \xc3\xa9t\xc3\xa9.";
    ASSERT_EQ(mail.AddContent(body, int32(strlen(body)), 0), B_OK);
    ASSERT_EQ(mail.AddEnclosure(fDir.Path("Pulsarion.results").c_str()), B_OK);
    ASSERT_EQ(mail.AddEnclosure(fDir.Path("odd name.bin").c_str()), B_OK);
    ASSERT_EQ(mail.Send(true, false), B_OK) << mail.ErrorText();
    EXPECT_FALSE(mail.HandedToMailProgram());

    test::ReceivedMail got;
    ASSERT_TRUE(fSink->Wait(1, &got));
    EXPECT_EQ(got.sender, "bench@example.org");
    EXPECT_EQ(got.recipients, std::vector<std::string>{"support@example.com"});
    EXPECT_EQ(got.headers["To"], "support@example.com");
    EXPECT_EQ(got.headers["From"], "bench@example.org");
    EXPECT_EQ(got.headers["Subject"], "Pulsarion results");
    EXPECT_NE(got.headers["Date"], "");
    EXPECT_NE(got.headers["Message-ID"].find("@example.org>"), std::string::npos);
    EXPECT_EQ(got.body, body);
    ASSERT_EQ(got.parts.size(), 2u);
    EXPECT_EQ(got.parts[0].name, "Pulsarion.results");
    EXPECT_EQ(got.parts[0].type, "text/plain");
    EXPECT_EQ(got.parts[0].bytes, results);
    EXPECT_EQ(got.parts[1].name, "odd name.bin");
    EXPECT_EQ(got.parts[1].bytes, binary);
    EXPECT_EQ(fSink->Count(), 1);
}

// Cc goes to the envelope and the header; Bcc to the envelope only.
TEST_F(MailMessageTest, EveryRecipientIsInTheEnvelope)
{
    Start();
    BMailMessage mail(Settings());
    ASSERT_EQ(mail.AddHeaderField("To", "Support <support@example.com>, b@example.com"), B_OK);
    ASSERT_EQ(mail.AddHeaderField(B_MAIL_CC, "c@example.com"), B_OK);
    ASSERT_EQ(mail.AddHeaderField(B_MAIL_BCC, "hidden@example.com"), B_OK);
    ASSERT_EQ(mail.AddContent("x", 1), B_OK);
    ASSERT_EQ(mail.Send(), B_OK) << mail.ErrorText();
    test::ReceivedMail got;
    ASSERT_TRUE(fSink->Wait(1, &got));
    EXPECT_EQ(got.recipients, (std::vector<std::string>{"support@example.com", "b@example.com",
                                                        "c@example.com", "hidden@example.com"}));
    EXPECT_EQ(got.headers.count("Bcc"), 0u);
    EXPECT_EQ(got.raw.find("hidden@"), std::string::npos);
}

TEST_F(MailMessageTest, LogsInWithTheUrlsOrTheSettingsCredentials)
{
    Start({"--auth", "bench:s3cret pass"});
    struct Case {
        const char* what;
        std::string urlUser;
        std::string user, password;
        status_t expected;
    };
    const Case kCases[] = {
        {"settings", "", "bench", "s3cret pass", B_OK},
        {"url", "bench:s3cret%20pass@", "", "", B_OK},
        {"wrong password", "", "bench", "wrong-Pw", B_PERMISSION_DENIED},
        {"wrong password in the url", "bench:wrong-Pw@", "", "", B_PERMISSION_DENIED},
    };
    int sent = 0;
    for (const Case& c : kCases) {
        MailSettings settings = Settings();
        settings.url = "smtp://" + c.urlUser + "127.0.0.1:" + std::to_string(fSink->Port());
        settings.user = c.user;
        settings.password = c.password;
        BMailMessage mail(settings);
        ASSERT_EQ(mail.AddHeaderField(B_MAIL_TO, "support@example.com"), B_OK);
        ASSERT_EQ(mail.AddContent("x", 1), B_OK);
        EXPECT_EQ(mail.Send(), c.expected) << c.what << ": " << mail.ErrorText();
        if (c.expected == B_OK) {
            sent++;
            test::ReceivedMail got;
            EXPECT_TRUE(fSink->Wait(sent, &got)) << c.what;
        } else {
            EXPECT_NE(mail.ErrorText().find("refused the login"), std::string::npos) << c.what;
            EXPECT_EQ(mail.ErrorText().find("wrong-Pw"), std::string::npos) << c.what;
        }
    }
    EXPECT_EQ(fSink->Count(), sent);
}

TEST_F(MailMessageTest, ARefusalIsAFailureWithTheServersAnswer)
{
    Start({"--refuse"});
    BMailMessage mail(Settings());
    ASSERT_EQ(mail.AddHeaderField(B_MAIL_TO, "nobody@example.com"), B_OK);
    ASSERT_EQ(mail.AddContent("x", 1), B_OK);
    EXPECT_NE(mail.Send(), B_OK);
    EXPECT_NE(mail.ErrorText().find("refused the message"), std::string::npos)
        << mail.ErrorText();
    EXPECT_NE(mail.ErrorText().find("550"), std::string::npos) << mail.ErrorText();
    EXPECT_FALSE(mail.HandedToMailProgram());
    EXPECT_EQ(fSink->Count(), 0);
}

// No server: a failure that names where it looked, or the mail program with the file.
TEST_F(MailMessageTest, WithNoServerTheMailProgramTakesTheMessage)
{
    Start();
    std::string url = "smtp://someone:Hidden-Pw@127.0.0.1:" + std::to_string(test::ClosedPort());
    Write(fDir.Path("Pulsarion.results.zip"), "PK");

    // A stand-in xdg-email that writes its arguments down.
    std::string bin = fDir.Path("bin");
    mkdir(bin.c_str(), 0700);
    Write(bin + "/xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                  fDir.Path("xdg-email.args") + "\"\n");
    chmod((bin + "/xdg-email").c_str(), 0700);
    std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin:/bin";

    for (bool fallback : {false, true}) {
        MailSettings settings = Settings();
        settings.url = url;
        settings.desktopFallback = fallback;
        BMailMessage mail(settings);
        ASSERT_EQ(mail.AddHeaderField(B_MAIL_TO, "support@example.com"), B_OK);
        ASSERT_EQ(mail.AddHeaderField(B_MAIL_SUBJECT, "Pulsarion results"), B_OK);
        ASSERT_EQ(mail.AddContent("Results for : box.", 18), B_OK);
        ASSERT_EQ(mail.AddEnclosure(fDir.Path("Pulsarion.results.zip").c_str()), B_OK);

        // Without a mail program the fallback fails as well.
        setenv("PATH", "/nonexistent", 1);
        status_t result = mail.Send();
        EXPECT_NE(result, B_OK) << fallback;
        EXPECT_NE(mail.ErrorText().find("no mail server answers at smtp://127.0.0.1:"),
                  std::string::npos)
            << mail.ErrorText();
        EXPECT_EQ(mail.ErrorText().find("Hidden-Pw"), std::string::npos);
        EXPECT_EQ(mail.ErrorText().find("someone"), std::string::npos);

        setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
        result = mail.Send();
        setenv("PATH", oldPath.c_str(), 1);
        if (!fallback) {
            EXPECT_NE(result, B_OK);
            continue;
        }
        EXPECT_EQ(result, B_OK) << mail.ErrorText();
        EXPECT_TRUE(mail.HandedToMailProgram());
        EXPECT_EQ(test::ReadWhole(fDir.Path("xdg-email.args")),
                  "--utf8\n--subject\nPulsarion results\n--body\nResults for : box.\n--attach\n" +
                      fDir.Path("Pulsarion.results.zip") + "\nsupport@example.com\n");
    }
    EXPECT_EQ(fSink->Count(), 0);
}

TEST_F(MailMessageTest, FieldsAndFilesThatCannotBeSentAreRefused)
{
    Start();
    BMailMessage mail(Settings());
    // No field may add header lines of its own, and recipients must be addresses.
    EXPECT_EQ(mail.AddHeaderField(B_MAIL_SUBJECT, "x\r\nBcc: evil@example.com"), B_BAD_VALUE);
    EXPECT_EQ(mail.AddHeaderField("X-Bad\nName", "x"), B_BAD_VALUE);
    EXPECT_EQ(mail.AddHeaderField(B_MAIL_TO, "not an address"), B_BAD_VALUE);
    EXPECT_EQ(mail.AddHeaderField(B_MAIL_TO, "a@example.com>, <b@example.com"), B_BAD_VALUE);
    EXPECT_EQ(mail.AddHeaderField(B_MAIL_TO, nullptr), B_BAD_VALUE);

    EXPECT_EQ(mail.AddEnclosure(fDir.Path("missing").c_str()), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(mail.AddEnclosure(fDir.Path().c_str()), B_BAD_VALUE);
    if (geteuid() != 0) {
        Write(fDir.Path("locked"), "x");
        chmod(fDir.Path("locked").c_str(), 0);
        EXPECT_EQ(mail.AddEnclosure(fDir.Path("locked").c_str()), B_PERMISSION_DENIED);
    }

    // Nothing to send to.
    ASSERT_EQ(mail.AddContent("x", 1), B_OK);
    EXPECT_EQ(mail.Send(), B_BAD_VALUE);
    EXPECT_NE(mail.ErrorText(), "");

    // A file that went away after it was added.
    Write(fDir.Path("gone"), "x");
    ASSERT_EQ(mail.AddHeaderField(B_MAIL_TO, "support@example.com"), B_OK);
    ASSERT_EQ(mail.AddEnclosure(fDir.Path("gone").c_str()), B_OK);
    unlink(fDir.Path("gone").c_str());
    EXPECT_NE(mail.Send(), B_OK);
    EXPECT_NE(mail.ErrorText().find(fDir.Path("gone")), std::string::npos) << mail.ErrorText();
    EXPECT_EQ(fSink->Count(), 0);
}

TEST(MailSettings, ComeFromTheEnvironment)
{
    const char* kNames[] = {"PULSARION_SMTP_URL", "PULSARION_SMTP_USER", "PULSARION_SMTP_PASSWORD",
                            "PULSARION_MAIL_FROM"};
    std::map<std::string, std::string> saved;
    for (const char* name : kNames) {
        if (getenv(name) != nullptr)
            saved[name] = getenv(name);
        unsetenv(name);
    }
    MailSettings defaults = MailSettings::FromEnvironment();
    EXPECT_EQ(defaults.url, "smtp://localhost:25");
    EXPECT_EQ(defaults.from, MailSettings::DefaultSender());
    EXPECT_NE(defaults.from.find('@'), std::string::npos);

    setenv("PULSARION_SMTP_URL", "smtps://mail.example.org:465", 1);
    setenv("PULSARION_SMTP_USER", "me", 1);
    setenv("PULSARION_SMTP_PASSWORD", "pw", 1);
    setenv("PULSARION_MAIL_FROM", "me@example.org", 1);
    MailSettings set = MailSettings::FromEnvironment();
    EXPECT_EQ(set.url, "smtps://mail.example.org:465");
    EXPECT_EQ(set.user, "me");
    EXPECT_EQ(set.password, "pw");
    EXPECT_EQ(set.from, "me@example.org");
    for (const char* name : kNames) {
        unsetenv(name);
        if (saved.count(name))
            setenv(name, saved[name].c_str(), 1);
    }

    EXPECT_EQ(mail_redacted_url("smtp://u:p@host:25/x"), "smtp://host:25/x");
    EXPECT_EQ(mail_redacted_url("smtps://host"), "smtps://host");
    EXPECT_EQ(mail_redacted_url("smtp://host/a@b"), "smtp://host/a@b");
}
