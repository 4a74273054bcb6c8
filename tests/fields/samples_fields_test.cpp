// SPDX-License-Identifier: Apache-2.0
// The box details of the sample files against what ffprobe reports for them
// (ffprobe -show_streams -show_format, Debian's ffmpeg 5.1): time bases,
// durations, sizes, codec profiles and levels, sample rates, channels, tags.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/FileByteSource.h"

namespace {

// Holds a sample file twice: as a string, in which the type codes are searched, and as the byte
// source that the decoder reads. Both come from the same path, so an offset found in the string is
// valid in the source. A test makes one of these per file and asks it for boxes by type and by
// order of appearance, without walking the box tree; parent and handler are therefore whatever the
// caller states, not what the file says.
struct CSampleFile {
    explicit CSampleFile(const char* pszName)
    {
        std::string strPath = std::string(TESSERY_SAMPLES_DIR) + "/" + pszName;
        std::ifstream in(strPath, std::ios::binary);
        m_strBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A constructor cannot use the ASSERT macros, so a failed open is recorded and the test
        // goes on; with nothing loaded, each later lookup then reports its own failure.
        EXPECT_TRUE(m_source.Open(strPath)) << pszName;
    }

    // The nIndex-th box of that type: its type bytes after a size that fits
    // the file. The files are small and made for this; their media data holds
    // none of the types looked for.
    FIELD_RESULT Decode(const char* pszType, int nIndex = 0, const char* pszParent = "",
                        const char* pszHandler = "")
    {
        // A type code has its 4-byte size before it, so starting at 4 keeps nAt - 4 from going
        // below zero.
        size_t nFrom = 4;
        for (;;) {
            size_t nAt = m_strBytes.find(std::string(pszType, 4), nFrom);
            if (nAt == std::string::npos) {
                ADD_FAILURE() << "no " << pszType << " number " << nIndex;
                // The failure is already recorded. The empty result lets the caller go on, and its
                // fields then read as "<absent>".
                return FIELD_RESULT();
            }
            // The bytes are read as unsigned, or values from 0x80 up would be sign-extended and
            // spoil the size.
            const unsigned char* p = (const unsigned char*)m_strBytes.data() + nAt - 4;
            uint32_t nSize = (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
            // This must be set before the continue below, or the search would find the same place
            // forever.
            nFrom = nAt + 1;
            // The order of the tests matters: nIndex is counted down just for places with a
            // plausible size, so a code that merely occurs in other data does not use up a number.
            // With nIndex 1 the first plausible place is passed over, which leaves 0, and the
            // second is decoded. The lower limit of 8 also rules out the special sizes 0 and 1,
            // which fits the fixed header size of 8 used below.
            if (nSize < 8 || nAt - 4 + nSize > m_strBytes.size() || nIndex-- > 0) continue;
            FIELD_BOX box;
            // Clearing the struct first leaves an empty parent or handler as zero bytes, since the
            // copies below write just the characters given and no terminator.
            std::memset(&box, 0, sizeof box);
            std::memcpy(box.type, pszType, 4);
            std::memcpy(box.parent, pszParent, std::strlen(pszParent));
            std::memcpy(box.handler, pszHandler, std::strlen(pszHandler));
            box.nOffset = (int64_t)nAt - 4;
            box.nSize = nSize;
            box.nHeaderSize = 8;
            FIELD_RESULT r = DecodeBoxFields(&m_source, box);
            // Checked here once for each box decoded, so the tests themselves need not look at the
            // stop text.
            EXPECT_EQ(r.strStop, "") << pszType;
            return r;
        }
    }

    std::string m_strBytes;
    CFileByteSource m_source;
};

std::string Value(const FIELD_RESULT& r, const char* pszName)
{
    const BOX_FIELD* p = FindField(r, pszName);
    // The placeholder differs from any value the tests expect, so a field that is not there fails
    // a comparison instead of following a null pointer.
    return p ? p->strValue : "<absent>";
}

uint64_t Number(const FIELD_RESULT& r, const char* pszName)
{
    // The conversion reads the leading digits and ignores what follows, so "100 (High)" would give
    // 100. Text without a leading number, such as "<absent>", throws and so fails the test.
    return std::stoull(Value(r, pszName));
}

// The number after "strKey " in a table entry's text.
uint64_t EntryPart(const FIELD_RESULT& r, const char* pszEntry, const std::string& strKey)
{
    std::string s = Value(r, pszEntry);
    size_t n = s.find(strKey + " ");
    // A key that is not found gives the largest value, which cannot be taken for a real 0. For
    // "sample_count 5, sample_delta 200" and the key sample_delta the conversion starts after the
    // space and gives 200.
    return n == std::string::npos ? UINT64_MAX : std::stoull(s.substr(n + strKey.size() + 1));
}

}  // namespace

TEST(SampleFileFields, H264AndAacMp4)
{
    CSampleFile f("h264_aac.mp4");
    // format duration=1.000000
    FIELD_RESULT mvhd = f.Decode("mvhd");
    // One second is as many units as the timescale, whatever that is, so the test does not depend
    // on the timescale of the movie header.
    EXPECT_EQ(Number(mvhd, "duration"), Number(mvhd, "timescale") * 1);
    // stream 0: h264 High, level 10, 176x144, time_base 1/10240, duration_ts 10240, 5 frames
    FIELD_RESULT tkhd = f.Decode("tkhd");
    EXPECT_EQ(Value(tkhd, "width"), "176");
    EXPECT_EQ(Value(tkhd, "height"), "144");
    FIELD_RESULT mdhd = f.Decode("mdhd");
    EXPECT_EQ(Number(mdhd, "timescale"), 10240u);
    EXPECT_EQ(Number(mdhd, "duration"), 10240u);
    // The parent and handler are passed by hand because the lookup does not know where the box
    // stands in the tree.
    FIELD_RESULT avc1 = f.Decode("avc1", 0, "stsd", "vide");
    EXPECT_EQ(Value(avc1, "width"), "176");
    EXPECT_EQ(Value(avc1, "height"), "144");
    FIELD_RESULT avcC = f.Decode("avcC", 0, "avc1");
    EXPECT_EQ(Value(avcC, "AVCProfileIndication"), "100 (High)");
    EXPECT_EQ(Number(avcC, "AVCLevelIndication"), 10u);
    EXPECT_EQ(Number(f.Decode("stsz"), "sample_count"), 5u);
    // stream 1: aac LC, 8000 Hz, 1 channel, time_base 1/8000, duration_ts 8000, 9 frames.
    // duration_ts leaves out what the edit list skips at the start.
    FIELD_RESULT mdhdAudio = f.Decode("mdhd", 1);
    EXPECT_EQ(Number(mdhdAudio, "timescale"), 8000u);
    FIELD_RESULT elstAudio = f.Decode("elst", 1);
    // The media duration includes the samples that the edit list skips; media_time says how many,
    // and what is left is the reported 8000.
    EXPECT_EQ(Number(mdhdAudio, "duration") - EntryPart(elstAudio, "entry[0]", "media_time"), 8000u);
    EXPECT_EQ(Number(f.Decode("mp4a", 0, "stsd", "soun"), "samplerate"), 8000u);
    FIELD_RESULT esds = f.Decode("esds", 0, "mp4a", "soun");
    EXPECT_EQ(Value(esds, "audioObjectType"), "2 (AAC LC)");
    EXPECT_EQ(Value(esds, "samplingFrequencyIndex"), "11 (8000 Hz)");
    EXPECT_EQ(Value(esds, "channelConfiguration"), "1");
    EXPECT_EQ(Number(f.Decode("stsz", 1), "sample_count"), 9u);
}

TEST(SampleFileFields, FragmentedMp4)
{
    CSampleFile f("h264_aac_frag.mp4");
    // stream 0: time_base 1/10240, duration_ts 10240; stream 1: 1/8000, 9600.
    const struct {
        int nIndex;
        uint64_t nTimescale, nDuration;
    } tracks[] = {{0, 10240, 10240}, {1, 8000, 9600}};
    // Each stream has its own index box, in the same order as the tracks, so one number selects
    // both boxes.
    for (const auto& t : tracks) {
        EXPECT_EQ(Number(f.Decode("mdhd", t.nIndex), "timescale"), t.nTimescale);
        FIELD_RESULT sidx = f.Decode("sidx", t.nIndex);
        EXPECT_EQ(Number(sidx, "timescale"), t.nTimescale);
        // The sum below reads exactly three entries, so with another count the test ends here
        // instead of comparing a sum that means nothing.
        ASSERT_EQ(Number(sidx, "reference_count"), 3u);
        uint64_t nSum = 0;
        for (const char* pszEntry : {"entry[0]", "entry[1]", "entry[2]"})
            nSum += EntryPart(sidx, pszEntry, "subsegment_duration");
        // The segment durations have to add up to the whole stream: 10240 / 10240 is 1 second of
        // video, and 9600 / 8000 is 1.2 seconds of audio.
        EXPECT_EQ(nSum, t.nDuration);
    }
    FIELD_RESULT trex = f.Decode("trex");
    EXPECT_EQ(Value(trex, "track_ID"), "1");
    // From here on the first box of each type is taken, which belongs to the first fragment; hence
    // sequence number 1 and a decode time of 0.
    FIELD_RESULT tfhd = f.Decode("tfhd");
    EXPECT_EQ(Value(tfhd, "track_ID"), "1");
    EXPECT_EQ(Value(f.Decode("mfhd"), "sequence_number"), "1");
    EXPECT_EQ(Value(f.Decode("tfdt"), "baseMediaDecodeTime"), "0");
    FIELD_RESULT trun = f.Decode("trun");
    // Just the presence of the count is checked, since the reported figures do not say how many
    // samples the first run holds.
    EXPECT_NE(Value(trun, "sample_count"), "<absent>");
    EXPECT_EQ(Value(f.Decode("avcC", 0, "avc1"), "AVCProfileIndication"), "100 (High)");
}

TEST(SampleFileFields, HevcMp4)
{
    CSampleFile f("hevc.mp4");
    // hevc Main, level 30, 176x144, time_base 1/10240, duration_ts 10240
    FIELD_RESULT hvcC = f.Decode("hvcC", 0, "hvc1");
    EXPECT_EQ(Value(hvcC, "general_profile_idc"), "1 (Main)");
    // HEVC stores the level times 30 and AVC times 10, so this 30 and the 10 in the H.264 test
    // both mean level 1.
    EXPECT_EQ(Number(hvcC, "general_level_idc"), 30u);
    FIELD_RESULT hvc1 = f.Decode("hvc1", 0, "stsd", "vide");
    EXPECT_EQ(Value(hvc1, "width"), "176");
    EXPECT_EQ(Value(hvc1, "height"), "144");
    FIELD_RESULT mdhd = f.Decode("mdhd");
    EXPECT_EQ(Number(mdhd, "timescale"), 10240u);
    EXPECT_EQ(Number(mdhd, "duration"), 10240u);
}

TEST(SampleFileFields, QuickTimeSoundVersions)
{
    // pcm.mov: mjpeg 64x48 (1/10240, 6144); pcm_s16le 'sowt' 8000 Hz, 1 channel, 16 bits (1/8000, 4000)
    CSampleFile pcm("pcm.mov");
    FIELD_RESULT jpeg = pcm.Decode("jpeg", 0, "stsd", "vide");
    EXPECT_EQ(Value(jpeg, "width"), "64");
    EXPECT_EQ(Value(jpeg, "height"), "48");
    // Index 0 is the video track, at 6144 / 10240 = 0.6 seconds; the sound at index 1 lasts 4000 /
    // 8000 = 0.5, so mixing up the tracks would show.
    EXPECT_EQ(Number(pcm.Decode("mdhd", 0), "duration"), 6144u);
    FIELD_RESULT sowt = pcm.Decode("sowt", 0, "stsd", "soun");
    EXPECT_EQ(Value(sowt, "version"), "0");
    EXPECT_EQ(Value(sowt, "channelcount"), "1");
    EXPECT_EQ(Value(sowt, "samplesize"), "16");
    EXPECT_EQ(Value(sowt, "samplerate"), "8000");
    FIELD_RESULT mdhd = pcm.Decode("mdhd", 1);
    EXPECT_EQ(Number(mdhd, "timescale"), 8000u);
    EXPECT_EQ(Number(mdhd, "duration"), 4000u);
    EXPECT_EQ(Value(pcm.Decode("hdlr", 0), "name"), "VideoHandler");

    // pcm_v2.mov: pcm_s24le 'lpcm' 96000 Hz, 1 channel, 24 bits (1/96000, 1920)
    CSampleFile v2("pcm_v2.mov");
    FIELD_RESULT lpcm = v2.Decode("lpcm", 0, "stsd", "soun");
    EXPECT_EQ(Value(lpcm, "version"), "2");
    // The rate is taken from the version 2 field, because 96000 is too large for the 16.16
    // samplerate field of the older layout.
    EXPECT_EQ(Value(lpcm, "audioSampleRate"), "96000");
    EXPECT_EQ(Value(lpcm, "numAudioChannels"), "1");
    EXPECT_EQ(Value(lpcm, "constBitsPerChannel"), "24");
    EXPECT_EQ(Number(v2.Decode("mdhd"), "timescale"), 96000u);
    EXPECT_EQ(Number(v2.Decode("mdhd"), "duration"), 1920u);

    // aac_v1.mov: aac LC 8000 Hz, 1 channel (1/8000, duration_ts 4000 after the edit list)
    CSampleFile v1("aac_v1.mov");
    // The first match is the sample entry itself, as it comes before whatever is nested in it.
    FIELD_RESULT mp4a = v1.Decode("mp4a", 0, "stsd", "soun");
    EXPECT_EQ(Value(mp4a, "version"), "1");
    EXPECT_EQ(Value(mp4a, "samplerate"), "8000");
    // This field exists just in the QuickTime form of version 1, so it shows that the decoder did
    // not take the entry for an ISO one.
    EXPECT_EQ(Value(mp4a, "samples_per_packet"), "1024");
    // In this layout the esds sits inside a 'wave' box and not directly in the sample entry.
    FIELD_RESULT esds = v1.Decode("esds", 0, "wave", "soun");
    EXPECT_EQ(Value(esds, "audioObjectType"), "2 (AAC LC)");
    EXPECT_EQ(Value(esds, "channelConfiguration"), "1");
    // As in the MP4 test, the media time of the edit is taken off the duration to get the reported
    // 4000.
    EXPECT_EQ(Number(v1.Decode("mdhd"), "duration") - EntryPart(v1.Decode("elst"), "entry[0]", "media_time"), 4000u);
    // Brands are four characters, and the padding spaces are part of the value.
    EXPECT_EQ(Value(v1.Decode("ftyp"), "major_brand"), "qt  ");
}

TEST(SampleFileFields, ThreeGppH263AndAmr)
{
    // h263 's263' 176x144 (1/10240, 10240, 5 frames); amr_nb 'samr' 8000 Hz (1/8000, 8000, 50 frames)
    CSampleFile f("h263_amrnb.3gp");
    FIELD_RESULT ftyp = f.Decode("ftyp");
    EXPECT_EQ(Value(ftyp, "major_brand"), "3gp4");
    EXPECT_EQ(Value(ftyp, "minor_version"), "512 (0x00000200)");
    EXPECT_EQ(Value(ftyp, "compatible_brands"), "3gp4 isom iso2");
    FIELD_RESULT s263 = f.Decode("s263", 0, "stsd", "vide");
    EXPECT_EQ(Value(s263, "width"), "176");
    EXPECT_EQ(Value(s263, "height"), "144");
    EXPECT_EQ(Value(f.Decode("d263", 0, "s263"), "h263_level"), "10");
    FIELD_RESULT samr = f.Decode("samr", 0, "stsd", "soun");
    EXPECT_EQ(Value(samr, "samplerate"), "8000");
    EXPECT_EQ(Value(f.Decode("damr", 0, "samr"), "mode_set"), "0x81ff");
    FIELD_RESULT mdhd = f.Decode("mdhd", 1);
    EXPECT_EQ(Number(mdhd, "timescale"), 8000u);
    EXPECT_EQ(Number(mdhd, "duration"), 8000u);
    // 8000 units in 50 frames make 160 per frame, which is 20 milliseconds at 8000 Hz.
    EXPECT_EQ(Number(f.Decode("stsz", 1), "sample_count"), 50u);
}

TEST(SampleFileFields, ItunesMetadata)
{
    // TAG:title=Tessery tone artist=Quillmap album=Samples date=2024 genre=Test track=3/12;
    // major_brand=M4A, minor_version=512, compatible_brands=M4A isomiso2
    CSampleFile f("itunes.m4a");
    FIELD_RESULT ftyp = f.Decode("ftyp");
    EXPECT_EQ(Value(ftyp, "major_brand"), "M4A ");
    // The first brand ends in a space of its own and another separates it from the next, hence the
    // two spaces.
    EXPECT_EQ(Value(ftyp, "compatible_brands"), "M4A  isom iso2");
    // The literals are split after \xa9 where the next letter is a hex digit, as A, a and d are,
    // because the escape would otherwise swallow it. The n of nam and the g of gen are not hex
    // digits and need no split.
    const struct {
        const char* pszType;
        const char* pszValue;
    } items[] = {{"\xa9nam", "Tessery tone"}, {"\xa9""ART", "Quillmap"}, {"\xa9""alb", "Samples"},
                 {"\xa9""day", "2024"},       {"\xa9gen", "Test"},      {"trkn", "3 of 12"}};
    for (const auto& i : items) EXPECT_EQ(Value(f.Decode(i.pszType, 0, "ilst"), "value"), i.pszValue) << i.pszType;
    // The first hdlr is that of the track; the one in the metadata box comes second.
    EXPECT_EQ(Value(f.Decode("hdlr", 1, "meta"), "handler_type"), "mdir");
}

TEST(SampleFileFields, CommonEncryption)
{
    // h264 High 176x144, 5 frames; encrypted with the key id 0123456789abcdef0123456789abcdef
    CSampleFile f("cenc.mp4");
    // The encrypted track has 'encv' as its entry type but keeps the visual layout, and frma says
    // which format it had before.
    FIELD_RESULT encv = f.Decode("encv", 0, "stsd", "vide");
    EXPECT_EQ(Value(encv, "width"), "176");
    EXPECT_EQ(Value(f.Decode("frma"), "data_format"), "avc1");
    EXPECT_EQ(Value(f.Decode("schm"), "scheme_type"), "cenc");
    FIELD_RESULT tenc = f.Decode("tenc");
    EXPECT_EQ(Value(tenc, "default_KID"), "0123456789abcdef0123456789abcdef");
    // The tenc box states the IV size outright, while senc below leaves it to be worked out from
    // the length of its entries. The two have to agree on 8.
    EXPECT_EQ(Value(tenc, "default_Per_Sample_IV_Size"), "8");
    FIELD_RESULT senc = f.Decode("senc");
    EXPECT_EQ(Value(senc, "sample_count"), "5");
    EXPECT_EQ(Value(senc, "Per_Sample_IV_Size"), "8 (as the entries fill the box)");
    // The sizes table has to cover the same 5 samples as the senc box, one for each frame.
    EXPECT_EQ(Value(f.Decode("saiz"), "sample_count"), "5");
    EXPECT_EQ(Value(f.Decode("avcC", 0, "encv"), "AVCProfileIndication"), "100 (High)");
}
