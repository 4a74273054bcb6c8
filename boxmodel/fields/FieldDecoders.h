// SPDX-License-Identifier: Apache-2.0
// The decoders of the box details, one per box type (or family of types).
// Each reads its box's payload from the cursor, which starts after the header.
#pragma once
#include "boxmodel/fields/FieldCursor.h"
#include "boxmodel/fields/FieldList.h"
#include "boxmodel/fields/FieldTypes.h"

using FieldDecoder = void (*)(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box);

inline bool IsType(const char* pType, const char* pszCode)
{
    return pType[0] == pszCode[0] && pType[1] == pszCode[1] && pType[2] == pszCode[2] && pType[3] == pszCode[3];
}

// MovieFields.cpp
void DecodeFileType(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMovieHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMediaHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeHandler(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeVideoMediaHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSoundMediaHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeDataReference(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeDataEntryUrl(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeDataEntryUrn(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeEditList(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMeta(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeUuid(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeNothing(CFieldCursor&, CFieldList&, const FIELD_BOX&);
// The usertype of a uuid box, with its name when it is a well-known one.
void ReadUsertype(CFieldCursor& cur, CFieldList& out);

// SampleTableFields.cpp
void DecodeTimeToSample(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeCompositionOffset(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSyncSample(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSampleToChunk(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSampleSize(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeCompactSampleSize(CFieldCursor&, CFieldList&, const FIELD_BOX&);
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
void DecodeHevcConfiguration(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// DescriptorFields.cpp
void DecodeElementaryStream(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeObjectDescriptor(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// FragmentFields.cpp
void DecodeMovieExtendsHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackExtends(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMovieFragmentHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackFragmentHeader(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackFragmentDecodeTime(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackRun(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSegmentIndex(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeEventMessage(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// ProtectionFields.cpp
void DecodeProtectionSystem(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeTrackEncryption(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeAuxInfoSizes(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeAuxInfoOffsets(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSampleEncryption(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeOriginalFormat(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeSchemeType(CFieldCursor&, CFieldList&, const FIELD_BOX&);

// MetadataFields.cpp
void DecodeMetadataItem(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMetadataData(CFieldCursor&, CFieldList&, const FIELD_BOX&);
void DecodeMetadataMeanName(CFieldCursor&, CFieldList&, const FIELD_BOX&);
