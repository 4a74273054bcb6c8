// SPDX-License-Identifier: Apache-2.0
// The decoders of the box details, one per box type (or family of types).
// Each reads its box's payload from the cursor, which starts after the header.
#pragma once
#include "boxmodel/fields/FieldCursor.h"
#include "boxmodel/fields/FieldList.h"
#include "boxmodel/fields/FieldTypes.h"

using FieldDecoder = void (*)(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box);

// Reads at most four characters of pType, which needs no terminating zero. A code must be spelled
// with its padding: "url " matches that type, while "url" fails at the fourth character.
inline bool IsType(const char* pType, const char* pszCode)
{
    return pType[0] == pszCode[0] && pType[1] == pszCode[1] && pType[2] == pszCode[2] && pType[3] == pszCode[3];
}

// MovieFields.cpp
void DecodeFileType(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// A version 1 box has 8-byte times and duration but still a 4-byte timescale, so what follows
// these four fields begins at 28 bytes instead of 16 after the flags.
void DecodeMovieHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The duration counts in the movie header's timescale, which this box doesn't carry, so seconds
// can't be worked out from its bytes alone.
void DecodeTrackHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Unlike a track header, this box carries the timescale of its own duration, and a packed two-byte
// language code of the kind CFieldList::Language reads.
void DecodeMediaHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeHandler(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeVideoMediaHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSoundMediaHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeDataReference(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeDataEntryUrl(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeDataEntryUrn(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The two times of an entry use different timescales: the segment duration that of the movie, the
// media time that of the media. Media time is signed, -1 marking an empty edit.
void DecodeEditList(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMeta(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeUuid(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeNothing(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The usertype of a uuid box, with its name when it is a well-known one.
void ReadUsertype(CFieldCursor& cur, CFieldList& out);

// SampleTableFields.cpp
void DecodeTimeToSample(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Offsets are unsigned in version 0 and signed in version 1, so 0xFFFFFFFF stands for -1 only in
// the latter.
void DecodeCompositionOffset(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The entries are sample numbers counted from 1, not indexes from 0.
void DecodeSyncSample(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// An entry holds until the first chunk of the next one: with first chunks 1 and 5, the first entry
// covers chunks 1 to 4.
void DecodeSampleToChunk(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// A sample size other than 0 applies to all samples, and then no table follows although the count
// is not zero.
void DecodeSampleSize(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Sizes may be 4 bits wide, two to a byte, and an odd count is padded: 5 samples take 3 bytes.
void DecodeCompactSampleSize(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Offsets are 4 bytes wide in stco and 8 in co64, so the width hangs on the box type and not on a
// version.
void DecodeChunkOffset(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSampleGroupDescription(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSampleToGroup(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// SampleEntryFields.cpp
void DecodeSampleDescription(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSampleEntry(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeH263Specific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeAmrSpecific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodePixelAspectRatio(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeBitRate(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeColour(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// CodecConfigFields.cpp
void DecodeAvcConfiguration(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The record stores the NAL length size less one: 3 means 4-byte lengths.
void DecodeHevcConfiguration(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// nCount NAL units, each with its 16-bit length, as strName[i].
void AddNalUnits(CFieldList& out, CFieldCursor& cur, uint64_t nCount, const std::string& strName);
// The arrays of parameter sets of an HEVC (and layered HEVC) or a VVC record.
enum class ENalArrays { Hevc, Vvc };
// Takes the list before the cursor and a kind in place of the box, so it doesn't fit FieldDecoder
// and has to be called by name.
void AddNalArrays(CFieldList& out, CFieldCursor& cur, ENalArrays eKind);

// DescriptorFields.cpp
void DecodeElementaryStream(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Descriptor lengths take 7 bits from a byte, the top bit saying that another byte follows: 0x81
// 0x00 is 128.
void DecodeObjectDescriptor(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// FragmentFields.cpp
void DecodeMovieExtendsHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackExtends(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMovieFragmentHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The flags say which optional fields are present, so the offset of a field depends on the flags
// of those before it.
void DecodeTrackFragmentHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackFragmentDecodeTime(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The flags also fix the size of a sample's entry, 4 bytes for each value present: duration and
// size alone make 8. With none present, samples take no bytes at all, so the sample count isn't
// bounded by the box size.
void DecodeTrackRun(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// A reference packs its type into the top bit and its size into the other 31: 0x80000010 is type
// 1, size 16.
void DecodeSegmentIndex(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeEventMessage(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// ProtectionFields.cpp
void DecodeProtectionSystem(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackEncryption(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// A default size other than 0 applies to all samples, and no table of sizes follows.
void DecodeAuxInfoSizes(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeAuxInfoOffsets(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSampleEncryption(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The entries of a sample encryption box after its flags; nKnownIvSize -1
// when the box does not say the size of its IVs.
void DecodeSampleEncryptionEntries(CFieldCursor& cur, CFieldList& out, bool bSubsamples, int nKnownIvSize);
void DecodeOriginalFormat(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSchemeType(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// MetadataFields.cpp
void DecodeMetadataItem(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMetadataData(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMetadataMeanName(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// TrackFields.cpp
void DecodeFullBoxOnly(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Holds no count of track IDs; it follows from the payload length, so 12 bytes are 3 tracks.
void DecodeTrackReference(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeHintMediaHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// One byte per sample and no count, so the payload length gives it. A byte holds four 2-bit
// values: 0x24 is 0, 2, 1, 0 from the top.
void DecodeSampleDependency(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Pairs of 4-byte values run to the end of the box without a count.
void DecodeProgressiveDownload(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeExtendedLanguage(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeKind(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// FragmentFields.cpp (more)
void DecodeTrackFragmentRandomAccess(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMovieFragmentRandomAccessOffset(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeProducerReferenceTime(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// UserDataFields.cpp
void DecodeAsset(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeQuickTimeUserText(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeNeroChapters(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMetadataKeys(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// HintFields.cpp
void DecodeHintEntryTimescale(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeHintOffset(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSdpText(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMovieSdp(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeHintStatistic(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// QuickTimeFields.cpp
void DecodeBaseMediaInfo(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTextMediaInfo(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTimecodeMediaInfo(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeChannelLayout(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeEndianness(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeFieldHandling(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeGamma(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeApertureDimensions(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// TextEntryFields.cpp: the entries' own fields after the data_reference_index, and their boxes.
void DecodeHintEntryFields(CFieldCursor& cur, CFieldList& out);
// Without the box parameter this doesn't fit FieldDecoder. The cursor must already stand past the
// data_reference_index.
void DecodeTimecodeEntryFields(CFieldCursor& cur, CFieldList& out);
void DecodeTimedTextEntryFields(CFieldCursor& cur, CFieldList& out);
// Alone among these entry functions in taking the box, which gives it the signature of
// FieldDecoder.
void DecodeTextEntryStrings(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box);
void DecodeQuickTimeTextEntryFields(CFieldCursor& cur, CFieldList& out);
void DecodeFontTable(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTextToEnd(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTextConfig(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// VideoConfigFields.cpp
void DecodeAv1Configuration(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeVpConfiguration(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeVvcConfiguration(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeLhevcConfiguration(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeContentLightLevel(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMasteringDisplayColourVolume(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeCodingConstraints(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeRequiredBoxTypes(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeStereoViewInformation(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeHeroEye(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeStereoBaseline(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeDisparityAdjustment(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeProjectionInformation(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// AudioConfigFields.cpp
void DecodeOpusSpecific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeAc3Specific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeEc3Specific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeAc4Specific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeFlacSpecific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMlpSpecific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeIamfConfiguration(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMpeghConfiguration(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeAlacSpecific(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeWaveFormatEx(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// ItemFields.cpp
void DecodePrimaryItem(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Field widths come from the box itself as 4-bit values, and a width of 0 means the field is
// absent and counts as 0. Such a field must not go through ReadUnsigned, which refuses a width of
// 0 and would make it look missing.
void DecodeItemLocation(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeItemProtection(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeItemInfo(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeItemInfoEntry(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeItemReferences(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeItemReference(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// A flag selects 1-byte or 2-byte associations; the top bit marks the property as essential and
// the rest is an index from 1. In the short form, 0x83 is essential property 3.
void DecodeItemPropertyAssociation(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeImageSpatialExtents(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodePixelInformation(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The low two bits count quarter turns anticlockwise: 3 is 270 degrees.
void DecodeImageRotation(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeImageMirror(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// Values come as numerator and denominator pairs; the offsets can be negative, so their numerators
// need a signed reading.
void DecodeCleanAperture(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeAuxiliaryType(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeRelativeLocation(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeLayerSelector(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeOperatingPoint(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeLayeredImageIndexing(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeItemData(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeEntityGroup(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeXmlBox(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeBinaryXml(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// UuidFields.cpp: the payload of a uuid box after its usertype pId.
void DecodeUuidPayload(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box, const unsigned char* pId);
