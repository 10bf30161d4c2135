#include "help/xmlParser.h"

#include "help/xmlTag.h"
#include "help/xmlTagModifiers.h"

#include <cstring>
#include <string>

xmlParser::xmlParser() : fFile(NULL)
{
    Init();
}

xmlParser::xmlParser(const char* path) : fFile(NULL)
{
    Init();
    Open(path);
}

xmlParser::~xmlParser()
{
    Close();
}

bool xmlParser::SkipTag(const char* name)
{
    return strcmp(name, "?xml") == 0 || strcmp(name, "!") == 0;
}

bool xmlParser::NoAnchorTag(const char* name)
{
    return strcmp(name, "?xml") == 0 || strcmp(name, "!") == 0;
}

void xmlParser::PrintToStream()
{
    fprintf(stderr, "xmlParser: line %ld, column %ld\nbuffer <%s>\n", static_cast<long>(fLine),
            static_cast<long>(fColumn), fBuffer);
}

void xmlParser::Init()
{
    Close();
}

bool xmlParser::Open(const char* path)
{
    Close();
    if (path != NULL)
        fFile = fopen(path, "r");
    return IsValid();
}

void xmlParser::Close()
{
    if (fFile != NULL)
        fclose(fFile);
    fFile = NULL;
    // Nothing of a closed file may be scanned any more, nor mixed into the next one.
    ResetReading();
}

bool xmlParser::IsValid() const
{
    return fFile != NULL;
}

void xmlParser::Rewind()
{
    if (fFile == NULL)
        return;
    ResetReading();
    rewind(fFile);
}

void xmlParser::ResetReading()
{
    fLine = 0;
    fColumn = 0;
    memset(fBuffer, 0, sizeof(fBuffer));
    fNext = '\0';
}

bool xmlParser::ReadLine()
{
    fColumn = 0;
    fBuffer[0] = '\0';
    fNext = '\0';
    if (fFile == NULL)
        return false;
    if (fgets(fBuffer, kPieceLength + 1, fFile) == NULL) {
        fBuffer[0] = '\0';
        return false;
    }
    fLine++;
    size_t length = strlen(fBuffer);
    if (length > 0 && fBuffer[length - 1] == '\n')
        fBuffer[--length] = '\0';
    fNext = length > 0 ? fBuffer[1] : '\0';
    return true;
}

bool xmlParser::Advance()
{
    // Never step past the end of the piece: the bytes behind it are left over from
    // earlier pieces.
    if (fColumn < 0 || fBuffer[fColumn] != '\0')
        fColumn++;
    while (fBuffer[fColumn] == '\0') {
        if (!ReadLine())
            return false;
    }
    fNext = fBuffer[fColumn + 1];
    return true;
}

bool xmlParser::IsWhiteSpace(const char& byte) const
{
    return byte == ' ' || byte == '\t';
}

char xmlParser::Current() const
{
    return fColumn >= 0 ? fBuffer[fColumn] : '\0';
}

char xmlParser::LookAhead()
{
    if (fNext != '\0' || fFile == NULL)
        return fNext;
    // At the end of a piece the byte that follows is the first one of the next piece:
    // read on, then put everything back as it was.
    long position = ftell(fFile);
    if (position < 0)
        return '\0';
    char buffer[sizeof(fBuffer)];
    memcpy(buffer, fBuffer, sizeof(fBuffer));
    int32 line = fLine;
    int32 column = fColumn;
    char next = Advance() ? Current() : '\0';
    memcpy(fBuffer, buffer, sizeof(fBuffer));
    fLine = line;
    fColumn = column;
    fNext = '\0';
    if (fseek(fFile, position, SEEK_SET) != 0)
        return '\0';
    return next;
}

void xmlParser::StepBack()
{
    fColumn--;
}

bool xmlParser::SkipToTagEnd()
{
    while (Advance()) {
        if (Current() == '>')
            return true;
    }
    return false;
}

bool xmlParser::NextTag(char* name, bool& hasModifiers)
{
    return ScanTag(name, hasModifiers, NULL);
}

bool xmlParser::ScanTag(char* name, bool& hasModifiers, bool* passedOver)
{
    int32 length = 0;
    bool inTag = false;
    name[0] = '\0';
    hasModifiers = false;
    while (Advance()) {
        bool end = false;
        if (Current() == '<') {
            length = 0;
            inTag = true;
            // The byte after '<' is taken as it comes, even a '>'.
            if (!Advance())
                break;
        } else if (Current() == '>') {
            end = true;
        }
        if (!inTag)
            continue;
        char byte = Current();
        if (!end && !IsWhiteSpace(byte)) {
            if (length < kMaxNameLength)
                name[length++] = byte;
            continue;
        }
        name[length] = '\0';
        hasModifiers = !end;
        if (!SkipTag(name))
            break;
        // A declaration is passed over whole, its modifiers included, and is no result.
        if (!end)
            SkipToTagEnd();
        inTag = false;
        length = 0;
        hasModifiers = false;
        if (passedOver != NULL) {
            *passedOver = true;
            break;
        }
    }
    name[length] = '\0';
    return length > 0;
}

bool xmlParser::AddModifiers(xmlTagModifiers& modifiers)
{
    char key[kMaxNameLength + 1];
    char value[kMaxNameLength + 1];
    int32 keyLength = 0;
    int32 valueLength = 0;
    bool inValue = false;
    char terminator = ' ';
    while (Advance()) {
        char byte = Current();
        if (byte == '>') {
            if (inValue) {
                key[keyLength] = '\0';
                value[valueLength] = '\0';
                modifiers.AddString(key, value);
            }
            return true;
        }
        if (!inValue && IsWhiteSpace(byte))
            continue;
        if (byte == '=') {
            // An '=' inside a value is dropped and the value goes on as it began.
            if (!inValue) {
                inValue = true;
                valueLength = 0;
                terminator = ' ';
                char quote = LookAhead();
                if (quote == '"' || quote == '\'') {
                    terminator = quote;
                    Advance();
                }
            }
            continue;
        }
        if (!inValue) {
            if (keyLength < kMaxNameLength)
                key[keyLength++] = byte;
            continue;
        }
        // A terminator right at the start becomes the value's first byte: no value is
        // empty.
        if (byte == terminator && valueLength > 0) {
            key[keyLength] = '\0';
            value[valueLength] = '\0';
            modifiers.AddString(key, value);
            inValue = false;
            keyLength = 0;
            valueLength = 0;
            continue;
        }
        if (valueLength < kMaxNameLength)
            value[valueLength++] = byte;
    }
    return false;
}

bool xmlParser::FindTag(const char* name, xmlTag& tag)
{
    tag.Clear();
    if (name == NULL)
        return false;
    char found[kMaxNameLength + 1];
    bool hasModifiers = false;
    do {
        if (!NextTag(found, hasModifiers))
            return false;
    } while (strcmp(found, name) != 0);
    if (BeginTag(&tag, found, hasModifiers))
        ReadContents(tag);
    return true;
}

bool xmlParser::BeginTag(xmlTag* tag, const char* name, bool hasModifiers)
{
    if (hasModifiers) {
        if (tag != NULL)
            AddModifiers(tag->fModifiers);
        else
            SkipToTagEnd();
    }
    if (tag != NULL)
        tag->SetName(name);
    return !NoAnchorTag(name);
}

void xmlParser::ReadClosingTag()
{
    char name[kMaxNameLength + 1];
    bool hasModifiers = false;
    StepBack();
    NextTag(name, hasModifiers);
    if (hasModifiers)
        SkipToTagEnd();
}

// The tags still open, innermost last, live in an array rather than on the call stack, so
// that no input can nest deeper than kMaxTagDepth. Each keeps its text aside until it
// closes: building it byte by byte in the tag would copy it again for every byte.
void xmlParser::ReadContents(xmlTag& tag)
{
    struct Level {
        xmlTag* tag;
        std::string text;
    };
    Level open[kMaxTagDepth];
    int32 depth = 0;
    // Tags open beyond the deepest kept level.
    int64 cut = 0;
    open[0].tag = &tag;
    while (Advance()) {
        Level& top = open[depth];
        char byte = Current();
        if (byte != '<') {
            // As AddContent: no leading space or tab.
            bool leading = top.text.empty() && top.tag->fChildren.Size() == 0;
            if (cut == 0 && !(leading && IsWhiteSpace(byte)))
                top.text += byte;
            continue;
        }
        // The first closing tag ends the innermost open tag, whatever its name.
        if (LookAhead() == '/') {
            ReadClosingTag();
            if (cut > 0) {
                cut--;
                continue;
            }
            FinishContents(*top.tag, top.text);
            if (depth == 0)
                return;
            depth--;
            continue;
        }

        char childName[kMaxNameLength + 1];
        bool childModifiers = false;
        bool passedOver = false;
        StepBack();
        bool named = ScanTag(childName, childModifiers, &passedOver);
        // A note or declaration within the text is no child: the text goes on after it.
        if (passedOver)
            continue;
        // An empty tag such as <BR/> is its name and nothing else.
        size_t length = strlen(childName);
        bool empty = length > 0 && childName[length - 1] == '/';
        if (empty)
            childName[length - 1] = '\0';

        xmlTag* child = NULL;
        if (cut == 0 && depth + 1 < kMaxTagDepth) {
            child = new xmlTag;
            child->SetParentLocation(static_cast<long>(top.text.size()));
            if (!top.tag->AdoptChild(child))
                child = NULL;
        }
        if (child == NULL) {
            // Too deep to keep (or no room for it): read over it by the same rules.
            if (!empty && named && BeginTag(NULL, childName, childModifiers))
                cut++;
            continue;
        }
        if (empty) {
            child->SetName(childName);
        } else if (named && BeginTag(child, childName, childModifiers)) {
            depth++;
            open[depth].tag = child;
            open[depth].text.clear();
        }
    }
    // The end of the file closes every tag still open.
    for (; depth >= 0; depth--)
        FinishContents(*open[depth].tag, open[depth].text);
}

void xmlParser::FinishContents(xmlTag& tag, const std::string& text)
{
    tag.fContents = text.c_str();
    tag.StripTrailingContent();
}
