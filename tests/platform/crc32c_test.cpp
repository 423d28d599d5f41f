// The checksum that tells a whole journal record from a torn one.
#include "platform/crc32c.h"

#include <gtest/gtest.h>

using namespace qiv;

TEST(Crc32c, KnownValuesAndContinuation)
{
    EXPECT_EQ(crc32c::of(""), 0u);
    EXPECT_EQ(crc32c::of("123456789"), 0xE3069283u);
    EXPECT_EQ(crc32c::extend(crc32c::of("12345"), "6789"), 0xE3069283u);
    EXPECT_NE(crc32c::of("123456788"), 0xE3069283u);
}
