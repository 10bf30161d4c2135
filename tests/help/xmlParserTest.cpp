/*
 * Checks the help text parser by writing small texts to scratch files, parsing them and comparing
 * the resulting tag trees as text. The fixture writes the files and removes them when a test ends;
 * the parser opens a file by its path. FindTag fills a tag with its modifiers, contents and
 * children, which Describe turns into one line and Depth measures. Searches on one parser share
 * its reading position, so their order within a test matters: a later search sees just what the
 * earlier ones have not read.
 */
#include "help/xmlParser.h"
#include "help/xmlTag.h"
#include "help/xmlTagModifiers.h"

#include "kits/support/TypeConstants.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Writes help texts to scratch files that live as long as the fixture.
class HelpFiles : public testing::Test {
protected:
    ~HelpFiles() override
    {
        for (const std::string& path : fPaths)
            unlink(path.c_str());
    }

    // Returns the path by value. Callers pass c_str() of this temporary, which is good only until
    // the end of the full expression, here the constructor or Open call.
    std::string Write(const std::string& text)
    {
        std::string path = testing::TempDir() + "help_XXXXXX";
        // mkstemp replaces the six X characters in place, so it needs the string's own writable
        // buffer; the name is final only after this call.
        int fd = mkstemp(path.data());
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
            close(fd);
        }
        fPaths.push_back(path);
        return path;
    }

private:
    std::vector<std::string> fPaths;
};

// A tree as one line: NAME[key=value;...]{contents}(@location CHILD)...
std::string Describe(xmlTag& tag)
{
    std::string text = static_cast<const char*>(tag.Name());
    xmlTagModifiers& modifiers = tag.Modifiers();
    std::string fields;
    for (int32 i = 0; i < modifiers.CountNames(B_STRING_TYPE); i++) {
        const char* name = NULL;
        type_code type = 0;
        int32 count = 0;
        modifiers.GetInfo(B_STRING_TYPE, i, &name, &type, &count);
        // A name can hold several values: <A k='1' k='2'> gives one name with count 2, printed as
        // k=1;k=2.
        for (int32 j = 0; j < count; j++) {
            const char* value = NULL;
            modifiers.FindString(name, j, &value);
            fields += (fields.empty() ? "" : ";") + std::string(name) + "=" + value;
        }
    }
    if (!fields.empty())
        text += "[" + fields + "]";
    text += "{" + std::string(static_cast<const char*>(tag.Contents())) + "}";
    LinkList<xmlTag>& children = tag.Children();
    // First and Next move a position kept in the list itself. The recursion walks the child's own
    // list, so this walk is not disturbed. For "hello <B>big</B> world" the location is 6, the
    // length of "hello " before the child.
    for (xmlTag* child = children.First(); child != NULL; child = children.Next())
        text += "(@" + std::to_string(child->ParentLocation()) + " " + Describe(*child) + ")";
    return text;
}

// Counts levels, the tag itself included: a tag without children gives 1, and each parent adds 1
// to its deepest child.
int32 Depth(xmlTag& tag)
{
    int32 deepest = 0;
    LinkList<xmlTag>& children = tag.Children();
    for (xmlTag* child = children.First(); child != NULL; child = children.Next())
        deepest = std::max(deepest, Depth(*child));
    return deepest + 1;
}

// The label also becomes the test's name, so two labels must still differ once their punctuation
// is replaced by underscores.
struct TreeCase {
    const char* label;
    std::string text;
    std::string find;
    std::string tree;
};

const std::string kLongName(100, 'N');
// Names and values are cut at the same limit. The cases need kMaxNameLength to be below 100, the
// length of the long name, or the name is not cut.
const std::string kCutName(xmlParser::kMaxNameLength, 'N');
const std::string kLongValue(200, 'v');
const std::string kCutValue(xmlParser::kMaxNameLength, 'v');
// The piece boundary falls right behind the 1023rd byte of a line.
const std::string kFillToBoundary(xmlParser::kPieceLength - 4, 'x');

// In the row with <BR />, the space makes BR an open tag: it takes b and is closed by </P>, then c
// goes to P, which </Q> closes. That gives P{ac}(@1 BR{b}).
const TreeCase kTreeCases[] = {
    {"a child keeps its place in the parent's text", "x <A>hello <B>big</B> world</A>", "A",
     "A{hello  world}(@6 B{big})"},
    {"single-quoted values keep their spaces", "<A k='v w' n=3>t</A>", "A", "A[k=v w;n=3]{t}"},
    {"double-quoted values too", "<A k=\"v w\" n=3>t</A>", "A", "A[k=v w;n=3]{t}"},
    {"a repeated modifier holds every value", "<A k='1' k='2'>", "A", "A[k=1;k=2]{}"},
    {"lines join without a separator", "<A>one\ntwo</A>", "A", "A{onetwo}"},
    {"empty lines are passed over", "<A>one\n\n\ntwo</A>", "A", "A{onetwo}"},
    {"an empty tag is only its name", "<P>a<BR/>b</P>", "P", "P{ab}(@1 BR{})"},
    {"a declaration is passed over", "<?xml version='1.0'?><A>x</A>", "A", "A{x}"},
    {"so is a note", "<! note ><A>x</A>", "A", "A{x}"},
    {"a note within the text leaves the text whole", "<A>a<! note >b</A>", "A", "A{ab}"},
    {"the first closing tag closes, whatever its name", "<A>x</B>y</A>", "A", "A{x}"},
    {"a closing tag is read through its '>'", "<P><B>b</B >c</P>", "P", "P{c}(@0 B{b})"},
    {"surrounding white space is dropped", "<A>   x  \t</A>", "A", "A{x}"},
    {"a space after a leading child stays", "<PAGE NAME=n><B>Note:</B> text</PAGE>", "PAGE",
     "PAGE[NAME=n]{ text}(@0 B{Note:})"},
    {"a space after an empty tag's name makes it an ordinary tag", "<P>a<BR />b</P>c</Q>", "P",
     "P{ac}(@1 BR{b})"},
    {"an unquoted value ends at a space, not at a tab", "<A k=a\tb n=c d>", "A", "A[k=a\tb;n=c]{}"},
    {"an '=' inside a value is not stored", "<A u='a=b' v=x=y>", "A", "A[u=ab;v=xy]{}"},
    {"no value is empty", "<A k='' n=1>", "A", "A[k=' n1]{}"},
    {"a modifier without '=' is dropped", "<A flag>x</A>", "A", "A{x}"},
    {"other tags and their text are passed over", "<B>b<A>in b</A></B><A>second</A>", "A",
     "A{in b}"},
    {"children nest", "<C><E PAGE=p VIEW=w/v>T<E PAGE=q>S</E></E></C>", "C",
     "C{}(@0 E[PAGE=p;VIEW=w/v]{T}(@1 E[PAGE=q]{S}))"},
    {"the end of the file closes every open tag", "<A>a <B>b ", "A", "A{a}(@2 B{b})"},
    {"a name cut short by the end of the file counts", "<A", "A", "A{}"},
    {"a long tag name is cut", "<" + kLongName + ">x</" + kLongName + ">", kCutName,
     kCutName + "{x}"},
    {"a long modifier is cut, the next one read", "<A " + kLongName + "='" + kLongValue + "' n=2>",
     "A", "A[" + kCutName + "=" + kCutValue + ";n=2]{}"},
    {"a closing tag split over two pieces still closes", "<A>" + kFillToBoundary + "</A>tail", "A",
     "A{" + kFillToBoundary + "}"},
    {"a closing tag split over two lines still closes", "<A>x<\n/A>y</Q>", "A", "A{x}"},
    {"a quote split over two lines still quotes", "<A k=\n'v w'>", "A", "A[k=v w]{}"},
    {"a child split over two lines", "<A>a<\nB>b</B></A>", "A", "A{a}(@1 B{b})"},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TreeCase& c, std::ostream* out)
{
    *out << c.label;
}

class TreeTest : public HelpFiles, public testing::WithParamInterface<TreeCase> {};

TEST_P(TreeTest, FindTagBuildsTheTree)
{
    const TreeCase& c = GetParam();
    xmlParser parser(Write(c.text).c_str());
    ASSERT_TRUE(parser.IsValid());
    xmlTag tag;
    ASSERT_TRUE(parser.FindTag(c.find.c_str(), tag));
    EXPECT_EQ(Describe(tag), c.tree);
}

INSTANTIATE_TEST_SUITE_P(HelpTexts, TreeTest, testing::ValuesIn(kTreeCases),
                         [](const testing::TestParamInfo<TreeCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // everything else in the label becomes an underscore.
                             std::string name = info.param.label;
                             for (char& c : name) {
                                 // isalnum is undefined for negative values other than EOF, and a
                                 // plain char may be negative; the cast avoids them.
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

struct NextTagCase {
    const char* text;
    bool found;
    const char* name;
    bool hasModifiers;
};

TEST_F(HelpFiles, NextTagReportsNameAndModifiers)
{
    // A slash counts as part of the name, leading or trailing, as in /A and BR/. Declarations and
    // notes are passed over. In < A> the name is empty but a space follows it, so the result is
    // false with modifiers reported.
    const NextTagCase cases[] = {
        {"text <A>", true, "A", false},      {"<A k=1>", true, "A", true},
        {"<A\tk>", true, "A", true},         {"<BR/>", true, "BR/", false},
        {"</A>", true, "/A", false},         {"<?xml v='1'?> <! x ><!><B>", true, "B", false},
        {"<?xml v='1'?>", false, "", false}, {"< A>", false, "", true},
        {"no tag at all", false, "", false},
    };
    for (const NextTagCase& c : cases) {
        SCOPED_TRACE(c.text);
        xmlParser parser(Write(c.text).c_str());
        char name[xmlParser::kMaxNameLength + 1];
        // Starts as the opposite of the expected value, so the check passes only if NextTag sets
        // it.
        bool hasModifiers = !c.hasModifiers;
        EXPECT_EQ(parser.NextTag(name, hasModifiers), c.found);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(hasModifiers, c.hasModifiers);
    }
}

TEST_F(HelpFiles, SearchesGoForwardUntilRewound)
{
    xmlParser parser(Write("<B>x</B><A>first</A><A>second</A>").c_str());
    xmlTag tag;
    // Each search continues behind the tag found last, so the same name gives first and then
    // second.
    ASSERT_TRUE(parser.FindTag("A", tag));
    EXPECT_EQ(Describe(tag), "A{first}");
    ASSERT_TRUE(parser.FindTag("A", tag));
    EXPECT_EQ(Describe(tag), "A{second}");

    // A missing name reads to the end; what was read before is not looked at again.
    EXPECT_FALSE(parser.FindTag("Z", tag));
    // A failed search also clears the tag, which still held second from the call before.
    EXPECT_EQ(Describe(tag), "{}");
    EXPECT_FALSE(parser.FindTag("A", tag));
    EXPECT_FALSE(parser.FindTag("B", tag));

    parser.Rewind();
    ASSERT_TRUE(parser.FindTag("A", tag));
    EXPECT_EQ(Describe(tag), "A{first}");
}

TEST_F(HelpFiles, OpeningAnotherFileForgetsTheFirst)
{
    xmlParser parser(Write("<A>x</A><B>stale</B>").c_str());
    xmlTag tag;
    ASSERT_TRUE(parser.FindTag("A", tag));
    // B follows A unread in the first file at this point. Finding it below would mean that text of
    // the old file outlived Open.
    ASSERT_TRUE(parser.Open(Write("<C>c</C>").c_str()));
    EXPECT_FALSE(parser.FindTag("B", tag));

    parser.Close();
    EXPECT_FALSE(parser.IsValid());
    EXPECT_FALSE(parser.FindTag("C", tag));
}

TEST_F(HelpFiles, WithoutAFileEveryReadFails)
{
    xmlParser parser((testing::TempDir() + "no_such_file.help").c_str());
    EXPECT_FALSE(parser.IsValid());
    EXPECT_FALSE(parser.ReadLine());
    EXPECT_FALSE(parser.Advance());
    parser.Rewind();
    xmlTag tag;
    EXPECT_FALSE(parser.FindTag("A", tag));

    xmlParser empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.FindTag("A", tag));
}

TEST_F(HelpFiles, DeepNestingIsCutAndTheFileReadOn)
{
    const int levels = 5000;
    std::string text = "<A>";
    for (int i = 0; i < levels; i++)
        text += "<D k=v>";
    text += "deep";
    for (int i = 0; i < levels; i++)
        text += "</D>";
    text += "tail</A><Z>z</Z>";
    // The same, never closed.
    std::string open = "<A>";
    for (int i = 0; i < levels; i++)
        open += "<D>";

    xmlParser parser(Write(text).c_str());
    xmlTag tag;
    ASSERT_TRUE(parser.FindTag("A", tag));
    // A is level 1, so the tree keeps kMaxTagDepth - 1 levels of D below it; deeper tags get no
    // node.
    EXPECT_EQ(Depth(tag), xmlParser::kMaxTagDepth);
    // The closing tags of the cut levels still have to be matched. Otherwise an early </D> would
    // close A, and tail would not land in its contents.
    EXPECT_STREQ(tag.Contents(), "tail");
    ASSERT_TRUE(parser.FindTag("Z", tag));
    EXPECT_EQ(Describe(tag), "Z{z}");

    ASSERT_TRUE(parser.Open(Write(open).c_str()));
    ASSERT_TRUE(parser.FindTag("A", tag));
    EXPECT_EQ(Depth(tag), xmlParser::kMaxTagDepth);
}

TEST_F(HelpFiles, TagsCopyDeeplyAndCompareByName)
{
    xmlParser parser(Write("<A k=v>a<B>b<C>c</C></B></A>").c_str());
    xmlTag tag;
    ASSERT_TRUE(parser.FindTag("A", tag));
    xmlTag copy(tag);
    xmlTag assigned;
    assigned = tag;
    xmlTag& same = assigned;
    assigned = same;
    // A tag may take the value of one of its own descendants.
    xmlTag descended(tag);
    // The source is owned by the target, so the assignment must not destroy the old children
    // before it has read them.
    descended = *descended.Children().First();
    EXPECT_EQ(Describe(descended), "B{b}(@1 C{c})");
    // The location comes along with the value: 1, the length of "a" in the old parent.
    EXPECT_EQ(descended.ParentLocation(), 1);
    // Clearing the source after copying shows that modifiers and nested children were duplicated,
    // not shared.
    tag.Clear();
    EXPECT_EQ(Describe(tag), "{}");
    EXPECT_EQ(Describe(copy), "A[k=v]{a}(@1 B{b}(@1 C{c}))");
    EXPECT_EQ(Describe(assigned), Describe(copy));

    xmlTag added;
    added.SetName("P");
    added.AddChild(copy);
    // AddChild stores a copy, so clearing the argument leaves the added child complete.
    copy.Clear();
    EXPECT_EQ(Describe(added), "P{}(@0 A[k=v]{a}(@1 B{b}(@1 C{c})))");

    xmlTag a, b, a2;
    a.SetName("a");
    b.SetName("b");
    a2.SetName("a");
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a > a2);
    EXPECT_FALSE(a.Modifiers() == a.Modifiers());
}

TEST_F(HelpFiles, DumpsGoToStandardError)
{
    xmlParser parser(Write("<A k=v>x</A>\n").c_str());
    xmlTag tag;
    ASSERT_TRUE(parser.FindTag("A", tag));
    testing::internal::CaptureStderr();
    parser.PrintToStream();
    tag.PrintToStream();
    std::string dump = testing::internal::GetCapturedStderr();
    // The line is counted from 1 and the column from 0: the text has 12 characters and reading
    // stopped on the last '>', at index 11. The newline is not part of the buffer. StartsWith
    // leaves the rest of the tag's dump unchecked.
    EXPECT_THAT(dump, testing::StartsWith("xmlParser: line 1, column 11\nbuffer <<A k=v>x</A>>\n"
                                          "xmlTag: <A>\n\tcontents <x>\n\tParent Local : 0\n"));
}

} // namespace
