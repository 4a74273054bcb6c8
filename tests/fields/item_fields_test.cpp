// SPDX-License-Identifier: Apache-2.0
// The items of a meta box: locations by version and field sizes, entries by
// version, references of both ID widths, property associations and the
// properties.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

// Checks how the boxes that describe items in a meta box are read, where ID and count widths
// change with the version and some layouts depend on sizes stored in the box itself. Well-formed
// boxes are compared as whole texts through ExpectCases; damaged ones, and those whose meaning
// depends on their parent, go through Decode, with Below naming the parent. Stop offsets include
// the 24 bytes ahead of the box, so fields begin at 32 in a plain box and at 36 in one with
// version and flags.
TEST(ItemFields, PrimaryItemAndItemInfoByVersion)
{
    // IDs and counts grow from 16 to 32 bits with version 1; 70000 would not fit in 16. The iinf
    // and ipro boxes hold a count but no child boxes, and the expected text ends with the count.
    FIELD_CASE cases[] = {
        {"pitm v0", FullBox("pitm", 0, 0, U16(7)), "version=0\nflags=0x000000\nitem_ID=7\n"},
        {"pitm v1", FullBox("pitm", 1, 0, U32(70000)), "version=1\nflags=0x000000\nitem_ID=70000\n"},
        {"iinf v0", FullBox("iinf", 0, 0, U16(2)), "version=0\nflags=0x000000\nentry_count=2\n"},
        {"iinf v1", FullBox("iinf", 1, 0, U32(3)), "version=1\nflags=0x000000\nentry_count=3\n"},
        {"ipro", FullBox("ipro", 0, 0, U16(1)), "version=0\nflags=0x000000\nprotection_count=1\n"},
    };
    ExpectCases(cases);
}

TEST(ItemFields, LocationsByVersionAndFieldSizes)
{
    // The first 16 bits are four 4-bit sizes: offset, length, base offset and, from version 1,
    // index. 0x8404 means 8-byte offsets, 4-byte lengths, no base and 4-byte indexes. A size of 0
    // takes no bytes, and a base without bytes shows as 0. Version 1 adds the construction method
    // before the data reference, and version 2 widens item count and ID to 32 bits. The extent
    // index 3 in the last case has to be read past to reach the offset, yet the text leaves it
    // out.
    FIELD_CASE cases[] = {
        {"v0, 4-byte offsets and lengths, no base",
         FullBox("iloc", 0, 0, U16(0x4400) + U16(1) + U16(1) + U16(0) + U16(1) + U32(1000) + U32(52)),
         "version=0\nflags=0x000000\noffset_size=4\nlength_size=4\nbase_offset_size=0\nitem_count=1\n"
         "item[0]=item_ID 1, data_reference_index 0, base_offset 0, extent_count 1 (offset 1000, length 52)\n"},
        {"v1, idat construction, a base offset and two extents",
         FullBox("iloc", 1, 0, U16(0x4440) + U16(1) + U16(2) + U16(1) + U16(0) + U32(8) + U16(2) + U32(0) +
                                   U32(10) + U32(10) + U32(6)),
         "version=1\nflags=0x000000\noffset_size=4\nlength_size=4\nbase_offset_size=4\nindex_size=0\n"
         "item_count=1\nitem[0]=item_ID 2, construction_method 1, data_reference_index 0, base_offset 8, "
         "extent_count 2 (offset 0, length 10), (offset 10, length 6)\n"},
        {"v2, 32-bit IDs and counts, 8-byte offsets, extent indexes",
         FullBox("iloc", 2, 0, U16(0x8404) + U32(1) + U32(90000) + U16(0) + U16(0) + U16(1) + U32(3) + U64(1ull << 33) +
                                   U32(4)),
         "version=2\nflags=0x000000\noffset_size=8\nlength_size=4\nbase_offset_size=0\nindex_size=4\n"
         "item_count=1\nitem[0]=item_ID 90000, construction_method 0, data_reference_index 0, base_offset 0, "
         "extent_count 1 (offset 8589934592, length 4)\n"},
    };
    ExpectCases(cases);
    // 0x9400 asks for 9-byte offsets. The stop is at 36, where the size bytes begin, not behind
    // them.
    CDecoded bad = Decode(FullBox("iloc", 0, 0, U16(0x9400) + U16(0)));
    EXPECT_EQ(bad.Stop(), "stopped at offset 36: a field size of 9 bytes is not known");
    // Two items are announced but the bytes end after the first, so the second reads back as
    // missing without a read beyond the box.
    CDecoded cut = Decode(FullBox("iloc", 0, 0, U16(0x4400) + U16(2) + U16(1) + U16(0) + U16(1) + U32(1) + U32(2)));
    EXPECT_EQ(cut.Value("item[1]"), "<missing>");
    EXPECT_TRUE(cut.m_bInBounds);
}

TEST(ItemFields, EntriesByVersion)
{
    // Versions 0 and 2 have 16-bit IDs, version 3 a 32-bit one. From version 2 a four-character
    // type precedes the name and decides what follows it: a content type for mime, a URI for "uri
    // " (with its trailing space), nothing more for hvc1. The lone zero byte is an empty name,
    // which still gets its line.
    FIELD_CASE cases[] = {
        {"v0: names and content type", FullBox("infe", 0, 0, U16(1) + U16(0) + std::string("pic\0image/jpeg\0", 15)),
         "version=0\nflags=0x000000\nitem_ID=1\nitem_protection_index=0\nitem_name=pic\ncontent_type=image/jpeg\n"},
        {"v2: a coded image", FullBox("infe", 2, 0, U16(1) + U16(0) + "hvc1" + std::string("\0", 1)),
         "version=2\nflags=0x000000\nitem_ID=1\nitem_protection_index=0\nitem_type=hvc1\nitem_name=\n"},
        {"v2 hidden: MIME with its type", FullBox("infe", 2, 1, U16(3) + U16(0) + "mime" + std::string("x\0application/rdf+xml\0", 22)),
         "version=2\nflags=0x000001 (hidden)\nitem_ID=3\nitem_protection_index=0\nitem_type=mime\nitem_name=x\n"
         "content_type=application/rdf+xml\n"},
        {"v3: 32-bit ID and a URI", FullBox("infe", 3, 0, U32(100000) + U16(0) + "uri " + std::string("\0urn:x\0", 7)),
         "version=3\nflags=0x000000\nitem_ID=100000\nitem_protection_index=0\nitem_type=uri \nitem_name=\n"
         "item_uri_type=urn:x\n"},
    };
    ExpectCases(cases);
    // Version 4 has no known layout, so not even the ID is read: the stop is at 36, directly after
    // version and flags.
    EXPECT_EQ(Decode(FullBox("infe", 4, 0, U16(1))).Stop(), "stopped at offset 36: version 4 is not known");
}

TEST(ItemFields, ReferencesOfEitherIdWidth)
{
    FIELD_CASE cases[] = {
        {"iref", FullBox("iref", 1, 0), "version=1\nflags=0x000000\n"},
    };
    ExpectCases(cases);
    // Inside an iref of version 0 the IDs are 16 bits, of version 1 32 bits.
    CDecoded narrow = Decode(Box("dimg", U16(1) + U16(2) + U16(2) + U16(3)), Below("iref"));
    // Below passes the parent's type but no version, so the width has to come from the box size.
    // These 8 payload bytes fit 16-bit IDs: 2 + 2 + 2 * 2. Read as 32-bit they would need 4 + 2 +
    // 2 * 4 = 14.
    EXPECT_EQ(narrow.Payload(), "from_item_ID=1\nreference_count=2\nto_item_ID[0]=2\nto_item_ID[1]=3\n");
    CDecoded wide = Decode(Box("thmb", U32(5) + U16(1) + U32(1)), Below("iref"));
    // Ten bytes fit 32-bit IDs: 4 + 2 + 4. At 16 bits the count would be 5 and the box 14 bytes
    // long.
    EXPECT_EQ(wide.Payload(), "from_item_ID=5\nreference_count=1\nto_item_ID[0]=1\n");
    CDecoded neither = Decode(Box("cdsc", U16(1) + U16(5) + U16(2)), Below("iref"));
    // Six bytes fit neither way: 16-bit IDs give a count of 5, 32-bit ones a count of 2, and both
    // need 14 bytes. The stop is at the payload's start, 24 + 8.
    EXPECT_EQ(neither.Stop(), "stopped at offset 32: the item IDs fill the box at neither 16 nor 32 bits");
}

TEST(ItemFields, PropertyAssociationsAndProperties)
{
    // The top bit of an association marks it essential and the rest is the property index: 0x83 is
    // 3, essential. Flag bit 0 widens it to 16 bits, so 0x8101 is 257, while the version sets the
    // width of the item ID. The irot angle counts steps of 90 degrees, the clap offsets have
    // signed numerators (0xfffffffe is -2), and large_size 0 makes the a1lx sizes 16 bits wide.
    FIELD_CASE cases[] = {
        {"ipma v0, 7-bit indexes", FullBox("ipma", 0, 0, U32(1) + U16(1) + U8(3) + U8(0x81) + U8(2) + U8(0x83)),
         "version=0\nflags=0x000000\nentry_count=1\n"
         "entry[0]=item_ID 1, properties 1 (essential), 2, 3 (essential)\n"},
        {"ipma v1, 15-bit indexes", FullBox("ipma", 1, 1, U32(1) + U32(70000) + U8(1) + U16(0x8101)),
         "version=1\nflags=0x000001\nentry_count=1\nentry[0]=item_ID 70000, properties 257 (essential)\n"},
        {"ispe", FullBox("ispe", 0, 0, U32(64) + U32(48)), "version=0\nflags=0x000000\nimage_width=64\nimage_height=48\n"},
        {"pixi", FullBox("pixi", 0, 0, U8(3) + U8(8) + U8(8) + U8(8)),
         "version=0\nflags=0x000000\nnum_channels=3\nbits_per_channel=8 8 8\n"},
        {"irot", Box("irot", U8(3)), "angle=3 (270 degrees anti-clockwise)\n"},
        {"imir", Box("imir", U8(1)), "axis=1 (horizontal axis: top and bottom swapped)\n"},
        {"clap", Box("clap", U32(60) + U32(1) + U32(40) + U32(1) + U32(0xfffffffe) + U32(2) + U32(0) + U32(1)),
         "cleanApertureWidthN=60\ncleanApertureWidthD=1\ncleanApertureHeightN=40\ncleanApertureHeightD=1\n"
         "horizOffN=-2\nhorizOffD=2\nvertOffN=0\nvertOffD=1\n"},
        {"auxC", FullBox("auxC", 0, 0, std::string("urn:mpeg:mpegB:cicp:systems:auxiliary:alpha\0", 44)),
         "version=0\nflags=0x000000\naux_type=urn:mpeg:mpegB:cicp:systems:auxiliary:alpha\n"},
        {"rloc", FullBox("rloc", 0, 0, U32(16) + U32(32)),
         "version=0\nflags=0x000000\nhorizontal_offset=16\nvertical_offset=32\n"},
        {"a1lx", Box("a1lx", U8(0) + U16(10) + U16(20) + U16(30)), "large_size=0\nlayer_size=10 20 30\n"},
        {"a1op", Box("a1op", U8(2)), "op_index=2\n"},
        {"lsel", Box("lsel", U16(1)), "layer_id=1\n"},
        {"idat", Box("idat", "abc"), "data=3 bytes: 61 62 63\n"},
    };
    ExpectCases(cases);
    // The type altr is read as an entity group below grpl: a 32-bit group ID, a count and that
    // many 32-bit entity IDs, one field for each.
    CDecoded group = Decode(FullBox("altr", 0, 0, U32(9) + U32(2) + U32(1) + U32(2)), Below("grpl"));
    EXPECT_EQ(group.Payload(), "version=0\nflags=0x000000\ngroup_id=9\nnum_entities_in_group=2\nentity_id[0]=1\n"
                               "entity_id[1]=2\n");
}
