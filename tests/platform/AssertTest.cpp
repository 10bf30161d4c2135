/*
 * Checks that a false PULSARION_ASSERT ends the process, printing its expression.
 */
#include "platform/SupportDefs.h"

#include <gtest/gtest.h>

TEST(Assert, FailureAbortsEvenInReleaseBuilds)
{
    EXPECT_DEATH(PULSARION_ASSERT(1 + 1 == 3), "assertion failed: 1 \\+ 1 == 3");
}
