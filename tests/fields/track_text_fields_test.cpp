// SPDX-License-Identifier: Apache-2.0
// Track references, media headers, random access, user data, QuickTime's
// own boxes, text and hint sample entries, uuid boxes by their usertype, and
// languages written the Macintosh way.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

// The expected text holds one "name=value" line for each field, in payload order, so a field that
// is added, lost or moved changes it. Reserved bytes are fed in but get no line, as with the last
// four of hmhd.
TEST(TrackTextFields, TrackBoxesAndRandomAccess)
{
    // In tfra v1 the lengths packed in 0x16 are 01, 01 and 10 in binary, and a number takes one
    // byte more than its length says: 2, 2 and 3 bytes, hence U16, U16 and U24. Lengths of 0 in
    // the v0 case give one-byte numbers. Version 1 also widens time and moof_offset to 64 bits. An
    // sdtp byte packs four 2-bit values: 0x18 is 00 01 10 00, so depends on 1 and depended on 2.
    // Strings holding a NUL are built with an explicit length, or they would end before it.
    FIELD_CASE cases[] = {
        {"hmhd", FullBox("hmhd", 0, 0, U16(1450) + U16(1000) + U32(64000) + U32(32000) + U32(0)),
         "version=0\nflags=0x000000\nmaxPDUsize=1450\navgPDUsize=1000\nmaxbitrate=64000\navgbitrate=32000\n"},
        {"nmhd", FullBox("nmhd", 0, 0), "version=0\nflags=0x000000\n"},
        {"sthd", FullBox("sthd", 0, 0), "version=0\nflags=0x000000\n"},
        {"sdtp", FullBox("sdtp", 0, 0, U8(0x20) + U8(0x18)),
         "version=0\nflags=0x000000\n"
         "entry[0]=is_leading 0, sample_depends_on 2, sample_is_depended_on 0, sample_has_redundancy 0\n"
         "entry[1]=is_leading 0, sample_depends_on 1, sample_is_depended_on 2, sample_has_redundancy 0\n"},
        {"tfra v0, one-byte numbers", FullBox("tfra", 0, 0, U32(1) + U32(0) + U32(1) + U32(0) + U32(1234) + U8(1) +
                                                            U8(1) + U8(1)),
         "version=0\nflags=0x000000\ntrack_ID=1\nlength_size_of_traf_num=0\nlength_size_of_trun_num=0\n"
         "length_size_of_sample_num=0\nnumber_of_entry=1\n"
         "entry[0]=time 0, moof_offset 1234, traf_number 1, trun_number 1, sample_number 1\n"},
        {"tfra v1, wider numbers", FullBox("tfra", 1, 0, U32(2) + U32(0x16) + U32(1) + U64(5) + U64(1ull << 32) +
                                                         U16(1) + U16(0) + U24(256)),
         "version=1\nflags=0x000000\ntrack_ID=2\nlength_size_of_traf_num=1\nlength_size_of_trun_num=1\n"
         "length_size_of_sample_num=2\nnumber_of_entry=1\n"
         "entry[0]=time 5, moof_offset 4294967296, traf_number 1, trun_number 0, sample_number 256\n"},
        {"mfro", FullBox("mfro", 0, 0, U32(120)), "version=0\nflags=0x000000\nmfra_size=120\n"},
        {"prft v0", FullBox("prft", 0, 0, U32(1) + U64(0) + U32(90000)),
         "version=0\nflags=0x000000\nreference_track_ID=1\nntp_timestamp=0\nmedia_time=90000\n"},
        // 2024-01-01 00:00:00 is 3913056000 seconds after 1900.
        {"prft v1", FullBox("prft", 1, 0, U32(1) + U64(3913056000ull << 32) + U64(7)),
         "version=1\nflags=0x000000\nreference_track_ID=1\n"
         "ntp_timestamp=16806447547416576000 (2024-01-01 00:00:00 UTC)\nmedia_time=7\n"},
        {"pdin", FullBox("pdin", 0, 0, U32(8000) + U32(2)),
         "version=0\nflags=0x000000\nentry[0]=rate 8000, initial_delay 2\n"},
        {"elng", FullBox("elng", 0, 0, std::string("en-US\0", 6)), "version=0\nflags=0x000000\nextended_language=en-US\n"},
        {"kind", FullBox("kind", 0, 0, std::string("urn:mpeg:dash:role:2011\0main\0", 29)),
         "version=0\nflags=0x000000\nschemeURI=urn:mpeg:dash:role:2011\nvalue=main\n"},
    };
    ExpectCases(cases);
    // A reference box carries no count: its 32-bit track IDs run to the end of the box. The box's
    // own type tells what the reference means, which is why the parent has to be tref here.
    CDecoded chap = Decode(Box("chap", U32(3)), Below("tref"));
    EXPECT_EQ(chap.Payload(), "reference_type=its chapters\ntrack_IDs[0]=3\n");
    CDecoded hint = Decode(Box("hint", U32(1) + U32(2)), Below("tref"));
    EXPECT_EQ(hint.Payload(), "reference_type=the media it hints\ntrack_IDs[0]=1\ntrack_IDs[1]=2\n");
    // A reference type without a description is still read as track IDs. Six bytes hold one whole
    // ID and half of another, so the first is kept and the walk stops where the second begins:
    // offset 36 is 24 bytes ahead of the box, 8 of header and 4 of the first ID.
    CDecoded odd = Decode(Box("zzzz", U32(1) + U16(2)), Below("tref"));
    EXPECT_EQ(odd.Value("track_IDs[0]"), "1");
    EXPECT_EQ(odd.Stop(), "stopped at offset 36: track_IDs runs past the box");
}

TEST(TrackTextFields, UserDataAndMetadataKeys)
{
    // A packed language is three 5-bit letters counted from a = 1: 0x15c7 is 5, 14, 7, "eng". The
    // bytes fe ff at the start of a string mark it as UTF-16, which comes out as UTF-8. The albm
    // track number is a single byte left after the title. Coordinates in loci are 16.16 fixed
    // point: 0x00025a1c / 65536 is 2.35199. Chapter times count 100 ns units, so 5000000 is 0.5 s,
    // and chpl v1 has four more bytes before its count than v0. A key's size includes its own 8
    // bytes of size and namespace: 13 for "title".
    FIELD_CASE cases[] = {
        {"titl, UTF-8", FullBox("titl", 0, 0, U16(0x15c7) + std::string("Boxes\0", 6)),
         "version=0\nflags=0x000000\nlanguage=eng (0x15c7)\ntitle=Boxes\n"},
        {"perf, UTF-16", FullBox("perf", 0, 0, U16(0x15c7) + std::string("\xfe\xff\x00Q\x4e\x2d\x00\x00", 8)),
         "version=0\nflags=0x000000\nlanguage=eng (0x15c7)\nperformer=Q\xe4\xb8\xad\n"},
        {"albm with a track number", FullBox("albm", 0, 0, U16(0x15c7) + std::string("A\0", 2) + U8(4)),
         "version=0\nflags=0x000000\nlanguage=eng (0x15c7)\nalbumtitle=A\ntrackNumber=4\n"},
        {"yrrc", FullBox("yrrc", 0, 0, U16(2024)), "version=0\nflags=0x000000\nrecordingYear=2024\n"},
        {"loci", FullBox("loci", 0, 0, U16(0x15c7) + std::string("Paris\0", 6) + U8(1) + U32(0x00025a1c) +
                                           U32(0x0030dbf4) + U32(0) + std::string("earth\0\0", 7)),
         "version=0\nflags=0x000000\nlanguage=eng (0x15c7)\nname=Paris\nrole=1 (real location)\n"
         "longitude=2.35199\nlatitude=48.859192\naltitude=0\nastronomical_body=earth\nadditional_notes=\n"},
        {"kywd", FullBox("kywd", 0, 0, U16(0x15c7) + U8(2) + U8(2) + "ab" + U8(1) + "c"),
         "version=0\nflags=0x000000\nlanguage=eng (0x15c7)\nkeywordCnt=2\nkeyword[0].keywordSize=2\nkeyword[0]=ab\n"
         "keyword[1].keywordSize=1\nkeyword[1]=c\n"},
        {"cprt", FullBox("cprt", 0, 0, U16(0x55c4) + std::string("(c) us\0", 7)),
         "version=0\nflags=0x000000\nlanguage=und (0x55c4)\nnotice=(c) us\n"},
        {"QuickTime user text, two languages", Box("\xa9xyz", U16(2) + U16(0) + "+1" + U16(1) + U16(1) + "x"),
         "text[0].size=2\ntext[0].language=English (Macintosh language code 0)\ntext[0]=+1\ntext[1].size=1\n"
         "text[1].language=French (Macintosh language code 1)\ntext[1]=x\n"},
        {"chpl v1", FullBox("chpl", 1, 0, U32(0) + U8(2) + U64(0) + U8(3) + "One" + U64(5000000) + U8(3) + "Two"),
         "version=1\nflags=0x000000\nchapter_count=2\nchapter[0]=start_time 0 (0.000 s), title One\n"
         "chapter[1]=start_time 5000000 (0.500 s), title Two\n"},
        {"chpl v0", FullBox("chpl", 0, 0, U8(1) + U64(10000000) + U8(1) + "A"),
         "version=0\nflags=0x000000\nchapter_count=1\nchapter[0]=start_time 10000000 (1.000 s), title A\n"},
        {"keys", FullBox("keys", 0, 0, U32(2) + U32(13) + "mdta" + "title" + U32(10) + "mdta" + "ab"),
         "version=0\nflags=0x000000\nentry_count=2\nkey[1]='mdta' title\nkey[2]='mdta' ab\n"},
    };
    ExpectCases(cases);
    // An item typed by its key's number.
    CDecoded item = Decode(Box(std::string("\0\0\0\x02", 4), Box("data", U32(1) + U32(0) + "Quillmap")), Below("ilst"));
    // Keys are numbered from 1, as in the keys case above, so the four type bytes 00 00 00 02 are
    // read as a number and not as characters. The item's text comes from the data box inside it,
    // where type 1 means UTF-8.
    EXPECT_EQ(item.Payload(), "item=key 2\ntype_indicator=1 (UTF-8)\nlocale=0\nvalue=Quillmap\n");
    // Below udta a gnre is a full box with a language and a text, like titl, so the parent has to
    // be given for this reading.
    CDecoded genre = Decode(FullBox("gnre", 0, 0, U16(0x15c7) + std::string("Test\0", 5)), Below("udta"));
    EXPECT_EQ(genre.Value("genre"), "Test");
}

TEST(TrackTextFields, QuickTimeMediaInformation)
{
    // The layout tag of chan has the layout in its high 16 bits and the channel count in its low
    // ones: 101 * 65536 + 2 is 6619138. The 12 bytes that end a channel description are fed in but
    // not listed. The font name in tcmi is led by its length byte, not ended by a NUL. A gamma of
    // 0x00023333 is 2 + 13107 / 65536, or 2.199997. The boxes enda, fiel and gama have no version
    // and flags, so they are built with Box and not FullBox.
    FIELD_CASE cases[] = {
        {"gmin", FullBox("gmin", 0, 0, U16(0x40) + U16(0x8000) + U16(0x8000) + U16(0x8000) + U16(0) + U16(0)),
         "version=0\nflags=0x000000\ngraphicsMode=64\nopColor=32768 32768 32768\nbalance=0\n"},
        {"tcmi", FullBox("tcmi", 0, 0, U16(0) + U16(0) + U16(12) + U16(0) + Zeros(6) + std::string(6, '\xff') + U8(4) +
                                           "Mono"),
         "version=0\nflags=0x000000\ntextFont=0\ntextFace=0x0000\ntextSize=12\ntextColor=0 0 0\n"
         "backgroundColor=65535 65535 65535\nfontName.length=4\nfontName=Mono\n"},
        {"chan, stereo", FullBox("chan", 0, 0, U32((101 << 16) | 2) + U32(0) + U32(0)),
         "version=0\nflags=0x000000\nmChannelLayoutTag=6619138 (Stereo)\nmChannelBitmap=0x00000000\n"
         "mNumberChannelDescriptions=0\n"},
        {"chan, descriptions", FullBox("chan", 0, 0, U32(0) + U32(0) + U32(1) + U32(1) + U32(0) + Zeros(12)),
         "version=0\nflags=0x000000\nmChannelLayoutTag=0 (UseChannelDescriptions)\nmChannelBitmap=0x00000000\n"
         "mNumberChannelDescriptions=1\nmChannelDescriptions[0]=mChannelLabel 1, mChannelFlags 0x00000000\n"},
        {"enda", Box("enda", U16(1)), "littleEndian=1 (little-endian)\n"},
        {"fiel", Box("fiel", U8(2) + U8(9)),
         "fieldCount=2 (interlaced)\nfieldOrdering=9 (bottom field first, top stored first)\n"},
        {"gama", Box("gama", U32(0x00023333)), "gamma=2.199997\n"},
        {"clef", FullBox("clef", 0, 0, U32(64 << 16) + U32(48 << 16)), "version=0\nflags=0x000000\nwidth=64\nheight=48\n"},
    };
    ExpectCases(cases);
    // Below gmhd a text box is a bare matrix of nine 32-bit numbers, not a sample entry. The third
    // number of each row is 2.30 fixed point and the others 16.16, so both 0x10000 and the final
    // 0x40000000 print as 1; read as 16.16 the last would be 16384.
    CDecoded text = Decode(Box("text", U32(0x10000) + Zeros(12) + U32(0x10000) + Zeros(12) + U32(0x40000000)),
                           Below("gmhd"));
    EXPECT_EQ(text.Payload(), "matrix=1 0 0 0 1 0 0 0 1\n");
}

TEST(TrackTextFields, TextTimecodeAndHintEntries)
{
    // The start common to the sample entries below: six reserved bytes, which are not listed, and
    // a data reference index of 1.
    const std::string strDri = Zeros(6) + U16(1);
    // The 0xff in tx3g is a signed byte, hence -1. In the second stpp a btrt box of 20 bytes
    // follows two strings; its size begins with a zero byte, which could pass for an empty third
    // string, so the expected text has no auxiliary_mime_types. An empty string that does lie in
    // the payload keeps its line, as content_encoding does in mett. The tmcd flags 3 are 1, drop
    // frame, plus 2, the 24-hour limit.
    struct {
        const char* pszWhat;
        std::string strBox;
        const char* pszPayload;
    } cases[] = {
        {"tx3g", Box("tx3g", strDri + U32(0) + U8(1) + U8(0xff) + U32(0x000000ff) + U16(0) + U16(0) + U16(48) +
                                 U16(64) + U16(0) + U16(0) + U16(1) + U8(0) + U8(18) + U32(0xffffffff)),
         "data_reference_index=1\ndisplayFlags=0x00000000\nhorizontal-justification=1\n"
         "vertical-justification=-1\nbackground-color-rgba=0x000000ff\ndefault-text-box.top=0\n"
         "default-text-box.left=0\ndefault-text-box.bottom=48\ndefault-text-box.right=64\n"
         "default-style.startChar=0\ndefault-style.endChar=0\ndefault-style.font-ID=1\n"
         "default-style.face-style-flags=0x00\ndefault-style.font-size=18\n"
         "default-style.text-color-rgba=0xffffffff\n"},
        {"stpp with all three strings",
         Box("stpp", strDri + std::string("http://www.w3.org/ns/ttml\0\0\0", 28)),
         "data_reference_index=1\nnamespace=http://www.w3.org/ns/ttml\nschema_location=\nauxiliary_mime_types=\n"},
        {"stpp, its boxes after two strings",
         Box("stpp", strDri + std::string("ns\0\0", 4) + Box("btrt", Zeros(12))),
         "data_reference_index=1\nnamespace=ns\nschema_location=\n"},
        {"mett", Box("mett", strDri + std::string("\0text/plain\0", 12)),
         "data_reference_index=1\ncontent_encoding=\nmime_format=text/plain\n"},
        {"tmcd", Box("tmcd", strDri + U32(0) + U32(3) + U32(30000) + U32(1001) + U8(30) + U8(0)),
         "data_reference_index=1\nflags=0x00000003 (drop frame, 24 hours at most)\ntimescale=30000\n"
         "frameDuration=1001\nnumberOfFrames=30\n"},
        {"rtp ", Box("rtp ", strDri + U16(1) + U16(1) + U32(1450)),
         "data_reference_index=1\nhinttrackversion=1\nhighestcompatibleversion=1\nmaxpacketsize=1450\n"},
    };
    // These entries are read as such only below stsd, so the loop passes that parent for each
    // case.
    for (const auto& c : cases) {
        CDecoded d = Decode(c.strBox, Below("stsd"));
        EXPECT_EQ(d.Payload(), c.pszPayload) << c.pszWhat;
        // An empty stop text means the walk got through the payload; a matching list of fields
        // alone would not show a stop after the last one.
        EXPECT_EQ(d.Stop(), "") << c.pszWhat;
        EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
    }
    // The strings in vttC, vlab and sdp have no terminator and run to the end of the box, while
    // txtC ends its own with a NUL and ftab and payt give a length byte first. The line break in
    // sdp is expected as \x0d\x0a, since a raw one would split the field's line in the payload
    // text. The tsro offset is signed: 0xffffffff is -1.
    FIELD_CASE boxes[] = {
        {"ftab", Box("ftab", U16(1) + U16(1) + U8(4) + "Sans"), "entry-count=1\nfont[0]=font-ID 1, font Sans\n"},
        {"vttC", Box("vttC", "WEBVTT"), "config=WEBVTT\n"},
        {"vlab", Box("vlab", "src"), "source_label=src\n"},
        {"txtC", FullBox("txtC", 0, 0, std::string("cfg\0", 4)), "version=0\nflags=0x000000\ntext_config=cfg\n"},
        {"tims", Box("tims", U32(90000)), "timescale=90000\n"},
        {"tsro", Box("tsro", U32(0xffffffff)), "offset=-1\n"},
        {"sdp ", Box("sdp ", "m=video 0 RTP/AVP 96\r\n"), "sdptext=m=video 0 RTP/AVP 96\\x0d\\x0a\n"},
        {"trpy", Box("trpy", U64(123456789012ull)), "bytessent=123456789012\n"},
        {"maxr", Box("maxr", U32(1000) + U32(500)), "period=1000\nbytes=500\n"},
        {"payt", Box("payt", U32(96) + U8(9) + "H264/9000"), "payloadID=96\ncount=9\nrtpmap_string=H264/9000\n"},
    };
    ExpectCases(boxes);
    // The type "rtp " was a sample entry below stsd; below hnti it is a four-character format, its
    // trailing space kept, and then text to the end of the box.
    CDecoded movie = Decode(Box("rtp ", "sdp " + std::string("v=0")), Below("hnti"));
    EXPECT_EQ(movie.Payload(), "descriptionformat=sdp \nsdptext=v=0\n");
}

TEST(TrackTextFields, UuidBoxesByTheirUsertype)
{
    // Each usertype is the 16 bytes that follow the type of a uuid box and select how the rest is
    // read.
    const std::string strTfxd("\x6d\x1d\x9b\x05\x42\xd5\x44\xe6\x80\xe2\x14\x1d\xaf\xf7\x57\xb2", 16);
    const std::string strTfrf("\xd4\x80\x7e\xf2\xca\x39\x46\x95\x8e\x54\x26\xcb\x9e\x46\xa7\x9f", 16);
    const std::string strSenc("\xa2\x39\x4f\x52\x5a\x9b\x4f\x14\xa2\x44\x6c\x42\x7c\x64\x8d\xf4", 16);
    const std::string strTenc("\x89\x74\xdb\xce\x7b\xe7\x4c\x51\x84\xf9\x71\x48\xf9\x88\x25\x54", 16);
    const std::string strPssh("\xd0\x8a\x4f\x18\x10\xf3\x4a\x82\xb6\xc8\x32\xd8\xab\xa1\x83\xd3", 16);
    // The characters are the bytes 30 to 39 and 61 to 66 in hex, all different, so the printed ID
    // shows that no group of bytes is swapped.
    const std::string strKid("0123456789abcdef", 16);
    // Flag 1 in the PIFF senc puts an algorithm, an IV size and a key ID before the sample count.
    // Without it the IV size has to be worked out from what is left: 8 bytes for 1 sample give 8,
    // and the payload says so. In tfxd version 1 has 64-bit times and version 0 has 32-bit ones.
    struct {
        const char* pszWhat;
        std::string strBox;
        const char* pszPayload;
    } cases[] = {
        {"tfxd v1", Box("uuid", strTfxd + U8(1) + Zeros(3) + U64(10000000) + U64(2000000)),
         "version=1\nflags=0x000000\nfragment_absolute_time=10000000\nfragment_duration=2000000\n"},
        {"tfxd v0", Box("uuid", strTfxd + U8(0) + Zeros(3) + U32(100) + U32(20)),
         "version=0\nflags=0x000000\nfragment_absolute_time=100\nfragment_duration=20\n"},
        {"tfrf v1", Box("uuid", strTfrf + U8(1) + Zeros(3) + U8(1) + U64(12000000) + U64(2000000)),
         "version=1\nflags=0x000000\nfragment_count=1\n"
         "entry[0]=fragment_absolute_time 12000000, fragment_duration 2000000\n"},
        {"PIFF senc with its own IV size",
         Box("uuid", strSenc + U8(0) + U24(1) + U24(1) + U8(8) + strKid + U32(1) + "ivivivIV"),
         "version=0\nflags=0x000001\nAlgorithmID=1\nIV_size=8\nKID=30313233-3435-3637-3839-616263646566\n"
         "sample_count=1\nentry[0]=InitializationVector 6976697669764956\n"},
        {"PIFF senc with the track's IV size", Box("uuid", strSenc + U8(0) + U24(0) + U32(1) + "ivivivIV"),
         "version=0\nflags=0x000000\nsample_count=1\nPer_Sample_IV_Size=8 (as the entries fill the box)\n"
         "entry[0]=InitializationVector 6976697669764956\n"},
        {"PIFF tenc", Box("uuid", strTenc + U8(0) + U24(0) + U24(1) + U8(8) + strKid),
         "version=0\nflags=0x000000\ndefault_AlgorithmID=1 (AES-CTR)\ndefault_IV_size=8\n"
         "default_KID=30313233-3435-3637-3839-616263646566\n"},
        {"PIFF pssh", Box("uuid", strPssh + U8(0) + U24(0) + strKid + U32(2) + "ab"),
         "version=0\nflags=0x000000\nSystemID=30313233-3435-3637-3839-616263646566\nDataSize=2\n"
         "Data=2 bytes: 61 62\n"},
    };
    // 24 is the 8 bytes of size and type plus the 16 of the usertype, so the payload then begins
    // at the version.
    DECODE_SETUP withId;
    withId.nHeaderSize = 24;
    for (const auto& c : cases) {
        for (const DECODE_SETUP& s : {withId, DECODE_SETUP()}) {
            CDecoded d = Decode(c.strBox, s);
            std::string strPayload = d.Payload();
            // The usertype is a field of the payload under the 8-byte header.
            size_t nLine = strPayload.find('\n');
            // Dropping that first line lets one expected text serve both header sizes. Only a
            // payload that begins with the usertype is cut, so under the 24-byte header the
            // version line stays.
            if (strPayload.rfind("usertype=", 0) == 0) strPayload = strPayload.substr(nLine + 1);
            EXPECT_EQ(strPayload, c.pszPayload) << c.pszWhat << " header " << s.nHeaderSize;
            EXPECT_EQ(d.Stop(), "") << c.pszWhat;
            EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
        }
    }
}

// One 16-bit field holds either three packed letters or a Macintosh language number. The two can
// be told apart by size: the smallest packed code, "aaa", is 1024 + 32 + 1 = 1057, far above the
// Macintosh numbers used here.
TEST(TrackTextFields, LanguagesOfBothWorlds)
{
    // 0x7fff has all its letters at 31, past z = 26, and gets a word of its own. 100 is a number
    // with no language to it: it still yields a text with the number in it and does not stop the
    // walk.
    struct {
        uint16_t nCode;
        const char* pszText;
    } cases[] = {
        {0x55c4, "und (0x55c4)"},
        {0x15c7, "eng (0x15c7)"},
        {0x7fff, "unspecified (0x7fff)"},
        {0, "English (Macintosh language code 0)"},
        {11, "Japanese (Macintosh language code 11)"},
        {33, "Simplified Chinese (Macintosh language code 33)"},
        {130, "Catalan (Macintosh language code 130)"},
        {100, "unknown (Macintosh language code 100)"},
    };
    for (const auto& c : cases) {
        // A version 0 header: two times, a timescale and a duration of 32 bits each, and then the
        // language. On a failure the code is printed in decimal, so 0x55c4 shows as 21956.
        CDecoded d = Decode(FullBox("mdhd", 0, 0, U32(0) + U32(0) + U32(600) + U32(600) + U16(c.nCode) + U16(0)));
        EXPECT_EQ(d.Value("language"), c.pszText) << c.nCode;
    }
}
