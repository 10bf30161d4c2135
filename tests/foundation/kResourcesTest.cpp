/*
 * Writes resources with one kResources object in an inner scope, so that it is destroyed before a
 * second one, opened with 0, reads them back.
 */
#include "foundation/kResources.h"

#include "kits/app/Message.h"
#include "kits/storage/AppFileFixture.h"
#include "kits/support/TypeConstants.h"

#include <cstring>
#include <memory>

namespace {

using kResourcesTest = AppFileFixture;

TEST_F(kResourcesTest, NextIdIsTheSmallestFreeOne)
{
    struct Case {
        std::vector<int32> ids;
        int32 next;
    };
    // The answer is the lowest unused id from 0 up: {0, 1, 3} gives 2, and {5, -1} gives 0 because
    // negative ids do not count.
    const Case kCases[] = {{{}, 0}, {{0, 1, 3}, 2}, {{1, 2}, 0}, {{0, 1, 2}, 3}, {{5, -1}, 0}};
    for (const Case& c : kCases) {
        // A fresh copy for each row keeps the ids of earlier rows out.
        ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, fApp));
        {
            kResources resources(2);
            for (int32 id : c.ids)
                ASSERT_EQ(resources.AddResource(B_STRING_TYPE, id, "x", 2), B_OK);
            // Another type's ids do not count.
            ASSERT_EQ(resources.AddResource(B_RAW_TYPE, c.next, "x", 1), B_OK);
        }
        kResources resources(0);
        EXPECT_EQ(resources.GetNextId(B_STRING_TYPE), c.next) << c.ids.size() << " ids";
    }
}

TEST_F(kResourcesTest, NamedStrings)
{
    {
        kResources resources(2);
        EXPECT_FALSE(resources.HasString("greeting"));
        ASSERT_TRUE(resources.SetString("greeting", "hello"));
        ASSERT_TRUE(resources.SetString("other", "x"));
        ASSERT_TRUE(resources.SetString("greeting", "hello again"));
    }
    kResources resources(0);
    EXPECT_TRUE(resources.HasString("greeting"));
    EXPECT_STREQ(resources.GetString("greeting"), "hello again");
    // An absent name reads as an empty string, not null, so HasString is what tells it from an
    // empty value.
    EXPECT_STREQ(resources.GetString("absent"), "");
    EXPECT_EQ(resources.GetNextId(B_STRING_TYPE), 2) << "setting a name again adds no string";
    EXPECT_FALSE(resources.SetString("x", "read only"));
    EXPECT_TRUE(StillRuns());
}

} // namespace
