// The reader of help files. It scans a text file forward, piece by piece with a one-byte
// look-ahead, finds tags, reads their modifiers and builds the tree of a requested tag.
// Nothing is validated: malformed input gives whatever the scanning rules produce.
//
// Line feeds never reach the scanner: text on consecutive lines joins without any byte in
// between, so help authors keep a space at the end or start of a line where words must
// stay apart. A line longer than a piece arrives as several pieces.
//
// What a help file may rely on:
// - The first closing tag ('<' then '/') ends the innermost open tag, whatever its name.
// - An empty tag is written <BR/>: its name followed directly by "/>", no modifiers.
// - Modifiers are name=value (ending at a space), name='value' or name="value"; an '='
//   inside a value is dropped, a name given twice keeps both values, a name without '='
//   is dropped. A '>' ends the tag even inside quotes.
// - Declarations (<?xml ...>) and notes (<! ... >) are passed over, within text too.
//
// Limits:
// - Tag names, modifier names and modifier values hold at most kMaxNameLength bytes;
//   the bytes beyond are read and dropped, never stored.
// - A tree holds at most kMaxTagDepth levels, the requested tag being the first. Tags
//   nested deeper are still read by the same rules, so that the closing tags around them
//   keep matching, but they are left out of the tree together with their text.
#pragma once

#include "platform/SupportDefs.h"

#include <cstdio>
#include <string>

class xmlTag;
class xmlTagModifiers;

class xmlParser {
public:
    static constexpr int32 kMaxNameLength = 79;
    static constexpr int32 kMaxTagDepth = 64;
    // Bytes read at most per piece, line feed included.
    static constexpr int32 kPieceLength = 1023;

    xmlParser();
    explicit xmlParser(const char* path);
    xmlParser(const xmlParser&) = delete;
    xmlParser& operator=(const xmlParser&) = delete;

    // Declarations ("?xml") and notes ("!") are passed over by NextTag.
    virtual bool SkipTag(const char* name);
    virtual ~xmlParser();
    // FindTag reads no contents for these tags.
    virtual bool NoAnchorTag(const char* name);
    virtual void PrintToStream();

    void Init();
    bool Open(const char* path);
    void Close();
    bool IsValid() const;
    void Rewind();

    bool ReadLine();
    bool Advance();
    bool IsWhiteSpace(const char& byte) const;

    // name must hold kMaxNameLength + 1 bytes. True when a tag name was found; a name cut
    // short by the end of the file counts. hasModifiers tells whether the name ended at a
    // space or tab, so that AddModifiers should read the rest of the tag.
    bool NextTag(char* name, bool& hasModifiers);
    // Reads name=value pairs up to the tag's '>'; false when the file ended first.
    bool AddModifiers(xmlTagModifiers& modifiers);
    // Finds the next tag called name and reads it whole into tag.
    bool FindTag(const char* name, xmlTag& tag);

private:
    void ResetReading();
    char Current() const;
    // The byte after the current one, looking past the end of the piece when needed, so
    // that a closing tag or a quote split over two pieces is still seen as one.
    char LookAhead();
    // Steps back onto the byte before the current '<', so that NextTag reads that tag.
    void StepBack();
    bool SkipToTagEnd();
    // NextTag; with passedOver given, scanning stops after a declaration or note has been
    // passed over, and *passedOver is set.
    bool ScanTag(char* name, bool& hasModifiers, bool* passedOver);
    void ReadClosingTag();
    // Reads the modifiers and sets the name; tag may be null for a tag left out of the
    // tree. Returns whether contents follow.
    bool BeginTag(xmlTag* tag, const char* name, bool hasModifiers);
    void ReadContents(xmlTag& tag);
    void FinishContents(xmlTag& tag, const std::string& text);

    FILE* fFile;
    int32 fLine;
    int32 fColumn;
    char fBuffer[kPieceLength + 2];
    char fNext;
};
