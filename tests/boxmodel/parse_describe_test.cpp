// SPDX-License-Identifier: Apache-2.0
// Texts of the kept values, as the dump tool prints them.
#include <gtest/gtest.h>

#include <string>

#include "tests/boxmodel/BoxBuilder.h"
#include "tools/dump/FieldsText.h"
#include "tests/boxmodel/ParsedFile.h"

using namespace fixture;

// The text is made from the box object alone, so values that parsing puts in the sample record, as
// for s263, do not show up here.
TEST(DescribeFields, EachClassWritesWhatItKeeps)
{
    // The mvhd row is built with version 1 and flags 0xabcdef yet prints zeros, because that box
    // does not keep them. The samr rate is 16.16 fixed point: the upper half of 0x1f400000 is
    // 0x1f40, or 8000.
    const struct Case {
        std::string strBytes;
        const char* pszText;
    } cases[] = {
        {FullBox("tkhd", 1, 0x00000f), "version 1 flags 0x00000f"},
        {FullBox("stsz", 0, 0x8000ff, Zeros(8)), "version 0 flags 0x8000ff"},
        {FullBox("mvhd", 1, 0xabcdef), "version 0 flags 0x000000"},
        {Box("samr", Zeros(6) + U16(1) + Zeros(16) + U32(0x1f400000)), "data_reference_index 1 sample_rate 8000"},
        {Box("s263", Zeros(78)), ""},
        {Box("d263", Zeros(7)), ""},
        {Box("moov"), ""},
    };
    for (const Case& c : cases) {
        CParsedBox parsed(c.strBytes);
        // The type code sits in bytes 4 to 7, after the 32-bit size, so a failure names its box.
        EXPECT_EQ(DescribeBoxFields(parsed.m_pBox), c.pszText) << c.strBytes.substr(4, 4);
    }
    EXPECT_EQ(DescribeBoxFields(nullptr), "");
}

TEST(DescribeFields, SampleInfoListsEveryGroup)
{
    EXPECT_EQ(DescribeSampleInfo(nullptr), "no sample table record");

    CSampleInfo empty;
    EXPECT_EQ(DescribeSampleInfo(&empty),
              "sample_size 0 sample_count 0 stored 0\n"
              "sample_to_chunk entry_count 0 stored 0\n"
              "chunk_count 0 stored 0\n"
              "visual none");

    // Seven sizes are two more than the text lists, so the line must end in dots.
    std::string strSizes;
    for (uint32_t i = 1; i <= 7; ++i) strSizes += U32(i * 10);
    std::string strVisual = Box("s263", Zeros(6) + U16(1) + Zeros(16) + U16(176) + U16(144) + Zeros(50));
    // The co64 box claims 0x7fffffff entries but holds one, so count and stored differ. That
    // entry's words are 1 and 0x1000, and the text shows the low one, 4096.
    CParsedBytes scan(Box("stbl", FullBox("stsd", 0, 0, U32(1) + strVisual) +
                                      FullBox("stsz", 0, 0, U32(0) + U32(7) + strSizes) +
                                      FullBox("stsc", 0, 0, U32(2) + U32(1) + U32(5) + U32(1) + U32(3) + U32(2) + U32(1)) +
                                      FullBox("co64", 0, 0, U32(0x7fffffff) + U32(1) + U32(0x1000))) +
                      Box("free"));
    EXPECT_EQ(DescribeSampleInfo(scan.Info()),
              "sample_size 0 sample_count 7 stored 7: 10 20 30 40 50 ...\n"
              "sample_to_chunk entry_count 2 stored 2: (1 5 1) (3 2 1)\n"
              "chunk_count 2147483647 stored 1: 4096\n"
              "visual data_reference_index 1 width 176 height 144");
}
