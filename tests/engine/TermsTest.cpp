/*
 * Pins down the edges of the engine's bit helpers and release functions: positions past 7, words
 * with high bits set, and pointers that are null or already released.
 */
#include "Engine.h"

#include <gtest/gtest.h>

TEST(BitOps, GetBitReadsOnlyPositionsZeroToSeven)
{
    struct Case { uint32_t word; uint8_t pos; uint8_t want; };
    const Case cases[] = {
        {0x01, 0, 1}, {0x80, 7, 1}, {0x7F, 7, 0}, {0xFFFFFFFF, 8, 0},
        {0x100, 8, 0}, {0xFFFFFFFF, 31, 0}, {0xFFFFFFFF, 255, 0}, {0xFE, 0, 0},
    };
    // The cast makes the position print as a number; a uint8_t would be streamed as a character.
    for (const Case& c : cases)
        EXPECT_EQ(GetBit(c.word, c.pos), c.want) << c.word << " pos " << int(c.pos);
}

TEST(BitOps, CountBitsScansTheLowByteOnly)
{
    EXPECT_EQ(CountBits(0, 0), 8);
    EXPECT_EQ(CountBits(0, 1), 0);
    EXPECT_EQ(CountBits(255, 1), 8);
    EXPECT_EQ(CountBits(256, 1), 0);
    EXPECT_EQ(CountBits(0xFFFFFF00u, 0), 8);
    // 0xB5 is 10110101: five ones here and three zeros below, together the eight positions
    // scanned.
    EXPECT_EQ(CountBits(0xB5, 1), 5);
    EXPECT_EQ(CountBits(0xB5, 0), 3);
}

TEST(BitOps, SetBitChangesOneLowBitAndNothingElse)
{
    struct Case { uint32_t word; uint8_t pos; uint8_t bit; uint32_t want; };
    const Case cases[] = {
        {0, 0, 1, 1}, {0xFF, 7, 0, 0x7F}, {0x7F, 7, 1, 0xFF},
        {0x12345678, 8, 1, 0x12345678}, {0x12345678, 9, 0, 0x12345678},
        {0, 3, 3, 8},   // only bit 0 of the value counts
        {8, 3, 2, 0},
        {0xFFFFFF00, 2, 1, 0xFFFFFF04},
    };
    for (const Case& c : cases) {
        // SetBit writes into its argument, so a copy keeps the original word for the failure
        // message.
        uint32_t w = c.word;
        SetBit(w, c.pos, c.bit);
        EXPECT_EQ(w, c.want) << std::hex << c.word << " pos " << int(c.pos);
    }
}

TEST(BitOps, EqualBitsIsTheComplementOfXor)
{
    EXPECT_EQ(EqualBits(0x1234u, 0x1234u), 0xFFFFFFFFu);
    // 5 ^ 4 is 1, so only bit 0 of the result is clear: a set bit marks a position where the
    // operands agree.
    EXPECT_EQ(EqualBits(5u, 4u), 0xFFFFFFFEu);
    EXPECT_EQ(EqualBits(0u, 0xFFFFFFFFu), 0u);
}

TEST(BitOps, VariableOneIsTheHighestUsedBit)
{
    // KolPer = 8: x1 is bit 7, x8 bit 0; KolPer = 2: x1 is bit 1, x2 bit 0.
    uint32_t w = 0;
    SetBit(w, 8 - 1, 1);
    EXPECT_EQ(w, 0x80u);
    // Without the reset, bit 7 would remain and the result would be 0x82.
    w = 0;
    SetBit(w, 2 - 1, 1);
    EXPECT_EQ(w, 2u);
}

TEST(Release, FreeArrayAndFreeGroupTableAreSafeTwiceAndOnNull)
{
    TTerm* a = nullptr;
    FreeArray(a);
    EXPECT_EQ(a, nullptr);
    a = new TTerm[3];
    FreeArray(a);
    EXPECT_EQ(a, nullptr);
    // Relies on the previous call having nulled the caller's pointer.
    FreeArray(a);

    // The call passes no row count, so GroupCount must match the three rows allocated below.
    GroupCount = 3;
    uint8_t** t = nullptr;
    FreeGroupTable(t);
    EXPECT_EQ(t, nullptr);
    t = new uint8_t*[3];
    t[0] = new uint8_t[4];
    t[1] = nullptr;  // a missing row is skipped
    t[2] = new uint8_t[4];
    FreeGroupTable(t);
    EXPECT_EQ(t, nullptr);
    FreeGroupTable(t);
}
