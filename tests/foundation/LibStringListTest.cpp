/*
 * Checks LibStringList as an ordered list of strings that can be loaded from and stored into the
 * string fields of a BMessage. Fill loads a list and Texts reads it back through First and Next,
 * so comparing the two also checks the order. Texts moves the list's cursor, which matters to
 * calls that work on the current element, such as Index and Remove without arguments.
 */
#include "foundation/LibStringList.h"

#include "kits/app/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(LibStringList& list)
{
    std::vector<std::string> texts;
    for (LibString* s = list.First(); s; s = list.Next())
        texts.push_back(static_cast<const char*>(*s));
    return texts;
}

LibStringList& Fill(LibStringList& list, std::initializer_list<const char*> texts)
{
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    for (const char* t : texts)
        EXPECT_TRUE(list.Add(t));
    return list;
}

TEST(LibStringListTest, SetToReplacesOnlyWhenTheFieldIsThere)
{
    BMessage message('test');
    message.AddString("lang", "en");
    message.AddString("lang", "de");
    message.AddString("lang", "fr");
    message.AddString("other", "x");
    message.AddInt32("number", 3);

    struct Case {
        const char* name;
        std::vector<std::string> expected;
    };
    const Case kCases[] = {
        {"lang", {"en", "de", "fr"}},
        {"missing", {"old"}},
        {"number", {"old"}}, // not a string field
    };
    for (const Case& c : kCases) {
        LibStringList list;
        // The old element tells a replaced list from one left alone.
        Fill(list, {"old"});
        list.SetTo(message, c.name);
        EXPECT_EQ(Texts(list), c.expected) << c.name;
    }

    LibStringList appended;
    Fill(appended, {"old"});
    // Append keeps "old" and puts the field's strings behind it, where SetTo would have dropped
    // it.
    appended.Append(message, "lang");
    EXPECT_EQ(Texts(appended), (std::vector<std::string>{"old", "en", "de", "fr"}));
}

TEST(LibStringListTest, GetFromAddsInListOrder)
{
    LibStringList list;
    Fill(list, {"b", "a", "c"});
    BMessage message;
    // An entry already in the field shows that GetFrom adds behind it instead of replacing it.
    message.AddString("types", "first");
    list.GetFrom(message, "types");
    const char* expected[] = {"first", "b", "a", "c"};
    for (int32 i = 0; i < 4; i++) {
        const char* s = nullptr;
        ASSERT_EQ(message.FindString("types", i, &s), B_OK);
        EXPECT_STREQ(s, expected[i]);
    }
    // Index 4 is one past the four expected entries, so a surplus string would show.
    EXPECT_FALSE(message.HasString("types", 4));

    // Back again: the same texts in the same order.
    LibStringList back;
    back.SetTo(message, "types");
    EXPECT_EQ(Texts(back), (std::vector<std::string>{"first", "b", "a", "c"}));
}

TEST(LibStringListTest, SearchAndRemove)
{
    LibStringList list;
    Fill(list, {"Apple", "apricot", "banana", "apple"});

    EXPECT_TRUE(list.InList("banana"));
    EXPECT_EQ(list.Index(), 2); // the cursor stands on it
    EXPECT_FALSE(list.InList("Banana"));
    // A failed search leaves no current element behind; "Banana" misses because InList heeds case.
    EXPECT_EQ(list.Index(), -1);

    struct Case {
        const char* text;
        bool ignoreCase;
        int count;
        int found; // index of the element found, -1 for none
    };
    // A count of -1 compares whole strings, so "app" finds nothing, while a positive count
    // compares that many leading bytes. The first match in list order wins: "apple" gives index 3
    // with case but 0 without, where "Apple" comes first.
    const Case kCases[] = {
        {"apple", false, -1, 3}, {"apple", true, -1, 0},  {"APPLE", false, -1, -1},
        {"ap", false, 2, 1},     {"ap", true, 2, 0},      {"app", false, -1, -1},
        {"ban", false, 3, 2},    {"cherry", true, 3, -1},
    };
    for (const Case& c : kCases) {
        LibString* e = list.Find(c.text, c.ignoreCase, c.count);
        if (c.found < 0) {
            EXPECT_EQ(e, nullptr) << c.text;
        } else {
            ASSERT_NE(e, nullptr) << c.text;
            // Compares pointers: Find hands out the list's own element, not a copy.
            EXPECT_EQ(e, list.Get(static_cast<long>(c.found))) << c.text;
        }
    }

    // Takes out the exact match and leaves "Apple" in place.
    list.Remove("apple");
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Apple", "apricot", "banana"}));
    list.Remove(LibString("Apple"));
    list.Remove("missing");
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"apricot", "banana"}));
    // The list's own removal by cursor stays reachable.
    list.First();
    // Texts has walked the list to its end, so First is needed to put the cursor on "apricot", the
    // element removed here.
    EXPECT_TRUE(list.Remove());
    EXPECT_EQ(Texts(list), std::vector<std::string>{"banana"});
}

TEST(LibStringListTest, CopiesAndPrint)
{
    LibStringList list;
    Fill(list, {"x", "y"});
    LibStringList copy(list);
    // Growing the copy must leave the original at two elements.
    copy.Add("z");
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Texts(copy), (std::vector<std::string>{"x", "y", "z"}));

    ::testing::internal::CaptureStderr();
    list.PrintToStream();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "LibString:: <x>, buffer 2\nLibString:: <y>, buffer 2\n");
}

} // namespace
