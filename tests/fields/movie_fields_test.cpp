// SPDX-License-Identifier: Apache-2.0
// Header fields, file type, movie/track/media headers, handlers, data
// references, edit lists and the boxes shown by their header alone.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

namespace {

// Decodes hand-built header, file type, movie, track, media, handler, reference, edit list and
// meta boxes, and compares the field text with exact strings. Most tests fill a table of
// FIELD_CASE rows for ExpectCases; those about offsets, cuts or unusual headers call Decode and
// look at single fields. A DECODE_SETUP changes what the decoder is told about a box without
// changing its bytes. Expected strings depend on field order as well as values, so a new or
// renamed field in a decoder changes them.
std::string Matrix()
{
    // The identity matrix in 36 bytes. The third column is 2.30 fixed point and the others 16.16,
    // so the last 1 is 0x40000000 where the first two are 0x00010000.
    return U32(0x00010000) + Zeros(12) + U32(0x00010000) + Zeros(12) + U32(0x40000000);
}

}  // namespace

TEST(HeaderFields, SizeTypeLargesizeAndUsertype)
{
    CDecoded plain = Decode(Box("zzzz", "abcd"));
    EXPECT_EQ(plain.Value("size"), "12");
    EXPECT_EQ(plain.Value("type"), "zzzz");
    EXPECT_EQ(plain.Field("size")->nOffset, kGuard);
    EXPECT_EQ(plain.Field("type")->nOffset, kGuard + 4);
    EXPECT_EQ(plain.Payload(), "");   // no decoder: the header alone

    // A size of 1 means the real size follows the type as 64 bits: 16 header bytes and 4 of
    // payload make 20. The header size has to be given, as it defaults to the short form.
    DECODE_SETUP large;
    large.nHeaderSize = 16;
    CDecoded d = Decode(Header(1, "mdat") + U64(20) + "abcd", large);
    EXPECT_EQ(d.Value("size"), "1");
    EXPECT_EQ(d.Value("largesize"), "20");
    EXPECT_EQ(d.Field("largesize")->nOffset, kGuard + 8);

    // XMP's usertype: named, and its payload not read.
    const unsigned char id[16] = {0xbe, 0x7a, 0xcf, 0xcb, 0x97, 0xa9, 0x42, 0xe8,
                                  0x9c, 0x71, 0x99, 0x94, 0x91, 0xe3, 0xaf, 0xac};
    // The length is passed because the id is raw bytes with no terminating zero.
    std::string strId((const char*)id, 16);
    // The same uuid box with the usertype in its header and, under the 8-byte
    // rule, as the first bytes of its payload.
    DECODE_SETUP withId;
    // 8 bytes of size and type plus the 16-byte usertype. Both setups must report the usertype at
    // the same place, 8 bytes into the box.
    withId.nHeaderSize = 24;
    for (const DECODE_SETUP& s : {withId, DECODE_SETUP()}) {
        CDecoded u = Decode(Box("uuid", strId + "xy"), s);
        EXPECT_EQ(u.Value("usertype"), "be7acfcb-97a9-42e8-9c71-999491e3afac (XMP)");
        EXPECT_EQ(u.Field("usertype")->nOffset, kGuard + 8);
        EXPECT_EQ(u.Stop(), "");
    }
}

TEST(HeaderFields, BoxesOfSizeOnly)
{
    for (const char* pszType : {"free", "skip", "mdat"}) {
        CDecoded d = Decode(Box(pszType, std::string(40, '\x01')));
        EXPECT_EQ(d.Value("size"), "48") << pszType;
        EXPECT_EQ(d.Payload(), "") << pszType;
        // Only the size and type may be read, since these payloads can be very large and have no
        // fields to show.
        EXPECT_LE(d.m_nBytesRead, 8) << pszType;
    }
}

TEST(HeaderFields, ABoxTooShortForItsHeaderStops)
{
    // Listed by a scan with size 1 and no largesize: only one byte is the box's.
    DECODE_SETUP s;
    s.nDeclaredSize = 1;
    CDecoded d = Decode(Header(1, "zzzz") + "abcd", s);
    EXPECT_EQ(d.Value("size"), "<missing>");
    // Stop offsets count from the start of the source, not of the box: the box begins at kGuard,
    // so a stop at its first byte reads 24.
    EXPECT_EQ(d.Stop(), "stopped at offset 24: size runs past the box");
    EXPECT_TRUE(d.m_bInBounds);
}

TEST(FileTypeFields, BrandsAndMinorVersion)
{
    FIELD_CASE cases[] = {
        {"ftyp", Box("ftyp", "isom" + U32(0x200) + "isomiso2avc1mp41"),
         "major_brand=isom\nminor_version=512 (0x00000200)\ncompatible_brands=isom iso2 avc1 mp41\n"},
        {"styp without brands", Box("styp", "msdh" + U32(0)), "major_brand=msdh\nminor_version=0 (0x00000000)\ncompatible_brands=\n"},
    };
    ExpectCases(cases);

    // The last brand has 2 of its 4 bytes. The whole brand before it is kept, and the broken one
    // is named by its index, at 24 + 8 + 4 + 4 + 4 = 44.
    CDecoded cut = Decode(Box("ftyp", "3gp4" + U32(0) + "3gp4is"));
    EXPECT_EQ(cut.Value("compatible_brands"), "3gp4");
    EXPECT_EQ(cut.Value("compatible_brands[1]"), "<missing>");
    EXPECT_EQ(cut.Stop(), "stopped at offset 44: compatible_brands[1] runs past the box");
}

TEST(MovieHeaderFields, VersionsZeroAndOne)
{
    // Times count seconds from 1904, and zero is shown without a date. Duration is divided by the
    // box's own timescale, so 1500 at 600 gives 2.500 s, while all ones in version 0 means
    // unknown. Version 1 widens both times and the duration to 64 bits. Rate is 16.16 and volume
    // 8.8 fixed point, so 0x00018000 is 1.5 and 0x0080 is 0.5. In the last case Zeros(76) covers
    // everything from rate up to next_track_ID.
    FIELD_CASE cases[] = {
        {"mvhd v0",
         FullBox("mvhd", 0, 0,
                 U32(3786912000u) + U32(0) + U32(600) + U32(1500) + U32(0x00018000) + U16(0x0100) + Zeros(10) +
                     Matrix() + Zeros(24) + U32(3)),
         "version=0\nflags=0x000000\ncreation_time=3786912000 (2024-01-01 00:00:00 UTC)\nmodification_time=0\n"
         "timescale=600\nduration=1500 (2.500 s)\nrate=1.5\nvolume=1\nmatrix=1 0 0 0 1 0 0 0 1\nnext_track_ID=3\n"},
        {"mvhd v1",
         FullBox("mvhd", 1, 0,
                 U64(1) + U64(2) + U32(1000) + U64(0x100000000ull) + U32(0x00010000) + U16(0x0080) + Zeros(10) +
                     Matrix() + Zeros(24) + U32(2)),
         "version=1\nflags=0x000000\ncreation_time=1 (1904-01-01 00:00:01 UTC)\n"
         "modification_time=2 (1904-01-01 00:00:02 UTC)\ntimescale=1000\nduration=4294967296 (4294967.296 s)\n"
         "rate=1\nvolume=0.5\nmatrix=1 0 0 0 1 0 0 0 1\nnext_track_ID=2\n"},
        {"mvhd unknown duration",
         FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(0xffffffff) + Zeros(76) + U32(9)),
         "version=0\nflags=0x000000\ncreation_time=0\nmodification_time=0\ntimescale=1000\n"
         "duration=4294967295 (unknown)\nrate=0\nvolume=0\nmatrix=0 0 0 0 0 0 0 0 0\nnext_track_ID=9\n"},
    };
    ExpectCases(cases);

    CDecoded v2 = Decode(FullBox("mvhd", 2, 0, Zeros(100)));
    // Reading ends right after version and flags, at 24 + 12, since the layout of what follows is
    // not known. Later fields are then "<absent>", unlike the "<missing>" of a known layout that
    // is cut short.
    EXPECT_EQ(v2.Stop(), "stopped at offset 36: version 2 is not known");
    EXPECT_EQ(v2.Value("timescale"), "<absent>");
}

TEST(MovieHeaderFields, ACutBoxShowsTheRestAsMissing)
{
    std::string strBox = FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(5000) + Zeros(80));
    // Timescale begins 20 bytes into the box, so the cut leaves only 2 of its 4 bytes.
    CDecoded d = Decode(strBox.substr(0, 22));
    // 22 bytes: the size field still says 108, but the box described is 22 long.
    EXPECT_EQ(d.Value("timescale"), "<missing>");
    EXPECT_EQ(d.Value("duration"), "<missing>");
    EXPECT_EQ(d.Value("next_track_ID"), "<missing>");
    EXPECT_EQ(d.Stop(), "stopped at offset 44: timescale runs past the box");
    EXPECT_TRUE(d.m_bInBounds);

    // The declared size kept, the file ending inside the box.
    DECODE_SETUP cut;
    // The same 22 bytes are readable as before, but the box keeps its length of 108, so the stop
    // must blame the end of the file and not the box.
    cut.nFileCut = 22;
    CDecoded f = Decode(strBox, cut);
    EXPECT_EQ(f.Value("timescale"), "<missing>");
    EXPECT_EQ(f.Stop(), "stopped at offset 44: timescale runs past the end of the file");
    EXPECT_TRUE(f.m_bInBounds);
}

TEST(TrackHeaderFields, VersionsAndFlagNames)
{
    // Duration stays in bare ticks because tkhd carries no timescale to turn it into seconds.
    // Flags 7 is 1 + 2 + 4, one name for each bit. Layer is signed, so 0xffff is -1, and width and
    // height are 16.16, so 0x00008000 is 0.5.
    FIELD_CASE cases[] = {
        {"tkhd v0",
         FullBox("tkhd", 0, 7,
                 U32(0) + U32(0) + U32(1) + Zeros(4) + U32(1000) + Zeros(8) + U16(0) + U16(0) + U16(0) + Zeros(2) +
                     Matrix() + U32(176 << 16) + U32(144 << 16)),
         "version=0\nflags=0x000007 (track_enabled, track_in_movie, track_in_preview)\ncreation_time=0\n"
         "modification_time=0\ntrack_ID=1\nduration=1000\nlayer=0\nalternate_group=0\nvolume=0\n"
         "matrix=1 0 0 0 1 0 0 0 1\nwidth=176\nheight=144\n"},
        {"tkhd v1",
         FullBox("tkhd", 1, 1,
                 U64(0) + U64(0) + U32(2) + Zeros(4) + U64(5000000000ull) + Zeros(8) + U16(0xffff) + U16(1) +
                     U16(0x0100) + Zeros(2) + Matrix() + U32(0x00008000) + U32(0)),
         "version=1\nflags=0x000001 (track_enabled)\ncreation_time=0\nmodification_time=0\ntrack_ID=2\n"
         "duration=5000000000\nlayer=-1\nalternate_group=1\nvolume=1\nmatrix=1 0 0 0 1 0 0 0 1\nwidth=0.5\n"
         "height=0\n"},
    };
    ExpectCases(cases);
}

TEST(MediaHeaderFields, VersionsAndLanguage)
{
    // The language packs three letters in 5 bits each, counted from 0x60: 0x55c4 splits into 21,
    // 14 and 4, which gives u, n, d. Seconds come from the timescale beside the duration, as 12000
    // / 8000 = 1.500.
    FIELD_CASE cases[] = {
        {"mdhd v0", FullBox("mdhd", 0, 0, U32(0) + U32(0) + U32(8000) + U32(12000) + U16(0x55c4) + U16(0)),
         "version=0\nflags=0x000000\ncreation_time=0\nmodification_time=0\ntimescale=8000\n"
         "duration=12000 (1.500 s)\nlanguage=und (0x55c4)\npre_defined=0\n"},
        {"mdhd v1", FullBox("mdhd", 1, 0, U64(0) + U64(0) + U32(90000) + U64(90000 * 3) + U16(0x15c7) + U16(0)),
         "version=1\nflags=0x000000\ncreation_time=0\nmodification_time=0\ntimescale=90000\n"
         "duration=270000 (3.000 s)\nlanguage=eng (0x15c7)\npre_defined=0\n"},
    };
    ExpectCases(cases);
}

TEST(HandlerFields, IsoQuickTimeAndNameless)
{
    // The name may end in a zero, begin with a count as in QuickTime, simply run to the end of the
    // box, or not be there at all. The count 0x0c is the 12 letters of SoundHandler and must not
    // show up in the value. With no bytes left for a name, no name field is listed and nothing
    // stops.
    FIELD_CASE cases[] = {
        {"ISO", FullBox("hdlr", 0, 0, U32(0) + "vide" + Zeros(12) + std::string("VideoHandler\0", 13)),
         "version=0\nflags=0x000000\npre_defined=0\nhandler_type=vide\nname=VideoHandler\n"},
        {"QuickTime counted name", FullBox("hdlr", 0, 0, "mhlr" + std::string("soun") + Zeros(12) + "\x0cSoundHandler"),
         "version=0\nflags=0x000000\npre_defined=1835560050 ('mhlr')\nhandler_type=soun\nname=SoundHandler\n"},
        {"no name", FullBox("hdlr", 0, 0, U32(0) + "mdir" + Zeros(12)),
         "version=0\nflags=0x000000\npre_defined=0\nhandler_type=mdir\n"},
        {"name without its zero", FullBox("hdlr", 0, 0, U32(0) + "soun" + Zeros(12) + "Sound"),
         "version=0\nflags=0x000000\npre_defined=0\nhandler_type=soun\nname=Sound\n"},
    };
    ExpectCases(cases);
    CDecoded d = Decode(cases[0].strBox);
    EXPECT_EQ(d.Field("handler_type")->nOffset, kGuard + 16);
    // The field's size covers the closing zero, 12 letters and 1 byte, though the value leaves it
    // out.
    EXPECT_EQ(d.Field("name")->nSize, 13);
}

TEST(MediaInformationFields, VideoSoundAndDataReferences)
{
    // Balance is signed 8.8 fixed point, so 0xff80 is -128 / 256 = -0.5. Flag 1 on a url box means
    // the media is in the same file, so no location follows. The string lengths are given so that
    // the embedded zeros survive. The dref payload shows its count but not the boxes inside it.
    FIELD_CASE cases[] = {
        {"vmhd", FullBox("vmhd", 0, 1, U16(64) + U16(1) + U16(2) + U16(3)),
         "version=0\nflags=0x000001\ngraphicsmode=64\nopcolor=1 2 3\n"},
        {"smhd", FullBox("smhd", 0, 0, U16(0xff80) + U16(0)), "version=0\nflags=0x000000\nbalance=-0.5\n"},
        {"dref", FullBox("dref", 0, 0, U32(1) + FullBox("url ", 0, 1)), "version=0\nflags=0x000000\nentry_count=1\n"},
        {"url self-contained", FullBox("url ", 0, 1), "version=0\nflags=0x000001 (self-contained)\n"},
        {"url elsewhere", FullBox("url ", 0, 0, std::string("http://a/b\0", 11)),
         "version=0\nflags=0x000000\nlocation=http://a/b\n"},
        {"urn", FullBox("urn ", 0, 0, std::string("urn:x\0file\0", 11)),
         "version=0\nflags=0x000000\nname=urn:x\nlocation=file\n"},
    };
    ExpectCases(cases);
}

TEST(EditListFields, VersionsZeroAndOne)
{
    // An entry takes 12 bytes in version 0 and 20 in version 1, where duration and media time are
    // 64 bits wide. Media time is signed: 0xffffffff is -1, which marks an empty edit.
    FIELD_CASE cases[] = {
        {"elst v0", FullBox("elst", 0, 0, U32(2) + U32(500) + U32(0xffffffff) + U32(0x00010000) + U32(1000) +
                                              U32(2048) + U32(0x00010000)),
         "version=0\nflags=0x000000\nentry_count=2\n"
         "entry[0]=segment_duration 500, media_time -1 (empty edit), media_rate 1\n"
         "entry[1]=segment_duration 1000, media_time 2048, media_rate 1\n"},
        {"elst v1", FullBox("elst", 1, 0, U32(1) + U64(6000000000ull) + U64(0x100000000ull) + U32(0x00008000)),
         "version=1\nflags=0x000000\nentry_count=1\n"
         "entry[0]=segment_duration 6000000000, media_time 4294967296, media_rate 0.5\n"},
    };
    ExpectCases(cases);
}

TEST(MetaFields, IsoFullBoxOrQuickTimeBoxes)
{
    std::string strHdlr = FullBox("hdlr", 0, 0, U32(0) + "mdir" + Zeros(13));
    EXPECT_EQ(Decode(FullBox("meta", 0, 0, strHdlr)).Payload(), "version=0\nflags=0x000000\n");
    // With no version and flags, the first payload bytes are the size of the hdlr box. They must
    // not be shown as a version, so the payload is empty.
    EXPECT_EQ(Decode(Box("meta", strHdlr)).Payload(), "");
}
