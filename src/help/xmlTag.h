// One element of a help file as the tag parser reads it: its name, its own text, its
// modifiers and its child tags. A child's parent location is the byte length its parent's
// contents had when the child began, so a reader rebuilds the running text by inserting
// each child's text at that point.
#pragma once

#include "foundation/LibString.h"
#include "foundation/LinkList.h"
#include "help/xmlTagModifiers.h"
#include "platform/SupportDefs.h"

class xmlTag {
public:
    xmlTag();
    xmlTag(const xmlTag& other);
    virtual ~xmlTag();

    // Deep copy: name, contents, parent location, modifiers and a copy of every child.
    xmlTag& operator=(const xmlTag& other);

    // Tags compare by name, case-sensitive.
    bool operator==(const xmlTag& other) const;
    bool operator>(const xmlTag& other) const;

    void Clear();
    void SetName(const char* name);
    // Leading spaces and tabs of the tag's text are dropped; a space that follows a child
    // tag is kept, since it separates the child's text from what comes after it.
    void AddContent(const char& byte);
    void StripTrailingContent();
    void AddChild(const xmlTag& child);
    void SetParentLocation(const long& location);

    const LibString& Name() const { return fName; }
    const LibString& Contents() const { return fContents; }
    int32 ParentLocation() const { return fParentLocation; }
    // The list's cursor moves while it is walked, hence no const access.
    LinkList<xmlTag>& Children() { return fChildren; }
    xmlTagModifiers& Modifiers() { return fModifiers; }
    const xmlTagModifiers& Modifiers() const { return fModifiers; }

    virtual void PrintToStream();

private:
    friend class xmlParser;

    // Takes over a child the parser builds on the heap, sparing a deep copy per level;
    // false (the child deleted) when the list has no room for it.
    bool AdoptChild(xmlTag* child);

    LibString fName;
    LibString fContents;
    int32 fParentLocation;
    LinkList<xmlTag> fChildren;
    xmlTagModifiers fModifiers;
};
