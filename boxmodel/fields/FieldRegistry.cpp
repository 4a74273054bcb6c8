// SPDX-License-Identifier: Apache-2.0
// The details of a box: its header, then the payload as the decoder that the
// box catalogue (BoxCatalogue.h) names for its type in its place reads it.
#include <algorithm>
#include <cstring>

#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// The function of each decoder the catalogue names.
FieldDecoder DecoderOf(EFields eFields)
{
    // Each enumerator is listed and there is no default, so a compiler that warns about enum
    // switches can point out a decoder added to EFields but not here. Keep it without a default
    // for that reason.
    switch (eFields) {
    // None gives null, which callers take as "no decoder". Nothing, on the next line, gives a real
    // function instead, so HasFieldDecoder answers false for a box mapped to None and true for one
    // mapped to Nothing.
    case EFields::None: return nullptr;
    case EFields::Nothing: return DecodeNothing;
    case EFields::FileType: return DecodeFileType;
    case EFields::MovieHeader: return DecodeMovieHeader;
    case EFields::TrackHeader: return DecodeTrackHeader;
    case EFields::MediaHeader: return DecodeMediaHeader;
    case EFields::Handler: return DecodeHandler;
    case EFields::VideoMediaHeader: return DecodeVideoMediaHeader;
    case EFields::SoundMediaHeader: return DecodeSoundMediaHeader;
    case EFields::DataReference: return DecodeDataReference;
    case EFields::DataEntryUrl: return DecodeDataEntryUrl;
    case EFields::DataEntryUrn: return DecodeDataEntryUrn;
    case EFields::EditList: return DecodeEditList;
    case EFields::Meta: return DecodeMeta;
    case EFields::Uuid: return DecodeUuid;
    case EFields::TimeToSample: return DecodeTimeToSample;
    case EFields::CompositionOffset: return DecodeCompositionOffset;
    case EFields::SyncSample: return DecodeSyncSample;
    case EFields::SampleToChunk: return DecodeSampleToChunk;
    case EFields::SampleSize: return DecodeSampleSize;
    case EFields::CompactSampleSize: return DecodeCompactSampleSize;
    case EFields::ChunkOffset: return DecodeChunkOffset;
    case EFields::SampleGroupDescription: return DecodeSampleGroupDescription;
    case EFields::SampleToGroup: return DecodeSampleToGroup;
    case EFields::SampleDescription: return DecodeSampleDescription;
    case EFields::SampleEntry: return DecodeSampleEntry;
    case EFields::H263Specific: return DecodeH263Specific;
    case EFields::AmrSpecific: return DecodeAmrSpecific;
    case EFields::PixelAspectRatio: return DecodePixelAspectRatio;
    case EFields::BitRate: return DecodeBitRate;
    case EFields::Colour: return DecodeColour;
    case EFields::AvcConfiguration: return DecodeAvcConfiguration;
    case EFields::HevcConfiguration: return DecodeHevcConfiguration;
    case EFields::ElementaryStream: return DecodeElementaryStream;
    case EFields::ObjectDescriptor: return DecodeObjectDescriptor;
    case EFields::MovieExtendsHeader: return DecodeMovieExtendsHeader;
    case EFields::TrackExtends: return DecodeTrackExtends;
    case EFields::MovieFragmentHeader: return DecodeMovieFragmentHeader;
    case EFields::TrackFragmentHeader: return DecodeTrackFragmentHeader;
    case EFields::TrackFragmentDecodeTime: return DecodeTrackFragmentDecodeTime;
    case EFields::TrackRun: return DecodeTrackRun;
    case EFields::SegmentIndex: return DecodeSegmentIndex;
    case EFields::EventMessage: return DecodeEventMessage;
    case EFields::ProtectionSystem: return DecodeProtectionSystem;
    case EFields::TrackEncryption: return DecodeTrackEncryption;
    case EFields::AuxInfoSizes: return DecodeAuxInfoSizes;
    case EFields::AuxInfoOffsets: return DecodeAuxInfoOffsets;
    case EFields::SampleEncryption: return DecodeSampleEncryption;
    case EFields::OriginalFormat: return DecodeOriginalFormat;
    case EFields::SchemeType: return DecodeSchemeType;
    case EFields::MetadataItem: return DecodeMetadataItem;
    case EFields::MetadataData: return DecodeMetadataData;
    case EFields::MetadataMeanName: return DecodeMetadataMeanName;
    case EFields::FullBoxOnly: return DecodeFullBoxOnly;
    case EFields::TrackReference: return DecodeTrackReference;
    case EFields::HintMediaHeader: return DecodeHintMediaHeader;
    case EFields::SampleDependency: return DecodeSampleDependency;
    case EFields::TrackFragmentRandomAccess: return DecodeTrackFragmentRandomAccess;
    case EFields::MovieFragmentRandomAccessOffset: return DecodeMovieFragmentRandomAccessOffset;
    case EFields::ProducerReferenceTime: return DecodeProducerReferenceTime;
    case EFields::ProgressiveDownload: return DecodeProgressiveDownload;
    case EFields::ExtendedLanguage: return DecodeExtendedLanguage;
    case EFields::Kind: return DecodeKind;
    case EFields::Asset: return DecodeAsset;
    case EFields::QuickTimeUserText: return DecodeQuickTimeUserText;
    case EFields::NeroChapters: return DecodeNeroChapters;
    case EFields::MetadataKeys: return DecodeMetadataKeys;
    case EFields::HintEntryTimescale: return DecodeHintEntryTimescale;
    case EFields::HintOffset: return DecodeHintOffset;
    case EFields::SdpText: return DecodeSdpText;
    case EFields::MovieSdp: return DecodeMovieSdp;
    case EFields::HintStatistic: return DecodeHintStatistic;
    case EFields::BaseMediaInfo: return DecodeBaseMediaInfo;
    case EFields::TextMediaInfo: return DecodeTextMediaInfo;
    case EFields::TimecodeMediaInfo: return DecodeTimecodeMediaInfo;
    case EFields::ChannelLayout: return DecodeChannelLayout;
    case EFields::Endianness: return DecodeEndianness;
    case EFields::FieldHandling: return DecodeFieldHandling;
    case EFields::Gamma: return DecodeGamma;
    case EFields::ApertureDimensions: return DecodeApertureDimensions;
    case EFields::FontTable: return DecodeFontTable;
    case EFields::TextToEnd: return DecodeTextToEnd;
    case EFields::TextConfig: return DecodeTextConfig;
    case EFields::Av1Configuration: return DecodeAv1Configuration;
    case EFields::VpConfiguration: return DecodeVpConfiguration;
    case EFields::VvcConfiguration: return DecodeVvcConfiguration;
    case EFields::LhevcConfiguration: return DecodeLhevcConfiguration;
    case EFields::OpusSpecific: return DecodeOpusSpecific;
    case EFields::Ac3Specific: return DecodeAc3Specific;
    case EFields::Ec3Specific: return DecodeEc3Specific;
    case EFields::Ac4Specific: return DecodeAc4Specific;
    case EFields::FlacSpecific: return DecodeFlacSpecific;
    case EFields::MlpSpecific: return DecodeMlpSpecific;
    case EFields::IamfConfiguration: return DecodeIamfConfiguration;
    case EFields::MpeghConfiguration: return DecodeMpeghConfiguration;
    case EFields::AlacSpecific: return DecodeAlacSpecific;
    case EFields::WaveFormatEx: return DecodeWaveFormatEx;
    case EFields::ContentLightLevel: return DecodeContentLightLevel;
    case EFields::MasteringDisplayColourVolume: return DecodeMasteringDisplayColourVolume;
    case EFields::CodingConstraints: return DecodeCodingConstraints;
    case EFields::PrimaryItem: return DecodePrimaryItem;
    case EFields::ItemLocation: return DecodeItemLocation;
    case EFields::ItemProtection: return DecodeItemProtection;
    case EFields::ItemInfo: return DecodeItemInfo;
    case EFields::ItemInfoEntry: return DecodeItemInfoEntry;
    case EFields::ItemReferences: return DecodeItemReferences;
    case EFields::ItemReference: return DecodeItemReference;
    case EFields::ItemPropertyAssociation: return DecodeItemPropertyAssociation;
    case EFields::ImageSpatialExtents: return DecodeImageSpatialExtents;
    case EFields::PixelInformation: return DecodePixelInformation;
    case EFields::ImageRotation: return DecodeImageRotation;
    case EFields::ImageMirror: return DecodeImageMirror;
    case EFields::CleanAperture: return DecodeCleanAperture;
    case EFields::AuxiliaryType: return DecodeAuxiliaryType;
    case EFields::ItemData: return DecodeItemData;
    case EFields::EntityGroup: return DecodeEntityGroup;
    case EFields::LayerSelector: return DecodeLayerSelector;
    case EFields::OperatingPoint: return DecodeOperatingPoint;
    case EFields::LayeredImageIndexing: return DecodeLayeredImageIndexing;
    case EFields::RelativeLocation: return DecodeRelativeLocation;
    case EFields::XmlBox: return DecodeXmlBox;
    case EFields::BinaryXml: return DecodeBinaryXml;
    case EFields::RequiredBoxTypes: return DecodeRequiredBoxTypes;
    case EFields::StereoViewInformation: return DecodeStereoViewInformation;
    case EFields::HeroEye: return DecodeHeroEye;
    case EFields::StereoBaseline: return DecodeStereoBaseline;
    case EFields::DisparityAdjustment: return DecodeDisparityAdjustment;
    case EFields::ProjectionInformation: return DecodeProjectionInformation;
    }
    // Reached only by a value that matches no case, such as an integer cast to EFields. It then
    // counts like None: the box keeps its header fields and gets no payload fields.
    return nullptr;
}

// The lookup takes two steps: type and parent give an EFields value, and that value gives the
// function. The parent takes part because one type can mean different layouts in different places.
// DecodeBoxFields and HasFieldDecoder both go through here, so what one reports and what the other
// runs cannot drift apart.
FieldDecoder FindDecoder(const FIELD_BOX& box)
{
    return DecoderOf(FindFieldsOf(box.type, box.parent));
}

// size, type, and the largesize and usertype when the header holds them.
void DecodeHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    // The reads follow the order of the bytes in the file, and each one starts where the one
    // before it ended. Moving a line would give the later fields the wrong bytes.
    out.Unsigned(cur, "size", 4);
    out.FourCC(cur, "type");
    bool bUuid = IsType(box.type, "uuid");
    // The header length tells which optional parts exist. Size and type take 8 bytes, largesize
    // adds 8 and usertype adds 16. So 16 is a header with largesize, 24 a uuid header without it,
    // and 32 a uuid header with both (8 + 8 + 16). The value 32 counts only for uuid, as no other
    // type carries a usertype.
    bool bLarge = box.nHeaderSize == 16 || (bUuid && box.nHeaderSize == 32);
    if (bLarge) out.Unsigned(cur, "largesize", 8);
    // Both 24 and 32 pass this test. The usertype lies behind the largesize, so it is read last. A
    // uuid box whose header holds fewer than 24 bytes gets no usertype field.
    if (bUuid && box.nHeaderSize >= 24) ReadUsertype(cur, out);
}

}  // namespace

// Works out the byte range that belongs to the box, reads the header from its front, then hands
// the rest to the decoder found for its type and parent. The caller always gets a result, which
// may hold just the header fields when reading stopped there or no decoder exists.
FIELD_RESULT DecodeBoxFields(CByteReader* pReader, const FIELD_BOX& box, const FIELD_OPTIONS& options)
{
    FIELD_RESULT result;
    // The list writes into result while the decoders run, so result has to be declared first and
    // must outlive it.
    CFieldList out(result, options);
    // A negative size counts as zero, which leaves the box an empty range instead of an end before
    // its start.
    int64_t nSize = box.nSize > 0 ? box.nSize : 0;
    // The sum is tested by subtraction because a signed overflow is undefined. At offset 100 with
    // a size of INT64_MAX, the size exceeds INT64_MAX - 100, so the end becomes INT64_MAX. The
    // offset is checked for being non-negative first, as otherwise the subtraction itself could
    // overflow; a negative offset plus a size of zero or more cannot.
    int64_t nEnd = box.nOffset >= 0 && nSize > INT64_MAX - box.nOffset ? INT64_MAX : box.nOffset + nSize;
    // A box that runs past its parent: what lies beyond the parent is not its.
    if (box.nParentEnd > 0) nEnd = std::min(nEnd, std::max(box.nParentEnd, box.nOffset));
    // Here nEnd is never below the offset. A box at 100 of 50 bytes in a parent that ends at 120
    // ends at 120. If the parent ended at 80, the inner max would raise the limit to 100 and the
    // range would be empty. A parent end of zero or less sets no limit.
    CFieldCursor whole(pReader, box.nOffset, nEnd);
    // Taking the header off the front leaves whole at the first payload byte, where the decoder
    // below expects to begin. The header must therefore be taken even if its fields were not
    // wanted.
    CFieldCursor header = whole.Take(box.nHeaderSize);
    DecodeHeader(header, out, box);
    // Once the header has stopped the list, the payload's position means nothing, so no decoder is
    // run.
    if (!out.IsStopped())
        if (FieldDecoder pDecode = FindDecoder(box)) pDecode(whole, out, box);
    // Runs on each path, after a stop as well as after a full read, and must come before result is
    // returned because it still works on it.
    out.Finish();
    return result;
}

// Answers from the type and parent alone and reads no bytes of the box, so it is cheap enough to
// ask before decoding. True means that a function exists, not that the box will yield payload
// fields.
bool HasFieldDecoder(const FIELD_BOX& box)
{
    return FindDecoder(box) != nullptr;
}

// Compares names exactly and in list order, so the first of several fields with one name wins. The
// pointer leads into result.arrFields: it holds only while that result lives and its array is not
// changed, so do not keep it from a temporary result. Null means no such field.
const BOX_FIELD* FindField(const FIELD_RESULT& result, const std::string& strName)
{
    for (const BOX_FIELD& f : result.arrFields)
        if (f.strName == strName) return &f;
    return nullptr;
}
