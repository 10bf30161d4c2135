// Handing a web or mail link to the desktop's browser or mail program, and the maker's
// addresses that the about box shows.
#pragma once

// Opens a web address in the browser (xdg-open). Only http:, https:, file: and mailto:
// links are opened; anything else is refused with a line on standard error. True when the
// browser was started.
bool WebLinkTo(const char* url);
// Starts a mail to address in the mail program (xdg-email), with a subject and a body when
// they are given. The address may carry its "mailto:"; one that is not a plain mail address
// is refused with a line on standard error. True when the mail program was started.
bool EmailTo(const char* address, const char* subject, const char* body,
             const char* mailerSignature);

// The maker's web address: PULSARION_WEB_ADDRESS, else a placeholder of the project's own.
const char* LibMakerWebAddress();
// The maker's support e-mail address: PULSARION_SUPPORT_EMAIL, else a placeholder.
const char* LibMakerSupportEmail();
// True for an http:, https:, file: or mailto: link.
bool LibIsOpenableLink(const char* url);
// True for a mail address (with or without "mailto:") that EmailTo accepts.
bool LibIsMailAddress(const char* address);
