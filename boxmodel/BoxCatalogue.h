// SPDX-License-Identifier: Apache-2.0
// The box catalogue: everything the viewer knows of a box type, one row per
// four-character code (the rows are in BoxCatalogueRows.h). The own rules'
// class, where the standard rules find its children, the decoder of its
// details, its full-box versions and the boxes it may sit in all come from
// here, so that the scan, the details and the checks cannot disagree.
#pragma once
#include <cstddef>
#include <cstdint>

// The viewer's own rules: the class that represents the box (BoxTypeTable.h).
enum class EOwnClass : uint8_t {
    Box,   // no row of the own rules: a plain CBox
    FullBox,
    SampleDescription,
    SampleSize,
    SampleToChunk,
    ChunkOffset,
    MovieHeader,
    Handler,
    VisualSampleEntry,
    AudioSampleEntry,
    H263Specific,
};

// The standard rules: where the children of a box begin.
enum class EChildStart : uint8_t {
    None,          // a leaf: its payload is never read for children
    AfterHeader,   // right after the header, plus the row's nSkip bytes of fields
    Meta,          // a full box in ISO files; QuickTime's has no version field
    ItemInfo,      // a full box, then an entry count of 16 bits (version 0) or 32
    SampleEntry,   // after the fields of a sample entry of its kind (EEntryKind)
};

// What a code stands for as a sample entry.
enum class EEntryKind : uint8_t {
    None,    // not a sample entry
    Visual,  // the visual sample entry's fields, 78 bytes
    Audio,   // the audio sample entry's fields, 28 bytes and QuickTime's versions
    Other,   // a sample entry of another kind (hint, text, ...): data_reference_index alone
    Hint,        // a hint entry: versions and the largest packet, 16 bytes in all
    Timecode,    // QuickTime's timecode entry: flags, timescale, frame duration and count, 26 bytes
    TimedText,   // 3GPP timed text: display flags, justification, colour, box and style, 38 bytes
    XmlText,     // namespace, schema location and MIME types, each zero-terminated
    PlainText,   // content encoding and MIME format, each zero-terminated
    WebVtt,      // its boxes right after the data_reference_index
    QuickTimeText,   // QuickTime's text description: its fields, then no boxes
};

// The decoder of a box's details (fields/FieldRegistry.cpp gives each its function).
enum class EFields : uint8_t {
    None,   // no decoder: the header fields alone
    Nothing,   // a decoder that reads no payload field (free space, media data)
    FileType,
    MovieHeader,
    TrackHeader,
    MediaHeader,
    Handler,
    VideoMediaHeader,
    SoundMediaHeader,
    DataReference,
    DataEntryUrl,
    DataEntryUrn,
    EditList,
    Meta,
    Uuid,
    TimeToSample,
    CompositionOffset,
    SyncSample,
    SampleToChunk,
    SampleSize,
    CompactSampleSize,
    ChunkOffset,
    SampleGroupDescription,
    SampleToGroup,
    SampleDescription,
    SampleEntry,
    H263Specific,
    AmrSpecific,
    PixelAspectRatio,
    BitRate,
    Colour,
    AvcConfiguration,
    HevcConfiguration,
    ElementaryStream,
    ObjectDescriptor,
    MovieExtendsHeader,
    TrackExtends,
    MovieFragmentHeader,
    TrackFragmentHeader,
    TrackFragmentDecodeTime,
    TrackRun,
    SegmentIndex,
    EventMessage,
    ProtectionSystem,
    TrackEncryption,
    AuxInfoSizes,
    AuxInfoOffsets,
    SampleEncryption,
    OriginalFormat,
    SchemeType,
    MetadataItem,
    MetadataData,
    MetadataMeanName,
    // Version and flags alone (the null and subtitle media headers).
    FullBoxOnly,
    TrackReference,
    HintMediaHeader,
    SampleDependency,
    TrackFragmentRandomAccess,
    MovieFragmentRandomAccessOffset,
    ProducerReferenceTime,
    ProgressiveDownload,
    ExtendedLanguage,
    Kind,
    // 3GPP user data assets (titl, dscp, cprt, perf, auth, gnre, albm, yrrc, loci, ...).
    Asset,
    QuickTimeUserText,
    NeroChapters,
    MetadataKeys,
    // Hint tracks and their statistics.
    HintEntryTimescale,
    HintOffset,
    SdpText,
    MovieSdp,
    HintStatistic,
    // QuickTime base media, timecode and text media information.
    BaseMediaInfo,
    TextMediaInfo,
    TimecodeMediaInfo,
    ChannelLayout,
    Endianness,
    FieldHandling,
    Gamma,
    ApertureDimensions,
    // Text and subtitle sample entries' boxes.
    FontTable,
    TextToEnd,
    TextConfig,
    // Codec configurations.
    Av1Configuration,
    VpConfiguration,
    VvcConfiguration,
    LhevcConfiguration,
    OpusSpecific,
    Ac3Specific,
    Ec3Specific,
    Ac4Specific,
    FlacSpecific,
    MlpSpecific,
    IamfConfiguration,
    MpeghConfiguration,
    AlacSpecific,
    WaveFormatEx,
    ContentLightLevel,
    MasteringDisplayColourVolume,
    CodingConstraints,
    // Items of a meta box and their properties.
    PrimaryItem,
    ItemLocation,
    ItemProtection,
    ItemInfo,
    ItemInfoEntry,
    ItemReferences,
    ItemReference,
    ItemPropertyAssociation,
    ImageSpatialExtents,
    PixelInformation,
    ImageRotation,
    ImageMirror,
    CleanAperture,
    AuxiliaryType,
    ItemData,
    EntityGroup,
    LayerSelector,
    OperatingPoint,
    LayeredImageIndexing,
    RelativeLocation,
    XmlBox,
    BinaryXml,
    // Apple's stereo video extension.
    RequiredBoxTypes,
    StereoViewInformation,
    HeroEye,
    StereoBaseline,
    DisparityAdjustment,
    ProjectionInformation,
};

// Full-box versions: bit v set when the standards define version v.
constexpr uint8_t kPlainBox = 0;   // not a full box: no version field
constexpr uint8_t kV0 = 0x01;
constexpr uint8_t kV01 = 0x03;
constexpr uint8_t kV012 = 0x07;
constexpr uint8_t kV0123 = 0x0F;

struct BOX_ROW {
    char szType[5];         // the four bytes of the code
    const char* pszName;    // the box's name in its standard
    uint8_t nVersions;      // kPlainBox, or the defined versions
    // The boxes it may sit in, apart by ',': four-character codes, "root" for
    // the top level of the file, "*" for anywhere, "*visual", "*audio" and
    // "*entry" for any visual, audio or other sample entry.
    const char* pszIn;
    EOwnClass eOwnClass = EOwnClass::Box;
    EFields eFields = EFields::None;
    EChildStart eChildren = EChildStart::None;
    uint8_t nSkip = 0;   // AfterHeader: bytes of fields before the first child
    EEntryKind eEntry = EEntryKind::None;
    // How every child of a box of this type is read, whatever the child's own
    // row says: where its children begin and its decoder (a sample
    // description's entries, a metadata list's items).
    EChildStart eChildrenOfChild = EChildStart::None;
    EFields eFieldsOfChild = EFields::None;
    // Directly inside a box of type szBelow a box of this type has the
    // decoder eFieldsBelow instead of its own.
    char szBelow[5] = {0, 0, 0, 0, 0};
    EFields eFieldsBelow = EFields::None;
    // ... and its children start there (a leaf elsewhere, or a sample entry).
    EChildStart eChildrenBelow = EChildStart::None;
};

// Every row, in the rows' file order.
struct BOX_ROWS {
    const BOX_ROW* pBegin;
    const BOX_ROW* pEnd;
    const BOX_ROW* begin() const { return pBegin; }
    const BOX_ROW* end() const { return pEnd; }
    size_t size() const { return (size_t)(pEnd - pBegin); }
};
BOX_ROWS GetBoxRows();

// The four bytes at pType as one big-endian number, as rows are looked up by.
inline uint32_t BoxCodeOf(const char* pType)
{
    return ((uint32_t)(unsigned char)pType[0] << 24) | ((uint32_t)(unsigned char)pType[1] << 16) |
           ((uint32_t)(unsigned char)pType[2] << 8) | (uint32_t)(unsigned char)pType[3];
}

// The row of a code, or null. Exact bytes, case-sensitive; code 0 has no row.
const BOX_ROW* FindBoxRow(uint32_t nCode);
inline const BOX_ROW* FindBoxRow(const char* pType) { return FindBoxRow(BoxCodeOf(pType)); }

// Where the standard rules look for the children of a box of type pType
// inside a box of type pParentType (four bytes each; zeros, or "root", at the
// top level): the box's case below that parent first, then the parent's rule
// for its children, then the box's row.
struct CHILD_START {
    EChildStart eStart;
    int nSkip;   // AfterHeader only
};
CHILD_START FindChildStart(const char* pType, const char* pParentType);

// The kind of sample entry pType is in a track whose handler is pHandler
// (zeros when unknown): the handler decides ('vide', 'soun'), otherwise the
// code's row does.
EEntryKind FindEntryKind(const char* pType, const char* pHandler);

// The decoder of a box of type pType inside pParentType: the box's case below
// that parent first, then the parent's rule for its children, then the box's
// own.
EFields FindFieldsOf(const char* pType, const char* pParentType);

// Whether the standards let a box of this row sit directly in a box of type
// pParentType ("root" for the top level of the file).
bool MaySitIn(const BOX_ROW& row, const char* pParentType);
inline bool IsFullBoxRow(const BOX_ROW& row) { return row.nVersions != kPlainBox; }
inline bool IsVersionDefined(const BOX_ROW& row, unsigned nVersion)
{
    return nVersion < 8 && ((row.nVersions >> nVersion) & 1) != 0;
}

// Calls f(pToken, nLength) for each entry of the row's containers.
template <class F>
void ForEachContainer(const BOX_ROW& row, F f)
{
    const char* p = row.pszIn;
    while (*p) {
        const char* pEnd = p;
        while (*pEnd && *pEnd != ',') ++pEnd;
        f(p, (size_t)(pEnd - p));
        p = *pEnd ? pEnd + 1 : pEnd;
    }
}
