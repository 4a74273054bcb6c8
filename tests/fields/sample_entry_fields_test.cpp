// SPDX-License-Identifier: Apache-2.0
// Sample descriptions and their entries: visual, audio (ISO, QuickTime
// sound versions 1 and 2), 3GPP H.263 and AMR, and the small boxes after a
// visual entry's fields.
#include "boxmodel/BoxCatalogue.h"
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

namespace {

std::string VisualEntry(const char* pszType, uint16_t nWidth, uint16_t nHeight, const std::string& strName,
                        const std::string& strChildren = std::string())
{
    // The name field is 32 bytes whatever the name: a length byte, the text and zero padding, so
    // "enc" gives 1 + 3 + 28. The name must not exceed 31 bytes, because the padding length is an
    // unsigned subtraction.
    std::string strCompressor = U8((uint8_t)strName.size()) + strName + Zeros(31 - strName.size());
    // Counted from the start of the box, the width is at 32, the height at 34, the resolutions at
    // 36 and 40, the name field at 50 and the children at 86. The tests below rely on these
    // positions. The resolutions are 16.16 fixed point, so 0x00480000 reads as 72.
    return Box(pszType, Zeros(6) + U16(1) + Zeros(16) + U16(nWidth) + U16(nHeight) + U32(0x00480000) +
                            U32(0x00480000) + Zeros(4) + U16(1) + strCompressor + U16(0x18) + U16(0xffff) +
                            strChildren);
}

// The 28 bytes of an audio entry up to its sample rate, then strRest.
std::string AudioEntry(const char* pszType, uint16_t nVersion, uint16_t nChannels, uint32_t nRate,
                       const std::string& strRest = std::string())
{
    // The rate is 16.16 fixed point, so callers pass the rate shifted left by 16, from an unsigned
    // literal because 44100 << 16 does not fit a signed 32-bit int. Whole rates above 65535 do not
    // fit this field at all.
    return Box(pszType, Zeros(6) + U16(1) + U16(nVersion) + Zeros(6) + U16(nChannels) + U16(16) + U16(0) +
                            U16(0) + U32(nRate) + strRest);
}


}  // namespace

TEST(SampleEntryFields, SampleDescription)
{
    // The mp4a entry is a child box, so none of its fields may appear among those of the sample
    // description, which end with the count.
    CDecoded d = Decode(FullBox("stsd", 0, 0, U32(1) + AudioEntry("mp4a", 0, 2, 8000u << 16)));
    EXPECT_EQ(d.Payload(), "version=0\nflags=0x000000\nentry_count=1\n");
}

TEST(SampleEntryFields, VisualEntry)
{
    CDecoded d = Decode(VisualEntry("avc1", 176, 144, "Lavc libx264", Box("pasp", U32(1) + U32(1))), Below("stsd", "vide"));
    // The pasp child adds no line here. The last field holds 0xffff and is expected as -1, so it
    // has to be read as signed.
    EXPECT_EQ(d.Payload(),
              "data_reference_index=1\nwidth=176\nheight=144\nhorizresolution=72\nvertresolution=72\nframe_count=1\n"
              "compressorname=Lavc libx264\ndepth=24 (0x0018)\npre_defined=-1\n");
    // 8 bytes of box header, 6 reserved, 2 of data reference index and 16 more come before the
    // width.
    EXPECT_EQ(d.Field("width")->nOffset, kGuard + 32);
    // The field spans its length byte and padding too, not just the 12 characters shown as its
    // value.
    EXPECT_EQ(d.Field("compressorname")->nSize, 32);
    EXPECT_TRUE(d.m_bInBounds);
}

TEST(SampleEntryFields, AudioEntryVersions)
{
    // Version 1 has two layouts: QuickTime adds four 32-bit fields, while an ISO entry goes
    // straight on to its child boxes. The esds in the ISO row is 20 bytes long, more than those
    // four fields need, so the length left cannot tell the two apart; the decoder has to look at
    // what the bytes are. In the version 2 row the older fields say 3 channels and a rate of 1,
    // and the real values come later: 6 channels, and a rate stored as a 64-bit double,
    // 0x40f7700000000000 being 96000.
    const struct {
        const char* pszWhat;
        std::string strBox;
        const char* pszPayload;
    } cases[] = {
        {"ISO", AudioEntry("mp4a", 0, 2, 44100u << 16, FullBox("esds", 0, 0)),
         "data_reference_index=1\nversion=0\nchannelcount=2\nsamplesize=16\ncompression_id=0\nsamplerate=44100\n"},
        {"QuickTime v1", AudioEntry("mp4a", 1, 1, 8000u << 16, U32(1024) + U32(0) + U32(0) + U32(2)),
         "data_reference_index=1\nversion=1\nchannelcount=1\nsamplesize=16\ncompression_id=0\nsamplerate=8000\n"
         "samples_per_packet=1024\nbytes_per_packet=0\nbytes_per_frame=0\nbytes_per_sample=2\n"},
        {"ISO v1: a box follows at once", AudioEntry("mp4a", 1, 2, 48000u << 16, FullBox("esds", 0, 0, Zeros(8))),
         "data_reference_index=1\nversion=1\nchannelcount=2\nsamplesize=16\ncompression_id=0\nsamplerate=48000\n"},
        {"QuickTime v2",
         AudioEntry("lpcm", 2, 3, 0x00010000,
                    U32(72) + U64(0x40f7700000000000ull) + U32(6) + U32(0x7f000000) + U32(24) + U32(0xc) + U32(18) +
                        U32(1)),
         "data_reference_index=1\nversion=2\nchannelcount=3\nsamplesize=16\ncompression_id=0\nsamplerate=1\n"
         "sizeOfStructOnly=72\naudioSampleRate=96000\nnumAudioChannels=6\nconstBitsPerChannel=24\n"
         "formatSpecificFlags=0x0000000c\nconstBytesPerAudioPacket=18\nconstLPCMFramesPerAudioPacket=1\n"},
    };
    for (const auto& c : cases) {
        CDecoded d = Decode(c.strBox, Below("stsd", "soun"));
        EXPECT_EQ(d.Payload(), c.pszPayload) << c.pszWhat;
        // An empty stop text means that the decoder got through the box; matching fields alone
        // would not show that.
        EXPECT_EQ(d.Stop(), "") << c.pszWhat;
        EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
    }
}

// The checks go through the clues the decoder has: the handler for an unlisted code, the code
// itself when it is listed, and a parent that changes what a listed code means.
TEST(SampleEntryFields, TheTrackHandlerDecidesTheLayout)
{
    // An entry type of no list: the handler says what it is.
    std::string strVisual = VisualEntry("zzzz", 64, 48, "x");
    // The same made-up code is used for both layouts, so nothing but the handler can account for
    // the different fields.
    EXPECT_EQ(Decode(strVisual, Below("stsd", "vide")).Value("height"), "48");
    std::string strAudio = AudioEntry("zzzz", 0, 1, 22050u << 16);
    EXPECT_EQ(Decode(strAudio, Below("stsd", "soun")).Value("samplerate"), "22050");
    // Without a handler: the data reference index alone.
    EXPECT_EQ(Decode(strAudio, Below("stsd")).Payload(), "data_reference_index=1\n");
    // Known codes decode wherever they stand.
    EXPECT_EQ(Decode(AudioEntry("samr", 0, 1, 8000u << 16)).Value("samplerate"), "8000");
    // An empty compressor name still fills its 32 bytes with zeros, so the entry keeps its full
    // length.
    EXPECT_EQ(Decode(VisualEntry("s263", 176, 144, "")).Value("width"), "176");
    // Inside QuickTime's 'wave' an 'mp4a' is a marker of four zero bytes.
    EXPECT_EQ(Decode(Box("mp4a", Zeros(4)), Below("wave", "soun")).Payload(), "");
}

TEST(SampleEntryFields, ThreeGppSpecificBoxes)
{
    // The level comes before the profile; the differing values 10 and 0 would show a swap.
    EXPECT_EQ(Decode(Box("d263", "FFMP" + U8(0) + U8(10) + U8(0))).Payload(),
              "vendor=FFMP\ndecoder_version=0\nh263_level=10\nh263_profile=0\n");
    // The mode set is one 16-bit field between single bytes, and its two bytes differ, so a wrong
    // byte order would show.
    EXPECT_EQ(Decode(Box("damr", "tesy" + U8(0) + U16(0x81ff) + U8(0) + U8(1))).Payload(),
              "vendor=tesy\ndecoder_version=0\nmode_set=0x81ff\nmode_change_period=0\nframes_per_sample=1\n");
}

TEST(SampleEntryFields, AspectBitRateAndColour)
{
    // The colour type picks the layout of the rest. Both nclx and nclc hold three 16-bit codes,
    // but nclx adds a byte whose top bit is the range flag, so 0x80 reads as 1. With prof the rest
    // of the box is shown as raw bytes.
    const struct {
        std::string strBox;
        const char* pszPayload;
    } cases[] = {
        {Box("pasp", U32(16) + U32(11)), "hSpacing=16\nvSpacing=11\n"},
        {Box("btrt", U32(0) + U32(53744) + U32(40000)), "bufferSizeDB=0\nmaxBitrate=53744\navgBitrate=40000\n"},
        {Box("colr", "nclx" + U16(1) + U16(13) + U16(6) + U8(0x80)),
         "colour_type=nclx\ncolour_primaries=1\ntransfer_characteristics=13\nmatrix_coefficients=6\n"
         "full_range_flag=1\n"},
        {Box("colr", "nclc" + U16(1) + U16(1) + U16(1)),
         "colour_type=nclc\ncolour_primaries=1\ntransfer_characteristics=1\nmatrix_coefficients=1\n"},
        {Box("colr", "prof" + std::string("ICCP")), "colour_type=prof\nICC_profile=4 bytes: 49 43 43 50\n"},
    };
    for (const auto& c : cases) {
        CDecoded d = Decode(c.strBox);
        // The type code follows the 4-byte size, so these four characters name the failing row.
        EXPECT_EQ(d.Payload(), c.pszPayload) << c.strBox.substr(4, 4);
        EXPECT_TRUE(d.m_bInBounds);
    }
}

TEST(SampleEntryFields, ACutEntryStopsAtItsFirstMissingField)
{
    std::string strEntry = VisualEntry("avc1", 176, 144, "x");
    // The resolution begins at byte 36, so a cut at 38 leaves half of it, while the height ends at
    // 36 and is still whole.
    CDecoded d = Decode(strEntry.substr(0, 38));   // ends inside horizresolution
    EXPECT_EQ(d.Value("height"), "144");
    // Fields past the cut stay in the list with a placeholder value, including those that start
    // well beyond it.
    EXPECT_EQ(d.Value("horizresolution"), "<missing>");
    EXPECT_EQ(d.Value("compressorname"), "<missing>");
    // The stop is given as the start of the field that does not fit, 24 + 36 = 60, and not as the
    // place where the bytes run out.
    EXPECT_EQ(d.Stop(), "stopped at offset 60: horizresolution runs past the box");
    EXPECT_TRUE(d.m_bInBounds);
}

TEST(SampleEntryFields, EverySampleEntryCodeDecodesByItsKind)
{
    // Inside a sample description and with no handler to go by, each code's
    // kind decides its fields.
    for (const BOX_ROW& row : GetBoxRows()) {
        if (row.eEntry == EEntryKind::None) continue;
        // Exactly four characters are copied, so the code need not be terminated in the row.
        std::string strCode(row.szType, 4);
        std::string strVisual = VisualEntry(strCode.c_str(), 320, 240, "enc");
        std::string strAudio = AudioEntry(strCode.c_str(), 0, 2, 48000u << 16);
        // Both layouts are decoded for each code, although the switch checks just the one that
        // suits the kind. The other still has to keep within bounds, as the last check of the loop
        // demands, and shows how the decoder copes with bytes of the wrong shape.
        CDecoded visual = Decode(strVisual, Below("stsd"));
        CDecoded audio = Decode(strAudio, Below("stsd"));
        // The index sits at the same place in both layouts, so it can be checked before the kind
        // is known.
        EXPECT_EQ(visual.Value("data_reference_index"), "1") << strCode;
        switch (row.eEntry) {
        case EEntryKind::Visual:
            EXPECT_EQ(visual.Value("width") + "x" + visual.Value("height"), "320x240") << strCode;
            EXPECT_EQ(visual.Value("compressorname"), "enc") << strCode;
            EXPECT_EQ(visual.Stop(), "") << strCode;
            break;
        case EEntryKind::Audio:
            EXPECT_EQ(audio.Value("channelcount"), "2") << strCode;
            EXPECT_EQ(audio.Value("samplerate"), "48000") << strCode;
            EXPECT_EQ(audio.Stop(), "") << strCode;
            break;
        // The other kinds read their own fields after the data_reference_index.
        case EEntryKind::Hint: EXPECT_NE(audio.Value("hinttrackversion"), "<absent>") << strCode; break;
        // The bytes are those of an audio entry, so the values mean nothing here. A field that is
        // listed but cut short reads "<missing>" and passes as well; "<absent>" would mean that
        // the decoder did not try this kind's layout.
        case EEntryKind::Timecode: EXPECT_NE(audio.Value("frameDuration"), "<absent>") << strCode; break;
        case EEntryKind::TimedText:
        case EEntryKind::QuickTimeText: EXPECT_NE(audio.Value("displayFlags"), "<absent>") << strCode; break;
        case EEntryKind::XmlText:
        case EEntryKind::PlainText:
            // One of the two names is enough, as the kinds that share this check need not have the
            // same fields.
            EXPECT_TRUE(audio.Value("namespace") != "<absent>" || audio.Value("content_encoding") != "<absent>")
                << strCode;
            break;
        case EEntryKind::WebVtt:
        case EEntryKind::Other:
        case EEntryKind::None:
            // These kinds show nothing beyond the common index, although 20 more bytes follow it.
            // None cannot get here, since the loop skips it; its label completes the switch.
            EXPECT_EQ(audio.Payload(), "data_reference_index=1\n") << strCode;
            break;
        }
        EXPECT_TRUE(visual.m_bInBounds && audio.m_bInBounds) << strCode;
    }
}
