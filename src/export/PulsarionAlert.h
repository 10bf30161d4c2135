// PulsarionAlert: shown once the results are saved. It asks the user to send them to the
// maker's support address, with a field for a short description of the machine, and
// offers "Save" (the file is already saved: just close) and "E-mail". Choosing "E-mail"
// posts kResultsEmail with "config" (the field's text) to the results window before the
// alert closes.
#pragma once

#include "kits/interface/Alert.h"

class BLooper;
class LibEditEntry;

// The longest configuration text the field takes.
inline constexpr int32 kConfigurationChars = 32;

class PulsarionAlert : public BAlert {
public:
    explicit PulsarionAlert(BLooper* resultsWindow);
    virtual ~PulsarionAlert();

    void MessageReceived(BMessage* message) override;
    // Enter in the configuration field chooses "E-mail", as it would anywhere else in the
    // alert: the field itself keeps Enter for its own editing.
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    // The configuration field's text.
    const char* Configuration() const;
    LibEditEntry* ConfigurationEntry() const { return fConfiguration; }

    // The alert's text for a support address.
    static std::string Text(const char* supportAddress);

private:
    LibEditEntry* fConfiguration;
    BLooper* fResultsWindow;
};
