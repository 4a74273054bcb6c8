// SPDX-License-Identifier: Apache-2.0
// The sample tables: counts, the entries shown from the start and the end,
// and counts that claim more entries than the box holds.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

namespace {

// Writes a whole table as a list of numbers, its count included: {2, 5, 200, 1, 100} is a count of
// 2 and then the pairs 5, 200 and 1, 100.
std::string Words(std::initializer_list<uint32_t> values)
{
    std::string s;
    for (uint32_t v : values) s += U32(v);
    return s;
}

// n 32-bit entries 1, 2, ..., n.
std::string Counting(uint32_t n)
{
    std::string s;
    // Entry[k] holds k + 1, so an entry read from the wrong place shows a wrong value.
    for (uint32_t i = 1; i <= n; ++i) s += U32(i);
    return s;
}

}  // namespace

TEST(SampleTableFields, EachTableType)
{
    // The two ctts rows have the same entry bytes: 0xfffffc00 is 4294966272 in version 0 and -1024
    // in version 1, where offsets are signed. A nonzero sample_size in stsz means that no table
    // follows. With 4-bit sizes in stz2 the high half of a byte comes first, so 0x12 0x30 holds 1,
    // 2 and 3 and the last half byte is padding. The stco and co64 values lie near the top of 32
    // bits and above it, to catch signed or narrowed reads. Version 1 of sbgp has a parameter
    // before its count.
    const struct {
        std::string strBox;
        const char* pszPayload;
    } cases[] = {
        {FullBox("stts", 0, 0, Words({2, 5, 200, 1, 100})),
         "version=0\nflags=0x000000\nentry_count=2\nentry[0]=sample_count 5, sample_delta 200\n"
         "entry[1]=sample_count 1, sample_delta 100\n"},
        {FullBox("ctts", 0, 0, Words({1, 3, 0xfffffc00})),
         "version=0\nflags=0x000000\nentry_count=1\nentry[0]=sample_count 3, sample_offset 4294966272\n"},
        {FullBox("ctts", 1, 0, Words({1, 3, 0xfffffc00})),
         "version=1\nflags=0x000000\nentry_count=1\nentry[0]=sample_count 3, sample_offset -1024\n"},
        {FullBox("stss", 0, 0, Words({2, 1, 31})),
         "version=0\nflags=0x000000\nentry_count=2\nentry[0]=sample_number 1\nentry[1]=sample_number 31\n"},
        {FullBox("stsc", 0, 0, Words({1, 1, 20, 1})),
         "version=0\nflags=0x000000\nentry_count=1\nentry[0]=first_chunk 1, samples_per_chunk 20, "
         "sample_description_index 1\n"},
        {FullBox("stsz", 0, 0, Words({512, 100})), "version=0\nflags=0x000000\nsample_size=512\nsample_count=100\n"},
        {FullBox("stsz", 0, 0, Words({0, 2, 340, 324})),
         "version=0\nflags=0x000000\nsample_size=0\nsample_count=2\nentry[0]=entry_size 340\n"
         "entry[1]=entry_size 324\n"},
        {FullBox("stz2", 0, 0, U24(0) + U8(4) + U32(3) + "\x12\x30"),
         "version=0\nflags=0x000000\nfield_size=4\nsample_count=3\nentry[0]=entry_size 1\nentry[1]=entry_size 2\n"
         "entry[2]=entry_size 3\n"},
        {FullBox("stz2", 0, 0, U24(0) + U8(8) + U32(2) + "\x07\xff"),
         "version=0\nflags=0x000000\nfield_size=8\nsample_count=2\nentry[0]=entry_size 7\nentry[1]=entry_size 255\n"},
        {FullBox("stz2", 0, 0, U24(0) + U8(16) + U32(1) + U16(40000)),
         "version=0\nflags=0x000000\nfield_size=16\nsample_count=1\nentry[0]=entry_size 40000\n"},
        {FullBox("stco", 0, 0, Words({2, 48, 0xfffffff0})),
         "version=0\nflags=0x000000\nentry_count=2\nentry[0]=chunk_offset 48\nentry[1]=chunk_offset 4294967280\n"},
        {FullBox("co64", 0, 0, U32(1) + U64(0x100001000ull)),
         "version=0\nflags=0x000000\nentry_count=1\nentry[0]=chunk_offset 4294971392\n"},
        {FullBox("sbgp", 0, 0, "roll" + Words({1, 9, 1})),
         "version=0\nflags=0x000000\ngrouping_type=roll\nentry_count=1\n"
         "entry[0]=sample_count 9, group_description_index 1\n"},
        {FullBox("sbgp", 1, 0, "seig" + Words({7, 1, 4, 65537})),
         "version=1\nflags=0x000000\ngrouping_type=seig\ngrouping_type_parameter=7\nentry_count=1\n"
         "entry[0]=sample_count 4, group_description_index 65537\n"},
    };
    for (const auto& c : cases) {
        CDecoded d = Decode(c.strBox);
        EXPECT_EQ(d.Payload(), c.pszPayload) << c.strBox.substr(4, 4);
        EXPECT_EQ(d.Stop(), "") << c.strBox.substr(4, 4);
        EXPECT_TRUE(d.m_bInBounds);
    }
}

TEST(SampleTableFields, SampleGroupDescriptionLayouts)
{
    // The version decides how an entry's length is known. Version 1 gives a default length, and
    // when that is 0 each entry carries its own, so even the unknown type 'abcd' can be walked and
    // shown as raw bytes. Version 2 has a default description index in that place, so the length
    // has to follow from the type, as it does for 'sync'. The roll distance is signed: 0xffff
    // reads as -1. The 20 bytes of the 'seig' entry are 4 single bytes and a 16-byte key id.
    const struct {
        const char* pszWhat;
        std::string strBox;
        const char* pszPayload;
    } cases[] = {
        {"v1 default length", FullBox("sgpd", 1, 0, "roll" + U32(2) + U32(2) + U16(0xffff) + U16(2)),
         "version=1\nflags=0x000000\ngrouping_type=roll\ndefault_length=2\nentry_count=2\n"
         "entry[0]=roll_distance -1\nentry[1]=roll_distance 2\n"},
        {"v1 lengths per entry", FullBox("sgpd", 1, 0, "abcd" + U32(0) + U32(2) + U32(1) + "\x05" + U32(3) + "xyz"),
         "version=1\nflags=0x000000\ngrouping_type=abcd\ndefault_length=0\nentry_count=2\n"
         "entry[0]=description_length 1, 1 byte: 05\nentry[1]=description_length 3, 3 bytes: 78 79 7a\n"},
        {"v2 known type", FullBox("sgpd", 2, 0, "sync" + U32(1) + U32(1) + "\x13"),
         "version=2\nflags=0x000000\ngrouping_type=sync\ndefault_sample_description_index=1\nentry_count=1\n"
         "entry[0]=NAL_unit_type 19\n"},
        {"seig", FullBox("sgpd", 1, 0, "seig" + U32(20) + U32(1) + U8(0) + U8(0x19) + U8(1) + U8(8) +
                                               std::string(16, '\x11')),
         "version=1\nflags=0x000000\ngrouping_type=seig\ndefault_length=20\nentry_count=1\n"
         "entry[0]=crypt_byte_block 1, skip_byte_block 9, isProtected 1, Per_Sample_IV_Size 8, "
         "KID 11111111-1111-1111-1111-111111111111\n"},
    };
    for (const auto& c : cases) {
        CDecoded d = Decode(c.strBox);
        EXPECT_EQ(d.Payload(), c.pszPayload) << c.pszWhat;
        EXPECT_EQ(d.Stop(), "") << c.pszWhat;
        EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
    }
    // Version 0 carries no lengths, so for an unknown type there is no way to tell where an entry
    // ends. The stop is at the first entry, 24 + 20 = 44.
    CDecoded unknown = Decode(FullBox("sgpd", 0, 0, "abcd" + U32(1) + "xy"));
    EXPECT_EQ(unknown.Stop(), "stopped at offset 44: the entries of grouping type 'abcd' have no known size");
}

TEST(SampleTableFields, LongTablesShowTheirStartAndEnd)
{
    // The default options show three entries from the start and one from the end, which leaves 10
    // - 4 = 6 for the summary line.
    CDecoded d = Decode(FullBox("stss", 0, 0, U32(10) + Counting(10)));
    EXPECT_EQ(d.Payload(),
              "version=0\nflags=0x000000\nentry_count=10\nentry[0]=sample_number 1\nentry[1]=sample_number 2\n"
              "entry[2]=sample_number 3\n\xe2\x80\xa6=6 more entries\nentry[9]=sample_number 10\n");
    const BOX_FIELD* pSkipped = d.Field("\xe2\x80\xa6");
    // An assertion that ends the test is needed here, because the pointer is dereferenced next.
    ASSERT_NE(pSkipped, nullptr);
    // The summary line covers the bytes it stands for: it starts after three 4-byte entries and
    // spans six, 24 bytes, so that entry[9] follows directly at 36.
    EXPECT_EQ(pSkipped->nOffset, kGuard + 16 + 12);
    EXPECT_EQ(pSkipped->nSize, 24);
    EXPECT_EQ(d.Field("entry[9]")->nOffset, kGuard + 16 + 36);

    // Other limits through the options.
    const struct {
        int nFirst, nLast;
        const char* pszEntries;
    } limits[] = {
        {0, 0, "\xe2\x80\xa6=10 more entries\n"},
        {1, 2, "entry[0]=sample_number 1\n\xe2\x80\xa6=7 more entries\nentry[8]=sample_number 9\n"
               "entry[9]=sample_number 10\n"},
        {9, 5, "entry[0]=sample_number 1\nentry[1]=sample_number 2\nentry[2]=sample_number 3\n"
               "entry[3]=sample_number 4\nentry[4]=sample_number 5\nentry[5]=sample_number 6\n"
               "entry[6]=sample_number 7\nentry[7]=sample_number 8\nentry[8]=sample_number 9\n"
               "entry[9]=sample_number 10\n"},
    };
    for (const auto& l : limits) {
        DECODE_SETUP s;
        s.options.nFirstEntries = l.nFirst;
        s.options.nLastEntries = l.nLast;
        CDecoded e = Decode(FullBox("stss", 0, 0, U32(10) + Counting(10)), s);
        EXPECT_EQ(e.Payload(), std::string("version=0\nflags=0x000000\nentry_count=10\n") + l.pszEntries)
            << l.nFirst << " " << l.nLast;
    }
}

TEST(SampleTableFields, CountsBeyondTheBoxStopAtTheFirstMissingEntry)
{
    // 10 entries claimed, 5 present.
    CDecoded d = Decode(FullBox("stco", 0, 0, U32(10) + Counting(5)));
    EXPECT_EQ(d.Value("entry[2]"), "chunk_offset 3");
    EXPECT_EQ(d.Value("entry[9]"), "<missing>");
    EXPECT_TRUE(d.Field("entry[9]")->bMissing);
    // The stop names the first entry that does not fit, even though it is not one of those shown.
    // It counts from one, so entry 6 is entry[5], at 24 + 16 + 5 * 4 = 60.
    EXPECT_EQ(d.Stop(), "stopped at offset 60: entry 6 of 10 runs past the box");
    EXPECT_EQ(d.m_result.nStopOffset, kGuard + 16 + 20);
    EXPECT_TRUE(d.m_bInBounds);

    // The file ends inside the table.
    DECODE_SETUP cut;
    // The cut counts from the start of the box. The stsz fields before the table end at byte 20,
    // so 24 leaves exactly one entry in the file.
    cut.nFileCut = 16 + 8;
    CDecoded f = Decode(FullBox("stsz", 0, 0, U32(0) + U32(4) + Counting(4)), cut);
    EXPECT_EQ(f.Value("entry[0]"), "entry_size 1");
    EXPECT_EQ(f.Value("entry[1]"), "<missing>");
    // The box itself is long enough here, so the text has to blame the end of the file and not the
    // box.
    EXPECT_EQ(f.Stop(), "stopped at offset 48: entry 2 of 4 runs past the end of the file");
    EXPECT_TRUE(f.m_bInBounds);

    // A count of 4 billion in a box of 20 bytes: a handful of fields.
    CDecoded h = Decode(FullBox("stts", 0, 0, U32(0xffffffff) + U32(1)));
    EXPECT_EQ(h.Value("entry_count"), "4294967295");
    EXPECT_EQ(h.Value("entry[0]"), "<missing>");
    EXPECT_EQ(h.Stop(), "stopped at offset 40: entry 1 of 4294967295 runs past the box");
    // The number of fields must depend on the entries shown and not on the claimed count, or a
    // tiny box could ask for billions of them.
    EXPECT_LE(h.m_result.arrFields.size(), 12u);
}

TEST(SampleTableFields, CompactSizesOfUnknownWidthStop)
{
    // With an unknown width no entry can be located, so the stop is at the start of the table, 24
    // + 20 = 44, and names the value found.
    CDecoded d = Decode(FullBox("stz2", 0, 0, U24(0) + U8(12) + U32(2) + "abc"));
    EXPECT_EQ(d.Stop(), "stopped at offset 44: field_size 12 is not 4, 8 or 16");
    // One byte holds two 4-bit sizes, 1 and 2. The third would start in the byte after it, at 24 +
    // 20 + 1 = 45.
    CDecoded cut = Decode(FullBox("stz2", 0, 0, U24(0) + U8(4) + U32(5) + "\x12"));
    EXPECT_EQ(cut.Value("entry[1]"), "entry_size 2");
    EXPECT_EQ(cut.Value("entry[2]"), "<missing>");
    EXPECT_EQ(cut.Stop(), "stopped at offset 45: entry 3 of 5 runs past the box");
}

TEST(SampleTableFields, AMillionEntriesReadOnlyTheEntriesShown)
{
    const uint32_t n = 1000000;
    std::string strTable;
    strTable.reserve(4 * (size_t)n);
    // Each value is twice its index, so the last entry proves that the decoder went to the right
    // place.
    for (uint32_t i = 0; i < n; ++i) strTable += U32(i * 2);
    CDecoded d = Decode(FullBox("stco", 0, 0, U32(n) + strTable));
    EXPECT_EQ(d.Value("entry[999999]"), "chunk_offset 1999998");
    EXPECT_EQ(d.Value("\xe2\x80\xa6"), "999996 more entries");
    EXPECT_EQ(d.Stop(), "");
    // Header, count and four entries: well under a kilobyte.
    EXPECT_LT(d.m_nBytesRead, 100);
}
