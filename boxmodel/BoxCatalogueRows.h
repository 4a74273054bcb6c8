// SPDX-License-Identifier: Apache-2.0
// The rows of the box catalogue (BoxCatalogue.h), from ISO/IEC 14496-12 and
// the formats built on it (14496-14, -15, ISO/IEC 23001-7, 3GPP TS 26.244,
// HEIF), the QuickTime file format and iTunes metadata. A new box type is one
// row here; only BoxCatalogue.cpp includes this file.
#pragma once
#include "boxmodel/BoxCatalogue.h"

namespace catalogue_rows {

using O = EOwnClass;
using F = EFields;
using S = EChildStart;
using K = EEntryKind;

// A sample entry: it sits in a sample description, which says where its
// children start (after the fields of its kind) and how its details read.
// Codes given F::SampleEntry have those details outside one too.
constexpr BOX_ROW Entry(const char (&szType)[5], const char* pszName, K eKind, F eFields = F::None,
                        O eOwn = O::Box)
{
    // The code arrives as a reference to an array of five chars, so a literal that is not exactly
    // four characters plus its terminator does not compile. An array member cannot be initialised
    // from another array, which is why the characters are copied one by one. The order of the
    // values is that of the table's first six columns. Versions and container are fixed to
    // kPlainBox and "stsd": a code that may also sit elsewhere, such as 'mp4a' with "stsd,wave" or
    // 'text' with "stsd,gmhd", cannot go through here and is written as a full row.
    BOX_ROW row{{szType[0], szType[1], szType[2], szType[3], 0}, pszName, kPlainBox, "stsd", eOwn, eFields};
    // The kind is the ninth column, behind the child start and the byte count, as the full 'mp4a'
    // row shows with S::None, 0, K::Audio. Setting it by name leaves those two, and the columns
    // after it, at the defaults of BOX_ROW, so this helper need not spell them out. Without this
    // line the row would carry the default kind, and neither the place of the children nor the
    // details of the entry could be read by kind.
    row.eEntry = eKind;
    // kRows is constexpr, so each call made in its initialiser is evaluated by the compiler and
    // the finished row lands in the table as a constant. Whatever is added to this helper has to
    // stay usable in a constant expression, and the name passed in has to be a string of static
    // storage such as a literal, or the table no longer compiles.
    return row;
}
// Builds the row of a video entry that sits only in 'stsd'. Visual("avc1", "AVC Sample Entry",
// kEntry) becomes code 'avc1', kPlainBox, container "stsd", O::Box, F::SampleEntry and kind
// K::Visual; 'avc2', given no third argument, differs in having F::None as its decoder. The class
// comes last, so 's263' has to state kEntry before it can name O::VisualSampleEntry. Rows such as
// 'avcC' and 'hvcC' list their parent entries code by code, so a new code added through here is
// not among their containers until it is written there too.
constexpr BOX_ROW Visual(const char (&szType)[5], const char* pszName, F eFields = F::None, O eOwn = O::Box)
{
    // szType is still a reference to the five-char array at this point, so it binds to the
    // parameter of Entry and the length check holds through both calls; taken as a plain const
    // char* it would not bind. Fields and class are both handed on explicitly, which means the
    // defaults that count for a visual row are the ones declared on Visual: changing those of
    // Entry alone alters only the rows that call Entry directly, such as 'stpp' or 'wvtt'.
    return Entry(szType, pszName, K::Visual, eFields, eOwn);
}
// The sound counterpart of Visual, with the same argument order and defaults. Audio("sawp",
// "AMR-WB+ Sample Entry") yields a row in "stsd" with O::Box and F::None, while 'samr' and 'sawb'
// pass kEntry and then O::AudioSampleEntry to get their own class. 'mp4a' and 'alac' are audio
// entries too but do not use it: they are allowed in further containers and need a second decoder
// for one of them, F::Nothing inside "wave" and F::AlacSpecific inside "alac", and this helper has
// no parameter for either.
constexpr BOX_ROW Audio(const char (&szType)[5], const char* pszName, F eFields = F::None, O eOwn = O::Box)
{
    // The kind is all that sets this apart from Visual. A code entered through the wrong one of
    // the two still compiles, but since the children of an entry start after the fields of its
    // kind, they would then be looked for at the wrong place. When adding a codec, choose the
    // helper by the layout of the entry, and use Entry with an explicit kind where it is neither,
    // as 'srtp' does with K::Hint and 'tx3g' with K::TimedText.
    return Entry(szType, pszName, K::Audio, eFields, eOwn);
}
// Short form of the decoder value for the sixth column, used both as an argument of the helpers
// and directly in full rows such as 'rtp ' and 'tmcd'. Leaving it out does not take the details
// from an entry inside a sample description, because the row of 'stsd' itself names F::SampleEntry
// for its children; it matters where the row of the entry is read on its own. So 'hvc1' has it and
// 'dvh1' does not, though both are visual entries in "stsd". It is a decoder and not a kind: the
// kind is still given separately, as in K::Audio for 'mp4a'.
constexpr F kEntry = F::SampleEntry;

// Columns: code, name, full-box versions, containers, own rules' class,
// decoder, where the children start (and bytes of fields before them), then
// the few that only some rows need (BOX_ROW).
inline constexpr BOX_ROW kRows[] = {
    // The top level of a file.
    {"ftyp", "File Type Box", kPlainBox, "root", O::Box, F::FileType},
    {"styp", "Segment Type Box", kPlainBox, "root", O::Box, F::FileType},
    {"pdin", "Progressive Download Information Box", kV0, "root", O::FullBox, F::ProgressiveDownload},
    {"moov", "Movie Box", kPlainBox, "root", O::Box, F::None, S::AfterHeader},
    {"moof", "Movie Fragment Box", kPlainBox, "root", O::Box, F::None, S::AfterHeader},
    {"mfra", "Movie Fragment Random Access Box", kPlainBox, "root", O::Box, F::None, S::AfterHeader},
    {"mdat", "Media Data Box", kPlainBox, "root", O::Box, F::Nothing},
    {"free", "Free Space Box", kPlainBox, "*", O::Box, F::Nothing},
    {"skip", "Free Space Box", kPlainBox, "*", O::Box, F::Nothing},
    {"uuid", "User Extension Box", kPlainBox, "*", O::Box, F::Uuid},
    {"sidx", "Segment Index Box", kV01, "root", O::Box, F::SegmentIndex},
    {"emsg", "Event Message Box", kV01, "root", O::Box, F::EventMessage},
    {"meco", "Additional Metadata Container Box", kPlainBox, "root,moov,trak", O::Box, F::None, S::AfterHeader},
    {"meta", "Meta Box", kV0, "root,moov,trak,udta,meco,moof,traf", O::FullBox, F::Meta, S::Meta},

    // The movie and its tracks.
    {"mvhd", "Movie Header Box", kV01, "moov", O::MovieHeader, F::MovieHeader},
    {"iods", "Object Descriptor Box", kV0, "moov", O::Box, F::ObjectDescriptor},
    {"trak", "Track Box", kPlainBox, "moov", O::Box, F::None, S::AfterHeader},
    {"tkhd", "Track Header Box", kV01, "trak", O::FullBox, F::TrackHeader},
    // Every child is a reference of its type: the track_IDs it refers to.
    {"tref", "Track Reference Box", kPlainBox, "trak", O::Box, F::None, S::AfterHeader, 0, K::None, S::None,
     F::TrackReference},
    {"trgr", "Track Group Box", kPlainBox, "trak", O::Box, F::None, S::AfterHeader},
    {"edts", "Edit Box", kPlainBox, "trak", O::Box, F::None, S::AfterHeader},
    {"elst", "Edit List Box", kV01, "edts", O::FullBox, F::EditList},
    {"mdia", "Media Box", kPlainBox, "trak", O::Box, F::None, S::AfterHeader},
    {"mdhd", "Media Header Box", kV01, "mdia", O::FullBox, F::MediaHeader},
    {"hdlr", "Handler Reference Box", kV0, "mdia,meta,minf", O::Handler, F::Handler},
    {"minf", "Media Information Box", kPlainBox, "mdia", O::Box, F::None, S::AfterHeader},
    {"vmhd", "Video Media Header Box", kV0, "minf", O::FullBox, F::VideoMediaHeader},
    {"smhd", "Sound Media Header Box", kV0, "minf", O::FullBox, F::SoundMediaHeader},
    {"hmhd", "Hint Media Header Box", kV0, "minf", O::FullBox, F::HintMediaHeader},
    {"nmhd", "Null Media Header Box", kV0, "minf", O::FullBox, F::FullBoxOnly},
    {"dinf", "Data Information Box", kPlainBox, "minf,meta", O::Box, F::None, S::AfterHeader},
    // version, flags, entry count
    {"dref", "Data Reference Box", kV0, "dinf", O::FullBox, F::DataReference, S::AfterHeader, 8},
    {"url ", "Data Entry Url Box", kV0, "dref", O::FullBox, F::DataEntryUrl},
    {"urn ", "Data Entry Urn Box", kV0, "dref", O::FullBox, F::DataEntryUrn},
    {"udta", "User Data Box", kPlainBox, "moov,trak,moof,traf", O::Box, F::None, S::AfterHeader},
    {"cprt", "Copyright Box", kV0, "udta", O::FullBox, F::Asset},
    {"strk", "Sub Track Box", kPlainBox, "udta", O::Box, F::None, S::AfterHeader},
    {"strd", "Sub Track Definition Box", kPlainBox, "strk", O::Box, F::None, S::AfterHeader},

    // The sample table.
    {"stbl", "Sample Table Box", kPlainBox, "minf", O::Box, F::None, S::AfterHeader},
    // version, flags, entry count; every child is a sample entry
    {"stsd", "Sample Description Box", kV01, "stbl", O::SampleDescription, F::SampleDescription, S::AfterHeader, 8,
     K::None, S::SampleEntry, F::SampleEntry},
    {"stts", "Decoding Time to Sample Box", kV0, "stbl", O::Box, F::TimeToSample},
    {"ctts", "Composition Time to Sample Box", kV01, "stbl", O::FullBox, F::CompositionOffset},
    {"stss", "Sync Sample Box", kV0, "stbl", O::FullBox, F::SyncSample},
    {"stsh", "Shadow Sync Sample Box", kV0, "stbl", O::FullBox},
    {"stdp", "Degradation Priority Box", kV0, "stbl", O::FullBox},
    {"sdtp", "Independent and Disposable Samples Box", kV0, "stbl,traf", O::FullBox, F::SampleDependency},
    {"stsz", "Sample Size Box", kV0, "stbl", O::SampleSize, F::SampleSize},
    {"stz2", "Compact Sample Size Box", kV0, "stbl", O::Box, F::CompactSampleSize},
    {"stsc", "Sample To Chunk Box", kV0, "stbl", O::SampleToChunk, F::SampleToChunk},
    {"stco", "Chunk Offset Box", kV0, "stbl", O::ChunkOffset, F::ChunkOffset},
    {"co64", "Chunk Large Offset Box", kV0, "stbl", O::ChunkOffset, F::ChunkOffset},
    {"padb", "Padding Bits Box", kV0, "stbl", O::FullBox},
    {"subs", "Sub-Sample Information Box", kV01, "stbl,traf", O::FullBox},
    {"sbgp", "Sample To Group Box", kV01, "stbl,traf", O::FullBox, F::SampleToGroup},
    {"sgpd", "Sample Group Description Box", kV012, "stbl,traf", O::FullBox, F::SampleGroupDescription},
    {"saiz", "Sample Auxiliary Information Sizes Box", kV0, "stbl,traf", O::Box, F::AuxInfoSizes},
    {"saio", "Sample Auxiliary Information Offsets Box", kV01, "stbl,traf", O::Box, F::AuxInfoOffsets},

    // Fragments.
    {"mvex", "Movie Extends Box", kPlainBox, "moov", O::Box, F::None, S::AfterHeader},
    {"mehd", "Movie Extends Header Box", kV01, "mvex", O::FullBox, F::MovieExtendsHeader},
    {"trex", "Track Extends Box", kV0, "mvex", O::FullBox, F::TrackExtends},
    {"mfhd", "Movie Fragment Header Box", kV0, "moof", O::Box, F::MovieFragmentHeader},
    {"traf", "Track Fragment Box", kPlainBox, "moof", O::Box, F::None, S::AfterHeader},
    {"tfhd", "Track Fragment Header Box", kV0, "traf", O::Box, F::TrackFragmentHeader},
    {"tfdt", "Track Fragment Base Media Decode Time Box", kV01, "traf", O::Box, F::TrackFragmentDecodeTime},
    {"trun", "Track Fragment Run Box", kV01, "traf", O::Box, F::TrackRun},
    {"mfro", "Movie Fragment Random Access Offset Box", kV0, "mfra", O::FullBox, F::MovieFragmentRandomAccessOffset},

    // Protection and restricted schemes.
    {"pssh", "Protection System Specific Header Box", kV01, "moov,moof", O::Box, F::ProtectionSystem},
    {"senc", "Sample Encryption Box", kV0, "traf,trak", O::Box, F::SampleEncryption},
    {"sinf", "Protection Scheme Information Box", kPlainBox, "ipro,encv,enca", O::Box, F::None, S::AfterHeader},
    {"rinf", "Restricted Scheme Information Box", kPlainBox, "resv", O::Box, F::None, S::AfterHeader},
    {"frma", "Original Format Box", kPlainBox, "sinf,rinf", O::Box, F::OriginalFormat},
    {"schm", "Scheme Type Box", kV0, "sinf,rinf,srpp", O::FullBox, F::SchemeType},
    {"schi", "Scheme Information Box", kPlainBox, "sinf,rinf,srpp", O::Box, F::None, S::AfterHeader},
    {"tenc", "Track Encryption Box", kV01, "schi", O::Box, F::TrackEncryption},
    {"srpp", "SRTP Process Box", kV0, "srtp", O::FullBox},

    // Items of a meta box.
    {"iloc", "Item Location Box", kV012, "meta", O::FullBox, F::ItemLocation},
    {"pitm", "Primary Item Box", kV01, "meta", O::FullBox, F::PrimaryItem},
    // version, flags, protection count
    {"ipro", "Item Protection Box", kV0, "meta", O::FullBox, F::ItemProtection, S::AfterHeader, 6},
    {"iinf", "Item Information Box", kV01, "meta", O::Box, F::ItemInfo, S::ItemInfo},
    // version, flags; every child a reference of its type from one item
    {"iref", "Item Reference Box", kV01, "meta", O::Box, F::ItemReferences, S::AfterHeader, 4, K::None, S::None,
     F::ItemReference},
    {"iprp", "Item Properties Box", kPlainBox, "meta", O::Box, F::None, S::AfterHeader},
    {"ipco", "Item Property Container Box", kPlainBox, "iprp", O::Box, F::None, S::AfterHeader},
    // Every child is a group of entities of its type.
    {"grpl", "Groups List Box", kPlainBox, "meta", O::Box, F::None, S::AfterHeader, 0, K::None, S::None,
     F::EntityGroup},
    {"xml ", "XML Box", kV0, "meta", O::FullBox, F::XmlBox},
    {"bxml", "Binary XML Box", kV0, "meta", O::FullBox, F::BinaryXml},

    // QuickTime.
    {"wave", "Decompression Parameters Atom", kPlainBox, "*audio", O::Box, F::None, S::AfterHeader},
    {"tapt", "Track Aperture Mode Dimensions Atom", kPlainBox, "trak", O::Box, F::None, S::AfterHeader},
    {"clip", "Clipping Atom", kPlainBox, "moov,trak", O::Box, F::None, S::AfterHeader},
    {"matt", "Track Matte Atom", kPlainBox, "trak", O::Box, F::None, S::AfterHeader},
    {"gmhd", "Base Media Information Header Atom", kPlainBox, "minf", O::Box, F::None, S::AfterHeader},

    // iTunes metadata: every item of a list holds its data boxes.
    {"ilst", "Metadata Item List Atom", kPlainBox, "meta", O::Box, F::None, S::AfterHeader, 0,
     K::None, S::AfterHeader, F::MetadataItem},
    {"----", "Custom Metadata Item", kPlainBox, "ilst"},
    {"data", "Metadata Value Atom", kPlainBox, "*", O::Box, F::MetadataData},
    {"mean", "Metadata Item Mean Atom", kV0, "----", O::Box, F::None, S::None, 0,
     K::None, S::None, F::None, "----", F::MetadataMeanName},
    {"name", "Metadata Item Name Atom", kV0, "----", O::Box, F::None, S::None, 0,
     K::None, S::None, F::None, "----", F::MetadataMeanName},

    // Visual sample entries.
    Visual("avc1", "AVC Sample Entry", kEntry),
    Visual("avc2", "AVC Sample Entry"),
    Visual("avc3", "AVC Sample Entry", kEntry),
    Visual("avc4", "AVC Sample Entry"),
    Visual("hvc1", "HEVC Sample Entry", kEntry),
    Visual("hev1", "HEVC Sample Entry", kEntry),
    Visual("dvh1", "Dolby Vision HEVC Sample Entry"),
    Visual("dvhe", "Dolby Vision HEVC Sample Entry"),
    Visual("mp4v", "MPEG-4 Visual Sample Entry", kEntry),
    Visual("s263", "H.263 Sample Entry", kEntry, O::VisualSampleEntry),
    Visual("h263", "H.263 Sample Entry"),
    Visual("encv", "Encrypted Video Sample Entry", kEntry),
    Visual("resv", "Restricted Video Sample Entry"),
    Visual("vp08", "VP8 Sample Entry"),
    Visual("vp09", "VP9 Sample Entry"),
    Visual("av01", "AV1 Sample Entry"),
    Visual("mjp2", "Motion JPEG 2000 Sample Entry"),
    Visual("jpeg", "Photo JPEG Sample Entry"),
    Visual("mjpa", "Motion JPEG A Sample Entry"),
    Visual("mjpb", "Motion JPEG B Sample Entry"),
    Visual("apcn", "Apple ProRes 422 Sample Entry"),
    Visual("apch", "Apple ProRes 422 HQ Sample Entry"),
    Visual("apcs", "Apple ProRes 422 LT Sample Entry"),
    Visual("apco", "Apple ProRes 422 Proxy Sample Entry"),
    Visual("ap4h", "Apple ProRes 4444 Sample Entry"),
    Visual("SVQ3", "Sorenson Video 3 Sample Entry"),
    Visual("rle ", "Animation Sample Entry"),
    Visual("raw ", "Uncompressed RGB Sample Entry"),

    // Audio sample entries; inside QuickTime's 'wave' an 'mp4a' is a small
    // marker, not a sample entry.
    {"mp4a", "MPEG-4 Audio Sample Entry", kPlainBox, "stsd,wave", O::Box, kEntry, S::None, 0,
     K::Audio, S::None, F::None, "wave", F::Nothing},
    Audio("samr", "AMR Sample Entry", kEntry, O::AudioSampleEntry),
    Audio("sawb", "AMR-WB Sample Entry", kEntry, O::AudioSampleEntry),
    Audio("sawp", "AMR-WB+ Sample Entry"),
    Audio("sevc", "EVRC Sample Entry"),
    Audio("sqcp", "QCELP Sample Entry"),
    Audio("ssmv", "SMV Sample Entry"),
    Audio("enca", "Encrypted Audio Sample Entry", kEntry),
    Audio("ac-3", "AC-3 Sample Entry"),
    Audio("ec-3", "Enhanced AC-3 Sample Entry"),
    Audio("ac-4", "AC-4 Sample Entry"),
    Audio("mha1", "MPEG-H 3D Audio Sample Entry"),
    Audio("mhm1", "MPEG-H 3D Audio Sample Entry"),
    Audio("Opus", "Opus Sample Entry"),
    Audio("fLaC", "FLAC Sample Entry"),
    // Inside its entry, 'alac' is the decoder's configuration.
    {"alac", "Apple Lossless Sample Entry", kPlainBox, "stsd,alac,wave", O::Box, kEntry, S::None, 0, K::Audio, S::None,
     F::None, "alac", F::AlacSpecific},
    Audio(".mp3", "MP3 Sample Entry"),
    Audio("lpcm", "Linear PCM Sample Entry"),
    Audio("sowt", "16-bit Little-Endian PCM Sample Entry"),
    Audio("twos", "16-bit Big-Endian PCM Sample Entry"),
    Audio("in24", "24-bit Integer PCM Sample Entry"),
    Audio("in32", "32-bit Integer PCM Sample Entry"),
    Audio("fl32", "32-bit Float PCM Sample Entry"),
    Audio("fl64", "64-bit Float PCM Sample Entry"),
    Audio("ulaw", "mu-law Sample Entry"),
    Audio("alaw", "A-law Sample Entry"),
    Audio("ima4", "IMA 4:1 ADPCM Sample Entry"),

    // Sample entries of other kinds.
    Entry("srtp", "SRTP Hint Sample Entry", K::Hint, kEntry),

    // The boxes inside sample entries.
    {"d263", "H.263 Specific Box", kPlainBox, "s263", O::H263Specific, F::H263Specific},
    {"damr", "AMR Specific Box", kPlainBox, "samr,sawb", O::Box, F::AmrSpecific},
    {"avcC", "AVC Configuration Box", kPlainBox, "avc1,avc2,avc3,avc4,encv,resv,ipco", O::Box, F::AvcConfiguration},
    {"hvcC", "HEVC Configuration Box", kPlainBox, "hvc1,hev1,dvh1,dvhe,encv,resv,ipco", O::Box, F::HevcConfiguration},
    {"esds", "Elementary Stream Descriptor Box", kV0, "mp4a,mp4v,enca,encv,wave", O::Box, F::ElementaryStream},
    {"pasp", "Pixel Aspect Ratio Box", kPlainBox, "*visual,ipco", O::Box, F::PixelAspectRatio},
    {"colr", "Colour Information Box", kPlainBox, "*visual,ipco", O::Box, F::Colour},
    {"stsl", "Sample Scale Box", kV0, "*visual", O::FullBox},
    {"btrt", "Bit Rate Box", kPlainBox, "*entry", O::Box, F::BitRate},

    // Fragments: the random access table, and the producer's clock.
    {"tfra", "Track Fragment Random Access Box", kV01, "mfra", O::Box, F::TrackFragmentRandomAccess},
    {"prft", "Producer Reference Time Box", kV01, "root", O::Box, F::ProducerReferenceTime},

    // Media headers, languages and kinds.
    {"sthd", "Subtitle Media Header Box", kV0, "minf", O::Box, F::FullBoxOnly},
    {"elng", "Extended Language Box", kV0, "mdia", O::Box, F::ExtendedLanguage},
    {"kind", "Kind Box", kV0, "udta", O::Box, F::Kind},

    // 3GPP user data assets; 'gnre' is an iTunes item too, read as one in a list.
    {"titl", "Title Box", kV0, "udta", O::Box, F::Asset},
    {"dscp", "Description Box", kV0, "udta", O::Box, F::Asset},
    {"perf", "Performer Box", kV0, "udta", O::Box, F::Asset},
    {"auth", "Author Box", kV0, "udta", O::Box, F::Asset},
    {"gnre", "Genre Box", kV0, "udta,ilst", O::Box, F::Asset},
    {"albm", "Album Box", kV0, "udta", O::Box, F::Asset},
    {"yrrc", "Recording Year Box", kV0, "udta", O::Box, F::Asset},
    {"loci", "Location Information Box", kV0, "udta", O::Box, F::Asset},
    {"kywd", "Keywords Box", kV0, "udta", O::Box, F::Asset},
    {"clsf", "Classification Box", kV0, "udta", O::Box, F::Asset},
    {"rtng", "Rating Box", kV0, "udta", O::Box, F::Asset},

    // QuickTime user data texts; in a metadata list the same codes are items.
    {"\xa9nam", "Title User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9""ART", "Artist User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9""alb", "Album User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9""day", "Date User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9""cmt", "Comment User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9""cpy", "Copyright User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9""des", "Description User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9gen", "Genre User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9inf", "Information User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9too", "Encoder User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9swr", "Software User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9wrt", "Composer User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9mak", "Make User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9mod", "Model User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"\xa9xyz", "Location User Data Text", kPlainBox, "udta,ilst", O::Box, F::QuickTimeUserText},
    {"chpl", "Chapter List Box", kV01, "udta", O::Box, F::NeroChapters},
    {"keys", "Metadata Item Keys Atom", kV0, "meta", O::Box, F::MetadataKeys},
    {"wide", "Wide Atom", kPlainBox, "root,moov", O::Box, F::Nothing},

    // Hint tracks: the entry's own boxes, the SDP texts, the statistics.
    // Inside a movie's 'hnti' an 'rtp ' box holds the movie's SDP.
    {"rtp ", "RTP Hint Sample Entry", kPlainBox, "stsd,hnti", O::Box, kEntry, S::None, 0, K::Hint, S::None, F::None,
     "hnti", F::MovieSdp},
    {"tims", "RTP Timescale Entry Box", kPlainBox, "rtp ,srtp", O::Box, F::HintEntryTimescale},
    {"tsro", "RTP Time Stamp Offset Box", kPlainBox, "rtp ,srtp", O::Box, F::HintOffset},
    {"snro", "RTP Sequence Offset Box", kPlainBox, "rtp ,srtp", O::Box, F::HintOffset},
    {"hnti", "Hint Track Information Box", kPlainBox, "udta", O::Box, F::None, S::AfterHeader},
    {"sdp ", "Track SDP Box", kPlainBox, "hnti", O::Box, F::SdpText},
    {"hinf", "Hint Statistics Box", kPlainBox, "udta", O::Box, F::None, S::AfterHeader},
    {"trpy", "Hint Bytes Sent Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"nump", "Hint Packets Sent Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"tpyl", "Hint Payload Bytes Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"totl", "Hint Bytes Sent Box (32 bits)", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"npck", "Hint Packets Sent Box (32 bits)", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"tpay", "Hint Payload Bytes Box (32 bits)", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"maxr", "Hint Maximum Data Rate Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"dmed", "Hint Media Bytes Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"dimm", "Hint Immediate Bytes Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"drep", "Hint Repeated Bytes Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"tmin", "Hint Smallest Relative Transmission Time Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"tmax", "Hint Largest Relative Transmission Time Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"pmax", "Hint Largest Packet Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"dmax", "Hint Longest Packet Duration Box", kPlainBox, "hinf", O::Box, F::HintStatistic},
    {"payt", "Hint Payload Type Box", kPlainBox, "hinf", O::Box, F::HintStatistic},

    // QuickTime base media information: its header, the text media's
    // matrix and the timecode media's information, which 'text' and 'tmcd'
    // hold below 'gmhd' and not as sample entries.
    {"gmin", "Base Media Info Atom", kV0, "gmhd", O::Box, F::BaseMediaInfo},
    {"text", "Text Sample Entry", kPlainBox, "stsd,gmhd", O::Box, kEntry, S::None, 0, K::QuickTimeText, S::None,
     F::None, "gmhd", F::TextMediaInfo},
    {"tmcd", "Timecode Sample Entry", kPlainBox, "stsd,gmhd", O::Box, kEntry, S::None, 0, K::Timecode, S::None,
     F::None, "gmhd", F::None, S::AfterHeader},
    {"tcmi", "Timecode Media Information Atom", kV0, "tmcd", O::Box, F::TimecodeMediaInfo},
    {"chan", "Audio Channel Layout Atom", kV0, "*audio,wave", O::Box, F::ChannelLayout},
    {"enda", "Audio Endianness Atom", kPlainBox, "wave", O::Box, F::Endianness},
    {"fiel", "Field Handling Atom", kPlainBox, "*visual", O::Box, F::FieldHandling},
    {"gama", "Gamma Level Atom", kPlainBox, "*visual", O::Box, F::Gamma},
    {"clef", "Track Clean Aperture Dimensions Atom", kV0, "tapt", O::Box, F::ApertureDimensions},
    {"prof", "Track Production Aperture Dimensions Atom", kV0, "tapt", O::Box, F::ApertureDimensions},
    {"enof", "Track Encoded Pixels Dimensions Atom", kV0, "tapt", O::Box, F::ApertureDimensions},

    // Text and subtitle sample entries, and their boxes.
    Entry("tx3g", "3GPP Timed Text Sample Entry", K::TimedText, kEntry),
    {"ftab", "Font Table Box", kPlainBox, "tx3g", O::Box, F::FontTable},
    Entry("stpp", "XML Subtitle Sample Entry", K::XmlText, kEntry),
    Entry("metx", "XML Metadata Sample Entry", K::XmlText, kEntry),
    Entry("mett", "Text Metadata Sample Entry", K::PlainText, kEntry),
    Entry("sbtt", "Text Subtitle Sample Entry", K::PlainText, kEntry),
    Entry("stxt", "Simple Text Sample Entry", K::PlainText, kEntry),
    {"txtC", "Text Config Box", kV0, "mett,sbtt,stxt", O::Box, F::TextConfig},
    Entry("wvtt", "WebVTT Sample Entry", K::WebVtt, kEntry),
    {"vttC", "WebVTT Configuration Box", kPlainBox, "wvtt", O::Box, F::TextToEnd},
    {"vlab", "WebVTT Source Label Box", kPlainBox, "wvtt", O::Box, F::TextToEnd},

    // More codecs: their entries and configurations.
    Visual("vvc1", "VVC Sample Entry", kEntry),
    Visual("vvi1", "VVC Sample Entry", kEntry),
    Visual("lhv1", "Layered HEVC Sample Entry", kEntry),
    Visual("lhe1", "Layered HEVC Sample Entry", kEntry),
    Audio("mha2", "MPEG-H 3D Audio Sample Entry"),
    Audio("mhm2", "MPEG-H 3D Audio Sample Entry"),
    Audio("iamf", "IAMF Sample Entry"),
    Audio("mlpa", "MLP Sample Entry", kEntry),
    Audio("dtsc", "DTS Sample Entry"),
    {"av1C", "AV1 Codec Configuration Box", kPlainBox, "av01,encv,resv,ipco", O::Box, F::Av1Configuration},
    {"vpcC", "VP Codec Configuration Box", kV01, "vp08,vp09,encv,resv", O::Box, F::VpConfiguration},
    {"vvcC", "VVC Configuration Box", kV0, "vvc1,vvi1,encv,resv,ipco", O::Box, F::VvcConfiguration},
    {"lhvC", "Layered HEVC Configuration Box", kPlainBox, "lhv1,lhe1,hvc1,hev1,ipco", O::Box,
     F::LhevcConfiguration},
    {"dOps", "Opus Specific Box", kPlainBox, "Opus,enca", O::Box, F::OpusSpecific},
    {"dac3", "AC-3 Specific Box", kPlainBox, "ac-3,enca", O::Box, F::Ac3Specific},
    {"dec3", "Enhanced AC-3 Specific Box", kPlainBox, "ec-3,enca", O::Box, F::Ec3Specific},
    {"dac4", "AC-4 Specific Box", kPlainBox, "ac-4,enca", O::Box, F::Ac4Specific},
    {"dfLa", "FLAC Specific Box", kV0, "fLaC,enca", O::Box, F::FlacSpecific},
    {"dmlp", "MLP Specific Box", kPlainBox, "mlpa", O::Box, F::MlpSpecific},
    {"iacb", "IA Configuration Box", kPlainBox, "iamf", O::Box, F::IamfConfiguration},
    {"mhaC", "MPEG-H 3D Audio Configuration Box", kPlainBox, "mha1,mha2,mhm1,mhm2", O::Box, F::MpeghConfiguration},
    {"wfex", "Wave Format Ex Box", kPlainBox, "*audio", O::Box, F::WaveFormatEx},
    {"clli", "Content Light Level Box", kPlainBox, "*visual,ipco", O::Box, F::ContentLightLevel},
    {"mdcv", "Mastering Display Colour Volume Box", kPlainBox, "*visual,ipco", O::Box,
     F::MasteringDisplayColourVolume},
    {"ccst", "Coding Constraints Box", kV0, "*visual", O::Box, F::CodingConstraints},

    // Items: their entries and properties.
    {"infe", "Item Info Entry", kV0123, "iinf", O::Box, F::ItemInfoEntry},
    {"ipma", "Item Property Association Box", kV01, "iprp", O::Box, F::ItemPropertyAssociation},
    {"ispe", "Image Spatial Extents Property", kV0, "ipco", O::Box, F::ImageSpatialExtents},
    {"pixi", "Pixel Information Property", kV0, "ipco", O::Box, F::PixelInformation},
    {"irot", "Image Rotation Property", kPlainBox, "ipco", O::Box, F::ImageRotation},
    {"imir", "Image Mirroring Property", kPlainBox, "ipco", O::Box, F::ImageMirror},
    {"clap", "Clean Aperture Box", kPlainBox, "*visual,ipco", O::Box, F::CleanAperture},
    {"auxC", "Auxiliary Type Property", kV0, "ipco", O::Box, F::AuxiliaryType},
    {"rloc", "Relative Location Property", kV0, "ipco", O::Box, F::RelativeLocation},
    {"lsel", "Layer Selector Property", kPlainBox, "ipco", O::Box, F::LayerSelector},
    {"a1op", "AV1 Operating Point Selector Property", kPlainBox, "ipco", O::Box, F::OperatingPoint},
    {"a1lx", "AV1 Layered Image Indexing Property", kPlainBox, "ipco", O::Box, F::LayeredImageIndexing},
    {"idat", "Item Data Box", kPlainBox, "meta", O::Box, F::ItemData},

    // Apple's stereo video extension of a visual sample entry.
    {"vexu", "Video Extended Usage Box", kPlainBox, "*visual", O::Box, F::None, S::AfterHeader},
    {"must", "Required Box Types Box", kPlainBox, "vexu", O::Box, F::RequiredBoxTypes},
    {"eyes", "Stereo View Box", kPlainBox, "vexu", O::Box, F::None, S::AfterHeader},
    {"stri", "Stereo View Information Box", kV0, "eyes", O::Box, F::StereoViewInformation},
    {"hero", "Hero Stereo Eye Description Box", kV0, "eyes", O::Box, F::HeroEye},
    {"cams", "Stereo Camera System Box", kPlainBox, "eyes", O::Box, F::None, S::AfterHeader},
    {"blin", "Stereo Camera System Baseline Box", kV0, "cams", O::Box, F::StereoBaseline},
    {"cmfy", "Stereo Comfort Box", kPlainBox, "eyes", O::Box, F::None, S::AfterHeader},
    {"dadj", "Stereo Comfort Disparity Adjustment Box", kV0, "cmfy", O::Box, F::DisparityAdjustment},
    {"proj", "Projection Box", kPlainBox, "vexu", O::Box, F::None, S::AfterHeader},
    {"prji", "Projection Information Box", kV0, "proj", O::Box, F::ProjectionInformation},
};

}  // namespace catalogue_rows
