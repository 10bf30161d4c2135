/*
 * Extends a two-button alert with a text field and makes its second button a request to mail the
 * results. The constructor makes room for the field under the alert's text; the button, or Enter
 * in the field, leads to MessageReceived, which posts the field's text to the results window and
 * then lets BAlert finish. Without a text view there is no field, and fConfiguration stays null.
 */
#include "export/PulsarionAlert.h"

#include "export/ResultsWin.h"
#include "interface/LibEditEntry.h"
#include "interface/LibEditFrame.h"
#include "interface/WebUtils.h"
#include "kits/app/Looper.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/TextView.h"

// Static, so that the constructor can call it before the BAlert base exists. supportAddress must
// not be null, as it is appended to a std::string.
std::string PulsarionAlert::Text(const char* supportAddress)
{
    return std::string("Please send your results to ") + supportAddress +
           ", so that they can be distrubuted in the next release.\n\nYou may send the file "
           "yourself, or you can e-mail it now.\nWhen e-mailing your results, please describe "
           "the configuration of your system. For example: BeBox 133, Mac 7600, UMAX s9000, "
           "Presario 4500.";
}

PulsarionAlert::PulsarionAlert(BLooper* resultsWindow)
    : BAlert("alert", Text(LibMakerSupportEmail()).c_str(), "Save", "E-mail", nullptr,
             B_WIDTH_AS_USUAL, B_INFO_ALERT),
      fConfiguration(nullptr), fResultsWindow(resultsWindow)
{
    Lock();
    if (BTextView* text = TextView()) {
        const float top = text->Frame().bottom - 5;
        // The text view grows with the window, so the field below its text is inside it.
        text->ResizeBy(0, 30);
        fConfiguration = new LibEditEntry(BPoint(105, top), 120, "config",
                                          B_FOLLOW_LEFT | B_FOLLOW_TOP);
        text->AddChild(new LibEditFrame(fConfiguration, "config_frame", "Configuration", 100));
        fConfiguration->SetMaxChars(kConfigurationChars, 'W');
        ResizeBy(0, 30);
        fConfiguration->MakeFocus(true);
    }
    Unlock();
}

PulsarionAlert::~PulsarionAlert() {}

const char* PulsarionAlert::Configuration() const
{
    return fConfiguration != nullptr ? fConfiguration->Text() : "";
}

void PulsarionAlert::MessageReceived(BMessage* message)
{
    // Stays -1, which matches no button, when the message carries no "which".
    int32 which = -1;
    if (message->what == kAlertButtonMessage && message->FindInt32("which", &which) == B_OK &&
        which == 1 && fResultsWindow != nullptr) {
        BMessage email(kResultsEmail);
        // The field is read before BAlert gets the message, since handling it may close the alert
        // and take the field along.
        email.AddString("config", Configuration());
        fResultsWindow->PostMessage(&email);
    }
    BAlert::MessageReceived(message);
}

void PulsarionAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
    const char* bytes = nullptr;
    if (message->what == B_KEY_DOWN && fConfiguration != nullptr &&
        CurrentFocus() == fConfiguration && message->FindString("bytes", &bytes) == B_OK &&
        bytes != nullptr && bytes[0] == B_ENTER && bytes[1] == '\0') {
        if (BButton* email = ButtonAt(1)) {
            // Validate comes before Invoke, because the button's message leads to the field's text
            // being read. Returning here keeps this Enter from the field.
            fConfiguration->Validate();
            email->Invoke();
            return;
        }
    }
    BAlert::DispatchMessage(message, handler);
}
