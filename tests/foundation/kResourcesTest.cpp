#include "foundation/kResources.h"

#include "kits/app/Message.h"
#include "kits/support/TypeConstants.h"
#include "kits/interface/Bitmap.h"
#include "kits/storage/AppFileFixture.h"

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
    const Case kCases[] = {{{}, 0}, {{0, 1, 3}, 2}, {{1, 2}, 0}, {{0, 1, 2}, 3}, {{5, -1}, 0}};
    for (const Case& c : kCases) {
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
    EXPECT_STREQ(resources.GetString("absent"), "");
    EXPECT_EQ(resources.GetNextId(B_STRING_TYPE), 2) << "setting a name again adds no string";
    EXPECT_FALSE(resources.SetString("x", "read only"));
    EXPECT_TRUE(StillRuns());
}

TEST_F(kResourcesTest, BitmapsFromTheirArchives)
{
    BBitmap icon(BRect(0, 0, 3, 1), B_RGB32);
    ASSERT_TRUE(icon.IsValid());
    for (int32 i = 0; i < icon.BitsLength(); i++)
        static_cast<uint8*>(icon.Bits())[i] = static_cast<uint8>(i * 7);
    BMessage archive;
    ASSERT_EQ(icon.Archive(&archive), B_OK);
    std::string flat;
    ASSERT_EQ(archive.Flatten(&flat), B_OK);
    {
        kResources resources(2);
        ASSERT_EQ(resources.AddResource('BBMP', 1, flat.data(), flat.size(), "icon"), B_OK);
        ASSERT_EQ(resources.AddResource('BBMP', 2, "not an archive", 14, "damaged"), B_OK);
    }
    kResources resources(0);
    std::unique_ptr<BBitmap> back(resources.GetBitmap("icon"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Bounds(), icon.Bounds());
    EXPECT_EQ(back->ColorSpace(), B_RGB32);
    ASSERT_EQ(back->BitsLength(), icon.BitsLength());
    EXPECT_EQ(memcmp(back->Bits(), icon.Bits(), icon.BitsLength()), 0);
    EXPECT_EQ(resources.GetBitmap("damaged"), nullptr);
    EXPECT_EQ(resources.GetBitmap("absent"), nullptr);
}

} // namespace
