// SPDX-License-Identifier: Apache-2.0
// The one table from box type to decoder. A new decoder is one row here.
#include <cstring>

#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldText.h"

namespace {

struct FIELD_ROW {
    const char* pszType;    // null: any type below pszParent
    const char* pszParent;  // null: any parent
    FieldDecoder pDecode;
};

const FIELD_ROW kRows[] = {
    {"ftyp", nullptr, DecodeFileType},
    {"styp", nullptr, DecodeFileType},
    {"mvhd", nullptr, DecodeMovieHeader},
    {"tkhd", nullptr, DecodeTrackHeader},
    {"mdhd", nullptr, DecodeMediaHeader},
    {"hdlr", nullptr, DecodeHandler},
    {"vmhd", nullptr, DecodeVideoMediaHeader},
    {"smhd", nullptr, DecodeSoundMediaHeader},
    {"dref", nullptr, DecodeDataReference},
    {"url ", nullptr, DecodeDataEntryUrl},
    {"urn ", nullptr, DecodeDataEntryUrn},
    {"elst", nullptr, DecodeEditList},
    {"meta", nullptr, DecodeMeta},
    {"uuid", nullptr, DecodeUuid},
    {"free", nullptr, DecodeNothing},
    {"skip", nullptr, DecodeNothing},
    {"mdat", nullptr, DecodeNothing},

    {"stts", nullptr, DecodeTimeToSample},
    {"ctts", nullptr, DecodeCompositionOffset},
    {"stss", nullptr, DecodeSyncSample},
    {"stsc", nullptr, DecodeSampleToChunk},
    {"stsz", nullptr, DecodeSampleSize},
    {"stz2", nullptr, DecodeCompactSampleSize},
    {"stco", nullptr, DecodeChunkOffset},
    {"co64", nullptr, DecodeChunkOffset},
    {"sgpd", nullptr, DecodeSampleGroupDescription},
    {"sbgp", nullptr, DecodeSampleToGroup},

    {"stsd", nullptr, DecodeSampleDescription},
    // Inside a QuickTime 'wave' an 'mp4a' is a small marker, not a sample entry.
    {"mp4a", "wave", DecodeNothing},
    {nullptr, "stsd", DecodeSampleEntry},
    {"avc1", nullptr, DecodeSampleEntry},
    {"avc3", nullptr, DecodeSampleEntry},
    {"hvc1", nullptr, DecodeSampleEntry},
    {"hev1", nullptr, DecodeSampleEntry},
    {"mp4v", nullptr, DecodeSampleEntry},
    {"s263", nullptr, DecodeSampleEntry},
    {"encv", nullptr, DecodeSampleEntry},
    {"mp4a", nullptr, DecodeSampleEntry},
    {"samr", nullptr, DecodeSampleEntry},
    {"sawb", nullptr, DecodeSampleEntry},
    {"enca", nullptr, DecodeSampleEntry},
    {"d263", nullptr, DecodeH263Specific},
    {"damr", nullptr, DecodeAmrSpecific},
    {"pasp", nullptr, DecodePixelAspectRatio},
    {"btrt", nullptr, DecodeBitRate},
    {"colr", nullptr, DecodeColour},
    {"avcC", nullptr, DecodeAvcConfiguration},
    {"hvcC", nullptr, DecodeHevcConfiguration},
    {"esds", nullptr, DecodeElementaryStream},
    {"iods", nullptr, DecodeObjectDescriptor},

    {"mehd", nullptr, DecodeMovieExtendsHeader},
    {"trex", nullptr, DecodeTrackExtends},
    {"mfhd", nullptr, DecodeMovieFragmentHeader},
    {"tfhd", nullptr, DecodeTrackFragmentHeader},
    {"tfdt", nullptr, DecodeTrackFragmentDecodeTime},
    {"trun", nullptr, DecodeTrackRun},
    {"sidx", nullptr, DecodeSegmentIndex},
    {"emsg", nullptr, DecodeEventMessage},

    {"pssh", nullptr, DecodeProtectionSystem},
    {"tenc", nullptr, DecodeTrackEncryption},
    {"saiz", nullptr, DecodeAuxInfoSizes},
    {"saio", nullptr, DecodeAuxInfoOffsets},
    {"senc", nullptr, DecodeSampleEncryption},
    {"frma", nullptr, DecodeOriginalFormat},
    {"schm", nullptr, DecodeSchemeType},

    {"data", nullptr, DecodeMetadataData},
    {"mean", "----", DecodeMetadataMeanName},
    {"name", "----", DecodeMetadataMeanName},
    {nullptr, "ilst", DecodeMetadataItem},
};

// A row for the type and parent: one naming both first, then one naming the
// parent alone, then one naming the type alone.
FieldDecoder FindDecoder(const FIELD_BOX& box)
{
    for (const FIELD_ROW& r : kRows)
        if (r.pszType && r.pszParent && IsType(box.type, r.pszType) && IsType(box.parent, r.pszParent))
            return r.pDecode;
    for (const FIELD_ROW& r : kRows)
        if (!r.pszType && IsType(box.parent, r.pszParent)) return r.pDecode;
    for (const FIELD_ROW& r : kRows)
        if (r.pszType && !r.pszParent && IsType(box.type, r.pszType)) return r.pDecode;
    return nullptr;
}

// size, type, and the largesize and usertype when the header holds them.
void DecodeHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    out.Unsigned(cur, "size", 4);
    out.FourCC(cur, "type");
    bool bUuid = IsType(box.type, "uuid");
    bool bLarge = box.nHeaderSize == 16 || (bUuid && box.nHeaderSize == 32);
    if (bLarge) out.Unsigned(cur, "largesize", 8);
    if (bUuid && box.nHeaderSize >= 24) ReadUsertype(cur, out);
}

}  // namespace

FIELD_RESULT DecodeBoxFields(CByteReader* pReader, const FIELD_BOX& box, const FIELD_OPTIONS& options)
{
    FIELD_RESULT result;
    CFieldList out(result, options);
    int64_t nSize = box.nSize > 0 ? box.nSize : 0;
    int64_t nEnd = box.nOffset >= 0 && nSize > INT64_MAX - box.nOffset ? INT64_MAX : box.nOffset + nSize;
    CFieldCursor whole(pReader, box.nOffset, nEnd);
    CFieldCursor header = whole.Take(box.nHeaderSize);
    DecodeHeader(header, out, box);
    if (out.IsStopped()) return result;
    if (FieldDecoder pDecode = FindDecoder(box)) pDecode(whole, out, box);
    return result;
}

bool HasFieldDecoder(const FIELD_BOX& box)
{
    return FindDecoder(box) != nullptr;
}

const BOX_FIELD* FindField(const FIELD_RESULT& result, const std::string& strName)
{
    for (const BOX_FIELD& f : result.arrFields)
        if (f.strName == strName) return &f;
    return nullptr;
}
