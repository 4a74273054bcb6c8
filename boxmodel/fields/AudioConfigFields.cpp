// SPDX-License-Identifier: Apache-2.0
// Audio codec configurations: Opus, AC-3, E-AC-3, AC-4, FLAC, MLP, IAMF,
// MPEG-H 3D Audio, Apple Lossless, and Windows' WAVEFORMATEX.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// FLAC metadata blocks written out before the rest are summed up.
constexpr int kMaxFlacBlocks = 16;

// The block type indexes the table directly, so the order of the names is the type numbering: 0 is
// STREAMINFO, 6 is PICTURE. Types from 7 up give null, and the caller then shows the bare number.
const char* FlacBlockName(uint64_t n)
{
    static const char* const kNames[] = {"STREAMINFO", "PADDING", "APPLICATION", "SEEKTABLE",
                                         "VORBIS_COMMENT", "CUESHEET", "PICTURE"};
    return n < sizeof kNames / sizeof kNames[0] ? kNames[n] : nullptr;
}

// A little-endian value of nBytes.
bool LittleEndian(CFieldCursor& cur, CFieldList& out, const char* pszName, int nBytes)
{
    int64_t nAt = cur.GetPos();
    CFieldCursor before = cur;
    // The buffer holds four bytes, so nBytes may be at most 4.
    unsigned char b[4];
    if (!cur.Read(b, (uint32_t)nBytes)) {
        // The copy taken before the read tells AddMissing where the value should have started,
        // whatever the failed read did to cur.
        out.AddMissing(pszName, before, nAt, (uint64_t)nBytes);
        return false;
    }
    uint64_t n = 0;
    // Runs from the last byte, the most significant, down to the first: 44 AC 00 00 becomes
    // 0xAC44, shown as 44100.
    for (int i = nBytes - 1; i >= 0; --i) n = (n << 8) | b[i];
    out.Add(pszName, DecimalText(n), nAt, nBytes);
    return true;
}

// Reads 34 bytes in all (10 of block and frame sizes, 8 of packed bits, 16 of MD5), so the caller
// must check that length before it hands over a block.
void DecodeStreamInfo(CFieldCursor& cur, CFieldList& out)
{
    out.Unsigned(cur, "min_blocksize", 2);
    out.Unsigned(cur, "max_blocksize", 2);
    out.Unsigned(cur, "min_framesize", 3);
    out.Unsigned(cur, "max_framesize", 3);
    uint64_t b;
    int64_t nAt;
    // Four values share these eight bytes without byte alignment, so they are read as one 64-bit
    // number: from the top, 20 bits of sample rate, 3 of channels, 5 of sample depth and 36 of
    // sample count.
    if (!out.Take(cur, "sample_rate", 8, b, nAt)) return;
    out.AddBits("sample_rate", b, 44, 20, nAt, 3);
    // Channels and sample depth are stored less one: a stored 1 is shown as 2 channels, a stored
    // 15 as 16 bits. That is why they are cut out by hand and not by AddBits, which would show the
    // stored number.
    uint64_t nChannels = (b >> 41) & 7;
    out.Add("channels", DecimalText(nChannels + 1), nAt + 2, 1);
    uint64_t nBits = (b >> 36) & 0x1f;
    out.Add("bits_per_sample", DecimalText(nBits + 1), nAt + 2, 2);
    out.AddBits("total_samples", b, 0, 36, nAt + 3, 5);
    out.Bytes(cur, "md5", 16);
}

}  // namespace

void DecodeOpusSpecific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Unsigned(cur, "Version", 1);
    auto nChannels = out.Unsigned(cur, "OutputChannelCount", 1);
    out.Unsigned(cur, "PreSkip", 2);
    out.Unsigned(cur, "InputSampleRate", 4);
    // A signed 16-bit value with eight fraction bits: 0x0180 is 1.5 dB.
    out.Fixed(cur, "OutputGain", 2, 8, true);
    auto nFamily = out.Unsigned(cur, "ChannelMappingFamily", 1);
    // Family 0 has no mapping table, so the box ends here. For the others the table holds one byte
    // per output channel, which is why the channel count must have been read too.
    if (!nChannels || !nFamily || *nFamily == 0) return;
    out.Unsigned(cur, "StreamCount", 1);
    out.Unsigned(cur, "CoupledCount", 1);
    out.UnsignedArray(cur, "ChannelMapping", 1, (int)*nChannels);
}

void DecodeAc3Specific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    uint64_t b;
    int64_t nAt;
    // The fields are cut from one 24-bit value by shift and width: 0x103DE0 gives fscod 0, bsid 8,
    // acmod 7, lfeon 1 and bit_rate_code 15. The lowest five bits are not shown.
    if (!out.Take(cur, "fscod", 3, b, nAt)) return;
    out.AddBits("fscod", b, 22, 2, nAt, 1);
    out.AddBits("bsid", b, 17, 5, nAt, 1);
    out.AddBits("bsmod", b, 14, 3, nAt + 1, 1);
    out.AddBits("acmod", b, 11, 3, nAt + 1, 1);
    out.AddBits("lfeon", b, 10, 1, nAt + 1, 1);
    out.AddBits("bit_rate_code", b, 5, 5, nAt + 2, 1);
}

void DecodeEc3Specific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "data_rate", 2, b, nAt)) return;
    out.AddBits("data_rate", b, 3, 13, nAt, 2);
    // The count is stored less one, so a stored 0 still means one substream, and three bits allow
    // eight at most.
    uint64_t nSubstreams = out.AddBits("num_ind_sub", b, 0, 3, nAt, 1) + 1;
    for (uint64_t i = 0; i < nSubstreams && !out.IsStopped(); ++i) {
        std::string strName = EntryName("ind_sub", i);
        auto Name = [&](const char* pszField) { return strName + "." + pszField; };
        if (!out.Take(cur, Name("fscod").c_str(), 3, b, nAt)) return;
        out.AddBits(Name("fscod").c_str(), b, 22, 2, nAt, 1);
        out.AddBits(Name("bsid").c_str(), b, 17, 5, nAt, 1);
        out.AddBits(Name("asvc").c_str(), b, 15, 1, nAt + 1, 1);
        out.AddBits(Name("bsmod").c_str(), b, 12, 3, nAt + 1, 1);
        out.AddBits(Name("acmod").c_str(), b, 9, 3, nAt + 1, 1);
        out.AddBits(Name("lfeon").c_str(), b, 8, 1, nAt + 1, 1);
        uint64_t nDependent = out.AddBits(Name("num_dep_sub").c_str(), b, 1, 4, nAt + 2, 1);
        // A substream takes three bytes, or four when it has dependent substreams. chan_loc then
        // has nine bits: the lowest bit of the third byte is its top bit and the fourth byte the
        // rest, so 1 and 0x02 give 0x102. Skipping the extra byte would shift every later
        // substream.
        if (nDependent > 0) {
            uint64_t nLow;
            int64_t nLowAt;
            if (!out.Take(cur, Name("chan_loc").c_str(), 1, nLow, nLowAt)) return;
            out.Add(Name("chan_loc"), HexText(((b & 1) << 8) | nLow, 3), nAt + 2, 2);
        }
    }
}

void DecodeAc4Specific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "ac4_dsi_version", 3, b, nAt)) return;
    out.AddBits("ac4_dsi_version", b, 21, 3, nAt, 1);
    out.AddBits("bitstream_version", b, 14, 7, nAt, 2);
    // Append adds to the field added last, so it must follow its AddBits directly.
    if (out.AddBits("fs_index", b, 13, 1, nAt + 1, 1)) out.Append(" (48000 Hz)");
    else out.Append(" (44100 Hz)");
    out.AddBits("frame_rate_index", b, 9, 4, nAt + 1, 1);
    out.AddBits("n_presentations", b, 0, 9, nAt + 1, 2);
    if (!cur.AtEnd()) out.Bytes(cur, "presentations", (uint64_t)cur.GetLeft());
}

void DecodeFlacSpecific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    for (int i = 0; !cur.AtEnd() && !out.IsStopped(); ++i) {
        // Only reached when a seventeenth block would start. One field covers all the bytes left,
        // and the cursor moves to the end, so they count as read.
        if (i == kMaxFlacBlocks) {
            out.Add("\xe2\x80\xa6", "more blocks not shown", cur.GetPos(), cur.GetLeft());
            cur.SeekTo(cur.GetEnd());
            return;
        }
        std::string strName = EntryName("block", (uint64_t)i);
        uint64_t b;
        int64_t nAt;
        // The block header is one 32-bit value: 0x80000022 is the last block, type 0, 34 bytes
        // long.
        if (!out.Take(cur, (strName + ".block_type").c_str(), 4, b, nAt)) return;
        out.AddBits((strName + ".last_metadata_block_flag").c_str(), b, 31, 1, nAt, 1);
        uint64_t nType = out.AddBits((strName + ".block_type").c_str(), b, 24, 7, nAt, 1);
        if (const char* pszName = FlacBlockName(nType)) out.Append(std::string(" (") + pszName + ")");
        uint64_t nLength = out.AddBits((strName + ".length").c_str(), b, 0, 24, nAt + 1, 3);
        // The payload gets a cursor of its own, so a block's decoder can't run into the next
        // header. A cursor with fewer bytes than asked for means the box ends inside the block.
        CFieldCursor block = cur.Take(nLength);
        if ((uint64_t)block.GetLeft() < nLength) {
            out.AddMissing(strName, block, block.GetStart(), nLength);
            return;
        }
        // A STREAMINFO too short for its fixed fields is shown as raw data, and an empty block
        // gets no data field.
        if (nType == 0 && nLength >= 34) DecodeStreamInfo(block, out);
        else if (nLength) out.Bytes(block, (strName + ".data").c_str(), nLength);
        // The top bit marks the last block; bytes after it are not read as another header.
        if (b >> 31) break;
    }
}

void DecodeMlpSpecific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Hex(cur, "format_info", 4);
    uint64_t b;
    int64_t nAt;
    // The value is the upper 15 of the 16 bits: 0x1F40 is shown as 4000.
    if (out.Take(cur, "peak_data_rate", 2, b, nAt)) out.AddBits("peak_data_rate", b, 1, 15, nAt, 2);
    out.Pass(cur, "reserved", 4);
}

void DecodeIamfConfiguration(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Unsigned(cur, "configurationVersion", 1);
    // A LEB128 size: seven bits a byte, the top bit set on all but the last.
    int64_t nAt = cur.GetPos();
    // Kept from before the first size byte, so that a size cut short is reported from its start,
    // with the bytes needed so far as its length.
    CFieldCursor before = cur;
    uint64_t nSize = 0;
    // Eight bytes at most, so the size stays within 56 bits and the shift within the 64-bit value.
    for (int i = 0; i < 8; ++i) {
        uint64_t b;
        if (!cur.ReadUnsigned(1, b)) {
            out.AddMissing("configOBUs_size", before, nAt, (uint64_t)i + 1);
            return;
        }
        // The low groups come first: 0x96 0x01 is 0x16 plus 1 << 7, that is 150.
        nSize |= (b & 0x7f) << (7 * i);
        if (!(b & 0x80)) break;
    }
    out.Add("configOBUs_size", DecimalText(nSize), nAt, cur.GetPos() - nAt);
    out.Bytes(cur, "configOBUs", nSize);
}

void DecodeMpeghConfiguration(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Unsigned(cur, "configurationVersion", 1);
    out.Unsigned(cur, "mpegh3daProfileLevelIndication", 1);
    out.Unsigned(cur, "referenceChannelLayout", 1);
    auto nLength = out.Unsigned(cur, "mpegh3daConfigLength", 2);
    // Without a length there is no telling how many bytes belong to the configuration, so none are
    // read.
    if (nLength) out.Bytes(cur, "mpegh3daConfig", *nLength);
}

void DecodeAlacSpecific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // The 24 bytes of codec settings follow the version and flags, which must be read first.
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "frameLength", 4);
    out.Unsigned(cur, "compatibleVersion", 1);
    out.Unsigned(cur, "bitDepth", 1);
    out.Unsigned(cur, "pb", 1);
    out.Unsigned(cur, "mb", 1);
    out.Unsigned(cur, "kb", 1);
    out.Unsigned(cur, "numChannels", 1);
    out.Unsigned(cur, "maxRun", 2);
    out.Unsigned(cur, "maxFrameBytes", 4);
    out.Unsigned(cur, "avgBitRate", 4);
    out.Unsigned(cur, "sampleRate", 4);
}

void DecodeWaveFormatEx(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // WAVEFORMATEX is little-endian.
    if (!LittleEndian(cur, out, "wFormatTag", 2)) return;
    LittleEndian(cur, out, "nChannels", 2);
    LittleEndian(cur, out, "nSamplesPerSec", 4);
    LittleEndian(cur, out, "nAvgBytesPerSec", 4);
    LittleEndian(cur, out, "nBlockAlign", 2);
    LittleEndian(cur, out, "wBitsPerSample", 2);
    // The plain PCM form ends after these 16 bytes, without cbSize, so an end here is no missing
    // field.
    if (out.IsStopped() || cur.AtEnd()) return;
    if (!LittleEndian(cur, out, "cbSize", 2)) return;
    // Takes all bytes left in the box, whatever number cbSize gives.
    if (!cur.AtEnd()) out.Bytes(cur, "extra", (uint64_t)cur.GetLeft());
}
