/*
 * Reads and writes two text attributes of a borrowed node, and falls back to a guessed type when
 * no usable one is stored. SetTo accepts a node only if it is initialised, and the other methods
 * check fStatus before they touch fNode. Both attributes go through ReadTypeText and
 * WriteTypeText, so they share one validity check in each direction.
 */
#include "kits/storage/NodeInfo.h"

#include "kits/storage/MimeType.h"
#include "kits/storage/Node.h"

#include <cstring>

namespace {

const char kTypeAttr[] = "BEOS:TYPE";
const char kPreferredAppAttr[] = "BEOS:PREF_APP";

// A stored text attribute into a B_MIME_TYPE_LENGTH buffer: B_ENTRY_NOT_FOUND when missing
// or empty, B_BAD_DATA when it is not a valid type.
status_t ReadTypeText(const BNode* node, const char* name, char* text)
{
    char buffer[B_MIME_TYPE_LENGTH];
    // One byte is held back for the terminator, since the stored value need not end in a zero
    // byte.
    ssize_t got = node->ReadAttr(name, B_MIME_STRING_TYPE, 0, buffer, sizeof(buffer) - 1);
    if (got < 0)
        return static_cast<status_t>(got);
    buffer[got] = '\0';
    if (buffer[0] == '\0')
        return B_ENTRY_NOT_FOUND;
    if (!BMimeType::IsValid(buffer))
        return B_BAD_DATA;
    strcpy(text, buffer);
    return B_OK;
}

status_t WriteTypeText(BNode* node, const char* name, const char* text)
{
    // Removing an attribute that is already absent counts as success, so clearing twice is
    // harmless.
    if (text == NULL) {
        status_t removed = node->RemoveAttr(name);
        return removed == B_ENTRY_NOT_FOUND ? B_OK : removed;
    }
    if (!BMimeType::IsValid(text))
        return B_BAD_VALUE;
    // The terminating zero is written too: "text/plain" is passed as 11 bytes.
    ssize_t written = node->WriteAttr(name, B_MIME_STRING_TYPE, 0, text, strlen(text) + 1);
    return written < 0 ? static_cast<status_t>(written) : B_OK;
}

} // namespace

BNodeInfo::BNodeInfo() : fNode(NULL), fStatus(B_NO_INIT) {}

BNodeInfo::BNodeInfo(BNode* node) : fNode(NULL), fStatus(B_NO_INIT)
{
    SetTo(node);
}

BNodeInfo::~BNodeInfo() {}

status_t BNodeInfo::SetTo(BNode* node)
{
    // Cleared first, so a failed SetTo does not leave the previous node attached.
    fNode = NULL;
    if (node == NULL)
        return fStatus = B_BAD_VALUE;
    if (node->InitCheck() != B_OK)
        return fStatus = node->InitCheck();
    fNode = node;
    return fStatus = B_OK;
}

status_t BNodeInfo::InitCheck() const
{
    return fStatus;
}

status_t BNodeInfo::GetType(char* type) const
{
    if (type == NULL)
        return B_BAD_VALUE;
    type[0] = '\0';
    if (fStatus != B_OK)
        return fStatus;
    if (fNode->IsSymLink()) {
        strcpy(type, B_SYMLINK_MIME_TYPE);
        return B_OK;
    }
    // Any failure here, whether a missing, empty or invalid value or a read error, leads to the
    // guess instead of an error.
    if (ReadTypeText(fNode, kTypeAttr, type) == B_OK)
        return B_OK;
    std::string guess = storage::GuessType(fNode->AbsolutePath());
    // strncpy adds no terminator when the guess fills the buffer, so the last byte is set by hand.
    strncpy(type, guess.c_str(), B_MIME_TYPE_LENGTH - 1);
    type[B_MIME_TYPE_LENGTH - 1] = '\0';
    return B_OK;
}

status_t BNodeInfo::SetType(const char* type)
{
    if (fStatus != B_OK)
        return fStatus;
    return WriteTypeText(fNode, kTypeAttr, type);
}

status_t BNodeInfo::GetPreferredApp(char* signature, app_verb verb) const
{
    if (signature == NULL)
        return B_BAD_VALUE;
    signature[0] = '\0';
    if (fStatus != B_OK)
        return fStatus;
    return ReadTypeText(fNode, kPreferredAppAttr, signature);
}

status_t BNodeInfo::SetPreferredApp(const char* signature, app_verb verb)
{
    if (fStatus != B_OK)
        return fStatus;
    return WriteTypeText(fNode, kPreferredAppAttr, signature);
}
