/*
 * Stores a small bitmap's flattened archive as a resource, reads it back through a second object
 * and checks that bounds, colour space and bytes match, while damaged and missing entries give
 * null.
 */
#include "foundation/kResources.h"

#include "kits/app/Message.h"
#include "kits/interface/Bitmap.h"
#include "kits/storage/AppFileFixture.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using kResourcesTest = AppFileFixture;

TEST_F(kResourcesTest, BitmapsFromTheirArchives)
{
    BBitmap icon(BRect(0, 0, 3, 1), B_RGB32);
    ASSERT_TRUE(icon.IsValid());
    // Each byte differs from the one before it, so a shifted or blank copy fails the memcmp below.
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
    // The object that wrote the entries has been destroyed by now, so nothing is read from its
    // memory.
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
