#include "foundation/LinkList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An element that counts its living instances, so that tests see what the list deletes.
struct Item {
    Item() { sLiving++; }
    explicit Item(int v) : value(v) { sLiving++; }
    Item(const Item& other) : value(other.value) { sLiving++; }
    ~Item() { sLiving--; }
    Item& operator=(const Item& other)
    {
        value = other.value;
        return *this;
    }
    bool operator==(const Item& other) const { return value == other.value; }
    bool operator>(const Item& other) const { return value > other.value; }

    int value = 0;
    static int sLiving;
};
int Item::sLiving = 0;

using List = LinkList<Item>;

class LinkListTest : public ::testing::Test {
protected:
    void SetUp() override { Item::sLiving = 0; }
    void TearDown() override { EXPECT_EQ(Item::sLiving, 0) << "elements leaked or lost"; }

    static void Fill(List& list, std::initializer_list<int> values)
    {
        for (int v : values)
            ASSERT_TRUE(list.Insert(new Item(v)));
    }

    // Walks the list with its cursor, then checks the links backward from the tail.
    static std::vector<int> Values(List& list)
    {
        std::vector<int> values;
        for (Item* e = list.First(); e; e = list.Next())
            values.push_back(e->value);
        std::vector<int> backward;
        for (long p = list.Size() - 1; p >= 0; p--) {
            Item* e = list.Get(p);
            if (e)
                backward.insert(backward.begin(), e->value);
        }
        EXPECT_EQ(values, backward);
        EXPECT_EQ(static_cast<int32>(values.size()), list.Size());
        return values;
    }
};

TEST_F(LinkListTest, EmptyList)
{
    List list;
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.Index(), -1);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Index(), 0);
    list.Clear();
    EXPECT_EQ(list.Index(), 0);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_FALSE(list.Position(0));
    EXPECT_FALSE(list.Remove());
    EXPECT_EQ(list.Next(), nullptr); // no cursor: nothing to step to
    EXPECT_FALSE(list.Insert(static_cast<Item*>(nullptr)));
    EXPECT_EQ(list.Size(), 0);
}

TEST_F(LinkListTest, InsertBefore)
{
    struct Case {
        std::initializer_list<int> start;
        long position;
        bool ok;
        std::vector<int> expected;
    };
    const Case kCases[] = {
        {{}, 0, true, {9}},
        {{}, 1, false, {}},
        {{1, 2, 3}, 0, true, {9, 1, 2, 3}},
        {{1, 2, 3}, 1, true, {1, 9, 2, 3}},
        {{1, 2, 3}, 2, true, {1, 2, 9, 3}},
        {{1, 2, 3}, 3, false, {1, 2, 3}}, // appending is not possible this way
        {{1, 2, 3}, -1, false, {1, 2, 3}},
    };
    for (const Case& c : kCases) {
        List list;
        Fill(list, c.start);
        Item* item = new Item(9);
        EXPECT_EQ(list.InsertBefore(item, c.position), c.ok) << c.position;
        if (c.ok && c.start.size() > 0) {
            // The cursor stands on the new element, at its position.
            EXPECT_EQ(list.Current(), item);
            EXPECT_EQ(list.Index(), c.position);
        }
        EXPECT_EQ(Values(list), c.expected) << c.position;
        if (!c.ok)
            delete item; // the caller kept it
    }
}

TEST_F(LinkListTest, RemoveMovesTheCursorBack)
{
    struct Case {
        long position;           // element removed
        int cursorValue;         // element the cursor stands on afterwards, 0 for none
        int32 index;             // cursor index afterwards
        int nextValue;           // what Next() then yields, 0 for nothing
        std::vector<int> remain; // the list afterwards
    };
    const Case kCases[] = {
        {0, 2, 0, 3, {2, 3, 4}}, // the head: cursor on the new head
        {1, 1, 0, 3, {1, 3, 4}}, // any other: cursor on the one before
        {3, 3, 2, 0, {1, 2, 3}}, // the tail
    };
    for (const Case& c : kCases) {
        List list;
        Fill(list, {1, 2, 3, 4});
        ASSERT_TRUE(list.Position(c.position));
        EXPECT_TRUE(list.Remove());
        ASSERT_NE(list.Current(), nullptr);
        EXPECT_EQ(list.Current()->value, c.cursorValue) << c.position;
        EXPECT_EQ(list.Index(), c.index) << c.position;
        Item* next = list.Next();
        EXPECT_EQ(next ? next->value : 0, c.nextValue) << c.position;
        EXPECT_EQ(Values(list), c.remain) << c.position;
    }

    List single;
    Fill(single, {5});
    single.First();
    EXPECT_TRUE(single.Remove());
    EXPECT_EQ(single.Size(), 0);
    EXPECT_EQ(single.Current(), nullptr);
    EXPECT_EQ(single.First(), nullptr);
    EXPECT_FALSE(single.Position(0));
    // Head and tail are gone too: a new element is both.
    Fill(single, {6});
    EXPECT_EQ(Values(single), std::vector<int>{6});
}

TEST_F(LinkListTest, RemoveDuringAWalkReachesEveryElement)
{
    List list;
    Fill(list, {1, 2, 2, 3, 2, 4});
    std::vector<int> seen;
    for (Item* e = list.First(); e; e = list.Next()) {
        seen.push_back(e->value);
        if (e->value == 2 && list.Index() > 0)
            list.Remove();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3, 2, 4}));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 4}));
}

TEST_F(LinkListTest, RemoveByKey)
{
    struct Case {
        std::initializer_list<int> start;
        int key;
        bool all;
        std::vector<int> remain;
    };
    const Case kCases[] = {
        {{2, 1, 2, 2, 3}, 2, false, {1, 2, 2, 3}},
        {{2, 1, 2, 2, 3}, 2, true, {1, 3}},
        {{2, 2, 2}, 2, true, {}},
        {{1, 3}, 2, true, {1, 3}},
        {{}, 2, true, {}},
    };
    for (const Case& c : kCases) {
        List list;
        Fill(list, c.start);
        Item key(c.key);
        list.Remove(&key, c.all);
        EXPECT_EQ(key.value, c.key); // only compared
        EXPECT_EQ(Values(list), c.remain);
    }

    // The key may be one of the list's own elements.
    List list;
    Fill(list, {7, 1, 7, 7});
    list.Remove(list.Get(2L), true);
    EXPECT_EQ(Values(list), std::vector<int>{1});
}

TEST_F(LinkListTest, SearchesSetTheCursor)
{
    List list;
    Fill(list, {4, 5, 6});
    Item five(5), missing(9);
    Item* found = list.Get(&five);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 5);
    EXPECT_EQ(list.Index(), 1);
    EXPECT_EQ(list.Next()->value, 6);

    EXPECT_EQ(list.Get(&missing), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.Index(), -1);

    EXPECT_TRUE(list.InList(&five));
    EXPECT_EQ(list.Index(), 1);
    EXPECT_FALSE(list.InList(&missing));
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.Index(), -1);

    // A failed Get(position) leaves the cursor where it was.
    ASSERT_NE(list.Get(2L), nullptr);
    EXPECT_EQ(list.Get(3L), nullptr);
    EXPECT_EQ(list.Index(), 2);
    EXPECT_EQ(list.Current()->value, 6);

    EXPECT_TRUE(list.SortCompare(list.Get(2L), list.Get(0L)));
    EXPECT_FALSE(list.SortCompare(list.Get(0L), list.Get(2L)));
}

TEST_F(LinkListTest, PositionReachesEveryElementFromEveryCursor)
{
    List list;
    Fill(list, {0, 1, 2, 3, 4, 5, 6});
    // From no cursor, and from every cursor position, to every position: each of the
    // three walks (cursor, head, tail) gets used.
    for (long from = -1; from < list.Size(); from++) {
        for (long to = 0; to < list.Size(); to++) {
            if (from < 0)
                list.Get(static_cast<const Item*>(nullptr)); // cursor null, index -1
            else
                ASSERT_TRUE(list.Position(from));
            ASSERT_TRUE(list.Position(to)) << from << " -> " << to;
            EXPECT_EQ(list.Index(), to);
            EXPECT_EQ(list.Current()->value, to) << from << " -> " << to;
        }
    }
    list.Position(3);
    EXPECT_FALSE(list.Position(7));
    EXPECT_FALSE(list.Position(-1));
    EXPECT_EQ(list.Index(), 3);
    EXPECT_EQ(list.Current()->value, 3);
}

TEST_F(LinkListTest, InsertDuringAWalkIsReached)
{
    List list;
    Fill(list, {1, 2});
    std::vector<int> seen;
    for (Item* e = list.First(); e; e = list.Next()) {
        seen.push_back(e->value);
        if (e->value == 1)
            list.Insert(new Item(3));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(LinkListTest, CopiesAreDeep)
{
    List a, b;
    Fill(a, {8});
    Fill(b, {1, 2, 3});
    a = b;
    EXPECT_EQ(Item::sLiving, 6);
    EXPECT_EQ(b.Index(), 3); // b's cursor ends past its last element
    EXPECT_EQ(b.Current(), nullptr);
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(a.Get(0L), b.Get(0L));

    auto& alias = a;
    a = alias;
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 3}));

    // Appending a list to itself doubles it once.
    a.Insert(a);
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 3, 1, 2, 3}));

    // Copy construction leaves the source's cursor alone.
    b.Position(1);
    List c(b);
    EXPECT_EQ(b.Index(), 1);
    EXPECT_EQ(Values(c), (std::vector<int>{1, 2, 3}));
}

} // namespace
