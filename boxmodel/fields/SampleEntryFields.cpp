// SPDX-License-Identifier: Apache-2.0
// The sample description and its entries: visual and audio sample entries
// (ISO, QuickTime sound versions 1 and 2), the 3GPP H.263 and AMR specific
// boxes, and the small boxes that follow a visual entry's fields.
#include <cstring>

#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// Starts after the 8 bytes that DecodeSampleEntry has read, the reserved ones and the data
// reference index.
void DecodeVisualEntry(CFieldCursor& cur, CFieldList& out)
{
    out.Pass(cur, "pre_defined", 16);
    out.Unsigned(cur, "width", 2);
    out.Unsigned(cur, "height", 2);
    // With 16 fraction bits, 0x00480000 is 72 pixels per inch.
    out.Fixed(cur, "horizresolution", 4, 16, false);
    out.Fixed(cur, "vertresolution", 4, 16, false);
    out.Pass(cur, "reserved", 4);
    out.Unsigned(cur, "frame_count", 2);
    // 32 bytes: a count, then that many characters.
    int64_t nAt = cur.GetPos();
    CFieldCursor before = cur;
    unsigned char b[32];
    if (cur.Read(b, 32)) {
        // After the count byte there is room for 31 characters. A larger count can't be right and
        // is taken as 0, which also keeps the string within b. The field covers all 32 bytes
        // whatever the count.
        size_t n = b[0] <= 31 ? b[0] : 0;
        out.Add("compressorname", PrintableText(std::string((const char*)b + 1, n)), nAt, 32);
    } else {
        out.AddMissing("compressorname", before, nAt, 32);
    }
    if (auto n = out.Unsigned(cur, "depth", 2)) out.Append(" (" + HexText(*n, 4) + ")");
    out.Signed(cur, "pre_defined", 2);
}

// ISO's version 1 entry goes on with its boxes at once; QuickTime's version 1
// has 16 bytes of packet sizes first. A box header tells them apart.
bool IsBoxHeaderNext(const CFieldCursor& cur)
{
    CFieldCursor probe = cur;
    unsigned char b[8];
    if (!probe.Read(b, 8)) return false;
    // Each byte is widened before it is shifted, as a top byte of 0x80 or more would otherwise run
    // into the sign bit of an int.
    uint32_t nSize = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
    // The type has to be four printable ASCII characters. Packet sizes are usually small numbers
    // such as 00 00 00 02, whose zero bytes fail here.
    for (int i = 4; i < 8; ++i)
        if (b[i] < 0x20 || b[i] >= 0x7f) return false;
    // cur hasn't moved, so the bytes left still include the header, as the box size does.
    return nSize >= 8 && nSize <= (uint64_t)cur.GetLeft();
}

void DecodeAudioEntry(CFieldCursor& cur, CFieldList& out)
{
    auto nVersion = out.Unsigned(cur, "version", 2);
    // The version decides what follows the common fields, so nothing more is read without it.
    if (!nVersion) return;
    out.Pass(cur, "revision_level", 2);
    out.Pass(cur, "vendor", 4);
    out.Unsigned(cur, "channelcount", 2);
    out.Unsigned(cur, "samplesize", 2);
    out.Signed(cur, "compression_id", 2);
    out.Pass(cur, "packet_size", 2);
    out.Fixed(cur, "samplerate", 4, 16, false);
    // A version 1 entry with a box next has no packet sizes, and the cursor stays at that box.
    // Version 2 has its own rate and channel count after the common fields.
    if (*nVersion == 1 && !IsBoxHeaderNext(cur)) {
        out.Unsigned(cur, "samples_per_packet", 4);
        out.Unsigned(cur, "bytes_per_packet", 4);
        out.Unsigned(cur, "bytes_per_frame", 4);
        out.Unsigned(cur, "bytes_per_sample", 4);
    } else if (*nVersion == 2) {
        out.Unsigned(cur, "sizeOfStructOnly", 4);
        int64_t nAt;
        uint64_t nBits;
        // Take gives the 8 bytes as an integer, and memcpy turns the same bits into a double
        // without a conversion of the number. 0x40e7700000000000 comes out as 48000.
        if (out.Take(cur, "audioSampleRate", 8, nBits, nAt)) {
            double d;
            std::memcpy(&d, &nBits, sizeof d);
            out.Add("audioSampleRate", FormatText("%.15g", d), nAt, 8);
        }
        out.Unsigned(cur, "numAudioChannels", 4);
        out.Pass(cur, "always7F000000", 4);
        out.Unsigned(cur, "constBitsPerChannel", 4);
        out.Hex(cur, "formatSpecificFlags", 4);
        out.Unsigned(cur, "constBytesPerAudioPacket", 4);
        out.Unsigned(cur, "constLPCMFramesPerAudioPacket", 4);
    }
}

}  // namespace

void DecodeSampleDescription(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "entry_count", 4);
}

void DecodeSampleEntry(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    // These 8 bytes are common to all sample entries. The decoders below start right after them,
    // so none is called unless both reads succeed.
    if (!out.Pass(cur, "reserved", 6)) return;
    if (!out.Unsigned(cur, "data_reference_index", 2)) return;
    // The kind depends on the handler as well as the entry's type. Kinds that only break have no
    // further fields read here, and the cursor stays after the data reference index.
    switch (FindEntryKind(box.type, box.handler)) {
    case EEntryKind::Visual: DecodeVisualEntry(cur, out); break;
    case EEntryKind::Audio: DecodeAudioEntry(cur, out); break;
    case EEntryKind::Hint: DecodeHintEntryFields(cur, out); break;
    case EEntryKind::Timecode: DecodeTimecodeEntryFields(cur, out); break;
    case EEntryKind::TimedText: DecodeTimedTextEntryFields(cur, out); break;
    case EEntryKind::XmlText:
    case EEntryKind::PlainText: DecodeTextEntryStrings(cur, out, box); break;
    case EEntryKind::QuickTimeText: DecodeQuickTimeTextEntryFields(cur, out); break;
    case EEntryKind::WebVtt:
    case EEntryKind::Other:
    case EEntryKind::None: break;
    }
}

void DecodeH263Specific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.FourCC(cur, "vendor");
    out.Unsigned(cur, "decoder_version", 1);
    out.Unsigned(cur, "h263_level", 1);
    out.Unsigned(cur, "h263_profile", 1);
}

void DecodeAmrSpecific(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.FourCC(cur, "vendor");
    out.Unsigned(cur, "decoder_version", 1);
    // Shown in hex because each bit stands for one codec mode.
    out.Hex(cur, "mode_set", 2);
    out.Unsigned(cur, "mode_change_period", 1);
    out.Unsigned(cur, "frames_per_sample", 1);
}

void DecodePixelAspectRatio(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Unsigned(cur, "hSpacing", 4);
    out.Unsigned(cur, "vSpacing", 4);
}

void DecodeBitRate(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Unsigned(cur, "bufferSizeDB", 4);
    out.Unsigned(cur, "maxBitrate", 4);
    out.Unsigned(cur, "avgBitrate", 4);
}

void DecodeColour(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto nType = out.FourCC(cur, "colour_type");
    if (!nType) return;
    // Both types share the three numbers, but only 'nclx' goes on with a flag byte. Reading it for
    // 'nclc' would go past that type's fields.
    if (*nType == 0x6e636c78 || *nType == 0x6e636c63) {   // 'nclx', QuickTime's 'nclc'
        out.Unsigned(cur, "colour_primaries", 2);
        out.Unsigned(cur, "transfer_characteristics", 2);
        out.Unsigned(cur, "matrix_coefficients", 2);
        if (*nType == 0x6e636c78) {
            int64_t nAt;
            uint64_t b;
            // The flag is the top bit of its byte, so 0x80 gives 1. The low seven bits aren't
            // shown.
            if (out.Take(cur, "full_range_flag", 1, b, nAt)) out.AddBits("full_range_flag", b, 7, 1, nAt, 1);
        }
    } else if (*nType == 0x72494343 || *nType == 0x70726f66) {   // 'rICC', 'prof'
        // The profile has no length field of its own and takes up the rest of the box. For other
        // colour types only the type is shown.
        out.Bytes(cur, "ICC_profile", (uint64_t)cur.GetLeft());
    }
}
