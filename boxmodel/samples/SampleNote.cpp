// SPDX-License-Identifier: Apache-2.0
// The sample index's notes in words, one text a language.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "boxmodel/samples/SampleTypes.h"

namespace {

// The box as "stsz at offset 1234" / "偏移 1234 处的 stsz"; its type bytes as
// the dump tool writes types (printable ASCII, the rest as \xNN).
std::string TypeText(const char* type)
{
    std::string s;
    for (int i = 0; i < 4; ++i) {
        // Taken as unsigned char so that a byte of 0x80 stays 128; where char is signed it would
        // widen to a negative int and print as \xffffff80.
        unsigned char c = (unsigned char)type[i];
        // The backslash is escaped too, so one that stands in the type can't be taken for the
        // start of an escape: the bytes a, 0x5c, b, 0 come out as a\x5cb\x00.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            s += (char)c;
        } else {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\x%02x", c);
            s += sz;
        }
    }
    return s;
}

// Both numbers are passed whatever the text uses: printf ignores surplus arguments, so a text with
// one placeholder shows a alone. The placeholders are filled in order, so a translation has to
// mention a before b. pszFormat is read as a format, so the calls below pass literals and add the
// type text outside.
std::string Format(const char* pszFormat, uint64_t a, uint64_t b)
{
    // A text longer than 255 bytes is cut and still ends in a zero. Bytes count here, not
    // characters, so the Chinese texts use the room up faster than their length suggests.
    char sz[256];
    std::snprintf(sz, sizeof sz, pszFormat, a, b);
    return sz;
}

}  // namespace

// Joins box, place and text, as in "stsz at offset 1234: its count claims 10 entries, only 7 lie
// inside the box". What nFirst and nSecond stand for depends on eWhat, so a new kind of note needs
// a case here that reads them in the order its maker stores them.
std::string FormatSampleNote(const SAMPLE_NOTE& note, ETextLanguage eLanguage)
{
    const bool bEnglish = eLanguage == ETextLanguage::English;
    const uint64_t a = note.nFirst, b = note.nSecond;
    std::string strBox = TypeText(note.box);
    std::string strWhere;
    // With a negative offset there is no place to show, and the colon follows the type directly.
    if (note.nBoxOffset >= 0) {
        char sz[64];
        std::snprintf(sz, sizeof sz, bEnglish ? " at offset %" PRId64 : "（偏移 %" PRId64 "）", note.nBoxOffset);
        strWhere = sz;
    }
    std::string strText;
    switch (note.eWhat) {
    case ESampleNote::TableMissing:
        strText = bEnglish ? Format("the track has %" PRIu64 " samples but no such box: none are indexed", a, b)
                           : Format("轨道有 %" PRIu64 " 个样本，却没有这个节点：一个样本也未编入索引", a, b);
        // The box doesn't exist, so no place is given and the sentence opens with the missing
        // type: "no stsz: the track has 5 samples but no such box: none are indexed".
        return (bEnglish ? "no " + strBox + ": " : "没有 " + strBox + "：") + strText;
    case ESampleNote::CountPastBox:
        strText = bEnglish ? Format("its count claims %" PRIu64 " entries, only %" PRIu64 " lie inside the box", a, b)
                           : Format("计数为 %" PRIu64 " 个条目，节点内只有 %" PRIu64 " 个", a, b);
        break;
    case ESampleNote::TimesShort:
        // Here the part covered comes first and the whole second, the reverse of CountPastBox,
        // where the larger claim is nFirst.
        strText = bEnglish ? Format("times for %" PRIu64 " of %" PRIu64 " samples: the rest are left out", a, b)
                           : Format("只给出了 %" PRIu64 " 个样本的时间（共 %" PRIu64 " 个）：其余的未编入索引", a, b);
        break;
    case ESampleNote::ChunksShort:
        strText = bEnglish ? Format("the chunks hold %" PRIu64 " of %" PRIu64 " samples: the rest are left out", a, b)
                           : Format("各块只容纳 %" PRIu64 " 个样本（共 %" PRIu64 " 个）：其余的未编入索引", a, b);
        break;
    case ESampleNote::CompositionShort:
        strText = bEnglish ? Format("offsets for %" PRIu64 " of %" PRIu64 " samples: the rest have none", a, b)
                           : Format("只给出了 %" PRIu64 " 个样本的合成时间偏移（共 %" PRIu64 " 个）：其余的按 0 计", a, b);
        break;
    case ESampleNote::ChunkOrder:
        // Entries are counted from 0, as the passes over the table count them, while first_chunk
        // is shown as stored, where the first chunk is 1.
        strText = bEnglish ? Format("entry %" PRIu64 "'s first_chunk %" PRIu64
                                    " is not above the one before: it and the entries after it are left out", a, b)
                           : Format("第 %" PRIu64 " 个条目的 first_chunk %" PRIu64 " 不大于前一个：它及其后的条目未用", a, b);
        break;
    case ESampleNote::ChunkPastCount:
        strText = bEnglish ? Format("entry %" PRIu64 "'s first_chunk %" PRIu64
                                    " is past the chunks: it and the entries after it are left out", a, b)
                           : Format("第 %" PRIu64 " 个条目的 first_chunk %" PRIu64 " 超出了块数：它及其后的条目未用", a, b);
        break;
    case ESampleNote::SamplePastFile:
        // nFirst is the first sample left out, so the last one indexed is nFirst - 1. nSecond is
        // the file offset just past its bytes, not a length.
        strText = bEnglish ? Format("sample %" PRIu64 "'s bytes (ending at %" PRIu64
                                    ") run past the end of the file: the index ends before it", a, b)
                           : Format("样本 %" PRIu64 " 的字节（止于 %" PRIu64 "）超出了文件末尾：索引止于它之前", a, b);
        break;
    case ESampleNote::SamplesPastFile:
        strText = bEnglish ? Format("at sample %" PRIu64 " the samples come to more bytes than the file's %" PRIu64
                                    ": the index ends before it", a, b)
                           : Format("到样本 %" PRIu64 " 时样本的字节已多于文件的 %" PRIu64 " 字节：索引止于它之前", a, b);
        break;
    case ESampleNote::TooManySamples:
        strText = bEnglish ? Format("at sample %" PRIu64 " there are more samples than the file's %" PRIu64
                                    " bytes: the index ends before it", a, b)
                           : Format("到样本 %" PRIu64 " 时样本数已多于文件的 %" PRIu64 " 字节：索引止于它之前", a, b);
        break;
    case ESampleNote::SyncOrder:
        strText = bEnglish ? Format("entry %" PRIu64 " (sample %" PRIu64 ") is not above the one before: the entries were sorted", a, b)
                           : Format("第 %" PRIu64 " 个条目（样本 %" PRIu64 "）不大于前一个：已按顺序排列", a, b);
        break;
    case ESampleNote::SyncPastCount:
        strText = bEnglish ? Format("entry %" PRIu64 " names sample %" PRIu64 ", past the samples: it is left out", a, b)
                           : Format("第 %" PRIu64 " 个条目指向样本 %" PRIu64 "，超出了样本数：未用", a, b);
        break;
    case ESampleNote::FieldSizeUnknown:
        strText = bEnglish ? Format("field_size %" PRIu64 " is none of 4, 8 and 16: no sizes", a, b)
                           : Format("field_size %" PRIu64 " 不是 4、8 或 16：没有样本大小", a, b);
        break;
    case ESampleNote::NoTrackBox:
        // Returned without type and place, since the trak it is about isn't there to point at; the
        // track_ID identifies it.
        return bEnglish ? Format("track_ID %" PRIu64 ": fragments name it, no trak describes it (no timescale)", a, b)
                        : Format("track_ID %" PRIu64 "：片段提到了它，却没有描述它的 trak（没有时间刻度）", a, b);
    case ESampleNote::NoTrackExtends:
        strText = bEnglish ? Format("track_ID %" PRIu64 " has fragments but no trex: its defaults are 0", a, b)
                           : Format("track_ID %" PRIu64 " 有片段却没有 trex：默认值按 0 计", a, b);
        break;
    case ESampleNote::NoTimescale:
        // No number to fill in, so this text doesn't go through Format.
        strText = bEnglish ? std::string("no timescale: times have no seconds") : std::string("没有时间刻度：时间无法换算成秒");
        break;
    }
    // The switch has no default: a value without a case would come out as type, place and colon
    // with nothing after them.
    return strBox + strWhere + (bEnglish ? ": " : "：") + strText;
}
