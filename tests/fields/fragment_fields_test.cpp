// SPDX-License-Identifier: Apache-2.0
// Movie fragment boxes: extends defaults, fragment headers, decode times,
// track runs by their flags, segment indexes and event messages.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

// Builds movie fragment boxes byte by byte and checks that version and flags decide which fields
// are read and how wide they are. Tables pair a box with its expected text, one name=value line
// per field in reading order, and go through ExpectCases. Boxes that end early or have an unknown
// version go through Decode, which lets a test look at single values and the stop message. Offsets
// in those messages include the 24 bytes that lie ahead of the box, so the first field after the
// 12 bytes of size, type, version and flags is at 36.
TEST(FragmentFields, HeadersAndDefaults)
{
    // Version 1 widens the durations and times to 64 bits, and the values chosen need more than
    // 32: 0x200000000 is 8589934592. In the trex flags 0x01010000, bits 24 and 25 give
    // sample_depends_on 1 and bit 16 marks a non-sync sample.
    FIELD_CASE cases[] = {
        {"mehd v0", FullBox("mehd", 0, 0, U32(12000)), "version=0\nflags=0x000000\nfragment_duration=12000\n"},
        {"mehd v1", FullBox("mehd", 1, 0, U64(0x200000000ull)),
         "version=1\nflags=0x000000\nfragment_duration=8589934592\n"},
        {"trex", FullBox("trex", 0, 0, U32(1) + U32(1) + U32(1024) + U32(0) + U32(0x01010000)),
         "version=0\nflags=0x000000\ntrack_ID=1\ndefault_sample_description_index=1\ndefault_sample_duration=1024\n"
         "default_sample_size=0\ndefault_sample_flags=0x01010000 (sample_depends_on 1, sample_is_non_sync_sample)\n"},
        {"mfhd", FullBox("mfhd", 0, 0, U32(7)), "version=0\nflags=0x000000\nsequence_number=7\n"},
        {"tfdt v0", FullBox("tfdt", 0, 0, U32(2048)), "version=0\nflags=0x000000\nbaseMediaDecodeTime=2048\n"},
        {"tfdt v1", FullBox("tfdt", 1, 0, U64(1ull << 40)),
         "version=1\nflags=0x000000\nbaseMediaDecodeTime=1099511627776\n"},
    };
    ExpectCases(cases);
    // The width of the time depends on the version, so an unknown one stops the decoder at 36,
    // before the eight bytes that follow.
    EXPECT_EQ(Decode(FullBox("tfdt", 2, 0, U64(1))).Stop(), "stopped at offset 36: version 2 is not known");
}

TEST(FragmentFields, TrackFragmentHeaderByFlags)
{
    // Optional fields have no tag of their own, so one wrong flag test would shift the fields
    // behind it. 0x3b is 0x01 + 0x02 + 0x08 + 0x10 + 0x20, five fields in that order, the base
    // offset being 64 bits wide. 0x020000 and 0x010000 add a name to the flags but no bytes.
    FIELD_CASE cases[] = {
        {"track only", FullBox("tfhd", 0, 0x020000, U32(1)),
         "version=0\nflags=0x020000 (default-base-is-moof)\ntrack_ID=1\n"},
        {"every optional field",
         FullBox("tfhd", 0, 0x3b, U32(2) + U64(0x100000000ull) + U32(1) + U32(512) + U32(300) + U32(0x02000000)),
         "version=0\nflags=0x00003b (base-data-offset-present, sample-description-index-present, "
         "default-sample-duration-present, default-sample-size-present, default-sample-flags-present)\n"
         "track_ID=2\nbase_data_offset=4294967296\nsample_description_index=1\ndefault_sample_duration=512\n"
         "default_sample_size=300\ndefault_sample_flags=0x02000000 (sample_depends_on 2)\n"},
        {"duration only", FullBox("tfhd", 0, 0x010008, U32(3) + U32(0)),
         "version=0\nflags=0x010008 (default-sample-duration-present, duration-is-empty)\ntrack_ID=3\n"
         "default_sample_duration=0\n"},
    };
    ExpectCases(cases);
}

TEST(FragmentFields, TrackRunByFlags)
{
    // The low flag bits add fields once after the count, 0x100 to 0x800 add a column to the
    // entries: 0xa05 gives a data offset, first-sample flags, then size and composition offset per
    // sample. Version 1 makes the composition offset signed, so 0xfffffc00 is -1024; the data
    // offset is signed in version 0 too, so 0xfffffff8 is -8.
    FIELD_CASE cases[] = {
        {"count only", FullBox("trun", 0, 0, U32(3)), "version=0\nflags=0x000000\nsample_count=3\n"},
        {"offset, first flags, sizes and offsets",
         FullBox("trun", 0, 0xa05, U32(2) + U32(228) + U32(0x02000000) + U32(3069) + U32(2048) + U32(492) + U32(0)),
         "version=0\nflags=0x000a05 (data-offset-present, first-sample-flags-present, sample-size-present, "
         "sample-composition-time-offsets-present)\nsample_count=2\ndata_offset=228\n"
         "first_sample_flags=0x02000000 (sample_depends_on 2)\n"
         "entry[0]=sample_size 3069, sample_composition_time_offset 2048\n"
         "entry[1]=sample_size 492, sample_composition_time_offset 0\n"},
        {"all four per sample, signed offsets (version 1)",
         FullBox("trun", 1, 0xf00, U32(1) + U32(1024) + U32(100) + U32(0x00010000) + U32(0xfffffc00)),
         "version=1\nflags=0x000f00 (sample-duration-present, sample-size-present, sample-flags-present, "
         "sample-composition-time-offsets-present)\nsample_count=1\n"
         "entry[0]=sample_duration 1024, sample_size 100, sample_flags 0x00010000 (sample_is_non_sync_sample), "
         "sample_composition_time_offset -1024\n"},
        {"negative data offset", FullBox("trun", 0, 0x001, U32(0) + U32(0xfffffff8)),
         "version=0\nflags=0x000001 (data-offset-present)\nsample_count=0\ndata_offset=-8\n"},
    };
    ExpectCases(cases);

    // A count of 1000 with bytes for a single 8-byte entry: the count must not be believed beyond
    // the end of the box.
    CDecoded d = Decode(FullBox("trun", 0, 0x300, U32(1000) + U32(1) + U32(2)));
    EXPECT_EQ(d.Value("entry[0]"), "sample_duration 1, sample_size 2");
    EXPECT_EQ(d.Value("entry[999]"), "<missing>");
    // 24 + 12 + 4 for the count + 8 for the entry is 48. The message counts entries from one, so
    // entry 2 is the one at index 1.
    EXPECT_EQ(d.Stop(), "stopped at offset 48: entry 2 of 1000 runs past the box");
}

TEST(FragmentFields, SegmentIndexVersions)
{
    // Version 1 has 64-bit times and offsets. In version 0, 0x80001000 splits into the top bit
    // (type 1) and 31 bits of size (4096); 0x90000005 into one bit for starts_with_SAP, three for
    // the type (1) and 28 for the delta (5). Seconds come from the box's own timescale: 32000 /
    // 8000 is 4.000.
    FIELD_CASE cases[] = {
        {"sidx v0",
         FullBox("sidx", 0, 0, U32(1) + U32(1000) + U32(500) + U32(0) + U16(0) + U16(1) + U32(0x80001000) +
                                   U32(2000) + U32(0x90000005)),
         "version=0\nflags=0x000000\nreference_ID=1\ntimescale=1000\nearliest_presentation_time=500 (0.500 s)\n"
         "first_offset=0\nreference_count=1\nentry[0]=reference_type 1, referenced_size 4096, "
         "subsegment_duration 2000 (2.000 s), starts_with_SAP 1, SAP_type 1, SAP_delta_time 5\n"},
        {"sidx v1",
         FullBox("sidx", 1, 0, U32(2) + U32(8000) + U64(8000 * 4) + U64(76) + U16(0) + U16(0)),
         "version=1\nflags=0x000000\nreference_ID=2\ntimescale=8000\nearliest_presentation_time=32000 (4.000 s)\n"
         "first_offset=76\nreference_count=0\n"},
    };
    ExpectCases(cases);
}

TEST(FragmentFields, EventMessageVersions)
{
    // Version 0 puts the two strings first, version 1 puts them after the numbers. Strings with
    // zeros inside need an explicit length, or std::string would end at the first zero. The last
    // zero of "urn:y\0\0" is an empty value, which leaves no message data.
    FIELD_CASE cases[] = {
        {"emsg v0",
         FullBox("emsg", 0, 0, std::string("urn:x\0", 6) + std::string("1\0", 2) + U32(90000) + U32(180000) +
                                   U32(45000) + U32(7) + "hi"),
         "version=0\nflags=0x000000\nscheme_id_uri=urn:x\nvalue=1\ntimescale=90000\n"
         "presentation_time_delta=180000 (2.000 s)\nevent_duration=45000 (0.500 s)\nid=7\n"
         "message_data=2 bytes: 68 69\n"},
        {"emsg v1",
         FullBox("emsg", 1, 0, U32(1000) + U64(1500) + U32(0xffffffff) + U32(8) + std::string("urn:y\0\0", 7)),
         "version=1\nflags=0x000000\ntimescale=1000\npresentation_time=1500 (1.500 s)\n"
         "event_duration=4294967295 (unknown)\nid=8\nscheme_id_uri=urn:y\nvalue=\nmessage_data=0 bytes\n"},
    };
    ExpectCases(cases);
    // A scheme without its terminating zero takes the rest of the box.
    CDecoded d = Decode(FullBox("emsg", 0, 0, "urn:z"));
    EXPECT_EQ(d.Value("scheme_id_uri"), "urn:z");
    EXPECT_EQ(d.Value("value"), "<missing>");
    // 24 + 12 + 5 characters is 41, the end of the box, so value has no byte left to start with.
    EXPECT_EQ(d.Stop(), "stopped at offset 41: value runs past the box");
}
