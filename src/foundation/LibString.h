// LibString: the program's one text type. An owned, zero-terminated byte string whose
// storage is sized exactly to what the last operation asked for; nothing is reserved ahead.
//
// Texts are bytes: indexes, lengths and comparisons count bytes, except the four character
// operations (CharCount, CharToIndex, CharFromIndex, NextCharacter), which step over UTF-8
// sequences. Case mapping and the white-space, digit and punctuation tests are plain ASCII.
#pragma once

#include "platform/SupportDefs.h"

#include <type_traits>

class BFont;
class BRect;

class LibString {
public:
    // Construction, assignment and storage.
    LibString();
    explicit LibString(const long& n); // empty text with room for n bytes
    LibString(const char* s);
    LibString(const LibString& s);
    virtual ~LibString();

    LibString& operator=(const char* s);
    LibString& operator=(const LibString& s);
    LibString& operator=(const long& v);
    LibString& operator=(const float& v);
    LibString& operator=(const double& v);
    // Other integer types (int32, uint32, ...) format in decimal too, so that a call with
    // an int32 is not ambiguous between long, float and double.
    template <typename N>
    requires(std::is_integral_v<N> && !std::is_same_v<N, long> && !std::is_same_v<N, bool> &&
             !std::is_same_v<N, char>) LibString&
    operator=(const N& v)
    {
        if constexpr (std::is_signed_v<N>)
            SetInteger(static_cast<long long>(v), false);
        else
            SetInteger(static_cast<unsigned long long>(v), false);
        return *this;
    }

    virtual operator const char*() const;
    virtual operator char*();

    void SetBuffer(const long& n);
    void Clear();
    long PackSize() const;
    LibString& Formatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void PrintToStream() const;

    long Length() const;
    long Capacity() const;

    // Elements of the string lists compare by exact text.
    bool operator==(const LibString& s) const;
    bool operator==(const char* s) const;
    bool operator>(const LibString& s) const;

    // Appending and inserting.
    char* Concat(const char* s);
    char* Concat(const char& x);
    LibString& operator+=(const long& v);
    LibString& operator+=(const float& v);
    LibString& operator+=(const double& v);
    template <typename N>
    requires(std::is_integral_v<N> && !std::is_same_v<N, long> && !std::is_same_v<N, bool> &&
             !std::is_same_v<N, char>) LibString&
    operator+=(const N& v)
    {
        if constexpr (std::is_signed_v<N>)
            SetInteger(static_cast<long long>(v), true);
        else
            SetInteger(static_cast<unsigned long long>(v), true);
        return *this;
    }
    void PrePend(const char* s);
    void Insert(const int& index, const char* s);
    bool Read(const char* path, const long& lineLength);

    // Comparison and search.
    int Compare(const char* s, const bool& ignoreCase = false) const;
    int Compare(const LibString& s, const bool& ignoreCase = false) const;
    int CompareSub(const char* s, const bool& ignoreCase, const long& count,
                   const long& start) const;
    int CompareSub(const LibString& s, const bool& ignoreCase, const long& count,
                   const long& start) const;
    bool BeginsWith(const char* s, const bool& ignoreCase = false) const;
    bool BeginsWith(const LibString& s, const bool& ignoreCase = false) const;
    bool EndsWith(const char* s, const bool& ignoreCase = false) const;
    bool EndsWith(const LibString& s, const bool& ignoreCase = false) const;
    bool Contain(const char* s, const bool& ignoreCase = false) const;
    bool Contain(const LibString& s, const bool& ignoreCase = false) const;
    bool Contain(const char& x) const;
    long Index(const char* s) const;
    long Index(const LibString& s) const;
    long Index(const char& x) const;
    long IndexOfAny(const char* set) const;
    long Count(const char& x) const;
    bool IsBlank() const;
    bool IsNumeric() const;
    bool IsWildCard(const char* pattern) const;
    bool IsWildCard(const LibString& pattern) const;
    bool CompareWildCard(const char* text, const char* pattern) const;

    // Replacing and removing.
    long Replace(const char* from, const char* to);
    void ReplaceAll(const char* from, const char* to);
    void ReplaceAll(const char& a, const char& b);
    void SwapChar(const char& a, const char& b);
    void Remove(const long& first, const long& last);
    void RemoveChar(const long& index);
    void RemoveRepeatingChar(const char& x);
    void ShiftFrom(const long& to, const long& from);
    bool RemoveWord(const char* word);
    void RemoveAllWords(const char* word);

    // Cutting at positions and characters.
    void FromIndex(const long& n);
    void ToIndex(const long& n);
    void FromLast(const char& x, const long& offset);
    void ToLast(const char& x, const long& offset);
    bool FromChar(const char& x, const long& n, const int& offset);
    bool ToChar(const char& x, const long& n, const int& offset);
    LibString Extract(const long& first, const long& last) const;
    LibString Extract(const char& open, const char& close, const bool& strip) const;
    bool Word(const long& n, LibString& word);
    long Words();

    // White space, punctuation and case.
    void StripLeadingSpaces();
    void StripTrailingSpaces();
    void StripAllSpaces();
    void StripLeadingChar(const char& x);
    void StripTrailingChar(const char& x);
    void StripPunct();
    void ToLowerCase();
    void ToUpperCase();
    void ToProperCase();

    // Numbers and hexadecimal.
    bool GetInt8(signed char& v) const;
    bool GetUint8(unsigned char& v) const;
    bool GetInt16(short& v) const;
    bool GetUint16(unsigned short& v) const;
    bool GetInt32(long& v) const;
    bool GetUint32(unsigned long& v) const;
    bool GetFloat64(double& v) const;
    bool GetFloat32(float& v) const;
    void SetFloat64(const double& v, const int& digits);
    void SetFloat32(const float& v, const int& digits);
    void SetHex(const unsigned char& v);
    unsigned char GetHex() const;
    unsigned char HexValue(const char& x) const;

    // Characters (UTF-8).
    void NextCharacter(const char* text, long long& position, unsigned long& length) const;
    long CharCount() const;
    void CharToIndex(const long& n);
    void CharFromIndex(const long& n);

    // Pixel width. Shortens the text from the end and appends "..." until it is narrower than
    // maxWidth in font; rect's left and right receive the horizontal extent of the kept part.
    // Returns the number of bytes removed, or the length when the text already fits. The cut
    // never splits a UTF-8 character. Defined by the window library (src/interface), which
    // has the fonts: only what links it may call this.
    long Truncate(const BFont& font, const int& maxWidth, BRect& rect);

private:
    void Adopt(char* text, long capacity);
    bool Splice(long at, long removed, const char* insert, long insertLength);
    void SetFormatted(bool append, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void SetInteger(long long v, bool append);
    void SetInteger(unsigned long long v, bool append);
    void CutAt(long n);
    void KeepFrom(long n);
    long LastIndexFromOne(char x) const;
    bool PassesNumberCheck() const;

    char* fText;
    int32 fCapacity;
};
