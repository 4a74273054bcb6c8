// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/checks/CheckRules.h"

#include <iterator>

namespace {

// Holds the fixed table that gives each check its identifier, standard clause, severity and
// message in two languages. A check's enum value is its row number, so GetCheckRule finds a row by
// plain indexing, without a search. Two compile-time assertions guard that link: one compares each
// row with its position, the other compares the number of rows with the enum. A new check
// therefore needs its enum value and its row at the same place. The constant here serves the rows
// that cite the standard without a clause.
constexpr const char* k12 = "ISO/IEC 14496-12";
using E = ECheck;
// The severity in a row decides which total CCheckContext::Add raises, so changing a row from
// kError to kWarning also moves its findings from nErrors to nWarnings.
constexpr ESeverity kError = ESeverity::Error;
constexpr ESeverity kWarning = ESeverity::Warning;
constexpr ESeverity kInfo = ESeverity::Info;

// In the order of ECheck.
constexpr CHECK_RULE kRules[] = {
    {E::SmallerThanHeader, "box.smaller-than-header", "ISO/IEC 14496-12 4.2", kError, "盒子比它自己的头部还小",
     "box smaller than its own header"},
    {E::PastParent, "box.past-parent", "ISO/IEC 14496-12 4.2", kError, "盒子超出了它的父盒子",
     "box runs past its parent"},
    {E::SizeZeroInside, "box.size-zero", "ISO/IEC 14496-12 4.2", kError, "大小为 0 的盒子不是文件顶层的最后一个",
     "size 0 on a box that is not the last at the top level"},
    {E::FileTypeMissing, "file.ftyp-missing", "ISO/IEC 14496-12 4.3", kWarning, "文件没有 ftyp 盒子",
     "the file has no ftyp box"},
    {E::FileTypeNotFirst, "file.ftyp-not-first", "ISO/IEC 14496-12 4.3", kError, "ftyp（或 styp）不在文件开头",
     "ftyp (or styp) is not the first box"},
    {E::MovieMissing, "file.moov-missing", "ISO/IEC 14496-12 8.2.1", kError, "文件有媒体数据却没有 moov",
     "media data but no moov box"},
    {E::RequiredMissing, "box.required-missing", k12, kError, "缺少必需的子盒子",
     "a box it must hold is missing"},
    {E::TooMany, "box.too-many", k12, kError, "子盒子多于允许的个数", "more of a box than allowed"},
    {E::Misplaced, "box.misplaced", k12, kError, "盒子所在的容器不允许它", "box in a container that may not hold it"},
    {E::MisplacedMaybe, "box.misplaced-maybe", k12, kWarning, "盒子所在的容器可能不允许它",
     "box in a container not known to hold it"},
    {E::VersionUnknown, "box.version-unknown", k12, kError, "全盒子的版本未定义", "full box version not defined"},
    {E::VersionUnknownMaybe, "box.version-unknown-maybe", k12, kWarning, "全盒子的版本可能未定义",
     "full box version not known to be defined"},

    {E::TimesCount, "table.stts-count", "ISO/IEC 14496-12 8.6.1.2", kError, "stts 的样本数与 stsz 不符",
     "stts sample count differs from stsz"},
    {E::CompositionCount, "table.ctts-count", "ISO/IEC 14496-12 8.6.1.3", kError, "ctts 的样本数与 stsz 不符",
     "ctts sample count differs from stsz"},
    {E::ChunkFirst, "table.stsc-first", "ISO/IEC 14496-12 8.7.4", kError, "stsc 的第一项不从块 1 开始",
     "stsc does not start at chunk 1"},
    {E::ChunkOrder, "table.stsc-order", "ISO/IEC 14496-12 8.7.4", kError, "stsc 的 first_chunk 没有递增",
     "stsc first_chunk does not increase"},
    {E::ChunkPastCount, "table.stsc-past-chunks", "ISO/IEC 14496-12 8.7.4", kError, "stsc 的块超出了 stco 的块数",
     "stsc names a chunk past the chunk offsets"},
    {E::DescriptionIndex, "table.description-index", "ISO/IEC 14496-12 8.7.4", kError,
     "样本描述索引超出 stsd 的条目数", "sample description index past the stsd entries"},
    {E::SyncOrder, "table.stss-order", "ISO/IEC 14496-12 8.6.2", kError, "stss 的样本号没有递增",
     "stss sample numbers do not increase"},
    {E::SyncPastCount, "table.stss-past-count", "ISO/IEC 14496-12 8.6.2", kError, "stss 的样本号超出样本数",
     "stss names a sample past the sample count"},
    {E::EntriesPastBox, "table.entries-past-box", k12, kError, "表的条目数超出了盒子", "table count runs past its box"},
    {E::ChunkPastFile, "table.chunk-past-file", "ISO/IEC 14496-12 8.7.5", kError, "块的字节超出文件末尾",
     "chunk bytes run past the end of the file"},
    {E::ChunkOutsideData, "table.chunk-outside-mdat", "ISO/IEC 14496-12 8.7.5", kError, "块的字节不在 mdat 中",
     "chunk bytes not inside an mdat"},
    {E::ChunksShort, "table.chunks-short", "ISO/IEC 14496-12 8.7.4", kError, "stsc 和 stco 的块装不下 stsz 的全部样本",
     "the chunks of stsc and stco hold fewer samples than stsz"},
    {E::MovieTimescaleZero, "movie.timescale-zero", "ISO/IEC 14496-12 8.2.2", kError, "mvhd 的 timescale 为 0",
     "mvhd timescale is 0"},
    {E::MediaTimescaleZero, "media.timescale-zero", "ISO/IEC 14496-12 8.4.2", kError, "mdhd 的 timescale 为 0",
     "mdhd timescale is 0"},
    {E::TrackIdZero, "track.id-zero", "ISO/IEC 14496-12 8.3.2", kError, "track_ID 为 0", "track_ID is 0"},
    {E::TrackIdTwice, "track.id-duplicate", "ISO/IEC 14496-12 8.3.2", kError, "两个轨道的 track_ID 相同",
     "two tracks have the same track_ID"},
    // A "shall", but it only matters to a tool that adds a track, and ffmpeg's
    // fragmented films break it: a warning.
    {E::TrackIdNotBelowNext, "track.id-next", "ISO/IEC 14496-12 8.2.2", kWarning,
     "track_ID 不小于 mvhd 的 next_track_ID", "track_ID not below the mvhd next_track_ID"},
    {E::EditPastMedia, "edit.media-time", "ISO/IEC 14496-12 8.6.6", kWarning, "编辑表的 media_time 超出媒体时长",
     "edit list media_time past the media duration"},

    {E::FragmentTrackUnknown, "frag.tfhd-track", "ISO/IEC 14496-12 8.8.7", kError, "tfhd 的 track_ID 不是 moov 中的轨道",
     "tfhd track_ID names no track of the moov"},
    {E::FragmentTrackNoExtends, "frag.tfhd-trex", "ISO/IEC 14496-12 8.8.3", kError, "tfhd 的轨道在 mvex 中没有 trex",
     "tfhd track has no trex in the mvex"},
    {E::ExtendsMissing, "frag.trex-missing", "ISO/IEC 14496-12 8.8.3", kError, "mvex 中缺少这个轨道的 trex",
     "mvex has no trex for this track"},
    {E::SequenceOrder, "frag.mfhd-order", "ISO/IEC 14496-12 8.8.5", kError, "mfhd 的 sequence_number 没有递增",
     "mfhd sequence_number does not increase"},
    {E::DecodeTimeJump, "frag.tfdt-jump", "ISO/IEC 14496-12 8.8.12", kWarning, "tfdt 跳过了上一个片段的末尾",
     "tfdt jumps past the end of the previous fragment"},
    {E::DecodeTimeBack, "frag.tfdt-back", "ISO/IEC 14496-12 8.8.12", kError, "tfdt 早于上一个片段的末尾",
     "tfdt goes back before the end of the previous fragment"},
    {E::RunOutsideData, "frag.trun-outside-mdat", "ISO/IEC 14496-12 8.8.8", kError, "trun 的数据不在其后的 mdat 中",
     "trun data not inside the mdat that follows"},
    {E::SegmentIndexSize, "frag.sidx-size", "ISO/IEC 14496-12 8.16.3", kError, "sidx 的引用与所指的盒子大小不符",
     "sidx reference does not match the boxes it points at"},
    // Exactly one in an mfra, but an mfra without it (ffmpeg writes an empty
    // one) is only never found: a warning.
    {E::RandomAccessOffsetMissing, "frag.mfro-missing", "ISO/IEC 14496-12 8.8.11", kWarning,
     "mfra 没有 mfro，播放器找不到它", "mfra has no mfro, so players cannot find it"},

    {E::NotFastStart, "hint.moov-after-mdat", "ISO/IEC 14496-12 8.2.1", kInfo, "moov 在 mdat 之后（不能边下边播）",
     "moov after mdat (not fast start)"},
    {E::NoSyncAtStart, "hint.no-sync-at-start", "ISO/IEC 14496-12 8.6.2", kWarning, "视频轨道的第一个样本不是同步样本",
     "video track does not start with a sync sample"},
    {E::DataUnused, "hint.mdat-unused", "ISO/IEC 14496-12 8.1.1", kWarning, "没有样本指向这个 mdat",
     "no sample points into this mdat"},
    {E::Unlisted, "check.unlisted", "", kInfo, "还有更多同类问题没有列出", "more findings of a rule not listed"},
};

// It is constexpr so that the assertion below can run it while compiling; a misplaced row then
// stops the build instead of showing the wrong message at run time.
constexpr bool InEnumOrder()
{
    // The bound comes from the table itself, so rows added later are covered without an edit here.
    // MovieMissing, for example, is the sixth row and must have the value 5.
    for (size_t i = 0; i < sizeof kRules / sizeof kRules[0]; ++i)
        if ((size_t)kRules[i].eCheck != i) return false;
    return true;
}
// If two rows were swapped, each check of the pair would silently take the other's severity and
// text, as the lookup never compares eCheck.
static_assert(InEnumOrder(), "the rows follow ECheck");
// The order test alone would pass a table whose last row had been left out, since the remaining
// rows still match their positions. GetCheckRule(ECheck::Unlisted) would then read past the end.
// This works only while Unlisted stays the last value of the enum, which also sizes the per-rule
// counters in CCheckContext.
static_assert(sizeof kRules / sizeof kRules[0] == (size_t)ECheck::Unlisted + 1, "a row for every check");

}  // namespace

// The pair spans the whole table, with the end one past the last row. The Unlisted row is
// included, so a caller that goes through the rules meets it as well.
CHECK_RULES GetCheckRules() { return {std::begin(kRules), std::end(kRules)}; }

// The index is not checked, so eCheck must be a real enumerator and not a number cast from
// elsewhere. The reference points into static data and stays valid for the whole run; RuleOf and
// DescribeProblem depend on that and copy no row.
const CHECK_RULE& GetCheckRule(ECheck eCheck) { return kRules[(size_t)eCheck]; }

// The names are string literals, so the caller may keep the pointer and must not free it. They
// stay in English whatever language the messages use.
const char* SeverityName(ESeverity eSeverity)
{
    // There is no default case, which lets compilers that check enum switches warn when a new
    // severity has no name here. Such a severity also needs a case in CCheckContext::Add, or its
    // findings would be listed without being counted.
    switch (eSeverity) {
    case ESeverity::Error: return "error";
    case ESeverity::Warning: return "warning";
    case ESeverity::Info: return "info";
    }
    // Reached only by a value that matches none of the cases. Without this return such a value
    // would run off the end of the function, which is undefined behaviour; it gets the mildest
    // name instead.
    return "info";
}
