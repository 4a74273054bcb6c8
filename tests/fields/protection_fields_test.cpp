// SPDX-License-Identifier: Apache-2.0
// Common encryption boxes: pssh, tenc, saiz, saio, senc, frma, schm.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

namespace {

// The explicit length makes the string exactly 16 bytes, the width of a SystemID, which the pssh
// case expects in dashed form with a name after it.
const std::string kWidevine("\xed\xef\x8b\xa9\x79\xd6\x4a\xce\xa3\xc8\x27\xdc\xd5\x1d\x21\xed", 16);
// The pssh and tenc cases expect this key id as plain hex, without the dashes of a SystemID.
const std::string kKid("\x01\x23\x45\x67\x89\xab\xcd\xef\x01\x23\x45\x67\x89\xab\xcd\xef", 16);

}  // namespace

TEST(ProtectionFields, SystemHeadersAndTrackDefaults)
{
    // Rows of one type show what a version or flag changes. A version 1 pssh puts the key ids
    // between SystemID and DataSize. The second byte of tenc's fields is skipped in version 0 and
    // split into nibbles in version 1, so 0x19 gives 1 and 9; a constant IV follows there because
    // the per-sample size is 0. Flag 1 on schm adds a URI, and the length of 2 keeps its
    // terminating zero in the box.
    FIELD_CASE cases[] = {
        {"pssh v0", FullBox("pssh", 0, 0, kWidevine + U32(3) + "abc"),
         "version=0\nflags=0x000000\nSystemID=edef8ba9-79d6-4ace-a3c8-27dcd51d21ed (Widevine)\nDataSize=3\n"
         "Data=3 bytes: 61 62 63\n"},
        {"pssh v1 with key ids", FullBox("pssh", 1, 0, std::string(16, '\x42') + U32(1) + kKid + U32(0)),
         "version=1\nflags=0x000000\nSystemID=42424242-4242-4242-4242-424242424242\nKID_count=1\n"
         "KID[0]=0123456789abcdef0123456789abcdef\nDataSize=0\nData=0 bytes\n"},
        {"tenc v0", FullBox("tenc", 0, 0, U8(0) + U8(0) + U8(1) + U8(8) + kKid),
         "version=0\nflags=0x000000\ndefault_isProtected=1\ndefault_Per_Sample_IV_Size=8\n"
         "default_KID=0123456789abcdef0123456789abcdef\n"},
        {"tenc v1, pattern and constant IV",
         FullBox("tenc", 1, 0, U8(0) + U8(0x19) + U8(1) + U8(0) + kKid + U8(4) + "\xaa\xbb\xcc\xdd"),
         "version=1\nflags=0x000000\ndefault_crypt_byte_block=1\ndefault_skip_byte_block=9\ndefault_isProtected=1\n"
         "default_Per_Sample_IV_Size=0\ndefault_KID=0123456789abcdef0123456789abcdef\ndefault_constant_IV_size=4\n"
         "default_constant_IV=4 bytes: aa bb cc dd\n"},
        {"frma", Box("frma", "avc1"), "data_format=avc1\n"},
        {"schm", FullBox("schm", 0, 0, "cenc" + U32(0x00010000)),
         "version=0\nflags=0x000000\nscheme_type=cenc\nscheme_version=0x00010000\n"},
        {"schm with uri", FullBox("schm", 0, 1, "cbcs" + U32(0x00010000) + std::string("u\0", 2)),
         "version=0\nflags=0x000001\nscheme_type=cbcs\nscheme_version=0x00010000\nscheme_uri=u\n"},
    };
    ExpectCases(cases);
}

TEST(ProtectionFields, AuxiliaryInformationSizesAndOffsets)
{
    // A nonzero default size in saiz covers the samples without a table, while a default of 0 is
    // followed by one size byte per sample. Flag 1 puts a type and parameter first. The version 1
    // saio offset needs more than 32 bits, so a 32-bit read would show.
    FIELD_CASE cases[] = {
        {"saiz default size", FullBox("saiz", 0, 0, U8(16) + U32(5)),
         "version=0\nflags=0x000000\ndefault_sample_info_size=16\nsample_count=5\n"},
        {"saiz table and type", FullBox("saiz", 0, 1, "cenc" + U32(0) + U8(0) + U32(2) + U8(22) + U8(16)),
         "version=0\nflags=0x000001\naux_info_type=cenc\naux_info_type_parameter=0\ndefault_sample_info_size=0\n"
         "sample_count=2\nentry[0]=sample_info_size 22\nentry[1]=sample_info_size 16\n"},
        {"saio v0", FullBox("saio", 0, 0, U32(1) + U32(5444)), "version=0\nflags=0x000000\nentry_count=1\nentry[0]=offset 5444\n"},
        {"saio v1", FullBox("saio", 1, 0, U32(1) + U64(0x123456789ull)),
         "version=1\nflags=0x000000\nentry_count=1\nentry[0]=offset 4886718345\n"},
    };
    ExpectCases(cases);
}

TEST(ProtectionFields, SampleEncryptionTakesTheIvSizeThatFillsTheBox)
{
    // The box does not store its IV size, so the decoder has to find the one of 0, 8 and 16 with
    // which the entries end exactly at the box's end. In the last row 8 bytes remain for one
    // entry: a 2-byte count and one 6-byte subsample use them up, which leaves 0 for the IV.
    FIELD_CASE cases[] = {
        {"8-byte IVs, no subsamples", FullBox("senc", 0, 0, U32(2) + U64(1) + U64(2)),
         "version=0\nflags=0x000000\nsample_count=2\nPer_Sample_IV_Size=8 (as the entries fill the box)\n"
         "entry[0]=InitializationVector 0000000000000001\nentry[1]=InitializationVector 0000000000000002\n"},
        {"16-byte IVs", FullBox("senc", 0, 0, U32(1) + std::string(16, '\x07')),
         "version=0\nflags=0x000000\nsample_count=1\nPer_Sample_IV_Size=16 (as the entries fill the box)\n"
         "entry[0]=InitializationVector 07070707070707070707070707070707\n"},
        {"subsamples", FullBox("senc", 0, 2, U32(2) + U64(0) + U16(2) + U16(5) + U32(680) + U16(5) + U32(2508) +
                                              U64(1) + U16(1) + U16(5) + U32(723)),
         "version=0\nflags=0x000002 (UseSubSampleEncryption)\nsample_count=2\n"
         "Per_Sample_IV_Size=8 (as the entries fill the box)\n"
         "entry[0]=InitializationVector 0000000000000000, subsample_count 2, (5 clear, 680 protected), "
         "(5 clear, 2508 protected)\n"
         "entry[1]=InitializationVector 0000000000000001, subsample_count 1, (5 clear, 723 protected)\n"},
        {"constant IVs: subsamples only", FullBox("senc", 0, 2, U32(1) + U16(1) + U16(1) + U32(2)),
         "version=0\nflags=0x000002 (UseSubSampleEncryption)\nsample_count=1\n"
         "Per_Sample_IV_Size=0 (as the entries fill the box)\nentry[0]=subsample_count 1, (1 clear, 2 protected)\n"},
    };
    ExpectCases(cases);

    // Six samples: the fourth and fifth are summed up, offsets follow the walk.
    std::string strEntries;
    // Even entries take 8 + 2 + 6 = 16 bytes and odd ones 22, so an offset worked out from one
    // fixed entry size would come out wrong.
    for (uint8_t i = 0; i < 6; ++i) strEntries += U64(i) + U16(i % 2 + 1) + std::string((i % 2 + 1) * 6, '\0');
    CDecoded d = Decode(FullBox("senc", 0, 2, U32(6) + strEntries));
    EXPECT_EQ(d.Value("\xe2\x80\xa6"), "2 more entries");
    // The box starts at kGuard; 16 bytes of header, version, flags and count come before entries 0
    // to 2 of 16, 22 and 16 bytes.
    EXPECT_EQ(d.Field("\xe2\x80\xa6")->nOffset, kGuard + 16 + 16 + 22 + 16);
    EXPECT_EQ(d.Field("\xe2\x80\xa6")->nSize, 22 + 16);
    EXPECT_EQ(d.Field("entry[5]")->nOffset, kGuard + 16 + 2 * (16 + 22) + 16);
    EXPECT_EQ(d.Value("entry[5]"), "InitializationVector 0000000000000005, subsample_count 2, (0 clear, 0 protected), "
                                   "(0 clear, 0 protected)");

    // Without subsamples two entries need 0, 16 or 32 bytes, and 5 are present. The stop is where
    // the entries begin, 16 bytes into a box that starts at 24.
    CDecoded odd = Decode(FullBox("senc", 0, 0, U32(2) + "abcde"));
    EXPECT_EQ(odd.Stop(), "stopped at offset 40: the entries fit no IV size of 0, 8 or 16 bytes");
    EXPECT_TRUE(odd.m_bInBounds);
}
