// SPDX-License-Identifier: Apache-2.0
// MPEG-4 descriptors: the elementary stream descriptor of esds (decoder
// configuration, AAC AudioSpecificConfig, SL configuration) and the initial
// object descriptor of iods. A descriptor's length is trusted only as far as
// its container reaches.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// Descriptors listed in one box before the rest are passed over.
constexpr int kMaxDescriptors = 64;
// The layouts nest four deep; a file may nest further (an ES_Descriptor in an
// ES_Descriptor ...), which is listed without looking inside.
constexpr int kMaxDepth = 8;

// Decodes trees of MPEG-4 descriptors, each a tag, a length and a body that may hold further
// descriptors. ReadDescriptor adds the header field and cuts out the body, DecodeDescriptorBody
// picks a decoder by tag, and the decoders for nested kinds return to DecodeDescriptorList for
// whatever is left of their body. Two limits travel along the recursion: a depth, and a budget of
// descriptors passed by reference and so shared by all levels of one box. The object type read
// from a decoder configuration is handed down to decide whether the specific info below it is read
// as audio.
const char* DescriptorName(unsigned nTag)
{
    switch (nTag) {
    case 0x01: return "ObjectDescriptor";
    case 0x02: return "InitialObjectDescriptor";
    case 0x03: return "ES_Descriptor";
    case 0x04: return "DecoderConfigDescriptor";
    case 0x05: return "DecoderSpecificInfo";
    case 0x06: return "SLConfigDescriptor";
    case 0x0e: return "ES_ID_Inc";
    case 0x0f: return "ES_ID_Ref";
    case 0x10: return "MP4_IOD";
    case 0x11: return "MP4_OD";
    default: return nullptr;
    }
}

const char* ObjectTypeName(uint64_t n)
{
    switch (n) {
    case 0x20: return "Visual ISO/IEC 14496-2";
    case 0x21: return "Visual ISO/IEC 14496-10 (AVC)";
    case 0x23: return "Visual ISO/IEC 23008-2 (HEVC)";
    case 0x40: return "Audio ISO/IEC 14496-3";
    case 0x60: case 0x61: case 0x62: case 0x63: case 0x64: case 0x65: return "Visual ISO/IEC 13818-2";
    case 0x66: case 0x67: case 0x68: return "Audio ISO/IEC 13818-7 (AAC)";
    case 0x69: return "Audio ISO/IEC 13818-3";
    case 0x6a: return "Visual ISO/IEC 11172-2";
    case 0x6b: return "Audio ISO/IEC 11172-3";
    case 0x6c: return "Visual ISO/IEC 10918-1 (JPEG)";
    default: return nullptr;
    }
}

const char* AudioObjectTypeName(uint64_t n)
{
    switch (n) {
    case 1: return "AAC Main";
    case 2: return "AAC LC";
    case 3: return "AAC SSR";
    case 4: return "AAC LTP";
    case 5: return "SBR";
    case 29: return "PS";
    case 42: return "USAC";
    default: return nullptr;
    }
}

// One descriptor as ReadDescriptor leaves it. The body is a cursor of its own, so a decoder that
// reads it only in part does not disturb the container.
struct DESCRIPTOR {
    unsigned nTag = 0;
    CFieldCursor body{nullptr, 0, 0};
};

// Reads a descriptor's tag and length and adds its field; the body is cut to
// the container. False when the header itself is missing.
bool ReadDescriptor(CFieldList& out, CFieldCursor& container, DESCRIPTOR& d)
{
    int64_t nAt = container.GetPos();
    uint64_t nTag;
    if (!out.Take(container, "descriptor tag", 1, nTag, nAt)) return false;
    // The length: up to four bytes of 7 bits, the top bit saying another follows.
    uint64_t nLength = 0;
    // The bytes come highest first: 0x81 0x00 gives 1 << 7 | 0 = 128, and the padded form 0x80
    // 0x80 0x80 0x22 gives 34. The loop ends after the fourth byte even if its top bit is set, so
    // a length stays below 2^28.
    for (int i = 0; i < 4; ++i) {
        uint64_t b;
        int64_t nByteAt;
        if (!out.Take(container, "descriptor length", 1, b, nByteAt)) return false;
        nLength = nLength << 7 | (b & 0x7f);
        if (!(b & 0x80)) break;
    }
    const char* pszName = DescriptorName((unsigned)nTag);
    std::string strName = pszName ? pszName : "descriptor";
    int64_t nBodyAt = container.GetPos();
    // The text states the length as stored, while the field's extent covers only the bytes the
    // container still has.
    out.Add(strName, FormatText("tag 0x%02x, ", (unsigned)nTag) + DecimalText(nLength) +  (nLength == 1 ? " byte" : " bytes"), nAt,
            nBodyAt - nAt + (int64_t)std::min<uint64_t>(nLength, (uint64_t)container.GetLeft()));
    if (nLength > (uint64_t)container.GetLeft())
        out.Stop(nBodyAt, FIELD_STOP{EFieldStop::DescriptorPastContainer, strName, nLength, 0});
    d.nTag = (unsigned)nTag;
    // This also moves the container past the body, so the next descriptor is found even when the
    // tag is unknown and nothing reads the body.
    d.body = container.Take(nLength);
    return true;
}

// A bit reader over a few bytes of a DecoderSpecificInfo.
class CBitReader {
public:
    // Keeps the pointer without copying, so the buffer must outlive the reader.
    CBitReader(const unsigned char* p, size_t n) : m_p(p), m_nBits(n * 8) {}
    bool Read(int nWidth, uint64_t& nValue)
    {
        // Too few bits left gives false and leaves both the position and nValue unchanged.
        if (m_nPos + (size_t)nWidth > m_nBits) return false;
        nValue = 0;
        // Takes the highest bit of each byte first. The bytes 0x12 0x10 read as 5, 4 and 4 bits
        // give 2, 4 and 2: AAC LC, 44100 Hz, two channels.
        for (int i = 0; i < nWidth; ++i, ++m_nPos) nValue = nValue << 1 | ((m_p[m_nPos / 8] >> (7 - m_nPos % 8)) & 1);
        return true;
    }

private:
    const unsigned char* m_p;
    size_t m_nBits;
    size_t m_nPos = 0;
};

// Takes the cursor by value, so reading here does not move the caller's. The fields don't fall on
// byte boundaries, so each is given the same extent, the bytes loaded below.
void DecodeAudioSpecificConfig(CFieldList& out, CFieldCursor body)
{
    static const unsigned kRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050,
                                      16000, 12000, 11025, 8000,  7350};
    int64_t nAt = body.GetPos();
    unsigned char b[8] = {0};
    // Eight bytes are enough: the longest path below reads 5 + 6 + 4 + 24 + 4 = 43 bits. A shorter
    // body is loaded as it is, and the bit reader ends the decoding where it runs out.
    size_t n = (size_t)std::min<int64_t>(body.GetLeft(), (int64_t)sizeof b);
    if (!body.Read(b, (uint32_t)n)) return;
    CBitReader bits(b, n);
    uint64_t nType, nIndex, nChannels;
    if (!bits.Read(5, nType)) return;
    // 31 is an escape to a larger type in six more bits: 10 there gives 32 + 10 = 42, USAC.
    if (nType == 31) {
        uint64_t nExt;
        if (!bits.Read(6, nExt)) return;
        nType = 32 + nExt;
    }
    out.AddUnsigned("audioObjectType", nType, nAt, (int64_t)n);
    if (const char* pszName = AudioObjectTypeName(nType)) out.Append(std::string(" (") + pszName + ")");
    if (!bits.Read(4, nIndex)) return;
    out.AddUnsigned("samplingFrequencyIndex", nIndex, nAt, (int64_t)n);
    // The table has 13 rates. Indexes 13 and 14 are shown without one, and 15 says that the rate
    // itself follows in 24 bits.
    if (nIndex < 13) out.Append(" (" + DecimalText(kRates[nIndex]) + " Hz)");
    if (nIndex == 15) {
        uint64_t nRate;
        if (!bits.Read(24, nRate)) return;
        out.AddUnsigned("samplingFrequency", nRate, nAt, (int64_t)n);
    }
    if (bits.Read(4, nChannels)) out.AddUnsigned("channelConfiguration", nChannels, nAt, (int64_t)n);
}

// Declared ahead because the two decoders below call it and it reaches them again through
// DecodeDescriptorBody.
void DecodeDescriptorList(CFieldList& out, CFieldCursor& cur, uint64_t nObjectType, int nDepth, int& nBudget);

void DecodeDecoderConfig(CFieldList& out, CFieldCursor& cur, int nDepth, int& nBudget)
{
    auto nType = out.Unsigned(cur, "objectTypeIndication", 1);
    if (!nType) return;
    if (const char* pszName = ObjectTypeName(*nType)) out.Append(std::string(" (") + pszName + ")");
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "streamType", 1, b, nAt)) return;
    // 0x15 gives stream type 5 from the upper six bits and upStream 0 from the next; the lowest
    // bit is not shown.
    out.AddBits("streamType", b, 2, 6, nAt, 1);
    out.AddBits("upStream", b, 1, 1, nAt, 1);
    out.Unsigned(cur, "bufferSizeDB", 3);
    out.Unsigned(cur, "maxBitrate", 4);
    out.Unsigned(cur, "avgBitrate", 4);
    DecodeDescriptorList(out, cur, *nType, nDepth, nBudget);
}

void DecodeEsDescriptor(CFieldList& out, CFieldCursor& cur, int nDepth, int& nBudget)
{
    out.Unsigned(cur, "ES_ID", 2);
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "streamPriority", 1, b, nAt)) return;
    bool bDepends = out.AddBits("streamDependenceFlag", b, 7, 1, nAt, 1);
    bool bUrl = out.AddBits("URL_Flag", b, 6, 1, nAt, 1);
    bool bOcr = out.AddBits("OCRstreamFlag", b, 5, 1, nAt, 1);
    out.AddBits("streamPriority", b, 0, 5, nAt, 1);
    // The three flags say which optional fields are present. They must be read in this order, as a
    // field missed or read in excess would shift the descriptors that follow.
    if (bDepends && !out.Unsigned(cur, "dependsOn_ES_ID", 2)) return;
    if (bUrl) {
        auto nLength = out.Unsigned(cur, "URLlength", 1);
        if (!nLength || !out.Bytes(cur, "URLstring", *nLength)) return;
    }
    if (bOcr && !out.Unsigned(cur, "OCR_ES_Id", 2)) return;
    // There is no object type at this level, so 0 is passed: only a decoder configuration further
    // down can supply one.
    DecodeDescriptorList(out, cur, 0, nDepth, nBudget);
}

void DecodeDescriptorBody(CFieldList& out, DESCRIPTOR& d, uint64_t nObjectType, int nDepth, int& nBudget)
{
    // The header has been listed by now; at this depth the body is left unread, which bounds the
    // recursion whatever the nesting in the file.
    if (nDepth >= kMaxDepth) return;
    switch (d.nTag) {
    case 0x03: DecodeEsDescriptor(out, d.body, nDepth + 1, nBudget); break;
    case 0x04: DecodeDecoderConfig(out, d.body, nDepth + 1, nBudget); break;
    case 0x05: {
        // Copied before Bytes uses up the body, so that the audio decoder can read the same bytes
        // again from their start.
        CFieldCursor config = d.body;
        out.Bytes(d.body, "DecoderSpecificInfo.data", (uint64_t)d.body.GetLeft());
        if (nObjectType == 0x40 || (nObjectType >= 0x66 && nObjectType <= 0x68)) DecodeAudioSpecificConfig(out, config);
        break;
    }
    case 0x06: out.Unsigned(d.body, "predefined", 1); break;
    case 0x0e: out.Unsigned(d.body, "Track_ID", 4); break;
    default: break;
    }
}

// The descriptors that fill the rest of a container. Each level is a fixed
// kind of descriptor, so the nesting is as deep as the layouts above.
void DecodeDescriptorList(CFieldList& out, CFieldCursor& cur, uint64_t nObjectType, int nDepth, int& nBudget)
{
    while (!cur.AtEnd()) {
        // Nested lists draw on the same count, so it limits the box as a whole and not each level.
        // Each descriptor takes at least a tag and a length byte, so even empty ones move the loop
        // on.
        if (nBudget-- <= 0) {
            out.Add("\xe2\x80\xa6", "more descriptors not shown", cur.GetPos(), cur.GetLeft());
            return;
        }
        DESCRIPTOR d;
        if (!ReadDescriptor(out, cur, d)) return;
        DecodeDescriptorBody(out, d, nObjectType, nDepth, nBudget);
    }
}

}  // namespace

void DecodeElementaryStream(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    DESCRIPTOR d;
    if (!ReadDescriptor(out, cur, d)) return;
    int nBudget = kMaxDescriptors;
    // The outer descriptor is read here and not by the list, so it does not count against the
    // budget. With another tag, only its header is shown.
    if (d.nTag == 0x03) DecodeEsDescriptor(out, d.body, 1, nBudget);
}

void DecodeObjectDescriptor(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    DESCRIPTOR d;
    if (!ReadDescriptor(out, cur, d)) return;
    if (d.nTag != 0x10 && d.nTag != 0x02) return;
    CFieldCursor& body = d.body;
    uint64_t b;
    int64_t nAt;
    if (!out.Take(body, "ObjectDescriptorID", 2, b, nAt)) return;
    // The 16 bits hold a 10-bit id, then the two flags: 0x004f gives id 1 with both flags 0. The
    // low four bits are not shown.
    out.AddBits("ObjectDescriptorID", b, 6, 10, nAt, 2);
    bool bUrl = out.AddBits("URL_Flag", b, 5, 1, nAt, 2);
    out.AddBits("includeInlineProfileLevelFlag", b, 4, 1, nAt, 2);
    // A URL takes the place of the profile levels and the nested descriptors, so decoding ends
    // after it.
    if (bUrl) {
        auto nLength = out.Unsigned(body, "URLlength", 1);
        if (nLength) out.Bytes(body, "URLstring", *nLength);
        return;
    }
    out.Hex(body, "ODProfileLevelIndication", 1);
    out.Hex(body, "sceneProfileLevelIndication", 1);
    out.Hex(body, "audioProfileLevelIndication", 1);
    out.Hex(body, "visualProfileLevelIndication", 1);
    out.Hex(body, "graphicsProfileLevelIndication", 1);
    int nBudget = kMaxDescriptors;
    DecodeDescriptorList(out, body, 0, 1, nBudget);
}
