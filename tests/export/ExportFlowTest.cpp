// Saving from the results window on the headless backend: the save panel's reply packed
// into the chosen folder, the messages the user gets, the e-mail alert and its field, the
// unknown-devices form before the panel, and the mail that reaches a real SMTP server.
#include "export/ExportFixtures.h"
#include "export/GetSysDeviceWin.h"
#include "export/PulsarionAlert.h"
#include "export/ResultsWin.h"
#include "interface/LibEditEntry.h"
#include "interface/LibEditFrame.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "kits/interface/FilePanel.h"
#include "kits/interface/TextView.h"
#include "kits/storage/Entry.h"
#include "kits/interface/WindowTestSupport.h"
#include "results/ResultsFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Records what the user would be told and asked instead of showing alerts.
class QuietResultsWin : public ResultsWin {
public:
    explicit QuietResultsWin(int processors) : ResultsWin(processors) {}
    // Filled on the window's own thread in the order the messages come up, so a test holds the
    // window's lock while it reads or clears the list.
    std::vector<std::pair<alert_type, std::string>> fTold;
    int fAsked = 0;
    // What AskToSend answers: with a text, "E-mail" with that configuration.
    const char* fEmailWith = nullptr;

protected:
    // Answers yes at once, so that a save in these tests never waits for a person.
    bool ConfirmPartialSave() override { return true; }
    void AskToSend() override
    {
        // Counts the question even when nobody answers it. With fEmailWith set, the answer goes
        // through the window's queue and not by a direct call, so the mail is handled after the
        // save that asked has returned.
        fAsked++;
        if (fEmailWith != nullptr) {
            BMessage email(kResultsEmail);
            email.AddString("config", fEmailWith);
            PostMessage(&email);
        }
    }
    void Tell(alert_type type, const std::string& text) override
    {
        fTold.emplace_back(type, text);
    }
};

// Sets an environment variable for the length of a scope and puts the former state back at its
// end. Several can stand in one test, as they are undone in reverse order of their declaration.
class Env {
public:
    Env(const char* name, const std::string& value) : fName(name)
    {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // that getenv gave.
        if (const char* old = getenv(name))
            fOld = old, fHad = true;
        setenv(name, value.c_str(), 1);
    }
    ~Env()
    {
        if (fHad)
            setenv(fName.c_str(), fOld.c_str(), 1);
        else
            unsetenv(fName.c_str());
    }

private:
    std::string fName, fOld;
    // Tells a variable that was set to an empty string from one that was not set at all; fOld is
    // empty in both cases, but the first must be set again and the second removed.
    bool fHad = false;
};

// Runs a results window on its own thread with three metrics to save and an empty inventory. Tests
// drive it by posting the panel's reply, wait with Settle() and then look at the window under its
// lock and at the files in "chosen".
class ExportFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fTools = PackTools::Find();
        // A skip here keeps the test body from running, but TearDown() still runs, so fWindow has
        // to be null until this check is passed.
        if (fTools.tar.empty() || fTools.zip.empty())
            GTEST_SKIP() << "needs tar and zip (tar, zip)";
        // Saves go to a subfolder, so that a listing of it shows just what they left; the tests'
        // own work files, such as unzipped.tar, lie beside it in fDir.
        mkdir(fDir.Path("chosen").c_str(), 0700);
        fWindow = new QuietResultsWin(2);
        // With no devices listed there is nothing unknown to ask about. The test of the device
        // form puts in another inventory.
        fWindow->SetInventory(exportfix::Inventory({}));
        fWindow->Run();
        Results run(true, fixtures::Machine(2));
        for (int i = 0; i < 3; i++)
            fixtures::AddMetric(run, {1000 + i, 100, {1.0f, 2.0f}}, "things/sec");
        fWindow->Update(run, false);
    }
    void TearDown() override
    {
        if (fWindow != nullptr) {
            // Quit() must be called with the looper locked. It also ends the window's thread and
            // disposes of the window, so there is no delete.
            fWindow->Lock();
            fWindow->Quit();
        }
    }

    // Builds the message that the save panel would send: the folder as a ref under "directory" and
    // the typed name under "name". The folder must exist by then, which SetUp() sees to. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    BMessage Reply(const char* name)
    {
        BMessage reply(kResultsSaveRequested);
        entry_ref folder;
        EXPECT_EQ(get_ref_for_path(fDir.Path("chosen").c_str(), &folder), B_OK);
        reply.AddRef("directory", &folder);
        reply.AddString("name", name);
        return reply;
    }
    // Saves through the window's own thread, as the panel's reply arrives, and waits.
    void Save(const char* name)
    {
        BMessage reply = Reply(name);
        fWindow->PostMessage(&reply);
        Settle();
    }
    // Waits until the window has handled everything posted to it so far, and what that
    // posted in turn (the e-mail request after a save).
    void Settle()
    {
        // SendMessage with a reply blocks until the window answers. Messages are taken in order,
        // so the answer comes after whatever was queued ahead of the ping.
        BMessenger window(fWindow);
        // One round is not enough. A queue of save, ping becomes ping, e-mail request once the
        // save has been handled, so the first answer can come before the mail. The second ping is
        // queued behind the e-mail request, and its answer means that this is done too.
        for (int i = 0; i < 2; i++) {
            BMessage ping('sync'), reply;
            ASSERT_EQ(window.SendMessage(&ping, &reply), B_OK);
        }
    }
    // Writes the window's current results straight to a file with the same writer and reads them
    // back. The tests compare the packed file with this text, so they check the packing and not
    // the results format itself.
    std::string Expected()
    {
        test::ScratchDir dir("pulsarion-expected");
        EXPECT_TRUE(fWindow->RunCopy()->WriteResultsFile(dir.Path("r").c_str()));
        return test::ReadWhole(dir.Path("r"));
    }

    test::ScratchDir fDir{"pulsarion-flow"};
    exportfix::PrivateTemp fTemp;
    PackTools fTools;
    QuietResultsWin* fWindow = nullptr;
};

} // namespace

TEST_F(ExportFlowTest, SavingLeavesTheZipAndAsksToSendIt)
{
    // The blanks around the name are deliberate: the paths checked below have none, so the name
    // must be trimmed before it is used.
    Save(" Pulsarion.results ");
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_STREQ(fWindow->SavePath().Path(), (fDir.Path("chosen") + "/Pulsarion.results.zip").c_str());
    EXPECT_EQ(fWindow->fAsked, 1);
    EXPECT_TRUE(fWindow->fTold.empty());
    EXPECT_FALSE(fWindow->SavePanel()->IsShowing());
    fWindow->Unlock();
    // The folder holds the zip alone, so neither the plain results file nor the bare archive was
    // left beside it.
    EXPECT_EQ(exportfix::Output("ls -A " + exportfix::Quoted(fDir.Path("chosen"))),
              "Pulsarion.results.zip\n");
    const std::string zip = fDir.Path("chosen") + "/Pulsarion.results.zip";
    // The zip's one member has the chosen name without ".zip", and its content is a tar archive.
    // That is why the bytes are written out again and given to tar below.
    EXPECT_EQ(exportfix::ZipMembers(zip), "Pulsarion.results\n");
    std::string tar = exportfix::ZipMember(zip, "Pulsarion.results");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before tar opens it.
    std::ofstream(fDir.Path("unzipped.tar"), std::ios::binary) << tar;
    EXPECT_EQ(exportfix::TarMember(fDir.Path("unzipped.tar"), "results/Pulsarion.results"),
              Expected());
    EXPECT_EQ(fTemp.Left(), std::vector<std::string>{});
}

// Replies that arrive while a save is packing wait their turn in the window's queue; a
// blank name saves nothing.
TEST_F(ExportFlowTest, ASecondSaveWaitsForTheFirst)
{
    BMessage blank = Reply("   ");
    BMessage first = Reply("first");
    BMessage second = Reply("second");
    // The three replies are posted with no wait between them, so that the later ones can arrive
    // while an earlier one is being handled.
    fWindow->PostMessage(&blank);
    fWindow->PostMessage(&first);
    fWindow->PostMessage(&second);
    Settle();
    ASSERT_TRUE(fWindow->Lock());
    // Three replies but two questions: the blank name does not lead to one.
    EXPECT_EQ(fWindow->fAsked, 2);
    EXPECT_STREQ(fWindow->SavePath().Path(), (fDir.Path("chosen") + "/second.zip").c_str());
    fWindow->Unlock();
    EXPECT_EQ(exportfix::Output("ls -A " + exportfix::Quoted(fDir.Path("chosen"))),
              "first.zip\nsecond.zip\n");
    // unzipped.tar is written afresh for each name. The exact member list, for example "results/"
    // and "results/first", shows that the other save's file did not get into this archive.
    for (const char* leaf : {"first", "second"}) {
        std::ofstream(fDir.Path("unzipped.tar"), std::ios::binary)
            << exportfix::ZipMember(fDir.Path("chosen/") + leaf + ".zip", leaf);
        EXPECT_EQ(exportfix::TarMembers(fDir.Path("unzipped.tar")),
                  std::string("results/\nresults/") + leaf + "\n");
        EXPECT_EQ(exportfix::TarMember(fDir.Path("unzipped.tar"), std::string("results/") + leaf),
                  Expected());
    }
    EXPECT_EQ(fTemp.Left(), std::vector<std::string>{});
}

// The cases share one window, so fAsked runs on through them: 1 after the save without zip, 2
// after the one without tools, and still 2 after the refused one.
TEST_F(ExportFlowTest, WhatTheUserIsToldWhenToolsAreMissingOrTheFolderIsShut)
{
    PackTools noZip = fTools;
    // An empty path is how PackTools says that a tool is missing.
    noZip.zip.clear();
    fWindow->SetPackTools(noZip);
    Save("Pulsarion.results");
    ASSERT_TRUE(fWindow->Lock());
    ASSERT_EQ(fWindow->fTold.size(), 1u);
    EXPECT_EQ(fWindow->fTold[0].first, B_INFO_ALERT);
    EXPECT_EQ(fWindow->fTold[0].second, kZipMissingText);
    EXPECT_NE(fWindow->fTold[0].second.find("install the package zip"), std::string::npos);
    // Without zip the tar archive itself stays under the chosen name, with no ".zip" added.
    EXPECT_STREQ(fWindow->SavePath().Path(), (fDir.Path("chosen") + "/Pulsarion.results").c_str());
    EXPECT_EQ(fWindow->fAsked, 1);
    fWindow->fTold.clear();
    fWindow->Unlock();
    EXPECT_NE(exportfix::TarMembers(fDir.Path("chosen/Pulsarion.results")).find(
                  "results/Pulsarion.results"),
              std::string::npos);

    PackTools none;
    fWindow->SetPackTools(none);
    Save("plain");
    ASSERT_TRUE(fWindow->Lock());
    // With both tools missing the user is told nothing, not even about zip. The hint belongs to
    // the case where an archive was made and could not be compressed.
    EXPECT_TRUE(fWindow->fTold.empty());
    EXPECT_EQ(fWindow->fAsked, 2);
    fWindow->Unlock();
    EXPECT_EQ(test::ReadWhole(fDir.Path("chosen/plain")), Expected());

    // A folder that cannot be written: told why, nothing packed or offered.
    if (geteuid() != 0) {
        // Permission bits do not stop root, so this part is left out for that user.
        chmod(fDir.Path("chosen").c_str(), 0500);
        Save("denied");
        // The mode is restored before the checks, since a failed ASSERT leaves the test at once
        // and would leave the folder without write permission.
        chmod(fDir.Path("chosen").c_str(), 0700);
        ASSERT_TRUE(fWindow->Lock());
        ASSERT_EQ(fWindow->fTold.size(), 1u);
        EXPECT_EQ(fWindow->fTold[0].first, B_STOP_ALERT);
        EXPECT_NE(fWindow->fTold[0].second.find(fDir.Path("chosen/denied")), std::string::npos);
        EXPECT_EQ(fWindow->fAsked, 2);
        fWindow->Unlock();
    }
    EXPECT_EQ(fTemp.Left(), std::vector<std::string>{});
}

TEST_F(ExportFlowTest, TheMailCarriesTheSavedFileToTheSupportAddress)
{
    if (test::SmtpSink::Python().empty())
        GTEST_SKIP() << "needs python3 with aiosmtpd (python3-aiosmtpd)";
    mkdir(fDir.Path("mail").c_str(), 0700);
    test::SmtpSink sink(fDir.Path("mail"));
    ASSERT_TRUE(sink.Running());
    // The server, the recipient and the sender are set before the save, because the e-mail request
    // follows from it without a further step in the test.
    Env url("PULSARION_SMTP_URL", sink.Url());
    Env support("PULSARION_SUPPORT_EMAIL", "results@example.org");
    Env from("PULSARION_MAIL_FROM", "tester@example.org");

    fWindow->fEmailWith = "Dual P3 800, 512 MB";
    Save("Pulsarion.results");
    test::ReceivedMail mail;
    ASSERT_TRUE(sink.Wait(1, &mail));
    EXPECT_EQ(mail.recipients, std::vector<std::string>{"results@example.org"});
    EXPECT_EQ(mail.headers["Subject"], "Pulsarion results");
    // The configuration text is set between "Results for : " and a full stop.
    EXPECT_EQ(mail.body, "Results for : Dual P3 800, 512 MB.");
    ASSERT_EQ(mail.parts.size(), 1u);
    EXPECT_EQ(mail.parts[0].name, "Pulsarion.results.zip");
    EXPECT_EQ(mail.parts[0].type, "application/zip");
    EXPECT_EQ(mail.parts[0].bytes, test::ReadWhole(fDir.Path("chosen/Pulsarion.results.zip")));
    // The server can have the mail before the window has finished with the request. Waiting here
    // makes sure that a message to the user would already be in fTold when it is checked.
    Settle();
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_TRUE(fWindow->fTold.empty());
    fWindow->Unlock();

    // An empty configuration still gives the sentence.
    fWindow->fEmailWith = "";
    Save("second");
    ASSERT_TRUE(sink.Wait(2, &mail));
    EXPECT_EQ(mail.body, "Results for : .");
    // Two saves gave two mails, so neither was sent twice.
    EXPECT_EQ(sink.Count(), 2);
}

TEST_F(ExportFlowTest, AMailThatCannotGoSaysWhyAndWhereTheFileIs)
{
    // Nothing listens on this port, so the connection is refused at once and the test does not
    // wait for a timeout.
    Env url("PULSARION_SMTP_URL", "smtp://127.0.0.1:" + std::to_string(test::ClosedPort()));
    Env support("PULSARION_SUPPORT_EMAIL", "results@example.org");
    // No mail program to fall back on.
    Env path("PATH", fDir.Path("nothing"));
    // These tools were found in SetUp(), before PATH was changed, so packing still works and the
    // mail alone fails. While the changed PATH is in force, the helpers that run tar or unzip by
    // name would not find them.
    fWindow->SetPackTools(fTools);
    fWindow->fEmailWith = "box";
    Save("Pulsarion.results");
    Settle();
    ASSERT_TRUE(fWindow->Lock());
    ASSERT_EQ(fWindow->fTold.size(), 1u);
    // A reference into fTold, so it is valid only until the list is cleared below and is used
    // while the window is locked.
    const std::string& text = fWindow->fTold[0].second;
    EXPECT_EQ(fWindow->fTold[0].first, B_WARNING_ALERT);
    EXPECT_NE(text.find("could not be e-mailed"), std::string::npos) << text;
    EXPECT_NE(text.find("no mail server answers"), std::string::npos) << text;
    const std::string zip = fDir.Path("chosen/Pulsarion.results.zip");
    EXPECT_NE(text.find(zip), std::string::npos) << text;
    EXPECT_NE(text.find("results@example.org"), std::string::npos) << text;
    fWindow->Unlock();
    // The failed mail must not cost the user the saved file.
    EXPECT_FALSE(test::ReadWhole(zip).empty());

    // The file gone before the mail: said so, nothing sent.
    fWindow->fTold.clear();
    unlink(zip.c_str());
    // The request is posted directly, because another save would create the zip anew.
    BMessage email(kResultsEmail);
    email.AddString("config", "box");
    fWindow->PostMessage(&email);
    Settle();
    ASSERT_TRUE(fWindow->Lock());
    ASSERT_EQ(fWindow->fTold.size(), 1u);
    EXPECT_NE(fWindow->fTold[0].second.find("cannot be read"), std::string::npos);
    fWindow->Unlock();
}

TEST_F(ExportFlowTest, UnknownDevicesAskFirstAndTravelInThePack)
{
    fWindow->SetInventory(exportfix::UnknownDevices());
    ASSERT_TRUE(fWindow->Lock());
    // Goes in by the window's own entry point and not by a posted reply, since the choice between
    // form and panel is made before there is a reply.
    fWindow->SaveResults();
    GetSysDeviceWin* form = fWindow->DeviceForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(fWindow->SavePanel()->IsShowing());
    fWindow->Unlock();

    // The form is a window with a thread and lock of its own. The results window was unlocked
    // first, so the test never holds both locks.
    ASSERT_TRUE(form->Lock());
    EXPECT_FALSE(form->IsHidden());
    // Display is the first class with something unknown and this is its second device, hence 1-2;
    // the id 0x00A0 is written without its leading zeros.
    form->FindField("vendor_1-2_0xA0")->SetText("Acme Graphics");
    form->Unlock();
    form->PostMessage(B_QUIT_REQUESTED);
    // The form's closing brings the panel and hides the form.
    for (int i = 0; i < 200 && !fWindow->SavePanel()->IsShowing(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fWindow->SavePanel()->IsShowing());
    // The form is hidden, not destroyed, when it closes, so the pointer still holds here. After
    // the save below DeviceForm() is null, and the pointer must not be used any more.
    ASSERT_TRUE(form->Lock());
    EXPECT_TRUE(form->IsHidden());
    form->Unlock();

    Save("Pulsarion.results");
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_EQ(fWindow->DeviceForm(), nullptr);
    fWindow->Unlock();
    const std::string zip = fDir.Path("chosen/Pulsarion.results.zip");
    std::ofstream(fDir.Path("unzipped.tar"), std::ios::binary)
        << exportfix::ZipMember(zip, "Pulsarion.results");
    std::string devices = exportfix::TarMember(fDir.Path("unzipped.tar"), "results/unknown_devices");
    // The typed name takes the place of the long vendor name, while the short one stays "Unknown".
    EXPECT_NE(devices.find("Vendor <Unknown,Acme Graphics>"), std::string::npos) << devices;
    // The Multimedia class is listed although nothing was typed for it.
    EXPECT_NE(devices.find("pci class = <4>, type = <Multimedia>"), std::string::npos);
}

// The alert's field and what "E-mail" and "Save" post.
TEST(PulsarionAlert, TheFieldAndTheMessageToTheResultsWindow)
{
    // Takes the place of the results window as the alert's target and counts e-mail requests that
    // carry a configuration.
    struct Listener : BLooper {
        Listener() : BLooper("listener") {}
        void MessageReceived(BMessage* message) override
        {
            const char* text = nullptr;
            // The text is stored before the count goes up, so a test that has seen the new count
            // can read fConfig.
            if (message->what == kResultsEmail && message->FindString("config", &text) == B_OK)
                fConfig = text, fCount++;
        }
        std::string fConfig;
        std::atomic<int> fCount{0};
    };
    Listener* listener = new Listener;
    listener->Run();

    // An ordinary alert with the same text and buttons gives the height to compare with;
    // PulsarionAlert must be 30 higher to make room for its field.
    BAlert* plain = new BAlert("alert", PulsarionAlert::Text("x@example.org").c_str(), "Save",
                               "E-mail");
    const float plainHeight = plain->Frame().Height();
    plain->Lock();
    plain->Quit();
    // Button 0 is "Save" and button 1 is "E-mail". Both are pressed, but the count after the loop
    // is 1, because "Save" posts no request.
    for (int which : {0, 1}) {
        Env support("PULSARION_SUPPORT_EMAIL", "x@example.org");
        PulsarionAlert* alert = new PulsarionAlert(listener);
        ASSERT_TRUE(alert->Lock());
        EXPECT_NE(std::string(alert->TextView()->Text()).find("send your results to x@example.org,"),
                  std::string::npos);
        EXPECT_EQ(alert->Frame().Height(), plainHeight + 30);
        LibEditEntry* entry = alert->ConfigurationEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->Name(), "config");
        ASSERT_NE(entry->EditFrame(), nullptr);
        EXPECT_STREQ(entry->EditFrame()->Name(), "config_frame");
        EXPECT_EQ(entry->EditFrame()->Parent(), alert->TextView());
        EXPECT_EQ(entry->MaxBytes(), kConfigurationChars);
        entry->SetText("K6-2 450");
        EXPECT_STREQ(alert->Configuration(), "K6-2 450");
        // The message that a click on a button would send, with the button's index in "which".
        BMessage press(kAlertButtonMessage);
        press.AddInt32("which", which);
        alert->Unlock();
        alert->Run();
        alert->PostMessage(&press);
        // For "Save" there is no event to wait for, as nothing should come, so both rounds just
        // give the threads a fixed time. The alert is not touched after the press.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(listener->fCount.load(), 1);
    EXPECT_EQ(listener->fConfig, "K6-2 450");

    // Enter typed in the field chooses "E-mail".
    {
        Env support("PULSARION_SUPPORT_EMAIL", "x@example.org");
        PulsarionAlert* alert = new PulsarionAlert(listener);
        ASSERT_TRUE(alert->Lock());
        alert->ConfigurationEntry()->SetText("typed");
        // The field has the focus from the start, so the key sent below reaches it without a
        // click.
        EXPECT_EQ(alert->CurrentFocus(), alert->ConfigurationEntry());
        alert->Unlock();
        // With a null invoker Go() returns at once and does not wait for a button, so the test can
        // go on to send the key.
        alert->Go(nullptr);
        test::ClickAndForget(alert, BPoint(), "\n", 0x47);
        // Waits up to 5 seconds for a count of 2, as one request was already counted in the loop
        // above.
        for (int i = 0; i < 500 && listener->fCount.load() < 2; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(listener->fCount.load(), 2);
        EXPECT_EQ(listener->fConfig, "typed");
    }
    listener->Lock();
    listener->Quit();
}
